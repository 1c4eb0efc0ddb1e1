// The base of the components that cameras draw.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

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

    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    void Draw(Painter& painter) final;

    int sortingLayer = 0;  // A value of SortingLayers.
    int sortingOrder = 0;

protected:
    // Null for the default material.
    virtual void DrawWith(Painter& painter, Material* material) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Materials materials, copies;
};

}  // namespace Orvid
