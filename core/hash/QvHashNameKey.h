// A name reduced to three hashes, and an id in a table. Keys with the same hashes name the same thing.
#pragma once

#include "core/QvStream.h"

namespace Morvane {

class QvHashNameKey : public Entity {
public:
    // The empty name clears the id too.
    void SetHashName(std::string_view s);
    void Clear() { SetHashName(""); }
    virtual void Copy(const QvHashNameKey& that);
    // Takes the hashes, and keeps its own id.
    void UpdateHashName(const QvHashNameKey& that) { hashes = that.hashes; }

    bool IsSameHashName(const QvHashNameKey& that) const { return hashes == that.hashes; }
    bool IsSameHashName(uint32_t offset, uint32_t a, uint32_t b) const { return hashes == Hashes{offset, a, b}; }
    // Negative when s1 comes first, in descending order of the hashes.
    static int SortHashName(const QvHashNameKey& s1, const QvHashNameKey& s2);

    int GetId() const { return id; }
    void SetId(int i) { id = i; }
    uint32_t GetHashOffset() const { return hashes.hashOffset; }
    uint32_t GetHashA() const { return hashes.hashA; }
    uint32_t GetHashB() const { return hashes.hashB; }

    // The three hashes, in twelve bytes.
    void WriteHashName(QvStream& stream) const;
    void ReadHashName(QvStream& stream);

private:
    struct Hashes {
        uint32_t hashOffset = 0, hashA = 0, hashB = 0;

        auto operator<=>(const Hashes&) const = default;
    };

    int id = 0;
    Hashes hashes;
};

}  // namespace Morvane
