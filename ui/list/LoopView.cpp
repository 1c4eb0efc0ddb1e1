/*
 * Holds what the looping views share: binding to a scroll view, a pool of items per template, the
 * per-frame update, and the state of dragging and snapping. BindScrollView has to succeed before
 * pools are added, as these hang their items under the content. Each Update lets the derived view
 * change its items, then clears the temporarily recycled ones and fades what is shown. Input only
 * changes the drag and snap state, which the derived view reads when it next moves its content.
 */
#include "ui/list/LoopView.h"

#include "platform/base/Console.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/ui/CanvasGroup.h"

namespace Kavrin {

ORVID_CLASS(LoopViewInitParam, "Kavrin.LoopViewInitParam");
ORVID_CLASS(LoopView, "Kavrin.LoopView");

void LoopViewInitParam::Describe(Class<LoopViewInitParam>& type) {
    type.Field("mSmoothDumpRate", &LoopViewInitParam::mSmoothDumpRate)
        .Field("mSnapFinishThreshold", &LoopViewInitParam::mSnapFinishThreshold)
        .Field("mSnapVecThreshold", &LoopViewInitParam::mSnapVecThreshold);
}

// The virtual methods are registered once, here: a call through a pointer to a virtual member
// reaches the derived view's override.
void LoopView::Describe(Class<LoopView>& type) {
    type.Base<Behaviour>()
        .Field("mItemSnapEnable", &LoopView::mItemSnapEnable, Stored)
        .Field("mViewPortSnapPivot", &LoopView::mViewPortSnapPivot, Stored)
        .Field("mItemSnapPivot", &LoopView::mItemSnapPivot, Stored)
        .Field("mItemAlphaEnable", &LoopView::mItemAlphaEnable, Stored)
        .Field("mItemMinAlpha", &LoopView::mItemMinAlpha, Stored)
        .Field("mSmoothDumpRate", &LoopView::mSmoothDumpRate, Stored)
        .Field("mSnapFinishThreshold", &LoopView::mSnapFinishThreshold, Stored)
        .Field("mSnapVecThreshold", &LoopView::mSnapVecThreshold, Stored)
        .Field("ItemSnapEnable", &LoopView::mItemSnapEnable)
        .Property("ItemTotalCount", &LoopView::ItemTotalCount)
        .Property("ContainerTrans", &LoopView::ContainerTrans)
        .Property("ScrollRect", &LoopView::ScrollRect)
        .Property("IsDraging", &LoopView::IsDraging)
        .Property("ViewPortWidth", &LoopView::ViewPortWidth)
        .Property("ViewPortHeight", &LoopView::ViewPortHeight)
        .Method("SetListItemCount", &LoopView::SetListItemCount, Defaults(true))
        .Method("RefreshAllShownItem", &LoopView::RefreshAllShownItem)
        .Method("RefreshAllShowItemWithoutRecycle", &LoopView::RefreshAllShowItemWithoutRecycle)
        .Method("RefreshItemByItemIndex", &LoopView::RefreshItemByItemIndex)
        .Method("GetFixedRowOrColumnCount", &LoopView::GetFixedRowOrColumnCount)
        .Method("EnableItemFrameNew", &LoopView::EnableItemFrameNew)
        .Method("SetItemFrameLoadType", &LoopView::SetItemFrameLoadType)
        .Method("ClearSnapData", &LoopView::ClearSnapData)
        .Method("ForceSnapUpdateCheck", &LoopView::ForceSnapUpdateCheck)
        .Method("FinishSnapImmediately", &LoopView::FinishSnapImmediately)
        .Method("OnBeginDrag", &LoopView::OnBeginDrag)
        .Method("OnDrag", &LoopView::OnDrag)
        .Method("OnEndDrag", &LoopView::OnEndDrag);
}

void LoopView::TakeInitParam(const LoopViewInitParam& initParam) {
    mSmoothDumpRate = initParam.mSmoothDumpRate;
    mSnapFinishThreshold = initParam.mSnapFinishThreshold;
    mSnapVecThreshold = initParam.mSnapVecThreshold;
}

// A missing scroll view is logged and gives false, while a scroll view without content throws.
// Nothing is stored until both have been checked, so a failure leaves an earlier binding as it
// was.
bool LoopView::BindScrollView() {
    UI::ScrollView* scroller = GetComponent<UI::ScrollView>();
    if (!scroller) {
        Console::LogError("ListView Init Failed! The scroll view component was not found.");
        return false;
    }
    if (!scroller->m_Content) throw Error("the scroll view of \"{}\" has no content", Name());
    mScrollRect = scroller;
    mContainerTrans = scroller->m_Content;
    mViewPortRectTransform = scroller->ViewRect();
    ClearSnapData();

    for (const int axis : {UI::HorizontalAxis, UI::VerticalAxis}) {
        // An unsuitable visibility setting is only reported. Binding still succeeds, and both axes
        // are checked.
        if (!scroller->Bar(axis) || scroller->BarVisibility(axis) != UI::ScrollbarVisibility::AutoHideAndExpandViewport)
            continue;
        Console::LogError(
            fmt::format("The scroll view's {} scrollbar visibility cannot be set to AutoHideAndExpandViewport",
                        axis == UI::HorizontalAxis ? "horizontal" : "vertical"));
    }
    return true;
}

// Pressing the scrollbar drops the snap target and releasing it asks for a new search. The
// handlers hold a handle instead of a bare pointer, so they do nothing once the view is gone. The
// listener is kept per axis for IsHeldByUser to ask.
void LoopView::ListenToScrollbar(int axis) {
    Component* bar = Scroller().Bar(axis);
    if (!bar) return;
    ClickEventListener& listener = ClickEventListener::Get(bar->Owner());
    const Handle<LoopView> view = this;
    listener.mOnPointerDownHandler = [view](SceneObject&) {
        if (view) view->ClearSnapData();
    };
    listener.mOnPointerUpHandler = [view](SceneObject&) {
        if (view) view->ForceSnapUpdateCheck();
    };
    mScrollBarListeners[axis] = listener;
}

// With the pivot at the start, a rectangle that is resized keeps its start in place and grows away
// from it. That is why content can be lengthened without shifting what is already placed.
void LoopView::AnchorAtStart(UI::Rect& rect) const {
    rect.SetAnchors(AtStart(rect.AnchorMin()), AtStart(rect.AnchorMax()));
    rect.SetPivot(AtStart(rect.Pivot()));
}

void LoopView::AnchorViewPortAndContent() const {
    ViewPort().SetPivot(AtStart(ViewPort().Pivot()));
    AnchorAtStart(Content());
}

bool LoopView::HasPrefab(const Ref<PrefabConfData>& entry) {
    if (entry && entry->mItemPrefab) return true;
    Console::LogError("A item prefab is null ");
    return false;
}

// A rejected entry is logged and skipped, and the other entries are unaffected. The template's
// name is the key by which items are later taken and returned, so it must be unique. The template
// is prepared before Init, and the pool joins the list only at the end, so an exception on the way
// leaves no half-made pool behind.
void LoopView::AddPool(const Ref<PrefabConfData>& entry, const ClassInfo& itemClass,
                       std::unique_ptr<LoopItemPool> pool) {
    if (!HasPrefab(entry)) return;
    SceneObject& prefab = *entry->mItemPrefab;
    if (FindPool(prefab.Name())) return Console::LogError("A item prefab with name " + prefab.Name() + " has existed!");
    if (!UI::Rect::Of(prefab))
        return Console::LogError("The item prefab " + prefab.Name() + " has no UI rectangle component");
    PrepareTemplate(prefab, itemClass);
    pool->Init(*entry, Content());
    mItemPoolList.push_back(std::move(pool));
}

void LoopView::PrepareTemplate(SceneObject& prefab, const ClassInfo& itemClass) const {
    AnchorAtStart(Require(UI::Rect::Of(prefab)));
    // The component is added only where the template lacks it, so one that is already there keeps
    // its settings.
    if (!prefab.GetComponent(itemClass)) prefab.AddComponent(itemClass);
}

void LoopView::CheckBound() const {
    if (!IsBound()) throw Error("the view has not been initialised, or has been destroyed");
}

// An equal size is left alone, which spares the UI a needless resize when this is called
// repeatedly.
void LoopView::SetContentSize(int axis, float size) const {
    if (Content().Size()[axis] != size) Content().SetSizeWithCurrentAnchors(axis, size);
}

// Exceptions stop here so that the temporarily recycled items are cleared even after a failed
// update. IsBound is asked again before fading, because a callback may have destroyed the view in
// the meantime.
void LoopView::Update() {
    if (!IsBound()) return;
    try {
        UpdateItems();
    } catch (const std::exception& error) {
        // A callback that destroys the view ends the update this way, and that is no fault.
        if (IsBound() || !dynamic_cast<const Error*>(&error)) Console::LogError(error.what());
    }
    ClearAllTmpRecycledItem();
    if (mItemAlphaEnable && IsBound()) FadeItems();
}

// The counter runs from 1 to the largest int and then returns to 1, so it neither overflows nor
// becomes 0 again: 5 gives 6, and the largest int gives 0 + 1.
void LoopView::BeginItemUpdate() {
    mListUpdateCheckFrameCount = mListUpdateCheckFrameCount % std::numeric_limits<int>::max() + 1;
}

// An item's alpha is the share of it inside the viewport plus mItemMinAlpha, limited to 0 to 1. In
// a view from 0 to 100, an item from 80 to 120 has 20 of its 40 inside, so a minimum of 0.2 gives
// 0.7. An item of size 0 is made opaque, which avoids a division by zero.
void LoopView::FadeItems() const {
    const int axis = MainAxis();
    const Rectangle view = ViewPort().LocalRect();
    for (const Handle<LoopItem>& item : ShownItems()) {
        if (!item) continue;
        const float size = item->CachedRectTransform().Size()[axis];
        const Bounds bounds = item->CachedRectTransform().BoundsIn(ViewPort());
        const float inside = std::min(view.Max()[axis] - bounds.Min()[axis], bounds.Max()[axis] - view.Min()[axis]);
        item->CachedCanvasGroup().alpha = size == 0 ? 1 : Clamp01(inside / size + mItemMinAlpha);
    }
}

LoopItemPool* LoopView::FindPool(std::string_view prefabName) const {
    const auto found = std::ranges::find(mItemPoolList, prefabName, &LoopItemPool::PrefabName);
    return found == mItemPoolList.end() ? nullptr : found->get();
}

// While AskOwner is running, each item taken is also noted, so that it can be put back if the
// getter ends up giving none.
LoopItem* LoopView::TakeFromPool(std::string_view prefabName) {
    LoopItemPool* pool = FindPool(prefabName);
    if (!pool) return nullptr;
    LoopItem& item = pool->GetItem();
    if (mTakenByGetter) mTakenByGetter->push_back(item);
    return &item;
}

// The handle is tested again after recycling, as the item may no longer exist by then. True
// therefore means that it was pooled and can still be used, which ReturnItems relies on.
bool LoopView::PutIntoPool(const Handle<LoopItem>& item) const {
    LoopItemPool* pool = item ? FindPool(item->mItemPrefabName) : nullptr;
    if (pool) pool->RecycleItem(*item);
    return pool && item;
}

// Runs the getter with a fresh record of the items it takes. If it gives nothing or throws, those
// items go back to their pools. The outer record is saved and restored, so a getter that leads to
// another call of this method does not mix the two.
LoopItem* LoopView::AskOwner(const std::function<Handle<LoopItem>()>& getter) {
    CheckBound();
    Handle<LoopItem> item;
    std::optional<Items> outer = std::exchange(mTakenByGetter, Items());
    const ScopeExit reclaim([&] {
        const Items taken = *std::exchange(mTakenByGetter, std::move(outer));
        if (item) return;
        for (const Handle<LoopItem>& unused : taken) Guarded([&] { PutIntoPool(unused); });
    });
    item = getter();
    return item.Get();
}

// The position moves on before an item is handled. If pooling or the notification throws, the
// guard pools the remaining items without notifying and does not handle the failed one twice.
void LoopView::ReturnItems(const Items& items) {
    auto next = items.begin();
    const ScopeExit poolTheRest([&] {
        for (; next != items.end(); ++next) Guarded([&] { PutIntoPool(*next); });
    });
    while (next != items.end()) {
        const Handle<LoopItem> item = *next++;
        if (PutIntoPool(item)) NotifyReturned(*item);
    }
}

void LoopView::ClearAllTmpRecycledItem() {
    // By position: hiding an item can run a script, and that can add a pool.
    for (size_t i = 0; i < mItemPoolList.size(); ++i) mItemPoolList[i]->ClearTmpRecycledItem();
}

// The snap state is cleared before the derived view is told, so a snap target set in the owner's
// callback is not wiped out again.
void LoopView::OnBeginDrag(UI::PointerEventData& eventData) {
    if (eventData.button != UI::PointerButton::Left) return;
    mIsDraging = true;
    ClearSnapData();
    OnDragStage(DragStage::Begin, eventData);
}

void LoopView::OnDrag(UI::PointerEventData& eventData) {
    if (eventData.button == UI::PointerButton::Left) OnDragStage(DragStage::Move, eventData);
}

void LoopView::OnEndDrag(UI::PointerEventData& eventData) {
    if (eventData.button != UI::PointerButton::Left) return;
    mIsDraging = false;
    ForceSnapUpdateCheck();
    OnDragStage(DragStage::End, eventData);
}

void LoopView::ClearSnapData() {
    mCurSnapData.mSnapStatus = SnapStatus::NoTargetSet;
    mCurSnapData.mIsForceSnapTo = false;
}

// A movement answers the question by itself and leaves a pending request standing. Without
// movement the request is used up, so it gives true only once.
bool LoopView::IsSnapSearchDue(bool hasMoved) {
    return hasMoved || std::exchange(mNeedsSnapSearch, false);
}

bool LoopView::IsHeldByUser() const {
    const auto isPressed = [](const Handle<ClickEventListener>& listener) { return listener && listener->IsPressd(); };
    return mIsDraging || std::ranges::any_of(mScrollBarListeners, isPressed);
}

bool LoopView::IsSlowEnoughToSnap(int axis) const {
    return std::abs(Scroller().m_Velocity[axis]) <= mSnapVecThreshold;
}

// A snap is measured relative to where it begins: the current value starts at 0 and runs to the
// signed distance.
void LoopView::BeginSnapMove(float distance) {
    mCurSnapData.mSnapStatus = SnapStatus::SnapMoving;
    mCurSnapData.mTargetSnapVal = distance;
    mCurSnapData.mCurSnapVal = 0;
}

// This only computes the next value and leaves storing it to AdvanceSnap. The velocity is kept
// between calls, which makes the motion continuous, and Infinity leaves the speed without a limit.
float LoopView::SmoothedSnapValue() {
    return SmoothDamp(mCurSnapData.mCurSnapVal, mCurSnapData.mTargetSnapVal, mSmoothDumpVel, mSmoothDumpRate, Infinity,
                      Time::DeltaTime());
}

// Returns the step to move now, not the new position. With a target of 100, a stored 90 and a
// threshold of 0.1, a new value of 95 gives 5, while 99.95 counts as arrived and gives 10. The
// last step thus covers the remainder, and the steps add up to the target.
float LoopView::AdvanceSnap(float newValue, bool immediate) {
    const float oldValue = std::exchange(mCurSnapData.mCurSnapVal, newValue);
    const bool hasArrived = immediate || std::abs(mCurSnapData.mTargetSnapVal - newValue) < mSnapFinishThreshold;
    if (hasArrived) mCurSnapData.mSnapStatus = SnapStatus::SnapMoveFinish;
    return (hasArrived ? mCurSnapData.mTargetSnapVal : newValue) - oldValue;
}

}  // namespace Kavrin
