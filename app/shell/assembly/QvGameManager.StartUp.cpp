// The start-up sequence. Each step calls the next when it has finished.
#include "app/shell/QvGameManager.h"
#include "app/lua/QvLuaManager.h"
#include "app/shell/QvMgrCenter.h"
#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvUtility.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"
#include "platform/scene/SceneFile.h"
#include "platform/web/WebRequest.h"
#include "resource/QvResourceManager.h"
#include "resource/QvResourceUtil.h"
#include "ui/screen/UISplash.h"

namespace Morvane {

void QvGameManager::Initialize() {
    Screen::SetSleepTimeout(Screen::NeverSleep);
    _gameResolution = Screen::CurrentResolution();
    InitGameSettings();
}

void QvGameManager::InitGameSettings() {
    // The path serves both as a file name and as the address of a request, so its separators are
    // made forward slashes.
    const std::string path =
        ReplaceAll((std::filesystem::path(AppVariant::AppDataEtcPath()) / "GameSettings.json").string(), "\\", "/");
    // A file inside the Android package cannot be opened by its path, so it is requested, and
    // start-up goes on from the coroutine in a later frame. A plain file is parsed within this
    // call.
    if (QvUtility::IsInAndroidApkPath(path) || QvUtility::IsVirtualStreamassetPath()) {
        StartCoroutine(RequestGameSettings(path));
    } else if (IsFile(path)) {
        ParseGameSetrings(ReadFile(path));
    } else {
        // No next step is called here, so the sequence ends and the managers stay uninitialised.
        Console::LogError("InitGameSettings --->>> failed path = " + path);
    }
}

// The path is taken by value because the coroutine outlives the caller's local string.
Task QvGameManager::RequestGameSettings(std::string path) {
    const Ref<WebRequest> request = WebRequest::Get(path);
    co_await request->Send();
    if (request->ErrorText().empty()) {
        ParseGameSetrings(request->Text());
    } else {
        Console::LogError("InitGameSettings --->>> failed, path = " + path + ", error=" + request->ErrorText());
    }
}

void QvGameManager::ParseGameSetrings(std::string_view text) {
    _gameSettings = New<GameSettings>();
    try {
        FillFromJson(*_gameSettings, {text}, UnknownKeys::Ignore);
    } catch (const Error& error) {
        // The parser may quote the damaged bytes themselves.
        return Console::LogError("ParseGameSetrings --->> failed \n " + ToValidUtf8(error.what()));
    }
    // Editor mode holds just inside the editor. Elsewhere a file that asks for it runs in Res
    // mode, and other values pass unchanged.
    const bool lacksEditor = _gameSettings->resMode == static_cast<int>(QvResMode::Editor) && !Application::IsEditor();
    AppConst::ResMode = lacksEditor ? static_cast<int>(QvResMode::Res) : _gameSettings->resMode;
    AppConst::DebugMode = _gameSettings->debugMode;
    AppConst::EnableLog = _gameSettings->logEnable;
    AppConst::GameFrameRate = _gameSettings->gameFrameRate;
    // Reached after a successful parse alone: the catch returns before AppConst is touched.
    OnInitGameSettingsOk();
}

void QvGameManager::OnInitGameSettingsOk() {
    Application::targetFrameRate = AppConst::GameFrameRate;
    Console::Log("GameManager OnInitialize--->>>");
    DoGameInitialize();
    UIInitialize();
}

// The game manager is left out, since its own Initialize led here. ForEach skips DebugMgr where it
// was not created.
void QvGameManager::DoGameInitialize() {
    using Center = QvMgrCenter;
    Center::ForEach({Center::DebugMgr, Center::TouchMgr, Center::AudioMgr, Center::WebMgr, Center::AtlasMgr,
                     Center::SceneMgr, Center::NetworkMgr, Center::ResourceMgr, Center::LuaMgr},
                    &QvBaseManager::Initialize);
}

void QvGameManager::UIInitialize() {
    // The captured reference keeps this manager alive until the splash calls back.
    UISplash::Instance()->Open([self = Ref<QvGameManager>(this)] { self->ResInitialize(); });
}

void QvGameManager::ResInitialize() {
    OnResInitOK();
}

void QvGameManager::OnResInitOK() {
    Console::Log("Res Initialize -->!!!");
    const auto onReady = [self = Ref<QvGameManager>(this)] {
        Console::Log("Res Initialize OK!!!");
        self->OnInitializeOK();
    };
    QvMgrCenter::ResourceMgr->InitRes(onReady);
}

void QvGameManager::OnInitializeOK() {
    // Set before the Lua manager starts, so that whatever DoStart runs already finds the game
    // initialised.
    _isInitOk = true;
    Application::lowMemory.Add(*this, [this] { OnAppLowMemory(); });
    QvResourceUtil::InitGlenth();
    QvMgrCenter::LuaMgr->DoStart();
}

}  // namespace Morvane
