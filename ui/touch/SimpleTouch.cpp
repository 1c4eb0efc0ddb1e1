/*
 * Holds the frame loop of the recogniser, the measuring helpers and the delivery of gestures, and
 * describes the class to scripts. Update copies the device's touches into slots, steps the pair
 * and then each single finger; those steps call back here to measure movement and to create
 * gestures. A gesture leaves either as a message to scene objects or through the static events.
 * The static functions work on the one active instance, which Awake sets and OnDestroy clears.
 */
#include "ui/touch/SimpleTouch.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// Gives both the name of a script's event and that of a message, so changing an enumerator's
// registered name changes both for scripts.
std::string NameOf(SimpleTouch::EventName name) {
    return Value(name).ToText();
}

// The static "Get..." and "Set..." of one field of the active recogniser.
template <auto Field>
void DescribeAccessors(Class<SimpleTouch>& type, const std::string& name) {
    using T = std::remove_cvref_t<decltype(SimpleTouch::instance.Get()->*Field)>;
    // Without an active recogniser the getter gives the type's empty value, not the field's
    // default: the long tap time reads 0, not 1. The setter then drops the value. Field is a
    // template argument, so neither function has to capture anything.
    const auto get = [] { return SimpleTouch::instance ? *SimpleTouch::instance.*Field : T(); };
    const auto set = [](T value) {
        if (SimpleTouch::instance) *SimpleTouch::instance.*Field = value;
    };
    type.StaticMethod(("Get" + name).c_str(), get).StaticMethod(("Set" + name).c_str(), set);
}

}  // namespace

// Before the class, whose description reads these names.
ORVID_ENUM(SimpleTouch::EventName, "Morvane.SimpleTouch.EventName", None, On_Cancel, On_Cancel2Fingers, On_TouchStart,
           On_TouchDown, On_TouchUp, On_SimpleTap, On_DoubleTap, On_LongTapStart, On_LongTap, On_LongTapEnd,
           On_DragStart, On_Drag, On_DragEnd, On_SwipeStart, On_Swipe, On_SwipeEnd, On_TouchStart2Fingers,
           On_TouchDown2Fingers, On_TouchUp2Fingers, On_SimpleTap2Fingers, On_DoubleTap2Fingers,
           On_LongTapStart2Fingers, On_LongTap2Fingers, On_LongTapEnd2Fingers, On_Twist, On_TwistEnd, On_PinchIn,
           On_PinchOut, On_PinchEnd, On_DragStart2Fingers, On_Drag2Fingers, On_DragEnd2Fingers, On_SwipeStart2Fingers,
           On_Swipe2Fingers, On_SwipeEnd2Fingers);
ORVID_CLASS(SimpleTouch, "Morvane.SimpleTouch");

// The names here are what scripts see, odd spellings included. receiverObject is not marked
// Scripted; its accessor pair below is the way to it.
void SimpleTouch::Describe(Class<SimpleTouch>& type) {
    using Self = SimpleTouch;
    type.Base<Behaviour>()
        .StaticField("instance", &instance)
        .Field("enable", &Self::enable, Stored | Scripted)
        .Field("enableRemote", &Self::enableRemote, Stored | Scripted)
        .Field("useBroadcastMessage", &Self::useBroadcastMessage, Stored | Scripted)
        .Field("joystickAddon", &Self::joystickAddon, Stored | Scripted)
        .Field("enable2FingersGesture", &Self::enable2FingersGesture, Stored | Scripted)
        .Field("enableTwist", &Self::enableTwist, Stored | Scripted)
        .Field("enablePinch", &Self::enablePinch, Stored | Scripted)
        .Field("autoSelect", &Self::autoSelect, Stored | Scripted)
        .Field("pickableLayers", &Self::pickableLayers, Stored | Scripted)
        .Field("StationnaryTolerance", &Self::StationnaryTolerance, Stored | Scripted)
        .Field("longTapTime", &Self::longTapTime, Stored | Scripted)
        .Field("swipeTolerance", &Self::swipeTolerance, Stored | Scripted)
        .Field("minPinchLength", &Self::minPinchLength, Stored | Scripted)
        .Field("minTwistAngle", &Self::minTwistAngle, Stored | Scripted)
        .Field("receiverObject", &Self::receiverObject, Stored)
        .Property("mainCam", &Self::MainCam)
        .StaticMethod("GetTouchCount", &GetTouchCount)
        .StaticMethod("GetCamera", &GetCamera)
        .StaticMethod("GetCurrentPickedObject", &GetCurrentPickedObject)
        .StaticMethod("IsRectUnderTouch", &IsRectUnderTouch);

    DescribeAccessors<&Self::enable>(type, "Enabled");
    DescribeAccessors<&Self::enable2FingersGesture>(type, "Enable2FingersGesture");
    DescribeAccessors<&Self::enableTwist>(type, "EnableTwist");
    DescribeAccessors<&Self::enablePinch>(type, "EnablePinch");
    DescribeAccessors<&Self::autoSelect>(type, "EnableAutoSelect");
    DescribeAccessors<&Self::receiverObject>(type, "OtherReceiverObject");
    DescribeAccessors<&Self::StationnaryTolerance>(type, "StationnaryTolerance");
    DescribeAccessors<&Self::longTapTime>(type, "longTapTime");
    DescribeAccessors<&Self::swipeTolerance>(type, "SwipeTolerance");
    DescribeAccessors<&Self::minPinchLength>(type, "MinPinchLength");
    DescribeAccessors<&Self::minTwistAngle>(type, "MinTwistAngle");

    // Starts after None, which is no event. The enumerator's value is also the index into events,
    // so the entry for None stays unused.
    for (int index = static_cast<int>(On_Cancel); index < EventCount; ++index) {
        type.StaticField(NameOf(static_cast<EventName>(index)).c_str(), &events[index]);
    }
}

int SimpleTouch::GetTouchCount() {
    return instance ? Input::TouchCount() : 0;
}

Camera* SimpleTouch::GetCamera() {
    return instance ? instance->MainCam() : nullptr;
}

// Casts a new ray from where the finger is now. The result can differ from the object picked at
// the start of the touch, and does not depend on autoSelect.
SceneObject* SimpleTouch::GetCurrentPickedObject(int fingerIndex) {
    const Finger* finger = instance ? instance->FingerAt(fingerIndex) : nullptr;
    return finger ? instance->Pick(finger->position) : nullptr;
}

bool SimpleTouch::IsRectUnderTouch(Rectangle rect) {
    // With no finger down the search gives the last slot, which is empty, so the answer is false.
    const Finger* finger = instance ? instance->FingerAt(instance->GetTwoFinger(-1)) : nullptr;
    return finger && rect.Contains(finger->position);
}

Camera* SimpleTouch::MainCam() {
    // Looked up on first use, and again whenever the handle has become empty.
    if (!_mainCam) _mainCam = Camera::Main();
    return _mainCam.Get();
}

// The class claims the role only here, so when the active recogniser is destroyed, one that woke
// earlier beside it does not take over; one that wakes afterwards does.
void SimpleTouch::Awake() {
    if (!instance) instance = this;
}

void SimpleTouch::OnEnable() {
    if (Application::IsEditor()) InitTouchInput();
}

void SimpleTouch::OnDestroy() {
    // The test keeps the destruction of an inactive recogniser from taking the role away from the
    // active one.
    if (instance == this) instance = nullptr;
}

// The pair is stepped before the single fingers, because OneFinger empties the slots of lifted
// fingers and marks new ones as begun, and TwoFinger depends on seeing both as they were.
void SimpleTouch::Update() {
    if (!enable || instance != this) return;
    const int touchCount = input->TouchCount();
    // Raised when a pair turns into one touch or into three or more, but not when both fingers are
    // gone at once. It comes before RefreshFingers, while the slots still hold the fingers of the
    // last frame.
    if (oldTouchCount == 2 && touchCount != 2 && touchCount > 0) CreateGesture2Finger(On_Cancel2Fingers, {}, {});
    RefreshFingers(touchCount);

    // Saved before TwoFinger can forget it. When one finger of a pair lifts, the pair is forgotten
    // in that frame; On_Cancel2Fingers follows in the next, with one touch left, and takes its
    // object from here.
    oldPickObject2Finger = pickObject2Finger;
    // A third touch makes the pair be forgotten, and going back to two starts a new one.
    if (enable2FingersGesture) touchCount == 2 ? TwoFinger() : ForgetTwoFingers();
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (fingers[slot]) OneFinger(slot);
    }
    oldTouchCount = touchCount;
}

// A finger that was lifted while recognition was off goes silently, also when its id is in use again.
void SimpleTouch::RefreshFingers(int touchCount) {
    for (Ref<Finger>& finger : fingers) {
        if (finger && std::ranges::count(Input::Touches(), finger->fingerIndex, &Touch::fingerId) == 0)
            finger = nullptr;
    }
    for (const Touch& touch : Input::Touches()) {
        // The id is used as the index of the slot, so only 0 to 99 can be followed.
        if (touch.fingerId < 0 || touch.fingerId >= SlotCount) continue;
        Ref<Finger>& finger = fingers[touch.fingerId];
        // Otherwise the object is kept from frame to frame, because the gesture, start position
        // and picked object live in it; the lines below overwrite only what the device reports.
        if (!finger || touch.phase == TouchPhase::Began) finger = New<Finger>();
        finger->fingerIndex = touch.fingerId;
        finger->position = touch.position;
        finger->deltaPosition = touch.deltaPosition;
        finger->tapCount = touch.tapCount;
        finger->deltaTime = touch.deltaTime;
        finger->phase = touch.phase;
        finger->touchCount = touchCount;
    }
}

// Starting from -1 gives the lowest filled slot. The last slot is also the answer when nothing is
// found, so a caller has to test whether it holds a finger.
int SimpleTouch::GetTwoFinger(int index) const {
    for (int slot = index + 1; slot < SlotCount; ++slot) {
        if (fingers[slot]) return slot;
    }
    return SlotCount - 1;
}

// Null without a main camera or without a hit. For a finger that has just begun, this decides
// whether a later movement becomes a drag or a swipe.
SceneObject* SimpleTouch::Pick(Vector2 screenPoint) {
    const Camera* camera = MainCam();
    if (!camera) return nullptr;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(Vector3(screenPoint)), Infinity, pickableLayers);
    return hit ? &hit->collider->Owner() : nullptr;
}

bool SimpleTouch::FingerInTolerance(const Finger& finger) const {
    // Comparing squares saves the root. At a tolerance of 25, an offset of (15, 20) gives 625
    // against 625 and is still inside, while (20, 20) gives 800 and is outside.
    return (finger.position - finger.startPosition).SqrMagnitude() <= StationnaryTolerance * StationnaryTolerance;
}

// The longer component decides the axis, and its share of the length is the cosine. At 0.85, a
// move by (30, 10) gives about 0.95 and is Right; (30, 30) gives about 0.71 and is Other.
SwipeType SimpleTouch::GetSwipe(Vector2 start, Vector2 end) const {
    const Vector2 direction = (end - start).Normalized();
    const bool isUpright = std::abs(direction.y) > std::abs(direction.x);
    const float along = isUpright ? direction.y : direction.x;
    if (along >= swipeTolerance) return isUpright ? SwipeType::Up : SwipeType::Right;
    if (-along >= swipeTolerance) return isUpright ? SwipeType::Down : SwipeType::Left;
    return SwipeType::Other;
}

// Describes one frame's movement, and leaves swipeLength at 0; only WholeMotion fills that in.
SimpleTouch::Motion SimpleTouch::FrameMotion(Vector2 delta) const {
    return {.swipe = GetSwipe({}, delta), .swipeVector = delta};
}

SimpleTouch::Motion SimpleTouch::WholeMotion(Vector2 start, Vector2 end) const {
    return {.swipe = GetSwipe(start, end), .swipeLength = Vector2::Distance(start, end), .swipeVector = end - start};
}

void SimpleTouch::RestartAction() {
    startTimeAction = Time::Now();
}

float SimpleTouch::ActionTime() const {
    // The subtraction is done in double and narrowed afterwards, so short times stay precise even
    // when the clock has run for long.
    return static_cast<float>(Time::Now() - startTimeAction);
}

// Each event gets a new object, so a listener that keeps one does not see it change with later
// events.
Ref<Gesture> SimpleTouch::NewGesture(float actionTime, const Motion& motion) const {
    Ref<Gesture> gesture = New<Gesture>();
    gesture->actionTime = actionTime;
    gesture->swipe = motion.swipe;
    gesture->swipeLength = motion.swipeLength;
    gesture->swipeVector = motion.swipeVector;
    gesture->deltaPinch = motion.deltaPinch;
    gesture->twistAngle = motion.twistAngle;
    gesture->otherReceiver = receiverObject;
    return gesture;
}

void SimpleTouch::CreateGesture(EventName name, const Finger& finger, float actionTime, const Motion& motion) {
    const Ref<Gesture> gesture = NewGesture(actionTime, motion);
    gesture->fingerIndex = finger.fingerIndex;
    gesture->touchCount = finger.touchCount;
    gesture->startPosition = finger.startPosition;
    gesture->position = finger.position;
    gesture->deltaPosition = finger.deltaPosition;
    gesture->deltaTime = finger.deltaTime;
    gesture->pickObject = finger.pickedObject;

    if (useBroadcastMessage) SendGesture(name, gesture);
    // With the add-on both ways are used, and the message goes out before the event.
    if (!useBroadcastMessage || joystickAddon) RaiseEvent(name, gesture);
}

void SimpleTouch::CreateGesture2Finger(EventName name, const Midpoint& midpoint, const Motion& motion) {
    const Ref<Gesture> gesture = NewGesture(midpoint.actionTime, motion);
    // Marks a gesture that belongs to no single finger; its positions are those of the midpoint.
    gesture->fingerIndex = -1;
    gesture->touchCount = 2;
    gesture->startPosition = midpoint.start;
    gesture->position = midpoint.position;
    gesture->deltaPosition = midpoint.delta;
    // Either slot may be empty by now, as when On_Cancel2Fingers follows the lift of one finger.
    // The other finger then supplies the frame time, and with neither left it is 0.
    const Ref<Finger>& timed = fingers[fingers[twoFinger0] ? twoFinger0 : twoFinger1];
    gesture->deltaTime = timed ? timed->deltaTime : 0;
    gesture->pickObject = name == On_Cancel2Fingers ? oldPickObject2Finger : pickObject2Finger;

    useBroadcastMessage ? SendGesture(name, gesture) : RaiseEvent(name, gesture);
}

// Here and for events: one that a listener has destroyed finishes its frame in silence.
void SimpleTouch::SendGesture(EventName name, const Ref<Gesture>& gesture) {
    if (IsDestroyed()) return;
    const std::string message = NameOf(name);
    const Value argument(gesture);
    // The extra receiver comes first, then the picked object or, without one, the recogniser's own
    // object. The comparison keeps a receiver that is itself the picked object from getting the
    // message twice.
    if (receiverObject && receiverObject != gesture->pickObject) receiverObject->SendMessage(message, argument);
    (gesture->pickObject ? *gesture->pickObject : Owner()).SendMessage(message, argument);
}

// The events are static, so listeners stay attached when one recogniser is destroyed and another
// becomes active.
void SimpleTouch::RaiseEvent(EventName name, const Ref<Gesture>& gesture) const {
    if (!IsDestroyed()) events[static_cast<int>(name)].RaiseGuarded(gesture);
}

}  // namespace Morvane
