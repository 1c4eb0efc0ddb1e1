// Gives the script loader the resource system's bundles.
#include "app/lua/QvLuaLoader.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "resource/QvAssetBundle.h"

namespace Morvane {
namespace {

// Holds a reference to the bundle for as long as the script loader keeps this object.
class OpenScriptBundle final : public ScriptBundle {
public:
    explicit OpenScriptBundle(Ref<QvAssetBundle> bundle) : bundle(std::move(bundle)) {}

    std::optional<std::string> Read(const std::string& assetName) override {
        const Ref<TextAsset> script = Require(bundle->GetAssetBundle()).LoadAsset<TextAsset>(assetName);
        // Keeps a missing script apart from an empty one, which gives an empty string.
        if (!script) return std::nullopt;
        // The bytes are copied before the asset is unloaded, so the result does not depend on it.
        std::string bytes(script->Content());
        Resources::UnloadAsset(script.Get());
        return bytes;
    }
    std::vector<std::string> AssetPaths() override { return Require(bundle->GetAssetBundle()).GetAllAssetNames(); }
    void DestroyBundle(bool bUnloadAllObjects) override { bundle->DestroyBundle(bUnloadAllObjects); }

private:
    Ref<QvAssetBundle> bundle;
};

}  // namespace

Ref<ScriptBundle> ScriptBundle::Open(const std::string& bundleName) {
    const Ref<QvAssetBundle> bundle = QvAssetBundle::DoLoadBundle(bundleName);
    // A bundle that could not be loaded gives null, not an object whose reads fail.
    return bundle ? New<OpenScriptBundle>(bundle) : nullptr;
}

}  // namespace Morvane
