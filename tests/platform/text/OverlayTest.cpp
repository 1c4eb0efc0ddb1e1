/*
 * Feeds mouse, key and text input to overlay panels and checks their clicks, their fields and what
 * is drawn. A panel states its controls anew in each OnGUI call and keeps the results itself, so
 * input reaches it only when frames run. The overlay measures from the top-left corner but the
 * mouse and the pixels from the bottom-left, so many numbers here are turned over by the screen's
 * height.
 */
#include "platform/text/Overlay.h"

#include "platform/device/Input.h"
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
        // The area is far smaller than the text. More than 200 green pixels are expected below,
        // which 10 by 10 could not hold, so the text must run past its area.
        Overlay::Label({5, 0, 10, 10}, "60 FPS 帧", {.fontSize = 30, .color = Green.ToColor()});
        if (Overlay::Button({10, 45, 100, 30}, "Bundle Name")) ++clicks;
    }

    int clicks = 0;
};
ORVID_CLASS(DebugPanel, "Testing.DebugPanel");

class OverlayTest : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;

    // The press gets a frame of its own before the pointer moves and lets go, so the overlay sees
    // the two events apart. With different points this is a drag, with equal ones a click.
    void PressAndRelease(Vector2 from, Vector2 to) {
        InputFeed::MouseMove(from);
        InputFeed::MouseButton(MouseButton::Left, true);
        Frames();
        InputFeed::MouseMove(to);
        InputFeed::MouseButton(MouseButton::Left, false);
        Frames(2);
    }
};

class DebugOverlay : public OverlayTest {
protected:
    DebugOverlay() : OverlayTest(200, 100) {}
};

TEST_F(DebugOverlay, DrawsFromTheTopLeftWhileEnabledAndTakesWholeClicks) {
    AddPixelCamera(White);
    auto& panel = SceneObject::Create("Panel").AddComponent<DebugPanel>();
    panel.SetEnabled(false);
    Frames();
    EXPECT_EQ(CountPixels(White), 200 * 100);

    panel.SetEnabled(true);
    // The screen is 100 high, so y = 40 is 60 from the top and inside the button, which spans 45
    // to 75. y = 70 is 30 from the top and above it. Only a press and a release that are both on
    // the button count as a click.
    const Vector2 on(50, 40), off(50, 70);
    PressAndRelease(off, on);
    PressAndRelease(on, off);
    EXPECT_EQ(panel.clicks, 0);
    PressAndRelease(on, on);
    EXPECT_EQ(panel.clicks, 1);

    // The box reaches 80 down from the top, which is y = 20 on the screen: the first pixel lies
    // inside it and the second just below it.
    EXPECT_THAT(Pixel(140, 25), IsColor({115, 115, 115}));
    EXPECT_THAT(Pixel(140, 15), IsColor(White));
    EXPECT_GT(CountPixels(Green), 200);
}

// A panel laid out from the corner moves as one with its origin; the origin is its own, not the next panel's.
TEST_F(DebugOverlay, AnOriginMovesEveryControlOfItsPanelAndNoOther) {
    AddPixelCamera(White);
    auto& panel = SceneObject::Create("Panel").AddComponent<DebugPanel>();
    // This moves the button to x from 50 to 150 and to y from 15 to 45 on the screen. The point
    // (30, 40) would hit it only where it was, and (130, 30) only where it is now.
    panel.origin = {40, 10};
    SceneObject::Create("Other").AddComponent<DebugPanel>().SetEnabled(false);
    PressAndRelease({30, 40}, {30, 40});  // Where the button would be from the corner.
    EXPECT_EQ(panel.clicks, 0);
    PressAndRelease({130, 30}, {130, 30});
    EXPECT_EQ(panel.clicks, 1);
    EXPECT_THAT(Pixel(20, 50), IsColor(White));
    EXPECT_THAT(Pixel(185, 20), IsColor({115, 115, 115}));

    auto& other = *SceneObject::Find("Other")->GetComponent<DebugPanel>();
    other.SetEnabled(true);
    Frames();
    std::vector<Rectangle> boxes;
    // In these panels only the box has no text, so an empty text picks it out. The second panel's
    // box at zero shows that the first one's origin was not carried over.
    for (const Overlay::Item& item : Overlay::Items())
        if (item.text.empty()) boxes.push_back(item.area);
    EXPECT_THAT(boxes, testing::ElementsAre(Rectangle{40, 10, 150, 80}, Rectangle{0, 0, 150, 80}));
}

// The controls of a small tool: a label, two fields and a button, each with its own text size.
struct IdPanel : Vexo::OverlayBehaviour {
    static void Describe(Class<IdPanel>& type) { type.Base<OverlayBehaviour>(); }

    void OnGUI() override {
        Overlay::Label({0, 5, 180, 70}, "技能ID:", {.fontSize = 30});
        // The field takes the current text and returns the edited one, so the panel has to store
        // the result or the typing would be lost by the next frame.
        id = Overlay::TextField({100, 0, 300, 70}, id, 10, {.fontSize = 36});
        note = Overlay::TextField({100, 80, 300, 70}, note);
        if (Overlay::Button({0, 80, 90, 50}, "释放", {.fontSize = 36})) ++clicks;
    }

    std::string id, note;
    int clicks = 0;
};
ORVID_CLASS(IdPanel, "Testing.IdPanel");

class ToolOverlay : public OverlayTest {
protected:
    ToolOverlay() : OverlayTest(400, 160) {}

    // At a point from the top-left corner, as the overlay counts.
    void Click(float x, float y) { PressAndRelease({x, 160 - y}, {x, 160 - y}); }
    void Type(std::string_view text) {
        InputFeed::Text(text);
        Frames();
    }
    // Both halves of the keystroke arrive before the same frame, and it must still count as one
    // deletion.
    void Backspace() {
        InputFeed::Key(KeyCode::Backspace, true);
        InputFeed::Key(KeyCode::Backspace, false);
        Frames();
    }
};

TEST_F(ToolOverlay, AFieldTakesTypedTextUpToItsLimitOnlyWhileFocused) {
    AddPixelCamera();
    auto& panel = SceneObject::Create("Panel").AddComponent<IdPanel>();
    Type("lost");
    EXPECT_EQ(panel.id, "");

    Click(200, 35);
    // The limit of 10 counts UTF-16 units: the two Chinese characters and the digits up to 8 fill
    // it, and the rest is dropped.
    Type("技能12345678901");
    EXPECT_EQ(panel.id, "技能12345678");
    Backspace();
    Type("😀");  // A pair of units that does not fit is not halved.
    EXPECT_EQ(panel.id, "技能1234567");
    // Now 8 units are left and the emoji's 2 just fit. The next Backspace removes both of them at
    // once.
    Backspace();
    Type("😀");
    EXPECT_EQ(panel.id, "技能123456😀");
    Backspace();
    EXPECT_EQ(panel.id, "技能123456");

    Click(200, 110);
    Type("abc");
    EXPECT_EQ(panel.note, "abc");
    EXPECT_EQ(panel.id, "技能123456");
    // A click on the button takes the focus away from the field, so the letter typed afterwards
    // goes nowhere.
    Click(50, 105);
    EXPECT_EQ(panel.clicks, 1);
    Type("d");
    EXPECT_EQ(panel.note, "abc");

    // Each control in its own size; the focused field shows a caret.
    Frames();
    // This is a reference to the overlay's own list, so the lookup after the next click already
    // sees the newer items.
    const auto& items = Overlay::Items();
    // Returns 0 for a text that is not shown, so each size check also proves that the item is
    // there.
    const auto sizeOf = [&](std::string_view text) {
        const auto found = std::ranges::find(items, text, &Overlay::Item::text);
        return found == items.end() ? 0.0f : found->style.fontSize;
    };
    EXPECT_EQ(sizeOf("技能ID:"), 30);
    EXPECT_EQ(sizeOf("技能123456"), 36);
    EXPECT_EQ(sizeOf("释放"), 36);
    Click(200, 35);
    // The caret is part of the item's text, which is why the focused field is looked up with a '|'
    // at its end.
    EXPECT_EQ(sizeOf("技能123456|"), 36);
    EXPECT_GT(CountPixels(White), 300);
}

TEST_F(ToolOverlay, AScriptsAbsurdValuesAreDrawnAndItsErrorsLogged) {
    AddPixelCamera();
    // Huge, negative, zero and NaN sizes, areas without bounds, bytes that are not UTF-8 and a
    // negative limit must all pass without an error of their own. The script raises its error only
    // after drawing. Two frames give exactly two errors, so a failed call does not keep the panel
    // from being called again.
    RunLua(R"(
        Orvid.SceneObject("Tool"):AddComponent(Vexo.OverlayBehaviour).onGUI = function()
            for _, size in ipairs({ 1e30, 0 / 0, -5, 0 }) do
                local style = Vexo.OverlayStyle(size)
                Vexo.Overlay.Label(Orvid.Rectangle(0, 0, 1e30, 0 / 0), "x", style)
                Vexo.Overlay.TextField(Orvid.Rectangle(0, 0, 10, 10), "\255\254", -7, style)
                Vexo.Overlay.Button(Orvid.Rectangle(-1e30, 0, 1e30, 1 / 0), "", style)
            end
            error("drawn")
        end)");
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("drawn"), HasSubstr("drawn")));
}

}  // namespace
}  // namespace Testing
