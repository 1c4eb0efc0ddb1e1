// Scrollbars, and the room that they take from the viewport.
#include "platform/ui/controls/ScrollViewBase.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {

// The old bar loses its listener before the new one is stored, or it would go on moving this view.
// While the view is disabled the bar is only stored, and OnEnable starts to listen to it.
// SetDirtyCaching is needed because the thickness kept in `bars` is that of the old bar.
void ScrollViewBase::SetBar(int axis, ScrollbarBase* value) {
    if (Bar(axis)) Bar(axis)->onValueChanged.Remove(barListeners[axis]);
    bars[axis].scrollbar = value;
    if (IsActiveAndEnabled()) Listen(axis);
    SetDirtyCaching();
}

// The callback is kept for each axis so that SetBar can later remove that very one.
void ScrollViewBase::Listen(int axis) {
    barListeners[axis] = [this, axis](float value) { SetNormalizedPosition(value, axis); };
    if (Bar(axis)) Bar(axis)->onValueChanged.Add(*this, barListeners[axis]);
}

void ScrollViewBase::OnEnable() {
    Listen(HorizontalAxis);
    Listen(VerticalAxis);
    ScrollerBase::OnEnable();
    SetDirty();
}

void ScrollViewBase::OnDisable() {
    for (const BarSettings& bar : bars) {
        if (bar.scrollbar) bar.scrollbar->onValueChanged.RemoveOwnedBy(*this);
    }
    ScrollerBase::OnDisable();
}

// The phases depend on each other: PreLayout caches what SetLayoutHorizontal and SetLayoutVertical
// read, and PostLayout measures what they made. UpdatePrevData then takes the new boxes as the old
// ones, so that LateUpdate does not report the layout as a scroll.
void ScrollViewBase::Rebuild(CanvasPhase phase) {
    if (phase == CanvasPhase::PreLayout) UpdateCachedData();
    if (phase != CanvasPhase::PostLayout) return;
    UpdateBounds();
    UpdateScrollbars({});
    UpdatePrevData();
    ScrollerBase::Rebuild(phase);
}

void ScrollViewBase::UpdateScrollbars(Vector2 offset) {
    for (const int axis : {HorizontalAxis, VerticalAxis}) {
        if (!Bar(axis)) continue;
        const float contentSize = m_ContentBounds.Size()[axis];
        // An overstretch shortens the handle: with a view of 100, a content of 400 and an offset
        // of 20, the size is 80 / 400 = 0.2. An empty content gives 1 instead of a division by
        // zero.
        const float inView = m_ViewBounds.Size()[axis] - std::abs(offset[axis]);
        const std::optional<float> share = ShownShare();
        Bar(axis)->SetSize(share && contentSize > 0 ? *share * inView / contentSize : 1);
        const float position = NormalizedPosition(axis);
        // The bar is looked up again because the hooks behind NormalizedPosition may have taken it
        // away.
        if (Bar(axis)) Bar(axis)->SetValue(position);
    }
}

void ScrollViewBase::UpdateScrollbarVisibility() {
    for (const int axis : {VerticalAxis, HorizontalAxis}) {
        const bool isPermanent = bars[axis].visibility == ScrollbarVisibility::Permanent;
        if (Bar(axis)) Bar(axis)->Owner().SetActive(isPermanent ? Moves(axis) : NeedsScrolling(axis));
    }
}

void ScrollViewBase::UpdateCachedData() {
    // A missing part counts as a child. Without a viewport, ViewRect is this object's own
    // rectangle, which is not its child, so no bar expands.
    const auto isChild = [this](const Component* part) { return !part || part->Owner().Parent() == &Owner(); };
    const bool areAllChildren = isChild(&ViewRect()) && isChild(Bar(HorizontalAxis)) && isChild(Bar(VerticalAxis));
    for (const int axis : {HorizontalAxis, VerticalAxis}) {
        BarSettings& bar = bars[axis];
        bar.expands =
            areAllChildren && bar.scrollbar && bar.visibility == ScrollbarVisibility::AutoHideAndExpandViewport;
        bar.thickness = bar.scrollbar ? bar.scrollbar->GetRect().Size()[1 - axis] : 0;
    }
}

void ScrollViewBase::MakeRoomFor(int barAxis) {
    Vector2 sizeDelta = ViewRect().SizeDelta();
    // The size is set and not added to, so a second call for the same bar changes nothing. A
    // thickness of 20 and a spacing of -3 give -17.
    sizeDelta[1 - barAxis] = -(bars[barAxis].thickness + bars[barAxis].spacing);
    ViewRect().SetSizeDelta(sizeDelta);
}

void ScrollViewBase::SetLayoutHorizontal() {
    if (!bars[HorizontalAxis].expands && !bars[VerticalAxis].expands) return;
    const auto needsRoom = [this](int axis) { return bars[axis].expands && NeedsScrolling(axis); };
    const auto layOutContent = [this] {
        if (m_Content) Layout::RebuildNow(*m_Content);
        MeasureBoxes();
    };
    ViewRect().FillParent();
    layOutContent();
    if (needsRoom(VerticalAxis)) {
        MakeRoomFor(VerticalAxis);
        layOutContent();
    }
    // Take a viewport of 200 by 100, bars 20 thick without spacing and a content of 250 by 90. At
    // first only the width is short; the horizontal bar then leaves a height of 80, and 90 no
    // longer fits.
    if (needsRoom(HorizontalAxis)) {
        MakeRoomFor(HorizontalAxis);
        MeasureBoxes();
    }
    // The horizontal bar may have taken just the height that the content needed.
    if (needsRoom(VerticalAxis)) MakeRoomFor(VerticalAxis);
}

// Each bar runs along the whole side, short of the other one's corner.
void ScrollViewBase::SetLayoutVertical() {
    for (const int axis : {HorizontalAxis, VerticalAxis}) {
        const BarSettings& other = bars[1 - axis];
        if (!other.expands || !Bar(axis)) continue;
        Rect& rect = Bar(axis)->GetRect();
        Vector2 low = rect.AnchorMin(), high = rect.AnchorMax(), position = rect.AnchoredPosition(),
                sizeDelta = rect.SizeDelta();
        low[axis] = position[axis] = 0;
        high[axis] = 1;
        sizeDelta[axis] = NeedsScrolling(1 - axis) ? -(other.thickness + other.spacing) : 0;
        rect.SetAnchors(low, high);
        rect.Place(position, sizeDelta);
    }
    // SetLayoutHorizontal may have ended by narrowing the viewport without measuring it again.
    MeasureBoxes();
}

}  // namespace Orvid::UI
