// The bridge to the publisher's SDK: login and account switching, real-name status, payment, phone binding, its exit
// view, channel ids and role events. DefaultSdkBridge answers with fixed values where there is no SDK. Each callback
// argument names the method of the SDK component that the answer goes to.
#pragma once

#include <string>

#include "second/Platform.h"

namespace Zelkin {

class ISdkBridge {
public:
    virtual ~ISdkBridge() = default;

    virtual void GetInstance() = 0;
    virtual void OnSDKInit(const std::string& gameObject, const std::string& callback) = 0;
    virtual void OnLogin(const std::string& callback) = 0;
    virtual void OnAccountManager(const std::string& callback) = 0;
    virtual void OnEnterGame(const std::string& para) = 0;
    virtual void OnPayment(const std::string& para, const std::string& callback) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void RegisterSwitchAccount(const std::string& callback) = 0;
    virtual void OnSwitchAccount() = 0;
};

class DefaultSdkBridge : public ISdkBridge {
public:
    void GetInstance() override {}
    void OnAccountManager(const std::string&) override {}
    void OnEnterGame(const std::string&) override {}
    virtual void CreateRole(const std::string&) {}
    virtual void UpgradeLvl(const std::string&) {}
    void OnLogin(const std::string&) override {}
    void OnPause() override {}
    void OnPayment(const std::string&, const std::string&) override {}
    void OnResume() override {}
    void OnSDKInit(const std::string&, const std::string&) override {}
    void OnSwitchAccount() override {}
    void RegisterSwitchAccount(const std::string&) override {}
    virtual void RegisterRealnameCall(const std::string&) {}
    virtual bool HasRealNameAttestation() { return false; }
    virtual int RealNameAttestationStatus() { return 0; }
    virtual void RealNameAttestation(const std::string&) {}
    virtual void OpenGmPage() {}
    virtual bool IsExitView() { return false; }
    virtual void ShowExitView(const std::string&) {}
    virtual int GetSdkChannleId() { return 0; }
    virtual int GetSdkFromId() { return 0; }
    virtual void ShowBindPhoneView(const std::string&) {}
    virtual void CheckBindPhone(const std::string&) {}
    virtual void OnStart() {}
    virtual void OnRestart() {}
    virtual void OnDestroy() {}
    virtual void OnActivityResult(int, int) {}
    virtual std::string GetGUID() { return "PC_GUID"; }
    virtual std::string GetPaymentParams() { return "PC_PaymentParams"; }
    virtual void OnExit() {}
};

}  // namespace Zelkin
