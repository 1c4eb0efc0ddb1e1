// A web server on loopback that misbehaves on purpose, on a thread of its own. The path of a request picks the answer:
//   /endless      a chunked body that never ends, sent until the client hangs up
//   /lying        a length of a megabyte, then a few bytes and the end of the connection
//   /overflow     a length that no integer holds, then a few bytes
//   /unreadable   a length that is no number, then a few bytes
//   /slow         a byte of a long body every 50 ms
//   /large        a whole body of LargeSize bytes
//   anything else "fine", as it should be
#pragma once

#include <atomic>
#include <thread>

#include "tests/support/Loopback.h"

namespace Testing {

class HostileServer {
public:
    static constexpr size_t LargeSize = 4 << 20;

    HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;
    ~HostileServer();

    std::string Url(std::string_view path) const { return listener.Url() + std::string(path); }
    // Of every body so far.
    size_t BytesSent() const { return sent; }

private:
    void Run(const std::stop_token& stop);
    void Answer(const Socket& peer, const std::string& path, const std::stop_token& stop);

    Listener listener;
    std::atomic<size_t> sent = 0;
    std::jthread thread;
};

}  // namespace Testing
