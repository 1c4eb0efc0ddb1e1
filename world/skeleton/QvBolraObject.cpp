/*
 * Shows a tint through three shader properties in one property block, and can replace the material
 * that the renderer draws with. Fades run on a single tween: it calls OnPropertyUpdate, which
 * scales the tint kept in mFillColor, mFillPhase and mSkinPhase, so those must be set first and
 * StopFade must come before each new fade. mCurMaterial records the swapped-in material, and a
 * fade writes nothing while it is null. The delayed return to the default tint is separate, a
 * named coroutine that StopFade does not touch.
 */
#include "world/skeleton/QvBolraObject.h"

#include "platform/base/Console.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Tween::Tweens;

// These must match the shader's own property names. A material is asked for the skin phase alone
// before all three are read from it.
constexpr const char* FillColor = "_FillColor";
constexpr const char* FillPhase = "_FillPhase";
constexpr const char* SkinPhase = "_SkinPhase";
// The name under which the delayed return is started, so that a newer one can stop it.
constexpr const char* RestoreTask = "OnFillColorEnd";

}  // namespace

ORVID_CLASS(QvBolraObject, "Morvane.QvBolraObject");

void QvBolraObject::Describe(Class<QvBolraObject>& type) {
    using Self = QvBolraObject;
    type.Base<Behaviour>()
        .Field("DefaultFillColor", &Self::DefaultFillColor, Stored | Scripted)
        .Field("DefaultFillPhase", &Self::DefaultFillPhase, Stored | Scripted)
        .Field("DefaultSkinPhase", &Self::DefaultSkinPhase, Stored | Scripted)
        .Field("mFillColor", &Self::mFillColor, Stored)
        .Field("mFillPhase", &Self::mFillPhase, Stored)
        .Field("mSkinPhase", &Self::mSkinPhase, Stored)
        .Field("mSkeletonAnimation", &Self::mSkeletonAnimation, Stored)
        .Field("mMeshRenderer", &Self::mMeshRenderer, Stored)
        .Field("mSharedMaterial", &Self::mSharedMaterial, Stored)
        .Field("mCurMaterial", &Self::mCurMaterial, Stored)
        .Field("mPropertyAniTime", &Self::mPropertyAniTime, Stored)
        .Method("SetDefaultMaterial", &Self::SetDefaultMaterial)
        .Method("SetBolraMaterial", &Self::SetBolraMaterial)
        .Method("SetSkinColor", &Self::SetSkinColor)
        .Method("ClearMatValue", &Self::ClearMatValue)
        .Method("ApplyMatValue", &Self::ApplyMatValue)
        .Method("SetMatIntValue", &Self::SetMatIntValue)
        .Method("SetMatFloatValue", &Self::SetMatFloatValue)
        .Method("SetMatColorValue", &Self::SetMatColorValue)
        .Method("SetMatVector4Value", &Self::SetMatVector4Value);
}

void QvBolraObject::SetUp() {
    // SetBolraMaterial calls this again when the skeleton or the material was not found; values
    // set in the old block are then dropped.
    mBodyPropertyBlock = New<MaterialPropertyBlock>();
    mSkeletonAnimation = GetComponent<Bolra::SkeletonAnimation>();
    mMeshRenderer = GetComponent<MeshRenderer>();
    // Whatever the renderer holds now becomes the material to return to, so this has to run before
    // a swap.
    mSharedMaterial = mMeshRenderer ? mMeshRenderer->SharedMaterial() : nullptr;
}

void QvBolraObject::ApplyMatValue() {
    if (mMeshRenderer) mMeshRenderer->SetPropertyBlock(mBodyPropertyBlock.Get());
}

void QvBolraObject::SetMatFloatValue(const std::string& key, double val) {
    // 0.75 is written as 0 and -1.7 as -1, so a phase between 0 and 1 cannot be set this way.
    mBodyPropertyBlock->SetFloat(key, static_cast<float>(TruncateToInt(val)));
}

void QvBolraObject::OnPropertyUpdate(float v) {
    if (!mCurMaterial) return;
    // With a length of 2 seconds and v at 0.5 the share is 0.25, so a fill phase of 0.8 is written
    // as 0.2. A length of 0 counts as a completed fade.
    const float share = mPropertyAniTime > 0 ? v / mPropertyAniTime : 1;
    mBodyPropertyBlock->SetColor(FillColor, mFillColor);
    mBodyPropertyBlock->SetFloat(FillPhase, share * mFillPhase);
    mBodyPropertyBlock->SetFloat(SkinPhase, share * mSkinPhase);
    ApplyMatValue();
}

void QvBolraObject::ReadTint(const Material& material, Color& color, float& fillPhase, float& skinPhase) const {
    color = material.GetColor(FillColor);
    fillPhase = material.GetFloat(FillPhase);
    skinPhase = material.GetFloat(SkinPhase);
}

void QvBolraObject::Override(Material* replacement) {
    // The override is keyed by the original material. The renderer is set as well, because
    // SetDefaultMaterial reads the current material from it.
    if (mSkeletonAnimation) mSkeletonAnimation->SetMaterialOverride(mSharedMaterial.Get(), replacement);
    if (mMeshRenderer) mMeshRenderer->SetSharedMaterial(replacement);
}

void QvBolraObject::StartFade(float from, float to, float seconds, bool restoresAtEnd) {
    isFadeRestoring = restoresAtEnd;
    // The callbacks hold a plain pointer to this object, which is why OnDestroy stops the fade.
    mPropertyTweener = Tweens::To(from, to, seconds, [this](float v) { OnPropertyUpdate(v); })->SetTarget(*this);
    // A time of 0 takes the immediate path of SetDefaultMaterial, so the end of the fade does not
    // start another.
    if (restoresAtEnd) mPropertyTweener->OnComplete([this] { SetDefaultMaterial(0); });
}

void QvBolraObject::StopFade() {
    Tweens::Kill(mPropertyTweener);
    mPropertyTweener = nullptr;
    isFadeRestoring = false;
}

void QvBolraObject::SetBolraMaterial(Material* mat, float aniTime) {
    if (!mSkeletonAnimation || !mSharedMaterial) SetUp();
    StopFade();
    mCurMaterial = mat;
    // A null material puts the original back.
    Override(mat ? mat : mSharedMaterial.Get());
    // A material without the skin phase is swapped in at once, whatever the time.
    if (!(aniTime > 0) || !mat || !mat->HasProperty(SkinPhase)) return;
    ReadTint(*mat, mFillColor, mFillPhase, mSkinPhase);
    mPropertyAniTime = aniTime;
    Console::Log(fmt::format("mFillPhase: {} mSkinPhase: {}", mFillPhase, mSkinPhase));
    // Writes phases of 0 right away, so that the new material does not show its full tint before
    // the tween's first step.
    OnPropertyUpdate(0);
    StartFade(0, aniTime, aniTime, false);
}

void QvBolraObject::SetDefaultMaterial(float aniTime) {
    StopFade();
    if (!mCurMaterial) return;
    if (!(aniTime > 0)) {
        Override(mSharedMaterial.Get());
        mCurMaterial = nullptr;
        return;
    }
    const Material* current = mMeshRenderer ? mMeshRenderer->SharedMaterial() : nullptr;
    if (!current || !current->HasProperty(SkinPhase)) return;
    // The tint to fade out comes from the material's own values, not from those in the block.
    ReadTint(*current, mFillColor, mFillPhase, mSkinPhase);
    // The fade's share is measured against this fade's own length.
    mPropertyAniTime = aniTime;
    OnPropertyUpdate(aniTime);
    // The value runs down from aniTime to 0, so the share falls from 1 to 0 before the original
    // material returns.
    StartFade(aniTime, 0, aniTime, true);
}

void QvBolraObject::SetSkinColor(Color color, float fillValue, float skinValue, float time, float aniTime,
                                 bool bSetDefault) {
    const Material* current = mMeshRenderer ? mMeshRenderer->SharedMaterial() : nullptr;
    // The default is read from the material, so a tint that exists only in the block is not taken
    // for it.
    if (bSetDefault && current) ReadTint(*current, DefaultFillColor, DefaultFillPhase, DefaultSkinPhase);
    // Stored before the fade starts, since each of its steps reads these fields.
    mFillColor = color;
    mFillPhase = fillValue;
    mSkinPhase = skinValue;
    mPropertyAniTime = aniTime;
    if (aniTime > 0) {
        StopFade();
        StartFade(0, aniTime, aniTime, false);
    } else {
        // A fade left running would overwrite this tint; one that was to put the material back still does.
        const bool wasRestoring = isFadeRestoring;
        // StopFade clears the flag, so it had to be read beforehand.
        StopFade();
        if (wasRestoring) SetDefaultMaterial(0);
        // Written directly, because OnPropertyUpdate does nothing without a swapped-in material.
        mBodyPropertyBlock->SetColor(FillColor, color);
        mBodyPropertyBlock->SetFloat(FillPhase, fillValue);
        mBodyPropertyBlock->SetFloat(SkinPhase, skinValue);
        ApplyMatValue();
    }
    if (!(time > 0)) return;
    // The newest countdown wins: a tint of 3 seconds followed one second later by one of 5 returns
    // at second 6, not at 3.
    StopCoroutinesNamed(RestoreTask);
    // An inactive object gets no countdown, and its tint stays until something else changes it.
    if (!Owner().ActiveInHierarchy()) return;
    // The object and the time are parameters and not captures: a coroutine keeps copies of its
    // parameters, while the captures would die with this temporary lambda at the first wait.
    StartCoroutine(
        [](QvBolraObject& self, float seconds) -> Task {
            co_await Wait::Seconds(seconds);
            self.OnFillColorEnd();
        }(*this, time),
        RestoreTask);
}

void QvBolraObject::OnFillColorEnd() {
    // Shown at once, without a fade; the tint that fades aim for is left as it was.
    mBodyPropertyBlock->SetColor(FillColor, DefaultFillColor);
    mBodyPropertyBlock->SetFloat(FillPhase, DefaultFillPhase);
    mBodyPropertyBlock->SetFloat(SkinPhase, DefaultSkinPhase);
    ApplyMatValue();
}

}  // namespace Morvane
