// A list of any length, or an endless one, of which only the items near the viewport exist. Items may differ in size.
//
// The four arrangements share one body: a "distance" is measured along the list's axis, in the direction in which the
// indices grow. The head is the end at which item 0 lies.
#pragma once

#include <deque>

#include "ui/list/ItemPosMgr.h"
#include "ui/list/LoopListViewItem2.h"
#include "ui/list/LoopView.h"

namespace Kavrin {

enum class ListItemArrangeType { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
enum class ItemCornerEnum { LeftBottom, LeftTop, RightTop, RightBottom };

struct LoopListViewInitParam final : LoopViewInitParam {
    static void Describe(Class<LoopListViewInitParam>& type);
    static Ref<LoopListViewInitParam> CopyDefaultInitParam() { return New<LoopListViewInitParam>(); }

    // How far beyond the viewport an item is returned, and how far items must reach: 0 at the head, 1 at the tail.
    float mDistanceForRecycle0 = 300, mDistanceForNew0 = 200;
    float mDistanceForRecycle1 = 300, mDistanceForNew1 = 200;
    // Assumed for an item that has never been shown.
    float mItemDefaultWithPaddingSize = 20;
};

class LoopListView2 final : public LoopView {
public:
    using Item = LoopListViewItem2;
    // Gives the item for an index, or nothing. The flag tells that it replaces one shown for the same index.
    using Getter = Callback<Handle<Item>(LoopListView2&, int, bool)>;

    static void Describe(Class<LoopListView2>& type);

    // A negative count makes the list endless in both directions, and switches the scrollbar support off.
    void InitListView(int itemTotalCount, Getter getter, const LoopListViewInitParam* initParam = nullptr);
    void SetListItemCount(int itemCount, bool resetPos) override;
    void ResetListView(bool resetPos);
    // Puts the item's leading edge that far into the viewport, as far as the list's ends allow.
    void MovePanelToItemIndex(int itemIndex, float offset);
    void UpdateListView(float distanceForRecycle0, float distanceForRecycle1, float distanceForNew0,
                        float distanceForNew1);

    // For the getter. Null when no template has that name.
    Item* NewListViewItem(std::string_view itemPrefabName);
    Ref<ItemPrefabConfData> GetItemPrefabConfData(std::string_view prefabName) const;
    // Makes that template's items anew from its entry.
    void OnItemPrefabChanged(std::string_view prefabName);

    void RefreshAllShownItem() override;
    void RefreshAllShownItemWithFirstIndex(int firstItemIndex);
    void RefreshAllShownItemWithFirstIndexAndPos(int firstItemIndex, Vector3 pos);
    void RefreshItemByItemIndex(int itemIndex) override;
    void RefreshAllShowItemWithoutRecycle(bool bReset) override;
    void OnItemSizeChanged(int itemIndex);

    // The shown items, in the order of their indices.
    std::vector<Handle<Item>> ItemList() const { return {mItemList.begin(), mItemList.end()}; }
    int ShownItemCount() const { return static_cast<int>(mItemList.size()); }
    Item* GetShownItemByItemIndex(int itemIndex) const;
    // The first or the last shown item for an index outside them.
    Item* GetShownItemNearestItemIndex(int itemIndex);
    // By position among the shown items. Out of range the first gives null and the second throws.
    Item* GetShownItemByIndex(int index) const;
    Item* GetShownItemByIndexWithoutCheck(int index) const { return At(mItemList, index).Get(); }
    // -1 when it is not shown.
    int GetIndexInShownItemList(const Item* item) const;
    void DoActionForEachShownItem(const Callback<void(Item&, Value)>& action, const Value& param) const;
    Vector3 GetItemCornerPosInViewPort(const Item& item, ItemCornerEnum corner) const;

    // A speed of 0 or less means mSnapMoveDefaultMaxAbsVec.
    void SetSnapTargetItemIndex(int itemIndex, float moveMaxAbsVec = -1);
    // Sets each shown item's distance from the viewport's snap point.
    void UpdateAllShownItemSnapData();
    int CurSnapNearestItemIndex() const { return mCurSnapNearestItemIndex; }

    bool IsVertList() const { return mArrangeType <= ListItemArrangeType::BottomToTop; }
    int MainAxis() const override { return IsVertList() ? UI::VerticalAxis : UI::HorizontalAxis; }
    // +1 when the indices grow upwards or to the right, and else -1.
    float Direction() const;
    float ViewPortSize() const { return ViewPort().Size()[MainAxis()]; }
    int GetFixedRowOrColumnCount() const override { return 1; }
    // With it the content is as long as the whole list; without, only as long as the shown items.
    bool SupportScrollBar() const { return mSupportScrollBar; }
    void SetSupportScrollBar(bool value);

    std::vector<Ref<ItemPrefabConfData>> mItemPrefabDataList;
    ListItemArrangeType mArrangeType = ListItemArrangeType::TopToBottom;
    float mSnapMoveDefaultMaxAbsVec = 3400;

    Callback<void(LoopListView2&)> OnListViewStart;
    Callback<void(LoopListView2&, Item&, int, bool)> mOnItemRefresh;
    Callback<void(Item&)> mOnItemReturn;
    // True when that end's item is fetched and again when it is placed; false when it is returned.
    Callback<void(bool)> mOnReachHead, mOnReachTail;
    Callback<void()> mOnBeginDragAction, mOnDragingAction, mOnEndDragAction;
    Callback<void(LoopListView2&, Item&)> mOnSnapItemFinished, mOnSnapNearestChanged;

private:
    enum End { Head, Tail };

    // The outermost index that is known to have an item, and whether one may lie beyond it.
    struct ReadyEnd {
        int index = 0;
        bool needsCheck = true;
    };
    // Two distances from the viewport's leading edge.
    struct Span {
        float start, end;
    };

    void Start() override { OnListViewStart(*this); }
    Vector2 AtStart(Vector2 point) const override;
    void TakeListParam(const LoopListViewInitParam& initParam);
    void StoreCount(int itemCount);
    bool IsEndless() const { return mItemTotalCount < 0; }
    bool IsLastIndex(int itemIndex) const { return mItemTotalCount > 0 && itemIndex == mItemTotalCount - 1; }
    bool MayHaveItem(int64_t itemIndex) const;
    void OnDragStage(DragStage stage, UI::PointerEventData& eventData) override;

    // Geometry.
    float Scrolled() const { return -Direction() * Content().AnchoredPosition()[MainAxis()]; }
    void ScrollTo(float distance) const;
    float DistanceOf(const Item& item) const;
    void Place(Item& item, float distance) const;
    void PlaceBeside(Item& item, const Item* neighbour) const;
    float SizeOf(const Item& item) const { return item.CachedRectTransform().Size()[MainAxis()]; }
    Span SpanOf(const Item& item) const;
    void StoreSize(const Item& item);
    float GetContentPanelSize() const;
    void UpdateContentSize() const { SetContentSize(MainAxis(), GetContentPanelSize()); }
    void CheckIfNeedUpdataItemPos();
    void UpdateAllShownItemsPos();
    void ResumeDrag();
    void LayOut();
    void AdjustPanelPos();

    // The window of shown items.
    bool HasShownItems();
    Item& ItemAt(End end) const { return end == Head ? *mItemList.front() : *mItemList.back(); }
    Items ShownItems() const override { return {mItemList.begin(), mItemList.end()}; }
    void NotifyReturned(LoopItem& item) override;
    void RecycleAllItem();
    void ReturnItemsAfterGap();
    Item* GetNewItemByIndex(int64_t itemIndex, bool bReset);
    bool Admit(Item& item);
    bool ShowItem(int64_t itemIndex, float distance, bool bReset = false);
    void Refill(int firstItemIndex, int count, float distance);
    void CheckReachHeadTail(int itemIndex, bool isIn) const;
    void UpdateItems() override;
    void UpdateWindow();
    // Each of these makes at most one change, and tells whether it did.
    bool ShowFirstItem();
    bool ReturnItemBeyond(End end, float distance);
    bool GrowTowards(End end, float distance);

    // Snapping.
    void UpdateSnapMove(bool immediate) override { StepSnap(immediate, false); }
    void StepSnap(bool immediate, bool forcesNotification);
    float SnapDistanceOf(const Item& item) const;
    void UpdateNearestItem(bool forcesNotification);
    bool CanSnap() const;
    void UpdateCurSnapData();
    void AimAt(const Item& item);
    float NextSnapValue();

    bool mSupportScrollBar = true;
    float mDistanceForRecycle0 = 300, mDistanceForNew0 = 200;
    float mDistanceForRecycle1 = 300, mDistanceForNew1 = 200;
    float mItemDefaultWithPaddingSize = 20;

    Getter mOnGetItemByIndex;
    std::deque<Handle<Item>> mItemList;
    std::array<ReadyEnd, 2> mReadyEnds;
    ItemPosMgr mItemPosMgr;
    // The highest item ever sized: the content leaves its padding out.
    int mLastItemIndex = 0;
    float mLastItemPadding = 0;

    Ref<UI::PointerEventData> mPointerEventData;
    Vector2 mLastFrameContainerPos, mAdjustedVec;
    bool mNeedAdjustVec = false;

    int mCurSnapNearestItemIndex = -1;
    int mSnapTargetIndex = 0;
    // The item that the snap is moving to, which stands in for a target that is not shown yet.
    int mTempTargetIndex = -1;
    float mMoveMaxAbsVec = -1;
    float mLastSnapCheckPos = 0;
};

}  // namespace Kavrin
