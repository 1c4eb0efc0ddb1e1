// A stream over an open file. A read past the end throws, but for ReadBytes and ReadChars, which end in zeros.
#pragma once

#include "core/StreamLayers.h"

namespace Morvane {

enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };

class QvStreamFile final : public Reading<Writing<SeekableStream>> {
public:
    // Throws when the file cannot be opened.
    QvStreamFile(std::string filePath, FileMode fileMode, FileAccess fileAccess);
    QvStreamFile(const QvStreamFile&) = delete;
    QvStreamFile& operator=(const QvStreamFile&) = delete;
    ~QvStreamFile() override { Dispose(); }

    void Dispose() override;
    Bytes ReadBytes(int len) override;
    // One byte, as the character of that code.
    char16_t ReadChar() override { return ReadByte(); }
    // A byte that is not ASCII becomes '?'.
    Array<char16_t> ReadChars(int len) override;

private:
    static constexpr int Closed = -1;

    bool IsOpen() const override { return descriptor != Closed; }
    int64_t Size() const override;
    void ReadAt(int64_t offset, std::span<char> into) const override;
    void WriteAt(int64_t offset, std::string_view bytes) override;
    [[noreturn]] void Fail(std::string_view action) const;

    std::string path;
    int descriptor = Closed;
};

}  // namespace Morvane
