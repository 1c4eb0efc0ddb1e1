// One connection of a socket client, from its connect to its close, on Asio. It is never reused: a completion that
// arrives after its close finds it closed and touches nothing, whatever its client has opened since.
//
// Frames are a 16-bit big-endian length and a payload. Completions run on pool threads. The client's mutex guards all
// of the link: hold it for every call; it is held too whenever the listener is called.
#pragma once

// The mutex orders all that completions touch, and the thread sanitizer cannot follow fences.
#define ASIO_DISABLE_FENCED_BLOCK
#include <asio/ip/tcp.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "app/net/Addresses.h"

namespace Zelkin {

class SocketLink : public std::enable_shared_from_this<SocketLink> {
public:
    static constexpr size_t MAX_READ = 8192;
    static constexpr size_t LongestPayload = 65535;

    class Listener {
    public:
        // Reads begin only after this returns.
        virtual void OnLinkConnected(SocketLink& link) = 0;
        virtual void OnLinkConnectFailed(SocketLink& link, const std::string& reason) = 0;
        // The payload may be changed in place. An exception ends the link as lost.
        virtual void OnLinkPayload(SocketLink& link, std::span<uint8_t> payload) = 0;
        virtual void OnLinkLost(SocketLink& link, const std::string& reason) = 0;
        virtual void OnLinkWriteFailed(SocketLink& link, uint16_t id, const std::string& reason) = 0;

    protected:
        ~Listener() = default;
    };

    SocketLink(Listener& listener, std::shared_ptr<std::mutex> mutex);

    // Looks the host up on this thread, and under the mutex puts a new link in `slot` and begins its connect. A name
    // with no address is logged and leaves the slot empty. Throws when the connection cannot be set up.
    static void Start(Listener& listener, const std::shared_ptr<std::mutex>& mutex, std::shared_ptr<SocketLink>& slot,
                      const std::string& host, int port);

    // Tries those addresses of the first one's family in turn. Throws when the connection cannot be set up.
    void Open(const Morvane::Addresses& addresses, int port);
    bool IsConnected() const { return listener && isConnected; }
    // Frames leave whole and in order; `id` comes back if the write fails. Throws for a payload that a frame cannot
    // carry.
    void Write(std::span<const uint8_t> payload, uint16_t id);
    // The listener hears nothing more. With shutDown a connected socket is first shut in both directions. Gives the ids
    // of the frames that did not leave whole, in order.
    std::vector<uint16_t> Close(bool shutDown);

    // The bytes of the latest read.
    std::string_view LastRead() const { return {reinterpret_cast<const char*>(readBuffer.data()), lastReadCount}; }

private:
    struct Unsent {
        std::vector<uint8_t> frame;
        uint16_t id;
    };

    template <class Handler>
    auto Then(Handler handler);

    void ConnectToNextAddress();
    void OnConnectDone(const std::error_code& error);
    void AwaitBytes();
    void OnRead(const std::error_code& error, size_t count);
    void CutFrames();
    void WriteFirst();
    void OnWritten(const std::error_code& error, size_t count);

    Listener* listener;  // Null once closed.
    std::shared_ptr<std::mutex> mutex;
    asio::ip::tcp::socket socket;
    std::deque<asio::ip::tcp::endpoint> untried;
    bool isConnected = false;

    std::array<uint8_t, MAX_READ> readBuffer;
    size_t lastReadCount = 0;
    // Received bytes not yet cut into frames.
    std::vector<uint8_t> memStream;
    std::deque<Unsent> unsent;
};

}  // namespace Zelkin
