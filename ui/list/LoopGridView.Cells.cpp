// Which cells are shown: fetching and returning their items as the grid moves and is refreshed.
#include <ranges>

#include "platform/base/Console.h"
#include "ui/list/LoopGridView.h"

namespace Kavrin {
namespace {

// More than any screen has room for: cells of next to no size would otherwise all be made.
constexpr int64_t MostShownCells = 20'000;

using Groups = std::vector<Ref<GridItemGroup>>;

// Empties the groups, from the last group to the first and in each from the last item to the first.
std::vector<Handle<LoopItem>> TakeByGroup(const Groups& groups) {
    // With groups A of three items and B of two, the result is B1, B0, A2, A1, A0.
    std::vector<Handle<LoopItem>> items;
    for (const Ref<GridItemGroup>& group : groups | std::views::reverse) {
        while (!group->IsEmpty()) items.push_back(group->RemoveLast());
    }
    return items;
}

// Empties them evenly instead: the fullest groups first, one item at a time.
std::vector<Handle<LoopItem>> TakeByDepth(const Groups& groups) {
    // Groups A of three items and B of two give A2, B1, A1, B0, A0: a shorter group joins in once
    // depth has come down to its size, and from then on loses one item in each round.
    size_t depth = 0;
    for (const Ref<GridItemGroup>& group : groups) depth = std::max(depth, group->Items().size());
    std::vector<Handle<LoopItem>> items;
    for (; depth > 0; --depth) {
        for (const Ref<GridItemGroup>& group : groups | std::views::reverse) {
            if (group->Items().size() == depth) items.push_back(group->RemoveLast());
        }
    }
    return items;
}

}  // namespace

LoopGridView::Items LoopGridView::ShownItems() const {
    Items items;
    for (const Ref<GridItemGroup>& group : mItemGroupList)
        items.insert(items.end(), group->Items().begin(), group->Items().end());
    return items;
}

// Works by subtraction, as the groups in the list have consecutive indices: with 7 in front, group
// 9 is at position 2. The difference is taken in 64 bits so that no index passed in can overflow
// it.
GridItemGroup* LoopGridView::FindGroup(int groupIndex) const {
    if (mItemGroupList.empty()) return nullptr;
    const int64_t position = int64_t{groupIndex} - mItemGroupList.front()->GroupIndex();
    return position >= 0 && position < std::ssize(mItemGroupList) ? mItemGroupList[position].Get() : nullptr;
}

LoopGridView::Item* LoopGridView::GetShownItemByRowColumn(int row, int column) const {
    const RowColumnPair cell{row, column};
    const GridItemGroup* group = FindGroup(cell[MainAxis()]);
    return group ? group->GetItemAt(cell[CrossAxis()]) : nullptr;
}

// HasItem comes first because GetRowColumnByItemIndex turns a negative index into cell (0, 0) and
// logs an error for a fixed count below 1. Here both simply give null.
LoopGridView::Item* LoopGridView::GetShownItemByItemIndex(int itemIndex) const {
    return HasItem(itemIndex) ? ShownItemOf(GetRowColumnByItemIndex(itemIndex)) : nullptr;
}

// The cast rests on InitGridView, which makes the pools with the class Item.
void LoopGridView::NotifyReturned(LoopItem& item) {
    mOnItemReturn(static_cast<Item&>(item));
}

// The order decides which objects the next fetches get, as a pool gives the last item returned first.
void LoopGridView::RecycleAllItem() {
    // While creation is spread over frames, the load type alone decides. Otherwise the even order
    // is used only for fixed rows with TopToBottom, and the order by group for the rest.
    const bool byDepth = mItemFrameNewEnable ? mItemFrameLoadType == ItemFrameLoadModeType::LeftToRight
                                             : mGridFixedType == GridFixedType::RowCountFixed &&
                                                   mItemFrameLoadType == ItemFrameLoadModeType::TopToBottom;
    // The groups leave the list before their items are returned, so owner code run through
    // mOnItemReturn cannot look up an item that is on its way out. The copy keeps the groups alive
    // until they are emptied.
    const Groups groups(mItemGroupList.begin(), mItemGroupList.end());
    mItemGroupList.clear();
    ReturnItems(byDepth ? TakeByDepth(groups) : TakeByGroup(groups));
}

void LoopGridView::UpdateItems() {
    // Snapping may move the content, so it goes first; the range of cells is then taken from the
    // new position.
    UpdateSnapMove(false);
    UpdateGridViewContent();
}

void LoopGridView::UpdateGridViewContent() {
    if (!CanWork()) return;
    BeginItemUpdate();
    // The fixed count can be written without a new layout, but a change to or from an invalid one needs that.
    if (mAwaitsValidFixedCount != (mFixedRowOrColumnCount < 1)) UpdateAllGridSetting();
    // With no items or no valid fixed count there is no cell to compute a range for, so whatever
    // is still shown goes back.
    if (mItemTotalCount == 0 || mAwaitsValidFixedCount) return RecycleAllItem();
    UpdateCurFrameItemRangeData();
    if (mItemFrameNewEnable) return FrameUpdateItems();
    UpdateGroups();
    FillGroups(std::nullopt);
}

void LoopGridView::FrameUpdateItems() {
    if (!CanWork()) return;
    UpdateGroups();
    // The index is -1 at the start and after SetListItemCount. It then begins at the first cell in
    // range, so a grid that stands at item 40 does not spend its allowance on the items before
    // that.
    if (mItemLastFrameNewIndex < 0) mItemLastFrameNewIndex = IndexOf(mCurFrameItemRangeData.min);
    FillGroups(0);
}

void LoopGridView::UpdateCurFrameItemRangeData() {
    const Vector2 scrolled = Scrolled();
    // A pending check forces the computation even when the content has not moved, since a new cell
    // size, count or viewport changes the range at the same position. Each check is used up by one
    // update.
    if (mNeedCheckContentPosLeftCount > 0) {
        --mNeedCheckContentPosLeftCount;
    } else if (scrolled == mCurFrameItemRangeData.mCheckedPosition) {
        return;
    }
    // For cells of 100 without padding, a viewport of 300, a distance of 50 and a scroll of 200,
    // the range runs from position 150 to 550, which is cells 1 to 5. The lower end is held at 0
    // because the lookup takes the absolute value: -140 would otherwise count as 140 and skip cell
    // 0.
    const RowColumnPair min = GetCeilItemRowColumnAtGivenAbsPos(Vector2::Max(scrolled - mItemRecycleDistance, {}));
    const RowColumnPair max = GetCeilItemRowColumnAtGivenAbsPos(scrolled + mItemRecycleDistance + ViewPort().Size());
    mCurFrameItemRangeData = {min, max, scrolled};

    // The product is formed in 64 bits, since two long axes can exceed an int.
    const auto length = [&](int axis) { return std::max<int64_t>(max[axis] - min[axis] + 1, 1); };
    if (length(MainAxis()) * length(CrossAxis()) <= MostShownCells) return;
    Console::LogError("The grid's cells are too small: too many of them would be shown");
    // The default range is empty, so UpdateGroups drops every group. Keeping the position means
    // that the error is not logged again until the content moves or a check is forced.
    mCurFrameItemRangeData = {.mCheckedPosition = scrolled};
}

void LoopGridView::UpdateGroups() {
    const int first = mCurFrameItemRangeData.min[MainAxis()], last = mCurFrameItemRangeData.max[MainAxis()];
    const auto isOutside = [&](const Ref<GridItemGroup>& group) {
        return group->GroupIndex() < first || group->GroupIndex() > last;
    };
    // Groups that leave are held here, so that the list is complete again before their items are
    // returned and owner code can run.
    Groups outside;
    std::ranges::copy_if(mItemGroupList, std::back_inserter(outside), isOutside);
    std::erase_if(mItemGroupList, isOutside);

    // With groups 4 to 6 and a range of 2 to 5, group 6 has been dropped and 3 and 2 are now put
    // in front. An empty list is seeded with the first index, as both loops start from an existing
    // group. An empty range adds nothing.
    if (first <= last) {
        if (mItemGroupList.empty()) mItemGroupList.push_back(New<GridItemGroup>(first));
        for (int index = mItemGroupList.front()->GroupIndex(); index > first;)
            mItemGroupList.push_front(New<GridItemGroup>(--index));
        for (int index = mItemGroupList.back()->GroupIndex(); index < last;)
            mItemGroupList.push_back(New<GridItemGroup>(++index));
    }
    // This comes before FillGroups, so the items given back here are available to the fetches that
    // follow.
    ReturnItems(TakeByGroup(outside));
}

void LoopGridView::FillGroups(Spent spent) {
    // The loop runs over a copy because the getter may change the grid and with it mItemGroupList.
    // The copy also keeps each group alive while it is being filled.
    for (const Ref<GridItemGroup>& group : Groups(mItemGroupList.begin(), mItemGroupList.end())) {
        TrimGroup(*group);
        // Trimming goes on for the remaining groups when the allowance is used up; only the
        // filling stops. The groups share one count, as FillGroup takes it by reference.
        if (!spent || *spent < mItemFrameNewCount) FillGroup(*group, spent);
    }
}

void LoopGridView::TrimGroup(GridItemGroup& group) {
    const int first = mCurFrameItemRangeData.min[CrossAxis()], last = mCurFrameItemRangeData.max[CrossAxis()];
    // Asked anew after each removal from the end. With 4 fixed columns and 10 items, group 2 keeps
    // places 0 and 1, which are items 8 and 9; place 2 would be item 10 and has to go.
    const auto mustShorten = [&] {
        // An item that someone has destroyed leaves a gap, and what lies behind that is fetched anew.
        const bool hasGap = std::ranges::any_of(group.Items(), [](const GridItemGroup::Item& item) { return !item; });
        return hasGap || group.LastPlace() > last ||
               IndexOf(CellOf(group.GroupIndex(), group.LastPlace())) >= mItemTotalCount;
    };
    Items leaving;
    while (!group.IsEmpty() && group.FirstPlace() < first) leaving.push_back(group.RemoveFirst());
    while (!group.IsEmpty() && mustShorten()) leaving.push_back(group.RemoveLast());
    ReturnItems(leaving);
}

void LoopGridView::FillGroup(GridItemGroup& group, Spent& spent) {
    const int first = mCurFrameItemRangeData.min[CrossAxis()], last = mCurFrameItemRangeData.max[CrossAxis()];
    bool hasEnded = false;
    // True means that the cell was added, even if it used up the allowance. The next call then
    // returns false and so ends the loop that made it.
    const auto show = [&](int place) {
        if (hasEnded || !ShowCell(group, place)) return false;
        hasEnded = EndsGroupPass(IndexOf(CellOf(group.GroupIndex(), place)), spent);
        return true;
    };
    // A group grows only from a place next to one it has, so an empty one needs its first cell
    // before the loops can ask for its ends. If that cell gets no item, the group stays empty
    // until a later update.
    if (group.IsEmpty() && !show(first)) return;
    // A group that holds places 3 to 5 in a range of 1 to 7 gets 2, 1, 6 and 7 in that order. A
    // place without an item ends the growth on its side.
    for (int place = group.FirstPlace() - 1; place >= first && show(place);) --place;
    for (int place = group.LastPlace() + 1; place <= last && show(place);) ++place;
}

bool LoopGridView::ShowCell(GridItemGroup& group, int place) {
    const RowColumnPair cell = CellOf(group.GroupIndex(), place);
    // Compares the group itself and not just its index, as the getter may have had the groups
    // rebuilt, with another object now standing at the same index. The index is tested in 64 bits
    // before it is narrowed to int below.
    const auto isWanted = [&] { return FindGroup(group.GroupIndex()) == &group && HasItem(IndexOf(cell)); };
    if (!isWanted()) return false;
    const auto index = static_cast<int>(IndexOf(cell));
    auto* item =
        static_cast<Item*>(AskOwner([&]() -> Handle<LoopItem> { return mOnGetItemByRowColumn(*this, index, false); }));
    if (!item) return false;

    item->mRow = cell.mRow;
    item->mColumn = cell.mColumn;
    item->mItemIndex = index;
    item->mItemCreatedCheckFrameCount = mListUpdateCheckFrameCount;
    // The getter may have changed the grid so that the item has no place.
    if (!isWanted() || !group.Add(*item, place)) {
        ReturnItems({item});
        return false;
    }
    // The position is computed after the getter has run, so it follows the layout as it is now.
    item->CachedRectTransform().SetAnchoredPosition3D(Vector3(GetItemPos(cell.mRow, cell.mColumn)));
    return true;
}

// Counts a new item against the update's allowance.
bool LoopGridView::EndsGroupPass(int64_t itemIndex, Spent& spent) {
    if (!spent) return false;
    // Each group gets at most one item in an update: with an allowance of 3 and five groups to
    // fill, the first three get one each.
    if (mItemFrameLoadType == ItemFrameLoadModeType::LeftToRight) {
        ++*spent;
        return true;
    }
    // Cells that had been created before and were scrolled away come back free of charge. With 12
    // as the highest index and an allowance of 2, items 10 to 12 are free, and 13 and 14 use it
    // up. Item 0 is counted each time.
    if (itemIndex != 0 && itemIndex <= mItemLastFrameNewIndex) return false;
    mItemLastFrameNewIndex = itemIndex;
    return ++*spent >= mItemFrameNewCount;
}

void LoopGridView::SetListItemCount(int itemCount, bool resetPos) {
    // An unchanged count does nothing at all, so resetPos has no effect then.
    if (itemCount < 0 || itemCount == mItemTotalCount || !CanWork()) return;
    mItemLastFrameNewIndex = -1;
    ClearSnapData();
    mItemTotalCount = itemCount;
    // The order matters: the content's size follows from the cell counts, and the valid position
    // from that size. A shorter list may pull the content back before the cells are chosen.
    UpdateColumnRowCount();
    UpdateContentSize();
    ForceToCheckContentPos();
    if (itemCount > 0) VaildAndSetContainerPos();
    UpdateGridViewContent();
    ClearAllTmpRecycledItem();
    if (resetPos && itemCount > 0) MovePanelToItemByRowColumn(0, 0, 0, 0);
}

void LoopGridView::RefreshAllShownItem() {
    if (mItemGroupList.empty()) return;
    // The old range could otherwise be taken over, as the content need not have moved since the
    // last update.
    ForceToCheckContentPos();
    RecycleAllItem();
    UpdateGridViewContent();
    ClearAllTmpRecycledItem();
}

void LoopGridView::RefreshAllShowItemWithoutRecycle(bool bReset) {
    // The callback may change the grid, so the loop uses a copy of the handles and passes on an
    // item only if it still stands in its cell.
    for (const Handle<LoopItem>& shown : ShownItems()) {
        Item* item = shown.As<Item>();
        if (item && GetShownItemByRowColumn(item->mRow, item->mColumn) == item)
            mOnItemRefresh(*this, *item, item->mItemIndex, bReset);
    }
}

void LoopGridView::RefreshItemByItemIndex(int itemIndex) {
    // Without this test a negative index would refresh item 0.
    if (!HasItem(itemIndex)) return;
    const RowColumnPair cell = GetRowColumnByItemIndex(itemIndex);
    RefreshItemByRowColumn(cell.mRow, cell.mColumn, true);
}

void LoopGridView::RefreshItemByRowColumn(int row, int column, bool bReset) {
    if (const Item* item = GetShownItemByRowColumn(row, column))
        OnRefreshItemByIndex(item->CachedRectTransform(), item->mItemIndex, bReset);
}

}  // namespace Kavrin
