// A skeleton in the world. It animates in the frame's updates, and in its late updates hands its pose, as one mesh with
// a part for each run of an atlas page, to the mesh renderer on its object, which it adds when there is none. That
// renderer's sorting layer and order place it; its materials are the pages' materials, each replaced by its entry of
// the override map.
#pragma once

#include "platform/animation/SkeletonPlayer.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

namespace Bolra {

class SkeletonAnimation final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<SkeletonAnimation>& type);

    // Makes the skeleton and its state again from `skeletonDataAsset`, with the starting skin and animation. Without
    // `overwrite` it keeps a skeleton that it has.
    void Initialize(bool overwrite);
    bool IsValid() const { return player.IsValid(); }
    // Null until it was initialised from data.
    Skeleton* GetSkeleton() const { return player.GetSkeleton(); }
    AnimationState* GetState() const { return player.GetState(); }
    Orvid::MeshRenderer* GetMeshRenderer() const { return meshRenderer.Get(); }

    // The material drawn in place of a page's; null takes the entry away. It shows from the next drawing on.
    void SetMaterialOverride(Orvid::Material* original, Orvid::Material* replacement);
    // Null when the material has none.
    Orvid::Material* GetMaterialOverride(const Orvid::Material* original) const;
    void ClearMaterialOverrides() { materialOverrides.clear(); }

    float TimeScale() const { return player.TimeScale(); }
    void SetTimeScale(float value) { player.SetTimeScale(value); }

    Ref<SkeletonData> skeletonDataAsset;
    SkeletonStart start;

private:
    void Awake() override;
    void OnDestroy() override { player.Release(); }
    void Update() override;
    void LateUpdate() override;
    // Gives the renderer the mesh and the materials of the pose.
    void Refresh();

    SkeletonPlayer player;
    Orvid::Handle<Orvid::MeshRenderer> meshRenderer;
    Ref<Orvid::Mesh> mesh;
    std::vector<std::pair<Ref<Orvid::Material>, Ref<Orvid::Material>>> materialOverrides;
};

}  // namespace Bolra
