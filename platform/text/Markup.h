// Turns a label's source text into styled characters. docs/formats.md lists the tags.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/types/Entity.h"

namespace Orvid {
class Sprite;
}

namespace Vexo {

constexpr char16_t ZeroWidthSpace = 0x200B;
// What a sprite counts as.
constexpr char16_t ObjectCharacter = 0xFFFC;
constexpr int NoIndex = -1;

struct Style {
    float size = 0;
    std::optional<Orvid::Color32> color;  // The label's own when empty.
    bool isBold = false;
    bool isUnderlined = false;
    int link = NoIndex;  // Among the link identifiers of its text.
};

struct StyledCharacter {
    char32_t character = 0;
    // Its source, in UTF-16 units: two for a surrogate pair, the whole tag for a sprite.
    int index = 0, length = 0;
    Style style;
    Orvid::Ref<Orvid::Sprite> sprite;
    // The room that a quad tag keeps for a picture that its owner places over it. Nothing of it is drawn.
    float placeholder = 0;
};

struct StyledText {
    std::vector<StyledCharacter> characters;
    std::vector<std::string> linkIds;
};

// A size that can be laid out: not negative, not NaN, not absurdly large.
float UsableFontSize(float size);

// A name, or '#' with one or two hexadecimal digits for each of three or four channels.
std::optional<Orvid::Color32> ParseColor(std::string_view text);

// A tag yields no character. What is no well-formed tag, or closes nothing, or names no sprite, stays as plain text.
StyledText ParseMarkup(std::u16string_view source, float fontSize, bool isRich);

}  // namespace Vexo
