/*
 * Joins a script's callbacks to a list view or a grid view on the same object. InitView stores the
 * count and the type, and has InitComponent bind the matching view once; from then on the view's
 * getter comes back through Draw, which hands the item to onItemDraw. Calls from the script go the
 * other way, through View, to the view of the stored type. Settings for creation over frames may
 * come before the binding, so they are kept in fields and replayed after it.
 */
#include "ui/list/ScrollViewVarnu.h"

#include "core/QvLog.h"
#include "platform/types/Class.h"

namespace Morvane {

using Kavrin::LoopGridView;
using Kavrin::LoopItem;
using Kavrin::LoopListView2;
using Kavrin::LoopView;

ORVID_OPEN_ENUM(ScrollViewVarnu::ScrollType, "Morvane.ScrollViewVarnu.ScrollType", List, Grid);
ORVID_CLASS(ScrollViewVarnu, "Morvane.ScrollViewVarnu");

// Two script names, OnListItemReturn and OnGridItemReturn, lead to the one OnItemReturn, so its
// signature has to suit the items of both views.
void ScrollViewVarnu::Describe(Class<ScrollViewVarnu>& type) {
    using Adaptor = ScrollViewVarnu;
    type.Base<Behaviour>()
        .Field("mIsInit", &Adaptor::mIsInit)
        .Field("onItemDraw", &Adaptor::onItemDraw)
        .Field("onItemReturn", &Adaptor::onItemReturn)
        .Field("onReachHead", &Adaptor::onReachHead)
        .Field("onReachTail", &Adaptor::onReachTail)
        .Field("onSnapNearestChanged", &Adaptor::onSnapNearestChanged)
        .Field("mItemCount", &Adaptor::mItemCount, Stored | Scripted)
        .Field("mLoopListView2", &Adaptor::mLoopListView2, Stored | Scripted)
        .Field("mLoopGridView", &Adaptor::mLoopGridView, Stored | Scripted)
        .Field("mScrollType", &Adaptor::mScrollType, Stored | Scripted)
        .Method("InitView", &Adaptor::InitView)
        .Method("InitComponent", &Adaptor::InitComponent)
        .Method("MoveToPos", &Adaptor::MoveToPos, Defaults(0.0f, 0.0f))
        .Method("RefreshAllItem", &Adaptor::RefreshAllItem)
        .Method("RefreshAllItemWithoutRecycle", &Adaptor::RefreshAllItemWithoutRecycle)
        .Method("RefreshItemByIndex", &Adaptor::RefreshItemByIndex)
        .Method("SetFrameLoadType", &Adaptor::SetFrameLoadType)
        .Method("EnableFrameNew", &Adaptor::EnableFrameNew)
        .Method("GetConstrainCount", &Adaptor::GetConstrainCount)
        .Method("EnableScrollView", &Adaptor::EnableScrollView)
        .Method("OnGridRefreshItemByIndex", &Adaptor::OnGridRefreshItemByIndex)
        .Method("OnListItemReturn", &Adaptor::OnItemReturn)
        .Method("OnGridItemReturn", &Adaptor::OnItemReturn);
}

// The count is stored before the binding, because Connect hands mItemCount to the view and the
// list's getter tests indexes against it. After the first success InitComponent returns at once,
// and only the new count is passed on.
void ScrollViewVarnu::InitView(int itemCount, ScrollType scrollType) {
    mItemCount = itemCount;
    mScrollType = scrollType;
    if (InitComponent() && View()) View()->SetListItemCount(itemCount, false);
}

bool ScrollViewVarnu::InitComponent() {
    if (mIsInit) return true;
    UI::ScrollView& scroller = Owner().GetOrAddComponent<UI::ScrollView>();
    if (UI::Rect* root = UI::Rect::Of(Owner().FindChild(ITEM_ROOT_NAME))) scroller.m_Content = root;

    // Only the view of the stored type is looked for. A type that is neither fails without a log
    // entry. After a failure mIsInit stays false, so that a later call tries again.
    const bool isBound = (mScrollType == ScrollType::List && BindView(mLoopListView2, "no LoopListView2")) ||
                         (mScrollType == ScrollType::Grid && BindView(mLoopGridView, "no LoopGridView"));
    if (!isBound) return false;
    // Set before the replay, since both setters pass a value on only when mIsInit is true. They
    // share mFrameLoadType, so the latest one counts: EnableFrameNew(true, 2, 1) and then
    // SetFrameLoadType(3) replay as (true, 2, 3) and 3.
    mIsInit = true;
    if (mIsSettingFrameNew) EnableFrameNew(mEnableFrameNew, mFrameNewCount, mFrameLoadType);
    if (mIsSettingLoadType) SetFrameLoadType(mFrameLoadType);
    return true;
}

// The view may outlast the adaptor, so each handler looks whether that is still there.
template <class Kind>
bool ScrollViewVarnu::BindView(Handle<Kind>& view, const char* absence) {
    view = GetComponent<Kind>();
    if (!view) {
        QvLog::LogError(absence);
        return false;
    }
    const Handle<ScrollViewVarnu> self = this;
    Connect(*view);
    view->mOnItemReturn = [self](LoopItem& item) {
        if (self) self->OnItemReturn(item);
    };
    view->mOnItemRefresh = [self](Kind&, LoopItem& item, int index, bool bReset) {
        if (self) self->onItemDraw(item.CachedRectTransform(), index, bReset);
    };
    return true;
}

void ScrollViewVarnu::Connect(LoopListView2& list) {
    const Handle<ScrollViewVarnu> self = this;
    // The count is read from the adaptor at each call, not captured, so a later InitView moves the
    // limit: with 10 items index 9 is drawn and index 10 gives null.
    list.InitListView(mItemCount, [self](LoopListView2& view, int index, bool bReset) -> Handle<LoopListView2::Item> {
        if (!self || index < 0 || index >= self->mItemCount) return nullptr;
        return self->Draw(view.NewListViewItem(ITEM_TEMPLATE_NAME), index, bReset).As<LoopListView2::Item>();
    });
    list.mOnReachHead = [self](bool isIn) {
        if (self) self->onReachHead(isIn);
    };
    list.mOnReachTail = [self](bool isIn) {
        if (self) self->onReachTail(isIn);
    };
}

void ScrollViewVarnu::Connect(LoopGridView& grid) {
    const Handle<ScrollViewVarnu> self = this;
    grid.InitGridView(mItemCount, [self](LoopGridView& view, int index, bool bReset) -> Handle<LoopGridView::Item> {
        if (!self) return nullptr;
        return self->Draw(view.NewListViewItem(ITEM_TEMPLATE_NAME), index, bReset).As<LoopGridView::Item>();
    });
    grid.OnRefreshItemByIndex = [self](UI::Rect& rect, int index, bool bReset) {
        if (self) self->OnGridRefreshItemByIndex(rect, index, bReset);
    };
    // The script gets the column first: row 2, column 5 arrives as (5, 2).
    grid.mOnSnapNearestChanged = [self](LoopGridView& view) {
        const Kavrin::RowColumnPair cell = view.CurSnapNearestItemRowColumn();
        if (self) self->onSnapNearestChanged(cell.mColumn, cell.mRow);
    };
}

// The handle is taken before onItemDraw runs, as that callback may destroy the item; the view then
// gets null instead of a dangling pointer.
Handle<LoopItem> ScrollViewVarnu::Draw(LoopItem* item, int index, bool bReset) {
    if (!item) {
        // Logged once for each adaptor, as the getter would otherwise repeat it for each item
        // asked for.
        if (!std::exchange(mHasReportedMissingTemplate, true))
            QvLog::LogError("no item template named ", ITEM_TEMPLATE_NAME);
        return nullptr;
    }
    const Handle<LoopItem> drawn = item;
    item->SetName(fmt::format("item{{{0}}}", index));
    onItemDraw(item->CachedRectTransform(), index, bReset);
    return drawn;
}

void ScrollViewVarnu::OnItemReturn(LoopItem& item) const {
    if (!onItemReturn) return;
    item.SetName("unuse");
    onItemReturn(item.CachedRectTransform(), item.mItemIndex, false);
}

// Dereferences the handle instead of testing it, so null means a type that is neither, and an
// unbound view raises. Callers that may run before the binding therefore test mIsInit first.
LoopView* ScrollViewVarnu::View() const {
    switch (mScrollType) {
        case ScrollType::List: return &*mLoopListView2;
        case ScrollType::Grid: return &*mLoopGridView;
        default: return nullptr;
    }
}

void ScrollViewVarnu::MoveToPos(int itemIndex, float offsetX, float offsetY) {
    if (mScrollType == ScrollType::Grid) return mLoopGridView->MovePanelToItemByIndex(itemIndex, offsetX, offsetY);
    if (mScrollType == ScrollType::List) mLoopListView2->MovePanelToItemIndex(itemIndex, offsetX);
}

void ScrollViewVarnu::RefreshAllItem() {
    if (LoopView* view = View()) view->RefreshAllShownItem();
}

void ScrollViewVarnu::RefreshAllItemWithoutRecycle(bool bReset) {
    if (LoopView* view = View()) view->RefreshAllShowItemWithoutRecycle(bReset);
}

void ScrollViewVarnu::RefreshItemByIndex(int index) {
    if (LoopView* view = View()) view->RefreshItemByItemIndex(index);
}

void ScrollViewVarnu::EnableFrameNew(bool bEnale, int frameNewCount, int frameLoadType) {
    mEnableFrameNew = bEnale;
    mFrameNewCount = frameNewCount;
    mFrameLoadType = frameLoadType;
    mIsSettingFrameNew = true;
    if (mIsInit && View()) View()->EnableItemFrameNew(bEnale, frameNewCount, frameLoadType);
}

void ScrollViewVarnu::SetFrameLoadType(int frameLoadType) {
    mFrameLoadType = frameLoadType;
    mIsSettingLoadType = true;
    if (mIsInit && View()) View()->SetItemFrameLoadType(frameLoadType);
}

int ScrollViewVarnu::GetConstrainCount() const {
    return mIsInit && View() ? View()->GetFixedRowOrColumnCount() : 1;
}

// Goes by the handles, not by the type or mIsInit, so before the binding it passes over an empty
// one instead of raising.
void ScrollViewVarnu::EnableScrollView(bool bEnable) {
    if (mLoopListView2) mLoopListView2->SetEnabled(bEnable);
    if (mLoopGridView) mLoopGridView->SetEnabled(bEnable);
}

}  // namespace Morvane
