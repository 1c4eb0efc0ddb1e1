/*
 * Answers from the dictionary while it holds a skill for the id, and otherwise loads the asset.
 */
#include "world/preview/SkillManager.h"

#include "world/preview/SkillAssetCtrl.h"

namespace Morvane {

Ref<Skill> SkillManager::CreateSkill(int skillId) {
    if (const auto found = _skillDisc.find(skillId); found != _skillDisc.end() && found->second) return found->second;
    Ref<Skill> skill = SkillAssetCtrl::Find<Skill>(fmt::format("{}{}.asset", SkillFolder, skillId));
    // A failed load is not kept, so the next request tries the file again.
    if (skill) _skillDisc[skillId] = skill;
    return skill;
}

}  // namespace Morvane
