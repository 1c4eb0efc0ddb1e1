// The description, setting up, and the settings.
#include "ui/list/LoopGridView.h"

#include "platform/base/Console.h"
#include "platform/types/Class.h"

namespace Kavrin {
namespace {

// A screen's layout may take some frames to settle.
constexpr int FirstRangeChecks = 4;

// A value that holds nothing leaves the setting as it was, so a parameter object may set just some
// of the fields.
template <class T>
void TakeIfGiven(T& setting, const Value& value) {
    if (!value.IsNull()) setting = value.As<T>();
}

}  // namespace

ORVID_ENUM(GridItemArrangeType, "Kavrin.GridItemArrangeType", TopLeftToBottomRight, BottomLeftToTopRight,
           TopRightToBottomLeft, BottomRightToTopLeft);
ORVID_ENUM(GridFixedType, "Kavrin.GridFixedType", ColumnCountFixed, RowCountFixed);
ORVID_OPEN_ENUM(ItemFrameLoadModeType, "Kavrin.ItemFrameLoadModeType", TopToBottom, LeftToRight);
ORVID_CLASS(RowColumnPair, "Kavrin.RowColumnPair");
ORVID_CLASS(LoopGridViewInitParam, "Kavrin.LoopGridViewInitParam");
ORVID_CLASS(LoopGridViewSettingParam, "Kavrin.LoopGridViewSettingParam");
ORVID_CLASS(LoopGridView, "Kavrin.LoopGridView");

void RowColumnPair::Describe(Class<RowColumnPair>& type) {
    type.Field("mRow", &RowColumnPair::mRow, Stored | Scripted)
        .Field("mColumn", &RowColumnPair::mColumn, Stored | Scripted);
}

void LoopGridViewInitParam::Describe(Class<LoopGridViewInitParam>& type) {
    type.Base<LoopViewInitParam>().Constructor<>().StaticMethod("CopyDefaultInitParam", &CopyDefaultInitParam);
}

void LoopGridViewSettingParam::Describe(Class<LoopGridViewSettingParam>& type) {
    using Param = LoopGridViewSettingParam;
    // The fields are untyped values, and TakeIfGiven converts them to the type of the setting. A
    // conversion therefore happens when the object is applied to a grid, not when a field is
    // written.
    type.Constructor<>()
        .Field("mItemSize", &Param::mItemSize)
        .Field("mPadding", &Param::mPadding)
        .Field("mItemPadding", &Param::mItemPadding)
        .Field("mGridFixedType", &Param::mGridFixedType)
        .Field("mFixedRowOrColumnCount", &Param::mFixedRowOrColumnCount);
}

void LoopGridView::Describe(Class<LoopGridView>& type) {
    using View = LoopGridView;
    // This group registers members under their own names as Stored. Some of them appear once more
    // below, under the names without the prefix.
    type.Base<LoopView>()
        .Field("mItemPrefabDataList", &View::mItemPrefabDataList, Stored)
        .Field("mArrangeType", &View::mArrangeType, Stored)
        .Field("mGridFixedType", &View::mGridFixedType, Stored)
        .Field("mFixedRowOrColumnCount", &View::mFixedRowOrColumnCount, Stored)
        .Field("mPadding", &View::mPadding, Stored)
        .Field("mItemPadding", &View::mItemPadding, Stored)
        .Field("mItemSize", &View::mItemSize, Stored)
        .Field("mItemRecycleDistance", &View::mItemRecycleDistance, Stored)
        .Field("mItemHidePositionEnable", &View::mItemHidePositionEnable, Stored)
        .Field("mItemHidePosition", &View::mItemHidePosition, Stored)
        .Field("mItemFrameNewEnable", &View::mItemFrameNewEnable, Stored)
        .Field("mItemFrameNewCount", &View::mItemFrameNewCount, Stored)
        .Field("mItemFrameTickTime", &View::mItemFrameTickTime, Stored)
        .Field("mItemFrameLoadType", &View::mItemFrameLoadType, Stored);

    // ArrangeType, ItemFrameLoadType and ColumnCount write straight to the member and start no new
    // layout; after a change of arrangement UpdateAllGridSetting has to be called. ItemSize,
    // ItemPadding and Padding go through setters that do this themselves. ColumnCount is the
    // number of rows when the rows are fixed.
    type.Field("ArrangeType", &View::mArrangeType)
        .Field("ItemFrameLoadType", &View::mItemFrameLoadType)
        .Field("ColumnCount", &View::mFixedRowOrColumnCount)
        .Field("ItemPrefabDataList", &View::mItemPrefabDataList, Scripted | ReadOnly)
        .Field("mOnBeginDragAction", &View::mOnBeginDragAction)
        .Field("mOnDragingAction", &View::mOnDragingAction)
        .Field("mOnEndDragAction", &View::mOnEndDragAction)
        .Field("mOnSnapItemFinished", &View::mOnSnapItemFinished)
        .Field("mOnSnapNearestChanged", &View::mOnSnapNearestChanged)
        .Field("OnRefreshItemByIndex", &View::OnRefreshItemByIndex)
        .Field("OnItemReturn", &View::mOnItemReturn)
        .Field("OnItemRefresh", &View::mOnItemRefresh)
        .Property("ItemSize", &View::ItemSize, &View::SetItemSize)
        .Property("ItemPadding", &View::ItemPadding, &View::SetItemPadding)
        .Property("Padding", &View::Padding, &View::SetPadding)
        .Property("ItemSizeWithPadding", &View::ItemSizeWithPadding)
        .Property("CurSnapNearestItemRowColumn", &View::CurSnapNearestItemRowColumn);

    // The registered move methods may be called without offsets, which are then 0; in C++ both
    // have to be given. The single layout steps are registered too, and a caller has to keep the
    // order that UpdateAllGridSetting uses.
    type.Method("InitGridView", &View::InitGridView)
        .Method("MovePanelToItemByIndex", &View::MovePanelToItemByIndex, Defaults(0.0f, 0.0f))
        .Method("MovePanelToItemByRowColumn", &View::MovePanelToItemByRowColumn, Defaults(0.0f, 0.0f))
        .Method("NewListViewItem", &View::NewListViewItem)
        .Method("GetItemPrefabConfData", &View::GetItemPrefabConfData)
        .Method("RefreshItemByRowColumn", &View::RefreshItemByRowColumn)
        .Method("GetShownItemByItemIndex", &View::GetShownItemByItemIndex)
        .Method("GetShownItemByRowColumn", &View::GetShownItemByRowColumn)
        .Method("GetItemIndexByRowColumn", &View::GetItemIndexByRowColumn)
        .Method("GetRowColumnByItemIndex", &View::GetRowColumnByItemIndex)
        .Method("GetItemAbsPos", &View::GetItemAbsPos)
        .Method("GetItemPos", &View::GetItemPos)
        .Method("SetSnapTargetItemRowColumn", &View::SetSnapTargetItemRowColumn)
        .Method("SetGridFixedGroupCount", &View::SetGridFixedGroupCount)
        .Method("SetItemSize", &View::SetItemSize)
        .Method("SetItemPadding", &View::SetItemPadding)
        .Method("SetPadding", &View::SetPadding)
        .Method("UpdateFromSettingParam", &View::UpdateFromSettingParam)
        .Method("UpdateAllGridSetting", &View::UpdateAllGridSetting)
        .Method("UpdateStartEndPadding", &View::UpdateStartEndPadding)
        .Method("UpdateItemSize", &View::UpdateItemSize)
        .Method("UpdateColumnRowCount", &View::UpdateColumnRowCount)
        .Method("UpdateContentSize", &View::UpdateContentSize)
        .Method("VaildAndSetContainerPos", &View::VaildAndSetContainerPos)
        .Method("ForceToCheckContentPos", &View::ForceToCheckContentPos)
        .Method("UpdateGridViewContent", &View::UpdateGridViewContent)
        .Method("FrameUpdateItems", &View::FrameUpdateItems)
        .Method("RecycleAllItem", &View::RecycleAllItem)
        .Method("ClearAllTmpRecycledItem", &View::ClearAllTmpRecycledItem);
}

// Settings are taken first, then the scroll view is bound, then the pools are made, and only then
// is the layout computed. Nothing is fetched here: the getter is first called from an update.
void LoopGridView::InitGridView(int itemTotalCount, Getter getter, const LoopGridViewSettingParam* settingParam,
                                const LoopGridViewInitParam* initParam) {
    // The flag is set before anything can fail, so a second call is refused even after a first one
    // that did not succeed.
    if (std::exchange(mListViewInited, true))
        return Console::LogError("LoopGridView.InitListView method can be called only once.");
    // Only reported: the count is raised to 0 further down, and the grid starts out empty.
    if (itemTotalCount < 0) Console::LogError("itemTotalCount is  < 0");
    UpdateFromSettingParam(settingParam);
    if (initParam) TakeInitParam(*initParam);
    // Without a scroll view the pools, the getter and the layout are left out. CanWork then
    // returns false, and the other methods do nothing.
    if (!BindScrollView()) return;

    for (const int axis : {UI::HorizontalAxis, UI::VerticalAxis}) {
        // Snapping is looked at only once here, so a scrollbar is not listened to if snapping is
        // switched on later.
        if (mItemSnapEnable && Scrolls(axis)) ListenToScrollbar(axis);
    }
    AnchorViewPortAndContent();
    const auto hidePosition = mItemHidePositionEnable ? std::optional(mItemHidePosition) : std::nullopt;
    // Runs over a copy of the list, so a change to mItemPrefabDataList during the loop does not
    // invalidate it.
    for (const Ref<GridViewItemPrefabConfData>& entry : std::vector(mItemPrefabDataList)) {
        AddPool(entry, ClassOf<Item>(), std::make_unique<GridItemPool>(hidePosition));
    }

    mOnGetItemByRowColumn = std::move(getter);
    // Forces a new range in each of the first updates, even if nothing has moved. The layout step
    // below asks for at least one check and so leaves this higher number alone.
    mNeedCheckContentPosLeftCount = FirstRangeChecks;
    mItemTotalCount = std::max(itemTotalCount, 0);
    UpdateAllGridSetting();
}

bool LoopGridView::CanWork() const {
    if (!mListViewInited) CheckBound();
    return IsBound();
}

// Only writes the members. On a grid that is already running, UpdateAllGridSetting has to follow
// before the new values have their full effect.
void LoopGridView::UpdateFromSettingParam(const LoopGridViewSettingParam* param) {
    if (!param) return;
    TakeIfGiven(mItemSize, param->mItemSize);
    TakeIfGiven(mPadding, param->mPadding);
    TakeIfGiven(mItemPadding, param->mItemPadding);
    TakeIfGiven(mGridFixedType, param->mGridFixedType);
    TakeIfGiven(mFixedRowOrColumnCount, param->mFixedRowOrColumnCount);
}

void LoopGridView::SetGridFixedGroupCount(GridFixedType fixedType, int count) {
    // Unchanged values return early, as the rebuild would send all shown items back for nothing.
    if (fixedType == mGridFixedType && count == mFixedRowOrColumnCount) return;
    mGridFixedType = fixedType;
    mFixedRowOrColumnCount = count;
    OnLayoutChanged();
}

// A size with a side that is not positive makes UpdateItemSize fall back to the first template's
// size.
void LoopGridView::SetItemSize(Vector2 size) {
    if (size == mItemSize) return;
    mItemSize = size;
    OnLayoutChanged();
}

void LoopGridView::SetItemPadding(Vector2 padding) {
    if (padding == mItemPadding) return;
    mItemPadding = padding;
    OnLayoutChanged();
}

void LoopGridView::SetPadding(UI::Padding& padding) {
    if (mPadding == &padding) return;
    // The sides are read only in UpdateStartEndPadding, so a later change within the object shows
    // when that runs again.
    mPadding = padding;
    OnLayoutChanged();
}

void LoopGridView::OnLayoutChanged() {
    // Before the scroll view is bound a setter just stores its value, and InitGridView computes
    // the layout from it.
    if (!IsBound()) return;
    UpdateAllGridSetting();
    // Items get their position only when their cell is filled, so those shown would stay at their
    // old places. They all go back, and the next update fetches them anew, with the range check
    // that UpdateAllGridSetting has asked for.
    RecycleAllItem();
}

// The layout does not depend on these settings, so shown items stay and the next update goes on
// with the new values. The highest index created so far is kept as well.
void LoopGridView::EnableItemFrameNew(bool bEnable, int frameNewCount, int frameLoadType) {
    mItemFrameNewEnable = bEnable;
    mItemFrameNewCount = frameNewCount;
    SetItemFrameLoadType(frameLoadType);
}

// The number is not checked. EndsGroupPass treats whatever is not LeftToRight as TopToBottom.
void LoopGridView::SetItemFrameLoadType(int frameLoadType) {
    mItemFrameLoadType = static_cast<ItemFrameLoadModeType>(frameLoadType);
}

LoopGridView::Item* LoopGridView::NewListViewItem(std::string_view itemPrefabName) {
    // The cast also gives null for an item of another class, so the parent is set only on an item
    // that belongs in a grid.
    auto* item = dynamic_cast<Item*>(TakeFromPool(itemPrefabName));
    if (item) item->mParentGridView = this;
    return item;
}

Ref<GridViewItemPrefabConfData> LoopGridView::GetItemPrefabConfData(std::string_view prefabName) const {
    return FindEntry(mItemPrefabDataList, prefabName);
}

// A stage that is neither Begin nor Move goes to the end action.
void LoopGridView::OnDragStage(DragStage stage, UI::PointerEventData& eventData) {
    (stage == DragStage::Begin  ? mOnBeginDragAction
     : stage == DragStage::Move ? mOnDragingAction
                                : mOnEndDragAction)(eventData);
}

}  // namespace Kavrin
