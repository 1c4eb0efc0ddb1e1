// Rebuilding layouts, and asking what size a rectangle wants.
#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace Orvid::UI {

struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // Never below the minimum.
    float flexible = 0;
};

class Layout {
public:
    static void Describe(Class<Layout>& type);

    // The layout that the rectangle belongs to is rebuilt in the next canvas update, from its topmost controller.
    // Marks that a rebuild causes in its own layout are dropped.
    static void MarkForRebuild(Rect& rect);
    // Rebuilds from this rectangle down, whatever lies above it.
    static void RebuildNow(Rect& rect);

    // As of the last rebuild; 0 where no source answers.
    static LayoutSizes SizesOf(const Rect& rect, int axis);
    static float PreferredSize(const Rect& rect, int axis) { return SizesOf(rect, axis).preferred; }
    static float PreferredWidth(const Rect& rect) { return PreferredSize(rect, HorizontalAxis); }
    static float PreferredHeight(const Rect& rect) { return PreferredSize(rect, VerticalAxis); }

private:
    friend class CanvasUpdates;

    static bool HasMarked();
    static void RebuildMarked();
};

}  // namespace Orvid::UI
