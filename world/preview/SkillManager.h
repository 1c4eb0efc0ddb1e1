// The skills that the preview can play, by id.
#pragma once

#include <map>

#include "core/Singleton.h"
#include "world/preview/Skill.h"

namespace Morvane {

class SkillManager final : public Singleton<SkillManager> {
public:
    // The skill of an id, or none.
    Ref<Skill> CreateSkill(int skillId) const;

    std::map<int, Ref<Skill>> _skillDisc;
};

}  // namespace Morvane
