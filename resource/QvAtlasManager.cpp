#include "resource/QvAtlasManager.h"

#include "app/shell/QvMain.h"
#include "core/QvLog.h"
#include "platform/types/Class.h"
#include "resource/QvResourceFinder.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {

ORVID_CLASS(QvAtlasManager, "Morvane.QvAtlasManager");

void QvAtlasManager::Describe(Class<QvAtlasManager>& type) {
    type.Base<QvBaseManager>().StaticField("Instance", &Instance, Internal);
}

void QvAtlasManager::Initialize() {
    SpriteAtlas::atlasRequested.Add(*this, OnSpriteAtlasRequested);
}

void QvAtlasManager::OnDispose() {
    SpriteAtlas::atlasRequested.RemoveOwnedBy(*this);
    Instance = nullptr;
}

void QvAtlasManager::OnSpriteAtlasRequested(const std::string& atlasTag, const SpriteAtlas::Answer& action) {
    const std::string bundleName = QvResourceUtil::FormatBundleNameByPath(atlasTag, true);
    const std::string tag = QvResourceUtil::CheckResTagByBundleName(bundleName);
    if (QvMain::IsPrintBundleLog()) QvLog::LogWarning("[SpriteAtlas] [Request] | ", bundleName, " | ", tag, "\n");
    if (QvResourceUtil::IsInLoaderList(bundleName)) return QvLog::LogWarning(bundleName, " is in loader list");

    if (const Ref<SpriteAtlas> atlas = QvResourceFinder::Sync_FindSpriteAtlas(atlasTag, atlasTag, tag))
        return action(atlas.Get());
    QvLog::LogError("[SpriteAtlas] [Request] lost | ", bundleName, " | ", tag, "\n");
}

}  // namespace Morvane
