// One message of the second framework's sockets. Scripts build an outgoing message from typed parts, every number
// big-endian, optionally headed by a packet head with a checksum; every received message and status event reaches
// them as a buffer positioned for reading.
//
// A buffer belongs to one thread at a time: the socket thread that builds it until it is queued, then the main thread.
#pragma once

#include <vector>

#include "second/Platform.h"

namespace Zelkin {

class ByteBuffer final : public Entity {
public:
    // The length fields of strings, identities and byte arrays.
    static constexpr size_t LongestPart = 65535;

    static void Describe(Class<ByteBuffer>& type);

    // An empty writer, which has nothing to read.
    ByteBuffer() = default;
    // A reader over the bytes, from `position` on.
    explicit ByteBuffer(std::vector<uint8_t> bytes, size_t position = 0);
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    // The same over a copy of the bytes that lies in one block with the buffer, as a received message is made.
    static Ref<ByteBuffer> Received(std::span<const uint8_t> bytes, size_t position);
    // Blocks of either kind are freed alike: each begins with a head that tells where it came from.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Reverses the bytes first unless they are big-endian already.
    void SetBytes(std::span<const uint8_t> data, bool bBigEndian);
    void WriteByte(uint8_t v) { AddPart({v}); }
    void WriteBool(bool v) { AddPart({static_cast<uint8_t>(v ? 1 : 0)}); }
    void WriteShort(uint16_t v);
    void WriteInt(int32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    // These three throw for more than LongestPart bytes.
    void WriteString(std::string_view v);
    // A 16-bit length, two zero bytes, then the bytes. The readers take a 32-bit length: peers rely on both.
    void WriteBytes(std::span<const uint8_t> v);
    void SetPackHead(uint16_t id, int32_t index, int32_t crc, std::string_view identityId);
    // Compressed in the zlib format, with no length.
    void WriteStringPure(std::string_view v);
    // As they are, with no length.
    void WriteBuffer(std::string_view v);

    // The message: the received bytes, if any, then the parts, with the checksum recomputed in head mode. With
    // bResend, only the parts with the checksum as last computed; that works after Close too. Each call gives each
    // part once.
    std::vector<uint8_t> ToBytes(bool bResend);
    uint16_t GetMsgId() const { return msgId; }

    // Past the end these throw, but the length-prefixed ones give what is left.
    uint8_t ReadByte();
    uint16_t ReadShort();
    int32_t ReadInt();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    // All that is left, inflated from the zlib format; "{}" when nothing is left. Bad data is logged, and what was
    // inflated before it is given.
    std::string ReadStringPure();
    // A 32-bit length, then that many bytes in reverse order.
    std::vector<uint8_t> ReadBytes();
    std::string ReadBuffer();

    // Drops what it read and the received bytes. The parts stay for a re-send.
    void Close();
    size_t RemainingBytes() const { return hasReader ? stream.size() - position : 0; }

private:
    ByteBuffer(std::span<const uint8_t> received, size_t position);

    void AddPart(std::vector<uint8_t> part) { wData.push_back(std::move(part)); }
    template <class T>
    void WriteNumber(T value);
    template <class T>
    T ReadNumber();
    // Throws unless `count` bytes can be read; gives where they start.
    const uint8_t* Take(size_t count);
    size_t TakeAtMost(size_t count);
    void RewriteChecksum();

    // The bytes of a buffer made over a vector.
    std::vector<uint8_t> data;
    // What the reader reads; for a buffer over received bytes also the start of the message. It lies in `data`, or in
    // the block of Received after the buffer itself.
    std::span<const uint8_t> stream;
    size_t position = 0;
    bool hasReader = false;
    bool isStreamOpen = true;
    bool streamHoldsData = false;

    uint16_t msgId = 0;
    uint32_t mBaseSum = 0;
    std::vector<std::vector<uint8_t>> wData;
    bool bHeadMode = false;
};

}  // namespace Zelkin
