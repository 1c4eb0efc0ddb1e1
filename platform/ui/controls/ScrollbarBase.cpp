/*
 * Turns presses, drags and steps into a value from 0 to 1 and places the handle along its
 * container to match. They all go through SetValue, which clamps the value, redraws the handle and
 * tells the listeners. The raw value is kept apart from the stepped one that GetValue returns.
 */
#include "platform/ui/controls/ScrollbarBase.h"

#include "platform/ui/RectUtility.h"

namespace Orvid::UI {
namespace {

// NaN gives 0.
float ToFraction(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

}  // namespace

void ScrollbarBase::SetHandleRect(Rect* value) {
    if (!Change(m_HandleRect, value)) return;
    // The container has to be looked up first, since UpdateVisuals places the handle only where
    // there is one.
    RefreshContainer();
    UpdateVisuals();
}

float ScrollbarBase::GetValue() const {
    if (m_NumberOfSteps < 2) return m_Value;
    const auto gaps = static_cast<float>(m_NumberOfSteps - 1);
    // With 5 steps there are 4 gaps: 0.3 becomes 1.2, rounds to 1 and gives 0.25, while 0.375
    // becomes 1.5 and gives 0.5.
    return RoundHalfEven(m_Value * gaps) / gaps;
}

void ScrollbarBase::Set(float input, bool sendCallback) {
    if (std::exchange(m_Value, ToFraction(input)) == GetValue()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged(GetValue());
}

// Tells no listener, so a scroll view can resize the handle without being scrolled by it.
void ScrollbarBase::SetSize(float value) {
    if (Change(m_Size, ToFraction(value))) UpdateVisuals();
}

void ScrollbarBase::SetNumberOfSteps(int value) {
    if (!Change(m_NumberOfSteps, value)) return;
    Set(m_Value, true);
    // Set returns early when the raw value lies on a step, though the handle may have stood at
    // another one under the old number.
    UpdateVisuals();
}

void ScrollbarBase::StepValue(float sign) {
    SetValue(GetValue() + sign * (m_NumberOfSteps >= 2 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : 0.1f));
}

void ScrollbarBase::OnEnable() {
    Selectable::OnEnable();
    RefreshContainer();
    Set(m_Value, false);
    UpdateVisuals();
}

void ScrollbarBase::RefreshContainer() {
    m_ContainerRect = m_HandleRect ? m_HandleRect->ParentRect() : nullptr;
}

void ScrollbarBase::UpdateVisuals() {
    // A value of 0.5 and a size of 0.2 put the handle from 0.4 to 0.6; a value of 1 ends it at the
    // container's end.
    const float movement = GetValue() * (1 - m_Size);
    if (m_ContainerRect) Span(m_HandleRect.Get(), movement, movement + m_Size);
}

void ScrollbarBase::OnPointerDown(PointerEventData& eventData) {
    if (!Accepts(eventData)) return;
    Selectable::OnPointerDown(eventData);
    isPointerDownAndNotDragging = true;
    // A repeat left from an earlier press would page a second time in each frame.
    StopCoroutine(m_PointerDownRepeat);
    if (IsActive()) m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

Task ScrollbarBase::ClickRepeat(Ref<PointerEventData> eventData) {
    while (isPointerDownAndNotDragging && m_HandleRect && IsActive()) {
        if (!RectUtility::Contains(*m_HandleRect, eventData->position, eventData->EnterCamera())) {
            const std::optional<Vector2> point =
                RectUtility::ScreenToLocal(*m_HandleRect, eventData->position, eventData->PressCamera());
            // The sign tells on which side of the handle's pivot the pointer is, and a reversed
            // bar swaps the two. Paging rests once the handle is under the pointer.
            if (point) SetValue(GetValue() + (((*point)[Axis()] < 0) != IsReversed() ? -m_Size : m_Size));
        }
        co_await Wait::EndOfFrame();
    }
}

void ScrollbarBase::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    isPointerDownAndNotDragging = false;
}

void ScrollbarBase::OnBeginDrag(PointerEventData& eventData) {
    // Cleared before the tests, so that paging ends even when the drag is not taken up.
    isPointerDownAndNotDragging = false;
    if (!Accepts(eventData) || !m_ContainerRect || !m_HandleRect) return;
    // A drag begun beside the handle keeps this zero, which brings the handle's centre to the
    // pointer.
    m_Offset = {};
    if (!RectUtility::Contains(*m_HandleRect, eventData.position, eventData.EnterCamera())) return;
    const std::optional<Vector2> point =
        RectUtility::ScreenToLocal(*m_HandleRect, eventData.position, eventData.PressCamera());
    if (point) m_Offset = *point - m_HandleRect->LocalRect().Center();
}

void ScrollbarBase::OnDrag(PointerEventData& eventData) {
    if (!Accepts(eventData) || !m_ContainerRect || !m_HandleRect) return;
    const std::optional<Vector2> cursor =
        RectUtility::ScreenToLocal(*m_ContainerRect, eventData.position, eventData.PressCamera());
    const float room = m_ContainerRect->Size()[Axis()] * (1 - m_Size);
    if (!cursor || room <= 0) return;
    const Vector2 corner = *cursor - m_Offset - m_ContainerRect->LocalRect().Min() -
                           (m_HandleRect->Size() - m_HandleRect->SizeDelta()) / 2;
    // In a container of 200 a size of 0.2 leaves a room of 160. With the cursor at 120, no offset
    // and a handle of 40, the low edge is at 100 and the fraction is 0.625.
    const float fraction = corner[Axis()] / room;
    SetValue(IsReversed() ? 1 - fraction : fraction);
}

}  // namespace Orvid::UI
