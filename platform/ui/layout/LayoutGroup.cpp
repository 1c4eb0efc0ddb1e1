/*
 * Supplies what concrete layouts share: choosing the children that take part, finding where
 * content begins, and placing a child along one axis. Measure and Arrange are each handed a fresh
 * list from Members, so a child left out is neither counted nor moved.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/types/Class.h"
#include "platform/ui/layout/LayoutElement.h"

namespace Orvid::UI {

ORVID_CLASS(LayoutGroup, "Orvid.UI.LayoutGroup");
ORVID_ENUM(Alignment, "Orvid.UI.Alignment", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight);

void LayoutGroup::Describe(Class<LayoutGroup>& type) {
    type.Base<UIBehaviour>()
        .Property("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding, Stored | Scripted)
        .Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment, Stored | Scripted);
    DescribeLayoutSource(type);
}

void LayoutGroup::SetPadding(Ref<Padding> value) {
    // Null becomes zero margins, since StartOf uses the padding unchecked.
    padding = value ? value : New<Padding>();
    MarkLayout();
}

LayoutGroup::Rects LayoutGroup::Members() const {
    Rects members = GetRect().ChildRects();
    std::erase_if(members, [](const Rect* child) {
        return !child->Owner().ActiveInHierarchy() ||
               std::ranges::any_of(RunningComponents<LayoutElement>(child->Owner()), &LayoutElement::IgnoreLayout);
    });
    return members;
}

float LayoutGroup::AlignmentOn(int axis) const {
    constexpr int PerRow = 3;
    const int place = static_cast<int>(childAlignment);
    // Relies on the order of the enum. MiddleRight is 5: column 5 % 3 = 2 gives 1, row 5 / 3 = 1
    // gives 0.5.
    return static_cast<float>(axis == HorizontalAxis ? place % PerRow : place / PerRow) / 2;
}

float LayoutGroup::StartOf(int axis, float contentSize) const {
    // Negative when the content is too large; centred content then overhangs both sides.
    const float surplus = GetRect().Size()[axis] - padding->Along(axis) - contentSize;
    return padding->Leading(axis) + surplus * AlignmentOn(axis);
}

void LayoutGroup::PlaceChild(Rect& child, int axis, float start, float size) {
    constexpr Vector2 TopLeft(0, 1);
    child.SetAnchors(TopLeft, TopLeft);
    Vector2 position = child.AnchoredPosition();
    Vector2 delta = child.SizeDelta();
    // Heights count upwards, so a top edge 10 down with size 40 and pivot 0.5 gives -10 - 20 =
    // -30.
    position[axis] = axis == HorizontalAxis ? start + size * child.Pivot().x : -start - size * (1 - child.Pivot().y);
    delta[axis] = size;
    child.Place(position, delta);
}

}  // namespace Orvid::UI
