// A table-driven string hash, and a block cipher over the same table. Neither is fit to keep a secret.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Morvane {

class QvCrypt {
public:
    // Offsets into the table: for a name's slot, for its two checks, and for a cipher key.
    static constexpr uint32_t CRYPT_HASH_0 = 0, CRYPT_HASH_1 = 256, CRYPT_HASH_2 = 512, CRYPT_HASH_3 = 768;
    static constexpr uint32_t CRYPT_SIZE = 1280;
    static constexpr int WholeArray = -1;

    static const std::array<uint32_t, CRYPT_SIZE>& CryptKeyList();

    // Blind to the case of ASCII letters and to the kind of slash. 0 for the empty text.
    static uint32_t MakeHashString(std::string_view str, uint32_t hashtype);

    // In place, over the whole big-endian words among the first cryptLen bytes. Throws when the array lacks any.
    static void Encrypt(uint32_t key, std::span<uint8_t> originBytes, int cryptLen);
    static void Decrypt(uint32_t key, std::span<uint8_t> cryptBytes, int cryptLen);
    static void Encrypt(std::string_view strKey, std::span<uint8_t> originBytes, int cryptLen);
    static void Decrypt(std::string_view strKey, std::span<uint8_t> cryptBytes, int cryptLen);
};

}  // namespace Morvane
