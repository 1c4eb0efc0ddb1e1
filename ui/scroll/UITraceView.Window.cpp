// The items that come and go. The window is brought up to date before a script is called to draw.
#include "ui/scroll/UITraceView.h"
#include "ui/scroll/ScrollParts.h"
#include "ui/scroll/UITraceItem.h"

namespace Morvane {

void UITraceView::UpdateView() {
    if (!IsViewValid()) return;
    ++updateCount;
    mCurrentPos = traceScroll->m_currentPos * (bEnableSpeedRate ? mSpeedRate : 1);
    if (mCurrentPos.IsFinite()) RectOf(Owner()).SetAnchoredPosition(mCurrentPos);
    int head = 0, tail = 0;
    CalcVisibleItem(head, tail);
    // A script may have taken items out of the root, or put others in.
    const bool isIntact = ItemCount() == mDataTail - mDataHead;
    if (isIntact && mDataHead < tail && head < mDataTail) {
        SlideWindow(head, tail);
    } else {
        RebuildWindow(head, tail);
    }
}

void UITraceView::SlideWindow(int head, int tail) {
    const unsigned started = updateCount;
    const auto repeat = [&](int times, bool (UITraceView::*operation)()) {
        while (times > 0 && updateCount == started && (this->*operation)()) --times;
    };
    repeat(head - mDataHead, &UITraceView::RemoveLineFromHead);
    repeat(mDataHead - head, &UITraceView::InsertLineFromHead);
    repeat(tail - mDataTail, &UITraceView::InsertLineFromTail);
    repeat(mDataTail - tail, &UITraceView::RemoveLineFromTail);
}

void UITraceView::RebuildWindow(int head, int tail) {
    for (int surplus = ItemCount() - (tail - head); surplus > 0; --surplus) ReturnItem(ItemCount() - 1);
    for (int missing = tail - head - ItemCount(); missing > 0; --missing) {
        if (!MakeItem()) break;
    }
    mDataHead = head;
    mDataTail = Shifted(head, ItemCount());

    int dataPos = head;
    try {
        for (; dataPos < tail; ++dataPos) ShowItem(dataPos);
    } catch (...) {
        // The rest still show their old entries. The next update brings them back, drawn.
        for (int undrawn = mDataTail - dataPos - 1; undrawn > 0 && RemoveLineFromTail();) --undrawn;
        throw;
    }
}

bool UITraceView::InsertLineFromHead() {
    UI::Rect* item = mDataHead > 0 ? MakeItem() : nullptr;
    if (!item) return false;
    item->SetAsFirstSibling();
    ShowItem(--mDataHead);
    return true;
}

bool UITraceView::InsertLineFromTail() {
    if (mDataTail >= mDataCount || !MakeItem()) return false;
    const int dataPos = std::exchange(mDataTail, Shifted(mDataTail, 1));
    ShowItem(dataPos);
    return true;
}

bool UITraceView::RemoveLineFromHead() {
    if (!HasItems()) return false;
    ++mDataHead;
    ReturnItem(0);
    return true;
}

bool UITraceView::RemoveLineFromTail() {
    if (!HasItems()) return false;
    --mDataTail;
    ReturnItem(ItemCount() - 1);
    return true;
}

// As the last child. Null when the pool has none to give.
UI::Rect* UITraceView::MakeItem() {
    SceneObject* object = mItemRoot && mSimplePool ? mSimplePool->GetObjectFromPool(false) : nullptr;
    if (!object) return nullptr;
    const Handle<UI::Rect> item = RectOf(*object);
    item->SetParent(&mItemRoot->GetTransform(), false);
    item->SetLocalPosition({});
    item->SetLocalRotation({});
    item->SetLocalScale(Vector3::One());
    object->SetActive(true);
    return item.Get();
}

void UITraceView::ReturnItem(int index) {
    mSimplePool->ReturnObjectToPool(mItemRoot->GetTransform().GetChild(index));
}

UI::Rect* UITraceView::GetItemByDataPos(int pos) const {
    if (pos < mDataHead || pos - mDataHead >= ItemCount()) return nullptr;
    return &RectOf(mItemRoot->GetTransform().GetChild(pos - mDataHead).Owner());
}

// It is placed before the callback in case that fails, and after it because the layer has the last word.
void UITraceView::ShowItem(int dataPos) {
    const auto place = [&] {
        UI::Rect* item = GetItemByDataPos(dataPos);
        if (item && traceScroll) SetItemPos(*item, dataPos);
    };
    place();
    DrawIfShown(dataPos, false);
    place();
}

void UITraceView::DrawAllItems() {
    for (int dataPos = mDataHead, tail = mDataTail; dataPos < tail; ++dataPos) DrawIfShown(dataPos, false);
}

void UITraceView::DrawIfShown(int dataPos, bool bReset) {
    UI::Rect* item = GetItemByDataPos(dataPos);
    if (!item) return;
    SceneObject& object = item->Owner();
    if (!object.GetComponent<UITraceItem>()) object.AddComponent<UITraceItem>().traceScroll = traceScroll;
    object.GetComponent<UITraceItem>()->dataPos = dataPos;
    object.SetName(ItemName("", dataPos));
    onItemDraw(*item, dataPos, 0, bReset);
}

}  // namespace Morvane
