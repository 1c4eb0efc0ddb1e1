// The base of the components that cameras draw.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

// Where a renderer shows among the sprite masks that were drawn before it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Behaviour, public Drawable {
public:
    using Materials = std::vector<Ref<Material>>;

    static void Describe(Class<Renderer>& type);

    // It is drawn once with each material, or with the default one when it has none.
    const Materials& SharedMaterials() const { return materials; }
    void SetSharedMaterials(Materials value);
    Material* SharedMaterial() const { return materials.empty() ? nullptr : materials.front().Get(); }
    void SetSharedMaterial(Material* value);
    // These two first replace shared materials by copies that only this renderer uses.
    const Materials& GetMaterials();
    Material* GetMaterial() { return GetMaterials().front().Get(); }

    // Takes a copy of the block's values, which it draws over those of every material; null takes them away.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    // Fills the block with those values.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !blockValues.empty(); }

    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    void Draw(Painter& painter) final;

    int sortingLayer = 0;  // A value of SortingLayers.
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

protected:
    // Null for the default material.
    virtual void DrawWith(Painter& painter, Material* material) = 0;
    // With the material at that place of the list. A renderer with parts of its own draws the part of that place.
    virtual void DrawPart(Painter& painter, Material* material, size_t /*place*/) { DrawWith(painter, material); }

    void OnEnable() override;
    void OnDisable() override;
    // The masking that `maskInteraction` asks for.
    Stencil MaskStencil() const;

private:
    // The material with the block's values over its own.
    Material* WithBlock(Material* material, size_t place);

    Materials materials, copies;
    MaterialPropertyBlock::Values blockValues;
    Materials blended;
};

}  // namespace Orvid
