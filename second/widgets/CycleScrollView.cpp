/*
 * Drives a recycling list along either axis, whose items may differ in length because Lua draws
 * each into a cell before it is measured. tRttsCell is kept in item order, so that entry k shows
 * item mIndex + k, and mLength is the distance from the start of item 1 to the end of the last
 * cell. InitState comes first, then RefreshOnDataChange lays out the cells. Drags and later frames
 * call Refresh, which moves cells from one end of the vector to the other and reports edges,
 * visible range and stops. The flag drawing keeps the draw callback from changing the list under
 * itself.
 */
#include "second/widgets/CycleScrollView.h"

#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"
#include "platform/ui/controls/Scrollbar.h"

using namespace Orvid;
using UI::HorizontalAxis;
using UI::VerticalAxis;

namespace {

// The most items and cells a list takes; each item may be measured through Lua.
constexpr int64_t MaxItems = 1 << 22;
constexpr int64_t MaxCells = 4096;
// A smaller move of the content than this share of the view counts as none.
constexpr float StillShare = 0.001f;

}  // namespace

ORVID_CLASS(CycleScrollViewV, "CycleScrollViewV");
ORVID_CLASS(CycleScrollViewH, "CycleScrollViewH");

// Both lists share the members, but scripts see them under names of their axis: mLength is mHeight
// in the vertical list and mWidth in the horizontal one.
template <class Self, class Description>
Description& CycleScrollView::DescribeList(Description& type, const char* length, const char* maxLength,
                                           const char* contentPos) {
    DescribeScrollView<UI::Scrollbar>(type.template Base<UI::UIBehaviour>(), Stored | Scripted);
    return type.Field("tRttsCell", &Self::tRttsCell)
        .Field("mCount", &Self::mCount)
        .Field("mIndex", &Self::mIndex)
        .Field("mRectTransform", &Self::mRectTransform)
        .Field(length, &Self::mLength)
        .Field(maxLength, &Self::mMaxLength)
        .Field("mCellRefreshFunc", &Self::mCellRefreshFunc)
        .Field("mOnBeginDragFunc", &Self::mOnBeginDragFunc)
        .Field("mOnEndDragFunc", &Self::mOnEndDragFunc)
        .Field("mScrollStopFunc", &Self::mScrollStopFunc)
        .Field("mOnTopFunc", &Self::mOnTopFunc)
        .Field("mOnBtmFunc", &Self::mOnBtmFunc)
        .Field("mTopEndVisibleFunc", &Self::mTopEndVisibleFunc)
        .Field(contentPos, &Self::mContentPos)
        .Field("bStopped", &Self::bStopped)
        .Field("bDragEnd", &Self::bDragEnd)
        .Field("mTEState", &Self::mTEState)
        .Field("msShowIndex", &Self::msShowIndex)
        .Field("meShowIndex", &Self::meShowIndex)
        .Field("mCellGo", &Self::mCellGo, Stored | Scripted)
        .Method("InitState", &Self::InitState)
        .Method("SetCellAsset", &Self::SetCellAsset)
        .Method("SetCellRefreshFunc", &Self::SetCellRefreshFunc)
        .Method("SetBeginDragFunc", &Self::SetBeginDragFunc)
        .Method("SetEndDragFunc", &Self::SetEndDragFunc)
        .Method("SetScrollStopFunc", &Self::SetScrollStopFunc)
        .Method("SetOnTopFunc", &Self::SetOnTopFunc)
        .Method("SetOnBtmFunc", &Self::SetOnBtmFunc)
        .Method("SetTopEndVisibleFunc", &Self::SetTopEndVisibleFunc)
        .Method("ManualSetCellCount", &Self::ManualSetCellCount)
        .Method("RefreshOnDataChange", &Self::RefreshOnDataChange)
        .Method("JumpToIndex", &Self::JumpToIndex)
        .Method("JumpToTop", &Self::JumpToTop)
        .Method("JumpToBtm", &Self::JumpToBtm);
}

void CycleScrollViewV::Describe(Class<CycleScrollViewV>& type) {
    DescribeList<CycleScrollViewV>(type, "mHeight", "mMaxHeight", "mContentPosY")
        .Field("bOnBtm", &CycleScrollViewV::bOnBtm)
        .Field("bOnTop", &CycleScrollViewV::bOnTop);
}

void CycleScrollViewH::Describe(Class<CycleScrollViewH>& type) {
    DescribeList<CycleScrollViewH>(type, "mWidth", "mMaxWidth", "mContentPosX")
        .Method("ManualRefreshLayout", &CycleScrollViewH::ManualRefreshLayout);
}

// Geometry.

float CycleScrollView::ViewLength() const {
    // Falls back to the list's own rect, so lengths can be asked for before InitState has set
    // mRectTransform.
    return (mRectTransform ? *mRectTransform : GetRect()).Size()[axis];
}

float CycleScrollView::CrossLength() const {
    // The axes serve as indices 0 and 1, so 1 - axis is the other one.
    return (mRectTransform ? *mRectTransform : GetRect()).Size()[1 - axis];
}

CycleScrollView::Rect& CycleScrollView::Content() const {
    if (!m_Content) throw Error("the list {} has no content", Name());
    return *m_Content;
}

float CycleScrollView::Progress() const {
    // The sign is turned so that on both axes the value grows as the list moves towards later
    // items.
    return Content().AnchoredPosition()[axis] * -Forward();
}

float CycleScrollView::EdgeOf(const Rect& cell) const {
    const Rect& view = mRectTransform ? *mRectTransform : GetRect();
    // Gives the cell's pivot in the view's coordinates. NewCell puts the pivot on the edge where
    // the cell starts, so this is the start edge and says nothing of the cell's length.
    return view.InverseTransformPoint(cell.Position())[axis];
}

float CycleScrollView::ContentLength() const {
    return Content().Size()[axis];
}

void CycleScrollView::SetContentLength(float length) {
    Vector2 size = Content().SizeDelta();
    size[axis] = length;
    Content().SetSizeDelta(size);
}

bool CycleScrollView::BeforeStartEdge(const Rect& cell) const {
    const float view = ViewLength();
    // The vertical test takes the view's origin to be its middle. With a view of 500 and the
    // cell's pivot at the top, a cell counts as before the edge once its top is above 250.
    if (axis == VerticalAxis) return EdgeOf(cell) - view / 2 > view * (1 - cell.Pivot().y);
    return EdgeOf(cell) < -GetRect().Pivot().x * view;
}

bool CycleScrollView::AfterEndEdge(const Rect& cell) const {
    const float view = ViewLength();
    // True when the cell starts past the far edge: below -250 in a vertical view of 500.
    if (axis == VerticalAxis) return EdgeOf(cell) - view / 2 < -cell.Pivot().y * view;
    return EdgeOf(cell) > view * (1 - GetRect().Pivot().x);
}

bool CycleScrollView::StartsInsideStartEdge(const Rect& cell) const {
    const float view = ViewLength();
    // Strict like its opposite BeforeStartEdge, so a cell that starts exactly on the edge
    // satisfies neither and moves nothing.
    if (axis == VerticalAxis) return EdgeOf(cell) - view / 2 < view * (1 - cell.Pivot().y);
    return EdgeOf(cell) > -GetRect().Pivot().x * view;
}

bool CycleScrollView::FillCovers(const Rect& cell, float before) const {
    const float view = ViewLength();
    // During a fill the content still lies at its start, so the cells sit too far on by the length
    // of the items before the first; before takes that out. With a view of 500, cells of 120 and
    // 300 before, the sixth cell gives 300 - 900 = -600, past -500, and ends the fill.
    if (axis == VerticalAxis) return before + (EdgeOf(cell) - view / 2) < -cell.Pivot().y * view;
    return EdgeOf(cell) - before > view * (1 - GetRect().Pivot().x);
}

// Cells.

CycleScrollView::Rect& CycleScrollView::NewCell() {
    if (!mCellGo) throw Error("the list {} has no cell template", Name());
    // Cells of no length never cover the view; the bound keeps such a list from making one for every item.
    if (tRttsCell.size() >= static_cast<size_t>(MaxCells)) {
        throw Error("the list {} would need more than {} cells to cover its view", Name(), MaxCells);
    }
    const Ref<SceneObject> copy = Object::Instantiate(*mCellGo, &Content(), false);
    Rect& cell = Require(Rect::Of(*copy));
    // Added before it is named, so the numbers in the names begin at 1.
    tRttsCell.emplace_back(&cell);
    copy->SetName(mCellGo->Name() + std::to_string(tRttsCell.size()));
    // Pivot and anchors share the middle of the start edge, so an anchored position is simply the
    // distance from the content's start.
    const Vector2 corner = axis == VerticalAxis ? Vector2(0.5f, 1) : Vector2(0, 0.5f);
    cell.SetPivot(corner);
    cell.SetAnchors(corner, corner);
    cell.SetLocalScale(Vector3(1, 1, 1));
    cell.SetLocalPosition(Vector3());
    return cell;
}

CycleScrollView::Rect& CycleScrollView::CellAt(int k) {
    // Appends a single cell whatever k is, so callers have to go up one index at a time.
    if (static_cast<size_t>(k) >= tRttsCell.size()) return NewCell();
    const Handle<Rect>& cell = tRttsCell[k];
    if (!cell) throw Error("cell {} of the list {} was destroyed", k + 1, Name());
    return *cell;
}

float CycleScrollView::Draw(Rect& cell, int item) {
    if (const Function draw = mCellRefreshFunc) {
        drawing = true;
        // Clears the flag also when the draw callback throws; otherwise the list would ignore
        // movement from then on.
        const ScopeExit done([this] { drawing = false; });
        draw.Call(&cell.Owner(), item);
    }
    // Read after the callback, which may have resized the cell for its item.
    return LengthOf(cell);
}

void CycleScrollView::Place(Rect& cell, bool inverse, bool over) {
    // Activates even cells past the data, so callers that want a cell hidden have to switch it off
    // after this call.
    cell.Owner().SetActive(true);
    const float length = LengthOf(cell);
    Vector2 position;
    if (!inverse) {
        // The cell goes where the last one ended: with mLength at 240 and a length of 120 it sits
        // 240 from the start and leaves mLength at 360.
        position[axis] = Forward() * mLength;
        mLength += length;
    } else {
        // The moved cell is already at the front here, so entry 1 is the former first cell and
        // this one is laid against its start. mLength stays as the caller left it.
        const Rect& next = tRttsCell.size() > 1 && tRttsCell[1] ? *tRttsCell[1] : cell;
        position = next.AnchoredPosition();
        position[axis] -= Forward() * length;
    }
    cell.SetAnchoredPosition(position);
    if (over || !(mLength > ContentLength())) return;
    // The content grows as cells are laid, but not past mMaxLength once the last item has been
    // placed and the full length is known.
    SetContentLength(mMaxLength > 0 && mMaxLength < mLength ? mMaxLength : mLength);
}

void CycleScrollView::MeasureItemsBeforeFirst() {
    mLength = 0;
    if (mIndex < 2) return;
    Rect& first = CellAt(0);
    // Lengths are known only after drawing, so each earlier item is drawn into the first cell for
    // its measure. A jump to item 500 costs 499 draw calls, and the cell has to be drawn again
    // afterwards.
    for (int item = 1; item < mIndex; ++item) mLength += Draw(first, item);
}

int CycleScrollView::LargestFirstIndex() {
    const float view = ViewLength();
    float sum = 0;
    // Sums backwards from the item before the last: 20 items of 120 in a view of 500 reach 600 at
    // item 15, so 16 is returned. Needs mCount to be set, and leaves the first cell drawn with
    // some other item.
    for (int k = mCount - 1; k >= 1; --k) {
        sum += Draw(CellAt(0), k);
        if (sum > view) return k + 1;
    }
    return 1;
}

// Data.

void CycleScrollView::InitState() {
    m_Horizontal = axis == HorizontalAxis;
    m_Vertical = axis == VerticalAxis;
    mRectTransform = &GetRect();
    const bool vertical = axis == VerticalAxis;
    // Start-edge pivot and centred anchors put the content half a view from the middle when the
    // list is at its start.
    Content().SetPivot(vertical ? Vector2(0.5f, 1) : Vector2(0, 0.5f));
    Content().SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
}

void CycleScrollView::ManualSetCellCount(int n) {
    if (drawing) throw Error("the list {} cannot change while it draws", Name());
    // One cell more than asked for, added in 64 bits so that the largest int does not overflow.
    // Cells are only added, and they stay undrawn until the next refresh.
    const size_t wanted = CheckCount(int64_t{n} + 1, MaxCells);
    while (tRttsCell.size() < wanted) NewCell();
}

void CycleScrollView::RefreshOnDataChange(int count, int index, bool bKeep) {
    if (drawing) throw Error("the list {} cannot be refreshed from its own draw callback", Name());
    CheckCount(count, MaxItems);
    // Zero means that the full length is not known, which lets Place grow the content freely until
    // the last item is reached.
    mMaxLength = 0;
    int first = 0;
    if (bKeep) {
        mCount = count;
        // A list that has not been laid out has no first item to keep and starts from index.
        first = mIndex != 0 ? mIndex : index;
        // Items removed from under the first cell, or a first keep asked past the end: keep the end in view rather
        // than draw items that are not there.
        if (first > count) first = LargestFirstIndex();
    } else {
        mIndex = index;
        // Set before LargestFirstIndex, which reads it.
        mCount = count;
        first = std::min(index, LargestFirstIndex());
    }
    // Nothing is shown past the last item anyway; the bound keeps the sums of item numbers within an int.
    mIndex = Clamp(first, 1, static_cast<int>(MaxItems) + 1);

    // Read before the content is moved to its start below, as a keep has to come back to it.
    const float previous = Content().AnchoredPosition()[axis];
    MeasureItemsBeforeFirst();
    const float before = mLength;
    const float view = ViewLength();
    Vector2 size, position;
    // The cells are laid with the content at its start position, which the test in FillCovers
    // relies on. The wanted position is set only after the fill, when the length is known.
    size[axis] = std::max(view, mLength);
    size[1 - axis] = CrossLength();
    position[axis] = -Forward() * view / 2;
    Content().SetSizeDelta(size);
    Content().SetAnchoredPosition(position);

    if (tRttsCell.size() < static_cast<size_t>(count)) {
        FillCells(count);
    } else {
        for (size_t k = 0; k < tRttsCell.size(); ++k) {
            Rect& cell = CellAt(static_cast<int>(k));
            const int item = mIndex + static_cast<int>(k);
            if (item > count) {
                Place(cell, false, false);
                // Has to follow Place, which switches the cell on.
                cell.Owner().SetActive(false);
                continue;
            }
            Draw(cell, item);
            Place(cell, false, false);
            // The last item fixes the full length, so the hidden cells placed after it cannot
            // stretch the content.
            if (item == count) mMaxLength = std::max(mLength, ContentLength());
        }
    }

    // The asked item lies past the last possible first one, so the list shows its end instead.
    const bool cut = index > mIndex;
    position[axis] = FinalPosition(bKeep, cut, previous, before);
    Content().SetAnchoredPosition(position);
    // Recorded so that the next Refresh does not take this jump for a scroll.
    mContentPos = position[axis];
    CheckVisibleRange();
}

void CycleScrollView::FillCells(int count) {
    const float before = mLength;
    // Counted before the loop, as CellAt may add cells during it.
    const size_t existing = tRttsCell.size();
    for (int k = 0; k < count; ++k) {
        Rect& cell = CellAt(k);
        // The data ended before the view was covered. The spare cells are placed and hidden,
        // including cell k, which CellAt may just have made.
        if (mIndex + k > count) {
            for (size_t j = k; j < std::max(existing, static_cast<size_t>(k) + 1); ++j) {
                Rect& rest = CellAt(static_cast<int>(j));
                Place(rest, false, true);
                rest.Owner().SetActive(false);
            }
            return;
        }
        Draw(cell, mIndex + k);
        Place(cell, false, false);
        // This is the last item: with 20 items from item 16 on it is k = 4.
        if (k == count - mIndex) mMaxLength = mLength;
        // Stops at the first cell that starts past the view, so no more cells are made than the
        // view needs. Those that exist already are still brought in line.
        if (FillCovers(cell, before)) return FillRemaining(static_cast<size_t>(k) + 1, count);
    }
}

void CycleScrollView::FillRemaining(size_t from, int count) {
    for (size_t j = from; j < tRttsCell.size(); ++j) {
        Rect& cell = CellAt(static_cast<int>(j));
        const bool inData = mIndex + static_cast<int64_t>(j) <= count;
        // Drawn even though out of view, so that entry k goes on showing item mIndex + k for the
        // later moves.
        if (inData) Draw(cell, mIndex + static_cast<int>(j));
        // The vertical list lets the content grow for the cells it draws here; the horizontal one does not.
        Place(cell, false, !inData || axis == HorizontalAxis);
        if (!inData) cell.Owner().SetActive(false);
    }
}

float CycleScrollView::FinalPosition(bool bKeep, bool cut, float previous, float before) const {
    const float view = ViewLength(), content = ContentLength();
    if (axis == VerticalAxis) {
        // The vertical position runs from half the view to the content's length less half the
        // view: 250 to 2150 for 500 and 2400. A kept position is brought into that range, as the
        // data may have shrunk.
        if (bKeep) return std::max(std::min(previous, content - view / 2), view / 2);
        if (!cut) return std::max(std::min(before + view / 2, content - view / 2), view / 2);
        return content - view / 2;
    }
    // The same ranges with the signs turned: -250 at the start and -2150 at the end.
    if (bKeep) return std::max(view / 2 - content, std::min(previous, -view / 2));
    if (!cut) return std::max(view / 2 - content, std::min(-view / 2 - before, -view / 2));
    return view / 2 - content;
}

// Motion.

void CycleScrollView::Refresh() {
    if (drawing || !m_Content) return;
    const float position = Content().AnchoredPosition()[axis];
    // mContentPos changes only when a move is handled, so slow steps below the limit add up until
    // they count. A view of 500 needs 0.5.
    if (mCount != 0 && std::abs(position - mContentPos) >= StillShare * ViewLength()) {
        bStopped = false;
        CheckVisibleRange();
        if (axis == VerticalAxis) CheckTopAndBottom();
        // Positive towards later items on both axes.
        const float distance = (position - mContentPos) * -Forward();
        if (distance > 0) MoveTowardsLaterItems(distance);
        if (distance < 0) MoveTowardsEarlierItems(-distance);
        // Read again, since the callbacks run above may have moved the content.
        mContentPos = Content().AnchoredPosition()[axis];
        return;
    }
    // The vertical list tells of a stop only once a drag has let go; the horizontal one at any still refresh.
    if ((axis == HorizontalAxis || bDragEnd) && !bStopped) {
        // Set before the call, so that a stop is told once until the list moves again.
        bStopped = true;
        if (const Function stopped = mScrollStopFunc) stopped.Call();
    }
}

void CycleScrollView::MoveTowardsLaterItems(float distance) {
    // Goes on only while there is an item after the last cell: 6 cells from item 14 end at 19, so
    // item 20 is still to come. The second cell being before the edge means that the first is
    // wholly out of view.
    while (distance > 0 && tRttsCell.size() >= 2 && static_cast<int64_t>(tRttsCell.size()) + mIndex <= mCount &&
           BeforeStartEdge(CellAt(1))) {
        const Handle<Rect> moved = tRttsCell.front();
        tRttsCell.erase(tRttsCell.begin());
        tRttsCell.push_back(moved);
        Rect& cell = CellAt(static_cast<int>(tRttsCell.size()) - 1);
        // mIndex has not been raised yet, so the item after the last shown one is mIndex plus the
        // number of cells.
        Draw(cell, mIndex + static_cast<int>(tRttsCell.size()));
        Place(cell, false, false);
        ++mIndex;
        distance -= LengthOf(cell);
    }
}

void CycleScrollView::MoveTowardsEarlierItems(float distance) {
    while (distance > 0 && !tRttsCell.empty()) {
        if (mIndex <= 1) {
            if (axis == HorizontalAxis) {
                // Called without arguments at each backward move while item 1 is first. The
                // vertical list reports its top from CheckTopAndBottom instead.
                if (const Function top = mOnTopFunc) top.Call();
            }
            return;
        }
        if (!StartsInsideStartEdge(CellAt(0))) return;
        const Handle<Rect> moved = tRttsCell.back();
        tRttsCell.pop_back();
        tRttsCell.insert(tRttsCell.begin(), moved);
        Rect& cell = CellAt(0);
        // Has to come before Draw: the cell still has the length of the item it showed at the end,
        // and that is what mLength must lose.
        mLength -= LengthOf(cell);
        Draw(cell, mIndex - 1);
        Place(cell, true, false);
        --mIndex;
        distance -= LengthOf(cell);
    }
}

void CycleScrollView::CheckVisibleRange() {
    const Function report = mTopEndVisibleFunc;
    const int cells = static_cast<int>(tRttsCell.size());
    if (!report || cells < 2) return;
    // With 6 cells from item 5, two starting before the view and one past it, start becomes 7 and
    // end 9. The reported first is 6, as the last cell that starts before the edge may still reach
    // into view.
    int start = mIndex, end = mIndex + cells - 1;
    for (int k = 0; k < cells; ++k) {
        const Rect& cell = CellAt(k);
        if (BeforeStartEdge(cell)) ++start;
        if (AfterEndEdge(cell)) --end;
    }
    const int first = axis == VerticalAxis ? std::max(start - 1, 1) : start - 1;
    const int last = std::min(end, mCount);
    const bool top = first < 2, bottom = end >= mCount;
    // 1 is the top, 3 the bottom, 4 both at once and 2 neither.
    const int state = top && bottom ? 4 : top ? 1 : bottom ? 3 : 2;
    if (state != mTEState) {
        mTEState = state;
        // The same function hears of two things: three arguments for a change of state, two for a
        // change of range. One check can make both calls.
        report.Call(first, last, state);
    }
    if (first != msShowIndex || last != meShowIndex) {
        msShowIndex = first;
        meShowIndex = last;
        report.Call(first, last);
    }
}

void CycleScrollView::CheckTopAndBottom() {
    if (tRttsCell.empty()) return;
    const float view = ViewLength();
    if (const Function onTop = mOnTopFunc) {
        const Rect& first = CellAt(0);
        const bool top = EdgeOf(first) - view / 2 <= view * (1 - first.Pivot().y);
        // Reported only when it changes, with the new state as the argument.
        if (top != bOnTop) {
            bOnTop = top;
            onTop.Call(top);
        }
    }
    const Function onBottom = mOnBtmFunc;
    if (!onBottom) return;
    // Searches from the back for the last active cell, since those hidden behind it show no item.
    for (size_t k = tRttsCell.size(); k-- > 0;) {
        const Handle<Rect>& cell = tRttsCell[k];
        if (!cell || !cell->Owner().ActiveSelf()) continue;
        // The cell's end is at or above the view's lower edge: with a view of 500, a cell 120 long
        // whose top is at -130 just meets it.
        const bool bottom = EdgeOf(*cell) - view / 2 - LengthOf(*cell) >= -cell->Pivot().y * view;
        if (bottom != bOnBtm) {
            bOnBtm = bottom;
            onBottom.Call(bottom);
        }
        return;
    }
}

// Input and frames.

void CycleScrollView::OnBeginDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnBeginDrag(eventData);
    if (const Function began = mOnBeginDragFunc) began.Call();
    // While the drag lasts OnDrag does the refreshing; this keeps LateUpdate out of it.
    bDragEnd = false;
}

void CycleScrollView::OnDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnDrag(eventData);
    Refresh();
}

void CycleScrollView::OnEndDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnEndDrag(eventData);
    if (const Function ended = mOnEndDragFunc) ended.Call();
    // From here LateUpdate follows the glide until Refresh finds the content still.
    bDragEnd = true;
}

void CycleScrollView::LateUpdate() {
    ScrollViewBase::LateUpdate();
    if (bDragEnd && !bStopped) Refresh();
}

void CycleScrollView::OnDestroy() {
    tRttsCell.clear();
    ScrollViewBase::OnDestroy();
}
