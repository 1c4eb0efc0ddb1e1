// A value between two limits, set by pressing or dragging along a track. The parent of the handle, or else that of the
// fill, is the track.
#pragma once

#include "platform/ui/controls/TrackControl.h"

namespace Orvid::UI {

class Slider : public TrackControl {
public:
    static void Describe(Class<Slider>& type);

    float GetValue() const { return value; }
    // Held within the limits; NaN is the lower one.
    void SetValue(float input);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    Event<float> onValueChanged;

private:
    void UpdateVisuals() override;
    void StepValue(float sign) override { SetValue(value + sign * (wholeNumbers ? 1 : (maxValue - minValue) / 10)); }
    template <auto Setting, class T>
    void Set(T input);

    Handle<Rect> fillRect, handleRect;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    // Where the handle is held, from its pivot.
    Vector2 grip;
};

}  // namespace Orvid::UI
