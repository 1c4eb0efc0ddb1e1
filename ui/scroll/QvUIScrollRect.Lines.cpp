// Lines that come and go at the two ends while the content moves.
#include "ui/scroll/QvUIScrollRect.h"
#include "platform/base/ScopeExit.h"

namespace Morvane {
namespace {

// Slack kept beyond the viewport, in lines. Above 1, so that a line just put in does not count as
// surplus straight away.
constexpr float OverflowPerLine = 1.2f;

}  // namespace

// Returns false when no item could be made or when the draw led to another refresh; the caller
// must then stop, because its idea of the window is out of date. largest only grows, so one
// variable can collect the size of a whole line.
bool QvUIScrollRect::AppendItem(FromHeadTail fromHeadTail, float& largest) {
    const int dataPos = _dataPosTail, started = generation;
    const Handle<UI::Rect> item = MakeNewItem(dataPos);
    if (!item) return false;
    MoveWindow({_dataPosHead, Shifted(dataPos, 1)}, [&] {
        DoDrawItem(*item, dataPos, fromHeadTail, false);
        // Drawing can destroy the item, so the handle is tested again before it is measured.
        if (item) largest = std::max(largest, GetItemRange(item.Get(), dataPos, true));
    });
    return generation == started;
}

bool QvUIScrollRect::PrependItem(float& largest) {
    const int dataPos = Shifted(_dataPosHead, -1), started = generation;
    const Handle<UI::Rect> item = MakeNewItem(dataPos);
    if (!item) return false;
    // Sibling order has to follow data order, because the layout places items by it.
    item->SetAsFirstSibling();
    // Runs even when the draw throws, so ChangeHeadLine still learns how far the content has to
    // move for an item that is already in place.
    const ScopeExit measure([&] {
        if (item) largest = std::max(largest, GetItemRange(item.Get(), dataPos, true));
    });
    MoveWindow({dataPos, _dataPosTail});
    if (item && generation == started) DoDrawItem(*item, dataPos, FromHeadTail::Head, false);
    return generation == started;
}

bool QvUIScrollRect::RemoveFirstItem(float& largest) {
    if (ItemCount() == 0) return false;
    const int started = generation;
    // Measured before the item goes back to the pool and while _dataPosHead still names its entry.
    largest = std::max(largest, GetItemRange(&ItemAt(0), _dataPosHead, true));
    const Items returned{ReturnUnusedItem(0)};
    MoveWindow({Shifted(_dataPosHead, 1), _dataPosTail}, [&] { ReportReturned(returned); });
    return generation == started;
}

bool QvUIScrollRect::RemoveLastItem(float& largest) {
    if (ItemCount() == 0) return false;
    const int dataPos = Shifted(_dataPosTail, -1), started = generation;
    largest = std::max(largest, GetItemRange(&ItemAt(ItemCount() - 1), dataPos, true));
    const Items returned{ReturnUnusedItem(ItemCount() - 1)};
    MoveWindow({_dataPosHead, dataPos}, [&] { ReportReturned(returned); });
    return generation == started;
}

// The content moves so that the other items stay where they are. A script's error is raised only after that: half a
// line at the head would put every later item of a grid into the wrong column.
float QvUIScrollRect::ChangeHeadLine(bool (QvUIScrollRect::*changeItem)(float&), float direction) {
    const int started = generation;
    float largest = 0;
    std::exception_ptr failure;
    for (int left = LineLength(); left > 0 && generation == started; --left) {
        try {
            if (!(this->*changeItem)(largest)) break;
        } catch (const std::exception&) {
            if (!failure) failure = std::current_exception();
        }
    }
    // After another refresh the content already belongs to a new window, so it must not move, and
    // the 0 tells Cover to stop.
    if (generation != started) largest = 0;
    AdvanceContent(direction * largest);
    if (failure) std::rethrow_exception(failure);
    return largest;
}

int QvUIScrollRect::RoomInLastLine() const {
    const int length = LineLength();
    // With lines of 3, 7 items leave room for 2, while 6 items give 3, a whole new line. This
    // holds only while the window begins at the start of a line.
    return length - ItemCount() % length;
}

float QvUIScrollRect::InsertItemLineToTail() {
    SettleWindow();
    // While Fill is loading, it appends the entries itself, and a second source would mix up its
    // lines.
    if (_isAsyncLoadingItem || !HasEntryAtTail()) return 0;
    const int started = generation;
    float largest = 0;
    for (int room = RoomInLastLine(); room > 0 && HasEntryAtTail(); --room) {
        if (!AppendItem(FromHeadTail::Tail, largest)) break;
    }
    UpdateItemOverflowRange(largest);
    return generation == started ? largest : 0;
}

float QvUIScrollRect::InsertItemLineToHead() {
    SettleWindow();
    // A full line must exist before the head: with 3 per line and the head at 3, entries 2, 1 and
    // 0 are put in. A negative total means no limit at this end.
    if (_isAsyncLoadingItem || (dataTotalCount >= 0 && _dataPosHead < GetConstrainCount())) return 0;
    const float largest = ChangeHeadLine(&QvUIScrollRect::PrependItem, 1);
    UpdateItemOverflowRange(largest);
    return largest;
}

// Near an end, a list in motion keeps its lines: the spring is about to bring them back.
float QvUIScrollRect::RemoveItemLineFromHead() {
    SettleWindow();
    if (ItemCount() == 0 || (IsMovingBetweenEnds() && _dataPosTail >= dataTotalCount - 1)) return 0;
    return ChangeHeadLine(&QvUIScrollRect::RemoveFirstItem, -1);
}

float QvUIScrollRect::RemoveItemLineFromTail() {
    SettleWindow();
    if (ItemCount() == 0) return 0;
    const int length = LineLength(), started = generation;
    if (IsMovingBetweenEnds() && _dataPosHead < length) return 0;
    float largest = 0;
    for (int left = length; left > 0; --left) {
        // Stops at a line boundary, so a partial last line goes alone: with 3 per line and the
        // tail at 8, entries 7 and 6 are removed and the tail rests at 6.
        if (!RemoveLastItem(largest) || _dataPosTail % length == 0) break;
    }
    return generation == started ? largest : 0;
}

void QvUIScrollRect::UpdateItemOverflowRange(float itemRange) {
    // The range only grows: a line of 100 raises it to 120, and a later line of 110 leaves it
    // there.
    if (itemRange > 0 && itemRange > itemOverflowRange) itemOverflowRange = OverflowPerLine * itemRange;
}

// Repeats the operation until its lines make up the distance. True when a line changed.
bool QvUIScrollRect::Cover(float distance, LineOperation operation) {
    float covered = 0;
    for (int lines = 0; lines < MaxItemsAtOnce && covered < distance; ++lines) {
        const float range = (this->*operation)();
        // An operation without progress would otherwise repeat until the limit.
        if (!(range > 0)) break;
        covered += range;
    }
    return covered > 0;
}

// A positive gap means that the viewport reaches past the content, and lines are put in to fill
// it. Otherwise only what sticks out by more than itemOverflowRange is removed: with a range of
// 120, content that sticks out by 100 stays, and at 250 lines worth 130 go. This keeps a small
// movement from removing and adding the same line in turn.
bool QvUIScrollRect::Refill(Extent view, Extent content) {
    const auto refillEnd = [this](float gap, LineOperation insert, LineOperation remove) {
        return gap > 0 ? Cover(gap, insert) : Cover(-gap - itemOverflowRange, remove);
    };
    using Self = QvUIScrollRect;
    const int started = generation;
    const bool hasTailChanged =
        refillEnd(view.end - content.end, &Self::InsertItemLineToTail, &Self::RemoveItemLineFromTail);
    // The extents describe a window that no longer exists, so the head is left alone.
    if (generation != started) return true;
    const bool hasHeadChanged =
        refillEnd(content.start - view.start, &Self::InsertItemLineToHead, &Self::RemoveItemLineFromHead);
    return hasTailChanged || hasHeadChanged;
}

bool QvUIScrollRect::UpdateItemsH(Bounds viewBounds, Bounds contentBounds) {
    return Refill({viewBounds, UI::HorizontalAxis}, {contentBounds, UI::HorizontalAxis});
}

bool QvUIScrollRect::UpdateItemsV(Bounds viewBounds, Bounds contentBounds) {
    // The y axis points up, so this is true when the viewport reaches below the last line.
    // UpdateItemsH leaves the flag as it is.
    _isReachEnd = viewBounds.Min().y < contentBounds.Min().y;
    return Refill({viewBounds, UI::VerticalAxis}, {contentBounds, UI::VerticalAxis});
}

bool QvUIScrollRect::UpdateItems(Bounds viewBounds, Bounds contentBounds) {
    return IsHorizontal ? UpdateItemsH(viewBounds, contentBounds) : UpdateItemsV(viewBounds, contentBounds);
}

}  // namespace Morvane
