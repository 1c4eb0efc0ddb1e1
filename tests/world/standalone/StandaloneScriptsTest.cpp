#include "core/QvBezier.h"
#include "platform/device/InputFeed.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/ScreenTest.h"
#include "world/standalone/CameraSetting.h"
#include "world/standalone/LineDrawer.h"
#include "world/standalone/LineRenderCtrl2.h"
#include "world/standalone/MapSetting.h"
#include "world/standalone/MoveCamera.h"
#include "world/standalone/MoveMap.h"

namespace Testing {
namespace {

using namespace Orvid;

// A camera at 0.01 units a pixel on the 640 by 1136 screen: 100 pixels are a unit, and the view is 6.4 units wide.
class StandaloneScripts : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddScaledCamera(0.01f);
    }
    static float X(const char* path) { return SceneObject::Find(path)->GetTransform().Position().x; }
    // A finger goes down and then moves left by `pixels` a frame for `frames` frames, staying down after.
    void SwipeLeft(float pixels, int frames) {
        Vector2 at(320, 568);
        InputFeed::Touch(0, TouchPhase::Began, at);
        Frames();
        for (int frame = 0; frame < frames; ++frame) {
            at.x -= pixels;
            InputFeed::Touch(0, TouchPhase::Moved, at);
            Frames();
        }
    }
};

TEST_F(StandaloneScripts, TheCurvedLineFollowsItsMovingEndsPointByPoint) {
    Load(R"({ "name": "Rig", "children": [
        { "name": "A", "components": [ { "type": "Orvid.Transform", "localPosition": [-2, 0, 0] } ] },
        { "name": "B", "components": [ { "type": "Orvid.Transform", "localPosition": [3, 1, 0] } ] },
        { "name": "Top", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 4, 0] } ] },
        { "name": "Line", "components": [ { "type": "Orvid.LineRenderer" },
          { "type": "LineRenderCtrl2", "startPoint": { "ref": "A", "type": "Orvid.Transform" },
            "endPoint": { "ref": "B", "type": "Orvid.Transform" },
            "rotPoint": { "ref": "Top", "type": "Orvid.Transform" }, "nodeCount": 8 } ] } ] })");
    const LineRenderer& line = *SceneObject::Find("Rig/Line")->GetComponent<LineRenderer>();
    EXPECT_EQ(line.PositionCount(), 9) << "sized when it wakes";
    const auto expectOnCurve = [&](Vector3 start, Vector3 top, Vector3 end) {
        ASSERT_EQ(line.PositionCount(), 9);
        for (int i = 0; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8;
            const Vector3 bezier = (1 - t) * (1 - t) * start + 2 * t * (1 - t) * top + t * t * end;
            EXPECT_LT(Vector3::Distance(line.GetPosition(i), bezier), 1e-5f) << i;
        }
    };
    Frames();
    expectOnCurve({-2, 0, 0}, {0, 4, 0}, {3, 1, 0});

    SceneObject::Find("Rig/B")->GetTransform().SetLocalPosition({5, -1, 2});
    SceneObject::Find("Rig/Top")->GetTransform().SetLocalPosition({1, 2, 0});
    Frames();
    expectOnCurve({-2, 0, 0}, {1, 2, 0}, {5, -1, 2});

    // Without a control point the line is straight; the Bézier with its control point in the middle is too.
    SceneObject::Find("Rig/Line")->GetComponent<LineRenderCtrl2>()->rotPoint = nullptr;
    Frames();
    expectOnCurve({-2, 0, 0}, {1.5f, -0.5f, 1}, {5, -1, 2});
}

TEST_F(StandaloneScripts, TheMapCameraDragsCoastsAndStopsAtTheMapsEdge) {
    // center 3.2 and width_c 6.4: the camera may go from -1.6 to 1.6.
    Load(R"({ "name": "Map", "components": [ { "type": "MapSetting", "width": 1280, "height": 999 } ] })");
    Frames();
    const MapSetting& map = *SceneObject::Find("Map")->GetComponent<MapSetting>();
    EXPECT_FLOAT_EQ(map.center, 3.2f);
    EXPECT_FLOAT_EQ(map.width_c, 6.4f);
    EXPECT_TRUE(map.isMove);
    EXPECT_EQ(map.limit, 2);

    // 100 pixels left is a unit; the camera goes the other way, and the speed loses 5/60 a frame after each step.
    SwipeLeft(50, 1);
    EXPECT_NEAR(X("Camera"), 0.5f, 1e-5f);
    EXPECT_NEAR(map.speed.x, -0.5f + 5.0f / 60, 1e-5f);
    Frames();
    EXPECT_NEAR(X("Camera"), 0.5f + 0.5f - 5.0f / 60, 1e-5f) << "coasting";
    Frames(3);
    EXPECT_NEAR(X("Camera"), 1.6f, 1e-5f) << "clamped at the edge";
    InputFeed::Touch(0, TouchPhase::Ended, {0, 0});
    Frames(10);
    EXPECT_EQ(map.speed, Vector3());
    EXPECT_NEAR(X("Camera"), 1.6f, 1e-5f);
}

TEST_F(StandaloneScripts, TheMapCameraSpringsBackFasterEachFrame) {
    Load(R"({ "name": "Map", "components": [ { "type": "MapSetting", "width": 1280, "springback": true,
        "distance": 60 } ] })");
    Camera::Main()->GetTransform().SetPosition({4, 0, 0});
    // A frame's pull is distance / 60 = 1 unit times `time`, which grows while it pulls.
    for (const float expected : {3.0f, 1.6f, 1.6f}) {
        Frames();
        EXPECT_NEAR(X("Camera"), expected, 1e-5f);
    }
    EXPECT_EQ(SceneObject::Find("Map")->GetComponent<MapSetting>()->time, 1);
}

TEST_F(StandaloneScripts, AMapNoWiderThanTheViewNeverMoves) {
    Load(R"({ "name": "Map", "components": [ { "type": "MapSetting", "width": 640 } ] })");
    SwipeLeft(50, 4);
    EXPECT_FALSE(SceneObject::Find("Map")->GetComponent<MapSetting>()->isMove);
    EXPECT_EQ(X("Camera"), 0);
}

TEST_F(StandaloneScripts, TheDragCameraMeasuresTheBackgroundItIsGivenAndRefusesToCrossItsEdge) {
    for (const bool isGiven : {true, false}) {
        SCOPED_TRACE(isGiven ? "given in the scene" : "found by name");
        Restart();
        AddScaledCamera(0.01f);
        // A background 20 units wide: the view's half-width 3.2 keeps the rig within ±6.8.
        Load(fmt::format(R"({{ "name": "Root", "children": [
            {{ "name": "{}", "components": [ {{ "type": "Orvid.SpriteRenderer" }} ] }},
            {{ "name": "Rig", "components": [ {{ "type": "MoveCamera"{} }} ] }} ] }})",
                         isGiven ? "Back" : "bg", isGiven ? R"(, "obj": { "ref": "Back" })" : ""));
        SceneObject::Find(isGiven ? "Root/Back" : "Root/bg")->GetComponent<SpriteRenderer>()->sprite =
            SolidSprite(White, 20, 1);
        Frames();
        const MoveCamera& rig = *SceneObject::Find("Root/Rig")->GetComponent<MoveCamera>();
        EXPECT_EQ(rig.center, 20);
        EXPECT_FLOAT_EQ(rig.width, 3.2f);

        SwipeLeft(200, 3);
        EXPECT_NEAR(X("Root/Rig"), 6, 1e-4f);
        // The next step, 2 - 1/60, would pass 6.8: the rig stays where it is while the speed runs down.
        Frames();
        EXPECT_NEAR(X("Root/Rig"), 6, 1e-4f);
        EXPECT_NEAR(rig.speed.x, -2 + 2.0f / 60, 1e-4f);
    }
}

TEST_F(StandaloneScripts, ThePieceScrollerPutsEachPieceThatLeavesAfterTheOneBeforeIt) {
    Load(R"({ "name": "Row", "components": [ { "type": "MoveMap", "isBg": true, "speed": 1, "num": 3 } ],
        "children": [
          { "name": "Bg1", "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": 5 } ] },
          { "name": "Bg2", "components": [ { "type": "Orvid.Transform", "localPosition": [10, 0, 0] },
                                           { "type": "Orvid.SpriteRenderer" } ] },
          { "name": "Bg3", "components": [ { "type": "Orvid.Transform", "localPosition": [20, 0, 0] },
                                           { "type": "Orvid.SpriteRenderer" } ] } ] })");
    for (const char* piece : {"Row/Bg1", "Row/Bg2", "Row/Bg3"})
        SceneObject::Find(piece)->GetComponent<SpriteRenderer>()->sprite = SolidSprite(White, 10, 1);
    Frames(11);
    EXPECT_EQ(SceneObject::Find("Row")->GetComponent<MoveMap>()->imageWidth, 10);
    EXPECT_EQ(SceneObject::Find("Row/Bg1")->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    EXPECT_EQ(X("Row/Bg1"), -11);
    // Frame 12: the first piece, below -10, goes 10 after the last one, which has not moved yet in this frame.
    Frames();
    EXPECT_EQ(X("Row/Bg1"), 18);
    EXPECT_EQ(X("Row/Bg3"), 8);
    // Frame 22: the second piece goes after the first, which has already moved, and so ends 9 after it.
    Frames(10);
    EXPECT_EQ(X("Row/Bg1"), 8);
    EXPECT_EQ(X("Row/Bg2"), 17);
    EXPECT_EQ(X("Row/Bg3"), -2);
}

TEST_F(StandaloneScripts, TheCameraFitReportsTheSizesAndShowsTwoHundredPixelsAUnit) {
    Load(R"({ "name": "Fit", "components": [ { "type": "CameraSetting" } ] })");
    Frames();
    EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 1136.0f / 200);
    EXPECT_THAT(TakeLog(LogLevel::Info),
                testing::IsSupersetOf(
                    {"----------pixelWidth:640", "----------Screen.height:1136", "----------orthographicSize:5.68"}));
}

using GuideLines = ScreenTest;

TEST_F(GuideLines, AreDrawnBetweenTheirPairsInTheEditorOnly) {
    for (const RuntimePlatform platform : {RuntimePlatform::WindowsEditor, RuntimePlatform::WindowsPlayer}) {
        settings.platform = platform;
        Restart();
        AddPixelCamera();
        Load(R"({ "name": "Guides", "components": [ { "type": "LineDrawer", "m_lineData": {
              "road": [ { "startPoint": { "ref": "A" }, "endPoint": { "ref": "B" } } ] } } ],
            "children": [
              { "name": "A", "components": [ { "type": "Orvid.Transform", "localPosition": [10, 20.5, 0] } ] },
              { "name": "B", "components": [ { "type": "Orvid.Transform", "localPosition": [50, 20.5, 0] } ] } ] })");
        Frames();
        EXPECT_EQ(CountPixels(White), platform == RuntimePlatform::WindowsEditor ? 40 : 0);
    }
}

}  // namespace
}  // namespace Testing
