// Formats: "<" little-endian (the start), ">" big-endian, "=" the machine's own; "!n" aligns numbers to at most n
// bytes ("!" alone to 8, the start to 1); "x" a zero byte; "b B" 1 byte, "h H" 2, "i In" 4 or n from 1 to 8, "l L" and
// "T" 8 (lower case is signed); "f" a float, "d" a double; "s" and "z" a string that ends with a zero byte; "cn" n
// bytes of a string (in pack "c0" is the whole string, in unpack the length is the number read just before). Spaces are
// ignored.
#include "platform/script/StructModule.h"

#include <bit>
#include <cstring>

#include "platform/base/Error.h"
#include "platform/script/Vm.h"

namespace Varnu {
namespace {

using Orvid::Error;

constexpr size_t NativeAlignment = 8;
// Integers pass through a uint64_t, which has room for no more bytes.
constexpr size_t MaxIntegerSize = 8;

struct Item {
    char letter = 0;
    size_t size = 0;  // Of the bytes; for "c" the count, for "s" and "z" none.
};

// A cursor over the format that carries byte order and alignment along, so each change holds for
// the items after it: in "<h>h" the first number is little-endian and the second big-endian. It
// only views the text, which must stay on the Lua stack.
class Format {
public:
    explicit Format(std::string_view text) : text(text) {}

    // False at the end. Changes of byte order and alignment are taken on the way.
    bool Next(Item& item) {
        while (position < text.size()) {
            const char letter = text[position++];
            switch (letter) {
                case ' ': break;
                case '<': isLittle = true; break;
                case '>': isLittle = false; break;
                case '=': isLittle = std::endian::native == std::endian::little; break;
                case '!': maxAlignment = Count(NativeAlignment); break;
                // SizeOf may move the position on over digits, so "i4" is taken whole as one item
                // of 4 bytes.
                default: item = {letter, SizeOf(letter)}; return true;
            }
        }
        return false;
    }

    // The zero bytes that come before an item that starts at the offset.
    size_t PaddingBefore(const Item& item, size_t offset) const {
        if (!IsNumber(item.letter)) return 0;
        // An item is not aligned beyond its own size: after "!4" a double is aligned to 4 and an
        // "h" to 2. After "!8" an "i3" would need an alignment of 3, which throws below.
        const size_t alignment = std::min(item.size, maxAlignment);
        if (alignment <= 1) return 0;
        if (!std::has_single_bit(alignment)) throw Error("alignment {} is not a power of 2", alignment);
        // With an alignment of 4, offset 5 needs 3 bytes. The outer remainder turns the 4 that
        // offset 8 would give into 0.
        return (alignment - offset % alignment) % alignment;
    }

    bool isLittle = true;

private:
    // Single bytes are left out, as they need no alignment. strchr would also match a zero letter,
    // but SizeOf refuses that before it can become an item.
    static bool IsNumber(char letter) { return std::strchr("hHiIlLTfd", letter) != nullptr; }

    // Reads the digits at the position and stops at the first other character. Without a digit it
    // gives the fallback and consumes nothing.
    size_t Count(size_t fallback) {
        if (position >= text.size() || !std::isdigit(static_cast<unsigned char>(text[position]))) return fallback;
        size_t count = 0;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            count = count * 10 + static_cast<size_t>(text[position++] - '0');
            // Checked after each digit, so the next multiplication cannot overflow.
            if (count > std::numeric_limits<int>::max()) throw Error("a count in the format is too large");
        }
        return count;
    }

    // Only "c", "i" and "I" take a count. In "h2" the 2 is left to be read as the next letter, and
    // is refused as an invalid option.
    size_t SizeOf(char letter) {
        switch (letter) {
            case 'x':
            case 'b':
            case 'B': return 1;
            case 'h':
            case 'H': return 2;
            case 'l':
            case 'L':
            case 'T':
            case 'd': return 8;
            case 'f': return 4;
            case 's':
            case 'z': return 0;
            case 'c': return Count(1);
            case 'i':
            case 'I': {
                const size_t size = Count(4);
                if (size < 1 || size > MaxIntegerSize) throw Error("an integer of {} bytes is not supported", size);
                return size;
            }
            default: throw Error("invalid format option '{}'", letter);
        }
    }

    std::string_view text;
    size_t position = 0;
    size_t maxAlignment = 1;
};

bool IsSigned(char letter) {
    return letter == 'b' || letter == 'h' || letter == 'i' || letter == 'l';
}

bool IsInteger(char letter) {
    return std::strchr("bBhHiIlLT", letter) != nullptr;
}

std::string_view FormatAt(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TSTRING) throw Error("bad argument #1 (a format string expected)");
    return TextAt(lua, 1);
}

// Strict about the type: a string such as "5" is refused, where lua_tonumber alone would convert
// it.
double NumberAt(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TNUMBER)
        throw Error("bad argument #{} (number expected, got {})", index, luaL_typename(lua, index));
    return lua_tonumber(lua, index);
}

std::string_view StringAt(lua_State* lua, int index) {
    const int type = lua_type(lua, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) {
        throw Error("bad argument #{} (string expected, got {})", index, luaL_typename(lua, index));
    }
    return TextAt(lua, index);
}

// Both the signed and the unsigned range are taken, as a cast into the bytes would take them.
uint64_t IntegerBits(double number, size_t size, int index) {
    // NaN has to be stopped here, since both comparisons below would be false for it and let it
    // through to the cast.
    if (!std::isfinite(number)) throw Error("bad argument #{} ({} cannot be packed as an integer)", index, number);
    const double whole = std::trunc(number);
    // For 1 byte the limit is 256, so -128 to 255 pass and 256 throws. Fractions are already cut
    // towards zero: 2.9 packs as 2.
    const double limit = std::ldexp(1.0, static_cast<int>(8 * size));
    if (whole < -limit / 2 || whole >= limit) {
        throw Error("bad argument #{} ({} does not fit in {} bytes)", index, number, size);
    }
    // Casting a negative double straight to an unsigned type is undefined, so it goes through
    // int64_t. Values from 2^63 up fit only the direct cast.
    return whole < 0 ? static_cast<uint64_t>(static_cast<int64_t>(whole)) : static_cast<uint64_t>(whole);
}

void AppendBits(std::string& out, uint64_t bits, size_t size, bool isLittle) {
    for (size_t i = 0; i < size; ++i) {
        // The low byte comes first when little-endian: 0x0102 in 2 bytes gives 02 01, and 01 02
        // when big-endian.
        const size_t shift = 8 * (isLittle ? i : size - 1 - i);
        out.push_back(static_cast<char>(bits >> shift & 0xFF));
    }
}

uint64_t ReadBits(std::string_view data, size_t size, bool isLittle) {
    uint64_t bits = 0;
    for (size_t i = 0; i < size; ++i) {
        const size_t shift = 8 * (isLittle ? i : size - 1 - i);
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
        // all the higher bits.
        bits |= uint64_t{static_cast<unsigned char>(data[i])} << shift;
    }
    return bits;
}

// A double is exact only up to 2^53, so larger 8-byte integers may come out rounded.
double IntegerOf(uint64_t bits, size_t size, bool isSigned) {
    if (!isSigned) return static_cast<double>(bits);
    const size_t unused = 64 - 8 * size;
    // Moves the value's sign bit to the top and back, which fills the upper bits with it: 0xFF in
    // 1 byte is shifted by 56 both ways and becomes -1.
    return static_cast<double>(static_cast<int64_t>(bits << unused) >> unused);
}

// The index moves on only for items that use an argument, so "x" leaves it alone.
void PackItem(lua_State* lua, const Format& format, const Item& item, int& index, std::string& out) {
    if (item.letter == 'x') return out.push_back('\0');
    if (index > lua_gettop(lua)) throw Error("bad argument #{} (no value)", index);
    if (IsInteger(item.letter)) {
        const uint64_t bits = IntegerBits(NumberAt(lua, index), item.size, index);
        ++index;
        return AppendBits(out, bits, item.size, format.isLittle);
    }
    if (item.letter == 'f') {
        return AppendBits(out, std::bit_cast<uint32_t>(static_cast<float>(NumberAt(lua, index++))), 4, format.isLittle);
    }
    if (item.letter == 'd') return AppendBits(out, std::bit_cast<uint64_t>(NumberAt(lua, index++)), 8, format.isLittle);

    const std::string_view text = StringAt(lua, index++);
    if (item.letter != 'c') {
        out.append(text).push_back('\0');
    } else if (item.size == 0) {
        out.append(text);
    } else {
        // The index has already moved on, hence the 1 taken off. A longer string is cut instead:
        // "c3" takes "abc" from "abcde".
        if (text.size() < item.size) throw Error("bad argument #{} (string shorter than {})", index - 1, item.size);
        out.append(text.substr(0, item.size));
    }
}

int Pack(lua_State* lua) {
    Format format(FormatAt(lua));
    std::string out;
    int index = 2;
    for (Item item; format.Next(item);) {
        // Offsets count from the start of the packed string, so alignment is relative to its first
        // byte.
        out.append(format.PaddingBefore(item, out.size()), '\0');
        PackItem(lua, format, item, index, out);
    }
    PushText(lua, out);
    return 1;
}

std::string_view Take(std::string_view data, size_t& position, size_t size) {
    // The position must not be past the end, or the subtraction would wrap. Comparing with what
    // remains also avoids overflow in position + size.
    if (size > data.size() - position) throw Error("data string too short");
    return data.substr(std::exchange(position, position + size), size);
}

// Pushes the item's value; gives the number of values that it added, which "c0" makes 0 when it takes the length.
int UnpackItem(lua_State* lua, const Format& format, const Item& item, std::string_view data, size_t& position,
               int pushed) {
    // One slot for this item's value and one for the position that Unpack pushes last.
    if (!lua_checkstack(lua, 2)) throw Error("too many results to unpack");
    if (item.letter == 'x') return Take(data, position, 1), 0;
    if (IsInteger(item.letter)) {
        const uint64_t bits = ReadBits(Take(data, position, item.size), item.size, format.isLittle);
        lua_pushnumber(lua, IntegerOf(bits, item.size, IsSigned(item.letter)));
        return 1;
    }
    if (item.letter == 'f') {
        const auto bits = static_cast<uint32_t>(ReadBits(Take(data, position, 4), 4, format.isLittle));
        lua_pushnumber(lua, std::bit_cast<float>(bits));
        return 1;
    }
    if (item.letter == 'd') {
        lua_pushnumber(lua, std::bit_cast<double>(ReadBits(Take(data, position, 8), 8, format.isLittle)));
        return 1;
    }
    if (item.letter == 'c') {
        size_t size = item.size;
        int added = 1;
        if (size == 0) {
            // The count of pushed values keeps "c0" from taking one of the caller's own arguments
            // as its length.
            if (pushed == 0 || lua_type(lua, -1) != LUA_TNUMBER) throw Error("format 'c0' needs a length before it");
            const double length = lua_tonumber(lua, -1);
            // Written as a negation so that a NaN, which a "d" may have read, is refused too.
            if (!(length >= 0 && length <= static_cast<double>(data.size()))) throw Error("data string too short");
            size = static_cast<size_t>(length);
            lua_pop(lua, 1);
            // The string replaces the length: "Bc0" on the bytes 3, a, b, c pushes 3, pops it and
            // leaves only "abc", one value in all.
            added = 0;
        }
        PushText(lua, Take(data, position, size));
        return added;
    }
    const size_t end = data.find('\0', position);
    if (end == std::string_view::npos) throw Error("unfinished string in data");
    PushText(lua, Take(data, position, end - position));
    // Steps over the zero byte, which ends the string but is not part of it.
    ++position;
    return 1;
}

int Unpack(lua_State* lua) {
    Format format(FormatAt(lua));
    const std::string_view data = StringAt(lua, 2);
    const double start = lua_isnoneornil(lua, 3) ? 1 : NumberAt(lua, 3);
    // Positions count from 1, and one past the last byte is allowed, where nothing is left to
    // read. The negation also refuses NaN.
    if (!(start >= 1 && start <= static_cast<double>(data.size()) + 1))
        throw Error("offset {} is out of the data", start);
    size_t position = static_cast<size_t>(start) - 1;
    int pushed = 0;
    for (Item item; format.Next(item);) {
        // Skips the padding but still checks that it is there. Alignment counts from the start of
        // the data, not from the given offset.
        Take(data, position, format.PaddingBefore(item, position));
        pushed += UnpackItem(lua, format, item, data, position, pushed);
    }
    // Comes after all the values and counts from 1, so it can be passed as the start of the next
    // call.
    lua_pushnumber(lua, static_cast<double>(position + 1));
    return pushed + 1;
}

int Size(lua_State* lua) {
    Format format(FormatAt(lua));
    size_t size = 0;
    for (Item item; format.Next(item);) {
        if (item.letter == 's' || item.letter == 'z') throw Error("options 's' and 'z' have no fixed size");
        if (item.letter == 'c' && item.size == 0) throw Error("option 'c0' has no fixed size");
        // Adds up what Pack would write: "!4Bi" is 1 byte, 3 of padding and 4, so 8, while "Bi" is
        // 5.
        size += format.PaddingBefore(item, size) + item.size;
    }
    lua_pushnumber(lua, static_cast<double>(size));
    return 1;
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char PackLabel[] = "struct.pack", UnpackLabel[] = "struct.unpack", SizeLabel[] = "struct.size";

// Makes a plain C function for each pair of body and label, as luaL_Reg has no room for a label.
template <int (*Body)(lua_State*), const char* Label>
int Guarded(lua_State* lua) {
    return Boundary(lua, Label, [&] { return Body(lua); });
}

}  // namespace

int OpenStruct(lua_State* lua) {
    constexpr luaL_Reg Functions[] = {
        {"pack", Guarded<Pack, PackLabel>},
        {"unpack", Guarded<Unpack, UnpackLabel>},
        {"size", Guarded<Size, SizeLabel>},
        {nullptr, nullptr},
    };
    lua_newtable(lua);
    // With a null name, the functions go into the table on top of the stack.
    luaL_register(lua, nullptr, Functions);
    return 1;
}

}  // namespace Varnu
