// Recycling lists with a fixed pool of cells. From the scroll position they work out which item comes first; when that
// changes they lay the whole pool out again and hand it to Lua in one call, which fills every cell. All items share the
// template's size, but for the vertical list's special heights. Items are numbered from 1; slot k shows item mIndex +
// k.
//
// The pool handed to Lua is the list's own: a script sees the slots as they are taken and made. Each cell carries a
// view binding, so that scripts can wire its controls.
#pragma once

#include <map>

#include "platform/script/LuaReference.h"
#include "platform/types/Shared.h"
#include "platform/ui/controls/ScrollViewBase.h"
#include "second/Platform.h"

namespace Zelkin::Utility::CycleScrollRect {

class CycleScrollRectBase : public UI::ScrollViewBase {
public:
    using Function = Varnu::LuaFunction;
    using Pool = Array<Handle<SceneObject>>;

    void ManualSetMaxCount(int n);

    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override;
    void LateUpdate() override;

    Handle<UI::Rect> mCellTrans;
    int mCount = 0;
    int mIndex = 0;
    int mDataLen = 0;
    Vector2 mViewSize;
    Vector2 mCellSize;
    int mDragTimes = 0;
    int showIdxS = 0;
    Function mInitLuaFunc, mRefreshLuaFunc, mEndAddLuaFunc, mShowRefreshFunc;
    std::string mCellName;
    bool bOnEnd = false, bOnTop = false;
    bool isSetMaxCount = false;
    std::map<std::string, Pool> mCycleCellPool;

protected:
    template <class Self, class Description>
    static Description& DescribeRect(Description& type);

    virtual void ScrollStep() = 0;
    // Called at the end of a drag, after the count of drags whose after-time runs has gone up.
    virtual void OnDragEnded() = 0;

    UI::Rect& Content() const;
    UI::Rect& Template() const;
    Pool& CellPool();
    // The slot's object, made from the template when the pool has none there yet; active.
    SceneObject& Slot(int k, Vector2 pivot);
    // The init callback once, then the refresh callback, with (first item, slots to fill).
    void TellFilled(int first, int filled);
    // Whether a callback of TellFilled runs; the list is not laid out again from inside one.
    bool telling = false;
    // How many cells of the template's length fit in the view's; checked, for the template may have none.
    double CellsInView(int axis) const;
    void OnDestroy() override;

private:
    Task CountDragAfterTime();
};

class VerticalScrollView final : public CycleScrollRectBase {
public:
    static void Describe(Class<VerticalScrollView>& type);

    void Init(const std::string& cellName, Function initCallFunc, Function refreshCallFunc, Function endAddCallFunc,
              Function onEndFunc, Function topAddCallFunc, Function onTopFunc, Function showRefreshFunc);
    void RefreshScrollView(int count, int sIdx, bool bKeep);
    void SetSpecialSize(int index, float size);
    void ResetSpecialSize();
    void ManualScroll() { ScrollStep(); }
    void ManualSetViewize() { mViewSize = GetRect().Size(); }
    int GetCountOnShow() const { return CeilToInt(CellsInView(UI::VerticalAxis)); }
    int GetMaxIndex() const { return mDataLen - GetCountOnShow(); }

    // The item that the scroll position puts first, by the estimate of the special heights.
    int EstimatedFirst(float position);

    std::vector<float> mtCellH;
    float mUsedHeight = 0;
    float tempY = 0;
    Function mOnEndFunc, mTopAddLuaFunc, mOnTopFunc;
    std::map<int, float> mSpecHeight;

private:
    // The shift that special heights make to the first item, after `steps` items of the template's height: the
    // state of the estimate after each step, kept until the data or the special heights change.
    struct Estimate {
        float shift = 0;
        int behind = 0;
    };

    void ScrollStep() override;
    void OnDragEnded() override;
    void Replace(bool initial, bool keep);
    float HeightOf(int item) const;
    Estimate EstimateAfter(int steps);
    void ReportEdge(const Function& function, bool at, bool& was, double distance);

    // usedBefore[k]: the heights of items 1 to k, summed in order.
    std::vector<float> usedBefore;
    std::vector<Estimate> estimates;
    // From this step on the estimate changes no more; -1 until that is known.
    int estimateSettlesAt = -1;
};

class HorizontalScrollView final : public CycleScrollRectBase {
public:
    static void Describe(Class<HorizontalScrollView>& type);

    void Init(const std::string& cellName, Function initCallFunc, Function refreshCallFunc, Function endDragLuaFunc,
              Function beginDragLuaFunc, Function showRefreshFunc);
    void RefreshScrollView(int count, int sIdx, bool bKeep);
    void ManualScroll() { ScrollStep(); }
    void ManualSetViewize() { mViewSize = GetRect().Size(); }
    int GetCountOnShow() const { return CeilToInt(CellsInView(UI::HorizontalAxis)); }
    int GetMaxIndex() const { return mDataLen - GetCountOnShow(); }
    int GetMaxShowIdx() const;

    void OnBeginDrag(UI::PointerEventData& eventData) override;

    float mUsedWidth = 0;
    Function mBeginAddLuaFunc;
    Vector2 posBegan;
    bool bShowOver = false;

private:
    void ScrollStep() override;
    void OnDragEnded() override;
    void Replace();
};

}  // namespace Zelkin::Utility::CycleScrollRect
