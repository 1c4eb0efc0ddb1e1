// Animated scrolling to an entry, and the centre mode.
#include "ui/scroll/QvUIScrollRect.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"

namespace Morvane {
namespace {

// A scrollSpeed of 2 gives 2000 units per second of frame time; at a frame of 0.016 seconds one
// move is 32 units.
constexpr float UnitsPerScrollSpeed = 1000;
// The step covers the time of one frame only, so with three frames per move the real pace is about
// a third of that speed.
constexpr int FramesPerMove = 3;
constexpr float SnapDelay = 0.1f;

}  // namespace

void QvUIScrollRect::DoScrollToTarget(ScrollTo toMode, int toCustom) {
    if (dataTotalCount <= 0) return;
    const int last = dataTotalCount - 1;
    const auto [anchoring, target] = [&]() -> std::pair<ScrollTo, int> {
        switch (toMode) {
            case ScrollTo::Top: return {ScrollTo::AnchorTop, 0};
            case ScrollTo::Bottom: return {ScrollTo::AnchorBottom, last};
            case ScrollTo::Line:
                // Counts whole lines from the first visible entry: with 3 per line, entry 6 in
                // front and a count of 2, the target is 12. A negative count goes towards the
                // head.
                return {ScrollTo::AnchorTop,
                        Shifted(GetDataPosOnCurrentFirst(), int64_t{toCustom} * GetConstrainCount())};
            default: return {toMode, toCustom};
        }
    }();
    scrollToPos = std::min(target, last);
    // A negative target or a speed of 0 or less starts nothing and leaves a running task as it is.
    if (scrollToPos >= 0 && scrollSpeed > 0) ReplaceTasks(Scroll(anchoring, scrollToPos));
}

void QvUIScrollRect::ReplaceTasks(Task task) {
    // Also ends a Fill or an earlier Scroll, so two tasks never move the content against each
    // other. The new task has to start after this, or it would be stopped as well.
    StopAllCoroutines();
    if (!IsDestroyed() && Owner().ActiveInHierarchy()) StartCoroutine(std::move(task));
}

// This only moves the content. Lines come and go when that makes the spring pull it back.
Task QvUIScrollRect::Scroll(ScrollTo anchoring, int target) {
    StopMovement();
    const float speed = scrollSpeed * UnitsPerScrollSpeed;
    // Set after StopMovement, which clears it. The loop ends when anything clears it again, such
    // as the spring or another StopMovement, and when a drag begins.
    scrolling = true;
    const ScopeExit finish([this] { scrolling = false; });
    for (bool hasArrived = false; !hasArrived && scrolling && !m_Dragging;) {
        for (int frame = 0; frame < FramesPerMove; ++frame) co_await Wait::EndOfFrame();
        const float step = Time::DeltaTime() * speed, distance = DistanceTo(anchoring, target);
        // The last move covers the exact rest, so the content does not swing around the target. An
        // infinite distance never counts as arrived and gives full steps in its direction.
        hasArrived = std::abs(distance) < step;
        AdvanceContent(hasArrived ? distance : Sign(distance) * step);
    }
    StopMovement();
    UpdatePrevData();
}

// Towards the tail; infinite while the target is not drawn.
float QvUIScrollRect::DistanceTo(ScrollTo anchoring, int target) {
    if (target < _dataPosHead) return -Infinity;
    if (target >= _dataPosTail) return Infinity;
    const Extent view = CurrentView(), item = ItemExtent(target);
    const float toStart = item.start - view.start, toEnd = item.end - view.end;
    // The mean of both edge distances is the distance between the centres: a view of 0 to 300 and
    // an item of 350 to 450 give (350 + 150) / 2 = 250.
    if (anchoring == ScrollTo::AnchorCenter) return (toStart + toEnd) / 2;
    if (anchoring != ScrollTo::AnchorBottom) return toStart;
    if (IsHorizontal) return toEnd;
    // Includes the bottom padding, and the limit of 0 keeps an entry that is already above the
    // bottom edge from being pulled back down.
    return std::max(toEnd + (layoutV ? static_cast<float>(layoutV->GetPadding()->bottom) : 0), 0.0f);
}

void QvUIScrollRect::StopMovement() {
    scrolling = false;
    UScrollRect::StopMovement();
}

bool QvUIScrollRect::OnElasticLateUpdate(float offset) {
    // The spring pulls against the scroll at an end of the content, so past this offset the scroll
    // gives up.
    if (std::abs(offset) >= scrollElasticStop) scrolling = false;
    return false;
}

// Leaves room to pull the first and the last item to the middle.
bool QvUIScrollRect::OnUpdateBounds() {
    // extents is half the size, so each end gains half a viewport.
    if (_centerMode) m_ContentBounds.extents += Vector3::One() * (ViewLength() / 2);
    return false;
}

void QvUIScrollRect::LateUpdate() {
    // The base moves the content first, so the centre is worked out from this frame's positions.
    UScrollRect::LateUpdate();
    CenterMode_OnLateUpdate();
}

void QvUIScrollRect::OnEndDrag(UI::PointerEventData& eventData) {
    UScrollRect::OnEndDrag(eventData);
    CenterMode_OnEndDrag();
}

void QvUIScrollRect::SetCenterMode(bool value) {
    // Zero means that no snap is waiting, so a drag from before the switch has no effect.
    _centerDragEndTime = 0;
    _centerMode = value;
    CenterMode_OnLateUpdate();
}

void QvUIScrollRect::CenterMode_OnEndDrag() {
    if (_centerMode) _centerDragEndTime = static_cast<float>(Time::UnscaledTime());
}

void QvUIScrollRect::CenterMode_OnLateUpdate() {
    if (!_centerMode || IsDestroyed()) return;
    ReportCenter();
    if (!IsDestroyed()) SnapAfterDrag();
}

float QvUIScrollRect::GetItemBoundsCenterOffset(int dataPos) {
    return (GetItemBounds(dataPos).center - m_ViewBounds.center)[MainAxis()];
}

int QvUIScrollRect::GetDataPosOfCenterNearest() {
    int nearest = 0;
    float least = Infinity;
    for (int dataPos = _dataPosHead; dataPos < EndOfItems(); ++dataPos) {
        const float distance = std::abs(GetItemBoundsCenterOffset(dataPos));
        if (!(distance < least)) continue;
        least = distance;
        nearest = dataPos;
    }
    // Entry 0 when nothing is drawn; of two equally near entries the earlier one wins.
    return nearest;
}

// Gives each drawn item its closeness to the centre, then reports a change of the centre entry.
// The callbacks can destroy the list or an item, hence the test after each call and the handle for
// the centre item.
void QvUIScrollRect::ReportCenter() {
    const float length = ViewLength();
    int centerPos = 0;
    Handle<UI::Rect> centerItem;
    float least = Infinity;
    for (int dataPos = _dataPosHead, end = EndOfItems(); dataPos < end; ++dataPos) {
        UI::Rect* item = GetItemByPos(dataPos);
        if (!item) continue;
        const float distance = std::min(std::abs(GetItemBoundsCenterOffset(dataPos)), length);
        if (distance < least) {
            least = distance;
            centerPos = dataPos;
            centerItem = item;
        }
        // 1 at the centre, falling to 0 at a full viewport length away: with a length of 300, an
        // item 75 off gets 0.75. The limit on distance keeps it from going negative.
        onCenterModeLateUpdate(*item, dataPos, 1 - distance / length);
        if (IsDestroyed()) return;
    }
    if (UI::Change(_centerDataPos, centerPos)) onCenterModeSelChange(centerItem.Get(), centerPos);
}

// Waits until SnapDelay has passed since the drag and the content has slowed down, then scrolls
// the nearest entry to the middle.
void QvUIScrollRect::SnapAfterDrag() {
    if (_centerDragEndTime == 0 || static_cast<float>(Time::UnscaledTime()) - _centerDragEndTime < SnapDelay) return;
    // A speed of exactly 0 is never fast, so the snap still happens with a negative
    // centerDragEndOffset.
    const auto isFast = [this](float speed) { return speed != 0 && std::abs(speed) > centerDragEndOffset; };
    if (isFast(m_Velocity.x) || isFast(m_Velocity.y)) return;
    // Cleared before the scroll, so one drag gives one snap.
    _centerDragEndTime = 0;
    DoScrollToTarget(ScrollTo::AnchorCenter, GetDataPosOfCenterNearest());
}

}  // namespace Morvane
