#include "platform/device/StandInHost.h"
#include "second/device/AndroidSdkBridge.h"
#include "second/device/SdkBridgeBehaviour.h"
#include "tests/support/HostCalls.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class SecondSdkBridge : public SecondTest {
protected:
    SecondSdkBridge() { settings.platform = RuntimePlatform::Android; }

    void SetUp() override {
        SecondTest::SetUp();
        host = &StandInHost::Install();
        WakeHost();
        // The object must be called BridgeObj, because answers are posted to that name. note
        // counts its arguments with select('#'), so a nil in the middle is still written down
        // instead of ending the list.
        RunLua(R"(sdk = Orvid.SceneObject('BridgeObj'):AddComponent(Varnu.FindType('Zelkin.SdkBridgeBehaviour'))
                  heard = {}
                  function note(...)
                      local parts = {}
                      for i = 1, select('#', ...) do parts[i] = tostring(select(i, ...)) end
                      heard[#heard + 1] = table.concat(parts, ' ')
                  end)");
        Frames();
    }

    // The spelled text leaves out the class, so the class name is checked here, for whichever test
    // takes the calls.
    std::string TakeCalls() {
        const std::vector<HostCall> calls = host->TakeCalls();
        for (const HostCall& call : calls) EXPECT_EQ(call.className, Zelkin::AndroidSdkBridge::HostClassName);
        return SpellCalls(calls);
    }

    // The frames after posting let the answer arrive before the caller looks at its effects.
    void Answer(const std::string& method, const std::string& text) {
        host->PostMessage("BridgeObj", method, text);
        Frames();
    }

    // Reads and empties the list in one script, so the next check starts from nothing.
    std::string TakeHeard() {
        return RunLua<std::string>("local text = table.concat(heard, ', ') heard = {} return text");
    }

    StandInHost* host = nullptr;
};

TEST_F(SecondSdkBridge, EachRequestReachesTheSdkUnderItsNameWithItsAnswerMethod) {
    // Start-up calls are kept by SetUp, so they are the first thing found here: the SDK is told
    // the object's name and the method for its answer.
    EXPECT_EQ(TakeCalls(), "getInstance(), onSDKInit(BridgeObj, InitCallBack)");
    RunLua(R"(sdk:OnLogin() sdk:OnAccountManager() sdk:OnEnterGame('{"role":1}') sdk:CreateRole('r') sdk:UpgradeLvl('u')
              sdk:OnPayment('p', function() end) sdk:ShowExitView() sdk:OpenGmPage() sdk:OnExit()
              sdk:RealNameAttestation(function() end) sdk:ShowBindPhoneView(function() end)
              sdk:CheckBindPhone(function() end) sdk:OnSwitchAccount())");
    // Requests that expect an answer pass the method name as their last argument, after the
    // script's own text, as in onPayment(p, PaymentCallback). The Lua functions stay in the
    // component and do not show up in the call.
    EXPECT_EQ(TakeCalls(),
              "onLogin(OnLoginCallBack), onAccountManager(OnAccountCallBack), onEnterGame({\"role\":1}), "
              "createRole(r), upgradeLvl(u), onPayment(p, PaymentCallback), showExitView(ExitViewCallback), "
              "openGmPage(), onExit(), realNameAttestation(AttestationCallback), showBindPhoneView(BindPhoneCallback), "
              "checkBindPhone(CheckBindPhoneCallback), onSwitchAccount()");

    // These prepare return values for calls that answer at once, unlike the posted answers. The
    // channel id is given as a number, the others as text.
    host->Answer("getGUID", "g-1");
    host->Answer("paymentParams", "pp");
    host->Answer("getSdkChannelId", 12);
    EXPECT_EQ(
        RunLua<std::string>("return sdk:GetGUID() .. ' ' .. sdk:GetPaymentParams() .. ' ' .. sdk:GetSdkChannelId()"),
        "g-1 pp 12");
    // The from-id comes as text: only a decimal 32-bit integer counts.
    for (const auto& [text, id] : {std::pair("42", 42), std::pair("-7", -7), std::pair("4x", 0), std::pair("", 0),
                                   std::pair("0x10", 0), std::pair("99999999999", 0)}) {
        // 99999999999 is above 2147483647 and gives 0, neither wrapped nor capped. Empty text
        // gives 0 as well.
        host->Answer("getFromId", text);
        EXPECT_EQ(RunLua<int>("return sdk:GetSdkFromId()"), id) << text;
    }
}

TEST_F(SecondSdkBridge, TheFirstLoginRegistersForSwitchesAndEachLoginIsDeliveredOnce) {
    host->TakeCalls();
    // An answer before the functions waits for the status request, which delivers it with the switch flag.
    Answer("OnLoginCallBack", "{early}");
    // No login function is set yet, but the first login answer already registers for account
    // switches and real names.
    EXPECT_EQ(TakeCalls(), "hasRealNameAttestation(), registerSwitchAccount(RegisterCallback), "
                           "registerRealName(RealnameCallback)");
    RunLua("sdk:SetLoginCallback(function(json, switched) note('login', json, switched) end, "
           "function(status) note('realname', type(status), status) end)");
    // The host holds the number 2, yet the script receives it as a string, which note makes
    // visible through type(status).
    host->Answer("realNameAttestationStatus", 2);
    RunLua("sdk:RealNameAttestationStatus()");
    EXPECT_EQ(TakeHeard(), "login {early} false, realname string 2");

    // Without attestation the status is the number 0; registration happened only once.
    Answer("RegisterCallback", "false");
    // The "false" just answered marks the next login as a switch. {second} arrives with true and
    // uses the mark up, so {third} arrives with false again.
    Answer("OnLoginCallBack", "{second}");
    EXPECT_EQ(TakeHeard(), "login {second} true, realname number 0");
    // From here a login also asks for the status, and the 2 prepared earlier is still the answer.
    host->Answer("hasRealNameAttestation", true);
    Answer("OnLoginCallBack", "{third}");
    EXPECT_EQ(TakeHeard(), "login {third} false, realname string 2");
    // In order: the script's status request, the check for {second}, the check for {third}, then
    // the status that {third} needs. No register call appears again.
    EXPECT_EQ(TakeCalls(), "realNameAttestationStatus(), hasRealNameAttestation(), hasRealNameAttestation(), "
                           "realNameAttestationStatus()");

    // A status request with nothing waiting still calls the login function, with "".
    RunLua("sdk:RealNameAttestationStatus()");
    // The two spaces after "login" enclose the empty text.
    EXPECT_EQ(TakeHeard(), "login  false, realname string 2");
}

TEST_F(SecondSdkBridge, AnAccountSwitchClearsTheRightData) {
    // The first function clears the game data, the second the login data; which one runs depends
    // on whether the player has entered the game server.
    RunLua(R"(sdk:SetClearFunc(function() note('game data') end, function() note('login data') end))");
    host->TakeCalls();
    // Outside the game server a repeated answer repeats its whole effect: the login data is
    // cleared and the SDK asked to switch both times.
    Answer("RegisterCallback", "true");
    Answer("RegisterCallback", "true");
    EXPECT_EQ(TakeHeard(), "login data, login data");
    EXPECT_EQ(TakeCalls(), "onSwitchAccount(), onSwitchAccount()");

    // Logged in to the game server: the game data is cleared once, and the SDK is not asked to switch.
    RunLua("sdk:SetIsLoginedGame(true)");
    Answer("RegisterCallback", "true");
    Answer("RegisterCallback", "true");
    // The second "true" has no effect at all: it neither repeats the game data nor falls back to
    // the login data.
    EXPECT_EQ(TakeHeard(), "game data");
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(SecondSdkBridge, OneShotAnswersServeOnceAndKeepAFunctionRegisteredDuringTheCall) {
    struct Case {
        const char* request;
        const char* answer;
    };
    for (const auto& [request, answer] :
         {Case{"OnPayment('order', f)", "PaymentCallback"}, Case{"ShowBindPhoneView(f)", "BindPhoneCallback"},
          Case{"CheckBindPhone(f)", "CheckBindPhoneCallback"}, Case{"RealNameAttestation(f)", "AttestationCallback"}}) {
        // The request text fills the only braces in the script. The first function makes the same
        // request again from inside its own call, so the component must let go of the old function
        // before calling it, or it would throw away the new one.
        RunLua(fmt::format(R"(request = function(f) return sdk:{} end
                              request(function(result)
                                  note('first', result)
                                  request(function(again) note('retry', again) end)
                              end))",
                           request));
        // "fail" reaches the first function, "ok" the one registered meanwhile, and "late" finds
        // none left, so it is not heard.
        Answer(answer, "fail");
        Answer(answer, "ok");
        Answer(answer, "late");
        EXPECT_EQ(TakeHeard(), "first fail, retry ok") << answer;
    }
    // The attestation text is stored even when no function is waiting for it, so the last answer
    // stays readable.
    EXPECT_EQ(RunLua<std::string>("return sdk.realnameStatus"), "late");
}

TEST_F(SecondSdkBridge, ScriptErrorsAndDestructionInsideAnswersLeaveTheComponentSound) {
    // The function destroys the component's own object and then raises an error, so the component
    // has to get through both while its answer is still being handled.
    RunLua(R"(sdk:OnPayment('order', function() Orvid.Object.Destroy(sdk.sceneObject) error('refused') end))");
    host->PostMessage("BridgeObj", "PaymentCallback", "ok");
    Frames();
    // The error is reported exactly once, and the destruction still takes effect in the frames
    // that follow.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("refused")));
    Frames(2);
    EXPECT_EQ(Orvid::SceneObject::Find("BridgeObj"), nullptr);
}

TEST_F(SecondSdkBridge, TheSdksExitViewLeavesTheGame) {
    host->TakeCalls();
    Answer("ExitViewCallback", "");
    // The SDK is told first; the engine is found to have quit after further frames.
    EXPECT_EQ(TakeCalls(), "onExit()");
    Frames();
    EXPECT_TRUE(engine->HasQuit());
}

// Elsewhere the default bridge stays and gives fixed answers; the SDK is never offered its exit view.
class SecondSdkBridgeOnDesktop : public SecondSdkBridge {
protected:
    // The base constructor has already chosen Android, and this body runs after it, so the desktop
    // setting wins.
    SecondSdkBridgeOnDesktop() { settings.platform = RuntimePlatform::WindowsPlayer; }
};

TEST_F(SecondSdkBridgeOnDesktop, KeepsTheDefaultBridgeAndItsFixedAnswers) {
    // table.concat accepts strings and numbers but not booleans, hence tostring around those two.
    EXPECT_EQ(RunLua<std::string>(R"(sdk:OnLogin() sdk:OnPayment('p', function() end)
        return table.concat({sdk:GetGUID(), sdk:GetPaymentParams(), tostring(sdk:IsExitView()),
                             sdk:GetSdkChannelId(), sdk:GetSdkFromId(), tostring(sdk:HasRealNameAttestation())}, ' '))"),
              "PC_GUID PC_PaymentParams false 0 0 false");
    // SetUp does not drop start-up calls, so the empty text shows that waking the component called
    // nothing either.
    EXPECT_EQ(TakeCalls(), "");
}

}  // namespace
}  // namespace Testing
