/*
 * Runs a controller's states on an object: one state is current, its clip is sampled and its
 * events are sent, and a finished clip may lead to the next state. Update enters the default state
 * when there is none and then calls Advance, which uses PlayClip for pose and events. State
 * behaviours and event receivers can call back into the animator at any of these points. The
 * counter `changes` therefore goes up with each change of state or controller, and code that has
 * called out compares it, along with a handle to the animator, before going on.
 */
#include "platform/animation/Animator.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Animator, "Orvid.Animator");

void Animator::Describe(Class<Animator>& type) {
    type.Base<Behaviour>()
        .Property("runtimeAnimatorController", &Animator::RuntimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController, Stored | Scripted)
        .Property("speed", &Animator::Speed, &Animator::SetSpeed, Stored | Scripted)
        .Method("Play", &Animator::Play)
        .Property("currentStateName", &Animator::CurrentStateName)
        .Property("stateTime", &Animator::StateTime)
        .Property("animationClips", &Animator::AnimationClips)
        .Method("GetBehaviour",
                [](const Animator& self, const ClassInfo* of) { return self.GetBehaviour(Require(of)); });
}

void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> value) {
    // No OnStateExit is sent for the state that was playing. With `current` at -1, the next Update
    // enters the new controller's default state.
    controller = std::move(value);
    behaviours.clear();
    current = -1;
    time = 0;
    ++changes;
    MakeBehaviours();
}

void Animator::MakeBehaviours() {
    if (!controller) return;
    // Built aside and stored at the end, so a throw leaves no half-filled list. States without
    // behaviours get an empty list too, because `behaviours` is indexed by the state's number.
    std::vector<std::vector<Ref<AnimatorStateBehaviour>>> made;
    for (const AnimatorState& state : controller->states) {
        std::vector<Ref<AnimatorStateBehaviour>>& own = made.emplace_back();
        for (const std::string& name : state.behaviours) {
            const ClassInfo* type = ClassInfo::Find(name);
            if (!type || !type->IsA(ClassOf<AnimatorStateBehaviour>()))
                throw Error("The state \"{}\" lists {}, which is no state behaviour", state.name, name);
            own.push_back(type->Create().As<AnimatorStateBehaviour>());
        }
    }
    behaviours = std::move(made);
}

void Animator::SetSpeed(float value) {
    if (!std::isfinite(value)) throw Error("An animator's speed must be a finite number, not {}", value);
    speed = value;
}

void Animator::Play(std::string_view stateName) {
    if (!controller) throw Error("The animator of \"{}\" has no controller", Owner().Name());
    const int index = controller->IndexOf(stateName);
    if (index < 0) throw Error("The animator of \"{}\" has no state \"{}\"", Owner().Name(), stateName);
    // Playing the state that is already current restarts it, with its exit and enter callbacks.
    EnterState(index);
}

std::string Animator::CurrentStateName() const {
    return controller && current >= 0 ? controller->states[static_cast<size_t>(current)].name : std::string();
}

// Returns the first match in the order of the states, whichever state is current; a derived class
// matches too.
AnimatorStateBehaviour* Animator::GetBehaviour(const ClassInfo& type) const {
    for (const auto& own : behaviours) {
        for (const Ref<AnimatorStateBehaviour>& behaviour : own) {
            if (behaviour->GetClass().IsA(type)) return behaviour.Get();
        }
    }
    return nullptr;
}

std::vector<Ref<AnimationClip>> Animator::AnimationClips() const {
    return controller ? controller->AnimationClips() : std::vector<Ref<AnimationClip>>();
}

// Its behaviours' callbacks may play another state or destroy it: then what this change was to do is given up.
void Animator::EnterState(int index) {
    const Handle<Animator> self(this);
    const uint64_t change = ++changes;
    // No state is current during the exit callbacks. If one of them calls Play, the state being
    // left is not told to exit a second time.
    const int leaving = std::exchange(current, -1);
    const auto tell = [&](int state, void (AnimatorStateBehaviour::*callback)(Animator&)) {
        if (state < 0 || static_cast<size_t>(state) >= behaviours.size()) return true;
        // Iterates over a copy, since a callback may set another controller and so replace the
        // lists.
        for (const Ref<AnimatorStateBehaviour>& behaviour : std::vector(behaviours[static_cast<size_t>(state)])) {
            Guarded([&] { (behaviour.Get()->*callback)(*this); });
            // The handle is tested first, because `changes` may not be read once the animator is
            // gone.
            if (!self || change != changes) return false;
        }
        return true;
    };
    // After a nested change, `current` and `time` belong to the newer state and must not be
    // overwritten.
    if (!tell(leaving, &AnimatorStateBehaviour::OnStateExit)) return;
    // Set before the enter callbacks, so that these see the new state at time 0.
    current = index;
    time = 0;
    isAtStart = true;
    tell(index, &AnimatorStateBehaviour::OnStateEnter);
}

void Animator::Update() {
    if (!controller || IsTakenOver()) return;
    if (current < 0) {
        // A controller with no states leaves it in none.
        if (controller->states.empty()) return;
        EnterState(controller->DefaultIndex());
        // The enter callbacks may have destroyed the animator or changed its controller, which
        // leaves no current state to advance.
        if (IsDestroyed() || current < 0) return;
    }
    Advance(Time::DeltaTime());
}

void Animator::Advance(float seconds) {
    // A copy, because callbacks may replace the controller while the state and its clip are still
    // in use.
    const AnimatorState state = controller->states[static_cast<size_t>(current)];
    const double from = time;
    const double step = static_cast<double>(seconds) * speed * state.speed;
    // A negative speed stops at 0, and a step that gives no finite time leaves the time unchanged.
    if (std::isfinite(from + step)) time = std::max(from + step, 0.0);
    if (!state.clip) return;
    const Handle<Animator> self(this);
    const uint64_t change = changes;
    // The start flag is used up here, so events at time 0 fire in the first advance after entering
    // and later only when the clip loops.
    PlayClip(*state.clip, from, time, std::exchange(isAtStart, false));
    if (!self || change != changes) return;

    const double length = state.clip->Length();
    // Wrapped after PlayClip, which needs the unwrapped time to see the restart. With a length of
    // 2, going from 1.9 to 2.1 fires the events at the end and at the start, and then the time
    // becomes 0.1.
    if (state.clip->isLooping && length > 0) time = std::fmod(time, length);
    // Only a clip that does not loop and has reached its end moves on. The next state starts at 0,
    // so time beyond the end is not carried over.
    if (state.clip->isLooping || time < length || state.next.empty()) return;
    const int next = controller->IndexOf(state.next);
    if (next >= 0) EnterState(next);
}

void Animator::PlayClip(const AnimationClip& clip, double from, double to, bool fromStart) {
    if (IsDestroyed()) return;
    // The pose is set before the events are sent, so receivers find the object as it is at `to`.
    clip.Sample(Owner(), clip.LocalTime(to));
    const Handle<Animator> self(this);
    const uint64_t change = changes;
    for (const AnimationEvent& event : clip.EventsBetween(from, to, fromStart)) {
        // Once a receiver has destroyed or disabled the animator or changed its state, the
        // remaining events are dropped.
        if (!self || change != changes || !IsActiveAndEnabled()) return;
        if (!Owner().SendMessage(event.functionName, Value(event.floatParameter)))
            Console::LogError(fmt::format("The event \"{}\" of the clip \"{}\" on \"{}\" has no receiver",
                                          event.functionName, clip.Name(), Owner().Name()));
    }
}

}  // namespace Orvid
