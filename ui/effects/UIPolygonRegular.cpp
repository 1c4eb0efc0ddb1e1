/*
 * Builds the polygon's mesh around the pivot, one quad for each side, from the angle step, the
 * rotation and a factor for each corner. Update hands the shorter side of the rect to SetShape
 * along with size, which scales the radius when the mesh is built.
 */
#include "ui/effects/UIPolygonRegular.h"

#include "platform/render/Texture2D.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(UIPolygonRegular, "Morvane.UIPolygonRegular");

void UIPolygonRegular::Describe(Class<UIPolygonRegular>& type) {
    type.Base<UI::MaskableGraphic>()
        .Field("m_Texture", &UIPolygonRegular::m_Texture, Stored)
        .Field("fill", &UIPolygonRegular::fill, Stored)
        .Field("thickness", &UIPolygonRegular::thickness, Stored)
        .Property("sides", &UIPolygonRegular::Sides, &UIPolygonRegular::SetSides, Stored)
        .Field("rotation", &UIPolygonRegular::rotation, Stored)
        .Field("VerticesDistances", &UIPolygonRegular::VerticesDistances, Stored);
}

void UIPolygonRegular::SetSides(int value) {
    // At least one side keeps the angle step below from dividing by zero.
    sides = Clamp(value, 1, MaxSides);
    SetVerticesDirty();
}

void UIPolygonRegular::SetVerticesDistances(std::vector<float> vd) {
    VerticesDistances = std::move(vd);
    SetVerticesDirty();
}

Texture* UIPolygonRegular::MainTexture() const {
    return m_Texture ? m_Texture.Get() : &Texture2D::White();
}

void UIPolygonRegular::Update() {
    SetShape(size, std::min(GetRect().Size().x, GetRect().Size().y));
}

void UIPolygonRegular::OnPopulateMesh(MeshData& toFill) {
    // SetSides leaves the factors alone, so a new number of sides resets them here. The initial
    // three factors do not fit three sides either, which need four.
    if (std::ssize(VerticesDistances) != sides + 1) VerticesDistances.assign(sides + 1, 1);
    VerticesDistances.back() = VerticesDistances.front();

    const auto vertexAt = [color = Color32(GetColor())](Vector2 point) {
        // One texture point for all vertices: the texture tints the shape and shows no picture.
        return Vertex{Vector3(point), color, {0.5f, 0.5f}};
    };
    const float step = 360.0f / static_cast<float>(sides);
    Vector2 previousOuter, previousInner;
    for (int i = 0; i <= sides; ++i) {
        // The radius is negative: pivot 0.5, size 100 and factor 1 give -50, so adding a thickness
        // of 5 gives -45, nearer the centre.
        const float radius = -GetRect().Pivot().x * size * VerticesDistances[i];
        const float angle = (static_cast<float>(i) * step + rotation) * DegreesToRadians;
        const Vector2 direction(std::cos(angle), std::sin(angle));
        const Vector2 outer = direction * radius;
        const Vector2 inner = fill ? Vector2() : direction * (radius + thickness);
        // In the first round the previous points are still at the centre, in line with the new
        // ones, so that quad has no area.
        toFill.AddQuad(vertexAt(previousOuter), vertexAt(outer), vertexAt(inner), vertexAt(previousInner));
        previousOuter = outer;
        previousInner = inner;
    }
}

}  // namespace Morvane
