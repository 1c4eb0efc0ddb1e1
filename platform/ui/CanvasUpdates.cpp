/*
 * Keeps two queues of elements, one for layout and one for graphics, and empties them in
 * ForceUpdate, which a FrameStep ties to the layout phase. Each round takes the whole queue, so
 * what registers during a round lands in the next. Layout goes first because clipping and mesh
 * building read the rectangles that it settles.
 */
#include "platform/ui/CanvasUpdates.h"

#include "platform/base/Console.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"
#include "platform/ui/Mask.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {
namespace {

// A rebuild may ask for further ones. What is still asked for after this many rounds waits for the next update.
constexpr int MaxRounds = 8;

enum class Stage { Idle, Layout, Graphics };

// The handle tells whether the component still exists, and must be tested before the raw pointer
// to its element side is followed.
struct Entry {
    Handle<Component> component;
    CanvasElement* element;
};

void ForEach(const std::vector<Entry>& entries, const std::function<void(CanvasElement&)>& call) {
    for (const Entry& entry : entries) {
        if (entry.component) Guarded([&] { call(*entry.element); });
    }
}

void RunPhase(const std::vector<Entry>& entries, CanvasPhase phase) {
    ForEach(entries, [phase](CanvasElement& element) { element.Rebuild(phase); });
}

const FrameStep step(Phase::Layout, &CanvasUpdates::ForceUpdate);

}  // namespace

struct CanvasUpdates::Queue {
    void Add(CanvasElement& element) {
        // The flag on the element keeps it from being queued twice before its turn. An element
        // that is not also a Component makes the cast throw.
        if (!std::exchange(element.*isWaiting, true)) entries.push_back({dynamic_cast<Component&>(element), &element});
    }

    std::vector<Entry> Take() {
        std::vector<Entry> taken = std::exchange(entries, {});
        // Drops destroyed components and those whose flag Unregister has cleared. Clearing the
        // flag before the first rebuild lets an element register again from its own Rebuild. One
        // that was unregistered and registered again has two entries: the first clears the flag,
        // so the second goes.
        std::erase_if(taken, [this](const Entry& entry) {
            return !entry.component || !std::exchange(entry.element->*isWaiting, false);
        });
        return taken;
    }

    bool CanvasElement::*isWaiting;
    std::vector<Entry> entries;
};

struct CanvasUpdates::State {
    Queue layout{&CanvasElement::awaitsLayout};
    Queue graphics{&CanvasElement::awaitsGraphics};
    Stage stage = Stage::Idle;
    Counts rebuilt;
};

ORVID_CLASS(CanvasUpdates, "Orvid.UI.CanvasUpdates");
ORVID_ENUM(CanvasPhase, "Orvid.UI.CanvasPhase", PreLayout, Layout, PostLayout, PreRender, LatePreRender);

void CanvasUpdates::Describe(Class<CanvasUpdates>& type) {
    type.StaticMethod("ForceUpdate", &ForceUpdate)
        .StaticMethod("IsRebuildingLayout", &IsRebuildingLayout)
        .StaticMethod("IsRebuildingGraphics", &IsRebuildingGraphics);
}

void CanvasUpdates::RegisterForLayout(CanvasElement& element) {
    Global<State>().layout.Add(element);
}

void CanvasUpdates::RegisterForGraphics(CanvasElement& element) {
    Global<State>().graphics.Add(element);
}

// The entry stays in the queue until Take discards it. Once a round has taken the entry, this no
// longer stops the remaining calls of that round.
void CanvasUpdates::Unregister(CanvasElement& element) {
    element.awaitsLayout = element.awaitsGraphics = false;
}

bool CanvasUpdates::IsRebuildingLayout() {
    return Global<State>().stage == Stage::Layout;
}

bool CanvasUpdates::IsRebuildingGraphics() {
    return Global<State>().stage == Stage::Graphics;
}

CanvasUpdates::Counts& CanvasUpdates::Rebuilt() {
    return Global<State>().rebuilt;
}

void CanvasUpdates::ForceUpdate() {
    State& state = Global<State>();
    if (state.stage != Stage::Idle) return;
    const ScopeExit finish([&] { state.stage = Stage::Idle; });
    state.stage = Stage::Layout;
    RebuildLayouts();
    // Masks measure rectangles, so the layouts must be done. The stage is still Layout here, and
    // IsRebuildingLayout returns true during clipping.
    RectMask::ClipAll();
    state.stage = Stage::Graphics;
    RebuildGraphics();
}

void CanvasUpdates::RebuildLayouts() {
    Queue& queue = Global<State>().layout;
    // Marked layouts keep the rounds going even when no element is queued. Each phase ends for the
    // whole round before the next begins.
    for (int round = 0; round < MaxRounds && (!queue.entries.empty() || Layout::HasMarked()); ++round) {
        const std::vector<Entry> entries = queue.Take();
        RunPhase(entries, CanvasPhase::PreLayout);
        Layout::RebuildMarked();
        RunPhase(entries, CanvasPhase::Layout);
        RunPhase(entries, CanvasPhase::PostLayout);
        ForEach(entries, &CanvasElement::LayoutComplete);
    }
}

void CanvasUpdates::RebuildGraphics() {
    Queue& queue = Global<State>().graphics;
    for (int round = 0; round < MaxRounds && !queue.entries.empty(); ++round) {
        const std::vector<Entry> entries = queue.Take();
        RunPhase(entries, CanvasPhase::PreRender);
        RunPhase(entries, CanvasPhase::LatePreRender);
        ForEach(entries, &CanvasElement::GraphicUpdateComplete);
    }
}

}  // namespace Orvid::UI
