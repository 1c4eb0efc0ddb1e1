/*
 * Drives the client from the engine's component callbacks. Awake claims and creates the managers,
 * Start finds the device root and begins the game manager's start-up sequence, Update ticks the
 * managers, and OnDestroy disposes them. Application and native events are passed on to Lua as
 * named game events. Awake sets ownsManagers, which gates the later callbacks, so a second copy
 * leaves the managers alone. The static functions reach the owning component through gInstance.
 */
#include "app/shell/QvMain.h"

#include "app/device/NativeHelper.h"
#include "app/device/QvDisplayFps.h"
#include "app/lua/QvLuaManager.h"
#include "app/shell/AppStateType.h"
#include "app/shell/QvDebugManager.h"
#include "app/shell/QvGameManager.h"
#include "app/shell/QvMgrCenter.h"
#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/ConsoleServer.h"
#include "core/QvLog.h"
#include "platform/device/Language.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvMain, "Morvane.QvMain");

void QvMain::Describe(Class<QvMain>& type) {
    type.Base<Behaviour>()
        .Field("isPrintBundleLog", &QvMain::isPrintBundleLog, Stored | Scripted)
        .StaticField("gInstance", &gInstance)
        .StaticField("IsGameStart", &IsGameStart)
        .StaticField("platformDev", &AppVariant::platformDev)
        .StaticField("platformErr", &platformErr)
        .StaticField("RootDevice", &RootDevice)
        .StaticField("IsInitialize", &IsInitialize)
        .StaticField("IsCheckResize", &IsCheckResize)
        .StaticProperty("Instance", [] { return gInstance; })
        .StaticProperty("IsPrintBundleLog", &IsPrintBundleLog, &SetIsPrintBundleLog)
        .StaticMethod("QuitGame", &Application::Quit)
        .StaticMethod("PauseGame", [](bool) {})
        .StaticMethod("ShowConsole", &ShowConsole)
        .StaticMethod("ShowFPS", &ShowFPS)
        .Method("DoShowFPS", &QvMain::DoShowFPS)
        .StaticMethod("AddDebugManager", &QvMgrCenter::AddDebugManager)
        .StaticMethod("DoSetScreenResolution", &DoSetScreenResolution)
        .Method("SetScreenResolution", &QvMain::SetScreenResolution)
        .Method("CoSetScreenResolution", &QvMain::CoSetScreenResolution)
        .StaticMethod("GetSystemLanguage", &GetSystemLanguage)
        .Method("OnNativeMessage", &QvMain::OnNativeMessage, Internal)
        .Method("OnCpNativeMessage", &QvMain::OnCpNativeMessage, Internal);
}

void QvMain::Awake() {
    // A second copy of the root, made by instantiating the start scene's object again, finds the managers taken. It
    // touches nothing of theirs, so that the game goes on when it is destroyed.
    if (QvMgrCenter::IsInitOk() && QvMgrCenter::managerObject.Get() != &Owner()) {
        QvLog::LogError("QvMain on \"", Name(), "\" does not start: the managers belong to the QvMain on \"",
                        QvMgrCenter::managerObject->Name(), "\"");
        return;
    }
    ownsManagers = true;
    NativeHelper::CallMethod("OnOrvidAwakeExecute");
    AppConst::AppState = AppStateType::Playing;
    // Has to come before the two calls below: it sets managerObject, to which InitLooper adds its
    // components.
    Initialize();
    QvMgrCenter::InitLooper();
    QvMgrCenter::Initialize();
}

void QvMain::Initialize() {
    gInstance = this;
    IsInitialize = true;
    if (Application::IsEditor())
        Screen::SetResolution(AppConst::ScreenDesignWidth, AppConst::ScreenDesignHeight, false);
    // The starting point for CheckScreenSize, which reports just the changes from here on.
    lastSceneWidth = Screen::Width();
    lastSceneHeight = Screen::Height();
    // Keeps the object through scene loads. The managers' loopers are components of it and would
    // be lost with it.
    Owner().DontDestroyOnLoad();
    QvMgrCenter::managerObject = Owner();
    QvMgrCenter::GameName = AppConst::AppName;
}

void QvMain::Start() {
    if (!ownsManagers) return;
    // Set before the steps that can throw. Client::HasStartupStopped reports no stop until the
    // first frame has been had, so a missing device root would otherwise look like a start still
    // under way.
    hasHadFirstFrame = true;
    NativeHelper::CallMethod("OnOrvidStartExecute");
    RootDevice = Owner().FindChild(AppConst::RootDevice);
    if (!RootDevice) throw Error("\"{}\" has no child \"{}\"", Name(), AppConst::RootDevice);
    // The manager exists by now because Awake created it. This call begins the sequence that ends
    // with the Lua manager's start.
    QvMgrCenter::GameMgr->Initialize();
}

void QvMain::Update() {
    if (!ownsManagers) return;
    QvMgrCenter::OnUpdate(Time::DeltaTime());
    // Outside the editor the size is compared just while IsCheckResize is set.
    if (Application::IsEditor() || IsCheckResize) CheckScreenSize();
}

void QvMain::CheckScreenSize() {
    if (Screen::Width() == lastSceneWidth && Screen::Height() == lastSceneHeight) return;
    // The new size is stored before the event goes out, so one change gives one event: going from
    // 1280x720 to 1920x1080 is reported once, and the next frame compares equal.
    lastSceneWidth = Screen::Width();
    lastSceneHeight = Screen::Height();
    OnAppScreenResize();
}

void QvMain::OnDestroy() {
    if (!ownsManagers) {
        QvLog::LogWarning("QvMain on \"", Name(), "\" goes without disposing the managers, which are not its own");
        return;
    }
    QvLog::Log("OrvidGameOnDestroy\n");
    // The managers are disposed before the state turns to Exiting.
    QvMgrCenter::OnDispose();
    AppConst::AppState = AppStateType::Exiting;
}

void QvMain::OnApplicationQuit() {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnApplicationQuit");
}

void QvMain::OnApplicationFocus(bool hasFocus) {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnApplicationFocus", hasFocus);
}

void QvMain::OnApplicationPause(bool isPaused) {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnApplicationPause", isPaused);
}

void QvMain::OnAppScreenResize() {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnAppScreenResize");
}

void QvMain::OnNativeMessage(const std::optional<std::string>& msg) {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnNativeMessage", msg);
}

void QvMain::OnCpNativeMessage(const std::optional<std::string>& msg) {
    if (!ownsManagers) return;
    QvLuaManager::SendGameEvent("OnCpNativeMessage", msg);
}

void QvMain::SetIsPrintBundleLog(bool value) {
    // Without an instance the value is dropped, not kept for a later one.
    if (gInstance) gInstance->isPrintBundleLog = value;
}

std::string QvMain::GetSystemLanguage() {
    const std::optional<std::string>& chosen = QvDebugManager::DebugLanguage;
    // A language chosen for debugging wins over the system's. An empty choice counts as none.
    return chosen && !chosen->empty() ? *chosen : SystemLanguage();
}

void QvMain::ShowConsole() {
    // Can be called once the owning QvMain has awoken. A repeated call finds the console that is
    // already there.
    gInstance->Owner().GetOrAddComponent<ConsoleServer>();
}

void QvMain::ShowFPS(bool bShow) {
    gInstance->DoShowFPS(bShow);
}

void QvMain::DoShowFPS(bool bShow) {
    // Does nothing if the object carries no frame rate label; none is added.
    if (auto* label = GetComponent<QvDisplayFps>()) label->SetEnabled(bShow);
}

void QvMain::DoSetScreenResolution(int width, int height, bool bFull) {
    if (gInstance) gInstance->SetScreenResolution(width, height, bFull);
}

void QvMain::SetScreenResolution(int width, int height, bool bFull) {
    StartCoroutine(CoSetScreenResolution(width, height, bFull));
}

Task QvMain::CoSetScreenResolution(int width, int height, bool bFull) {
    // Two waits let the frame that asked and the one after it finish at the old resolution.
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    Screen::SetResolution(width, height, bFull);
}

}  // namespace Morvane
