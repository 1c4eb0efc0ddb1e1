// All that a scrollbar does. The platform's Scrollbar and the client's own are this under two script types.
//
// The handle's parent is its container. The value and the size are fractions from 0 to 1.
#pragma once

#include "platform/ui/controls/TrackControl.h"

namespace Orvid::UI {

class ScrollbarBase : public TrackControl, public BeginDragHandler, public CanvasElement {
public:
    Rect* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(Rect* value);
    // At the nearest step, halves to the even one.
    float GetValue() const;
    void SetValue(float input) { Set(input, true); }
    float Size() const { return m_Size; }
    void SetSize(float value);
    // Below 2 the value is continuous.
    int NumberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int value);

    void Rebuild(CanvasPhase) override {}
    void OnEnable() override;
    // Beside the handle, a press pages towards the pointer in every frame for as long as it lasts.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    Event<float> onValueChanged;

protected:
    ScrollbarBase() = default;

    // What scripts see of either scrollbar; `type` is the Class<T> of its description.
    template <class Description>
    static Description& DescribeScrollbar(Description& type, Use settings);

    void Set(float input, bool sendCallback);

    Handle<Rect> m_HandleRect;
    float m_Value = 0;
    float m_Size = 0.2f;
    int m_NumberOfSteps = 0;

private:
    void UpdateVisuals() override;
    void StepValue(float sign) override;
    void RefreshContainer();
    Task ClickRepeat(Ref<PointerEventData> eventData);

    Handle<Rect> m_ContainerRect;
    // Where the handle is held, from its centre.
    Vector2 m_Offset;
    Task m_PointerDownRepeat;
    bool isPointerDownAndNotDragging = false;
};

template <class Description>
Description& ScrollbarBase::DescribeScrollbar(Description& type, Use settings) {
    using Self = ScrollbarBase;
    return type.Property("handleRect", &Self::HandleRect, &Self::SetHandleRect, settings)
        .Property(
            "direction", &Self::GetDirection, [](Self& self, TrackDirection value) { self.SetDirection(value); },
            settings)
        .Property("size", &Self::Size, &Self::SetSize, settings)
        .Property("numberOfSteps", &Self::NumberOfSteps, &Self::SetNumberOfSteps, settings)
        .Property("value", &Self::GetValue, &Self::SetValue, settings)
        .Field("onValueChanged", &Self::onValueChanged, settings)
        .Method("SetDirection", [](Self& self, TrackDirection value,
                                   bool includeRectLayouts) { self.SetDirection(value, includeRectLayouts); })
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag);
}

}  // namespace Orvid::UI
