// How a behaviour takes part in layout. A rebuild asks for the widths from the leaves up and sets them from the root
// down, and then does the same for the heights, so a height may depend on a width. Only behaviours that are active and
// enabled are asked.
#pragma once

namespace Orvid::UI {

// Says what size its rectangle wants. A negative size is no answer. Of several on one object the highest priority
// holds, and among equals the largest size.
class LayoutSource {
public:
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() { return -1; }
    virtual float PreferredWidth() { return -1; }
    // Its share of the room that is left over.
    virtual float FlexibleWidth() { return -1; }
    virtual float MinHeight() { return -1; }
    virtual float PreferredHeight() { return -1; }
    virtual float FlexibleHeight() { return -1; }
    virtual int LayoutPriority() { return 0; }

protected:
    virtual ~LayoutSource() = default;
};

// Places the children of its rectangle. A change in one of them rebuilds from here.
class LayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool ControlsChildren() const { return true; }

protected:
    virtual ~LayoutController() = default;
};

// Sizes its own rectangle instead, before the other controllers of its object run.
class LayoutSelfController : public LayoutController {
public:
    bool ControlsChildren() const final { return false; }
};

// The members that scripts see of a layout source; `type` is the Class<T> of its description.
template <class Description>
void DescribeLayoutSource(Description& type) {
    type.Method("CalculateLayoutInputHorizontal", &LayoutSource::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &LayoutSource::CalculateLayoutInputVertical)
        .Property("minWidth", &LayoutSource::MinWidth)
        .Property("preferredWidth", &LayoutSource::PreferredWidth)
        .Property("flexibleWidth", &LayoutSource::FlexibleWidth)
        .Property("minHeight", &LayoutSource::MinHeight)
        .Property("preferredHeight", &LayoutSource::PreferredHeight)
        .Property("flexibleHeight", &LayoutSource::FlexibleHeight)
        .Property("layoutPriority", &LayoutSource::LayoutPriority);
}

}  // namespace Orvid::UI
