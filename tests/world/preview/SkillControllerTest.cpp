#include "tests/world/preview/PreviewStage.h"
#include "world/camera/QvIMapCamera.h"
#include "world/preview/EffectManager.h"

namespace Testing {
namespace {

using namespace Morvane;

class SkillSteps : public PreviewStage {
protected:
    static std::vector<Effect>& Effects() { return EffectManager::instance()->effectList; }
    std::vector<std::string> Said() {
        std::vector<std::string> lines;
        for (std::string& line : TakeLog(Orvid::LogLevel::Info)) {
            if (!line.starts_with("alpha ")) lines.push_back(std::move(line));
        }
        return lines;
    }
};

// The caster at (-3, 0) attacks at once; at 0.2 it fires three bullets at the enemy at (3, 0), 0.1 and 0.2 apart,
// each flying its 6 units in a second; the hit comes when the last flight has ended, and at 0.3 two sparks.
constexpr const char* Volley = R"({ "type": "Morvane.Skill", "skillId": 101, "effectList": [
    { "effType": 2, "effRes": "attack", "playTime": 0.5, "actionReset": 0 },
    { "effType": 4, "delayTime": 0.2, "effectObject": { "asset": "fx.prefab" }, "moveSpeed": 600, "playNum": "0.1,0.2",
      "effTarget": 2, "nextPlay": 1 },
    { "effType": 3, "delayTime": 0.3, "effectObject": { "asset": "fx.prefab" }, "playTime": 0.5, "effTarget": 2 } ],
  "group1": [ { "effType": 5, "playNum": "0.5=10" } ] })";

TEST_F(SkillSteps, BulletsFlyAtTheirDelaysAndTheirChildrenHitWhenTheLastLands) {
    PlaceUnits();
    Actor& caster = *ActorManager::instance()->Play;
    Actor& enemy = *ActorManager::instance()->Enemy[0];
    ASSERT_TRUE(Play(Volley));
    RunTo(0.1f);
    EXPECT_EQ(TrackOf(caster), "attack");
    RunTo(0.25f);
    ASSERT_EQ(Effects().size(), 3u);
    // The first bullet has left; the others wait, hidden, at the start.
    EXPECT_TRUE(Effects()[0].eff->ActiveSelf());
    EXPECT_FALSE(Effects()[1].eff->ActiveSelf());
    EXPECT_EQ(Effects()[2].eff->GetTransform().Position(), Vector3(-3, 0, 0));
    RunTo(0.4f);
    // Two sparks for the two delays, turned round, the second a tenth later.
    ASSERT_EQ(Effects().size(), 5u);
    EXPECT_TRUE(Effects()[3].eff->ActiveSelf());
    EXPECT_FALSE(Effects()[4].eff->ActiveSelf());
    EXPECT_EQ(Effects()[3].eff->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_NEAR(Effects()[3].eff->GetTransform().EulerAngles().y, 180, 1e-3f);
    EXPECT_THAT(controller->playNum, ElementsAre(0.1f, 0.2f));
    const float fired = controller->Timeline().entries[1].startTime;
    EXPECT_NEAR(fired, 0.2f, 1.0f / 30);
    // Halfway through its flight the first bullet is halfway there.
    RunTo(fired + 0.5f);
    EXPECT_NEAR(Effects()[0].eff->GetTransform().Position().x, 0, 0.15f);
    EXPECT_NEAR(Effects()[1].eff->GetTransform().Position().x, -0.6f, 0.15f);
    // Back to idle after the action's 0.5 s.
    EXPECT_EQ(TrackOf(caster), "idle");
    TakeLog(Orvid::LogLevel::Info);

    // The hit waits for the last bullet's flight: a second after the step started, not after the bullet left.
    const SkillPlayData& hit = controller->Timeline().entries[1].childList[0];
    EXPECT_FLOAT_EQ(hit.startTime, fired + 1);
    RunTo(fired + 0.99f);
    EXPECT_FALSE(hit.isPlayed);
    RunTo(fired + 1.04f);
    EXPECT_TRUE(hit.isPlayed);
    EXPECT_EQ(TrackOf(enemy), "hit1");
    EXPECT_THAT(Said(), ElementsAre("播放敌人受击", "delay hud 0", "delay hud 0.5"));
    EXPECT_EQ(Named("Hud(Clone)").size() + Named("Hud").size(), 2u);
    // The first bullet has landed and gone.
    EXPECT_FALSE(Effects()[0].eff);

    RunTo(fired + 1.2f);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_TRUE(controller->IsSkillFinished());
    // Each number goes a second after its wait.
    RunTo(fired + 2.6f);
    EXPECT_EQ(Named("Hud(Clone)").size() + Named("Hud").size(), 0u);
}

TEST_F(SkillSteps, TheCasterMovesToItsPointByTrack) {
    const struct {
        const char* step;
        Vector3 atStart, atEnd;
    } cases[] = {
        // To the first target, less the end offset's x.
        {R"("effTarget": 1, "effOffsetEnd": [1, 0.5])", {-3, 0, 0}, {2, 0.5f, 0.005f}},
        // Dropped onto the stage centre from 10 above it.
        {R"("effTarget": 2, "bulletTrack": 2)", {0, 9, 0}, {0, -1, -0.01f}},
        // Back onto itself, the x offset added.
        {R"("effTarget": 8, "effOffsetEnd": [1, 0], "bulletTrack": 1, "effOffsetStart": [0, 4])",
         {-3, 0, 0},
         {-2, 0, 0}},
        {R"("effTarget": 6)", {-3, 0, 0}, {1, 1, 0.01f}},
    };
    for (const auto& [step, atStart, atEnd] : cases) {
        SetUp();
        PlaceUnits();
        const Actor& caster = *ActorManager::instance()->Play;
        ASSERT_TRUE(Play(fmt::format(R"({{ "type": "Morvane.Skill", "skillId": 1, "effectList": [
            {{ "effType": 1, "effRes": "run", "playTime": 0.5, "actionReset": 0, {} }} ] }})",
                                     step)));
        Frames(2);
        EXPECT_NEAR(Vector3::Distance(PositionOf(caster), atStart), 0, 0.1f) << step;
        EXPECT_EQ(TrackOf(caster), "run") << step;
        RunTo(0.6f);
        EXPECT_NEAR(Vector3::Distance(PositionOf(caster), atEnd), 0, 1e-4f)
            << step << " " << testing::PrintToString(PositionOf(caster));
    }
}

// A single effect goes where its selector says and is shifted by the start offset; at the caster it is the caster's,
// at the enemy the enemy's, turned round with the x offset reversed.
TEST_F(SkillSteps, AnEffectAtTargetsGoesWhereItsSelectorSays) {
    enum Holder { None, Caster, Enemy };
    const struct {
        int effTarget;
        Vector3 at;
        Holder holder;
    } cases[] = {
        {1, {-2.5f, 0.25f, 0}, Caster},                               // The caster.
        {2, {2.5f, 0.25f, 0}, Enemy},                                 // The first target.
        {3, {2.5f, 0.25f, 0}, None},                                  // CenterBPos, as for 5.
        {5, {2.5f, 0.25f, 0}, None},    {4, {1.5f, 1.25f, 0}, None},  // CenterAPos.
        {7, {0.5f, 0.25f, 0}, None},                                  // The origin.
        {8, {0.5f, -0.75f, 0}, None},                                 // The stage centre.
    };
    for (const auto& [effTarget, at, holder] : cases) {
        SetUp();
        PlaceUnits();
        ActorManager& actors = *ActorManager::instance();
        ASSERT_TRUE(Play(fmt::format(R"({{ "type": "Morvane.Skill", "skillId": 1, "effectList": [
            {{ "effType": 3, "effectObject": {{ "asset": "fx.prefab" }}, "playTime": 1, "effTarget": {},
               "effOffsetStart": [0.5, 0.25] }} ] }})",
                                     effTarget)));
        Frames(2);
        ASSERT_EQ(Effects().size(), 1u) << effTarget;
        const Transform& effect = Effects()[0].eff->GetTransform();
        EXPECT_NEAR(Vector3::Distance(effect.Position(), at), 0, 1e-5f)
            << effTarget << " " << testing::PrintToString(effect.Position());
        const Transform* expected = holder == Caster  ? &actors.Play->_hero->GetTransform()
                                    : holder == Enemy ? &actors.Enemy[0]->_hero->GetTransform()
                                                      : nullptr;
        EXPECT_EQ(effect.Parent(), expected) << effTarget;
        EXPECT_NEAR(effect.TransformDirection({1, 0, 0}).x, holder == Enemy ? -1 : 1, 1e-5f) << effTarget;
        EXPECT_EQ(effect.LocalScale(), Vector3::One()) << effTarget;
        EXPECT_THAT(TakeErrors(), IsEmpty()) << effTarget;
    }
}

TEST_F(SkillSteps, EveryStartOfATreasureSkillLeavesOneTreasureUnitThatCasts) {
    PlaceUnits();
    constexpr const char* Treasure = R"({ "type": "Morvane.Skill", "skillId": 7, "effectList": [
        { "effType": 11, "effectObject": { "asset": "unit.prefab" }, "playNum": "0.5" },
        { "effType": 2, "effRes": "attack", "playTime": 1 } ] })";
    ASSERT_TRUE(Play(Treasure));
    ASSERT_TRUE(Play(Treasure));
    Frames(3);
    ActorManager& actors = *ActorManager::instance();
    EXPECT_EQ(actors.allActor.size(), 3u);
    EXPECT_EQ(Named("Unit").size(), 3u);
    ASSERT_TRUE(actors.mTreasure);
    EXPECT_EQ(PositionOf(*actors.mTreasure), Vector3(-5, -1, 0));
    EXPECT_EQ(actors.mTreasure->_hero->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(controller->GetTargetActor(), actors.mTreasure.Get());
    EXPECT_EQ(TrackOf(*actors.mTreasure), "attack");
    EXPECT_EQ(TrackOf(*actors.Play), "idle");
    // The enemies are raised to the casters' order.
    EXPECT_EQ(actors.Enemy[0]->_hero->GetComponent<MeshRenderer>()->sortingOrder, 11);
}

TEST_F(SkillSteps, AMissingSkillOrTargetIsReportedAndTheRestPlaysOn) {
    ActorManager& actors = *ActorManager::instance();
    actors.CreateHero(Template("unit.prefab"), {-3, 0, 0}, Team::Play, 1);
    actors.hud = &Template("hud.prefab");
    ASSERT_TRUE(Play(Volley));
    EXPECT_FALSE(controller->UseSkillById(999, {}, {}, {}, {}, {}));
    EXPECT_THAT(TakeErrors(), ElementsAre("找不到技能id 999"));
    EXPECT_FALSE(controller->IsPlaying());

    // Selectors outside 1-9, and 6, spawn nothing; without an enemy the steps that need one fail alone.
    ASSERT_TRUE(Play(R"({ "type": "Morvane.Skill", "skillId": 3, "effectList": [
        { "effType": 3, "effTarget": 6, "effectObject": { "asset": "fx.prefab" } },
        { "effType": 3, "effTarget": 10, "effectObject": { "asset": "fx.prefab" } },
        { "effType": 3, "effTarget": 9, "effectObject": { "asset": "fx.prefab" }, "effOffsetStart": [0, 1],
          "playTime": 1 },
        { "effType": 13, "effOffsetStart": [1, 2] },
        { "effType": 9, "playNum": "128", "playTime": 1 },
        { "effType": 14, "effectObject": { "asset": "fx.prefab" } },
        { "effType": 4, "delayTime": 0.1, "playNum": "0.1", "effectObject": { "asset": "fx.prefab" } },
        { "effType": 5, "delayTime": 0.2 },
        { "effType": 2, "delayTime": 0.2, "effRes": "attack" } ] })"));
    Frames(2);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("特效目标错误 effTarget(1-9) 6", "特效目标错误 effTarget(1-9) 10", HasSubstr("no template"),
                            "no dimming layer template at Assets/Res/Map/Prefabs/MapFade.prefab",
                            "the stage has no marker treasurePosA"));
    EXPECT_THAT(Said(), ElementsAre("row center pos (4.00, 0.00, 0.00)"));
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0].eff->GetTransform().Position(), Vector3(4, 1, 0));
    RunTo(0.25f);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("needs an enemy"), HasSubstr("needs an enemy")));
    EXPECT_EQ(TrackOf(*actors.Play), "attack");

    // Bullet delays must be numbers.
    actors.CreateHero(Template("unit.prefab"), {3, 0, 0}, Team::Enemy, 1);
    ASSERT_TRUE(Play(R"({ "type": "Morvane.Skill", "skillId": 4, "effectList": [
        { "effType": 4, "playNum": "0.1,soon", "effectObject": { "asset": "fx.prefab" } } ] })"));
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"soon\" is no number")));
    EXPECT_THAT(Effects(), IsEmpty());
}

TEST_F(SkillSteps, ABulletOfNoSpeedWaitsAtItsStartAndItsChildrenNeverCome) {
    PlaceUnits();
    ASSERT_TRUE(Play(R"({ "type": "Morvane.Skill", "skillId": 9, "effectList": [
        { "effType": 4, "effectObject": { "asset": "fx.prefab" }, "effTarget": 2, "bulletTrack": 1, "nextPlay": 1 } ],
      "group1": [ { "effType": 5 } ] })"));
    RunTo(2);
    ASSERT_EQ(Effects().size(), 1u);
    ASSERT_TRUE(Effects()[0].eff);
    EXPECT_EQ(Effects()[0].eff->GetTransform().Position(), Vector3(-3, 0, 0));
    EXPECT_TRUE(std::isinf(controller->Timeline().entries[0].childList[0].startTime));
    EXPECT_FALSE(controller->Timeline().entries[0].childList[0].isPlayed);
    EXPECT_TRUE(controller->IsPlaying());
}

TEST_F(SkillSteps, AShakeMovesTheMainCameraAndNumbersRiseOverTheEnemy) {
    PlaceUnits();
    Transform& view = Camera::Main()->GetTransform();
    view.SetPosition({1, 2, -10});
    ASSERT_TRUE(Play(R"({ "type": "Morvane.Skill", "skillId": 8, "effectList": [
        { "effType": 8, "playTime": 0.5, "effOffsetEnd": [0.3, 0.2] },
        { "effType": 6, "effOffsetStart": [0.5, 0], "playNum": "" },
        { "effType": 18, "delayTime": 0.1, "effOffsetStart": [1, 0], "playTime": 0.5 } ] })"));
    Frames(2);
    auto* shaking = Camera::Main()->Owner().GetComponent<QvIMapCamera>();
    ASSERT_NE(shaking, nullptr);
    // For its play time, as strong in x and y as its end offset says.
    EXPECT_FLOAT_EQ(shaking->mShakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(shaking->mShakeIntensityX, 0.3f);
    EXPECT_FLOAT_EQ(shaking->mShakeIntensityY, 0.2f);
    std::set<float> xs;
    for (int i = 0; i < 20; ++i) {
        Frames();
        xs.insert(Camera::Main()->GetTransform().Position().x);
    }
    EXPECT_GT(xs.size(), 3u);
    // The camera shook around where the stage had it, and is back there once the shake is over.
    EXPECT_LT(*xs.rbegin(), 1.5f);
    EXPECT_GT(*xs.begin(), 0.5f);
    const std::vector<SceneObject*> numbers = Named("Hud(Clone)").empty() ? Named("Hud") : Named("Hud(Clone)");
    ASSERT_EQ(numbers.size(), 1u);
    // Its offset and the one number's height, a unit over the enemy at (3, 0).
    EXPECT_LT(Vector3::Distance(numbers[0]->GetTransform().Position(), {3.5f, 2.2f, 0}), 1e-4f);
    // The enemy walks a unit to the right over half a second.
    RunTo(0.7f);
    EXPECT_EQ(PositionOf(*ActorManager::instance()->Enemy[0]), Vector3(4, 0, 0));
    EXPECT_EQ(view.Position(), Vector3(1, 2, -10));
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

using namespace Morvane;

class ScriptedPreview : public PreviewStage {};

TEST_F(ScriptedPreview, AScriptFindsTheClassesByNameAndPlaysASkill) {
    const Ref<Skill> skill = ReadRecord({R"({ "type": "Morvane.Skill", "skillId": 5, "effectList": [
        { "effType": 1, "effTarget": 1, "effOffsetEnd": [1, 0], "playTime": 0.5 } ] })",
                                         "skill.asset", assets})
                                 .As<Skill>();
    SkillManager::instance()->_skillDisc[5] = skill;
    Lua().Publish("hero", &Template("unit.prefab"));
    Lua().Publish("empty", &Template("fx.prefab"));
    RunLua(R"(
        local Controller = Varnu.FindType("Morvane.SkillController")
        local Team = Varnu.FindType("Morvane.Team")
        stage = Orvid.SceneObject("Stage"):AddComponent(Controller)
        actors = Varnu.FindType("Morvane.ActorManager").instance
        assert(actors:CreateHero(hero, Orvid.Vector3(-3, 0, 0), Team.Play, 1))
        assert(actors:CreateHero(empty, Orvid.Vector3(0, 0, 0), Team.Enemy, 1) == nil)
        assert(actors:CreateHero(hero, Orvid.Vector3(3, 0, 0), Team.Enemy, 1))
        local zero = Orvid.Vector3(0, 0, 0)
        assert(not stage:UseSkillById(6, zero, zero, zero, zero, zero))
        assert(stage:UseSkillById(5, zero, zero, zero, zero, zero))
        expect(stage.GetTargetActor(stage), actors.Play)
        expect(actors:GetActor(Team.Enemy, 0)._team, Team.Enemy)
        raises("no enemy 1", function() actors:GetActor(Team.Enemy, 1) end)
    )");
    EXPECT_THAT(TakeErrors(), ElementsAre("------------------Bolra动画丢失-----------------", "找不到技能id 6"));
    Frames(40);
    RunLua(R"(
        expect(stage.isPlaying, false)
        local at = actors.Play._hero.transform.position
        expect(at.x, 2, 1e-4)
        expect(at.y, 0, 1e-4)
    )");
}

}  // namespace
}  // namespace Testing
