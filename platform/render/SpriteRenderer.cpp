/*
 * Turns a sprite, its colour and its flips into one quad for the painter, and works out its box in
 * the world. Drawing and bounds both start from LocalRect, so they agree on flips.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(SpriteRenderer, "Orvid.SpriteRenderer");

void SpriteRenderer::Describe(Class<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite, Stored | Scripted)
        .Field("color", &SpriteRenderer::color, Stored | Scripted)
        .Field("flipX", &SpriteRenderer::flipX, Stored | Scripted)
        .Field("flipY", &SpriteRenderer::flipY, Stored | Scripted)
        .Property("bounds", &SpriteRenderer::GetBounds);
}

// Takes in all four corners, since after a rotation any of them can be the outermost. Starting
// from the centre keeps the world's origin out of the box. Without a sprite the box has no size.
Bounds SpriteRenderer::GetBounds() const {
    const Rectangle area = sprite ? LocalRect() : Rectangle();
    Bounds bounds(GetTransform().TransformPoint(Vector3(area.Center())), {});
    for (const float x : {area.x, area.XMax()}) {
        for (const float y : {area.y, area.YMax()}) bounds.Encapsulate(GetTransform().TransformPoint({x, y, 0}));
    }
    return bounds;
}

// A flipped side has a negative length.
Rectangle SpriteRenderer::LocalRect() const {
    // Needs a sprite; the callers check. Mirrors about the pivot at 0: x = -1 with width 3 becomes
    // x = 1 with width -3, running from 1 to -2.
    const Rectangle area = sprite->LocalRect();
    const float x = flipX ? -1 : 1, y = flipY ? -1 : 1;
    return {area.x * x, area.y * y, area.width * x, area.height * y};
}

void SpriteRenderer::DrawWith(Painter& painter, Material* material) {
    Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture) return;
    const DrawState state{material, texture, std::nullopt, MaskStencil()};
    const Transform& transform = GetTransform();
    // Most sprites only move: their corners need no matrix.
    if (const std::optional<Vector3> shift = transform.MereShift())
        return painter.DrawQuadAt(LocalRect(), sprite->Uv(), Color32(color), *shift, state);
    painter.DrawQuad(LocalRect(), sprite->Uv(), Color32(color), transform.LocalToWorld(), state);
}

}  // namespace Orvid
