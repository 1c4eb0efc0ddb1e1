/*
 * Registers the finders for scripts and hands their requests to the resource manager. The typed
 * finders all narrow down to FindKind and FindKindAsync, which take the wanted class as a value
 * and look the manager up on each call, so no state is kept here. Apart from that path stand a
 * test for an audio bundle and a loader for the editor's project files.
 */
#include "resource/QvResourceFinder.h"

#include "core/QvLog.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "resource/QvResourceManager.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {

ORVID_CLASS(QvResourceFinder, "Morvane.QvResourceFinder");

void QvResourceFinder::Describe(Class<QvResourceFinder>& type) {
    // The strings are the names that scripts call by, so each must keep its spelling, the capital
    // S of ASync_FindShader included. Defaults(nullptr) goes with the three finders built from
    // FindAsyncForHost: it fills their last parameter, the loader callback, so that a script
    // passes the same six arguments to every async finder.
    type.StaticMethod("Sync_FindTextAsset", Sync_FindTextAsset)
        .StaticMethod("Sync_FindVexoFontAsset", Sync_FindVexoFontAsset)
        .StaticMethod("Sync_FindGlenthSettings", Sync_FindGlenthSettings)
        .StaticMethod("Sync_FindSpriteAtlas", Sync_FindSpriteAtlas)
        .StaticMethod("Sync_FindSpriteInSpriteAtlas", Sync_FindSpriteInSpriteAtlas)
        .StaticMethod("Sync_FindMaterial", Sync_FindMaterial)
        .StaticMethod("Sync_FindAudio", Sync_FindAudio)
        .StaticMethod("Sync_FindVideo", Sync_FindVideo)
        .StaticMethod("Sync_FindPrefab", Sync_FindPrefab)
        .StaticMethod("Sync_FindAsset", Sync_FindAsset)
        .StaticMethod("Sync_FindSceneRes", Sync_FindSceneRes)
        .StaticMethod("Sync_FindTexture", Sync_FindTexture)
        .StaticMethod("Sync_FindPlayableAsset", Sync_FindPlayableAsset)
        .StaticMethod("Sync_FindShader", Sync_FindShader)
        .StaticMethod("Async_FindTextAsset", Async_FindTextAsset, Defaults(nullptr))
        .StaticMethod("Async_FindVexoFontAsset", Async_FindVexoFontAsset)
        .StaticMethod("Async_FindSpriteAtlas", Async_FindSpriteAtlas, Defaults(nullptr))
        .StaticMethod("Async_FindSpriteInSpriteAtlas", Async_FindSpriteInSpriteAtlas, Defaults(nullptr))
        .StaticMethod("Async_FindMaterial", Async_FindMaterial)
        .StaticMethod("Async_FindAudio", Async_FindAudio)
        .StaticMethod("Async_FindVideo", Async_FindVideo)
        .StaticMethod("Async_FindPrefab", Async_FindPrefab)
        .StaticMethod("Async_FindAsset", Async_FindAsset)
        .StaticMethod("Async_FindSceneRes", Async_FindSceneRes)
        .StaticMethod("Async_FindScenePreload", Async_FindScenePreload)
        .StaticMethod("Async_FindTexture", Async_FindTexture)
        .StaticMethod("Async_FindPlayableAsset", Async_FindPlayableAsset)
        .StaticMethod("ASync_FindShader", ASync_FindShader)
        .StaticMethod("IsAudioAnyWhere", &IsAudioAnyWhere);
}

Ref<Object> QvResourceFinder::FindKind(const ClassInfo& kind, const std::string& abResPath,
                                       const std::string& assetName, const std::string& resTag) {
    // The Ref keeps the manager alive until the load has returned.
    const Ref<QvResourceManager> manager = QvResourceManager::Instance();
    return manager ? manager->FindResource(kind, abResPath, assetName, resTag) : nullptr;
}

void QvResourceFinder::FindKindAsync(const QvResourceLoader::Request& request, const std::string& resTag,
                                     int batchCnt) {
    // Without a manager the request is dropped and none of its callbacks is called from here.
    if (const Ref<QvResourceManager> manager = QvResourceManager::Instance())
        manager->FindResourceAsync(request, resTag, batchCnt);
}

bool QvResourceFinder::IsAudioAnyWhere(const std::string& abResPath, const std::string&) {
    // The asset's name is not looked at: the answer is for the bundle path alone.
    return QvResourceUtil::IsResourceAnyWhere(abResPath);
}

Ref<Object> QvResourceFinder::FindResourceInEditor(const ClassInfo& kind, const std::string& bundlePath,
                                                   const std::string& assetPath, bool bLogError) {
    // Outside the editor this returns before the log, so bLogError has no effect there.
    if (!Application::IsEditor()) return nullptr;
    const std::string path = bundlePath + "/" + assetPath;
    // The path carries no extension, so the kind has to tell apart files that differ only in that:
    // "ui/icons" and "star" are looked up as "ui/icons/star".
    Ref<Object> asset = Resources::ProjectFiles().Load(path, AssetLibrary::Naming::PathWithoutExtension, kind);
    if (!asset && bLogError) QvLog::LogError("lost asset in project | ", path);
    return asset;
}

}  // namespace Morvane
