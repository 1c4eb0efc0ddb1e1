// The fixture of socket client tests: a client, a loopback server, and the network manager's event queue read
// without a script. Each event is noted as its code, followed for a message by its body and for a send error by the
// message id.
#pragma once

#include "second/net/NetworkManager.h"
#include "tests/second/net/Peers.h"
#include "tests/support/EngineTest.h"

namespace Testing {

using Texts = std::vector<std::string>;

template <class Client>
class SocketTest : public EngineTest {
protected:
    static constexpr bool IsGame = std::is_same_v<Client, Zelkin::SocketClient>;
    static constexpr const char* Connected = IsGame ? "191" : "291";

    static std::string Note(const Zelkin::NetworkManager::Event& event) {
        Zelkin::ByteBuffer& buffer = *event.buffer;
        if (event.code == Zelkin::Protocal::Message || event.code == Zelkin::Protocal::SMessage) {
            std::string body;
            while (buffer.RemainingBytes() > 0) body += static_cast<char>(buffer.ReadByte());
            return std::to_string(event.code) + " " + body;
        }
        if (event.code == Zelkin::Protocal::SendError) return "199 " + std::to_string(buffer.ReadShort());
        return std::to_string(event.code);
    }

    void Collect() {
        while (const auto event = Zelkin::NetworkManager::TakeEvent(false)) events.push_back(Note(*event));
    }
    Texts Await(size_t count) {
        FramesUntil([&] {
            Collect();
            return events.size() >= count;
        });
        return std::exchange(events, {});
    }
    // What has come by the time the peer has seen the connection close.
    Texts AwaitClosed(const Socket& peer) {
        EXPECT_TRUE(peer.IsClosedByPeer());
        Collect();
        return std::exchange(events, {});
    }

    Socket Connect(const Listener& listener) {
        client->ConnectServer("127.0.0.1", listener.Port());
        EXPECT_THAT(Await(1), ElementsAre(Connected));
        return listener.Accept();
    }
    Socket Connect() { return Connect(server); }

    // Before the engine goes, so that nothing of this test reaches the next.
    void TearDown() override {
        client = nullptr;
        EngineTest::TearDown();
    }

    Orvid::Ref<Client> client = MakeClient();
    Listener server;
    Texts events;

private:
    static Orvid::Ref<Client> MakeClient() {
        if constexpr (IsGame) {
            return Orvid::New<Client>();
        } else {
            return Orvid::New<Client>(std::string(SocialKey));
        }
    }

protected:
    static constexpr std::string_view SocialKey = "0123456789abcdef0123456789abcdef";
};

}  // namespace Testing
