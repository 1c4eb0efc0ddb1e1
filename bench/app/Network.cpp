// Receiving frames and downloading a file over loopback, against a plain socket loop and libcurl alone.
#include <curl/curl.h>

#include <thread>

#include "app/net/QvNetRet.h"
#include "app/net/QvSocket.h"
#include "app/net/TcpConnection.h"
#include "bench/Pair.h"
#include "platform/base/Console.h"
#include "platform/scene/Engine.h"
#include "platform/web/WebRequest.h"
#include "tests/support/Loopback.h"

namespace {

using namespace Morvane;
using Testing::Listener;
using Testing::Socket;

// 64 KiB and 64 MiB: the volume is 1024 small frames or a single large one.
constexpr size_t SmallFrame = 64 << 10, LargeFrame = 64 << 20, Volume = LargeFrame;
constexpr size_t FileSize = 16 << 20;

// The same volume of bodies, whatever their size.
std::string StreamOf(size_t frameSize) {
    const std::string frame = Testing::Framed(std::string(frameSize, 'x'));
    std::string stream;
    // Just the bodies count towards the volume, so the stream is longer than it by the framing of
    // each frame.
    for (size_t filled = 0; filled < Volume; filled += frameSize) stream += frame;
    return stream;
}

// Gets each reader where the receive queue would, and keeps the latest as that does for a script that keeps up.
class Receiver final : public QvSocket {
public:
    Receiver() : QvSocket(0) {}
    // Called here and not left to the base class, while the members that OnNetNotify uses still
    // exist.
    ~Receiver() override { Destroy(); }

    void OnNetNotify(int netRet, Ref<QvProtoBufReader> reader) override {
        // Other notifications, which carry no message, must not add to the count.
        if (netRet != QvNetRet::Message) return;
        latest = std::move(reader);
        // Wakes the waiting thread once, when the total is exact: 1024 bodies of 65536 bytes make
        // 67108864.
        if ((received += latest->GetLength()) == Volume) received.notify_one();
    }

    void AwaitVolume() {
        // The wait blocks just while the count still equals the value seen, so a frame that
        // arrives between the load and the wait is not missed.
        for (size_t seen = 0; (seen = received) != Volume;) received.wait(seen);
        // Nothing adds to the count at this point: the whole volume has arrived, and the next
        // sender starts in the next repetition.
        received = 0;
    }

private:
    Ref<QvProtoBufReader> latest;
    std::atomic<size_t> received = 0;
};

void ReceiveFrames(benchmark::State& state, size_t frameSize) {
    // Declared first and so destroyed last, after the receiver that runs within it.
    const Engine engine;
    const LogCapture quiet;
    const std::string stream = StreamOf(frameSize);
    const Listener server;
    const Ref<Receiver> receiver = New<Receiver>();
    receiver->Connect("127.0.0.1", server.Port(), QvSocket::DefaultTimeout);
    const Socket peer = server.Accept();
    for (auto _ : state) {
        // Sending needs its own thread, since the stream can exceed what the socket buffers hold.
        // The thread is joined at the end of each repetition.
        const std::jthread sender([&] { peer.Send(stream); });
        receiver->AwaitVolume();
    }
}

void ReceivePlainly(benchmark::State& state) {
    const std::string stream = StreamOf(SmallFrame);
    const Listener server;
    const Socket client = server.Connect(), peer = server.Accept();
    // As large as the client's own read buffer, so that both sides can take equally much in one
    // call.
    std::array<char, TcpConnection::MAX_BUFF_READ> buffer;
    for (auto _ : state) {
        const std::jthread sender([&] { peer.Send(stream); });
        for (ssize_t left = std::ssize(stream); left > 0;)
            left -= recv(client.Descriptor(), buffer.data(), buffer.size(), 0);
    }
}

void ReceiveSmallFrames(benchmark::State& state) {
    ReceiveFrames(state, SmallFrame);
}

void ReceiveLargeFrame(benchmark::State& state) {
    ReceiveFrames(state, LargeFrame);
}

void Download(benchmark::State& state, size_t (*fetch)(const std::string& url)) {
    const Engine engine;
    const std::string file(FileSize, 'x');
    const Listener server;
    for (auto _ : state) {
        // Serves one connection in each repetition, so the time includes connecting as well as the
        // transfer.
        const std::jthread serve([&] {
            const Socket peer = server.Accept();
            peer.ReceiveHttpRequest();
            peer.SendHttpHead("200 OK", file.size());
            peer.Send(file);
        });
        if (fetch(server.Url()) != file.size()) state.SkipWithError("the download is not whole");
    }
}

size_t FetchByWebRequest(const std::string& url) {
    const Ref<WebRequest> request = WebRequest::Get(url);
    request->SendAndWait();
    return request->Data()->size();
}

size_t FetchByCurl(const std::string& url) {
    std::string body;
    // Room for the whole file up front, so that growing the string adds nothing to the floor's
    // time.
    body.reserve(FileSize);
    // libcurl passes 1 as the element size, so the count alone is the number of bytes. Returning a
    // different number would abort the transfer.
    const curl_write_callback append = [](char* bytes, size_t, size_t count, void* into) {
        static_cast<std::string*>(into)->append(bytes, count);
        return count;
    };
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return body.size();
}

const Bench::Pair tcp("TcpReceive", 2.0, ReceiveSmallFrames, ReceivePlainly);
// The floor here is the client itself with small frames, so the ratio shows what one large frame
// costs against the same volume in 1024 pieces.
const Bench::Pair largeFrame("TcpLargeFrame", 1.3, ReceiveLargeFrame, ReceiveSmallFrames);
const Bench::Pair http(
    "HttpDownload", 1.25, [](benchmark::State& state) { Download(state, FetchByWebRequest); },
    [](benchmark::State& state) { Download(state, FetchByCurl); });

}  // namespace
