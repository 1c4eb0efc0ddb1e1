/*
 * Publishes the stream interface to scripts and translates their numeric seek origins. The reader
 * and the writer name QvStream as their base and register little more than a constructor, so the
 * method names they share come from here. Text reaches WriteChars through a small adapter that
 * turns it into an array of units.
 */
#include "core/QvStream.h"

#include "platform/types/Class.h"

namespace Morvane {
namespace {

// Lua has no characters, so a string serves for an array of them.
void WriteCharsOfText(QvStream& stream, const std::u16string& text) {
    // A character beyond U+FFFF becomes two elements here. The call is virtual, so the stream
    // itself decides how the units are encoded.
    stream.WriteChars(NewArray(std::vector(text.begin(), text.end())));
}

}  // namespace

ORVID_ENUM(SeekOrigin, "Morvane.SeekOrigin", Begin, Current, End);
ORVID_CLASS(QvStream, "Morvane.QvStream");

void QvStream::Describe(Class<QvStream>& type) {
    // Pointers to virtual methods dispatch on the object, so these entries run the overrides of
    // the concrete stream. WriteChars is entered twice, once for an array and once for a string.
    type.Method("IntToSeekOrigin", &QvStream::IntToSeekOrigin)
        .Method("Dispose", &QvStream::Dispose)
        .Method("GetLength", &QvStream::GetLength)
        .Method("GetPosition", &QvStream::GetPosition)
        .Method("GetLeftReadLength", &QvStream::GetLeftReadLength)
        .Method("Seek", &QvStream::Seek)
        .Method("SeekToBegin", &QvStream::SeekToBegin)
        .Method("SeekToEnd", &QvStream::SeekToEnd)
        .Method("StreamToBytes", &QvStream::StreamToBytes)
        .Method("Flush", &QvStream::Flush)
        .Method("ReadToEnd", &QvStream::ReadToEnd)
        .Method("ReadByte", &QvStream::ReadByte)
        .Method("ReadBytes", &QvStream::ReadBytes)
        .Method("ReadChar", &QvStream::ReadChar)
        .Method("ReadChars", &QvStream::ReadChars)
        .Method("ReadInt32", &QvStream::ReadInt32)
        .Method("ReadUInt32", &QvStream::ReadUInt32)
        .Method("ReadInt64", &QvStream::ReadInt64)
        .Method("ReadUInt64", &QvStream::ReadUInt64)
        .Method("ReadString", &QvStream::ReadString)
        .Method("WriteByte", &QvStream::WriteByte)
        .Method("WriteBytes", &QvStream::WriteBytes)
        .Method("WriteChar", &QvStream::WriteChar)
        .Method("WriteChars", &QvStream::WriteChars)
        .Method("WriteChars", &WriteCharsOfText)
        .Method("WriteInt32", &QvStream::WriteInt32)
        .Method("WriteUInt32", &QvStream::WriteUInt32)
        .Method("WriteInt64", &QvStream::WriteInt64)
        .Method("WriteUInt64", &QvStream::WriteUInt64)
        .Method("WriteString", &QvStream::WriteString);
}

SeekOrigin QvStream::IntToSeekOrigin(int seekFrom) const {
    // The cast keeps numbers without a name, so 7 matches neither test below and gives Begin, as
    // -1 does.
    const auto origin = static_cast<SeekOrigin>(seekFrom);
    return origin == SeekOrigin::Current || origin == SeekOrigin::End ? origin : SeekOrigin::Begin;
}

}  // namespace Morvane
