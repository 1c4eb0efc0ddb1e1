/*
 * Draws a sprite's quad as a push onto the stencil, which later renderers can test.
 */
#include "platform/render/SpriteMask.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(SpriteMask, "Orvid.SpriteMask");

void SpriteMask::Describe(Class<SpriteMask>& type) {
    type.Base<Renderer>().Field("sprite", &SpriteMask::sprite, Stored | Scripted);
}

void SpriteMask::DrawWith(Painter& painter, Material* material) {
    // Without a sprite or its texture nothing is pushed, so no mask arises.
    Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture) return;
    const DrawState state{material, texture, std::nullopt, {Stencil::Operation::Push, 0}, false};
    painter.DrawQuad(sprite->LocalRect(), sprite->Uv(), Color32(255, 255, 255, 255), GetTransform().LocalToWorld(),
                     state);
}

}  // namespace Orvid
