// A recycled list whose cells may each have a size of their own along the list. The scroll view under it drags,
// glides and springs back; on top of it the list keeps only the cells that cover the view plus one, moves a cell that
// has left the view to the other end, and asks Lua to draw a cell for an item. Items are numbered from 1, and cell k
// always shows item mIndex + k.
//
// The draw callback sets the cell's size on its rectangle, and the list reads it right after the call; the list also
// draws its first cell with other items to measure them. Lengths run along the list's axis: "length" is a height in
// the vertical list and a width in the horizontal one. A callback may destroy the list; it must not refresh it.
#pragma once

#include "platform/script/LuaReference.h"
#include "platform/ui/controls/ScrollViewBase.h"
#include "second/Platform.h"

class CycleScrollView : public Orvid::UI::ScrollViewBase {
public:
    using Function = Varnu::LuaFunction;
    using Rect = Orvid::UI::Rect;

    void SetCellAsset(Orvid::SceneObject* cell) { mCellGo = cell; }
    void SetCellRefreshFunc(Function f) { mCellRefreshFunc = std::move(f); }
    void SetBeginDragFunc(Function f) { mOnBeginDragFunc = std::move(f); }
    void SetEndDragFunc(Function f) { mOnEndDragFunc = std::move(f); }
    void SetScrollStopFunc(Function f) { mScrollStopFunc = std::move(f); }
    void SetOnTopFunc(Function f) { mOnTopFunc = std::move(f); }
    void SetOnBtmFunc(Function f) { mOnBtmFunc = std::move(f); }
    void SetTopEndVisibleFunc(Function f) { mTopEndVisibleFunc = std::move(f); }

    void InitState();
    void ManualSetCellCount(int n);
    void RefreshOnDataChange(int count, int index, bool bKeep);
    void JumpToIndex(int i) { RefreshOnDataChange(mCount, i, false); }
    void JumpToTop() { RefreshOnDataChange(mCount, 1, false); }
    void JumpToBtm() { RefreshOnDataChange(mCount, mCount - 2, false); }

    void OnBeginDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnEndDrag(Orvid::UI::PointerEventData& eventData) override;
    void LateUpdate() override;

    std::vector<Orvid::Handle<Rect>> tRttsCell;
    int mCount = 0;
    int mIndex = 0;
    Orvid::Handle<Rect> mRectTransform;
    float mLength = 0;     // From the content's start to the far edge of the last placed cell.
    float mMaxLength = 0;  // The content's length once the last item is placed; 0 until then.
    Function mCellRefreshFunc, mOnBeginDragFunc, mOnEndDragFunc, mScrollStopFunc, mOnTopFunc, mOnBtmFunc,
        mTopEndVisibleFunc;
    float mContentPos = 0;  // Along the axis, at the last refresh.
    bool bStopped = true;
    bool bDragEnd = false;
    int mTEState = -1;
    int msShowIndex = -1, meShowIndex = -1;
    bool bOnBtm = false, bOnTop = false;
    Orvid::Handle<Orvid::SceneObject> mCellGo;

protected:
    // Whether this is the horizontal list.
    explicit CycleScrollView(bool horizontal)
        : axis(horizontal ? Orvid::UI::HorizontalAxis : Orvid::UI::VerticalAxis) {}

    template <class Self, class Description>
    static Description& DescribeList(Description& type, const char* length, const char* maxLength,
                                     const char* contentPos);

    // The refresh step: recycle cells while the content moves, and tell when it stops.
    void Refresh();

    const int axis;

private:
    // The view's size along the axis, and its cross size.
    float ViewLength() const;
    float CrossLength() const;
    // The direction in which a cell's anchored position runs from the content's start: -1 down, +1 to the right.
    float Forward() const { return axis == Orvid::UI::VerticalAxis ? -1.0f : 1.0f; }
    // Of the content, growing towards later items.
    float Progress() const;
    // The cell's reference point along the axis, in the view's own space.
    float EdgeOf(const Rect& cell) const;
    float LengthOf(const Rect& cell) const { return cell.Size()[axis]; }
    float ContentLength() const;
    void SetContentLength(float length);

    // The edge tests, each in the form the list has always used.
    bool BeforeStartEdge(const Rect& cell) const;
    bool AfterEndEdge(const Rect& cell) const;
    bool StartsInsideStartEdge(const Rect& cell) const;
    // While filling: the cells before this one cover the view, with `before` measured ahead of the first cell.
    bool FillCovers(const Rect& cell, float before) const;

    Rect& Content() const;
    Rect& NewCell();
    Rect& CellAt(int k);
    // Draws the cell with the item and gives its length.
    float Draw(Rect& cell, int item);
    void Place(Rect& cell, bool inverse, bool over);
    void MeasureItemsBeforeFirst();
    int LargestFirstIndex();
    void FillCells(int count);
    void FillRemaining(size_t from, int count);
    float FinalPosition(bool bKeep, bool cut, float previous, float before) const;
    void MoveTowardsLaterItems(float distance);
    void MoveTowardsEarlierItems(float distance);
    void CheckVisibleRange();
    void CheckTopAndBottom();
    void OnDestroy() override;

    bool drawing = false;
};

class CycleScrollViewV final : public CycleScrollView {
public:
    static void Describe(Orvid::Class<CycleScrollViewV>& type);
    CycleScrollViewV() : CycleScrollView(false) {}
};

class CycleScrollViewH final : public CycleScrollView {
public:
    static void Describe(Orvid::Class<CycleScrollViewH>& type);
    CycleScrollViewH() : CycleScrollView(true) {}

    void ManualRefreshLayout() { Refresh(); }
};
