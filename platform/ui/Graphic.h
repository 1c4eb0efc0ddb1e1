// Something that a canvas draws and that pointers can hit. By itself it fills its rectangle with its colour.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/types/Callback.h"
#include "platform/ui/CanvasUpdates.h"
#include "platform/ui/UIBehaviour.h"

namespace Orvid {
class Camera;
}

namespace Orvid::UI {

class Canvas;

// For a running behaviour: it can refuse a hit on any graphic at or below its object.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) = 0;

protected:
    virtual ~RaycastFilter() = default;
};

class Graphic : public UIBehaviour, public CanvasElement {
public:
    static void Describe(Class<Graphic>& type);

    Color GetColor() const { return color; }
    void SetColor(Color value);
    // Null for the default material.
    Material* GetMaterial() const { return material.Get(); }
    void SetMaterial(Material* value) { material = value; }
    // Null for the material's own, or else white.
    virtual Texture* MainTexture() const { return nullptr; }
    // The nearest enabled one, or null.
    Canvas* GetCanvas() const;

    // The mesh is built again before the next drawing; the layout, before that.
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    void Rebuild(CanvasPhase phase) override;
    const MeshData& Mesh() const { return mesh; }

    // Whether it is a target that lies under the point, and no group, mask or filter refuses.
    bool Raycast(Vector2 screenPoint, const Camera* camera);

    // For the canvas. The state has the masking; this adds the material and the texture. Must run no script.
    virtual void Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade);
    virtual bool IsMaskable() const { return false; }
    virtual bool IsCulled() const { return false; }
    virtual std::optional<Rectangle> ClipRect() const { return std::nullopt; }

    // An override of these calls the one that it overrides.
    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override;
    void OnTransformParentChanged() override { SetLayoutDirty(); }
    void OnRectTransformDimensionsChange() override;

    bool raycastTarget = true;
    // Multiplies all that it draws, without a rebuild. Selectables show their state with it.
    Color tint = Color::White();
    // Raised by SetVerticesDirty while it is active and enabled.
    Event<> verticesDirtied;

protected:
    Graphic() = default;

    // Fills the empty mesh, in the rectangle's own space. Must run no script.
    virtual void OnPopulateMesh(MeshData& toFill);
    void BuildMesh();

    // Stores the value; a change makes the mesh dirty.
    template <class T>
    void SetShape(T& field, const std::type_identity_t<T>& value) {
        if (Change(field, value)) SetVerticesDirty();
    }

private:
    Color color = Color::White();
    Ref<Material> material;
    MeshData mesh;
    bool isMeshDirty = true;
};

}  // namespace Orvid::UI
