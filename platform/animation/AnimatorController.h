// The states that an animator moves between: each plays a clip, and may go on to another once its clip has ended.
#pragma once

#include "platform/animation/AnimationClip.h"

namespace Orvid {

class Animator;

// Told when its animator enters or leaves the state that lists it. Each animator has instances of its own, made
// from the class names that the state lists. A behaviour's callback may do anything to the animator, destroy it too.
class AnimatorStateBehaviour : public Entity {
public:
    static void Describe(Class<AnimatorStateBehaviour>& type);

    virtual void OnStateEnter(Animator& /*animator*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    // Where it goes once a clip that does not loop has ended; empty to stay.
    std::string next;
    // Classes derived from AnimatorStateBehaviour.
    std::vector<std::string> behaviours;
};

class AnimatorController : public Asset {
public:
    static void Describe(Class<AnimatorController>& type);

    // -1 for none of that name.
    int IndexOf(std::string_view stateName) const;
    // The state that an animator starts in: the one named so, or else the first.
    int DefaultIndex() const;
    // Those of the states, each once, in the order of the states.
    std::vector<Ref<AnimationClip>> AnimationClips() const;

    std::vector<AnimatorState> states;
    std::string defaultState;
};

}  // namespace Orvid
