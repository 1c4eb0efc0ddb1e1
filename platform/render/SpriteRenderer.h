// Draws a sprite with its pivot at the transform's position.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Orvid {

class SpriteRenderer final : public Renderer {
public:
    static void Describe(Class<SpriteRenderer>& type);

    // In the world.
    Bounds GetBounds() const;

    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;

private:
    void DrawWith(Painter& painter, Material* material) override;
    Rectangle LocalRect() const;
};

}  // namespace Orvid
