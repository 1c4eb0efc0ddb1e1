/*
 * Drives the preview stage component through its public fields, the way a user changes them while
 * the stage runs. SetUp creates the slot markers and templates, and Open then loads the driver,
 * gives it its two markers and runs one frame. A test changes a slot, a template or the id text,
 * runs more frames and looks at what the driver made of it. The units are reached through the one
 * ActorManager instance and the skills through SkillManager. Messages are compared as exact lists,
 * so one logged too often fails as well.
 */
#include "platform/device/InputFeed.h"
#include "tests/world/preview/PreviewStage.h"
#include "world/preview/SkillEditorSceneTestSkill.h"

namespace Testing {
namespace {

using namespace Morvane;

// The preview stage with its numbered slots: SkillPosAn at (-n, 0), SkillPosBn at (n, 0), and the markers.
class TestStage : public PreviewStage {
protected:
    void SetUp() override {
        PreviewStage::SetUp();
        for (int n = 1; n <= SkillEditorSceneTestSkill::SlotObjects; ++n) {
            Marker(fmt::format("SkillPosA{}", n), {-float(n), 0, 0});
            Marker(fmt::format("SkillPosB{}", n), {float(n), 0, 0});
        }
        Marker("Ground", {0, -1, 0});
        Marker("Below", {0, -9, 0});
        // This one has a skeleton and can replace the hero; the bare one below has none and is
        // refused as a unit.
        AddTemplate("other.prefab", R"({ "name": "Other", "components": [
            { "type": "Bolra.SkeletonAnimation", "skeletonDataAsset": { "asset": "unit.skel" } } ] })");
        AddTemplate("bare.prefab", R"({ "name": "Bare" })");
    }

    static void Marker(std::string name, Vector3 at) {
        SceneObject::Create(std::move(name)).GetTransform().SetPosition(at);
    }

    // A stage driver with these stored fields, which runs its first frame.
    SkillEditorSceneTestSkill& Open(std::string_view fields) {
        // The fields are pasted in after the defaults, so the text starts with a comma. A key
        // given again, such as "hero" or "enemy", takes the place of the default before it.
        SceneObject& object = Load(fmt::format(R"({{ "name": "Driver", "components": [
            {{ "type": "Morvane.SkillEditorSceneTestSkill", "hero": {{ "asset": "unit.prefab" }},
               "enemy": {{ "asset": "unit.prefab" }}, "hud": {{ "asset": "hud.prefab" }} {} }} ] }})",
                                               fields));
        auto& driver = *object.GetComponent<SkillEditorSceneTestSkill>();
        // Set after loading but before the first frame, so that the driver has both markers when
        // that frame runs.
        driver.centerGround = SceneObject::Find("Ground");
        driver.offScreenBottom = SceneObject::Find("Below");
        Frames();
        return driver;
    }

    static ActorManager& Actors() { return *ActorManager::instance(); }
};

TEST_F(TestStage, ReportsSlotsOutsideOneToNineOnceAndPlacesItsUnits) {
    SkillEditorSceneTestSkill& stage = Open(R"(, "playPosIndex": 10, "enemyPosIndex": 0)");
    EXPECT_THAT(TakeErrors(), ElementsAre("玩家坐标 10 不存在", "怪物坐标 0 不存在"));
    // The bad index is replaced by 1 in the field itself, and the frames run further down report
    // nothing more.
    EXPECT_EQ(stage.playPosIndex, 1);
    EXPECT_EQ(stage.enemyPosIndex, 1);
    ASSERT_EQ(stage.leftPosList.size(), 10u);
    EXPECT_EQ(stage.rightPosList.back(), Vector3(10, 0, 0));
    EXPECT_EQ(stage.rowCenterPos, Vector3(2, 0, 0));
    EXPECT_NE(stage.skillController.Get(), nullptr);
    EXPECT_EQ(&stage.skillController->Owner(), &stage.Owner());
    // Slot indices are clamped: the tenth slot is never used.
    EXPECT_EQ(stage.GetPos(true, 12), Vector3(-9, 0, 0));
    // GetPos takes the nearest valid slot, so 12 gives slot 9 and -3 gives slot 1, whereas the
    // field holding 10 went back to 1.
    EXPECT_EQ(stage.GetPos(false, -3), Vector3(1, 0, 0));

    ASSERT_TRUE(Actors().Play && Actors().FirstEnemy());
    EXPECT_EQ(PositionOf(*Actors().Play), Vector3(-1, 0, 0));
    EXPECT_EQ(PositionOf(*Actors().FirstEnemy()), Vector3(1, 0, 0));
    EXPECT_EQ(Actors().hud.Get(), &Template("hud.prefab"));
    Frames(3);
    // Still one caster and one enemy: later frames must not create the units again.
    EXPECT_EQ(Actors().allActor.size(), 2u);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(TestStage, MovesTheCasterToANewSlotAndReplacesItForANewTemplate) {
    SkillEditorSceneTestSkill& stage = Open(R"(, "playPosIndex": 2, "enemyPosIndex": 3)");
    // Kept as a handle because the object is destroyed further down: the handle then tests false,
    // where a plain pointer would dangle.
    const Handle<SceneObject> first = stage.curHero;
    stage.playPosIndex = 4;
    stage.enemyPosIndex = 9;
    Frames();
    // A new slot moves the existing object; only the new template below replaces it.
    EXPECT_EQ(stage.curHero, first);
    EXPECT_EQ(PositionOf(*Actors().Play), Vector3(-4, 0, 0));
    EXPECT_EQ(PositionOf(*Actors().FirstEnemy()), Vector3(9, 0, 0));

    stage.hero = &Template("other.prefab");
    Frames();
    EXPECT_FALSE(first);
    ASSERT_TRUE(stage.curHero);
    EXPECT_EQ(stage.curHero->Name(), "Other");
    EXPECT_EQ(Actors().Play->_hero, stage.curHero);
    // The replacement stands at slot 4, the caster's current slot, not at the slot 2 it was opened
    // with.
    EXPECT_EQ(PositionOf(*Actors().Play), Vector3(-4, 0, 0));
    // The enemy is made once, while it lives.
    EXPECT_EQ(std::ranges::count(Actors().allActor, Team::Enemy, [](const Ref<Actor>& actor) { return actor->_team; }),
              1);
}

TEST_F(TestStage, ACasterWithoutSkeletonIsReportedEachFrameAndLeavesNothing) {
    SkillEditorSceneTestSkill& stage = Open(R"(, "hero": { "asset": "bare.prefab" })");
    Frames(2);
    // One message for the frame inside Open and one for each of the two after it.
    EXPECT_THAT(TakeErrors(), ElementsAre("------------------Bolra动画丢失-----------------",
                                          "------------------Bolra动画丢失-----------------",
                                          "------------------Bolra动画丢失-----------------"));
    EXPECT_FALSE(stage.curHero);
    EXPECT_TRUE(Named("Bare").empty());
    // The one actor left is the enemy; the refused caster must not stay in the list or the scene.
    EXPECT_EQ(Actors().allActor.size(), 1u);
}

TEST_F(TestStage, WithoutAnEnemyTheCasterStillKeepsItsSlot) {
    SkillEditorSceneTestSkill& stage = Open(R"(, "enemy": null, "playPosIndex": 3)");
    // The move from slot 3 to slot 6 has to happen even though there is no enemy to place.
    stage.playPosIndex = 6;
    Frames(2);
    EXPECT_FALSE(Actors().FirstEnemy());
    EXPECT_EQ(PositionOf(*Actors().Play), Vector3(-6, 0, 0));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(TestStage, TheKeypadEnterKeyPlaysTheSkillOfTheIdInTheField) {
    // Stored directly under its id, so the skill is found without any asset file.
    SkillManager::instance()->_skillDisc[42] =
        ReadRecord(
            {R"({ "type": "Morvane.Skill", "skillId": 42, "effectList": [ { "effType": 2, "effRes": "attack" } ] })",
             "skill.asset", assets})
            .As<Skill>();
    SkillEditorSceneTestSkill& stage = Open(R"(, "skillIDString": "42")");
    EXPECT_EQ(stage.skillID, 42);
    // Reading the id from the field does not start the skill; that takes the key.
    ASSERT_FALSE(stage.skillController->IsPlaying());
    // The key goes down before the frame that has to see it and up again before the next ones, so
    // the frames of the loop below run without it.
    InputFeed::Key(KeyCode::KeypadEnter, true);
    Frames();
    InputFeed::Key(KeyCode::KeypadEnter, false);
    EXPECT_TRUE(stage.skillController->IsPlaying());

    // Text that is no whole number, or too large for an int, and an empty field leave the id as it was.
    for (const char* text : {"abc", "4.5", "3000000000", ""}) {
        stage.skillIDString = text;
        Frames();
        EXPECT_EQ(stage.skillID, 42) << text;
    }
    // A negative whole number is accepted as an id and fails only when the skill is looked up. The
    // frame before the key press lets the driver read the field first.
    stage.skillIDString = "-7";
    Frames();
    InputFeed::Key(KeyCode::KeypadEnter, true);
    Frames();
    // This is the only message since the test began, so the unusable texts above were passed over
    // silently.
    EXPECT_THAT(TakeErrors(), ElementsAre("找不到技能id -7"));
    EXPECT_FALSE(stage.skillController->IsPlaying());
}

}  // namespace
}  // namespace Testing
