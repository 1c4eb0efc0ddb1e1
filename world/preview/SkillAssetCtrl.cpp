/*
 * Cuts a project path into a bundle and an asset name, then asks the loose-file finder or the
 * resource manager for the asset, as the resource mode says. Each way to fail ends in null, so
 * callers must check.
 */
#include "world/preview/SkillAssetCtrl.h"

#include "resource/QvResourceFinder.h"
#include "resource/QvResourceManager.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

constexpr std::string_view ProjectFolder = "Assets/Res/";

}  // namespace

// The Ref ends with this call, so the caller gets a bare pointer that keeps nothing alive.
SceneObject* SkillAssetCtrl::GetAsset(const std::string& path) const {
    return Find<SceneObject>(path).Get();
}

Ref<Object> SkillAssetCtrl::Find(const ClassInfo& kind, const std::string& path) {
    QvResourceManager* const manager = QvResourceManager::Instance();
    if (!manager) return nullptr;
    std::string_view inProject = path;
    if (inProject.starts_with(ProjectFolder)) inProject.remove_prefix(ProjectFolder.size());
    // A file directly in the folder of bundles is a bundle of its own.
    const size_t slash = inProject.rfind('/');
    const std::string bundlePath(slash == std::string_view::npos ? inProject : inProject.substr(0, slash));
    const std::string assetName(slash == std::string_view::npos ? inProject : inProject.substr(slash + 1));
    // A path that ends in a slash has no asset name, and one whose only slash comes first has no
    // bundle.
    if (bundlePath.empty() || assetName.empty()) return nullptr;
    Ref<Object> asset;
    if (QvResourceUtil::IsResMode(QvResMode::Editor)) {
        // The editor runs from the project's loose files.
        asset = QvResourceFinder::FindResourceInEditor(kind, bundlePath, assetName, false);
    } else if (QvResourceUtil::IsResourceAnyWhere(bundlePath)) {
        asset = manager->FindResource(kind, bundlePath, assetName, ResourceTag);
    }
    // An asset of another kind counts as none.
    return asset && asset->GetClass().IsA(kind) ? asset : nullptr;
}

}  // namespace Morvane
