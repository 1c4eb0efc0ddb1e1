/*
 * Runs a BattleFade by hand, passing preview times to OnRun and reading the alpha of the sprite
 * that Create made from the template. OnRun returns false once the fade is over, and its object
 * goes with the next frame. Sorting layers must be defined before Create, which picks one by its
 * fifth argument.
 */
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"
#include "world/preview/BattleFade.h"

namespace Testing {
namespace {

using namespace Morvane;

class Dimming : public EngineTest {
protected:
    SceneObject& Template() {
        Orvid::SortingLayers::Define({"Default", "Object", "EffectUp"});
        return Load(
            R"({ "name": "MapFade", "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": 4 } ] })");
    }
    static float AlphaOf(const BattleFade& fade) { return fade.mTransform->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(Dimming, FadesInHoldsFadesOutAndGoesOnThePreviewClock) {
    BattleFade fade;
    fade.Create(1, 2, 0.5f, 200, 3, &Template());
    const SpriteRenderer& renderer = *fade.mTransform->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.SortingLayerName(), "EffectUp");
    EXPECT_EQ(renderer.sortingOrder, 29);
    EXPECT_EQ(renderer.color, Color(0, 0, 0, 0));
    // Before the start, and while it holds, nothing is written: the last value of the fade-in stays.
    const struct {
        float time;
        float alpha;
    } times[] = {{0.5f, 0}, {1.25f, 100}, {1.5f, 100}, {2, 100}, {3.25f, 100}, {3.5f, 100}};
    // The fade-in runs from 1 to 1.5 and the fade-out from 3 to 3.5. At 1.25 alpha is 0.25 / 0.5 *
    // 200 = 100, and at 3.25 it is again half of 200. The exact end at 3.5 writes nothing, so 100
    // stays.
    for (const auto& [time, alpha] : times) {
        EXPECT_TRUE(fade.OnRun(time)) << time;
        EXPECT_FLOAT_EQ(AlphaOf(fade), alpha / 255) << time;
    }
    EXPECT_THAT(TakeLog(Orvid::LogLevel::Info), ElementsAre("alpha 0", "alpha 100", "alpha 100"));
    const Handle<SceneObject> layer = fade.mTransform;
    EXPECT_FALSE(fade.OnRun(3.51f));
    Frames();
    EXPECT_FALSE(layer);
}

TEST_F(Dimming, WithoutAFadeTimeItStaysClearAndGoesAfterItsPlayTime) {
    BattleFade fade;
    fade.Create(0, 1, 0, 255, 2, &Template());
    EXPECT_EQ(fade.mTransform->GetComponent<SpriteRenderer>()->SortingLayerName(), "Object");
    EXPECT_TRUE(fade.OnRun(0));
    EXPECT_TRUE(fade.OnRun(1));
    // With a fade time of 0 no ramp ever raises alpha, so the 255 asked for is not reached.
    EXPECT_FLOAT_EQ(AlphaOf(fade), 0);
    EXPECT_FALSE(fade.OnRun(1.01f));
    EXPECT_THAT(TakeLog(Orvid::LogLevel::Info), ElementsAre("alpha 0"));

    BattleFade plain;
    plain.Create(0, 1, 0, 255, 1, &Template());
    // Kind 1 leaves the template's own order of 4, unlike kind 3 above.
    EXPECT_EQ(plain.mTransform->GetComponent<SpriteRenderer>()->sortingOrder, 4);
    BattleFade none;
    EXPECT_THROW(none.Create(0, 1, 0, 255, 1, nullptr), Orvid::Error);
    EXPECT_FALSE(none.mTransform);
}

}  // namespace
}  // namespace Testing
