/*
 * Runs Lua scripts in the headless player to pin down the battle view components: movement,
 * followers, numbers, bars, bubbles and timelines. Drive puts Stage in front of each script, and a
 * check fails by raising, which ends the run with a status other than 0. Expected values follow
 * from the number of frames waited times 0.02 s, so adding or removing a Driver.Frames call shifts
 * the numbers after it. Errors that components log instead of raising do not end the run; the
 * scripts that care about them read Driver.TakeLog.
 */
#include "tests/support/PlayerTest.h"

namespace Testing {
namespace {

// A frame is 0.02 s. The scene camera shows 100 pixels a unit, its origin in the middle of the 640x1136 screen; the UI
// camera's world is the screen's pixels, so a UI object's world position is where it shows.
const std::string Stage = R"(
    V3 = Orvid.Vector3
    function near(actual, expected, what, tolerance)
        tolerance = tolerance or 1e-4
        local ok
        if type(expected) == "number" then
            ok = math.abs(actual - expected) <= tolerance
        else
            ok = (actual - expected).magnitude <= tolerance
        end
        if not ok then error(("%s: %s, not %s"):format(what or "value", tostring(actual), tostring(expected)), 2) end
    end
    function camera(name, x, y, size, depth)
        local object = Orvid.SceneObject(name)
        object.transform.position = V3(x, y, -10)
        local made = object:AddComponent(Orvid.Camera)
        made.orthographic, made.orthographicSize, made.depth = true, size, depth
        return made
    end
    scene = camera("SceneCamera", 0, 0, 5.68, 0)
    ui = camera("UICamera", 320, 568, 568, 1)
    -- Where a point of the scene shows, with the scene camera at (x, y).
    function shown(point, x, y) return V3(320 + (point.x - (x or 0)) * 100, 568 + (point.y - (y or 0)) * 100, 0) end
    function unit(name, x, y)
        local object = Orvid.SceneObject(name)
        object.transform.position = V3(x, y, 0)
        return object
    end
    function errorOf(f, ...)
        local ok, message = pcall(f, ...)
        assert(not ok, "no error")
        return tostring(message)
    end
)";

// The scripts lean on Stage's helpers. near compares numbers by their difference and vectors by
// the length of theirs, within 1e-4 unless told otherwise, and raises at level 2 so that the
// message points at the calling line. shown turns a scene point into a screen point at depth 0:
// (1, 2.5) gives (320 + 100, 568 + 250) = (420, 818), and with the camera at (0.5, -0.5) the point
// (2, 1.5) gives (470, 768). errorOf is for calls that must raise: it fails if they return, and
// otherwise gives the message.
class BattleView : public PlayerTest {
protected:
    // Runs the script on the stage in the player; it fails by raising.
    void Drive(const std::string& script) {
        // Stage and the test's code form one script, so the cameras and helpers exist before the
        // test's first line.
        const ShellResult result = RunHeadless(Driving(Stage + script));
        // The output carries the Lua message, with the label given to near and both values.
        EXPECT_EQ(result.status, 0) << result.output;
    }
};

// Depth is the value given to SetRandZ plus a hundredth of the height the unit has risen, while
// the z of a target or an offset is ignored: at height 0.2 it is 0.5 + 0.002 = 0.502, and at
// height 1 it is 0.51. Ten frames cover 0.2 s of a 1 s move to (2, 1), hence (0.4, 0.2). Paused
// frames do not count, so after the resume 39 frames reach step 49 and the unit still moves; two
// more carry it past the end.
TEST_F(BattleView, AUnitMovesJumpsAndTurnsWithItsDepthTiedToItsHeight) {
    // The jump is a quadratic curve whose second argument is the control point: half way, y = 0.25
    // * 1 + 0.5 * 3 + 0.25 * 1 = 2. The last step there is (0.04, 0.0016), an angle of about 2.3
    // degrees, which the mirrored unit shows as 177.7. The offset (1, -1) moves the landing from
    // (4, 1) to (5, 0), and the next StartMove begins without it. With an elapsed time of -0.5,
    // one frame leaves -0.48 of the way, so the unit stands behind its start at x = 1 + 2 * 0.48.
    Drive(R"(
        local view = unit("Hero", 0, 0):AddComponent(Morvane.BtObjectView)
        view.isPosWorld = true
        view:SetRandZ(0.5)
        view:StartMove(V3(2, 1, 9), 1, 0, 0)
        Driver.Frames(10)
        near(view.viewPosition, V3(0.4, 0.2, 0.502), "a fifth of the way")
        view:TimePause()
        Driver.Frames(5)
        near(view.viewPosition, V3(0.4, 0.2, 0.502), "paused")
        view:TimeResume()
        Driver.Frames(39)
        assert(view:IsMoving())
        -- Fifty steps of 0.02 add up to a hair under a second.
        Driver.Frames(2)
        near(view.viewPosition, V3(2, 1, 0.51), "arrived")
        assert(not view:IsMoving())

        -- A mirrored unit turns the other way, and stays mirrored.
        view.transform.localEulerAngles = V3(0, 180, 0)
        view:EnableAngle(true)
        view:EnableScale(true, 2)
        near(view.transform.localScale, V3(0, 0, 0), "shrunk at once")
        view:StartJump(V3(4, 1, 0), V3(3, 3, 0), 1, 0)
        Driver.Frames(25)
        near(view.viewPosition, V3(3, 2, 0.52), "half way up the arc")
        near(view.transform.localScale, V3(1, 1, 0), "half grown")
        local function arc(t) return V3(2, 1, 0) * (1 - t) ^ 2 + V3(3, 3, 0) * (2 * t * (1 - t)) + V3(4, 1, 0) * t ^ 2 end
        local step = arc(0.5) - arc(0.48)
        local euler = view.transform.localEulerAngles
        assert(euler.y == 180, euler.y)
        near(euler.z, 180 - math.deg(math.atan2(step.y, step.x)), "turned along the last step", 1e-2)
        near(view:GetPoint(1), V3(4, 1, 0), "the path's end")

        -- A shift moves the whole path; stopping at the end lands at the depth of the height.
        view:SetOffsetPos(V3(1, -1, 7))
        Driver.Frames(1)
        near(view.viewPosition, arc(0.52) + V3(1, -1, 0) + V3(0, 0, 0.5 + (arc(0.52).y - 1) * 0.01), "shifted")
        view:StopMove(true)
        near(view.viewPosition, V3(5, 0, 0.5), "landed")

        -- No time lands in the first frame; an elapsed time of the whole is there at once; a negative one is before.
        local cases = { { 0, 0, V3(-1, -2, 0.48) }, { 0.5, 0.5, V3(-1, -2, 0.48) }, { 1, -0.5, nil } }
        for _, case in ipairs(cases) do
            view.viewPosition = V3(1, 0, 0)
            view.transform.localEulerAngles = V3(0, 0, 0)
            view:EnableScale(false, 1)
            view:StartMove(V3(-1, -2, 0), case[1], case[2], 3)
            Driver.Frames(1)
            if case[3] then
                near(view.viewPosition, case[3], "at once")
                near(view.transform.localEulerAngles.z, -135, "turned along its line")
                assert(not view:IsMoving())
            else
                near(view.viewPosition, V3(1 + 2 * 0.48, 0.96, 0.5 + 0.0096), "before the start")
            end
        end
        -- Local positions are the default.
        local child = unit("Child", 0, 0):AddComponent(Morvane.BtObjectView)
        child.transform:SetParent(view.transform, false)
        child.transform.localPosition = V3(0, 0, 0)
        child:StartMove(V3(1, 1, 0), 0, 0, 0)
        Driver.Frames(1)
        near(child.transform.localPosition, V3(1, 1, 0.01), "local")
    )");
}

// The two follow types differ in when they place themselves. A followed transform is placed by
// Init; a fixed point waits for UpdatePos(true), for being enabled or for a camera move, which is
// why the script puts it back to the origin before enabling it again. The z of the offset or point
// is dropped in both. BtHudScale copies the unit's scale only when that changes, so its own (3, 3,
// 3) lasts until the unit becomes 1.5.
TEST_F(BattleView, AHeadUpDisplayStaysOverItsUnitAcrossCameraMoves) {
    // The first pan is combined with a walk, so it alone would not show that a fixed point reacts
    // to the camera each time; the second pan does. Once the unit is destroyed, only the offset is
    // left: (0, 0.5) with the camera at (1, 0) shows at (220, 618). The element then keeps that
    // place through ClearFollow, a camera move and an unknown follow type, so the same expected
    // point is used three times.
    Drive(R"(
        local hero = unit("Hero", 1, 2)
        local function element(name)
            local object = Orvid.SceneObject(name)
            object:AddComponent(Orvid.UI.Rect)
            return object
        end
        local over = element("Over"):AddComponent(Morvane.BtHudFollow)
        over:DoFollowTrans(hero.transform, V3(0, 0.5, 9))
        over:Init(ui, scene)
        near(over.transform.position, shown(V3(1, 2.5, 0)), "placed by Init")
        near(over.mSceneCamerPos, V3(0, 0, -10), "the camera recorded")

        local fixed = element("Fixed"):AddComponent(Morvane.BtHudFollow)
        fixed:DoFollowPos(V3(-1, 1, 5))
        fixed:Init(ui, scene)
        near(fixed.transform.position, V3(0, 0, 0), "a fixed point is not placed by Init")
        fixed:UpdatePos(true)
        near(fixed.transform.position, shown(V3(-1, 1, 0)), "placed when asked")
        fixed.transform.position = V3(0, 0, 0)
        fixed.enabled = false
        fixed.enabled = true
        near(fixed.transform.position, shown(V3(-1, 1, 0)), "placed when enabled")

        local scaler = element("Scaler"):AddComponent(Morvane.BtHudScale)
        scaler.transform.localScale = V3(3, 3, 3)
        scaler:InitSceleTrans(hero.transform)
        Driver.Frames(2)
        near(scaler.transform.localScale, V3(3, 3, 3), "not copied until it changes")

        -- The unit walks and the camera pans: both followers keep up in the same frame.
        hero.transform.position = V3(2, 1, 0)
        hero.transform.localScale = V3(1.5, 1.5, 1)
        scene.transform.position = V3(0.5, -0.5, -10)
        Driver.Frames(1)
        near(over.transform.position, shown(V3(2, 1.5, 0), 0.5, -0.5), "over the moved unit")
        near(fixed.transform.position, shown(V3(-1, 1, 0), 0.5, -0.5), "the fixed point after the pan")
        near(scaler.transform.localScale, V3(1.5, 1.5, 1), "the unit's scale")

        -- Once the camera has left its recorded place, a fixed point follows every pan.
        scene.transform.position = V3(1, 0, -10)
        Driver.Frames(1)
        near(fixed.transform.position, shown(V3(-1, 1, 0), 1, 0), "the second pan")

        -- A unit that is gone counts as the origin; a scaler without its unit does nothing.
        Orvid.Object.Destroy(hero)
        Driver.Frames(2)
        near(over.transform.position, shown(V3(0, 0.5, 0), 1, 0), "over the origin")
        near(scaler.transform.localScale, V3(1.5, 1.5, 1), "left alone")
        over:ClearFollow()
        scene.transform.position = V3(0, 0, -10)
        Driver.Frames(1)
        near(over.transform.position, shown(V3(0, 0.5, 0), 1, 0), "cleared, it stays")
        over:DoFollowTrans(nil, V3(0, 0, 0))
        over.mFollowType = 7
        over:Init(ui, scene)
        near(over.transform.position, shown(V3(0, 0.5, 0), 1, 0), "an unknown type does nothing")
    )");
}

// The first argument of Init is the speed in pixels a second: 25 frames are 0.5 s, so the number
// rises 50. Font size is the starting scale: 1 grows to 1.5 and 2 shrinks to 1.5 in that time,
// while alpha falls from 1 to 0.5. Flags are bits and may be combined. After 260 frames, or 5.2 s,
// free growth would have reached 6.2 and free shrinking -3.2; both stop on the first step past 5
// or 0, so they may overshoot by one step of 0.02.
TEST_F(BattleView, ANumberRisesGrowsOrShrinksAndFades) {
    // In the template "Other" stands before "PureText", so a lookup that took the first text under
    // "BuffText" would leave the checked one unfaded. The second Init of buff passes font type 9
    // and must keep the text that type 3 chose; lost starts with 9 and so has none. TakeLog is
    // called before lost is made to empty the log, so the count of 2 is one error for each of its
    // two frames.
    Drive(R"(
        local template = [[{ "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Morvane.HUD" } ], "children": [
            { "name": "TextHurt", "components": [ { "type": "Morvane.QvUIText", "text": "-12" } ] },
            { "name": "TextCrit", "components": [ { "type": "Morvane.QvUIText" } ] },
            { "name": "TextHeal", "components": [ { "type": "Morvane.QvUIText" } ] },
            { "name": "BuffText", "children": [
                { "name": "Other", "components": [ { "type": "Morvane.QvUIText" } ] },
                { "name": "PureText", "components": [ { "type": "Morvane.QvUIText" } ] } ] } ] }]]
        local function number(fontType, fontSize, flags)
            local hud = Driver.Instantiate(template, "UITouch"):GetComponent(Morvane.HUD)
            hud:Init(100, 1, 0.5, fontType, fontSize, flags)
            return hud, hud.transform:Find("TextHurt"):GetComponent(Morvane.QvUIText),
                hud.transform:Find("BuffText/PureText"):GetComponent(Morvane.QvUIText)
        end
        local Flags = { Enlarge = 2, Reduce = 4, FadeOut = 8 }

        local rising, hurt = number(0, 1, bit.bor(Flags.Enlarge, Flags.FadeOut))
        local still = number(0, 2, Flags.Reduce)
        local start = rising.transform.position
        Driver.Frames(3)
        near(rising.transform.position, start, "not before IsStart")
        rising:IsStart()
        still:IsStart()
        Driver.Frames(25)
        near(rising.transform.position, start + V3(0, 50, 0), "rises along its own up")
        near(rising.transform.localScale, V3(1.5, 1.5, 1), "grows a unit a second")
        near(hurt.color.a, 0.5, "half faded")
        near(still.transform.localScale, V3(1.5, 1.5, 1), "shrinks a unit a second")
        Driver.Frames(25)
        near(hurt.color.a, 0, "gone after a second")
        near(hurt.color.r, 1, "its colour kept")
        Driver.Frames(210)
        local grown, shrunk = rising.transform.localScale.x, still.transform.localScale.x
        assert(grown > 5 and grown <= 5.02, grown)
        assert(shrunk < 0 and shrunk >= -0.02, shrunk)

        -- The buff text is the one under "BuffText"; a font type beyond 3 keeps the text chosen before.
        local buff, _, pure = number(3, 0, Flags.FadeOut)
        buff:Init(100, 1, 0.5, 9, 0, Flags.FadeOut)
        buff:IsStart()
        Driver.Frames(10)
        near(pure.color.a, 0.8, "the buff text fades")
        near(buff.transform.localScale, V3(1, 1, 1), "a font size of 0 keeps the scale")

        -- Its up is its own: turned a quarter to the left, it rises toward the left.
        local turned = number(0, 0, 0)
        turned.transform.localEulerAngles = V3(0, 0, 90)
        local before = turned.transform.position
        turned:IsStart()
        Driver.Frames(5)
        near(turned.transform.position, before + V3(-10, 0, 0), "along its own up")

        -- A fade without any text is an error each frame, not a crash; the number still rises.
        Driver.TakeLog()
        local lost = number(9, 1, Flags.FadeOut)
        local from = lost.transform.position
        lost:IsStart()
        Driver.Frames(2)
        local log = Driver.TakeLog()
        assert(#log == 2 and log[1].level == "error" and log[1].text:find("no text to fade"), log[1] and log[1].text)
        near(lost.transform.position, from + V3(0, 4, 0), "still rises")
    )");
}

// The top bars jump to the new rate and Down closes the gap at tween_speed a second, 3 by default.
// From 1 to 0.4, 16 frames give 1 - 0.6 * 0.96 = 0.424; the 17th would be 1.02 of the way and is
// held to 1, so Down ends on 0.4 exactly. Rates are held to 0 through 1: 7 becomes 1 and -2
// becomes 0. SetBloodRate puts all three bars in place together, but leaves the blue and green
// extras alone.
TEST_F(BattleView, ABarDropsAtOnceAndItsDownBarCatchesUp) {
    // Each @S in the template is replaced by the slider's JSON; gsub also returns a count, which
    // the single local drops. The bar sits 0.8 above its unit, so (-1, 1) shows at (220, 748).
    // Unlike BtHudFollow, it stays where it was when the unit is gone instead of going to the
    // origin. Before Init, UpdateBloodRate raises while SetBloodRate and UpdateBlueBloodRate do
    // nothing. errorOf swallows what it expects, so the log is read at the end to catch errors
    // raised inside a frame.
    Drive(R"(
        local slider = [[{ "type": "Orvid.UI.Slider", "value": 1 }]]
        local template = ([[{ "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Morvane.BloodAnimation" } ],
          "children": [ { "name": "Blood1", "children": [ { "name": "HP", "children": [
            { "name": "Down", "components": [ { "type": "Orvid.UI.Rect" }, @S ] },
            { "name": "UpRed", "components": [ { "type": "Orvid.UI.Rect" }, @S ] },
            { "name": "UpGreen", "components": [ { "type": "Orvid.UI.Rect" }, @S ] } ] } ] },
            { "name": "Extra", "children": [
              { "name": "BlueBg", "active": false, "children": [ { "name": "BlueSlider", "components": [ @S ] } ] },
              { "name": "GreenBg", "active": false, "children": [ { "name": "GreenSlider", "components": [ @S ] } ] } ] } ] }]]):gsub("@S", slider)
        local hero = unit("Hero", -1, 1)
        local function bar(barType)
            local made = Orvid.SceneObject.Find("Hero") and Driver.Instantiate(template, nil):GetComponent(Morvane.BloodAnimation)
            made:Init(barType, hero.transform, ui, scene, V3(0, 0.8, 5))
            return made
        end
        local function value(made, path) return made.transform:Find(path):GetComponent(Orvid.UI.Slider).value end
        local function shows(made, path) return made.transform:Find(path).sceneObject.activeSelf end

        local red, green = bar(1), bar(0)
        -- From the next frame on, each frame waited is one step of a catch-up.
        Driver.Frames(1)
        assert(shows(red, "Blood1/HP/UpRed") and not shows(red, "Blood1/HP/UpGreen"), "a red bar")
        assert(shows(green, "Blood1/HP/UpGreen") and not shows(green, "Blood1/HP/UpRed"), "a green bar")
        near(red.transform.position, shown(V3(-1, 1.8, 0)), "over its unit")

        red:UpdateBloodRate(0.4)
        near(value(red, "Blood1/HP/UpRed"), 0.4, "the top bar at once")
        near(value(red, "Blood1/HP/UpGreen"), 0.4, "the hidden one too")
        near(value(red, "Blood1/HP/Down"), 1, "Down not yet")
        -- Down = 1 + (0.4 - 1) * min(3 * 0.02 * frames, 1)
        for _, case in ipairs { { 5, 0.82 }, { 5, 0.64 }, { 6, 0.424 }, { 1, 0.4 }, { 10, 0.4 } } do
            Driver.Frames(case[1])
            near(value(red, "Blood1/HP/Down"), case[2], "catching up")
        end

        -- Setting the rate ends the catch-up, which would otherwise put 0.4 back.
        red:SetBloodRate(0.9)
        Driver.Frames(5)
        for _, path in ipairs { "Blood1/HP/Down", "Blood1/HP/UpRed", "Blood1/HP/UpGreen" } do
            near(value(red, path), 0.9, path)
        end
        red:SetBloodRate(7)
        near(value(red, "Blood1/HP/Down"), 1, "held to 1")

        -- A slower catch-up, from where Down stands.
        red.tween_speed = 1
        red:UpdateBloodRate(-2)
        near(value(red, "Blood1/HP/UpRed"), 0, "held to 0")
        Driver.Frames(25)
        near(value(red, "Blood1/HP/Down"), 0.5, "half way after half a second")
        Driver.Frames(25)
        near(value(red, "Blood1/HP/Down"), 0, "there after a second")

        -- The extra bars show when set up, and jump.
        red:InitBlueBloodStick(red.transform:Find("Extra"))
        red:InitGreenBloodStick(red.transform:Find("Extra"))
        red:InitBlueBloodStick(nil)
        assert(shows(red, "Extra/BlueBg") and shows(red, "Extra/GreenBg"), "shown")
        red:UpdateBlueBloodRate(0.3)
        red:UpdateGreenBloodRate(1.5)
        near(value(red, "Extra/BlueBg/BlueSlider"), 0.3, "blue at once")
        near(value(red, "Extra/GreenBg/GreenSlider"), 1, "green at once")
        red:SetBloodRate(0.5)
        Driver.Frames(3)
        near(value(red, "Extra/BlueBg/BlueSlider"), 0.3, "blue stays")
        near(value(red, "Blood1/HP/Down"), 0.5, "Down stays")

        -- The bar follows its unit until the unit is gone or cleared.
        hero.transform.position = V3(1, -1, 0)
        Driver.Frames(1)
        near(red.transform.position, shown(V3(1, -0.2, 0)), "followed")
        Orvid.Object.Destroy(hero)
        Driver.Frames(2)
        near(red.transform.position, shown(V3(1, -0.2, 0)), "stays when the unit is gone")

        -- A bar that was never set up, or whose template is wrong, raises.
        local bare = Driver.Instantiate(template, nil):GetComponent(Morvane.BloodAnimation)
        assert(errorOf(bare.UpdateBloodRate, bare, 0.5):find("Init it first"))
        bare:UpdateBlueBloodRate(0.5)
        bare:SetBloodRate(0.5)
        local wrong = Orvid.SceneObject("Wrong"):AddComponent(Morvane.BloodAnimation)
        assert(errorOf(wrong.Init, wrong, 1, nil, ui, scene, V3(0, 0, 0)):find("Blood1/HP"))
        assert(errorOf(wrong.InitBlueBloodStick, wrong, wrong.transform):find("BlueBg"))
        Driver.Frames(1)
        for _, entry in ipairs(Driver.TakeLog()) do assert(entry.level ~= "error", entry.text) end
    )");
}

// The bubble is 260 wide and keeps 20 pixels from the window's sides, so its middle stays between
// 20 + 130 = 150 and 640 - 150 = 490. What the bubble is pushed by, the pointer moves back: at
// unit x -2.5 the unit shows at 70, the bubble stops at 150 and the pointer goes from 115 to 115 -
// 80 = 35. At -3.2 the push is 150, and -35 is held to the lower limit 14; at 3 the push is 130
// the other way, and 245 is held to 224.
TEST_F(BattleView, ABubbleStaysOverItsUnitInsideTheWindow) {
    // The pointer's height of 20 is added after the bubble is held inside the window. At unit
    // height 5.4 the point shows at 568 + 640 = 1208, is held to 1136 - 50 - 20 = 1066, and then
    // raised to 1086. With mWithinWin off, nothing pushes the bubble, so the pointer stays at 115,
    // which the new limits of 100 to 130 allow.
    Drive(R"(
        local template = [[{ "name": "Bubble", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [260, 100] },
            { "type": "Morvane.BubbleAnimation" } ], "children": [ { "name": "angleRoot", "children": [
              { "name": "angle", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [30, 20],
                "anchoredPosition": [0, -60] } ] } ] } ] }]]
        local hero = unit("Hero", 0, 0)
        local bubble = Driver.Instantiate(template, nil):GetComponent(Morvane.BubbleAnimation)
        bubble:Init(hero.transform, ui, scene, V3(0, 1, 3))
        local pointer = bubble.mAngle
        near(bubble.mAngleDefaultPos, V3(0, -60, 0), "the pointer's place at set-up")
        -- Raised by the pointer's height; the pointer at the middle less its inset.
        near(bubble.transform.position, shown(V3(0, 1, 0)) + V3(0, 20, 0), "over the unit")
        near(pointer.localPosition, V3(115, -60, 0), "the pointer in the middle")

        -- Near an edge the bubble is kept 20 pixels inside, and its pointer slides back toward the unit, within limits.
        -- x on the screen: 320 + 100 * unit x; the bubble keeps its middle within [150, 490].
        local cases = { { -2.5, 150, 35 }, { -3.2, 150, 14 }, { 2.4, 490, 185 }, { 3, 490, 224 }, { 0.5, 370, 115 } }
        for _, case in ipairs(cases) do
            hero.transform.position = V3(case[1], 0, 0)
            Driver.Frames(1)
            near(bubble.transform.position.x, case[2], "the bubble at unit x " .. case[1])
            near(pointer.localPosition.x, case[3], "the pointer at unit x " .. case[1])
        end
        hero.transform.position = V3(0, 5.4, 0)
        Driver.Frames(1)
        near(bubble.transform.position.y, 1136 - 70 + 20, "kept below the top")

        bubble.mWithinWin, bubble.mAngleMin, bubble.mAngleMax = false, 100, 130
        hero.transform.position = V3(-2.5, 0, 0)
        Driver.Frames(1)
        near(bubble.transform.position, shown(V3(-2.5, 1, 0)) + V3(0, 20, 0), "free to leave the window")
        near(pointer.localPosition.x, 115, "within the new limits")

        Orvid.Object.Destroy(hero)
        Driver.Frames(2)
        near(bubble.transform.position, shown(V3(-2.5, 1, 0)) + V3(0, 20, 0), "left where it was")
        local bare = Orvid.SceneObject("Bare")
        bare:AddComponent(Orvid.UI.Rect)
        local lost = bare:AddComponent(Morvane.BubbleAnimation)
        assert(errorOf(lost.Init, lost, nil, ui, scene, V3(0, 0, 0)):find("angleRoot/angle"))
        Orvid.Object.Destroy(bare)
        Driver.Frames(1)
    )");
}

// Passing true to AddPathPoint starts the path anew, so (9, 9, 9) is dropped and (1, 0, 0) becomes
// the first point. At speed 5 a frame covers 0.1. PauseMove takes whether to move, not whether to
// pause: false halts and true goes on. Steps are taken in the plane, and a point's depth is
// adopted only on arrival, so z is still 0 just after the corner and 0.5 at the second point.
// GetCurrentIndex counts the points reached, and a later StartPathMove goes on from there.
TEST_F(BattleView, AWalkerPausesInItsOwnSenseAndAMoverTakesItsTime) {
    // The mover's speed is its distance over its time: (3, 4) is 5 away, so ten frames at 5 a
    // second cover 1 unit and give (0.6, 0.8). Its depth is then overwritten by its height,
    // whatever the z of the end point, while pointEnd keeps the z it was given. A time of 0, a
    // negative one and 0 / 0, which is not a number, all land in one frame. The last Init starts
    // on its end point, where there is no direction to move in, and must still set the depth.
    Drive(R"(
        local walker = unit("Walker", 0, 0):AddComponent(Morvane.TimeCopyObjectView)
        assert(errorOf(walker.StartPathMove, walker, 5):find("at least one point"))
        assert(not walker:IsMoving(), "an empty path starts nothing")
        walker:AddPathPoint(V3(9, 9, 9), false)
        walker:AddPathPoint(V3(1, 0, 0), true)
        walker:AddPathPoint(V3(1, 1, 0.5), false)
        walker:AddPathPoint(V3(0, 1, 0), false)
        walker:StartPathMove(5)
        Driver.Frames(5)
        near(walker.transform.localPosition, V3(0.5, 0, 0), "a tenth a frame")
        walker:PauseMove(false)
        Driver.Frames(5)
        near(walker.transform.localPosition, V3(0.5, 0, 0), "PauseMove(false) halts")
        walker:PauseMove(true)
        Driver.Frames(6)
        assert(walker:GetCurrentIndex() == 1, "reached the first point")
        near(walker.transform.localPosition, V3(1, 0.1, 0), "turned the corner")
        walker:StopMoveNext(true)
        Driver.Frames(20)
        assert(not walker:IsMoving() and walker:GetCurrentIndex() == 2, "stopped at the next point")
        near(walker.transform.localPosition, V3(1, 1, 0.5), "snapped to it")
        walker:StopMoveNext(false)
        walker:StartPathMove(50)
        Driver.Frames(4)
        assert(not walker:IsMoving() and walker:GetCurrentIndex() == 3, "walked to the end")
        near(walker.transform.localPosition, V3(0, 1, 0), "the last point")

        -- A mover covers its distance in its time, its depth its height; with no time it lands at once.
        local mover = unit("Mover", 0, 0):AddComponent(Morvane.Move)
        mover:Init(V3(3, 4, 0), 1)
        Driver.Frames(10)
        near(mover.transform.position, V3(0.6, 0.8, 0.8), "a tenth of the way")
        Driver.Frames(45)
        near(mover.transform.position, V3(3, 4, 4), "there")
        -- The end point's depth counts in the distance left: of the first step, 13 * 0.02 toward (3, 4, 12), only
        -- (0.06, 0.08) lies in the plane.
        local deep = unit("Deep", 0, 0):AddComponent(Morvane.Move)
        deep:Init(V3(3, 4, 12), 1)
        Driver.Frames(1)
        near(deep.transform.position, V3(0.06, 0.08, 0.08), "the depth counted")
        for _, time in ipairs { 0, -1, 0 / 0 } do
            mover:Init(V3(-1, 2, 0), time)
            Driver.Frames(1)
            near(mover.transform.position, V3(-1, 2, 2), "at once for a time of " .. time)
        end
        mover.transform.position = V3(-1, 2, 0)
        mover:Init(V3(-1, 2, 0), 0)
        Driver.Frames(1)
        near(mover.transform.position, V3(-1, 2, 2), "nowhere to go")
        near(mover.pointEnd, V3(-1, 2, 0), "pointEnd")
        assert(mover.time == 0)
    )");
}

// PlayTimeLine gives the object the director and animator it lacks and binds every output to that
// animator. A second call reuses the director, and DestroyTimeLinePlayer removes both components.
// Stopping or removing on an object without them does nothing, but playing nil raises.
TEST_F(BattleView, ATimelinePlaysStopsAndIsRemoved) {
    // The keys run from 0 at 0 s to 10 at 1 s with a slope of 10 at both ends, so the rise is a
    // straight line and 25 frames give 5.
    folder.Write("client/Assets/Resources/Battle/rise.asset", R"({ "type": "Orvid.AnimationClip",
        "curves": [ { "property": "localPosition.y", "curve": { "keys": [ [0, 0, 10, 10], [1, 10, 10, 10] ] } } ] })");
    // The second track makes the binding loop cover more than one output. Its clip starts at 2 s,
    // long after the 0.5 s that the test plays, so it does not affect the height.
    folder.Write("client/Assets/Resources/Battle/show.asset", R"({ "type": "Orvid.TimelineAsset", "tracks": [
        { "name": "Body", "clips": [ { "clip": { "asset": "Battle/rise.asset" } } ] },
        { "name": "Again", "clips": [ { "clip": { "asset": "Battle/rise.asset" }, "start": 2 } ] } ] })");
    // Both assets must be written before this, since the script loads "Battle/show" as soon as it
    // runs. Outputs are counted from 0, unlike Lua's own tables. Varnu.IsNull is asked because the
    // Lua variables still hold a value after the components are destroyed.
    Drive(R"(
        local Director, Animator = require "Orvid.TimelineDirector", require "Orvid.Animator"
        local show = Orvid.Resources.Load("Battle/show")
        local hero = unit("Hero", 0, 0)
        Morvane.TimeLinePlayer.PlayTimeLine(hero, show)
        local director, animator = hero:GetComponent(Director), hero:GetComponent(Animator)
        assert(director.isPlaying and not director.playOnAwake, "playing")
        for i = 0, #show.outputs - 1 do assert(director:GetGenericBinding(show.outputs[i]) == animator, i) end
        Driver.Frames(25)
        near(hero.transform.localPosition.y, 5, "half way up")
        Morvane.TimeLinePlayer.StopTimeLine(hero)
        assert(not director.isPlaying, "stopped")
        Morvane.TimeLinePlayer.PlayTimeLine(hero, show)
        assert(hero:GetComponents(Director).Length == 1, "the same director")
        Morvane.TimeLinePlayer.DestroyTimeLinePlayer(hero)
        assert(Varnu.IsNull(director) and Varnu.IsNull(animator), "removed")
        local bare = unit("Bare", 0, 0)
        Morvane.TimeLinePlayer.StopTimeLine(bare)
        Morvane.TimeLinePlayer.DestroyTimeLinePlayer(bare)
        assert(errorOf(Morvane.TimeLinePlayer.PlayTimeLine, bare, nil):find("no timeline"))
        assert(Morvane.TimeLinePlayer() ~= nil)
    )");
}

// Separates calls that must be harmless, such as following a destroyed transform or moving by
// values that are not numbers or are infinite, from calls that must raise. A component that starts
// raising in the first group, or stops raising in the second, fails the run.
TEST_F(BattleView, HostileCallsRaiseOrDoNothing) {
    // DestroyImmediate makes gone and lostCamera dead references at once, without waiting for a
    // frame. The components share one holder and most are used without their Init, so their
    // per-frame code also runs unprepared during the three frames. Here errorOf checks only that a
    // call raises, not what it says. The log is read after the holder has been destroyed and two
    // more frames have run, so errors from tearing down would be counted too; exactly one is
    // allowed, the bubble's missing "angleRoot/angle".
    Drive(R"(
        local goneObject = unit("Gone", 1, 1)
        local gone = goneObject.transform
        local lostCamera = camera("Lost", 0, 0, 1, 2)
        Orvid.Object.DestroyImmediate(goneObject)
        Orvid.Object.DestroyImmediate(lostCamera.sceneObject)
        local holder = Orvid.SceneObject("Holder")
        holder:AddComponent(Orvid.UI.Rect)
        local view = holder:AddComponent(Morvane.BtObjectView)
        local follow = holder:AddComponent(Morvane.BtHudFollow)
        local scaler = holder:AddComponent(Morvane.BtHudScale)
        local bar = holder:AddComponent(Morvane.BloodAnimation)
        local bubble = holder:AddComponent(Morvane.BubbleAnimation)
        local walker = holder:AddComponent(Morvane.TimeCopyObjectView)
        local hud = holder:AddComponent(Morvane.HUD)
        for _, class in ipairs { "BtObjectView", "BloodAnimation", "HUD", "Move" } do
            errorOf(Morvane[class])
        end
        -- Nothing to follow, or a camera that is gone: nothing happens.
        follow:DoFollowTrans(gone, V3(1, 1, 0))
        follow:Init(lostCamera, scene)
        scaler:InitSceleTrans(gone)
        bar:ClearBlood()
        bar:ChangeTrans()
        bubble:UpdatePos()
        walker:UpdatePos()
        view:StartMove(V3(0 / 0, 1 / 0, 0), 0 / 0, 1 / 0, 0)
        walker:AddPathPoint(V3(1, 1, 0), true)
        walker:StartPathMove(0 / 0)
        hud:Init(1 / 0, 0, 0, -1, 0 / 0, -1)
        hud:IsStart()
        -- What needs an object, a number or a set-up raises.
        errorOf(view.StartMove, view, nil, 1, 0, 0)
        errorOf(hud.Init, hud, 1, 1, 0, 2 ^ 40, 1, 8)
        errorOf(bar.UpdateBloodRate, bar, 0.5)
        errorOf(bar.Init, bar, 0, nil, nil, nil, V3(0, 0, 0))
        errorOf(bubble.Init, bubble, gone, ui, scene, V3(0, 0, 0))
        errorOf(Morvane.TimeLinePlayer.PlayTimeLine, nil, nil)
        errorOf(Morvane.TimeLinePlayer.StopTimeLine, goneObject)
        Driver.Frames(3)
        Orvid.Object.Destroy(holder)
        Driver.Frames(2)
        -- The bubble found no pointer on its first frame; nothing else was logged as an error.
        local errors = {}
        for _, entry in ipairs(Driver.TakeLog()) do
            if entry.level == "error" then errors[#errors + 1] = entry.text end
        end
        assert(#errors == 1 and errors[1]:find("angleRoot/angle"), table.concat(errors, "\n"))
    )");
}

}  // namespace
}  // namespace Testing
