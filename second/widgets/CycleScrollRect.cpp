/*
 * Lays out long lists with a small pool of cells and lets Lua fill them. Init stores the callbacks
 * and the cell size; RefreshScrollView then takes the data length, sizes the content, picks the
 * first item and calls Replace. During a drag and for a while after it, ScrollStep turns the
 * content's position into a first item and calls Replace again once that item differs. Replace
 * takes slots, places them and ends in TellFilled, which calls Lua with telling set, so that a
 * refresh from inside is refused. Init has to come before the first refresh, since the layout
 * divides by the cell size.
 */
#include "second/widgets/CycleScrollRect.h"

#include "platform/base/ScopeExit.h"
#include "platform/scene/Task.h"
#include "platform/types/Class.h"
#include "platform/ui/controls/Scrollbar.h"
#include "second/shell/LuaBehaviour.h"
#include "second/shell/Util.h"

namespace Zelkin::Utility::CycleScrollRect {

namespace {

// Bounds the per-item vectors of the vertical list and, doubled, the steps of its estimate.
constexpr int64_t MaxItems = 1 << 22;
// Bounds mCount and so the objects made, as a new slot is a whole copy of the template with a
// LuaBehaviour.
constexpr int64_t MaxCells = 4096;
// How long after a drag the scroll steps go on running, for the glide it leaves behind.
constexpr float DragAfterTime = 2;
// A cell counts as passed once the next one is this share of a cell past the start edge.
constexpr double PassedShare = 0.1;

const std::string NoTemplate = "请先再编辑器给scrollview设置cell对象: ";

}  // namespace

ORVID_CLASS(VerticalScrollView, "Zelkin.Utility.CycleScrollRect.VerticalScrollView");
ORVID_CLASS(HorizontalScrollView, "Zelkin.Utility.CycleScrollRect.HorizontalScrollView");

// Self has to be the concrete list: Init, RefreshScrollView and others named here are declared
// there and not in the base. The description is returned so that the caller can chain the members
// of its own axis.
template <class Self, class Description>
Description& CycleScrollRectBase::DescribeRect(Description& type) {
    DescribeScrollView<UI::Scrollbar>(type.template Base<UI::UIBehaviour>(), Stored | Scripted);
    return type.Field("mCellTrans", &Self::mCellTrans, Stored | Scripted)
        .Field("mCount", &Self::mCount)
        .Field("mIndex", &Self::mIndex)
        .Field("mDataLen", &Self::mDataLen)
        .Field("mViewSize", &Self::mViewSize)
        .Field("mCellSize", &Self::mCellSize)
        .Field("mDragTimes", &Self::mDragTimes)
        .Field("showIdxS", &Self::showIdxS)
        .Field("mInitLuaFunc", &Self::mInitLuaFunc)
        .Field("mRefreshLuaFunc", &Self::mRefreshLuaFunc)
        .Field("mEndAddLuaFunc", &Self::mEndAddLuaFunc)
        .Field("mShowRefreshFunc", &Self::mShowRefreshFunc)
        .Field("mCellName", &Self::mCellName)
        .Field("bOnEnd", &Self::bOnEnd)
        .Field("bOnTop", &Self::bOnTop)
        .Field("isSetMaxCount", &Self::isSetMaxCount)
        .Field("mCycleCellPool", &Self::mCycleCellPool)
        .Method("Init", &Self::Init)
        .Method("RefreshScrollView", &Self::RefreshScrollView)
        .Method("ManualSetMaxCount", &Self::ManualSetMaxCount)
        .Method("ManualScroll", &Self::ManualScroll)
        .Method("ManualSetViewize", &Self::ManualSetViewize)
        .Method("GetCountOnShow", &Self::GetCountOnShow)
        .Method("GetMaxIndex", &Self::GetMaxIndex);
}

void VerticalScrollView::Describe(Class<VerticalScrollView>& type) {
    using Self = VerticalScrollView;
    DescribeRect<Self>(type)
        .Field("mtCellH", &Self::mtCellH)
        .Field("mUsedHeight", &Self::mUsedHeight)
        .Field("tempY", &Self::tempY)
        .Field("mOnEndFunc", &Self::mOnEndFunc)
        .Field("mTopAddLuaFunc", &Self::mTopAddLuaFunc)
        .Field("mOnTopFunc", &Self::mOnTopFunc)
        .Field("mSpecHeight", &Self::mSpecHeight)
        .Method("SetSpecialSize", &Self::SetSpecialSize)
        .Method("ResetSpecialSize", &Self::ResetSpecialSize);
}

void HorizontalScrollView::Describe(Class<HorizontalScrollView>& type) {
    using Self = HorizontalScrollView;
    DescribeRect<Self>(type)
        .Field("mUsedWidth", &Self::mUsedWidth)
        .Field("mBeginAddLuaFunc", &Self::mBeginAddLuaFunc)
        .Field("posBegan", &Self::posBegan)
        .Field("bShowOver", &Self::bShowOver)
        .Method("GetMaxShowIdx", &Self::GetMaxShowIdx);
}

// What both lists share.

void CycleScrollRectBase::ManualSetMaxCount(int n) {
    // The vertical refresh reads the flag and then leaves mCount alone. The horizontal Init works
    // mCount out whatever the flag says, so there a count set by hand holds only when it is set
    // after Init.
    mCount = static_cast<int>(CheckCount(n, MaxCells));
    isSetMaxCount = true;
}

UI::Rect& CycleScrollRectBase::Content() const {
    if (!m_Content) throw Error("the list {} has no content", Name());
    return *m_Content;
}

UI::Rect& CycleScrollRectBase::Template() const {
    if (!mCellTrans) throw Error("the list {} has no cell template", Name());
    return *mCellTrans;
}

CycleScrollRectBase::Pool& CycleScrollRectBase::CellPool() {
    // Pools are kept by cell name, so an Init with another name starts another pool and the former
    // one stays in the map. Indexing makes an empty entry for a new name, which the next line
    // fills. The returned reference stays valid when further names are added, as a std::map does
    // not move its entries.
    Pool& pool = mCycleCellPool[mCellName];
    if (!pool) pool = NewArray<Handle<SceneObject>>();
    return pool;
}

SceneObject& CycleScrollRectBase::Slot(int k, Vector2 pivot) {
    Pool& pool = CellPool();
    // Callers ask for k = 0, 1, 2 and so on, so k is either a slot that exists or the very next
    // one. A slot is switched on again here because the horizontal Replace may have hidden it.
    if (static_cast<size_t>(k) < pool->size()) {
        SceneObject* slot = (*pool)[k].Get();
        if (!slot) throw Error("slot {} of the list {} was destroyed", k, Name());
        slot->SetActive(true);
        return *slot;
    }
    // Slots are taken in order, so a gap means that a script shortened the pool.
    if (static_cast<size_t>(k) > pool->size()) throw Error("the pool of the list {} lost slots", Name());
    const Ref<SceneObject> copy = Object::Instantiate(Template().Owner(), &Content(), false);
    // The copy stays off while its pivot, name and LuaBehaviour are set and is switched on only
    // once it is in the pool.
    copy->SetActive(false);
    Require(UI::Rect::Of(*copy)).SetPivot(pivot);
    // Names count from 0 like the slots: with the cell name "Row" the third slot is "Row2".
    copy->SetName(mCellName + std::to_string(k));
    copy->GetOrAddComponent<LuaBehaviour>();
    pool->emplace_back(copy.Get());
    copy->SetActive(true);
    return *copy;
}

void CycleScrollRectBase::TellFilled(int first, int filled) {
    // Held in a local, so that the same pool goes to both callbacks even if the first one leads to
    // the map being cleared.
    const Pool pool = CellPool();
    telling = true;
    // Resets the flag also when a callback throws; otherwise the list would refuse later refreshes
    // and ignore scroll steps.
    const ScopeExit told([this] { telling = false; });
    if (Function init = std::move(mInitLuaFunc)) {
        // The field is emptied before the call, so the init callback runs once for each Init, even
        // if it throws.
        mInitLuaFunc = {};
        init.Call(pool);
        init.Dispose();
    }
    if (const Function refresh = mRefreshLuaFunc) refresh.Call(first, filled, pool);
}

double CycleScrollRectBase::CellsInView(int axis) const {
    const double cell = mCellSize[axis];
    // Written as a negation so that a NaN size is refused along with zero and negative ones. With
    // a view of 500 and cells of 120 the result is 4.17, which callers round in their own ways.
    if (!(cell > 0)) throw Error("the cells of the list {} have no size", Name());
    return mViewSize[axis] / cell;
}

void CycleScrollRectBase::OnDrag(UI::PointerEventData& eventData) {
    // The base handles the event first, so that the step reads the position this drag event leads
    // to.
    ScrollViewBase::OnDrag(eventData);
    ScrollStep();
}

void CycleScrollRectBase::OnEndDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnEndDrag(eventData);
    // A count and not a flag, because after-times can overlap. With drags ending at 0 s and 1.5 s
    // it goes to 1, then 2, falls to 1 at 2 s and to 0 at 3.5 s, so the steps run on until the
    // later glide is over.
    ++mDragTimes;
    StartCoroutine(CountDragAfterTime());
    OnDragEnded();
}

Task CycleScrollRectBase::CountDragAfterTime() {
    // The count was raised before this coroutine began, so each ended drag is matched by one
    // decrement here.
    co_await Wait::Seconds(DragAfterTime);
    --mDragTimes;
}

void CycleScrollRectBase::LateUpdate() {
    ScrollViewBase::LateUpdate();
    // Follows the content while it glides without drag events. Outside the after-time a still list
    // costs no step.
    if (mDragTimes > 0) ScrollStep();
}

void CycleScrollRectBase::OnDestroy() {
    mCycleCellPool.clear();
    mRefreshLuaFunc.Dispose();
    ScrollViewBase::OnDestroy();
}

// The vertical list.

void VerticalScrollView::Init(const std::string& cellName, Function initCallFunc, Function refreshCallFunc,
                              Function endAddCallFunc, Function onEndFunc, Function topAddCallFunc, Function onTopFunc,
                              Function showRefreshFunc) {
    // Both checks come before the first assignment, so a refused Init leaves the earlier setup as
    // it was.
    if (!mCellTrans) return Util::LogError(NoTemplate + cellName);
    if (m_Horizontal) return Util::LogError("请不要勾选水平滚动选项 horizontal ");
    mCellName = cellName;
    mInitLuaFunc = std::move(initCallFunc);
    mRefreshLuaFunc = std::move(refreshCallFunc);
    mEndAddLuaFunc = std::move(endAddCallFunc);
    mOnEndFunc = std::move(onEndFunc);
    mTopAddLuaFunc = std::move(topAddCallFunc);
    mOnTopFunc = std::move(onTopFunc);
    mShowRefreshFunc = std::move(showRefreshFunc);
    mCellSize = mCellTrans->Size();
    // With the pivot at the top centre, the content's y is half the view's height at the start of
    // the list and grows as later items come into view. Replace and ScrollStep count on this.
    Content().SetPivot(Vector2(0.5f, 1));
    // Called for its effect: the pool of this cell name exists from here on, even while it has no
    // slots.
    CellPool();
    // The estimates were built with the former cell height, so they are dropped together with the
    // step at which they settled.
    estimateSettlesAt = -1;
    estimates.clear();
}

void VerticalScrollView::SetSpecialSize(int index, float size) {
    // Items count from 1 and the check from 0. The subtraction is done in 64 bits so that the
    // lowest int does not overflow.
    CheckIndex(int64_t{index} - 1, MaxItems);
    mSpecHeight[index] = size;
    // The estimate is rebuilt at the next scroll step, but mtCellH, usedBefore and the content's
    // height take in the new height only at the next RefreshScrollView.
    estimateSettlesAt = -1;
    estimates.clear();
}

void VerticalScrollView::ResetSpecialSize() {
    mSpecHeight.clear();
    estimateSettlesAt = -1;
    estimates.clear();
}

float VerticalScrollView::HeightOf(int item) const {
    const auto special = mSpecHeight.find(item);
    return special != mSpecHeight.end() ? special->second : mCellSize.y;
}

void VerticalScrollView::RefreshScrollView(int count, int sIdx, bool bKeep) {
    if (telling) throw Error("the list {} cannot be refreshed from its own callbacks", Name());
    // A negative sIdx passes this check and asks for the end of the list.
    if (count < sIdx) return Util::LogError("the begin index can not be larger than the data length ! ");
    CheckCount(count, MaxItems);
    mViewSize = GetRect().Size();
    // A view that cuts through cells at both edges shows at most one item more than the rounded-up
    // quotient. A view of 500 with cells of 120 gives 5, of which 6 can show at once, and the
    // count becomes 7.
    if (!isSetMaxCount)
        mCount = static_cast<int>(CheckCount(int64_t{CeilToInt(CellsInView(UI::VerticalAxis))} + 2, MaxCells));

    mtCellH.resize(count);
    // Running sums with a leading zero: heights of 100, 150 and 100 give 0, 100, 250 and 350, so
    // usedBefore[i - 1] is where item i starts.
    usedBefore.assign(1, 0.0f);
    usedBefore.reserve(static_cast<size_t>(count) + 1);
    for (int item = 1; item <= count; ++item) {
        mtCellH[item - 1] = HeightOf(item);
        usedBefore.push_back(usedBefore.back() + mtCellH[item - 1]);
    }
    Vector2 size = Content().SizeDelta();
    size.y = std::max(usedBefore.back(), mViewSize.y);
    Content().SetSizeDelta(size);
    mDataLen = count;
    tempY = 0;

    // A window from sIdx would run past the last item. Take 20 items of 100, a view of 500 and 7
    // slots, where the last window starts at 14. From 17 on only 400 remain, which fit the view,
    // so -1 asks for the end. From 15 on 600 remain: the window starts at 14, and tempY = 600 lets
    // Replace still put item 15 at the top edge.
    if (sIdx > 1 && int64_t{sIdx} > int64_t{count} - mCount + 1) {
        for (int item = sIdx; item <= count; ++item) tempY += mtCellH[item - 1];
        if (tempY <= mViewSize.y) {
            tempY = 0;
            sIdx = -1;
        } else {
            sIdx = count - mCount + 1;
        }
    }
    // A kept first item past the last window, as after items were removed, would ask for items that are not there
    // and leave the slots below the end as they were: the last window is kept instead.
    if (bKeep) sIdx = mDataLen < mCount ? (mDataLen > 0 ? 1 : 0) : Clamp(mIndex, 1, mDataLen - mCount + 1);
    mIndex = std::min(sIdx, mDataLen);
    Replace(true, bKeep);
}

void VerticalScrollView::Replace(bool initial, bool keep) {
    // A negative index stands for the end and is turned into the start of the last window: 20
    // items and 7 slots give 14. A list shorter than the window starts at 1.
    const bool toEnd = mIndex < 0;
    if (toEnd) mIndex = std::max(mDataLen - mCount + 1, 1);
    // Summed in 64 bits, then cut at the data length: a window of 7 from item 14 ends at 20.
    const int last = static_cast<int>(std::min(int64_t{mIndex} - 1 + mCount, int64_t{mDataLen}));
    std::vector<SceneObject*> filled;
    for (int item = mIndex; item <= last; ++item) filled.push_back(&Slot(item - mIndex, Vector2(0.5f, 1)));

    const float view = mViewSize.y, cell = mCellSize.y;
    Content().SetSizeDelta(Vector2(mCellSize.x, std::max(view, Content().Size().y)));
    const float height = Content().Size().y;
    // Only a refresh that does not keep the position moves the content. A scroll step must not, or
    // it would pull the list from under the drag.
    if (initial && !keep) {
        const float end = height - view / 2;
        // Counts the items before the first at the template's height. With a view of 500 and cells
        // of 100, item 4 gives 250 + 300 = 550, and in a content 2000 high no position goes past
        // 1750.
        float y = std::min(view / 2 + std::max(cell * static_cast<float>(mIndex - 1), 0.0f), end);
        if (toEnd)
            y = end;
        else if (tempY > 0)
            y = height - tempY + view / 2;
        Content().SetAnchoredPosition(Vector2(Content().AnchoredPosition().x, y));
    }

    const size_t before = static_cast<size_t>(std::max(mIndex - 1, 0));
    // Starts at the summed heights of the items before the first, so special heights above the
    // window are counted in.
    mUsedHeight = before < usedBefore.size() ? usedBefore[before] : 0;
    for (size_t k = 0; k < filled.size(); ++k) {
        UI::Rect& rect = Require(UI::Rect::Of(*filled[k]));
        // Measured from the middle of the content: in a height of 2000 a cell with 300 used before
        // it sits at 700.
        rect.SetAnchoredPosition(Vector2(rect.AnchoredPosition().x, height / 2 - mUsedHeight));
        const auto special = mSpecHeight.find(mIndex + static_cast<int>(k));
        // A special height decides where the next cell starts, even if the cell's own rect has
        // another height.
        mUsedHeight += special != mSpecHeight.end() ? special->second : rect.Size().y;
    }
    // An empty list is reported as first item 1 with nothing to fill, so Lua is called for it too.
    TellFilled(std::max(mIndex, 1), std::min(mCount, mDataLen));
}

VerticalScrollView::Estimate VerticalScrollView::EstimateAfter(int steps) {
    // Positions at or above the start of the list have passed no special item, so they get the
    // zero estimate.
    if (steps <= 0) return {};
    const float cell = mCellSize.y;
    const int lastSpecial = mSpecHeight.empty() ? 0 : mSpecHeight.rbegin()->first;
    if (estimates.empty()) estimates.push_back({});
    while (static_cast<int>(estimates.size()) <= steps && estimateSettlesAt < 0) {
        const int step = static_cast<int>(estimates.size());
        Estimate next = estimates.back();
        // With cells of 100 and item 3 at 250, step 3 makes the shift -150. That is a whole cell
        // or more, so step 4 only raises behind to 1. At step 5 the rest is -50, items are looked
        // up again, now one behind the step, and the estimate settles.
        const bool lagging = next.shift - cell * next.behind >= cell || next.shift + cell * next.behind <= -cell;
        if (lagging) {
            ++next.behind;
        } else if (const auto special = mSpecHeight.find(step - next.behind); special != mSpecHeight.end()) {
            next.shift += cell - special->second;
        }
        estimates.push_back(next);
        // Past the last special item with nothing lagging, every further step leaves the estimate as it is.
        if (!lagging && step - next.behind > lastSpecial) estimateSettlesAt = step;
    }
    // Once settled, the last entry stands for all later steps, so the vector need not grow with
    // the scroll distance.
    return estimates[std::min(static_cast<size_t>(steps), estimates.size() - 1)];
}

int VerticalScrollView::EstimatedFirst(float position) {
    const float cell = mCellSize.y;
    if (!(cell > 0)) throw Error("the cells of the list {} have no size", Name());
    const float across = (position - mViewSize.y / 2) / cell;
    // The upper bound keeps a far-off position from growing the cache without limit; the lower one
    // leads to the zero estimate.
    const int steps = ClampToInt(across, -1, static_cast<int>(MaxItems) * 2);
    const Estimate estimate = EstimateAfter(steps);
    // With the shift of -150 from a 250 high item among cells of 100, a position 6 cells down
    // becomes 4.5 before it is turned into an int.
    return ClampToInt(across + estimate.shift / cell, INT_MIN, INT_MAX);
}

void VerticalScrollView::ScrollStep() {
    // Inside a callback of TellFilled a step is passed over quietly, while a refresh there throws.
    if (telling || !m_Content) return;
    const float y = m_Content->AnchoredPosition().y, view = mViewSize.y, cell = mCellSize.y;
    const int estimate = EstimatedFirst(y);
    if (const Function show = mShowRefreshFunc) show.Call(showIdxS);
    // The content is checked again because the callback above may have destroyed it. With fewer
    // items than slots the window cannot move, so the edges are not reported either.
    if (mDataLen < mCount || !m_Content) return;

    const float height = m_Content->Size().y;
    const int lastFirst = mDataLen - mCount + 1;
    // Less than one cell from the end the last window is taken whatever the estimate says, so the
    // last item has a slot there. With a height of 2000, a view of 500 and cells of 100 this holds
    // above y = 1650.
    int first = y + view / 2 - height > -cell ? lastFirst : estimate;
    first = std::max(std::min(first, lastFirst), 1);

    // The distance is positive when the content is pulled past the edge: with a view of 500, y =
    // 230 reports 20.
    ReportEdge(mOnTopFunc, y <= view / 2, bOnTop, view / 2 - y);
    ReportEdge(mOnEndFunc, y >= height - view / 2, bOnEnd, static_cast<float>(y - height + view / 2));
    if (first == mIndex) return;
    mIndex = first;
    Replace(false, false);
}

void VerticalScrollView::ReportEdge(const Function& function, bool at, bool& was, double distance) {
    // Tells at each step on the edge and once more on the step that leaves it, when the distance
    // is negative. The flag is updated before the call, so a script that reads it sees the new
    // state.
    const bool tell = at || was;
    was = at;
    if (const Function held = function; tell && held) held.Call(distance);
}

void VerticalScrollView::OnDragEnded() {
    // Uses the edge flags as the last scroll step left them.
    if (const Function end = mEndAddLuaFunc; end && bOnEnd) end.Call();
    if (const Function top = mTopAddLuaFunc; top && bOnTop) top.Call();
}

// The horizontal list.

void HorizontalScrollView::Init(const std::string& cellName, Function initCallFunc, Function refreshCallFunc,
                                Function endDragLuaFunc, Function beginDragLuaFunc, Function showRefreshFunc) {
    if (!mCellTrans) return Util::LogError(NoTemplate + cellName);
    if (!m_Horizontal) return Util::LogError("请勾选水平滚动选项 horizontal ");
    m_Vertical = false;
    mCellName = cellName;
    mInitLuaFunc = std::move(initCallFunc);
    mRefreshLuaFunc = std::move(refreshCallFunc);
    mEndAddLuaFunc = std::move(endDragLuaFunc);
    mBeginAddLuaFunc = std::move(beginDragLuaFunc);
    mShowRefreshFunc = std::move(showRefreshFunc);
    // The view is measured here and not at a refresh, so after a change of size ManualSetViewize
    // has to be called. It leaves mCount as it is.
    mViewSize = GetRect().Size();
    mCellSize = mCellTrans->Size();
    // Rounded to the nearest here: a view of 500 with cells of 120 gives 4 + 2 = 6 slots.
    const int64_t count = int64_t{RoundHalfUpToInt(CellsInView(UI::HorizontalAxis))} + 2;
    if (count < 0) return Util::LogError("mCount can not less than 0 ! ");
    mCount = static_cast<int>(CheckCount(count, MaxCells));
    // With the pivot on the right edge, x is largest at the start of the list and falls to half
    // the view's width at its end.
    Content().SetPivot(Vector2(1, 0.5f));
}

int HorizontalScrollView::GetMaxShowIdx() const {
    // The first item of the last whole cells that fit: 20 items and 4.17 cells in view give 20 - 4
    // + 1 = 17.
    return std::max(mDataLen - FloorToInt(CellsInView(UI::HorizontalAxis)) + 1, 1);
}

void HorizontalScrollView::RefreshScrollView(int count, int sIdx, bool bKeep) {
    if (telling) throw Error("the list {} cannot be refreshed from its own callbacks", Name());
    if (count < sIdx) return Util::LogError("the begin index can not be larger than the data length ! ");
    CheckCount(count, MaxItems);
    // Set before GetMaxShowIdx, which reads it.
    mDataLen = count;
    const int lastFirst = GetMaxShowIdx();
    // Whether the end is shown is worked out again on every call.
    bShowOver = false;
    if (sIdx > 1 && sIdx >= lastFirst) {
        sIdx = lastFirst;
        bShowOver = true;
    }
    const float view = mViewSize.x, cell = mCellSize.x;
    Content().SetSizeDelta(Vector2(std::max(view, cell * static_cast<float>(count)), mCellSize.y));
    if (!bKeep) {
        const float width = Content().Size().x;
        // Item 5 of 20, each 120 wide, in a view of 500 gives 2400 - 250 - 480 = 1670. Half the
        // view is the lower bound, as the content's right edge then meets the view's.
        float x = std::max(width - view / 2 - cell * static_cast<float>(sIdx - 1), view / 2);
        if (sIdx < 0) {
            sIdx = lastFirst;
            bShowOver = true;
            x = view / 2;
        }
        Content().SetAnchoredPosition(Vector2(x, Content().AnchoredPosition().y));
        // At the end the view also shows part of the item before the last whole cells, so the
        // window starts one earlier: 16 where the last first item is 17.
        mIndex = bShowOver ? sIdx - 1 : sIdx;
        if (mDataLen > 0) mIndex = std::max(mIndex, 1);
    } else if (mDataLen > 0) {
        // A kept first item past the end, as after items were removed, would show no item or stale ones: the end
        // is kept instead, laid out as a jump there lays it.
        mIndex = Clamp(mIndex, 1, std::max(lastFirst - 1, 1));
    }
    Replace();
}

void HorizontalScrollView::Replace() {
    const float width = Content().Size().x;
    mUsedWidth = mCellSize.x * static_cast<float>(mIndex - 1);
    const int last = static_cast<int>(std::min(int64_t{mIndex} - 1 + mCount, int64_t{mDataLen}));
    for (int item = mIndex; item <= last; ++item) {
        UI::Rect& rect = Require(UI::Rect::Of(Slot(item - mIndex, Vector2(0, 0.5f))));
        // Local x counts from the content's right edge, where its pivot is: in a width of 2400,
        // item 16 with 1800 before it goes to -600.
        rect.SetLocalPosition(Vector3(mUsedWidth - width, 0, rect.LocalPosition().z));
        mUsedWidth += rect.Size().x;
    }
    TellFilled(mIndex, std::min(mCount, mDataLen));
    // Holds when the window reaches past the data: 20 items with 6 slots from item 16 would end at
    // 21, so slot 5 is hidden. Slot switches it on again when it is next filled.
    if (!(mCount < mDataLen && int64_t{mDataLen} < int64_t{mCount} + mIndex - 1)) return;
    // Slots past the last item; those never made are skipped.
    const Pool pool = CellPool();
    for (int64_t k = int64_t{mDataLen} - mIndex + 1; k < mCount && k < static_cast<int64_t>(pool->size()); ++k) {
        if (k >= 0 && (*pool)[k]) (*pool)[k]->SetActive(false);
    }
}

void HorizontalScrollView::ScrollStep() {
    if (telling || !m_Content) return;
    if (const Function show = mShowRefreshFunc) show.Call(showIdxS);
    if (mDataLen < mCount || !m_Content) return;
    const double width = m_Content->Size().x, x = m_Content->AnchoredPosition().x;
    const double cell = mCellSize.x;
    if (!(cell > 0)) throw Error("the cells of the list {} have no size", Name());
    const double passed = (width - x - mViewSize.x / 2) / cell;
    // At exactly 4 cells passed, floor(3.9) + 1 keeps item 4 first; at 4.2 item 5 takes over. The
    // bounds leave room for the added 1.
    int first = ClampToInt(std::floor(passed - PassedShare), INT_MIN + 1, INT_MAX - 1) + 1;
    first = std::max(std::min(first, mDataLen - mCount + 1), 1);
    if (first == mIndex) return;
    mIndex = first;
    Replace();
}

void HorizontalScrollView::OnBeginDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnBeginDrag(eventData);
    posBegan = eventData.pressPosition;
    if (const Function began = mBeginAddLuaFunc) began.Call();
}

void HorizontalScrollView::OnDragEnded() {
    const Function end = mEndAddLuaFunc;
    if (!end) return;
    // Stops the glide before the callback, so that the script can decide where the list comes to
    // rest. Without an end callback the rate is left alone.
    m_DecelerationRate = 0;
    end.Call();
}

}  // namespace Zelkin::Utility::CycleScrollRect
