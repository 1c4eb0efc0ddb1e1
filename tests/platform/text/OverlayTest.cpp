#include "platform/text/Overlay.h"

#include "platform/device/InputFeed.h"
#include "platform/types/Class.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Vexo::Overlay;

struct DebugPanel : Vexo::OverlayBehaviour {
    static void Describe(Class<DebugPanel>& type) { type.Base<OverlayBehaviour>(); }

    void OnGUI() override {
        Overlay::Box({0, 0, 150, 80});
        Overlay::Label({5, 0, 10, 10}, "60 FPS 帧", {.fontSize = 30, .color = Green.ToColor()});
        if (Overlay::Button({10, 45, 100, 30}, "Bundle Name")) ++clicks;
    }

    int clicks = 0;
};
ORVID_CLASS(DebugPanel, "Testing.DebugPanel");

class DebugOverlay : public ScreenTest {
protected:
    DebugOverlay() : ScreenTest(200, 100) {}

    void PressAndRelease(Vector2 from, Vector2 to) {
        InputFeed::MouseMove(from);
        InputFeed::MouseButton(MouseButton::Left, true);
        Frames();
        InputFeed::MouseMove(to);
        InputFeed::MouseButton(MouseButton::Left, false);
        Frames(2);
    }
};

TEST_F(DebugOverlay, DrawsFromTheTopLeftWhileEnabledAndTakesWholeClicks) {
    AddPixelCamera(White);
    auto& panel = SceneObject::Create("Panel").AddComponent<DebugPanel>();
    panel.SetEnabled(false);
    Frames();
    EXPECT_EQ(CountPixels(White), 200 * 100);

    panel.SetEnabled(true);
    const Vector2 on(50, 40), off(50, 70);
    PressAndRelease(off, on);
    PressAndRelease(on, off);
    EXPECT_EQ(panel.clicks, 0);
    PressAndRelease(on, on);
    EXPECT_EQ(panel.clicks, 1);

    EXPECT_THAT(Pixel(140, 25), IsColor({115, 115, 115}));
    EXPECT_THAT(Pixel(140, 15), IsColor(White));
    EXPECT_GT(CountPixels(Green), 200);
}

}  // namespace
}  // namespace Testing
