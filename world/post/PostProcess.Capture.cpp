// The snapshots: the shared pair of textures, and the cameras' culling masks during a capture.
#include "world/post/PostProcess.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/render/Graphics.h"
#include "platform/types/Class.h"
#include "platform/ui/CanvasScaler.h"

namespace Morvane {

ORVID_ENUM(PostCameraType, "Morvane.PostCameraType", Cache, Scene, UI);

namespace {

constexpr const char* BlurKey = "AverageBlur";

// The count is of destinations handed out by CaptureAndHold and not yet given back. The source
// outlives a capture, so that a Cache capture can run another effect on the same picture.
struct SharedPair {
    Ref<RenderTexture> mSrcRT, mDesRT;
    int mDesRTRefCount = 0;
};

struct SavedMasks {
    bool mIsCameraPrepare = false;
    // With its camera, so that a camera set meanwhile does not get another's mask.
    std::vector<std::pair<Handle<Camera>, int>> masks;
};

void GiveBack(Ref<RenderTexture>& texture) {
    RenderTexture::ReleaseTemporary(std::exchange(texture, nullptr).Get());
}

// Does nothing without the camera.
void RenderInto(Handle<Camera> camera, const Ref<RenderTexture>& target) {
    if (!camera) return;
    camera->targetTexture = target;
    // Also runs when rendering throws, and looks at the handle again since the camera may be gone
    // by then.
    const ScopeExit backToScreen([&] {
        if (camera) camera->targetTexture = nullptr;
    });
    camera->Render();
}

// The UI must keep the scale that it has on the screen, should its canvas be fitted while the texture is the target.
void RenderUIInto(const Ref<RenderTexture>& target) {
    // Kept in a local, so the scaler switched off is the one switched on again even if UIScaler
    // changes during the render.
    const Handle<UI::CanvasScaler> scaler = PostProcess::UIScaler;
    if (scaler) scaler->SetEnabled(false);
    const ScopeExit scalingAgain([&] {
        if (scaler) scaler->SetEnabled(true);
    });
    RenderInto(PostProcess::UICamera, target);
}

void RunOnce(const Ref<PostEffectSimple>& effect, const Ref<RenderTexture> source,
             const Ref<RenderTexture> destination) {
    // Set up before the effect is shown, so the material is destroyed even when showing or drawing
    // throws.
    const ScopeExit hiding([&] { effect->HidePostEffect(); });
    effect->ShowPostEffect();
    // An effect without a usable shader writes nothing; the plain copy keeps the destination from
    // holding an old picture.
    if (!effect->OnRenderPostEffect(*source, *destination)) Graphics::Blit(*source, &*destination);
}

Ref<PostEffectSimple> SimpleEffect(const std::string& key) {
    return New<PostEffectSimple>(key, PostEffectType::Simple, nullptr);
}

Ref<PostEffectSimple> BlurEffect(const BlurSettings& settings) {
    const Ref<PostEffectBlur> blur = New<PostEffectBlur>(BlurKey, PostEffectType::Blur, nullptr);
    // The effect has no value table, so showing it does not overwrite these settings.
    static_cast<BlurSettings&>(*blur) = settings;
    return blur;
}

void Capture(PostCameraType camType, const Ref<PostEffectSimple>& effect) {
    PostProcess::InitRenderTexture(camType);
    RunOnce(effect, Global<SharedPair>().mSrcRT, Global<SharedPair>().mDesRT);
}

Ref<RenderTexture> CaptureAndHold(PostCameraType camType, const Ref<PostEffectSimple>& effect) {
    Capture(camType, effect);
    // Counted only after the capture has succeeded, so an exception leaves no holder that nobody
    // will release.
    ++Global<SharedPair>().mDesRTRefCount;
    return Global<SharedPair>().mDesRT;
}

}  // namespace

void PostProcess::DescribeCapture(Class<PostProcess>& type) {
    // The scripts pass further arguments to these three, which mean nothing.
    type.StaticMethod("SaveRenderTexture", [](PostCameraType camType, int, float) { InitRenderTexture(camType); })
        .StaticMethod("OnPreRTRender", [](PostCameraType, int cullingMask, bool) { OnPreRTRender(cullingMask); })
        .StaticMethod("OnPostRTRender", [](PostCameraType, bool) { OnPostRTRender(); })
        .StaticMethod("ReleaseCurrentTexture", &ReleaseCurrentTexture)
        .StaticMethod("ReleaseTemporary", &ReleaseTemporary)
        .StaticMethod("ReleaseRenderTexture", &ReleaseRenderTexture)
        .StaticMethod("BlitSimpleTexture", &BlitSimpleTexture, Defaults(nullptr))
        .StaticField("NotchAnchorMin", &NotchAnchorMin)
        .StaticField("NotchAnchorMax", &NotchAnchorMax)
        .StaticField("PostScale", &PostScale)
        .StaticField("PostWidth", &PostWidth)
        .StaticField("PostHeight", &PostHeight)
        .StaticField("SceneCamera", &SceneCamera)
        .StaticField("UICamera", &UICamera)
        .StaticField("UIScaler", &UIScaler);
}

void PostProcess::InitRenderTexture(PostCameraType camType) {
    SharedPair& shared = Global<SharedPair>();
    // The size is read when a texture is made: a change of PostWidth or PostHeight shows only
    // after the pair has been released.
    if (!shared.mSrcRT) shared.mSrcRT = RenderTexture::GetTemporary(PostWidth, PostHeight);
    if (!shared.mDesRT) shared.mDesRT = RenderTexture::GetTemporary(PostWidth, PostHeight);

    const Ref<RenderTexture> source = shared.mSrcRT;
    // UI without a UI camera renders nothing, not even the scene, and leaves the source as it was.
    const bool withUI = camType == PostCameraType::UI && UICamera;
    if (withUI || camType == PostCameraType::Scene) RenderInto(SceneCamera, source);
    if (withUI) RenderUIInto(source);
}

Ref<RenderTexture> PostProcess::GetSimpleTexture(PostCameraType camType, const std::string& effKey) {
    return CaptureAndHold(camType, SimpleEffect(effKey));
}

Ref<RenderTexture> PostProcess::GetBlurTexture(PostCameraType camType, const BlurSettings& blur) {
    return CaptureAndHold(camType, BlurEffect(blur));
}

void PostProcess::UpdateBlurTexture(RenderTexture* desRT, PostCameraType camType, const BlurSettings& blur) {
    SharedPair& shared = Global<SharedPair>();
    // A destination without holders would be lost to the pool; one with holders stays theirs.
    if (shared.mDesRTRefCount == 0 && shared.mDesRT != desRT) GiveBack(shared.mDesRT);
    // The caller's texture is put in without a count, so ReleaseCurrentTexture must follow: it
    // forgets the destination, whereas ReleaseRenderTexture would hand it to the pool at count 0.
    shared.mDesRT = desRT;
    if (desRT) Capture(camType, BlurEffect(blur));
}

Ref<RenderTexture> PostProcess::BlitSimpleTexture(const std::string& effKey, RenderTexture& srcRT,
                                                  RenderTexture* desRT) {
    const Ref<RenderTexture> destination =
        desRT ? desRT : RenderTexture::GetTemporary(srcRT.Width(), srcRT.Height(), srcRT.Depth());
    RunOnce(SimpleEffect(effKey), srcRT, destination);
    return destination;
}

void PostProcess::ReleaseCurrentTexture() {
    // Must come before the reset below, which forgets both textures. The destination is not given
    // back, since its holder now owns it.
    GiveBack(Global<SharedPair>().mSrcRT);
    Global<SharedPair>() = {};
}

void PostProcess::ReleaseRenderTexture() {
    SharedPair& shared = Global<SharedPair>();
    GiveBack(shared.mSrcRT);
    // With two holders the first call leaves 1 and keeps the destination, and the second gives it
    // back; a call too many stays at 0.
    shared.mDesRTRefCount = std::max(shared.mDesRTRefCount - 1, 0);
    if (shared.mDesRTRefCount == 0) GiveBack(shared.mDesRT);
}

void PostProcess::OnPreRTRender(int cullingMask) {
    SavedMasks& saved = Global<SavedMasks>();
    // A second call before OnPostRTRender changes nothing, or it would save the narrowed masks as
    // the original ones.
    if (std::exchange(saved.mIsCameraPrepare, true)) return;
    for (const Handle<Camera> camera : {UICamera, SceneCamera}) {
        // All masks are read before any is changed, so a camera that stands in both handles is
        // saved twice with its true mask.
        if (camera) saved.masks.emplace_back(camera, camera->cullingMask);
    }
    // The mask can only take layers away: 0b0110 with 0b0011 leaves 0b0010.
    for (const auto& [camera, mask] : saved.masks) camera->cullingMask = mask & cullingMask;
}

void PostProcess::OnPostRTRender() {
    for (const auto& [camera, mask] : std::exchange(Global<SavedMasks>(), {}).masks) {
        if (camera) camera->cullingMask = mask;
    }
}

}  // namespace Morvane
