/*
 * Turns a pointer position into a fraction of the track, the fraction into a value, and the value
 * into anchors for the fill and the handle. Changes of the value go through SetValue, which limits
 * it, moves the parts and then raises onValueChanged.
 */
#include "platform/ui/controls/Slider.h"

#include "platform/types/Class.h"
#include "platform/ui/RectUtility.h"

namespace Orvid::UI {

ORVID_CLASS(Slider, "Orvid.UI.Slider");

// A setting may push the value out of range, or move the parts.
template <auto Setting, class T>
void Slider::Set(T input) {
    this->*Setting = input;
    // Raises onValueChanged if the new setting alters the value.
    SetValue(value);
    // Needed even if the value stayed: with 0.5 in 0 to 1, a maxValue of 2 moves the handle from
    // 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::Describe(Class<Slider>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Selectable>()
        .Property(
            "fillRect", [](Slider& self) { return self.fillRect; }, &Slider::Set<&Slider::fillRect, Rect*>, Both)
        .Property(
            "handleRect", [](Slider& self) { return self.handleRect; }, &Slider::Set<&Slider::handleRect, Rect*>, Both)
        .Property("direction", &Slider::GetDirection, Overload<TrackDirection>(&Slider::SetDirection), Both)
        .Property(
            "minValue", [](Slider& self) { return self.minValue; }, &Slider::Set<&Slider::minValue, float>, Both)
        .Property(
            "maxValue", [](Slider& self) { return self.maxValue; }, &Slider::Set<&Slider::maxValue, float>, Both)
        .Property(
            "wholeNumbers", [](Slider& self) { return self.wholeNumbers; }, &Slider::Set<&Slider::wholeNumbers, bool>,
            Both)
        .Property("value", &Slider::GetValue, &Slider::SetValue, Both)
        .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
        .Field("onValueChanged", &Slider::onValueChanged, Both);
}

void Slider::SetValue(float input) {
    // NaN is replaced first, as it would fail the comparisons of a clamp.
    const float held = std::isnan(input) ? minValue : Clamp(input, minValue, maxValue);
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. An unchanged value raises no
    // event.
    if (!Change(value, wholeNumbers ? RoundHalfEven(held) : held)) return;
    UpdateVisuals();
    onValueChanged(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!Accepts(eventData)) return;
    Selectable::OnPointerDown(eventData);
    grip = {};
    if (!handleRect || !RectUtility::Contains(*handleRect, eventData.position, eventData.PressCamera()))
        return OnDrag(eventData);
    // Held by the handle, the value stays until the pointer moves; a press elsewhere jumps there
    // at once, with no grip.
    grip = RectUtility::ScreenToLocal(*handleRect, eventData.position, eventData.PressCamera()).value_or(Vector2());
}

void Slider::OnDrag(PointerEventData& eventData) {
    const Rect* part = handleRect ? handleRect.Get() : fillRect.Get();
    const Rect* track = part ? part->ParentRect() : nullptr;
    // Also keeps a track of no length out of the division below.
    if (!Accepts(eventData) || !track || !(track->Size()[Axis()] > 0)) return;
    const std::optional<Vector2> point =
        RectUtility::ScreenToLocal(*track, eventData.position, eventData.PressCamera());
    if (!point) return;
    // On a track from -100 to 100, a pointer at 50 with no grip gives 150 / 200 = 0.75, or 0.25
    // when reversed.
    const float fraction = (*point - grip - track->LocalRect().Min())[Axis()] / track->Size()[Axis()];
    SetNormalizedValue(IsReversed() ? 1 - fraction : fraction);
}

void Slider::UpdateVisuals() {
    if (!IsActiveAndEnabled()) return;
    Span(fillRect.Get(), 0, NormalizedValue());
    // Both ends are equal, so the anchors meet in one point along the track.
    Span(handleRect.Get(), NormalizedValue(), NormalizedValue());
}

}  // namespace Orvid::UI
