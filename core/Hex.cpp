#include "core/Hex.h"

#include <charconv>

#include "core/Platform.h"

namespace Morvane {

std::string ToHex(std::string_view bytes) {
    std::string digits;
    for (const char byte : bytes) fmt::format_to(std::back_inserter(digits), "{:02x}", static_cast<uint8_t>(byte));
    return digits;
}

std::string FromHex(std::string_view digits) {
    std::string bytes;
    for (size_t at = 0; at < digits.size(); at += 2) {
        const std::string_view pair = digits.substr(at, 2);
        uint8_t byte = 0;
        const char* end = std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16).ptr;
        if (end - pair.data() != 2) throw Error("\"{}\" is not a pair of hexadecimal digits", pair);
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace Morvane
