#include "second/device/SdkBridgeBehaviour.h"

#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "second/device/AndroidSdkBridge.h"
#include "second/device/CallOnce.h"

namespace Zelkin {
namespace {

constexpr const char* Succeeded = "true";

}  // namespace

ORVID_CLASS(SdkBridgeBehaviour, "Zelkin.SdkBridgeBehaviour");

void SdkBridgeBehaviour::Describe(Class<SdkBridgeBehaviour>& type) {
    type.Base<Behaviour>()
        .Method("SetLoginCallback", &SdkBridgeBehaviour::SetLoginCallback, Defaults(Value()))
        .Method("SetClearFunc", &SdkBridgeBehaviour::SetClearFunc, Defaults(Value()))
        .Method("SetIsLoginedGame", &SdkBridgeBehaviour::SetIsLoginedGame)
        .Method("OnLogin", &SdkBridgeBehaviour::OnLogin)
        .Method("OnAccountManager", &SdkBridgeBehaviour::OnAccountManager)
        .Method("RegisterSwitchAccount", &SdkBridgeBehaviour::RegisterSwitchAccount)
        .Method("RegisterRealname", &SdkBridgeBehaviour::RegisterRealname)
        .Method("OnSwitchAccount", &SdkBridgeBehaviour::OnSwitchAccount)
        .Method("HasRealNameAttestation", &SdkBridgeBehaviour::HasRealNameAttestation)
        .Method("RealNameAttestationStatus", &SdkBridgeBehaviour::RealNameAttestationStatus)
        .Method("RealNameAttestation", &SdkBridgeBehaviour::RealNameAttestation)
        .Method("OpenGmPage", &SdkBridgeBehaviour::OpenGmPage)
        .Method("IsExitView", &SdkBridgeBehaviour::IsExitView)
        .Method("ShowExitView", &SdkBridgeBehaviour::ShowExitView)
        .Method("OnExit", &SdkBridgeBehaviour::OnExit)
        .Method("GetSdkChannelId", &SdkBridgeBehaviour::GetSdkChannelId)
        .Method("GetSdkFromId", &SdkBridgeBehaviour::GetSdkFromId)
        .Method("ShowBindPhoneView", &SdkBridgeBehaviour::ShowBindPhoneView)
        .Method("CheckBindPhone", &SdkBridgeBehaviour::CheckBindPhone)
        .Method("GetGUID", &SdkBridgeBehaviour::GetGUID)
        .Method("GetPaymentParams", &SdkBridgeBehaviour::GetPaymentParams)
        .Method("OnEnterGame", &SdkBridgeBehaviour::OnEnterGame)
        .Method("CreateRole", &SdkBridgeBehaviour::CreateRole)
        .Method("UpgradeLvl", &SdkBridgeBehaviour::UpgradeLvl)
        .Method("OnPayment", &SdkBridgeBehaviour::OnPayment)
        .Method("InitCallBack", &SdkBridgeBehaviour::InitCallBack, Defaults(""))
        .Method("OnLoginCallBack", &SdkBridgeBehaviour::OnLoginCallBack)
        .Method("OnAccountCallBack", &SdkBridgeBehaviour::OnAccountCallBack, Defaults(""))
        .Method("RegisterCallback", &SdkBridgeBehaviour::RegisterCallback)
        .Method("RealnameCallback", &SdkBridgeBehaviour::RealnameCallback)
        .Method("AttestationCallback", &SdkBridgeBehaviour::AttestationCallback)
        .Method("ExitViewCallback", &SdkBridgeBehaviour::ExitViewCallback, Defaults(""))
        .Method("BindPhoneCallback", &SdkBridgeBehaviour::BindPhoneCallback)
        .Method("CheckBindPhoneCallback", &SdkBridgeBehaviour::CheckBindPhoneCallback)
        .Method("PaymentCallback", &SdkBridgeBehaviour::PaymentCallback)
        .Field("loginJson", &SdkBridgeBehaviour::loginJson)
        .Field("isLoginedGameServer", &SdkBridgeBehaviour::isLoginedGameServer)
        .Field("isRegister", &SdkBridgeBehaviour::isRegister)
        .Field("isSwitchAccount", &SdkBridgeBehaviour::isSwitchAccount)
        .Field("hasAuthentication", &SdkBridgeBehaviour::hasAuthentication)
        .Field("realnameStatus", &SdkBridgeBehaviour::realnameStatus);
}

SdkBridgeBehaviour::SdkBridgeBehaviour() : mBridge(std::make_unique<DefaultSdkBridge>()) {}

SdkBridgeBehaviour::~SdkBridgeBehaviour() = default;

void SdkBridgeBehaviour::Start() {
    if (Application::Platform() == RuntimePlatform::Android) {
        mBridge = std::make_unique<AndroidSdkBridge>();
        mBridge->GetInstance();
    }
    mBridge->OnSDKInit(Owner().Name(), InitMethod);
}

void SdkBridgeBehaviour::SetLoginCallback(Function func, Function func2) {
    loginCall = std::move(func);
    updateRealnameCall = std::move(func2);
}

void SdkBridgeBehaviour::SetClearFunc(Function func, Function func2) {
    clearGameDataCall = std::move(func);
    clearLoginDataCall = std::move(func2);
}

void SdkBridgeBehaviour::RegisterSwitchAccount() {
    isRegister = true;
    mBridge->RegisterSwitchAccount(SwitchAccountMethod);
}

template <class T>
void SdkBridgeBehaviour::ReportRealname(const T& status) {
    // Each call holds the function it runs: the function may hand over its successor.
    if (const Function function = updateRealnameCall) function.Call(status);
}

void SdkBridgeBehaviour::RealNameAttestationStatus() {
    realnameStatus = std::to_string(mBridge->RealNameAttestationStatus());
    if (const Function function = loginCall) {
        const std::string json = std::exchange(loginJson, {});
        const bool switched = std::exchange(isSwitchAccount, false);
        function.Call(json, switched);
    }
    ReportRealname(realnameStatus);
}

void SdkBridgeBehaviour::RealNameAttestation(Function func) {
    realnameCall = std::move(func);
    mBridge->RealNameAttestation(AttestationMethod);
}

void SdkBridgeBehaviour::ShowBindPhoneView(Function func) {
    bindPhoneCall = std::move(func);
    mBridge->ShowBindPhoneView(BindPhoneMethod);
}

void SdkBridgeBehaviour::CheckBindPhone(Function func) {
    checkBindCall = std::move(func);
    mBridge->CheckBindPhone(CheckBindPhoneMethod);
}

void SdkBridgeBehaviour::OnPayment(const std::string& para, Function callback) {
    paymentCall = std::move(callback);
    mBridge->OnPayment(para, PaymentMethod);
}

void SdkBridgeBehaviour::OnLoginCallBack(const std::string& json) {
    loginJson = json;
    hasAuthentication = mBridge->HasRealNameAttestation();
    if (loginCall && hasAuthentication) {
        RealNameAttestationStatus();
    } else if (const Function function = loginCall) {
        const bool switched = std::exchange(isSwitchAccount, false);
        loginJson.clear();
        function.Call(json, switched);
        ReportRealname(0);
    }
    if (!isRegister) {
        RegisterSwitchAccount();
        RegisterRealname();
    }
}

void SdkBridgeBehaviour::RegisterCallback(const std::string& isSucceed) {
    isSwitchAccount = true;
    if (isSucceed != Succeeded) return;
    if (isLoginedGameServer) return CallOnce(clearGameDataCall);
    if (const Function function = clearLoginDataCall) function.Call();
    mBridge->OnSwitchAccount();
}

void SdkBridgeBehaviour::RealnameCallback(const std::string& status) {
    ReportRealname(status);
}

void SdkBridgeBehaviour::AttestationCallback(const std::string& status) {
    realnameStatus = status;
    ReportRealname(status);
    CallOnce(realnameCall, status);
}

void SdkBridgeBehaviour::ExitViewCallback(const std::string&) {
    mBridge->OnExit();
    Application::Quit();
}

void SdkBridgeBehaviour::BindPhoneCallback(const std::string& result) {
    CallOnce(bindPhoneCall, result);
}

void SdkBridgeBehaviour::CheckBindPhoneCallback(const std::string& result) {
    CallOnce(checkBindCall, result);
}

void SdkBridgeBehaviour::PaymentCallback(const std::string& result) {
    CallOnce(paymentCall, result);
}

}  // namespace Zelkin
