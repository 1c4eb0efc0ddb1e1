// The interface of the binary streams. Here every read gives 0 or nothing, and every other operation does nothing.
//
// Integers are little-endian. A string is a record: its UTF-8 length plus one as an int32, the bytes, a zero, and 0x11
// until the stream's position is a multiple of 4. The empty string is the length 0 alone.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

enum class SeekOrigin { Begin, Current, End };

class QvStream : public Entity {
public:
    static void Describe(Class<QvStream>& type);

    // Begin for every number but 1 and 2.
    SeekOrigin IntToSeekOrigin(int seekFrom) const;

    // Afterwards every operation that the stream has of its own throws.
    virtual void Dispose() {}
    virtual int64_t GetLength() { return 0; }
    virtual int64_t GetPosition() { return 0; }
    virtual int64_t GetLeftReadLength() { return 0; }
    virtual void Seek(int64_t /*offset*/, SeekOrigin /*so*/) {}
    virtual void SeekToBegin(int64_t /*offset*/) {}
    virtual void SeekToEnd(int64_t /*offset*/) {}
    // A copy of everything, whatever the position.
    virtual Bytes StreamToBytes() { return nullptr; }
    virtual void Flush() {}

    virtual Bytes ReadToEnd() { return nullptr; }
    virtual uint8_t ReadByte() { return 0; }
    virtual Bytes ReadBytes(int /*len*/) { return nullptr; }
    virtual char16_t ReadChar() { return 0; }
    virtual Array<char16_t> ReadChars(int /*len*/) { return nullptr; }
    virtual int32_t ReadInt32() { return 0; }
    virtual uint32_t ReadUInt32() { return 0; }
    virtual int64_t ReadInt64() { return 0; }
    virtual uint64_t ReadUInt64() { return 0; }
    virtual OptionalText ReadString() { return std::nullopt; }

    virtual void WriteByte(uint8_t /*v*/) {}
    virtual void WriteBytes(const Bytes& /*v*/) {}
    // Two bytes, which ReadChar does not read back as one character.
    virtual void WriteChar(char16_t /*v*/) {}
    // One ASCII byte for each.
    virtual void WriteChars(const Array<char16_t>& /*v*/) {}
    virtual void WriteInt32(int32_t /*v*/) {}
    virtual void WriteUInt32(uint32_t /*v*/) {}
    virtual void WriteInt64(int64_t /*v*/) {}
    virtual void WriteUInt64(uint64_t /*v*/) {}
    virtual void WriteString(const OptionalText& /*v*/) {}
};

}  // namespace Morvane
