/*
 * Pins down the byte layout that the stream classes write and read, in memory and in a file, along
 * with the big-endian conversions. Expected bytes are spelled in hex, and ReaderOf turns such a
 * text into a reader. The in-memory and file streams share the string record but differ in how
 * they decode characters and treat a short read, which is why they are tested apart.
 */
#include "core/Hex.h"
#include "core/QvEndianConvert.h"
#include "core/QvStreamFile.h"
#include "core/QvStreamReader.h"
#include "core/QvStreamWriter.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;

using CoreStreams = EngineTest;

QvStreamReader ReaderOf(std::string_view hex) {
    return QvStreamReader(NewBytes(FromHex(hex)));
}

// A string is a little-endian length that counts the closing zero, the bytes, the zero, then 0x11
// up to a multiple of four. An empty string is a bare zero length. With one byte before it, "a"
// ends at 7 and takes one filler byte; counted from its own start it would take two.
TEST_F(CoreStreams, StringsArePaddedToTheAbsolutePosition) {
    const std::tuple<int, std::string, std::string> cases[] = {
        {0, "", "00000000"},
        {1, "", "ff00000000"},
        {0, "ab", "0300000061620011"},
        {0, "abc", "0400000061626300"},
        {0, "abcd", "050000006162636400111111"},
        {1, "a", "ff02000000610011"},
        {0, "é", "03000000c3a90011"},
    };
    for (const auto& [before, text, hex] : cases) {
        QvStreamWriter writer;
        if (before) writer.WriteByte(0xFF);
        writer.WriteString(text);
        EXPECT_EQ(ToHex(ViewOf(*writer.StreamToBytes())), hex);

        QvStreamReader reader = ReaderOf(hex);
        reader.SeekToBegin(before);
        EXPECT_EQ(reader.ReadString(), text);
        // Nothing left over shows that the reader skips the filler too.
        EXPECT_EQ(reader.GetLeftReadLength(), 0);
    }
}

TEST_F(CoreStreams, TruncatedDataAndAbsurdLengthsAreErrors) {
    // The cases are no length, a cut length, a huge length, a missing closing zero, and a complete
    // text that lacks its one filler byte.
    for (const char* hex : {"", "030000", "ffffff7f61626300", "030000006162", "03000000616200"}) {
        EXPECT_THAT(ErrorOf([&] { ReaderOf(hex).ReadString(); }), HasSubstr("end of the data")) << hex;
    }
    // These bytes are -5, and a negative length reads as an empty string.
    EXPECT_EQ(ReaderOf("fbffffff").ReadString(), "");
    EXPECT_EQ(ReaderOf("02000000ff001111").ReadString(), "\uFFFD");
    // A count beyond the end is cut to what is left, but a negative one is an error.
    EXPECT_EQ(ReaderOf("0102").ReadBytes(INT32_MAX)->size(), 2u);
    EXPECT_THROW(ReaderOf("0102").ReadBytes(-1), Error);
    EXPECT_THROW(ReaderOf("0102").ReadChars(-1), Error);

    QvStreamWriter writer;
    EXPECT_THROW(writer.SeekToEnd(-1), Error);
    EXPECT_THROW(writer.SeekToEnd(INT64_MAX), Error);
    // Seeking this far is allowed and leaves the length at 0; it is the write there that fails.
    writer.SeekToBegin(INT32_MAX);
    EXPECT_THROW(writer.WriteByte(1), Error);
    EXPECT_EQ(writer.GetLength(), 0);
}

// WriteChar stores two bytes, while WriteChars stores one byte per character and turns é into '?',
// 0x3f.
TEST_F(CoreStreams, CharactersAreWrittenAsUnitsAndReadAsUtf8) {
    QvStreamWriter writer;
    writer.WriteChar(u'A');
    writer.WriteChars(NewArray<char16_t>({u'b', u'é'}));
    EXPECT_EQ(ToHex(ViewOf(*writer.StreamToBytes())), "4100623f");

    QvStreamReader reader = ReaderOf("41e4b8adf09f9880ff");
    EXPECT_EQ(reader.ReadChar(), u'A');
    EXPECT_EQ(reader.ReadChar(), u'中');
    EXPECT_THROW(reader.ReadChar(), Error) << "half of a pair";
    // The failed ReadChar did not move the position, so the whole pair is still there. The stray
    // 0xFF becomes U+FFFD, and three units come back although nine were asked for.
    EXPECT_THAT(*reader.ReadChars(9), ElementsAre(0xD83D, 0xDE00, 0xFFFD));
    EXPECT_THROW(reader.ReadChar(), Error);
}

TEST_F(CoreStreams, ScriptsKeepEveryBitAndShareTheArray) {
    // Eight bytes and four make 12; seeking 2 past the end and writing "z" gives 15, with zeros in
    // the gap. Reading from a writer gives nil and writing to a reader does nothing, even after
    // Dispose, which may be called twice.
    RunLua(R"(
        local writer = Morvane.QvStreamWriter()
        writer:WriteUInt64(0xFFFFFFFFFFFFFFFEULL)
        writer:WriteInt32(-2)
        writer:Seek(2, writer:IntToSeekOrigin(2))
        writer:WriteChars("z")
        raises("a text is needed", writer.WriteString, writer, nil)
        expect(writer:ReadString(), nil)

        local bytes = writer:StreamToBytes()
        local reader = Morvane.QvStreamReader(bytes)
        expect(reader:ReadUInt64(), 0xFFFFFFFFFFFFFFFEULL)
        expect(reader:ReadUInt32(), 4294967294)
        expect(Morvane.QvMd5.md5Format(reader:ReadToEnd()), "00007a")
        expect(reader:StreamToBytes().Length, 15)
        bytes:Clear()
        expect(reader:ReadToEnd().Length, 0)

        reader:Dispose()
        reader:Dispose()
        reader:WriteByte(1)
        raises("disposed", reader.GetLength, reader)
        raises("end of the data", reader.ReadByte, Morvane.QvStreamReader(nil))
    )");
}

TEST_F(CoreStreams, AFileHoldsTheSameRecordsAndEndsInZeros) {
    const std::string path = folder / "records";
    EXPECT_THROW(QvStreamFile(path, FileMode::Open, FileAccess::Read), Error);
    // Both writers are temporaries that end with their statement, before the file is opened again.
    QvStreamFile(path, FileMode::CreateNew, FileAccess::Write).WriteString("ab");
    QvStreamFile(path, FileMode::Append, FileAccess::Write).WriteBytes(NewBytes("\xE9\xE9z"));

    QvStreamFile file(path, FileMode::Open, FileAccess::Read);
    EXPECT_EQ(file.ReadString(), "ab");
    EXPECT_EQ(file.ReadChar(), u'é');
    // Two bytes remain, too few for an integer, and the failed read leaves them for ReadChars.
    // That call gives '?' for the byte that ReadChar took as é, and fills the missing third place
    // with 0.
    EXPECT_THROW(file.ReadInt32(), Error);
    EXPECT_THAT(*file.ReadChars(3), ElementsAre(u'?', u'z', 0));
    // Unlike the in-memory reader, the file does not cut an oversized count.
    EXPECT_THROW(file.ReadBytes(INT32_MAX), Error);
    EXPECT_THROW(file.WriteByte(1), Error);
}

TEST(CoreEndian, ReadsBigEndianWords) {
    int32_t number = 256;
    QvEndianConvert::ConvertToNumber(number);
    EXPECT_EQ(number, 65536);
    // 0xFFFF0102 as a signed number is 258 - 65536 = -65278.
    EXPECT_EQ(QvEndianConvert::ConvertInt32(std::vector<uint8_t>{0xFF, 0xFF, 1, 2}, 0), -65278);
    EXPECT_THROW(QvEndianConvert::ConvertInt32(std::vector<uint8_t>{0, 0, 1}, 0), Error);
}

}  // namespace
}  // namespace Testing
