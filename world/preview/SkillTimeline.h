// The timeline of the skill in play: which of its steps start and finish at a time of the preview clock. It knows
// nothing of the stage; whoever plays the skill executes the steps that it hands out.
//
// Every top-level step starts at the first examination at or after its delay, in the asset's order, whether or not an
// earlier one has finished; steps due at the same examination start in that order. A step's children start once the
// step has run, each at its own start time, and a step finishes at the first examination after all its children did.
#pragma once

#include <functional>

#include "world/preview/Skill.h"

namespace Morvane {

struct SkillPlayData {
    EffectAction effectAction;
    float startTime = 0;  // Top-level: when it started. Child: when it may start.
    float endTime = 0;    // It counts as finished only after this time.
    bool isPlayed = false;
    bool isFinished = false;
    bool isChildFinished = false;          // Top-level only.
    std::vector<SkillPlayData> childList;  // Top-level only; empty when the step names no group.
};

class SkillTimeline {
public:
    // Runs one step, at the time of the examination. It may re-time the children of the entry it is given.
    using Execute = std::function<void(SkillPlayData& entry, float time)>;

    static constexpr int DefaultFrequency = 30;

    // Makes the timeline of a skill, afresh. Returns its treasure step (the last step of type 11, which the skill
    // owns), or none.
    const EffectAction* Build(const Skill& skill);
    // Forgets the skill and starts the examinations again from time 0.
    void Reset();

    // Examines the timeline when at least 1 / frameFrequency has passed since the last examination. Returns whether
    // it did. `isSkillFnished` then tells whether every step and child has finished.
    bool Examine(float time, const Execute& execute);
    // One examination, whatever the time since the last. Returns whether everything has finished.
    bool Tick(float time, const Execute& execute);

    // Children of a bullet step start when its flight ends: flight time + the step's start + their own delay, and
    // finish their own play time later.
    static void RetimeChildren(SkillPlayData& entry, float flightTime);
    // Grows whenever the entries are made again: an entry taken before is gone once it has changed.
    uint64_t Generation() const { return generation; }

    std::vector<SkillPlayData> entries;
    int frameFrequency = DefaultFrequency;
    float lastTime = 0;
    bool isSkillFnished = false;

private:
    // Returns whether every child has finished, or none when a step replaced the timeline.
    std::optional<bool> RunChildren(SkillPlayData& entry, float time, const Execute& execute);
    void Forget();

    // Grows whenever the entries are made again, so that an examination stops when a step replaced them.
    uint64_t generation = 0;
};

}  // namespace Morvane
