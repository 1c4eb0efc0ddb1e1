// A rectangle of a texture, with a pivot and the border that slicing keeps unstretched.
#pragma once

#include "platform/render/Texture2D.h"

namespace Orvid {

class Sprite final : public Asset {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    static void Describe(Class<Sprite>& type);

    // The pivot is a fraction of the size. Throws when the rectangle is empty or leaves the texture.
    Sprite(Texture2D& texture, Rectangle rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = DefaultPixelsPerUnit,
           Vector4 border = {});
    // The whole texture, about its centre.
    explicit Sprite(Texture2D& texture);

    // What to draw; null once destroyed. The two change together when the sprite's atlas arrives or goes, so whoever
    // keeps a mesh of the sprite builds it again when the texture differs.
    Texture2D* GetTexture() const { return packed.texture ? packed.texture.Get() : own.texture.Get(); }
    Rectangle Uv() const { return packed.texture ? packed.uv : own.uv; }

    // In pixels of its own picture.
    Rectangle Rect() const { return rect; }
    // In pixels from the rectangle's corner.
    Vector2 Pivot() const { return Vector2::Scale(pivot, rect.Size()); }
    // In pixels: x left, y bottom, z right, w top.
    Vector4 Border() const { return border; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // What it covers in world units, about its pivot.
    Rectangle LocalRect() const { return localRect; }

private:
    friend class SpriteAtlas;

    struct Source {
        Ref<Texture2D> texture;
        Rectangle uv;

        Source() = default;
        Source(Texture2D& texture, Rectangle pixels);
    };

    Source own, packed;
    Rectangle rect, localRect;
    Vector2 pivot;
    Vector4 border;
    float pixelsPerUnit;
};

}  // namespace Orvid
