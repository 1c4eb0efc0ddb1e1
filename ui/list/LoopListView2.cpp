// The description, setting up, and what the owner asks about the shown items.
#include "ui/list/LoopListView2.h"

#include "platform/base/Console.h"
#include "platform/types/Class.h"

namespace Kavrin {

// The order of the values matters, not just their names: IsVertList counts everything up to
// BottomToTop as vertical, so a new arrangement has to go on the proper side of that value.
ORVID_ENUM(ListItemArrangeType, "Kavrin.ListItemArrangeType", TopToBottom, BottomToTop, LeftToRight, RightToLeft);
// GetItemCornerPosInViewPort uses the value directly as an index into WorldCorners, so reordering
// these would silently give another corner.
ORVID_ENUM(ItemCornerEnum, "Kavrin.ItemCornerEnum", LeftBottom, LeftTop, RightTop, RightBottom);
ORVID_CLASS(LoopListViewInitParam, "Kavrin.LoopListViewInitParam");
ORVID_CLASS(LoopListView2, "Kavrin.LoopListView2");

void LoopListViewInitParam::Describe(Class<LoopListViewInitParam>& type) {
    using Param = LoopListViewInitParam;
    type.Base<LoopViewInitParam>()
        .Constructor<>()
        .StaticMethod("CopyDefaultInitParam", &CopyDefaultInitParam)
        .Field("mDistanceForRecycle0", &Param::mDistanceForRecycle0)
        .Field("mDistanceForNew0", &Param::mDistanceForNew0)
        .Field("mDistanceForRecycle1", &Param::mDistanceForRecycle1)
        .Field("mDistanceForNew1", &Param::mDistanceForNew1)
        .Field("mItemDefaultWithPaddingSize", &Param::mItemDefaultWithPaddingSize);
}

void LoopListView2::Describe(Class<LoopListView2>& type) {
    using View = LoopListView2;
    // Several members are registered twice, here with Stored under the field's own name and again
    // below under a second name. Someone who renames a member has both strings to consider.
    type.Base<LoopView>()
        .Field("mItemPrefabDataList", &View::mItemPrefabDataList, Stored)
        .Field("mArrangeType", &View::mArrangeType, Stored)
        .Field("mSupportScrollBar", &View::mSupportScrollBar, Stored)
        .Field("mSnapMoveDefaultMaxAbsVec", &View::mSnapMoveDefaultMaxAbsVec, Stored)
        .Field("mDistanceForRecycle0", &View::mDistanceForRecycle0, Stored)
        .Field("mDistanceForNew0", &View::mDistanceForNew0, Stored)
        .Field("mDistanceForRecycle1", &View::mDistanceForRecycle1, Stored)
        .Field("mDistanceForNew1", &View::mDistanceForNew1, Stored)
        .Field("mItemDefaultWithPaddingSize", &View::mItemDefaultWithPaddingSize, Stored);

    type.Field("ArrangeType", &View::mArrangeType)
        .Field("SnapMoveDefaultMaxAbsVec", &View::mSnapMoveDefaultMaxAbsVec)
        .Field("ItemPrefabDataList", &View::mItemPrefabDataList, Scripted | ReadOnly)
        .Field("OnListViewStart", &View::OnListViewStart)
        .Field("OnItemRefresh", &View::mOnItemRefresh)
        .Field("OnItemReturn", &View::mOnItemReturn)
        .Field("OnReachHead", &View::mOnReachHead)
        .Field("OnReachTail", &View::mOnReachTail)
        .Field("mOnBeginDragAction", &View::mOnBeginDragAction)
        .Field("mOnDragingAction", &View::mOnDragingAction)
        .Field("mOnEndDragAction", &View::mOnEndDragAction)
        .Field("mOnSnapItemFinished", &View::mOnSnapItemFinished)
        .Field("mOnSnapNearestChanged", &View::mOnSnapNearestChanged)
        .Property("SupportScrollBar", &View::SupportScrollBar, &View::SetSupportScrollBar)
        .Property("ItemList", &View::ItemList)
        .Property("IsVertList", &View::IsVertList)
        .Property("ShownItemCount", &View::ShownItemCount)
        .Property("ViewPortSize", &View::ViewPortSize)
        .Property("CurSnapNearestItemIndex", &View::CurSnapNearestItemIndex);

    // Defaults supplies the trailing arguments that a caller by name leaves out. For ResetListView
    // and MovePanelToItemIndex the default exists only here, while the -1 of
    // SetSnapTargetItemIndex repeats the one in the header and has to stay equal to it.
    type.Method("InitListView", &View::InitListView)
        .Method("ResetListView", &View::ResetListView, Defaults(true))
        .Method("MovePanelToItemIndex", &View::MovePanelToItemIndex, Defaults(0.0f))
        .Method("UpdateListView", &View::UpdateListView)
        .Method("NewListViewItem", &View::NewListViewItem)
        .Method("GetItemPrefabConfData", &View::GetItemPrefabConfData)
        .Method("OnItemPrefabChanged", &View::OnItemPrefabChanged)
        .Method("RefreshAllShownItemWithFirstIndex", &View::RefreshAllShownItemWithFirstIndex)
        .Method("RefreshAllShownItemWithFirstIndexAndPos", &View::RefreshAllShownItemWithFirstIndexAndPos)
        .Method("OnItemSizeChanged", &View::OnItemSizeChanged)
        .Method("GetShownItemByItemIndex", &View::GetShownItemByItemIndex)
        .Method("GetShownItemNearestItemIndex", &View::GetShownItemNearestItemIndex)
        .Method("GetShownItemByIndex", &View::GetShownItemByIndex)
        .Method("GetShownItemByIndexWithoutCheck", &View::GetShownItemByIndexWithoutCheck)
        .Method("GetIndexInShownItemList", &View::GetIndexInShownItemList)
        .Method("DoActionForEachShownItem", &View::DoActionForEachShownItem)
        .Method("GetItemCornerPosInViewPort", &View::GetItemCornerPosInViewPort)
        .Method("SetSnapTargetItemIndex", &View::SetSnapTargetItemIndex, Defaults(-1.0f))
        .Method("UpdateAllShownItemSnapData", &View::UpdateAllShownItemSnapData);
}

// Without a scroll view this returns early, with the parameters taken over but no pools made and
// the list not marked as initialised. Otherwise the pools come first, then the old items go back,
// and only then are the getter and the count replaced.
void LoopListView2::InitListView(int itemTotalCount, Getter getter, const LoopListViewInitParam* initParam) {
    if (initParam) TakeListParam(*initParam);
    if (!BindScrollView()) return;
    // An item must be allowed to lie further out than the point up to which items are created, or
    // a new one could be returned straight away. With 300 and 200 there is a band of 100 in which
    // nothing changes. A violation is only logged, and the set-up goes on.
    if (mDistanceForRecycle0 <= mDistanceForNew0)
        Console::LogError("mDistanceForRecycle0 should be bigger than mDistanceForNew0");
    if (mDistanceForRecycle1 <= mDistanceForNew1)
        Console::LogError("mDistanceForRecycle1 should be bigger than mDistanceForNew1");

    Scroller().m_Horizontal = !IsVertList();
    Scroller().m_Vertical = IsVertList();
    ListenToScrollbar(MainAxis());
    AnchorViewPortAndContent();
    // The loop runs over a copy, so a change to mItemPrefabDataList while a pool is being made
    // cannot invalidate the iteration.
    for (const Ref<ItemPrefabConfData>& entry : std::vector(mItemPrefabDataList)) {
        AddPool(entry, ClassOf<Item>(), std::make_unique<ItemPool>());
    }

    // The exchange marks the list as initialised and yields the earlier state in one step. A
    // second call is reported but still carried out: the items are recycled and the getter and
    // count replaced.
    if (std::exchange(mListViewInited, true))
        Console::LogError("LoopListView2.InitListView method can be called only once.");
    RecycleAllItem();
    mOnGetItemByIndex = std::move(getter);
    ResetListView(true);
    // The index is built anew with the default size, which TakeListParam may have just changed,
    // and must exist before StoreCount gives it the number of items. The content size comes last,
    // since it is computed from what these steps leave behind.
    mItemPosMgr = ItemPosMgr(mItemDefaultWithPaddingSize);
    mItemTotalCount = 0;
    StoreCount(itemTotalCount);
    mReadyEnds = {};
    UpdateContentSize();
}

void LoopListView2::TakeListParam(const LoopListViewInitParam& initParam) {
    TakeInitParam(initParam);
    mDistanceForRecycle0 = initParam.mDistanceForRecycle0;
    mDistanceForNew0 = initParam.mDistanceForNew0;
    mDistanceForRecycle1 = initParam.mDistanceForRecycle1;
    mDistanceForNew1 = initParam.mDistanceForNew1;
    mItemDefaultWithPaddingSize = initParam.mItemDefaultWithPaddingSize;
}

// A negative count clears the scrollbar support before the position index is sized. So 50 with
// support gives the index 50 entries, while -1 gives it 0 and makes IsEndless true. A later count
// of 0 or more does not switch the support on again.
void LoopListView2::StoreCount(int itemCount) {
    if (itemCount < 0) mSupportScrollBar = false;
    mItemPosMgr.SetItemMaxCount(mSupportScrollBar ? itemCount : 0);
    mItemTotalCount = itemCount;
}

// The first branch covers every case that needs no rebuilding. False clears the flag, and true
// leaves it as it is, which is right both for a list that has the support already and for an
// endless one, which cannot gain it.
void LoopListView2::SetSupportScrollBar(bool value) {
    if (!value || mSupportScrollBar || IsEndless()) {
        mSupportScrollBar &= value;
        return;
    }
    // The position index has not been kept up meanwhile.
    mItemPosMgr.SetItemMaxCount(mItemTotalCount);
    mSupportScrollBar = true;
    if (!HasShownItems()) return;
    // The index has just been given its full count, so the real sizes of the shown items are
    // entered before the layout is done again.
    for (const Handle<Item>& item : mItemList) StoreSize(*item);
    LayOut();
}

// With false the content keeps its scroll position. Either way a new search for the snap item is
// requested.
void LoopListView2::ResetListView(bool resetPos) {
    if (resetPos) Content().SetAnchoredPosition3D({});
    ForceSnapUpdateCheck();
}

// The result is null both when no pool has the name and when the pooled component is of another
// class. The parent is set on every take, because the item's size and edges are read through it.
LoopListView2::Item* LoopListView2::NewListViewItem(std::string_view itemPrefabName) {
    auto* item = dynamic_cast<Item*>(TakeFromPool(itemPrefabName));
    if (item) item->mParentListView = this;
    return item;
}

Ref<ItemPrefabConfData> LoopListView2::GetItemPrefabConfData(std::string_view prefabName) const {
    return FindEntry(mItemPrefabDataList, prefabName);
}

// The search is linear, which suits the few items that are shown, and it passes over handles that
// have become empty.
LoopListView2::Item* LoopListView2::GetShownItemByItemIndex(int itemIndex) const {
    const auto hasIndex = [&](const Handle<Item>& item) { return item && item->mItemIndex == itemIndex; };
    const auto found = std::ranges::find_if(mItemList, hasIndex);
    return found == mItemList.end() ? nullptr : found->Get();
}

// This relies on the shown items being in index order. With 5 to 9 shown, 12 gives item 9 and 2
// gives item 5. The check at the start matters because ItemAt reads the front and back of the
// deque, which an empty one does not have.
LoopListView2::Item* LoopListView2::GetShownItemNearestItemIndex(int itemIndex) {
    if (!HasShownItems()) return nullptr;
    return GetShownItemByItemIndex(Clamp(itemIndex, ItemAt(Head).mItemIndex, ItemAt(Tail).mItemIndex));
}

LoopListView2::Item* LoopListView2::GetShownItemByIndex(int index) const {
    return index >= 0 && index < ShownItemCount() ? mItemList[index].Get() : nullptr;
}

// A null item is ruled out separately, since it could otherwise match an empty handle in the list.
int LoopListView2::GetIndexInShownItemList(const Item* item) const {
    const auto found = std::find(mItemList.begin(), mItemList.end(), item);
    return item && found != mItemList.end() ? static_cast<int>(found - mItemList.begin()) : -1;
}

// ItemList gives a copy, so the action may change the shown items while the loop runs. Each handle
// is tested just before its turn, and items added by the action are not visited.
void LoopListView2::DoActionForEachShownItem(const Callback<void(Item&, Value)>& action, const Value& param) const {
    for (const Handle<Item>& item : ItemList()) {
        if (item) action(*item, param);
    }
}

// The corner is read in world space and then converted to the viewport's local space, so the
// result already includes the scrolling.
Vector3 LoopListView2::GetItemCornerPosInViewPort(const Item& item, ItemCornerEnum corner) const {
    return ViewPort().InverseTransformPoint(item.CachedRectTransform().WorldCorners()[static_cast<int>(corner)]);
}

// LoopView calls this only for the left button, after it has updated its own drag and snap state.
// The stored data is replaced, or dropped at the end of a drag, before the owner's callback runs.
void LoopListView2::OnDragStage(DragStage stage, UI::PointerEventData& eventData) {
    // A copy, as the event system goes on changing its own.
    mPointerEventData = stage == DragStage::End ? nullptr : New<UI::PointerEventData>(eventData);
    (stage == DragStage::Begin ? mOnBeginDragAction : stage == DragStage::Move ? mOnDragingAction : mOnEndDragAction)();
}

}  // namespace Kavrin
