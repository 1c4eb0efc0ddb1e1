// Two UI elements shaped by the 2D polygon collider of their object: one outlines it in red, the other draws nothing
// and takes the pointer only inside it.
#pragma once

#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "second/Platform.h"

namespace Zelkin {

class PolygonDrawLine final : public UI::MaskableGraphic {
public:
    static void Describe(Class<PolygonDrawLine>& type);

    Handle<PolygonCollider2D> polygon;
    bool bReDraw = false;

protected:
    // Each edge becomes a sliver from one point to the next, shifted by a hundredth on both axes.
    void OnPopulateMesh(MeshData& toFill) override;

private:
    void Start() override;
    void Update() override;
};

class UIPolygon final : public UI::Image {
public:
    static void Describe(Class<UIPolygon>& type);

    // Looked up on first use.
    PolygonCollider2D* Polygon();
    // Inside exactly when the polygon holds the world point of the screen point at depth 0.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;

protected:
    void OnPopulateMesh(MeshData& toFill) override { toFill.Clear(); }

private:
    Handle<PolygonCollider2D> polygon;
};

}  // namespace Zelkin
