/*
 * Puts text labels on a canvas and checks them by the pixels drawn, by the layout that each label
 * reports and by the count of rebuilds. The fixture gives each test a 320 by 240 screen with one
 * canvas, under which the labels are created. A test changes a label, lets frames run and only
 * then reads pixels or counters, while a label's text info can also be asked for without a frame.
 */
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/text/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/CanvasUpdates.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Vexo::Text;

class Label : public ScreenTest {
protected:
    Label() : ScreenTest(320, 240) {}

    // The base class sets up first, since the camera and the canvas are objects that need a
    // running engine. The canvas must exist before the first label, which takes it as its parent.
    void SetUp() override {
        ScreenTest::SetUp();
        AddPixelCamera();
        canvas = Load(R"({ "name": "Screen", "components": [ { "type": "Orvid.UI.Canvas" } ] })").GetTransform();
    }

    // With its bottom-left corner there on the screen.
    Text& AddLabel(std::string_view text, Rectangle area = {0, 0, 320, 240}, float fontSize = 40) {
        // With both anchors at zero the offsets are plain distances from the canvas's bottom-left
        // corner, so an area of {100, 0, 80, 50} covers x from 100 to 180 and y from 0 to 50.
        auto& label = SceneObject::Create("Label", canvas.Get()).AddComponent<Text>();
        label.GetRect().SetAnchors({}, {});
        label.GetRect().SetOffsets(area.Min(), area.Max());
        label.SetFontSize(fontSize);
        label.SetText(text);
        return label;
    }

    Handle<Transform> canvas;
};

TEST_F(Label, DrawsMarkupSpritesAndAPlaceholderForAMissingGlyph) {
    Vexo::SpriteAsset::Default().sprites = {SolidSprite(Blue)};
    // At size 40 the first line is a row of cells 40 pixels wide: the sprite, the red character,
    // an underlined ideographic space and then, from x = 120, a character that the font lacks. The
    // space has no ink, so green can come only from its underline, 40 pixels long and about 2.5
    // thick. The unknown size-independent tag "<color=#12>" is malformed and must not stop the
    // rest from being drawn.
    AddLabel("<sprite=0><color=red>字</color><u><color=green>\u3000</color></u>\U00010000 <b>Bold</b>\n"
             "<size=14>Small text, 小字 <color=#12>malformed</size>");
    Frames();
    EXPECT_EQ(CountPixels(Blue), 40 * 40);
    EXPECT_GT(CountPixels(Red), 100);
    EXPECT_NEAR(CountPixels(Green), 40 * 2.5, 20);
    int placeholderInk = 0;
    // Reads one row, 25 pixels below the top, through the cell of the missing glyph. An outline
    // crosses the row in a few pixels; an empty cell would give 0 and a filled one about 40.
    for (int x = 120; x < 160; ++x) placeholderInk += Pixel(x, 215).r > 128;
    EXPECT_THAT(placeholderInk, testing::AllOf(testing::Ge(2), testing::Le(10)));
}

TEST_F(Label, MaskingCutsAtTheRectangleAndLinkedTextGoesOnInTheNextLabel) {
    Vexo::SpriteAsset::Default().sprites = {SolidSprite(Blue)};
    Text& masked = AddLabel("<sprite=0>", {0, 0, 25, 100});
    masked.SetOverflowMode(Vexo::OverflowMode::Masking);
    // Each label is 80 wide and holds two characters of 40 in its single line, so the third must
    // turn up in the second label and bring its red style along.
    Text &first = AddLabel("<color=red>一二三", {100, 0, 80, 50}), &second = AddLabel("", {100, 100, 80, 50});
    first.SetOverflowMode(Vexo::OverflowMode::Linked);
    first.SetLinkedText(&second);
    Frames();
    EXPECT_EQ(CountPixels(Blue), 25 * 40);
    ASSERT_EQ(second.Info()->CharacterCount(), 1);
    EXPECT_EQ(second.Info()->characters[0].character, U'三');
    EXPECT_EQ(second.Info()->characters[0].style.color, Red);
    // The first label already leads to the second, so a link back would never end and has to be
    // refused.
    EXPECT_THAT(ErrorOf([&] { second.SetLinkedText(&first); }), HasSubstr("circle"));
}

// The frames before the handler is added use up the first build of both labels, so that only later
// changes are counted.
TEST_F(Label, OnlyAChangedLabelIsRebuilt) {
    Text &one = AddLabel("one"), &two = AddLabel("two");
    Frames();
    std::vector<Text*> noticed;
    Text::textChanged.Add([&](Text& label) { noticed.push_back(&label); });
    // Clears the counters and the list, runs three frames and returns the layouts, the meshes and
    // the labels that announced a change. With three frames, a label that kept rebuilding itself
    // would count more than once.
    const auto rebuilt = [&] {
        UI::CanvasUpdates::Rebuilt() = {};
        noticed.clear();
        Frames(3);
        return std::tuple(UI::CanvasUpdates::Rebuilt().layouts, UI::CanvasUpdates::Rebuilt().meshes, noticed);
    };
    // Setting the text that is already there costs nothing. A new text costs one mesh and one
    // notice, for that label alone. A new color costs a mesh but gives no notice, as the text
    // stays the same.
    one.SetText("one");
    EXPECT_EQ(rebuilt(), std::tuple(0, 0, std::vector<Text*>()));
    two.SetText("three");
    EXPECT_EQ(rebuilt(), std::tuple(0, 1, std::vector{&two}));
    one.SetColor(Color::Black());
    EXPECT_EQ(rebuilt(), std::tuple(0, 1, std::vector<Text*>()));
}

TEST_F(Label, AFitterGivesItTheSizeThatItsTextAndMarginsNeed) {
    AddLabel("一二三 four", {0, 0, 100, 10}, 20.3f);
    // The label and the fitter are Lua globals because the later scripts of this test use them
    // again. The margins run left, top, right, bottom, so the fitted height is the text's plus 2 +
    // 4 = 6 and the fitted width is the text's plus 1 + 3 = 4. While the width stays 100 the text
    // wraps into two lines; once the width is fitted too, it needs only one.
    RunLua(R"(
        label = Orvid.SceneObject.Find("Label"):GetComponent(Vexo.Text)
        label.margins = Vexo.Margins(1, 2, 3, 4)
        fitter = Orvid.SceneObject.Find("Label"):AddComponent(Orvid.UI.ContentSizeFitter)
        fitter.verticalFit = 2
    )");
    Frames();
    RunLua(R"(
        local info = label.textInfo
        expect(info.lineCount, 2)
        expect(label.transform.sizeDelta.y, info.textBounds.height + 6, 0.01)
        fitter.horizontalFit = 2
    )");
    Frames();
    RunLua("expect(label.textInfo.lineCount, 1)  expect(label.transform.sizeDelta.x, label.textInfo.textBounds.width + "
           "4, 0.01)");
}

TEST_F(Label, FontsLoadFromFilesAndFallBackOnEachOther) {
    const std::string resources = settings.dataPath + "/Resources/";
    WriteFile(resources + "Latin.ttf", ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    WriteFile(resources + "Broken.ttf", "no font");
    WriteFile(resources + "Own.asset", R"({ "type": "Vexo.FontAsset", "source": { "asset": "Latin.ttf" } })");
    const Ref<Vexo::FontAsset> latin = Resources::Load<Vexo::FontAsset>("Own");
    ASSERT_TRUE(latin);
    // Spells out which face drew each character, L for the font loaded here and B for another. It
    // asks for the info straight away, so the fonts in force at the call decide, and it makes a
    // new label each time, so no earlier layout is reused.
    const auto facesOf = [&](std::string_view text) {
        const Ref<Vexo::TextInfo> info = AddLabel(text).Info();
        std::string faces;
        for (const auto& character : info->characters) faces += character.glyph.face == &latin->Face() ? 'L' : 'B';
        return faces;
    };
    EXPECT_EQ(facesOf("a中☃"), "BBB");

    const auto installed = New<Vexo::Settings>();
    Vexo::Settings::Install(installed.Get());
    installed->fallbackFonts = {latin};
    // The font is its own fallback here, so a search that did not notice the circle would never
    // end. The snowman is found in the loaded font, and U+10000, which neither font has, gets its
    // placeholder from the default one.
    latin->fallbackFonts = {latin};
    EXPECT_EQ(facesOf("a中☃\U00010000"), "BBLB");
    installed->defaultFont = latin;
    EXPECT_EQ(facesOf("a中☃"), "LBL");
    // With the settings and the built-in font both destroyed, the next label must still get a
    // face, and the frame after it must draw the older labels.
    Object::DestroyImmediate(installed.Get());
    Object::DestroyImmediate(&Vexo::FontAsset::BuiltIn());
    EXPECT_EQ(facesOf("a"), "B");
    Frames();

    EXPECT_FALSE(Resources::Load<Vexo::FontAsset>("Broken"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken.ttf")));
}

TEST_F(Label, AFaceOpenedFromItsFileDrawsAsOneFromItsBytes) {
    const std::filesystem::path file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const auto opened = New<Vexo::FontFace>(file), read = New<Vexo::FontFace>(ReadFile(file));
    // Glyph 0 stands for a missing character in a TrueType font, hence the check that the index is
    // not zero: two equal pictures of the placeholder would prove nothing.
    const Vexo::GlyphShape shape{opened->IndexOf(U'g')};
    ASSERT_NE(shape.index, 0u);
    EXPECT_EQ(read->IndexOf(U'g'), shape.index);
    EXPECT_EQ(opened->Ascender(), read->Ascender());
    const std::vector<uint8_t> drawn = read->Draw(shape).values;
    EXPECT_EQ(opened->Draw(shape).values, drawn);
    // A face that was opened before the restart has to remain usable and give the same picture
    // after it.
    Vexo::FontEngine::Restart();
    EXPECT_EQ(opened->Draw(shape).values, drawn);

    const std::string broken = settings.dataPath + "/Broken.ttf";
    WriteFile(broken, "no font");
    for (const std::string& path : {broken, settings.dataPath + "/Missing.ttf"})
        EXPECT_THROW(New<Vexo::FontFace>(std::filesystem::path(path)), Error) << path;
}

}  // namespace
}  // namespace Testing
