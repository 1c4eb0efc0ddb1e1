// The TCP client of the game server. It connects in the background, frames each message with a 16-bit length,
// scrambles the first bytes of every payload, reads the stream continuously, and reports each connection change and
// each reply (unscrambled and, where the server compressed it, inflated) as an event in the network manager's queue.
// It never reconnects by itself.
#pragma once

#include "second/net/ByteBuffer.h"
#include "second/net/Protocal.h"
#include "second/net/SocketLink.h"

namespace Zelkin {

class SocketClient final : public Entity, SocketLink::Listener {
public:
    static constexpr size_t MAX_READ = SocketLink::MAX_READ;

    static void Describe(Class<SocketClient>& type);

    SocketClient() = default;
    ~SocketClient() override;

    void OnRegister() {}
    void OnRemove() { Close(); }

    // To the game server of the framework's settings.
    void SendConnect();
    // Closes first. A name with no address is logged and reported by no event.
    void ConnectServer(const std::string& host, int port);
    // Sends the buffer's bytes, then closes it.
    void SendMessage(ByteBuffer& buffer);
    // Sends the parts again, with the checksum of the first send.
    void ResendMessage(ByteBuffer& buffer);
    void SessionSend(std::vector<uint8_t> bytes, uint16_t id);
    // A payload that cannot be sent is reported as a send error of the latest message id.
    void WriteMessage(std::vector<uint8_t> bytes) { Write(std::move(bytes), msgId); }
    // Reports the end of a connection that is open or opening (193 or 192). Another close does nothing.
    void Close();
    void PrintBytes();

    bool IsConnected() const;

private:
    bool IsOpen() const { return mClient && mClient->IsConnected(); }
    void Write(std::vector<uint8_t> bytes, uint16_t id);
    void ReportSendError(uint16_t id);
    // Reports the kind's event, then closes the connection.
    void OnDisconnect(DisType dis, const std::string& msg);
    void DropConnection();

    void OnLinkConnected(SocketLink& link) override;
    void OnLinkConnectFailed(SocketLink& link, const std::string& reason) override;
    void OnLinkPayload(SocketLink& link, std::span<uint8_t> payload) override;
    void OnLinkLost(SocketLink& link, const std::string& reason) override;
    void OnLinkWriteFailed(SocketLink& link, uint16_t id, const std::string& reason) override;

    // Shared with the connections, whose completions outlive this client.
    const std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<SocketLink> mClient;  // Guarded by the mutex, as is what follows.
    std::vector<uint8_t> msDe;
    // The latest message's id. Main thread only.
    uint16_t msgId = 0;
};

// Of n bytes, XORs the first n mod 10 + 5, or all n, with the low byte of the complement of n. The same call
// unscrambles.
void ScrambleHead(std::span<uint8_t> bytes);

}  // namespace Zelkin
