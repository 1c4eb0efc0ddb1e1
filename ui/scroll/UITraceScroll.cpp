/*
 * Keeps a scroll position on one axis and makes a content layer and a background layer follow it.
 * Drags, the glide in LateUpdate and refreshes all end in MoveTo, which clamps the position,
 * stores it and then updates both layers. The clamp reads m_size, which a refresh recomputes from
 * the content layer, so a changed item count has no effect on the limits until then.
 */
#include "ui/scroll/UITraceScroll.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "ui/scroll/ScrollParts.h"
#include "ui/scroll/UITraceView.h"

namespace Morvane {

ORVID_CLASS(UITraceScroll, "Morvane.UITraceScroll");

void UITraceScroll::Describe(Class<UITraceScroll>& type) {
    using Self = UITraceScroll;
    // mStopThreshold, m_ContentView and a few others are registered under a second name too. Both
    // names reach the same member.
    DescribeScroller(type.Base<UIBehaviour>(), Scripted)
        .Field("m_currentPos", &Self::m_currentPos, Stored | Scripted)
        .Field("m_size", &Self::m_size, Stored | Scripted)
        .Field("IsHorizontal", &Self::IsHorizontal, Stored | Scripted)
        .Field("m_Velocity", &Self::m_Velocity, Stored | Scripted)
        .Field("refreshMode", &Self::refreshMode, Stored | Scripted)
        .Field("refreshCustom", &Self::refreshCustom, Stored | Scripted)
        .Field("m_Viewport", &Self::m_Viewport, Stored)
        .Field("m_Inertia", &Self::m_Inertia, Stored)
        .Field("m_DecelerationRate", &Self::m_DecelerationRate, Stored)
        .Field("mStopThreshold", &Self::mStopThreshold, Stored)
        .Field("mSpeedScale", &Self::mSpeedScale, Stored)
        .Field("mVelocityScale", &Self::mVelocityScale, Stored)
        .Field("m_ContentView", &Self::m_ContentView, Stored)
        .Field("m_BackgroundView", &Self::m_BackgroundView, Stored)
        .Field("stopThreshold", &Self::mStopThreshold)
        .Field("speedScale", &Self::mSpeedScale)
        .Field("velocityScale", &Self::mVelocityScale)
        .Field("ContentView", &Self::m_ContentView)
        .Field("BackgroundView", &Self::m_BackgroundView)
        .Property("viewRect", &Self::ViewRect)
        .Method("EnsureInRectangle", &Self::EnsureInRectangle)
        .Method("CurrentPosition", &Self::CurrentPosition)
        .Method("RefreshToTarget", &Self::RefreshToTarget)
        .Method("DoRefreshToTarget", &Self::DoRefreshToTarget)
        .Method("GetConstrainCount", &Self::GetConstrainCount);
    DescribeCanvasElement(type);
}

void UITraceScroll::ReCalcSize() {
    m_size = {};
    // Without a content layer the size stays zero, and the clamp then allows no position but 0.
    if (m_ContentView) m_ContentView->CalcLimitSize(m_size);
}

// The content's direction decides the sign of the range. With a strip of 1000 and a view of 300,
// upper is 700: a reversed layer scrolls from 0 to 700, the other kind from -700 to 0. A strip
// shorter than the view gives an upper of 0, which pins the position at the start. NaN becomes 0
// first, because comparisons with it cannot clamp it.
void UITraceScroll::EnsureInRectangle(Vector2& position) {
    const float upper = std::max(m_size.x, m_size.y - ViewLength());
    const bool isReversed = m_ContentView && m_ContentView->IsReversed();
    const float along = std::isnan(position[MainAxis()]) ? 0 : position[MainAxis()];
    position = {};
    position[MainAxis()] = isReversed ? Clamp(along, m_size.x, upper) : Clamp(along, -upper, -m_size.x);
}

Vector2 UITraceScroll::CalcItemPos(int idx) const {
    // The index is not checked here. MoveTo clamps whatever position comes out.
    return idx != 0 && m_ContentView ? m_ContentView->GetItemViewPos(idx) : Vector2();
}

void UITraceScroll::DoRefreshToTarget(int mode, int custom) {
    // Layout and size come before MoveTo, because its clamp needs the current view length and
    // m_size. Mode 0 still goes through it, so a strip that has shrunk pulls the old position back
    // within its limits.
    EnsureLayoutHasRebuilt();
    StopMovement();
    ReCalcSize();
    MoveTo(mode == 0 ? m_currentPos : CalcItemPos(custom));
}

void UITraceScroll::OnBeginDrag(UI::PointerEventData& eventData) {
    if (FollowsDrag(eventData)) BeginDragFrom(m_currentPos, eventData);
}

void UITraceScroll::OnDrag(UI::PointerEventData& eventData) {
    if (!FollowsDrag(eventData)) return;
    if (const std::optional<Vector2> position = DraggedPosition(eventData)) MoveTo(*position);
}

void UITraceScroll::LateUpdate() {
    EnsureLayoutHasRebuilt();
    const float deltaTime = Time::UnscaledDeltaTime();
    if (!m_Velocity.IsFinite()) StopMovement();
    // The glide waits while a drag is on, so that the two do not both move the position.
    if (!m_Dragging && m_Velocity != Vector2()) Glide(deltaTime);
    EstimateVelocity(m_currentPos, deltaTime);
}

// A limit holds the position, and leaves the speed to wear off.
void UITraceScroll::Glide(float deltaTime) {
    m_Velocity = {SlowedDown(m_Velocity.x, deltaTime), SlowedDown(m_Velocity.y, deltaTime)};
    // The speed is reduced before it is used: 100 left after slowing moves the strip by 2 in a
    // frame of 0.02 seconds.
    if (m_Velocity != Vector2()) MoveTo(m_currentPos + m_Velocity * deltaTime);
}

void UITraceScroll::MoveTo(Vector2 position) {
    EnsureInRectangle(position);
    // The new position must be stored before the layers update, since they read m_currentPos from
    // the scroller.
    m_PrevPosition = std::exchange(m_currentPos, position);
    UpdateViews();
}

void UITraceScroll::UpdateViews() {
    if (m_ContentView) m_ContentView->UpdateView();
    if (m_BackgroundView) m_BackgroundView->UpdateView();
}

}  // namespace Morvane
