/*
 * Gives an item's size and edges along the axis of the list it belongs to, asking that list for
 * its axis and direction on each call, so nothing is cached.
 */
#include "ui/list/LoopListViewItem2.h"

#include "platform/types/Class.h"
#include "ui/list/LoopListView2.h"

namespace Kavrin {

ORVID_CLASS(LoopListViewItem2, "Kavrin.LoopListViewItem2");

void LoopListViewItem2::Describe(Class<LoopListViewItem2>& type) {
    using Item = LoopListViewItem2;
    type.Base<LoopItem>()
        .Field("ParentListView", &Item::mParentListView)
        .Field("Padding", &Item::mPadding)
        .Field("StartPosOffset", &Item::mStartPosOffset)
        .Field("DistanceWithViewPortSnapCenter", &Item::mDistanceWithViewPortSnapCenter)
        .Property("ItemSize", &Item::ItemSize)
        .Property("ItemSizeWithPadding", &Item::ItemSizeWithPadding)
        .Property("TopY", &Item::TopY)
        .Property("BottomY", &Item::BottomY)
        .Property("LeftX", &Item::LeftX)
        .Property("RightX", &Item::RightX);
}

float LoopListViewItem2::ItemSize() const {
    return CachedRectTransform().Size()[mParentListView->MainAxis()];
}

// The anchored position is the edge nearest the head, and the far edge lies one size further in
// the list's direction. Top to bottom, an item at -100 of size 40 has TopY -100 and BottomY -140.
float LoopListViewItem2::Edge(int axis, float side) const {
    if (axis != mParentListView->MainAxis()) return 0;
    const float leadingEdge = CachedRectTransform().AnchoredPosition()[axis];
    return side == mParentListView->Direction() ? leadingEdge + side * ItemSize() : leadingEdge;
}

}  // namespace Kavrin
