// A skill as its author leaves it: a list of steps, each with a type, timing, a template, offsets, a target selector,
// a path shape and a few strings, and ten groups of child steps that a step can name. The preview plays it.
#pragma once

#include "core/Platform.h"
#include "platform/assets/Asset.h"
#include "platform/base/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Morvane {

// One step. Which fields a step reads depends on its type (1 to 18).
struct EffectAction {
    static void Describe(Class<EffectAction>& type);

    Handle<SceneObject> effectObject;  // Effect, bullet, bubble or treasure-unit template.
    int effType = 0;
    std::string effRes;    // Animation name for moves and actions.
    int actionReset = -1;  // 0: the caster returns to idle after the action.
    float delayTime = 0;   // Start of a top-level step; a child's offset.
    float playTime = 0;
    float dissipateTime = 0;
    float moveSpeed = 0;  // A bullet flies its distance / moveSpeed × 100 seconds.
    int nextPlay = 0;     // The child group 1-10; any other value, none.
    int excursionIObject = 0;
    Vector2 effOffsetStart;
    Vector2 effOffsetEnd;
    int effTarget = 0;
    int effTargetIndex = 0;
    int bulletTrack = 0;
    std::string playNum;
    std::string talkText;
    int effOffsetStartType = 1;
};

class Skill final : public Asset {
public:
    static void Describe(Class<Skill>& type);

    static constexpr int GroupCount = 10;

    // The child group that a step's `nextPlay` names, or none outside 1-10.
    const std::vector<EffectAction>* Group(int nextPlay) const;

    int skillId = 0;
    std::string name;
    std::vector<EffectAction> effectList;  // The top-level steps, in play order.
    std::vector<EffectAction> group1, group2, group3, group4, group5, group6, group7, group8, group9, group10;
};

}  // namespace Morvane
