/*
 * Copies textures through materials, draws the frame and brings it to the window. DrawFrame
 * renders the cameras by rising depth into the screen buffer and then paints the overlay over
 * them. The present step copies that buffer to the window just before the swap, so everything
 * before it works on the buffer and not on the window.
 */
#include "platform/render/Graphics.h"

#include <GLES3/gl3.h>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Lasting.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

const BuiltInShader copying{
#include "platform/render/shaders/Copy.shader.inc"
};

Material& CopyMaterial() {
    return Lasting([] { return New<Material>(Require(Shader::Find("Hidden/Copy"))); });
}

Matrix ScreenToClip() {
    // Maps pixels to -1..1: at a width of 800, x 400 becomes 400 * 2 / 800 - 1 = 0. Depth is
    // flattened to 0.
    return Matrix::Compose({-1, -1, 0}, {}, {2 / Screen::Size().x, 2 / Screen::Size().y, 0});
}

// Headless, nothing presents the frame, and the driver would keep the drawing of frame upon frame queued, with the
// vertices that it read: the frame's drawing is finished here instead.
void CopyToWindow() {
    if (!Window::IsOpen()) {
        if (Engine::Settings().drawsFrames) glFinish();
        return;
    }
    RenderTexture& screen = RenderTexture::ScreenBuffer();
    screen.BindAsTarget();
    // Redirects drawing alone to the window; the screen buffer stays bound for reading, which is
    // where the blit takes its pixels.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The mask also applies to glClear, and earlier drawing may have left channels switched off.
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelArea to = PixelArea::Of(Window::PictureArea());
    glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), to.x, to.y, to.x + to.width, to.y + to.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

const FrameStep drawing(Phase::Draw, [] {
    if (Engine::Settings().drawsFrames) Graphics::DrawFrame();
});
const FrameStep showing(Phase::Present, CopyToWindow, Window::SwapOrder - 1);

}  // namespace

ORVID_CLASS(Graphics, "Orvid.Graphics");

void Graphics::Describe(Class<Graphics>& type) {
    type.StaticMethod("Blit", &Blit, Defaults(nullptr));
}

void Graphics::Blit(Texture& source, RenderTexture* destination, Material* material) {
    BlitMultiTap(source, destination, material, {});
}

void Graphics::BlitMultiTap(Texture& source, RenderTexture* destination, Material* material,
                            std::span<const Vector2> offsets) {
    RenderTexture& target = destination ? *destination : RenderTexture::ScreenBuffer();
    // OpenGL leaves the result undefined when a texture is read while it is drawn into. The copy
    // is a different texture, so the nested calls do not come back here.
    if (&source == &target) {
        const TemporaryTexture copy(source.Width(), source.Height());
        Blit(source, copy.Get());
        return BlitMultiTap(*copy, &target, material, offsets);
    }
    CheckCount(std::ssize(offsets), MaxTaps);
    std::vector<Vector2> taps;
    // From pixels of the source to fractions of it: 1 pixel in a width of 256 becomes 1/256.
    for (const Vector2 offset : offsets) taps.emplace_back(offset.x / source.Size().x, offset.y / source.Size().y);

    Painter painter(target, Matrix(), taps);
    const DrawState state{.material = material ? material : &CopyMaterial(), .texture = &source};
    // With the identity matrix this rectangle, from -1 to 1 both ways, covers the whole target.
    painter.DrawQuad({-1, -1, 2, 2}, {0, 0, 1, 1}, Color32(Color::White()), Matrix(), state);
    painter.Flush();
}

void Graphics::DrawFrame() {
    RenderTexture::ScreenBuffer().Clear(Color::Black());
    for (const Handle<Camera> camera : Camera::All()) {
        // Rendering a camera runs scripts, which may destroy or disable one further on in this
        // copied list. An error in one camera leaves the others to render.
        if (camera && camera->IsActiveAndEnabled()) Guarded([&] { camera->Render(); });
    }
    DrawList::Prepare(nullptr);
    DrawList(nullptr).Paint(RenderTexture::ScreenBuffer(), ScreenToClip());
}

Picture Graphics::CaptureScreen() {
    // Reads the buffer and not the window, so it does not depend on a window being open.
    Picture picture = RenderTexture::ScreenBuffer().Read();
    picture.MakeOpaque();
    return picture;
}

}  // namespace Orvid
