// Text: UTF-8 and UTF-16, case, splitting, and numbers. Nothing here depends on the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvid {

constexpr char16_t ReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Invalid bytes give U+FFFD. A lone surrogate is kept in its three-byte form, so that it survives a round trip.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
// Well-formed UTF-8: invalid bytes and lone surrogates become U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

// Character by character, so the length in UTF-16 units never changes.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
// Without the UTF-8 byte-order mark that it may begin with.
std::string_view WithoutByteOrderMark(std::string_view text);
// Keeps empty sections: a text with n separators has n + 1.
std::vector<std::string> Split(std::string_view text, char separator);
// An empty `from` matches nowhere.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be the number, but for white space around it and a leading '+'.
std::optional<int64_t> ParseInteger(std::string_view text, int base = 10);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace Orvid
