/*
 * Describes a step and a skill to the class system, field by field under string names, and turns a
 * step's `nextPlay` into one of the skill's ten child lists. The lists are separate members, so
 * Skill::Describe names each one and Skill::Group reaches them through a table of member pointers.
 * A further group has to be added in both places and counted in GroupCount.
 */
#include "world/preview/Skill.h"

#include <array>

#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr Use Both = Stored | Scripted;

}  // namespace

ORVID_CLASS(EffectAction, "Morvane.EffectAction");
ORVID_CLASS(Skill, "Morvane.Skill");

void EffectAction::Describe(Class<EffectAction>& type) {
    type.Constructor<>()
        .Field("effectObject", &EffectAction::effectObject, Both)
        .Field("effType", &EffectAction::effType, Both)
        .Field("effRes", &EffectAction::effRes, Both)
        .Field("actionReset", &EffectAction::actionReset, Both)
        .Field("delayTime", &EffectAction::delayTime, Both)
        .Field("playTime", &EffectAction::playTime, Both)
        .Field("dissipateTime", &EffectAction::dissipateTime, Both)
        .Field("moveSpeed", &EffectAction::moveSpeed, Both)
        .Field("nextPlay", &EffectAction::nextPlay, Both)
        .Field("excursionIObject", &EffectAction::excursionIObject, Both)
        .Field("effOffsetStart", &EffectAction::effOffsetStart, Both)
        .Field("effOffsetEnd", &EffectAction::effOffsetEnd, Both)
        .Field("effTarget", &EffectAction::effTarget, Both)
        .Field("effTargetIndex", &EffectAction::effTargetIndex, Both)
        .Field("bulletTrack", &EffectAction::bulletTrack, Both)
        .Field("playNum", &EffectAction::playNum, Both)
        .Field("talkText", &EffectAction::talkText, Both)
        .Field("effOffsetStartType", &EffectAction::effOffsetStartType, Both);
}

void Skill::Describe(Class<Skill>& type) {
    type.Base<Asset>()
        .Field("skillId", &Skill::skillId, Both)
        .Field("name", &Skill::name, Both)
        .Field("effectList", &Skill::effectList, Both)
        .Field("group1", &Skill::group1, Both)
        .Field("group2", &Skill::group2, Both)
        .Field("group3", &Skill::group3, Both)
        .Field("group4", &Skill::group4, Both)
        .Field("group5", &Skill::group5, Both)
        .Field("group6", &Skill::group6, Both)
        .Field("group7", &Skill::group7, Both)
        .Field("group8", &Skill::group8, Both)
        .Field("group9", &Skill::group9, Both)
        .Field("group10", &Skill::group10, Both);
}

const std::vector<EffectAction>* Skill::Group(int nextPlay) const {
    // The order of the table is the numbering: index 0 must be group1. Member pointers belong to
    // no single skill, so one constant table serves every instance.
    static constexpr std::array Groups = {&Skill::group1, &Skill::group2, &Skill::group3, &Skill::group4,
                                          &Skill::group5, &Skill::group6, &Skill::group7, &Skill::group8,
                                          &Skill::group9, &Skill::group10};
    // The check comes before the subtraction, because 0, the default of a step without children,
    // would become index -1. 1 gives index 0 and 10 gives index 9. A valid number whose group is
    // empty still returns a list, an empty one. The pointer aims into this skill, so it must not
    // outlive it.
    if (nextPlay < 1 || nextPlay > GroupCount) return nullptr;
    return &(this->*Groups[nextPlay - 1]);
}

}  // namespace Morvane
