// The component on every item of a grid view, and the groups in which a grid keeps its shown items.
#pragma once

#include <deque>

#include "ui/list/LoopItem.h"

namespace Kavrin {

class LoopGridView;

class LoopGridViewItem final : public LoopItem {
public:
    static void Describe(Class<LoopGridViewItem>& type);

    int mRow = -1, mColumn = -1;
    Handle<LoopGridView> mParentGridView;
    // Its neighbours in its group.
    Handle<LoopGridViewItem> mPrevItem, mNextItem;
};

// One shown row or column: a run of items without gaps. A "place" is a column in a row, and a row in a column.
//
// The group keeps its items' links right, but relies neither on them nor on the items' cells: scripts can write both.
class GridItemGroup final : public Entity {
public:
    using Item = Handle<LoopGridViewItem>;

    explicit GridItemGroup(int groupIndex) : mGroupIndex(groupIndex) {}

    int GroupIndex() const { return mGroupIndex; }
    const std::deque<Item>& Items() const { return items; }
    bool IsEmpty() const { return items.empty(); }
    int FirstPlace() const { return firstPlace; }
    int LastPlace() const { return firstPlace + static_cast<int>(items.size()) - 1; }
    // Null outside the run.
    LoopGridViewItem* GetItemAt(int place) const;

    // False, with nothing changed, unless the place adjoins the run.
    bool Add(LoopGridViewItem& item, int place);
    // The group must not be empty.
    Item RemoveFirst();
    Item RemoveLast();

private:
    int mGroupIndex;
    int firstPlace = 0;
    std::deque<Item> items;
};

}  // namespace Kavrin
