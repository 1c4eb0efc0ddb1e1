// Snapshot layers. On a raw image, an image or a sprite renderer, typically a window's background, one captures what
// the cameras show without that window, runs an effect over it, and fades the result in.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "world/post/PostProcess.h"

namespace Orvid::UI {
class Image;
class RawImage;
}  // namespace Orvid::UI

namespace Morvane {

// What the two layers share.
class PostProcessLayer : public Behaviour {
public:
    static void Describe(Class<PostProcessLayer>& type);

    void SetCameraType(PostCameraType iType) { cameraType = iType; }
    // Replaces the snapshot by a fresh one.
    void ResetLayer();

    // Gives the image the notch anchors of PostProcess.
    bool adjustNotch = true;
    PostCameraType cameraType = PostCameraType::UI;
    // The layers that a capture may render. With 0 it changes no mask and no object's layer.
    int CameraCullingMask = 0b10'0011'0111;
    // From 0 on, the layer that its own object gets on its first frame.
    int layer = -1;
    Color layerColor{0.55f, 0.55f, 0.55f, 1};
    float fadeTime = 0.3f, fadeFrom = 0;
    // Captures in a task, after the delay.
    bool isAsyncPost = true;
    float delayShowTime = 0;
    // The objects that are on `changeLayer` during a capture. Left empty, it becomes the nearest canvas above.
    std::vector<Handle<SceneObject>> changeLayerNodes;
    int changeLayer = 11;

protected:
    // Gives the shared destination of PostProcess.
    virtual Ref<RenderTexture> TakeSnapshot() = 0;
    virtual void Clear();
    // Ends an open capture, and returns the raw image's texture to the pool.
    void ReleaseCapture();

    // Runs the capture with the window left out, when `switchesLayers` and the culling mask allow that.
    void RunCapture(bool switchesLayers, const std::function<void()>& capture);
    void ShowRTComponent(bool bShow);

    bool mIsInit = false;
    Handle<UI::RawImage> mRawImage;
    Ref<RenderTexture> mTargetRT;  // What the raw image shows.

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { StopTask(); }
    void OnDestroy() override { Clear(); }

    void FindTargets();
    void Begin();
    Task InitAfterDelay();
    void StopTask();
    void InitLayer();
    void ShowOnRawImage(RenderTexture& snapshot);
    void ShowAsSprite(RenderTexture& snapshot);
    void AdjustNotch() const;
    void StartFade();
    void ChangeColors(const std::function<Color(Color)>& change) const;

    void OpenCapture();
    void CloseCapture();
    SceneObject& DefaultNode() const;

    Handle<UI::Image> mImage;
    Handle<SpriteRenderer> mSpriteRenderer;
    // The targets, and their like below them.
    std::vector<Handle<Behaviour>> mShownParts;

    Ref<Texture2D> mTexture;
    Ref<Sprite> mSprite;
    std::optional<Vector3> mScaleBefore;
    Task mTask;
    Ref<Tween::Animation> mFadeTween;

    bool mIsPostRTRender = true;  // No capture is open.
    std::vector<std::pair<Handle<SceneObject>, int>> mLayersBefore;
};

class PostProcessSimpleLayer final : public PostProcessLayer {
public:
    static void Describe(Class<PostProcessSimpleLayer>& type);

    PostProcessSimpleLayer() { isAsyncPost = false; }

    std::string postKey = "Gray";

private:
    Ref<RenderTexture> TakeSnapshot() override { return PostProcess::GetSimpleTexture(cameraType, postKey); }
};

// On a raw image, it also captures again and again for a while. Its timers count one fixed step for each frame.
class PostProcessBlurLayer final : public PostProcessLayer, public BlurSettings {
public:
    static void Describe(Class<PostProcessBlurLayer>& type);

    PostProcessBlurLayer() : BlurSettings{.blurStrength = 0.6f} {}

    void ClearBlur() { ReleaseCapture(); }

    float updateBlurTime = 1;      // Not above 0: for as long as it lives.
    float updateBlurStep = 0.06f;  // Below 0: never.

private:
    Ref<RenderTexture> TakeSnapshot() override { return PostProcess::GetBlurTexture(cameraType, *this); }
    void Clear() override;
    void Update() override;
    void BlurAgain();

    float mElapsed = 0, mSinceBlur = 0;
};

}  // namespace Morvane
