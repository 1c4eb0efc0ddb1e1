// Set-up, geometry, and the position among all entries.
#include "ui/scroll/QvUIScrollRect.h"

#include "core/QvLog.h"
#include "platform/base/ScopeExit.h"

namespace Morvane {
namespace {

using Constraint = UI::GridLayoutGroup::Constraint;

// How far to the left MakeMeasuringCopy moves a copy.
constexpr float MeasuringCopyDistance = 2000;
// SetNormalizedPosition ignores jumps up to this length.
constexpr float SmallestJump = 0.01f;

}  // namespace

std::string QvUIScrollRect::ITEM_NAME = "item";
std::string QvUIScrollRect::ITEM_TEMPLATE_NAME = "ItemTemplate";
std::string QvUIScrollRect::HIDE_TEMPLATE_NAME = "HideTemplate";
std::string QvUIScrollRect::ITEM_POOL_NAME = "ItemPool";
std::string QvUIScrollRect::ITEM_ROOT_NAME = "ItemRoot";
std::string QvUIScrollRect::TEST_TEMPLATE_NAME = "TestTemplate";
std::string QvUIScrollRect::TEST_HIDE_TEMPLATE_NAME = "TestHideTemplate";

// Y grows upwards while a vertical list runs down, so the vertical values are negated: a box from
// y -300 to -100 starts at 100 and ends at 300.
QvUIScrollRect::Extent::Extent(const Bounds& box, int axis)
    : start(axis == UI::HorizontalAxis ? box.Min().x : -box.Max().y),
      end(axis == UI::HorizontalAxis ? box.Max().x : -box.Min().y) {}

// Moving on towards the tail shifts the content left or up: a range of 50 gives (-50, 0) or (0,
// 50).
Vector2 QvUIScrollRect::OffsetOn(int axis, float range) {
    return axis == UI::HorizontalAxis ? Vector2(-range, 0) : Vector2(0, range);
}

void QvUIScrollRect::OnEnable() {
    UScrollRect::OnEnable();
    Initialize(DefaultPoolSize);
}

// Runs on each enabling. Parts found or made earlier are kept, so a later `poolSize` has no effect
// once there is a pool, while the layout is read anew.
void QvUIScrollRect::Initialize(int poolSize) {
    if (!itemTemplate) {
        if (!FindPart(itemTemplate, Owner(), ITEM_TEMPLATE_NAME)) return;
        itemTemplate->SetActive(false);
    }
    if (!FindPart(itemRoot, Owner(), ITEM_ROOT_NAME)) return;
    FitToPreferredSize(*itemRoot);
    if (!ReadLayout()) return;
    m_Content = RectOf(*itemRoot);
    if (!IsValidContentAnchorPivot()) QvLog::LogWarning("ItemRoot Anchor Pivot Must Be TopLeft");
    // Must follow ReadLayout, which LineGroup depends on. A grid needs no copy, as its cell size
    // gives the range.
    if (LineGroup() && !hideTemplate) hideTemplate = MakeMeasuringCopy(*itemTemplate, HIDE_TEMPLATE_NAME);
    if (!csItemPool) csItemPool = SetUpPool(Owner(), ITEM_POOL_NAME, *itemTemplate, poolSize);
    PutOnUILayer(GetTransform());
}

bool QvUIScrollRect::ReadLayout() {
    layoutGrid = itemRoot->GetComponent<UI::GridLayoutGroup>();
    layoutH = itemRoot->GetComponent<UI::HorizontalLayoutGroup>();
    layoutV = itemRoot->GetComponent<UI::VerticalLayoutGroup>();
    if (!LayoutGroup()) {
        QvLog::LogError(ITEM_ROOT_NAME, " needs a GridLayoutGroup, a HorizontalLayoutGroup or a VerticalLayoutGroup");
        return false;
    }
    _padding = LayoutGroup()->GetPadding();
    if (layoutGrid) {
        _spacing = layoutGrid->Spacing();
    } else {
        // A line group has a single spacing, stored under the axis it runs along; the other
        // component is left as it was.
        _spacing[layoutH ? UI::HorizontalAxis : UI::VerticalAxis] = LineGroup()->Spacing();
    }
    return true;
}

UI::LayoutGroup* QvUIScrollRect::LayoutGroup() const {
    if (layoutGrid) return layoutGrid.Get();
    return LineGroup();
}

// Null for a grid, and also when the root has no layout group at all. ReadLayout relies on the
// latter to detect a missing layout.
UI::LineLayoutGroup* QvUIScrollRect::LineGroup() const {
    if (layoutGrid) return nullptr;
    if (layoutH) return layoutH.Get();
    return layoutV.Get();
}

SceneObject& QvUIScrollRect::MakeMeasuringCopy(SceneObject& original, const std::string& name) {
    constexpr Vector2 Middle(0.5f, 0.5f);
    SceneObject& copy = *Instantiate(original, &GetTransform());
    copy.SetName(name);
    UI::Rect& rect = RectOf(copy);
    rect.SetAsFirstSibling();
    rect.SetAnchors(Middle, Middle);
    rect.SetPivot(Middle);
    rect.SetOffsets({}, {});
    rect.SetLocalPosition(rect.LocalPosition() - Vector3(MeasuringCopyDistance, 0, 0));
    // The copy starts inactive; MeasureEntry activates it for the time of a measurement.
    copy.SetActive(false);
    return copy;
}

bool QvUIScrollRect::IsValidContentAnchorPivot() const {
    constexpr Vector2 TopLeft(0, 1);
    return m_Content->Pivot() == TopLeft && m_Content->AnchorMin() == TopLeft && m_Content->AnchorMax() == TopLeft;
}

// A fixed number of rows can grow only sideways, so it makes the list horizontal. A Flexible grid
// leaves the direction as it was.
void QvUIScrollRect::CheckUpdateIsHorizontal() {
    if (LineGroup()) {
        IsHorizontal = static_cast<bool>(layoutH);
    } else if (layoutGrid && layoutGrid->GetConstraint() != Constraint::Flexible) {
        IsHorizontal = layoutGrid->GetConstraint() == Constraint::FixedRowCount;
    }
}

void QvUIScrollRect::CheckUpdateHV() {
    // The exchange runs only for another movement type, and sets the flag, so the warning comes
    // once per list.
    if (m_MovementType != MovementType::Elastic && !std::exchange(bWaringFirstMoveType, true)) {
        QvLog::LogWarning("Only Support MovementType.Elastic");
    }
    CheckUpdateIsHorizontal();
    m_Horizontal = IsHorizontal && !_disableHV;
    m_Vertical = !IsHorizontal && !_disableHV;
    // The grid fills across the scrolling direction, which keeps a line together: with 3 fixed
    // rows, entries 0 to 2 form the first column.
    if (layoutGrid) layoutGrid->SetStartAxis(IsHorizontal ? UI::Rect::Axis::Vertical : UI::Rect::Axis::Horizontal);
}

void QvUIScrollRect::SetDisableHV(bool value) {
    _disableHV = value;
    CheckUpdateHV();
}

// The window code divides by this to see whether the last line is full. Without a grid, a line is
// one item.
int QvUIScrollRect::GetConstrainCount() const {
    if (!layoutGrid) return 1;
    if (layoutGrid->GetConstraint() != Constraint::Flexible) return layoutGrid->ConstraintCount();
    QvLog::LogError("QvUIScrollRect does not support a Flexible grid constraint");
    return 1;
}

float QvUIScrollRect::GetItemSpacing() const {
    if (layoutGrid) return layoutGrid->Spacing()[MainAxis()];
    return LineGroup() ? LineGroup()->Spacing() : 0;
}

float QvUIScrollRect::GetPaddingSize() const {
    return LayoutGroup() ? LayoutGroup()->GetPadding()->Along(MainAxis()) : 0;
}

// For a line group without an item this runs the draw callback, so a script may change the list
// meanwhile. With spacing, a cell of 100 and a gap of 10 give 110.
float QvUIScrollRect::GetItemRange(UI::Rect* item, int dataPos, bool bWithSpacing) {
    float range = 0;
    if (layoutGrid) {
        range = layoutGrid->CellSize()[MainAxis()];
    } else if (LineGroup()) {
        range = item ? PreferredRange(*item) : MeasureEntry(dataPos);
    }
    return bWithSpacing ? range + GetItemSpacing() : range;
}

// An item with a layout of its own knows its size only once that is rebuilt for what was just drawn on it.
float QvUIScrollRect::PreferredRange(UI::Rect& item) const {
    UI::Layout::RebuildNow(item);
    return UI::Layout::PreferredSize(item, MainAxis());
}

float QvUIScrollRect::MeasureEntry(int dataPos) {
    // A handle of its own, since the draw callback may destroy the copy. The guard and the result
    // both test it, and a lost copy measures 0.
    const Handle<SceneObject> copy = testMode ? testHideTemplate : hideTemplate;
    copy->SetActive(true);
    const ScopeExit hide([&] {
        if (copy) copy->SetActive(false);
    });
    DoDrawItem(RectOf(*copy), dataPos, FromHeadTail::None, false);
    return copy ? PreferredRange(RectOf(*copy)) : 0;
}

Bounds QvUIScrollRect::GetItemBounds(int dataPos) {
    const UI::Rect* item = GetItemByPos(dataPos);
    return item ? item->BoundsIn(ViewRect()) : Bounds();
}

bool QvUIScrollRect::IsItemInViewBounds(int dataPos) {
    const Extent view(m_ViewBounds, MainAxis()), item = ItemExtent(dataPos);
    return view.start <= item.start && view.end >= item.end;
}

// Also renews the stored view bounds, which IsItemInViewBounds and MeasureVirtualContent read.
QvUIScrollRect::Extent QvUIScrollRect::CurrentView() {
    m_ViewBounds = GetViewBounds();
    return {m_ViewBounds, MainAxis()};
}

void QvUIScrollRect::AdvanceContent(float range) {
    // A range that is not finite would spoil the content's position for good.
    if (!m_Content || !std::isfinite(range)) return;
    const Vector2 shift = GetItemOffset(range);
    m_Content->SetAnchoredPosition(m_Content->AnchoredPosition() + shift);
    // Both reference positions move along. Otherwise the shift would count as speed, and a drag
    // under way would pull the content back.
    m_PrevPosition += shift;
    m_ContentStartPosition += shift;
}

// Needs HasVirtualContent, or it would divide by zero. Ten items over 1000 units give a mean of
// 100. With head 20 and the drawn content starting 50 before the view, 2050 lie before it; 100
// entries and a view of 500 leave 9500 hidden.
QvUIScrollRect::VirtualContent QvUIScrollRect::MeasureVirtualContent(int axis) const {
    const float meanRange = m_ContentBounds.Size()[axis] / DrawnCount();
    const float start = Extent(m_ContentBounds, axis).start - meanRange * static_cast<float>(_dataPosHead);
    return {.before = Extent(m_ViewBounds, axis).start - start,
            .hidden = meanRange * static_cast<float>(dataTotalCount) - m_ViewBounds.Size()[axis]};
}

float QvUIScrollRect::VirtualPosition(int axis) const {
    if (!HasVirtualContent()) return UnknownPosition;
    const auto [before, hidden] = MeasureVirtualContent(axis);
    // When all entries would fit in the view there is nothing to divide by, and the position is
    // one of the two ends.
    if (hidden > 0) return before / hidden;
    return before > 0 ? 1 : 0;
}

void QvUIScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!HasVirtualContent()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Checked again, as the rebuild and the bounds update may have changed the list.
    if (!m_Content || !HasVirtualContent()) return;
    const auto [before, hidden] = MeasureVirtualContent(axis);
    // A bar hands back the position that it was given. In a long list, rounding would make a jump of that.
    if (hidden > 0 && value == before / hidden) return;
    // With 2050 before the view and 9500 hidden, a value of 0.5 asks for 4750, so the content
    // advances by 2700.
    const float jump = hidden * value - before;
    if (!std::isfinite(jump) || std::abs(jump) <= SmallestJump) return;
    m_Content->SetLocalPosition(m_Content->LocalPosition() + Vector3(OffsetOn(axis, jump)));
    // Without this the content would glide on from its new place at the old speed.
    m_Velocity[axis] = 0;
    UpdateBounds(true);
}

// Ten drawn entries of 100 give 0.1. An empty list, or one without ends, has no share.
std::optional<float> QvUIScrollRect::ShownShare() const {
    if (dataTotalCount <= 0) return std::nullopt;
    return DrawnCount() / static_cast<float>(dataTotalCount);
}

}  // namespace Morvane
