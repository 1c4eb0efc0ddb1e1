/*
 * Keeps one entry per track, moves their times on and poses a skeleton from them. SetAnimation
 * puts a new entry on a track, Update advances the entries and reports completions, and Apply
 * writes the pose without changing any time. An entry's track time is not wrapped: it keeps
 * growing while looping, which lets Update count finished loops, and AnimationTime derives the
 * position within the animation. Scales and times are checked for being finite where they come in,
 * because a NaN would stay in the track time.
 */
#include "platform/animation/AnimationState.h"

#include <cmath>

#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Bolra {
namespace {

using namespace Orvid;

// SetAnimation grows the track list to the index it is given, so the upper limit also bounds that
// list.
void CheckTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= AnimationState::MaxTracks)
        throw Error("track {} is not between 0 and {}", trackIndex, AnimationState::MaxTracks - 1);
}

void CheckFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw Error("the {} must be a finite number", what);
}

// How many whole runs of the animation lie in the time; only compared, so it stays a float.
float LoopsIn(float time, float duration) {
    return duration > 0 ? std::floor(time / duration) : 0;
}

}  // namespace

ORVID_CLASS(TrackEntry, "Bolra.TrackEntry");
ORVID_CLASS(AnimationState, "Bolra.AnimationState");

void TrackEntry::Describe(Class<TrackEntry>& type) {
    type.Property("Animation", [](const TrackEntry& self) { return &self.GetAnimation(); })
        .Property("TrackIndex", &TrackEntry::TrackIndex)
        .Field("Loop", &TrackEntry::loop)
        .Property(
            "TrackTime", [](const TrackEntry& self) { return self.trackTime; },
            [](TrackEntry& self, float value) {
                CheckFinite(value, "track time");
                // Negative times become 0, as they do in Update.
                self.trackTime = std::max(value, 0.0f);
                // Sent back before its end, it completes again.
                if (self.trackTime < self.GetAnimation().Duration()) self.hasCompleted = false;
            })
        .Property(
            "TimeScale", [](const TrackEntry& self) { return self.timeScale; },
            [](TrackEntry& self, float value) {
                CheckFinite(value, "time scale");
                self.timeScale = value;
            })
        .Property("AnimationTime", &TrackEntry::AnimationTime);
}

float TrackEntry::AnimationTime() const {
    const float duration = animation->Duration();
    // Without a length there is nothing to wrap, and fmod by zero would give NaN. Otherwise, with
    // a duration of 1, track time 2.5 gives 0.5 when looping and 1 when not.
    if (duration <= 0) return 0;
    return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
}

void AnimationState::Describe(Class<AnimationState>& type) {
    type.Factory([](SkeletonData& data) { return New<AnimationState>(data); })
        .Method("SetAnimation", Overload<int, std::string_view, bool>(&AnimationState::SetAnimation))
        .Method("SetAnimation", Overload<int, Animation&, bool>(&AnimationState::SetAnimation))
        .Method("GetCurrent", &AnimationState::GetCurrent)
        .Method("ClearTrack", &AnimationState::ClearTrack)
        .Method("ClearTracks", &AnimationState::ClearTracks)
        .Method("Update", &AnimationState::Update)
        .Method("Apply", &AnimationState::Apply)
        .Property("TimeScale", &AnimationState::TimeScale, &AnimationState::SetTimeScale)
        .Field("Complete", &AnimationState::complete);
}

TrackEntry& AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    Animation* animation = data->FindAnimation(animationName);
    if (!animation) throw Error("the skeleton has no animation \"{}\"", animationName);
    return SetAnimation(trackIndex, *animation, loop);
}

TrackEntry& AnimationState::SetAnimation(int trackIndex, Animation& animation, bool loop) {
    CheckTrack(trackIndex);
    // Compares addresses, so an animation of the same name from other skeleton data is refused.
    // Both checks come before any change, and a throw leaves the tracks as they were.
    if (std::ranges::find(data->animations, &animation) == data->animations.end())
        throw Error("the animation \"{}\" is not of this skeleton", animation.Name());
    // Tracks skipped over by the growth are null, which Update and Apply pass over.
    if (std::ssize(tracks) <= trackIndex) tracks.resize(trackIndex + 1);
    // Setting the same animation again also makes a new entry: its time starts at 0, its scale at
    // 1, and it can complete again.
    tracks[trackIndex] = New<TrackEntry>(animation, trackIndex, loop);
    return *tracks[trackIndex];
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    // Any index may be asked for; one out of range gives null where SetAnimation and ClearTrack
    // throw.
    return trackIndex >= 0 && trackIndex < std::ssize(tracks) ? tracks[trackIndex].Get() : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
    CheckTrack(trackIndex);
    // The slot is emptied, not erased, so the higher tracks keep their numbers. A valid track that
    // was never used needs nothing.
    if (trackIndex < std::ssize(tracks)) tracks[trackIndex] = nullptr;
}

void AnimationState::ClearTracks() {
    tracks.clear();
}

void AnimationState::SetTimeScale(float value) {
    CheckFinite(value, "time scale");
    timeScale = value;
}

void AnimationState::Update(float seconds) {
    CheckFinite(seconds, "time step");
    // Handlers may set or clear tracks, which would upset the loop over `tracks`. The ended
    // entries are therefore collected first and the handlers called afterwards; the references
    // keep an entry that a handler replaces.
    std::vector<Ref<TrackEntry>> completed;
    for (const Ref<TrackEntry>& entry : tracks) {
        if (!entry) continue;
        const float duration = entry->GetAnimation().Duration();
        const float before = entry->trackTime;
        const float after = std::max(before + seconds * timeScale * entry->timeScale, 0.0f);
        // Infinity times zero, or two huge scales, give no number: the track then stays where it is.
        if (!std::isfinite(after)) continue;
        entry->trackTime = after;
        // A looping track of duration 1 going from 0.9 to 1.15 passes from 0 to 1 whole loops and
        // completes; from 0.9 to 3.1 it still completes once. With no duration, each step forward
        // completes. A track that does not loop completes when it reaches its end and then not
        // again until TrackTime is set back before the end. Standing still or running backwards
        // completes nothing.
        const bool ends = entry->loop ? after > before && (LoopsIn(after, duration) > LoopsIn(before, duration) ||
                                                           (duration <= 0 && after > before))
                                      : !entry->hasCompleted && after >= duration && after > before;
        if (!ends) continue;
        entry->hasCompleted = true;
        completed.push_back(entry);
    }
    // The state lives through the calls, whoever held it before.
    const Ref<AnimationState> self(this);
    for (const Ref<TrackEntry>& entry : completed) complete.RaiseGuarded(*entry);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // The data must be the same object, as the animations were checked against it in SetAnimation.
    if (&skeleton.Data() != data.Get()) throw Error("the skeleton is not of this state's data");
    // With no entry at all the skeleton is not touched, so after ClearTracks the last pose stays
    // instead of falling back to the setup pose.
    if (std::ranges::none_of(tracks, [](const Ref<TrackEntry>& entry) { return static_cast<bool>(entry); })) return;
    // Starts from the setup pose so that bones moved by an earlier animation do not keep its
    // values. The tracks then follow in ascending order, and the higher one has the last word.
    skeleton.SetBonesToSetupPose();
    for (const Ref<TrackEntry>& entry : tracks) {
        if (entry) entry->GetAnimation().Apply(skeleton, entry->AnimationTime());
    }
}

}  // namespace Bolra
