// The SDK bridge on a phone: every operation is one call on the host's SDK object, which answers later with messages
// to the object named in OnSDKInit.
#pragma once

#include "platform/device/NativeHost.h"
#include "second/device/DefaultSdkBridge.h"

namespace Zelkin {

class AndroidSdkBridge final : public DefaultSdkBridge {
public:
    static constexpr const char* HostClassName = "SDKBridge";

    void GetInstance() override { mAjo.Call("getInstance"); }
    void OnAccountManager(const std::string& callback) override { mAjo.Call("onAccountManager", callback); }
    void OnEnterGame(const std::string& para) override { mAjo.Call("onEnterGame", para); }
    void CreateRole(const std::string& para) override { mAjo.Call("createRole", para); }
    void UpgradeLvl(const std::string& para) override { mAjo.Call("upgradeLvl", para); }
    void OnLogin(const std::string& callback) override { mAjo.Call("onLogin", callback); }
    void OnPause() override { mAjo.Call("onPause"); }
    void OnPayment(const std::string& para, const std::string& callback) override {
        mAjo.Call("onPayment", para, callback);
    }
    void OnResume() override { mAjo.Call("onResume"); }
    void OnSDKInit(const std::string& gameObject, const std::string& callback) override {
        mAjo.Call("onSDKInit", gameObject, callback);
    }
    void OnSwitchAccount() override { mAjo.Call("onSwitchAccount"); }
    void RegisterSwitchAccount(const std::string& callback) override { mAjo.Call("registerSwitchAccount", callback); }
    void RegisterRealnameCall(const std::string& callback) override { mAjo.Call("registerRealName", callback); }
    bool HasRealNameAttestation() override { return mAjo.Call<bool>("hasRealNameAttestation"); }
    int RealNameAttestationStatus() override { return mAjo.Call<int>("realNameAttestationStatus"); }
    void RealNameAttestation(const std::string& callback) override { mAjo.Call("realNameAttestation", callback); }
    void OpenGmPage() override { mAjo.Call("openGmPage"); }
    bool IsExitView() override { return mAjo.Call<bool>("isExitView"); }
    void ShowExitView(const std::string& callback) override { mAjo.Call("showExitView", callback); }
    int GetSdkChannleId() override { return mAjo.Call<int>("getSdkChannelId"); }
    // The host's text, when it is a decimal 32-bit integer; else 0.
    int GetSdkFromId() override;
    void ShowBindPhoneView(const std::string& callback) override { mAjo.Call("showBindPhoneView", callback); }
    void CheckBindPhone(const std::string& callback) override { mAjo.Call("checkBindPhone", callback); }
    std::string GetGUID() override { return mAjo.Call<std::string>("getGUID"); }
    std::string GetPaymentParams() override { return mAjo.Call<std::string>("paymentParams"); }
    void OnExit() override { mAjo.Call("onExit"); }

private:
    Orvid::HostClass mAjo{HostClassName};
};

}  // namespace Zelkin
