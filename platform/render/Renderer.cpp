/*
 * Keeps track of the enabled renderers, offers them to the draw list of each camera and draws them
 * with their materials. OnEnable and OnDisable maintain a shared registry, from which the draw
 * source adds those whose layer the list shows, with their sort keys. Draw then goes through the
 * materials in order, and WithBlock lays the values of the property block over a private copy
 * before DrawPart gets it.
 */
#include "platform/render/Renderer.h"

#include "platform/base/Statics.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// By instance id, so that of two with equal sort keys the younger is always in front. Each camera walks them every
// frame, so they are also kept in a flat list, made again only after a change.
struct EnabledRenderers {
    std::map<int, Renderer*> byId;
    std::vector<Renderer*> walked;
    bool hasChanged = false;

    const std::vector<Renderer*>& Walked() {
        // Reading the flag also resets it. OnEnable and OnDisable touch only the map and the flag,
        // so the vector does not change under a loop that is walking it.
        if (!std::exchange(hasChanged, false)) return walked;
        walked.clear();
        for (const auto& [id, renderer] : byId) walked.push_back(renderer);
        return walked;
    }
};

const DrawSource renderers([](DrawList& list) {
    // A list that is made without a camera gets no renderers.
    if (!list.GetCamera()) return;
    for (Renderer* renderer : Global<EnabledRenderers>().Walked()) {
        const SceneObject& owner = renderer->Owner();
        if (list.Shows(owner.Layer()))
            list.Add(*renderer, {renderer->sortingLayer, renderer->sortingOrder, owner.GetTransform().Position()});
    }
});

}  // namespace

ORVID_CLASS(Renderer, "Orvid.Renderer");
ORVID_ENUM(SpriteMaskInteraction, "Orvid.SpriteMaskInteraction", None, VisibleInsideMask, VisibleOutsideMask);

void Renderer::Describe(Class<Renderer>& type) {
    type.Base<Behaviour>()
        .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials, Stored | Scripted)
        .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial, Stored | Scripted)
        .Property("materials", &Renderer::GetMaterials, &Renderer::SetSharedMaterials)
        .Property("material", &Renderer::GetMaterial, &Renderer::SetSharedMaterial)
        .Property("sortingLayerName", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName, Stored | Scripted)
        .Field("sortingOrder", &Renderer::sortingOrder, Stored | Scripted)
        .Field("maskInteraction", &Renderer::maskInteraction, Stored | Scripted)
        .Method("SetPropertyBlock", &Renderer::SetPropertyBlock)
        .Method("GetPropertyBlock", &Renderer::GetPropertyBlock)
        .Property("HasPropertyBlock", &Renderer::HasPropertyBlock);
}

void Renderer::SetSharedMaterials(Materials value) {
    materials = std::move(value);
}

void Renderer::SetSharedMaterial(Material* value) {
    // Only the first place is replaced; further materials stay.
    if (materials.empty()) materials.emplace_back();
    materials.front() = value;
}

// A material counts as the renderer's own when it is in `copies`, which is updated only after the
// loop. With {A, A} and no copies yet, both places miss and get separate copies; the next call
// finds both and keeps them. An empty place gets a copy of the default material. A shared material
// that is set later is not in `copies`, so the next call copies it.
const Renderer::Materials& Renderer::GetMaterials() {
    if (materials.empty()) materials.emplace_back();
    for (Ref<Material>& material : materials) {
        const bool isOwn = material && std::ranges::find(copies, material) != copies.end();
        if (!isOwn) material = (material ? *material : Material::Default()).Copy();
    }
    copies = materials;
    return materials;
}

std::string Renderer::SortingLayerName() const {
    return SortingLayers::NameOf(sortingLayer);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayer = SortingLayers::ValueOf(name);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    // Null and an empty block have the same effect: no values, and the blended copies are dropped.
    blockValues = block ? block->All() : MaterialPropertyBlock::Values();
    if (blockValues.empty()) blended.clear();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block.SetAll(blockValues);
}

void Renderer::Draw(Painter& painter) {
    if (materials.empty()) return DrawPart(painter, WithBlock(nullptr, 0), 0);
    for (size_t place = 0; place < materials.size(); ++place)
        DrawPart(painter, WithBlock(materials[place].Get(), place), place);
}

// Without a block the material passes through, null included. Otherwise each place keeps one copy
// from draw to draw, so that shared materials are never written to.
Material* Renderer::WithBlock(Material* material, size_t place) {
    if (blockValues.empty()) return material;
    if (blended.size() <= place) blended.resize(place + 1);
    const Material& source = material ? *material : Material::Default();
    Ref<Material>& copy = blended[place];
    if (!copy) copy = source.Copy();
    // Taken from the source at every draw, so that later changes to it show. It must come before
    // the block's values, which would otherwise be overwritten.
    copy->SetValuesOf(source);
    for (const auto& [name, value] : blockValues) copy->SetVector(name, value);
    return copy.Get();
}

void Renderer::OnEnable() {
    EnabledRenderers& enabled = Global<EnabledRenderers>();
    enabled.byId[GetInstanceID()] = this;
    enabled.hasChanged = true;
}

void Renderer::OnDisable() {
    EnabledRenderers& enabled = Global<EnabledRenderers>();
    // `|=` keeps a change that is still waiting to be walked. Disabling a renderer that is not
    // registered does not cause a rebuild.
    enabled.hasChanged |= enabled.byId.erase(GetInstanceID()) > 0;
}

// Inside is tested with 1 and outside with 0, the value that BindWithClearStencil starts from.
// Other settings give a default Stencil.
Stencil Renderer::MaskStencil() const {
    switch (maskInteraction) {
        case SpriteMaskInteraction::VisibleInsideMask: return {Stencil::Operation::Test, 1};
        case SpriteMaskInteraction::VisibleOutsideMask: return {Stencil::Operation::Test, 0};
        default: return {};
    }
}

}  // namespace Orvid
