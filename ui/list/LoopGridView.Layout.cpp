// Where the cells and the content lie.
#include "ui/list/LoopGridView.h"
#include "platform/base/Console.h"

namespace Kavrin {
namespace {

constexpr std::array Axes = {UI::HorizontalAxis, UI::VerticalAxis};

Vector2 ToVector(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// Fixed columns make each group a row, and rows follow one another vertically.
int LoopGridView::MainAxis() const {
    return mGridFixedType == GridFixedType::ColumnCountFixed ? UI::VerticalAxis : UI::HorizontalAxis;
}

// Anchored positions grow to the right and upwards, so cells that run down from the top have -1 on
// the vertical axis.
Vector2 LoopGridView::Direction() const {
    switch (mArrangeType) {
        case GridItemArrangeType::BottomLeftToTopRight: return {1, 1};
        case GridItemArrangeType::TopRightToBottomLeft: return {-1, -1};
        case GridItemArrangeType::BottomRightToTopLeft: return {-1, 1};
        default: return {1, -1};
    }
}

Vector2 LoopGridView::AtStart(Vector2 /*point*/) const {
    return {StartPivot(Direction().x), StartPivot(Direction().y)};
}

bool LoopGridView::Scrolls(int axis) const {
    return axis == UI::HorizontalAxis ? Scroller().m_Horizontal : Scroller().m_Vertical;
}

RowColumnPair LoopGridView::CellOf(int groupIndex, int place) const {
    RowColumnPair cell;
    cell[MainAxis()] = groupIndex;
    cell[CrossAxis()] = place;
    return cell;
}

// With 4 fixed columns, row 2 and column 3 give 2 * 4 + 3 = 11. The cell is not checked: column 5
// of row 0 gives 5, the same as column 1 of row 1. The result has 64 bits because a cell far past
// the end can exceed an int.
int64_t LoopGridView::GetItemIndexByRowColumn(int row, int column) const {
    const RowColumnPair cell{row, column};
    return int64_t{cell[MainAxis()]} * mFixedRowOrColumnCount + cell[CrossAxis()];
}

RowColumnPair LoopGridView::GetRowColumnByItemIndex(int itemIndex) const {
    if (mFixedRowOrColumnCount < 1) {
        Console::LogError(InvalidFixedCount);
        return {};
    }
    itemIndex = std::max(itemIndex, 0);
    // The reverse of GetItemIndexByRowColumn: with 4 fixed, index 11 gives group 2 and place 3.
    return CellOf(itemIndex / mFixedRowOrColumnCount, itemIndex % mFixedRowOrColumnCount);
}

Vector2 LoopGridView::GetItemAbsPos(int row, int column) const {
    return mStartPadding + Vector2::Scale(mItemSizeWithPadding, ToVector(column, row));
}

RowColumnPair LoopGridView::GetCeilItemRowColumnAtGivenAbsPos(Vector2 position) const {
    RowColumnPair cell;
    for (const int axis : Axes) {
        // With a start padding of 10 and cells of 110, position 230 gives exactly 2 and so cell 1,
        // while 231 gives cell 2: a border belongs to the cell before it.
        const float cells = (std::abs(position[axis]) - mStartPadding[axis]) / mItemSizeWithPadding[axis];
        const int last = mCellCounts[axis] - 1;
        // Without cells the result is -1. A cell size of 0 makes the quotient infinite, which
        // counts as the last cell.
        cell[axis] = last < 0 || std::isinf(cells) ? last : ClampToInt(std::ceil(cells) - 1.0, 0, last);
    }
    return cell;
}

void LoopGridView::UpdateAllGridSetting() {
    if (!CanWork()) return;
    // The content's size is built from the paddings, the cell size and the cell counts, so these
    // three steps have to come before it.
    UpdateStartEndPadding();
    UpdateItemSize();
    UpdateColumnRowCount();
    UpdateContentSize();
    ForceSnapUpdateCheck();
    ForceToCheckContentPos();
}

void LoopGridView::UpdateStartEndPadding() {
    // Taken at first as if the cells grew to the right and upwards; an axis that runs the other
    // way is swapped below. From top left to bottom right, the start becomes left and top, and the
    // end right and bottom.
    mStartPadding = ToVector(mPadding->left, mPadding->bottom);
    mEndPadding = ToVector(mPadding->right, mPadding->top);
    for (const int axis : Axes) {
        if (Direction()[axis] < 0) std::swap(mStartPadding[axis], mEndPadding[axis]);
    }
}

void LoopGridView::UpdateItemSize() {
    const auto isValid = [&] { return mItemSize.x > 0 && mItemSize.y > 0; };
    // The template's size is written into mItemSize, so once that is positive on both sides the
    // template is not asked again.
    if (!isValid() && !mItemPrefabDataList.empty() && mItemPrefabDataList.front()) {
        if (const UI::Rect* rect = UI::Rect::Of(mItemPrefabDataList.front()->mItemPrefab.Get()))
            mItemSize = rect->Size();
    }
    mItemSizeWithPadding = mItemSize + mItemPadding;
    if (!isValid()) Console::LogError("Error, ItemSize is invaild.");
}

void LoopGridView::UpdateColumnRowCount() {
    const int fixed = mFixedRowOrColumnCount;
    // The old flag limits the error to the moment when the count becomes invalid.
    // UpdateGridViewContent compares the flag with the count to notice a change that was written
    // directly.
    const bool wasInvalid = std::exchange(mAwaitsValidFixedCount, fixed < 1);
    if (fixed < 1) {
        if (!wasInvalid) Console::LogError(InvalidFixedCount);
        mCellCounts = {};
        return;
    }
    // The number of groups is rounded up: 10 items with 4 fixed make 3 groups of up to 4 places.
    // Fewer items than the fixed count make the content narrower: 3 items take up 3 places.
    mCellCounts = CellOf(mItemTotalCount / fixed + (mItemTotalCount % fixed != 0), std::min(fixed, mItemTotalCount));
}

void LoopGridView::UpdateContentSize() {
    if (!CanWork()) return;
    const Vector2 cells = Vector2::Scale(mItemSizeWithPadding, ToVector(mCellCounts.mColumn, mCellCounts.mRow));
    // The last cell has no gap behind it, so one item padding comes off: 3 cells of 100 with gaps
    // of 10 take 330 - 10 = 320.
    const Vector2 size = mStartPadding + cells - mItemPadding + mEndPadding;
    for (const int axis : Axes) SetContentSize(axis, size[axis]);
}

Vector2 LoopGridView::ToValidPosition(Vector2 position) const {
    // The position is turned into a distance from the start, held between 0 and the scroll range,
    // and turned back. Going downwards, y = 500 with a range of 300 becomes 300.
    const Vector2 scrolled = -Vector2::Scale(position, Direction());
    return -Vector2::Scale(Vector2::Min(Vector2::Max(scrolled, {}), ScrollRange()), Direction());
}

void LoopGridView::VaildAndSetContainerPos() {
    if (CanWork()) Content().SetAnchoredPosition3D(Vector3(ValidContentPosition()));
}

void LoopGridView::MovePanelToItemByIndex(int itemIndex, float offsetX, float offsetY) {
    if (mItemTotalCount == 0) return;
    // An index past the end means the last item.
    const RowColumnPair cell = GetRowColumnByItemIndex(std::min(itemIndex, mItemTotalCount - 1));
    MovePanelToItemByRowColumn(cell.mRow, cell.mColumn, offsetX, offsetY);
}

void LoopGridView::MovePanelToItemByRowColumn(int row, int column, float offsetX, float offsetY) {
    if (!CanWork()) return;
    Scroller().StopMovement();
    ClearSnapData();
    if (mItemTotalCount == 0) return;

    // Moves the content so that the cell's start corner lies at the given offset from the
    // viewport's. Close to the end the clamping below may keep it from getting there.
    const Vector2 wanted = Vector2(offsetX, offsetY) - GetItemPos(row, column);
    Vector2 position = Content().AnchoredPosition();
    for (const int axis : Axes) {
        if (CanMove(axis)) position[axis] = wanted[axis];
    }
    Content().SetAnchoredPosition3D(Vector3(ToValidPosition(position)));
    ForceToCheckContentPos();
}

}  // namespace Kavrin
