/*
 * Checks the message buffer and the stream cipher byte by byte, against bytes worked out by hand
 * and against the test peers. Scripts or C++ write parts into a buffer, ToBytes joins them and
 * fills in the checksum of a packet head, and a buffer made over those bytes reads them back in
 * the order written. Further tests cover closing, resending, reuse of freed blocks, lengths that
 * claim too much and damaged compressed text. The cipher works in place on a byte vector and needs
 * no buffer.
 */
#include <random>
#include <thread>

#include "core/Hex.h"
#include "second/net/ByteBuffer.h"
#include "second/net/RC4.h"
#include "tests/second/net/Peers.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Zelkin;

std::string HexOf(const std::vector<uint8_t>& bytes) {
    return Morvane::ToHex(ViewOf(bytes));
}

// The length comes from the view, so zero bytes inside the text are kept.
std::vector<uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class MessageBuffer : public EngineTest {};

// Each message as the scripts build it, and its bytes worked out by hand.
TEST_F(MessageBuffer, WritersAndThePacketHeadGiveTheseBytes) {
    struct Case {
        const char* build;
        const char* bytes;
    };
    // Numbers go out with the high byte first. The checksum adds the head's first two arguments as
    // whole values, then each byte of the parts from the fourth on: 1 + 7 + 0 + 2 + 0x61 + 0x62 =
    // 0xCD. With three bytes written before the head, the head's own 1 and 7 fall among those
    // parts and count twice, which gives 0xD5. The third argument, 99 in one case, shows neither
    // in the bytes nor in the sum.
    const Case cases[] = {
        {"b:SetPackHead(1, 7, 0, 'ab')", "0001"
                                         "00000007"
                                         "000000cd"
                                         "00026162"},
        {"b:WriteByte(0x7F) b:WriteBool(true) b:WriteShort(0xBEEF) b:WriteInt(-2)", "7f01beeffffffffe"},
        {"b:WriteLong(-2) b:WriteFloat(1.5) b:WriteDouble(-0.5)", "fffffffffffffffe"
                                                                  "3fc00000"
                                                                  "bfe0000000000000"},
        {"b:WriteString('h\\195\\169') b:WriteBytes('xy') b:WriteBuffer('\\1\\2')", "000368c3a9"
                                                                                    "000200007879"
                                                                                    "0102"},
        // The checksum wraps: 0xFFFFFFFF + 0x1234 + 1 + 2 + 3 + 4.
        {"b:SetPackHead(0x1234, -1, 99, '') b:WriteInt(0x01020304)", "1234"
                                                                     "ffffffff"
                                                                     "0000123d"
                                                                     "0000"
                                                                     "01020304"},
        // A head after other parts: the third part, whatever it was, becomes the checksum.
        {"b:WriteByte(1) b:WriteByte(2) b:WriteByte(3) b:SetPackHead(1, 7, 0, 'ab')", "0102"
                                                                                      "000000d5"
                                                                                      "0001"
                                                                                      "00000007"
                                                                                      "00000000"
                                                                                      "00026162"},
        {"b:WriteStringPure('abc')", "789c4b4c4a0600024d0127"},
        {"b:SetBytes('\\1\\2\\3', false) b:SetBytes('\\4\\5', true)", "0302010405"},
        {"", ""},
    };
    // Strings carry a two-byte length that counts bytes, so "h" and an accented letter make 3.
    // WriteBytes puts two zero bytes between length and data, WriteBuffer adds no length, and
    // WriteStringPure gives a bare zlib stream. SetBytes reverses its bytes when its flag is
    // false.
    for (const auto& [build, bytes] : cases) {
        Lua().Publish("hex", Callback<std::string(Bytes)>([](const Bytes& b) { return HexOf(*b); }));
        EXPECT_EQ(RunLua<std::string>(std::string("local b = Zelkin.ByteBuffer() ") + build +
                                      " return hex(b:ToBytes(false))"),
                  bytes)
            << build;
    }
}

TEST_F(MessageBuffer, EachCallGivesThePartsOnceAndAResendKeepsTheFirstChecksum) {
    ByteBuffer buffer;
    buffer.SetPackHead(1, 7, 0, "ab");
    const std::vector<uint8_t> first = buffer.ToBytes(false);
    // Asking twice must not join the parts twice or add the old checksum into the new one.
    EXPECT_EQ(buffer.ToBytes(false), first);

    buffer.WriteByte(3);
    buffer.Close();
    EXPECT_THAT(ErrorOf([&] { buffer.ToBytes(false); }), HasSubstr("closed"));
    // Only a call with true still works after Close. The added byte 3 goes out, but the checksum
    // stays at 0xCD; working it out again would give 0xD0.
    EXPECT_EQ(HexOf(buffer.ToBytes(true)), HexOf(first) + "03");

    // Over received bytes, whether held in a vector or in one block with the buffer: those first, then the parts, each
    // time once. Reading starts at the position.
    const std::vector<uint8_t> bytes = BytesOf("ahi");
    for (const Ref<ByteBuffer>& received : {New<ByteBuffer>(bytes, 1), ByteBuffer::Received(bytes, 1)}) {
        // Position 1 skips the "a" for reading only: ToBytes still gives all the received bytes.
        // It does not move the position either, so the next read gives "i".
        EXPECT_EQ(received->ReadByte(), 'h');
        received->WriteByte('!');
        EXPECT_EQ(ViewOf(received->ToBytes(false)), "ahi!");
        EXPECT_EQ(ViewOf(received->ToBytes(false)), "ahi!");
        EXPECT_EQ(received->ReadByte(), 'i');
        EXPECT_THAT(ErrorOf([&] { received->ReadByte(); }), HasSubstr("end of data"));
        received->Close();
        EXPECT_EQ(received->RemainingBytes(), 0);
        // Close drops the received bytes but keeps the written parts, so only "!" is left to
        // resend.
        EXPECT_EQ(ViewOf(received->ToBytes(true)), "!");
    }
}

// Received buffers of every size, freed on this thread or another, leave their blocks to the next ones: each of those
// reads its own bytes, however long, and none overwrites another.
TEST_F(MessageBuffer, ReceivedBuffersReadTheirOwnBytesInTheBlocksOfFreedOnes) {
    std::vector<std::string> messages;
    std::vector<size_t> sizes{3000, 70000};
    // With the closing "#" the lengths run from 1 to 1296 in steps of 5, plus 3001 and 70001. Each
    // length comes once filled with "a" and once with "b", so bytes from a neighbour of the same
    // size would show.
    for (size_t size = 0; size < 1300; size += 5) sizes.push_back(size);
    for (const size_t size : sizes) {
        for (char fill : {'a', 'b'}) messages.push_back(std::string(size, fill) + "#");
    }
    const auto makeAll = [&] {
        std::vector<Ref<ByteBuffer>> made;
        // The vector is a temporary that is gone after this statement, so the buffer must hold its
        // own copy.
        for (const std::string& message : messages) made.push_back(ByteBuffer::Received(BytesOf(message), 0));
        return made;
    };
    // Both sets are alive together before either is freed, so they share no block. The thread is
    // joined before new buffers are made.
    std::vector<Ref<ByteBuffer>> freedHere = makeAll(), freedElsewhere = makeAll();
    freedHere.clear();
    std::thread([&] { freedElsewhere.clear(); }).join();
    for (int round = 0; round < 2; ++round) {
        // Turning the order round asks for the sizes in another sequence than they were freed in.
        // The second round also reuses the blocks of the first, whose buffers end with the loop
        // body. Contents are compared only once all buffers exist, so a late overwrite is seen.
        std::reverse(messages.begin(), messages.end());
        const std::vector<Ref<ByteBuffer>> made = makeAll();
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->RemainingBytes(), messages[i].size()) << i;
            EXPECT_EQ(ViewOf(made[i]->ToBytes(false)), messages[i]) << i;
        }
    }
}

TEST_F(MessageBuffer, ReadsEveryTypeBackAndRaisesScriptErrorsPastTheEnd) {
    // Bytes and shorts read back unsigned, ints and longs signed. At the end of the data
    // ReadStringPure gives "{}" where ReadInt raises an error. A buffer that never had data raises
    // a different error from one read to its end. The limit for a length of two bytes is 65535:
    // that many pass, and one more raises an error.
    RunLua(R"(
        local w = Zelkin.ByteBuffer()
        w:WriteByte(200) w:WriteShort(65535) w:WriteInt(-7) w:WriteLong(-2) w:WriteFloat(0.25) w:WriteDouble(1e300)
        w:WriteString('text') w:WriteStringPure('{"a":1}')
        local r = Zelkin.ByteBuffer(w:ToBytes(false))
        expect(r:ReadByte(), 200) expect(r:ReadShort(), 65535) expect(r:ReadInt(), -7)
        expect(tostring(r:ReadLong()), '-2') expect(r:ReadFloat(), 0.25) expect(r:ReadDouble(), 1e300)
        expect(r:ReadString(), 'text') expect(r:ReadStringPure(), '{"a":1}')
        expect(r:ReadStringPure(), '{}')
        raises('end of data', r.ReadInt, r)

        -- A peer's 32-bit lengths take only what is there, reversed.
        r = Zelkin.ByteBuffer('\0\0\0\3abc\255\255\255\255xy')
        expect(r:ReadBuffer(), 'cba') expect(r:ReadBuffer(), 'yx')
        r = Zelkin.ByteBuffer('\0\9ab')
        expect(r:ReadString(), 'ab')

        r:Close()
        raises('closed', r.ReadByte, r)
        raises('nothing to read', Zelkin.ByteBuffer().ReadByte, Zelkin.ByteBuffer())
        raises('closed', r.ToBytes, r, false)
        raises('longer than', Zelkin.ByteBuffer().WriteString, Zelkin.ByteBuffer(), string.rep('x', 65536))
        raises('longer than', Zelkin.ByteBuffer().WriteBytes, Zelkin.ByteBuffer(), string.rep('x', 65536))
        raises('longer than', Zelkin.ByteBuffer().SetPackHead, Zelkin.ByteBuffer(), 1, 1, 0, string.rep('x', 65536))
        Zelkin.ByteBuffer():WriteString(string.rep('x', 65535)))");
}

TEST_F(MessageBuffer, BadCompressedTextIsLoggedAndGivesWhatCameBefore) {
    // These are the bytes for "abc" without the four checksum bytes that end a zlib stream. The
    // length of 7 is spelled out because the last byte is zero, and a view made from the bare
    // literal would stop before it.
    std::vector<uint8_t> truncated = BytesOf(std::string_view("\x78\x9c\x4b\x4c\x4a\x06\x00", 7));
    EXPECT_EQ(ByteBuffer(truncated).ReadStringPure(), "abc");
    EXPECT_EQ(ByteBuffer(BytesOf("\x78\x9cgarbage")).ReadStringPure(), "");
    // The two reads log one error between them. Its 9 equals the size of the second text, two
    // header bytes and seven letters.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("9 ========= ")));
}

TEST(SocialCipher, MatchesThePeersAndIsItsOwnInverse) {
    const std::string key = "K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3";
    // The fixed seed gives the same bytes on every run. At 700 bytes the text also takes the
    // cipher's index past 256, where it wraps.
    std::minstd_rand random(3);
    std::string plain(700, '\0');
    for (char& byte : plain) byte = static_cast<char>(random());
    std::vector<uint8_t> bytes = BytesOf(plain);
    const std::u16string key16(key.begin(), key.end());
    // The last argument is the key length in bits, 32 * 8 = 256 here. Each call starts afresh from
    // the key, so the second call makes the same stream and its XOR restores the text.
    RC4::DealWithData(bytes, key16, key16.size() * 8);
    EXPECT_TRUE(ViewOf(bytes) == SocialCiphered(plain, key));
    RC4::DealWithData(bytes, key16, key16.size() * 8);
    EXPECT_TRUE(ViewOf(bytes) == plain);

    // A key of other than a multiple of 8 characters leaves the identity; so does an empty one.
    for (const std::u16string_view weak : {u"abc", u""}) {
        // Zeros come out as the key stream itself. From the identity table, i = 1 and j = 1 give
        // S[2] = 2. Then j = 3 swaps 2 and 3 and gives S[5] = 5, j = 5 gives S[7] = 7, and j = 9
        // gives S[13] = 0x0D.
        std::vector<uint8_t> zeros(4, 0);
        RC4::DealWithData(zeros, weak, weak.size() * 8);
        EXPECT_EQ(HexOf(zeros), "0205070d");
    }
    // Only each character's low byte counts.
    std::vector<uint8_t> wide = BytesOf(plain), narrow = wide;
    // The low byte of U+0141 is 0x41, the letter "A", so both keys come to the same eight bytes.
    RC4::DealWithData(wide, u"\u0141bcdefgh", 64);
    RC4::DealWithData(narrow, u"Abcdefgh", 64);
    EXPECT_EQ(wide, narrow);
}

}  // namespace
}  // namespace Testing
