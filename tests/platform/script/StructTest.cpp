/*
 * Runs Lua scripts against the struct library and compares what it packs with bytes worked out by
 * hand. The first test sends each case there and back, so a mistake shared by pack and unpack
 * still shows in the hex text. The second gives each function input that it must refuse and looks
 * for a piece of the message.
 */
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using StructModule = EngineTest;

TEST_F(StructModule, PacksAndUnpacksByHandWorkedBytes) {
    Lua().OpenLibrary("struct");
    // The hex text is checked before unpacking. Unpack returns the values and then the one-based
    // position after the last byte read. In "!2 <b i" the integer is aligned to 2, not to its own
    // 4: 01, one zero byte, 02000000, so 6 bytes and next position 7. Without "!" nothing is
    // padded, so "<i3 h c5 x" is 3 + 2 + 5 + 1 = 11. A "c0" takes its length from the number
    // before it: "\3abcd" gives "abc" and position 5, with the "d" left unread.
    RunLua(R"(
        local struct = require "struct"
        local function hex(bytes) return (bytes:gsub(".", function(c) return string.format("%02x", c:byte()) end)) end
        local cases = {
            { "<i", { 1 }, "01000000" },
            { ">i", { 1 }, "00000001" },
            { "<h", { -2 }, "feff" },
            { ">H", { 0xABCD }, "abcd" },
            { "bB", { -1, 255 }, "ffff" },
            { "<I2", { 513 }, "0102" },
            { ">i3", { -2 }, "fffffe" },
            { "=i", { 7 }, "07000000" },
            { "<l", { -1 }, "ffffffffffffffff" },
            { ">L", { 2 ^ 32 }, "0000000100000000" },
            { "<T", { 258 }, "0201000000000000" },
            { "<f", { 1.5 }, "0000c03f" },
            { ">d", { -2 }, "c000000000000000" },
            { "sz", { "ab", "" }, "616200" .. "00" },
            { "c3", { "abc" }, "616263" },
            { "<b x h", { 1, 2 }, "01000200" },
            { "!4 <b i", { 1, 2 }, "01000000" .. "02000000" },
            { "!2 <b i", { 1, 2 }, "0100" .. "02000000" },
            { "! <b d", { 1, 0 }, "01" .. "00000000000000" .. "0000000000000000" },
            { "!8 >b h b", { 1, 2, 3 }, "01" .. "00" .. "0002" .. "03" },
        }
        for _, case in ipairs(cases) do
            local format, values, expected = case[1], case[2], case[3]
            local bytes = struct.pack(format, unpack(values))
            expect(hex(bytes), expected)
            local back = { struct.unpack(format, bytes) }
            expect(back[#values + 1], #bytes + 1)
            for i, value in ipairs(values) do expect(back[i], value) end
        end
        expect(struct.size("!4 b i"), 8)
        expect(struct.size("<i3 h c5 x"), 11)
        expect(hex(struct.pack("<B c0", 2, "xy")), "027879")
        local text, next = struct.unpack("<B c0", "\3abcd")
        expect(text, "abc"); expect(next, 5)
        local value, after, extra = struct.unpack(">h", "\0\0\1\2", 3)
        expect(value, 258); expect(after, 5); expect(extra, nil)
    )");
}

TEST_F(StructModule, RaisesScriptErrorsForBadFormatsValuesAndData) {
    Lua().OpenLibrary("struct");
    // Each line has the expected piece of the message first, then the function and its arguments.
    // A "c0" that comes first in a format has no number before it to take a length from, so both
    // unpack and size refuse it.
    RunLua(R"(
        local struct = require "struct"
        raises("invalid format option 'q'", struct.pack, "q", 1)
        raises("number expected, got string", struct.pack, "<i", "x")
        raises("does not fit in 1 bytes", struct.pack, "b", 256)
        raises("cannot be packed", struct.pack, "<i", 0 / 0)
        raises("no value", struct.pack, "<i i", 1)
        raises("integer of 9 bytes", struct.pack, "i9", 1)
        raises("not a power of 2", struct.pack, "!3 i", 1)
        raises("string shorter than 4", struct.pack, "c4", "abc")
        raises("data string too short", struct.unpack, "<i", "\1\2")
        raises("unfinished string", struct.unpack, "s", "ab")
        raises("needs a length", struct.unpack, "c0", "ab")
        raises("out of the data", struct.unpack, "b", "a", 5)
        raises("no fixed size", struct.size, "i s")
        raises("struct.size", struct.size, "c0")
    )");
}

}  // namespace
}  // namespace Testing
