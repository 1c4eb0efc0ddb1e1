// The driver of the skill preview's stage. It keeps a caster and an enemy on the stage's numbered slots, advances the
// units every frame, and plays the skill whose id a person types into its field, with its button or the keypad's
// Enter key. Its skill controller is added to its own object on the first frame.
#pragma once

#include "platform/text/Overlay.h"
#include "world/preview/SkillController.h"

namespace Morvane {

class SkillEditorSceneTestSkill final : public Vexo::OverlayBehaviour {
public:
    static void Describe(Class<SkillEditorSceneTestSkill>& type);

    // Slots are numbered 1 to 9; the objects "SkillPosA1" to "SkillPosA10" (the caster's side) and "SkillPosB1" to
    // "SkillPosB10" place them, though the tenth is never used.
    static constexpr int SlotCount = 9;
    static constexpr int SlotObjects = 10;
    static constexpr int MaxIdLength = 10;

    // The position of a slot, the index clamped to 1-9.
    Vector3 GetPos(bool isLeft, int index) const;
    // Plays the skill of `skillID` from the caster's slot at the enemy's.
    void PlaySkill();

    Handle<SkillController> skillController;
    int playPosIndex = 1;
    int enemyPosIndex = 1;
    Handle<SceneObject> hero;   // The caster's template.
    Handle<SceneObject> enemy;  // The enemy's template.
    Handle<SceneObject> curHero;
    Handle<SceneObject> curEnemy;
    Handle<SceneObject> centerGround;
    Handle<SceneObject> offScreenBottom;
    Vector3 rowCenterPos;
    Handle<SceneObject> hud;  // The damage number's template.
    int skillID = 0;
    std::string skillIDString;
    std::vector<Vector3> leftPosList;
    std::vector<Vector3> rightPosList;
    std::string oldHeroName;

private:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void PlaceUnits();
    void KeepSlots();
};

}  // namespace Morvane
