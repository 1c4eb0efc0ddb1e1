/*
 * Turns the first current touch into Lua calls that are given its x and y. Update adds to the held
 * time, then handles start, hold and end in that order, so one frame may report more than one of
 * them. Scripts supply the callbacks and the ignore flag, and OnDestroy disposes of the callbacks.
 */
#include "second/widgets/HandleUITopTouch.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "second/widgets/TouchInput.h"

namespace Zelkin::Utility {

ORVID_CLASS(HandleUITopTouch, "Zelkin.Utility.HandleUITopTouch");

void HandleUITopTouch::Describe(Class<HandleUITopTouch>& type) {
    type.Base<Behaviour>()
        .Field("holdTime", &HandleUITopTouch::holdTime, Stored | Scripted)
        .Field("bOnTouch", &HandleUITopTouch::bOnTouch)
        .Field("bIgnore", &HandleUITopTouch::bIgnore)
        .Field("holdLast", &HandleUITopTouch::holdLast)
        .Field("touchBeganFunc", &HandleUITopTouch::touchBeganFunc)
        .Field("touchHoldFunc", &HandleUITopTouch::touchHoldFunc)
        .Field("touchEndedFunc", &HandleUITopTouch::touchEndedFunc)
        .Method("AddTouchBeganFunc", &HandleUITopTouch::AddTouchBeganFunc)
        .Method("AddTouchHoldFunc", &HandleUITopTouch::AddTouchHoldFunc)
        .Method("AddTouchEndedFunc", &HandleUITopTouch::AddTouchEndedFunc)
        .Method("SetIgnoreTouch", &HandleUITopTouch::SetIgnoreTouch);
}

void HandleUITopTouch::SetLuaFunctions(Function began, Function ended, Function hold) {
    touchBeganFunc = std::move(began);
    touchEndedFunc = std::move(ended);
    touchHoldFunc = std::move(hold);
}

void HandleUITopTouch::Update() {
    if (bIgnore) return;
    // bOnTouch is set further down, so the frame in which a touch begins adds nothing to holdLast.
    if (bOnTouch) holdLast += Time::DeltaTime();
    const std::vector<Touch> touches = CurrentTouches();
    if (touches.empty()) return;
    const Touch& touch = touches[0];
    const Vector2 at = touch.position;
    if (touch.phase == TouchPhase::Began) {
        if (const Function began = touchBeganFunc) began.Call(at.x, at.y);
        bOnTouch = true;
    }
    // The test is strict: with holdTime 2 and frames of 0.5 s, the fourth frame after the start
    // reaches 2.0 and makes no call, the fifth reaches 2.5 and makes the first. A holdTime of 0 or
    // less turns hold reports off.
    if (holdTime > 0 && holdLast > holdTime) {
        if (const Function hold = touchHoldFunc) hold.Call(at.x, at.y);
    }
    if (touch.IsOver()) {
        holdLast = 0;
        bOnTouch = false;
        if (const Function ended = touchEndedFunc) ended.Call(at.x, at.y);
    }
}

void HandleUITopTouch::OnDestroy() {
    for (Function* function : {&touchBeganFunc, &touchHoldFunc, &touchEndedFunc}) function->Dispose();
}

}  // namespace Zelkin::Utility
