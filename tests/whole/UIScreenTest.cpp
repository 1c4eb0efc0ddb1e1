// One screen with every kind of part that the UI layer and the text package draw.
#include "platform/text/Text.h"
#include "platform/ui/controls/ScrollView.h"
#include "tests/support/CanvasTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// The tests find each part by its colour, so the four must differ. Their blue must also stay at or
// below 160, because LinesOfInk takes anything above that for white text.
constexpr Color32 Frame{200, 160, 60}, Paper{30, 40, 70}, RowColor{70, 90, 140}, ButtonColor{40, 150, 80};
// Worked out from the JSON below, with y counted upwards from the bottom. The canvas is 320 by
// 400, so the view's centre lies at (160, 200 - 40), and half of 260 by 140 off that gives (30,
// 90). The paragraph's centre at 305 less 65 gives 240.
constexpr Rectangle Viewport{30, 90, 260, 140}, Paragraph{30, 240, 260, 130};
// Eight rows of 30 with seven gaps of 10 make 310, well over the 140 of the view, so the mask has
// something to cut.
constexpr int RowCount = 8;

// The column starts empty and hangs from the view's top edge; SetUp adds the rows, and the fitter
// gives it their height.
constexpr const char* Screen = R"({"name": "Panel", "components": [
    {"type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
    {"type": "Orvid.UI.Image", "sprite": {"asset": "frame.png"}, "imageType": "Sliced"}],
  "children": [
    {"name": "Paragraph", "components": [
      {"type": "Orvid.UI.Rect", "sizeDelta": [260, 130], "anchoredPosition": [0, 105]},
      {"type": "Vexo.Text", "fontSize": 20,
       "text": "欢迎来到这座城市，旅行者。请在下面选择今天的任务。Welcome, traveller: pick a <b>quest</b> below."}]},
    {"name": "View", "components": [
      {"type": "Orvid.UI.Rect", "sizeDelta": [260, 140], "anchoredPosition": [0, -40]},
      {"type": "Orvid.UI.RectMask"},
      {"type": "Orvid.UI.ScrollView", "horizontal": false, "content": {"ref": "View/Column"}}],
     "children": [{"name": "Column", "components": [
      {"type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
      {"type": "Orvid.UI.VerticalLayoutGroup", "spacing": 10},
      {"type": "Orvid.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}]}]},
    {"name": "Button", "components": [
      {"type": "Orvid.UI.Rect", "sizeDelta": [140, 44], "anchoredPosition": [0, -150]},
      {"type": "Orvid.UI.Image"}, {"type": "Orvid.UI.Button"}],
     "children": [{"name": "Label", "components": [
      {"type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Vexo.Text", "text": "开始 Start", "fontSize": 22, "horizontalAlignment": "Center",
       "verticalAlignment": "Middle"}]}]}]})";

// The label is 40 narrower than the row, 20 on each side, which leaves x = 35 free of text for the
// pixel checks.
constexpr const char* Row = R"({"name": "Row", "components": [
    {"type": "Orvid.UI.Image"}, {"type": "Orvid.UI.LayoutElement", "preferredHeight": 30}],
  "children": [{"name": "Label", "components": [
    {"type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
    {"type": "Vexo.Text", "fontSize": 18, "verticalAlignment": "Middle"}]}]})";

// Twelve pixels square, with a border of four.
Ref<Sprite> FrameSprite() {
    Picture picture(12, 12, Frame);
    picture.Paste(Picture(4, 4, Paper), 4, 4);
    const Ref<Texture2D> texture = New<Texture2D>(picture);
    // Smoothing would blend frame and paper at the slices' edges, and the exact areas checked
    // below would no longer match.
    texture->filterMode = FilterMode::Point;
    return New<Sprite>(*texture, Rectangle{0, 0, 12, 12}, Vector2(0.5f, 0.5f), 100, Vector4(4, 4, 4, 4));
}

class UIScreen : public CanvasTest {
protected:
    UIScreen() : CanvasTest(320, 400) {}

    void SetUp() override {
        CanvasTest::SetUp();
        // Every asset asked for resolves to the frame sprite, so this has to be in place before
        // the screen is loaded.
        assets = [](const std::string&, const ClassInfo&) -> Ref<Object> { return FrameSprite(); };
        panel = Load(Screen, &canvas->GetRect());
        Part<UI::Image>("Button").SetColor(ButtonColor.ToColor());
        for (int i = 1; i <= RowCount; ++i) {
            SceneObject& row = Load(Row, &Part<UI::Rect>("View/Column"));
            row.GetComponent<UI::Image>()->SetColor(RowColor.ToColor());
            row.GetComponent<Vexo::Text>(Among::Children)->SetText(fmt::format("任务 Quest {}", i));
        }
        // Lets layout and drawing settle; the rebuild test expects a first count of zero.
        Frames(2);
    }

    template <class T>
    T& Part(std::string_view path) {
        return Require(Require(panel->FindChild(path)).GetComponent<T>());
    }

    // How many bands of pixel rows in the area hold white ink.
    static int LinesOfInk(Rectangle area) {
        // Counts the changes from a row without ink to one with ink, so rows of no, yes, yes, no,
        // yes make two lines. Lines of text need at least one clear pixel row between them to
        // count apart.
        const Picture screen = Graphics::CaptureScreen();
        const PixelArea pixels = PixelArea::Of(area);
        int lines = 0;
        bool wasInked = false;
        for (int y = pixels.y; y < pixels.y + pixels.height; ++y) {
            bool isInked = false;
            for (int x = pixels.x; x < pixels.x + pixels.width; ++x) isInked |= screen.At(x, y).b > 160;
            lines += isInked && !wasInked;
            wasInked = isInked;
        }
        return lines;
    }

    Handle<SceneObject> panel;
};

TEST_F(UIScreen, ShowsAPanelAMaskedColumnAButtonAndWrappedText) {
    EXPECT_EQ(DrawnArea(Frame), (Rectangle{10, 10, 300, 380}));
    // Four pixels of border on each side: 300 - 8 and 380 - 8.
    EXPECT_EQ(DrawnArea(Paper), (Rectangle{14, 14, 292, 372}));
    EXPECT_EQ(DrawnArea(ButtonColor), (Rectangle{90, 28, 140, 44}));
    EXPECT_EQ(LinesOfInk({90, 28, 140, 44}), 1);
    EXPECT_EQ(LinesOfInk(Paragraph), 4);
    // The strip runs from 291 up to the frame at 306, where text that failed to wrap would show.
    EXPECT_EQ(LinesOfInk({Paragraph.XMax() + 1, Paragraph.y, 15, Paragraph.height}), 0);
    EXPECT_EQ(DrawnArea(RowColor), Viewport);
    // The first row covers 200 to 230 and the second 160 to 190, so 195 falls in the gap between
    // them.
    EXPECT_THAT(Pixel(35, 195), IsColor(Paper));

    // Scrolled up by 25, the second row covers 185 to 215 and the gap above it 215 to 225, which
    // moves 195 onto a row and 220 into a gap. The first row now reaches up to 255, so its label
    // would leave ink above the view if it were not masked.
    Part<UI::Rect>("View/Column").SetAnchoredPosition({0, 25});
    EXPECT_EQ(DrawnArea(RowColor), Viewport);
    EXPECT_THAT(Pixel(35, 195), IsColor(RowColor));
    EXPECT_THAT(Pixel(35, 220), IsColor(Paper));
    EXPECT_EQ(LinesOfInk({Viewport.x, Viewport.YMax(), Viewport.width, 10}), 0);
}

TEST_F(UIScreen, RebuildsNothingWhileUnchangedOrScrolledAndOnlyTheLabelThatChanges) {
    const auto rebuiltInAFrame = [&] {
        // Cleared just before the frame, so the counts belong to that frame alone.
        UI::CanvasUpdates::Rebuilt() = {};
        Frames();
        return std::pair(UI::CanvasUpdates::Rebuilt().layouts, UI::CanvasUpdates::Rebuilt().meshes);
    };
    EXPECT_EQ(rebuiltInAFrame(), std::pair(0, 0));
    Part<UI::Rect>("View/Column").SetAnchoredPosition({0, 100});
    EXPECT_EQ(rebuiltInAFrame(), std::pair(0, 0));
    Part<Vexo::Text>("View/Column/Row/Label").SetText("Done");
    // One mesh for the new text and no layout, since the row's height is fixed at 30 and the
    // label's size follows the row.
    EXPECT_EQ(rebuiltInAFrame(), std::pair(0, 1));
}

}  // namespace
}  // namespace Testing
