// A laid-out text: its characters, lines, words and links, in the label's local space with y up. It never changes;
// a label that is laid out again has a new one.
#pragma once

#include "platform/text/FontFace.h"
#include "platform/text/Markup.h"

namespace Vexo {

struct CharacterInfo : StyledCharacter {
    int line = 0;
    // Where the pen stands before and after it.
    float left = 0, right = 0;
    float baseline = 0, ascender = 0, descender = 0;
    // False for white space, and for what the overflow mode hides.
    bool isVisible = false;
    Glyph glyph;  // Without a face for a sprite and for what takes no room.

    // The source index just after it.
    int End() const { return index + length; }
    Orvid::Rectangle Box() const { return Orvid::Rectangle::FromMinMax({left, descender}, {right, ascender}); }
    // Where a rectangle lies that is given in ems from its pen.
    Orvid::Rectangle Place(Orvid::Rectangle inEms) const;
    // What its picture covers.
    Orvid::Rectangle Ink() const;
};

// Both ends belong to it.
struct CharacterSpan {
    int firstCharacter = 0, lastCharacter = 0;

    bool Contains(int character) const { return character >= firstCharacter && character <= lastCharacter; }
};

// It has at least one character; a line break is the last of its line.
struct LineInfo : CharacterSpan {
    float baseline = 0, ascender = 0, descender = 0;
};

struct LinkInfo : CharacterSpan {
    std::string id;
};

enum class CharacterSide { None, Left, Right };

struct CaretHit {
    int character = 0;
    CharacterSide side = CharacterSide::None;
};

class TextInfo final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<TextInfo>& type);

    int CharacterCount() const { return static_cast<int>(characters.size()); }
    int LineCount() const { return static_cast<int>(lines.size()); }
    // Worked out on each call.
    std::vector<CharacterSpan> Words() const;
    // Around the lines that are shown, and around the pictures of their characters.
    Orvid::Rectangle TextBounds() const;
    Orvid::Rectangle MeshBounds() const;

    // The nearest character of the nearest line, and the half of it that the point is on. No side without characters.
    CaretHit CaretNear(Orvid::Vector2 point) const;
    // These three give NoIndex where there is none.
    int CharacterAt(Orvid::Vector2 point) const;
    int WordAt(Orvid::Vector2 point) const;
    int LinkAt(Orvid::Vector2 point) const;
    // Four corners for each UTF-16 unit of the source up to the last character shown, tags included: top-left,
    // top-right, bottom-right and bottom-left of the character that begins there. A unit that begins none (inside a
    // tag, or the second of a pair) has all four at the top-left of the next character
    // (of the last, at the end).
    std::vector<Orvid::Vector2> UnitCorners() const;

    // The characters that the overflow mode leaves, and the ellipsis after them.
    template <class Visit>
    void ForEachShown(Visit visit) const {
        for (int at = shownBegin; at < shownEnd; ++at) visit(characters[at]);
        if (ellipsis) visit(*ellipsis);
    }

    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    std::vector<LinkInfo> links;
    int shownBegin = 0, shownEnd = 0;
    std::optional<CharacterInfo> ellipsis;
    int pageCount = 1;
};

bool IsLineBreak(char32_t character);

}  // namespace Vexo
