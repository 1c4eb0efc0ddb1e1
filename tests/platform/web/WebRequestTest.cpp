/*
 * Runs web requests over real sockets against three kinds of peer: an Nginx that serves files, a
 * HostileServer with broken answers, and a Listener on which the test plays the server itself.
 * With the Listener the order matters: Send has to return first, since the test then accepts the
 * connection and reads the request on its own thread. The requests make progress without frames,
 * and Await runs frames until one is done. An answer that can't be completed is a ConnectionError,
 * while an HTTP error status is a ProtocolError.
 */
#include "platform/web/WebRequest.h"

#include "platform/base/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostileServer.h"
#include "tests/support/Nginx.h"

namespace Testing {
namespace {

using namespace Orvid;
using Result = WebRequest::Result;
using testing::AllOf;
using testing::Not;
using testing::StartsWith;

class ThreadedWebRequest : public EngineTest {
protected:
    // Blocks until the request has ended, so it doesn't suit the Listener, which needs the same
    // thread to answer.
    static Ref<WebRequest> Fetch(const std::string& url, Ref<CertificateHandler> handler = nullptr) {
        Ref<WebRequest> request = WebRequest::Get(url);
        request->certificateHandler = std::move(handler);
        request->SendAndWait();
        return request;
    }

    void Await(const Ref<WebRequest>& request) {
        FramesUntil([&] { return request->IsDone(); });
    }

    Listener server;
};

struct Distrustful : CertificateHandler {
    bool ValidateCertificate(const std::vector<uint8_t>&) override { return false; }
};

struct Gullible : CertificateHandler {
    bool ValidateCertificate(const std::vector<uint8_t>&) override { return true; }
};

TEST_F(ThreadedWebRequest, GetsFromARealServerWithoutFrames) {
    folder.Write("www/a b é.txt", "spaced");
    folder.Write("www/folder/index.html", "redirected");
    const Nginx nginx(folder);

    // The space and the accented letter are given unescaped, so the request has to escape them
    // itself.
    EXPECT_EQ(Fetch(nginx.plain.Url() + "/a b é.txt")->Text(), "spaced");
    // Nginx answers a directory without its final slash with a redirect, which must be followed to
    // reach index.html.
    EXPECT_EQ(Fetch(nginx.plain.Url() + "/folder")->Text(), "redirected");
    const Ref<WebRequest> missing = Fetch(nginx.plain.Url() + "/missing");
    EXPECT_EQ(missing->GetResult(), Result::ProtocolError);
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->ErrorText(), "HTTP/1.1 404 Not Found");
}

TEST_F(ThreadedWebRequest, OnlyATrustedCertificateForTheRightNamePassesWhateverAHandlerSays) {
    folder.Write("www/index.html", "secret");
    const Nginx nginx(folder);
    const std::string trusted = nginx.trusted.Url("https");
    // The authority isn't in the trust store yet, so even the good certificate fails.
    EXPECT_THAT(Fetch(trusted)->ErrorText(), HasSubstr("certificate"));

    // With the authority trusted, each later failure has a cause of its own. A handler can refuse
    // a certificate that passes but can't rescue one that fails.
    TrustStore::Current().file = nginx.authority;
    EXPECT_EQ(Fetch(trusted)->Text(), "secret");
    EXPECT_THAT(Fetch(trusted, New<Distrustful>())->ErrorText(), HasSubstr("refused"));
    EXPECT_THAT(Fetch(nginx.selfSigned.Url("https"), New<Gullible>())->ErrorText(), HasSubstr("self-signed"));
    EXPECT_THAT(Fetch(nginx.wrongName.Url("https"), New<Gullible>())->ErrorText(), HasSubstr("host name"));
}

TEST_F(ThreadedWebRequest, PostsARawBodyWithItsHeadersInOrderAndNoTypeOfItsOwn) {
    // The length of 3 is given because the literal would otherwise end at its zero byte.
    const std::string body = std::string("a\0b", 3) + std::string(2 << 20, 'x');
    const Ref<WebRequest> request = WebRequest::Post(server.Url() + "/sign", body);
    request->SetRequestHeader("Zulu", "replaced");
    request->SetRequestHeader("Alpha", "");
    // Names match regardless of case: the value is replaced, while the header keeps its first
    // spelling and its place before Alpha.
    request->SetRequestHeader("zulu", "1");
    request->Send();

    const std::string sent = server.Accept().ReceiveHttpRequest();
    EXPECT_TRUE(sent.ends_with("\r\n\r\n" + body));
    // The body is cut off first so that the searches see the headers alone. An Expect header would
    // ask for an interim answer, which this test never gives.
    EXPECT_THAT(sent.substr(0, sent.size() - body.size()),
                AllOf(StartsWith("POST /sign "), HasSubstr("Zulu: 1\r\nAlpha:\r\n"), Not(HasSubstr("Content-Type")),
                      Not(HasSubstr("Expect"))));
}

TEST_F(ThreadedWebRequest, AnAnswerThatIsCutShortOrLeadsToALocalFileFails) {
    const std::string secret = folder.Write("secret", "secret");
    // These are no answer at all, a body shorter than its announced length, chunks without the
    // closing one of size 0, and two redirects that leave HTTP. The secret file exists, so
    // following the first redirect would succeed and show its text.
    const std::string answers[] = {
        "",
        "HTTP/1.1 200 OK\r\nContent-Length: 9000000000000\r\n\r\nhalf",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n",
        "HTTP/1.1 302 Found\r\nLocation: file://" + secret + "\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 302 Found\r\nLocation: jar:file://" + secret + "!/a\r\nContent-Length: 0\r\n\r\n",
    };
    for (const std::string& answer : answers) {
        const Ref<WebRequest> request = WebRequest::Get(server.Url())->Send();
        Socket peer = server.Accept();
        // The request is read before closing, as a close with unread data can reset the connection
        // and lose the answer.
        peer.ReceiveHttpRequest();
        peer.Send(answer);
        peer.Close();
        Await(request);
        EXPECT_EQ(request->GetResult(), Result::ConnectionError) << answer;
        // The half that did arrive must not be handed out as if it were the whole text.
        EXPECT_EQ(request->Text(), "") << answer;
    }
}

// Whatever a server sends, the request ends within its limits, and the next one still works.
TEST_F(ThreadedWebRequest, EndlessLyingAndSlowBodiesFailWithinTheirLimits) {
    const HostileServer hostile;
    // 1 << 20 is the 1048576 named in the messages below.
    WebRequest::bodyLimit = 1 << 20;
    // The overflowing length has 20 digits and is more than 64 bits can hold; "12abc" must not
    // pass as 12.
    const std::pair<const char*, const char*> cases[] = {
        {"/endless", "larger than the limit of 1048576 bytes"},
        {"/large", "larger than the limit of 1048576 bytes"},
        {"/lying", "1048571 bytes remaining"},
        {"/overflow", "unreadable Content-Length \"99999999999999999999\""},
        {"/unreadable", "unreadable Content-Length \"12abc\""},
        {"/slow", "Request timeout"},
    };
    for (const auto& [path, error] : cases) {
        const Ref<WebRequest> request = WebRequest::Get(hostile.Url(path));
        request->timeout = 1;
        request->SendAndWait();
        EXPECT_EQ(request->GetResult(), Result::ConnectionError) << path;
        EXPECT_THAT(request->ErrorText(), HasSubstr(error)) << path;
        EXPECT_EQ(request->Data()->size(), 0u) << path;
    }
    // Passing the limit is also logged as an error, while the other failures show in the request
    // alone.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/endless"), HasSubstr("/large")));
    EXPECT_EQ(Fetch(hostile.Url("/fine"))->Text(), "fine");
}

TEST_F(ThreadedWebRequest, ADownloadToAFileStreamsPastTheLimitAndLeavesNothingWhenItFails) {
    const HostileServer hostile;
    // The same large body broke a limit of 1 << 20 above, so success with this smaller one shows
    // that streaming to a file isn't bound by it.
    WebRequest::bodyLimit = 1 << 10;
    const auto download = [&](const char* path, const std::string& file) {
        const Ref<WebRequest> request = WebRequest::Get(hostile.Url(path));
        request->downloadFile = file;
        request->SendAndWait();
        return request;
    };
    const std::string large = folder / "down/large.bin";
    EXPECT_TRUE(download("/large", large)->IsSuccess());
    EXPECT_EQ(ReadFile(large), std::string(HostileServer::LargeSize, 'x'));
    // The bytes went to the file, so Data stays empty. Writing the same target again still leaves
    // one file for the count below.
    EXPECT_EQ(download("/large", large)->Data()->size(), 0u);

    for (const char* path : {"/lying", "/overflow"}) {
        // One body breaks off early and the other has an unreadable length. Neither may leave a
        // partial file, so large.bin remains alone in the directory.
        EXPECT_EQ(download(path, folder / "down/lying.bin")->GetResult(), Result::ConnectionError) << path;
    }
    const std::filesystem::directory_iterator files(folder / "down");
    EXPECT_EQ(std::distance(begin(files), end(files)), 1);
}

TEST_F(ThreadedWebRequest, ASilentServerTimesOut) {
    // Nobody accepts here: the system completes the connection for the listening socket, and the
    // request then waits for an answer that never comes.
    const Ref<WebRequest> request = WebRequest::Get(server.Url());
    request->timeout = 1;
    request->SendAndWait();
    EXPECT_EQ(request->ErrorText(), "Request timeout");
}

TEST_F(ThreadedWebRequest, AbortingAndClosingTheEngineHangUp) {
    const Ref<WebRequest> aborted = WebRequest::Get(server.Url())->Send();
    const Socket first = server.Accept();
    // Reading the request first makes sure that it is under way before it is aborted.
    first.ReceiveHttpRequest();
    aborted->Abort();
    EXPECT_EQ(aborted->ErrorText(), "Request aborted");
    EXPECT_TRUE(first.IsClosedByPeer());

    // No reference is kept, so the engine has to hold on to the request by itself and hang up when
    // it closes.
    WebRequest::Get(server.Url())->Send();
    const Socket second = server.Accept();
    second.ReceiveHttpRequest();
    Close();
    EXPECT_TRUE(second.IsClosedByPeer());
}

}  // namespace
}  // namespace Testing
