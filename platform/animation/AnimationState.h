// Plays animations on numbered tracks and poses a skeleton with them, the higher track over the lower.
//
// Update advances the tracks; Apply poses. A completion handler may set another animation, clear tracks, replace
// itself or destroy whatever holds the state: the state and the entry live through the call.
#pragma once

#include "platform/animation/Skeleton.h"
#include "platform/types/Callback.h"

namespace Bolra {

class TrackEntry final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<TrackEntry>& type);

    TrackEntry(Animation& animation, int trackIndex, bool loop)
        : loop(loop), animation(&animation), trackIndex(trackIndex) {}
    TrackEntry() = default;

    Animation& GetAnimation() const { return *animation; }
    int TrackIndex() const { return trackIndex; }
    // Where in the animation the track is: wrapped when it loops, held at the end when not.
    float AnimationTime() const;
    // The animation's name, for tostring and ToString.
    std::string ToString() const override { return animation ? animation->Name() : std::string(); }

    bool loop = false;
    float trackTime = 0;  // Seconds since it was set, times the time scales.
    float timeScale = 1;

private:
    friend class AnimationState;

    Ref<Animation> animation;
    int trackIndex = 0;
    bool hasCompleted = false;
};

class AnimationState final : public Orvid::Entity {
public:
    using TrackEntryDelegate = Orvid::Callback<void(TrackEntry&)>;

    static constexpr int MaxTracks = 64;

    static void Describe(Orvid::Class<AnimationState>& type);

    explicit AnimationState(SkeletonData& data) : data(&data) {}
    AnimationState() = default;

    // Throws for an animation that the data does not have, and for a track outside [0, MaxTracks).
    TrackEntry& SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry& SetAnimation(int trackIndex, Animation& animation, bool loop);
    // Null when the track is empty.
    TrackEntry* GetCurrent(int trackIndex) const;
    // The pose that the track gave stays until another animation changes it.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    float TimeScale() const { return timeScale; }
    // Throws for a scale that is not finite.
    void SetTimeScale(float value);

    // Advances every track; raises `complete` for each that reached its end, or the end of a loop, in this step.
    // Time that runs backwards stops at a track's start.
    void Update(float seconds);
    // Sets the bones to the setup pose and applies every track, when there is one.
    void Apply(Skeleton& skeleton) const;

    // With the entry whose animation ended or looped. Once for each step that reached an end.
    Orvid::Event<TrackEntry&> complete;

private:
    Ref<SkeletonData> data;
    std::vector<Ref<TrackEntry>> tracks;
    float timeScale = 1;
};

}  // namespace Bolra
