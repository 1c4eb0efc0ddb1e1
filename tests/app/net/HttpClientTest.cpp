/*
 * Drives the client's HTTP functions from Lua against listeners, an nginx and a hostile server on
 * this machine. A script starts a request with the callback report, the test runs frames until the
 * connection arrives, plays the server by hand, and reads the callback's arguments back as one
 * text line. HttpTools holds the script side and the queue of reports; ThreadedHttpClient adds the
 * listening server. The same thread drives both the frames and the server, so waiting is done with
 * FramesUntil rather than by blocking before a request has come. Further tests cover certificates,
 * url stamps and the cache file on disk.
 */
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <csignal>
#include <deque>

#include "app/net/QvCertificateHandler.h"
#include "app/net/QvWebManager.h"
#include "core/AppVariant.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/scene/Time.h"
#include "tests/support/ClientTest.h"
#include "tests/support/HostileServer.h"
#include "tests/support/Nginx.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Morvane;
using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::StartsWith;

// Scripts pass `report` as their callback, which notes its arguments as one line.
class HttpTools : public ClientTest {
protected:
    void SetUp() override {
        // The clock is set before Start() so that the first stamp in a url is known,
        // ots=1700000000. It moves on from there, which the retry test relies on.
        settings.wallClock = std::chrono::system_clock::from_time_t(1'700'000'000);
        Start();
        Lua().Publish("folder", folder.Path());
        Lua().Publish("note", Callback<void(Variadic)>([this](const Variadic& arguments) { Note(arguments); }));
        RunLua("Web, Http = Morvane.QvWebManager, Morvane.QvHttpBase; function report(...) note(...) end");
    }

    // Bytes are put in angle brackets, so an empty text and empty bytes stay distinct: a url, 0,
    // "" and the bytes "3456" become "url|0||<3456>". A null reads "nil".
    void Note(const Variadic& arguments) {
        std::vector<std::string> texts;
        for (const Value& argument : arguments) {
            const Bytes bytes = argument.Is<Bytes>() ? argument.As<Bytes>() : nullptr;
            texts.push_back(bytes               ? fmt::format("<{}>", ViewOf(*bytes))
                            : argument.IsNull() ? "nil"
                                                : argument.ToText());
        }
        reports.push_back(fmt::format("{}", fmt::join(texts, "|")));
    }

    // Takes the oldest report out of the queue, so a later check of reports sees just what came
    // after it.
    std::string NextReport() {
        FramesUntil([&] { return !reports.empty(); });
        std::string first = reports.front();
        reports.pop_front();
        return first;
    }

    std::deque<std::string> reports;
};

class ThreadedHttpClient : public HttpTools {
protected:
    void SetUp() override {
        // Must come first: it starts the host and defines Web, which the script below uses. The
        // WebLoader's short default timeout is checked and then raised, so that a slow machine
        // doesn't turn an ordinary answer into a timeout.
        HttpTools::SetUp();
        Lua().Publish("url", url);
        RunLua(R"(expect(Web.WebLoader.HttpRequestTimeout, 2) expect(Web.UpdateLoader.HttpRequestTimeout, 60)
                  Web.WebLoader.HttpRequestTimeout = 60)");
    }

    Socket Accept() {
        // The client's requests need frames to get going, so frames run until a connection is
        // waiting; accepting straight away could block the thread that runs them.
        FramesUntil([&] { return server.HasInput(); });
        return server.Accept();
    }

    // Answers the next request, and gives it.
    std::string Serve(const std::string& status, std::string_view body = "") {
        const Socket peer = Accept();
        std::string request = peer.ReceiveHttpRequest();
        // The head states the body's exact size, which lets the client recognise the end of the
        // answer. The peer is local, so the connection ends when this returns.
        peer.SendHttpHead(status, body.size());
        peer.Send(body);
        return request;
    }

    // Declared before url, because members are initialised in the order of their declaration and
    // url asks the server for its address.
    Listener server;
    const std::string url = server.Url();
};

TEST_F(ThreadedHttpClient, GetsTextsFilesAndRangesFromARealServerOverTls) {
    folder.Write("www/file", "0123456789");
    const Nginx nginx(folder);
    // The authority that signed the nginx certificate must be trusted before the first https
    // request, or the requests below would fail in the handshake.
    TrustStore::Current().file = nginx.authority;
    const std::string file = nginx.trusted.Url("https") + "/file";
    Lua().Publish("file", file);

    RunLua("Http.IsCustomCertificate = true; Web.HttpGetUrl(file, true, report)");
    EXPECT_EQ(NextReport(), file + "|0|0123456789");
    // Without this the download would report its progress in each frame, and NextReport() could
    // return such a line instead of the result.
    RunLua("Web.UpdateLoader.HttpNeedProgress = false; Web.HttpDownFile(file, false, report)");
    EXPECT_EQ(NextReport(), file + "|0||1|<0123456789>");
    // Offset 3 and length 4 ask for bytes 3 to 6, which are "3456" in this file.
    RunLua("Web.UpdateDownStream(file, 3, 4, 60, report)");
    EXPECT_EQ(NextReport(), file + "|0||<3456>");
    // WWWLoadFile reports before it returns, so reports is checked without running a frame.
    RunLua("Http.WWWLoadFile(file, report)");
    EXPECT_THAT(reports, ElementsAre(file + "|0|0123456789|<0123456789>"));
}

TEST_F(ThreadedHttpClient, TheCustomCertificateHandlerHoldsToTheStandardRules) {
    const Nginx nginx(folder);
    // Builds the chain in the order of the names, the server's own certificate first and then the
    // ones that lead to the authority. The PEM files are converted to DER, the form the chain
    // takes. "trusted" fails without "middle", because nothing then links it to the authority.
    const auto accepts = [&](const std::string& host, const std::vector<std::string>& names) {
        ServerIdentity server{.host = host, .trustStore = {nginx.authority}};
        for (const std::string& name : names) {
            server.chain.push_back(*NewBytes(Shell("openssl x509 -outform der -in " + folder / name + ".pem").output));
        }
        return New<QvCertificateHandler>()->Accepts(server);
    };
    EXPECT_TRUE(accepts("localhost", {"trusted", "middle"}));
    EXPECT_FALSE(accepts("localhost", {"trusted"}));
    EXPECT_FALSE(accepts("localhost", {"wrongName"}));
    EXPECT_FALSE(accepts("127.0.0.1", {"selfSigned"}));

    // A request gets the handler just when the setting is on and the url is https. Bytes that are
    // no certificate make the handler answer false rather than raise.
    RunLua(R"(
        local function handlerFor(url)
            local request = Orvid.WebRequest.Get(url)
            Http.CheckCustomCertificate(request)
            return request.certificateHandler
        end
        expect(handlerFor('https://a.test'), nil)
        Http.IsCustomCertificate = true
        expect(handlerFor('http://a.test'), nil)
        expect(handlerFor('https://a.test'):ValidateCertificate('no certificate'), false))");
}

TEST_F(ThreadedHttpClient, AFailureIsTriedAgainAfterAPauseAndThenReportedOnce) {
    RunLua("Web.HttpGetUrl(url .. '/a', true, report)");
    // The stamp is made afresh for each attempt: the second request carries a later ots than the
    // first.
    EXPECT_THAT(Serve("404 Not Found"), StartsWith("GET /a?ots=1700000000 "));
    const double firstFailure = Time::Now();
    EXPECT_THAT(Serve("503 Busy"), AllOf(StartsWith("GET /a?ots=17"), testing::Not(HasSubstr("=1700000000"))));
    const double secondFailure = Time::Now();
    EXPECT_GE(secondFailure - firstFailure, 1);

    // The report waits out the pause as well, even though no further attempt follows. It gives the
    // last failure, 503, and the url without its stamp.
    EXPECT_EQ(NextReport(), url + "/a|-1|HTTP/1.1 503 Busy");
    EXPECT_GE(Time::Now() - secondFailure, 1);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("HTTP/1.1 404 Not Found | cs_retry=0/2 | " + url + "/a",
                                                        "HTTP/1.1 503 Busy | cs_retry=1/2 | " + url + "/a"));
    // Leaves time for a second report or a further attempt, neither of which may come.
    Frames(100);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ThreadedHttpClient, AFormPostRepeatsItsQueryAsTheBodyAndIsRetried) {
    RunLua("Web.HttpPostUrl(url .. '/p?a=1&b=x%20y=z&flag&', true, report)");
    // The body is built from the query's pairs. In "b=x%20y=z" the value ends at the second "=",
    // and its percent sign is escaped again, giving x%2520y. "flag" becomes "flag=", and the empty
    // piece after the last "&" is dropped. The url itself keeps that "&", hence "&&ots=".
    EXPECT_THAT(Serve("500 Oops"), AllOf(StartsWith("POST /p?a=1&b=x%20y=z&flag&&ots=1700000000 "),
                                         HasSubstr("Content-Type: application/x-www-form-urlencoded\r\n"),
                                         EndsWith("\r\n\r\na=1&b=x%2520y&flag=")));
    Serve("200 OK", "done");
    EXPECT_THAT(NextReport(), EndsWith("flag&|0|done"));

    // With false as the second argument the url gets no stamp. Without a query the body is empty,
    // but its length of 0 is still sent.
    RunLua("Web.HttpPostUrl(url .. '/p', false, report)");
    EXPECT_THAT(Serve("200 OK"), AllOf(StartsWith("POST /p "), HasSubstr("Content-Length: 0\r\n")));
}

TEST_F(ThreadedHttpClient, ARawPostSendsItsHeadersInOrderAndIsNotRetried) {
    // Adding Zulu a second time replaces its value and keeps its first place, so it is sent before
    // Alpha. A header put straight into the dictionary follows in its order of insertion.
    RunLua(R"(local header = Morvane.HttpHeaderData()
              header:AddHeader('Zulu', 'replaced') header:AddHeader('Alpha', '2') header:AddHeader('Zulu', '1')
              header:GetHeaderDic()['Mike'] = '3'
              Web.HttpSignPost(url, '{"é":1}', header, report))");
    EXPECT_THAT(Serve("403 Forbidden"),
                AllOf(HasSubstr("Zulu: 1\r\nAlpha: 2\r\nMike: 3\r\n"), EndsWith("\r\n\r\n{\"é\":1}")));
    EXPECT_EQ(NextReport(), url + "|-1|HTTP/1.1 403 Forbidden");
    // Failed attempts of a retried request log a warning with the retry count; a raw post reports
    // its first failure and logs none.
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(ThreadedHttpClient, ADownloadReportsItsProgressInEveryFrame) {
    RunLua("Web.HttpDownFile(url, false, report)");
    EXPECT_THAT(reports, IsEmpty());
    Frames(3);
    // Code 11 marks a download that is still running. Nobody has answered yet, so three frames
    // give three equal lines with progress 0.
    EXPECT_EQ(std::exchange(reports, {}), std::deque(3, url + "|11||0|nil"));

    const Socket peer = Accept();
    peer.ReceiveHttpRequest();
    peer.SendHttpHead("200 OK", 4);
    peer.Send("a");
    // The exchange above has emptied the queue, so its size is checked before back() is read. One
    // of four bytes has come, hence 0.25.
    FramesUntil([&] { return reports.size() > 0 && reports.back() == url + "|11||0.25|nil"; });
    peer.Send("bcd");
    FramesUntil([&] { return reports.back() == url + "|0||1|<abcd>"; });
}

TEST_F(ThreadedHttpClient, EndlessLyingAndSlowAnswersAreReportedAsFailuresAndTheClientGoesOn) {
    const HostileServer hostile;
    Lua().Publish("hostile", hostile.Url(""));
    // One attempt, no progress lines and a short timeout make the first report the final one and
    // keep the slow case brief. Both loaders are set, because the requests below are divided
    // between them.
    RunLua(R"(Orvid.WebRequest.bodyLimit = 1048576
              for _, loader in ipairs { Web.WebLoader, Web.UpdateLoader } do
                  loader.HttpRetryCountMax, loader.HttpNeedProgress, loader.HttpRequestTimeout = 1, false, 1
              end
              Web.HttpGetUrl(hostile .. "/endless", false, report))");
    EXPECT_THAT(NextReport(), HasSubstr("/endless|-1|the body from 127.0.0.1 is larger than the limit of 1048576"));
    RunLua("Web.HttpDownFile(hostile .. '/overflow', false, report)");
    EXPECT_THAT(NextReport(), HasSubstr("/overflow|-1|the answer from 127.0.0.1 has the unreadable Content-Length"));
    RunLua("Web.UpdateDownStream(hostile .. '/lying', 0, 10, 1, report)");
    EXPECT_THAT(NextReport(), HasSubstr("/lying|-1|transfer closed with 1048571 bytes remaining"));
    RunLua("Web.HttpGetUrl(hostile .. '/slow', false, report)");
    EXPECT_THAT(NextReport(), EndsWith("/slow|-1|Request timeout"));
    // An ordinary request after the four failures shows that none of them has blocked the client.
    RunLua("Web.HttpGetUrl(hostile .. '/fine', false, report)");
    EXPECT_THAT(NextReport(), EndsWith("/fine|0|fine"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("larger than the limit of 1048576 bytes | " + hostile.Url("/endless"))));
}

TEST_F(ThreadedHttpClient, AServerThatIgnoresTheRangeStillGivesOnlyThoseBytes) {
    // With a second attempt allowed, the case that fails would connect again and get no answer
    // here.
    RunLua("Web.UpdateLoader.HttpRetryCountMax = 1");
    // The server sends the whole file with 200, and the client cuts the part out itself. Offset 8
    // with length 50 asks for bytes 8 to 57 and gets the two that exist. Offset 10 lies just past
    // the end and is a failure, not an empty part.
    const std::tuple<int, int, std::string> cases[] = {
        {3, 4, "|0||<3456>"},
        {8, 50, "|0||<89>"},
        {10, 1, "|-1|a file of 10 bytes has no offset 10|nil"},
    };
    for (const auto& [offset, length, expected] : cases) {
        RunLua(fmt::format("Web.UpdateDownStream(url, {}, {}, 60, report)", offset, length));
        EXPECT_THAT(Serve("200 OK", "0123456789"),
                    AllOf(StartsWith("GET /?ots="),
                          HasSubstr(fmt::format("Range: bytes={}-{}\r\n", offset, offset + length - 1))));
        EXPECT_EQ(NextReport(), url + expected);
    }
}

TEST_F(ThreadedHttpClient, NoCallbackComesForABadUrlAStoppedTaskOrWithoutAManager) {
    // The bad url is logged and opens no connection, so the one accepted below belongs to the
    // second request.
    RunLua("Web.HttpGetUrl('no url', false, report) Web.HttpGetUrl(url, false, report)");
    const Socket peer = Accept();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("invalid URL")));
    peer.ReceiveHttpRequest();

    // Disposing of the manager has to close the connection of the request in flight. Later calls
    // find no instance and do nothing, not even report a failure; the frames that follow give a
    // late callback time to show up.
    QvWebManager::Instance()->OnDispose();
    EXPECT_TRUE(peer.IsClosedByPeer());
    RunLua("expect(Web.Instance, nil) Web.HttpDownFile(url, false, report)");
    Frames(200);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(HttpTools, LoadsPackageEntriesAndPlainPaths) {
    folder.Write("package.zip", BuildZip({{"assets/a", "packed"}}, Compression::Deflate));
    folder.Write("100%41", "plain");
    // The first two loads report before they return, the coroutine in a later frame; that is why
    // exactly two reports are there at the first check. The file name "100%41" shows that a plain
    // path isn't percent-decoded: it would otherwise become "100A".
    RunLua(R"(Http.WWWLoadFile('jar:file://' .. folder .. '/package.zip!/assets/a', report)
              Http.WWWLoadFile(folder .. '/missing', report)
              Http.StartWebCoroutine(Http.WWWLoadFileAsync(folder .. '/100%41', report)))");
    EXPECT_THAT(std::exchange(reports, {}), ElementsAre(EndsWith("!/assets/a|0|packed|<packed>"),
                                                        ContainsRegex(R"(missing\|-1\|cannot .*\|nil$)")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing")));
    // The report begins with the path, so the rest of the expected line is simply part of what is
    // joined to the folder.
    EXPECT_EQ(NextReport(), folder / "100%41|0|plain|<plain>");
}

TEST_F(HttpTools, StampsUrlsNamesCacheFilesAndMergesFragments) {
    EXPECT_EQ(QvHttpBase::FixUrlTimestamp("http://a/b"), "http://a/b?ots=1700000000");
    EXPECT_EQ(QvHttpBase::FixUrlTimestamp("http://a/b?c=1"), "http://a/b?c=1&ots=1700000000");
    // The text "ots=" inside "slots=" counts as a stamp that is already there, so the url stays as
    // it is.
    EXPECT_EQ(QvHttpBase::FixUrlTimestamp("http://a/b?slots=1"), "http://a/b?slots=1");
    EXPECT_EQ(QvHttpBase::UrlToCacheFilePath("http://a/b/pack.1.zip"),
              AppVariant::AppUpdateCachePath() + "pack.1.cache");

    const Bytes one = NewBytes("one");
    EXPECT_FALSE(QvHttpBase::MergeHttpStreamFrag(NewArray<Bytes>()));
    // A single fragment is handed back as the same object, without a copy. No fragments give null.
    EXPECT_EQ(QvHttpBase::MergeHttpStreamFrag(NewArray<Bytes>({one})).Get(), one.Get());
    EXPECT_EQ(ViewOf(*QvHttpBase::MergeHttpStreamFrag(NewArray<Bytes>({one, NewBytes("two")}))), "onetwo");
}

TEST_F(HttpTools, ACacheFileHoldsOnlyWholeWrites) {
    const std::string path = folder.Write("a.cache", "stale");
    // The number passed in is the count of writes so far: 0 starts the file anew and removes
    // "stale", while a higher one appends. A call that writes returns the number plus one, however
    // many fragments it got, and one without fragments returns it unchanged.
    RunLua(R"(path = folder .. '/a.cache'
              expect(Http.SaveHttpCacheFile(path, {}, 0), 0)
              expect(Http.SaveHttpCacheFile(path, {'ab', 'c'}, 0), 1)
              expect(Http.SaveHttpCacheFile(path, {'d'}, 1), 2)
              raises('cannot begin', Http.SaveHttpCacheFile, path .. '/below', {'x'}, 0))");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("below")));

    // As on a disk that fills up in the middle of the append.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The file holds 4 bytes and the append brings 6, so a limit of 6 lets two through before the
    // write fails. The hard limit stays as it was, so that the soft one can be raised again.
    const rlimit tight{6, usual.rlim_max};
    // Exceeding the limit raises SIGXFSZ, which would end the process by default; when it is
    // ignored, the write returns an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    int count = 2;
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string error =
        ErrorOf([&] { QvHttpBase::SaveHttpCacheFile(path, NewArray<Bytes>({NewBytes("efghij")}), count); });
    // The limit holds for the whole process, so it is lifted before the checks below write or read
    // anything.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_THAT(error, HasSubstr("cannot append"));
    // A failed append leaves both the count and the file as they were, including the two bytes
    // that had fitted.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ReadFile(path), "abcd");
}

}  // namespace
}  // namespace Testing
