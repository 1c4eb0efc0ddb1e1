// Bounds, input and motion. A hook may run a script, so the content is tested again after each.
#include "platform/ui/controls/ScrollViewBase.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Orvid::UI {
namespace {

constexpr int Axes[] = {HorizontalAxis, VerticalAxis};

// How much of an overstretch shows: it nears the view's size and never reaches it.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 100, an overstretch of 100 shows as (1 - 1 / 1.55) * 100, about 35.5, and one
    // of 1000 as about 84.6.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretch);
}

}  // namespace

ORVID_ENUM(MovementType, "Orvid.UI.MovementType", Unrestricted, Elastic, Clamped);
ORVID_ENUM(ScrollbarVisibility, "Orvid.UI.ScrollbarVisibility", Permanent, AutoHide, AutoHideAndExpandViewport);

Bounds ScrollViewBase::GetBounds() {
    return m_Content ? m_Content->BoundsIn(ViewRect()) : Bounds();
}

Bounds ScrollViewBase::GetViewBounds() {
    const Rectangle view = ViewRect().LocalRect();
    return {Vector3(view.Center()), Vector3(view.Size())};
}

void ScrollViewBase::MeasureBoxes() {
    m_ViewBounds = GetViewBounds();
    m_ContentBounds = GetBounds();
}

// Measures both boxes, lets the hooks change the content, and widens its box last, so the widened
// box is what offsets and positions are worked out from.
void ScrollViewBase::UpdateBounds(bool bUpdateItem) {
    MeasureBoxes();
    if (!m_Content) return;
    if (bUpdateItem && UpdateItems(m_ViewBounds, m_ContentBounds)) {
        // The changed children have to be laid out before the content's box can be measured again.
        CanvasUpdates::ForceUpdate();
        m_ContentBounds = GetBounds();
    }
    OnUpdateBounds();
    if (!m_Content) return;

    // A content smaller than the view counts as just as large, growing about its pivot.
    for (const int axis : Axes) {
        const float excess = m_ViewBounds.Size()[axis] - m_ContentBounds.Size()[axis];
        if (!(excess > 0)) continue;
        // Take a view from 0 to 100 and a content from 40 to 100 with its pivot at 1. The excess
        // is 40, the centre goes from 70 to 50, and the box becomes 0 to 100 with its high edge
        // where it was.
        m_ContentBounds.center[axis] -= excess * (m_Content->Pivot()[axis] - 0.5f);
        m_ContentBounds.extents[axis] = m_ViewBounds.extents[axis];
    }
}

Vector2 ScrollViewBase::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    for (const int axis : Axes) {
        if (m_MovementType == MovementType::Unrestricted || !Moves(axis)) continue;
        // The first is negative when the low edge has come inside the view, the second positive
        // when the high edge has. For a view from 0 to 100 and a content from 10 to 210 they are
        // -10 and -110, so the offset is -10.
        const float toLowEdge = m_ViewBounds.Min()[axis] - (m_ContentBounds.Min()[axis] + delta[axis]);
        const float toHighEdge = m_ViewBounds.Max()[axis] - (m_ContentBounds.Max()[axis] + delta[axis]);
        // Where both edges are off, the left and the top one hold.
        const bool holdsHighEdge = toHighEdge > 0 && (axis == VerticalAxis || toLowEdge >= 0);
        offset[axis] = holdsHighEdge ? toHighEdge : std::min(toLowEdge, 0.0f);
    }
    return offset;
}

// An axis that does not move keeps its coordinate, and a position that is not finite is refused
// whole. Only a real move gets to UpdateBounds(true), where a subclass may refill the content.
void ScrollViewBase::SetContentAnchoredPosition(Vector2 position) {
    if (!m_Content) return;
    const Vector2 current = m_Content->AnchoredPosition();
    for (const int axis : Axes) {
        if (!Moves(axis)) position[axis] = current[axis];
    }
    if (position == current || !position.IsFinite()) return;
    m_Content->SetAnchoredPosition(position);
    UpdateBounds(true);
}

float ScrollViewBase::PositionInBounds(int axis) const {
    const float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
    const float before = m_ViewBounds.Min()[axis] - m_ContentBounds.Min()[axis];
    // A view of 100 over a content of 300 that starts at -50 gives 50 / 200 = 0.25. An
    // overstretched content gives values below 0 or above 1. With next to nothing hidden the
    // division would blow up, so the result is then just 0 or 1.
    if (hidden > 0.001f) return before / hidden;
    return before > 0.001f ? 1 : 0;
}

float ScrollViewBase::NormalizedPosition(int axis) {
    UpdateBounds();
    return axis == HorizontalAxis ? GetHorizontalNormalizedPosition() : GetVerticalNormalizedPosition();
}

// The inverse of PositionInBounds. The value is not clamped, so one outside 0 to 1 puts the
// content beyond its bounds.
void ScrollViewBase::SetNormalizedPosition(float value, int axis) {
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    if (!m_Content) return;
    const float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
    // With 200 hidden, a view from 0 and a content from -50, a value of 0.5 gives 0 - 100 + 50 =
    // -50.
    const float shift = m_ViewBounds.Min()[axis] - value * hidden - m_ContentBounds.Min()[axis];
    // UpdateScrollbars sets the bars, and they call back into here. A value that matches the
    // present position gives a shift near 0 and ends the round, leaving the velocity alone.
    if (!std::isfinite(shift) || std::abs(shift) <= 0.01f) return;
    Vector3 position = m_Content->LocalPosition();
    position[axis] += shift;
    m_Content->SetLocalPosition(position);
    m_Velocity[axis] = 0;
    UpdateBounds(true);
}

void ScrollViewBase::OnBeginDrag(PointerEventData& eventData) {
    if (!FollowsDrag(eventData)) return;
    UpdateBounds();
    if (m_Content) BeginDragFrom(m_Content->AnchoredPosition(), eventData);
}

void ScrollViewBase::OnDrag(PointerEventData& eventData) {
    if (!FollowsDrag(eventData)) return;
    UpdateBounds();
    const std::optional<Vector2> dragged = DraggedPosition(eventData);
    if (!m_Content || !dragged) return;
    Vector2 position = *dragged;
    const Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    // The position is first brought wholly into bounds, and then part of the overstretch is given
    // back. Pulled 100 past the low edge of a view of 100, the offset is -100 and the content
    // rests about 35.5 past the edge, at a range of 1.
    position += offset;
    for (const int axis : Axes) {
        if (offset[axis] == 0 || !StretchesWhenDragged()) continue;
        position[axis] -= GetElasticDragRange() * RubberDelta(offset[axis], m_ViewBounds.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollViewBase::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    if (!m_Content) return;
    Vector2 delta(eventData.scrollDelta.x, -eventData.scrollDelta.y);
    // With one axis, the stronger turn of the wheel counts for it.
    if (m_Horizontal != m_Vertical) {
        const int along = m_Horizontal ? HorizontalAxis : VerticalAxis, across = 1 - along;
        // In a view that only scrolls vertically, a wheel delta of (4, 1) becomes (4, -1) and then
        // (0, 4).
        if (std::abs(delta[across]) > std::abs(delta[along])) delta[along] = delta[across];
        delta[across] = 0;
    }
    delta *= m_ScrollSensitivity;
    // Only a clamped view is held at once; an elastic one may overshoot and is brought back by
    // Glide.
    if (m_MovementType == MovementType::Clamped) delta += CalculateOffset(delta);
    SetContentAnchoredPosition(m_Content->AnchoredPosition() + delta);
    UpdateBounds();
}

// Settles the layout, glides unless a drag is on, and then tells the bars and listeners if a box
// or the position differs from the last frame's.
void ScrollViewBase::LateUpdate() {
    if (!m_Content) return;
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
    UpdateBounds();
    const float deltaTime = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A velocity that is not finite would make each glided position one that
    // SetContentAnchoredPosition refuses, and the content would stick.
    if (!m_Velocity.IsFinite()) m_Velocity = {};
    if (m_Content && !m_Dragging && (offset != Vector2() || m_Velocity != Vector2())) Glide(offset, deltaTime);
    if (!m_Content) return;

    // This has to come before UpdatePrevData, since the velocity is measured from the previous
    // position.
    EstimateVelocity(m_Content->AnchoredPosition(), deltaTime);
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        m_OnValueChanged(NormalizedPosition());
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
}

// Works on a copy of the position and moves the content once for both axes. For a clamped view
// `offset` is replaced by what the step had to be cut by, which LateUpdate passes to the bars.
void ScrollViewBase::Glide(Vector2& offset, float deltaTime) {
    Vector2 position = m_Content->AnchoredPosition();
    for (const int axis : Axes) GlideAlong(axis, position[axis], offset[axis], deltaTime);
    if (!m_Content || !MovesInGlide()) return;
    if (m_MovementType == MovementType::Clamped) {
        offset = CalculateOffset(position - m_Content->AnchoredPosition());
        position += offset;
    }
    SetContentAnchoredPosition(position);
}

void ScrollViewBase::GlideAlong(int axis, float& position, float offset, float deltaTime) {
    float& speed = m_Velocity[axis];
    if (m_MovementType == MovementType::Elastic && offset != 0) {
        // SmoothDamp updates the speed through its reference, so the spring takes over the speed
        // of the glide when the content leaves its bounds.
        position = SmoothDamp(position, position + offset, speed, m_Elasticity, Infinity, deltaTime * mSpeedScale);
        speed = StoppedIfSlow(speed);
        OnElasticLateUpdate(offset);
    } else {
        speed = SlowedDown(speed, deltaTime);
        position += deltaTime * speed;
    }
}

void ScrollViewBase::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vector2();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

}  // namespace Orvid::UI
