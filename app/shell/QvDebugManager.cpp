#include "app/shell/QvDebugManager.h"

#include "app/shell/QvMain.h"
#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

int ParseInt(std::string_view text) {
    const std::optional<int64_t> number = ParseInteger(text);
    if (!number || !std::in_range<int>(*number)) throw Error("\"{}\" is not in the format of an integer", text);
    return static_cast<int>(*number);
}

void SetResolution(std::string_view size) {
    const std::vector<std::string> sides = Split(size, ',');
    if (sides.size() >= 2) QvMain::DoSetScreenResolution(ParseInt(sides[0]), ParseInt(sides[1]), false);
}

}  // namespace

ORVID_CLASS(QvDebugManager, "Morvane.QvDebugManager");

void QvDebugManager::Describe(Class<QvDebugManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("gInstance", &gInstance)
        .StaticProperty("Instance", [] { return gInstance; })
        .StaticField("DebugAutoUpdate", &DebugAutoUpdate)
        .StaticField("DebugLanguage", &DebugLanguage)
        .StaticField("DebugWorkPath", &DebugWorkPath)
        .StaticField("DebugResPath", &DebugResPath)
        .StaticField("DebugPakPath", &DebugPakPath)
        .StaticField("DebugConfPath", &DebugConfPath)
        .StaticField("DebugLuaFiles", &DebugLuaFiles)
        .StaticField("_fpsInterval", &_fpsInterval)
        .Field("onUpdate", &QvDebugManager::onUpdate)
        .Field("onGizmos", &QvDebugManager::onGizmos)
        .Field("onDeviceStatus", &QvDebugManager::onDeviceStatus)
        .StaticMethod("SetOnUpdate", &SetOnUpdate)
        .StaticMethod("SetOnGizmos", &SetOnGizmos)
        .StaticMethod("SetOnDeviceStatus", &SetOnDeviceStatus)
        .StaticMethod("GizmosSphere", &GizmosSphere)
        .StaticMethod("CrashSelf", &CrashSelf);
}

void QvDebugManager::Initialize() {
    if (Application::IsEditor() || Application::Platform() == RuntimePlatform::WindowsPlayer) InitCommandArgs();
}

// Strictly in pairs: every switch takes the next argument, also one that is unknown or has no use for it.
void QvDebugManager::InitCommandArgs() {
    const std::vector<std::string>& arguments = Application::Arguments();
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) ApplySwitch(arguments[i], arguments[i + 1]);
}

void QvDebugManager::ApplySwitch(std::string_view name, const std::string& value) {
    const std::string path = ReplaceAll(value, "\\", "/");
    if (name == "-lng") {
        DebugLanguage = value;
    } else if (name == "-resolution") {
        SetResolution(value);
    } else if (name == "-update") {
        DebugAutoUpdate = ParseInt(value);
        AppVariant::SetAutoUpdate(DebugAutoUpdate);
    } else if (name == "-workpath") {
        DebugWorkPath = QvFileUtil::PathAddDirSeparator(path);
        AppVariant::SetAppDocumentPath(DebugWorkPath);
        AppVariant::SetAppCachePath(DebugWorkPath);
    } else if (name == "-respath") {
        DebugResPath = path;
        AppVariant::SetLocalBundlesRoot(path);
        AppVariant::SetResMode(QvResMode::Res);
    } else if (name == "-datapath") {
        DebugPakPath = path;
        AppVariant::SetLocalBundlesRoot(path);
        AppVariant::SetAppDataPath(path);
        AppVariant::SetResMode(QvResMode::Data);
    } else if (name == "-confpath") {
        DebugConfPath = path;
    } else if (name == "-loadlua") {
        DebugLuaFiles = true;
    }
}

void QvDebugManager::OnUpdate(float deltaTime) {
    if (onDeviceStatus) MeasureFrame(deltaTime);
    onUpdate();
}

// The rate is that of real time, which goes on while the game is paused; the interval is game time.
void QvDebugManager::MeasureFrame(float deltaTime) {
    if (Time::UnscaledDeltaTime() <= 0) return;
    _fpsTimeLeft -= deltaTime;
    _fpsAccNum += 1 / Time::UnscaledDeltaTime();
    _fpsFrames += 1;
    if (_fpsTimeLeft > 0) return;
    _fps = std::exchange(_fpsAccNum, 0) / std::exchange(_fpsFrames, 0);
    _fpsTimeLeft = _fpsInterval;
    onDeviceStatus(_fps);
}

void QvDebugManager::SetOnUpdate(OnUpdateMd func) {
    if (gInstance) gInstance->onUpdate = std::move(func);
}

void QvDebugManager::SetOnGizmos(OnGizmos func) {
    if (gInstance) gInstance->onGizmos = std::move(func);
}

void QvDebugManager::SetOnDeviceStatus(OnDeviceStatus func) {
    if (gInstance) gInstance->onDeviceStatus = std::move(func);
}

void QvDebugManager::GizmosSphere(bool bDraw, Vector3 center, float radius) {
    if (!gInstance) return;
    gInstance->mbGizmosSphere = bDraw;
    gInstance->mCenterPos = center;
    gInstance->mRadius = radius;
}

void QvDebugManager::CrashSelf() {
    ParseInt("s");
}

}  // namespace Morvane
