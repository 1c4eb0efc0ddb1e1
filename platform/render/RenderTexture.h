// A texture that cameras and passes draw into. Its storage is made on first use, and starts as transparent black.
#pragma once

#include "platform/render/Picture.h"
#include "platform/render/Texture.h"

namespace Orvid {

// Both have eight bits for each channel, stored as they are written.
enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

class RenderTexture final : public Texture {
public:
    static void Describe(Class<RenderTexture>& type);

    // From the pool, cleared, with the default filter and wrap modes.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    // Ignores null, a texture that is not the pool's, and one that is already back. What waits in the pool for some
    // frames is let go.
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporaries that are out and still held by someone.
    static int TemporariesInUse();

    // What Texture2D::ReadPixels reads; null for the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);
    // The screen's pixels. They stay until the next frame is drawn, so they can be read at any time.
    static RenderTexture& ScreenBuffer();

    // Nothing tests depth, and a stencil is added when a mask needs it, so `depth` only tells textures apart.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int Width() const override { return width; }
    int Height() const override { return height; }
    int Depth() const { return depth; }
    bool IsCreated() const { return static_cast<bool>(storage); }
    // Frees its storage and so discards its content. It can still be used.
    void Release();

    void Clear(Color color);
    Picture Read() { return Read({0, 0, width, height}); }
    // Throws when the area is empty or not wholly inside.
    Picture Read(PixelArea area);

    // For the render layer: makes it what OpenGL draws into.
    void BindAsTarget();
    // The same, with a stencil buffer of zeros.
    void BindWithClearStencil();

private:
    void BindStorage() override;
    void TearDown() override;
    void Create();

    int width, height, depth;
    RenderTextureFormat format;
    GpuObject framebuffer, stencil;
};

// A texture of the pool that goes back when the scope is left.
struct TemporaryTexture : Ref<RenderTexture> {
    TemporaryTexture(int width, int height) : Ref<RenderTexture>(RenderTexture::GetTemporary(width, height)) {}
    TemporaryTexture(const TemporaryTexture&) = delete;
    TemporaryTexture& operator=(const TemporaryTexture&) = delete;
    ~TemporaryTexture();
};

}  // namespace Orvid
