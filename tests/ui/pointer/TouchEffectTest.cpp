/*
 * Checks the spark and the trail that answer a press, partly by counters and partly by the pixels
 * of a 64 by 64 screen. Input goes in through InputFeed, frames let the effect react, and the
 * pool's objectOutCount tells how many sparks are out. TouchDelegate counts reported touches
 * separately, because a touch may be reported without being shown. Spark and trail have different
 * plain colours, so one pixel is enough to tell them apart.
 */
#include "platform/device/InputFeed.h"
#include "tests/support/ScreenTest.h"
#include "ui/pointer/QvUITouchEffect.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;

// The effect is a red spark, and the trail is green.
class TouchEffect : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        effect = Load(R"({ "components": [
            { "type": "Morvane.QvSimplePool", "itemTemplate": { "ref": "Spark" } },
            { "type": "Morvane.QvUITouchEffect", "effectWaitTime": 0.1, "enableDrag": true, "dragObject": { "ref": "Trail" },
              "effectPool": { "ref": "", "type": "Morvane.QvSimplePool" } } ],
          "children": [
            { "name": "Spark", "active": false, "components": [ { "type": "Orvid.ParticleSystem", "burstCount": 1,
                "startSpeed": 0, "startSize": 8, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1] } ] },
            { "name": "Trail", "active": false, "components": [ { "type": "Orvid.TrailRenderer", "startWidth": 4,
                "endWidth": 4, "startColor": [0, 1, 0, 1], "endColor": [0, 1, 0, 1] } ] } ] })")
                     .GetComponent<QvUITouchEffect>();
        effect->uiCamera = AddPixelCamera();
        // A near plane of -1 keeps things at the camera's own depth in the picture.
        effect->uiCamera->nearClipPlane = -1;
        effect->TouchDelegate = [this] { ++touches; };
    }
    void Touch(int id, TouchPhase phase, Vector2 at) {
        InputFeed::Touch(id, phase, at);
        // One frame for each phase, so that two phases are not handed over together.
        Frames();
    }

    Handle<QvUITouchEffect> effect;
    int touches = 0;
};

TEST_F(TouchEffect, APressShowsASparkForAWhileAndATrailWhileItIsHeld) {
    for (const float y : {10.0f, 40.0f}) {
        // Letting go and waiting longer than the 0.1 of effectWaitTime must leave an empty screen,
        // in the second round as well, when a spark and a trail have been out.
        InputFeed::MouseButton(MouseButton::Left, false);
        Frames(10);
        EXPECT_EQ(CountPixels(Black), 64 * 64);
        InputFeed::MouseMove({10, y});
        InputFeed::MouseButton(MouseButton::Left, true);
        Frames();
        InputFeed::MouseMove({50, y});
        Frames(2);
        // A spark of size 8 reaches 4 from its middle and the trail of width 4 only 2. So the
        // pixel 3 above the line can be red from the spark alone.
        EXPECT_THAT(Pixel(8, static_cast<int>(y) + 3), IsColor(Red));
        EXPECT_THAT(Pixel(30, static_cast<int>(y)), IsColor(Green));
        // In the second round this is the midpoint between the old end (50, 10) and the new start
        // (10, 40). A trail that was not cleared before reuse would draw a line through it.
        EXPECT_THAT(Pixel(30, 25), IsColor(Black));
    }
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(effect->effectPool->objectOutCount, 1);
}

TEST_F(TouchEffect, OnlyASingleFirstFingerPlaysAndRestingHidesTheTrail) {
    // A long wait keeps sparks out until the end, so the final count is the number that were
    // played.
    effect->effectWaitTime = 10;
    Touch(0, TouchPhase::Began, {10, 10});
    EXPECT_TRUE(effect->isDragActive);
    QvUITouchEffect::DoPlayTouchEffect();
    Touch(1, TouchPhase::Began, {40, 40});
    QvUITouchEffect::DoPlayTouchEffect();
    EXPECT_FALSE(effect->isDragActive);
    // Two fingers and two direct calls leave two sparks, not four: once the second finger is down,
    // nothing more is played. The one counted touch is the first finger's.
    EXPECT_EQ(effect->effectPool->objectOutCount, 2);
    EXPECT_EQ(touches, 1);
}

TEST_F(TouchEffect, SwitchedOffItHidesWhatIsOutAndStillReportsTouches) {
    Touch(0, TouchPhase::Began, {10, 10});
    // Switched off while a spark and a trail are out, so hiding must take in what is already
    // shown, not just stop new effects. The second touch is still counted.
    RunLua("Morvane.QvUITouchEffect.Instance.enableTouchEffect = false");
    Touch(0, TouchPhase::Ended, {10, 10});
    Touch(0, TouchPhase::Began, {40, 40});
    EXPECT_EQ(CountPixels(Black), 64 * 64);
    EXPECT_EQ(touches, 2);
}

TEST_F(TouchEffect, DestroyingAnOlderOneKeepsTheInstance) {
    // The newer component takes over Instance when it is created. The older one must therefore
    // clear Instance on its way out only if it still holds it.
    SceneObject::Create("Newer").AddComponent<QvUITouchEffect>();
    Object::DestroyImmediate(effect.Get());
    RunLua("expect(Morvane.QvUITouchEffect.Instance.name, 'Newer')");
}

}  // namespace
}  // namespace Testing
