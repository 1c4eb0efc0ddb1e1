// The values that keep data files from looking like the archives they are. They are no secret and protect nothing, but
// the client and the packer must agree on them: changing one makes every existing package unreadable.
#pragma once

#include <array>
#include <string_view>

namespace Morvane::DataDisguise {

// Follows the bundle name in the digest that names its data file.
constexpr std::string_view NameSalt = "LMO47";

// The XOR key is the name's length, plus these bytes of a name that has them all.
constexpr std::array<size_t, 3> KeyBytePositions{4, 6, 8};

// The offset form: this header, then one zero for so many characters of the name.
constexpr std::string_view OffsetHeader{"LumoData\0\0\0\1\x8d\x3b\xe2\x57\x19\xa4\x6c\xf0\x2e\xb5\x71\xc8\x0d\x93", 26};
constexpr size_t OffsetDivisor = 3;

// The form that AbAssetUtil writes.
constexpr std::string_view AbHeader{"LumoAb\0\0\1\x5e\xc1\x27\x9a\x44\xd3\x68\xbf", 17};
constexpr std::array<size_t, 2> AbOffsetDivisors{2, 5};
constexpr uint8_t AbNameMask = 0x5a;

}  // namespace Morvane::DataDisguise
