/*
 * Holds what scrolling needs apart from the content: the viewport, the state of a drag, the
 * velocity and whether a layout has been done. Enabling registers for a layout, whose last phase
 * sets the flag that EnsureLayoutHasRebuilt tests. BeginDragFrom notes where a drag starts, and
 * DraggedPosition works out from that where the content should be, leaving the move to the caller.
 */
#include "platform/ui/controls/ScrollerBase.h"

#include "platform/ui/RectUtility.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {

Rect& ScrollerBase::ViewRect() {
    if (!m_ViewRect) m_ViewRect = m_Viewport ? *m_Viewport : GetRect();
    return m_ViewRect ? *m_ViewRect : GetRect();
}

void ScrollerBase::SetViewport(Rect* value) {
    m_Viewport = value;
    SetDirtyCaching();
}

void ScrollerBase::OnEnable() {
    CanvasUpdates::RegisterForLayout(*this);
}

void ScrollerBase::OnDisable() {
    CanvasUpdates::Unregister(*this);
    // The end of a drag would not reach it any more.
    m_HasRebuiltLayout = m_Dragging = false;
    m_Velocity = {};
    Layout::MarkForRebuild(GetRect());
}

void ScrollerBase::Rebuild(CanvasPhase phase) {
    if (phase == CanvasPhase::PostLayout) m_HasRebuiltLayout = true;
}

void ScrollerBase::SetDirty() {
    if (IsActive()) Layout::MarkForRebuild(GetRect());
}

// Registering brings on a Rebuild, in which a subclass can renew what it caches; SetDirty alone
// only marks the layout.
void ScrollerBase::SetDirtyCaching() {
    if (IsActive()) CanvasUpdates::RegisterForLayout(*this);
    SetDirty();
}

void ScrollerBase::EnsureLayoutHasRebuilt() const {
    // No update is forced from within a layout pass, which would start another inside it.
    if (!m_HasRebuiltLayout && !CanvasUpdates::IsRebuildingLayout()) CanvasUpdates::ForceUpdate();
}

void ScrollerBase::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A press stops the glide before any drag begins.
    if (eventData.button == PointerButton::Left) m_Velocity = {};
}

void ScrollerBase::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    m_Dragging = false;
    m_IsDragged = true;
}

bool ScrollerBase::FollowsDrag(const PointerEventData& eventData) const {
    return eventData.button == PointerButton::Left && IsActive();
}

std::optional<Vector2> ScrollerBase::LocalCursor(const PointerEventData& eventData) {
    return RectUtility::ScreenToLocal(ViewRect(), eventData.position, eventData.PressCamera());
}

void ScrollerBase::BeginDragFrom(Vector2 position, const PointerEventData& eventData) {
    m_PointerStartLocalCursor = LocalCursor(eventData).value_or(Vector2());
    m_ContentStartPosition = position;
    m_Dragging = m_IsDragged = true;
}

std::optional<Vector2> ScrollerBase::DraggedPosition(const PointerEventData& eventData) {
    const std::optional<Vector2> cursor = LocalCursor(eventData);
    if (!cursor) return std::nullopt;
    // Counted from the start of the drag, so no error adds up: a content begun at 10 with the
    // cursor going from 5 to 25 is put at 30.
    return m_ContentStartPosition + (*cursor - m_PointerStartLocalCursor);
}

void ScrollerBase::EstimateVelocity(Vector2 position, float deltaTime) {
    // No time passed would mean a division by zero.
    if (!m_Dragging || !m_Inertia || deltaTime <= 0) return;
    m_Velocity = Lerp(m_Velocity, (position - m_PrevPosition) / deltaTime, deltaTime * mVelocityScale);
}

float ScrollerBase::SlowedDown(float speed, float deltaTime) const {
    // The power makes the slowing independent of the frame rate. At a rate of 0.25, a scaled time
    // of 0.5 halves the speed, and two such steps quarter it just as one of 1 does.
    return m_Inertia ? StoppedIfSlow(speed * std::pow(m_DecelerationRate, deltaTime * mSpeedScale)) : 0;
}

}  // namespace Orvid::UI
