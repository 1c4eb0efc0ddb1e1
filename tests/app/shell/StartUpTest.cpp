#include "app/lua/QvLuaManager.h"
#include "app/shell/AppStateType.h"
#include "app/shell/QvMain.h"
#include "app/shell/QvMgrCenter.h"
#include "core/AppConst.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/device/InputFeed.h"
#include "platform/device/Screen.h"
#include "platform/scene/Application.h"
#include "platform/text/Settings.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using testing::StartsWith;

// Every event of the game table is printed with its arguments.
constexpr std::string_view EchoingGame = R"(
    Game = setmetatable({}, { __index = function(_, event) return function(self, ...) print(event, ...) end end })
    Morvane.QvLuaManager.BindLua_LGameInterface(Game))";

class StartUp : public ClientTest {
protected:
    void Change(const char* file, std::string_view from, std::string_view to) {
        folder.Write(file, ReplaceAll(ReadFile(folder / file), from, to));
    }
};

TEST_F(StartUp, LogsItsStepsInOrderAndCopiesTheSettings) {
    folder.Write(SettingsFile,
                 R"({ "resMode": 1, "debugMode": true, "other": [], "gameSettingVars": [ { "varName": "a" } ] })");
    folder.Write(MainFile, "print('main', Orvid.Time.frameCount)");
    ASSERT_TRUE(TryStart());
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("ManagerCenter Initialize--->>>", "GameManager OnInitialize--->>>",
                                                     StartsWith("Register lua type cost time: "),
                                                     "Res Initialize -->!!!", "Res Initialize OK!!!", "main\t1"));
    EXPECT_EQ(Application::targetFrameRate, 0);
    RunLua(R"(
        local center, constants = Morvane.QvMgrCenter, Morvane.AppConst
        expect(constants.ResMode, 1); expect(constants.DebugMode, true); expect(constants.AppState, 1); expect(center.GameName, "LumoGame")
        expect(center.GameMgr.GameSettings.gameSettingVars[0].varName, "a")
        expect(center.GetManager("QvLuaManager"), Morvane.QvLuaManager.Instance); expect(center.GetManager("Nobody"), nil)
        raises("registered already", center.Initialize)
        center.GameMgr:SetGameEnvVar("key", "value"); expect(center.GameMgr:GetGameEnvVar("key"), "value")
        center.GameMgr:ClearGameEnv(); expect(center.GameMgr:GetGameEnvVar("key"), nil))");
}

TEST_F(StartUp, ASecondRootStaysIdleAndLeavesTheManagersWhenItGoes) {
    Start();
    TakeLog(LogLevel::Info);
    RunLua(R"(
        local first = Morvane.QvMain.gInstance
        local copy = Orvid.Object.Instantiate(first.sceneObject)
        assert(Morvane.QvMain.gInstance == first and Morvane.QvMgrCenter.managerObject == first.sceneObject)
        Orvid.Object.Destroy(copy))");
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre("QvMain on \"LumoGame(Clone)\" does not start: the managers belong to the "
                                          "QvMain on \"LumoGame\""));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(HasSubstr("\"LumoGame(Clone)\" goes without disposing the managers")));
    EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());
    EXPECT_TRUE(QvMgrCenter::GetManager("QvLuaManager"));
    EXPECT_EQ(RunLua<int>("return Morvane.QvMgrCenter.LuaMgr and 1 or 0"), 1);
}

TEST_F(StartUp, APlayerTakesTheEditorModeAsRes) {
    settings.platform = RuntimePlatform::IPhone;
    folder.Write(SettingsFile, R"({ "resMode": 1 })");
    EXPECT_FALSE(TryStart());  // The project is not packed.
    EXPECT_EQ(AppConst::ResMode, 2);
    EXPECT_FALSE(QvMgrCenter::DebugMgr);
    TakeErrors();
}

TEST_F(StartUp, EachFailureStopsItWithItsMessage) {
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {SceneFile, "RootDevice", "Other", "has no child \"RootDevice\""},
        {SettingsFile, "", "", "InitGameSettings --->>> failed path = " + folder / SettingsFile},
        {SettingsFile, "60", "\"fast\"", "ParseGameSetrings --->> failed \n at gameFrameRate: expected an integer"},
        {SettingsFile, "60", "60,,",
         "ParseGameSetrings --->> failed \n [json.exception.parse_error.101] parse error at line 1, column 23"},
        {SettingsFile, "60", "\"\xff\"",
         "failed \n [json.exception.parse_error.101] parse error at line 1, column 21: syntax error while parsing "
         "value - invalid string: ill-formed UTF-8 byte; last read: '\"\xEF\xBF\xBD'"},
        {SplashFile, "", "", ""},
        {SceneFile, "UITouch", "Other", "the splash needs a canvas"},
        {MainFile, "", "", "cannot open main.lua"},
        {MainFile, "Game = {}", "error('early')", "main.lua:1: early"},
    };
    for (const auto& [file, from, to, message] : cases) {
        const std::string whole = ReadFile(folder / file);
        from.empty() ? void(std::filesystem::remove(folder / file)) : Change(file, from, to);
        EXPECT_FALSE(TryStart()) << message;
        InputFeed::Key(KeyCode::Escape, true);
        Frames(3);
        Close();
        EXPECT_THAT(fmt::format("{}", fmt::join(TakeErrors(), "|")),
                    testing::AllOf(HasSubstr(message), testing::Not(HasSubstr("|"))));
        folder.Write(file, whole);
    }
}

TEST_F(StartUp, SettingsInsideAMissingPackageFailInALaterFrame) {
    settings.platform = RuntimePlatform::Android;
    settings.streamingAssetsPath = "jar:file://" + folder / "package.zip!/assets";
    Wake();
    Frames();
    EXPECT_THAT(TakeErrors(), IsEmpty());
    FramesUntil([] { return !QvMain::gInstance->HasCoroutines(); });
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("InitGameSettings --->>> failed, path = " +
                                                     settings.streamingAssetsPath + "/etc/GameSettings.json, error=")));
}

TEST_F(StartUp, TheGameTableHearsEveryEventAndShutdownComesInOrder) {
    folder.Write(MainFile, EchoingGame);
    folder.Write("client/Assets/Scenes/Other.scene", R"({ "name": "Field" })");
    Start();
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyLowMemory();
    SceneObject::SendMessageTo("LumoGame", "OnNativeMessage", Value("one"));
    SceneObject::SendMessageTo("LumoGame", "OnCpNativeMessage", Value("two"));
    InputFeed::Key(KeyCode::Escape, true);
    RunLua("Morvane.QvMain.DoSetScreenResolution(300, 200, false)");
    Frames();
    EXPECT_EQ(Screen::Width(), 640);
    Frames(2);
    SceneManager::LoadSceneNow("Other");
    Close();
    std::vector<std::string> lines = TakeLog(LogLevel::Info);
    const auto isEchoOrShutdown = [](const std::string& line) {
        return line.starts_with("O") || line.starts_with("M") || line.starts_with("Shut");
    };
    std::erase_if(lines, std::not_fn(isEchoOrShutdown));
    EXPECT_THAT(lines, ElementsAre("OnApplicationFocus\tfalse", "OnApplicationPause\ttrue", "OnAppLowMemory",
                                   "OnNativeMessage\tone", "OnCpNativeMessage\ttwo", "OnBackPressed",
                                   "OnAppScreenResize", "OrvidOnSceneLoaded\tOther\tSingle", "OnApplicationQuit",
                                   "OrvidGameOnDestroy\n", "ManagerCenter OnDispose--->>>", "ShutDown"));
}

TEST_F(StartUp, AnErrorInAHandlerEndsOnlyItsStep) {
    Start();
    RunLua(R"(
        steps = 0
        Morvane.QvDebugManager.SetOnUpdate(function() steps = steps + 1 end)
        function Game:OnBackPressed() error("back") end
        function Game:ShutDown() held = Morvane.QvMgrCenter.LuaMgr; error("stuck") end)");
    InputFeed::Key(KeyCode::Escape, true);
    Frames(2);
    EXPECT_EQ(RunLua<int>("return steps"), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("back"), HasSubstr("stack traceback"))));

    Object::DestroyImmediate(QvMgrCenter::managerObject.Get());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stuck")));
    EXPECT_EQ(AppConst::AppState, AppStateType::Playing);
    EXPECT_TRUE(QvLuaManager::gInstance);
}

TEST_F(StartUp, AScriptCanShutTheClientDownFromInside) {
    Start();
    RunLua("local center = Morvane.QvMgrCenter; center.OnDispose(); expect(center.LuaMgr:GetLuaBundleCount(), 0)");
    EXPECT_FALSE(QvLuaManager::gInstance);
    EXPECT_FALSE(QvMgrCenter::GetManager("QvGameManager"));
    Frames(2);

    folder.Write(MainFile, "Morvane.QvMgrCenter.OnDispose(); Morvane.QvMgrCenter.Initialize()");
    EXPECT_FALSE(TryStart());
    Frames(2);
}

TEST_F(StartUp, ScriptsManageTheTextFallbacks) {
    Start();
    const Ref<Vexo::SpriteAsset> icons = New<Vexo::SpriteAsset>();
    icons->SetName("Icons");
    Lua().Publish("icons", icons);
    RunLua(R"(
        game = Morvane.QvMgrCenter.GameMgr
        for _, changeType in ipairs { 1, 1, 2 } do game:ChangeVexaFallbackSprite(changeType, icons) end
        game:ChangeVexaFallbackFont(1, icons); game:RegVexaSpriteAssetRequest())");
    EXPECT_EQ(Vexo::SpriteAsset::Default().fallbackSpriteAssets.size(), 2u);
    EXPECT_THAT(Vexo::Settings::Current().fallbackFonts, IsEmpty());
    EXPECT_EQ(Vexo::SpriteAsset::Named("Icons"), icons);
    RunLua("game:ChangeVexaFallbackSprite(0); expect(game:FindVexaSpriteAsset(0, 'Icons'), nil)");
}

}  // namespace
}  // namespace Testing
