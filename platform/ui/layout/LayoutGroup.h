// The base of the layouts that place their active children, from the top left corner of their rectangle.
#pragma once

#include "platform/ui/layout/LayoutBehaviour.h"
#include "platform/ui/layout/Padding.h"

namespace Orvid::UI {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public LayoutBehaviour, public LayoutSource, public LayoutController {
public:
    static void Describe(Class<LayoutGroup>& type);

    // Never empty. A change inside it shows with the next rebuild; setting it, even to itself, asks for one.
    const Ref<Padding>& GetPadding() const { return padding; }
    void SetPadding(Ref<Padding> value);
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { SetSetting(childAlignment, value); }

    void CalculateLayoutInputHorizontal() override { Calculate(HorizontalAxis); }
    void CalculateLayoutInputVertical() override { Calculate(VerticalAxis); }
    float MinWidth() override { return totals[HorizontalAxis].min; }
    float PreferredWidth() override { return totals[HorizontalAxis].preferred; }
    float FlexibleWidth() override { return totals[HorizontalAxis].flexible; }
    float MinHeight() override { return totals[VerticalAxis].min; }
    float PreferredHeight() override { return totals[VerticalAxis].preferred; }
    float FlexibleHeight() override { return totals[VerticalAxis].flexible; }
    void SetLayoutHorizontal() override { Arrange(HorizontalAxis, Members()); }
    void SetLayoutVertical() override { Arrange(VerticalAxis, Members()); }

    void OnRectTransformDimensionsChange() override { MarkLayout(); }
    void OnTransformChildrenChanged() override { MarkLayout(); }

protected:
    using Rects = std::vector<Rect*>;

    LayoutGroup() = default;

    // What the group wants along an axis, with its padding.
    virtual LayoutSizes Measure(int axis, const Rects& members) const = 0;
    virtual void Arrange(int axis, const Rects& members) = 0;

    const LayoutSizes& Total(int axis) const { return totals[axis]; }
    // 0 at the left or top, 1 at the right or bottom.
    float AlignmentOn(int axis) const;
    // Where content of this size, without padding, begins.
    float StartOf(int axis, float contentSize) const;
    // `start` is the distance of the child's left or top edge from the group's.
    static void PlaceChild(Rect& child, int axis, float start, float size);

private:
    void Calculate(int axis) { totals[axis] = Measure(axis, Members()); }
    Rects Members() const;

    Ref<Padding> padding = New<Padding>();
    Alignment childAlignment = Alignment::UpperLeft;
    LayoutSizes totals[2];
};

}  // namespace Orvid::UI
