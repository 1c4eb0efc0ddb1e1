// The state machine of a pair of fingers: taps, long taps, pinches and twists, and beside those, drags and swipes.
#include "ui/touch/SimpleTouch.h"

namespace Morvane {

// Runs only in frames with exactly two touches. A new pair goes straight on to HoldTwoFingers, or
// to its end, in the frame in which it begins.
void SimpleTouch::TwoFinger() {
    // The pair may have been lifted while nobody looked.
    const auto isKnown = [this](int slot) { return fingers[slot] && fingers[slot]->gesture != GestureType::None; };
    // OneFinger runs later in the frame and gives a new finger its gesture. A pair begun in the
    // last frame therefore passes, while a slot refilled since then still shows None and makes the
    // pair start afresh.
    if (!isKnown(twoFinger0) || !isKnown(twoFinger1)) ForgetTwoFingers();
    if (complexCurrentGesture == GestureType::None && !BeginTwoFingers()) return;

    const Vector2 position = (First().position + Second().position) / 2;
    const Midpoint midpoint{startPosition2Finger, position, position - oldStartPosition2Finger, ActionTime()};
    const auto either = [this](TouchPhase phase) { return First().phase == phase || Second().phase == phase; };
    // One finger is enough to end the pair, and a cancellation wins over a lift. The Cancel state
    // has no end event of its own, but the ends of a drag or swipe and On_TouchUp2Fingers still
    // follow.
    if (either(TouchPhase::Canceled)) {
        complexCurrentGesture = GestureType::Cancel;
    } else if (!either(TouchPhase::Ended)) {
        return HoldTwoFingers(midpoint);
    }
    // Both slots are still filled here, because OneFinger empties them only after the pair has
    // been handled.
    CreateStateEnd2Fingers(complexCurrentGesture, midpoint, true);
    ForgetTwoFingers();
}

bool SimpleTouch::BeginTwoFingers() {
    twoFinger0 = GetTwoFinger(-1);
    twoFinger1 = GetTwoFinger(twoFinger0);
    // With ids 3 and 7 the search gives 3, then 7. With id 3 alone the second search gives the
    // empty last slot, 99; with id 99 alone, or no finger at all, both searches give 99.
    if (twoFinger0 == twoFinger1 || !fingers[twoFinger1]) return false;

    RestartAction();
    complexCurrentGesture = GestureType::Tap;
    // The complex start serves the swipe direction of a pinch, and the old position serves the
    // twist. Setting them to the present position makes the first frame show no turn.
    for (Finger* finger : {&First(), &Second()}) finger->complexStartPosition = finger->oldPosition = finger->position;
    oldFingerDistance = Vector2::Distance(First().position, Second().position);
    oldStartPosition2Finger = startPosition2Finger = (First().position + Second().position) / 2;
    if (autoSelect) {
        SceneObject* picked = Pick(First().position);
        // The pair holds an object only if both fingers are on the same one; otherwise moving
        // together counts as a swipe, not a drag.
        pickObject2Finger = picked == Pick(Second().position) ? picked : nullptr;
    }
    CreateGesture2Finger(On_TouchStart2Fingers, {.start = startPosition2Finger, .position = startPosition2Finger}, {});
    return true;
}

// Pinch comes before twist, and twist before the common move, since each works on the state the
// one before has left. The old values are stored last because those steps compare this frame with
// them.
void SimpleTouch::HoldTwoFingers(const Midpoint& midpoint) {
    if (complexCurrentGesture == GestureType::Tap && midpoint.actionTime >= longTapTime && FingerInTolerance(First()) &&
        FingerInTolerance(Second())) {
        complexCurrentGesture = GestureType::LongTap;
        CreateGesture2Finger(On_LongTapStart2Fingers, midpoint, {});
    }
    const float distance = Vector2::Distance(First().position, Second().position);
    if (enablePinch) RecognisePinch(midpoint, distance);
    if (enableTwist) RecogniseTwist(midpoint);
    RecogniseTwoFingerMove(midpoint);

    const Motion motion = FrameMotion(midpoint.delta);
    if (twoFingerDragStart) CreateGesture2Finger(On_Drag2Fingers, midpoint, motion);
    if (twoFingerSwipeStart) CreateGesture2Finger(On_Swipe2Fingers, midpoint, motion);
    CreateGesture2Finger(On_TouchDown2Fingers, midpoint, motion);

    oldStartPosition2Finger = midpoint.position;
    oldFingerDistance = distance;
    oldGesture = complexCurrentGesture;
}

// The threshold applies only to starting: at a minimum of 10, a change of 4 starts no pinch but is
// reported while one is going on. From 200 to 206 pixels gives On_PinchOut with 6, and back again
// gives On_PinchIn, also with a positive 6.
void SimpleTouch::RecognisePinch(const Midpoint& midpoint, float distance) {
    if (distance == oldFingerDistance) return;
    const float change = std::abs(distance - oldFingerDistance);
    if (change >= minPinchLength) complexCurrentGesture = GestureType::Pinch;
    if (complexCurrentGesture != GestureType::Pinch) return;

    // The current state has already been overwritten with Pinch, so the state to be ended is taken
    // from the last frame.
    if (oldGesture != GestureType::Pinch) InterruptState(oldGesture, midpoint);
    const Motion motion{.swipe = GetSwipe(First().complexStartPosition, First().position), .deltaPinch = change};
    CreateGesture2Finger(distance < oldFingerDistance ? On_PinchIn : On_PinchOut, midpoint, motion);
}

// The old positions move on in each call, so the angle is that of one frame. At the default
// minimum of 1, a turn of 0.5 degrees per frame never starts a twist, but once started a twist is
// reported each frame, even at an angle of 0.
void SimpleTouch::RecogniseTwist(const Midpoint& midpoint) {
    const float angle = TwistAngle();
    if (std::abs(angle) > minTwistAngle && complexCurrentGesture != GestureType::Twist) {
        InterruptState(complexCurrentGesture, midpoint);
        complexCurrentGesture = GestureType::Twist;
    }
    if (complexCurrentGesture == GestureType::Twist) CreateGesture2Finger(On_Twist, midpoint, {.twistAngle = angle});
    for (Finger* finger : {&First(), &Second()}) finger->oldPosition = finger->position;
}

// The end of the state is reported, yet the state goes on beside the drag or the swipe.
void SimpleTouch::RecogniseTwoFingerMove(const Midpoint& midpoint) {
    // This is the cosine between the two movements. At 60 degrees it is 0.5 and the fingers count
    // as moving together; above 90 degrees it is negative and stops the move; at exactly 0 it
    // neither starts nor stops one.
    const float agreement = Vector2::Dot(First().deltaPosition.Normalized(), Second().deltaPosition.Normalized());
    if (agreement < 0) twoFingerDragStart = twoFingerSwipeStart = false;

    const bool isDrag = static_cast<bool>(pickObject2Finger);
    bool& hasStarted = isDrag ? twoFingerDragStart : twoFingerSwipeStart;
    if (!(agreement > 0) || hasStarted) return;
    // A tap is left out, since its end event would report a finished tap just because the fingers
    // began to move.
    if (complexCurrentGesture != GestureType::Tap) InterruptState(complexCurrentGesture, midpoint);
    CreateGesture2Finger(isDrag ? On_DragStart2Fingers : On_SwipeStart2Fingers, midpoint, {});
    hasStarted = true;
}

// The midpoint keeps the time it was made with, so the remaining events of this frame still carry
// the old action time; the restarted clock shows from the next frame on.
void SimpleTouch::InterruptState(GestureType state, const Midpoint& midpoint) {
    CreateStateEnd2Fingers(state, midpoint, false);
    RestartAction();
}

// A real end adds the end of the common move and the release: lifting during a pinch with a drag
// beside it gives On_PinchEnd, On_DragEnd2Fingers and On_TouchUp2Fingers, in that order.
void SimpleTouch::CreateStateEnd2Fingers(GestureType state, const Midpoint& midpoint, bool realEnd) {
    const EventName tap = First().tapCount > 1 || Second().tapCount > 1 ? On_DoubleTap2Fingers : On_SimpleTap2Fingers;
    switch (state) {
        case GestureType::Tap: CreateGesture2Finger(tap, midpoint, {}); break;
        case GestureType::LongTap: CreateGesture2Finger(On_LongTapEnd2Fingers, midpoint, {}); break;
        case GestureType::Pinch: CreateGesture2Finger(On_PinchEnd, midpoint, {}); break;
        case GestureType::Twist: CreateGesture2Finger(On_TwistEnd, midpoint, {}); break;
        default: break;
    }
    if (!realEnd) return;

    const Motion whole = WholeMotion(midpoint.start, midpoint.position);
    if (twoFingerDragStart) CreateGesture2Finger(On_DragEnd2Fingers, midpoint, whole);
    if (twoFingerSwipeStart) CreateGesture2Finger(On_SwipeEnd2Fingers, midpoint, whole);
    CreateGesture2Finger(On_TouchUp2Fingers, midpoint, {});
}

// Slots, positions and distance may stay stale, because BeginTwoFingers sets them again before
// they are used for a new pair.
void SimpleTouch::ForgetTwoFingers() {
    complexCurrentGesture = GestureType::None;
    pickObject2Finger = nullptr;
    twoFingerDragStart = twoFingerSwipeStart = false;
}

// Counter-clockwise is positive.
float SimpleTouch::TwistAngle() const {
    const Vector2 before = First().oldPosition - Second().oldPosition;
    const Vector2 now = First().position - Second().position;
    // Two fingers on one point have no direction between them, so no angle can be measured.
    if (before.SqrMagnitude() == 0 || now.SqrMagnitude() == 0) return 0;
    // The cross product gives the sign and the dot product the side, which covers the full range
    // from -180 to 180. From (1, 0) to (0, 1) they are 1 and 0, which gives 90 degrees.
    return std::atan2(before.x * now.y - before.y * now.x, Vector2::Dot(before, now)) * RadiansToDegrees;
}

}  // namespace Morvane
