// Bytes as pairs of hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace Morvane {

// Lower case.
std::string ToHex(std::string_view bytes);
// Either case. Throws for anything but whole pairs of digits.
std::string FromHex(std::string_view digits);

}  // namespace Morvane
