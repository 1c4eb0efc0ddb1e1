// The component on every item of a list view.
#pragma once

#include "ui/list/LoopItem.h"

namespace Kavrin {

class LoopListView2;

class LoopListViewItem2 final : public LoopItem {
public:
    static void Describe(Class<LoopListViewItem2>& type);

    // Along its list. Without a list these throw.
    float ItemSize() const;
    float ItemSizeWithPadding() const { return ItemSize() + mPadding; }
    // Its edges in the content's space. The two across the list read 0.
    float TopY() const { return Edge(UI::VerticalAxis, 1); }
    float BottomY() const { return Edge(UI::VerticalAxis, -1); }
    float LeftX() const { return Edge(UI::HorizontalAxis, -1); }
    float RightX() const { return Edge(UI::HorizontalAxis, 1); }

    Handle<LoopListView2> mParentListView;
    // The space after it, and its position across the list.
    float mPadding = 0, mStartPosOffset = 0;
    float mDistanceWithViewPortSnapCenter = 0;

private:
    float Edge(int axis, float side) const;
};

}  // namespace Kavrin
