/*
 * Tests the social socket client against a loopback server: enciphered messages both ways, the
 * count of lost connections, and connecting again. The fixture reads the shared event queue, where
 * 291 is a connection made, 294 a message, 293 a loss, and 295 the loss that closes the client.
 * Unlike the game client, this one queues nothing when it closes the connection itself, so the
 * next Await would show a stray event.
 */
#include "app/net/Addresses.h"
#include "platform/base/Statics.h"
#include "tests/second/net/SocketTest.h"

namespace Testing {
namespace {

using namespace Zelkin;
using testing::EndsWith;

class ThreadedSocialSocket : public SocketTest<SocketClientSocial> {
protected:
    void Send(std::string_view plain) { client->WriteMessage({plain.begin(), plain.end()}); }
    // Refused: nothing listens there.
    void ConnectToNobody() {
        // The temporary listener is gone at the end of this statement, which leaves a port number
        // that was just given up.
        const int port = Listener().Port();
        client->ConnectServer("127.0.0.1", port);
    }
};

TEST_F(ThreadedSocialSocket, ExchangesEncipheredMessagesOverIpv4AndIpv6) {
    std::optional<Listener> six;
    if (!ErrorOf([&] { six.emplace(AF_INET6); }).empty()) GTEST_SKIP() << "this system has no IPv6 loopback";
    for (const auto& [host, listener] : {std::pair{"127.0.0.1", &server}, std::pair{"::1", &*six}}) {
        client->ConnectServer(host, listener->Port());
        EXPECT_THAT(Await(1), ElementsAre("291"));
        const Socket peer = listener->Accept();

        // Each message starts the key stream afresh.
        Send("same");
        Send("same");
        const std::string first = ReceiveFrame16(peer), second = ReceiveFrame16(peer);
        EXPECT_EQ(first, second);
        // The cipher is an XOR with a key stream, so running it again with the same key restores
        // the text.
        EXPECT_EQ(SocialCiphered(first, SocialKey), "same");

        const auto buffer = New<ByteBuffer>();
        buffer->WriteString(host);
        client->SendMessage(*buffer);
        EXPECT_EQ(ReceiveSocialMessage(peer, SocialKey), BigEndian16(std::strlen(host)) + host);

        // The empty third frame must give no event. If it did, or if the close below did, the next
        // round would find it beside its 291.
        peer.Send(SocialFrame("reply", SocialKey) + SocialFrame("x", SocialKey) + SocialFrame("", SocialKey));
        EXPECT_THAT(Await(2), ElementsAre("294 reply", "294 x"));
        client->Close();
    }
}

TEST_F(ThreadedSocialSocket, EveryThirdLossInARowClosesTheClient) {
    Socket peer = Connect();
    peer.Close();
    EXPECT_THAT(Await(1), ElementsAre("293"));
    // One loss so far. The refused attempt is the second and the impossible port the third, which
    // turns 293 into 295.
    EXPECT_EQ(client->GetReconnectTimes(), 1);
    ConnectToNobody();
    EXPECT_THAT(Await(1), ElementsAre("293"));
    // A set-up that fails is a loss too.
    client->ConnectServer("127.0.0.1", 70'000);
    EXPECT_THAT(Await(1), ElementsAre("295"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no port")));
    EXPECT_FALSE(client->IsConnected());

    // A connect starts the count again.
    Socket again = Connect();
    EXPECT_EQ(client->GetReconnectTimes(), 0);
    // A reset counts like an orderly close: with two refused attempts after it, the 295 comes at
    // the third loss again.
    again.Reset();
    EXPECT_THAT(Await(1), ElementsAre("293"));
    ConnectToNobody();
    EXPECT_THAT(Await(1), ElementsAre("293"));
    ConnectToNobody();
    EXPECT_THAT(Await(1), ElementsAre("295"));
}

TEST_F(ThreadedSocialSocket, AConnectionThatTheClientClosesIsNoLoss) {
    const Socket closed = Connect();
    client->Close();
    EXPECT_TRUE(closed.IsClosedByPeer());

    // Connect accepts nothing but a single 291, so a 293 left by the close above would fail here.
    const Socket first = Connect();
    // Connecting again: the old connection's end is absorbed, and it leaves the new one alone.
    client->ConnectServer("127.0.0.1", server.Port());
    EXPECT_THAT(Await(1), ElementsAre("291"));
    const Socket second = server.Accept();
    EXPECT_TRUE(first.IsClosedByPeer());
    Send("on the new one");
    EXPECT_EQ(ReceiveSocialMessage(second, SocialKey), "on the new one");
    second.Send(SocialFrame("still here", SocialKey));
    EXPECT_THAT(Await(1), ElementsAre("294 still here"));
    EXPECT_EQ(client->GetReconnectTimes(), 0);
}

TEST_F(ThreadedSocialSocket, AWriteWhileDisconnectedConnectsAgainToTheLastAddress) {
    Socket lost = Connect();
    lost.Close();
    EXPECT_THAT(Await(1), ElementsAre("293"));

    // The message itself is lost and only sets off the new connection; the peer's first message
    // below is "sent".
    Send("dropped");
    EXPECT_THAT(Await(1), ElementsAre("291"));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("\t Social mClient.connected----->>false")));
    const Socket peer = server.Accept();
    Send("sent");
    EXPECT_EQ(ReceiveSocialMessage(peer, SocialKey), "sent");

    // Too long for a frame: logged, not sent.
    Send(std::string(65536, 'x'));
    Send("next");
    // Receiving "next" shows that no part of the long message went out and that the connection is
    // still usable.
    EXPECT_EQ(ReceiveSocialMessage(peer, SocialKey), "next");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("longer than a frame can carry")));

    // No address: nothing but the log.
    client->ConnectServer("", server.Port());
    Frames();
    Collect();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("\thost invalid")));
}

}  // namespace
}  // namespace Testing
