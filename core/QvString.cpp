/*
 * Holds the text helpers that need no template, and the lending of a per-thread buffer to
 * StringCacheConcat.
 */
#include "core/QvString.h"

#include "core/Hex.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

constexpr size_t UsualRoom = 256, LargestKeptRoom = 4096;

thread_local std::string cachedBuffer;

}  // namespace

QvString::CachedBuilder::CachedBuilder() : text(std::exchange(cachedBuffer, {})) {
    text.clear();
    text.reserve(UsualRoom);
}

QvString::CachedBuilder::~CachedBuilder() {
    // A larger buffer is freed instead, so one long text does not hold its memory for the thread's
    // lifetime.
    if (text.capacity() <= LargestKeptRoom) cachedBuffer = std::move(text);
}

bool QvString::StringSameWith(std::string_view a, std::string_view b, bool bIgnoreCase) {
    return bIgnoreCase ? EqualsIgnoreCase(a, b) : a == b;
}

std::string QvString::StringDelLastSection(std::string_view s, std::string_view split) {
    // "a/b/c" cut at "/" gives "a/b". Without a match rfind gives npos, and substr keeps the whole
    // text.
    return std::string(s.substr(0, s.rfind(split)));
}

Color QvString::HexStringToColor(std::string_view strHex) {
    constexpr size_t Digits = 8;
    if (ToUtf16(strHex).size() != Digits) return {};
    const std::string channels = FromHex(strHex);
    return Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
}

std::string QvString::UTF8ToUnicode(std::string_view strUTF8) {
    return ToValidUtf8(strUTF8);
}

}  // namespace Morvane
