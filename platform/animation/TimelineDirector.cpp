/*
 * Drives the bound animators through a timeline, one step in each Update. Play takes over the
 * animators of the timeline's own tracks through Hold, Evaluate plays each track's clip from where
 * it stood to the new time, and Stop rewinds and gives the animators back. Callbacks during a step
 * may stop, restart, rebind or destroy the director, so Play and Stop raise a shared count by
 * which Evaluate notices a change.
 */
#include "platform/animation/TimelineDirector.h"

#include "platform/base/Error.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(TimelineDirector, "Orvid.TimelineDirector");

void TimelineDirector::Describe(Class<TimelineDirector>& type) {
    type.Base<Behaviour>()
        .Property("playableAsset", &TimelineDirector::GetPlayableAsset, &TimelineDirector::SetPlayableAsset,
                  Stored | Scripted)
        .Field("playOnAwake", &TimelineDirector::playOnAwake, Stored | Scripted)
        .Method("Play", &TimelineDirector::Play)
        .Method("Stop", &TimelineDirector::Stop)
        .Property("isPlaying", &TimelineDirector::IsPlaying)
        .Property("time", &TimelineDirector::Time)
        .Property("duration", &TimelineDirector::Duration)
        .Method("SetGenericBinding", &TimelineDirector::SetGenericBinding)
        .Method("GetGenericBinding", &TimelineDirector::GetGenericBinding);
}

void TimelineDirector::SetPlayableAsset(Ref<PlayableAsset> value) {
    // Stopped before the switch, so that no animator stays held for a track of the old timeline.
    Stop();
    playableAsset = std::move(value);
}

const TimelineAsset* TimelineDirector::Timeline() const {
    return dynamic_cast<const TimelineAsset*>(playableAsset.Get());
}

float TimelineDirector::Duration() const {
    return Timeline() ? Timeline()->Duration() : 0;
}

void TimelineDirector::Play() {
    if (!playableAsset) throw Error("The director of \"{}\" has no timeline", Owner().Name());
    if (!Timeline()) throw Error("\"{}\" is no timeline that a director can play", playableAsset->Name());
    if (isPlaying) return;
    isPlaying = true;
    isAtStart = time == 0;
    ++plays;
    for (Binding& binding : bindings) Hold(binding, true);
}

void TimelineDirector::Stop() {
    time = 0;
    if (!isPlaying) return;
    isPlaying = false;
    ++plays;
    for (Binding& binding : bindings) Hold(binding, false);
}

void TimelineDirector::Hold(Binding& binding, bool isHeld) {
    binding.clip.reset();
    binding.clipTime = 0;
    // Only taking over asks whether the track is the timeline's own. Release does not, so an
    // animator once held is given back even if its track has since left the timeline.
    if (isHeld == binding.isHeld || (isHeld && !IsOwnTrack(*binding.track))) return;
    binding.isHeld = isHeld;
    if (binding.animator) binding.animator->TakeOver(isHeld);
}

bool TimelineDirector::IsOwnTrack(const TimelineTrack& track) const {
    const TimelineAsset* timeline = Timeline();
    return timeline && std::ranges::any_of(timeline->tracks, [&](const auto& own) { return own.Get() == &track; });
}

void TimelineDirector::SetGenericBinding(const Ref<TimelineTrack>& track, Animator* animator) {
    if (!track) throw Error("A binding needs a track");
    auto found = std::ranges::find(bindings, track, &Binding::track);
    if (found != bindings.end()) {
        // The old animator is released before its binding goes, as nothing else records that it
        // was held.
        if (isPlaying) Hold(*found, false);
        bindings.erase(found);
    }
    if (!animator) return;
    Binding& binding = bindings.emplace_back(Binding{track, animator});
    if (isPlaying) Hold(binding, true);
}

Animator* TimelineDirector::GetGenericBinding(const TimelineTrack* track) const {
    const auto found = std::ranges::find(bindings, track, [](const Binding& binding) { return binding.track.Get(); });
    return found == bindings.end() ? nullptr : found->animator.Get();
}

void TimelineDirector::Awake() {
    // Play throws without a timeline, so a director that has none simply stays idle here.
    if (playOnAwake && Timeline()) Play();
}

void TimelineDirector::Update() {
    if (!isPlaying) return;
    const double end = Duration();
    const double to = std::min(time + Orvid::Time::DeltaTime(), end);
    // The end itself is still played: with an end of 2, a time of 1.9 and a frame of 0.3, it
    // evaluates 2 and then stops. After a false nothing here touches the director, which may be
    // gone or already in a new play.
    if (!Evaluate(to) || to < end) return;
    Stop();
}

void TimelineDirector::OnDisable() {
    Stop();
}

void TimelineDirector::OnDestroy() {
    Stop();
}

bool TimelineDirector::Evaluate(double to) {
    const Handle<TimelineDirector> self(this);
    // A stop followed by a new Play in one callback leaves isPlaying true, but the count has moved
    // by two, so the change still shows.
    const uint64_t play = plays;
    const bool fromStart = std::exchange(isAtStart, false);
    time = to;
    // A callback may bind anew or replace a track's clips: walk a copy, take a copy of the clip, and find each binding
    // again after a call.
    for (const Binding& held : std::vector(bindings)) {
        Animator* animator = held.isHeld ? held.animator.Get() : nullptr;
        const TimelineClip* under = held.track->ClipAt(to);
        if (!animator || !animator->IsActiveAndEnabled() || !under) continue;
        // Held, so that an animator destroyed by a callback in the first call is only marked when the second comes.
        const Ref<Animator> keep(animator);
        const TimelineClip clip = *under;
        // For a clip from 1 to 3, time 4 gives min(3, 2) = 2: in the gap after it, the clip stays
        // at its end.
        const double clipTime = std::min(to - clip.start, static_cast<double>(clip.Duration()));
        const bool isNewClip = !held.clip || held.clip->clip != clip.clip || held.clip->start != clip.start;
        if (isNewClip && held.clip) {
            // The rest of the clip before it, for its last events.
            animator->PlayClip(*held.clip->clip, held.clipTime, held.clip->Duration(), false);
            if (!self || play != plays) return false;
        }
        // A new clip plays from its 0 even when the frame lands further in, so the stretch before
        // that point is not skipped.
        animator->PlayClip(*clip.clip, isNewClip ? 0 : held.clipTime, clipTime, isNewClip || fromStart);
        if (!self || play != plays) return false;
        const auto found = std::ranges::find(bindings, held.track, &Binding::track);
        if (found != bindings.end()) {
            found->clip = clip;
            found->clipTime = clipTime;
        }
    }
    return true;
}

}  // namespace Orvid
