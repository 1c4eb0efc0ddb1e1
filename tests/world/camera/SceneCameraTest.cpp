/*
 * Drives a map camera controller and a camera scaler with simulated touches, mouse moves and Lua
 * calls, then checks where the camera ends up. The input helpers send a touch and run a frame; the
 * tests then read the camera's transform, or the string `heard`, to which Lua callbacks append.
 * Frame counts are part of the expectations: at 60 frames a second, 30 frames are half of a
 * one-second pan, where its easing has covered 1 - 0.5 * 0.5 = 0.75 of the way. A drag moves the
 * camera against the finger, 10 pixels to the left being 0.1 units to the right.
 */
#include "platform/device/InputFeed.h"
#include "platform/device/Screen.h"
#include "platform/scene/Time.h"
#include "tests/support/ScreenTest.h"
#include "world/camera/QvI2DCameraController.h"

namespace Testing {
namespace {

using namespace Orvid;

// A pixel is 0.01 units. The camera's centre may go to ±5.13 on x and ±1.32 on y.
class SceneCamera : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // InitCamera raises an error when there is no camera, so the camera exists before the map
        // is loaded.
        camera = AddPixelCamera();
        Load(R"({ "name": "Events", "components": [ { "type": "Orvid.UI.EventSystem" } ] })");
        map =
            Load(R"({ "name": "Map", "components": [ { "type": "Morvane.QvI2DCameraController", "designType": "Height",
                  "touchMove": true, "mInitPos": [0, 0, -10] } ] })");
        // `note` builds a callback that appends its name and, if it is handed a position, "@" and
        // its x: `note'b'` called at x = 2 adds "b@2".
        RunLua(R"(
            map = Orvid.SceneObject.Find("Map"):GetComponent(Morvane.QvI2DCameraController)
            V2, V3, heard = Orvid.Vector2, Orvid.Vector3, ""
            function note(name) return function(at) heard = heard .. name .. (at and ("@%g"):format(at.x) or "") end end)");
    }

    // The frame run here counts towards later timings: after a release, Frames(29) completes the
    // thirtieth frame of a glide.
    void Finger(TouchPhase phase, float x, float y = 500) {
        InputFeed::Touch(0, phase, {x, y});
        Frames();
    }
    void Press(float x, float y = 500) { Finger(TouchPhase::Began, x, y); }
    void Drag(float x, float y = 500) { Finger(TouchPhase::Moved, x, y); }
    void Release(float x, float y = 500) { Finger(TouchPhase::Ended, x, y); }
    // Leaves the camera at 0.1, and flicks it towards 1.1.
    void Flick() {
        // The glide comes from the 10 pixels between the last drag and the release: that step of
        // 0.1 becomes a glide of 1 unit. A release where the drag ended gives none.
        Press(300);
        Drag(290);
        Release(280);
    }

    Vector3 Position() const { return camera->GetTransform().Position(); }
    float X() const { return Position().x; }
    std::string Heard() { return RunLua<std::string>("return heard"); }

    Handle<Camera> camera;
    Handle<SceneObject> map;
};

#define EXPECT_AT(actual, expected) EXPECT_NEAR(actual, expected, 0.001f)

TEST_F(SceneCamera, FitsTheScreenAndKeepsToTheMap) {
    struct Case {
        int width, height;
        // An automatic mode is replaced in designType by the mode it picked, so a test that reuses
        // the map must set the mode again before InitCamera.
        const char *mode, *resolved;
        float size;
        Vector2 corner;
    };
    // A fit by height gives size 5.68 and a fit by width gives 3.2 / aspect, so 640x1280 yields
    // 3.2 / 0.5 = 6.4. The corner is what the view leaves of a map reaching 8.33 by 7 from its
    // centre: there 8.33 - 3.2 = 5.13 and 7 - 6.4 = 0.6. On 2000x1000 the view is wider than the
    // map, so x stays at 0. "None" keeps the size and the default limits.
    const Case cases[] = {{640, 1280, "AutoLarge", "Width", 6.4f, {5.13f, 0.6f}},
                          {640, 1280, "AutoSmall", "Height", 5.68f, {5.49f, 1.32f}},
                          {750, 1000, "AutoLarge", "Height", 5.68f, {4.07f, 1.32f}},
                          {750, 1000, "AutoSmall", "Width", 4.26667f, {5.13f, 2.73333f}},
                          {750, 1000, "None", "None", 1, {5.13f, 1.32f}},
                          {2000, 1000, "Height", "Height", 5.68f, {0, 1.32f}}};
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{} on {}x{}", each.mode, each.width, each.height));
        Screen::SetResolution(each.width, each.height, false);
        camera->orthographicSize = 1;
        RunLua(fmt::format(R"(
            local Mode = Morvane.QvI2DCameraController.QvI2DCameraScaleMode
            map.designType = Mode.{}
            map:InitCamera()
            expect(map.designType, Mode.{})
            map:MoveTo(V3(99, 99, -7), 0, nil))",
                           each.mode, each.resolved));
        EXPECT_AT(camera->orthographicSize, each.size);
        // The target lies far outside, so x and y show the limits. A z of -7 is taken over,
        // whereas the z of 3 and 5 in other tests leaves the camera at -10.
        EXPECT_THAT(Position(), IsNear(Vector3(each.corner, -7)));
    }
}

TEST_F(SceneCamera, RangeOffsetsAddUpUntilTheNextSetUp) {
    // Both offsets raise the lower limit, to -5.13 + 4 + 3 = 1.87, and the camera at 0 is pushed
    // there at once, without a frame.
    RunLua("map:AddMoveRangeX(V2(4, 0), false) map:AddMoveRangeX(V2(3, 1), true)");
    EXPECT_AT(X(), -5.13f + 7);
    // InitCamera drops the offset added with false and keeps the one added with true, so the limit
    // is -5.13 + 3 = -2.13.
    RunLua("map:InitCamera() map:StopTo(V3(-99, 0, 3), 0, nil)");
    EXPECT_THAT(Position(), IsNear(Vector3(-5.13f + 3, 0, -10)));
}

TEST_F(SceneCamera, FollowsTheFingerAndTheMouseAlongItsAxes) {
    Press(300, 500);
    // 100 pixels left give 1 unit right; 400 pixels up would give 4 units down, but y stops at its
    // limit of -1.32.
    Drag(200, 900);
    EXPECT_THAT(Position(), IsNear(Vector3(1, -1.32f, -10)));
    RunLua("assert(map:IsTouchMoving())");
    Release(200, 900);
    Frames(70);

    // Type 1 follows x alone: 50 pixels at rate 2 add 1 unit, while the 100 pixels on y change
    // nothing.
    RunLua("assert(not map:IsTouchMoving()) map.touchMoveType, map.touchMoveRate = 1, 2");
    InputFeed::MouseMove({300, 500});
    InputFeed::MouseButton(MouseButton::Left, true);
    InputFeed::MouseMove({250, 400});
    Frames(2);
    EXPECT_THAT(Position(), IsNear(Vector3(2, -1.32f, -10)));
}

TEST_F(SceneCamera, TheBorderDampsADragAndSpringsBack) {
    RunLua(R"(
        map.touchInertiaDrag, map.reboundOffset, map.reboundBlock, map.reboundSpeed = true, V2(1, 0), 2, 2
        map.mInitPos = V3(4.1, 0, -10)
        map:InitCamera())");
    Press(300);
    Drag(290);
    // An offset of 1 puts the soft border at 5.13 - 1 = 4.13. The step from 4.1 to 4.2 would cross
    // it, so it is scaled by the distance to a limit over reboundBlock: 0.1 * 9.23 / 2 = 0.4615,
    // which gives 4.5615.
    const float crossed = 4.1f + 0.1f * (4.1f + 5.13f) / 2;
    EXPECT_AT(X(), crossed) << "measured from the far side, so amplified";
    Drag(280);
    // Now past the border, the camera has 0.5685 left to the hard limit, so the same 10 pixels add
    // about 0.028.
    const float damped = crossed + 0.1f * (5.13f - crossed) / 2;
    EXPECT_AT(X(), damped);

    Release(280);
    RunLua("assert(not map:IsInertiaMoving())");
    // With the release's own frame this makes 15 of the 30 frames that the spring back takes at
    // speed 2. It eases along a quarter sine, so halfway it has covered sin(45°), about 0.71.
    Frames(14);
    EXPECT_AT(X(), Lerp(damped, 4.13f, std::sin(Pi / 4)));
    Frames(16);
    EXPECT_AT(X(), 4.13f);
}

TEST_F(SceneCamera, AFlickCoastsUntilItEndsOrIsCutShort) {
    Flick();
    Frames(29);
    EXPECT_AT(X(), 0.1f + 0.75f);
    RunLua("assert(map:IsInertiaMoving()) expect(map.CameraPos.x, 0.85, 0.001)");
    Frames(32);
    EXPECT_AT(X(), 1.1f);
    RunLua("assert(not map:IsInertiaMoving())");

    const std::function<void()> interruptions[] = {[this] { Press(0), Release(0); }, [] { InputFeed::Focus(false); }};
    for (const auto& interrupt : interruptions) {
        Flick();
        const float before = X();
        // Either interruption must act before the glide takes another step, since the position is
        // compared exactly.
        interrupt();
        Frames(5);
        EXPECT_EQ(X(), before);
        RunLua("assert(not map:IsInertiaMoving())");
    }
}

TEST_F(SceneCamera, UITakesThePointerButSolidCollidersDoNot) {
    Load(R"({ "name": "Canvas", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.Canvas" } ],
        "children": [ { "name": "Panel", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 400] },
                                                         { "type": "Orvid.UI.Image" } ] } ] })");
    Frames();
    const auto movesCamera = [this](const char* script) {
        RunLua(script);
        const float before = X();
        // x = 300 lies over the 200-pixel panel in the middle of the screen. Releasing where the
        // drag ended adds no glide, so a change in x comes from the drag.
        Press(300), Drag(290), Release(290);
        return X() != before;
    };
    // The steps build on one another: the bare panel blocks the drag, a solid collider on it lets
    // the drag through, making that a trigger blocks again, and with touchColliderNotUI off even a
    // solid one blocks.
    EXPECT_FALSE(movesCamera(""));
    EXPECT_TRUE(movesCamera("solid = Orvid.SceneObject.Find('Panel'):AddComponent(Orvid.BoxCollider2D)"));
    EXPECT_FALSE(movesCamera("solid.isTrigger = true"));
    EXPECT_FALSE(movesCamera("solid.isTrigger, map.touchColliderNotUI = false, false"));

    // The press and the drag are beside the panel and the release is over it, so the controller
    // still counts the touch as moving.
    Press(100), Drag(150), Release(300);
    RunLua("assert(map:IsTouchMoving() and not map:IsInertiaMoving(), 'a release over UI is ignored')");
}

TEST_F(SceneCamera, AMoveRunsOnUnscaledTimeAndPausesUnderTheStaticLock) {
    Time::SetTimeScale(0);
    RunLua("map:MoveTo(V3(4, 9, 5), 1, note'done')");
    Frames(30);
    // The target's y of 9 is cut to 1.32 before easing: 0.75 * 1.32 = 0.99, and 0.75 * 4 = 3.
    EXPECT_THAT(Position(), IsNear(Vector3(3, 0.99f, -10)));
    RunLua("map:LockMoveStatic(true)");
    Frames(40);
    EXPECT_AT(X(), 3);
    RunLua("map:LockMoveStatic(false)");
    // The 40 locked frames don't count: 30 + 31 passes the 60 of the move by one, which leaves
    // room for rounding in the summed time.
    Frames(31);
    EXPECT_EQ(Heard(), "done@4");
}

TEST_F(SceneCamera, AStaticMoveReplacesAnOrdinaryOneAndIgnoresTheStaticLock) {
    int completions = 0;
    RunLua("map:MoveTo(V3(1), 1, note'ordinary')");
    map->GetComponent<Morvane::QvI2DCameraController>()->MoveToStatic({2, 0, 0}, 0.5f, [&] { ++completions; });
    RunLua("map:LockMoveStatic(true)");
    Frames(31);
    EXPECT_EQ(completions, 1);
    RunLua("map:LockMoveStatic(false)");
    // Long enough for the ordinary move to finish if it were still pending behind the static one.
    Frames(70);
    EXPECT_AT(X(), 2);
    EXPECT_EQ(Heard(), "");
}

TEST_F(SceneCamera, OnlyOneMoveRunsAndCompletes) {
    struct Case {
        const char* script;
        bool isPressed;
        float x;
        const char* heard;
    };
    // A later MoveTo silences the earlier one whether either is static (the fourth argument) or
    // instant, and a completion callback may itself start the next move. A press cancels an
    // ordinary move without its callback, but not a static one. StopTo differs: its callbacks get
    // no position, and the replaced 'b' is still heard, after 'c'. ListenLockMove with true last
    // drops a StopTo's callback but lets the move finish. The row that destroys the map has to
    // stay last.
    const Case cases[] = {
        {"map:MoveTo(V3(1), 1, note'a') map:MoveTo(V3(2), 0.5, note'b', true)", false, 2, "b@2"},
        {"map:MoveTo(V3(1), 1, note'a', true) map:MoveTo(V3(2), 0.5, note'b')", false, 2, "b@2"},
        {"map:MoveTo(V3(1), 1, note'a', true) map:MoveTo(V3(2), 0.5, note'b', true)", false, 2, "b@2"},
        {"map:MoveTo(V3(1), 1, note'a') map:MoveTo(V3(2), 0, note'b')", false, 2, "b@2"},
        {"map:MoveTo(V3(1), 0.2, function() map:MoveTo(V3(2), 0.2, note'b') end)", false, 2, "b@2"},
        {"map:MoveTo(V3(1), 1, note'a')", true, 0, ""},
        {"map:MoveTo(V3(1), 1, note'a', true) map:ListenLockMove(false, nil, true)", true, 1, "a@1"},
        {"map:MoveTo(V3(1), 1, note'a') map:StopTo(V3(2), 0.5, note'b') map:StopTo(V3(3), 0.2, note'c')", false, 3,
         "cb"},
        {"map:StopTo(V3(2), 0.5, note'b') map:ListenLockMove(false, nil, true)", false, 2, ""},
        {"map:MoveTo(V3(1), 1, note'a') Orvid.Object.DestroyImmediate(map)", false, 0, ""},
    };
    for (const Case& each : cases) {
        // InitCamera returns the camera to x = 0, so a row doesn't start where the previous one
        // ended.
        RunLua(std::string("heard = '' map:InitCamera() ") + each.script);
        if (each.isPressed) Press(0), Release(0);
        Frames(70);
        EXPECT_AT(X(), each.x) << each.script;
        EXPECT_EQ(Heard(), each.heard) << each.script;
    }
}

TEST_F(SceneCamera, ZoomsFromTheFittedSize) {
    Frames();
    // The scale divides the fitted size: 5.68 / 2 = 2.84. With the easing at 0.75 the size is
    // 3.55.
    RunLua("map:ScaleTo(2, 1 + 1 / 60, note'a')");
    Frames(30);
    EXPECT_AT(camera->orthographicSize, Lerp(5.68f, 2.84f, 0.75f));
    // An instant zoom replaces the running one, and 40 frames would have let 'a' finish if it were
    // still alive.
    RunLua("map:ScaleTo(0.5, 0, note'b')");
    Frames(40);
    RunLua("expect(map:GetOrthographicScale(), 2, 0.001) expect(map:GetOrthographicLess(), 5.68, 0.001)");
    // The divisor applies to the fitted size and not to the current one: 5.68 / 4 = 1.42.
    RunLua("map:ScaleTo(4, 0.001, note'c')");
    Frames();
    EXPECT_AT(camera->orthographicSize, 1.42f);
    EXPECT_EQ(Heard(), "bc");
}

TEST_F(SceneCamera, LocksAreCountedAndPressesUnderThemAreHeard) {
    struct Step {
        const char* script;
        bool moves;
        const char* heard;
    };
    // The steps share one map, so their order matters. The count may drop below zero: in the
    // fourth step it goes -1, 0, 1, 0 and touches work again. InitCamera does not lift LockMove,
    // but ClearLockTouch does. A press is reported while a lock holds, yet not when touch movement
    // is disabled.
    const Step steps[] = {
        {"map:ListenLockMove(true, note'press', false) map:LockTouch() map:LockTouch()", false, "press@300"},
        {"map:UnLockTouch()", false, "press@300"},
        {"map:UnLockTouch()", true, ""},
        {"map:UnLockTouch() map:LockTouch() map:LockTouch() map:UnLockTouch()", true, ""},
        {"map:LockMove(true)", false, "press@300"},
        {"map:EnableTouchMove(false)", false, ""},
        {"map:InitCamera() map:EnableTouchMove(true)", false, "press@300"},
        {"map:ClearLockTouch()", true, ""},
    };
    for (const Step& step : steps) {
        RunLua(std::string("heard = '' ") + step.script);
        const float before = X();
        Press(300), Drag(290), Release(290);
        EXPECT_EQ(X() != before, step.moves) << step.script;
        EXPECT_EQ(Heard(), step.heard) << step.script;
    }

    const float before = X();
    Press(300);
    RunLua("map:LockMove(true)");
    Drag(100);
    RunLua("map:LockMove(false)");
    // The 10 pixels from 100 to 90 count, not the 210 since the press.
    Drag(90);
    EXPECT_AT(X(), before + 0.1f) << "what the finger did under the lock is forgotten";
}

TEST_F(SceneCamera, AMissingCameraOrEventSystemIsAnError) {
    Object::DestroyImmediate(SceneObject::Find("Events"));
    Press(300);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));

    // Both animations are still running when their camera goes; the frames after that must pass
    // without it, while new calls raise an error.
    RunLua("map:MoveTo(V3(1), 0.1, nil) map:ScaleTo(2, 0.1)");
    Object::DestroyImmediate(&camera->Owner());
    Frames(10);
    RunLua(R"(
        assert(not pcall(map.InitCamera, map))
        assert(not pcall(map.MoveTo, map, V3(), 1, nil))
        assert(not pcall(map.ScaleTo, map, 1, 1)))");
}

TEST_F(SceneCamera, TheScalerShowsTheWholeDesign) {
    const auto sizeOn = [this](int width, int height) {
        Screen::SetResolution(width, height, false);
        return Load(
                   R"({ "name": "View", "components": [ { "type": "Orvid.Camera" }, { "type": "Morvane.QvICameraScaler" } ] })")
            .GetComponent<Camera>()
            ->orthographicSize;
    };
    // The larger of the two fits wins: 5.68 against 3.2 / 0.75 = 4.27 here, and 3.2 / 0.5 = 6.4
    // against 5.68 below.
    EXPECT_AT(sizeOn(750, 1000), 5.68f);
    EXPECT_AT(sizeOn(320, 640), 6.4f);
}

}  // namespace
}  // namespace Testing
