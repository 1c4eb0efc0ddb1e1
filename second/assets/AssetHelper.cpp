/*
 * Lets a scene object hold assets by path, so that asking again for a path takes no further count.
 * GetAsset loads through AssetManager and hands the count over to the object, and SetImage uses it
 * to put a loaded sprite on an image.
 */
#include "second/assets/AssetHelper.h"

#include "platform/types/Class.h"
#include "second/assets/AssetManager.h"
#include "second/assets/Utility.h"

namespace Pelgra {

ORVID_CLASS(AssetHelper, "Pelgra.AssetHelper");

void AssetHelper::Describe(Class<AssetHelper>& type) {
    type.Base<Behaviour>()
        .StaticMethod("Get", &Get)
        .Method("GetAsset", [](AssetHelper& self, const std::string& path,
                               const ClassInfo* type) { return self.GetAsset(path, TypeOrObject(type)); })
        .Method("RemoveAsset", &AssetHelper::RemoveAsset)
        .Method("AddAsset", &AssetHelper::AddAsset)
        .Method("SetImage", &AssetHelper::SetImage)
        .StaticMethod("SetImageWithAssetPath", &SetImageWithAssetPath)
        .Method("Clear", &AssetHelper::Clear);
}

AssetHelper& AssetHelper::Get(SceneObject& go) {
    return go.GetOrAddComponent<AssetHelper>();
}

Ref<AssetRequest> AssetHelper::GetAsset(const std::string& path, const ClassInfo& type) {
    // Found by path alone: a path already held gives its request whatever type is asked for now.
    if (const auto held = assets.find(path); held != assets.end()) return held->second;
    const Ref<AssetRequest> request = AssetManager::LoadAsset(path, type);
    if (!request) return nullptr;
    assets[path] = request;
    // The object is entered as a holder before the load's own count is given back, so the count
    // does not pass through 0 in between.
    request->Require(Owner());
    request->Unload();
    return request;
}

void AssetHelper::RemoveAsset(const Ref<AssetRequest>& asset) {
    if (!asset || asset->refCount <= 0 || !asset->assetPath) return;
    // A request not held here is left alone, so the object gives up only a hold that it has.
    if (assets.erase(*asset->assetPath) == 0) return;
    asset->Dequire(Owner());
}

void AssetHelper::AddAsset(const Ref<AssetRequest>& request) {
    if (request && request->assetPath) assets[*request->assetPath] = request;
}

void AssetHelper::SetImage(UI::Image* image, const std::string& path) {
    if (!image || path.empty()) return;
    // A path that cannot be loaded leaves the image as it is.
    if (const Ref<AssetRequest> request = GetAsset<Sprite>(path))
        image->SetSprite(dynamic_cast<Sprite*>(request->asset.Get()));
}

void AssetHelper::SetImageWithAssetPath(UI::Image* image, const std::string& path) {
    if (image) Get(image->Owner()).SetImage(image, path);
}

}  // namespace Pelgra
