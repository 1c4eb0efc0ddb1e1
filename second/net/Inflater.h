// Inflation as the peers' streams are read: 256 bytes of output at a time, keeping what came out before a failure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Zelkin {

enum class DeflateFormat { Raw, Zlib };

// Replaces `inflated` with the output, reusing its memory. Input that ends before the stream does is no failure: the
// output stops there. Gives the failure's text, or the empty text.
std::string Inflate(std::span<const uint8_t> input, DeflateFormat format, std::vector<uint8_t>& inflated);

// In the zlib format, at the default level.
std::vector<uint8_t> Compress(std::span<const uint8_t> input);

}  // namespace Zelkin
