// Which items are shown: fetching and returning them as the list moves, jumps, and is refreshed.
#include "ui/list/LoopListView2.h"
#include "platform/base/Console.h"

namespace Kavrin {
namespace {

constexpr int PassGuard = 9999;
// After a jump, items are kept this much farther out than they are fetched.
constexpr float JumpRecycleMargin = 100;

}  // namespace

// Forgets the items that someone has destroyed.
bool LoopListView2::HasShownItems() {
    // Must run before the list's items are dereferenced, and again after callbacks, which can
    // destroy items.
    std::erase_if(mItemList, [](const Handle<Item>& item) { return !item; });
    return !mItemList.empty();
}

// Takes 64 bits so that callers can ask for the neighbour of the largest or smallest int without
// overflow; such an index is refused here. Without a scroll bar, negative indices pass, and the
// owner's callback decides by returning an item or null.
bool LoopListView2::MayHaveItem(int64_t itemIndex) const {
    if (!std::in_range<int>(itemIndex) || (mSupportScrollBar && itemIndex < 0)) return false;
    return IsEndless() || (mItemTotalCount > 0 && itemIndex < mItemTotalCount);
}

void LoopListView2::NotifyReturned(LoopItem& item) {
    mOnItemReturn(static_cast<Item&>(item));
}

void LoopListView2::RecycleAllItem() {
    const Items shown = ShownItems();
    // The list is emptied before the items go back, so that a callback run on their return does
    // not find them still shown.
    mItemList.clear();
    ReturnItems(shown);
}

// An item that was destroyed or failed to be replaced leaves a gap. What lies behind that is fetched anew.
void LoopListView2::ReturnItemsAfterGap() {
    if (!HasShownItems()) return;
    const auto isGap = [](const Handle<Item>& a, const Handle<Item>& b) {
        return int64_t{a->mItemIndex} + 1 != b->mItemIndex;
    };
    // With items 4, 5, 7, 8 this stops at 5; 7 and 8 are returned, and GrowTowards then continues
    // with 6. Repeated or disordered indices, which scripts can cause, count as gaps too.
    const auto lastBeforeGap = std::ranges::adjacent_find(mItemList, isGap);
    if (lastBeforeGap == mItemList.end()) return;
    const Items behind(lastBeforeGap + 1, mItemList.end());
    mItemList.erase(lastBeforeGap + 1, mItemList.end());
    ReturnItems(behind);
}

LoopListView2::Item* LoopListView2::GetNewItemByIndex(int64_t itemIndex, bool bReset) {
    if (!MayHaveItem(itemIndex)) return nullptr;
    const auto index = static_cast<int>(itemIndex);
    return static_cast<Item*>(AskOwner([&]() -> Handle<LoopItem> {
        const Handle<Item> item = mOnGetItemByIndex(*this, index, bReset);
        if (!item) return nullptr;
        // Set after the callback, so whatever index the item carried before is overwritten. The
        // count below keeps ReturnItemBeyond from returning the item within the same update.
        item->mItemIndex = index;
        item->mItemCreatedCheckFrameCount = mListUpdateCheckFrameCount;
        if (IsLastIndex(index)) {
            mOnReachTail(true);
        } else if (index == 0) {
            mOnReachHead(true);
        }
        return item;
    }));
}

// Puts a fetched item among the shown ones, unless callbacks have meanwhile changed the list so that it has no place.
bool LoopListView2::Admit(Item& item) {
    const int64_t index = item.mItemIndex;
    const bool adjoins = !HasShownItems() || (index >= ItemAt(Head).mItemIndex - int64_t{1} &&
                                              index <= ItemAt(Tail).mItemIndex + int64_t{1});
    // A callback may already have put this very item in the list. It must not be returned then, as
    // it is in use.
    if (GetIndexInShownItemList(&item) >= 0) return false;
    // With items 3 to 6 shown, only 2 and 7 are admitted. Anything else would leave a gap or a
    // duplicate, so the item goes straight back.
    if (!adjoins || !MayHaveItem(index) || GetShownItemByItemIndex(item.mItemIndex)) {
        ReturnItems({item});
        return false;
    }
    const auto isLater = [&](const Handle<Item>& other) { return other->mItemIndex > index; };
    // Inserting before the first later item keeps the indices ascending, which the Head and Tail
    // ends and the gap search rely on.
    mItemList.insert(std::ranges::find_if(mItemList, isLater), item);
    StoreSize(item);
    return true;
}

bool LoopListView2::ShowItem(int64_t itemIndex, float distance, bool bReset) {
    Item* item = GetNewItemByIndex(itemIndex, bReset);
    if (!item || !Admit(*item)) return false;
    Place(*item, distance);
    return true;
}

void LoopListView2::CheckReachHeadTail(int itemIndex, bool isIn) const {
    if (itemIndex == 0) {
        mOnReachHead(isIn);
    } else if (IsLastIndex(itemIndex)) {
        mOnReachTail(isIn);
    }
}

void LoopListView2::UpdateItems() {
    const int axis = MainAxis();
    // ResumeDrag leaves a velocity to be restored. It is applied once, and only if the scroll view
    // still moves the same way along the axis; the flag is cleared in either case.
    if (std::exchange(mNeedAdjustVec, false) && Scroller().m_Velocity[axis] * mAdjustedVec[axis] > 0) {
        Scroller().m_Velocity = mAdjustedVec;
    }
    if (mSupportScrollBar) mItemPosMgr.Update(false);
    UpdateSnapMove(false);
    UpdateWindow();
    // Stored last, because UpdateAllShownItemsPos works out its velocity from the movement since
    // the previous update.
    mLastFrameContainerPos = Content().AnchoredPosition();
}

void LoopListView2::UpdateWindow() {
    UpdateListView(mDistanceForRecycle0, mDistanceForRecycle1, mDistanceForNew0, mDistanceForNew1);
}

void LoopListView2::UpdateListView(float distanceForRecycle0, float distanceForRecycle1, float distanceForNew0,
                                   float distanceForNew1) {
    CheckBound();
    BeginItemUpdate();
    if (mItemTotalCount == 0) return RecycleAllItem();
    ReturnItemsAfterGap();
    // Each pass makes at most one change and then looks at the ends afresh, since callbacks may
    // have altered the list. The guard ends a run that never settles, such as an endless list
    // whose items have no size.
    for (int guard = PassGuard; --guard > 0;) {
        const bool hasChanged = !HasShownItems()
                                    ? ShowFirstItem()
                                    : ReturnItemBeyond(Head, distanceForRecycle0) ||
                                          ReturnItemBeyond(Tail, distanceForRecycle1) ||
                                          GrowTowards(Tail, distanceForNew1) || GrowTowards(Head, distanceForNew0);
        if (!hasChanged) return;
    }
    Console::LogError(fmt::format("UpdateListView {} while loop {} times! something is wrong!",
                                  IsVertList() ? "Vertical" : " Horizontal", PassGuard));
}

bool LoopListView2::ShowFirstItem() {
    const float scrolled = std::max(0.0f, Scrolled());
    // With a scroll bar, the stored sizes tell which item lies at the scrolled distance. Without
    // one, item 0 is put there.
    const auto place =
        mSupportScrollBar ? mItemPosMgr.GetItemIndexAndPosAtGivenPos(scrolled) : ItemPosMgr::Place{0, scrolled};
    if (!place || !ShowItem(place->index, place->pos)) return false;
    UpdateContentSize();
    CheckReachHeadTail(place->index, true);
    return true;
}

bool LoopListView2::ReturnItemBeyond(End end, float distance) {
    Item& item = ItemAt(end);
    // An item fetched in this update stays until a later one; otherwise the loop could fetch and
    // return the same item in turns.
    if (IsDraging() || item.mItemCreatedCheckFrameCount == mListUpdateCheckFrameCount) return false;
    const Span span = SpanOf(item);
    // With a limit of 300, a head item ending at -320 is returned. In a viewport of 600, so is a
    // tail item starting at 950, which lies 350 beyond.
    const bool isBeyond = (end == Head ? -span.end : span.start - ViewPortSize()) > distance;
    if (!isBeyond) return false;

    // Read before the item is returned, since it may be changed or reused from then on.
    const int index = item.mItemIndex;
    end == Head ? mItemList.pop_front() : mItemList.pop_back();
    ReturnItems({item});
    // Without a scroll bar the content is only as large as the shown items, so it shrinks with
    // each one returned.
    if (!mSupportScrollBar) {
        UpdateContentSize();
        CheckIfNeedUpdataItemPos();
    }
    CheckReachHeadTail(index, false);
    return true;
}

bool LoopListView2::GrowTowards(End end, float distance) {
    if (!HasShownItems()) return false;
    const Span span = SpanOf(ItemAt(end));
    const bool fallsShort = (end == Head ? -span.start : span.end - ViewPortSize()) < distance;
    if (!fallsShort) return false;

    const int64_t outwards = end == Head ? -1 : 1;
    const int outermost = ItemAt(end).mItemIndex;
    ReadyEnd& ready = mReadyEnds[end];
    // Works for both ends: towards the head, index -1 against a ready index of 0 gives (-1 - 0) *
    // -1 = 1, which is beyond.
    const auto isBeyondReady = [&](int64_t index) { return (index - ready.index) * outwards > 0; };
    if (isBeyondReady(outermost)) ready = {outermost, true};
    if (isBeyondReady(outermost + outwards) && !ready.needsCheck) return false;

    Item* item = GetNewItemByIndex(outermost + outwards, false);
    if (!item) {
        // The owner has nothing further out. This end is not asked for more until SetListItemCount
        // sets needsCheck again or a shown item lies beyond the ready index.
        ready = {outermost, false};
        CheckIfNeedUpdataItemPos();
        return false;
    }
    if (!Admit(*item)) return false;
    const int index = item->mItemIndex;
    // The neighbour is looked up again by index, because the callbacks may have removed it.
    // PlaceBeside then gets null and uses the scrolled distance.
    PlaceBeside(*item, GetShownItemByItemIndex(outermost));
    UpdateContentSize();
    CheckIfNeedUpdataItemPos();
    if (isBeyondReady(index)) ready.index = index;
    CheckReachHeadTail(index, true);
    return true;
}

void LoopListView2::PlaceBeside(Item& item, const Item* neighbour) const {
    if (!neighbour) return Place(item, Scrolled());
    const bool follows = item.mItemIndex > neighbour->mItemIndex;
    const Item& earlier = follows ? *neighbour : item;
    // Padding follows its own item, so the earlier of the two sets the step. Beside a neighbour at
    // 300 with size 80 and padding 10, the next item goes to 390; an earlier one of size 50 and
    // padding 10 goes to 240.
    const float step = SizeOf(earlier) + earlier.mPadding;
    Place(item, DistanceOf(*neighbour) + (follows ? step : -step));
}

void LoopListView2::MovePanelToItemIndex(int itemIndex, float offset) {
    Scroller().StopMovement();
    ClearSnapData();
    if (mItemTotalCount == 0 || (itemIndex < 0 && !IsEndless())) return;
    if (!IsEndless()) itemIndex = std::min(itemIndex, mItemTotalCount - 1);
    const float size = ViewPortSize();
    offset = offset > 0 ? std::min(offset, size) : 0;

    RecycleAllItem();
    // The item is first placed where the viewport already is. AdjustPanelPos below moves items and
    // content to their proper position together, once the surrounding items are there.
    if (!ShowItem(itemIndex, std::max(0.0f, Scrolled()) + offset)) return ClearAllTmpRecycledItem();
    UpdateContentSize();
    UpdateListView(size + JumpRecycleMargin, size + JumpRecycleMargin, size, size);
    AdjustPanelPos();
    ClearAllTmpRecycledItem();
    ForceSnapUpdateCheck();
    StepSnap(false, true);
}

void LoopListView2::SetListItemCount(int itemCount, bool resetPos) {
    if (itemCount == mItemTotalCount) return;
    CheckBound();
    ClearSnapData();
    StoreCount(itemCount);
    if (itemCount == 0) {
        mReadyEnds.fill({0, false});
        RecycleAllItem();
        ClearAllTmpRecycledItem();
        return UpdateContentSize();
    }

    // When the count drops from 20 to 10, the tail's ready index may be at most 9. The loop below
    // makes both ends ask the owner again, even where it had no item before.
    if (!IsEndless()) mReadyEnds[Tail].index = std::min(mReadyEnds[Tail].index, itemCount - 1);
    for (ReadyEnd& ready : mReadyEnds) ready.needsCheck = true;
    ForceSnapUpdateCheck();
    if (resetPos || !HasShownItems()) return MovePanelToItemIndex(0, 0);
    // If the last shown item no longer exists, the list jumps to its new end: with item 55 shown
    // and a new count of 40, to item 39.
    if (!MayHaveItem(ItemAt(Tail).mItemIndex)) return MovePanelToItemIndex(itemCount - 1, 0);
    LayOut();
}

// All items are placed at the same distance at first; LayOut then lines them up behind the first
// one. Filling stops at the first index that yields no item, so no gap arises.
void LoopListView2::Refill(int firstItemIndex, int count, float distance) {
    RecycleAllItem();
    int shown = 0;
    while (shown < count && ShowItem(int64_t{firstItemIndex} + shown, distance)) ++shown;
    LayOut();
}

void LoopListView2::RefreshAllShownItem() {
    if (HasShownItems()) RefreshAllShownItemWithFirstIndex(ItemAt(Head).mItemIndex);
}

void LoopListView2::RefreshAllShownItemWithFirstIndex(int firstItemIndex) {
    if (!HasShownItems()) return;
    // Count and distance are read as arguments, before Refill returns the items they come from.
    Refill(firstItemIndex, ShownItemCount(), DistanceOf(ItemAt(Head)));
    ClearAllTmpRecycledItem();
}

void LoopListView2::RefreshAllShownItemWithFirstIndexAndPos(int firstItemIndex, Vector3 pos) {
    // Top to bottom, a y of -250 becomes the distance 250. Only the first item is fetched here,
    // and UpdateWindow adds the others as the viewport needs them.
    Refill(firstItemIndex, 1, Direction() * pos[MainAxis()]);
    UpdateWindow();
    ClearAllTmpRecycledItem();
}

void LoopListView2::RefreshItemByItemIndex(int itemIndex) {
    Item* old = GetShownItemByItemIndex(itemIndex);
    if (!old || !HasShownItems()) return;
    // Everything that the fallback needs is noted while the old item is still in place, since
    // returning it runs callbacks and may change it.
    const int firstIndex = ItemAt(Head).mItemIndex, count = ShownItemCount();
    const float firstDistance = DistanceOf(ItemAt(Head)), ownDistance = DistanceOf(*old);

    std::erase(mItemList, old);
    ReturnItems({old});
    if (ShowItem(itemIndex, ownDistance, true)) {
        LayOut();
    } else {
        // With no replacement there would be a gap in the middle, so the shown items are fetched
        // anew from the first index on.
        Refill(firstIndex, count, firstDistance);
    }
    ClearAllTmpRecycledItem();
}

void LoopListView2::RefreshAllShowItemWithoutRecycle(bool bReset) {
    if (!HasShownItems()) return;
    for (const Handle<Item>& item : ItemList()) {
        // The callback for an earlier item may have taken this one out of the list. It may also
        // destroy its own item, hence the test before the size is stored.
        if (GetIndexInShownItemList(item.Get()) < 0) continue;
        mOnItemRefresh(*this, *item, item->mItemIndex, bReset);
        if (item) StoreSize(*item);
    }
    LayOut();
}

void LoopListView2::OnItemPrefabChanged(std::string_view prefabName) {
    const Ref<ItemPrefabConfData> entry = GetItemPrefabConfData(prefabName);
    LoopItemPool* pool = FindPool(prefabName);
    if (!entry || !pool) return;
    const bool hadItems = HasShownItems();
    const int firstIndex = hadItems ? ItemAt(Head).mItemIndex : 0;
    const Vector3 firstPos = hadItems ? ItemAt(Head).CachedRectTransform().AnchoredPosition3D() : Vector3();

    // The shown items go back before the pool destroys its own, so that none made from the old
    // prefab stays in view. The first index and position were noted above to restore the view
    // afterwards.
    RecycleAllItem();
    ClearAllTmpRecycledItem();
    pool->DestroyAllItem();
    PrepareTemplate(*entry->mItemPrefab, ClassOf<Item>());
    pool->Init(*entry, Content());
    if (hadItems) RefreshAllShownItemWithFirstIndexAndPos(firstIndex, firstPos);
}

}  // namespace Kavrin
