// The row is always changed before a script is told, so an error in a callback leaves it whole.
#include "ui/scroll/QvUICircleScroll.h"

#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectUtility.h"

namespace Morvane {
namespace {

// Adds the component on first use, so the template needs none.
QvUICircleScrollItem& ItemOf(const Transform& child) {
    return child.Owner().GetOrAddComponent<QvUICircleScrollItem>();
}

}  // namespace

std::string QvUICircleScroll::ITEM_NAME = "item";
std::string QvUICircleScroll::ITEM_TEMPLATE_NAME = "ItemTemplate";
std::string QvUICircleScroll::HIDE_TEMPLATE_NAME = "HideTemplate";
std::string QvUICircleScroll::ITEM_POOL_NAME = "ItemPool";
std::string QvUICircleScroll::ITEM_ROOT_NAME = "ItemRoot";

// Stops without an error when the template or the item root cannot be found. While a pool exists a
// further call keeps it, and poolSize then has no effect.
void QvUICircleScroll::Initialize(int poolSize) {
    if (!FindPart(itemTemplate, Owner(), ITEM_TEMPLATE_NAME)) return;
    itemTemplate->SetActive(false);
    if (!FindPart(itemRoot, Owner(), ITEM_ROOT_NAME)) return;
    SetUpContent();
    if (!csItemPool) csItemPool = SetUpPool(Owner(), ITEM_POOL_NAME, *itemTemplate, poolSize);
    PutOnUILayer(GetTransform());
}

// The content's anchored x is then the distance of its left edge from the viewport's centre.
void QvUICircleScroll::SetUpContent() {
    UI::Rect& rect = RectOf(*itemRoot);
    if (!m_Content) m_Content = rect;
    rect.SetPivot({0, 0.5f});
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    FitToPreferredSize(*itemRoot);
    layoutH = itemRoot->GetOrAddComponent<UI::HorizontalLayoutGroup>();
    layoutH->SetChildAlignment(UI::Alignment::MiddleCenter);
    // Items take their preferred size and are not stretched, so the width that GetItemSize
    // measures on the template can stand for each item in the row.
    layoutH->SetChildControlWidth(true);
    layoutH->SetChildControlHeight(true);
    layoutH->SetChildForceExpandWidth(false);
    layoutH->SetChildForceExpandHeight(false);
}

// The template is switched on for the measurement, as layout passes over inactive objects. Each
// call rebuilds its layout, also when it comes through Step or GetDestination.
float QvUICircleScroll::GetItemSize() {
    UI::Rect& rect = RectOf(*itemTemplate);
    itemTemplate->SetActive(true);
    UI::Layout::RebuildNow(rect);
    const float size = UI::Layout::PreferredWidth(rect);
    itemTemplate->SetActive(false);
    return size;
}

// The caller places it and draws it.
UI::Rect* QvUICircleScroll::MakeNewItem(int index) {
    UI::Rect* item = TakeItem(*csItemPool, *m_Content, ItemName(ITEM_NAME, index));
    // The record and the count change only once there is an item, so a failed attempt leaves both
    // as they were.
    if (!item) return nullptr;
    _record.insert(index);
    ++_itemTotal;
    return item;
}

void QvUICircleScroll::DoDrawItem(UI::Rect& rectTrans, int index) {
    QvUICircleScrollItem& item = ItemOf(rectTrans);
    item.scrollRect = this;
    item.dataIndex = index;
    // Holds the carousel by handle, so a click on an item that outlives it does nothing. The
    // position comes with the click, because it changes as items move around the ring.
    item.onClick = [carousel = item.scrollRect](int posIndex) {
        if (carousel) carousel->OnClickItem(posIndex);
    };
    onItemDraw(rectTrans, index);
}

void QvUICircleScroll::ReturnUnusedItem(int posIndex, int dataPos) {
    // Fetched first, because posIndex names another child, or none, once the item has left the
    // content.
    UI::Rect& item = RectOf(m_Content->GetChild(posIndex).Owner());
    csItemPool->ReturnObjectToPool(item);
    _record.erase(dataPos);
    _itemTotal = ItemCount();
    onItemReturn(item, dataPos);
}

void QvUICircleScroll::InitItemList() {
    // Callbacks run during a filling and may call InitItemList again or destroy the carousel. If
    // this filling is number 5, a nested one makes fillings 6, and this one then stops and leaves
    // the row to the newer.
    const int filling = ++fillings;
    const auto isCurrent = [&] { return fillings == filling && !IsDestroyed(); };
    // The count at the start bounds the loop, so it ends even if items are added while it runs.
    for (int left = ItemCount(); left > 0 && ItemCount() > 0 && isCurrent(); --left) {
        ReturnUnusedItem(ItemCount() - 1, ItemOf(m_Content->GetChild(ItemCount() - 1)).dataIndex);
    }
    if (!isCurrent()) return;
    _record.clear();
    if (dataTotalCount <= 0) return;

    const auto count = static_cast<int>(CheckCount(dataTotalCount, MaxItemsAtOnce));
    _headIndex = 0;
    _tailIndex = count - 1;  // An empty row's tail lies just before its head.
    // With five entries the tail starts at 4, the first insertion wraps 5 to 0, and the fifth
    // leaves the tail at 4 again.
    for (int made = 0; made < count && InsertAtTail(); ++made) {
        if (!isCurrent()) return;
    }
    ResetItemPosIndex();
    // A move may come before the next layout pass, and would wrap items around by the row's old width.
    UI::Layout::RebuildNow(*m_Content);
    // An even row starts left of its middle: six items give (6 - 1) / 2 = 2.
    const int middle = defaultIndex >= 0 && defaultIndex < _itemTotal ? defaultIndex : (_itemTotal - 1) / 2;
    m_Content->SetAnchoredPosition(GetDestination(middle));
    OnMoveToCenter(middle);
    // Drops the wrap that an earlier filling may have left waiting, as this one starts its own.
    StopAllCoroutines();
    if (!IsDestroyed() && Owner().ActiveInHierarchy()) StartCoroutine(WrapInNextFrame());
}

Task QvUICircleScroll::WrapInNextFrame() {
    co_await Wait::NextFrame();
    UpdateBounds(true);
}

// Minus the distance from the content's left edge to the item's middle. With items 100 wide, a
// spacing of 10 and a left padding of 20, index 2 gives -(2.5 * 100 + 20 + 2 * 10) = -290.
Vector2 QvUICircleScroll::GetDestination(int index) {
    const auto before = static_cast<float>(index);
    const float padding = layoutH->GetPadding()->Leading(UI::HorizontalAxis);
    return {-((before + 0.5f) * GetItemSize() + padding + layoutH->Spacing() * before), 0};
}

// The inverse of GetDestination: counts the steps from the first item's destination. With the same
// sizes that is -70 and a step is 110, so x = -260 gives 190 / 110 = 1.73 and index 2. A position
// beyond either end gives the end item.
int QvUICircleScroll::GetNearestIndex(Vector2 pos) {
    return ClampToInt(RoundHalfEven((GetDestination(0).x - pos.x) / Step()), 0, std::max(_itemTotal - 1, 0));
}

// Looks for the old numbers while writing the new. When the head of five items has gone to the
// tail, those that stayed still read 1, 2, 3, 4, so a destination of 3 becomes 2. If two items
// carry the same old number, the first counts.
void QvUICircleScroll::ResetItemPosIndex() {
    std::optional<int> destination, center;
    for (int index = 0; index < ItemCount(); ++index) {
        const int old = std::exchange(ItemOf(m_Content->GetChild(index)).posIndex, index);
        if (!destination && old == _desIndex) destination = index;
        if (!center && old == _centerIndex) center = index;
    }
    _desIndex = destination.value_or(_desIndex);
    _centerIndex = center.value_or(_centerIndex);
}

// For an index one step beyond either end.
int QvUICircleScroll::Wrapped(int index) const {
    if (index < 0) return dataTotalCount - 1;
    return index >= dataTotalCount ? 0 : index;
}

// A drag in progress goes on from the new place.
void QvUICircleScroll::ShiftContent(float distance) {
    m_Content->SetAnchoredPosition(m_Content->AnchoredPosition() + Vector2(distance, 0));
    // OnDrag works from the start position, so without this the next drag event would undo the
    // shift.
    m_ContentStartPosition.x += distance;
}

bool QvUICircleScroll::InsertAtTail() {
    if (dataTotalCount <= 0 || IsDestroyed()) return false;
    const int index = Wrapped(_tailIndex + 1);
    // An entry never gets a second item, so a row that shows every entry refuses an insertion
    // until an item has left.
    UI::Rect* item = _record.contains(index) ? nullptr : MakeNewItem(index);
    if (!item) return false;
    _tailIndex = index;
    DoDrawItem(*item, index);
    return true;
}

bool QvUICircleScroll::InsertAtHead() {
    if (dataTotalCount <= 0 || IsDestroyed()) return false;
    const int index = Wrapped(_headIndex - 1);
    UI::Rect* item = _record.contains(index) ? nullptr : MakeNewItem(index);
    if (!item) return false;
    _headIndex = index;
    item->SetAsFirstSibling();
    // The new first item pushes the others one step right; moving the content left by as much
    // keeps them in place on the screen.
    ShiftContent(-Step());
    DoDrawItem(*item, index);
    return true;
}

bool QvUICircleScroll::RemoveFromHead() {
    if (dataTotalCount <= 0 || IsDestroyed() || !_record.contains(_headIndex)) return false;
    // The reverse of InsertAtHead: the remaining items close up to the left, and the content moves
    // right to make up for it.
    ShiftContent(Step());
    // The head has already moved on when onItemReturn runs. With three entries, a head of 2 goes
    // to 0.
    ReturnUnusedItem(0, std::exchange(_headIndex, Wrapped(_headIndex + 1)));
    return true;
}

bool QvUICircleScroll::RemoveFormTail() {
    if (dataTotalCount <= 0 || IsDestroyed() || !_record.contains(_tailIndex)) return false;
    // Needs no shift, as the content hangs by its left edge and the other items stay where they
    // are.
    ReturnUnusedItem(ItemCount() - 1, std::exchange(_tailIndex, Wrapped(_tailIndex - 1)));
    return true;
}

// Fills a gap on the right with items from the head, or else one on the left with items from the
// tail. A gap of 250 with a step of 110 takes three moves, since two cover only 220.
bool QvUICircleScroll::UpdateItems(Bounds viewBounds, Bounds contentBounds) {
    const float rightGap = viewBounds.Max().x - contentBounds.Max().x;
    const bool fillsRight = rightGap > 0;
    const float gap = fillsRight ? rightGap : contentBounds.Min().x - viewBounds.Min().x;
    // Written as a negation so that a gap that is not a number is turned away too.
    if (!(gap > 0) || _record.empty()) return false;
    const float step = Step();
    if (!(step > 0)) return false;
    // Also after a script's error, or a click would bring the wrong item to the middle.
    const ScopeExit renumber([this] { ResetItemPosIndex(); });
    int moved = 0;
    while (step * static_cast<float>(moved) < gap && moved < MaxItemsAtOnce) {
        // Removal comes first, because in a full row the entry to be inserted is the one that has
        // just left the other end.
        if (!(fillsRight ? RemoveFromHead() : RemoveFormTail())) break;
        fillsRight ? InsertAtTail() : InsertAtHead();
        ++moved;
    }
    return moved > 0;
}

bool QvUICircleScroll::AcceptsDrag(const UI::PointerEventData& eventData) const {
    return _click && eventData.button == UI::PointerButton::Left;
}

std::optional<Vector2> QvUICircleScroll::CursorOf(const UI::PointerEventData& eventData) {
    return UI::RectUtility::ScreenToLocal(ViewRect(), eventData.position, eventData.PressCamera());
}

void QvUICircleScroll::OnBeginDrag(UI::PointerEventData& eventData) {
    if (!AcceptsDrag(eventData) || !IsActive()) return;
    m_CursorStartPos = CursorOf(eventData).value_or(Vector2());
    m_ContentStartPosition = m_Content->AnchoredPosition();
}

void QvUICircleScroll::OnDrag(UI::PointerEventData& eventData) {
    if (!AcceptsDrag(eventData) || !IsActive()) return;
    if (const std::optional<Vector2> cursor = CursorOf(eventData)) {
        // Measured from where the drag began and not from the last event, so no error adds up.
        SetContentAnchoredPosition(m_ContentStartPosition + (*cursor - m_CursorStartPos));
    }
}

// Letting go only sets the destination; LateUpdate carries the row there.
void QvUICircleScroll::OnEndDrag(UI::PointerEventData& eventData) {
    if (AcceptsDrag(eventData) && _itemTotal > 0) MoveToCenter(GetNearestIndex(m_Content->AnchoredPosition()));
}

void QvUICircleScroll::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = m_Content->AnchoredPosition();
    position.y = current.y;
    // MoveBy adds to the present position, so a value that is not finite would spoil every later
    // one.
    if (position == current || !position.IsFinite()) return;
    m_Content->SetAnchoredPosition(position);
    UpdateBounds(true);
}

void QvUICircleScroll::SetMoveType(MoveType moveType, float speed) {
    _moveType = moveType;
    _speed = speed;
}

void QvUICircleScroll::StartMove(bool isStop, bool isLeft) {
    _stopMoving = isStop;
    _isLeftMove = isLeft;
}

// Only the Normal mode heads for the index. In Auto the call just sets the row running.
void QvUICircleScroll::MoveToCenter(int index) {
    _desIndex = index;
    _stopMoving = false;
}

void QvUICircleScroll::MoveOneStep(bool isLeft) {
    // Left means one index up. Past the last it wraps: with five entries, 4 gives 5 and so 0.
    if (dataTotalCount > 0) MoveToCenter(Wrapped(Shifted(_centerIndex, isLeft ? 1 : -1)));
}

void QvUICircleScroll::OnMoveToCenter(int index) {
    if (index < 0 || index >= ItemCount() || !onCenter) return;
    const Transform& child = m_Content->GetChild(index);
    onCenter(RectOf(child.Owner()), ItemOf(child).dataIndex);
    _centerIndex = index;
}

void QvUICircleScroll::LateUpdate() {
    if (_stopMoving || ItemCount() == 0 || !layoutH) return;
    const float distance = _speed * Time::DeltaTime();
    if (_moveType == MoveType::Auto) return MoveBy(_isLeftMove ? -distance : distance);
    if (_moveType != MoveType::Normal) return;

    // Worked out afresh in each frame, because items that change ends renumber _desIndex and shift
    // the content.
    const Vector2 current = m_Content->AnchoredPosition(), target = GetDestination(_desIndex);
    // At a speed of 500 and a frame of 0.02 s the row moves 10, and anything nearer than 20 counts
    // as arrived. The margin keeps it from stepping back and forth across the target.
    if (Vector2::Distance(current, target) < 2 * distance) return ArriveAt(target);
    if (target.x < current.x) _isLeftMove = true;
    MoveBy(target.x < current.x ? -distance : distance);
}

void QvUICircleScroll::MoveBy(float distance) {
    SetContentAnchoredPosition(m_Content->AnchoredPosition() + Vector2(distance, 0));
}

void QvUICircleScroll::ArriveAt(Vector2 target) {
    // Also after a script's error, which would otherwise come again in every frame.
    const ScopeExit stop([this] {
        _stopMoving = true;
        _desIndex = -1;
    });
    // Runs while _desIndex still names the item, as it is reset only on leaving.
    OnMoveToCenter(_desIndex);
    if (IsDestroyed()) return;
    // Closes the remaining distance in one go, so the item ends exactly in the middle.
    m_Content->SetAnchoredPosition(target);
    UpdateBounds(true);
}

}  // namespace Morvane
