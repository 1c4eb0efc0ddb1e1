/*
 * Checks the bridge between scripts and the device's host by the calls that arrive there. The
 * fixture installs a StandInHost, which records calls and gives prepared answers, and TakeCalls
 * turns the record into text that the tests compare. Most tests run a line of script, then look at
 * the calls, the returned value and the log.
 */
#include "app/device/NativeHelper.h"

#include <fmt/ranges.h>

#include "platform/device/StandInHost.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;

// Writes a host value the way a script would, so one spelling serves both for the expected result
// in Lua and for the recorded arguments. The suffix on a float tells 1f from the integer 1, and
// the last overload takes the types without a rule of their own.
struct Spelling {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(float number) const { return fmt::format("{}f", number); }
    std::string operator()(const std::string& text) const { return "'" + text + "'"; }
    std::string operator()(auto value) const { return fmt::to_string(value); }
};

class HostBridge : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &StandInHost::Install();
        RunLua("Native = Morvane.NativeHelper");
    }

    // The calls since the last time, written so that each argument's type shows.
    std::string TakeCalls() {
        // Two calls come out as, for example, "WebViewCreate() WebViewSetVisibility(true)". Taking
        // them also empties the host's record, so each check sees just what happened since the one
        // before.
        std::vector<std::string> calls;
        for (const HostCall& call : host->TakeCalls()) {
            std::vector<std::string> arguments;
            for (const HostValue& argument : call.arguments) arguments.push_back(std::visit(Spelling(), argument));
            calls.push_back(fmt::format("{}({})", call.method, fmt::join(arguments, ", ")));
        }
        return fmt::format("{}", fmt::join(calls, " "));
    }

    StandInHost* host = nullptr;
};

TEST_F(HostBridge, EveryMemberReachesTheHostUnderItsNameAndGivesItsAnswer) {
    // The calls default to the script's own text, for members that pass straight through. This
    // works because script is declared first and so is already set when the default is evaluated.
    struct Case {
        std::string script;
        HostValue answer = {};
        std::string calls = script;
    };
    const HostValue text = "answer";
    const Case cases[] = {
        {"CallMethod('hello')"},
        {"OnBackPressed()", {}, "CallMethod('OnBackPressed')"},
        {"GetNativeData('key')", text},
        {"GetAppName()", text},
        {"GetApiLevel()", text},
        {"GetCurrentApiVersion()", text, "GetApiLevel()"},
        {"GetAppVersion()", text},
        {"GetPackageName()", text},
        {"GetUUID()", text},
        {"GetDeviceInfo()", text},
        {"GetPreferredLanguage()", text},
        {"GetMacAddress()", text},
        {"GetDeviceDisplayRect()", text},
        {"GetOrvidPlayerViewHeight()", 1136},
        {"GetImei()", text},
        {"GetNetworkState()", 2},
        {"GetMemoryStatus()"},
        {"GetDiskSpaceFreeSize('/data')", text, "GetDiskSpaceFreeSize()"},
        {"MessageBox('quiet', 'title', true, false)", {}, "MessageBox('quiet', 'title', true)"},
        {"MessageBox('loud', 'title', false, true)", {}, "MessageBox('loud', 'title', false)"},
        {"ShowToast('toast')"},
        {"IsAssetFileExist('a.png')", true},
        {"OpenAppStore('package', 'store')", true},
        {"CheckPermission('camera')", true},
        {"SetLocalNotification(1, 'title', 'text', 60)"},
        {"SetRepeatLocalNotification(1, 'title', 'text', 60, 3600)"},
        {"RemoveLocalNotification(4)"},
        {"RemoveAllLocalNotifications()"},
        {"WebViewCreate()", {}, "WebViewCreate() WebViewSetVisibility(true)"},
        {"WebViewSetVisibility(false)"},
        {"WebViewSetMargins(1, 2, 3, 4)"},
        {"WebViewLoadUrl('https://example.com')"},
        {"WebViewDestroy()"},
        {"NotchFit('wide')", {}, "OnNotchFit('wide')"},
        {"NotchFitUnUse()", {}, "OnNotchFitUnUse()"},
        {"SavePngToPhoto('from', 'to', 'saved')"},
        {"SaveVideoToPhoto('from', 'to', 'saved')", {}, "SaveVideoFile('from', 'to', 'saved')"},
    };
    for (const auto& [script, answer, calls] : cases) {
        SCOPED_TRACE(script);
        // The answer belongs to the first call, whose name is the text before the first bracket:
        // "GetApiLevel()" gives GetApiLevel, even though the script called GetCurrentApiVersion.
        host->Answer(calls.substr(0, calls.find('(')), answer);
        RunLua(fmt::format("expect(Native.{}, {})", script, std::visit(Spelling(), answer)));
        EXPECT_EQ(TakeCalls(), calls);
    }
    // The last argument of MessageBox never reaches the host; it decides whether the text and
    // title are also logged, run together as one word. Only the loud case sets it.
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("loudtitle"));

    NativeHelper::CallMethod("");
    EXPECT_EQ(host->TakeCalls().at(0).className, "com.lumo.game.AndroidToOrvid");
}

TEST_F(HostBridge, AFailureOrAnAnswerOfTheWrongTypeIsAScriptError) {
    // An error thrown in the host keeps its message on the way to the script, and a text where a
    // number is due is refused, not converted.
    host->AnswerWith("GetImei", [](const HostCall&) -> HostValue { throw Error("no permission"); });
    host->Answer("GetNetworkState", "wifi");
    RunLua("raises('no permission', Native.GetImei) raises('wrong type', Native.GetNetworkState)");
}

TEST_F(HostBridge, OnlyAndroidHasAHostOfItsOwnAndCallsAreHarmlessWithout) {
    // Restarting drops the host that SetUp installed, and on the default platform none takes its
    // place. The getters then answer with empty text, zero or false.
    Restart();
    EXPECT_FALSE(NativeHost::Current());
    RunLua(R"(local Native = Morvane.NativeHelper
              Native.CallMethod('OnOrvidAwakeExecute')
              expect(Native.GetUUID(), '') expect(Native.GetNetworkState(), 0) expect(Native.CheckPermission('x'), false))");
    settings.platform = RuntimePlatform::Android;
    Restart();
    EXPECT_TRUE(std::dynamic_pointer_cast<StandInHost>(NativeHost::Current()));
}

TEST_F(HostBridge, TheMemoryReportFillsItsFiguresInOrder) {
    // The figures are static and carry over from one report to the next, so the lines below depend
    // on their order. The raw report is stored even when its figures are refused.
    const auto figuresAfter = [&](const std::string& report, bool isRefused = false) {
        host->Answer("GetMemoryStatus", report);
        EXPECT_EQ(!ErrorOf(NativeHelper::GetMemoryStatus).empty(), isRefused) << report;
        EXPECT_EQ(NativeHelper::GameMemoryString, report);
        return std::array{NativeHelper::sysMemTotal, NativeHelper::sysMemLeft, NativeHelper::sysMemNeedHold,
                          NativeHelper::sysMemApp};
    };
    // Fractions are cut towards zero, and a fifth field is ignored.
    EXPECT_THAT(figuresAfter("7.9,-5.9,128,300,more"), ElementsAre(7, -5, 128, 300));
    // Fewer than four fields change nothing and raise no error.
    EXPECT_THAT(figuresAfter("1,2,3"), ElementsAre(7, -5, 128, 300));
    // Fields are stored one at a time, so the 1 and 2 before the empty field stay, while the last
    // two figures keep their old values. In the next report 9 is stored before 1e30 proves too
    // large.
    EXPECT_THAT(figuresAfter("1,2,,4", true), ElementsAre(1, 2, 128, 300));
    EXPECT_THAT(figuresAfter("9,1e30,3,4", true), ElementsAre(9, 2, 128, 300));
}

TEST_F(HostBridge, TheEngineFiguresFollowTheScriptsHeap) {
    // Collecting first keeps old garbage from being freed between the two readings, which would
    // hide the growth. The string is a global so that it is still alive at the second reading; the
    // upper bound leaves room for what the heap adds by itself.
    RunLua(R"(collectgarbage()
              Native.CheckProfileMemory()
              local before = Native.orvidManagedHeapUsed
              kept = string.rep('x', 8 * Native.MBytes)
              Native.CheckProfileMemory()
              assert(Native.orvidManagedHeapUsed >= before + 8 and Native.orvidManagedHeapUsed < before + 64)
              expect(Native.orvidMemReserved, Native.orvidMemAllocated + Native.orvidMemReservedUnused, 1))");
}

TEST_F(HostBridge, TheCrashServiceStartsOnceAndHearsNothingBefore) {
    const char* report = "Native.ReportLog('key', 'value') Native.SetUserId('me')";
    RunLua(report);
    EXPECT_EQ(TakeCalls(), "");

    // A failing check of the native part is logged as an error, yet the start carries on with the
    // calls after it. The second DoEnableFenwo adds no call, so 'other' is never seen.
    host->AnswerWith("CheckNativePart", [](const HostCall&) -> HostValue { throw Error("missing"); });
    RunLua("Native.DoEnableFenwo(true, true, 'beta') Native.DoEnableFenwo(true, false, 'other')");
    EXPECT_EQ(TakeCalls(),
              "SetDefaults('beta', nil, nil, 10) SetDebugMode(true) CheckNativePart() InitWithAppId('0000000000') "
              "EnableExceptionHandler() SetAutoReportLevel('error') SetQuitAfterReport(false)");
    EXPECT_THAT(TakeErrors(), ElementsAre("cannot find exception jar"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("QvFenwo | debug = True"));

    // The same script that was silent before the start now reaches the host.
    RunLua(report);
    EXPECT_EQ(TakeCalls(), "PrintLog('warning', '{0} | {1}', 'key', 'value') SetUserId('me')");
}

}  // namespace
}  // namespace Testing
