// The component on "BridgeObj" through which scripts reach the publisher's SDK. It forwards each request and hands
// each of the SDK's answers, a message naming one of its methods with one text argument, to the script function
// registered for it. Off Android it keeps the DefaultSdkBridge, whose answers are fixed.
#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "second/device/DefaultSdkBridge.h"

namespace Zelkin {

class SdkBridgeBehaviour final : public Behaviour {
public:
    using Function = Varnu::LuaFunction;

    static constexpr const char* InitMethod = "InitCallBack";
    static constexpr const char* LoginMethod = "OnLoginCallBack";
    static constexpr const char* AccountMethod = "OnAccountCallBack";
    static constexpr const char* SwitchAccountMethod = "RegisterCallback";
    static constexpr const char* RealnameMethod = "RealnameCallback";
    static constexpr const char* AttestationMethod = "AttestationCallback";
    static constexpr const char* ExitViewMethod = "ExitViewCallback";
    static constexpr const char* BindPhoneMethod = "BindPhoneCallback";
    static constexpr const char* CheckBindPhoneMethod = "CheckBindPhoneCallback";
    static constexpr const char* PaymentMethod = "PaymentCallback";

    static void Describe(Class<SdkBridgeBehaviour>& type);

    SdkBridgeBehaviour();
    ~SdkBridgeBehaviour() override;

    // func gets (login JSON text, whether it follows an account switch); func2 each real-name status.
    void SetLoginCallback(Function func, Function func2);
    // func runs once, when the account switches while logged in to the game server; func2 each time it switches
    // before that.
    void SetClearFunc(Function func, Function func2);
    void SetIsLoginedGame(bool isLogined) { isLoginedGameServer = isLogined; }

    void OnLogin() { mBridge->OnLogin(LoginMethod); }
    void OnAccountManager() { mBridge->OnAccountManager(AccountMethod); }
    void RegisterSwitchAccount();
    void RegisterRealname() { mBridge->RegisterRealnameCall(RealnameMethod); }
    void OnSwitchAccount() { mBridge->OnSwitchAccount(); }
    bool HasRealNameAttestation() { return mBridge->HasRealNameAttestation(); }
    // Delivers a login answer still waiting, then the status to the real-name function.
    void RealNameAttestationStatus();
    void RealNameAttestation(Function func);
    void OpenGmPage() { mBridge->OpenGmPage(); }
    bool IsExitView() { return mBridge->IsExitView(); }
    void ShowExitView() { mBridge->ShowExitView(ExitViewMethod); }
    void OnExit() { mBridge->OnExit(); }
    int GetSdkChannelId() { return mBridge->GetSdkChannleId(); }
    int GetSdkFromId() { return mBridge->GetSdkFromId(); }
    void ShowBindPhoneView(Function func);
    void CheckBindPhone(Function func);
    std::string GetGUID() { return mBridge->GetGUID(); }
    std::string GetPaymentParams() { return mBridge->GetPaymentParams(); }
    void OnEnterGame(const std::string& para) { mBridge->OnEnterGame(para); }
    void CreateRole(const std::string& para) { mBridge->CreateRole(para); }
    void UpgradeLvl(const std::string& para) { mBridge->UpgradeLvl(para); }
    void OnPayment(const std::string& para, Function callback);

    // The SDK's answers.
    void InitCallBack(const std::string&) {}
    void OnLoginCallBack(const std::string& json);
    void OnAccountCallBack(const std::string&) {}
    void RegisterCallback(const std::string& isSucceed);
    void RealnameCallback(const std::string& status);
    void AttestationCallback(const std::string& status);
    void ExitViewCallback(const std::string& ignored);
    void BindPhoneCallback(const std::string& result);
    void CheckBindPhoneCallback(const std::string& result);
    void PaymentCallback(const std::string& result);

    DefaultSdkBridge& Bridge() const { return *mBridge; }

private:
    void Start() override;
    // To updateRealnameCall, when there is one.
    template <class T>
    void ReportRealname(const T& status);

    std::unique_ptr<DefaultSdkBridge> mBridge;
    std::string loginJson;
    Function loginCall, updateRealnameCall;
    Function paymentCall, checkBindCall, bindPhoneCall, realnameCall;
    Function clearGameDataCall, clearLoginDataCall;
    bool isLoginedGameServer = false;
    bool isRegister = false;
    bool isSwitchAccount = false;
    bool hasAuthentication = false;
    std::string realnameStatus;
};

}  // namespace Zelkin
