// On a camera's object, it applies keyed effects to that camera's finished image. Effects are not chained: each reads
// the camera's image, and the last one that renders decides what is seen.
//
// Its static members take snapshots: they render the game's cameras into a shared source texture, and run one effect
// from that into a shared destination, whose holders they count.
#pragma once

#include "platform/render/Camera.h"
#include "world/post/PostEffect.h"

namespace Orvid::UI {
class CanvasScaler;
}

namespace Morvane {

// What a capture renders.
enum class PostCameraType {
    Cache,  // Nothing: the shared source is used as it is.
    Scene,
    UI,  // The scene camera, then the UI camera over it.
};

class PostProcess final : public Behaviour, public ImageEffect {
public:
    static void Describe(Class<PostProcess>& type);
    static PostProcess* Get(SceneObject& go, bool bAutoCreate = true);

    // The values fade in over `postTime` and then out over `reverseTime`; then the callback is called, once.
    // A key that holds a blur stays one.
    void ShowEffectSimple(const std::string& effKey, const PostProcessValueGroup& valueGroup, float postTime,
                          float reverseTime, Callback<void()> callback);
    // Throws when the key holds an effect that is no blur.
    void ShowEffectBlur(const std::string& effKey, const PostProcessValueGroup& valueGroup, float postTime,
                        float reverseTime, Callback<void()> callback);
    // With `bRemvePost`, this component is destroyed at once when no effect is left.
    void HidePostEffect(const std::string& effKey, bool bRemvePost = true);

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    // For the pass that is made when no effect has rendered.
    Ref<Material> postMat;
    Handle<Camera> postCamera;
    FilterMode filterMode = FilterMode::Bilinear;
    // The seconds for which the image passes unchanged after waking and after each show.
    static inline float PostDelayTime = 0.1f;

    static void InitRenderTexture(PostCameraType camType);
    // Both give the shared destination. The caller keeps it with ReleaseCurrentTexture, or gives it back with
    // ReleaseRenderTexture.
    static Ref<RenderTexture> GetSimpleTexture(PostCameraType camType, const std::string& effKey);
    static Ref<RenderTexture> GetBlurTexture(PostCameraType camType, const BlurSettings& blur);
    // Captures into a texture of the caller's.
    static void UpdateBlurTexture(RenderTexture* desRT, PostCameraType camType, const BlurSettings& blur);
    // Without a destination it takes one from the pool, which the caller releases.
    static Ref<RenderTexture> BlitSimpleTexture(const std::string& effKey, RenderTexture& srcRT, RenderTexture* desRT);
    // Both return the source to the pool.
    static void ReleaseCurrentTexture();
    static void ReleaseRenderTexture();
    static void ReleaseTemporary(RenderTexture* rt) { RenderTexture::ReleaseTemporary(rt); }

    // From the first until the second, the two cameras render only the layers of the mask.
    static void OnPreRTRender(int cullingMask);
    static void OnPostRTRender();

    // What a snapshot layer gives its image: anchors, or a divisor of its scale.
    static inline Vector2 NotchAnchorMin, NotchAnchorMax;
    static inline float PostScale = 1;
    static inline int PostWidth = 1024, PostHeight = 1024;
    static inline Handle<Camera> SceneCamera, UICamera;
    // Switched off while the UI camera renders a capture.
    static inline Handle<UI::CanvasScaler> UIScaler;

private:
    // In the order of adding, but a new effect takes the place that was freed last. That order decides the image.
    class EffectTable {
    public:
        Ref<PostEffectSimple> Find(const std::string& key) const;
        void Add(const Ref<PostEffectSimple>& effect);
        void Remove(const Ref<PostEffectSimple>& effect);
        std::vector<Ref<PostEffectSimple>> InOrder() const;
        bool IsEmpty() const { return freed.size() == places.size(); }

    private:
        std::vector<Ref<PostEffectSimple>> places;
        std::vector<size_t> freed;
    };

    static void DescribeCapture(Class<PostProcess>& type);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { mPostEffectMap = {}; }

    template <class Effect>
    Ref<PostEffectSimple> BeginShow(const std::string& key, PostEffectType type);

    bool mSupportsImageEffects = false;
    float mPostDelayTime = 0;
    EffectTable mPostEffectMap;
};

}  // namespace Morvane
