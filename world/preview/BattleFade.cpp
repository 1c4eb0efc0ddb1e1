/*
 * Dims the stage with a black sprite that fades in, holds and fades out. Create turns the times
 * into two phases and an end time and makes the layer; OnRun, given the current time, sets the
 * alpha of the phase it is in and returns false once the layer is destroyed.
 */
#include "world/preview/BattleFade.h"

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace Morvane {
namespace {

constexpr float FullAlpha = 255;

// How far into a phase the time lies, 0 to 1; none outside it. A phase of no length has no inside.
std::optional<float> PhaseAt(float time, float start, float span) {
    // The end is exclusive, so a span of 0 always returns here and never reaches the division.
    if (time < start || time >= start + span) return std::nullopt;
    return Clamp01((time - start) / span);
}

}  // namespace

void BattleFade::Create(float startTime, float playTime, float dissipateTime, float alpha, int layerState,
                        SceneObject* layerTemplate) {
    if (!layerTemplate) throw Error("no dimming layer template at {}", ASSET_PATH);
    mFadeInStart = startTime;
    mFadeInSpan = dissipateTime;
    mFadeOutStart = startTime + playTime;
    mFadeOutSpan = dissipateTime;
    // With a start of 1, a play time of 3 and a dissipate time of 0.5, the fade-in runs from 1 to
    // 1.5, the fade-out from 4 to 4.5, and the layer goes after 4.5.
    mDestroyTime = startTime + playTime + dissipateTime;
    mAlpha = alpha;
    const Ref<SceneObject> layer = Object::Instantiate(*layerTemplate);
    mTransform = layer.Get();
    if (auto* renderer = layer->GetComponent<SpriteRenderer>()) {
        // Other states keep the template's own sorting.
        if (layerState == 3) {
            renderer->SetSortingLayerName("EffectUp");
            renderer->sortingOrder = 29;
        } else if (layerState == 2) {
            renderer->SetSortingLayerName("Object");
            renderer->sortingOrder = 10;
        }
    }
    layer->GetTransform().SetLocalPosition({0, 0, 0});
    SetAlpha(0);
}

bool BattleFade::OnRun(float time) {
    if (time > mDestroyTime) {
        Destroy();
        return false;
    }
    // Where the phases overlap, the fade-out has the last word.
    if (const std::optional<float> in = PhaseAt(time, mFadeInStart, mFadeInSpan)) SetAlpha(*in * mAlpha);
    // Between the phases neither line writes, so the layer keeps its last alpha.
    if (const std::optional<float> out = PhaseAt(time, mFadeOutStart, mFadeOutSpan)) SetAlpha((1 - *out) * mAlpha);
    return true;
}

void BattleFade::SetAlpha(float alpha) {
    Console::Log(fmt::format("alpha {}", alpha));
    if (!mTransform) return;
    if (auto* renderer = mTransform->GetComponent<SpriteRenderer>()) {
        // Assigning black replaces the whole colour, so alpha must follow. It arrives on a scale
        // of 0 to 255: 51 becomes 0.2.
        renderer->color = Color::Black();
        renderer->color.a = alpha / FullAlpha;
    }
}

void BattleFade::Destroy() {
    if (mTransform) Object::Destroy(mTransform.Get());
    mTransform = nullptr;
}

}  // namespace Morvane
