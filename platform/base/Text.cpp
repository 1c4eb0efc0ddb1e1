#include "platform/base/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>

namespace Orvid {
namespace {

enum class Surrogates { Keep, Replace };

bool IsEncodedSurrogate(const uint8_t* bytes, size_t available) {
    return available >= 3 && bytes[0] == 0xED && (bytes[1] & 0xE0) == 0xA0 && (bytes[2] & 0xC0) == 0x80;
}

template <class Visit>
void ForEachCodePoint(std::string_view text, Surrogates surrogates, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int64_t>(text.size());
    for (int64_t at = 0; at < length;) {
        UChar32 point;
        if (IsEncodedSurrogate(bytes + at, length - at)) {
            U8_NEXT_UNSAFE(bytes, at, point);
            if (surrogates == Surrogates::Replace) point = ReplacementCharacter;
        } else {
            U8_NEXT_OR_FFFD(bytes, at, length, point);
        }
        visit(point);
    }
}

void AppendUtf8(std::string& text, UChar32 point) {
    char bytes[U8_MAX_LENGTH];
    int count = 0;
    U8_APPEND_UNSAFE(bytes, count, point);
    text.append(bytes, count);
}

std::string MapCodePoints(std::string_view text, Surrogates surrogates, UChar32 (*map)(UChar32)) {
    std::string result;
    result.reserve(text.size());
    ForEachCodePoint(text, surrogates, [&](UChar32 point) { AppendUtf8(result, map(point)); });
    return result;
}

template <class Number, class... Options>
std::optional<Number> Parse(std::string_view text, Options... options) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number, options...);
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    ForEachCodePoint(text, Surrogates::Keep, [&](UChar32 point) {
        if (U16_LENGTH(point) == 1) return result.push_back(static_cast<char16_t>(point));
        result.push_back(U16_LEAD(point));
        result.push_back(U16_TRAIL(point));
    });
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        UChar32 point;
        U16_NEXT(text, at, text.size(), point);
        AppendUtf8(result, point);
    }
    return result;
}

std::string ToValidUtf8(std::string_view bytes) {
    return MapCodePoints(bytes, Surrogates::Replace, [](UChar32 point) { return point; });
}

std::string ToLower(std::string_view text) {
    // Asset and bundle names pass through here on every load, and are nearly always ASCII.
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) {
        std::string lower(text);
        for (char& byte : lower) byte = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
        return lower;
    }
    return MapCodePoints(text, Surrogates::Keep, u_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, Surrogates::Keep, u_toupper);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return left == right || ToUpper(left) == ToUpper(right);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.substr(text.starts_with(Mark) ? Mark.size() : 0);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> sections;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        sections.emplace_back(text.substr(0, end));
    }
    sections.emplace_back(text);
    return sections;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::optional<int64_t> ParseInteger(std::string_view text, int base) {
    return Parse<int64_t>(text, base);
}

std::optional<double> ParseNumber(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace Orvid
