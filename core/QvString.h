// Joining values of any type into one text, and a few small conversions. Safe on any thread.
#pragma once

#include "core/Platform.h"
#include "platform/base/Color.h"
#include "platform/types/Value.h"

namespace Morvane {

class QvString {
public:
    // No separator. An enumeration gives its member's name, a boolean "True" or "False", and null nothing.
    template <class... Parts>
    static std::string StringConcat(const Parts&... parts) {
        std::string text;
        (Append(text, parts), ...);
        return text;
    }
    // The same text, built in a buffer that the thread keeps, so that only the result is allocated.
    template <class... Parts>
    static std::string StringCacheConcat(const Parts&... parts) {
        CachedBuilder builder;
        (Append(builder.text, parts), ...);
        return builder.text;
    }

    static bool StringSameWith(std::string_view a, std::string_view b, bool bIgnoreCase);
    // Cut before the last occurrence of `split`, if there is one.
    static std::string StringDelLastSection(std::string_view s, std::string_view split);
    // "RRGGBBAA". A text of any other length gives all zeros; a pair that is not hexadecimal throws.
    static Color HexStringToColor(std::string_view strHex);
    // An unpaired surrogate becomes U+FFFD.
    static std::string UTF8ToUnicode(std::string_view strUTF8);

private:
    // Borrows the thread's buffer. One made while that is lent out gets a fresh buffer.
    struct CachedBuilder {
        CachedBuilder();
        ~CachedBuilder();

        std::string text;
    };

    template <class Part>
    static void Append(std::string& text, const Part& part) {
        if constexpr (std::is_same_v<Part, char>) {
            text += part;
        } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Part>>, char>) {
            if (part) text += part;
        } else if constexpr (std::is_convertible_v<Part, std::string_view>) {
            text += part;
        } else if constexpr (std::is_enum_v<Part>) {
            text += classOf<Part> ? Value(part).ToText() : std::to_string(static_cast<int64_t>(part));
        } else {
            text += Value(part).ToText();
        }
    }
    static void Append(std::string& text, const Value& part) { text += part.ToText(); }
    static void Append(std::string&, std::nullptr_t) {}
};

}  // namespace Morvane
