// Plays the states of a controller on its object: one state at a time, its clip's values set on the object and the
// objects below it, its clip's events sent to the object's components as messages. A timeline director may take it
// over for a while.
#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

class Animator final : public Behaviour {
public:
    static void Describe(Class<Animator>& type);

    AnimatorController* RuntimeAnimatorController() const { return controller.Get(); }
    // Leaves any state without telling its behaviours. Throws for a state that lists a class that is no behaviour.
    void SetRuntimeAnimatorController(Ref<AnimatorController> value);
    float Speed() const { return speed; }
    // Throws for a speed that is no finite number.
    void SetSpeed(float value);

    // Leaves the current state, telling its behaviours, and starts the named one from its beginning (the current one
    // too). Throws when there is no such state.
    void Play(std::string_view stateName);
    // Empty while it is in no state.
    std::string CurrentStateName() const;
    // Seconds into the current state's clip.
    float StateTime() const { return static_cast<float>(time); }
    // The first behaviour of that class, or one derived from it, in any state; null when there is none.
    AnimatorStateBehaviour* GetBehaviour(const ClassInfo& type) const;
    template <class T>
    T* GetBehaviour() const {
        return static_cast<T*>(GetBehaviour(ClassOf<T>()));
    }
    std::vector<Ref<AnimationClip>> AnimationClips() const;

    // For timeline directors. While taken over, its own states stand still.
    void TakeOver(bool isTaken) { takers = std::max(takers + (isTaken ? 1 : -1), 0); }
    bool IsTakenOver() const { return takers > 0; }
    // Sets the clip's values at `to`, then sends its events passed since `from` (playing times).
    void PlayClip(const AnimationClip& clip, double from, double to, bool fromStart);

private:
    void Update() override;
    void EnterState(int index);
    void MakeBehaviours();
    void Advance(float seconds);

    Ref<AnimatorController> controller;
    std::vector<std::vector<Ref<AnimatorStateBehaviour>>> behaviours;  // For each state.
    float speed = 1;
    int current = -1;
    double time = 0;
    bool isAtStart = false;
    // Counts the changes of state, so that a callback's own change is not undone.
    uint64_t changes = 0;
    int takers = 0;
};

}  // namespace Orvid
