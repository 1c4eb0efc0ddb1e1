// Snapping: bringing an item's snap point to the viewport's.
#include "ui/list/LoopListView2.h"
#include "platform/scene/Time.h"

namespace Kavrin {

// Only records the request. StepSnap starts the move later, when UpdateCurSnapData finds
// TargetHasSet and aims at an item.
void LoopListView2::SetSnapTargetItemIndex(int itemIndex, float moveMaxAbsVec) {
    Scroller().StopMovement();
    // With 10 items, index 12 becomes 9 and -1 becomes 0. Without a positive count the index is
    // kept as given.
    mSnapTargetIndex = mItemTotalCount > 0 ? Clamp(itemIndex, 0, mItemTotalCount - 1) : itemIndex;
    mMoveMaxAbsVec = moveMaxAbsVec;
    mCurSnapData.mSnapStatus = SnapStatus::TargetHasSet;
    mCurSnapData.mIsForceSnapTo = true;
}

// How far the content must move along its axis, upwards or to the right.
float LoopListView2::SnapDistanceOf(const Item& item) const {
    const int axis = MainAxis();
    const float viewPoint = FromStart(mViewPortSnapPivot[axis], Direction()) * ViewPortSize();
    const float itemPoint = SpanOf(item).start + FromStart(mItemSnapPivot[axis], Direction()) * SizeOf(item);
    // In a top-to-bottom list with the viewport's point at 200 and the item's at 250, this gives
    // -1 * (200 - 250) = 50: the content must move up by 50.
    return Direction() * (viewPoint - itemPoint);
}

void LoopListView2::UpdateAllShownItemSnapData() {
    for (const Handle<Item>& item : mItemList) {
        if (item) item->mDistanceWithViewPortSnapCenter = SnapDistanceOf(*item);
    }
}

void LoopListView2::StepSnap(bool immediate, bool forcesNotification) {
    if (!mItemSnapEnable || !HasShownItems()) return;
    const float scrolled = Scrolled();
    if (IsSnapSearchDue(std::exchange(mLastSnapCheckPos, scrolled) != scrolled)) UpdateNearestItem(forcesNotification);
    // UpdateNearestItem may have run a callback that emptied the list, so the items are checked
    // again.
    if (!CanSnap() || !HasShownItems()) return ClearSnapData();
    UpdateCurSnapData();
    if (mCurSnapData.mSnapStatus != SnapStatus::SnapMoving) return;

    if (Scroller().m_Velocity[MainAxis()] != 0) Scroller().StopMovement();
    const float step = AdvanceSnap(NextSnapValue(), immediate);
    // A step is a movement of the content, while scrolling counts from the list's start. Top to
    // bottom, a step of 5 therefore adds 5 to the scrolled distance, and left to right it takes 5
    // away.
    ScrollTo(Clamp(Scrolled() - Direction() * step, 0.0f, ScrollRange()[MainAxis()]));
    if (mCurSnapData.mSnapStatus != SnapStatus::SnapMoveFinish) return;
    if (Item* nearest = GetShownItemByItemIndex(mCurSnapNearestItemIndex)) mOnSnapItemFinished(*this, *nearest);
}

void LoopListView2::UpdateNearestItem(bool forcesNotification) {
    Item* nearest = nullptr;
    float shortest = std::numeric_limits<float>::max();
    for (const Handle<Item>& item : mItemList) {
        const float distance = std::abs(SnapDistanceOf(*item));
        // Items lie in order, so the distances fall up to the nearest item and then rise. With
        // 120, 20, 80 the search ends at 80, and on a tie the earlier item wins.
        if (!(distance < shortest)) break;
        shortest = distance;
        nearest = item.Get();
    }
    const int previous = std::exchange(mCurSnapNearestItemIndex, nearest ? nearest->mItemIndex : -1);
    if (nearest && (forcesNotification || previous != mCurSnapNearestItemIndex)) mOnSnapNearestChanged(*this, *nearest);
}

bool LoopListView2::CanSnap() const {
    const float range = ScrollRange()[MainAxis()];
    const bool isWithinRange = Scrolled() >= -SnapOverscroll && Scrolled() <= range + SnapOverscroll;
    return !IsHeldByUser() && range > 0 && IsSlowEnoughToSnap(MainAxis()) && isWithinRange;
}

void LoopListView2::UpdateCurSnapData() {
    using enum SnapStatus;
    FollowNearest(mSnapTargetIndex, mCurSnapNearestItemIndex,
                  GetShownItemByItemIndex(mCurSnapNearestItemIndex) != nullptr);
    const SnapStatus status = mCurSnapData.mSnapStatus;
    const Item* aim = GetShownItemNearestItemIndex(mSnapTargetIndex);
    if (!aim) return;
    // A target that is not shown yet is approached through the nearest shown item. With target 50
    // and items 3 to 9 shown, the move aims at 9, then at 10 once that appears.
    const bool hasStandIn = status == SnapMoving && mCurSnapData.mIsForceSnapTo && mTempTargetIndex != mSnapTargetIndex;
    if (status == TargetHasSet || (hasStandIn && aim->mItemIndex != mTempTargetIndex)) AimAt(*aim);
}

void LoopListView2::AimAt(const Item& item) {
    // The stored distances may date from an earlier scroll position, and the move begins from the
    // one read below.
    UpdateAllShownItemSnapData();
    mTempTargetIndex = item.mItemIndex;
    BeginSnapMove(item.mDistanceWithViewPortSnapCenter);
}

float LoopListView2::NextSnapValue() {
    const float target = mCurSnapData.mTargetSnapVal;
    if (!mCurSnapData.mIsForceSnapTo) {
        // A speed left over from the opposite direction would first carry the content away from
        // the target.
        if (mSmoothDumpVel * target < 0) mSmoothDumpVel = 0;
        return SmoothedSnapValue();
    }
    const float speed = mMoveMaxAbsVec > 0 ? mMoveMaxAbsVec : mSnapMoveDefaultMaxAbsVec;
    mSmoothDumpVel = speed * Sign(target);
    // A forced move runs at constant speed: at 1000 units a second, a frame of 0.02 seconds moves
    // the value by at most 20, and never past the target.
    return MoveTowards(mCurSnapData.mCurSnapVal, target, speed * Time::DeltaTime());
}

}  // namespace Kavrin
