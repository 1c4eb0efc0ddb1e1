/*
 * Answers questions about a finished layout: what lies under a point, how far the text reaches,
 * and where the corners of each source unit are. Hits on words and links first find a character
 * and then look its index up among the spans. The bounds go through ForEachShown and so take in
 * the ellipsis, while CharacterAt and UnitCorners walk the shown range without it. The rest
 * registers the types for scripts.
 */
#include "platform/text/TextInfo.h"

#include "platform/text/Boundaries.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

namespace {

// A sprite is one em high, and reaches this far below the baseline, like a Chinese character.
constexpr float SpriteDescent = 0.15f;

template <class Span>
int IndexOfSpan(const std::vector<Span>& spans, int character) {
    // Relies on NoIndex lying outside every span, since WordAt and LinkAt pass on what CharacterAt
    // gives without checking it.
    const auto found = std::ranges::find_if(spans, [&](const Span& span) { return span.Contains(character); });
    return found != spans.end() ? static_cast<int>(found - spans.begin()) : NoIndex;
}

void Enclose(std::optional<Rectangle>& bounds, Rectangle part) {
    // The first part becomes the bounds; starting from an empty rectangle would draw the origin
    // into them.
    if (!bounds) bounds = part;
    bounds = Rectangle::FromMinMax(Vector2::Min(bounds->Min(), part.Min()), Vector2::Max(bounds->Max(), part.Max()));
}

template <class Span>
Class<Span>& DescribeSpan(Class<Span>& type) {
    return type.Field("firstCharacter", &Span::firstCharacter).Field("lastCharacter", &Span::lastCharacter);
}

void DescribeCharacter(Class<CharacterInfo>& type) {
    type.Property("character", [](const CharacterInfo& self) { return static_cast<int>(self.character); })
        .Field("index", &CharacterInfo::index)
        .Field("length", &CharacterInfo::length)
        .Field("line", &CharacterInfo::line)
        .Field("left", &CharacterInfo::left)
        .Field("right", &CharacterInfo::right)
        .Field("baseline", &CharacterInfo::baseline)
        .Field("ascender", &CharacterInfo::ascender)
        .Field("descender", &CharacterInfo::descender)
        .Field("isVisible", &CharacterInfo::isVisible);
}

void DescribeLine(Class<LineInfo>& type) {
    DescribeSpan(type)
        .Field("baseline", &LineInfo::baseline)
        .Field("ascender", &LineInfo::ascender)
        .Field("descender", &LineInfo::descender);
}

void DescribeLink(Class<LinkInfo>& type) {
    DescribeSpan(type).Field("id", &LinkInfo::id);
}

}  // namespace

ORVID_CLASS_WITH(CharacterInfo, "Vexo.CharacterInfo", DescribeCharacter);
ORVID_CLASS_WITH(CharacterSpan, "Vexo.CharacterSpan", DescribeSpan<CharacterSpan>);
ORVID_CLASS_WITH(LineInfo, "Vexo.LineInfo", DescribeLine);
ORVID_CLASS_WITH(LinkInfo, "Vexo.LinkInfo", DescribeLink);
ORVID_CLASS(TextInfo, "Vexo.TextInfo");

// Scripts get copies of the lists, so that they cannot change what the label relies on.
void TextInfo::Describe(Class<TextInfo>& type) {
    type.Property("characterCount", &TextInfo::CharacterCount)
        .Property("lineCount", &TextInfo::LineCount)
        .Property("pageCount", [](const TextInfo& self) { return self.pageCount; })
        .Property("characters", [](const TextInfo& self) { return self.characters; })
        .Property("lines", [](const TextInfo& self) { return self.lines; })
        .Property("links", [](const TextInfo& self) { return self.links; })
        .Property("words", &TextInfo::Words)
        .Property("textBounds", &TextInfo::TextBounds)
        .Property("meshBounds", &TextInfo::MeshBounds);
}

// The list grows in step with the source. For an A at index 3 behind a tag of three units, it is
// first filled to 12 entries with the top-left of A, and then the four real corners bring it to
// 16.
std::vector<Vector2> TextInfo::UnitCorners() const {
    std::vector<Vector2> corners;
    for (int at = shownBegin; at < shownEnd; ++at) {
        const CharacterInfo& character = characters[at];
        const Vector2 topLeft(character.left, character.ascender);
        corners.resize(std::max<size_t>(corners.size(), 4 * static_cast<size_t>(character.index)), topLeft);
        // The list is already longer where an earlier character has covered this unit. That one
        // keeps it, so that a unit never gets more than four corners.
        if (corners.size() != 4 * static_cast<size_t>(character.index)) continue;
        corners.insert(corners.end(), {topLeft,
                                       {character.right, character.ascender},
                                       {character.right, character.descender},
                                       {character.left, character.descender}});
        if (at + 1 < shownEnd) continue;
        // The last character has no successor to fill up its remaining units: with index 5 and
        // length 2, the list grows from 24 to 28 here.
        corners.resize(4 * static_cast<size_t>(character.End()), topLeft);
    }
    return corners;
}

bool IsLineBreak(char32_t character) {
    // A carriage return is not among them, so a carriage return with a line feed ends one line,
    // not two.
    return character == '\n' || character == '\v' || character == U'\u2028' || character == U'\u2029';
}

Rectangle CharacterInfo::Place(Rectangle inEms) const {
    const Vector2 pen(left, baseline);
    // Ems become local units through the character's size: at size 36 with the pen at (10, 0), a
    // rectangle from (0, 0) to (0.5, 1) reaches from (10, 0) to (28, 36).
    return Rectangle::FromMinMax(pen + inEms.Min() * style.size, pen + inEms.Max() * style.size);
}

Rectangle CharacterInfo::Ink() const {
    if (glyph.face) return Place(glyph.face->Measure(glyph.shape).ink);
    // At size 36 and a baseline of 0, a sprite reaches from -5.4 to 30.6.
    return {left, baseline - SpriteDescent * style.size, right - left, style.size};
}

std::vector<CharacterSpan> TextInfo::Words() const {
    return FindWords(characters);
}

Rectangle TextInfo::TextBounds() const {
    std::optional<Rectangle> bounds;
    ForEachShown([&](const CharacterInfo& character) { Enclose(bounds, character.Box()); });
    return bounds.value_or(Rectangle());
}

// White space adds nothing here, unlike in TextBounds. Geometry alignment takes a result without
// height as a sign that there is no ink, and centers the lines instead.
Rectangle TextInfo::MeshBounds() const {
    std::optional<Rectangle> bounds;
    ForEachShown([&](const CharacterInfo& character) {
        if (character.isVisible) Enclose(bounds, character.Ink());
    });
    return bounds.value_or(Rectangle());
}

CaretHit TextInfo::CaretNear(Vector2 point) const {
    if (lines.empty()) return {};
    // The search leaves out the last line, so that a point below all lines falls to that one; a
    // point above them falls to the first.
    const LineInfo& line = *std::find_if(lines.begin(), lines.end() - 1,
                                         [&](const LineInfo& candidate) { return point.y >= candidate.descender; });
    int at = line.firstCharacter;
    while (at < line.lastCharacter && point.x >= characters[at].right) ++at;
    const CharacterInfo& nearest = characters[at];
    // The place after a line break, or after the space at which a line wraps, is on the next line.
    const bool endsLine =
        at == line.lastCharacter && !nearest.isVisible && (IsLineBreak(nearest.character) || at + 1 < CharacterCount());
    // The right half begins at the middle itself: between a left of 10 and a right of 20, x = 15
    // gives Right. A character without width has no right half.
    const bool isRight = !endsLine && nearest.right > nearest.left && point.x >= (nearest.left + nearest.right) / 2;
    return {at, isRight ? CharacterSide::Right : CharacterSide::Left};
}

// Characters outside the shown range cannot be hit, nor can the ellipsis. Where boxes overlap, the
// earlier character wins.
int TextInfo::CharacterAt(Vector2 point) const {
    for (int at = shownBegin; at < shownEnd; ++at) {
        if (characters[at].Box().Contains(point)) return at;
    }
    return NoIndex;
}

int TextInfo::WordAt(Vector2 point) const {
    // The words are found among all characters, shown or not, so the index fits the list that
    // Words() returns.
    return IndexOfSpan(Words(), CharacterAt(point));
}

int TextInfo::LinkAt(Vector2 point) const {
    return IndexOfSpan(links, CharacterAt(point));
}

}  // namespace Vexo
