// Streams whose every byte is XORed with one key, so that they can be read at any position.
#pragma once

#include "core/Platform.h"
#include "platform/assets/ByteStream.h"

namespace Morvane {

class QvDataEncryptHelper {
public:
    // In place. Each undoes the other, and itself.
    static void Encode(std::span<char> data, uint8_t key);
    static void Decode(std::span<char> data, uint8_t key) { Encode(data, key); }
    // Overwrites at most that many occurrences, which must end before the last byte. Throws when one does not fit.
    static void BlockReplace(std::string& src, std::string_view findBuff, std::string_view replaceBuff, int replaceCnt);
};

class QvDataFileStream final : public ByteStream {
public:
    // Throws when the file cannot be opened.
    QvDataFileStream(const std::string& path, uint8_t key) : file(OfFile(path)), mEncryptKey(key) {}

    uint64_t Size() const override { return file->Size(); }
    size_t ReadAt(uint64_t position, std::span<char> buffer) override;
    // Encodes the caller's bytes in place, and makes them the whole file.
    static void Write(const std::string& path, uint8_t key, std::span<char> bytes);

private:
    std::unique_ptr<ByteStream> file;
    uint8_t mEncryptKey;
};

class QvDataMemoryStream final : public ByteStream {
public:
    QvDataMemoryStream(std::string bytes, uint8_t key) : content(std::move(bytes)), mEncryptKey(key) {}

    uint64_t Size() const override { return content.size(); }
    size_t ReadAt(uint64_t position, std::span<char> buffer) override;
    // Encodes the caller's bytes in place. Throws when they would reach past the end.
    void WriteAt(uint64_t position, std::span<char> bytes);

private:
    std::string content;
    uint8_t mEncryptKey;
};

}  // namespace Morvane
