// The device bridge on a phone: every operation is one call on the host's bridge object, which answers later with
// messages to the object named in InitVoice. Where no host runs, the calls do nothing and the questions get the fixed
// answers of the DefaultBridge.
#pragma once

#include "platform/device/NativeHost.h"
#include "second/device/DefaultBridge.h"

namespace Zelkin {

class AndroidBridge final : public DefaultBridge {
public:
    static constexpr const char* HostClassName = "OrvidBridge";

    void InitDevice() override;
    void InitVoice(const std::string& goName, const std::string& initCallback) override;
    int StartRecord(const std::string& endFuncName) override;
    void StopRecord() override { mAjo.Call("audioRecorderOnStop"); }
    void CancelRecord() override { mAjo.Call("audioRecorderOnStop"); }
    int StartPlay(const std::string& endFuncName) override;
    void StopPlay() override { mAjo.Call("audioPlayerOnStop"); }
    void CancelPlay() override { mAjo.Call("audioPlayerOnCancel"); }
    void PausePlay() override { mAjo.Call("audioPlayerOnPause"); }
    void ResumePlay() override { mAjo.Call("audioPlayerOnResume"); }
    void Logger(const std::string& param, const std::string& funcName) override {
        mAjo.Call("logger", param, funcName);
    }
    // Any ".amr" in the name is dropped before the one extension is added.
    void GenerateDataPath(const std::string& fileName) override;
    void CreateWebView() override;
    void SetWebViewMargins(float left, float top, float right, float bottom) override;
    void SetWebViewVisibility(bool bVisi) override { mAjo.Call("setWebViewVisibility", bVisi); }
    void LoadUrl(const std::string& url) override { mAjo.Call("loadUrl", url); }
    float GetBatteryLv() override {
        return Ask("getBatteryLvl", [this] { return DefaultBridge::GetBatteryLv(); });
    }
    bool IsCharging() override { return mAjo.Call<bool>("isCharging"); }
    void DestroyWebView() override { mAjo.Call("destroyWebView"); }
    int GetVoiceVolume() override { return mAjo.Call<int>("getVoiceLvl"); }
    void RegisterLocalNotification(int index, const std::string& title, const std::string& message,
                                   int64_t delayMs) override {
        mAjo.Call("registerLocalNotification", index, title, message, delayMs);
    }
    void RegisterRepeatLocalNotification(int index, const std::string& title, const std::string& message,
                                         int64_t delayMs, int64_t repeatTime) override {
        mAjo.Call("registerRepeatLocalNotification", index, title, message, delayMs, repeatTime);
    }
    void CancelLocalNotification(int index) override { mAjo.Call("cancelLocalNotification", index); }
    void CancelLocalNotifications() override { mAjo.Call("cancelAllLocalNotifications"); }
    void SelectImage(const std::string& func) override { mAjo.Call("selectImage", func); }
    void CopyStringData(const std::string& data) override { mAjo.Call("copyStringData", data); }
    bool HasRecorderPermission() override { return mAjo.Call<bool>("hasRecorderPermission"); }
    bool HasSelectImagePermission() override { return mAjo.Call<bool>("hasSelectImagePermission"); }
    void GoToSetting() override { mAjo.Call("gotoSetting"); }
    void ShowDialog(const std::string& title, const std::string& content, const std::string& positiveBtnText,
                    const std::string& negativeBtnText, const std::string& callBack) override;
    void ShowDialog4Location(const std::string& title, const std::string& content, const std::string& positiveBtnText,
                             const std::string& negativeBtnText, const std::string& callBack, int location) override;
    std::string GetAppVersion() override { return mAjo.Call<std::string>("getAppVersion"); }
    std::string GetChannelRefId() override { return mAjo.Call<std::string>("getChannelRefId"); }
    std::string GetMacAddress() override {
        return Ask("getMacAddress", [this] { return DefaultBridge::GetMacAddress(); });
    }
    int GetNetworkType() override {
        return Ask("getNetworkState", [this] { return DefaultBridge::GetNetworkType(); });
    }
    std::string GetScreenData() override { return mAjo.Call<std::string>("getScreenData"); }
    std::string ReadApkFileBase64(const std::string& path) override;
    std::string ReadApkFileString(const std::string& path) override;
    std::string GetManufacture() override {
        return Ask("getManufacture", [this] { return DefaultBridge::GetManufacture(); });
    }
    std::string GetSystemVersion() override {
        return Ask("getSystemVersion", [this] { return DefaultBridge::GetSystemVersion(); });
    }
    bool JoinChatGroup(const std::string& key) override { return mAjo.Call<bool>("joinChatGroup", key); }
    bool IsLoginAni() override {
        return Ask("isLoginAni", [this] { return DefaultBridge::IsLoginAni(); });
    }
    std::string GetGameName() override {
        return Ask("getGameName", [this] { return DefaultBridge::GetGameName(); });
    }

private:
    // The host's answer, or without a host the fixed one.
    // The base's own answer comes from a qualified call, which does not go through the override that asks.
    template <class Fixed>
    auto Ask(const std::string& method, Fixed fixed) -> decltype(fixed()) {
        if (Orvid::NativeHost::Current()) return mAjo.Call<decltype(fixed())>(method);
        return fixed();
    }

    Orvid::HostClass mAjo{HostClassName};
};

}  // namespace Zelkin
