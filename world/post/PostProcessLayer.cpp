/*
 * Puts a processed snapshot of the cameras' picture on the object's own raw image, image or sprite
 * renderer. Waking finds and hides those targets, and Begin takes the snapshot at once or through
 * a delayed task; mIsInit and mTask keep it from being taken twice. The raw image holds the render
 * texture itself, while the others get a copy of its pixels, and then the colour may fade in.
 * Clear undoes this so that ResetLayer can start over. The blur layer also renders into the held
 * texture again at intervals.
 */
#include "world/post/PostProcessLayer.h"

#include <ranges>

#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Rect.h"

namespace Morvane {
namespace {

using Tween::Tweens;

constexpr Use Both = Stored | Scripted;

// Gives the object's own T. When there is one, it and the active ones below are added to the parts.
template <class T>
T* FindTarget(const SceneObject& object, std::vector<Handle<Behaviour>>& parts) {
    T* target = object.GetComponent<T>();
    if (!target) return nullptr;
    for (T* part : object.GetComponents<T>(Among::Children)) parts.emplace_back(part);
    return target;
}

}  // namespace

ORVID_CLASS(PostProcessLayer, "Morvane.PostProcessLayer");
ORVID_CLASS(PostProcessSimpleLayer, "Morvane.PostProcessSimpleLayer");
ORVID_CLASS(PostProcessBlurLayer, "Morvane.PostProcessBlurLayer");

void PostProcessLayer::Describe(Class<PostProcessLayer>& type) {
    using Self = PostProcessLayer;
    type.Base<Behaviour>()
        .Field("adjustNotch", &Self::adjustNotch, Both)
        .Field("cameraType", &Self::cameraType, Both)
        .Field("CameraCullingMask", &Self::CameraCullingMask, Both)
        .Field("layer", &Self::layer, Both)
        .Field("layerColor", &Self::layerColor, Both)
        .Field("fadeTime", &Self::fadeTime, Both)
        .Field("fadeFrom", &Self::fadeFrom, Both)
        .Field("isAsyncPost", &Self::isAsyncPost, Both)
        .Field("delayShowTime", &Self::delayShowTime, Both)
        .Field("changeLayerNodes", &Self::changeLayerNodes, Both)
        .Field("changeLayer", &Self::changeLayer, Both)
        .Method("SetCameraType", &Self::SetCameraType)
        .Method("ResetLayer", &Self::ResetLayer);
}

void PostProcessLayer::Awake() {
    FindTargets();
    // Hidden before the snapshot, or the targets would be part of their own picture.
    ShowRTComponent(false);
    Begin();
}

void PostProcessLayer::OnEnable() {
    if (isAsyncPost) Begin();
}

void PostProcessLayer::Start() {
    if (isAsyncPost) Begin();
    if (layer >= 0) Owner().SetLayer(layer);
}

void PostProcessLayer::ResetLayer() {
    // Waking takes the first snapshot, and would hide one that was taken earlier.
    if (!HasWoken()) return;
    Clear();
    // Without their texture the targets would show as blank panes, and be captured so.
    ShowRTComponent(false);
    Begin();
}

void PostProcessLayer::FindTargets() {
    mRawImage = FindTarget<UI::RawImage>(Owner(), mShownParts);
    mImage = FindTarget<UI::Image>(Owner(), mShownParts);
    mSpriteRenderer = FindTarget<SpriteRenderer>(Owner(), mShownParts);
}

void PostProcessLayer::ShowRTComponent(bool bShow) {
    for (const Handle<Behaviour> part : mShownParts) {
        if (part) part->SetEnabled(bShow);
    }
}

void PostProcessLayer::Begin() {
    if (mIsInit) return;
    if (!isAsyncPost) return InitLayer();
    // An inactive object cannot run the task; being enabled starts it then.
    if (!mTask && Owner().ActiveInHierarchy()) mTask = StartCoroutine(InitAfterDelay());
}

Task PostProcessLayer::InitAfterDelay() {
    if (delayShowTime > 0) co_await Wait::Seconds(delayShowTime);
    InitLayer();
}

void PostProcessLayer::StopTask() {
    if (const Task task = std::exchange(mTask, nullptr)) task->Stop();
}

void PostProcessLayer::InitLayer() {
    if (mIsInit) return;
    Ref<RenderTexture> snapshot;
    RunCapture(true, [&] { snapshot = TakeSnapshot(); });
    // Scripts can run while the cameras render.
    if (IsDestroyed()) return PostProcess::ReleaseRenderTexture();

    ShowRTComponent(true);
    mRawImage ? ShowOnRawImage(*snapshot) : ShowAsSprite(*snapshot);
    mIsInit = true;
    StartFade();
}

void PostProcessLayer::ShowOnRawImage(RenderTexture& snapshot) {
    // The layer takes the texture over: ReleaseCurrentTexture then forgets it without giving it to
    // the pool, and ReleaseCapture does that later.
    mTargetRT = snapshot;
    PostProcess::ReleaseCurrentTexture();
    mRawImage->SetTexture(&snapshot);
    AdjustNotch();
}

void PostProcessLayer::ShowAsSprite(RenderTexture& snapshot) {
    // The pixels are copied first, because the next line may hand the snapshot back to the pool.
    mTexture = New<Texture2D>(snapshot.Read(), TextureFormat::RGB24);
    PostProcess::ReleaseRenderTexture();
    mSprite = New<Sprite>(*mTexture);
    if (mImage) {
        mImage->SetSprite(mSprite.Get());
        AdjustNotch();
    } else if (mSpriteRenderer) {
        // Kept so that Clear can restore it; otherwise each reset would divide again, and with
        // PostScale 0.5 a scale of 1 would become 2, then 4.
        mScaleBefore = GetTransform().LocalScale();
        GetTransform().SetLocalScale(*mScaleBefore / PostProcess::PostScale);
        mSpriteRenderer->sprite = mSprite;
    }
}

void PostProcessLayer::AdjustNotch() const {
    UI::Rect* rect = GetComponent<UI::Rect>();
    if (adjustNotch && rect) rect->SetAnchors(PostProcess::NotchAnchorMin, PostProcess::NotchAnchorMax);
}

void PostProcessLayer::StartFade() {
    Tweens::Kill(mFadeTween);
    // With fadeTime 0.5 and fadeFrom 0.2 the alpha runs from 0.2 to 1 in half a second. Without a
    // fade time the colour is set with its own alpha and no tween is made.
    const Color start = fadeTime > 0 ? layerColor.WithAlpha(fadeFrom) : layerColor;
    ChangeColors([&](Color) { return start; });
    if (!(fadeTime > 0)) return;
    // Only the alpha is replaced in each target's current colour, so a tint set during the fade
    // survives.
    const auto setAlpha = [this](float alpha) { ChangeColors([&](Color color) { return color.WithAlpha(alpha); }); };
    mFadeTween = Tweens::To(fadeFrom, 1.0f, fadeTime, setAlpha)->SetTarget(*this);
}

void PostProcessLayer::ChangeColors(const std::function<Color(Color)>& change) const {
    if (mImage) mImage->SetColor(change(mImage->GetColor()));
    if (mRawImage) mRawImage->SetColor(change(mRawImage->GetColor()));
    if (mSpriteRenderer) mSpriteRenderer->color = change(mSpriteRenderer->color);
}

void PostProcessLayer::RunCapture(bool switchesLayers, const std::function<void()>& capture) {
    // Made before the layers are switched, so an exception in either step below still puts them
    // back.
    const ScopeExit closing([this] { CloseCapture(); });
    // A mask of 0 means no switching: the cameras keep their masks and the nodes their layers.
    if (switchesLayers && CameraCullingMask != 0) OpenCapture();
    capture();
}

void PostProcessLayer::OpenCapture() {
    // Marked open first, so CloseCapture undoes even a switch that stopped halfway.
    mIsPostRTRender = false;
    if (changeLayerNodes.empty()) changeLayerNodes = {DefaultNode()};
    for (const Handle<SceneObject> node : changeLayerNodes) {
        if (!node) continue;
        mLayersBefore.emplace_back(node, node->Layer());
        node->SetLayer(changeLayer);
    }
    PostProcess::OnPreRTRender(CameraCullingMask);
}

void PostProcessLayer::CloseCapture() {
    if (std::exchange(mIsPostRTRender, true)) return;
    // Backwards, for a node that is listed twice.
    for (const auto& [node, before] : mLayersBefore | std::views::reverse) {
        // With changeLayer 8, a node on layer 5 that is listed twice was saved as 5 and then as 8;
        // setting 8 and then 5 ends where it began.
        if (node) node->SetLayer(before);
    }
    mLayersBefore.clear();
    PostProcess::OnPostRTRender();
}

// The nearest parent with a canvas, or else the root.
SceneObject& PostProcessLayer::DefaultNode() const {
    SceneObject* node = &Owner();
    // Starts from the parent, so a canvas on the object itself does not count; an object without a
    // parent is its own root.
    while (node->Parent()) {
        node = node->Parent();
        if (node->GetComponent<UI::Canvas>()) break;
    }
    return *node;
}

void PostProcessLayer::Clear() {
    mIsInit = false;
    if (mScaleBefore) GetTransform().SetLocalScale(*std::exchange(mScaleBefore, std::nullopt));
    DestroyImmediate(std::exchange(mSprite, nullptr).Get());
    DestroyImmediate(std::exchange(mTexture, nullptr).Get());
    Tweens::Kill(mFadeTween);
    ReleaseCapture();
    StopTask();
}

void PostProcessLayer::ReleaseCapture() {
    // Clear can come in the middle of a capture, when the layers are still switched.
    CloseCapture();
    // The pool hands the texture to others, whose pictures the image must not show.
    if (mRawImage && mTargetRT) mRawImage->SetTexture(nullptr);
    PostProcess::ReleaseTemporary(std::exchange(mTargetRT, nullptr).Get());
}

void PostProcessSimpleLayer::Describe(Class<PostProcessSimpleLayer>& type) {
    type.Base<PostProcessLayer>().Field("postKey", &PostProcessSimpleLayer::postKey, Both);
}

void PostProcessBlurLayer::Describe(Class<PostProcessBlurLayer>& type) {
    using Self = PostProcessBlurLayer;
    type.Base<PostProcessLayer>()
        .Field("blurZoom", &Self::blurZoom, Both)
        .Field("blurStrength", &Self::blurStrength, Both)
        .Field("blurOffer", &Self::blurOffer, Both)
        .Field("blurTimes", &Self::blurTimes, Both)
        .Field("updateBlurTime", &Self::updateBlurTime, Both)
        .Field("updateBlurStep", &Self::updateBlurStep, Both);
}

void PostProcessBlurLayer::Clear() {
    mElapsed = mSinceBlur = 0;
    PostProcessLayer::Clear();
}

void PostProcessBlurLayer::Update() {
    // An updateBlurTime of 0 or less sets no end, and a negative updateBlurStep turns the refresh
    // off.
    if (!mIsInit || (updateBlurTime > 0 && mElapsed > updateBlurTime) || updateBlurStep < 0) return;
    mElapsed += Time::FixedDeltaTime();
    mSinceBlur += Time::FixedDeltaTime();
    // With a fixed step of 0.02 s, an updateBlurStep of 0.1 blurs at about every fifth call, and 0
    // at each one.
    if (mSinceBlur < updateBlurStep) return;
    mSinceBlur = 0;
    // Needs the held render texture, which only a raw image has. The layers are switched only for
    // a refresh of limited length.
    if (mRawImage && mTargetRT) RunCapture(updateBlurTime > 0, [this] { BlurAgain(); });
}

void PostProcessBlurLayer::BlurAgain() {
    ShowRTComponent(false);
    // Runs on exceptions too. The shared pair must let go of this layer's texture, or a later
    // capture would draw into it.
    const ScopeExit showing([this] {
        PostProcess::ReleaseCurrentTexture();
        ShowRTComponent(true);
    });
    // Draws into the texture that the raw image already shows, so the image needs no new one.
    PostProcess::UpdateBlurTexture(mTargetRT.Get(), cameraType, *this);
}

}  // namespace Morvane
