/*
 * Splits a path at its last slash and asks the resource finder for the asset:
 * "Assets/Res/Preview/Hero.prefab" becomes "Preview" and "Hero.prefab".
 */
#include "world/preview/PreviewAssets.h"

#include "platform/assets/AssetLoader.h"
#include "resource/QvResourceFinder.h"

namespace Morvane {
namespace {

constexpr std::string_view ProjectPrefix = "Assets/Res/";

}  // namespace

Ref<Object> PreviewAssets::Find(const ClassInfo& kind, std::string_view path) {
    if (path.starts_with(ProjectPrefix)) path.remove_prefix(ProjectPrefix.size());
    const size_t slash = path.rfind('/');
    // A last slash at either end would leave the folder or the file name empty.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) return nullptr;
    const Ref<Object> found =
        QvResourceFinder::FindKind(kind, std::string(path.substr(0, slash)), std::string(path.substr(slash + 1)), Tag);
    return found && found->GetClass().IsA(kind) ? found : nullptr;
}

}  // namespace Morvane
