/*
 * Maps the four directions to an axis and a sense, and applies them to arrow keys and to the
 * anchors of parts.
 */
#include "platform/ui/controls/TrackControl.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_ENUM(TrackDirection, "Orvid.UI.TrackDirection", LeftToRight, RightToLeft, BottomToTop, TopToBottom);

void TrackControl::SetDirection(TrackDirection value) {
    if (Change(m_Direction, value)) UpdateVisuals();
}

void TrackControl::SetDirection(TrackDirection value, bool includeRectLayouts) {
    // Read before the change, to tell which flips are due.
    const int oldAxis = Axis();
    const bool wasReversed = IsReversed();
    SetDirection(value);
    if (!includeRectLayouts) return;
    if (Axis() != oldAxis) GetRect().FlipAxes();
    if (IsReversed() != wasReversed) GetRect().FlipOnAxis(Axis());
    // The flips also reach the parts below, so their anchors are set again.
    UpdateVisuals();
}

void TrackControl::OnMove(AxisEventData& eventData) {
    using enum MoveDirection;
    const MoveDirection direction = eventData.moveDir;
    const bool isAlongTrack =
        Axis() == HorizontalAxis ? direction == Left || direction == Right : direction == Up || direction == Down;
    // In Automatic mode the finders give null along the track, which lets the key step the value.
    if (!IsActive() || !IsInteractable() || !isAlongTrack || FindSelectableTowards(direction))
        return Selectable::OnMove(eventData);
    // Right on a RightToLeft track gives -1.
    StepValue((direction == Right || direction == Up) != IsReversed() ? 1 : -1);
}

void TrackControl::Span(Rect* part, float from, float to) const {
    if (!part || !part->ParentRect()) return;
    Vector2 low(0, 0), high(1, 1);
    // Reversed, 0 to 0.3 becomes 0.7 to 1.
    low[Axis()] = IsReversed() ? 1 - to : from;
    high[Axis()] = IsReversed() ? 1 - from : to;
    part->SetAnchors(low, high);
}

}  // namespace Orvid::UI
