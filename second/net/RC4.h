// The social server's stream cipher. Every call starts from a fresh state built from the key, so each message is
// processed with the key stream from its beginning, and the same call deciphers what it enciphered. Peers use it as
// it is: it differs from the textbook cipher in its first step and in keys whose length is not a multiple of 8.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Zelkin {

class RC4 {
public:
    using State = std::array<uint8_t, 256>;

    // In place. `key_bits` is the key's length in characters times 8; each character gives its low byte.
    static std::span<uint8_t> DealWithData(std::span<uint8_t> data, std::u16string_view key, size_t key_bits);
    // The identity for a key whose length is not a multiple of 8 characters, and for an empty key.
    static State GenerateKeyStream(std::u16string_view key, size_t key_bits);
};

}  // namespace Zelkin
