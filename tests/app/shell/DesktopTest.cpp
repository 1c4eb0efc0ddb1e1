#include "app/shell/QvDebugManager.h"
#include "app/shell/QvMain.h"
#include "app/shell/QvWinAspectRatio.h"
#include "core/AppVariant.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Morvane;

class DebugManager : public ClientTest {
protected:
    void ReadSwitches(std::vector<std::string> arguments) {
        settings.arguments = std::move(arguments);
        Wake();
        QvDebugManager::gInstance->Initialize();
    }
};

TEST_F(DebugManager, ReadsItsSwitchesInPairs) {
    ReadSwitches({"-datapath", "d/", "-update", "2", "-respath", "D:\\res", "-loadlua", "x", "-lng", "en", "-workpath",
                  "C:\\w"});
    EXPECT_EQ(AppVariant::ResMode(), QvResMode::Res);
    EXPECT_EQ(AppVariant::LocalBundlesRoot(), "D:/res");
    EXPECT_EQ(AppVariant::AppDataPath(), "d/");
    EXPECT_EQ(AppVariant::AutoUpdate(), 2);
    EXPECT_EQ(AppVariant::AppCachePath(), "C:/w/");
    EXPECT_EQ(QvMain::GetSystemLanguage(), "en");

    ReadSwitches({"-loadlua", "-lng", "en", "-resolution", "-workpath"});
    EXPECT_TRUE(QvDebugManager::DebugLuaFiles);
    EXPECT_FALSE(QvDebugManager::DebugLanguage || QvDebugManager::DebugWorkPath);
    EXPECT_THAT(ErrorOf([&] { ReadSwitches({"-resolution", "3,x"}); }), HasSubstr("format"));

    settings.arguments = {"-resolution", "300,200"};
    Start();
    Frames();
    EXPECT_EQ(Screen::Size(), Vector2(300, 200));
}

TEST_F(DebugManager, ReportsTheRealFrameRateAlsoAcrossAPause) {
    Start();
    RunLua("rates = {}; Morvane.QvDebugManager.SetOnDeviceStatus(function(fps) rates[#rates + 1] = fps end)");
    Frames();
    Time::SetTimeScale(0);
    Frames(40);
    RunLua("expect(#rates, 1)");
    Time::SetTimeScale(1);
    Frames(32);
    RunLua("expect(#rates, 2); expect(rates[2], 60, 0.01); raises('format', Morvane.QvDebugManager.CrashSelf)");
}

class WindowKeeper : public EngineTest {
protected:
    QvWinAspectRatio& Keep(std::string_view fields = "") {
        auto& keeper =
            *Load(fmt::format(R"({{ "components": [ {{ "type": "Morvane.QvWinAspectRatio" {} }} ] }})", fields))
                 .GetComponent<QvWinAspectRatio>();
        keeper.resolutionChangedEvent.Add([this](int width, int height, bool isFull) {
            last = fmt::format("{}x{}{}", width, height, isFull ? " full" : "");
        });
        Frames();
        return keeper;
    }

    std::string last;
};

TEST_F(WindowKeeper, HoldsTheAspectAndTheCornerOppositeTheDraggedEdge) {
    using enum WindowEdge;
    Keep(R"(, "aspectRatioWidth": 16, "aspectRatioHeight": 9)");
    const Screen::SizingHook hook = Screen::SetSizingHook(nullptr);
    const std::tuple<WindowEdge, WindowRect, std::array<int, 4>> cases[] = {
        {Right, {0, 0, 1600, 10}, {0, 0, 1600, 900}},   {BottomRight, {0, 0, 20, 10}, {0, 0, 128, 72}},
        {Bottom, {0, 0, 10, 3000}, {0, 0, 3641, 2048}}, {Top, {0, 0, 10, 180}, {0, 0, 320, 180}},
        {Left, {0, 0, 100, 10}, {-28, 0, 100, 72}},     {TopLeft, {0, 0, 160, 10}, {0, -80, 160, 10}},
        {TopRight, {0, 0, 100, 10}, {0, -62, 128, 10}}, {BottomLeft, {0, 0, 136, 10}, {0, 0, 136, 76}},
    };
    for (auto [edge, rect, wanted] : cases) {
        hook(edge, rect);
        EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}), wanted) << static_cast<int>(edge);
    }
    Screen::SetResolution(500, 450, false);
    Frames();
    EXPECT_EQ(last, "800x450");
}

TEST_F(WindowKeeper, ReturnsFromFullScreenBeforeAnyResizing) {
    Keep();
    const int monitorHeight = Screen::CurrentResolution().height;
    Screen::SetFullScreen(true);
    Frames();
    EXPECT_EQ(last, fmt::format("{}x{} full", RoundHalfEvenToInt(monitorHeight * 640.0 / 1136), monitorHeight));
    Screen::SetFullScreen(false);
    Frames();
    EXPECT_EQ(last, "640x1136");
}

TEST_F(WindowKeeper, GivesBackOnlyASizingThatItTookBeforeQuitting) {
    for (const RuntimePlatform platform : {RuntimePlatform::WindowsPlayer, RuntimePlatform::Android}) {
        settings.platform = platform;
        Restart();
        Screen::SetSizingHook([](WindowEdge, WindowRect& rect) { rect = {0, 0, 7, 7}; });
        Keep();
        Application::Quit();
        Frames();
        EXPECT_FALSE(engine->HasQuit());
        Frames();
        EXPECT_TRUE(engine->HasQuit());
        Screen::ResizeByUser(WindowEdge::Right, {0, 0, 300, 300});
        EXPECT_EQ(Screen::Width(), 7);
        EXPECT_EQ(last, "");
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("EnumThreadWindows error :\n")));
}

}  // namespace
}  // namespace Testing
