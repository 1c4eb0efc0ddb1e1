/*
 * Sets up and controls timeline playback on whatever object the caller passes in, keeping no state
 * of its own. Playing, stopping and destroying find each other's work through the TimelineDirector
 * and Animator on that object.
 */
#include "world/battle/TimeLinePlayer.h"

#include "platform/animation/TimelineDirector.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(TimeLinePlayer, "Morvane.TimeLinePlayer");

void TimeLinePlayer::Describe(Class<TimeLinePlayer>& type) {
    type.Constructor<>()
        .StaticMethod("PlayTimeLine", &PlayTimeLine)
        .StaticMethod("StopTimeLine", &StopTimeLine)
        .StaticMethod("DestroyTimeLinePlayer", &DestroyTimeLinePlayer);
}

void TimeLinePlayer::PlayTimeLine(SceneObject& target, const Ref<PlayableAsset>& playableAsset) {
    auto& director = target.GetOrAddComponent<TimelineDirector>();
    auto& animator = target.GetOrAddComponent<Animator>();
    director.SetPlayableAsset(playableAsset);
    // Only a TimelineAsset has tracks to bind; another kind of playable asset goes straight to
    // playing.
    if (const auto* timeline = dynamic_cast<const TimelineAsset*>(playableAsset.Get())) {
        for (const Ref<TimelineTrack>& track : timeline->Outputs()) director.SetGenericBinding(track, &animator);
    }
    director.playOnAwake = false;
    // Play comes last, so that the asset and its bindings are in place when playback begins.
    director.Play();
}

void TimeLinePlayer::StopTimeLine(SceneObject& target) {
    if (auto* director = target.GetComponent<TimelineDirector>()) director->Stop();
}

void TimeLinePlayer::DestroyTimeLinePlayer(SceneObject& target) {
    // The object's Animator goes even if it was there before PlayTimeLine, which reuses an
    // existing one.
    Object::DestroyImmediate(target.GetComponent<Animator>());
    Object::DestroyImmediate(target.GetComponent<TimelineDirector>());
}

}  // namespace Morvane
