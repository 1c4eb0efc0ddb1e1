/*
 * Builds the mesh for a sprite as one quad, as nine slices, or as the part that the fill amount
 * uncovers. Positions and texture coordinates are mostly cut by the same fractions, through
 * PointIn; the slices use a separate set for each. A new sprite or type also marks the layout,
 * since PreferredSize depends on both, while the fill settings touch only the mesh.
 */
#include "platform/ui/Image.h"

#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"

namespace Orvid::UI {
namespace {

Vector2 PointIn(Rectangle area, Vector2 fraction) {
    return area.Min() + Vector2::Scale(area.Size(), fraction);
}

Rectangle PartOf(Rectangle area, Vector2 from, Vector2 to) {
    return Rectangle::FromMinMax(PointIn(area, from), PointIn(area, to));
}

}  // namespace

ORVID_CLASS(Image, "Orvid.UI.Image");
ORVID_ENUM(Image::Type, "Orvid.UI.Image.Type", Simple, Sliced, Filled);
ORVID_ENUM(Image::FillMethod, "Orvid.UI.Image.FillMethod", Horizontal, Vertical, Radial360);

void Image::Describe(Class<Image>& type) {
    type.Base<MaskableGraphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite, Stored | Scripted)
        .Property("imageType", &Image::GetImageType, &Image::SetImageType, Stored | Scripted)
        .Property("preserveAspect", &Image::PreservesAspect, &Image::SetPreserveAspect, Stored | Scripted)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod, Stored | Scripted)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount, Stored | Scripted)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin, Stored | Scripted)
        .Property("fillClockwise", &Image::FillsClockwise, &Image::SetFillClockwise, Stored | Scripted)
        .Method("SetNativeSize", &Image::SetNativeSize);
    DescribeLayoutSource(type);
}

void Image::SetSprite(Sprite* value) {
    if (sprite.Remains() == value) return;
    sprite = value;
    SetAllDirty();
}

void Image::SetImageType(Type value) {
    if (Change(imageType, value)) SetAllDirty();
}

void Image::SetNativeSize() {
    if (!sprite) return;
    const Vector2 size = sprite->Rect().Size() * UnitsPerPixel();
    Rect& rect = GetRect();
    // Bringing the anchors together makes the size delta the whole size, whatever the size of the
    // parent.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

void Image::Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade) {
    // A change of texture does not make the mesh dirty, so it is caught here: coordinates made for
    // the old texture would show the wrong part of the new one. OnPopulateMesh records the texture
    // it worked with.
    if (meshTexture != MainTexture()) BuildMesh();
    MaskableGraphic::Paint(painter, toSpace, state, fade);
}

// With a reference of 100 and a sprite of 200 pixels per unit the result is 0.5, so a sprite 200
// pixels wide takes 100 units. The sprite must not be null; callers test it first.
float Image::UnitsPerPixel() const {
    Canvas* canvas = GetCanvas();
    return (canvas ? canvas->RootCanvas().referencePixelsPerUnit : Sprite::DefaultPixelsPerUnit) /
           sprite->PixelsPerUnit();
}

Vector2 Image::PreferredSize() const {
    if (!sprite) return {};
    const Vector4 border = sprite->Border();
    // A sliced sprite asks only for its borders, as its middle may shrink to nothing: with 10 on
    // each side of a 100 by 100 sprite, that is 20 by 20 pixels before scaling.
    const bool isSliced = imageType == Type::Sliced && border != Vector4();
    return (isSliced ? Vector2(border.x + border.z, border.y + border.w) : sprite->Rect().Size()) * UnitsPerPixel();
}

Rectangle Image::DrawnArea() const {
    const Rectangle area = GetRect().LocalRect();
    if (!preserveAspect || !sprite) return area;
    const Vector2 own = sprite->Rect().Size();
    // The smaller ratio makes the picture fit both ways. A 50 by 50 sprite in a 200 by 100 area
    // gets a factor of 2 and becomes 100 by 100. The local origin lies at the pivot, so a central
    // pivot puts the corner at (-50, -50).
    const Vector2 size = own * std::min(area.width / own.x, area.height / own.y);
    const Vector2 corner = -Vector2::Scale(size, GetRect().Pivot());
    return Rectangle::FromMinMax(corner, corner + size);
}

void Image::OnPopulateMesh(MeshData& toFill) {
    meshTexture = MainTexture();
    const Rectangle uv = sprite ? sprite->Uv() : Rectangle{0, 0, 1, 1};
    if (imageType == Type::Sliced && sprite && sprite->Border() != Vector4()) return AddSlices(toFill);
    // Also takes a sliced image with no sprite or no border. A full fill needs no cutting, and a
    // fill of 0 gets past both branches and leaves the mesh empty.
    if (imageType != Type::Filled || fillAmount == 1) return toFill.AddQuad(DrawnArea(), uv, Color32(GetColor()));
    if (fillAmount > 0)
        fillMethod == FillMethod::Radial360 ? AddFilledRound(toFill, uv) : AddFilledAlongAxis(toFill, uv);
}

void Image::AddSlices(MeshData& toFill) const {
    const Rectangle area = GetRect().LocalRect();
    const Vector4 border = sprite->Border();
    const Vector2 low(border.x, border.y), high(border.z, border.w);
    // The four lines across each axis, as fractions of the area and of the sprite. Borders shrink where they would
    // meet.
    Vector2 lines[4] = {{0, 0}, {}, {}, {1, 1}}, spriteLines[4] = {{0, 0}, {}, {}, {1, 1}};
    for (const int axis : {HorizontalAxis, VerticalAxis}) {
        // Room is the axis in sprite pixels, but at least the sum of the borders. With one unit
        // per pixel and borders of 20 and 30, an area of 100 puts the lines at 0.2 and 0.7. An
        // area of 40 gets a room of 50 and lines at 0.4 and 0.6, so the borders shrink to 16 and
        // 24 and the middle has no width.
        const float room = std::max(area.Size()[axis] / UnitsPerPixel(), low[axis] + high[axis]);
        // The negated test also stops on a size that is not a number. No quad has been added yet,
        // so the mesh stays empty.
        if (!(area.Size()[axis] > 0)) return;
        lines[1][axis] = low[axis] / room;
        lines[2][axis] = 1 - high[axis] / room;
        spriteLines[1][axis] = low[axis] / sprite->Rect().Size()[axis];
        spriteLines[2][axis] = 1 - high[axis] / sprite->Rect().Size()[axis];
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](Rectangle whole, const Vector2* at) {
                return PartOf(whole, {at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            toFill.AddQuad(cell(area, lines), cell(sprite->Uv(), spriteLines), Color32(GetColor()));
        }
    }
}

void Image::AddFilledAlongAxis(MeshData& toFill, Rectangle uv) const {
    const int axis = fillMethod == FillMethod::Horizontal ? HorizontalAxis : VerticalAxis;
    Vector2 from(0, 0), to(1, 1);
    // With an amount of 0.25, origin 1 covers 0.75 to 1 and any other origin 0 to 0.25. The same
    // cut applies to the texture, so the picture is uncovered, not squeezed.
    fillOrigin == 1 ? from[axis] = 1 - fillAmount : to[axis] = fillAmount;
    toFill.AddQuad(PartOf(DrawnArea(), from, to), PartOf(uv, from, to), Color32(GetColor()));
}

// A fan about the centre, with one triangle for each eighth of the turn: so none crosses a corner.
void Image::AddFilledRound(MeshData& toFill, Rectangle uv) const {
    constexpr int Eighths = 8;
    const Rectangle area = DrawnArea();
    const auto vertexAt = [&](Vector2 fraction) {
        return Vertex{Vector3(PointIn(area, fraction)), Color32(GetColor()), PointIn(uv, fraction)};
    };
    const auto onEdge = [&](float turn) {
        // Origin 0 gives minus a quarter turn, which points down; 1 points right, 2 up and 3 left.
        // Angles grow anticlockwise, hence the minus for clockwise.
        const float angle = (static_cast<float>(fillOrigin - 1) / 4 + (fillClockwise ? -turn : turn)) * 2 * Pi;
        const Vector2 direction(std::cos(angle), std::sin(angle));
        // Dividing by twice the larger component moves the point from the circle out to the edge
        // of the unit square: at 45 degrees both parts become 0.5, which is the corner (1, 1).
        return vertexAt(Vector2(0.5f, 0.5f) + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
    };
    const Vertex centre = vertexAt({0.5f, 0.5f});
    // An amount of 0.3 gives three triangles, ending at 0.125, 0.25 and 0.3. Naming the centre
    // twice folds each quad into a triangle.
    for (float turn = 0; turn < fillAmount; turn += 1.0f / Eighths) {
        toFill.AddQuad(centre, onEdge(turn), onEdge(std::min(turn + 1.0f / Eighths, fillAmount)), centre);
    }
}

}  // namespace Orvid::UI
