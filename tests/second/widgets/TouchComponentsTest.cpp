/*
 * Feeds presses, moves and touches to the touch, zoom and forwarding components and compares the
 * callbacks they make. Callbacks are Lua closures from recorder, which append a line of text to
 * the global table calls; TakeCalls joins those lines and starts a new table. Most tests add a
 * component to the pad or the list that SetUp shows, act on it, then compare one string, so the
 * order of the calls is checked along with their arguments. The screen's centre is (320, 568),
 * which is where the expected points come from.
 */
#include <gtest/gtest.h>

#include "platform/device/InputFeed.h"
#include "platform/ui/controls/ScrollView.h"
#include "second/widgets/HandleTouch.h"
#include "second/widgets/HandleUITopTouch.h"
#include "second/widgets/PinchZoom.h"
#include "second/widgets/PointerForwarders.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using testing::HasSubstr;
using Zelkin::PinchZoom;
using Zelkin::Utility::HandleTouch;
using Zelkin::Utility::HandleUITopTouch;

// A pad of 100 by 100 in the middle of the screen, in a list that scrolls both ways.
constexpr std::string_view Pad = R"({ "name": "List",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [300, 300] }, { "type": "Orvid.UI.Image" },
    { "type": "Orvid.UI.ScrollView", "inertia": false, "movementType": "Unrestricted",
      "content": { "ref": "Map", "type": "Orvid.UI.Rect" } } ],
  "children": [ { "name": "Map", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [600, 600] } ],
    "children": [ { "name": "Pad", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [100, 100] },
      { "type": "Orvid.UI.Image" } ] } ] } ] })";

class TouchComponentsTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // show prints a value with numeric x, y and z as one vector. For a number or a boolean the
        // formatting fails inside pcall, and tostring is used instead, which is why some expected
        // points read "(320,568,0)" and others "322 570". recorder and calls are globals because
        // later chunks of script reach them by name.
        RunLua<void>(R"lua(
            calls = {}
            local function show(v)
                local ok, text = pcall(function() return string.format("(%g,%g,%g)", v.x, v.y, v.z) end)
                return ok and text or tostring(v)
            end
            function recorder(name)
                return function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = show((select(i, ...))) end
                    calls[#calls + 1] = table.concat(parts, " ")
                end
            end)lua");
        list = &Show(Pad);
        pad = SceneObject::Find("List/Map/Pad");
    }

    // The name is pasted between single quotes in Lua source, so it must not contain a quote or a
    // backslash.
    Varnu::LuaFunction Recorder(std::string_view name) {
        return RunLua<Varnu::LuaFunction>(fmt::format("return recorder('{}')", name));
    }

    HandleTouch& AddPad() {
        auto& touch = pad->AddComponent<HandleTouch>();
        touch.SetLuaFunctions(Recorder("began"), Recorder("moved"), Recorder("ended"), Recorder("click"));
        return touch;
    }

    // The closures look up the global calls at each call, so recorders made earlier go on writing
    // to the new table.
    std::string TakeCalls() { return RunLua<std::string>("local s = table.concat(calls, '; '); calls = {}; return s"); }

    Vector2 ContentPosition() { return list->GetComponent<UI::ScrollView>()->m_Content->AnchoredPosition(); }

    // Both are set by SetUp and point into the scene it shows; they don't own the objects.
    SceneObject* list = nullptr;
    SceneObject* pad = nullptr;
};

// The bound applies to each axis and not to the distance: (2, 2) is about 2.83 long and still a
// click, while (2.5, 0) is shorter and a drag. The move is reported in either case; just the last
// call differs, click or ended.
TEST_F(TouchComponentsTest, AMoveOfTwoPixelsIsStillAClickAndMoreIsADrag) {
    AddPad();
    const struct {
        Vector2 move;
        std::string_view calls;
    } cases[] = {
        {{2, 2}, "began (320,568,0); moved 322 570; click (322,570,0) true"},
        {{2.5f, 0}, "began (320,568,0); moved 322.5 568; ended (322.5,568,0) true"},
        {{0, -3}, "began (320,568,0); moved 320 565; ended (320,565,0) true"},
    };
    for (const auto& c : cases) {
        Press(Centre);
        MoveTo(Centre + c.move);
        Release();
        EXPECT_EQ(TakeCalls(), c.calls) << c.move.x << ", " << c.move.y;
    }
}

TEST_F(TouchComponentsTest, AViewWiresThePadsAndTheWatcherFromItsScript) {
    // pad is left global so that the later check can read its OnTouch; the other names are local
    // to this chunk.
    RunLua(R"(
        local find = Orvid.SceneObject.Find
        local view = find("List"):AddComponent(Varnu.FindType("Zelkin.LuaBehaviour"))
        view:AddHandleUIInputEvent(find("List/Map/Pad"), recorder("began"), recorder("moved"), recorder("ended"),
                                   recorder("click"))
        view:AddHandleUITopTouchEvent(find("List"), recorder("top"), recorder("up"), recorder("hold"))
        pad = find("List/Map/Pad"):GetComponent(Varnu.FindType("Zelkin.Utility.HandleTouch")))");
    Click(Centre + Vector2(0, 10));
    EXPECT_EQ(TakeCalls(), "began (320,578,0); top 320 578; click (320,578,0) true; up 320 578");
    EXPECT_FALSE(RunLua<bool>("return pad.OnTouch"));
}

TEST_F(TouchComponentsTest, APressOutsideThePadOrWhileIgnoredReportsNothing) {
    HandleTouch& touch = AddPad();
    // The pad reaches 50 from the centre, so 80 to the right misses it but still lands on the
    // list, which reaches 150.
    Click(Centre + Vector2(80, 0));
    EXPECT_EQ(TakeCalls(), "");

    // Ignoring doesn't hold back the press itself: began is reported and OnTouch set. The release
    // goes unheeded, so neither click nor ended follows and OnTouch stays true.
    touch.SetIgnoreTouchEvent(true);
    Click(Centre);
    EXPECT_EQ(TakeCalls(), "began (320,568,0)");
    EXPECT_TRUE(touch.OnTouch());
}

// With two fingers down, moved carries a single number, the distance between them: 120 once the
// second finger has gone from 100 to 120. The end has no point and no hit flag, unlike the end of
// a drag.
TEST_F(TouchComponentsTest, TwoFingersReportTheirDistanceAndEndWithoutAClick) {
    AddPad();
    Touch(0, TouchPhase::Began, Centre);
    Touch(1, TouchPhase::Began, Centre + Vector2(100, 0));
    Touch(1, TouchPhase::Moved, Centre + Vector2(120, 0));
    InputFeed::Touch(0, TouchPhase::Ended, Centre);
    Touch(1, TouchPhase::Ended, Centre + Vector2(120, 0));
    EXPECT_EQ(TakeCalls(), "began (320,568,0); moved 120; ended");
}

TEST_F(TouchComponentsTest, ATouchThatVanishesEndsWithoutArguments) {
    HandleTouch& touch = AddPad();
    Press(Centre);
    // The button is let go and the frame of its release passes unseen by the pad.
    touch.SetIgnoreTouchEvent(true);
    // The release falls while the pad ignores touches, so OnTouch is still set when it listens
    // again. The next frame finds no touch to go with it and reports ended with no point.
    Release();
    touch.SetIgnoreTouchEvent(false);
    Frames();
    EXPECT_EQ(TakeCalls(), "began (320,568,0); ended");
    EXPECT_FALSE(touch.OnTouch());
}

TEST_F(TouchComponentsTest, TheEndIsCastFromTheTaggedCameraIntoTheTargetsSpace) {
    HandleTouch& touch = AddPad();
    // A camera of one unit for each pixel looking at a box of 20 in the middle, its near face at z = -0.5.
    AddPixelCamera().Owner().tag = "MapCamera";
    // The box's centre lies at (300 + 20, 500 + 68), the middle of the screen, and it covers 310
    // to 330 across. A click at (322, 570) hits the near face, and taking away the object's
    // position gives (22, 70, -0.5).
    SceneObject& ground = Load(R"({ "name": "Ground", "components": [
        { "type": "Orvid.BoxCollider", "center": [20, 68, 0], "size": [20, 20, 1] } ] })");
    ground.GetTransform().SetPosition(Vector3(300, 500, 0));
    touch.SetCameraTagAndTarget("MapCamera", &ground.GetTransform());
    Click(Centre + Vector2(2, 2));
    EXPECT_EQ(TakeCalls(), "began (322,570,0); click (22,70,-0.5) true");
    // 30 to the right is still on the pad, but x = 350 is past the box's edge at 330. The ray
    // misses, and the click reports a zero point with false. The began call keeps the screen
    // position, since only the end is cast.
    Click(Centre + Vector2(30, 0));
    EXPECT_EQ(TakeCalls(), "began (350,568,0); click (0,0,0) false");

    // With no camera of that tag the click is reported like a miss, not as an error.
    touch.SetCameraTagAndTarget("Nowhere", &ground.GetTransform());
    Click(Centre);
    EXPECT_EQ(TakeCalls(), "began (320,568,0); click (0,0,0) false");

    // A hit with no target to take it is the frame's error, and the pad goes on.
    touch.SetCameraTagAndTarget("MapCamera", nullptr);
    // The error comes before the click callback, so that call is lost, yet OnTouch must be cleared
    // or the pad would stay stuck in its touch.
    Click(Centre);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("target is missing")));
    Frames();
    EXPECT_EQ(TakeCalls(), "began (320,568,0)");
    EXPECT_FALSE(touch.OnTouch());
    touch.SetCameraTagAndTarget("", nullptr);
    Click(Centre);
    EXPECT_EQ(TakeCalls(), "began (320,568,0); click (320,568,0) true");
}

// The first drag, made before the pad has any component, proves that the list does scroll. Its end
// position is then the mark that the second drag must not move. HandleTouch still has to report
// that second drag, so the forwarder may not swallow it for its neighbours.
TEST_F(TouchComponentsTest, TheDragForwarderKeepsDragsFromTheListAbove) {
    Drag(Centre, Centre + Vector2(40, 0));
    const Vector2 scrolled = ContentPosition();
    EXPECT_GT(scrolled.x, 20);

    AddPad();
    pad->AddComponent(Require(ClassInfo::Find("Zelkin.Utility.HandleDrag")));
    Drag(Centre, Centre + Vector2(40, 0));
    EXPECT_EQ(ContentPosition(), scrolled);
    EXPECT_TRUE(TakeCalls().ends_with("ended (360,568,0) true"));
}

TEST_F(TouchComponentsTest, TheTopWatcherSeesEveryTouchAndRepeatsTheHold) {
    for (const float holdTime : {2.0f, 0.0f}) {
        auto& watcher = list->AddComponent<HandleUITopTouch>();
        watcher.holdTime = holdTime;
        watcher.SetLuaFunctions(Recorder("began"), Recorder("ended"), Recorder("hold"));
        // The point lies far outside the list the watcher sits on, which spans 170 to 470 across,
        // so the watcher isn't bound to its own area.
        Touch(0, TouchPhase::Began, {10, 20});
        // Two seconds reach the hold time, and the six frames after that give about one hold each,
        // hence 5 to 7 below. A hold time of 0 turns the hold off instead of firing at once.
        Frames(static_cast<int>(2 / Step) + 6);
        const int holds =
            RunLua<int>("local n = 0; for _, c in ipairs(calls) do if c:find('hold') then n = n + 1 end end return n");
        Touch(0, TouchPhase::Ended, {10, 20});
        const std::string calls = TakeCalls();
        EXPECT_TRUE(calls.starts_with("began 10 20")) << calls;
        EXPECT_TRUE(calls.ends_with("ended 10 20")) << calls;
        if (holdTime > 0) {
            EXPECT_GE(holds, 5);
            EXPECT_LE(holds, 7);
        } else {
            EXPECT_EQ(holds, 0);
        }
        EXPECT_EQ(watcher.holdLast, 0);
        // Removed at once, or the next round would have two watchers recording the same touch.
        Object::DestroyImmediate(&watcher);
    }
}

TEST_F(TouchComponentsTest, ZoomStretchesPastTheLimitsWithResistance) {
    auto& zoom = pad->AddComponent<PinchZoom>();
    const struct {
        float scale, prevDist, curDist, expected, min = 0.5f, max = 1;
    } cases[] = {
        {1, 0, 10, 1 + 0.06f * 10 * 0.01f},  // at max: the step shrinks to 3 × off.y
        {0.8f, 10, 0, 0.8f - 10 * 0.01f},    // inside the limits: the full step
        {1, 0, 1000, 1.05f},                 // never past max + off.x
        {0.5f, 1000, 0, 0.48f},              // never below min − off.y
        {0.8f, 0, 1, 0.98f, 1, 0.5f},        // limits crossed by a script: the lower one holds
    };
    for (const auto& c : cases) {
        zoom.scale = c.scale;
        zoom.min = c.min;
        zoom.max = c.max;
        zoom.zoom(c.prevDist, c.curDist);
        EXPECT_FLOAT_EQ(zoom.scale, c.expected) << c.scale << " " << c.curDist - c.prevDist;
    }
}

TEST_F(TouchComponentsTest, APinchScalesTheMapStopsTheListAndSpringsBack) {
    SceneObject& map = *SceneObject::Find("List/Map");
    auto& zoom = map.AddComponent<PinchZoom>();
    zoom.luaOnValueChanged = Recorder("scale");
    // The first frame reports the starting scale; taking it here keeps it apart from the pinch.
    Frames();
    EXPECT_EQ(TakeCalls(), "scale 1");

    Touch(0, TouchPhase::Began, Centre - Vector2(50, 0));
    Touch(1, TouchPhase::Began, Centre + Vector2(50, 0));
    // The fingers go from 100 to 110 apart, a change of 10 at the maximum scale, so the result is
    // the same 1.006 as in the first row of the zoom test.
    Touch(1, TouchPhase::Moved, Centre + Vector2(60, 0));
    EXPECT_TRUE(zoom.zooming());
    EXPECT_FLOAT_EQ(zoom.scale, 1 + 0.06f * 10 * 0.01f);
    EXPECT_FLOAT_EQ(map.GetTransform().LocalScale().x, zoom.scale);
    InputFeed::Touch(0, TouchPhase::Ended, Centre - Vector2(50, 0));
    Touch(1, TouchPhase::Ended, Centre + Vector2(60, 0));
    Frames(600);
    EXPECT_FALSE(zoom.zooming());
    EXPECT_NEAR(zoom.scale, 1, 1e-4f);

    const auto* view = list->GetComponent<UI::ScrollView>();
    // The list's scrolling is still off on both axes here, long after the fingers lifted and the
    // scale settled.
    EXPECT_FALSE(view->m_Horizontal || view->m_Vertical);
}

// b is added after a and so takes the pinch while a keeps its scale. Disabling b passes the turn
// back to a and leaves one zoom in the shared count.
TEST_F(TouchComponentsTest, OnlyTheLatestEnabledZoomActs) {
    auto& a = pad->AddComponent<PinchZoom>();
    auto& b = SceneObject::Find("List/Map")->AddComponent<PinchZoom>();
    // Each starts by telling its listener its scale, the one that waits its turn too.
    a.luaOnValueChanged = Recorder("a");
    b.luaOnValueChanged = Recorder("b");
    pad->GetTransform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    Frames();
    EXPECT_EQ(TakeCalls(), "a 1; b 1");
    // prevScale is taken from the transform, 0.8, although the scale told to the listener is 1.
    EXPECT_FLOAT_EQ(a.prevScale, 0.8f);
    // The fingers close from 100 to 90 apart, so the zoom that acts must shrink.
    const auto pinch = [this] {
        Touch(0, TouchPhase::Began, Centre - Vector2(50, 0));
        Touch(1, TouchPhase::Began, Centre + Vector2(50, 0));
        Touch(1, TouchPhase::Moved, Centre + Vector2(40, 0));
        InputFeed::Touch(0, TouchPhase::Ended, Centre - Vector2(50, 0));
        Touch(1, TouchPhase::Ended, Centre + Vector2(40, 0));
    };
    for (PinchZoom* zoom : {&a, &b}) zoom->autoScale = false;
    pinch();
    EXPECT_FLOAT_EQ(a.scale, 1);
    EXPECT_LT(b.scale, 1);

    b.SetEnabled(false);
    pinch();
    EXPECT_LT(a.scale, 1);
    EXPECT_EQ(PinchZoom::count, 1);
}

// Three components on one object hear the same pointer events, and within each event they report
// in the order they were added: map, canvas, then trigger. The number after the map's point, or
// before the canvas's, is the kind of event: 0 for the press, 1 for a drag step, 2 for the release
// and 3 for the click, which the minimap does not report.
TEST_F(TouchComponentsTest, TheForwardersReportPointsOnTheirPlanes) {
    SceneObject& target = Show(R"({ "name": "Minimap", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [200, 200] }, { "type": "Orvid.UI.Image" } ] })");
    auto& minimap = target.AddComponent<Zelkin::MinimapInput>();
    minimap.map = target.GetTransform();
    minimap.onPointerEvent = Recorder("map");
    auto& handler = target.AddComponent<InputHandler>();
    handler.onPointerEvent = Recorder("canvas");
    auto& trigger = target.AddComponent<EventTriggerHandler>();
    trigger.SetLuaTouchFunc(Recorder("down"), Recorder("click"));
    Frames();

    // The minimap follows the press position moved by each step of the drag, here from (10, 0) to (40, 0).
    Press(Centre + Vector2(10, 0));
    // Three steps cover 30 pixels, so each drag call carries a delta of 10.
    MoveTo(Centre + Vector2(40, 0), 3);
    Release();
    EXPECT_EQ(TakeCalls(),
              "map (10,0,0) 0; canvas 0 (330,568,0) (0.00, 0.00); down; "
              "map (20,0,0) 1; canvas 1 (340,568,0) (10.00, 0.00); map (30,0,0) 1; canvas 1 (350,568,0) (10.00, 0.00); "
              "map (40,0,0) 1; canvas 1 (360,568,0) (10.00, 0.00); "
              "map (40,0,0) 2; canvas 2 (360,568,0) (0.00, 0.00); canvas 3 (360,568,0) (0.00, 0.00); click");

    // Without a map the minimap stays silent.
    minimap.map = nullptr;
    Click(Centre);
    EXPECT_EQ(TakeCalls(), "canvas 0 (320,568,0) (0.00, 0.00); down; canvas 2 (320,568,0) (0.00, 0.00); "
                           "canvas 3 (320,568,0) (0.00, 0.00); click");
}

}  // namespace
}  // namespace Testing
