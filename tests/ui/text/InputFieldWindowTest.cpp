#include "platform/device/Window.h"
#include "tests/support/Shell.h"
#include "tests/ui/text/InputFieldFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr const char* OwnDisplayVariable = "LUMO_TEST_HAS_OWN_DISPLAY";

class InputFieldWindow : public InputFieldFixture {};

// A process that has drawn offscreen can open no window, so the test starts itself again on a virtual display.
void RunAgainOnOwnDisplay() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const ShellResult result =
        Shell(fmt::format("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX {}=1 SDL_VIDEODRIVER=x11 timeout 120 "
                          "xvfb-run -a '{}' --gtest_filter={}.{} 2>&1",
                          OwnDisplayVariable, ProgramPath("lumo-tests"), test.test_suite_name(), test.name()));
    EXPECT_THAT(result.output, HasSubstr("[  PASSED  ] 1 test."));
}

TEST_F(InputFieldWindow, TypingIntoARealWindowEditsTheField) {
    if (!std::getenv(OwnDisplayVariable)) return RunAgainOnOwnDisplay();
    const Window window("Typing", settings.screenWidth, settings.screenHeight);
    const auto xdotool = [](std::string_view commands) {
        EXPECT_EQ(Shell(fmt::format("xdotool search --sync --name Typing {}", commands)).status, 0);
    };
    Build(R"("m_Text": "old")");
    xdotool("windowfocus --sync %1 mousemove --window %1 100 75 click 1");
    FramesUntil([&] { return field->IsFocused(); });
    Frames();

    xdotool("type --window 0 'Hello, you'");
    xdotool("key --window 0 ctrl+shift+Left ctrl+x BackSpace BackSpace Home ctrl+v space Return");
    FramesUntil([&] { return !field->IsFocused(); });
    EXPECT_THAT(TakeEvents(), testing::EndsWith("submit:you Hello end:you Hello"));
}

}  // namespace
}  // namespace Testing
