/*
 * Runs the player as a process of its own and judges it from outside, by exit status, printed
 * output and screenshot. A test first writes the scenes, assets or start scripts it needs into the
 * fixture's folder, then hands the player a Lua script that feeds input, steps frames and asserts.
 * A failed assert in that script ends the player with a status other than 0, so the C++ side often
 * checks little more than the status. Where the player must be alive while something happens to
 * it, as with signals and a real window, the test waits for lines the player prints before it
 * takes the next step.
 */
#include "tests/support/PlayerTest.h"

#include <csignal>

#include "platform/base/Files.h"
#include "platform/render/Picture.h"

namespace Testing {
namespace {

using namespace Orvid;

using ThePlayer = PlayerTest;

// Meant to be put in front of another script: both become one chunk, so the local clicks stays
// visible to what follows. The button sits 100 above the middle of the screen, and without a
// transition its image keeps the plain green that the screenshot is compared with.
const std::string ShowButton = R"(
    local button = Driver.Instantiate([[{ "components": [ { "type": "Orvid.UI.EventSystem" },
        { "type": "Orvid.UI.Rect", "anchoredPosition": [0, 100] }, { "type": "Orvid.UI.Image", "color": [0, 1, 0, 1] },
        { "type": "Orvid.UI.Button", "transition": "None" } ] }]], "UITouch"):GetComponent(Orvid.UI.Button)
    local clicks = 0
    button.onClick:AddListener(function() clicks = clicks + 1 end)
)";

TEST_F(ThePlayer, DrivesTheClientWithInputAndHandsItTheOtherArguments) {
    // The three clicks come from three sources: mouse press and release, touch 3 beginning and
    // ending, and the Return key. The first TakeLog empties the log of the start-up lines, which
    // is why the last one can expect the single warning that the message handler wrote.
    const std::string script = ShowButton + R"(
        assert(Morvane.QvMain.GetSystemLanguage() == "Welsh" and Driver.TakeLog()[1].text == "ManagerCenter Initialize--->>>")
        local x, y = Orvid.Screen.width / 2, Orvid.Screen.height / 2 + 100
        Driver.Mouse(x, y, true); Driver.Mouse(x, y, false); Driver.Frames(2)
        Driver.Touch(3, "began", x, y); Driver.Touch(3, Orvid.TouchPhase.Ended, x, y); Driver.Frames(2)
        Driver.Key("Return", true); Driver.Frames(1)
        assert(clicks == 3, clicks)
        function Game:OnNativeMessage(text) Morvane.QvLog.LogWarning(text) end
        Driver.Send("LumoGame", "OnNativeMessage", "hello")
        local log = Driver.TakeLog()
        assert(#log == 1 and log[1].level == "warning" and log[1].text == "hello"))";
    const ShellResult result = RunHeadless("-lng Welsh --screenshot " + folder / "last.png" + Driving(script));
    EXPECT_EQ(result.status, 0) << result.output;
    const Picture last = Picture::Decode(ReadFile(folder / "last.png"));
    // Rows of the picture count from the bottom, as the script's y does, so the button is found at
    // the same + 100.
    EXPECT_EQ(last.At(last.Width() / 2, last.Height() / 2 + 100), Color32(0, 255, 0));
    // The mirrored point has to be black, or a picture saved upside down could pass.
    EXPECT_EQ(last.At(last.Width() / 2, last.Height() / 2 - 100), Color32(0, 0, 0));
}

TEST_F(ThePlayer, SaysWhatWentWrongAndFails) {
    // A bad command line ends with 2, anything else that goes wrong with 1: never with a crash.
    const auto expectFailure = [&](const std::string& options, const char* message, int status = 1) {
        const ShellResult result = RunHeadless(options);
        EXPECT_EQ(result.status, status) << message << result.output;
        EXPECT_THAT(result.output, HasSubstr(message));
    };
    // The error comes after two frames, when the script has already been suspended and resumed,
    // and must still carry its position.
    expectFailure(Driving("Driver.Frames(2); error('wrong')"), "drive.lua:1: wrong");
    // This one does not even parse, so it fails before any of it runs.
    expectFailure(Driving("return return"), "drive.lua:1:");
    // The run is over after 3 frames while the script still waits for its ninth.
    expectFailure("--frames=3" + Driving("Driver.Frames(9)"), "before the driven script had returned");
    expectFailure("--scene=Nowhere", "Nowhere");
    expectFailure("--size=10", "WxH", 2);
    // The file stays gone for the rest of this test, so the cases that need a working start-up
    // come before this line.
    std::filesystem::remove(folder / SplashFile);
    expectFailure(Driving(""), "start-up has stopped");

    // Without either display variable and without --headless no window can open. The message has
    // to name the option that helps.
    const ShellResult blind = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Player("2>&1"));
    EXPECT_EQ(blind.status, 1);
    EXPECT_THAT(blind.output, HasSubstr("--headless"));

    // The quickest failure, while the graphics driver is still loading on its own thread.
    const std::filesystem::path empty = folder / "empty";
    std::filesystem::create_directories(empty);
    // Whether the exit meets the loading thread is a matter of timing, so one round would prove
    // little.
    for (int round = 0; round < 10; ++round) {
        const ShellResult early =
            Shell(fmt::format("{} --headless --package={} 2>&1", ProgramPath("lumo-player"), empty.string()));
        EXPECT_EQ(early.status, 1) << early.output;
        EXPECT_THAT(early.output, HasSubstr("name a package"));
    }
}

// A call from a task or a coroutine works on that thread's own stack, and an error that cannot be put into text is
// one more script error there. Whether a mistake here crashed depended on the layout of memory, hence the rounds.
TEST_F(ThePlayer, TasksAndCoroutinesSurviveErrorsThatCannotBeTurnedIntoText) {
    // In each round misuse runs three times, in a task, in a coroutine and directly, hence 3000
    // calls of raiseBad after 1000 rounds. The comparison of coroutine.running() shows that the
    // callback ran on its caller's own thread. The strings in pads have lengths from 0 to 3840 and
    // replace each other after 50 rounds, which keeps the heap changing. A plain pcall must hand
    // back the very error object, known by its metatable.
    const std::string script = R"(
        local raising = { __tostring = function() error("no text") end }
        local function bad() return setmetatable({}, raising) end
        local onOwnThread = 0
        local function misuse()
            local thread = coroutine.running()
            local function raiseBad()
                if coroutine.running() == thread then onOwnThread = onOwnThread + 1 end
                error(bad())
            end
            assert(not pcall(Morvane.QvHttpBase.WWWLoadFile, "nowhere", raiseBad))
            assert(not pcall(Morvane.QvHttpBase.FixUrlTimestamp, bad()))
            local okay, problem = pcall(error, bad())
            assert(not okay and getmetatable(problem) == raising)
        end
        local finished, pads = 0, {}
        for round = 1, 1000 do
            pads[round % 50 + 1] = string.rep("x", round % 97 * 40)
            Varnu.StartTask(function() misuse(); finished = finished + 1 end)
            coroutine.wrap(misuse)()
            misuse()
        end
        assert(finished == 1000 and onOwnThread == 3000, finished .. " " .. onOwnThread))";
    // Compiled and interpreted code reach the bound functions in different ways, so both are
    // tried.
    for (const char* jit : {"jit.on()", "jit.off()"}) {
        const ShellResult result = RunHeadless(Driving(jit + script));
        // Shows the last 400 characters at most. The min keeps the subtraction from wrapping below
        // zero: 1000 characters start at 600, and 100 start at 0.
        EXPECT_EQ(result.status, 0) << result.output.substr(result.output.size() -
                                                            std::min<size_t>(result.output.size(), 400));
    }
}

TEST_F(ThePlayer, DrivesASceneWithoutTheClient) {
    // Gives layer 9 its name. The scene uses the name, and the script expects the number back.
    folder.Write("client/Assets/player.json", R"({ "layers": { "9": "Map" } })");
    folder.Write("client/Assets/Scenes/Bare.scene", R"({ "name": "Ground", "layer": "Map" })");
    // GetChild counts from 0, so this is the second box. Its x leaves 0 once the layout group has
    // placed it behind the first, and a single frame has to be enough for that.
    const ShellResult result = RunHeadless("--scene=Bare --size=30x20" + Driving(R"(
        local row = Driver.Instantiate([[{ "components": [ { "type": "Orvid.UI.Canvas" }, { "type": "Orvid.UI.HorizontalLayoutGroup" } ],
            "children": [ { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [10, 10] } ] },
                          { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [10, 10] } ] } ] }]])
        local second = row.transform:GetChild(1)
        Driver.Frames(1); assert(second.anchoredPosition.x ~= 0, "the frame did not lay out what the script made")
        assert(Orvid.SceneObject.Find("Ground").layer == 9 and Orvid.Screen.height == 20))"));
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(ThePlayer, StopsWhenTheSecondFrameworksStartScriptsFail) {
    folder.Write("client/Assets/Scenes/Second.scene",
                 R"({ "name": "Host", "components": [ { "type": "Zelkin.Main" } ] })");
    // Each call overwrites Main.lua, so no case inherits the start script of the one before.
    const auto run = [&](const std::string& main, const std::string& options) {
        folder.Write("client/streamingassets/Lua/Main.lua", main);
        return RunHeadless("--scene=Second --frames=3 " + options);
    };
    const std::string sound = "function InitNecessary() end";
    EXPECT_EQ(run(sound, "").status, 0);
    EXPECT_EQ(run(sound, Driving("Driver.Frames(1)")).status, 0);
    // Two ways to fail: InitNecessary raises, or the script loads well but never defines it. Both
    // must give status 1 with and without a driven script.
    for (const char* main : {"function InitNecessary() error('no bag') end", "print('no start')"}) {
        const ShellResult plain = run(main, "");
        EXPECT_EQ(plain.status, 1) << main;
        const ShellResult driven = run(main, Driving("Driver.Frames(1)"));
        EXPECT_EQ(driven.status, 1) << main;
        EXPECT_THAT(driven.output, HasSubstr("start-up has stopped, so the driven script cannot run")) << main;
    }
    EXPECT_THAT(run("function InitNecessary() error('no bag') end", "").output, HasSubstr("Main.lua:1: no bag"));
}

TEST_F(ThePlayer, TheOverlayTakesTypedTextAndClicks) {
    // The overlay's y counts from the top and the mouse's from the bottom, so click turns one into
    // the other. (200, 35) hits the text field and (110, 105) the middle of the button. The limit
    // of 10 counts characters, not bytes: of the 13 typed, the two Chinese ones and eight digits
    // stay. Clicking the button takes the focus from the field, so the x typed afterwards must not
    // arrive.
    const std::string script = R"(
        local id, clicks = "", 0
        local big = Vexo.OverlayStyle(36)
        Orvid.SceneObject("Tool"):AddComponent(Vexo.OverlayBehaviour).onGUI = function()
            Vexo.Overlay.Label(Orvid.Rectangle(0, 5, 180, 70), "技能ID:", Vexo.OverlayStyle(30))
            id = Vexo.Overlay.TextField(Orvid.Rectangle(100, 0, 300, 70), id, 10, big)
            if Vexo.Overlay.Button(Orvid.Rectangle(20, 80, 180, 50), "释放技能", big) then clicks = clicks + 1 end
        end
        local top = Orvid.Screen.height
        -- What is fed now shows in the next frame's pass, which follows the driver's turn.
        local function click(x, y)
            Driver.Mouse(x, top - y, true); Driver.Frames(1); Driver.Mouse(x, top - y, false); Driver.Frames(2)
        end
        click(200, 35)
        Driver.Type("技能12345678901"); Driver.Frames(2)
        assert(id == "技能12345678", id)
        Driver.Key("Backspace", true); Driver.Key("Backspace", false); Driver.Frames(2)
        assert(id == "技能1234567", id)
        click(110, 105)
        assert(clicks == 1, clicks)
        Driver.Type("x"); Driver.Frames(2)
        assert(id == "技能1234567", id))";
    const ShellResult result = RunHeadless("--screenshot " + folder / "last.png" + Driving(script));
    EXPECT_EQ(result.status, 0) << result.output;
    const Picture last = Picture::Decode(ReadFile(folder / "last.png"));
    // The field's text, white on the field's grey.
    int lit = 0, field = 0;
    // Covers the field's rectangle, 300 wide and 70 high. Being at the top of the overlay, it lies
    // in the picture's last rows.
    for (int x = 100; x < 400; ++x) {
        for (int y = last.Height() - 70; y < last.Height(); ++y) {
            lit += last.At(x, y) == Color32(255, 255, 255);
            field += last.At(x, y) == Color32(23, 23, 23);
        }
    }
    EXPECT_GT(lit, 300);
    // More than half of the 21000 pixels must be the background, which leaves room for text and
    // edges.
    EXPECT_GT(field, 300 * 70 / 2);
}

TEST_F(ThePlayer, PlaysAProjectsTimelineOnAnObject) {
    // Two keys with tangents of 10 make a straight line from 0 to 10 over one second, so the
    // height is ten times the time.
    folder.Write("client/Assets/Resources/Anim/rise.asset", R"({ "type": "Orvid.AnimationClip",
        "curves": [ { "property": "localPosition.y", "curve": { "keys": [ [0, 0, 10, 10], [1, 10, 10, 10] ] } } ] })");
    folder.Write("client/Assets/Resources/Anim/show.asset", R"({ "type": "Orvid.TimelineAsset",
        "tracks": [ { "name": "Body", "clips": [ { "clip": { "asset": "Anim/rise.asset" } } ] } ] })");
    // A height of 5 after 25 frames means half a second has been played. Five more frames of
    // playing would give 6, so the 5 found after Stop shows that the object is left where it was.
    // Animator is nil until required, which the first assert checks before the require on its
    // right runs.
    const ShellResult result = RunHeadless(Driving(R"(
        assert(Orvid.Animator == nil and require("Orvid.Animator") == Orvid.Animator)
        require "Orvid.TimelineDirector"
        local hero = Orvid.SceneObject("Hero")
        local director, animator = hero:AddComponent(Orvid.TimelineDirector), hero:AddComponent(Orvid.Animator)
        local show = Orvid.Resources.Load("Anim/show", Orvid.TimelineAsset)
        director.playOnAwake = false
        director.playableAsset = show
        for i = 0, #show.outputs - 1 do director:SetGenericBinding(show.outputs[i], animator) end
        director:Play()
        Driver.Frames(25)
        assert(math.abs(hero.transform.localPosition.y - 5) < 1e-3, hero.transform.localPosition.y)
        director:Stop()
        Driver.Frames(5)
        assert(not director.isPlaying and math.abs(hero.transform.localPosition.y - 5) < 1e-3))"));
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(ThePlayer, ASignalShutsItDownInOrder) {
    // Prints "running" after the callbacks are bound, so a signal sent on that line cannot come
    // too early for them.
    folder.Write(MainFile, R"(Morvane.QvLuaManager.BindLua_LGameInterface {
        OnApplicationQuit = function() print("quitting") end, ShutDown = function() print("shutting down") end }; print("running"))");
    for (const int signal : {SIGINT, SIGTERM}) {
        Process player(Player("--headless"));
        player.AwaitLine("running");
        player.Signal(signal);
        for (const char* line : {"quitting", "OrvidGameOnDestroy", "shutting down"}) player.AwaitLine(line);
        // Status 0 means the player ended by itself, as the signal's default action would have
        // killed it.
        EXPECT_EQ(player.Wait(), 0);
    }
}

TEST_F(ThePlayer, ARealWindowTakesClicksAndKeepsItsAspect) {
    // Declared before the player, so it is destroyed after it and the window never outlives its
    // display.
    const VirtualDisplay display;
    // Script and test take turns: each printed line tells the test that the script is ready for
    // the next input, and the loops keep frames running until that input shows.
    Process player(display.Environment() + Player(Driving(ShowButton + R"(
        Driver.Instantiate([[{ "components": [ { "type": "Morvane.QvWinAspectRatio", "aspectRatioWidth": 1, "aspectRatioHeight": 2 } ] }]])
        Driver.Frames(2); print("ready")
        repeat Driver.Frames(1) until clicks == 1
        print("clicked")
        repeat Driver.Frames(1) until Orvid.Screen.width == 300
        print("height", Orvid.Screen.height))")));
    player.AwaitLine("ready");
    // X counts y from the top, so in a window 1136 high the button's middle is at 568 - 100 = 468.
    // The pause gives the player time to see the pointer there before the click.
    display.Do("windowfocus --sync %1 mousemove --window %1 320 468 sleep 0.2 click 1");
    player.AwaitLine("clicked");
    display.Do("windowsize %1 300 1136");
    // At a ratio of 1 to 2 a width of 300 allows a height of 600, not the 1136 asked for. The tab
    // is what Lua's print puts between its arguments.
    EXPECT_EQ(player.AwaitLine("height"), "height\t600");
    EXPECT_EQ(player.Wait(), 0);
}

}  // namespace
}  // namespace Testing
