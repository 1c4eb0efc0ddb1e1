// Passes that fill a whole target from a texture, and the picture of the screen.
#pragma once

#include <span>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace Orvid {

class Graphics {
public:
    static constexpr size_t MaxTaps = 8;

    static void Describe(Class<Graphics>& type);
    // Render textures and passes are part of OpenGL ES 3.0, so every device that draws at all has them.
    static constexpr bool SupportsImageEffects() { return true; }

    // The source is the material's main texture; without a material it is copied. A null destination is the screen.
    // Source and destination may be the same.
    static void Blit(Texture& source, RenderTexture* destination, Material* material = nullptr);
    // The shader finds the offsets, given in texels of the source, as texture coordinates in `taps`.
    static void BlitMultiTap(Texture& source, RenderTexture* destination, Material* material,
                             std::span<const Vector2> offsets);

    // Draws the enabled cameras and then the overlay. The frame loop does this unless `drawsFrames` is off.
    static void DrawFrame();
    // The last frame drawn, opaque.
    static Picture CaptureScreen();
};

}  // namespace Orvid
