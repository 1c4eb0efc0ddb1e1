/*
 * Shows a whole panel described in JSON, with a sliced frame, wrapped text, a masked scrolling
 * column and a button, and checks that the parts work together on one screen. After the first look
 * the test scrolls, waits for the screen to rest and clicks, so each step starts from the state
 * that the one before left behind. The rebuild counters show at the end that a resting screen
 * costs no meshes and a click just the one that it changes.
 */
#include "platform/render/Sprite.h"
#include "platform/text/Text.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr Color32 Frame(230, 170, 60), Paper(40, 50, 70);

// The panel covers the screen but for 10 pixels all round. The column shows from y = 80 to 180.
constexpr std::string_view Panel = R"({ "name": "Panel",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [280, 280] },
                  { "type": "Orvid.UI.Image", "sprite": { "asset": "frame" }, "imageType": "Sliced" } ],
  "children": [
    { "name": "Story", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [250, 90], "anchoredPosition": [0, 85] },
        { "type": "Vexo.Text", "fontSize": 20,
          "text": "A <b>long</b> story wraps between words, <color=red>中文在任何两个字之间都可以换行。</color>" } ] },
    { "name": "View", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [200, 100], "anchoredPosition": [0, -20] },
        { "type": "Orvid.UI.RectMask" },
        { "type": "Orvid.UI.ScrollView", "content": { "ref": "View/Column" }, "horizontal": false, "inertia": false } ],
      "children": [
        { "name": "Column", "components": [
            { "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
            { "type": "Orvid.UI.Image", "color": [0, 0, 1, 1] },
            { "type": "Orvid.UI.VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true },
            { "type": "Orvid.UI.ContentSizeFitter", "verticalFit": 2 } ],
          "children": [
            { "components": [ { "type": "Vexo.Text", "text": "First 一" } ] },
            { "components": [ { "type": "Vexo.Text", "text": "Second 二" } ] },
            { "components": [ { "type": "Vexo.Text", "text": "Third 三" } ] },
            { "components": [ { "type": "Vexo.Text", "text": "Fourth 四", "color": [0, 1, 0, 1] } ] } ] } ] },
    { "name": "Button", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [120, 40], "anchoredPosition": [0, -105] },
        { "type": "Orvid.UI.Image" }, { "type": "Orvid.UI.Button" } ],
      "children": [ { "name": "Caption", "components": [
          { "type": "Orvid.UI.Rect", "sizeDelta": [120, 40] },
          { "type": "Vexo.Text", "text": "OK 确定", "fontSize": 22, "color": [0, 0, 0, 1],
            "horizontalAlignment": "Center", "verticalAlignment": "Middle" } ] } ] } ] })";

class WholeScreen : public PointerTest {
protected:
    WholeScreen() {
        settings.drawsFrames = true;
        settings.screenWidth = settings.screenHeight = 300;
        // Every asset that is asked for is this one sprite, a 16 pixel square with an edge of 3
        // pixels around its paper. The slicing border of 5 covers the edge entirely, so stretching
        // the panel leaves the edge 3 pixels wide.
        assets = [](auto&&...) -> Ref<Object> {
            Picture picture(16, 16, Frame);
            picture.Paste(Picture(10, 10, Paper), 3, 3);
            return New<Sprite>(*New<Texture2D>(picture), Rectangle{0, 0, 16, 16}, Vector2(), 100.0f,
                               Vector4(5, 5, 5, 5));
        };
    }
};

TEST_F(WholeScreen, ShowsAPanelAScrollingColumnAButtonAndWrappedTextAndThenRests) {
    SceneObject& panel = Show(Panel);
    // The panel begins 10 pixels in, so its edge covers x from 10 to 13: 11 is still frame and 15
    // already paper. At the top the edge runs from 287 to 290.
    EXPECT_THAT((std::vector{Pixel(150, 288), Pixel(11, 150), Pixel(15, 150)}),
                ElementsAre(IsColor(Frame), IsColor(Frame), IsColor(Paper)));
    EXPECT_EQ(panel.FindChild("Story")->GetComponent<Vexo::Text>()->Info()->LineCount(), 3);
    EXPECT_GT(CountPixels(Red, 60), 300);
    // The only green text is the column's fourth entry, which lies below the view until the drag
    // moves the column up by 80 pixels.
    EXPECT_EQ(CountPixels(Green), 0);

    Drag({150, 90}, {150, 170});
    EXPECT_GT(CountPixels(Green), 200);
    // These rows lie just outside the view, below and above it. The column's blue background would
    // show there if the mask let any of it through.
    for (int x = 50; x < 250; ++x)
        ASSERT_THAT((std::vector{Pixel(x, 78), Pixel(x, 182)}), testing::Each(IsColor(Paper)));

    RunLua(R"(Orvid.SceneObject.Find("Button"):GetComponent(Orvid.UI.Button).onClick:AddListener(function()
                  Orvid.SceneObject.Find("Caption"):GetComponent(Vexo.Text).text = "Done 完成"
              end))");
    // The frames let the effects of the drag die down before the counters are cleared. They are
    // not cleared again before the click, so the count of 1 afterwards is the caption's new text
    // alone. No layout is counted, as the caption is in no layout group and has no fitter.
    Frames(60);
    UI::CanvasUpdates::Rebuilt() = {};
    Frames(3);
    EXPECT_EQ(UI::CanvasUpdates::Rebuilt().meshes, 0);
    Click(MiddleOf(*panel.FindChild("Button")));
    EXPECT_EQ(UI::CanvasUpdates::Rebuilt().meshes, 1);
    EXPECT_EQ(UI::CanvasUpdates::Rebuilt().layouts, 0);
    SaveScreenshotIfAsked();
}

}  // namespace
}  // namespace Testing
