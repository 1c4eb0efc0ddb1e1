/*
 * Sets up a stage once and then drives it every frame. Start checks the two slot numbers, copies
 * the slot positions and adds the skill controller; GetPos and PlaySkill depend on those, so Start
 * has to come first. Each Update creates units that are absent, hands them their slots, advances
 * the actor manager and polls the key. OnGUI edits the id that PlaySkill reads, so typing alone
 * plays nothing. A slot or marker that cannot be found ends in a thrown Error, not in a default
 * position.
 */
#include "world/preview/SkillEditorSceneTestSkill.h"

#include "platform/base/Console.h"
#include "platform/base/Text.h"
#include "platform/device/Input.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = SkillEditorSceneTestSkill;

// Reports a slot index outside 1-9 and puts 1 in its place.
void CheckSlot(int& index, std::string_view label) {
    if (index >= 1 && index <= SkillEditorSceneTestSkill::SlotCount) return;
    Console::LogError(fmt::format("{}{} 不存在", label, index));
    // The field itself is corrected through the reference. A 12 becomes 1 here, whereas GetPos
    // would clamp it to 9.
    index = 1;
}

std::vector<Vector3> SlotPositions(std::string_view prefix) {
    std::vector<Vector3> positions;
    // All ten objects must exist, even though only nine are used: without number 10 the whole list
    // fails. Slot 1 lands at element 0, which is why GetPos subtracts 1.
    for (int number = 1; number <= SkillEditorSceneTestSkill::SlotObjects; ++number) {
        const std::string name = fmt::format("{}{}", prefix, number);
        SceneObject* slot = SceneObject::Find(name);
        if (!slot) throw Error("the stage has no slot \"{}\"", name);
        positions.push_back(slot->GetTransform().Position());
    }
    return positions;
}

// Read at the moment of the call, unlike the slots, so a marker that has been moved counts from
// the next play on.
Vector3 PositionOf(const Handle<SceneObject>& marker, std::string_view what) {
    if (!marker) throw Error("the stage has no {}", what);
    return marker->GetTransform().Position();
}

// A whole number that fits an int, or none.
std::optional<int> ParseId(std::string_view text) {
    // Parsed as 64 bits first so that the range can be tested before the cast. The field admits
    // ten characters, and 9999999999 is above the int limit of 2147483647, so it gives none.
    const std::optional<int64_t> number = ParseInteger(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

ORVID_CLASS(SkillEditorSceneTestSkill, "Morvane.SkillEditorSceneTestSkill");

void SkillEditorSceneTestSkill::Describe(Class<SkillEditorSceneTestSkill>& type) {
    // The fields given Scripted alone are filled in by Start or PlaceUnits.
    constexpr Use Both = Stored | Scripted;
    type.Base<Vexo::OverlayBehaviour>()
        .Field("skillController", &Self::skillController, Scripted)
        .Field("playPosIndex", &Self::playPosIndex, Both)
        .Field("enemyPosIndex", &Self::enemyPosIndex, Both)
        .Field("hero", &Self::hero, Both)
        .Field("enemy", &Self::enemy, Both)
        .Field("curHero", &Self::curHero, Scripted)
        .Field("curEnemy", &Self::curEnemy, Scripted)
        .Field("centerGround", &Self::centerGround, Both)
        .Field("offScreenBottom", &Self::offScreenBottom, Both)
        .Field("rowCenterPos", &Self::rowCenterPos, Both)
        .Field("hud", &Self::hud, Both)
        .Field("skillID", &Self::skillID, Both)
        .Field("skillIDString", &Self::skillIDString, Both)
        .Field("leftPosList", &Self::leftPosList, Scripted)
        .Field("rightPosList", &Self::rightPosList, Scripted)
        .Field("oldHeroName", &Self::oldHeroName, Both)
        .Method("GetPos", &Self::GetPos)
        .Method("PlaySkill", &Self::PlaySkill);
}

void SkillEditorSceneTestSkill::Start() {
    // Both numbers are checked before anything is placed, because CreateHero receives them as they
    // stand and not only through GetPos.
    CheckSlot(playPosIndex, "玩家坐标 ");
    CheckSlot(enemyPosIndex, "怪物坐标 ");
    leftPosList = SlotPositions("SkillPosA");
    rightPosList = SlotPositions("SkillPosB");
    skillController = &Owner().AddComponent<SkillController>();
    SceneObject* rowCenter = SceneObject::Find("CenterBPos");
    if (!rowCenter) throw Error("the stage has no \"CenterBPos\"");
    rowCenterPos = rowCenter->GetTransform().Position();
}

Vector3 SkillEditorSceneTestSkill::GetPos(bool isLeft, int index) const {
    const std::vector<Vector3>& slots = isLeft ? leftPosList : rightPosList;
    // An index of 0 gives slot 1 (element 0) and 12 gives slot 9 (element 8). The lists must have
    // been filled by Start.
    return At(slots, std::clamp(index, 1, SlotCount) - 1);
}

void SkillEditorSceneTestSkill::Update() {
    // Units are created and given their slots before UpdateActor, so the actors advance with this
    // frame's slot numbers.
    PlaceUnits();
    KeepSlots();
    ActorManager& actors = *ActorManager::instance();
    actors.UpdateActor();
    // Handed over every frame, so a template exchanged while the stage runs is picked up by the
    // next Update.
    actors.hud = hud;
    if (Input::GetKeyDown(KeyCode::KeypadEnter)) PlaySkill();
}

void SkillEditorSceneTestSkill::PlaceUnits() {
    ActorManager& actors = *ActorManager::instance();
    // The instance takes its template's name, so a new template makes a new caster.
    if (hero && (!curHero || curHero->Name() != hero->Name())) {
        // On the first frame, or when the caster has already gone, there is nothing to destroy.
        // Clearing the template keeps the present caster.
        if (curHero) Object::Destroy(curHero.Get());
        curHero = actors.CreateHero(*hero, GetPos(true, playPosIndex), Team::Play, playPosIndex);
    }
    // The enemy is created only when there is none, so a different enemy template takes effect
    // once the present enemy has gone.
    if (enemy && !curEnemy)
        curEnemy = actors.CreateHero(*enemy, GetPos(false, enemyPosIndex), Team::Enemy, enemyPosIndex);
}

void SkillEditorSceneTestSkill::KeepSlots() {
    ActorManager& actors = *ActorManager::instance();
    // Repeated every frame, so editing a slot number moves the unit on the next Update. Either
    // unit may be absent.
    if (actors.Play) actors.Play->ChangePosIndex(playPosIndex, GetPos(true, playPosIndex));
    if (Actor* first = actors.FirstEnemy()) first->ChangePosIndex(enemyPosIndex, GetPos(false, enemyPosIndex));
}

void SkillEditorSceneTestSkill::PlaySkill() {
    // The controller exists only after Start, while scripts can call this method at any time.
    if (!skillController) throw Error("the stage has no skill controller yet");
    // The enemy's position goes first and the caster's second; both are plain vectors, so swapping
    // them would still compile.
    skillController->UseSkillById(skillID, GetPos(false, enemyPosIndex), GetPos(true, playPosIndex),
                                  PositionOf(centerGround, "centre marker"),
                                  PositionOf(offScreenBottom, "marker below the screen"), rowCenterPos);
}

void SkillEditorSceneTestSkill::OnGUI() {
    Vexo::Overlay::Label({0, 5, 180, 70}, "技能ID:", {.fontSize = 30});
    skillIDString = Vexo::Overlay::TextField({100, 0, 300, 70}, skillIDString, MaxIdLength, {.fontSize = 36});
    // Text that is no whole number, or too large for one, leaves the id as it was; so does an empty field.
    if (!skillIDString.empty())
        if (const std::optional<int> id = ParseId(skillIDString)) skillID = *id;
    // The button comes after the text has been parsed, so a click plays the id as it stands in the
    // field.
    if (Vexo::Overlay::Button({20, 80, 180, 50}, "释放技能", {.fontSize = 36})) PlaySkill();
}

}  // namespace Morvane
