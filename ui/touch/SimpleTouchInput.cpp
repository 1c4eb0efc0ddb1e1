/*
 * Counts the touches and builds touch records for two fingers out of the mouse and the Alt and
 * Control keys. GetMouseTouch picks the finger's slot, has Sample measure against what the slot
 * remembers, and lets Press override the result when the finger goes down. The slots carry
 * position, time and tap state from call to call, so deltas run from an earlier call for that
 * finger. GetSecondFingerPosition also changes state as it answers, since the next place may
 * depend on the last.
 */
#include "ui/touch/SimpleTouchInput.h"

#include "platform/device/Screen.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "ui/touch/SimpleTouch.h"

namespace Morvane {
namespace {

constexpr double TapSeriesSeconds = 0.5;

using KeyTest = bool (*)(KeyCode);

bool Alt(KeyTest test) {
    return test(KeyCode::LeftAlt) || test(KeyCode::RightAlt);
}

bool Control(KeyTest test) {
    return test(KeyCode::LeftControl) || test(KeyCode::RightControl);
}

bool AltOrControl(KeyTest test) {
    return Alt(test) || Control(test);
}

// The frame of release still counts, so that a finger lives long enough to report Ended.
bool IsButtonInUse() {
    return Input::GetMouseButton(MouseButton::Left) || Input::GetMouseButtonUp(MouseButton::Left);
}

}  // namespace

ORVID_CLASS(SimpleTouchInput, "Morvane.SimpleTouchInput");

void SimpleTouchInput::Describe(Class<SimpleTouchInput>& type) {
    type.Constructor<>()
        .Method("TouchCount", &SimpleTouchInput::TouchCount)
        .Method("GetMouseTouch", &SimpleTouchInput::GetMouseTouch)
        .Method("GetSecondFingerPosition", &SimpleTouchInput::GetSecondFingerPosition);
}

int SimpleTouchInput::getTouchCount(bool realTouch) const {
    if (realTouch || (SimpleTouch::instance && SimpleTouch::instance->enableRemote)) return Input::TouchCount();
    if (!IsButtonInUse()) return 0;
    return AltOrControl(Input::GetKey) || AltOrControl(Input::GetKeyUp) ? 2 : 1;
}

Ref<Finger> SimpleTouchInput::GetMouseTouch(int fingerIndex, Finger* myFinger) {
    Slot& slot = slots[CheckIndex(fingerIndex, std::size(slots))];
    const bool isSecond = fingerIndex == 1;
    const bool isLiftedByKey = isSecond && AltOrControl(Input::GetKeyUp);
    if (!isLiftedByKey && !IsButtonInUse()) return nullptr;

    Ref<Finger> finger = myFinger ? myFinger : New<Finger>();
    finger->fingerIndex = fingerIndex;
    finger->phase = TouchPhase::Ended;
    // With the keys up, GetSecondFingerPosition would answer (-1, -1), so the finger ends at its
    // last known place without movement.
    if (isLiftedByKey) {
        Sample(slot, *finger, oldFinger2Position);
        finger->deltaPosition = {};
        return finger;
    }

    const bool isHeld = Input::GetMouseButton(MouseButton::Left);
    // The half second runs from the first press of a series, not the latest: presses at 0, 0.3 and
    // 0.6 seconds count 1, 2 and then 1 again.
    if (isHeld && Time::Now() - slot.tapeTime > TapSeriesSeconds) slot.tapCount = 0;
    // Sample needs the old position, so it must run before the slot takes the new one.
    Sample(slot, *finger, GetPointerPosition(fingerIndex));
    slot.oldMousePosition = finger->position;
    if (!isHeld) return finger;

    slot.sampleTime = Time::Now();
    if (Input::GetMouseButtonDown(MouseButton::Left) || (isSecond && AltOrControl(Input::GetKeyDown))) {
        Press(slot, *finger);
        if (isSecond) oldFinger2Position = finger->position;
    } else {
        // The distance is squared: (0.6, 0.6) gives 0.72 and is stationary, (1, 0) gives 1 and has
        // moved.
        finger->phase = finger->deltaPosition.SqrMagnitude() < 1 ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return finger;
}

void SimpleTouchInput::Sample(const Slot& slot, Finger& finger, Vector2 position) {
    finger.position = position;
    finger.deltaPosition = position - slot.oldMousePosition;
    finger.tapCount = slot.tapCount;
    finger.deltaTime = static_cast<float>(Time::Now() - slot.sampleTime);
}

void SimpleTouchInput::Press(Slot& slot, Finger& finger) {
    finger.phase = TouchPhase::Began;
    finger.deltaPosition = {};
    finger.deltaTime = 0;
    finger.tapCount = ++slot.tapCount;
    if (slot.tapCount == 1) slot.tapeTime = Time::Now();
}

Vector2 SimpleTouchInput::GetPointerPosition(int fingerIndex) {
    return fingerIndex == 0 ? Input::MousePosition() : GetSecondFingerPosition();
}

Vector2 SimpleTouchInput::GetSecondFingerPosition() {
    const bool alt = Alt(Input::GetKey), control = Control(Input::GetKey);
    if (!alt && !control) return {-1, -1};
    // Taken once, when both keys are first found held, and before oldFinger2Position is replaced
    // below. With the mouse at (300, 200) and the finger at (500, 400) the offset is (-200, -200),
    // which leaves the finger in place.
    if (alt && control && !bComplex) deltaFingerPosition = Input::MousePosition() - oldFinger2Position;
    bComplex = alt && control;

    const Vector2 centre = complexCenter == Vector2() ? Screen::Size() / 2 : complexCenter;
    oldFinger2Position = control ? GetComplex2finger() : centre * 2 - Input::MousePosition();
    return oldFinger2Position;
}

Vector2 SimpleTouchInput::GetComplex2finger() {
    const Vector2 position = Input::MousePosition() - deltaFingerPosition;
    // The mirror point follows the pair. In the case above it becomes (400, 300), so going back to
    // Alt alone still gives (500, 400), without a jump.
    complexCenter = (Input::MousePosition() + position) / 2;
    return position;
}

}  // namespace Morvane
