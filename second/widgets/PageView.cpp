/*
 * Implements two pagers that take over from the scroll view when a drag ends and move the content
 * by a fixed step in each LateUpdate. The first works out a target position and tells Lua the page
 * once it gets there. The second keeps the distance still to go, and at the end of a glide rotates
 * a small ring of cells so that the same few objects serve many pages. It needs InitData before
 * Refresh, and Refresh before paging.
 */
#include "second/widgets/PageView.h"

#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"
#include "platform/ui/controls/Scrollbar.h"

using namespace Orvid;

namespace {

// The most pages that one glide may rotate the cells by.
constexpr int64_t MaxRotation = 1 << 16;

}  // namespace

ORVID_CLASS(PageView, "PageView");
ORVID_CLASS(PageViewH, "PageViewH");

void PageView::Describe(Class<PageView>& type) {
    using Self = PageView;
    DescribeScrollView<UI::Scrollbar>(type.Base<UI::UIBehaviour>(), Stored | Scripted);
    type.Field("bHorizontal", &Self::bHorizontal, Stored | Scripted)
        .Field("frameDelta", &Self::frameDelta, Stored | Scripted)
        .Field("nPageCount", &Self::nPageCount, Stored | Scripted)
        .Field("nPageIndex", &Self::nPageIndex, Stored | Scripted)
        .Field("targetPosT", &Self::targetPosT)
        .Field("bEndDrag", &Self::bEndDrag)
        .Field("mEndFunc", &Self::mEndFunc)
        .Method("SetEndScrollFunc", &Self::SetEndScrollFunc);
}

void PageView::Awake() {
    const float view = ViewRect().Size().x;
    // Content 2100 wide in a view of 700 gives 3 pages. With no content or a view of no width, the
    // stored count stays.
    if (m_Content && view > 0) nPageCount = RoundHalfUpToInt(m_Content->Size().x / view);
}

void PageView::OnBeginDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnBeginDrag(eventData);
    bEndDrag = false;
}

void PageView::OnEndDrag(UI::PointerEventData& eventData) {
    ScrollViewBase::OnEndDrag(eventData);
    if (!bHorizontal) return;
    // Every drag moves one page at most, however far it went.
    if (eventData.position.x - eventData.pressPosition.x > 0) {
        if (nPageIndex != 1) --nPageIndex;
        // The sign of frameDelta is the direction of the glide and its size is the speed, so only
        // the sign changes here. At the first or last page the index stays and the target is that
        // same page again.
        frameDelta = std::abs(frameDelta);
    } else {
        if (nPageIndex != nPageCount) ++nPageIndex;
        frameDelta = -std::abs(frameDelta);
    }
    // With a view 700 wide, page 1 rests at -350 and page 2 at -1050.
    targetPosT = -ViewRect().Size().x * (static_cast<float>(nPageIndex) - 0.5f);
    bEndDrag = true;
}

void PageView::LateUpdate() {
    if (!bEndDrag || !m_Content) return;
    const Vector2 position = m_Content->AnchoredPosition();
    // The last step writes targetPosT itself instead of a sum, so this comparison holds from the
    // next frame on and the end of a glide is told once.
    if (position.x == targetPosT) return;
    const float next = position.x + frameDelta, left = targetPosT - next;
    // `left` is what would remain after this frame's step. Going from -1050 to -350 by 10, the
    // frame that starts at -370 has next -360 and left 10, so it goes straight to -350. A target
    // behind the direction of travel also counts as reached.
    if (frameDelta > 0 ? left <= frameDelta : left >= frameDelta) {
        m_Content->SetAnchoredPosition(Vector2(targetPosT, position.y));
        if (const Function ended = mEndFunc) ended.Call(nPageIndex);
        return;
    }
    m_Content->SetAnchoredPosition(Vector2(next, position.y));
}

void PageView::OnDestroy() {
    mEndFunc.Dispose();
    ScrollViewBase::OnDestroy();
}

// The looping pager.

void PageViewH::Describe(Class<PageViewH>& type) {
    using Self = PageViewH;
    DescribeScrollView<UI::Scrollbar>(type.Base<UI::UIBehaviour>(), Stored | Scripted);
    type.Field("frameLenBack", &Self::frameLenBack, Stored | Scripted)
        .Field("frameLenGoon", &Self::frameLenGoon, Stored | Scripted)
        .Field("bLoop", &Self::bLoop, Stored | Scripted)
        .Field("goonPer", &Self::goonPer, Stored | Scripted)
        .Field("mPageChangeFunc", &Self::mPageChangeFunc)
        .Field("tCell", &Self::tCell)
        .Field("mPageIndex", &Self::mPageIndex)
        .Field("mPageNextI", &Self::mPageNextI)
        .Field("mPageJumpI", &Self::mPageJumpI)
        .Field("mPageCount", &Self::mPageCount)
        .Field("sPosX", &Self::sPosX)
        .Field("mMoveLen", &Self::mMoveLen)
        .Field("mWidth", &Self::mWidth)
        .Field("mHeight", &Self::mHeight)
        .Field("bGoOn", &Self::bGoOn)
        .Field("bStop", &Self::bStop)
        .Field("bDragging", &Self::bDragging)
        .Method("InitData", &Self::InitData)
        .Method("Refresh", &Self::Refresh)
        .Method("ScrollToPage", &Self::ScrollToPage)
        .Method("SetPageChangeFunc", &Self::SetPageChangeFunc);
}

// Must run before Refresh: until then mWidth is -1 and tCell is empty. The order of the content's
// children becomes the order of the cells, and the centred pivot and anchors are what CentreOf and
// the cell positions count from.
void PageViewH::InitData() {
    if (!m_Content) throw Error("the pager {} has no content", Name());
    m_Inertia = false;
    m_Horizontal = true;
    m_Vertical = false;
    m_MovementType = bLoop ? UI::MovementType::Unrestricted : UI::MovementType::Clamped;
    m_Content->SetPivot(Vector2(0.5f, 0.5f));
    m_Content->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    const Vector2 size = ViewRect().Size();
    mWidth = size.x;
    mHeight = size.y;
    tCell.clear();
    for (const auto& child : m_Content->Owner().Children()) tCell.emplace_back(&child->GetTransform());
}

// For 3 pages 700 wide, pages 1, 2 and 3 give 700, 0 and -700. Pages 0 and 4, reached by looping,
// continue the row with 1400 and -1400.
float PageViewH::CentreOf(int page) const {
    return mWidth * ((static_cast<float>(mPageCount) + 1) / 2 - static_cast<float>(page));
}

float PageViewH::ContentX() const {
    if (!m_Content) throw Error("the pager {} has no content", Name());
    return m_Content->AnchoredPosition().x;
}

void PageViewH::MoveContent(float distance) {
    const Vector2 position = m_Content->AnchoredPosition();
    m_Content->SetAnchoredPosition(Vector2(position.x + distance, position.y));
}

Transform& PageViewH::Cell(size_t k) const {
    if (!tCell.at(k)) throw Error("cell {} of the pager {} was destroyed", k + 1, Name());
    return *tCell[k];
}

std::string PageViewH::CellNames() const {
    std::string names;
    for (size_t k = 0; k < tCell.size(); ++k) names += Cell(k).Owner().Name() + ",";
    return names;
}

void PageViewH::Refresh(int pageIndex, int pageCount) {
    bStop = true;
    mPageCount = pageCount;
    mPageIndex = std::min(pageIndex, pageCount);
    if (!m_Content) throw Error("the pager {} has no content", Name());
    m_Content->SetSizeDelta(Vector2(mWidth * static_cast<float>(pageCount), mHeight));
    m_Content->SetAnchoredPosition(Vector2(CentreOf(mPageIndex), m_Content->AnchoredPosition().y));
    // The first cell goes one page before the current one, so the second cell holds the current
    // page. For page 2 of 3, `first` is 2 - 2 - 1 = -1, and three cells 700 wide stand at -700, 0
    // and 700.
    const float first = static_cast<float>(mPageIndex) - (static_cast<float>(mPageCount) + 1) / 2 - 1;
    for (size_t k = 0; k < tCell.size(); ++k) {
        Cell(k).SetLocalPosition(Vector3(mWidth * (first + static_cast<float>(k)), 0, 0));
    }
    TellPage();
}

// Refresh passes no extra argument, while a finished glide adds `true`, which lets the Lua side
// tell them apart. The flag is cleared on scope exit, so an exception from the callback does not
// silence later reports.
template <class... A>
void PageViewH::TellPage(const A&... more) {
    const Function changed = mPageChangeFunc;
    if (!changed || telling) return;
    telling = true;
    const ScopeExit told([this] { telling = false; });
    changed.Call(mPageIndex, CellNames(), more...);
}

// Ignored while a glide runs. From page 1 to page 5 it glides to page 2 and keeps 5 in mPageJumpI,
// and LateUpdate lays out page 5 when the glide ends. An mPageJumpI of 0 means that no jump is
// waiting.
void PageViewH::ScrollToPage(int pageIdx) {
    if (!bStop || pageIdx == mPageIndex) return;
    bDragging = false;
    m_Horizontal = false;
    mPageNextI = mPageIndex + (pageIdx > mPageIndex ? 1 : -1);
    bGoOn = true;
    bStop = false;
    mPageJumpI = pageIdx;
    mMoveLen = CentreOf(mPageNextI) - ContentX();
}

void PageViewH::OnBeginDrag(UI::PointerEventData& eventData) {
    // Noted even when the drag is refused, because LateUpdate does not turn m_Horizontal back on
    // while a drag lasts. A drag begun during a glide is thus ignored up to its end.
    bDragging = true;
    if (!m_Horizontal) return;
    ScrollViewBase::OnBeginDrag(eventData);
    sPosX = eventData.position.x;
}

void PageViewH::OnEndDrag(UI::PointerEventData& eventData) {
    bDragging = false;
    if (!m_Horizontal) return;
    ScrollViewBase::OnEndDrag(eventData);
    if (!(mWidth > 0)) return;
    // No new drag until the glide has ended.
    m_Horizontal = false;
    const float x = ContentX();
    // The pull shifts the rounding so that goonPer decides when the page changes. With 3 pages 700
    // wide, goonPer 0.2 and page 2 at x 0, a drag to x -210 gives floor(1.5 + 1 + 0.3 + 0.3) = 3,
    // while one to -70 gives floor(2.9) = 2.
    const float pull = eventData.position.x - sPosX > 0 ? -(0.5f - goonPer) : 0.5f - goonPer;
    int next =
        ClampToInt(std::floor(static_cast<float>(mPageCount) / 2 + 1 - x / mWidth + pull), INT_MIN / 2, INT_MAX / 2);
    if (!bLoop) next = Clamp(next, 1, mPageCount);
    mPageNextI = next;
    // Signed: positive moves the content right, towards lower pages.
    mMoveLen = CentreOf(next) - x;
    bStop = false;
    bGoOn = next != mPageIndex;
}

void PageViewH::LateUpdate() {
    if (mWidth < 0 || bStop) {
        if (!bDragging) m_Horizontal = true;
        return;
    }
    if (!m_Content) return;
    const float step = bGoOn ? frameLenGoon : frameLenBack;
    // True when less than one step is left in either direction, and for a distance of 0. Exactly
    // one step left is still moved as a full step, and the glide ends a frame later.
    const bool ends = mMoveLen > 0 ? mMoveLen < step : step + mMoveLen > 0;
    if (!ends) {
        const float along = mMoveLen > 0 ? step : -step;
        MoveContent(along);
        mMoveLen -= along;
        return;
    }
    // Set before the callbacks below, since ScrollToPage does nothing while bStop is false; a page
    // callback can then start the next glide.
    bStop = true;
    // Has to come before mPageIndex changes, here or in Refresh, because the number of turns is
    // the difference between mPageNextI and mPageIndex.
    RotateCells();
    if (mPageJumpI >= 1) {
        // The jump lays its page out centred; what was left of the glide would only push it off.
        const int page = mPageJumpI;
        mPageJumpI = 0;
        mMoveLen = 0;
        Refresh(page, mPageCount);
        return;
    }
    MoveContent(mMoveLen);
    mMoveLen = 0;
    mPageIndex = mPageNextI;
    TellPage(true);
}

// Moves a cell from one end of the row to the other for each page passed, so that the second cell
// is again the current page. With cells at -700, 0 and 700, going from page 2 to 3 moves the first
// by 2100 to 1400, and the order becomes 0, 700, 1400.
void PageViewH::RotateCells() {
    if (tCell.empty()) return;
    const float span = mWidth * static_cast<float>(tCell.size());
    const int64_t turns = int64_t{mPageNextI} - mPageIndex;
    for (size_t turn = CheckCount(std::abs(turns), MaxRotation); turn > 0; --turn) {
        if (turns < 0) {
            Transform& last = Cell(tCell.size() - 1);
            last.SetLocalPosition(last.LocalPosition() - Vector3(span, 0, 0));
            // The handle is copied out first, as removing the element from the vector destroys it.
            const Handle<Transform> moved = tCell.back();
            tCell.pop_back();
            tCell.insert(tCell.begin(), moved);
        } else {
            Transform& first = Cell(0);
            first.SetLocalPosition(first.LocalPosition() + Vector3(span, 0, 0));
            const Handle<Transform> moved = tCell.front();
            tCell.erase(tCell.begin());
            tCell.push_back(moved);
        }
    }
}

void PageViewH::OnDestroy() {
    mPageChangeFunc.Dispose();
    ScrollViewBase::OnDestroy();
}
