#include "resource/QvDataStreams.h"

#include <cstring>

#include "platform/base/Error.h"
#include "platform/base/Files.h"

namespace Morvane {
namespace {

void Overwrite(std::string& target, size_t position, std::string_view bytes) {
    if (position > target.size() || bytes.size() > target.size() - position) throw Error("the bytes do not fit");
    target.replace(position, bytes.size(), bytes);
}

}  // namespace

void QvDataEncryptHelper::Encode(std::span<char> data, uint8_t key) {
    // A word at a time: every byte of every script bundle passes through here.
    const uint64_t wideKey = uint64_t{0x0101010101010101} * key;
    for (; data.size() >= sizeof wideKey; data = data.subspan(sizeof wideKey)) {
        uint64_t word = 0;
        std::memcpy(&word, data.data(), sizeof word);
        word ^= wideKey;
        std::memcpy(data.data(), &word, sizeof word);
    }
    for (char& byte : data) byte = static_cast<char>(byte ^ key);
}

void QvDataEncryptHelper::BlockReplace(std::string& src, std::string_view findBuff, std::string_view replaceBuff,
                                       int replaceCnt) {
    if (findBuff.empty()) return;
    int replaced = 0;
    for (size_t at = src.find(findBuff); at != std::string::npos && at + findBuff.size() < src.size();
         at = src.find(findBuff, at + 1)) {
        Overwrite(src, at, replaceBuff);
        if (++replaced >= replaceCnt) return;
    }
}

size_t QvDataFileStream::ReadAt(uint64_t position, std::span<char> buffer) {
    const size_t count = file->ReadAt(position, buffer);
    QvDataEncryptHelper::Decode(buffer.first(count), mEncryptKey);
    return count;
}

void QvDataFileStream::Write(const std::string& path, uint8_t key, std::span<char> bytes) {
    QvDataEncryptHelper::Encode(bytes, key);
    WriteFile(path, {bytes.data(), bytes.size()});
}

size_t QvDataMemoryStream::ReadAt(uint64_t position, std::span<char> buffer) {
    const size_t count = content.copy(buffer.data(), buffer.size(), std::min(position, Size()));
    QvDataEncryptHelper::Decode(buffer.first(count), mEncryptKey);
    return count;
}

void QvDataMemoryStream::WriteAt(uint64_t position, std::span<char> bytes) {
    QvDataEncryptHelper::Encode(bytes, mEncryptKey);
    Overwrite(content, position, {bytes.data(), bytes.size()});
}

}  // namespace Morvane
