// Adds timed events to the clips of its object's animator, each calling a Lua function when it fires.
#pragma once

#include <map>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"

namespace Zelkin {

class AnimatorEvent final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<AnimatorEvent>& type);

    // Every clip of that name gets one more event at that time; the function is the one for that time from now on.
    // The object must have an animator.
    void AddAnimationEvent(const std::string& motionName, float etTime, Varnu::LuaFunction luaFunc);
    // Called by the clips' events: calls the function for exactly that time, without arguments.
    void ExcuteAnimationEvent(float time);

private:
    void OnDestroy() override;

    std::map<float, Varnu::LuaFunction> dicLuaFunc;
};

// A state behaviour that calls a Lua function when its animator leaves its state. It holds the function until it
// is given another or goes itself. The effect objects' own state behaviour derives from it.
class LuaStateExit : public Orvid::AnimatorStateBehaviour {
public:
    static void Describe(Orvid::Class<LuaStateExit>& type);

    ~LuaStateExit() override { mExitCallfunc.Dispose(); }

    void AddAnimatorPlayExitCallback(Varnu::LuaFunction callfunc);
    void OnStateExit(Orvid::Animator& animator) override;

protected:
    Varnu::LuaFunction mExitCallfunc;
};

}  // namespace Zelkin
