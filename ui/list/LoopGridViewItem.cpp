/*
 * Registers the grid item's fields by name for its class, and keeps each group's items and their
 * neighbour links in step. Items enter and leave a group at its two ends, and both paths mend the
 * links through Link, which accepts null on either side.
 */
#include "ui/list/LoopGridViewItem.h"

#include "platform/types/Class.h"
#include "ui/list/LoopGridView.h"

namespace Kavrin {
namespace {

void Link(const GridItemGroup::Item& earlier, const GridItemGroup::Item& later) {
    if (earlier) earlier->mNextItem = later;
    if (later) later->mPrevItem = earlier;
}

}  // namespace

ORVID_CLASS(LoopGridViewItem, "Kavrin.LoopGridViewItem");

void LoopGridViewItem::Describe(Class<LoopGridViewItem>& type) {
    type.Base<LoopItem>()
        .Field("Row", &LoopGridViewItem::mRow)
        .Field("Column", &LoopGridViewItem::mColumn)
        .Field("ParentGridView", &LoopGridViewItem::mParentGridView)
        .Field("PrevItem", &LoopGridViewItem::mPrevItem)
        .Field("NextItem", &LoopGridViewItem::mNextItem);
}

LoopGridViewItem* GridItemGroup::GetItemAt(int place) const {
    // With firstPlace 3 and four items, places 3 to 6 answer and place 5 reads items[2]. In an
    // empty group LastPlace() is firstPlace - 1, so no place passes.
    return place >= firstPlace && place <= LastPlace() ? items[place - firstPlace].Get() : nullptr;
}

bool GridItemGroup::Add(LoopGridViewItem& item, int place) {
    if (IsEmpty() || place == firstPlace - 1) {
        item.mPrevItem = nullptr;
        Link(item, IsEmpty() ? nullptr : items.front());
        items.push_front(item);
        firstPlace = place;
        return true;
    }
    if (place != LastPlace() + 1) return false;
    item.mNextItem = nullptr;
    Link(items.back(), item);
    items.push_back(item);
    return true;
}

GridItemGroup::Item GridItemGroup::RemoveFirst() {
    const Item item = items.front();
    items.pop_front();
    // The remaining items keep their places only if the start moves along with the removal.
    ++firstPlace;
    Link(item, nullptr);
    if (!IsEmpty()) Link(nullptr, items.front());
    return item;
}

GridItemGroup::Item GridItemGroup::RemoveLast() {
    const Item item = items.back();
    items.pop_back();
    Link(nullptr, item);
    if (!IsEmpty()) Link(items.back(), nullptr);
    return item;
}

}  // namespace Kavrin
