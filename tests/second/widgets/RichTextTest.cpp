#include <gtest/gtest.h>

#include "platform/base/Text.h"
#include "platform/ui/Image.h"
#include "second/widgets/PreferredFitterLayout.h"
#include "second/widgets/RichText.h"
#include "second/widgets/TextHelper.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::Utility::RichText;

constexpr float FontSize = 20;

class RichTextTest : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        // LuaSetImageOrvid is the global that the label calls for each image's sprite. This one
        // just notes the request, so the tests need no sprites, and some tests put their own in
        // its place.
        WakeHost(std::string(DefaultMain) + R"(
            requested = {}
            function LuaSetImageOrvid(image, name, native) requested[#requested + 1] = image.name .. "=" .. name end
            clicked = {}
            function onLink(key, x, y) clicked[#clicked + 1] = string.format("%s %g %g", key, x, y) end)");
        canvas = ShowCanvas().Owner();
    }

    // A label of that width in the middle of the screen.
    RichText& Label(float width, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = Load(fmt::format(R"({{ "name": "Label", "components": [
            {{ "type": "Orvid.UI.Rect", "sizeDelta": [{}, 200], "pivot": [{}, {}] }},
            {{ "type": "Zelkin.Utility.RichText", "fontSize": {} }} ] }})",
                                               width, pivot.x, pivot.y, FontSize),
                                   &canvas->GetTransform());
        Frames();
        return *object.GetComponent<RichText>();
    }

    std::string Taken(std::string_view list) {
        return RunLua<std::string>(fmt::format("local s = table.concat({0}, '; '); {0} = {{}}; return s", list));
    }

    // The quads of glyphs that it draws.
    static size_t DrawnGlyphs(const RichText& label) {
        // A glyph is a quad of four vertices. Parts that hold sprites are left out, so the count
        // covers text alone.
        size_t vertices = 0;
        for (const auto& part : label.Drawing().parts) vertices += part.holdsSprites ? 0 : part.mesh.vertices.size();
        return vertices / 4;
    }

    // Where a point of the label's space lies on the screen.
    static Vector2 OnScreen(const RichText& label, Vector2 local) {
        return Vector2(label.GetTransform().TransformPoint(Vector3(local)));
    }

    // The laid-out character that begins at that unit of the drawn text.
    static const Vexo::CharacterInfo& CharacterAt(RichText& label, int unit) {
        // One character can span several units, such as a whole image tag, so the search goes by
        // where a character begins. A unit inside one raises.
        for (const Vexo::CharacterInfo& character : label.Info()->characters) {
            if (character.index == unit) return character;
        }
        throw Error("no character begins at {}", unit);
    }

    Handle<SceneObject> canvas;
};

TEST_F(RichTextTest, LinksKeepTheirKeyColourAndVertexRangeInUtf16Units) {
    RichText& label = Label(400);
    struct Case {
        std::string source, shown, key;
        int sIndex, eIndex;
        Color color;
    };
    // Indices are 4 times the unit, and the end is exclusive: "Sword" has five units and runs from
    // 0 to 20. A line break counts as one. In the last row the link starts after 2 units for the
    // emoji, 3 and 4 for the bold tags, 1 for the letter and 1 for the space, 11 in all. No
    // colour, or one that can't be read, gives red.
    const Case cases[] = {
        {"<a href=item_7 c=#00ff00>Sword</a>", "Sword", "item_7", 0, 20, Color(0, 1, 0)},
        {"<a href=item_7>Sword</a>", "Sword", "item_7", 0, 20, Color(1, 0, 0)},
        {"<a href=k c=#nothex>x</a>", "x", "k", 0, 4, Color(1, 0, 0)},
        {"<a href=k>two\nlines</a>", "two\nlines", "k", 0, 4 * 9, Color(1, 0, 0)},
        // A pair of surrogates and a tag count as the units they are.
        {"\xF0\x9F\x98\x80<b>\xC3\xA9</b> <a href=k2 c=#00f>\xC3\xA9t\xC3\xA9</a>!",
         "\xF0\x9F\x98\x80<b>\xC3\xA9</b> \xC3\xA9t\xC3\xA9!", "k2", 4 * 11, 4 * 14, Color(0, 0, 1)},
    };
    for (const Case& test : cases) {
        label.SetText(test.source);
        EXPECT_EQ(label.GetText(), test.shown) << test.source;
        ASSERT_EQ(label.mHrefInfos.size(), 1u) << test.source;
        const RichText::HrefInfo& link = label.mHrefInfos[0];
        EXPECT_EQ(link.key, test.key);
        EXPECT_EQ(link.sIndex, test.sIndex) << test.source;
        EXPECT_EQ(link.eIndex, test.eIndex) << test.source;
        // Compared in bytes per channel, so that rounding in the float colours doesn't matter.
        EXPECT_EQ(Color32(link.c), Color32(test.color)) << test.source;
    }
    // An empty text is replaced by a single space.
    label.SetText("");
    EXPECT_EQ(label.GetText(), " ");
}

TEST_F(RichTextTest, AWrappedLinkHasABoxAndAnUnderlineOnEachLineAndAClickOnEitherCallsLua) {
    // Off the middle, so that the underline must make up for where it stands.
    RichText& label = Label(120, {0, 1});
    label.SetHrefCallFunc(RunLua<Varnu::LuaFunction>("return onLink"));
    label.SetText("Go to <a href=item_7 c=#00ff00>Swordsmith Hall</a>");
    Frames();
    const std::u16string shown = ToUtf16(label.GetText());
    // The lines below cut the text at its one break, so the test can't go on with none or with
    // two.
    ASSERT_EQ(std::ranges::count(shown, u'\n'), 1) << label.GetText();
    // The break lies in the link, so it moves only the link's end.
    const auto breakAt = static_cast<int>(shown.find(u'\n'));
    EXPECT_LT(4 * 6, 4 * breakAt);
    EXPECT_EQ(label.mHrefInfos[0].sIndex, 4 * 6);
    // The link starts after the 6 units of "Go to ". Its 15 units and the break inserted among
    // them put its end at 4 * 22 = 88.
    EXPECT_EQ(label.mHrefInfos[0].eIndex, 4 * (6 + 15 + 1));
    EXPECT_EQ(label.mWrapTimes, 1);
    for (const std::u16string_view line : {shown.substr(0, breakAt), shown.substr(breakAt + 1)}) {
        EXPECT_LE(label.PreferredWidthOf(line), 120);
    }

    const std::vector<Rectangle>& boxes = label.mHrefInfos[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    // The first box stands above the second; they may overlap by less than 1.
    EXPECT_GT(boxes[0].y, boxes[1].YMax() - 1);
    ASSERT_TRUE(label.udGpc);
    EXPECT_EQ(label.udGpc->tBox.size(), 2u);
    // Four vertices for each strip, so the second strip starts at vertex 4.
    EXPECT_EQ(label.udGpc->Mesh().vertices.size(), 8u);
    EXPECT_EQ(Color32(label.udGpc->tBox[1].c), Color32(0, 255, 0));
    // The strip lies just under the box: the graphic's origin is the middle of the label's rectangle.
    const Vector3 strip = label.udGpc->GetTransform().TransformPoint(label.udGpc->Mesh().vertices[4].position);
    EXPECT_THAT(Vector2(strip), IsNear(OnScreen(label, boxes[1].Min()), 0.01f));

    Click(OnScreen(label, boxes[1].Center()));
    const Vector2 second = OnScreen(label, boxes[1].Center());
    // Lua gets the key and the clicked point in screen coordinates. Both sides format with %g, so
    // the strings agree digit by digit.
    EXPECT_EQ(Taken("clicked"), fmt::format("item_7 {:g} {:g}", second.x, second.y));
    Click(OnScreen(label, boxes[0].Center()));
    EXPECT_THAT(Taken("clicked"), HasSubstr("item_7"));
    // 30 to the left of the link lies plain text of the same line, where a click must call
    // nothing.
    Click(OnScreen(label, Vector2(boxes[0].x - 30, boxes[0].Center().y)));
    EXPECT_EQ(Taken("clicked"), "");
}

TEST_F(RichTextTest, BriefModeClosesTheTagsStillOpenInnermostFirst) {
    RichText& label = Label(200);
    label.SetBriefMode(true);
    const std::string tail(40, 'x');
    struct Case {
        std::string source, kept;
    };
    // The tail of 40 letters is too wide for 200, so the cut falls inside it, after the opening
    // tags. Tags still open there are closed in reverse order before the dots. A tag closed
    // earlier, like the size in the third row, isn't closed again, and with none open just the
    // dots follow.
    const Case cases[] = {
        {"<color=#ff0000>ab<size=24>cd" + tail + "</size></color>", "</size></color>..."},
        {"<size=24>ab<color=red>cd" + tail + "</color></size>", "</color></size>..."},
        {"<color=#ff0000>ab<size=24>cd</size>" + tail + "</color>", "</color>..."},
        {"<size=24>a</size><color=red>b</color>" + tail, "..."},
    };
    for (const Case& test : cases) {
        label.SetText(test.source);
        const std::string shown = label.GetText();
        EXPECT_TRUE(shown.ends_with("x" + test.kept)) << test.source << " -> " << shown;
        // This is the vertex index of the first dot. The text is plain ASCII, so its size in bytes
        // is its length in units, and the dots are the last 3.
        EXPECT_EQ(label.briefVertexIndex, 4 * static_cast<int>(shown.size() - 3)) << shown;
    }
    label.SetText("short");
    EXPECT_EQ(label.GetText(), "short");
    // A text that fits has no cut, which -1 stands for.
    EXPECT_EQ(label.briefVertexIndex, -1);

    // A link's box ends where the cut does.
    label.SetText("<a href=k>" + tail + "</a>");
    Frames();
    ASSERT_EQ(label.mHrefInfos[0].boxes.size(), 1u);
    // The link's own end was cut off, so its box reaches to the left side of the first dot.
    EXPECT_NEAR(label.mHrefInfos[0].boxes[0].XMax(), CharacterAt(label, label.briefVertexIndex / 4).left, 0.01f);

    // Turning it on cuts nothing until the next text.
    label.SetBriefMode(false);
    label.SetText(tail);
    const std::string wrapped = label.GetText();
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
    label.SetBriefMode(true);
    EXPECT_EQ(label.GetText(), wrapped);
    label.SetText(tail);
    EXPECT_TRUE(label.GetText().ends_with("x...")) << label.GetText();
}

TEST_F(RichTextTest, ImagesTakeTheirChildrenInOrderAndSitOverTheirHiddenPlaceholders) {
    RichText& label = Label(600);
    // The "&" is a placeholder character in front of the image tag. It takes part in the layout
    // but isn't drawn, and the image is put over it.
    const auto tag = [](int n) { return fmt::format("&<quad name=icon_{} size=30 scale=0.5 xDt=2 yDt=-3 />", n); };
    label.SetText("A" + tag(1) + tag(2) + tag(3) + tag(4) + tag(5));
    Frames();
    EXPECT_EQ(Taken("requested"), "Image_1=icon_1; Image_2=icon_2; Image_3=icon_3; Image_4=icon_4; Image_5=icon_5");
    ASSERT_EQ(label.mImagesPool.size(), 5u);
    const auto& info = *label.Info();
    const Vexo::CharacterInfo& placeholder = CharacterAt(label, 1);
    EXPECT_EQ(placeholder.character, U'&');
    // The images must not catch the pointer, so that clicks still reach the label.
    EXPECT_FALSE(label.GetTransform().Find("Image_1")->Owner().GetComponent<UI::Image>()->raycastTarget);
    const Transform& first = label.mImagesPool[0]->GetTransform();
    const float middle = (placeholder.ascender + placeholder.descender) / 2;
    // The image sits at the placeholder's left side and middle height, moved by the tag's xDt of 2
    // and yDt of -3.
    EXPECT_THAT(first.LocalPosition(), IsNear(Vector3(placeholder.left + 2, middle - 3, 0), 0.01f));
    EXPECT_EQ(first.LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    // The placeholders are not drawn: only "A" is.
    EXPECT_EQ(DrawnGlyphs(label), 1u);
    // "A" is one character, and each of the five images adds its placeholder and its tag: 1 + 5 *
    // 2 = 11.
    EXPECT_EQ(info.characters.size(), 11u);

    // Numbers in shares, and one too large for a float, which stops at the largest.
    const std::string huge = "1" + std::string(50, '0');
    label.SetText(tag(1) + "B&<quad name=icon_2 size=30 scale=50% xDt=" + huge + " yDt=-.5 />");
    EXPECT_EQ(Taken("requested"), "Image_1=icon_1; Image_2=icon_2");
    // The pool keeps all five images, and those that the shorter text has no use for are switched
    // off.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(label.mImagesPool[n]->ActiveSelf(), n < 2) << n;
    EXPECT_EQ(label.mImagesPool[1]->GetTransform().LocalScale(), Vector3(0, 0.5f, 0.5f));
    EXPECT_EQ(label.mImagesDelta[1], Vector2(std::numeric_limits<float>::max(), -0.5f));

    // Vertices that only a script could have written are passed over.
    label.mImageVertexIndex = {-8, 3, 4};
    // The three lists are read side by side, so they are given the same length. They hold a
    // negative index, one that is no multiple of 4 and the smallest int, where subtracting would
    // overflow.
    label.mAfterVertexIndex = {0, 0, std::numeric_limits<int>::min()};
    label.mImagesDelta.resize(3);
    label.mHrefInfos = {{-4, 8, "k", Color(), {}}};
    // This redraws the label as it is. Setting a text would fill the lists anew and wipe out the
    // values above.
    label.SetAllDirty();
    Frames();
    EXPECT_EQ(label.mHrefInfos[0].boxes.size(), 0u);
}

TEST_F(RichTextTest, ASpriteRequestMaySetAnotherTextOrDestroyTheLabel) {
    RichText& label = Label(300);
    Lua().Globals().Set("label", &label);
    // The request for the first image sets another text while the first text is still being
    // handled. The inner one has to win: no images are left from the outer text, and the one link
    // is the inner text's. It asks for no sprite itself, so the calls don't go round forever.
    RunLua<void>(R"lua(function LuaSetImageOrvid(image, name) label.text = "plain <a href=k>link</a>" end)lua");
    label.SetText("&<quad name=a size=30 scale=1 xDt=0 yDt=0 />&<quad name=b size=30 scale=1 xDt=0 yDt=0 />");
    EXPECT_EQ(label.GetText(), "plain link");
    EXPECT_EQ(label.mImageVertexIndex.size(), 0u);
    ASSERT_EQ(label.mHrefInfos.size(), 1u);

    RunLua<void>(R"lua(function LuaSetImageOrvid(image, name) Orvid.Object.DestroyImmediate(label) end)lua");
    const Handle<RichText> held(&label);
    // Again two images, so the second would still be waiting for its sprite when the first request
    // destroys the label.
    label.SetText("&<quad name=a size=30 scale=1 xDt=0 yDt=0 />&<quad name=b size=30 scale=1 xDt=0 yDt=0 />");
    Frames();
    EXPECT_FALSE(held);
}

TEST_F(RichTextTest, ImagesAndTheUnderlineThatScriptsDestroyAreMadeAgainByALaterText) {
    RichText& label = Label(300);
    const std::string text = "&<quad name=a size=30 scale=1 xDt=0 yDt=0 /> <a href=k>link</a>";
    label.SetText(text);
    Frames();
    // Destroy takes effect at the end of the frame. A text set before that still finds the old
    // objects, so new ones can't be expected until the text after it.
    Object::Destroy(&label.GetTransform().Find("Image_1")->Owner());
    Object::Destroy(&label.GetTransform().Find("underline")->Owner());
    // Still there until the frame ends.
    label.SetText(text + " ");
    Frames(2);
    label.SetText(text);
    Frames();
    // Both handles read as false once their object is destroyed, so these checks fail if the label
    // still holds the old ones.
    EXPECT_TRUE(label.mImagesPool[0]);
    EXPECT_TRUE(label.udGpc);
    EXPECT_EQ(label.udGpc->tBox.size(), 1u);
}

TEST_F(RichTextTest, AnImageAtTheStartSitsThereHidesNothingAndIsNeverSplitOff) {
    RichText& label = Label(40);
    const std::string image = "<quad name=coin size=30 scale=1 xDt=0 yDt=0 />";
    label.SetText(image + "ab");
    Frames();
    // Too wide for the line with what follows it, but there is nothing in front of it to break at.
    EXPECT_TRUE(label.GetText().starts_with(image)) << label.GetText();
    // With no placeholder in front, the image takes its position from its own tag, the character
    // at unit 0.
    const Vexo::CharacterInfo& room = CharacterAt(label, 0);
    const Transform& placed = label.mImagesPool[0]->GetTransform();
    EXPECT_THAT(placed.LocalPosition(), IsNear(Vector3(room.left, (room.ascender + room.descender) / 2, 0), 0.01f));
    // Both letters are drawn. Hiding a placeholder that isn't there would have cost one of them.
    EXPECT_EQ(DrawnGlyphs(label), 2u);

    label.SetBriefMode(true);
    label.SetText(image + "abcdefgh");
    // Not even the image fits beside the dots, so the cut falls before the first unit and the dots
    // alone remain.
    EXPECT_EQ(label.GetText(), "...");
    EXPECT_EQ(label.briefVertexIndex, 0);
}

TEST_F(RichTextTest, TheHelpersForwardToTheLabelBesideThemAndRaiseWithoutOne) {
    RichText& label = Label(300);
    SceneObject& object = label.Owner();
    auto& helper = object.AddComponent<Zelkin::RichTextHelper>();
    Lua().Globals().Set("helper", &helper);
    // The text is set first, while rich text is still on, so the link is parsed. Reading it back
    // gives what is shown, without the tag.
    RunLua<void>(R"lua(
        helper.text = "<a href=bag>Bag</a>"
        expect(helper.text, "Bag")
        helper.fontSize = 30
        helper.lineSpacing = 1.5
        helper.supportRichText = false
        helper.raycastTarget = false
        helper.color = Orvid.Color(0, 0, 1, 1)
        helper.briefMode = true
        helper.imgWidth = 20
        helper:SetHrefCallFunc(onLink)
        expect(helper.rectTransform.sizeDelta.x, 300)
        assert(helper.preferredWidth > 0 and helper.preferredHeight > 0)
        assert(helper:GetText() ~= nil)
    )lua");
    EXPECT_EQ(label.mHrefInfos.at(0).key, "bag");
    EXPECT_EQ(label.FontSize(), 30);
    EXPECT_EQ(label.LineSpacing(), 1.5f);
    EXPECT_FALSE(label.IsRichText() || label.raycastTarget);
    EXPECT_EQ(label.GetColor(), Color(0, 0, 1, 1));
    EXPECT_TRUE(label.BriefMode());
    EXPECT_EQ(label.imgWidth, 20);
    EXPECT_TRUE(label.mHrefCallfunc);

    // A plain label takes the text as it is; the rich text's own members need a rich text.
    SceneObject& plain =
        Load(R"({ "name": "Plain", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Vexo.Text" },
        { "type": "Zelkin.TextHelper" }, { "type": "Zelkin.RichTextHelper" } ] })",
             &canvas->GetTransform());
    // The plain text component has no idea of links, so the tag must come through unchanged.
    plain.GetComponent<Zelkin::TextHelper>()->SetTextValue("<a href=x>y</a>");
    EXPECT_EQ(plain.GetComponent<Vexo::Text>()->GetText(), "<a href=x>y</a>");
    EXPECT_THAT(ErrorOf([&] { plain.GetComponents<Zelkin::RichTextHelper>().at(0)->SetBriefMode(true); }),
                HasSubstr("no rich text"));
    SceneObject& bare = Load(R"({ "name": "Bare", "components": [ { "type": "Zelkin.TextHelper" } ] })");
    EXPECT_THAT(ErrorOf([&] { bare.GetComponent<Zelkin::TextHelper>()->FontSize(); }), HasSubstr("no text"));
}

TEST_F(RichTextTest, TheFitterKeepsTheRectangleAsWideAsTheTextWantsPlusTheMargin) {
    RichText& label = Label(300);
    SceneObject& frame =
        Load(R"({ "name": "Frame", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [10, 40] } ] })",
             &canvas->GetTransform());
    auto& fitter = label.Owner().AddComponent<PreferredFitterLayout>();
    fitter.eRttf = UI::Rect::Of(frame);
    // Just the 12 should count here. The 99 would show in the height, which has to stay 40.
    fitter.delta = Vector2(12, 99);
    label.SetText("<a href=k>Swordsmith</a>");
    Frames();
    EXPECT_FLOAT_EQ(UI::Rect::Of(frame)->Size().x, label.PreferredWidth() + 12);
    EXPECT_EQ(UI::Rect::Of(frame)->Size().y, 40);

    // In this mode the width is no longer followed: the text shrinks to one letter, but the frame
    // keeps the width it had for "Swordsmith".
    fitter.bVertical = true;
    label.SetText("S");
    Frames();
    EXPECT_FLOAT_EQ(UI::Rect::Of(frame)->Size().x, label.PreferredWidthOf(u"Swordsmith") + 12);
}

}  // namespace
}  // namespace Testing
