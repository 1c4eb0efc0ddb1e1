// One attempt to connect and the connection that comes of it, on Asio. It is never reused: what is still under way when
// it is closed finds it closed, whatever its owner has opened since.
//
// Its owner's mutex guards all of it. Hold that for every call; it is held too whenever the listener is called.
#pragma once

// The mutex orders all that completions touch, and the thread sanitizer cannot follow fences.
#define ASIO_DISABLE_FENCED_BLOCK
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <deque>

#include "app/net/Addresses.h"
#include "app/net/Framing.h"
#include "app/net/TcpListener.h"

namespace Morvane {

class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    static constexpr size_t MAX_BUFF_READ = 10240;

    TcpConnection(TcpListener& listener, std::shared_ptr<std::recursive_mutex> mutex);

    // Looks the name up on a thread of its own, and then tries its addresses in turn. The time-out begins after the
    // look-up; a negative one never ends.
    void Open(const std::string& host, int port, std::chrono::milliseconds timeout);
    // Throws unless connected. Frames leave whole and in order.
    void Write(std::span<const uint8_t> body);
    // The listener hears nothing more.
    void Close();

private:
    using Step = void (TcpConnection::*)(const std::error_code&);

    // Runs the action under the mutex, unless the connection is closed. An exception ends the connection with the code.
    template <class Action>
    void Attempt(int failure, Action action);
    // A completion handler that makes such an attempt of the step.
    auto Then(Step step, int failure);
    void Fail(const std::string& reason, int code) { listener->OnFailed(reason, code); }

    void OnLookedUp(const Addresses& addresses, int port, std::chrono::milliseconds timeout);
    void ConnectToNextAddress();
    void OnConnectDone(const std::error_code& error);
    void OnTimeUp(const std::error_code& error);

    void AwaitBytes();
    void OnReadable(const std::error_code& error);
    bool ReadOnce();

    void WriteWhatFits();
    void OnWritable(const std::error_code& error);

    TcpListener* listener;  // Null once closed.
    std::shared_ptr<std::recursive_mutex> mutex;
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    std::deque<asio::ip::tcp::endpoint> untried;
    bool isConnected = false;

    std::array<uint8_t, MAX_BUFF_READ> mByteReadBuffer;
    FrameCutter cutter;
    std::deque<std::vector<uint8_t>> unsent;
    size_t sentOfFirst = 0;
};

}  // namespace Morvane
