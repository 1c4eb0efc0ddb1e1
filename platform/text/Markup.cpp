/*
 * Reads a label's text from left to right and gives each character the style in force at its
 * place. At a '<' the parser tries to read a whole tag; if that fails, nothing has been consumed
 * and the '<' is read as an ordinary character. Tags that open save the style before them on a
 * stack of their own kind, from which the closing tag restores it. Sizes and colours are parsed by
 * free functions that give an empty result for bad input, and that is what turns a bad tag back
 * into text.
 */
#include "platform/text/Markup.h"

#include <unicode/utf16.h>

#include <map>

#include "platform/base/Text.h"
#include "platform/text/SpriteAsset.h"

namespace Vexo {

using namespace Orvid;

namespace {

constexpr size_t LongestTag = 512;
constexpr float LargestFontSize = 32767;

constexpr std::pair<std::string_view, Color32> NamedColors[] = {
    {"black", {0, 0, 0}},      {"blue", {0, 0, 255}},      {"green", {0, 255, 0}},
    {"grey", {128, 128, 128}}, {"orange", {255, 128, 0}},  {"purple", {160, 32, 240}},
    {"red", {255, 0, 0}},      {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
};

// One `name` or `name=value` of a tag. The first one names the tag.
struct Attribute {
    std::string name;
    std::optional<std::string> value;
};
using Tag = std::vector<Attribute>;

// Without a stop character the whole rest is taken. The stop itself stays in the text for the
// caller to check.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

bool Skip(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

// From what stands between the angle brackets. Empty when that is malformed.
Tag SplitTag(std::string_view text) {
    Tag tag;
    do {
        // A second space in a row, or one at the end, leaves an empty name here and so spoils the
        // whole tag.
        Attribute& attribute = tag.emplace_back(Attribute{ToLower(TakeUntil(text, "= "))});
        if (attribute.name.empty()) return {};
        // In a do-while loop this goes on to the condition, so a name without a value may still be
        // followed by a space and another attribute.
        if (!Skip(text, '=')) continue;
        const bool isQuoted = Skip(text, '"');
        attribute.value = TakeUntil(text, isQuoted ? "\"" : " ");
        if (isQuoted && !Skip(text, '"')) return {};
    } while (Skip(text, ' '));
    return text.empty() ? tag : Tag();
}

// "24", or "+4", "-4" and "150%" of the label's size.
std::optional<float> ParseSize(std::string_view text, float labelSize) {
    const bool isShare = text.ends_with('%');
    if (isShare) text.remove_suffix(1);
    const std::optional<double> number = ParseNumber(text);
    // Written as a negated comparison so that NaN is refused as well.
    if (!number || !(std::abs(*number) <= LargestFontSize)) return {};
    const auto amount = static_cast<float>(*number);
    if (isShare) return UsableFontSize(labelSize * amount / 100);
    // With a label size of 24, "+4" gives 28, "-4" gives 20, "24" gives 24 and "150%" gives 36.
    // "-30" would give -6 and ends as 0.
    return UsableFontSize(text.starts_with('+') || text.starts_with('-') ? labelSize + amount : amount);
}

// <sprite=3>, <sprite name="coin">, <sprite="Icons" index=3> or <sprite="Icons" name="coin">.
Ref<Sprite> FindSprite(const Tag& tag) {
    if (tag.size() > 2 || !tag.back().value) return nullptr;
    // The first attribute names an asset only when a second one follows to pick the sprite. Alone,
    // as in <sprite=3>, its value is an index into the default asset.
    const bool namesAsset = tag.size() == 2 && tag.front().value;
    const Ref<SpriteAsset> asset = namesAsset ? SpriteAsset::Named(*tag.front().value) : SpriteAsset::Default();
    if (!asset) return nullptr;
    const auto& [key, value] = tag.back();
    if (key == "name") return asset->FindSprite(*value);
    const std::optional<int64_t> index = ParseInteger(*value);
    return index && (key == "index" || tag.size() == 1) ? asset->SpriteAt(*index) : nullptr;
}

class Parser {
public:
    Parser(std::u16string_view source, float fontSize) : source(source), labelSize(fontSize), style{.size = fontSize} {}

    StyledText Run(bool isRich) {
        // No character takes less than one unit of the source, so this room is enough.
        result.characters.reserve(source.size());
        while (at < source.size()) {
            if (!isRich || source[at] != '<' || !ReadTag()) ReadCharacter();
        }
        return std::move(result);
    }

private:
    void Emit(char32_t character, size_t end, Ref<Sprite> sprite = nullptr) {
        // Position and length are measured from where reading stands, so that must still be the
        // start of the character or tag here.
        result.characters.push_back(
            {character, static_cast<int>(at), static_cast<int>(end - at), style, std::move(sprite)});
        at = end;
    }

    void ReadCharacter() {
        size_t end = at;
        UChar32 character;
        // An unpaired surrogate comes out as itself, with a length of one.
        U16_NEXT(source, end, source.size(), character);
        Emit(character, end);
    }

    bool ReadTag() {
        const std::u16string_view rest = source.substr(at + 1, LongestTag);
        // A second '<' before any '>' means that the first one opens nothing: in "a < <b>" the
        // first stays text and the second starts a tag.
        const size_t length = rest.find_first_of(u"<>");
        if (length == std::u16string_view::npos || rest[length] != '>') return false;
        // Two more than the length, for the brackets: <b> at 0 has length 1 and ends at 3.
        const size_t end = at + length + 2;
        const Tag tag = SplitTag(ToUtf8(rest.substr(0, length)));
        if (tag.empty()) return false;

        if (tag.front().name == "quad") return ReadQuad(tag, end);
        if (tag.front().name == "sprite") {
            const Ref<Sprite> sprite = FindSprite(tag);
            if (sprite) Emit(ObjectCharacter, end, sprite);
            return bool(sprite);
        }
        // Only quads and sprites may have more than one attribute. Opening is tried first, and it
        // leaves the style and the stacks alone when it fails.
        if (tag.size() > 1 || !(Open(tag.front()) || Close(tag.front()))) return false;
        at = end;
        return true;
    }

    // <quad size=48 ... />: a square of that size, whatever else the tag says.
    bool ReadQuad(const Tag& tag, size_t end) {
        const auto size = std::ranges::find(tag, "size", &Attribute::name);
        const std::optional<float> room =
            size != tag.end() && size->value ? ParseSize(*size->value, labelSize) : std::nullopt;
        if (!room) return false;
        Emit(ObjectCharacter, end);
        result.characters.back().placeholder = *room;
        return true;
    }

    bool Open(const Attribute& tag) {
        const auto& [name, value] = tag;
        // <#ff0000> is handled as <color=#ff0000>, so </color> closes it.
        if (!value && name.starts_with('#')) return Open({"color", name});
        // Copied before Apply changes the style, and kept only when Apply succeeds.
        const Style outer = style;
        if (!(value ? Apply(name, *value) : Apply(name))) return false;
        outerStyles[name].push_back(outer);
        return true;
    }

    bool Apply(std::string_view name) {
        if (name == "b") style.isBold = true;
        if (name == "u") style.isUnderlined = true;
        return name == "b" || name == "u";
    }

    bool Apply(std::string_view name, const std::string& value) {
        if (const auto color = name == "color" ? ParseColor(value) : std::nullopt) {
            style.color = color;
        } else if (const auto size = name == "size" ? ParseSize(value, labelSize) : std::nullopt) {
            // Measured against the label's size, not the surrounding one, so nested shares do not
            // multiply: 50% inside 50% is still half the label's size.
            style.size = *size;
        } else if (name == "link") {
            // The index is taken before the identifier is added. Two links with the same
            // identifier get an entry each.
            style.link = static_cast<int>(result.linkIds.size());
            result.linkIds.push_back(value);
        } else {
            return false;
        }
        return true;
    }

    // Each kind of tag nests by itself, so that tags of different kinds may overlap.
    bool Close(const Attribute& tag) {
        if (tag.value || !tag.name.starts_with('/')) return false;
        const std::string name = tag.name.substr(1);
        std::vector<Style>& open = outerStyles[name];
        if (open.empty()) return false;
        // Only the field of this kind is put back. In <b><u></b></u> the first closing tag ends
        // the bold and leaves the underline on. The reference points into the stack, so it must be
        // read before the pop.
        const Style& outer = open.back();
        if (name == "b") style.isBold = outer.isBold;
        if (name == "u") style.isUnderlined = outer.isUnderlined;
        if (name == "color") style.color = outer.color;
        if (name == "size") style.size = outer.size;
        if (name == "link") style.link = outer.link;
        open.pop_back();
        return true;
    }

    std::u16string_view source;
    size_t at = 0;
    float labelSize;
    Style style;
    std::map<std::string, std::vector<Style>> outerStyles;
    StyledText result;
};

}  // namespace

std::optional<Color32> ParseColor(std::string_view text) {
    for (const auto& [name, color] : NamedColors) {
        if (EqualsIgnoreCase(name, text)) return color;
    }
    // The digits are checked here, which is why the channels below can use the parsed number
    // without asking whether there is one.
    if (!Skip(text, '#') || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return {};
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return {};
    const size_t digits = text.size() > 4 ? 2 : 1;
    const auto channel = [&](size_t number) -> uint8_t {
        // Reached for alpha when only three channels are given, which makes the colour opaque.
        if (number * digits >= text.size()) return 255;
        // A single digit is doubled by the factor 17: in "#f80", f is 15 and gives 255, 8 gives
        // 136 and 0 stays 0.
        return static_cast<uint8_t>(*ParseInteger(text.substr(number * digits, digits), 16) * (digits == 1 ? 17 : 1));
    };
    return Color32(channel(0), channel(1), channel(2), channel(3));
}

float UsableFontSize(float size) {
    // NaN fails the comparison and becomes 0, as negative sizes do.
    return size > 0 ? std::min(size, LargestFontSize) : 0;
}

StyledText ParseMarkup(std::u16string_view source, float fontSize, bool isRich) {
    return Parser(source, UsableFontSize(fontSize)).Run(isRich);
}

}  // namespace Vexo
