// Sizes as text, and the emoji filter.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "core/QvUtility.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

PCRE2_SPTR UnitsOf(const std::u16string& text) {
    return reinterpret_cast<PCRE2_SPTR>(text.c_str());
}

// Not in UTF mode, so that each surrogate is a character of its own.
std::u16string ReplaceMatches(const std::u16string& text, const std::string& pattern, const std::u16string& with) {
    const std::u16string source = ToUtf16(pattern);
    int status = 0;
    PCRE2_SIZE faultAt = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(UnitsOf(source), source.size(), PCRE2_ALT_BSUX | PCRE2_UCP | PCRE2_NEVER_UTF, &status, &faultAt,
                      nullptr),
        pcre2_code_free);
    if (!code) throw Error("the pattern \"{}\" is malformed at {}", pattern, faultAt);

    constexpr uint32_t Options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::u16string result;
    PCRE2_SIZE length = text.size() + 1;
    // When the room is too small, the first round tells how much is needed.
    do {
        result.resize(CheckCount(static_cast<int64_t>(length)));
        status = pcre2_substitute(code.get(), UnitsOf(text), text.size(), 0, Options, nullptr, nullptr, UnitsOf(with),
                                  with.size(), reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
    } while (status == PCRE2_ERROR_NOMEMORY && length > result.size());
    if (status < 0) throw Error("the pattern \"{}\" cannot be matched (code {})", pattern, status);
    result.resize(length);
    return result;
}

}  // namespace

std::string QvUtility::FormatBytesToString(int64_t byteSize) {
    if (byteSize <= 0) return " 0k";
    constexpr int64_t K = 1024;
    const auto gigabytes = static_cast<int64_t>(static_cast<float>(byteSize / (K * K * K)));
    const std::pair<int64_t, const char*> amounts[] = {
        {gigabytes, "g "}, {byteSize / (K * K) % K, "m "}, {byteSize / K % K, "k "}, {byteSize % K, "bytes "}};
    std::string text;
    for (const auto& [amount, unit] : amounts) {
        if (amount > 0) text += std::to_string(amount) + unit;
    }
    return text;
}

OptionalText QvUtility::FilterEmoji(const OptionalText& srcStr, std::string_view filterStr) {
    if (!srcStr || srcStr->empty() || filterStr.empty()) return srcStr;
    std::u16string text = ToUtf16(*srcStr);
    const std::u16string replacement = ToUtf16(filterStr);
    for (const std::string& pattern : *EmojiPatterns) text = ReplaceMatches(text, pattern, replacement);
    return ToUtf8(text);
}

}  // namespace Morvane
