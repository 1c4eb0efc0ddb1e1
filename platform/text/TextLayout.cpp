/*
 * Turns styled characters into positioned lines in two steps. The constructor measures each
 * character on its own and collects the links; this needs no rectangle, so one MeasuredText can
 * serve many layouts. LayOut then works on copies: it breaks the lines, places the characters
 * along them, chooses what the overflow mode shows, aligns everything in the area and finally
 * hides the rest. Each step reads positions or visibility that earlier ones left, so their order
 * matters.
 */
#include "platform/text/TextLayout.h"

#include <unicode/uchar.h>

#include <span>

#include "platform/render/Sprite.h"
#include "platform/text/Boundaries.h"
#include "platform/text/Settings.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

ORVID_ENUM(HorizontalAlignment, "Vexo.HorizontalAlignment", Left, Center, Right);
ORVID_ENUM(VerticalAlignment, "Vexo.VerticalAlignment", Top, Middle, Bottom, Baseline, Geometry, Capline);
ORVID_ENUM(OverflowMode, "Vexo.OverflowMode", Overflow, Ellipsis, Masking, Truncate, ScrollRect, Page, Linked);

namespace {

// A text still fits a rectangle that was sized to it and has lost a little to rounding.
constexpr float FitTolerance = 0.01f;
// A tab has a fixed advance of this many spaces; it does not jump to the next stop.
constexpr float SpacesPerTab = 4;
constexpr float LargestLineSpacing = 100;

bool TakesNoRoom(char32_t character) {
    const auto point = static_cast<UChar32>(character);
    // The tab is a control character as well, so it has to be let off before that test.
    return character != '\t' && (IsLineBreak(character) || u_charType(point) == U_CONTROL_CHAR ||
                                 u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT));
}

// Lines keep the height of the label's own font, whichever font supplies a glyph.
CharacterInfo Measure(StyledCharacter source, const FontAsset& font) {
    // Left and baseline stay 0 here, which makes right the plain advance until the character is
    // moved to its place. Width and EndOfLine add it up as such.
    CharacterInfo measured{std::move(source)};
    const float size = measured.style.size;
    measured.ascender = font.Face().Ascender() * size;
    measured.descender = font.Face().Descender() * size;
    if (measured.sprite) {
        const Rectangle picture = measured.sprite->Rect();
        // Keeps the proportions of the picture at a height of one em: 64 by 32 at size 36 becomes
        // 72 wide. A picture without height would divide by zero.
        measured.right = picture.height > 0 ? size * picture.width / picture.height : 0;
        measured.isVisible = true;
    } else if (measured.placeholder > 0) {
        // Keeps a width free in the line, but has no glyph and counts as invisible.
        measured.right = measured.placeholder;
    } else if (!TakesNoRoom(measured.character)) {
        const bool isTab = measured.character == '\t';
        measured.glyph = font.FindGlyph(isTab ? ' ' : measured.character, measured.style.isBold);
        measured.right = measured.glyph.face->Measure(measured.glyph.shape).advance * size * (isTab ? SpacesPerTab : 1);
        measured.isVisible = !u_isUWhiteSpace(static_cast<UChar32>(measured.character));
    }
    return measured;
}

template <class Characters>
auto CharactersOf(Characters& characters, CharacterSpan span) {
    // Both ends belong to the span, hence the added one.
    return std::span(characters).subspan(span.firstCharacter, span.lastCharacter - span.firstCharacter + 1);
}

void Raise(auto& placed, float distance) {
    placed.baseline += distance;
    placed.ascender += distance;
    placed.descender += distance;
}

void Move(CharacterInfo& character, Vector2 offset) {
    character.left += offset.x;
    character.right += offset.x;
    Raise(character, offset.y);
}

// Every line begins at x = 0.
void PlaceOnLines(TextInfo& info) {
    for (int number = 0; number < info.LineCount(); ++number) {
        float pen = 0;
        for (CharacterInfo& character : CharactersOf(info.characters, info.lines[number])) {
            character.line = number;
            // Left is still 0 and right still the advance, so moving by the pen gives the
            // character's extent on its line. A second pass over the same characters would move
            // them twice.
            Move(character, {pen, info.lines[number].baseline});
            pen = character.right;
        }
    }
}

// The last line that fits under the first, which is shown even if it does not.
int LastFittingLine(const TextInfo& info, int first, float height) {
    int last = first;
    while (last + 1 < info.LineCount() &&
           info.lines[first].ascender - info.lines[last + 1].descender <= height + FitTolerance) {
        ++last;
    }
    return last;
}

void ShowPage(TextInfo& info, int page, float height) {
    info.pageCount = 0;
    for (int first = 0, last; first < info.LineCount(); first = last + 1) {
        last = LastFittingLine(info, first, height);
        // The loop goes on past the wanted page to count them all. Pages up to that one overwrite
        // each other, so a number beyond the end shows the last page. With five lines, two to a
        // page, page 2 shows the third and fourth line and page 9 the fifth; pageCount is 3 both
        // times.
        if (++info.pageCount > std::max(page, 1)) continue;
        info.shownBegin = info.lines[first].firstCharacter;
        info.shownEnd = info.lines[last].lastCharacter + 1;
    }
}

void ShowWhatFits(TextInfo& info, Vector2 size) {
    const int end = info.lines[LastFittingLine(info, 0, size.y)].lastCharacter + 1;
    const auto sticksOut = [&](const CharacterInfo& character) {
        // The character at the start of a line stays however narrow the area is, and white space
        // may stick out.
        return character.isVisible && character.left > 0 && character.right > size.x + FitTolerance;
    };
    const auto first = info.characters.begin();
    // Everything ends at the first character that sticks out, even when it is on an early line and
    // later lines would fit.
    info.shownEnd = static_cast<int>(std::find_if(first, first + end, sticksOut) - first);
}

// What alignment takes as the line's width: without what is cut off, and without the spaces at which it wraps.
float AlignedWidth(const TextInfo& info, int number) {
    if (info.ellipsis && info.ellipsis->line == number) return info.ellipsis->right;
    const LineInfo& line = info.lines[number];
    // On the line where the shown text ends, the characters after that end are not counted.
    int last = line.Contains(info.shownEnd - 1) ? info.shownEnd - 1 : line.lastCharacter;
    // Only spaces at a wrap are left out of the width; those before a line break or at the end of
    // the text count.
    const bool wraps = number + 1 < info.LineCount() && !IsLineBreak(info.characters[line.lastCharacter].character);
    while (wraps && last > line.firstCharacter && !info.characters[last].isVisible) --last;
    return info.characters[last].right;
}

void Align(TextInfo& info, const LayoutOptions& options, float verticalShift) {
    // Uses the values of the enum as numbers: 0, 1 and 2 put none, half or all of the free width
    // on the left. A line of 120 in an area of 200 moves by 40 when centered.
    const float share = static_cast<float>(options.horizontal) / 2;
    for (int number = 0; number < info.LineCount(); ++number) {
        const Vector2 offset(options.area.x + (options.area.width - AlignedWidth(info, number)) * share, verticalShift);
        Raise(info.lines[number], verticalShift);
        for (CharacterInfo& character : CharactersOf(info.characters, info.lines[number])) Move(character, offset);
        if (info.ellipsis && info.ellipsis->line == number) Move(*info.ellipsis, offset);
    }
}

void HideTheRest(TextInfo& info) {
    // Has to come after the other steps: the test for an ellipsis and AlignedWidth take an
    // invisible character for white space, which would no longer hold once cut characters are
    // invisible too.
    for (int at = 0; at < info.CharacterCount(); ++at) {
        if (at < info.shownBegin || at >= info.shownEnd) info.characters[at].isVisible = false;
    }
}

}  // namespace

// A line spacing that is infinite or not a number becomes 1, and the others are held between -100
// and 100.
MeasuredText::MeasuredText(StyledText text, FontAsset& font, float lineSpacing)
    : font(font),
      capHeight(font.Face().CapHeight()),
      lineSpacing(std::isfinite(lineSpacing) ? std::clamp(lineSpacing, -LargestLineSpacing, LargestLineSpacing) : 1) {
    characters.reserve(text.characters.size());
    for (StyledCharacter& character : text.characters) characters.push_back(Measure(std::move(character), font));
    FindLinks(text.linkIds);
}

void MeasuredText::FindLinks(const std::vector<std::string>& ids) {
    for (int at = 0; at < std::ssize(characters); ++at) {
        const int link = characters[at].style.link;
        if (link == NoIndex) continue;
        // A new entry begins wherever the link differs from that of the character before. If
        // characters 1 and 2 carry link 0 and character 4 carries link 1, the spans are 1 to 2 and
        // 4 to 4. A link that is interrupted gets one entry for each run.
        if (at == 0 || characters[at - 1].style.link != link) links.push_back({{at, at}, ids[link]});
        links.back().lastCharacter = at;
    }
}

float MeasuredText::Width() const {
    float widest = 0, pen = 0;
    for (const CharacterInfo& character : characters) {
        pen = IsLineBreak(character.character) ? 0 : pen + character.right;
        // Taken after each character, so spaces at the end of a line widen the text as well.
        widest = std::max(widest, pen);
    }
    return widest;
}

float MeasuredText::HeightAt(float width) const {
    // The first line's top is at 0 and y points up, so the bottom of the last line, negated, is
    // the height.
    return characters.empty() ? 0 : -BreakLines(width).back().descender;
}

// The places are worked out for the whole text on the first call and then kept, which holds
// because the characters stay as the constructor left them.
bool MeasuredText::MayStartLine(int character) const {
    // Most texts never wrap, and need not pay for this.
    if (lineStarts.empty()) lineStarts = FindLineStarts(characters);
    return lineStarts[character];
}

// One past the last character of the line. White space may hang over the edge; a word wider than the line is broken.
int MeasuredText::EndOfLine(int first, float width) const {
    float pen = 0;
    for (int at = first; at < std::ssize(characters); ++at) {
        const CharacterInfo& character = characters[at];
        if (IsLineBreak(character.character)) return at + 1;
        pen += character.right;
        // The first character is exempt, so a line has at least one and BreakLines gets ahead even
        // at a width of zero.
        if (at > first && character.isVisible && character.right > 0 && pen > width + FitTolerance) {
            int end = at;
            while (end > first && !MayStartLine(end)) --end;
            // With advances of 10 and a width of 35, "aa bb" overflows at the first b, which may
            // start a line, so the line is "aa" and its space. In "aaaaa" the way back reaches the
            // start, and the line is cut after three characters.
            return end > first ? end : at;
        }
    }
    return static_cast<int>(characters.size());
}

// The first line's top is at y = 0.
std::vector<LineInfo> MeasuredText::BreakLines(float width) const {
    std::vector<LineInfo> lines;
    for (int first = 0; first < std::ssize(characters); first = lines.back().lastCharacter + 1) {
        LineInfo line{{first, EndOfLine(first, width) - 1}};
        for (const CharacterInfo& character : CharactersOf(characters, line)) {
            line.ascender = std::max(line.ascender, character.ascender);
            line.descender = std::min(line.descender, character.descender);
        }
        const float spacing = (lineSpacing - 1) * (line.ascender - line.descender);
        // Sets the line's top below the bottom of the one before, by the extra spacing. With an
        // ascender of 30, a descender of -10 and a spacing of 1.5, the first line reaches from 0
        // to -40, and the second, 20 lower, from -60 to -100 with its baseline at -90.
        Raise(line, (lines.empty() ? 0 : lines.back().descender - spacing) - line.ascender);
        lines.push_back(line);
    }
    return lines;
}

Ref<TextInfo> MeasuredText::LayOut(const LayoutOptions& options) const {
    const Ref<TextInfo> info = New<TextInfo>();
    // The steps below take a first line and a first character for granted.
    if (characters.empty()) return info;
    info->characters = characters;
    info->links = links;
    info->lines = BreakLines(options.wraps ? options.area.width : Infinity);
    PlaceOnLines(*info);
    ChooseShown(*info, options);
    Align(*info, options, VerticalShift(*info, options));
    HideTheRest(*info);
    return info;
}

// Leaves at least one character, or the ellipsis.
void MeasuredText::ChooseShown(TextInfo& info, const LayoutOptions& options) const {
    using enum OverflowMode;
    const OverflowMode mode = options.overflow;
    // Overflow, Masking and ScrollRect leave it at this: all characters count as shown.
    info.shownEnd = info.CharacterCount();
    if (mode == Page) ShowPage(info, options.page, options.area.height);
    if (mode == Ellipsis || mode == Truncate || mode == Linked) ShowWhatFits(info, options.area.Size());
    // An ellipsis is added only if something visible was cut; trailing spaces or line breaks alone
    // do not call for one. This needs the visibility from before HideTheRest.
    if (mode == Ellipsis && std::any_of(info.characters.begin() + info.shownEnd, info.characters.end(),
                                        [](const CharacterInfo& character) { return character.isVisible; })) {
        AddEllipsis(info, options.area.width);
    }
}

void MeasuredText::AddEllipsis(TextInfo& info, float width) const {
    const CharacterInfo& last = info.characters[info.shownEnd - 1];
    const LineInfo& line = info.lines[last.line];
    CharacterInfo ellipsis = Measure({.character = U'…', .style = last.style}, font ? *font : Settings::DefaultFont());
    // Takes characters off the end until the ellipsis fits behind a visible one: with a width of
    // 100 and an ellipsis of 20, the last one kept ends at 80 or before, give or take the
    // tolerance. If none on the line will do, the ellipsis stands there alone.
    for (; info.shownEnd > line.firstCharacter; --info.shownEnd) {
        const CharacterInfo& before = info.characters[info.shownEnd - 1];
        if (before.isVisible && before.right + ellipsis.right <= width + FitTolerance) break;
    }
    ellipsis.line = last.line;
    // The test for cut characters in ChooseShown guarantees that there is a character at shownEnd.
    // Line and ellipsis are both not yet aligned; Align moves them together.
    Move(ellipsis, {info.characters[info.shownEnd].left, line.baseline});
    info.ellipsis = std::move(ellipsis);
}

float MeasuredText::VerticalShift(const TextInfo& info, const LayoutOptions& options) const {
    const CharacterInfo& start = info.characters[info.shownBegin];
    const LineInfo& first = info.lines[start.line];
    // The shift is measured on the shown lines alone, so a page or a cut text is aligned as if the
    // rest were not there. An ellipsis can stand on a line with no other shown character, so its
    // line takes precedence.
    const LineInfo& last = info.lines[info.ellipsis ? info.ellipsis->line : info.characters[info.shownEnd - 1].line];
    const float middle = options.area.Center().y;
    switch (options.vertical) {
        case VerticalAlignment::Top: return options.area.YMax() - first.ascender;
        case VerticalAlignment::Bottom: return options.area.y - last.descender;
        case VerticalAlignment::Baseline: return middle - first.baseline;
        // The middle of the capitals, at the size of the first shown character, comes to the
        // middle of the area.
        case VerticalAlignment::Capline: return middle - first.baseline - capHeight * start.style.size / 2;
        case VerticalAlignment::Geometry:
            if (const Rectangle ink = info.MeshBounds(); ink.height > 0) return middle - ink.Center().y;
            break;
        case VerticalAlignment::Middle: break;
    }
    // Also serves Geometry when there is no ink. With the first top at 0, the last bottom at -40
    // and the area's middle at 50, the shift is 70, and the text reaches from 30 to 70.
    return middle - (first.ascender + last.descender) / 2;
}

}  // namespace Vexo
