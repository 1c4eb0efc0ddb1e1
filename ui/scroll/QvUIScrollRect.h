// The recycling list. Of its `dataTotalCount` entries only those near the viewport have an item, which a script draws.
// While the content moves, whole lines (one item, or one row or column of a grid) come from a pool and go back to it.
//
// The window runs from the head up to, and without, the tail: the content's children are the items of those data
// positions, in order. A range is a length along the main axis. That holds whatever a callback does: the children
// change before any script is told, and an operation gives up once a script has refreshed, cleared or destroyed the
// list.
#pragma once

#include <optional>

#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/LineLayoutGroup.h"
#include "ui/scroll/ScrollParts.h"
#include "ui/scroll/UScrollRect.h"

namespace Morvane {

class QvUIScrollRect : public UScrollRect {
public:
    enum class FromHeadTail { None, Head, Tail };
    enum class RefreshTo { Top, Bottom, Custom, Solid };
    enum class ScrollTo { None, Top, Bottom, Line, AnchorTop, AnchorCenter, AnchorBottom };

    using OnItemDraw = Callback<void(UI::Rect&, int dataPos, FromHeadTail, bool bReset)>;
    using OnItemReturn = Callback<void(UI::Rect&, int dataPos)>;
    using OnItemReachHead = Callback<void(bool bIn)>;
    using OnItemReachTail = Callback<void(bool bIn)>;
    // The range is 1 in the middle of the viewport, and 0 from one viewport's length away.
    using OnCenterModeLateUpdate = Callback<void(UI::Rect&, int centerDataPos, float range)>;
    using OnCenterModeSelChange = Callback<void(UI::Rect*, int centerDataPos)>;

    static void Describe(Class<QvUIScrollRect>& type);

    // Set-up and geometry.
    void Initialize(int poolSize);
    void CheckUpdateIsHorizontal();
    void CheckUpdateHV();
    void SetDisableHV(bool value);
    void DoDisableHV() { SetDisableHV(!_disableHV); }
    bool IsValidContentAnchorPivot() const;
    int GetConstrainCount() const;
    float GetItemSpacing() const;
    // Without an item, the entry is drawn on the hidden measuring copy.
    float GetItemRange(UI::Rect* item, int dataPos, bool bWithSpacing);
    // How the content moves when a line of that range is added at the head.
    Vector2 GetItemOffset(float itemRangeMax) const { return OffsetOn(MainAxis(), itemRangeMax); }
    // The zero box for an entry that is not drawn.
    Bounds GetItemBounds(int dataPos);
    bool IsItemInViewBounds(int dataPos);
    void SetNormalizedPosition(float value, int axis) override;

    // The window. The two setters notify, and draw nothing.
    int DataPosHead() const { return _dataPosHead; }
    void SetDataPosHead(int value);
    int DataPosTail() const { return _dataPosTail; }
    void SetDataPosTail(int value);
    UI::Rect* GetItemByPos(int dataPos) const;
    // -1 for a name without a closing brace.
    int GetDataPosByItemName(std::string_view itemName) const;
    void DrawItemByPos(int dataPos);
    void DrawItemAll();
    void ClearItemList();
    void AddItemByDataPos(int dataPos);
    void RemoveItemByDataPos(int dataPos);

    // Lines. These four give the line's range, or 0 when nothing changed.
    float InsertItemLineToHead();
    float InsertItemLineToTail();
    float RemoveItemLineFromHead();
    float RemoveItemLineFromTail();
    void UpdateItemOverflowRange(float itemRange);
    bool UpdateItemsH(Bounds viewBounds, Bounds contentBounds);
    bool UpdateItemsV(Bounds viewBounds, Bounds contentBounds);

    // Refreshing.
    void RefreshToTarget() { DoRefreshToTarget(refreshMode, refreshCustom, refreshScrollMode); }
    void DoRefreshToTarget(RefreshTo toMode, int toCustom, ScrollTo toScrollMode);
    // Draws the first or the last page on the items that are there.
    void RefreshSimpleScroll(RefreshTo toMode);
    int GetDataPosOnFirstPageFirst();
    int GetDataPosOnLastPageFirst();
    int GetDataPosOnCurrentFirst();
    int GetDataPosOfFirstCol(int dataPos, int constraintCnt) const;
    int GetDataPosOfLastCol(int dataPos, int constraintCnt) const;

    // Scrolling to an entry, and the centre mode.
    void ScrollToTarget() { DoScrollToTarget(scrollMode, scrollCustom); }
    void DoScrollToTarget(ScrollTo toMode, int toCustom);
    void StopMovement() override;
    void SetCenterMode(bool value);
    void CenterMode_OnLateUpdate();
    void CenterMode_OnEndDrag();
    float GetItemBoundsCenterOffset(int dataPos);
    int GetDataPosOfCenterNearest();

    // Sample mode: a preview with generated items.
    void TestMode();
    void TestCreateTemplate();
    UI::Rect& TestAddChildItem(UI::Rect& rectTransParent, int pos);
    UI::Rect& TestAddRectTransformAnchorTopLeft(SceneObject& go);
    UI::Rect& TestAddRectTransformAnchorStretch(SceneObject& go);
    void TestOnDrawItem(UI::Rect& rectTrans, int dataPos);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override { BeginAfresh(); }
    void OnEndDrag(UI::PointerEventData& eventData) override;

    static std::string ITEM_NAME, ITEM_TEMPLATE_NAME, HIDE_TEMPLATE_NAME, ITEM_POOL_NAME, ITEM_ROOT_NAME;
    static std::string TEST_TEMPLATE_NAME, TEST_HIDE_TEMPLATE_NAME;

    OnItemDraw onItemDraw;
    OnItemReturn onItemReturn;
    OnItemReachHead onItemReachHead;
    // True while the tail is dataTotalCount - 1, so with one entry left to draw.
    OnItemReachTail onItemReachTail;
    OnCenterModeLateUpdate onCenterModeLateUpdate;
    OnCenterModeSelChange onCenterModeSelChange;

    Handle<SceneObject> itemTemplate, hideTemplate, itemRoot, testTemplate, testHideTemplate;
    Handle<QvSimplePool> csItemPool;
    Handle<UI::GridLayoutGroup> layoutGrid;
    Handle<UI::HorizontalLayoutGroup> layoutH;
    Handle<UI::VerticalLayoutGroup> layoutV;

    int dataTotalCount = 0;  // Below 0 the list has no ends.
    bool IsHorizontal = false;
    float elasticDragRange = 1;
    float itemOverflowRange = 200;  // How far beyond the viewport a line may lie before it goes back.

    bool enableLoadAnimation = true;
    float loadAnimationTime = 0;
    int loadCountOnce = 0;  // Items between two pauses; at 0 or below, a line.
    RefreshTo refreshMode = RefreshTo::Top;
    ScrollTo refreshScrollMode = ScrollTo::None;
    int refreshCustom = 0;

    ScrollTo scrollMode = ScrollTo::Top;
    int scrollCustom = 0;
    float scrollSpeed = 1;         // Thousands of units a second.
    float scrollElasticStop = 50;  // A spring-back from this far ends a scroll.
    bool scrolling = false;
    int scrollToPos = 0;
    float centerDragEndOffset = 200;  // The speed below which the snap after a drag starts.

private:
    static constexpr int DefaultPoolSize = 5;

    struct Window {
        int head, tail;
    };
    // A box along one axis, measured from the head's side towards the tail's.
    struct Extent {
        Extent(const Bounds& box, int axis);

        float start, end;
    };
    // Of a content that held all entries: the length before the viewport, and all that does not fit in it.
    struct VirtualContent {
        float before, hidden;
    };
    using Items = std::vector<Handle<UI::Rect>>;
    using LineOperation = float (QvUIScrollRect::*)();

    static void DescribeWindow(Class<QvUIScrollRect>& type);
    static void DescribeMovement(Class<QvUIScrollRect>& type);
    static void DescribeSampleMode(Class<QvUIScrollRect>& type);
    static Vector2 OffsetOn(int axis, float range);

    float GetElasticDragRange() override { return elasticDragRange; }
    float GetHorizontalNormalizedPosition() override { return VirtualPosition(UI::HorizontalAxis); }
    float GetVerticalNormalizedPosition() override { return VirtualPosition(UI::VerticalAxis); }
    std::optional<float> ShownShare() const override;
    bool UpdateItems(Bounds viewBounds, Bounds contentBounds) override;
    bool OnElasticLateUpdate(float offset) override;
    bool OnUpdateBounds() override;

    bool ReadLayout();
    UI::LayoutGroup* LayoutGroup() const;
    UI::LineLayoutGroup* LineGroup() const;
    SceneObject& MakeMeasuringCopy(SceneObject& original, const std::string& name);
    int MainAxis() const { return IsHorizontal ? UI::HorizontalAxis : UI::VerticalAxis; }
    float ViewLength() { return ViewRect().Size()[MainAxis()]; }
    Extent CurrentView();
    Extent ItemExtent(int dataPos) { return {GetItemBounds(dataPos), MainAxis()}; }
    float GetSpacing() const { return _spacing[MainAxis()]; }
    float GetPaddingSize() const;
    float MeasureEntry(int dataPos);
    float PreferredRange(UI::Rect& item) const;
    // Towards the tail, in a way that neither a drag nor the estimate of its speed notices.
    void AdvanceContent(float range);
    bool HasVirtualContent() const { return dataTotalCount > 0 && _dataPosTail > _dataPosHead; }
    float DrawnCount() const { return static_cast<float>(int64_t{_dataPosTail} - _dataPosHead); }
    VirtualContent MeasureVirtualContent(int axis) const;
    float VirtualPosition(int axis) const;

    int ItemCount() const { return m_Content ? m_Content->ChildCount() : 0; }
    UI::Rect& ItemAt(int index) const;
    // One past the last position that a walk over the window needs to try.
    int EndOfItems() const { return Shifted(_dataPosHead, ItemCount()); }
    UI::Rect* MakeNewItem(int dataPos);
    void DoDrawItem(UI::Rect& rectTrans, int dataPos, FromHeadTail fromHeadTail, bool bReset);
    void NameItemsFrom(int head);
    UI::Rect& ReturnUnusedItem(int index);
    Items ReturnAllItems();
    void ReportReturned(const Items& items);
    void MoveWindow(Window to, const std::function<void()>& tellFirst = {});
    void SettleWindow();
    int BeginAfresh();
    void RemoveFromWindow(int dataPos);
    void InsertIntoWindow(int dataPos);
    void AppendInPlace();

    bool HasEntryAtTail() const { return dataTotalCount < 0 || _dataPosTail < dataTotalCount; }
    bool IsMovingBetweenEnds() const { return (m_Dragging || m_Velocity != Vector2()) && dataTotalCount >= 0; }
    int LineLength() const { return std::min(GetConstrainCount(), MaxItemsAtOnce); }
    int RoomInLastLine() const;
    // Each keeps the largest range met in `largest`, and gives false when the line cannot go on.
    bool AppendItem(FromHeadTail fromHeadTail, float& largest);
    bool PrependItem(float& largest);
    bool RemoveFirstItem(float& largest);
    bool RemoveLastItem(float& largest);
    float ChangeHeadLine(bool (QvUIScrollRect::*changeItem)(float&), float direction);
    bool Cover(float distance, LineOperation operation);
    bool Refill(Extent view, Extent content);

    int StartOfRefresh(RefreshTo toMode, int toCustom);
    Task Fill(RefreshTo toMode, int start, ScrollTo toScrollMode);
    void ResetContentPosition(RefreshTo toMode);
    void ScrollAfterRefresh(RefreshTo toMode, int start, ScrollTo toScrollMode);
    int64_t WholeLinesInView();
    std::optional<int> EntryThatFillsView(int from, int step);
    int CountSimplePage(int from, int step);
    void ShowSimplePage(int head, int count);
    Task AlignSimplePage();

    void ReplaceTasks(Task task);
    Task Scroll(ScrollTo anchoring, int target);
    float DistanceTo(ScrollTo anchoring, int target);
    void ReportCenter();
    void SnapAfterDrag();

    int _dataPosHead = 0, _dataPosTail = 0;
    // What the window becomes once the scripts have been told.
    std::optional<Window> pendingWindow;
    // Changes when the list is refreshed, cleared or destroyed.
    int generation = 0;
    bool _isReachEnd = false;
    bool bWaringFirstMoveType = false;
    bool _disableHV = false;
    bool testMode = false;
    uint8_t _button1 = 0;
    Ref<UI::Padding> _padding = New<UI::Padding>();
    Vector2 _spacing;

    Task _refreshCoroutine;
    bool _isAsyncLoadingItem = false;
    bool _centerMode = false;
    float _centerDragEndTime = 0;  // 0 while no snap is pending.
    int _centerDataPos = -1;
};

}  // namespace Morvane
