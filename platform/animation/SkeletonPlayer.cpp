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
    if (!start.skin.empty()) skeleton->SetSkin(start.skin);
    if (!start.animation.empty()) state->SetAnimation(0, start.animation, start.loop);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::Step(float seconds) {
    const Ref<Skeleton> posed = skeleton;
    const Ref<AnimationState> stepped = state;
    if (!posed) return;
    stepped->Update(seconds * timeScale);
    // A handler may have made another pair, which starts from its own first pose.
    if (state == stepped) stepped->Apply(*posed);
}

void SkeletonPlayer::BuildMesh(float unit) {
    if (!skeleton) return parts.clear();
    skeleton->UpdateWorldTransform();
    skeleton->BuildMesh(unit, parts);
}

void SkeletonPlayer::SetTimeScale(float value) {
    if (!std::isfinite(value)) throw Orvid::Error("the time scale must be a finite number");
    timeScale = value;
}

}  // namespace Bolra
