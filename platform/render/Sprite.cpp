/*
 * Turns a pixel rectangle of a texture into the two forms that drawing needs: texture coordinates
 * as fractions, and a rectangle in world units about the pivot.
 */
#include "platform/render/Sprite.h"

#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

Rectangle WholeOf(const Texture& texture) {
    return Rectangle::FromMinMax({}, texture.Size());
}

Ref<Sprite> Create(Texture2D& texture, Rectangle rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    return New<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

}  // namespace

ORVID_CLASS(Sprite, "Orvid.Sprite");

void Sprite::Describe(Class<Sprite>& type) {
    type.Base<Asset>()
        .StaticMethod("Create", &Create, Defaults(Vector2(0.5f, 0.5f), DefaultPixelsPerUnit, Vector4()))
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", &Sprite::Rect)
        .Property("pivot", &Sprite::Pivot)
        .Property("border", &Sprite::Border)
        .Property("pixelsPerUnit", &Sprite::PixelsPerUnit);
}

Sprite::Source::Source(Texture2D& texture, Rectangle pixels) : texture(texture) {
    const Vector2 size = texture.Size();
    // In a texture of 256 by 128, a rectangle of 64 by 32 at (64, 0) gives the uv (0.25, 0, 0.25,
    // 0.25).
    uv = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

Sprite::Sprite(Texture2D& texture, Rectangle rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : own(texture, rect), rect(rect), pivot(pivot), border(border), pixelsPerUnit(pixelsPerUnit) {
    CheckArea(PixelArea::Of(rect), texture.Width(), texture.Height());
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw Error("a sprite cannot have {} pixels for a unit", pixelsPerUnit);
    // Pivot() is in pixels, unlike the parameter, and reads the members set above. 200 by 100
    // pixels about the centre at 100 for a unit span (-1, -0.5) to (1, 0.5).
    localRect = Rectangle::FromMinMax(-Pivot() / pixelsPerUnit, (rect.Size() - Pivot()) / pixelsPerUnit);
}

Sprite::Sprite(Texture2D& texture) : Sprite(texture, WholeOf(texture)) {}

}  // namespace Orvid
