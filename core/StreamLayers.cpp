#include "core/StreamLayers.h"

#include <bit>

#include "platform/base/Text.h"

namespace Morvane {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

constexpr int64_t RecordAlignment = 4;
constexpr char RecordFill = 0x11;
constexpr char16_t LastAscii = 0x7F;
constexpr int64_t FarthestPosition = int64_t{1} << 48;

// Pads to the absolute position, not to the record's start, as the server does.
int64_t FillAfter(int64_t position) {
    return (RecordAlignment - position % RecordAlignment) % RecordAlignment;
}

}  // namespace

void SeekableStream::CheckOpen() const {
    if (!IsOpen()) throw Error("the stream has been disposed");
}

int64_t SeekableStream::GetLength() {
    CheckOpen();
    return Size();
}

int64_t SeekableStream::GetPosition() {
    CheckOpen();
    return position;
}

void SeekableStream::Seek(int64_t offset, SeekOrigin so) {
    CheckOpen();
    const int64_t origin = so == SeekOrigin::Begin ? 0 : so == SeekOrigin::Current ? position : Size();
    if (offset < -origin) throw Error("cannot seek to before the start of the stream");
    if (offset > FarthestPosition - origin) throw Error("the offset {} is out of range", offset);
    position = origin + offset;
}

std::string SeekableStream::Take(int64_t count) {
    if (count > std::max<int64_t>(GetLeftReadLength(), 0)) throw Error("cannot read beyond the end of the data");
    return TakeAtMost(count);
}

std::string SeekableStream::TakeAtMost(int64_t count) {
    if (count < 0) throw Error("the length {} is negative", count);
    std::string bytes(std::clamp<int64_t>(GetLeftReadLength(), 0, count), '\0');
    if (!bytes.empty()) ReadAt(position, bytes);
    position += std::ssize(bytes);
    return bytes;
}

void SeekableStream::Put(std::string_view bytes) {
    CheckOpen();
    if (!bytes.empty()) WriteAt(position, bytes);
    position += std::ssize(bytes);
}

Bytes BufferStream::StreamToBytes() {
    CheckOpen();
    return NewBytes(ViewOf(*buffer));
}

void BufferStream::ReadAt(int64_t offset, std::span<char> into) const {
    ViewOf(*buffer).copy(into.data(), into.size(), offset);
}

void BufferStream::WriteAt(int64_t offset, std::string_view bytes) {
    // The gap is a script's number, and would otherwise decide how much is allocated.
    if (offset > Size()) CheckCount(offset - Size());
    buffer->resize(std::max(Size(), offset + std::ssize(bytes)));
    std::ranges::copy(bytes, buffer->begin() + offset);
}

template <class Storage>
template <class Number>
Number Reading<Storage>::ReadNumber() {
    std::array<char, sizeof(Number)> bytes{};
    this->Take(bytes.size()).copy(bytes.data(), bytes.size());
    return std::bit_cast<Number>(bytes);
}

template <class Storage>
uint8_t Reading<Storage>::ReadByte() {
    return ReadNumber<uint8_t>();
}

template <class Storage>
int32_t Reading<Storage>::ReadInt32() {
    return ReadNumber<int32_t>();
}

template <class Storage>
uint32_t Reading<Storage>::ReadUInt32() {
    return ReadNumber<uint32_t>();
}

template <class Storage>
int64_t Reading<Storage>::ReadInt64() {
    return ReadNumber<int64_t>();
}

template <class Storage>
uint64_t Reading<Storage>::ReadUInt64() {
    return ReadNumber<uint64_t>();
}

template <class Storage>
OptionalText Reading<Storage>::ReadString() {
    const int32_t count = ReadInt32();
    if (count <= 0) return "";
    std::string bytes = this->Take(count);
    bytes.pop_back();  // The terminator.
    this->Take(FillAfter(this->GetPosition()));
    return ToValidUtf8(bytes);
}

template <class Storage>
template <class Number>
void Writing<Storage>::WriteNumber(Number number) {
    const auto bytes = std::bit_cast<std::array<char, sizeof(Number)>>(number);
    this->Put({bytes.data(), bytes.size()});
}

template <class Storage>
void Writing<Storage>::WriteByte(uint8_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteInt32(int32_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteUInt32(uint32_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteInt64(int64_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteUInt64(uint64_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteChar(char16_t v) {
    WriteNumber(v);
}

template <class Storage>
void Writing<Storage>::WriteBytes(const Bytes& v) {
    this->Put(ViewOf(*v));
}

template <class Storage>
void Writing<Storage>::WriteChars(const Array<char16_t>& v) {
    std::string ascii;
    for (const char16_t unit : *v) ascii += unit > LastAscii ? '?' : static_cast<char>(unit);
    this->Put(ascii);
}

template <class Storage>
void Writing<Storage>::WriteString(const OptionalText& v) {
    const std::string& text = RequireText(v);
    if (text.empty()) return WriteInt32(0);
    WriteInt32(static_cast<int32_t>(text.size() + 1));
    this->Put(text);
    WriteByte(0);
    this->Put(std::string(FillAfter(this->GetPosition()), RecordFill));
}

template class Reading<BufferStream>;
template class Writing<BufferStream>;
template class Writing<SeekableStream>;
template class Reading<Writing<SeekableStream>>;

}  // namespace Morvane
