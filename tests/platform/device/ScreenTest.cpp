/*
 * Checks the screen's resolution, the sizing of its window, the headless graphics context and the
 * language name. The tests use the plain EngineTest fixture and go through Lua where scripts are
 * the callers.
 */
#include <GLES3/gl3.h>

#include "platform/device/Language.h"
#include "platform/device/Window.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using DeviceScreen = EngineTest;

TEST_F(DeviceScreen, ScriptsSetTheResolutionWithinLimits) {
    RunLua(R"(
        local Screen = Orvid.Screen
        expect(Screen.height, 1136)
        expect(Screen.currentResolution.width, 1920)
        Screen.SetResolution(800, 600, true)
        assert(Screen.fullScreen and Screen.width == 800 and Screen.currentResolution.width == 800)
        raises("cannot be 0 by 600", Screen.SetResolution, 0, 600, false)
        raises("cannot be", Screen.SetResolution, 800, 100000, false)
    )");
}

TEST_F(DeviceScreen, TheSizingHookHasTheLastWordOnADraggedEdge) {
    // The dragged rectangle is 400 wide and 1136 high; the hook moves the bottom to 10 + 200, and
    // that result becomes the size.
    Screen::SetSizingHook([](WindowEdge, WindowRect& rect) { rect.bottom = rect.top + rect.Width() / 2; });
    Screen::ResizeByUser(WindowEdge::Right, {10, 10, 410, 1146});
    EXPECT_EQ(Screen::Size(), Vector2(400, 200));
}

TEST_F(DeviceScreen, AHeadlessApplicationHasOpenGLES3) {
    // This has to come first, because glGetString needs a current context.
    Window::UseGraphics();
    EXPECT_THAT(reinterpret_cast<const char*>(glGetString(GL_VERSION)), HasSubstr("OpenGL ES 3"));
}

TEST_F(DeviceScreen, TheLanguageIsNamedInEnglish) {
    // The value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    const std::string before = getenv("LANG") ? getenv("LANG") : "";
    const std::pair<const char*, const char*> cases[] = {{"de_AT.UTF-8", "German"},
                                                         {"zh_CN.UTF-8", "ChineseSimplified"},
                                                         {"zh_HK", "ChineseTraditional"},
                                                         {"C.UTF-8", "English"}};
    for (const auto& [locale, name] : cases) {
        setenv("LANG", locale, 1);
        EXPECT_EQ(SystemLanguage(), name);
    }
    setenv("LANG", before.c_str(), 1);
}

}  // namespace
}  // namespace Testing
