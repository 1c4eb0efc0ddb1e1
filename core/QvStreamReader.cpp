/*
 * Reads a byte array for scripts and decodes its text as UTF-8. ReadChar is ReadChars for a single
 * unit; that method takes bytes generously, decodes as many as it needs and then sets the position
 * just after them.
 */
#include "core/QvStreamReader.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvStreamReader, "Morvane.QvStreamReader");

void QvStreamReader::Describe(Class<QvStreamReader>& type) {
    type.Base<QvStream>().Constructor<Bytes>();
}

Bytes QvStreamReader::ReadToEnd() {
    return NewBytes(TakeAtMost(GetLength()));
}

Bytes QvStreamReader::ReadBytes(int len) {
    return NewBytes(TakeAtMost(len));
}

char16_t QvStreamReader::ReadChar() {
    const Array<char16_t> units = ReadChars(1);
    if (units->empty()) throw Error("cannot read beyond the end of the data");
    return units->front();
}

Array<char16_t> QvStreamReader::ReadChars(int len) {
    const int64_t start = GetPosition();
    // Enough bytes for the longest encoding, so 2 units take up to 8. The 64-bit product cannot
    // overflow.
    const std::string bytes = TakeAtMost(int64_t{len} * U8_MAX_LENGTH);
    // Back to the start, so that an error below leaves the position unchanged.
    SeekToBegin(start);

    std::vector<char16_t> units;
    int64_t used = 0;
    while (used < std::ssize(bytes) && std::ssize(units) < len) {
        UChar32 point;
        // Advances `used` past the sequence, and gives U+FFFD for a malformed one.
        U8_NEXT_OR_FFFD(bytes, used, std::ssize(bytes), point);
        if (U16_LENGTH(point) == 2) units.push_back(U16_LEAD(point));
        units.push_back(U16_LENGTH(point) == 2 ? U16_TRAIL(point) : static_cast<char16_t>(point));
    }
    if (std::ssize(units) > len) throw Error("the last character takes two units, and only one was asked for");
    SeekToBegin(start + used);
    return NewArray(std::move(units));
}

}  // namespace Morvane
