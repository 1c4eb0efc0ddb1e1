/*
 * Reads local files and package entries through web requests, and checks that malformed URLs,
 * malformed headers and a second Send raise errors. Send returns at once, and the results are
 * there after the next frame.
 */
#include "platform/assets/ZipArchive.h"
#include "platform/web/Url.h"
#include "platform/web/WebRequest.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

using LocalRequest = EngineTest;

TEST_F(LocalRequest, ReadsFilesAndPackageEntriesInTheNextFrame) {
    // The percent sign must be escaped on the way to a URL, or %41 would be decoded to A and name
    // another file.
    const std::string file = folder.Write("50%41 more.txt", "\xEF\xBB\xBFplain");
    const std::string package = folder.Write("package.zip", BuildZip({{"assets/a", "packed"}}, Compression::Deflate));
    const Ref<WebRequest> plain = WebRequest::Get(Url::FromFilePath(file))->Send();
    const Ref<WebRequest> packed = WebRequest::Get("jar:file://" + package + "!/assets/a")->Send();
    const Ref<WebRequest> missing = WebRequest::Get("jar:file://" + package + "!/assets/b")->Send();
    EXPECT_FALSE(plain->IsDone());

    Frames();
    EXPECT_EQ(plain->Text(), "plain");
    // Text drops the byte order mark while Data keeps it: 3 + 5 bytes.
    EXPECT_EQ(plain->Data()->size(), 8u);
    EXPECT_EQ(packed->Text(), "packed");
    EXPECT_EQ(missing->GetResult(), WebRequest::Result::ConnectionError);
    EXPECT_THAT(missing->ErrorText(), HasSubstr("assets/b"));
}

TEST_F(LocalRequest, RefusesBadUrlsBadHeadersAndASecondSending) {
    // The raw string leaves \r\n and \0 for Lua to decode, so real line breaks and zero bytes
    // reach the engine. A line break let through would start a header of its own.
    RunLua(R"(
        for _, url in ipairs{'', 'no url', '/etc/passwd', 'http://', 'http://a/\r\nHost: b', 'http://a/\0b'} do
            raises('invalid URL', Orvid.WebRequest.Get, url)
        end
        local request = Orvid.WebRequest.Get('file:///nothing')
        for name, value in pairs{A = 'x\r\nB: y', B = 'x\n', C = 'x\0', ['D\r\nE'] = 'x', ['F:'] = 'x', [''] = 'x'} do
            raises('invalid request header', request.SetRequestHeader, request, name, value)
        end
        request:Send()
        raises('already', request.Send, request))");
}

}  // namespace
}  // namespace Testing
