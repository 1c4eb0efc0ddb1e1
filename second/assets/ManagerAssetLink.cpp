// Gives the helper API its assets through the asset manager.
#include "second/assets/AssetHelper.h"
#include "second/assets/AssetManager.h"
#include "second/shell/AssetLink.h"

namespace Pelgra {
namespace {

class ManagerAssetLink final : public Zelkin::AssetLink {
public:
    ManagerAssetLink() { SetDefault(this); }

    Ref<Object> LoadAsset(const std::string& path, const ClassInfo& type, Ref<Entity>& request) override {
        const Ref<AssetRequest> loaded = AssetManager::LoadAsset(path, type);
        request = loaded;
        return loaded && loaded->isDone() ? loaded->asset : nullptr;
    }
    // The count that the load took becomes the object's, so the asset lives exactly as long as the object.
    void AddAsset(SceneObject& object, const Ref<Entity>& request) override {
        const Ref<AssetRequest> held = request.As<AssetRequest>();
        if (!held) return;
        AssetHelper::Get(object).AddAsset(held);
        held->Require(object);
        held->Unload();
    }
    std::string ActualPath(const std::string& fileName) override {
        return AssetPath::ActualPath(fileName).value_or("");
    }
};

ManagerAssetLink link;

}  // namespace
}  // namespace Pelgra
