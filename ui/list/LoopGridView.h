// A grid of equal cells with a fixed number of columns or of rows, of which only the cells near the viewport exist.
//
// The four arrangements share one body: an "absolute" position is measured from the corner at which cell (0, 0) lies.
// So do the two fixed types: a "group" is a row when the columns are fixed, and else a column.
#pragma once

#include "platform/ui/layout/Padding.h"
#include "ui/list/LoopGridViewItem.h"
#include "ui/list/LoopView.h"

namespace Kavrin {

enum class GridItemArrangeType {
    TopLeftToBottomRight,
    BottomLeftToTopRight,
    TopRightToBottomLeft,
    BottomRightToTopLeft
};
enum class GridFixedType { ColumnCountFixed, RowCountFixed };
// The order of creation spread over frames: by rising index, or one item for each group in an update.
enum class ItemFrameLoadModeType { TopToBottom, LeftToRight };

struct RowColumnPair {
    static void Describe(Class<RowColumnPair>& type);

    int mRow = 0, mColumn = 0;

    // Columns count along the horizontal axis.
    int& operator[](int axis) { return axis == UI::HorizontalAxis ? mColumn : mRow; }
    int operator[](int axis) const { return axis == UI::HorizontalAxis ? mColumn : mRow; }
    friend bool operator==(RowColumnPair, RowColumnPair) = default;
};

struct LoopGridViewInitParam final : LoopViewInitParam {
    static void Describe(Class<LoopGridViewInitParam>& type);
    static Ref<LoopGridViewInitParam> CopyDefaultInitParam() { return New<LoopGridViewInitParam>(); }
};

// Replaces the grid's settings of the same names. A field that holds nothing is not applied.
struct LoopGridViewSettingParam final : Entity {
    static void Describe(Class<LoopGridViewSettingParam>& type);

    Value mItemSize, mPadding, mItemPadding, mGridFixedType, mFixedRowOrColumnCount;
};

class LoopGridView final : public LoopView {
public:
    using Item = LoopGridViewItem;
    // Gives the item for an index, or nothing.
    using Getter = Callback<Handle<Item>(LoopGridView&, int, bool)>;

    static void Describe(Class<LoopGridView>& type);

    // Once only. The first items come with the next update.
    void InitGridView(int itemTotalCount, Getter getter, const LoopGridViewSettingParam* settingParam = nullptr,
                      const LoopGridViewInitParam* initParam = nullptr);
    // A negative count is ignored.
    void SetListItemCount(int itemCount, bool resetPos) override;
    // The next update brings the cells.
    void MovePanelToItemByIndex(int itemIndex, float offsetX, float offsetY);
    void MovePanelToItemByRowColumn(int row, int column, float offsetX, float offsetY);

    // For the getter. Null when no template has that name.
    Item* NewListViewItem(std::string_view itemPrefabName);
    Ref<GridViewItemPrefabConfData> GetItemPrefabConfData(std::string_view prefabName) const;

    void RefreshAllShownItem() override;
    void RefreshAllShowItemWithoutRecycle(bool bReset) override;
    // These two call OnRefreshItemByIndex, and keep the item.
    void RefreshItemByItemIndex(int itemIndex) override;
    void RefreshItemByRowColumn(int row, int column, bool bReset);

    Item* GetShownItemByItemIndex(int itemIndex) const;
    Item* GetShownItemByRowColumn(int row, int column) const;
    int64_t GetItemIndexByRowColumn(int row, int column) const;
    // A negative index counts as 0.
    RowColumnPair GetRowColumnByItemIndex(int itemIndex) const;
    Vector2 GetItemAbsPos(int row, int column) const;
    Vector2 GetItemPos(int row, int column) const { return Vector2::Scale(GetItemAbsPos(row, column), Direction()); }
    int GetFixedRowOrColumnCount() const override { return mFixedRowOrColumnCount; }

    // A target that is not shown is dropped.
    void SetSnapTargetItemRowColumn(int row, int column);
    RowColumnPair CurSnapNearestItemRowColumn() const { return mCurSnapNearestItemRowColumn; }

    // After a change the next update builds the cells anew. A fixed count below 1 shows none.
    void SetGridFixedGroupCount(GridFixedType fixedType, int count);
    Vector2 ItemSize() const { return mItemSize; }
    void SetItemSize(Vector2 size);
    Vector2 ItemPadding() const { return mItemPadding; }
    void SetItemPadding(Vector2 padding);
    UI::Padding* Padding() const { return mPadding.Get(); }
    // Does nothing for the same object, even if that has been changed.
    void SetPadding(UI::Padding& padding);
    Vector2 ItemSizeWithPadding() const { return mItemSizeWithPadding; }
    void EnableItemFrameNew(bool bEnable, int frameNewCount, int frameLoadType) override;
    void SetItemFrameLoadType(int frameLoadType) override;

    // The single steps, for owners that change settings by hand.
    void UpdateFromSettingParam(const LoopGridViewSettingParam* param);
    void UpdateAllGridSetting();
    void UpdateStartEndPadding();
    void UpdateItemSize();
    void UpdateColumnRowCount();
    void UpdateContentSize();
    void VaildAndSetContainerPos();
    void ForceToCheckContentPos() { mNeedCheckContentPosLeftCount = std::max(mNeedCheckContentPosLeftCount, 1); }
    void UpdateGridViewContent();
    void FrameUpdateItems();
    void RecycleAllItem();

    std::vector<Ref<GridViewItemPrefabConfData>> mItemPrefabDataList;
    GridItemArrangeType mArrangeType = GridItemArrangeType::TopLeftToBottomRight;
    ItemFrameLoadModeType mItemFrameLoadType = ItemFrameLoadModeType::TopToBottom;

    Callback<void(UI::PointerEventData&)> mOnBeginDragAction, mOnDragingAction, mOnEndDragAction;
    Callback<void(LoopGridView&, Item&)> mOnSnapItemFinished;
    Callback<void(LoopGridView&)> mOnSnapNearestChanged;
    Callback<void(Item&)> mOnItemReturn;
    Callback<void(UI::Rect&, int, bool)> OnRefreshItemByIndex;
    Callback<void(LoopGridView&, Item&, int, bool)> mOnItemRefresh;

private:
    static constexpr const char* InvalidFixedCount = "mFixedRowOrColumnCount must be at least 1";

    // The cells that must exist, and the content's distance for which that holds.
    struct ItemRangeData {
        RowColumnPair min, max{-1, -1};
        Vector2 mCheckedPosition;
    };
    // How many items an update has created. Nothing when creation is not spread over frames.
    using Spent = std::optional<int>;

    // Throws before initialisation; false after one that failed.
    bool CanWork() const;
    void OnLayoutChanged();
    void OnDragStage(DragStage stage, UI::PointerEventData& eventData) override;

    // Geometry. Along the main axis lie the groups; along the cross axis, the places in a group.
    int MainAxis() const override;
    int CrossAxis() const { return 1 - MainAxis(); }
    RowColumnPair CellOf(int groupIndex, int place) const;
    int64_t IndexOf(RowColumnPair cell) const { return GetItemIndexByRowColumn(cell.mRow, cell.mColumn); }
    bool HasItem(int64_t itemIndex) const {
        return mFixedRowOrColumnCount > 0 && itemIndex >= 0 && itemIndex < mItemTotalCount;
    }
    // On each axis +1 when the cells grow upwards or to the right, and else -1.
    Vector2 Direction() const;
    Vector2 AtStart(Vector2 point) const override;
    Vector2 ToValidPosition(Vector2 position) const;
    Vector2 ValidContentPosition() const { return ToValidPosition(Content().AnchoredPosition()); }
    Vector2 Scrolled() const { return -Vector2::Scale(ValidContentPosition(), Direction()); }
    bool Scrolls(int axis) const;
    bool CanMove(int axis) const { return Scrolls(axis) && ScrollRange()[axis] > 0; }
    bool CanMoveAtAll() const;
    RowColumnPair GetCeilItemRowColumnAtGivenAbsPos(Vector2 position) const;

    // The shown cells.
    Items ShownItems() const override;
    Item* ShownItemOf(RowColumnPair cell) const { return GetShownItemByRowColumn(cell.mRow, cell.mColumn); }
    void NotifyReturned(LoopItem& item) override;
    void UpdateItems() override;
    GridItemGroup* FindGroup(int groupIndex) const;
    void UpdateCurFrameItemRangeData();
    void UpdateGroups();
    void FillGroups(Spent spent);
    void TrimGroup(GridItemGroup& group);
    void FillGroup(GridItemGroup& group, Spent& spent);
    bool ShowCell(GridItemGroup& group, int place);
    bool EndsGroupPass(int64_t itemIndex, Spent& spent);

    // Snapping.
    void UpdateSnapMove(bool immediate) override;
    Vector2 SnapFraction(Vector2 pivot) const;
    // Both as absolute positions.
    Vector2 ViewPortSnapPoint() const;
    Vector2 CellSnapPoint(RowColumnPair cell) const;
    void UpdateNearestCell();
    bool CanSnap() const;
    void UpdateCurSnapData();

    GridFixedType mGridFixedType = GridFixedType::ColumnCountFixed;
    int mFixedRowOrColumnCount = 0;
    Ref<UI::Padding> mPadding = New<UI::Padding>();
    // Unless both its sides are positive, the size is that of the first template.
    Vector2 mItemPadding, mItemSize;
    // Cells exist this far around the viewport.
    Vector2 mItemRecycleDistance{50, 50};
    bool mItemHidePositionEnable = false;
    Vector3 mItemHidePosition;
    bool mItemFrameNewEnable = false;
    int mItemFrameNewCount = 0;
    // Only carried: creation is spread over updates, not over time.
    float mItemFrameTickTime = 0.2f;

    Getter mOnGetItemByRowColumn;
    Vector2 mItemSizeWithPadding, mStartPadding, mEndPadding;
    RowColumnPair mCellCounts;
    bool mAwaitsValidFixedCount = false;
    // With consecutive indices.
    std::deque<Ref<GridItemGroup>> mItemGroupList;
    ItemRangeData mCurFrameItemRangeData;
    int mNeedCheckContentPosLeftCount = 1;
    // The highest index created so far. Cells up to it come back without a limit.
    int64_t mItemLastFrameNewIndex = -1;

    RowColumnPair mCurSnapNearestItemRowColumn, mSnapTarget;
    Vector2 mSnapNeedMoveDir, mLastSnapCheckPos;
};

}  // namespace Kavrin
