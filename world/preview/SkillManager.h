// The skills that the preview can play, by id: those put in the dictionary, and those of the bundles, each the file
// "Skill/ID.asset" below the folder of bundles, read on first use and kept.
#pragma once

#include <map>

#include "core/Singleton.h"
#include "world/preview/Skill.h"

namespace Morvane {

class SkillManager final : public Singleton<SkillManager> {
public:
    static constexpr const char* SkillFolder = "Assets/Res/Skill/";

    // The skill of an id, or none.
    Ref<Skill> CreateSkill(int skillId);

    std::map<int, Ref<Skill>> _skillDisc;
};

}  // namespace Morvane
