/*
 * Collects the rectangles whose layout is out of date and rebuilds them. MarkForRebuild climbs to
 * the outermost layout concerned and notes it once; RebuildMarked later works through the notes,
 * passing each to RebuildNow. A rebuild measures from the children up and arranges from the parent
 * down, first for widths, then for heights. The notes and the rebuilds under way are shared by all
 * these methods.
 */
#include "platform/ui/layout/Layout.h"

#include <unordered_set>

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"
#include "platform/ui/CanvasUpdates.h"
#include "platform/ui/UIBehaviour.h"

namespace Orvid::UI {
namespace {

// A rebuild resizes rectangles that hold layouts of their own; those follow in the same pass, this many levels deep.
constexpr int MaxNestedLayouts = 32;

// markedIds holds the ids of what is in marked, to keep duplicates out. rebuilding is a stack,
// since a rebuild can start another inside it.
struct Pending {
    std::vector<Handle<Rect>> marked;
    std::unordered_set<int> markedIds;
    std::vector<const Rect*> rebuilding;

    bool IsRebuilding(const Rect& rect) const { return std::ranges::find(rebuilding, &rect) != rebuilding.end(); }
};

// Follows the answers of an object's sources for one size.
class BestAnswer {
public:
    // A higher priority replaces the answer, an equal one can raise it, a lower one is ignored.
    // After 50 and 80 at priority 0 the answer is 80; 30 at priority 1 then makes it 30. Negative
    // sizes and NaN count as no answer and leave the priority alone.
    void Offer(float size, int offeredPriority) {
        if (!(size >= 0) || offeredPriority < priority) return;
        best = offeredPriority > priority ? size : std::max(best, size);
        priority = offeredPriority;
    }
    float Size() const { return best; }

private:
    float best = 0;
    int priority = std::numeric_limits<int>::min();
};

std::vector<LayoutController*> ControllersOf(const Rect& rect) {
    return RunningComponents<LayoutController>(rect.Owner());
}

bool ControlsChildren(const Rect* rect) {
    return rect && std::ranges::any_of(ControllersOf(*rect), &LayoutController::ControlsChildren);
}

int DepthOf(const Rect& rect) {
    int depth = 0;
    for (const SceneObject* above = rect.Owner().Parent(); above; above = above->Parent()) ++depth;
    return depth;
}

void Calculate(Rect& rect, int axis) {
    const std::vector<LayoutSource*> sources = RunningComponents<LayoutSource>(rect.Owner());
    if (sources.empty() && !ControlsChildren(&rect)) return;
    // Children first, as a parent's sizes may be built from theirs.
    for (Rect* child : rect.ChildRects()) Calculate(*child, axis);
    for (LayoutSource* source : sources) {
        axis == HorizontalAxis ? source->CalculateLayoutInputHorizontal() : source->CalculateLayoutInputVertical();
    }
}

void Arrange(Rect& rect, int axis) {
    std::vector<LayoutController*> controllers = ControllersOf(rect);
    if (controllers.empty()) return;
    // False sorts before true, so controllers that leave the children alone, and may resize this
    // rectangle, run before those that place children inside it.
    std::ranges::stable_sort(controllers, {}, &LayoutController::ControlsChildren);
    for (LayoutController* controller : controllers) {
        axis == HorizontalAxis ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    }
    for (Rect* child : rect.ChildRects()) Arrange(*child, axis);
}

}  // namespace

ORVID_CLASS(Layout, "Orvid.UI.Layout");

void Layout::Describe(Class<Layout>& type) {
    type.StaticMethod("MarkForRebuild", &MarkForRebuild)
        .StaticMethod("RebuildNow", &RebuildNow)
        .StaticMethod("GetPreferredWidth", &PreferredWidth)
        .StaticMethod("GetPreferredHeight", &PreferredHeight);
}

void Layout::MarkForRebuild(Rect& rect) {
    // For a label in a row in a column, both of which control their children, the column becomes
    // the root. The climb ends at the first parent that does not.
    Rect* root = &rect;
    while (ControlsChildren(root->ParentRect())) root = root->ParentRect();
    if (root == &rect && ControllersOf(rect).empty()) return;
    Pending& pending = Global<Pending>();
    // Arranging a root changes rectangles inside it, and marking it again for that would repeat
    // the work.
    if (pending.IsRebuilding(*root)) return;
    if (pending.markedIds.insert(root->GetInstanceID()).second) pending.marked.emplace_back(root);
}

void Layout::RebuildNow(Rect& rect) {
    Pending& pending = Global<Pending>();
    if (pending.IsRebuilding(rect)) return;
    pending.rebuilding.push_back(&rect);
    ++CanvasUpdates::Rebuilt().layouts;
    Guarded([&] {
        // Widths are finished before heights are calculated, because a height can depend on the
        // width given, as in a flexible grid.
        for (const int axis : {HorizontalAxis, VerticalAxis}) {
            Calculate(rect, axis);
            Arrange(rect, axis);
        }
    });
    // Matches the push above; a rectangle left on the stack could not be marked or rebuilt again.
    pending.rebuilding.pop_back();
}

LayoutSizes Layout::SizesOf(const Rect& rect, int axis) {
    const bool isWidth = axis == HorizontalAxis;
    BestAnswer min, preferred, flexible;
    for (LayoutSource* source : RunningComponents<LayoutSource>(rect.Owner())) {
        const int priority = source->LayoutPriority();
        min.Offer(isWidth ? source->MinWidth() : source->MinHeight(), priority);
        preferred.Offer(isWidth ? source->PreferredWidth() : source->PreferredHeight(), priority);
        flexible.Offer(isWidth ? source->FlexibleWidth() : source->FlexibleHeight(), priority);
    }
    // The preferred size is not let below the minimum: 120 and 80 give 120 for both. Without
    // sources all three are zero.
    return {min.Size(), std::max(min.Size(), preferred.Size()), flexible.Size()};
}

bool Layout::HasMarked() {
    return !Global<Pending>().marked.empty();
}

// Outer layouts go first, as they size the inner ones.
void Layout::RebuildMarked() {
    Pending& pending = Global<Pending>();
    for (int level = 0; level < MaxNestedLayouts && HasMarked(); ++level) {
        // Taking the list leaves an empty one for marks made during these rebuilds, which the next
        // level handles. What remains after the last level waits for the next call.
        std::vector<Handle<Rect>> roots = std::exchange(pending.marked, {});
        std::erase_if(roots, [](const Handle<Rect>& root) { return !root; });
        std::ranges::stable_sort(roots, {}, [](const Handle<Rect>& root) { return DepthOf(*root); });
        for (const Handle<Rect>& root : roots) {
            // Checked again, as an earlier rebuild in this loop may have destroyed it.
            if (!root) continue;
            // Erased before the rebuild, so that the root can be marked anew from then on.
            pending.markedIds.erase(root->GetInstanceID());
            RebuildNow(*root);
        }
    }
    // Roots destroyed while waiting leave their ids behind, since the loop erases those of living
    // ones.
    if (!HasMarked()) pending.markedIds.clear();
}

}  // namespace Orvid::UI
