// The layouts that put their children in one row or in one column.
#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Orvid::UI {

class LineLayoutGroup : public LayoutGroup {
public:
    static void Describe(Class<LineLayoutGroup>& type);

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { SetSetting(spacing, value); }
    // Whether the group sizes the children by what they ask for. Otherwise they keep their own sizes.
    bool ChildControlWidth() const { return controls[HorizontalAxis]; }
    void SetChildControlWidth(bool value) { SetSetting(controls[HorizontalAxis], value); }
    bool ChildControlHeight() const { return controls[VerticalAxis]; }
    void SetChildControlHeight(bool value) { SetSetting(controls[VerticalAxis], value); }
    // Whether every child takes a share of the room that is left over.
    bool ChildForceExpandWidth() const { return expands[HorizontalAxis]; }
    void SetChildForceExpandWidth(bool value) { SetSetting(expands[HorizontalAxis], value); }
    bool ChildForceExpandHeight() const { return expands[VerticalAxis]; }
    void SetChildForceExpandHeight(bool value) { SetSetting(expands[VerticalAxis], value); }

protected:
    explicit LineLayoutGroup(int mainAxis) : mainAxis(mainAxis) {}

private:
    LayoutSizes Measure(int axis, const Rects& members) const override;
    void Arrange(int axis, const Rects& members) override;
    void ArrangeAlong(const Rects& members);
    void ArrangeAcross(int axis, const Rects& members);
    LayoutSizes SizesOf(const Rect& child, int axis) const;
    void PlaceInCell(Rect& child, int axis, float start, float cellSize) const;

    const int mainAxis;
    float spacing = 0;
    bool controls[2] = {true, true};
    bool expands[2] = {true, true};
};

class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(HorizontalAxis) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(VerticalAxis) {}
};

}  // namespace Orvid::UI
