// The gesture recogniser. Each frame it reads the device's touches, steps one state machine for each finger and another
// for a pair of fingers, and reports what they recognise through static events or as messages to scene objects.
//
// The first one to wake is the active one; others do nothing. An error in a listener is logged and disturbs no gesture.
#pragma once

#include <array>

#include "platform/types/Callback.h"
#include "ui/touch/SimpleTouchInput.h"

namespace Morvane {

class SimpleTouch final : public Behaviour {
public:
    // Also the names of the scripts' events and of the messages. On_LongTap2Fingers is never raised.
    enum class EventName {
        None,
        On_Cancel,
        On_Cancel2Fingers,
        On_TouchStart,
        On_TouchDown,
        On_TouchUp,
        On_SimpleTap,
        On_DoubleTap,
        On_LongTapStart,
        On_LongTap,
        On_LongTapEnd,
        On_DragStart,
        On_Drag,
        On_DragEnd,
        On_SwipeStart,
        On_Swipe,
        On_SwipeEnd,
        On_TouchStart2Fingers,
        On_TouchDown2Fingers,
        On_TouchUp2Fingers,
        On_SimpleTap2Fingers,
        On_DoubleTap2Fingers,
        On_LongTapStart2Fingers,
        On_LongTap2Fingers,
        On_LongTapEnd2Fingers,
        On_Twist,
        On_TwistEnd,
        On_PinchIn,
        On_PinchOut,
        On_PinchEnd,
        On_DragStart2Fingers,
        On_Drag2Fingers,
        On_DragEnd2Fingers,
        On_SwipeStart2Fingers,
        On_Swipe2Fingers,
        On_SwipeEnd2Fingers
    };

    static void Describe(Class<SimpleTouch>& type);

    // These ask the active recogniser, and give 0, null or false when there is none.
    static int GetTouchCount();
    static Camera* GetCamera();
    static SceneObject* GetCurrentPickedObject(int fingerIndex);
    // Asks about the finger with the lowest id alone.
    static bool IsRectUnderTouch(Rectangle rect);

    Camera* MainCam();

    static inline Handle<SimpleTouch> instance;

    bool enable = true;
    bool enableRemote = false;
    // Messages take the place of the events; with the add-on, those of single fingers are raised as well.
    bool useBroadcastMessage = false;
    bool joystickAddon = false;
    bool enable2FingersGesture = true;
    bool enableTwist = true;
    bool enablePinch = true;
    bool autoSelect = true;
    int pickableLayers = 0;
    float StationnaryTolerance = 25;  // Pixels.
    float longTapTime = 1;
    // The least cosine between a swipe and an axis for it to be named after that axis.
    float swipeTolerance = 0.85f;
    // Both within one frame: pixels and degrees.
    float minPinchLength = 0;
    float minTwistAngle = 1;
    Handle<SceneObject> receiverObject;

private:
    using enum EventName;

    static constexpr int SlotCount = 100;
    static constexpr int EventCount = static_cast<int>(On_SwipeEnd2Fingers) + 1;

    // What an event tells beyond where its fingers are.
    struct Motion {
        SwipeType swipe = SwipeType::None;
        float swipeLength = 0;
        Vector2 swipeVector;
        float deltaPinch = 0, twistAngle = 0;
    };

    // The midpoint of the two fingers in one frame.
    struct Midpoint {
        Vector2 start, position, delta;
        float actionTime = 0;
    };

    void Awake() override;
    void OnEnable() override;
    void Start() override { InitTouchInput(); }
    void Update() override;
    void OnDestroy() override;

    void InitTouchInput() { input = New<SimpleTouchInput>(); }
    void RefreshFingers(int touchCount);
    // Null for a slot that is empty or does not exist.
    Finger* FingerAt(int slot) const { return slot >= 0 && slot < SlotCount ? fingers[slot].Get() : nullptr; }
    // The next slot above this one that holds a finger, or else the last slot.
    int GetTwoFinger(int index) const;
    SceneObject* Pick(Vector2 screenPoint);
    bool FingerInTolerance(const Finger& finger) const;
    SwipeType GetSwipe(Vector2 start, Vector2 end) const;
    Motion FrameMotion(Vector2 delta) const;
    Motion WholeMotion(Vector2 start, Vector2 end) const;
    void RestartAction();
    float ActionTime() const;

    void OneFinger(int slot);
    void BeginFinger(Finger& finger);
    void HoldFinger(Finger& finger, float actionTime);
    void LeaveTolerance(Finger& finger, float actionTime);
    void EndFinger(Finger& finger, float actionTime);

    void TwoFinger();
    // False when there are not two fingers to follow.
    bool BeginTwoFingers();
    void HoldTwoFingers(const Midpoint& midpoint);
    void RecognisePinch(const Midpoint& midpoint, float distance);
    void RecogniseTwist(const Midpoint& midpoint);
    void RecogniseTwoFingerMove(const Midpoint& midpoint);
    void CreateStateEnd2Fingers(GestureType state, const Midpoint& midpoint, bool realEnd);
    void InterruptState(GestureType state, const Midpoint& midpoint);
    void ForgetTwoFingers();
    Finger& First() const { return *fingers[twoFinger0]; }
    Finger& Second() const { return *fingers[twoFinger1]; }
    float TwistAngle() const;

    Ref<Gesture> NewGesture(float actionTime, const Motion& motion) const;
    void CreateGesture(EventName name, const Finger& finger, float actionTime, const Motion& motion);
    void CreateGesture2Finger(EventName name, const Midpoint& midpoint, const Motion& motion);
    void SendGesture(EventName name, const Ref<Gesture>& gesture);
    void RaiseEvent(EventName name, const Ref<Gesture>& gesture) const;

    static inline std::array<Event<Ref<Gesture>>, EventCount> events;

    Ref<SimpleTouchInput> input;
    std::array<Ref<Finger>, SlotCount> fingers;  // By the device's finger id.
    // One for all: each new finger restarts the long tap of the others.
    double startTimeAction = 0;
    int oldTouchCount = 0;
    Handle<Camera> _mainCam;

    GestureType complexCurrentGesture = GestureType::None, oldGesture = GestureType::None;
    int twoFinger0 = 0, twoFinger1 = 0;
    Vector2 startPosition2Finger, oldStartPosition2Finger;
    float oldFingerDistance = 0;
    Handle<SceneObject> pickObject2Finger, oldPickObject2Finger;
    bool twoFingerDragStart = false, twoFingerSwipeStart = false;
};

}  // namespace Morvane
