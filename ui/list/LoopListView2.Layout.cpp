// Where the shown items and the content lie.
#include "ui/list/LoopListView2.h"
#include "platform/scene/Time.h"

namespace Kavrin {

float LoopListView2::Direction() const {
    using enum ListItemArrangeType;
    return mArrangeType == BottomToTop || mArrangeType == LeftToRight ? 1.0f : -1.0f;
}

Vector2 LoopListView2::AtStart(Vector2 point) const {
    point[MainAxis()] = StartPivot(Direction());
    return point;
}

void LoopListView2::ScrollTo(float distance) const {
    Vector2 position = Content().AnchoredPosition();
    position[MainAxis()] = -Direction() * distance;
    Content().SetAnchoredPosition(position);
}

float LoopListView2::DistanceOf(const Item& item) const {
    return Direction() * item.CachedRectTransform().AnchoredPosition()[MainAxis()];
}

void LoopListView2::Place(Item& item, float distance) const {
    Vector3 position(item.mStartPosOffset, item.mStartPosOffset, 0);
    position[MainAxis()] = Direction() * distance;
    item.CachedRectTransform().SetAnchoredPosition3D(position);
}

LoopListView2::Span LoopListView2::SpanOf(const Item& item) const {
    const int axis = MainAxis();
    const Rectangle view = ViewPort().LocalRect();
    const Bounds bounds = item.CachedRectTransform().BoundsIn(ViewPort());
    if (Direction() > 0) return {bounds.Min()[axis] - view.Min()[axis], bounds.Max()[axis] - view.Min()[axis]};
    return {view.Max()[axis] - bounds.Max()[axis], view.Max()[axis] - bounds.Min()[axis]};
}

void LoopListView2::StoreSize(const Item& item) {
    if (!mSupportScrollBar || !MayHaveItem(item.mItemIndex)) return;
    mItemPosMgr.SetItemSize(item.mItemIndex, SizeOf(item) + item.mPadding);
    if (item.mItemIndex < mLastItemIndex) return;
    mLastItemIndex = item.mItemIndex;
    mLastItemPadding = item.mPadding;
}

float LoopListView2::GetContentPanelSize() const {
    if (mSupportScrollBar) return std::max(mItemPosMgr.TotalSize() - mLastItemPadding, 0.0f);
    float size = 0, padding = 0;
    for (const Handle<Item>& item : mItemList) {
        if (item) size = size + std::exchange(padding, item->mPadding) + SizeOf(*item);
    }
    return size;
}

// Items are placed one against the next, so they stray from where the estimated sizes put them. That matters only when
// one leaves the content, or when an end of the list does not meet the content's end.
void LoopListView2::CheckIfNeedUpdataItemPos() {
    if (!HasShownItems()) return;
    const auto strays = [&](End end, float overhang) {
        return overhang > 0 || (ItemAt(end).mItemIndex == mReadyEnds[end].index && overhang != 0);
    };
    const float lastEdge = DistanceOf(ItemAt(Tail)) + SizeOf(ItemAt(Tail));
    if (strays(Head, -DistanceOf(ItemAt(Head))) || strays(Tail, lastEdge - GetContentPanelSize()))
        UpdateAllShownItemsPos();
}

// Moves the content by as much as the items, so that nothing is seen to move.
void LoopListView2::UpdateAllShownItemsPos() {
    if (!HasShownItems()) return;
    const float frameTime = Time::DeltaTime();
    mAdjustedVec = frameTime > 0 ? (Content().AnchoredPosition() - mLastFrameContainerPos) / frameTime : Vector2();

    float distance = mSupportScrollBar ? mItemPosMgr.GetItemPos(ItemAt(Head).mItemIndex) : 0;
    const float shift = distance - DistanceOf(ItemAt(Head));
    for (const Handle<Item>& item : ItemList()) {
        Place(*item, distance);
        distance += SizeOf(*item) + item->mPadding;
    }
    ScrollTo(Scrolled() + shift);
    if (IsDraging()) ResumeDrag();
}

// The scroll view would take the content's shift for a movement of the pointer.
void LoopListView2::ResumeDrag() {
    const Ref<UI::PointerEventData> drag = mPointerEventData;
    Scroller().OnBeginDrag(*drag);
    Scroller().Rebuild(UI::CanvasPhase::PostLayout);
    Scroller().m_Velocity = mAdjustedVec;
    mNeedAdjustVec = true;
}

void LoopListView2::LayOut() {
    UpdateContentSize();
    UpdateAllShownItemsPos();
}

// After a jump: leaves no room before the first item, nor behind the last one.
void LoopListView2::AdjustPanelPos() {
    UpdateAllShownItemsPos();
    if (!HasShownItems()) return;
    Item& first = ItemAt(Head);
    const float roomBehind = ViewPortSize() - SpanOf(ItemAt(Tail)).end;
    if (GetContentPanelSize() <= ViewPortSize() || SpanOf(first).start > 0) {
        ScrollTo(0);
        Place(first, 0);
    } else if (roomBehind > 0) {
        Place(first, DistanceOf(first) + roomBehind);
    }
    UpdateAllShownItemsPos();
}

void LoopListView2::OnItemSizeChanged(int itemIndex) {
    const Item* item = GetShownItemByItemIndex(itemIndex);
    if (!item) return;
    StoreSize(*item);
    LayOut();
}

}  // namespace Kavrin
