/*
 * Holds a list of steps with one level of children and moves each from waiting through played to
 * finished as time advances. Build fills the list, Examine limits the rate, and Tick makes one
 * pass, handing due steps to the caller's function. That function may call Build or Reset on this
 * same object, which clears the list under the running loop. The generation counter, raised by
 * every clearing, tells the loops to stop before they touch an entry again.
 */
#include "world/preview/SkillTimeline.h"

namespace Morvane {
namespace {

constexpr int TreasureStep = 11;

SkillPlayData PlayDataOf(const EffectAction& step) {
    SkillPlayData entry;
    entry.effectAction = step;
    return entry;
}

}  // namespace

const EffectAction* SkillTimeline::Build(const Skill& skill) {
    Forget();
    const EffectAction* treasure = nullptr;
    for (const EffectAction& step : skill.effectList) {
        // Points into the skill's own list and not into the entries, which move as the vector
        // grows.
        if (step.effType == TreasureStep) treasure = &step;
        SkillPlayData& entry = entries.emplace_back(PlayDataOf(step));
        if (const std::vector<EffectAction>* group = skill.Group(step.nextPlay)) {
            // A child's times stay 0 here; its delay counts only once the executor has set them,
            // as RetimeChildren does.
            for (const EffectAction& child : *group) entry.childList.push_back(PlayDataOf(child));
        }
    }
    return treasure;
}

void SkillTimeline::Reset() {
    // Build forgets the entries too, but leaves the time of the last examination and the finished
    // flag alone.
    Forget();
    lastTime = 0;
    isSkillFnished = false;
}

void SkillTimeline::Forget() {
    entries.clear();
    ++generation;
}

bool SkillTimeline::Examine(float time, const Execute& execute) {
    // A frequency of 0 or less never examines, rather than dividing by it.
    if (frameFrequency <= 0 || time - lastTime < 1.0f / static_cast<float>(frameFrequency)) return false;
    // At 30 a second the gap is about 0.033: after an examination at 1.00, a call at 1.02 is
    // refused and one at 1.04 accepted. Stored before Tick, so that a Reset made by a step keeps
    // its 0.
    lastTime = time;
    const uint64_t examined = generation;
    const bool finished = Tick(time, execute);
    // When a step replaced the timeline, the result belongs to the old one and must not mark the
    // new one.
    if (generation == examined) isSkillFnished = finished;
    return true;
}

bool SkillTimeline::Tick(float time, const Execute& execute) {
    const uint64_t examined = generation;
    // An empty timeline counts as finished.
    bool finished = true;
    // By index: a step may replace the timeline, and then the examination ends.
    for (size_t i = 0; i < entries.size(); ++i) {
        SkillPlayData& entry = entries[i];
        if (entry.isFinished) continue;
        if (!entry.isPlayed) {
            if (time >= entry.effectAction.delayTime) {
                // Marked and timed before the call: the executor may need startTime to re-time the
                // children, and the entry may be gone afterwards.
                entry.isPlayed = true;
                entry.startTime = time;
                execute(entry, time);
                if (generation != examined) return false;
            }
            finished = false;
            continue;
        }
        if (!entry.isChildFinished) {
            const std::optional<bool> children = RunChildren(entry, time, execute);
            if (!children) return false;
            entry.isChildFinished = *children;
        }
        if (entry.isChildFinished && time > entry.endTime) {
            entry.isFinished = true;
        } else {
            finished = false;
        }
    }
    return finished;
}

std::optional<bool> SkillTimeline::RunChildren(SkillPlayData& entry, float time, const Execute& execute) {
    const uint64_t examined = generation;
    bool finished = true;
    for (size_t i = 0; i < entry.childList.size(); ++i) {
        SkillPlayData& child = entry.childList[i];
        if (child.isPlayed && !child.isFinished) {
            if (child.endTime < time) child.isFinished = true;
        } else if (!child.isPlayed && child.startTime <= time) {
            // A child that starts now can finish at a later examination at the earliest, once its
            // end time has passed.
            child.isPlayed = true;
            execute(child, time);
            if (generation != examined) return std::nullopt;
        }
        if (!child.isFinished) finished = false;
    }
    return finished;
}

void SkillTimeline::RetimeChildren(SkillPlayData& entry, float flightTime) {
    for (SkillPlayData& child : entry.childList) {
        // With a flight of 0.5, a step started at 2, a delay of 0.25 and a play time of 1, the
        // child runs from 2.75 to 3.75.
        child.startTime = flightTime + entry.startTime + child.effectAction.delayTime;
        child.endTime = child.startTime + child.effectAction.playTime;
    }
}

}  // namespace Morvane
