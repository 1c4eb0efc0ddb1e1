/*
 * Hashes text and enciphers bytes in place, both by lookups in one table that is worked out at
 * compile time. The text hash reads the 256-entry section its caller picks, while the cipher reads
 * the last one. The overloads with a text key hash it first and pass the number on, and both
 * directions share one loop.
 */
#include "core/hash/QvCrypt.h"

#include "core/QvEndianConvert.h"

namespace Morvane {
namespace {

constexpr uint32_t SectionSize = 256, CipherSection = 1024;
constexpr uint32_t FirstSeed = 0x7FED7FED, SecondSeed = 0xEEEEEEEE;
constexpr int WordSize = 4;

constexpr auto Table = [] {
    uint32_t seed = 0x00100001;
    const auto nextHalf = [&] { return (seed = (seed * 125 + 3) % 0x2AAAAB) & 0xFFFF; };
    std::array<uint32_t, QvCrypt::CRYPT_SIZE> table{};
    for (uint32_t first = 0; first < SectionSize; ++first) {
        // Entries 0, 256, 512, 768 and 1024 are filled before entry 1, so the order of these loops
        // decides the values.
        for (uint32_t entry = first; entry < table.size(); entry += SectionSize) {
            // The high half is drawn in a statement of its own, because the operands of | have no
            // fixed order of evaluation.
            const uint32_t high = nextHalf();
            table[entry] = high << 16 | nextHalf();
        }
    }
    return table;
}();

// Takes a uint8_t so that bytes above 127 stay positive in the table index.
uint32_t Fold(uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 'a';
    return byte == '\\' ? '/' : byte;
}

enum class Direction { Encrypt, Decrypt };

void RunCipher(Direction direction, uint32_t key, std::span<uint8_t> bytes, int cryptLen) {
    // A cryptLen of 10 gives 2 words, so bytes 8 and 9 stay as they are. Negative lengths other
    // than WholeArray count as 0.
    const int64_t words = (cryptLen == QvCrypt::WholeArray ? std::ssize(bytes) : std::max(cryptLen, 0)) / WordSize;
    bytes = bytes.first(CheckCount(words * WordSize, bytes.size()));
    for (uint32_t seed = SecondSeed; !bytes.empty(); bytes = bytes.subspan(WordSize)) {
        const auto in = static_cast<uint32_t>(QvEndianConvert::ConvertInt32(bytes, 0));
        seed += Table[CipherSection + key % SectionSize];
        const uint32_t out = in ^ (key + seed);
        key = ((~key << 21) + 0x11111111) | key >> 11;
        // The seed takes in the plain word in both directions, or decrypting would lose step with
        // encrypting after the first word.
        seed = (direction == Direction::Encrypt ? in : out) + 33 * seed + 3;
        for (int i = 0; i < WordSize; ++i) bytes[i] = static_cast<uint8_t>(out >> (24 - 8 * i));
    }
}

}  // namespace

const std::array<uint32_t, QvCrypt::CRYPT_SIZE>& QvCrypt::CryptKeyList() {
    return Table;
}

uint32_t QvCrypt::MakeHashString(std::string_view str, uint32_t hashtype) {
    if (str.empty()) return 0;
    uint32_t seed1 = FirstSeed, seed2 = SecondSeed;
    for (const char byte : str) {
        const uint32_t folded = Fold(byte);
        seed1 = At(Table, int64_t{hashtype} + folded) ^ (seed1 + seed2);
        seed2 = folded + seed1 + 33 * seed2 + 3;
    }
    return seed1;
}

void QvCrypt::Encrypt(uint32_t key, std::span<uint8_t> originBytes, int cryptLen) {
    RunCipher(Direction::Encrypt, key, originBytes, cryptLen);
}

void QvCrypt::Decrypt(uint32_t key, std::span<uint8_t> cryptBytes, int cryptLen) {
    RunCipher(Direction::Decrypt, key, cryptBytes, cryptLen);
}

void QvCrypt::Encrypt(std::string_view strKey, std::span<uint8_t> originBytes, int cryptLen) {
    Encrypt(MakeHashString(strKey, CRYPT_HASH_3), originBytes, cryptLen);
}

void QvCrypt::Decrypt(std::string_view strKey, std::span<uint8_t> cryptBytes, int cryptLen) {
    Decrypt(MakeHashString(strKey, CRYPT_HASH_3), cryptBytes, cryptLen);
}

}  // namespace Morvane
