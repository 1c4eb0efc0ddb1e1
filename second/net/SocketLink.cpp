/*
 * Carries length-prefixed frames over one TCP connection, using asynchronous operations whose
 * completions run on a small shared thread pool. Start resolves the host and opens the link, which
 * tries its addresses in turn, then keeps one read pending and at most one write. Every completion
 * goes through Then, which takes the owner's mutex and drops the call once Close has cleared the
 * listener. A callback may itself close the link, so the code tests the listener again after each
 * one before going on.
 */
#include "second/net/SocketLink.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/write.hpp>
#include <thread>

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "second/shell/Util.h"

namespace Zelkin {
namespace {

using asio::ip::tcp;

// With two threads, a link's read and write completions can come at the same moment; the mutex
// puts them in turn.
constexpr int PoolThreads = 2;
// The length field does not count itself.
constexpr size_t LengthSize = 2;
// A frame is tried only when more than its length field has come, so an empty frame waits for the next bytes.
constexpr size_t LeastToCut = LengthSize + 1;
constexpr timeval SendAndReceiveTimeout{1, 0};

// Its threads run the completions of all links, and never end.
asio::io_context& Completions() {
    // Made once, on first use, and never freed, since the detached threads use it until the
    // process ends.
    static asio::io_context* const context = [] {
        auto* made = new asio::io_context;
        for (int thread = 0; thread < PoolThreads; ++thread) {
            // The work guard lives in the thread's function and keeps run from returning while no
            // operation is pending.
            std::thread([made, keepRunning = asio::make_work_guard(*made)] { made->run(); }).detach();
        }
        return made;
    }();
    return *context;
}

// Those time-outs bound blocking calls only; reads and writes here wait for readiness, so a stalled peer is waited
// for as long as it stays connected.
void SetTimeouts(tcp::socket& socket) {
    for (const int option : {SO_SNDTIMEO, SO_RCVTIMEO}) {
        if (setsockopt(socket.native_handle(), SOL_SOCKET, option, &SendAndReceiveTimeout,
                       sizeof SendAndReceiveTimeout) != 0) {
            throw Orvid::Error("cannot set the socket's time-outs: {}", std::generic_category().message(errno));
        }
    }
    // Small frames leave at once instead of waiting to be joined with later ones.
    socket.set_option(tcp::no_delay(true));
}

}  // namespace

SocketLink::SocketLink(Listener& listener, std::shared_ptr<std::mutex> mutex)
    : listener(&listener), mutex(std::move(mutex)), socket(Completions()) {}

// A completion handler that runs under the mutex, only while the link is open.
template <class Handler>
auto SocketLink::Then(Handler handler) {
    // The captured pointer keeps the link, with its buffers and socket, alive until the completion
    // has run, even if the owner has already let go of it.
    return [self = shared_from_this(), handler](const std::error_code& error, auto... results) {
        const std::lock_guard lock(*self->mutex);
        if (self->listener) (self.get()->*handler)(error, results...);
    };
}

// The caller must not hold the mutex. The lookup is done before locking, so a slow one does not
// hold up completions. The slot is filled before Open, so that if Open throws the owner can still
// close the link.
void SocketLink::Start(Listener& listener, const std::shared_ptr<std::mutex>& mutex, std::shared_ptr<SocketLink>& slot,
                       const std::string& host, int port) {
    const Morvane::Addresses addresses = Orvid::Global<Morvane::NameService>().lookUp(host);
    if (addresses.empty()) return Util::LogError("host invalid");
    const std::lock_guard lock(*mutex);
    slot = std::make_shared<SocketLink>(listener, mutex);
    slot->Open(addresses, port);
}

// Keeps only addresses of the first one's family: from IPv6, IPv4, IPv6 it queues two. The first
// always matches itself, so there is one to try.
void SocketLink::Open(const Morvane::Addresses& addresses, int port) {
    if (!std::in_range<uint16_t>(port)) throw Orvid::Error("{} is no port number", port);
    const bool isIpv6 = Morvane::IsIpv6Address(addresses.at(0));
    for (const std::string& address : addresses) {
        if (Morvane::IsIpv6Address(address) == isIpv6) {
            untried.emplace_back(asio::ip::make_address(address), static_cast<uint16_t>(port));
        }
    }
    ConnectToNextAddress();
}

// Needs an untried address. The socket is opened anew for each, as one whose connect failed cannot
// be relied on for another.
void SocketLink::ConnectToNextAddress() {
    const tcp::endpoint next = untried.front();
    untried.pop_front();
    std::error_code ignored;
    socket.close(ignored);
    socket.open(next.protocol());
    SetTimeouts(socket);
    socket.async_connect(next, Then(&SocketLink::OnConnectDone));
}

void SocketLink::OnConnectDone(const std::error_code& error) {
    try {
        if (error && !untried.empty()) return ConnectToNextAddress();
        if (error) throw Orvid::Error(error.message());
        // Set before the callback, so that the owner already counts as connected when the event is
        // queued.
        isConnected = true;
        listener->OnLinkConnected(*this);
        if (listener) AwaitBytes();
    } catch (const std::exception& failure) {
        if (listener) listener->OnLinkConnectFailed(*this, failure.what());
    }
}

void SocketLink::AwaitBytes() {
    socket.async_read_some(asio::buffer(readBuffer), Then(&SocketLink::OnRead));
}

// The end of the stream, a read error and an exception from the listener's payload handling all
// end as one OnLinkLost.
void SocketLink::OnRead(const std::error_code& error, size_t count) {
    try {
        if (error == asio::error::eof || (!error && count == 0)) throw Orvid::Error("bytesRead < 1");
        if (error) throw Orvid::Error(error.message());
        lastReadCount = count;
        memStream.insert(memStream.end(), readBuffer.begin(), readBuffer.begin() + static_cast<ptrdiff_t>(count));
        CutFrames();
        if (listener) AwaitBytes();
    } catch (const std::exception& failure) {
        if (listener) listener->OnLinkLost(*this, failure.what());
    }
}

// A read may hold part of a frame or several. From 00 03 A B C 00 05 D it delivers A B C and keeps
// the last 3 bytes, because 5 are announced and only 1 has come.
void SocketLink::CutFrames() {
    size_t start = 0;
    while (listener && memStream.size() - start >= LeastToCut) {
        const size_t length = size_t{memStream[start]} << 8 | memStream[start + 1];
        if (memStream.size() - start - LengthSize < length) break;
        // Points into the stream buffer: the listener may change the bytes in place but must copy
        // what it keeps.
        const std::span<uint8_t> payload(memStream.data() + start + LengthSize, length);
        start += LengthSize + length;
        listener->OnLinkPayload(*this, payload);
    }
    // Delivered frames are removed together after the loop, so the spans stay valid while it runs.
    memStream.erase(memStream.begin(), memStream.begin() + static_cast<ptrdiff_t>(start));
}

// The mutex must be held. The length goes first, high byte first: 300 bytes are preceded by 01 2C.
void SocketLink::Write(std::span<const uint8_t> payload, uint16_t id) {
    if (payload.size() > LongestPayload) {
        throw Orvid::Error("a payload of {} bytes is longer than a frame can carry", payload.size());
    }
    std::vector<uint8_t> frame{static_cast<uint8_t>(payload.size() >> 8), static_cast<uint8_t>(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    unsent.push_back({std::move(frame), id});
    // Behind other frames it waits for the write that is under way.
    if (unsent.size() == 1) WriteFirst();
}

// Asio writes with SIGPIPE suppressed.
void SocketLink::WriteFirst() {
    // The write reads the frame's bytes where they lie, so the frame stays at the front until
    // OnWritten removes it.
    asio::async_write(socket, asio::buffer(unsent.front().frame), Then(&SocketLink::OnWritten));
}

void SocketLink::OnWritten(const std::error_code& error, size_t /*count*/) {
    const uint16_t id = unsent.front().id;
    unsent.pop_front();
    if (error) listener->OnLinkWriteFailed(*this, id, error.message());
    if (listener && !unsent.empty()) WriteFirst();
}

// Returns the ids of frames not fully written, oldest first, including the one under way; a
// repeated call returns none. The frames themselves stay in place, since the cancelled write may
// still refer to its bytes.
std::vector<uint16_t> SocketLink::Close(bool shutDown) {
    if (!listener) return {};
    listener = nullptr;
    std::error_code ignored;
    if (shutDown && isConnected) socket.shutdown(tcp::socket::shutdown_both, ignored);
    // Cancels the pending operations; their completions still run, but find no listener.
    socket.close(ignored);
    std::vector<uint16_t> unsentIds;
    for (const Unsent& frame : unsent) unsentIds.push_back(frame.id);
    return unsentIds;
}

}  // namespace Zelkin
