// What the world component and the UI graphic share: a skeleton and its animation state made from data, stepped by
// the frame, and the mesh parts of its pose.
#pragma once

#include "platform/animation/AnimationState.h"

namespace Bolra {

struct SkeletonStart {
    std::string skin;       // Empty for the default skin alone.
    std::string animation;  // Empty for none.
    bool loop = false;
};

class SkeletonPlayer {
public:
    // Makes them again from the data, when there is some. Throws for a skin or animation that it does not have: the
    // skeleton is then made without it.
    void Initialize(SkeletonData* data, const SkeletonStart& start);
    // For a component that is destroyed: the state's listeners go too, since a script's listener that holds the state
    // would otherwise keep both alive.
    void Release();
    bool IsValid() const { return static_cast<bool>(skeleton); }
    Skeleton* GetSkeleton() const { return skeleton.Get(); }
    AnimationState* GetState() const { return state.Get(); }

    // Advances the animations by that much game time. A completion handler may replace the skeleton or destroy the
    // component: what it replaces lives through the step.
    void Step(float seconds);
    // Poses the skeleton as its tracks stand and fills the parts, in the skeleton's units times `unit`. Done as late
    // in the frame as possible, so that what scripts changed shows in the same frame.
    void Pose(float unit);
    const std::vector<SkeletonPart>& Parts() const { return parts; }
    std::vector<SkeletonPart>& Parts() { return parts; }

    float TimeScale() const { return timeScale; }
    // Throws for a scale that is not finite.
    void SetTimeScale(float value);

private:
    Ref<Skeleton> skeleton;
    Ref<AnimationState> state;
    std::vector<SkeletonPart> parts;
    float timeScale = 1;
};

}  // namespace Bolra
