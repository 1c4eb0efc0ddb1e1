/*
 * Registers the two gesture records and their enums with the type system, and holds the two
 * calculations a listener can ask of a gesture. One turns the gesture's position into a world
 * point through a given camera, the other turns its swipe vector into an angle. Neither changes
 * the record, so they can be called in any order.
 */
#include "ui/touch/Gesture.h"

#include "platform/types/Class.h"

namespace Morvane {

// The zero value is Tap, not None, so a GestureType needs an explicit starting value, as Finger
// gives its own.
ORVID_ENUM(GestureType, "Morvane.SimpleTouch.GestureType", Tap, Drag, Swipe, None, LongTap, Pinch, Twist, Cancel,
           Acquisition);
ORVID_ENUM(SwipeType, "Morvane.SimpleTouch.SwipeType", None, Left, Right, Up, Down, Other);
ORVID_CLASS(Finger, "Morvane.Finger");
ORVID_CLASS(Gesture, "Morvane.Gesture");

void Finger::Describe(Class<Finger>& type) {
    type.Constructor<>()
        .Field("fingerIndex", &Finger::fingerIndex)
        .Field("touchCount", &Finger::touchCount)
        .Field("startPosition", &Finger::startPosition)
        .Field("complexStartPosition", &Finger::complexStartPosition)
        .Field("position", &Finger::position)
        .Field("deltaPosition", &Finger::deltaPosition)
        .Field("oldPosition", &Finger::oldPosition)
        .Field("tapCount", &Finger::tapCount)
        .Field("deltaTime", &Finger::deltaTime)
        .Field("phase", &Finger::phase)
        .Field("gesture", &Finger::gesture)
        .Field("pickedObject", &Finger::pickedObject);
}

// The strings are separate from the C++ names, so renaming a member does not change the name it is
// registered under.
void Gesture::Describe(Class<Gesture>& type) {
    type.Constructor<>()
        .Field("fingerIndex", &Gesture::fingerIndex)
        .Field("touchCount", &Gesture::touchCount)
        .Field("startPosition", &Gesture::startPosition)
        .Field("position", &Gesture::position)
        .Field("deltaPosition", &Gesture::deltaPosition)
        .Field("actionTime", &Gesture::actionTime)
        .Field("deltaTime", &Gesture::deltaTime)
        .Field("swipe", &Gesture::swipe)
        .Field("swipeLength", &Gesture::swipeLength)
        .Field("swipeVector", &Gesture::swipeVector)
        .Field("deltaPinch", &Gesture::deltaPinch)
        .Field("twistAngle", &Gesture::twistAngle)
        .Field("pickObject", &Gesture::pickObject)
        .Field("otherReceiver", &Gesture::otherReceiver)
        .Method("GetTouchToWordlPoint", &Gesture::GetTouchToWordlPoint)
        .Method("GetSwipeOrDragAngle", &Gesture::GetSwipeOrDragAngle)
        .Method("IsInRect", &Gesture::IsInRect);
}

Vector3 Gesture::GetTouchToWordlPoint(const Camera& camera, float z) const {
    return camera.ScreenToWorldPoint(Vector3(position, z));
}

float Gesture::GetSwipeOrDragAngle() const {
    // Normalising leaves the angle as it was. Results run from -180 to 180: (0, 5) gives 90 and
    // (2, -2) gives -45.
    const Vector2 direction = swipeVector.Normalized();
    return std::atan2(direction.y, direction.x) * RadiansToDegrees;
}

}  // namespace Morvane
