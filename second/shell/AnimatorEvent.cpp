/*
 * Links clip events to Lua functions by time: each event added to a clip carries its own time as
 * its argument, and that float is the key under which dicLuaFunc finds the function when the event
 * fires. LuaStateExit does the same job for leaving a state, with a single function and no key.
 * Both classes dispose of a function when a different one takes its place.
 */
#include "second/shell/AnimatorEvent.h"

#include "platform/animation/Animator.h"
#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Zelkin {

using namespace Orvid;

namespace {

constexpr const char* EventMethod = "ExcuteAnimationEvent";

}  // namespace

ORVID_CLASS(AnimatorEvent, "Zelkin.AnimatorEvent");
ORVID_CLASS(LuaStateExit, "Zelkin.LuaStateExit");

void AnimatorEvent::Describe(Class<AnimatorEvent>& type) {
    type.Base<Behaviour>()
        .Method("AddAnimationEvent", &AnimatorEvent::AddAnimationEvent)
        .Method(EventMethod, &AnimatorEvent::ExcuteAnimationEvent);
}

void AnimatorEvent::AddAnimationEvent(const std::string& motionName, float etTime, Varnu::LuaFunction luaFunc) {
    // A NaN compares false with everything, which would break the ordering of the map that uses
    // the time as key.
    if (!std::isfinite(etTime)) throw Error("an event's time must be a finite number");
    auto* animator = GetComponent<Animator>();
    if (!animator) throw Error(fmt::format("{} has no animator", Name()));
    for (const Ref<AnimationClip>& clip : animator->AnimationClips()) {
        if (clip->Name() == motionName) clip->AddEvent({etTime, EventMethod, etTime});
    }
    Varnu::LuaFunction& slot = dicLuaFunc[etTime];
    // Adding the same function again for this time must not dispose of it, since it is stored
    // right back.
    if (slot && !AreSame(slot, luaFunc)) slot.Dispose();
    slot = std::move(luaFunc);
}

void AnimatorEvent::ExcuteAnimationEvent(float time) {
    const auto found = dicLuaFunc.find(time);
    if (found == dicLuaFunc.end()) return;
    if (const Varnu::LuaFunction function = found->second) function.Call();
}

void AnimatorEvent::OnDestroy() {
    // The member is emptied first, so nothing can find a function that is being disposed of.
    for (const auto& [time, function] : std::exchange(dicLuaFunc, {})) function.Dispose();
}

void LuaStateExit::Describe(Class<LuaStateExit>& type) {
    type.Base<AnimatorStateBehaviour>().Method("AddAnimatorPlayExitCallback",
                                               &LuaStateExit::AddAnimatorPlayExitCallback);
}

void LuaStateExit::AddAnimatorPlayExitCallback(Varnu::LuaFunction callfunc) {
    if (!AreSame(mExitCallfunc, callfunc)) mExitCallfunc.Dispose();
    mExitCallfunc = std::move(callfunc);
}

void LuaStateExit::OnStateExit(Animator& /*animator*/) {
    if (const Varnu::LuaFunction function = mExitCallfunc) function.Call();
}

}  // namespace Zelkin
