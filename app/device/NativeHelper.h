// The scripts' way to the Android host's services, the memory figures, the crash-report service and the vibration
// motor. Where there is no host, its calls do nothing and give the empty text, 0 or false.
#pragma once

#include "app/device/OrvidToNative.h"

namespace Morvane {

class NativeHelper : OrvidToNative {
public:
    using Text = std::string;

    static constexpr int MBytes = 1 << 20;

    static void Describe(Class<NativeHelper>& type);

    // The message channel. What the host has to say comes back as messages to the root object.
    static void CallMethod(const Text& msg) { Call("CallMethod", msg); }
    static void OnBackPressed() { CallMethod("OnBackPressed"); }
    static Text GetNativeData(const Text& msg) { return Call<Text>("GetNativeData", msg); }

    // The application and the device.
    static Text GetAppName() { return Call<Text>("GetAppName"); }
    static Text GetApiLevel() { return Call<Text>("GetApiLevel"); }
    static Text GetCurrentApiVersion() { return GetApiLevel(); }
    static Text GetAppVersion() { return Call<Text>("GetAppVersion"); }
    static Text GetPackageName() { return Call<Text>("GetPackageName"); }
    static Text GetUUID() { return Call<Text>("GetUUID"); }
    static Text GetDeviceInfo() { return Call<Text>("GetDeviceInfo"); }
    static Text GetPreferredLanguage() { return Call<Text>("GetPreferredLanguage"); }
    static Text GetMacAddress() { return Call<Text>("GetMacAddress"); }
    static Text GetDeviceDisplayRect() { return Call<Text>("GetDeviceDisplayRect"); }
    static int GetOrvidPlayerViewHeight() { return Call<int>("GetOrvidPlayerViewHeight"); }
    static Text GetImei() { return Call<Text>("GetImei"); }
    static int GetNetworkState() { return Call<int>("GetNetworkState"); }
    // The host's method takes no path: it measures the application's own storage.
    static Text GetDiskSpaceFreeSize(const Text& /*path*/) { return Call<Text>("GetDiskSpaceFreeSize"); }
    static Text GetPlatform() { return ""; }
    static bool IsAssetFileExist(const Text& str) { return Call<bool>("IsAssetFileExist", str); }
    static bool CheckPermission(const Text& permission) { return Call<bool>("CheckPermission", permission); }

    // What the player sees and feels.
    static void MessageBox(const Text& sMessage, const Text& sTitle, bool bFadeOut, bool bLog);
    static void ShowToast(const Text& str) { Call("ShowToast", str); }
    static bool OpenAppStore(const Text& packageName, const Text& storeName);
    static void NotchFit(const Text& strNotchScreenType) { Call("OnNotchFit", strNotchScreenType); }
    static void NotchFitUnUse() { Call("OnNotchFitUnUse"); }
    static void SavePngToPhoto(const Text& scrPath, const Text& destPath, const Text& showStr);
    static void SaveVideoToPhoto(const Text& srcPath, const Text& destPath, const Text& showStr);
    static void Vibrate();

    static void SetLocalNotification(int index, const Text& title, const Text& msg, int time);
    static void SetRepeatLocalNotification(int index, const Text& title, const Text& msg, int time, int repeatTime);
    static void RemoveLocalNotification(int index) { Call("RemoveLocalNotification", index); }
    static void RemoveAllLocalNotifications() { Call("RemoveAllLocalNotifications"); }

    // A new web view is visible.
    static void WebViewCreate();
    static void WebViewSetVisibility(bool bVisi) { Call("WebViewSetVisibility", bVisi); }
    static void WebViewSetMargins(int left, int top, int right, int bottom);
    static void WebViewLoadUrl(const Text& url) { Call("WebViewLoadUrl", url); }
    static void WebViewDestroy() { Call("WebViewDestroy"); }

    // Refreshes GameMemoryString and, when that has four parts, the sysMem figures. Throws for a part that is no
    // number.
    static void GetMemoryStatus();
    // Refreshes the engine's figures.
    static void CheckProfileMemory();

    // The host's report, "total,left,needHold,app", in the host's units.
    static inline Text GameMemoryString = "0,0,0,0";
    static inline int sysMemTotal = 0, sysMemLeft = 0, sysMemNeedHold = 0, sysMemApp = 0;
    // In MiB: the process's heap, the scripts' heap, and the graphics driver's.
    static inline int orvidMemReserved = 0, orvidMemAllocated = 0, orvidMemReservedUnused = 0;
    static inline int orvidManagedHeap = 0, orvidManagedHeapUsed = 0;
    static inline int orvidGfxAllocatedMen = 0;

    // The crash-report service.
    static void DoEnableFenwo(bool bInitId, bool bDebug, const Text& channel);
    static void ReportLog(const Text& key, const Text& val);
    static void SetUserId(const Text& s);
};

}  // namespace Morvane
