// Plays a timeline on the animators bound to its tracks, on the game's scaled time. While it plays, those animators
// stand still in their own states. It stops at the timeline's end.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"

namespace Orvid {

class TimelineDirector final : public Behaviour {
public:
    static void Describe(Class<TimelineDirector>& type);

    PlayableAsset* GetPlayableAsset() const { return playableAsset.Get(); }
    // Stops it first.
    void SetPlayableAsset(Ref<PlayableAsset> value);
    // From where it stands; from the start after Stop. Throws without a timeline.
    void Play();
    // Back to the start, and the animators are their own again.
    void Stop();
    bool IsPlaying() const { return isPlaying; }
    double Time() const { return time; }
    float Duration() const;

    // A track drives at most one animator; null unbinds it.
    void SetGenericBinding(const Ref<TimelineTrack>& track, Animator* animator);
    Animator* GetGenericBinding(const TimelineTrack* track) const;

    bool playOnAwake = true;

private:
    struct Binding {
        Ref<TimelineTrack> track;
        Handle<Animator> animator;
        // What it played last, so that each event is sent once. A copy, as scripts may replace the track's clips.
        std::optional<TimelineClip> clip;
        double clipTime = 0;
        bool isHeld = false;
    };

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    const TimelineAsset* Timeline() const;
    // Only the animators of the timeline's own tracks are taken over.
    void Hold(Binding& binding, bool isHeld);
    bool IsOwnTrack(const TimelineTrack& track) const;
    // Plays every track on to that time; false when a callback stopped or destroyed it.
    bool Evaluate(double to);

    Ref<PlayableAsset> playableAsset;
    std::vector<Binding> bindings;
    double time = 0;
    bool isPlaying = false, isAtStart = false;
    uint64_t plays = 0;
};

}  // namespace Orvid
