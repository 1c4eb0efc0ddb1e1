// The post effects: plain objects that turn a source image into a destination through a material named by their key.
// Hold one by Ref while calling it, since its callback may hide it.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/tween/Animation.h"
#include "world/post/PostProcessValue.h"

namespace Morvane {

enum class PostEffectType { None, Simple, Blur, Shot };

class PostEffectBase : public Entity {
public:
    // The host is null for the one-shot effects of a capture.
    PostEffectBase(std::string postKey, PostEffectType postType, Object* postProcess)
        : mPostProcess(postProcess), mPostType(postType), mPostKey(std::move(postKey)) {}

    PostEffectType GetPostType() const { return mPostType; }
    const std::string& GetPostKey() const { return mPostKey; }

    virtual void OnDisable() {}
    virtual bool OnEnable() { return true; }
    virtual void OnValid() { OnEnable(); }
    virtual void ShowPostEffect() {}
    virtual void HidePostEffect() { OnDisable(); }
    // True when it has written the destination.
    virtual bool OnRenderPostEffect(RenderTexture& /*source*/, RenderTexture& /*destination*/) { return false; }
    // Applies its values times a factor from 0 to 1.
    virtual void ResetMatValues(float /*per*/) {}

    int priority = 1;

protected:
    Handle<Object> mPostProcess;

private:
    PostEffectType mPostType;
    std::string mPostKey;
};

// One pass through the material, whose values may fade in and then out.
class PostEffectSimple : public PostEffectBase {
public:
    using PostEffectBase::PostEffectBase;

    void SetPostTime(float postTime, float reverseTime, Callback<void()> callback);
    void ClearMatValues() { mPostValueMap.clear(); }
    void SetPostValues(const PostValueMap& map) { mPostValueMap = map; }

    // Ends the fade and destroys the material, so that it renders nothing until it is shown again.
    void OnDisable() override;
    // Without a shader there is neither fade nor callback.
    void ShowPostEffect() override;
    bool OnRenderPostEffect(RenderTexture& source, RenderTexture& destination) override;
    void ResetMatValues(float per) override;

protected:
    bool CanRender() const;
    virtual void ApplyParameter(const std::string& /*name*/, const Value& /*value*/, float /*per*/) {}

    Ref<Material> mPostMat;

private:
    void Apply(Material& material, const std::string& name, const PostProcessValue& entry, float per);
    void PlayFades();
    void CallBack();

    PostValueMap mPostValueMap;
    float mPostTime = 0, mReverseTime = 0;
    Callback<void()> mPostCall;
    Ref<Tween::Animation> mPropertyTweener;
};

struct BlurSettings {
    int blurZoom = 1;  // From 2 on, the passes run at the source's size divided by this.
    float blurStrength = 0.5f;
    float blurOffer = 1.5f;  // The spread that each pass adds.
    int blurTimes = 2;
};

// Passes of four taps that spread further each time. At full size it uses the source as a work buffer.
class PostEffectBlur final : public PostEffectSimple, public BlurSettings {
public:
    using PostEffectSimple::PostEffectSimple;

    bool OnRenderPostEffect(RenderTexture& source, RenderTexture& destination) override;

private:
    void ApplyParameter(const std::string& name, const Value& value, float per) override;
    void Blur(RenderTexture& source, RenderTexture& destination, RenderTexture* latest, RenderTexture* spare) const;
    void FourTaps(RenderTexture& from, RenderTexture& to, float offset) const;
};

}  // namespace Morvane
