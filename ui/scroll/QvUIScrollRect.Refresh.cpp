// Rebuilding the window from a chosen entry, and the pages at the two ends.
#include <climits>

#include "core/QvLog.h"
#include "platform/base/ScopeExit.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace Morvane {

// Empties the window, moves it to the first entry of the refresh and fills it again, at once or
// over several frames, then scrolls. Calls on the way can start another refresh; generation then
// differs from started, and this older one gives way without touching the new window.
void QvUIScrollRect::DoRefreshToTarget(RefreshTo toMode, int toCustom, ScrollTo toScrollMode) {
    StopMovement();
    CheckUpdateHV();
    const int start = StartOfRefresh(toMode, toCustom);
    if (IsDestroyed()) return;
    const int started = BeginAfresh();
    const Items returned = ReturnAllItems();
    // An empty window at the new start, set before the returned items are reported, so that
    // listeners find the new positions.
    MoveWindow({start, start});
    if (generation == started) ReportReturned(returned);
    if (generation != started) return;
    if (toMode == RefreshTo::Solid) ResetContentPosition(toMode);

    if (!enableLoadAnimation) {
        Cover(ViewLength(), &QvUIScrollRect::InsertItemLineToTail);
        if (generation != started) return;
        ResetContentPosition(toMode);
        ScrollAfterRefresh(toMode, start, toScrollMode);
    } else if (Owner().ActiveInHierarchy()) {
        _refreshCoroutine = Fill(toMode, start, toScrollMode);
        StartCoroutine(_refreshCoroutine);
    }
}

int QvUIScrollRect::StartOfRefresh(RefreshTo toMode, int toCustom) {
    if (toMode == RefreshTo::Bottom) return GetDataPosOnLastPageFirst();
    if (toMode != RefreshTo::Custom) return 0;
    // Starting in the middle of a line would put each entry of a grid into the wrong column.
    // Starting after the last page would leave the viewport partly empty.
    const int lineStart = GetDataPosOfFirstCol(toCustom, GetConstrainCount());
    return std::min(lineStart, GetDataPosOnLastPageFirst());
}

// Appends entries like InsertItemLineToTail, but pauses between them. The flag keeps the insert
// methods out for that time.
Task QvUIScrollRect::Fill(RefreshTo toMode, int start, ScrollTo toScrollMode) {
    const int started = generation;
    _isAsyncLoadingItem = true;
    // Also when the task is stopped or fails.
    const ScopeExit finish([this, started] {
        // A newer refresh may have set the flag for its own fill, so only the current one clears
        // it.
        if (generation == started) _isAsyncLoadingItem = false;
    });

    // Every line counts as large as the largest so far.
    float largest = 0, filled = 0;
    const float length = ViewLength();
    while (filled < length && HasEntryAtTail() && ItemCount() < MaxItemsAtOnce) {
        for (int room = RoomInLastLine(); room > 0 && HasEntryAtTail(); --room) {
            if (!AppendItem(FromHeadTail::Tail, largest)) co_return;
            // Counted by data position and not by entries added: with loadCountOnce 5 and a start
            // at 3, the first pause comes after two entries, at tail 5. With 0 or less, the pause
            // comes once per line instead.
            const bool isPauseDue = loadCountOnce > 0 && _dataPosTail % loadCountOnce == 0;
            if (isPauseDue && HasEntryAtTail()) co_await Wait::Seconds(loadAnimationTime);
        }
        UpdateItemOverflowRange(largest);
        if (loadCountOnce <= 0) co_await Wait::Seconds(loadAnimationTime);
        // Lines without size would never fill the viewport.
        if (!(largest > 0)) break;
        filled += largest;
    }
    ResetContentPosition(toMode);
    if (toMode == RefreshTo::Solid) StopMovement();
    ScrollAfterRefresh(toMode, start, toScrollMode);
}

void QvUIScrollRect::ResetContentPosition(RefreshTo toMode) {
    if (!m_Content) return;
    Vector2 position;
    // Solid resets both axes; the other modes keep the place along the scroll axis and reset only
    // the cross axis, because the scroll that follows starts from there.
    if (toMode != RefreshTo::Solid) position[MainAxis()] = m_Content->AnchoredPosition()[MainAxis()];
    m_Content->SetAnchoredPosition(position);
}

// AnchorBottom goes to the last entry whatever the mode, even after Solid, which otherwise does
// not scroll. With None, a Bottom refresh anchors the last entry at the bottom and the others
// anchor start at the top.
void QvUIScrollRect::ScrollAfterRefresh(RefreshTo toMode, int start, ScrollTo toScrollMode) {
    const int last = Shifted(dataTotalCount, -1);
    if (toScrollMode == ScrollTo::AnchorBottom) return DoScrollToTarget(toScrollMode, last);
    if (toMode == RefreshTo::Solid) return;
    const bool isToBottom = toMode == RefreshTo::Bottom;
    const ScrollTo usual = isToBottom ? ScrollTo::AnchorBottom : ScrollTo::AnchorTop;
    DoScrollToTarget(toScrollMode == ScrollTo::None ? usual : toScrollMode, isToBottom ? last : start);
}

int QvUIScrollRect::GetDataPosOfFirstCol(int dataPos, int constraintCnt) const {
    // With 3 per line, entry 7 gives 7 - 1 = 6, and GetDataPosOfLastCol then gives 8. A count of 0
    // would divide by zero.
    return constraintCnt == 0 ? 0 : Shifted(dataPos, -(int64_t{dataPos} % constraintCnt));
}

int QvUIScrollRect::GetDataPosOfLastCol(int dataPos, int constraintCnt) const {
    return Shifted(GetDataPosOfFirstCol(dataPos, constraintCnt), int64_t{constraintCnt} - 1);
}

int64_t QvUIScrollRect::WholeLinesInView() {
    // Entry 0 stands for all lines. The minimum of 1 keeps "lines - 1" from going negative in the
    // page methods, and the 64-bit result lets them multiply by the line length without overflow.
    return ClampToInt(ViewLength() / GetItemRange(nullptr, 0, true), 1, INT_MAX);
}

// Walks the entries until their ranges make up the viewport's length. Nothing when they end before that.
std::optional<int> QvUIScrollRect::EntryThatFillsView(int from, int step) {
    const float length = ViewLength();
    float sum = 0;
    for (int dataPos = from; dataPos >= 0 && dataPos < dataTotalCount && LineGroup(); dataPos += step) {
        sum += GetItemRange(GetItemByPos(dataPos), dataPos, true);
        // The limit ends the walk over a long run of entries that have hardly any size.
        if (sum >= length || std::abs(dataPos - from) >= MaxItemsAtOnce) return dataPos;
    }
    return std::nullopt;
}

int QvUIScrollRect::GetDataPosOnFirstPageFirst() {
    if (dataTotalCount <= 0 || !LayoutGroup()) return 0;
    const int last = dataTotalCount - 1;
    if (!layoutGrid) return EntryThatFillsView(0, 1).value_or(last);
    // The first entry of the last line on the first page: with 3 per line and 4 lines in view,
    // entry 9.
    return std::min(Shifted(0, GetConstrainCount() * (WholeLinesInView() - 1)), last);
}

int QvUIScrollRect::GetDataPosOnLastPageFirst() {
    if (dataTotalCount <= 0) return 0;
    const int last = dataTotalCount - 1;
    // The entry that fills the viewport may not fit whole, so the page starts one later. With 10
    // entries of 100 and a viewport of 350, the walk back ends at 6 and the page starts at 7.
    // Entries that end too early give 0, and a last entry that fills the view alone gives itself.
    if (!layoutGrid) return std::min(EntryThatFillsView(last, -1).value_or(-1) + 1, last);
    const int perLine = GetConstrainCount();
    // With 20 entries, 3 per line and 4 lines in view, the last line starts at 18 and the page at
    // 18 - 9 = 9.
    return std::max(Shifted(GetDataPosOfFirstCol(last, perLine), -perLine * (WholeLinesInView() - 1)), 0);
}

// The tail has no item, and so the zero box, which most viewports hold.
int QvUIScrollRect::GetDataPosOnCurrentFirst() {
    if (dataTotalCount <= 0) return 0;
    // The 64-bit counter can step past the largest int without overflow.
    for (int64_t dataPos = _dataPosHead; dataPos <= std::min(_dataPosTail, EndOfItems()); ++dataPos) {
        if (IsItemInViewBounds(static_cast<int>(dataPos))) return static_cast<int>(dataPos);
    }
    return 0;
}

// Shows one page at the head or the tail without a scroll. The mode is kept in refreshMode because
// AlignSimplePage reads it after the layout has run.
void QvUIScrollRect::RefreshSimpleScroll(RefreshTo toMode) {
    refreshMode = toMode;
    StopMovement();
    CheckUpdateHV();
    if (dataTotalCount == 0) return;
    if (toMode != RefreshTo::Top && toMode != RefreshTo::Bottom) {
        return QvLog::LogWarning("Only Support RefreshTo.Top and  RefreshTo.Bottom");
    }
    const int started = BeginAfresh(), total = dataTotalCount;
    const bool isFirstPage = toMode == RefreshTo::Top;
    const int count = isFirstPage ? CountSimplePage(0, 1) : CountSimplePage(Shifted(total, -1), -1);
    if (generation == started) ShowSimplePage(isFirstPage ? 0 : Shifted(total, -count), count);
    if (generation != started) return;
    m_Content->SetAnchoredPosition({});
    StopMovement();
    ReplaceTasks(AlignSimplePage());
}

// The first entry that does not fit is counted too.
int QvUIScrollRect::CountSimplePage(int from, int step) {
    const float length = ViewLength() - GetPaddingSize();
    const int most = dataTotalCount > 0 ? std::min(dataTotalCount, MaxItemsAtOnce) : MaxItemsAtOnce;
    int count = 0;
    for (float sum = 0; count < most;) {
        const float range = GetItemRange(nullptr, Shifted(from, count * step), false);
        if (!(range > 0)) break;
        // Spacing lies between entries, so the first has none. With 330 to fill, ranges of 100 and
        // spacing of 10, the sums are 100, 210, 320 and 430, and the count is 4.
        sum += count++ == 0 ? range : range + GetSpacing();
        if (sum > length) break;
    }
    return count;
}

// Reuses the items in place: surplus ones go back, absent ones are made, and the whole page is
// drawn again.
void QvUIScrollRect::ShowSimplePage(int head, int count) {
    const int started = generation;
    Items returned;
    while (ItemCount() > count) returned.emplace_back(ReturnUnusedItem(0));
    for (int index = ItemCount(); index < count; ++index) MakeNewItem(head + index);
    // Items that stayed still carry the names of their former entries.
    NameItemsFrom(head);
    // Uses the real number of items, since making one can fail.
    MoveWindow({head, head + ItemCount()});
    if (generation == started) ReportReturned(returned);
    for (int dataPos = head; dataPos < head + count && generation == started; ++dataPos) {
        if (UI::Rect* item = GetItemByPos(dataPos)) DoDrawItem(*item, dataPos, FromHeadTail::None, false);
    }
}

// The items have their places only after the frame's layout.
Task QvUIScrollRect::AlignSimplePage() {
    co_await Wait::EndOfFrame();
    const Extent view = CurrentView(), first = ItemExtent(_dataPosHead), last = ItemExtent(Shifted(_dataPosTail, -1));
    // Content longer than the viewport is aligned by its end: with the last item ending at 420,
    // the view at 300 and a padding of 10, it advances 130 and leaves the padding visible. Shorter
    // content is aligned by its start, also for Bottom.
    if (refreshMode == RefreshTo::Bottom && last.end - first.start > view.end - view.start) {
        AdvanceContent(last.end - view.end + static_cast<float>(IsHorizontal ? _padding->right : _padding->bottom));
    } else if (refreshMode == RefreshTo::Top || refreshMode == RefreshTo::Bottom) {
        AdvanceContent(first.start - view.start - _padding->Leading(MainAxis()));
    }
    m_Velocity = {};
}

}  // namespace Morvane
