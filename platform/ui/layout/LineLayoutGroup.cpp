/*
 * Measures and places children in one line, with the same code for rows and columns, which differ
 * only in mainAxis. Along that axis the sizes add up and the children divide the room; across it
 * the largest child counts and each is fitted alone. ArrangeAlong relies on the totals of the
 * calculation before it, so both steps take a child's sizes from SizesOf.
 */
#include "platform/ui/layout/LineLayoutGroup.h"

#include "platform/types/Class.h"

namespace Orvid::UI {
namespace {

template <class Group>
void DescribeLine(Class<Group>& type) {
    type.template Base<LineLayoutGroup>();
}

}  // namespace

ORVID_CLASS(LineLayoutGroup, "Orvid.UI.LineLayoutGroup");
ORVID_CLASS_WITH(HorizontalLayoutGroup, "Orvid.UI.HorizontalLayoutGroup", DescribeLine);
ORVID_CLASS_WITH(VerticalLayoutGroup, "Orvid.UI.VerticalLayoutGroup", DescribeLine);

void LineLayoutGroup::Describe(Class<LineLayoutGroup>& type) {
    using Self = LineLayoutGroup;
    constexpr Use Both = Stored | Scripted;
    type.Base<LayoutGroup>()
        .Property("spacing", &Self::Spacing, &Self::SetSpacing, Both)
        .Property("childControlWidth", &Self::ChildControlWidth, &Self::SetChildControlWidth, Both)
        .Property("childControlHeight", &Self::ChildControlHeight, &Self::SetChildControlHeight, Both)
        .Property("childForceExpandWidth", &Self::ChildForceExpandWidth, &Self::SetChildForceExpandWidth, Both)
        .Property("childForceExpandHeight", &Self::ChildForceExpandHeight, &Self::SetChildForceExpandHeight, Both);
}

LayoutSizes LineLayoutGroup::SizesOf(const Rect& child, int axis) const {
    const float ownSize = child.SizeDelta()[axis];
    // A child that is not controlled asks for exactly the size it has, though its cell can still
    // expand through the next line.
    LayoutSizes sizes = controls[axis] ? Layout::SizesOf(child, axis) : LayoutSizes{ownSize, ownSize, 0};
    if (expands[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LineLayoutGroup::Measure(int axis, const Rects& members) const {
    const bool isAlong = axis == mainAxis;
    const auto join = [isAlong](float total, float size) { return isAlong ? total + size : std::max(total, size); };
    LayoutSizes total;
    for (const Rect* child : members) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        total = {join(total.min, sizes.min), join(total.preferred, sizes.preferred),
                 join(total.flexible, sizes.flexible)};
    }
    // The check keeps size() - 1 from wrapping round when there are no members. Three members with
    // spacing 10 have gaps of 20.
    const float gaps = isAlong && !members.empty() ? spacing * static_cast<float>(members.size() - 1) : 0;
    const float fixed = gaps + GetPadding()->Along(axis);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LineLayoutGroup::Arrange(int axis, const Rects& members) {
    axis == mainAxis ? ArrangeAlong(members) : ArrangeAcross(axis, members);
}

// The children grow together from their minimum to their preferred sizes; the flexible ones share what is then left.
void LineLayoutGroup::ArrangeAlong(const Rects& members) {
    const LayoutSizes total = Total(mainAxis);
    const float room = GetRect().Size()[mainAxis];
    const float surplus = std::max(room - total.preferred, 0.0f);
    // Totals and room both include padding and gaps. With totals of 100 and 200 and a room of 150
    // growth is 0.5, so a child wanting 20 to 60 gets 40.
    const float growth = InverseLerp(total.min, total.preferred, room);
    const float share = total.flexible > 0 ? surplus / total.flexible : 0;

    // Flexible children use up the whole surplus, so only a line without any is shifted by the
    // alignment.
    float start = GetPadding()->Leading(mainAxis) + (total.flexible > 0 ? 0 : surplus * AlignmentOn(mainAxis));
    for (Rect* child : members) {
        const LayoutSizes sizes = SizesOf(*child, mainAxis);
        const float cellSize = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * share;
        PlaceInCell(*child, mainAxis, start, cellSize);
        start += cellSize + spacing;
    }
}

void LineLayoutGroup::ArrangeAcross(int axis, const Rects& members) {
    const float room = GetRect().Size()[axis] - GetPadding()->Along(axis);
    for (Rect* child : members) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        // In a room of 100, a child wanting 20 to 60 gets 60, or 100 if flexible; in a room of 10
        // it keeps 20 and sticks out.
        const float cellSize = Clamp(room, sizes.min, sizes.flexible > 0 ? Infinity : sizes.preferred);
        PlaceInCell(*child, axis, StartOf(axis, cellSize), cellSize);
    }
}

void LineLayoutGroup::PlaceInCell(Rect& child, int axis, float start, float cellSize) const {
    // An uncontrolled child of 40 in a cell of 100, centred, keeps its 40 and starts 30 further
    // in.
    const float size = controls[axis] ? cellSize : child.SizeDelta()[axis];
    PlaceChild(child, axis, start + (cellSize - size) * AlignmentOn(axis), size);
}

}  // namespace Orvid::UI
