// The positions of a list's items, whose sizes differ and are learnt as they are shown.
//
// Sizes are kept in groups, so that a change makes only the rest of its own group and the starts of the later groups
// stale. A size includes the item's padding; a position is the distance from the list's start.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace Kavrin {

class ItemSizeGroup {
public:
    static constexpr int Capacity = 100;

    explicit ItemSizeGroup(float itemDefaultSize);

    void SetItemCount(int count);
    // The slots beyond its count get the size 0.
    void ClearOldData();
    // Gives the change of the group's size.
    float SetItemSize(int slot, float size);
    void UpdateAllItemStartPos(float groupStartPos);

    float Size() const { return mGroupSize; }
    // The rest holds only while its positions are up to date.
    float StartPos() const { return mGroupStartPos; }
    float EndPos() const { return mGroupStartPos + mGroupSize; }
    float ItemPos(int slot) const { return mGroupStartPos + mItemStartPosArray[slot]; }
    std::optional<int> FindSlot(float pos, bool amongSizedOnly) const;

private:
    std::array<float, Capacity> mItemSizeArray{}, mItemStartPosArray{};
    int mItemCount = Capacity;
    int mDirtyBeginIndex = 0;
    int mMaxNoZeroIndex = 0;
    float mGroupSize = 0, mGroupStartPos = 0;
};

class ItemPosMgr {
public:
    static constexpr int mItemMaxCountPerGroup = ItemSizeGroup::Capacity;

    struct Place {
        int index = 0;
        float pos = 0;
    };

    // With a default size of 0, look-ups pass over the items beyond the last one that has a size.
    explicit ItemPosMgr(float itemDefaultSize = 0) : mItemDefaultSize(itemDefaultSize) {}

    // Throws, with nothing changed, for a count that is negative or absurd.
    void SetItemMaxCount(int count);
    float TotalSize() const { return mTotalSize; }
    // These two throw for an index beyond the groups.
    void SetItemSize(int index, float size);
    float GetItemPos(int index);
    // Nothing outside the list; item 0 at 0 for a list without items.
    std::optional<Place> GetItemIndexAndPosAtGivenPos(float pos);
    // Brings all positions up to date, or else those of two groups.
    void Update(bool updateAll);

private:
    int GroupCount() const { return static_cast<int>(mItemSizeGroupList.size()); }
    int GroupOf(int index) const;
    void UpdateGroupsBefore(int end);

    std::vector<ItemSizeGroup> mItemSizeGroupList;
    int mDirtyBeginIndex = 0;
    int mMaxNotEmptyGroupIndex = 0;
    float mTotalSize = 0;
    float mItemDefaultSize;
};

}  // namespace Kavrin
