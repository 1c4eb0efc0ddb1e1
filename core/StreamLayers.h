// What the stream classes are put together from: a position in some storage, and the reads and writes above that.
#pragma once

#include <span>

#include "core/QvStream.h"

namespace Morvane {

class SeekableStream : public QvStream {
public:
    int64_t GetLength() override;
    int64_t GetPosition() override;
    int64_t GetLeftReadLength() override { return GetLength() - GetPosition(); }
    // It may pass the end, but not the start.
    void Seek(int64_t offset, SeekOrigin so) override;
    void SeekToBegin(int64_t offset) override { Seek(offset, SeekOrigin::Begin); }
    void SeekToEnd(int64_t offset) override { Seek(offset, SeekOrigin::End); }

protected:
    void CheckOpen() const;
    // These three move the position. Take throws, having allocated nothing, when fewer bytes are left.
    std::string Take(int64_t count);
    std::string TakeAtMost(int64_t count);
    void Put(std::string_view bytes);

private:
    virtual bool IsOpen() const = 0;
    virtual int64_t Size() const = 0;
    // The range lies inside the storage.
    virtual void ReadAt(int64_t offset, std::span<char> into) const = 0;
    // A gap before the offset becomes zeros.
    virtual void WriteAt(int64_t offset, std::string_view bytes) = 0;

    int64_t position = 0;
};

class BufferStream : public SeekableStream {
public:
    // Shares the array. An absent one counts as empty.
    explicit BufferStream(Bytes bytes = nullptr) : buffer(bytes ? std::move(bytes) : NewBytes("")) {}

    void Dispose() override { buffer = nullptr; }
    Bytes StreamToBytes() override;

private:
    bool IsOpen() const override { return static_cast<bool>(buffer); }
    int64_t Size() const override { return std::ssize(*buffer); }
    void ReadAt(int64_t offset, std::span<char> into) const override;
    void WriteAt(int64_t offset, std::string_view bytes) override;

    Bytes buffer;
};

// Adds the reads of numbers and strings to a seekable stream.
template <class Storage>
class Reading : public Storage {
public:
    using Storage::Storage;

    uint8_t ReadByte() override;
    int32_t ReadInt32() override;
    uint32_t ReadUInt32() override;
    int64_t ReadInt64() override;
    uint64_t ReadUInt64() override;
    OptionalText ReadString() override;

private:
    template <class Number>
    Number ReadNumber();
};

// Adds every write to a seekable stream.
template <class Storage>
class Writing : public Storage {
public:
    // Writes reach the storage at once, so there is nothing to pass on.
    void Flush() override { this->CheckOpen(); }
    void WriteByte(uint8_t v) override;
    void WriteBytes(const Bytes& v) override;
    void WriteChar(char16_t v) override;
    void WriteChars(const Array<char16_t>& v) override;
    void WriteInt32(int32_t v) override;
    void WriteUInt32(uint32_t v) override;
    void WriteInt64(int64_t v) override;
    void WriteUInt64(uint64_t v) override;
    void WriteString(const OptionalText& v) override;

private:
    template <class Number>
    void WriteNumber(Number number);
};

extern template class Reading<BufferStream>;
extern template class Writing<BufferStream>;
extern template class Writing<SeekableStream>;
extern template class Reading<Writing<SeekableStream>>;

}  // namespace Morvane
