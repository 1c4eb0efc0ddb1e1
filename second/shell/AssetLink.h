// What the helper API asks of the framework's asset manager, which names itself here. Until one does, assets come
// from the engine's resources, and an object keeps what it was given only through its own references.
#pragma once

#include "platform/scene/SceneObject.h"
#include "second/Platform.h"

namespace Zelkin {

class AssetLink {
public:
    virtual ~AssetLink() = default;

    // Null when it cannot be loaded. `request` is what keeps the asset loaded.
    virtual Ref<Object> LoadAsset(const std::string& path, const ClassInfo& type, Ref<Entity>& request) = 0;
    // The object holds the request until it is destroyed; it changes no count.
    virtual void AddAsset(SceneObject& object, const Ref<Entity>& request) = 0;
    // Where an asset named by the scripts lies.
    virtual std::string ActualPath(const std::string& fileName) = 0;

    // The link must outlive every use; null puts back the default. It may be set during static initialisation, and
    // outlives resets.
    static void Set(AssetLink* link);
    // The asset manager's, which then serves from the start; the engine's resources until one is given.
    static void SetDefault(AssetLink* link);
    static AssetLink& Get();
};

}  // namespace Zelkin
