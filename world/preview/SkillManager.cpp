#include "world/preview/SkillManager.h"

namespace Morvane {

Ref<Skill> SkillManager::CreateSkill(int skillId) const {
    const auto found = _skillDisc.find(skillId);
    if (found == _skillDisc.end() || !found->second) return nullptr;
    return found->second;
}

}  // namespace Morvane
