/*
 * Launches a packed client and checks that skills and templates come out of its bundles, then
 * plays one such skill from start to end on the clock. The fixture adds its skill to the package
 * in the constructor, so it is in place before a test calls Launch(). The second test reads the
 * state of the controller, the actors and the effect list at chosen moments of the skill's
 * timeline. The last test looks up the same kinds of asset in a project of loose files, written
 * before Start().
 */
#include "platform/render/SpriteRenderer.h"
#include "tests/world/preview/PreviewPackage.h"
#include "ui/text/QvUIText.h"
#include "world/preview/ActorManager.h"
#include "world/preview/EffectManager.h"
#include "world/preview/PublicTime.h"
#include "world/preview/SkillAssetCtrl.h"
#include "world/preview/SkillController.h"
#include "world/preview/SkillManager.h"

namespace Testing {
namespace {

using namespace Morvane;

// A skill in the bundles that dims the stage while the caster speaks.
class SkillAssets : public PreviewPackage {
protected:
    // Counted from the start of the steps, the dimming rises to alpha 200 over 0.25 s, holds until
    // 0.5 s and is gone at 0.75 s. The bubble ends at 0.5 s, while the spark has 2 s and outlives
    // both.
    SkillAssets() {
        AddAsset("Skill/201.asset", R"({ "type": "Morvane.Skill", "skillId": 201, "name": "Hush", "effectList": [
            { "effType": 9, "playNum": "200", "playTime": 0.5, "dissipateTime": 0.25 },
            { "effType": 12, "talkText": "Hush", "playTime": 0.5 },
            { "effType": 13, "effectObject": { "asset": "Preview/Fx/Spark.prefab" }, "playTime": 2, "effOffsetStart": [1, 2] } ] })");
    }
};

TEST_F(SkillAssets, SkillsAndTemplatesComeFromTheBundlesAndWhatIsMissingIsNoneQuietly) {
    Launch();
    const SkillAssetCtrl& assets = *SkillAssetCtrl::instance();
    ASSERT_NE(assets.GetAsset(Actor::BUBBLE_PATH), nullptr);
    EXPECT_EQ(assets.GetAsset(Actor::BUBBLE_PATH)->Name(), "Bubble");
    // This path has no "Assets/Res/" in front, while the next test asks for the hero with it: both
    // forms must resolve.
    EXPECT_NE(assets.GetAsset("Preview/Fx/Spark.prefab"), nullptr);
    EXPECT_EQ(assets.GetAsset("Assets/Res/UI/Prefabs/Com/Missing.prefab"), nullptr);
    // The bundles do hold a Bubble.prefab, but in another folder, so a match on the file name
    // alone would fail here.
    EXPECT_EQ(assets.GetAsset("Assets/Res/Nowhere/Bubble.prefab"), nullptr);
    // A skill is not a template.
    EXPECT_EQ(assets.GetAsset("Assets/Res/Skill/201.asset"), nullptr);
    const Ref<Skill> skill = SkillManager::instance()->CreateSkill(201);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->name, "Hush");
    EXPECT_EQ(SkillManager::instance()->CreateSkill(201), skill);
    EXPECT_FALSE(SkillManager::instance()->CreateSkill(202));
    // None of the misses above may log. The message about an unknown skill id appears when
    // UseSkillById is asked for it.
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(SkillAssets, ASkillFromTheBundlesDimsTheStageWhileTheCasterSpeaks) {
    Launch();
    // The bubble is hung under UIBubbleStick, so this nesting has to match the path looked up
    // below.
    Load(R"({ "name": "RootUI", "children": [ { "name": "UICamera", "components": [ { "type": "Orvid.Camera" } ] },
        { "name": "UICanvas", "children": [ { "name": "UIFight", "children": [ { "name": "UIBubbleStick" } ] } ] } ] })");
    SceneObject& hero = *SkillAssetCtrl::instance()->GetAsset("Assets/Res/Preview/Units/Hero.prefab");
    ActorManager& actors = *ActorManager::instance();
    actors.CreateHero(hero, {-3, 0, 0}, Team::Play, 1);
    actors.CreateHero(hero, {3, 0, 0}, Team::Enemy, 1);
    auto& controller = Load(R"({ "name": "Stage" })").AddComponent<SkillController>();
    // With every point at zero, the spark's place checked at the end, (1, 2, 0), is its start
    // offset alone.
    ASSERT_TRUE(controller.UseSkillById(201, {}, {}, {}, {}, {}));

    // In the 0 to 255 scale of the skill's "200"; -1 stands for no layer, which an alpha of 0
    // could not be told from.
    const auto alpha = [&] {
        return controller.mFadeList.empty()
                   ? -1.0f
                   : controller.mFadeList[0].mTransform->GetComponent<SpriteRenderer>()->color.a * 255;
    };
    const auto runTo = [&](float time) {
        while (PublicTime::instance()->GetTime() < time) Frames();
    };
    runTo(0.04f);
    ASSERT_EQ(controller.mFadeList.size(), 1u);
    // The step ran at the first examination: the fades count from there.
    const float started = controller.Timeline().entries[0].startTime;
    // Halfway through the fade-in: 200 * 0.125 / 0.25 = 100. The margin allows for the clock
    // stopping on a frame slightly past that moment.
    runTo(started + 0.125f);
    EXPECT_NEAR(alpha(), 100, 7);
    ASSERT_TRUE(actors.Play->mBubble);
    EXPECT_EQ(actors.Play->mBubble->FindChild("text")->GetComponent<QvUIText>()->GetText(), "Hush");
    EXPECT_EQ(&actors.Play->mBubble->GetTransform().Parent()->Owner(),
              SceneObject::Find("RootUI/UICanvas/UIFight/UIBubbleStick"));
    // While it holds, the last value of the fade-in stays: that of the frame before its end.
    runTo(started + 0.4f);
    EXPECT_NEAR(alpha(), 200 * (0.25f - Step) / 0.25f, 0.5f);
    // The fade-out began at 0.5 s, so half of it is left: 200 * (0.75 - 0.625) / 0.25 = 100.
    runTo(started + 0.625f);
    EXPECT_NEAR(alpha(), 100, 7);
    EXPECT_FALSE(actors.Play->mBubble);
    runTo(started + 0.8f);
    EXPECT_THAT(controller.mFadeList, IsEmpty());
    ASSERT_EQ(EffectManager::instance()->effectList.size(), 1u);
    EXPECT_EQ(EffectManager::instance()->effectList[0].eff->GetTransform().Position(), Vector3(1, 2, 0));
    // The skill counts as over although its spark is still in the effect list.
    EXPECT_FALSE(controller.IsPlaying());
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

class SkillAssetsInTheEditor : public ClientTest {};

TEST_F(SkillAssetsInTheEditor, ComeFromTheProjectsLooseFiles) {
    folder.Write("client/Assets/Res/Skill/9.asset", R"({ "type": "Morvane.Skill", "skillId": 9, "name": "Loose" })");
    folder.Write("client/Assets/Res/UI/Prefabs/Com/Bubble.prefab", R"({ "name": "Bubble" })");
    Start();
    const Orvid::Ref<Morvane::Skill> skill = Morvane::SkillManager::instance()->CreateSkill(9);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->name, "Loose");
    EXPECT_NE(Morvane::SkillAssetCtrl::instance()->GetAsset(Morvane::Actor::BUBBLE_PATH), nullptr);
    EXPECT_FALSE(Morvane::SkillManager::instance()->CreateSkill(10));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Testing
