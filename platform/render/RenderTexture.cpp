/*
 * Makes textures that OpenGL can draw into and lends short-lived ones from a pool. GetTemporary
 * reuses an idle texture of the same size and depth or makes a new one, ReleaseTemporary puts it
 * back with the number of the frame, and a step in the Present phase drops those that waited too
 * long. OpenGL objects come into being on the first bind, through Create. Clear and Read go
 * through BindAsTarget, so they leave this texture bound as the framebuffer.
 */
#include "platform/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/device/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// The test in Trim is strict: a texture returned in frame 100 is still kept in frame 115 and
// dropped in frame 116.
constexpr int FramesKeptIdle = 15;

struct Pool {
    struct Idle {
        Ref<RenderTexture> texture;
        int sinceFrame;
    };

    std::vector<Idle> idle;
    // A handle that has become null belongs to a temporary that went away without being released;
    // Trim removes it.
    std::vector<Handle<RenderTexture>> lent;

    Ref<RenderTexture> TakeIdle(int width, int height, int depth) {
        const auto found = std::ranges::find_if(idle, [&](const Idle& each) {
            const RenderTexture* texture = each.texture.Get();
            return texture && texture->Width() == width && texture->Height() == height && texture->Depth() == depth;
        });
        if (found == idle.end()) return nullptr;
        // Copied before the erase, which destroys the entry that `found` points to.
        const Ref<RenderTexture> taken = found->texture;
        idle.erase(found);
        return taken;
    }

    void Trim() {
        std::erase_if(idle, [](const Idle& each) { return Time::FrameCount() - each.sinceFrame > FramesKeptIdle; });
        std::erase(lent, nullptr);
    }
};

struct Targets {
    Ref<RenderTexture> active, screen;
};

const FrameStep trimming(Phase::Present, [] { Global<Pool>().Trim(); });

}  // namespace

ORVID_CLASS(RenderTexture, "Orvid.RenderTexture");
ORVID_ENUM(RenderTextureFormat, "Orvid.RenderTextureFormat", ARGB32, Default);

void RenderTexture::Describe(Class<RenderTexture>& type) {
    type.Base<Texture>()
        .Constructor<int, int, int, RenderTextureFormat>(Defaults(0, RenderTextureFormat::ARGB32))
        .StaticMethod("GetTemporary", &GetTemporary, Defaults(0))
        .StaticMethod("ReleaseTemporary", &ReleaseTemporary)
        .StaticProperty("active", &Active, &SetActive)
        .Property("depth", &RenderTexture::Depth)
        .Field("format", &RenderTexture::format, Scripted | ReadOnly)
        .Method("IsCreated", &RenderTexture::IsCreated)
        .Method("Release", &RenderTexture::Release);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    Pool& pool = Global<Pool>();
    Ref<RenderTexture> texture = pool.TakeIdle(width, height, depth);
    if (!texture) texture = New<RenderTexture>(width, height, depth);
    // Only a reused texture has old pixels. A new one has no storage yet, and Create clears it.
    if (texture->IsCreated()) texture->Clear({});
    // The last borrower may have changed both modes.
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    pool.lent.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    Pool& pool = Global<Pool>();
    // Only a texture found in `lent` goes to `idle`. A second release finds nothing there, so one
    // texture cannot wait twice and be lent to two borrowers.
    if (texture && std::erase(pool.lent, texture) > 0) pool.idle.push_back({texture, Time::FrameCount()});
}

int RenderTexture::TemporariesInUse() {
    Global<Pool>().Trim();
    return static_cast<int>(Global<Pool>().lent.size());
}

RenderTexture* RenderTexture::Active() {
    return Global<Targets>().active.Get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    Global<Targets>().active = texture;
}

RenderTexture& RenderTexture::ScreenBuffer() {
    Ref<RenderTexture>& screen = Global<Targets>().screen;
    // After a change of screen size the new buffer starts empty, and the pixels of the former one
    // are not carried over.
    if (!screen || screen->Size() != Screen::Size()) screen = New<RenderTexture>(Screen::Width(), Screen::Height());
    return *screen;
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width(width), height(height), depth(depth), format(format) {
    Picture::CheckSize(width, height);
}

// The stencil has to go with the framebuffer: BindWithClearStencil attaches it only when it makes
// it, so a kept one would never be attached to the next framebuffer. With `storage` empty,
// IsCreated is false and the next bind runs Create.
void RenderTexture::Release() {
    framebuffer = {};
    stencil = {};
    storage = {};
}

void RenderTexture::Clear(Color color) {
    BindAsTarget();
    // glClear writes only the channels that the colour mask lets through, so one left closed would
    // keep its old values.
    glColorMask(true, true, true, true);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Picture RenderTexture::Read(PixelArea area) {
    CheckArea(area, width, height);
    Picture picture(area.width, area.height);
    BindAsTarget();
    // Four bytes for each pixel make every row a multiple of four, which suits OpenGL's default
    // row alignment. The bottom row comes first.
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Data());
    return picture;
}

void RenderTexture::BindAsTarget() {
    if (!IsCreated()) Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glViewport(0, 0, width, height);
}

void RenderTexture::BindWithClearStencil() {
    BindAsTarget();
    if (!stencil) {
        stencil = GpuObject(GpuObject::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil.Id());
        // The one form with a stencil that every driver must be able to draw into.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        // Attaches to the framebuffer that BindAsTarget has just bound, so that call must come
        // first.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil.Id());
    }
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::BindStorage() {
    if (!IsCreated()) Create();
    glBindTexture(GL_TEXTURE_2D, storage.Id());
}

void RenderTexture::Create() {
    Allocate(nullptr);
    framebuffer = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage.Id(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Without this IsCreated would stay true, and the next use would draw into the incomplete
        // framebuffer instead of trying again.
        Release();
        throw Error("the device cannot draw into {} by {} pixels", width, height);
    }
    // The storage was given no pixels. Clear comes back through BindAsTarget, which finds the
    // storage made and does not enter Create again.
    Clear({});
}

void RenderTexture::TearDown() {
    Release();
    Texture::TearDown();
}

TemporaryTexture::~TemporaryTexture() {
    // The base still holds its reference while this body runs. If the texture was already released
    // by hand, the call does nothing.
    RenderTexture::ReleaseTemporary(Get());
}

}  // namespace Orvid
