// The deferred work of the UI layer. What has changed registers here, and is rebuilt once in the frame's layout phase:
// first the layouts, then the clipping, then the graphics. A screen on which nothing has changed costs no rebuild.
#pragma once

#include "platform/ui/Rect.h"

namespace Orvid::UI {

enum class CanvasPhase { PreLayout, Layout, PostLayout, PreRender, LatePreRender };

// For a component. Each registration is good for one rebuild; an error in one of these calls is logged.
class CanvasElement {
public:
    // One registered for layout gets the three layout phases, one registered for graphics the other two.
    virtual void Rebuild(CanvasPhase phase) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}

protected:
    virtual ~CanvasElement() = default;

private:
    friend class CanvasUpdates;

    bool awaitsLayout = false;
    bool awaitsGraphics = false;
};

class CanvasUpdates {
public:
    // How much has been rebuilt since the engine was made.
    struct Counts {
        int layouts = 0;
        int meshes = 0;
    };

    static void Describe(Class<CanvasUpdates>& type);

    static void RegisterForLayout(CanvasElement& element);
    static void RegisterForGraphics(CanvasElement& element);
    static void Unregister(CanvasElement& element);

    // Does all that is pending now. Inside an update it does nothing.
    static void ForceUpdate();
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();
    static Counts& Rebuilt();

private:
    struct Queue;
    struct State;

    static void RebuildLayouts();
    static void RebuildGraphics();
};

}  // namespace Orvid::UI
