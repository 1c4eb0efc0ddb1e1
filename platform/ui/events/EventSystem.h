// Turns the frame's touches, mouse and keys into events for scene objects, and keeps the selection. A scene may have
// none; of several, the one that was enabled first works.
#pragma once

#include <map>
#include <optional>

#include "platform/ui/events/EventHandlers.h"

namespace Orvid {
struct Touch;
}

namespace Orvid::UI {

class EventSystem final : public Behaviour {
public:
    static void Describe(Class<EventSystem>& type);

    // Null when there is none.
    static EventSystem* Current();

    SceneObject* Selected() const { return selected.Get(); }
    // The old one gets its deselect, then the new one its select. From inside either of those it does nothing.
    void SetSelected(SceneObject* object, EventData* eventData = nullptr);

    // Whether anything lay under that finger or the mouse in this frame. The first finger stands in for the mouse.
    bool IsPointerOverObject(int pointerId = PointerEventData::LeftMouseId) const;
    // At the event's position, the foremost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;

    // The frame's step.
    void Process();

    // How far a press must move, in pixels, to become a drag.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    void ProcessPointers();
    void ProcessTouch(const Touch& touch);
    bool IsMouseInUse();
    void ProcessMouse();
    void Navigate();
    PointerEventData& PointerAt(int pointerId, Vector2 position, const RaycastResult& under);
    void ForgetLiftedFingers();
    // Ends their presses, drags and hovering, with no click and no drop.
    void AbandonPointers(bool mouseOnly);

    void Press(PointerEventData& pointer);
    void Drag(PointerEventData& pointer) const;
    static void Release(PointerEventData& pointer, bool isCancelled);
    static void Hover(PointerEventData& pointer, SceneObject* target);

    std::map<int, Ref<PointerEventData>> pointers;
    Handle<SceneObject> selected;
    // Where a finger left the mouse, for as long as the mouse itself has done nothing since.
    std::optional<Vector2> mouseLeftAt;
    bool isSelecting = false;
    bool isProcessingPointers = false;
};

}  // namespace Orvid::UI
