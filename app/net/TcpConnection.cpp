#include "app/net/TcpConnection.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <thread>

#include "app/net/QvNetRet.h"
#include "platform/base/Statics.h"

namespace Morvane {
namespace {

using asio::ip::tcp;

// After these the mutex is let go, so that a flood of bytes does not shut the main thread out.
constexpr int ReadsInOneTurn = 16;

// Its one thread runs the completions of all connections. Neither ever ends: a name look-up cannot be interrupted, and
// so may hold its connection beyond the end of the engine.
asio::io_context& Completions() {
    static asio::io_context* const context = [] {
        auto* made = new asio::io_context;
        std::thread([made, keepRunning = asio::make_work_guard(*made)] { made->run(); }).detach();
        return made;
    }();
    return *context;
}

void ThrowIf(const std::error_code& error) {
    if (error) throw Error(error.message());
}

}  // namespace

TcpConnection::TcpConnection(TcpListener& listener, std::shared_ptr<std::recursive_mutex> mutex)
    : listener(&listener), mutex(std::move(mutex)), socket(Completions()), timer(Completions()) {}

template <class Action>
void TcpConnection::Attempt(int failure, Action action) {
    const std::lock_guard lock(*mutex);
    try {
        if (listener) action();
    } catch (const std::exception& error) {
        if (listener) Fail(error.what(), failure);
    }
}

auto TcpConnection::Then(Step step, int failure) {
    return [self = shared_from_this(), step, failure](const std::error_code& error) {
        self->Attempt(failure, [&] { ((*self).*step)(error); });
    };
}

void TcpConnection::Open(const std::string& host, int port, std::chrono::milliseconds timeout) {
    if (!std::in_range<uint16_t>(port)) throw Error("{} is no port number", port);
    std::thread([self = shared_from_this(), lookUp = Global<NameService>().lookUp, host, port, timeout] {
        try {
            const Addresses addresses = lookUp(host);
            self->Attempt(QvNetRet::ConnectException, [&] { self->OnLookedUp(addresses, port, timeout); });
        } catch (const std::exception&) {
            self->Attempt(QvNetRet::ConnectException, [] { throw; });
        }
    }).detach();
}

void TcpConnection::OnLookedUp(const Addresses& addresses, int port, std::chrono::milliseconds timeout) {
    if (addresses.empty()) return Fail("host invalid", QvNetRet::HostInvalid);
    listener->OnResolved(IsIpv6Address(addresses.front()));
    for (const std::string& address : addresses) {
        untried.emplace_back(asio::ip::make_address(address), static_cast<uint16_t>(port));
    }
    ConnectToNextAddress();
    if (timeout.count() < 0) return;
    timer.expires_after(timeout);
    timer.async_wait(Then(&TcpConnection::OnTimeUp, QvNetRet::ConnectException));
}

void TcpConnection::ConnectToNextAddress() {
    socket.close();
    socket.async_connect(untried.front(), Then(&TcpConnection::OnConnectDone, QvNetRet::OnConnectException));
    untried.pop_front();
}

void TcpConnection::OnConnectDone(const std::error_code& error) {
    if (error && !untried.empty()) return ConnectToNextAddress();
    ThrowIf(error);
    std::error_code lacksPeer;
    socket.remote_endpoint(lacksPeer);
    if (lacksPeer) return Fail("ConnectFailed", QvNetRet::ConnectFailed);

    timer.cancel();
    socket.set_option(tcp::no_delay(true));
    socket.non_blocking(true);
    isConnected = true;
    listener->OnOpened();
    AwaitBytes();
}

void TcpConnection::OnTimeUp(const std::error_code&) {
    if (!isConnected) Fail("ConnectTimeout", QvNetRet::ConnectTimeout);
}

void TcpConnection::AwaitBytes() {
    Attempt(QvNetRet::ReadException, [&] {
        socket.async_wait(tcp::socket::wait_read, Then(&TcpConnection::OnReadable, QvNetRet::OnReadException));
    });
}

void TcpConnection::OnReadable(const std::error_code& error) {
    if (error) return Fail(error.message(), QvNetRet::ReadException);
    for (int reads = 0; reads < ReadsInOneTurn; ++reads) {
        if (!ReadOnce()) break;
    }
    AwaitBytes();
}

// True while there may be more to read.
bool TcpConnection::ReadOnce() {
    std::error_code error;
    const size_t count = socket.read_some(asio::buffer(mByteReadBuffer), error);
    if (error == asio::error::eof) {
        Fail("ReadWrongSize", QvNetRet::ReadWrongSize);
    } else if (error == asio::error::not_connected) {
        Fail("ReadLost", QvNetRet::ReadException);
    } else if (error != asio::error::would_block) {
        ThrowIf(error);
    }
    std::span<const uint8_t> bytes(mByteReadBuffer.data(), count);
    while (std::optional<FrameBody> body = cutter.Cut(bytes)) listener->OnFrame(cutter.HandOut(std::move(*body)));
    return count == MAX_BUFF_READ;
}

void TcpConnection::Write(std::span<const uint8_t> body) {
    if (!isConnected) throw Error("the connection is not open yet");
    unsent.push_back(MakeFrame(body));
    // Behind other frames it waits for the write that is pending.
    if (unsent.size() == 1) WriteWhatFits();
}

// Asio writes with SIGPIPE suppressed.
void TcpConnection::WriteWhatFits() {
    while (!unsent.empty()) {
        std::error_code error;
        sentOfFirst += socket.write_some(asio::buffer(unsent.front()) + sentOfFirst, error);
        if (error == asio::error::would_block) {
            return socket.async_wait(tcp::socket::wait_write,
                                     Then(&TcpConnection::OnWritable, QvNetRet::OnWriteException));
        }
        ThrowIf(error);
        if (sentOfFirst < unsent.front().size()) continue;
        unsent.pop_front();
        sentOfFirst = 0;
    }
}

void TcpConnection::OnWritable(const std::error_code& error) {
    ThrowIf(error);
    WriteWhatFits();
}

void TcpConnection::Close() {
    listener = nullptr;
    timer.cancel();
    std::error_code ignored;
    socket.close(ignored);
}

}  // namespace Morvane
