// The TCP client of the social server. It frames like the game client, enciphers every payload in both directions
// with the social cipher, and counts consecutive losses: every third closes it and is reported as such. It has no
// reply head, compression or send-error event, and does not reconnect by itself after a loss; a write while
// disconnected starts a connect to the last address.
#pragma once

#include "second/net/ByteBuffer.h"
#include "second/net/SocketLink.h"

namespace Zelkin {

class SocketClientSocial final : public Entity, SocketLink::Listener {
public:
    static constexpr size_t MAX_READ = SocketLink::MAX_READ;
    // The reconnect delay's step and cap, in seconds.
    static constexpr int cnTimeStep = 1, cnMaxDelay = 10;

    static void Describe(Class<SocketClientSocial>& type);

    explicit SocketClientSocial(const std::string& rc4Key = {});
    ~SocketClientSocial() override;

    void OnRegister() {}
    void OnRemove() { Close(); }

    // To the social server of the framework's settings.
    void SendConnect();
    // Closes first; a failure to set the connection up counts as a loss.
    void ConnectServer(const std::string& host, int port);
    // Sends the buffer's bytes, then closes it.
    void SendMessage(ByteBuffer& buffer);
    void SessionSend(std::vector<uint8_t> bytes) { WriteMessage(std::move(bytes)); }
    // A payload longer than a frame can carry is logged and not sent.
    void WriteMessage(std::vector<uint8_t> bytes);
    // Quietly: the end of a connection that the client closes itself is no loss.
    void Close();
    void PrintBytes();

    bool IsConnected() const;
    int GetReconnectTimes() const;
    int GetReconnectDelay() const;

private:
    bool IsOpen() const { return mClient && mClient->IsConnected(); }
    void Encipher(std::span<uint8_t> bytes) const;
    // Counts the loss of the current connection and reports it; every third closes the client.
    void OnDisconnect(const std::string& reason);
    void DropConnection();

    void OnLinkConnected(SocketLink& link) override;
    void OnLinkConnectFailed(SocketLink& link, const std::string& reason) override;
    void OnLinkPayload(SocketLink& link, std::span<uint8_t> payload) override;
    void OnLinkLost(SocketLink& link, const std::string& reason) override;
    void OnLinkWriteFailed(SocketLink& link, uint16_t id, const std::string& reason) override;

    const std::u16string rc4Key;
    // Shared with the connections, whose completions outlive this client.
    const std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<SocketLink> mClient;  // Guarded by the mutex, as is what follows.
    int nReconnectTimes = 0;
    int nReconnectDelay = 1;
    // The last address given to ConnectServer. Main thread only.
    std::string mHost;
    int mPort = 0;
};

}  // namespace Zelkin
