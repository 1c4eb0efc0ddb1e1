/*
 * Follows effects from creation to their end on two clocks: the preview's PublicTime, which starts
 * the delayed ones through OnRun, and the engine's frames, in which objects are destroyed. Run
 * advances both in step, while Frames alone moves just the engine.
 */
#include "tests/support/EngineTest.h"
#include "world/preview/EffectManager.h"
#include "world/preview/PublicTime.h"

namespace Testing {
namespace {

using namespace Morvane;

class PreviewEffects : public EngineTest {
protected:
    // Runs frames of 1/60 s on both clocks, as the preview does.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            effects->OnRun(PublicTime::instance()->UpdateTime(Step));
            Frames();
        }
    }
    Ref<EffectManager> effects = EffectManager::instance();
};

TEST_F(PreviewEffects, ADelayedEffectWaitsHiddenThenLivesItsLifeOnce) {
    SceneObject& spark = Load(R"({ "name": "Spark" })");
    // With the clock at 1, a start time that ignored it would show: 1 + 0.5 = 1.5 is expected
    // below.
    PublicTime::instance()->UpdateTime(1);
    const Handle<SceneObject> now = effects->CreateEffect(spark, 0.25f, {1, 2, 0}, -1);
    const Handle<SceneObject> later = effects->CreateEffect(spark, 0.25f, {0, 0, 0}, 0.5f);
    EXPECT_EQ(now->GetTransform().Position(), Vector3(1, 2, 0));
    EXPECT_TRUE(now->ActiveSelf());
    EXPECT_FALSE(later->ActiveSelf());
    EXPECT_FLOAT_EQ(effects->effectList[1].StartTime, 1.5f);

    Run(20);
    EXPECT_FALSE(now);
    EXPECT_FALSE(later->ActiveSelf());
    int waited = 20;
    // Half a second is 30 frames; the bound of 60 ends the loop if the effect never starts.
    for (; later && !later->ActiveSelf() && waited < 60; ++waited) Run(1);
    EXPECT_NEAR(waited, 30, 1);
    // Asked to start again every frame, it still goes a quarter of a second after it started.
    int lived = 0;
    for (; later && lived < 60; ++lived) Run(1);
    EXPECT_NEAR(lived, 15, 1);
}

TEST_F(PreviewEffects, ForgettingAllDestroysTheWaitingAndLetsThePlayingRunOut) {
    SceneObject& spark = Load(R"({ "name": "Spark" })");
    const Handle<SceneObject> playing = effects->CreateEffect(spark, 0.25f, {}, 0);
    const Handle<SceneObject> waiting = effects->CreateEffect(spark, 0.25f, {}, 2);
    effects->DestryAllEffect();
    EXPECT_THAT(effects->effectList, IsEmpty());
    Frames();
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(playing);
    // The list is already empty, so the playing effect ends without it: its 0.25 s are 15 frames,
    // and 16 pass here.
    Run(16);
    EXPECT_FALSE(playing);
}

}  // namespace
}  // namespace Testing
