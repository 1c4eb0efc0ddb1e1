// Shrinks its object under a press, and lets it bounce back on the release.
#pragma once

#include "core/Platform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class QvUIClickScale final : public Behaviour, public UI::PointerDownHandler, public UI::PointerUpHandler {
public:
    static void Describe(Class<QvUIClickScale>& type);
    static QvUIClickScale& Get(SceneObject& go) { return go.GetOrAddComponent<QvUIClickScale>(); }

    // The resting scale. Unless one is set, it is the x scale that the object has when this wakes.
    void SetOriginScaleX(bool bSet, float scaleX);
    // It acts only beside a click listener that is enabled.
    bool CheckValid() const;

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;

    float clickScaleTime = 0.12f;
    // Factors on the resting scale.
    float clickScaleDown = 0.95f, clickScaleUp = 1.02f;
    Ref<Tween::Sequence> seqUpTween;
    Ref<Tween::Animation> downTween;

private:
    void Awake() override;
    void OnDestroy() override;
    Ref<Tween::Animation> ScaleTo(float factor, float seconds, Tween::Ease ease) const;

    float originScaleX = 1;
    bool bSetOriginScale = false;
};

}  // namespace Morvane
