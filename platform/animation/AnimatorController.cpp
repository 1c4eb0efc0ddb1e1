/*
 * Registers the state and controller types with the type system, and answers lookups over a
 * controller's list of states. States are known by name in the data and by index in the lookups
 * here.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/types/Class.h"

namespace Orvid {
namespace {

void Describe(Class<AnimatorState>& type) {
    type.Constructor<>()
        .Field("name", &AnimatorState::name, Stored | Scripted)
        .Field("clip", &AnimatorState::clip, Stored | Scripted)
        .Field("speed", &AnimatorState::speed, Stored | Scripted)
        .Field("next", &AnimatorState::next, Stored | Scripted)
        .Field("behaviours", &AnimatorState::behaviours, Stored | Scripted);
}

}  // namespace

ORVID_CLASS(AnimatorStateBehaviour, "Orvid.AnimatorStateBehaviour");
ORVID_CLASS_WITH(AnimatorState, "Orvid.AnimatorState", Describe);
ORVID_CLASS(AnimatorController, "Orvid.AnimatorController");

void AnimatorStateBehaviour::Describe(Class<AnimatorStateBehaviour>& /*type*/) {}

void AnimatorController::Describe(Class<AnimatorController>& type) {
    type.Base<Asset>()
        .Field("states", &AnimatorController::states, Stored)
        .Field("defaultState", &AnimatorController::defaultState, Stored)
        .Property("animationClips", &AnimatorController::AnimationClips);
}

int AnimatorController::IndexOf(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        // The first match wins, so a later state of the same name cannot be reached by name.
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultIndex() const {
    if (states.empty()) return -1;
    // IndexOf gives -1 for a name that no state has, and the clamp turns that into the first
    // state, which exists since the empty list has already returned.
    return std::max(IndexOf(defaultState), 0);
}

std::vector<Ref<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const AnimatorState& state : states) {
        // States without a clip are passed over. States with clips A, B, A give A, B.
        if (state.clip && std::ranges::find(clips, state.clip) == clips.end()) clips.push_back(state.clip);
    }
    return clips;
}

}  // namespace Orvid
