/*
 * Serves one connection at a time: Run polls the listener, reads a request and has Answer play the
 * part that its path selects. The connection closes when Answer returns. The destructor's stop
 * request is seen between polls and between the sends of the unending answers.
 */
#include "tests/support/HostileServer.h"

#include <fmt/format.h>

#include <chrono>

namespace Testing {
namespace {

constexpr auto Pause = std::chrono::milliseconds(50);

// Without the query.
std::string PathOf(const std::string& request) {
    // "GET /slow?x=1 HTTP/1.1" gives first = 4 and end = 9, thus "/slow".
    const size_t first = request.find(' ') + 1, end = request.find_first_of(" ?", first);
    return request.substr(first, end - first);
}

// Each field brings its own line end; the last "\r\n" here closes the head. Heads bypass the
// `send` of Answer, so they are not counted in `sent`.
void SendHead(const Socket& peer, std::string_view fields) {
    peer.Send(fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\n{}\r\n", fields));
}

}  // namespace

// `thread` is the last member, so the listener and the counter exist before Run starts.
HostileServer::HostileServer() : thread([this](const std::stop_token& stop) { Run(stop); }) {}

HostileServer::~HostileServer() {
    thread.request_stop();
    thread.join();
}

void HostileServer::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        // Accept would block and keep the loop from noticing a stop request.
        if (!listener.HasInput()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        try {
            const Socket peer = listener.Accept();
            Answer(peer, PathOf(peer.ReceiveHttpRequest()), stop);
        } catch (const std::system_error&) {
            // The client hung up, as it should.
        }
    }
}

void HostileServer::Answer(const Socket& peer, const std::string& path, const std::stop_token& stop) {
    const auto send = [&](std::string_view bytes) {
        peer.Send(bytes);
        sent += bytes.size();
    };
    if (path == "/endless") {
        SendHead(peer, "Transfer-Encoding: chunked\r\n");
        // Chunk sizes are hexadecimal: 10000 announces 65536 bytes. With its framing, each chunk
        // adds 65545 to `sent`.
        const std::string chunk = fmt::format("10000\r\n{}\r\n", std::string(0x10000, 'x'));
        while (!stop.stop_requested()) send(chunk);
    } else if (path == "/lying" || path == "/overflow" || path == "/unreadable") {
        const char* length = path == "/lying" ? "1048576" : path == "/overflow" ? "99999999999999999999" : "12abc";
        SendHead(peer, fmt::format("Content-Length: {}\r\n", length));
        send("short");
    } else if (path == "/slow") {
        SendHead(peer, "Content-Length: 100000\r\n");
        while (!stop.stop_requested()) {
            send("x");
            std::this_thread::sleep_for(Pause);
        }
    } else if (path == "/large") {
        SendHead(peer, fmt::format("Content-Length: {}\r\n", LargeSize));
        send(std::string(LargeSize, 'x'));
    } else {
        SendHead(peer, "Content-Length: 4\r\n");
        send("fine");
    }
}

}  // namespace Testing
