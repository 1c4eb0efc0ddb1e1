// Set-up and geometry.
#include "ui/scroll/UITraceView.h"

#include "core/QvLog.h"
#include "platform/types/Class.h"
#include "ui/scroll/ScrollParts.h"

namespace Morvane {
namespace {

// The size that Awake asks for when it sets up the item pool.
constexpr int InitialPoolSize = 3;

// Puts both anchors and the pivot at that fraction of one axis.
void Pin(UI::Rect& rect, int axis, float fraction) {
    // Reads the current values first, so that the other axis keeps its own. This lets AdjustAnchor
    // pin the two axes of one rectangle in separate calls.
    Vector2 low = rect.AnchorMin(), high = rect.AnchorMax(), pivot = rect.Pivot();
    low[axis] = high[axis] = pivot[axis] = fraction;
    rect.SetAnchors(low, high);
    rect.SetPivot(pivot);
}

}  // namespace

// Static, so a changed name applies to every layer that initializes afterwards.
std::string UITraceView::ITEM_TEMPLATE_NAME = "ItemTemplate";
std::string UITraceView::ITEM_ROOT_NAME = "ItemRoot";
std::string UITraceView::ITEM_POOL_NAME = "ItemPool";

ORVID_ENUM(UITraceDirection, "Morvane.UITraceDirection", TOPORRIGHT, LEFTORBOTTOM);
ORVID_CLASS(UITraceView, "Morvane.UITraceView");

void UITraceView::Describe(Class<UITraceView>& type) {
    using Self = UITraceView;
    type.Base<Behaviour>()
        .StaticField("ITEM_TEMPLATE_NAME", &ITEM_TEMPLATE_NAME)
        .StaticField("ITEM_ROOT_NAME", &ITEM_ROOT_NAME)
        .StaticField("ITEM_POOL_NAME", &ITEM_POOL_NAME)
        .Field("traceScroll", &Self::traceScroll, Stored | Scripted)
        .Field("mItemWidth", &Self::mItemWidth, Stored | Scripted)
        .Field("mItemHeight", &Self::mItemHeight, Stored | Scripted)
        .Field("mItemSpace", &Self::mItemSpace, Stored | Scripted)
        .Field("bEnableSpeedRate", &Self::bEnableSpeedRate, Stored | Scripted)
        .Field("mSpeedRate", &Self::mSpeedRate, Stored | Scripted)
        .Field("mCurrentPos", &Self::mCurrentPos, Stored | Scripted)
        .Field("uiTraceDirection", &Self::uiTraceDirection, Stored | Scripted)
        .Field("mDataCount", &Self::mDataCount, Stored)
        .Field("DataCount", &Self::mDataCount)
        .Field("onItemDraw", &Self::onItemDraw)
        .Method("IsViewValid", &Self::IsViewValid)
        .Method("UpdateView", &Self::UpdateView)
        .Method("SetItemPos", &Self::SetItemPos)
        .Method("InsertLineFromHead", &Self::InsertLineFromHead)
        .Method("InsertLineFromTail", &Self::InsertLineFromTail)
        .Method("RemoveLineFromHead", &Self::RemoveLineFromHead)
        .Method("RemoveLineFromTail", &Self::RemoveLineFromTail)
        .Method("CalcVisibleItem", &Self::CalcVisibleItem)
        .Method("GetItemViewPos", &Self::GetItemViewPos)
        .Method("CalcLimitSize", &Self::CalcLimitSize)
        .Method("GetItemByDataPos", &Self::GetItemByDataPos)
        .Method("DrawAllItems", &Self::DrawAllItems)
        .Method("DrawItemByDataPos", &Self::DrawItemByDataPos);
}

void UITraceView::Awake() {
    Initialize(InitialPoolSize);
}

// Both children are looked up before either handle is stored. A layer that lacks one thus stays
// invalid, and UpdateView returns at once. A missing scroller throws instead, as the geometry
// below cannot do without its axis.
void UITraceView::Initialize(int poolSize) {
    SceneObject* itemTemplate = Owner().FindChild(ITEM_TEMPLATE_NAME);
    if (!itemTemplate) return QvLog::LogError("trace view item template is null");
    SceneObject* itemRoot = Owner().FindChild(ITEM_ROOT_NAME);
    if (!itemRoot) return QvLog::LogError("trace view item root is null");
    if (!traceScroll) throw Error("{} has no traceScroll", Owner().Path());
    mItemTemplate = itemTemplate;
    mItemRoot = itemRoot;
    mItemTemplate->SetActive(false);
    AdjustAnchor();

    // Has to be asked before SetUpPool runs. A pool object that was already there keeps its active
    // state.
    const bool isPoolNew = !Owner().FindChild(ITEM_POOL_NAME);
    mSimplePool = SetUpPool(Owner(), ITEM_POOL_NAME, *mItemTemplate, poolSize);
    if (isPoolNew) mSimplePool->Owner().SetActive(false);
}

// Gives the layer, the item root and the template a common origin at the edge where entry 0 sits:
// fraction 1, the right or top, when reversed, and fraction 0, the left or bottom, otherwise.
// Needs traceScroll and both child handles.
void UITraceView::AdjustAnchor() {
    const int axis = traceScroll->MainAxis();
    const float startEdge = IsReversed() ? 1 : 0;
    Pin(RectOf(Owner()), axis, startEdge);
    // Across the scroll axis only the layer itself is centred. The root and the template keep
    // their own anchors there.
    Pin(RectOf(Owner()), 1 - axis, 0.5f);
    Pin(RectOf(*mItemRoot), axis, startEdge);
    Pin(RectOf(*mItemTemplate), axis, startEdge);
    // Anchored positions are relative to the anchors, so they are zeroed after the pinning.
    RectOf(*mItemRoot).SetAnchoredPosition({});
    RectOf(Owner()).SetAnchoredPosition({});
}

double UITraceView::Step() const {
    // The distance from one entry's start to the next: a width of 100 and a space of 10 give 110.
    // The cast comes before the addition, which keeps large sizes from overflowing int.
    return static_cast<double>(traceScroll->IsHorizontal ? mItemWidth : mItemHeight) + mItemSpace;
}

Vector2 UITraceView::ItemOffset(int dataPos) const {
    Vector2 offset;
    // With a step of 110, entry 3 lies at 330, or at -330 when reversed. GetItemViewPos negates
    // this, which matches the sign of the scroller's range.
    offset[traceScroll->MainAxis()] = static_cast<float>(dataPos * (IsReversed() ? -Step() : Step()));
    return offset;
}

void UITraceView::CalcLimitSize(Vector2& size) const {
    // No space follows the last item: 10 entries at a step of 110 with a space of 10 make 1090. An
    // empty strip must be 0, not minus one space.
    size = {0, static_cast<float>(mDataCount * Step() - (mDataCount > 0 ? mItemSpace : 0))};
}

void UITraceView::SetItemPos(Transform& item, int dataPos) const {
    RectOf(item.Owner()).SetAnchoredPosition(mInitPos + ItemOffset(dataPos));
}

// The window runs from head up to but not including tail. With a step of 110, a view of 300, a
// distance of 240 and 20 entries, tail is floor(540 / 110) + 1 = 5 and head is floor(240 / 110) -
// 1 = 1. Entries 1 to 4 are kept, the first of them a spare before the view.
void UITraceView::CalcVisibleItem(int& head, int& tail) const {
    head = tail = 0;
    const double step = Step();
    // A negative space can bring the step to zero or below, which the divisions cannot take. The
    // window is then empty.
    if (step <= 0 || mDataCount <= 0) return;
    const float moved = (mCurrentPos - mInitPos)[traceScroll->MainAxis()];
    // A position before the start counts as 0. So does NaN, because std::max returns its first
    // argument when the comparison fails.
    const float distance = std::max(0.0f, IsReversed() ? moved : -moved);
    tail = ClampToInt(std::floor((traceScroll->ViewLength() + distance) / step) + 1, 0, mDataCount);
    // Clamped to tail, which is why tail is worked out first. Far past the end both equal
    // mDataCount and the window is empty.
    head = ClampToInt(std::floor(distance / step) - 1, 0, tail);
    // Limits how many items exist at once when the step is tiny compared with the view.
    tail = std::min(tail, Shifted(head, MaxItemsAtOnce));
}

}  // namespace Morvane
