/*
 * Describes timeline clips, tracks and assets to the class system and answers two questions for
 * playback: which clip applies at a time, and where the last one ends. Setting a track's clips
 * through its property sorts them by start, the order that ClipAt relies on.
 */
#include "platform/animation/Timeline.h"

#include "platform/types/Class.h"

namespace Orvid {
namespace {

void Describe(Class<TimelineClip>& type) {
    type.Constructor<>()
        .Field("clip", &TimelineClip::clip, Stored | Scripted)
        .Field("start", &TimelineClip::start, Stored | Scripted)
        .Field("duration", &TimelineClip::duration, Stored | Scripted);
}

}  // namespace

ORVID_CLASS_WITH(TimelineClip, "Orvid.TimelineClip", Describe);
ORVID_CLASS(TimelineTrack, "Orvid.TimelineTrack");
ORVID_CLASS(TimelineAsset, "Orvid.TimelineAsset");

void TimelineTrack::Describe(Class<TimelineTrack>& type) {
    type.Field("name", &TimelineTrack::name, Stored | Scripted)
        .Property(
            "clips", [](const TimelineTrack& self) { return self.clips; },
            [](TimelineTrack& self, std::vector<TimelineClip> value) {
                std::ranges::stable_sort(value, {}, &TimelineClip::start);
                self.clips = std::move(value);
            },
            Stored | Scripted)
        .Property("duration", &TimelineTrack::Duration);
}

// The last match wins, so where clips overlap the later start is used. With clips from 0 to 2 and
// 3 to 4, time 2.5 gives the first. Entries without a clip are skipped. The pointer is into the
// clips and must not outlive a change to them.
const TimelineClip* TimelineTrack::ClipAt(double time) const {
    const TimelineClip* found = nullptr;
    for (const TimelineClip& clip : clips) {
        if (clip.clip && clip.start <= time) found = &clip;
    }
    return found;
}

float TimelineTrack::Duration() const {
    float end = 0;
    // A long early clip may outlast later ones: 0 to 5 and 1 to 2 give 5.
    for (const TimelineClip& clip : clips) end = std::max(end, clip.End());
    return end;
}

void TimelineAsset::Describe(Class<TimelineAsset>& type) {
    type.Base<PlayableAsset>()
        .Field("tracks", &TimelineAsset::tracks, Stored)
        .Property("outputs", &TimelineAsset::Outputs)
        .Property("duration", &TimelineAsset::Duration);
}

float TimelineAsset::Duration() const {
    float end = 0;
    for (const Ref<TimelineTrack>& track : tracks) {
        if (track) end = std::max(end, track->Duration());
    }
    return end;
}

}  // namespace Orvid
