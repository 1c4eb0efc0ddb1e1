// Bytes that can be read at any position: a file, or something that decodes one on the way.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Orvid {

// Used by one thread at a time, which need not be the one that made it.
class ByteStream {
public:
    virtual ~ByteStream() = default;

    virtual uint64_t Size() const = 0;
    // Gives the number of bytes read, which is short only at the end. Throws when reading fails.
    virtual size_t ReadAt(uint64_t position, std::span<char> buffer) = 0;

    // The file from that offset on. Throws when it cannot be opened. It stays open while the stream lives.
    static std::unique_ptr<ByteStream> OfFile(const std::string& path, uint64_t offset = 0);
    static std::unique_ptr<ByteStream> OfBytes(std::string bytes);
};

}  // namespace Orvid
