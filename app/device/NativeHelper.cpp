#include "app/device/NativeHelper.h"

#include "app/device/QvFenwo.h"
#include "core/QvLog.h"
#include "platform/base/Math.h"
#include "platform/base/Text.h"
#include "platform/device/MotionDevice.h"
#include "platform/device/ProcessMemory.h"
#include "platform/script/LuaState.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

int ParseFigure(const std::string& part) {
    const std::optional<double> number = ParseNumber(part);
    if (!number) throw Error("\"{}\" in the host's memory report is no number", part);
    return TruncateToInt(*number);
}

int WholeMiB(size_t bytes) {
    return static_cast<int>(bytes / NativeHelper::MBytes);
}

}  // namespace

ORVID_CLASS(NativeHelper, "Morvane.NativeHelper");

void NativeHelper::Describe(Class<NativeHelper>& type) {
    type.Constructor()
        .Constant("MBytes", MBytes)
        .StaticField("GameMemoryString", &GameMemoryString)
        .StaticField("sysMemTotal", &sysMemTotal)
        .StaticField("sysMemLeft", &sysMemLeft)
        .StaticField("sysMemNeedHold", &sysMemNeedHold)
        .StaticField("sysMemApp", &sysMemApp)
        .StaticField("orvidMemReserved", &orvidMemReserved)
        .StaticField("orvidMemAllocated", &orvidMemAllocated)
        .StaticField("orvidMemReservedUnused", &orvidMemReservedUnused)
        .StaticField("orvidManagedHeap", &orvidManagedHeap)
        .StaticField("orvidManagedHeapUsed", &orvidManagedHeapUsed)
        .StaticField("orvidGfxAllocatedMen", &orvidGfxAllocatedMen)
        .StaticMethod("CallMethod", &CallMethod)
        .StaticMethod("OnBackPressed", &OnBackPressed)
        .StaticMethod("GetNativeData", &GetNativeData)
        .StaticMethod("GetAppName", &GetAppName)
        .StaticMethod("GetApiLevel", &GetApiLevel)
        .StaticMethod("GetCurrentApiVersion", &GetCurrentApiVersion)
        .StaticMethod("GetAppVersion", &GetAppVersion)
        .StaticMethod("GetPackageName", &GetPackageName)
        .StaticMethod("GetUUID", &GetUUID)
        .StaticMethod("GetDeviceInfo", &GetDeviceInfo)
        .StaticMethod("GetPreferredLanguage", &GetPreferredLanguage)
        .StaticMethod("GetMacAddress", &GetMacAddress)
        .StaticMethod("GetDeviceDisplayRect", &GetDeviceDisplayRect)
        .StaticMethod("GetOrvidPlayerViewHeight", &GetOrvidPlayerViewHeight)
        .StaticMethod("GetImei", &GetImei)
        .StaticMethod("GetNetworkState", &GetNetworkState)
        .StaticMethod("GetDiskSpaceFreeSize", &GetDiskSpaceFreeSize)
        .StaticMethod("GetPlatform", &GetPlatform)
        .StaticMethod("IsAssetFileExist", &IsAssetFileExist)
        .StaticMethod("CheckPermission", &CheckPermission)
        .StaticMethod("MessageBox", &MessageBox)
        .StaticMethod("ShowToast", &ShowToast)
        .StaticMethod("OpenAppStore", &OpenAppStore)
        .StaticMethod("NotchFit", &NotchFit)
        .StaticMethod("NotchFitUnUse", &NotchFitUnUse)
        .StaticMethod("SavePngToPhoto", &SavePngToPhoto)
        .StaticMethod("SaveVideoToPhoto", &SaveVideoToPhoto)
        .StaticMethod("Vibrate", &Vibrate)
        .StaticMethod("SetLocalNotification", &SetLocalNotification)
        .StaticMethod("SetRepeatLocalNotification", &SetRepeatLocalNotification)
        .StaticMethod("RemoveLocalNotification", &RemoveLocalNotification)
        .StaticMethod("RemoveAllLocalNotifications", &RemoveAllLocalNotifications)
        .StaticMethod("WebViewCreate", &WebViewCreate)
        .StaticMethod("WebViewSetVisibility", &WebViewSetVisibility)
        .StaticMethod("WebViewSetMargins", &WebViewSetMargins)
        .StaticMethod("WebViewLoadUrl", &WebViewLoadUrl)
        .StaticMethod("WebViewDestroy", &WebViewDestroy)
        .StaticMethod("GetMemoryStatus", &GetMemoryStatus)
        .StaticMethod("CheckProfileMemory", &CheckProfileMemory)
        .StaticMethod("DoEnableFenwo", &DoEnableFenwo)
        .StaticMethod("ReportLog", &ReportLog)
        .StaticMethod("SetUserId", &SetUserId);
}

void NativeHelper::MessageBox(const Text& sMessage, const Text& sTitle, bool bFadeOut, bool bLog) {
    if (bLog) QvLog::LogWarning(sMessage, sTitle);
    Call("MessageBox", sMessage, sTitle, bFadeOut);
}

bool NativeHelper::OpenAppStore(const Text& packageName, const Text& storeName) {
    return Call<bool>("OpenAppStore", packageName, storeName);
}

void NativeHelper::SavePngToPhoto(const Text& scrPath, const Text& destPath, const Text& showStr) {
    Call("SavePngToPhoto", scrPath, destPath, showStr);
}

void NativeHelper::SaveVideoToPhoto(const Text& srcPath, const Text& destPath, const Text& showStr) {
    Call("SaveVideoFile", srcPath, destPath, showStr);
}

void NativeHelper::Vibrate() {
    MotionDevice::Current().Vibrate();
}

void NativeHelper::SetLocalNotification(int index, const Text& title, const Text& msg, int time) {
    Call("SetLocalNotification", index, title, msg, time);
}

void NativeHelper::SetRepeatLocalNotification(int index, const Text& title, const Text& msg, int time, int repeatTime) {
    Call("SetRepeatLocalNotification", index, title, msg, time, repeatTime);
}

void NativeHelper::WebViewCreate() {
    Call("WebViewCreate");
    WebViewSetVisibility(true);
}

void NativeHelper::WebViewSetMargins(int left, int top, int right, int bottom) {
    Call("WebViewSetMargins", left, top, right, bottom);
}

void NativeHelper::GetMemoryStatus() {
    GameMemoryString = Call<Text>("GetMemoryStatus");
    const std::vector<std::string> parts = Split(GameMemoryString, ',');
    const std::array figures = {&sysMemTotal, &sysMemLeft, &sysMemNeedHold, &sysMemApp};
    if (parts.size() < figures.size()) return;
    for (size_t i = 0; i < figures.size(); ++i) *figures[i] = ParseFigure(parts[i]);
}

void NativeHelper::CheckProfileMemory() {
    const ProcessMemory heap = ProcessMemory::Measure();
    orvidMemReserved = WholeMiB(heap.Reserved());
    orvidMemAllocated = WholeMiB(heap.allocated);
    orvidMemReservedUnused = WholeMiB(heap.unused);
    // Lua tells only what it uses, and OpenGL ES tells nothing.
    orvidManagedHeap = orvidManagedHeapUsed = WholeMiB(Varnu::LuaState::MemoryOfAllStates());
    orvidGfxAllocatedMen = 0;
}

void NativeHelper::DoEnableFenwo(bool bInitId, bool bDebug, const Text& channel) {
    QvFenwo::DoInit(bInitId, bDebug, channel);
}

void NativeHelper::ReportLog(const Text& key, const Text& val) {
    QvFenwo::PrintLog(key, val);
}

void NativeHelper::SetUserId(const Text& s) {
    QvFenwo::SetUserId(s);
}

}  // namespace Morvane
