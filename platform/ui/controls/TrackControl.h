// What sliders and scrollbars share: a value that moves along a track in one of four directions, by drags and arrow
// keys.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Orvid::UI {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class TrackControl : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    TrackDirection GetDirection() const { return m_Direction; }
    void SetDirection(TrackDirection value);
    // With `includeRectLayouts`, its rectangle and all below are turned and mirrored to suit.
    void SetDirection(TrackDirection value, bool includeRectLayouts);

    // Along the track an arrow key steps the value, unless a neighbour is named there.
    void OnMove(AxisEventData& eventData) override;
    Selectable* FindSelectableOnLeft() override {
        return KeepsKeys(HorizontalAxis) ? nullptr : Selectable::FindSelectableOnLeft();
    }
    Selectable* FindSelectableOnRight() override {
        return KeepsKeys(HorizontalAxis) ? nullptr : Selectable::FindSelectableOnRight();
    }
    Selectable* FindSelectableOnUp() override {
        return KeepsKeys(VerticalAxis) ? nullptr : Selectable::FindSelectableOnUp();
    }
    Selectable* FindSelectableOnDown() override {
        return KeepsKeys(VerticalAxis) ? nullptr : Selectable::FindSelectableOnDown();
    }

    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

protected:
    int Axis() const { return m_Direction <= TrackDirection::RightToLeft ? HorizontalAxis : VerticalAxis; }
    bool IsReversed() const {
        return m_Direction == TrackDirection::RightToLeft || m_Direction == TrackDirection::TopToBottom;
    }
    // Anchors a part over that stretch of its parent, counted from the track's start, and across the whole of it.
    void Span(Rect* part, float from, float to) const;

    virtual void UpdateVisuals() = 0;
    // By one step, up for 1 and down for -1.
    virtual void StepValue(float sign) = 0;

    TrackDirection m_Direction = TrackDirection::LeftToRight;

private:
    bool KeepsKeys(int axis) const { return navigation.mode == Navigation::Mode::Automatic && Axis() == axis; }
};

}  // namespace Orvid::UI
