// What the event system hands to handlers.
#pragma once

#include "platform/base/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Orvid {
class Camera;
}

namespace Orvid::UI {

class EventSystem;

class EventData : public Entity {
public:
    static void Describe(Class<EventData>& type);

    // An update of the selected object that is used keeps this frame's keys from navigating.
    void Use() { used = true; }

    bool used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData final : public EventData {
public:
    static void Describe(Class<AxisEventData>& type);

    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

// One thing under a pointer.
struct RaycastResult {
    static void Describe(Class<RaycastResult>& type);

    Handle<SceneObject> sceneObject;
    Handle<Camera> camera;  // Empty for the overlay.
    Vector3 worldPosition;
    float distance = 0;
};

enum class PointerButton { Left, Right, Middle };

// The state of one finger or mouse button. It is the same object for as long as the pointer lasts: a handler that keeps
// it sees it change, and what a handler changes in it holds.
class PointerEventData final : public EventData {
public:
    // A finger has its own id; the right and the middle button follow as -2 and -3.
    static constexpr int LeftMouseId = -1;

    static void Describe(Class<PointerEventData>& type);

    Camera* PressCamera() const;
    Camera* EnterCamera() const;

    int pointerId = LeftMouseId;
    PointerButton button = PointerButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;

    // The object under it, and with its ancestors all that have been entered.
    Handle<SceneObject> pointerEnter;
    std::vector<Handle<SceneObject>> hovered;
    // The objects that took the press, that lay under it, that took the press before, and that would be dragged.
    Handle<SceneObject> pointerPress, rawPointerPress, lastPress, pointerDrag;

    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0;  // Unscaled.
};

}  // namespace Orvid::UI
