/*
 * Builds outgoing messages as a list of byte parts and reads incoming ones through a cursor over a
 * byte span. Writers append to the part list, and joining it yields the message, after a checksum
 * pass when a packet head was set. Readers share one bounds-checked cursor, which either throws or
 * stops at the end. Received buffers are laid out with their bytes in a single block, which a
 * per-thread store can recycle. Closing drops the reading side but keeps the parts, so that a
 * message can be sent again.
 */
#include "second/net/ByteBuffer.h"

#include <array>
#include <cstring>

#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "platform/types/SlotPool.h"
#include "second/net/Inflater.h"
#include "second/net/NetDataConverter.h"
#include "second/shell/Util.h"

namespace Zelkin {
namespace {

// The parts of a packet head before the identity and the body.
constexpr size_t ChecksumPart = 2, FirstSummedPart = 3;

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Must run before WithLength, whose two length bytes would silently lose the upper bits of a
// larger size.
void CheckLength(size_t length, const char* what) {
    if (length > ByteBuffer::LongestPart) {
        throw Error("{} of {} bytes is longer than a message can carry ({} bytes)", what, length,
                    ByteBuffer::LongestPart);
    }
}

// The length goes first, high byte before low: 300 bytes are preceded by 1 and 44.
std::vector<uint8_t> WithLength(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> part{static_cast<uint8_t>(bytes.size() >> 8), static_cast<uint8_t>(bytes.size())};
    part.insert(part.end(), bytes.begin(), bytes.end());
    return part;
}

// Before every buffer in its block: the size class of a block that a thread's spares may take back, or HeapBlock.
struct alignas(std::max_align_t) BlockHead {
    uint8_t sizeClass;
};
constexpr uint8_t HeapBlock = 0xff;

// Replies come by the thousand and are let go of together once scripts drop them, so each thread keeps the blocks of
// the received messages that it frees, by size class, for those that it makes next, where the heap would sort every
// freed block into its bins and merge it with its neighbours. A thread keeps at most KeptBytes of each class; other
// blocks go back to the heap, which every block comes from, so a block may be freed on any thread.
class SpareBlocks {
public:
    // The classes are 256, 512 and 1024 bytes, so a thread keeps at most 16384, 8192 and 4096
    // spare blocks of them.
    static constexpr size_t SmallestBlock = 256, Classes = 3, KeptBytes = 4 << 20;

    ~SpareBlocks() {
        for (Spares& spares : classes) {
            while (spares.first) ::operator delete(std::exchange(spares.first, spares.first->next));
        }
        // From here on Take and Give must not touch this thread's lists. The flag is a plain bool
        // outside the object, so it can still be read after the object is destroyed.
        isGone = true;
    }

    static size_t BytesOf(uint8_t sizeClass) { return SmallestBlock << sizeClass; }
    // Under the address sanitizer every block has its buffer's own size, so that reads past its end are still found.
    static uint8_t ClassFor(size_t bytes) {
        if (!Detail::ReusesSlots) return HeapBlock;
        // Picks the smallest class that fits: 600 bytes go into a 1024-byte block, and 1025 bytes
        // get a heap block of their own size.
        uint8_t sizeClass = 0;
        while (sizeClass < Classes && BytesOf(sizeClass) < bytes) ++sizeClass;
        return sizeClass < Classes ? sizeClass : HeapBlock;
    }

    // Of the class, which is not HeapBlock.
    static void* Take(uint8_t sizeClass) {
        // A block taken from the heap here still has the full size of its class, since it may
        // later join the spares of whichever thread frees it.
        if (isGone) return ::operator new(BytesOf(sizeClass));
        Spares& spares = ofThisThread.classes[sizeClass];
        if (!spares.first) return ::operator new(BytesOf(sizeClass));
        --spares.count;
        return std::exchange(spares.first, spares.first->next);
    }
    static void Give(void* block, uint8_t sizeClass) {
        if (isGone) return ::operator delete(block);
        Spares& spares = ofThisThread.classes[sizeClass];
        if (spares.count >= KeptBytes / BytesOf(sizeClass)) return ::operator delete(block);
        // The link to the next spare is written into the free block itself and overwrites its
        // head. The size class therefore has to be read before this point, and the head written
        // anew when the block is used again.
        spares.first = ::new (block) Spare{spares.first};
        ++spares.count;
    }

private:
    struct Spare {
        Spare* next;
    };
    struct Spares {
        Spare* first = nullptr;
        size_t count = 0;
    };

    std::array<Spares, Classes> classes;

    static thread_local SpareBlocks ofThisThread;
    // Set as the thread ends, when buffers that statics hold may still go.
    static thread_local bool isGone;
};

thread_local SpareBlocks SpareBlocks::ofThisThread;
thread_local bool SpareBlocks::isGone = false;

// The head is aligned for max_align_t and its size is a multiple of that alignment, so the address
// just past it suits any type that needs no more.
static_assert(alignof(ByteBuffer) <= alignof(BlockHead), "a buffer lies right after its block's head");

// Valid only for memory from this class's operator new or from Received, as both put a head
// directly before the buffer.
BlockHead& HeadOf(void* buffer) {
    return *(static_cast<BlockHead*>(buffer) - 1);
}

// Null data gives a writer whose reads throw. An empty array gives a reader that is already at its
// end.
Ref<ByteBuffer> Construct(const Bytes& data) {
    return data ? New<ByteBuffer>(std::vector<uint8_t>(*data)) : New<ByteBuffer>();
}

}  // namespace

ORVID_CLASS(ByteBuffer, "Zelkin.ByteBuffer");

void ByteBuffer::Describe(Class<ByteBuffer>& type) {
    type.Constructor<>()
        .Factory(&Construct)
        .Method("SetBytes", [](ByteBuffer& self, const Bytes& data,
                               bool bBigEndian) { self.SetBytes(Require(data.Get()), bBigEndian); })
        .Method("WriteByte", &ByteBuffer::WriteByte)
        .Method("WriteBool", &ByteBuffer::WriteBool)
        .Method("WriteShort", &ByteBuffer::WriteShort)
        .Method("WriteInt", &ByteBuffer::WriteInt)
        .Method("WriteLong", &ByteBuffer::WriteLong)
        .Method("WriteFloat", &ByteBuffer::WriteFloat)
        .Method("WriteDouble", &ByteBuffer::WriteDouble)
        .Method("WriteString", [](ByteBuffer& self, const std::string& v) { self.WriteString(v); })
        .Method("WriteStringPure", [](ByteBuffer& self, const std::string& v) { self.WriteStringPure(v); })
        .Method("WriteBytes", [](ByteBuffer& self, const Bytes& v) { self.WriteBytes(Require(v.Get())); })
        .Method("WriteBuffer", [](ByteBuffer& self, const std::string& v) { self.WriteBuffer(v); })
        .Method("SetPackHead", [](ByteBuffer& self, uint16_t id, int32_t index, int32_t crc,
                                  const std::string& identityId) { self.SetPackHead(id, index, crc, identityId); })
        .Method("ToBytes", [](ByteBuffer& self, bool bResend) { return NewArray(self.ToBytes(bResend)); })
        .Method("GetMsgId", &ByteBuffer::GetMsgId)
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Method("ReadInt", &ByteBuffer::ReadInt)
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadStringPure", &ByteBuffer::ReadStringPure)
        .Method("ReadBytes", [](ByteBuffer& self) { return NewArray(self.ReadBytes()); })
        .Method("ReadBuffer", &ByteBuffer::ReadBuffer)
        .Method("Close", &ByteBuffer::Close);
}

// The position is clamped against the member, which is filled first because it is declared first.
// A start past the end thus leaves nothing to read instead of an invalid cursor.
ByteBuffer::ByteBuffer(std::vector<uint8_t> bytes, size_t position)
    : data(std::move(bytes)), position(std::min(position, data.size())), hasReader(true), streamHoldsData(true) {
    // The span points into this object's own vector, so the vector must not change while the span
    // is in use. Copying is deleted, so no second buffer can end up with a span into this one.
    stream = data;
}

ByteBuffer::ByteBuffer(std::span<const uint8_t> received, size_t position)
    : stream(received), position(std::min(position, received.size())), hasReader(true), streamHoldsData(true) {}

void* ByteBuffer::operator new(size_t size) {
    auto* const head = ::new (::operator new(sizeof(BlockHead) + size)) BlockHead{HeapBlock};
    return head + 1;
}

void ByteBuffer::operator delete(void* buffer) {
    BlockHead& head = HeadOf(buffer);
    // The block begins at the head, not at the buffer, so it is the head's address that goes back
    // to the heap or to the spares.
    if (head.sizeClass == HeapBlock) return ::operator delete(&head);
    SpareBlocks::Give(&head, head.sizeClass);
}

Ref<ByteBuffer> ByteBuffer::Received(std::span<const uint8_t> bytes, size_t position) {
    // One block holds the head, then the buffer object, then the message bytes. The bytes live
    // exactly as long as the buffer and need no allocation of their own.
    const size_t size = sizeof(BlockHead) + sizeof(ByteBuffer) + bytes.size();
    const uint8_t sizeClass = SpareBlocks::ClassFor(size);
    void* block = sizeClass == HeapBlock ? ::operator new(size) : SpareBlocks::Take(sizeClass);
    auto* const head = ::new (block) BlockHead{sizeClass};
    auto* const copy = reinterpret_cast<uint8_t*>(head + 1) + sizeof(ByteBuffer);
    // The bytes are copied before the buffer is made, so the caller's span may go away as soon as
    // this returns.
    std::ranges::copy(bytes, copy);
    Ref<ByteBuffer> made;
    made.Adopt(::new (head + 1) ByteBuffer(std::span<const uint8_t>(copy, bytes.size()), position));
    return made;
}

void ByteBuffer::SetBytes(std::span<const uint8_t> bytes, bool bBigEndian) {
    std::vector<uint8_t> part(bytes.begin(), bytes.end());
    // The whole array is reversed as if it were one number: 1, 2, 3, 4 is written as 4, 3, 2, 1.
    if (!bBigEndian) std::ranges::reverse(part);
    AddPart(std::move(part));
}

template <class T>
void ByteBuffer::WriteNumber(T value) {
    // The swap puts the high byte first in memory, so WriteInt(258) adds the part 0, 0, 1, 2.
    const T swapped = NetDataConverter::GetBigEndian(value);
    std::vector<uint8_t> part(sizeof swapped);
    std::memcpy(part.data(), &swapped, sizeof swapped);
    AddPart(std::move(part));
}

void ByteBuffer::WriteShort(uint16_t v) {
    WriteNumber(v);
}
void ByteBuffer::WriteInt(int32_t v) {
    WriteNumber(v);
}
void ByteBuffer::WriteLong(int64_t v) {
    WriteNumber(v);
}
void ByteBuffer::WriteFloat(float v) {
    WriteNumber(v);
}
void ByteBuffer::WriteDouble(double v) {
    WriteNumber(v);
}

void ByteBuffer::WriteString(std::string_view v) {
    CheckLength(v.size(), "a string");
    AddPart(WithLength(BytesOf(v)));
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> v) {
    CheckLength(v.size(), "a byte array");
    std::vector<uint8_t> part = WithLength(v);
    // The zeros go between the length and the content: the bytes 5, 6 become 0, 2, 0, 0, 5, 6.
    part.insert(part.begin() + 2, 2, 0);
    AddPart(std::move(part));
}

void ByteBuffer::SetPackHead(uint16_t id, int32_t index, int32_t crc, std::string_view identityId) {
    // Checked before anything is written, so an identity that is too long leaves the buffer as it
    // was.
    CheckLength(identityId.size(), "an identity");
    msgId = id;
    // On an empty buffer the head makes parts 0 to 3: id, index, checksum and identity.
    // RewriteChecksum finds the checksum by that place, so the head has to come before the body
    // and the order of these calls has to stay.
    WriteShort(id);
    WriteInt(index);
    // This value is a placeholder once the message is built normally, since ToBytes then
    // overwrites it. It goes out as given only if a re-send comes first.
    WriteInt(crc);
    AddPart(WithLength(BytesOf(identityId)));
    mBaseSum += static_cast<uint32_t>(index) + id;
    bHeadMode = true;
}

void ByteBuffer::WriteStringPure(std::string_view v) {
    AddPart(Compress(BytesOf(v)));
}

void ByteBuffer::WriteBuffer(std::string_view v) {
    const std::span<const uint8_t> bytes = BytesOf(v);
    AddPart({bytes.begin(), bytes.end()});
}

// Adds every byte from the identity on to the sum of id and index, modulo 2^32. With id 5, index 7
// and identity "A" the base is 12 and the identity part is 0, 1, 65, so a message without a body
// carries 78. Starting from the stored base each time makes repeated calls agree, and parts added
// between calls are counted.
void ByteBuffer::RewriteChecksum() {
    uint32_t sum = mBaseSum;
    for (size_t part = FirstSummedPart; part < wData.size(); ++part) {
        for (const uint8_t byte : wData[part]) sum += byte;
    }
    // The part is replaced whole: parts written before the head leave a shorter one in its place.
    const uint32_t field = NetDataConverter::GetBigEndian(sum);
    wData[ChecksumPart].resize(sizeof field);
    std::memcpy(wData[ChecksumPart].data(), &field, sizeof field);
}

std::vector<uint8_t> ByteBuffer::ToBytes(bool bResend) {
    if (bResend) {
        // A re-send opens a closed buffer again, so later normal calls succeed. It also leaves the
        // received bytes out of every later message, though an open reader can go on reading them.
        isStreamOpen = true;
        streamHoldsData = false;
    } else {
        if (!isStreamOpen) throw Error("the buffer is closed");
        if (bHeadMode) RewriteChecksum();
    }
    std::vector<uint8_t> bytes;
    if (streamHoldsData) bytes.assign(stream.begin(), stream.end());
    for (const std::vector<uint8_t>& part : wData) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

const uint8_t* ByteBuffer::Take(size_t count) {
    if (!hasReader) throw Error(isStreamOpen ? "the buffer has nothing to read" : "the buffer is closed");
    // The position never exceeds the stream's size, so the subtraction cannot wrap. Adding the
    // count to the position instead could overflow for a huge count.
    if (stream.size() - position < count) {
        throw Error("end of data: {} bytes wanted, {} left", count, stream.size() - position);
    }
    const uint8_t* first = stream.data() + position;
    position += count;
    return first;
}

size_t ByteBuffer::TakeAtMost(size_t count) {
    // Taking nothing moves nothing, but throws when there is no reader. Callers learn how much was
    // taken from the distance between the returned start and the new position.
    Take(0);
    const size_t start = position;
    position += std::min(count, stream.size() - position);
    return start;
}

template <class T>
T ByteBuffer::ReadNumber() {
    T value;
    // The number may lie at any address in the message, so it is copied out rather than read
    // through a typed pointer.
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return NetDataConverter::GetBigEndian(value);
}

uint8_t ByteBuffer::ReadByte() {
    return *Take(1);
}
uint16_t ByteBuffer::ReadShort() {
    return ReadNumber<uint16_t>();
}
int32_t ByteBuffer::ReadInt() {
    return ReadNumber<int32_t>();
}
int64_t ByteBuffer::ReadLong() {
    return ReadNumber<int64_t>();
}
float ByteBuffer::ReadFloat() {
    return ReadNumber<float>();
}
double ByteBuffer::ReadDouble() {
    return ReadNumber<double>();
}

std::string ByteBuffer::ReadString() {
    const size_t length = ReadShort();
    // A length of 10 with 4 bytes left gives those 4 and leaves the cursor at the end.
    const size_t start = TakeAtMost(length);
    return ToValidUtf8(ViewOf(stream.subspan(start, position - start)));
}

std::string ByteBuffer::ReadStringPure() {
    // Has to be read before the cursor moves, as nothing remains afterwards. The next call still
    // throws for a buffer without a reader, so "{}" is given only by a reader at its end.
    const size_t left = RemainingBytes();
    const size_t start = TakeAtMost(left);
    if (left == 0) return "{}";
    std::vector<uint8_t> inflated;
    const std::string failure = Inflate(stream.subspan(start), DeflateFormat::Zlib, inflated);
    if (!failure.empty()) Util::LogError(fmt::format("{} ========= {}", left, failure));
    return ToValidUtf8(ViewOf(inflated));
}

std::vector<uint8_t> ByteBuffer::ReadBytes() {
    // A peer's length: only what is there is taken.
    const auto length = static_cast<uint32_t>(ReadInt());
    // A negative length has become a large unsigned one, so -1 takes all that is left.
    const size_t start = TakeAtMost(length);
    const auto taken = stream.subspan(start, position - start);
    return {taken.rbegin(), taken.rend()};
}

std::string ByteBuffer::ReadBuffer() {
    // The bytes come in ReadBytes's reversed order. The temporary vector lives until the string
    // has copied them.
    return std::string(ViewOf(ReadBytes()));
}

// The parts, the message id and the checksum base are kept. Reads then throw, and so does a normal
// ToBytes until a re-send has opened the buffer again.
void ByteBuffer::Close() {
    stream = {};
    data = {};
    position = 0;
    hasReader = false;
    isStreamOpen = false;
    streamHoldsData = false;
}

}  // namespace Zelkin
