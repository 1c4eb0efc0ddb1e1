/*
 * Finds the position of an item and the item at a position while sizes keep changing. SetItemSize
 * only adjusts the sums and lowers the dirty marks. UpdateGroupsBefore later recomputes the starts
 * in ascending order, because each group begins where the one before it ends. Groups below
 * mDirtyBeginIndex are up to date, and look-ups advance that mark as far as they need before they
 * read. A search bisects the groups first, then the slots of the group found.
 */
#include "ui/list/ItemPosMgr.h"

#include <algorithm>
#include <numeric>

#include "core/Platform.h"

namespace Kavrin {
namespace {

constexpr int GroupsInOneUpdate = 2;

// Which of the ranges 0 to `last` holds the position, both of its ends included.
template <class RangeOf>
std::optional<int> Bisect(int last, float pos, RangeOf rangeOf) {
    // The ranges must ascend. Neighbours share an end, and the first one probed wins: with sizes
    // of 10, position 10 gives item 0 of two but item 1 of three.
    for (int first = 0; first <= last;) {
        const int middle = (first + last) / 2;
        const auto [start, end] = rangeOf(middle);
        if (start <= pos && pos <= end) return middle;
        if (pos > end) {
            first = middle + 1;
        } else {
            last = middle - 1;
        }
    }
    return std::nullopt;
}

}  // namespace

ItemSizeGroup::ItemSizeGroup(float itemDefaultSize) : mGroupSize(itemDefaultSize * Capacity) {
    mItemSizeArray.fill(itemDefaultSize);
}

void ItemSizeGroup::SetItemCount(int count) {
    if (count == mItemCount) return;
    mItemCount = count;
    mMaxNoZeroIndex = std::min(mMaxNoZeroIndex, count - 1);
    mGroupSize = std::accumulate(mItemSizeArray.begin(), mItemSizeArray.begin() + count, 0.0f);
}

void ItemSizeGroup::ClearOldData() {
    // Works with the old count, so it has to run before SetItemCount raises it.
    std::fill(mItemSizeArray.begin() + mItemCount, mItemSizeArray.end(), 0.0f);
    mDirtyBeginIndex = std::min(mDirtyBeginIndex, mItemCount);
}

float ItemSizeGroup::SetItemSize(int slot, float size) {
    CheckIndex(slot, mItemCount);
    if (size > 0) mMaxNoZeroIndex = std::max(mMaxNoZeroIndex, slot);
    const float change = size - std::exchange(mItemSizeArray[slot], size);
    if (change != 0) mDirtyBeginIndex = std::min(mDirtyBeginIndex, slot);
    mGroupSize += change;
    return change;
}

void ItemSizeGroup::UpdateAllItemStartPos(float groupStartPos) {
    mGroupStartPos = groupStartPos;
    // Slot 0 keeps the offset 0, as offsets count from the group's start. If no size has changed,
    // the mark equals Capacity and the group merely takes its new start.
    for (int slot = std::max(mDirtyBeginIndex, 1); slot < Capacity; ++slot) {
        mItemStartPosArray[slot] = mItemStartPosArray[slot - 1] + mItemSizeArray[slot - 1];
    }
    mDirtyBeginIndex = Capacity;
}

std::optional<int> ItemSizeGroup::FindSlot(float pos, bool amongSizedOnly) const {
    return Bisect(amongSizedOnly ? mMaxNoZeroIndex : mItemCount - 1, pos - mGroupStartPos, [&](int slot) {
        return std::pair(mItemStartPosArray[slot], mItemStartPosArray[slot] + mItemSizeArray[slot]);
    });
}

void ItemPosMgr::SetItemMaxCount(int count) {
    // Rounds up: 250 items make three groups, of 100, 100 and 50.
    const size_t groups = (CheckCount(count) + mItemMaxCountPerGroup - 1) / mItemMaxCountPerGroup;
    // The last group may now gain items, and sizes left in its unused slots by a longer list must
    // not come back with them.
    if (!mItemSizeGroupList.empty() && groups >= mItemSizeGroupList.size()) mItemSizeGroupList.back().ClearOldData();
    mItemSizeGroupList.resize(groups, ItemSizeGroup(mItemDefaultSize));

    mTotalSize = 0;
    for (ItemSizeGroup& group : mItemSizeGroupList) {
        group.SetItemCount(std::min(count, mItemMaxCountPerGroup));
        count -= mItemMaxCountPerGroup;
        mTotalSize += group.Size();
    }
    // Stays at 0 for an empty list, so it never turns negative.
    mMaxNotEmptyGroupIndex = std::min(mMaxNotEmptyGroupIndex, std::max(GroupCount() - 1, 0));
    mDirtyBeginIndex = 0;
}

int ItemPosMgr::GroupOf(int index) const {
    // The limit is the room in the groups, not the number of items: with 250 items, index 299
    // passes.
    return static_cast<int>(CheckIndex(index, mItemSizeGroupList.size() * mItemMaxCountPerGroup)) /
           mItemMaxCountPerGroup;
}

void ItemPosMgr::SetItemSize(int index, float size) {
    const int group = GroupOf(index);
    const float change = mItemSizeGroupList[group].SetItemSize(index % mItemMaxCountPerGroup, size);
    if (size > 0) mMaxNotEmptyGroupIndex = std::max(mMaxNotEmptyGroupIndex, group);
    if (change != 0) mDirtyBeginIndex = std::min(mDirtyBeginIndex, group);
    mTotalSize += change;
}

float ItemPosMgr::GetItemPos(int index) {
    const int group = GroupOf(index);
    // Index 250 is slot 50 of group 2, so groups 0 to 2 are updated and later ones may stay stale.
    UpdateGroupsBefore(group + 1);
    return mItemSizeGroupList[group].ItemPos(index % mItemMaxCountPerGroup);
}

std::optional<ItemPosMgr::Place> ItemPosMgr::GetItemIndexAndPosAtGivenPos(float pos) {
    if (mItemSizeGroupList.empty()) return Place();
    Update(true);
    // With a default of 0, items not yet sized all lie at the same place, where the search could
    // land on one of them.
    const bool amongSizedOnly = mItemDefaultSize == 0;
    const auto group = Bisect(amongSizedOnly ? mMaxNotEmptyGroupIndex : GroupCount() - 1, pos, [&](int index) {
        return std::pair(mItemSizeGroupList[index].StartPos(), mItemSizeGroupList[index].EndPos());
    });
    const auto slot = group ? mItemSizeGroupList[*group].FindSlot(pos, amongSizedOnly) : std::nullopt;
    if (!slot) return std::nullopt;
    return Place{*group * mItemMaxCountPerGroup + *slot, mItemSizeGroupList[*group].ItemPos(*slot)};
}

void ItemPosMgr::Update(bool updateAll) {
    // Two groups a call spread the work after a change near the start of a long list.
    UpdateGroupsBefore(updateAll ? GroupCount() : std::min(mDirtyBeginIndex + GroupsInOneUpdate, GroupCount()));
}

void ItemPosMgr::UpdateGroupsBefore(int end) {
    // Does nothing if the mark is already at or past the end.
    for (; mDirtyBeginIndex < end; ++mDirtyBeginIndex) {
        const float start = mDirtyBeginIndex == 0 ? 0 : mItemSizeGroupList[mDirtyBeginIndex - 1].EndPos();
        mItemSizeGroupList[mDirtyBeginIndex].UpdateAllItemStartPos(start);
    }
}

}  // namespace Kavrin
