// Tints a skeletal object through its renderer's property block (fill colour, fill phase, skin phase), swaps its
// material with timed fades, and restores a default tint after a delay.
#pragma once

#include "core/Platform.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/Mesh.h"
#include "platform/tween/Animation.h"

namespace Morvane {

class QvBolraObject final : public Behaviour {
public:
    static void Describe(Class<QvBolraObject>& type);

    // Back to the material that the renderer had at the start; with a positive time the tint fades out first.
    void SetDefaultMaterial(float aniTime);
    // Draws with `mat` in place of that material; with a positive time its tint fades in.
    void SetBolraMaterial(Material* mat, float aniTime);
    // Tints at once, or fades the tint in over `aniTime`; after a positive `time` the default tint comes back.
    void SetSkinColor(Color color, float fillValue, float skinValue, float time, float aniTime, bool bSetDefault);

    // The block setters change the block only: ApplyMatValue, or any tint, shows it.
    void ClearMatValue() { mBodyPropertyBlock->Clear(); }
    void ApplyMatValue();
    void SetMatIntValue(const std::string& key, int val) { mBodyPropertyBlock->SetInt(key, val); }
    // The value is taken as a whole number: a fraction is cut toward zero.
    void SetMatFloatValue(const std::string& key, double val);
    void SetMatColorValue(const std::string& key, Color val) { mBodyPropertyBlock->SetColor(key, val); }
    void SetMatVector4Value(const std::string& key, Vector4 val) { mBodyPropertyBlock->SetVector(key, val); }

    // The tint that a timed tint returns to.
    Color DefaultFillColor = Color::White();
    float DefaultFillPhase = 0, DefaultSkinPhase = 0;

    Color mFillColor = Color::White();
    float mFillPhase = 0, mSkinPhase = 0;  // The tint faded toward.
    Handle<Bolra::SkeletonAnimation> mSkeletonAnimation;
    Handle<MeshRenderer> mMeshRenderer;
    Ref<Material> mSharedMaterial;  // The renderer's at the start.
    Ref<Material> mCurMaterial;     // The one swapped in, if any.
    Ref<MaterialPropertyBlock> mBodyPropertyBlock = New<MaterialPropertyBlock>();
    Ref<Tween::Animation> mPropertyTweener;
    float mPropertyAniTime = 0;  // Seconds.

private:
    void Awake() override { SetUp(); }
    void OnDestroy() override { StopFade(); }

    void SetUp();
    // One step of a fade: the tint scaled by how far the fade has gone, shown only on a swapped-in material.
    void OnPropertyUpdate(float v);
    // Puts the default tint back.
    void OnFillColorEnd();
    void StartFade(float from, float to, float seconds, bool restoresAtEnd);
    void StopFade();
    void ReadTint(const Material& material, Color& color, float& fillPhase, float& skinPhase) const;
    void Override(Material* replacement);

    bool isFadeRestoring = false;  // The running fade puts the material back at its end.
};

}  // namespace Morvane
