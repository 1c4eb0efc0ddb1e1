/*
 * Drives a skeleton player from the frame's callbacks and shows its pose through a mesh renderer.
 * Awake initialises it, Update moves the time on, and LateUpdate poses the skeleton and passes the
 * parts on as sub-meshes with a material for each. Initialize refreshes at once too, so a new
 * skeleton does not wait for the next late update to show.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/animation/SkeletonStartDescription.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace Bolra {
namespace {

using namespace Orvid;

const BuiltInShader skeletonShader{
#include "platform/animation/Skeleton.shader.inc"
};

}  // namespace

ORVID_CLASS(SkeletonAnimation, "Bolra.SkeletonAnimation");

void SkeletonAnimation::Describe(Class<SkeletonAnimation>& type) {
    type.Base<Behaviour>();
    DescribeStart(type, "AnimationName", "loop");
    type.Property("meshRenderer", &SkeletonAnimation::GetMeshRenderer)
        .Method("SetMaterialOverride", &SkeletonAnimation::SetMaterialOverride)
        .Method("GetMaterialOverride", &SkeletonAnimation::GetMaterialOverride)
        .Method("ClearMaterialOverrides", &SkeletonAnimation::ClearMaterialOverrides);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    // The renderer and the mesh are kept when it is initialised again; just the player's content
    // is made anew.
    if (!meshRenderer) meshRenderer = &Owner().GetOrAddComponent<MeshRenderer>();
    if (!mesh) mesh = New<Mesh>();
    meshRenderer->mesh = mesh;
    try {
        player.Initialize(skeletonDataAsset.Get(), start);
    } catch (...) {
        // On failure the renderer is still brought in line with what the player now holds, and the
        // error then goes on to the caller.
        Refresh();
        throw;
    }
    Refresh();
}

void SkeletonAnimation::SetMaterialOverride(Material* original, Material* replacement) {
    // Removing the old entry first keeps at most one for an original. Entries whose original has
    // become null go at the same time, since no page could match them.
    std::erase_if(materialOverrides, [&](const auto& entry) { return entry.first == original || !entry.first; });
    if (original && replacement) materialOverrides.emplace_back(original, replacement);
}

Material* SkeletonAnimation::GetMaterialOverride(const Material* original) const {
    for (const auto& [from, to] : materialOverrides) {
        // The test of `from` keeps a null `original` from matching an entry whose own original is
        // null.
        if (from && from.Get() == original) return to.Get();
    }
    return nullptr;
}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::Update() {
    player.Step(Time::DeltaTime());
}

void SkeletonAnimation::LateUpdate() {
    Refresh();
}

void SkeletonAnimation::Refresh() {
    // There is nothing to fill before Initialize has run, or when the renderer is gone.
    if (!meshRenderer || !mesh) return;
    player.Pose(skeletonDataAsset ? skeletonDataAsset->scale : 1);
    std::vector<SkeletonPart>& parts = player.Parts();
    mesh->data.Clear();
    mesh->subMeshes.resize(parts.size());
    Renderer::Materials materials;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Swapping avoids copying the vertices. The part gets the previous sub-mesh in exchange,
        // so its mesh is stale from here on until it is built again; BuildMesh clears it before
        // filling.
        std::swap(mesh->subMeshes[i], parts[i].mesh);
        Material* replacement = GetMaterialOverride(parts[i].page);
        // Added for each part in turn, so that material i belongs to sub-mesh i.
        materials.emplace_back(replacement ? replacement : parts[i].page);
    }
    // The pose changes from frame to frame but the materials seldom do, so an equal list is not
    // set again.
    if (materials != meshRenderer->SharedMaterials()) meshRenderer->SetSharedMaterials(std::move(materials));
}

}  // namespace Bolra
