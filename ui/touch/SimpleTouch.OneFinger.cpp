// The state machine of one finger: taps, long taps, drags and swipes.
#include "ui/touch/SimpleTouch.h"

namespace Morvane {

// Update calls this once a frame for each filled slot. A touch that begins and ends within one
// frame passes through both BeginFinger and EndFinger here, so its start, tap and release are all
// reported.
void SimpleTouch::OneFinger(int slot) {
    Finger& finger = *fingers[slot];
    if (finger.gesture == GestureType::None) BeginFinger(finger);
    // Read after BeginFinger, which restarts the clock; otherwise a new finger would inherit the
    // time of an earlier action.
    const float actionTime = ActionTime();
    if (finger.phase == TouchPhase::Canceled) {
        finger.gesture = GestureType::Cancel;
    } else if (finger.phase != TouchPhase::Ended) {
        return HoldFinger(finger, actionTime);
    }
    EndFinger(finger, actionTime);
    // An empty slot lets the next touch with this id start with a new Finger.
    fingers[slot] = nullptr;
}

// The object is picked before the event is created, because the gesture carries it and a message
// may be sent to it.
void SimpleTouch::BeginFinger(Finger& finger) {
    RestartAction();
    finger.gesture = GestureType::Tap;
    finger.startPosition = finger.position;
    if (autoSelect) finger.pickedObject = Pick(finger.startPosition);
    CreateGesture(On_TouchStart, finger, 0, {});
}

// Several events can come from one call. With a tolerance of 25, a finger that has moved 30 pixels
// from its start raises On_SwipeStart, On_Swipe and On_TouchDown in the same frame.
void SimpleTouch::HoldFinger(Finger& finger, float actionTime) {
    if (finger.phase == TouchPhase::Stationary && finger.gesture == GestureType::Tap && actionTime >= longTapTime) {
        finger.gesture = GestureType::LongTap;
        CreateGesture(On_LongTapStart, finger, actionTime, {});
    }
    if (!FingerInTolerance(finger)) LeaveTolerance(finger, actionTime);

    Motion motion = FrameMotion(finger.deltaPosition);
    switch (finger.gesture) {
        case GestureType::LongTap: CreateGesture(On_LongTap, finger, actionTime, motion); break;
        case GestureType::Swipe: CreateGesture(On_Swipe, finger, actionTime, motion); break;
        case GestureType::Drag: CreateGesture(On_Drag, finger, actionTime, motion); break;
        // A tap or a cancelled gesture still reports its movement in On_TouchDown, but no
        // direction, so a slight tremble is not named a swipe.
        default: motion.swipe = SwipeType::None;
    }
    CreateGesture(On_TouchDown, finger, actionTime, motion);
}

// Each branch changes the gesture, so its event comes once, and a drag or swipe goes on even if
// the finger returns to its start. A long tap that moves away can no longer become a drag: lifting
// it gives On_Cancel and then On_TouchUp.
void SimpleTouch::LeaveTolerance(Finger& finger, float actionTime) {
    if (finger.gesture == GestureType::LongTap) {
        finger.gesture = GestureType::Cancel;
        CreateGesture(On_LongTapEnd, finger, actionTime, {});
    } else if (finger.gesture == GestureType::Tap) {
        finger.gesture = finger.pickedObject ? GestureType::Drag : GestureType::Swipe;
        CreateGesture(finger.pickedObject ? On_DragStart : On_SwipeStart, finger, actionTime, {});
    }
}

void SimpleTouch::EndFinger(Finger& finger, float actionTime) {
    const Motion whole = WholeMotion(finger.startPosition, finger.position);
    // The count comes from the device, and a third quick tap is again reported as a double tap.
    const EventName tap = finger.tapCount >= 2 ? On_DoubleTap : On_SimpleTap;
    switch (finger.gesture) {
        case GestureType::Tap: CreateGesture(tap, finger, actionTime, {}); break;
        case GestureType::Drag: CreateGesture(On_DragEnd, finger, actionTime, whole); break;
        case GestureType::Swipe: CreateGesture(On_SwipeEnd, finger, actionTime, whole); break;
        case GestureType::LongTap: CreateGesture(On_LongTapEnd, finger, actionTime, {}); break;
        case GestureType::Cancel: CreateGesture(On_Cancel, finger, 0, {}); break;
        default: break;
    }
    CreateGesture(On_TouchUp, finger, actionTime, {});
}

}  // namespace Morvane
