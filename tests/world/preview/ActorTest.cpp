/*
 * Drives the preview's units through ActorManager: placing and destroying them, timed actions,
 * fades and speech bubbles. PlaceUnits has to come first in each test, since it provides the
 * caster in Play and the enemy. Time reaches an actor in two ways: actions and fades move on when
 * UpdateActor is called after frames have passed, while a bubble goes by the time handed to OnRun.
 */
#include "tests/world/preview/PreviewStage.h"
#include "ui/text/QvUIText.h"
#include "world/battle/BubbleAnimation.h"

namespace Testing {
namespace {

using namespace Morvane;

using PreviewUnits = PreviewStage;

TEST_F(PreviewUnits, EnemiesAreMirroredAndAUnitWithoutSkeletonIsNeitherKeptNorRegistered) {
    PlaceUnits();
    ActorManager& actors = *ActorManager::instance();
    ASSERT_EQ(actors.allActor.size(), 2u);
    EXPECT_EQ(actors.Play->HeroSkeleton()->scaleX, 1);
    EXPECT_EQ(actors.GetActor(Team::Enemy, 0)->HeroSkeleton()->scaleX, -1);
    EXPECT_EQ(actors.Play->_hero->Name(), "Unit");
    // An index past the last enemy throws, while a team without any unit gives null.
    EXPECT_THROW(actors.GetActor(Team::Enemy, 1), Orvid::Error);
    EXPECT_EQ(actors.GetActor(Team::Treasure, 0), nullptr);

    // Mirroring is no toggle.
    actors.Play->ChangeDir();
    // Starting from 1, a toggle would be back at 1 after this second call; ChangeDir sets -1 both
    // times.
    actors.Play->ChangeDir();
    EXPECT_EQ(actors.Play->HeroSkeleton()->scaleX, -1);

    const Ref<Actor> caster = actors.Play;
    const size_t before = SceneObject::LiveCount();
    EXPECT_EQ(actors.CreateHero(Template("fx.prefab"), {}, Team::Play, 1), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("------------------Bolra动画丢失-----------------"));
    // The rejected instance is only gone once a frame has passed, so the live count is compared
    // after it.
    Frames();
    EXPECT_EQ(SceneObject::LiveCount(), before);
    EXPECT_EQ(actors.allActor.size(), 2u);
    EXPECT_EQ(actors.Play, caster);

    // The caster's name outlives its instance.
    actors.DestroyHero();
    Frames();
    EXPECT_THAT(actors.allActor, IsEmpty());
    EXPECT_THAT(actors.Enemy, IsEmpty());
    EXPECT_TRUE(actors.Play);
    EXPECT_FALSE(actors.Play->_hero);
    // The actor is still there but its instance is not; the call must return without throwing.
    actors.Play->PlayActorAction("attack", false, 1, 0, true);
}

TEST_F(PreviewUnits, AnActionReturnsToIdleAfterItsEndAndStartSecondsOfPendingTime) {
    PlaceUnits();
    Actor& caster = *ActorManager::instance()->Play;
    // Calls UpdateActor after every single frame, so that a return to idle can be pinned to an
    // exact frame.
    const auto update = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames();
            ActorManager::instance()->UpdateActor();
        }
    };
    // Begun at preview time 0.25 with a length of 0.25: back to idle after half a second.
    caster.PlayActorAction("attack", false, 0.25f, 0.25f, true);
    EXPECT_EQ(TrackOf(caster), "attack");
    // 0.25 + 0.25 = 0.5 s is 30 frames: after 29, or 0.483 s, the attack still plays, and the next
    // one ends it.
    update(29);
    EXPECT_EQ(TrackOf(caster), "attack");
    update(1);
    EXPECT_EQ(TrackOf(caster), "idle");
    EXPECT_EQ(caster.resetTime, 0);
    EXPECT_EQ(caster.time, 0);

    // An end of 0 keeps the pending return; an action without reset cancels it.
    caster.PlayActorAction("run", true, 0.5f, 0, true);
    caster.PlayActorAction("attack", false, 0, 0, true);
    EXPECT_FLOAT_EQ(caster.resetTime, 0.5f);
    caster.PlayActorAction("run", true, 0.5f, 0, false);
    EXPECT_EQ(caster.resetTime, 0);
    // A full second is twice the cancelled half second, so a return still pending would have shown
    // by now.
    update(60);
    EXPECT_EQ(TrackOf(caster), "run");
    // A name that the skeleton lacks empties the track.
    caster.PlayActorAction("fly", false, 0, 0, true);
    EXPECT_EQ(TrackOf(caster), "(none)");
}

TEST_F(PreviewUnits, AFadeRunsOnGameTimeAndHoldsAtNothing) {
    PlaceUnits();
    Actor& caster = *ActorManager::instance()->Play;
    caster.StartFade(0);
    EXPECT_FALSE(caster.mIsFading);
    caster.StartFade(0.5f);
    Frames(15);
    // One call after 15 frames is enough: alpha follows the game time since StartFade, 1 - 0.25 /
    // 0.5 = 0.5, and not the number of updates.
    ActorManager::instance()->UpdateActor();
    EXPECT_NEAR(caster.HeroSkeleton()->color.a, 0.5f, 0.02f);
    Frames(30);
    ActorManager::instance()->UpdateActor();
    EXPECT_EQ(caster.HeroSkeleton()->color.a, 0);
    // After 0.75 s of a 0.5 s fade alpha is held at 0 instead of going below, and the flag stays
    // set, so it can't be used to detect the end.
    EXPECT_TRUE(caster.mIsFading);
}

TEST_F(PreviewUnits, ANewBubbleTakesThePlaceOfTheLastAndGoesAfterItsTime) {
    // The bubble gets UIBubbleStick as its parent, so this tree is loaded before one is shown.
    Load(R"({ "name": "RootUI", "children": [
        { "name": "UICamera", "components": [ { "type": "Orvid.Camera" } ] },
        { "name": "UICanvas", "children": [ { "name": "UIFight", "children": [ { "name": "UIBubbleStick" } ] } ] } ] })");
    AddTemplate("bubble.prefab", PreviewBubbleJson);
    PlaceUnits();
    Actor& caster = *ActorManager::instance()->Play;
    caster.ShowBubble(1, {0.5f, 0}, "first", &Template("bubble.prefab"));
    const Handle<SceneObject> first = caster.mBubble;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().Parent()->Owner().Name(), "UIBubbleStick");
    const auto* animation = first->GetComponent<BubbleAnimation>();
    ASSERT_NE(animation, nullptr);
    // The offset's height of 0 arrives as 2: the bubble sits two units higher than asked.
    EXPECT_EQ(animation->mOffset, Vector3(0.5f, 2, 0));
    EXPECT_EQ(animation->mHeroTran, &caster._hero->GetTransform());

    caster.ShowBubble(2, {}, "second", &Template("bubble.prefab"));
    Frames();
    EXPECT_FALSE(first);
    ASSERT_TRUE(caster.mBubble);
    EXPECT_EQ(caster.mBubble->FindChild("text")->GetComponent<QvUIText>()->GetText(), "second");
    // The limit is inclusive: at exactly 2 the bubble is still there.
    caster.OnRun(2);
    EXPECT_TRUE(caster.mBubble);
    caster.OnRun(2.01f);
    EXPECT_FALSE(caster.mBubble);

    // Without a template of its own or of the preview's, nothing shows.
    caster.ShowBubble(3, {}, "none", nullptr);
    EXPECT_FALSE(caster.mBubble);
}

}  // namespace
}  // namespace Testing
