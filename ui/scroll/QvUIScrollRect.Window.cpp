// The window of drawn items, and changes of single entries.
#include "ui/scroll/QvUIScrollRect.h"
#include "core/QvLog.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "ui/scroll/QvUIScrollItem.h"

namespace Morvane {

// The children are those of `to` already. Scripts still read the old window while they are told, unless one of them
// changes the list: that settles the window first, and takes the telling over.
void QvUIScrollRect::MoveWindow(Window to, const std::function<void()>& tellFirst) {
    // The new window stays pending while scripts are told, and the guard writes it on whichever
    // way the function is left.
    pendingWindow = to;
    const ScopeExit settle([this] { SettleWindow(); });
    if (tellFirst) tellFirst();
    // An empty value means that a callback has settled the window itself, so the rest of this
    // telling is out of date.
    if (!pendingWindow) return;
    // Reports a change of state, not a move: a head going from 0 to 3 gives false, and from 3 to 5
    // gives nothing.
    if ((to.head == 0) != (_dataPosHead == 0)) onItemReachHead(to.head == 0);
    if (!pendingWindow) return;
    // The tail callback sees the new head but still the old tail, which the guard writes at the
    // end.
    _dataPosHead = to.head;
    // Read after the head callback, which may have changed the count. With 10 entries, a tail
    // going from 8 to 9 reports true, and from 9 to 10 false.
    const int64_t last = int64_t{dataTotalCount} - 1;
    if ((to.tail == last) != (_dataPosTail == last)) onItemReachTail(to.tail == last);
}

// Writes the window without telling a script. With nothing pending it does nothing, so an
// operation can start with it at no risk of moving the window twice.
void QvUIScrollRect::SettleWindow() {
    if (!pendingWindow) return;
    _dataPosHead = pendingWindow->head;
    _dataPosTail = pendingWindow->tail;
    pendingWindow.reset();
}

// Makes every operation that is under way give up, and gives the new generation.
int QvUIScrollRect::BeginAfresh() {
    // Callers keep the returned number and compare it with `generation` after a callback, to learn
    // whether a script has started the list afresh.
    SettleWindow();
    StopCoroutine(std::exchange(_refreshCoroutine, {}));
    _isAsyncLoadingItem = false;
    return ++generation;
}

void QvUIScrollRect::SetDataPosHead(int value) {
    // Settled first, as the end that is not set here would otherwise be taken from the window that
    // is being replaced.
    SettleWindow();
    MoveWindow({value, _dataPosTail});
}

void QvUIScrollRect::SetDataPosTail(int value) {
    SettleWindow();
    MoveWindow({_dataPosHead, value});
}

UI::Rect& QvUIScrollRect::ItemAt(int index) const {
    return RectOf(m_Content->GetChild(index).Owner());
}

UI::Rect* QvUIScrollRect::GetItemByPos(int dataPos) const {
    // The children belong to the pending window already, so its head counts: with head 5, position
    // 7 is child 2.
    const int64_t index = int64_t{dataPos} - (pendingWindow ? pendingWindow->head : _dataPosHead);
    return index >= 0 && index < ItemCount() ? &ItemAt(static_cast<int>(index)) : nullptr;
}

int QvUIScrollRect::GetDataPosByItemName(std::string_view itemName) const {
    const size_t end = itemName.find('}');
    if (end == std::string_view::npos) {
        QvLog::LogError("wrong format of item name | ", itemName);
        return -1;
    }
    // From "item{7}" the cut leaves "item{7", and without the prefix "7". Text that is no number,
    // or one too large for an int, throws.
    const std::optional<int64_t> number = ParseInteger(ReplaceAll(itemName.substr(0, end), ITEM_NAME + "{", ""));
    if (!number || !std::in_range<int>(*number)) throw Error("the item name \"{}\" holds no data position", itemName);
    return static_cast<int>(*number);
}

void QvUIScrollRect::NameItemsFrom(int head) {
    // ReportReturned reads the data position back from the name, so names must be renewed when
    // entries shift.
    for (int index = 0; index < ItemCount(); ++index) ItemAt(index).SetName(ItemName(ITEM_NAME, Shifted(head, index)));
}

// The caller moves the window over it, and draws it.
UI::Rect* QvUIScrollRect::MakeNewItem(int dataPos) {
    return TakeItem(*csItemPool, *m_Content, ItemName(ITEM_NAME, dataPos));
}

void QvUIScrollRect::DoDrawItem(UI::Rect& rectTrans, int dataPos, FromHeadTail fromHeadTail, bool bReset) {
    if (!rectTrans.GetComponent<QvUIScrollItem>()) rectTrans.Owner().AddComponent<QvUIScrollItem>().scrollRect = this;
    onItemDraw(rectTrans, dataPos, fromHeadTail, bReset);
    // The draw callback may have destroyed the item.
    if (!rectTrans.IsDestroyed()) TestOnDrawItem(rectTrans, dataPos);
}

void QvUIScrollRect::DrawItemByPos(int dataPos) {
    if (UI::Rect* item = GetItemByPos(dataPos)) DoDrawItem(*item, dataPos, FromHeadTail::None, true);
}

void QvUIScrollRect::DrawItemAll() {
    for (int dataPos = _dataPosHead, end = EndOfItems(); dataPos < end; ++dataPos) DrawItemByPos(dataPos);
}

// The caller moves the window off it, and reports it.
UI::Rect& QvUIScrollRect::ReturnUnusedItem(int index) {
    UI::Rect& item = ItemAt(index);
    csItemPool->ReturnObjectToPool(item);
    return item;
}

QvUIScrollRect::Items QvUIScrollRect::ReturnAllItems() {
    Items returned;
    // Goes backwards, so that taking a child out does not shift the indexes of those still to
    // come.
    for (int index = ItemCount() - 1; index >= 0; --index) returned.emplace_back(ReturnUnusedItem(index));
    return returned;
}

void QvUIScrollRect::ReportReturned(const Items& items) {
    const int started = generation;
    for (const Handle<UI::Rect>& item : items) {
        // A callback may destroy a later item or start the list afresh. Both are checked before
        // the next one is reported.
        if (item && generation == started) onItemReturn(*item, GetDataPosByItemName(item->Name()));
    }
}

void QvUIScrollRect::ClearItemList() {
    StopMovement();
    const int started = BeginAfresh();
    const Items returned = ReturnAllItems();
    // The count is still the old one during this move. The returned items are reported last, when
    // window and count are both zero.
    MoveWindow({0, 0});
    if (generation != started) return;
    dataTotalCount = 0;
    ReportReturned(returned);
}

void QvUIScrollRect::RemoveItemByDataPos(int dataPos) {
    SettleWindow();
    if (dataPos < 0 || dataPos >= dataTotalCount) return;
    // An entry from the tail on has no item, so just the count changes.
    if (dataPos >= _dataPosTail) {
        --dataTotalCount;
        return;
    }
    const int started = generation;
    const bool isDrawn = dataPos >= _dataPosHead;
    RemoveFromWindow(dataPos);
    if (!isDrawn || generation != started) return;
    // Fills the gap with the next entry, if there is one. Otherwise, if the last line has just
    // gone, a line comes in at the head: with 3 a line, a tail going from 10 to 9 leaves 9 % 3 ==
    // 0.
    if (_dataPosTail < dataTotalCount) {
        AppendInPlace();
    } else if (_dataPosTail % GetConstrainCount() == 0) {
        InsertItemLineToHead();
    }
}

// For an entry in the window or before it.
void QvUIScrollRect::RemoveFromWindow(int dataPos) {
    // The tail moves back in both cases. From window 5 to 9, removing 3 gives 4 to 8 with the same
    // items renamed, and removing 6 gives back child 1 and leaves 5 to 8.
    Window to{_dataPosHead, _dataPosTail - 1};
    Items returned;
    if (dataPos < to.head) {
        --to.head;
    } else {
        returned.emplace_back(ReturnUnusedItem(Shifted(dataPos, -int64_t{to.head})));
    }
    NameItemsFrom(to.head);
    // The count follows after the scripts have been told, and is left alone if one of them started
    // the list afresh.
    const ScopeExit uncount([this, started = generation] {
        if (generation == started) dataTotalCount = Shifted(dataTotalCount, -1);
    });
    MoveWindow(to, [&] { ReportReturned(returned); });
}

void QvUIScrollRect::AddItemByDataPos(int dataPos) {
    SettleWindow();
    if (dataPos < 0 || dataPos > dataTotalCount) return;
    if (dataPos > _dataPosTail) {
        dataTotalCount = Shifted(dataTotalCount, 1);
        return;
    }
    // Read before the insertion, which moves the tail.
    const bool wasLastLineFull = _dataPosTail % GetConstrainCount() == 0;
    if (dataPos < _dataPosTail) {
        // An entry before the window pushes one into it: with head 5, adding at 2 moves the former
        // entry 4 to position 5, which gets the new item.
        InsertIntoWindow(std::max(dataPos, _dataPosHead));
    } else {
        dataTotalCount = Shifted(dataTotalCount, 1);
        if (!wasLastLineFull) AppendInPlace();
    }
    if (wasLastLineFull && !IsDestroyed()) UpdateBounds(true);
}

void QvUIScrollRect::InsertIntoWindow(int dataPos) {
    UI::Rect* item = MakeNewItem(dataPos);
    const ScopeExit count([this, started = generation] {
        if (generation == started) dataTotalCount = Shifted(dataTotalCount, 1);
    });
    // Without a further item, the entries move on through those that are there.
    if (!item) return DrawItemAll();
    // TakeItem puts the item last. It must be in its place before the renaming, which goes by
    // child order.
    item->SetSiblingIndex(Shifted(dataPos, -int64_t{_dataPosHead}));
    NameItemsFrom(_dataPosHead);
    MoveWindow({_dataPosHead, Shifted(_dataPosTail, 1)},
               [&] { DoDrawItem(*item, dataPos, FromHeadTail::None, false); });
}

void QvUIScrollRect::AppendInPlace() {
    float range = 0;
    AppendItem(FromHeadTail::None, range);
}

}  // namespace Morvane
