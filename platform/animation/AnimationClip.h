// Keyed values for an object and the objects below it, over time, and events that call methods at given times.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/base/Curve.h"

namespace Orvid {

class SceneObject;

// Calls the method of that name on each component of the animated object that has one, with the number.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
};

// One animated number. `path` leads from the animated object to the one that has it ("" for itself); `property` is
// "localPosition.x" (also y, z, and likewise localScale and localEulerAngles) or "active" on a transform, and the name
// of a number field or property on any other component.
struct AnimatedProperty {
    std::string path;
    std::string type = "Orvid.Transform";
    std::string property;
    Curve curve;
};

class AnimationClip : public Asset {
public:
    static void Describe(Class<AnimationClip>& type);

    // The stored length, or else the time of the last key or event.
    float Length() const;
    // Keeps the events in the order of their times. Every animator that plays the clip sees the event.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return events; }

    // Where the clip is at a playing time: a looping one starts again at its end, another stays there.
    float LocalTime(double playingTime) const;
    // Sets every animated property that can be found below `root` to its value at that local time. What cannot be found
    // is passed over, as a clip may serve objects that lack some of its parts.
    void Sample(SceneObject& root, float localTime) const;
    // The events passed when playing on from `from` to `to` (playing times), in order; with `fromStart`, also those at
    // `from` itself. A looping clip repeats them each time round, up to MaxRounds rounds in one call.
    std::vector<AnimationEvent> EventsBetween(double from, double to, bool fromStart) const;

    static constexpr int MaxRounds = 64;

    float length = 0;
    bool isLooping = false;
    std::vector<AnimatedProperty> curves;

private:
    std::vector<AnimationEvent> events;
};

}  // namespace Orvid
