/*
 * Fills, orders and streams the three hashes that stand for a name.
 */
#include "core/hash/QvHashNameKey.h"

#include "core/hash/QvCrypt.h"

namespace Morvane {

void QvHashNameKey::SetHashName(std::string_view s) {
    // The hashes need no such case, as MakeHashString gives 0 for empty text.
    if (s.empty()) id = 0;
    hashes = {QvCrypt::MakeHashString(s, QvCrypt::CRYPT_HASH_0), QvCrypt::MakeHashString(s, QvCrypt::CRYPT_HASH_1),
              QvCrypt::MakeHashString(s, QvCrypt::CRYPT_HASH_2)};
}

void QvHashNameKey::Copy(const QvHashNameKey& that) {
    id = that.id;
    hashes = that.hashes;
}

int QvHashNameKey::SortHashName(const QvHashNameKey& s1, const QvHashNameKey& s2) {
    // Offsets 5 and 9 give 1 - 0 = 1, so the larger goes first.
    return (s1.hashes < s2.hashes) - (s1.hashes > s2.hashes);
}

void QvHashNameKey::WriteHashName(QvStream& stream) const {
    for (const uint32_t hash : {hashes.hashOffset, hashes.hashA, hashes.hashB}) stream.WriteUInt32(hash);
}

void QvHashNameKey::ReadHashName(QvStream& stream) {
    // Braces evaluate from left to right, so the reads follow the order of WriteHashName.
    hashes = {stream.ReadUInt32(), stream.ReadUInt32(), stream.ReadUInt32()};
}

}  // namespace Morvane
