// The records of the gesture recogniser: the state of a finger, and what a listener is told.
#pragma once

#include "core/Platform.h"
#include "platform/device/Input.h"
#include "platform/render/Camera.h"

namespace Morvane {

enum class GestureType { Tap, Drag, Swipe, None, LongTap, Pinch, Twist, Cancel, Acquisition };
enum class SwipeType { None, Left, Right, Up, Down, Other };

struct Finger final : Entity {
    static void Describe(Class<Finger>& type);

    int fingerIndex = 0;
    int touchCount = 0;
    Vector2 startPosition;
    Vector2 complexStartPosition;  // Where it was when the two-finger gesture began.
    Vector2 position, deltaPosition;
    Vector2 oldPosition;  // Where it was when a twist was last looked for.
    int tapCount = 0;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    GestureType gesture = GestureType::None;
    Handle<SceneObject> pickedObject;
};

// Each event has a new one. For two fingers the index is -1, and the positions are those of their midpoint.
struct Gesture final : Entity {
    static void Describe(Class<Gesture>& type);

    Vector3 GetTouchToWordlPoint(const Camera& camera, float z) const;
    // In degrees from the x axis, counter-clockwise.
    float GetSwipeOrDragAngle() const;
    bool IsInRect(Rectangle rect) const { return rect.Contains(position); }

    int fingerIndex = 0;
    int touchCount = 0;
    Vector2 startPosition, position, deltaPosition;
    float actionTime = 0;
    float deltaTime = 0;
    SwipeType swipe = SwipeType::None;
    float swipeLength = 0;
    Vector2 swipeVector;
    float deltaPinch = 0;
    float twistAngle = 0;
    Handle<SceneObject> pickObject, otherReceiver;
};

}  // namespace Morvane
