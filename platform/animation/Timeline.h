// A timeline: tracks of clips laid out in time. Each track is an output that a director binds to an animator.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/assets/DataAssets.h"

namespace Orvid {

struct TimelineClip {
    Ref<AnimationClip> clip;
    float start = 0;
    // 0 for the clip's own length. A looping clip repeats to fill it.
    float duration = 0;

    float Duration() const { return duration > 0 || !clip ? duration : clip->Length(); }
    float End() const { return start + Duration(); }
};

class TimelineTrack : public Entity {
public:
    static void Describe(Class<TimelineTrack>& type);

    // The clip under a time, or, between clips, the last one that has ended; null before the first.
    const TimelineClip* ClipAt(double time) const;
    float Duration() const;

    std::string name;
    // In the order of their starts.
    std::vector<TimelineClip> clips;
};

class TimelineAsset : public PlayableAsset {
public:
    static void Describe(Class<TimelineAsset>& type);

    const std::vector<Ref<TimelineTrack>>& Outputs() const { return tracks; }
    // Where its last clip ends.
    float Duration() const;

    std::vector<Ref<TimelineTrack>> tracks;
};

}  // namespace Orvid
