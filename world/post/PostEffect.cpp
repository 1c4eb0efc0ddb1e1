/*
 * Shows image effects by feeding a table of values, scaled by a factor from 0 to 1, into a
 * material and drawing a source texture through it. Showing makes the material anew and either
 * sets the values in full or plays a sequence that scales them up and down before the callback.
 * The render methods report false when they wrote nothing, so that the caller can copy the image
 * itself. The blur takes its own settings from the same table and draws repeated four-tap passes
 * between two textures.
 */
#include "world/post/PostEffect.h"

#include "platform/render/Graphics.h"
#include "platform/tween/Tweens.h"
#include "world/post/PostUtility.h"

namespace Morvane {
namespace {

using Tween::Tweens;

// More would change nothing that can be seen, and a wrong count must not hang the frame.
constexpr int MaxBlurTimes = 64;

}  // namespace

void PostEffectSimple::SetPostTime(float postTime, float reverseTime, Callback<void()> callback) {
    mPostTime = postTime;
    mReverseTime = reverseTime;
    mPostCall = std::move(callback);
}

void PostEffectSimple::OnDisable() {
    Tweens::Kill(std::exchange(mPropertyTweener, nullptr));
    PostUtility::DestroyMaterial(std::exchange(mPostMat, nullptr).Get());
}

void PostEffectSimple::ShowPostEffect() {
    // A fade from an earlier show would otherwise go on writing to the new material.
    OnDisable();
    mPostMat = PostUtility::CreateMaterial(GetPostKey());
    if (!mPostMat) return;
    if (mPostTime > 0 || mReverseTime > 0) return PlayFades();
    ResetMatValues(1);
    CallBack();
}

void PostEffectSimple::PlayFades() {
    if (mPostTime > 0) ResetMatValues(0);
    // The sequence keeps the effect until it ends or is killed.
    const Ref<PostEffectSimple> self = this;
    const auto apply = [self](float per) { self->ResetMatValues(per); };

    // With 0.2 s in and 0.3 s out, the factor climbs to 1 at 0.2 s and falls to 0 at 0.5 s, and
    // the callback follows.
    const Ref<Tween::Sequence> sequence = Tweens::NewSequence();
    if (mPostTime > 0) sequence->Append(Tweens::To(0.0f, 1.0f, mPostTime, apply));
    sequence->AppendCallback([apply] { apply(1); });
    if (mReverseTime > 0) sequence->Append(Tweens::To(1.0f, 0.0f, mReverseTime, apply));
    sequence->AppendCallback([self] { self->CallBack(); });
    if (mPostProcess) sequence->SetTarget(*mPostProcess);
    mPropertyTweener = sequence;
}

void PostEffectSimple::CallBack() {
    // Emptied before the call, so a callback that shows this effect again can store a new one
    // without losing it.
    std::exchange(mPostCall, nullptr)();
}

bool PostEffectSimple::CanRender() const {
    return mPostMat && mPostMat->GetShader() && mPostMat->GetShader()->IsSupported();
}

bool PostEffectSimple::OnRenderPostEffect(RenderTexture& source, RenderTexture& destination) {
    if (!CanRender()) return false;
    Graphics::Blit(source, &destination, mPostMat.Get());
    return true;
}

void PostEffectSimple::ResetMatValues(float per) {
    // Held here because a script run by reading a value may hide the effect, which drops the
    // member.
    const Ref<Material> material = mPostMat;
    if (!material) return;
    // A copy: reading a script's table as a colour can run that script.
    for (const auto& [name, entry] : PostValueMap(mPostValueMap)) {
        try {
            Apply(*material, name, *entry, per);
        } catch (const Error& error) {
            throw Error("the value \"{}\": {}", name, std::string(error.what()));
        }
    }
}

void PostEffectSimple::Apply(Material& material, const std::string& name, const PostProcessValue& entry, float per) {
    const Value value = entry.value;
    switch (entry.valueType) {
        case PostProcessValue::Parameter: return ApplyParameter(name, value, per);
        // Halves go to the even number: 5 at a factor of 0.5 is 2.5 and becomes 2.
        case PostProcessValue::IntProperty: return material.SetInt(name, RoundHalfEvenToInt(value.As<float>() * per));
        case PostProcessValue::FloatProperty: return material.SetFloat(name, value.As<float>() * per);
        case PostProcessValue::ColorProperty: return material.SetColor(name, value.As<Color>() * per);
        case PostProcessValue::VectorProperty: return material.SetVector(name, value.As<Vector4>() * per);
        default: return;
    }
}

void PostEffectBlur::ApplyParameter(const std::string& name, const Value& value, float per) {
    // The zoom ignores the factor, so a fade changes the strength and not the size of the work
    // textures.
    if (name == "blurZoom") blurZoom = RoundHalfEvenToInt(value.As<float>());
    if (name == "blurStrength") blurStrength = value.As<float>() * per;
}

bool PostEffectBlur::OnRenderPostEffect(RenderTexture& source, RenderTexture& destination) {
    if (blurStrength == 0 || !CanRender()) return false;
    if (blurTimes < 1) {
        Graphics::Blit(source, &destination);
    } else if (blurZoom < 2) {
        Blur(source, destination, &destination, &source);
    } else {
        const int width = std::max(source.Width() / blurZoom, 1), height = std::max(source.Height() / blurZoom, 1);
        const TemporaryTexture first(width, height), second(width, height);
        Blur(source, destination, first.Get(), second.Get());
    }
    return true;
}

void PostEffectBlur::Blur(RenderTexture& source, RenderTexture& destination, RenderTexture* latest,
                          RenderTexture* spare) const {
    // This is the only read of the original image, so at full size the source can then be
    // overwritten.
    FourTaps(source, *latest, 1);
    for (int pass = 1; pass <= std::min(blurTimes, MaxBlurTimes); ++pass) {
        // With strength 0.5 and offer 1.5 the offsets are 1.25 and then 2.
        FourTaps(*latest, *spare, blurStrength * (blurOffer * static_cast<float>(pass)) + 0.5f);
        std::swap(latest, spare);
    }
    // At full size two passes end in the destination, while an odd count ends in the source and
    // needs this copy.
    if (latest != &destination) Graphics::Blit(*latest, &destination);
}

void PostEffectBlur::FourTaps(RenderTexture& from, RenderTexture& to, float offset) const {
    const Vector2 taps[] = {{-offset, -offset}, {-offset, offset}, {offset, offset}, {offset, -offset}};
    Graphics::BlitMultiTap(from, &to, mPostMat.Get(), taps);
}

}  // namespace Morvane
