// Snapping: bringing a cell's snap point to the viewport's.
#include "ui/list/LoopGridView.h"

namespace Kavrin {

using UI::HorizontalAxis;
using UI::VerticalAxis;

void LoopGridView::SetSnapTargetItemRowColumn(int row, int column) {
    // Only negative values are corrected here. Whether the cell is shown is decided in
    // UpdateCurSnapData, when the snap would begin.
    mSnapTarget = {std::max(row, 0), std::max(column, 0)};
    mCurSnapData.mSnapStatus = SnapStatus::TargetHasSet;
    mCurSnapData.mIsForceSnapTo = true;
}

Vector2 LoopGridView::SnapFraction(Vector2 pivot) const {
    return {FromStart(pivot.x, Direction().x), FromStart(pivot.y, Direction().y)};
}

// A scroll of 200 and a viewport of 300 with the fraction 0.5 give 350.
Vector2 LoopGridView::ViewPortSnapPoint() const {
    return Scrolled() + Vector2::Scale(ViewPort().Size(), SnapFraction(mViewPortSnapPivot));
}

Vector2 LoopGridView::CellSnapPoint(RowColumnPair cell) const {
    return GetItemAbsPos(cell.mRow, cell.mColumn) + Vector2::Scale(mItemSize, SnapFraction(mItemSnapPivot));
}

void LoopGridView::UpdateSnapMove(bool immediate) {
    if (!mItemSnapEnable || !CanWork()) return;
    if (!mItemGroupList.empty() && CanMoveAtAll()) {
        const Vector2 position = ValidContentPosition();
        // The exchange stores the position and tells in one step whether it has changed since the
        // last update. The valid position is used, so being pulled past an edge does not count as
        // movement.
        if (IsSnapSearchDue(std::exchange(mLastSnapCheckPos, position) != position)) UpdateNearestCell();
    }
    // A grid that the user holds, that is still fast or that lies too far past an edge loses its
    // snap data, a target that was set included.
    if (!CanSnap() || mItemGroupList.empty()) return ClearSnapData();
    UpdateCurSnapData();
    if (mCurSnapData.mSnapStatus != SnapStatus::SnapMoving) return;

    Scroller().StopMovement();
    const float step = AdvanceSnap(SmoothedSnapValue(), immediate);
    Content().SetAnchoredPosition3D(Vector3(ToValidPosition(Content().AnchoredPosition() + mSnapNeedMoveDir * step)));
    // The owner is told last, when the content already stands at its final position.
    if (mCurSnapData.mSnapStatus != SnapStatus::SnapMoveFinish) return;
    if (Item* nearest = ShownItemOf(mCurSnapNearestItemRowColumn)) mOnSnapItemFinished(*this, *nearest);
}

// It lies among the nine cells around the one at the viewport's snap point.
void LoopGridView::UpdateNearestCell() {
    constexpr RowColumnPair None{-1, -1};
    const Vector2 point = ViewPortSnapPoint();
    const RowColumnPair middle = GetCeilItemRowColumnAtGivenAbsPos(point);
    // The neighbours are cut off at the edges of the grid. Without cells the loops do not run and
    // the nearest cell becomes (-1, -1).
    const RowColumnPair first{std::max(middle.mRow - 1, 0), std::max(middle.mColumn - 1, 0)};
    const RowColumnPair last{std::min(middle.mRow + 1, mCellCounts.mRow - 1),
                             std::min(middle.mColumn + 1, mCellCounts.mColumn - 1)};

    RowColumnPair nearest = None;
    float shortest = std::numeric_limits<float>::max();
    for (int row = first.mRow; row <= last.mRow; ++row) {
        for (int column = first.mColumn; column <= last.mColumn; ++column) {
            const float distance = (CellSnapPoint({row, column}) - point).SqrMagnitude();
            // Of two cells at the same distance the first one found stays. Written this way, the
            // test also passes over a distance that is not a number.
            if (!(distance < shortest)) continue;
            shortest = distance;
            nearest = {row, column};
        }
    }
    const bool hasChanged = std::exchange(mCurSnapNearestItemRowColumn, nearest) != nearest;
    if (hasChanged && nearest != None) mOnSnapNearestChanged(*this);
}

bool LoopGridView::CanMoveAtAll() const {
    return mItemTotalCount > 0 && (CanMove(HorizontalAxis) || CanMove(VerticalAxis));
}

bool LoopGridView::CanSnap() const {
    // The difference between where the content is and the nearest position it may rest at, so it
    // is zero inside the scroll range.
    const Vector2 overscroll = Content().AnchoredPosition() - ValidContentPosition();
    const auto isCalm = [&](int axis) {
        return IsSlowEnoughToSnap(axis) && std::abs(overscroll[axis]) <= SnapOverscroll;
    };
    return !IsHeldByUser() && CanMoveAtAll() && isCalm(HorizontalAxis) && isCalm(VerticalAxis);
}

void LoopGridView::UpdateCurSnapData() {
    FollowNearest(mSnapTarget, mCurSnapNearestItemRowColumn, ShownItemOf(mCurSnapNearestItemRowColumn) != nullptr);
    if (mCurSnapData.mSnapStatus != SnapStatus::TargetHasSet) return;
    if (!ShownItemOf(mSnapTarget)) return ClearSnapData();

    // Absolute distances become a movement of the content. Going downwards, a viewport point of
    // 350 and a cell point of 300 give 50 * -1 = -50, and moving the content by that reduces the
    // scroll by 50.
    Vector2 way = Vector2::Scale(ViewPortSnapPoint() - CellSnapPoint(mSnapTarget), Direction());
    for (const int axis : {HorizontalAxis, VerticalAxis}) {
        // Cleared before the direction and the length are taken, so the snap's length counts only
        // the axes that can scroll.
        if (!Scrolls(axis)) way[axis] = 0;
    }
    mSnapNeedMoveDir = way.Normalized();
    BeginSnapMove(way.Magnitude());
}

}  // namespace Kavrin
