/*
 * Checks the frame rate probe, the shake probe and the two overlays by driving the clock, the
 * motion device and the mouse frame by frame. Scripts hand over a report function, whose arguments
 * are joined with spaces and gathered in reports. Timing matters throughout: a test sets up the
 * input for a frame, runs that frame and then looks at what was reported or drawn.
 */
#include "app/device/QvDeviceFps.h"
#include "app/device/QvDeviceInfo.h"
#include "app/device/QvDisplayFps.h"
#include "platform/base/ScopeExit.h"
#include "platform/device/Clipboard.h"
#include "platform/device/InputFeed.h"
#include "platform/device/MotionDevice.h"
#include "platform/device/Screen.h"
#include "platform/device/StandInHost.h"
#include "platform/scene/Time.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using Vexo::Overlay;

// Scripts pass `report` as their callback, which notes its arguments as one line.
class DeviceProbes : public ClientTest {
protected:
    void SetUp() override {
        Start();
        MotionDevice::Set(motion);
        Lua().Publish("note", Callback<void(std::string)>([this](std::string line) { reports.push_back(line); }));
        RunLua(R"(Fps, Shake = Morvane.QvDeviceFps, Morvane.QvDeviceShake
                  function report(...) note(table.concat({...}, ' ')) end)");
    }

    std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }

    void FrameLasting(double seconds) {
        // Running a frame moves the clock by one step of its own, so just the difference is added.
        // For a frame of zero seconds the clock goes back one step, which the frame then makes up.
        Time::Advance(seconds - settings.step);
        Frames();
    }
    void FrameWithAcceleration(Vector3 acceleration) {
        motion->acceleration = acceleration;
        Frames();
    }
    void Click(Vector2 fromTopLeft) {
        // The mouse feed counts y from the bottom while the overlay's places are given from the
        // top, hence the flip. Press and release get a frame each so that both are seen.
        InputFeed::MouseMove({fromTopLeft.x, static_cast<float>(Screen::Height()) - fromTopLeft.y});
        for (const bool isDown : {true, false}) {
            InputFeed::MouseButton(MouseButton::Left, isDown);
            Frames();
        }
    }

    const std::shared_ptr<StandInMotionDevice> motion = std::make_shared<StandInMotionDevice>();
    std::vector<std::string> reports;
};

TEST_F(DeviceProbes, AHostMessageReachesTheGameTable) {
    RunLua(R"(function Game:OnNativeMessage(text) report('native', text) end
              function Game:OnCpNativeMessage(text) report('cp', text) end)");
    StandInHost& host = StandInHost::Install();
    host.PostMessage("LumoGame", "OnNativeMessage", "one");
    host.PostMessage("LumoGame", "OnCpNativeMessage", "two");
    // Posting just queues the messages; they reach the game table when frames run.
    EXPECT_THAT(reports, IsEmpty());
    Frames(2);
    EXPECT_THAT(reports, ElementsAre("native one", "cp two"));
}

TEST_F(DeviceProbes, TheFrameRateIsTheAverageOfTheMiddleThirdOfTheSamples) {
    RunLua("Fps.EnableFps(report, 8, 0)");
    // The added half keeps the rates away from whole numbers: a frame of 1 / 60.5 seconds reads as
    // 60 even if the clock is off by a hair. The slow frames of 10, 30 and 50 do not pull the
    // result down.
    for (const double rate : {50, 60, 60, 58, 61, 30, 59, 62, 10}) FrameLasting(1 / (rate + 0.5));
    EXPECT_THAT(TakeReports(), ElementsAre("58 8 0"));

    RunLua("Fps.EnableFps(report, 8, 0)");
    FrameLasting(1.3);
    FrameLasting(1.3);
    // Starting with no callback ends the running measurement early and reports the two samples
    // taken so far. At 1.3 seconds a frame, the rate is below one and reads as 0.
    RunLua("Orvid.SceneObject.Find('RootDevice'):GetComponent(Fps):StartFps(nil, 0, 0)");
    EXPECT_THAT(TakeReports(), ElementsAre("0 2 2"));
}

TEST_F(DeviceProbes, APausedGameAndEmptyFramesDoNotSpoilTheFrameRate) {
    RunLua("Fps.EnableFps(report, 3, 0.1)");
    for (int frame = 0; frame < 60; ++frame) {
        // Every third frame is paused and every second one lasts no time, so the samples come from
        // frames 1, 5, 7, 11 and so on, at a rate of 40.
        Time::SetTimeScale(frame % 3 == 0 ? 0 : 1);
        FrameLasting(frame % 2 == 0 ? 0 : 1 / 40.5);
    }
    EXPECT_THAT(reports, ElementsAre("40 3 0"));
}

TEST_F(DeviceProbes, AFrameRateProbeReportsOnceWhateverItsCallbackDoes) {
    RunLua("Fps.EnableFps(report, 1, 0) raises('sampleCnt', Fps.EnableFps, print, 0, 0)");
    Frames(3);
    // A probe started from inside the callback of the one that is ending gives no report of its
    // own.
    RunLua("Fps.EnableFps(function() report('restarted') Fps.EnableFps(report, 1, 0) end, 1, 0)");
    Frames(3);
    RunLua("Fps.EnableFps(function() report('raised') error('oops') end, 1, 0)");
    Frames(3);
    // The call without a callback takes the pending probe away before it can report.
    RunLua("Fps.EnableFps(report, 1, 0) Fps.EnableFps(nil, 0, 0)");
    Frames(3);
    // One sample is too few to have a middle third, so the rate reads 0.
    EXPECT_THAT(reports, ElementsAre("0 1 0", "restarted", "raised"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("oops")));
    EXPECT_FALSE(QvMain::RootDevice->GetComponent<QvDeviceFps>());
}

TEST_F(DeviceProbes, OnlyARiseBetweenTwoFramesOfTheMeasurementIsAShake) {
    RunLua("Shake.SetShakeShake(report, 10, Shake.SHAKESHAKE_FACTOR)");
    // The strength is already high in the first frame, so there is no rise to see. It falls to 1.6
    // and then rises to 2 along another axis, which counts; the still stronger frame after it
    // finds the measurement over.
    FrameWithAcceleration({2, 0, 0});
    FrameWithAcceleration({0, 1.6f, 0});
    EXPECT_THAT(reports, IsEmpty());
    FrameWithAcceleration({0, 0, 2});
    FrameWithAcceleration({5, 5, 5});
    EXPECT_THAT(reports, ElementsAre("0"));
    EXPECT_EQ(motion->vibrations, 1u);
}

TEST_F(DeviceProbes, AShakeInTheFrameOfTheTimeOutComesTooLate) {
    RunLua("Shake.SetShakeShake(report, 0.11, 1.7)");
    Frames(7);
    EXPECT_THAT(reports, IsEmpty());
    // This frame brings both the shake and the end of the time allowed. The time-out wins: the
    // callback gets -2 and the device does not vibrate.
    FrameWithAcceleration({5, 0, 0});
    EXPECT_THAT(reports, ElementsAre("-2"));
    EXPECT_EQ(motion->vibrations, 0u);
}

TEST_F(DeviceProbes, WithoutTheDeviceObjectOnlyTheFrameRateProbeRaises) {
    Object::DestroyImmediate(QvMain::RootDevice.Get());
    RunLua("Shake.SetShakeShake(report, 1, 1) raises('destroyed', Fps.EnableFps, report, 1, 1)");
}

TEST_F(DeviceProbes, TheLabelShowsTheSmoothedRateWhileSwitchedOn) {
    QvMain::gInstance->Owner().AddComponent<QvDisplayFps>();
    // With game time stopped the label must still show a rate, so it cannot be measured in scaled
    // time. The many frames let the smoothed value settle.
    RunLua("Orvid.Time.timeScale = 0");
    Frames(100);
    ASSERT_EQ(Overlay::Items().size(), 1u);
    EXPECT_EQ(Overlay::Items()[0].text, "   60 FPS");
    EXPECT_EQ(Overlay::Items()[0].area.height, Screen::Height() / 50);
    QvMain::ShowFPS(false);
    Frames();
    EXPECT_THAT(Overlay::Items(), IsEmpty());
}

TEST_F(DeviceProbes, TheOverlayShowsCountsOrMemoryAndItsButtonsListTheBundles) {
    auto& info = SceneObject::Create("Info").AddComponent<QvDeviceInfo>();
    Frames();
    EXPECT_THAT(Overlay::Items().at(1).text, HasSubstr("ResBunlde:0"));

    // The census is shared by the whole program, so the real one is put back however the test
    // ends.
    const ScopeExit restore([real = QvDeviceInfo::census] { QvDeviceInfo::census = real; });
    QvDeviceInfo::census = {[] { return 2; },
                            [] {
                                // The second bundle depends on the first, which is why the listing
                                // below gives ui a count of 0 and font a count of 1.
                                return std::vector<BundleCensus::Bundle>{{"ui", {}}, {"font", {"ui"}}};
                            }};
    Frames();
    EXPECT_EQ(Overlay::Items().at(1).text, "Bundle:2\nResBunlde:2\nLuaBunlde:0\nFrameCount:2");

    info.showFullInfo = true;
    StandInHost::Install().Answer("GetMemoryStatus", "2048,512,128,300");
    Frames();
    // The engine's own figures vary between runs, so they are matched by shape. The last four come
    // from the host's report, which gives total, left, needed and app memory in that order.
    EXPECT_THAT(Overlay::Items().at(1).text,
                testing::MatchesRegex("Bundle:2(\nOrvid[A-Za-z]+Men=[0-9]+){6}"
                                      "\nAppMen=300\nTotalMen=2048\nLeftMen=512\nNeedMen=128\nFrameCount=3"));

    Click({240, 420});
    Click({350, 420});
    // The first button lists the bundles with their numbers of dependencies, and the second adds
    // the dependencies by name. The clipboard ends up with the longer list.
    const std::string names = "bundle count = 2\nui:0\nfont:1\n";
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre(names, names + "\t->ui\n"));
    EXPECT_EQ(Clipboard::Text(), names + "\t->ui\n");
}

}  // namespace
}  // namespace Testing
