// The layout that gives its children cells of one size, line by line.
#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Orvid::UI {

// The children's own sizes play no part: their number, the cell size, the spacing and the
// constraint decide the grid's size.
class GridLayoutGroup : public LayoutGroup {
public:
    // Arrange reads the values as bits, so their order must stay: odd ones are on the right, the
    // last two at the bottom.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    using Axis = Rect::Axis;
    // Flexible takes as many cells per line as fit and ignores constraintCount. Each of the others
    // fixes one axis and lets the number of children decide the other.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void Describe(Class<GridLayoutGroup>& type);

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { SetSetting(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { SetSetting(spacing, value); }
    // Where the first child lies, and the way in which the next ones follow it.
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner value) { SetSetting(startCorner, value); }
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis value) { SetSetting(startAxis, value); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value) { SetSetting(constraint, value); }
    // At least 1.
    int ConstraintCount() const { return constraintCount; }
    // The count is a divisor when lines are worked out, so zero must not get in.
    void SetConstraintCount(int value) { SetSetting(constraintCount, std::max(value, 1)); }

private:
    LayoutSizes Measure(int axis, const Rects& members) const override;
    void Arrange(int axis, const Rects& members) override;
    bool IsFixedOn(int axis) const;
    int CellsThatFit(int axis) const;
    int CellsOn(int axis, int count) const;
    float ExtentOf(int axis, int cells) const;

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills row by row, Vertical column by column. Arrange uses the value as an axis
    // index.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace Orvid::UI
