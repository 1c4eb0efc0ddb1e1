/*
 * Keeps a skeleton, its animation state and the mesh parts built from them. Step moves the tracks
 * only; bones and parts follow at the next Pose.
 */
#include "platform/animation/SkeletonPlayer.h"

#include <cmath>

#include "platform/base/Error.h"

namespace Bolra {

void SkeletonPlayer::Initialize(SkeletonData* data, const SkeletonStart& start) {
    skeleton = nullptr;
    state = nullptr;
    parts.clear();
    if (!data) return;
    skeleton = Orvid::New<Skeleton>(*data);
    state = Orvid::New<AnimationState>(*data);
    // Both objects exist before the names are looked up, so a throw here still leaves a pair that
    // Pose can use.
    if (!start.skin.empty()) skeleton->SetSkin(start.skin);
    if (!start.animation.empty()) state->SetAnimation(0, start.animation, start.loop);
}

void SkeletonPlayer::Release() {
    if (state) {
        state->complete.Clear();
        state->ClearTracks();
    }
    Initialize(nullptr, {});
}

void SkeletonPlayer::Step(float seconds) {
    const Ref<AnimationState> stepped = state;
    if (stepped) stepped->Update(seconds * timeScale);
}

void SkeletonPlayer::Pose(float unit) {
    if (!skeleton) return parts.clear();
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    skeleton->BuildMesh(unit, parts);
}

void SkeletonPlayer::SetTimeScale(float value) {
    // Checked before the assignment, so a throw keeps the old scale; zero and negative values
    // pass.
    if (!std::isfinite(value)) throw Orvid::Error("the time scale must be a finite number");
    timeScale = value;
}

}  // namespace Bolra
