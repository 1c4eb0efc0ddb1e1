/*
 * Keeps two pointers, the link in use and the one to fall back on, both starting at a link that
 * loads from the engine's resources.
 */
#include "second/shell/AssetLink.h"

#include "platform/assets/Resources.h"

namespace Zelkin {

namespace {

class EngineResources final : public AssetLink {
public:
    Ref<Object> LoadAsset(const std::string& path, const ClassInfo& type, Ref<Entity>& request) override {
        Ref<Object> asset = Resources::Load(path, type);
        request = asset;
        return asset;
    }
    void AddAsset(SceneObject&, const Ref<Entity>&) override {}
    std::string ActualPath(const std::string& fileName) override { return fileName; }
};

EngineResources engineResources;
AssetLink* fallback = &engineResources;
AssetLink* current = &engineResources;

}  // namespace

void AssetLink::Set(AssetLink* link) {
    current = link ? link : fallback;
}

void AssetLink::SetDefault(AssetLink* link) {
    // Only a link still on the old default moves along; one chosen through Set stays in use.
    if (current == fallback) current = link;
    fallback = link;
}

AssetLink& AssetLink::Get() {
    return *current;
}

}  // namespace Zelkin
