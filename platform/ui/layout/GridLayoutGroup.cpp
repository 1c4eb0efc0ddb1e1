/*
 * Measures a grid of equal cells and places the children in it. Measure turns the number of
 * children into columns or rows and those into a size, while Arrange uses the same helpers to find
 * each child's cell. Both rest on the grid's current size when the constraint is flexible, so the
 * width must be settled before the height is measured.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include "platform/types/Class.h"

namespace Orvid::UI {
namespace {

constexpr int MaxCells = 1 << 24;
// Lets a cell fit that misses by rounding alone.
constexpr float FitTolerance = 0.001f;

// Rounds up: 7 cells at 3 per line need 6 / 3 + 1 = 3 lines, and 6 need 5 / 3 + 1 = 2. Zero is
// apart, as the formula would give it a line. perLine must be at least 1.
int LinesFor(int count, int perLine) {
    return count == 0 ? 0 : (count - 1) / perLine + 1;
}

}  // namespace

ORVID_CLASS(GridLayoutGroup, "Orvid.UI.GridLayoutGroup");
ORVID_ENUM(GridLayoutGroup::Corner, "Orvid.UI.GridLayoutGroup.Corner", UpperLeft, UpperRight, LowerLeft, LowerRight);
ORVID_ENUM(GridLayoutGroup::Constraint, "Orvid.UI.GridLayoutGroup.Constraint", Flexible, FixedColumnCount,
           FixedRowCount);

void GridLayoutGroup::Describe(Class<GridLayoutGroup>& type) {
    using Self = GridLayoutGroup;
    type.Base<LayoutGroup>()
        .Property("cellSize", &Self::CellSize, &Self::SetCellSize, Stored | Scripted)
        .Property("spacing", &Self::Spacing, &Self::SetSpacing, Stored | Scripted)
        .Property("startCorner", &Self::StartCorner, &Self::SetStartCorner, Stored | Scripted)
        .Property("startAxis", &Self::StartAxis, &Self::SetStartAxis, Stored | Scripted)
        .Property("constraint", &Self::GetConstraint, &Self::SetConstraint, Stored | Scripted)
        .Property("constraintCount", &Self::ConstraintCount, &Self::SetConstraintCount, Stored | Scripted);
}

bool GridLayoutGroup::IsFixedOn(int axis) const {
    return constraint == (axis == HorizontalAxis ? Constraint::FixedColumnCount : Constraint::FixedRowCount);
}

int GridLayoutGroup::CellsThatFit(int axis) const {
    const float pitch = cellSize[axis] + spacing[axis];
    // One spacing is added because the last cell has none after it. A room of 320 with cells of
    // 100 and spacing of 10 gives 330 / 110, so 3 cells fit.
    const float room = GetRect().Size()[axis] - GetPadding()->Along(axis) + spacing[axis] + FitTolerance;
    // At least one cell, however narrow the grid. A pitch of zero or less would divide badly and
    // sets no limit.
    return pitch > 0 ? ClampToInt(room / pitch, 1, MaxCells) : MaxCells;
}

// How many cells a line along the axis has room for.
int GridLayoutGroup::CellsOn(int axis, int count) const {
    if (constraint == Constraint::Flexible) return CellsThatFit(axis);
    // With the other axis fixed, the count follows from the children: 10 of them in 3 rows make 4
    // columns.
    return IsFixedOn(axis) ? constraintCount : LinesFor(count, constraintCount);
}

float GridLayoutGroup::ExtentOf(int axis, int cells) const {
    return cells == 0 ? 0 : (cellSize[axis] + spacing[axis]) * static_cast<float>(cells) - spacing[axis];
}

// A flexible grid would like to be square, and is as high as its width makes it.
LayoutSizes GridLayoutGroup::Measure(int axis, const Rects& members) const {
    const int count = static_cast<int>(members.size());
    const auto sizeOf = [&](int cells) { return GetPadding()->Along(axis) + ExtentOf(axis, cells); };
    const bool isFlexible = constraint == Constraint::Flexible;
    // For 10 children the minimum is one column and the preferred width is 4, the root of 10
    // rounded up. The negative flexible size is one that Layout::SizesOf passes over.
    if (isFlexible && axis == HorizontalAxis) return {sizeOf(1), sizeOf(CeilToInt(std::sqrt(count))), -1};
    const float size = sizeOf(isFlexible ? LinesFor(count, CellsThatFit(HorizontalAxis)) : CellsOn(axis, count));
    return {size, size, -1};
}

// The places depend on both sizes of the grid, so the horizontal step only gives the children their width.
void GridLayoutGroup::Arrange(int axis, const Rects& members) {
    if (axis == HorizontalAxis) {
        for (Rect* child : members) child->SetSizeWithCurrentAnchors(axis, cellSize.x);
        return;
    }
    const int count = static_cast<int>(members.size());
    const int along = static_cast<int>(startAxis);
    // No more than there are children, so a short single line is aligned by its real length. At
    // least 1, as an empty grid would otherwise divide by zero.
    const int perLine = std::max(std::min(CellsOn(along, count), count), 1);
    for (const int placed : {HorizontalAxis, VerticalAxis}) {
        const int cells = placed == along ? perLine : LinesFor(count, perLine);
        // Bit 0 of the corner means right and bit 1 means lower: LowerRight is 3 and reverses both
        // axes, UpperRight is 1 and reverses the horizontal one.
        const bool isReversed = static_cast<int>(startCorner) >> placed & 1;
        const float first = StartOf(placed, ExtentOf(placed, cells));
        const float pitch = cellSize[placed] + spacing[placed];
        for (int i = 0; i < count; ++i) {
            const int cell = placed == along ? i % perLine : i / perLine;
            const float start = first + pitch * static_cast<float>(isReversed ? cells - 1 - cell : cell);
            PlaceChild(*members[i], placed, start, cellSize[placed]);
        }
    }
}

}  // namespace Orvid::UI
