/*
 * Drives a host component through start-up, frames, touches, script calls and shutdown, and
 * compares what its Lua scripts printed, logged or raised. A Main.lua text goes in through
 * WakeHost, and RecordingMain turns the calls the host makes into printed lines, so one list shows
 * both their order and their count. TakePrinted and TakeErrors hand over what has gathered and
 * empty it, so a list covers what happened since the last take. The later tests turn to script
 * lookup, the Android package and its bridge, settings, scene components and two Lua states in one
 * run.
 */
#include "app/lua/QvLuaManager.h"
#include "platform/assets/ZipArchive.h"
#include "platform/device/InputFeed.h"
#include "platform/device/Screen.h"
#include "platform/types/Class.h"
#include "second/shell/AppConst.h"
#include "second/shell/LuaLoader.h"
#include "second/shell/Util.h"
#include "tests/support/ClientTest.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Zelkin;

// Globals that print what the host calls.
constexpr std::string_view RecordingMain = R"(
    print("Main.lua")
    local function note(name) return function(...) print(table.concat({ name, ... }, " ")) end end
    InitNecessary = note("InitNecessary")
    Network = { Start = note("Network.Start"), Unload = note("Network.Unload") }
    NetworkSocial = { Start = note("NetworkSocial.Start"), Unload = note("NetworkSocial.Unload") }
    OnApplicationQuit = note("OnApplicationQuit")
    ShowClickEffect = function(position) print("click " .. position.x .. " " .. position.y) end)";

using SecondHost = SecondTest;

TEST_F(SecondHost, StartsInOrderAndQuitsOnceEachThoughItsDestroyStepRunsTwice) {
    Main& host = WakeHost(RecordingMain);
    EXPECT_TRUE(host.inited);
    EXPECT_EQ(Main::Instance(), &host);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    // The script's own line comes first because the file runs before the host calls the
    // InitNecessary that it defines.
    EXPECT_THAT(TakePrinted(), ElementsAre("Main.lua", "InitNecessary", "Network.Start", "NetworkSocial.Start"));

    Close();  // The application quits, and then its objects are destroyed.
    // The exact list matters: if both quitting and destruction ran the shutdown, these three lines
    // would appear twice.
    EXPECT_THAT(TakePrinted(), ElementsAre("Network.Unload", "NetworkSocial.Unload", "OnApplicationQuit"));
}

TEST_F(SecondHost, DestroyingTheHostShutsItDownOnce) {
    Main& host = WakeHost(RecordingMain);
    // Throws away the four start-up lines, so that the next list holds the shutdown alone.
    TakePrinted();
    Object::Destroy(&host.Owner());
    // Destroy takes effect at the end of a frame, so one has to pass before the shutdown lines
    // exist.
    Frames();
    EXPECT_THAT(TakePrinted(), ElementsAre("Network.Unload", "NetworkSocial.Unload", "OnApplicationQuit"));
    Close();
    EXPECT_THAT(TakePrinted(), IsEmpty());
}

TEST_F(SecondHost, CallsGlobalsByNameWithTheArraysElements) {
    // select("#", ...) counts the arguments even when there are none. The count sits under the key
    // n, outside the array part, so table.concat further down joins the arguments alone.
    Main& host = WakeHost(std::string(DefaultMain) + R"(
        Module = { Record = function(...) heard = { n = select("#", ...), ... } end })");
    host.CallFunction("Module.Record", NewArray<Value>());
    EXPECT_EQ(RunLua<int>("return heard.n"), 0);

    std::vector<Value> twelve;
    // Odd values go in as numbers and even ones as strings: 1, "2", 3, "4" and so on. Joined text
    // looks the same for both, which is why the types of the first two are checked separately.
    for (int i = 1; i <= 12; ++i) twelve.emplace_back(i % 2 ? Value(i) : Value(std::to_string(i)));
    host.CallFunction("Module.Record", NewArray(twelve));
    EXPECT_EQ(RunLua<std::string>("return heard.n .. ':' .. table.concat(heard, ',')"),
              "12:1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_EQ(RunLua<std::string>("return type(heard[1]) .. type(heard[2])"), "numberstring");

    // A missing member of an existing table and a missing global both end in a warning with the
    // full name, not in an error for the caller.
    host.CallFunction("Module.Absent", NewArray<Value>());
    host.CallFunction("Missing", NewArray<Value>());
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("Module.Absent"), HasSubstr("Missing")));

    RunLua("Module.Fail = function() error('from the script') end");
    // An error raised inside the script does reach the C++ caller here, unlike errors in frame
    // callbacks, which are logged.
    EXPECT_THAT(ErrorOf([&] { host.CallFunction("Module.Fail", NewArray<Value>()); }), HasSubstr("from the script"));

    Object::DestroyImmediate(&host.Owner());  // Its memory lasts until the frame ends.
    // ErrorOf gives an empty text when nothing was raised, so a call on a destroyed host has to
    // return quietly. This comes last because the host cannot be used for anything further.
    EXPECT_EQ(ErrorOf([&] { host.CallFunction("Module.Record", NewArray<Value>()); }), "");
}

TEST_F(SecondHost, WithoutInitNecessaryStartUpStopsAfterMainLua) {
    Main& host = WakeHost(R"(print("Main.lua"); Network = { Start = function() print("started") end })");
    EXPECT_FALSE(host.inited);
    // Network.Start exists in this script, so the absence of "started" shows that start-up ended
    // before the network step.
    EXPECT_THAT(TakePrinted(), ElementsAre("Main.lua"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("InitNecessary")));
}

TEST_F(SecondHost, TouchZeroEndingShowsOneClickEffect) {
    WakeHost(RecordingMain);
    TakePrinted();
    // Finger 0 goes down at 10, 20 and up at 11, 21; the click carries the place where it was
    // lifted. Finger 1 makes the same moves and must add no line.
    InputFeed::Touch(0, TouchPhase::Began, {10, 20});
    InputFeed::Touch(1, TouchPhase::Began, {30, 40});
    Frames();
    InputFeed::Touch(0, TouchPhase::Ended, {11, 21});
    InputFeed::Touch(1, TouchPhase::Ended, {31, 41});
    Frames();
    InputFeed::Touch(0, TouchPhase::Began, {5, 5});
    Frames();
    // A cancelled touch is no click, even for finger 0, so this second touch leaves the list at
    // one entry.
    InputFeed::Touch(0, TouchPhase::Canceled, {5, 5});
    Frames(2);
    EXPECT_THAT(TakePrinted(), ElementsAre("click 11 21"));
}

TEST_F(SecondHost, AScriptErrorInACallbackIsLoggedAndTheFramesGoOn) {
    WakeHost(std::string(DefaultMain) + R"(
        clicks = 0
        function ShowClickEffect() clicks = clicks + 1; error("effect failed") end
        UpdateBeat:AddListener(function() beats = (beats or 0) + 1; if beats == 1 then error("beat failed") end end))");
    InputFeed::Touch(0, TouchPhase::Began, {1, 1});
    Frames();
    InputFeed::Touch(0, TouchPhase::Ended, {1, 1});
    Frames(3);
    EXPECT_EQ(RunLua<int>("return clicks"), 1);
    // One frame and then three more give at least four beats, and waking may add some. The
    // listener raised on its first beat, so reaching four shows that it stayed registered.
    EXPECT_GE(RunLua<int>("return beats"), 4);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("beat failed"), HasSubstr("effect failed")));
}

TEST_F(SecondHost, ReadsScriptsFromTheUpdateFolderFirst) {
    WriteScript("lib/shared.lua", "return 'packaged'");
    WriteScript("lib/only.lua", "return 'only packaged'");
    // The update folder holds a second copy of shared.lua but none of only.lua, so one name tests
    // precedence and the other the fall back to the package.
    folder.Write("persistent/UpdateData/Resources/lib/shared.lua", "return 'updated'");
    WakeHost(std::string(DefaultMain) + "\nshared, only = require('lib.shared'), require('lib.only')");
    EXPECT_EQ(RunLua<std::string>("return shared .. ', ' .. only"), "updated, only packaged");

    LuaLoader loader;
    // The extension is added only when the name lacks it, so both spellings read the same file.
    EXPECT_EQ(loader.ReadLuaFile("lib/shared"), loader.ReadLuaFile("lib/shared.lua"));
    // ReadLuaFile raises for a missing script and names the packaged path, while ReadFile reports
    // the same absence as nullopt.
    EXPECT_THAT(ErrorOf([&] { loader.ReadLuaFile("lib/none"); }), HasSubstr("streamingassets/Lua/lib/none.lua"));
    EXPECT_EQ(loader.ReadFile("lib/none"), std::nullopt);
    RunLua("raises(\"no script 'lib/none'\", require, 'lib.none')");
}

// Answers for the package from a table, and keeps what it is asked to copy.
class FakeBridge final : public Behaviour, public DeviceBridge {
public:
    static void Describe(Class<FakeBridge>& type) { type.Base<Behaviour>(); }

    std::string ReadApkFileBase64(const std::string& path) override {
        // Recorded before answering, so paths that have no script here are in the list too.
        asked.push_back(path);
        return path == "Lua/lib/bridged.lua" ? "cmV0dXJuICdicmlkZ2VkJw==" : "";  // "return 'bridged'"
    }
    void CopyText(const std::string& text) override { copied = text; }

    std::vector<std::string> asked;
    std::string copied;
};

// The registered name is what the scene text below uses to create the component.
ORVID_CLASS(FakeBridge, "Testing.FakeBridge");

TEST_F(SecondHost, OnAndroidReadsThePackageThroughTheBridgeWhenThereIsOne) {
    const std::string package =
        folder.Write("package.zip", BuildZip({{"assets/Lua/lib/inside.lua", "return 'inside'"}}, Compression::None));
    // Both settings are in place before Restart, so the new run starts with them. The jar address
    // points at the assets folder inside the archive, and "lib/inside" therefore becomes the entry
    // assets/Lua/lib/inside.lua.
    settings.platform = RuntimePlatform::Android;
    settings.streamingAssetsPath = "jar:file://" + package + "!/assets";
    Restart();
    LuaLoader loader;
    EXPECT_EQ(loader.ReadLuaFile("lib/inside"), "return 'inside'");
    EXPECT_EQ(loader.ReadFile("lib/bridged"), std::nullopt);
    EXPECT_THAT(ErrorOf([] { Util::CopyTextContent("x"); }), HasSubstr("no device bridge"));

    auto& bridge = *Load(R"({ "name": "BridgeObj", "components": [ { "type": "Testing.FakeBridge" } ] })")
                        .GetComponent<FakeBridge>();
    // The rest of the test depends on the bridge being found, so a failure stops here.
    ASSERT_EQ(DeviceBridge::Find(), &bridge);
    EXPECT_EQ(loader.ReadLuaFile("lib/bridged.lua"), "return 'bridged'");
    // The archive still holds this script and it was read a moment ago. With a bridge present the
    // archive is no longer consulted, so the answer is nullopt.
    EXPECT_EQ(loader.ReadFile("lib/inside"), std::nullopt);
    EXPECT_THAT(bridge.asked, ElementsAre("Lua/lib/bridged.lua", "Lua/lib/inside.lua"));
    Util::CopyTextContent("invite code");
    EXPECT_EQ(bridge.copied, "invite code");
}

TEST_F(SecondHost, ReadsItsSettingsFile) {
    WakeHost();
    EXPECT_EQ(AppConst::WebUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(AppConst::SocialSocketPort, 9998);
    EXPECT_EQ(AppConst::ContentFactor, "Lumo-Factor");
    EXPECT_EQ(RunLua<std::string>("return Varnu.FindType('Zelkin.AppConst').SocialSocketAddress"), "127.0.0.1");
    // Lua can read the socket address of this class, but the cipher key comes back as nil.
    RunLua("expect(Varnu.FindType('Zelkin.AppConst').SocialCipherKey, nil)");

    // The accepted value above has 11 characters and "short" has five; the error names the
    // required length.
    EXPECT_THAT(ErrorOf([] { AppConst::ApplySettings(R"({ "ContentFactor": "short" })"); }), HasSubstr("11"));
    // 70000 is over 65535, the highest port number.
    EXPECT_THAT(ErrorOf([] { AppConst::ApplySettings(R"({ "SocialSocketPort": 70000 })"); }), HasSubstr("port"));
    EXPECT_THAT(ErrorOf([] { AppConst::ApplySettings(R"({ "WebURL": "" })"); }), HasSubstr("WebURL"));
    // A missing settings file is logged as one error, and LoadSettings itself returns normally.
    std::filesystem::remove(folder / "streamingassets/etc/ZelkinSettings.json");
    AppConst::LoadSettings();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ZelkinSettings.json")));
}

TEST_F(SecondHost, SceneComponentsAskTheHostForTheirGlobals) {
    Load(R"({ "name": "Early", "components": [ { "type": "Zelkin.ShowLoginViewAfterMovie" } ] })");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no Main has woken")));

    WakeHost(std::string(DefaultMain) + R"(
        function StartLogo() print("StartLogo") end
        function ShowLoginViewAfterMovie() print("ShowLoginViewAfterMovie") end)");
    SceneObject& logo = Load(R"({ "components": [ { "type": "Zelkin.LogoControl" } ] })");
    SceneObject& movie = Load(R"({ "components": [ { "type": "Zelkin.ShowLoginViewAfterMovie" } ] })");
    Frames(2);
    movie.SetActive(false);
    movie.SetActive(true);
    // The logo was loaded first but prints second: the movie component calls its global while it
    // is being loaded, and the logo's call waits for a frame. Switching the movie object off and
    // on calls again. The early component does not try again once a host exists, or there would be
    // another line.
    EXPECT_THAT(TakePrinted(), ElementsAre("ShowLoginViewAfterMovie", "StartLogo", "ShowLoginViewAfterMovie"));

    RunLua("StartLogo = nil");
    Object::DestroyImmediate(&logo);
    Load(R"({ "components": [ { "type": "Zelkin.LogoControl" } ] })");
    Frames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("StartLogo")));
}

// The main framework and a second-framework host in one run: two states, the same classes, separate globals.
using BothFrameworks = ClientTest;

TEST_F(BothFrameworks, RunSideBySide) {
    folder.Write("client/streamingassets/etc/ZelkinSettings.json", "{}");
    folder.Write(MainFile, "Game = { name = 'main' }; Morvane.QvLuaManager.BindLua_LGameInterface(Game)");
    folder.Write("client/streamingassets/Lua/Main.lua", R"(
        function InitNecessary() Game = { name = 'second' } end
        assert(Morvane.QvLuaManager and Orvid.SceneObject and Zelkin == nil))");
    Start();
    // Taken before the second host is loaded, so this is certainly the main framework's state.
    const Ref<Varnu::LuaState> mainState = Morvane::QvLuaManager::gInstance->State();
    auto& host =
        *Load(R"({ "name": "GameManager", "components": [ { "type": "Zelkin.Main" } ] })").GetComponent<Main>();
    ASSERT_TRUE(host.inited);
    Frames(2);
    // Both scripts assign a global called Game. In a shared state the later assignment would
    // replace the earlier one and both lines would read "second".
    EXPECT_EQ(mainState->DoString<std::string>("return Game.name"), "main");
    EXPECT_EQ(host.State()->DoString<std::string>("return Game.name"), "second");
    EXPECT_EQ(mainState->DoString<std::string>("return require('cjson').encode({1})"), "[1]");
    EXPECT_EQ(host.State()->DoString<double>("return require('struct').size('i')"), 4);
    TakeLog(LogLevel::Info);
    TakeLog(LogLevel::Warning);
}

}  // namespace
}  // namespace Testing
