// Marks the shape of a sprite, where it is not transparent, as inside a mask for the renderers drawn after it that
// ask for it (`maskInteraction`). It draws no colour itself. Masks that overlap make one mask together.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Orvid {

class SpriteMask final : public Renderer {
public:
    static void Describe(Class<SpriteMask>& type);

    Ref<Sprite> sprite;

private:
    void DrawWith(Painter& painter, Material* material) override;
};

}  // namespace Orvid
