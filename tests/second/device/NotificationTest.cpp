#include <climits>
#include <ctime>

#include "platform/device/MotionDevice.h"
#include "platform/device/StandInHost.h"
#include "platform/scene/Application.h"
#include "second/device/GyroBehaviour.h"
#include "second/device/NotificationBehaviour.h"
#include "tests/support/HostCalls.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// 10:00:00.250 on the device's clock, whatever its zone.
std::chrono::system_clock::time_point TenInTheMorning() {
    // Empty braces zero the fields that are not set below, so minutes and seconds are 0.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so month 5 is June.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 10;
    // A negative value makes mktime work out whether daylight saving applies, so the local hour
    // stays 10.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(250);
}

class SecondNotifications : public SecondTest {
protected:
    SecondNotifications() { settings.wallClock = TenInTheMorning(); }

    void SetUp() override {
        SecondTest::SetUp();
        host = &StandInHost::Install();
        WakeHost();
        RunLua(R"(local object = Orvid.SceneObject('BridgeObj')
                  object:AddComponent(Varnu.FindType('Zelkin.BridgeBehaviour'))
                  notes = object:AddComponent(Varnu.FindType('Zelkin.NotificationBehaviour'))
                  heard = {})");
        Frames();
        // Drops the calls that waking the components has made, before the test body starts.
        host->TakeCalls();
    }

    std::string TakeCalls() {
        std::vector<HostCall> calls = host->TakeCalls();
        // The device bridge's own step on return.
        std::erase_if(calls, [](const HostCall& call) { return call.method == "audioRecorderOnStop"; });
        return SpellCalls(calls);
    }

    StandInHost* host = nullptr;
};

TEST_F(SecondNotifications, EachRequestIsRegisteredOnceOrDailyOrNotAtAll) {
    struct Case {
        std::string arguments;  // type, hour, minute, second, repeat
        std::string calls;
    };
    // The type decides how the time is read. Type 2 is a delay: 90 s become 90000 ms, a zero delay
    // is sent only when it repeats daily, and 2147483647 s need more than 32 bits as milliseconds.
    // Type 1 is a time of day: 9:00 has passed at 10:00:00.250, so a single request gives no call,
    // while a daily one waits 22 h 59 min 59.75 s, cut to 82799 s. Type 3 registers nothing, even
    // with repeat.
    const Case cases[] = {
        {"2, 0, 0, 90, false", "registerLocalNotification(7, T, M, 90000)"},
        {"2, 0, 0, 0, false", ""},
        {"2, 0, 0, 0, true", "registerRepeatLocalNotification(7, T, M, 86400000, 86400000)"},
        {"2, 0, 0, 2147483647, false", "registerLocalNotification(7, T, M, 2147483647000)"},
        // Two hours less a quarter second: whole seconds only.
        {"1, 12, 0, 0, false", "registerLocalNotification(7, T, M, 7199000)"},
        {"1, 12, 0, 0, true", "registerRepeatLocalNotification(7, T, M, 7199000, 86400000)"},
        {"1, 9, 0, 0, false", ""},
        {"1, 9, 0, 0, true", "registerRepeatLocalNotification(7, T, M, 82799000, 86400000)"},
        {"3, 12, 0, 90, true", ""},
    };
    for (const Case& test : cases) {
        RunLua(fmt::format(R"(local type, hour, minute, second, daily = {}
                              notes:PushMessage(type, 'M', 'T', hour, minute, second, 7, daily))",
                           test.arguments));
        EXPECT_EQ(TakeCalls(), test.calls) << test.arguments;
    }
    // The clock would carry an hour of 25 into tomorrow.
    RunLua("raises('no time of day', function() notes:PushMessage(1, 'M', 'T', 25, 0, 0, 7, true) end)");
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(SecondNotifications, ReturningFromTheBackgroundCancelsEveryIndexOnlyWithABackgroundFunction) {
    // Index 3 is given twice but cancelled once per return below, so a repeated index counts once.
    RunLua("notes:SetIndex(3, false) notes:SetIndex(5, false) notes:SetIndex(3, false)");
    // Pausing and resuming makes no call while no pause function is set, although indices are
    // already known.
    for (const bool isPaused : {true, false}) Application::NotifyPause(isPaused);
    EXPECT_EQ(TakeCalls(), "");

    // The function schedules in the background; coming back cancels all ever given, and keeps them.
    RunLua(R"(notes:SetPauseCall(function()
                  heard[#heard + 1] = 'away'
                  notes:PushMessage(2, 'M', 'T', 0, 0, 60, 9, false)
                  notes:SetIndex(9, false)
              end))");
    // Both rounds cancel 3, 5 and 9: the list survives the first return, and giving 9 again adds
    // no second entry.
    for (int round = 0; round < 2; ++round)
        for (const bool isPaused : {true, false}) Application::NotifyPause(isPaused);
    EXPECT_EQ(TakeCalls(),
              "registerLocalNotification(9, T, M, 60000), cancelLocalNotification(3), cancelLocalNotification(5), "
              "cancelLocalNotification(9), registerLocalNotification(9, T, M, 60000), cancelLocalNotification(3), "
              "cancelLocalNotification(5), cancelLocalNotification(9)");
    EXPECT_EQ(RunLua<int>("return #heard"), 2);

    // With true the whole list is cancelled at once, the new index 11 included, with no pause in
    // between.
    RunLua("notes:SetIndex(11, true)");
    EXPECT_EQ(TakeCalls(), "cancelLocalNotification(3), cancelLocalNotification(5), cancelLocalNotification(9), "
                           "cancelLocalNotification(11)");
    RunLua("notes:ClearNotificationCall()");
    for (const bool isPaused : {true, false}) Application::NotifyPause(isPaused);
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(SecondNotifications, TheWebViewOpensWhenItWakesAndForwardsEveryRequest) {
    // Margins lose their fraction toward zero: 10.8 becomes 10 and -1.5 becomes -1, where rounding
    // down would give -2.
    RunLua(R"(local view = Orvid.SceneObject('Web'):AddComponent(Varnu.FindType('Zelkin.WebViewBehaviour'))
              view:SetWebViewMargins(10.8, 20, -1.5, 0)
              view:LoadUrl('https://example.test/news')
              view:SetWebViewVisibility(false)
              view:DestroyWebView())");
    // The first three calls come from adding the component. No frame is run here, so it has to
    // wake inside AddComponent, ahead of the script's own requests.
    EXPECT_EQ(TakeCalls(),
              "getInstance(), initWebView(), setWebViewVisibility(true), setWebViewMargins(10, 20, -1, 0), "
              "loadUrl(https://example.test/news), setWebViewVisibility(false), destroyWebView()");

    // Without a host nothing answers, and nothing fails.
    NativeHost::Set(nullptr);
    RunLua("Orvid.SceneObject('Web2'):AddComponent(Varnu.FindType('Zelkin.WebViewBehaviour')):LoadUrl('x')");
}

class SecondGyro : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        // The device is installed and tilted before the component is added, so the component meets
        // this attitude from its first frame.
        MotionDevice::Set(motion);
        motion->attitude = Quaternion::AngleAxis(90, {1, 0, 0});
        WakeHost();
        RunLua(R"(tilted = Orvid.SceneObject('Tilted')
                  tilted.transform.localPosition = Orvid.Vector3(5, 6, 7)
                  gyro = tilted:AddComponent(Varnu.FindType('Zelkin.GyroBehaviour')))");
        Frames(2);
    }

    Vector3 Position() { return RunLua<Vector3>("return tilted.transform.localPosition"); }

    std::shared_ptr<StandInMotionDevice> motion = std::make_shared<StandInMotionDevice>();
};

TEST_F(SecondGyro, OffAPhoneItStaysDisabledAndTheObjectKeepsItsPlace) {
    EXPECT_TRUE(motion->isGyroEnabled);
    // The gyro is enabled on the device, yet the component is not, and the tilt of 90 degrees
    // leaves the position alone.
    EXPECT_FALSE(RunLua<bool>("return gyro.enabled"));
    EXPECT_EQ(Position(), Vector3(5, 6, 7));
}

class SecondGyroOnAndroid : public SecondGyro {
protected:
    SecondGyroOnAndroid() { settings.platform = RuntimePlatform::Android; }
};

TEST_F(SecondGyroOnAndroid, TheTiltMovesTheObjectAboutItsRestingPlace) {
    EXPECT_FLOAT_EQ(motion->gyroInterval, 0.1f);
    // A fifth of the way to a quarter turn about x is 18 degrees: x = sin 9°, offset turned by 45° about z.
    const float offset = 200 * std::sin(9 * std::numbers::pi_v<float> / 180) * std::sqrt(0.5f);
    const Vector3 position = Position();
    EXPECT_NEAR(position.x, 5 + offset, 1e-3);
    EXPECT_NEAR(position.y, 6 + offset, 1e-3);
    EXPECT_NEAR(position.z, 7, 1e-5);
    // Cutting -0.5 to an integer first would lose the sign and give 0.
    EXPECT_EQ(RunLua<int>("return Varnu.FindType('Zelkin.GyroBehaviour').GetSign(-0.5)"), -1);
}

}  // namespace
}  // namespace Testing
