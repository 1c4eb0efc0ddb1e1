// The requests that an object holds: one count each, which its entry in the request's holders keeps until the object
// is destroyed and the next refresh lets go of it.
#pragma once

#include <map>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "second/assets/AssetRequest.h"

namespace Pelgra {

class AssetHelper final : public Behaviour {
public:
    static void Describe(Class<AssetHelper>& type);

    // The object's helper, added when missing.
    static AssetHelper& Get(SceneObject& go);

    // The held request for the path, else a new hold of one count. None, holding nothing, when it cannot be loaded.
    Ref<AssetRequest> GetAsset(const std::string& path, const ClassInfo& type);
    template <std::derived_from<Object> T>
    Ref<AssetRequest> GetAsset(const std::string& path) {
        return GetAsset(path, ClassOf<T>());
    }
    void RemoveAsset(const Ref<AssetRequest>& asset);
    // Holds the request under its path and changes no count.
    void AddAsset(const Ref<AssetRequest>& request);
    void SetImage(UI::Image* image, const std::string& path);
    static void SetImageWithAssetPath(UI::Image* image, const std::string& path);
    void Clear() { assets.clear(); }

    std::map<std::string, Ref<AssetRequest>> assets;

private:
    void OnDestroy() override { Clear(); }
};

}  // namespace Pelgra
