/*
 * Checks text layout by its numbers, without drawing a screen. The source goes through
 * ParseMarkup, which turns tags into styles, then through MeasuredText, which adds the font's
 * measures, and LayOut places the characters in lines. The resulting TextInfo answers questions
 * about characters, links, words and carets, and TextMesh makes vertices from it. Positions in the
 * source count UTF-16 units, tags included, while positions in the info count characters.
 */
#include "platform/text/TextLayout.h"

#include "platform/base/Text.h"
#include "platform/render/Sprite.h"
#include "platform/text/Settings.h"
#include "platform/text/TextMesh.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Vexo;

// A Chinese character is then 20 units wide.
constexpr float FontSize = 20;

class TextLayout : public EngineTest {
protected:
    // Wrapping is off unless a test passes its own options, so that a text without line breaks
    // stays on one line.
    static Ref<TextInfo> LayOut(std::u16string_view source, const LayoutOptions& options = {.wraps = false}) {
        return MeasuredText(ParseMarkup(source, FontSize, true), Settings::DefaultFont()).LayOut(options);
    }

    // What is shown, with '|' between the lines.
    static std::string Shown(const TextInfo& info) {
        std::u16string shown;
        int line = NoIndex;
        info.ForEachShown([&](const CharacterInfo& character) {
            // The exchange stores the new line and returns the one before, so a '|' is added once
            // per change of line; the check for empty text keeps it from coming first. A line
            // break belongs to the line that it ends. The cast below keeps 16 bits, so the texts
            // compared this way have no character above U+FFFF.
            if (std::exchange(line, character.line) != character.line && !shown.empty()) shown += '|';
            shown += static_cast<char16_t>(character.character);
        });
        return ToUtf8(shown);
    }

    // The order of the names sets the sprite indices. Each sprite is twice as wide as it is high,
    // so its width on a line tells whether its proportions were kept.
    static Ref<SpriteAsset> SpritesNamed(std::string name, std::initializer_list<const char*> spriteNames) {
        const auto asset = New<SpriteAsset>();
        asset->SetName(std::move(name));
        for (const char* spriteName : spriteNames) {
            asset->sprites.push_back(New<Sprite>(*New<Texture2D>(8, 4)));
            asset->sprites.back()->SetName(spriteName);
        }
        return asset;
    }
};

TEST_F(TextLayout, MarkupYieldsNoCharacterAndEachCharacterKnowsItsSource) {
    // The indices skip the tags: "a" is at 0, the emoji at 4 with two units, the space at 10 and
    // the zero-width space at 11. The last two are characters without ink, and the very last has
    // no width either.
    const auto info = LayOut(u"a<b>😀</b> \u200B");
    std::vector<std::tuple<int, int, bool>> found;
    for (const CharacterInfo& c : info->characters) found.emplace_back(c.index, c.length, c.isVisible);
    using Row = std::tuple<int, int, bool>;
    EXPECT_THAT(found, ElementsAre(Row(0, 1, true), Row(4, 2, true), Row(10, 1, false), Row(11, 1, false)));
    EXPECT_EQ(info->characters[3].left, info->characters[3].right);
    EXPECT_EQ(info->characters[3].left, info->characters[2].right);
}

TEST_F(TextLayout, AQuadKeepsRoomThatNothingIsDrawnInAndEveryUnitHasFourCorners) {
    const auto info = LayOut(u"a<quad name=coin size=150% />\U0001F600");
    ASSERT_EQ(info->CharacterCount(), 3);
    const CharacterInfo &a = info->characters[0], &quad = info->characters[1], &face = info->characters[2];
    // 150% of the font size of 20 is 30.
    EXPECT_FLOAT_EQ(quad.right - quad.left, 30);
    EXPECT_FALSE(quad.isVisible);
    EXPECT_EQ(face.left, quad.right);
    size_t drawn = 0;
    for (const auto& part : TextMesh(*info, Color::White()).parts) drawn += part.mesh.vertices.size();
    // Four vertices each for the letter and the emoji, and none for the quad.
    EXPECT_EQ(drawn, 8u);

    const std::vector<Vector2> corners = info->UnitCorners();
    // The source has 31 units: 1 for the letter, 28 for the tag and 2 for the emoji. The quad's
    // box belongs to the first unit of its tag. The other units of the tag shrink to the top-left
    // corner of the character that follows, and the emoji's second unit to that of the emoji
    // itself.
    ASSERT_EQ(corners.size(), 4u * 31);
    EXPECT_THAT(std::vector(corners.begin(), corners.begin() + 4),
                ElementsAre(Vector2(a.left, a.ascender), Vector2(a.right, a.ascender), Vector2(a.right, a.descender),
                            Vector2(a.left, a.descender)));
    EXPECT_EQ(corners[4], Vector2(quad.left, quad.ascender));
    EXPECT_EQ(corners[4 * 2], Vector2(face.left, face.ascender));
    EXPECT_EQ(corners[4 * 30 + 3], Vector2(face.left, face.ascender));
    EXPECT_EQ(corners[4 * 29 + 2], Vector2(face.right, face.descender));
    // Without a size it is no quad.
    EXPECT_EQ(LayOut(u"<quad name=coin />")->CharacterCount(), 18);
}

TEST_F(TextLayout, LineSpacingMultipliesTheHeightOfTheLinesAfterTheFirst) {
    const auto lines = [](float spacing) {
        return MeasuredText(ParseMarkup(u"a\nb\nc", FontSize, true), Settings::DefaultFont(), spacing)
            .LayOut({.wraps = false})
            ->lines;
    };
    // With a spacing of 2 the first line stays and the third sinks by one extra height for each of
    // the two gaps above it. NaN counts as 1. A spacing near the largest float would overflow when
    // multiplied by a height, so the result is checked to be finite.
    const std::vector<LineInfo> single = lines(1), double_ = lines(2), broken = lines(NAN);
    const float height = single[0].ascender - single[0].descender;
    EXPECT_FLOAT_EQ(double_[0].baseline, single[0].baseline);
    EXPECT_FLOAT_EQ(double_[2].baseline, single[2].baseline - 2 * height);
    EXPECT_FLOAT_EQ(broken[2].baseline, single[2].baseline);
    EXPECT_TRUE(std::isfinite(lines(3e38f)[2].baseline));
}

TEST_F(TextLayout, TagsNestAndOverlap) {
    // A closing tag ends the innermost open tag of its own kind, whatever else was opened since.
    // After the first </color> the "c" is red again though still at size 30 and underlined. At "e"
    // both colors are closed, so it has none; it is 20 - 5 = 15 high and still bold, as <b> was
    // never closed.
    const auto c =
        LayOut(u"<color=#f00>a<size=150%><#00ff0080>b<u></color>c</size><b>d</color></u><size=-5>e")->characters;
    ASSERT_EQ(c.size(), 5u);
    const Color32 red(255, 0, 0);
    EXPECT_THAT((std::vector{c[0].style.color, c[1].style.color, c[2].style.color, c[4].style.color}),
                ElementsAre(red, Color32(0, 255, 0, 128), red, std::nullopt));
    EXPECT_THAT((std::vector{c[0].style.size, c[2].style.size, c[3].style.size, c[4].style.size}),
                ElementsAre(20, 30, 20, 15));
    EXPECT_TRUE(c[3].style.isUnderlined && c[3].style.isBold && !c[4].style.isUnderlined && c[4].style.isBold);
}

TEST_F(TextLayout, MalformedMarkupStaysPlainText) {
    // Each source must come back letter for letter, so a tag that is unknown, unfinished or has a
    // bad value is neither swallowed nor half applied. The sprite tags stay as text because this
    // test provides no sprites.
    for (const std::string source :
         {"a<b", "1 < 2 > 0", "<>", "</b>", "<b=1>", "<wave>x</wave>", "<color=#12>", "<color=#-12345>", "<color>",
          "<size=big>", "<size=nan>", "<size=1e99>", "<link=\"open>", "<link=\"a\"b>", "<sprite=0>", "<sprite>"}) {
        EXPECT_EQ(Shown(*LayOut(ToUtf16(source))), source);
    }
    // The first '<' is text, and the tag that begins right after it is still read. With markup
    // switched off, all four characters of the second source remain.
    EXPECT_EQ(Shown(*LayOut(u"<<b>x")), "<x");
    EXPECT_EQ(ParseMarkup(u"<b>x", FontSize, false).characters.size(), 4u);
}

TEST_F(TextLayout, WrapsAndOverflows) {
    using enum OverflowMode;
    // The area of 80 by 50 holds two lines of four Chinese characters. The full stop may not begin
    // a line, so the character before it moves down with it. An ellipsis takes the place of the
    // last character that fits, but only if something is left over: nine characters end in one,
    // eight do not. It appears even where no character fits at all.
    const struct {
        std::u16string source;
        OverflowMode mode;
        bool wraps;
        int page;
        std::string shown;
    } cases[] = {
        {u"one two three", Overflow, true, 1, "one two |three"},
        {u"WWWWWW", Overflow, true, 1, "WWWW|WW"},
        {u"一二三四。五", Overflow, true, 1, "一二三|四。五"},
        {u"a\n\nb\vc", Overflow, false, 1, "a\n|\n|b\v|c"},
        {u"一二三四五六七八九", Truncate, true, 1, "一二三四|五六七八"},
        {u"一二三四五六七八九", Ellipsis, true, 1, "一二三四|五六七…"},
        {u"一二三四五六七八", Ellipsis, true, 1, "一二三四|五六七八"},
        {u"一二三四五", Ellipsis, false, 1, "一二三…"},
        {u"<size=200>一二", Ellipsis, false, 1, "…"},
        {u"一\n二\n三", Page, true, 2, "三"},
        {u"一\n二\n三", Page, true, 99, "三"},
    };
    for (const auto& [source, mode, wraps, page, shown] : cases) {
        // Pages count from 1 and hold two lines here, so page 2 begins with the third line. A
        // number past the end shows the last page.
        EXPECT_EQ(Shown(*LayOut(source, {.area = {0, 0, 80, 50}, .wraps = wraps, .overflow = mode, .page = page})),
                  shown);
    }
}

TEST_F(TextLayout, AlignsWithoutTheSpaceAtWhichALineWraps) {
    const auto aligned = [](HorizontalAlignment horizontal, VerticalAlignment vertical) {
        // The area spans x from 10 to 60 and y from 100 to 300, so its middle is at 35 and 200.
        // Character 2 is the space at the wrap: if it had width in the alignment, the second H
        // would end short of 60 and the centered pair would not meet at 35.
        return LayOut(u"HH HHH", {{10, 100, 50, 200}, true, horizontal, vertical});
    };
    using enum HorizontalAlignment;
    using enum VerticalAlignment;
    EXPECT_EQ(aligned(Left, Top)->characters[3].left, 10);
    EXPECT_NEAR(aligned(Right, Top)->characters[1].right, 60, 0.01);
    EXPECT_NEAR(aligned(Center, Top)->characters[0].right, 35, 0.01);
    EXPECT_NEAR(aligned(Left, Top)->lines[0].ascender, 300, 0.01);
    EXPECT_NEAR(aligned(Left, Bottom)->lines[1].descender, 100, 0.01);
    EXPECT_NEAR(aligned(Left, Middle)->lines[0].descender, 200, 0.01);
    EXPECT_NEAR(aligned(Left, Baseline)->characters[0].baseline, 200, 0.01);
    // These two center what is drawn rather than the line's height: the first the whole mesh, the
    // second the ink of a capital letter.
    EXPECT_NEAR(aligned(Left, Geometry)->MeshBounds().Center().y, 200, 0.01);
    EXPECT_NEAR(aligned(Left, Capline)->characters[0].Ink().Center().y, 200, 0.01);
}

TEST_F(TextLayout, FindsCaretsWordsAndLinksUnderAPoint) {
    // The characters are numbered without the tags: "there" is 3 to 7, "!" is 8, the line break 9
    // and "it's" 10 to 13. A quoted link id may contain a space, and an apostrophe does not split
    // a word.
    const auto info = LayOut(u"go <link=\"a b\">there</link><link=2>!</link>\nit's");
    const auto middleOf = [&](int character) { return info->characters[character].Box().Center(); };
    EXPECT_EQ(info->LinkAt(middleOf(2)), NoIndex);
    EXPECT_EQ(info->links.at(info->LinkAt(middleOf(7))).id, "a b");
    EXPECT_EQ(info->links.at(info->LinkAt(middleOf(8))).id, "2");
    EXPECT_EQ(info->WordAt(middleOf(2)), NoIndex);
    const CharacterSpan word = info->Words().at(info->WordAt(middleOf(12)));
    EXPECT_EQ(std::pair(word.firstCharacter, word.lastCharacter), std::pair(10, 13));

    const auto caretNear = [&](Vector2 point) {
        return std::pair(info->CaretNear(point).character, info->CaretNear(point).side);
    };
    EXPECT_EQ(caretNear(middleOf(1) - Vector2(1, 0)), std::pair(1, CharacterSide::Left));
    EXPECT_EQ(caretNear(middleOf(1) + Vector2(1, 0)), std::pair(1, CharacterSide::Right));
    // Far to the right of the first line the caret stops before the line break, as a place after
    // it would belong to the next line. The last line has no break, so there the caret goes after
    // its last character.
    EXPECT_EQ(caretNear({999, 999}), std::pair(9, CharacterSide::Left));
    EXPECT_EQ(caretNear({999, -999}), std::pair(13, CharacterSide::Right));
    EXPECT_EQ(LayOut(u"")->CaretNear({}).side, CharacterSide::None);
}

TEST_F(TextLayout, SpritesComeFromTheDefaultAssetItsFallbacksOrARequest) {
    const auto own = SpritesNamed("Own", {"coin"}), more = SpritesNamed("More", {"gem", "key"});
    Settings::Current().defaultSpriteAsset = own;
    // The null entry has to be skipped, and the asset's reference to itself must not make the
    // search endless.
    own->fallbackSpriteAssets = {nullptr, own, more};
    SpriteAsset::onRequest = [&](int, const std::string& name) { return name == "More" ? more : nullptr; };

    // The four tags take different ways: an index in the default asset, a name found only in a
    // fallback, an asset that is requested by name, and the default asset by its own name, for
    // which the request returns nothing.
    const auto info = LayOut(u"<sprite=0><sprite name=\"key\"><sprite=\"More\" index=0><sprite=\"Own\" name=coin>");
    std::vector<std::string> names;
    for (const CharacterInfo& character : info->characters) names.push_back(character.sprite->Name());
    EXPECT_THAT(names, ElementsAre("coin", "key", "gem", "coin"));
    EXPECT_EQ(info->characters[0].End(), 10);
    EXPECT_EQ(info->characters[0].right, 2 * FontSize);
    for (const std::string unknown : {"<sprite=1>", "<sprite=-1>", "<sprite name=x>", "<sprite=\"No\" index=0>"}) {
        EXPECT_EQ(Shown(*LayOut(ToUtf16(unknown))), unknown);
    }
}

TEST_F(TextLayout, GlyphsOutgrowAPageAndMeshesOutliveARestartOfTheFontEngine) {
    std::u16string many;
    // The characters all differ, so each needs a glyph of its own and 400 of them overflow the
    // first page. The mesh then has one part for each page's texture, and together the parts must
    // hold four vertices per character.
    for (char16_t character = u'一'; many.size() < 400; ++character) many += character;
    const TextMesh before(*LayOut(many), Color::White());
    ASSERT_EQ(before.parts.size(), 2u);
    EXPECT_EQ(before.parts[0].mesh.vertices.size() + before.parts[1].mesh.vertices.size(), 4 * many.size());

    // A mesh made before the restart keeps its texture, while a new layout draws from a fresh one.
    FontEngine::Restart();
    const TextMesh after(*LayOut(u"一"), Color::White());
    EXPECT_TRUE(before.parts[0].texture);
    EXPECT_NE(after.parts.at(0).texture, before.parts[0].texture);
}

}  // namespace
}  // namespace Testing
