/*
 * Runs the game socket client against a loopback server and checks both the bytes that leave it
 * and the events it queues. Calls go out through Send or the client itself, the test reads and
 * answers on the accepted peer socket, and Await or AwaitClosed turns the queue into short texts
 * such as "194 one". In those texts 191 is a connection made, 192 a failed attempt, 193 a
 * connection that ended, 194 a reply and 199 a message that was not sent. Connect already takes
 * the 191 away, so what a test reads next is what came after it.
 */
#include <random>
#include <set>
#include <thread>

#include "app/net/Addresses.h"
#include "core/Hex.h"
#include "platform/base/Statics.h"
#include "tests/second/net/SocketTest.h"

namespace Testing {
namespace {

using namespace Zelkin;
using testing::EndsWith;
using namespace std::literals;

class ThreadedGameSocket : public SocketTest<SocketClient> {
protected:
    void Send(const std::function<void(ByteBuffer&)>& build) {
        const auto buffer = New<ByteBuffer>();
        build(*buffer);
        client->SendMessage(*buffer);
    }
};

std::string Hex(std::string_view bytes) {
    return Morvane::ToHex(bytes);
}

TEST_F(ThreadedGameSocket, SendsTheseBytesAndTheServerUnderstandsThem) {
    struct Case {
        std::function<void(ByteBuffer&)> build;
        // The expected frame in hex, two digits a byte: the 16-bit length, then the scrambled
        // payload.
        const char* wire;
    };
    // In the first row 000e gives n = 14, so the first 14 % 10 + 5 = 9 bytes are XORed with the
    // low byte of ~14, 0xF1: f1f0 reads back as 0001, the id, and from cd on the bytes are plain.
    // In the second, n = 8 and 8 % 10 + 5 = 13 passes the end, so all eight bytes are changed.
    const Case cases[] = {
        {[](ByteBuffer& b) { b.SetPackHead(1, 7, 0, "ab"); }, "000ef1f0f1f1f1f6f1f1f1cd00026162"},
        {[](ByteBuffer& b) {
             b.WriteByte(0x7F);
             b.WriteBool(true);
             b.WriteShort(0xBEEF);
             b.WriteInt(-2);
         },
         "000888f6491808080809"},
        {[](ByteBuffer& b) {
             // With n = 20 just the first five bytes are scrambled, so the eight bytes of -2 show
             // as five times 14 and then a plain fffffe.
             b.WriteLong(-2);
             b.WriteFloat(1.5f);
             b.WriteDouble(-0.5);
         },
         "00141414141414fffffe3fc00000bfe0000000000000"},
        {[](ByteBuffer& b) {
             b.SetPackHead(0x1234, -1, 99, "");
             b.WriteInt(0x01020304);
         },
         "0010fddb10101010efeffdd2ef0001020304"},
        {[](ByteBuffer& b) { b.WriteStringPure("abc"); }, "000b8c68bfb8bef200024d0127"},
        {[](ByteBuffer&) {}, "0000"},
    };
    const Socket peer = Connect();
    for (const auto& [build, wire] : cases) {
        // Send keeps its buffer to itself, so the same function fills a second one that gives the
        // plain bytes to compare with.
        ByteBuffer built;
        build(built);
        const std::vector<uint8_t> plain = built.ToBytes(false);
        Send(build);
        const std::string sent = peer.Receive(std::strlen(wire) / 2);
        EXPECT_EQ(Hex(sent), wire);
        // The scramble depends on length and position alone, so applying it twice gives the
        // payload back; substr(2) drops the length.
        EXPECT_TRUE(GameScrambled(sent.substr(2)) == ViewOf(plain));
        // Back as a reply, and through the client's reader.
        peer.Send(GameReply(GameScrambled(sent.substr(2))));
        // Drops "194 " from the noted text. For the empty message nothing is left, which substr
        // allows at the very end.
        EXPECT_EQ(Hex(Await(1).at(0).substr(4)), Hex(ViewOf(plain)));
    }
}

TEST_F(ThreadedGameSocket, RepliesArriveInOrderPlainOrInflatedWhereverTheStreamIsCut) {
    const Socket peer = Connect();
    // The first reply takes 2 + 2 + 3 = 7 bytes and the empty one 4, so the second frame starts at
    // offset 7.
    const std::string stream = GameReply("one") + GameReply("") + CompressedGameReply("abcdef", 6) +
                               CompressedGameReply("xy", 4) + GameReply(std::string(300, 'z'));
    // The cuts fall before everything, inside the first length, right after it, right after the
    // second frame's length (7 + 2 = 9), and before the last byte. One client takes all five
    // rounds, so a reader that kept stale state would spoil the next round.
    for (size_t at : {size_t{0}, size_t{1}, size_t{2}, size_t{9}, stream.size() - 1}) {
        peer.Send(stream.substr(0, at));
        Collect();
        peer.Send(stream.substr(at));
        // Short inflated output is padded with zeros, not with the reply before.
        EXPECT_THAT(Await(5), ElementsAre("194 one", "194 ", "194 abcdef", std::string("194 xy\0\0", 8),
                                          "194 " + std::string(300, 'z')));
    }
}

TEST_F(ThreadedGameSocket, EachEndOfAConnectionGivesOneDisconnectAfterWhatCameWhole) {
    struct Case {
        std::string bytes;
        // Null where the client is expected to end the connection by itself.
        void (Socket::*end)();
        Texts expected;
    };
    // The reply "half" is 8 bytes long and 4 of them are sent, so its frame never completes and
    // must leave no event of its own.
    const Case cases[] = {
        {GameReply("whole") + GameReply("half").substr(0, 4), &Socket::Close, {"194 whole", "193"}},
        {GameReply("whole") + GameReply("half").substr(0, 4), &Socket::Reset, {"194 whole", "193"}},
        // A payload too short for the reply's head is malformed.
        {Frame16("x") + GameReply("never"), nullptr, {"193"}},
        // A reserved block type: bad deflate data.
        {Frame16(BigEndian16(3) + GameScrambled("\x07\0\0\0\0"s)), nullptr, {"193"}},
    };
    for (const auto& [bytes, end, expected] : cases) {
        Socket peer = Connect();
        peer.Send(bytes);
        if (end) {
            (peer.*end)();
            EXPECT_EQ(Await(expected.size()), expected);
        } else {
            // Nothing ends the connection from this side, so seeing it closed proves that the
            // client gave it up. A "never" delivered after the bad frame would show up in the
            // list.
            EXPECT_EQ(AwaitClosed(peer), expected);
        }
    }
}

TEST_F(ThreadedGameSocket, AStalledFrameWaitsBeyondTheReceiveTimeOut) {
    const Socket peer = Connect();
    const std::string reply = GameReply("patience");
    // Five of the reply's 12 bytes: the length, the size field and one byte of the body.
    peer.Send(reply.substr(0, 5));
    // The one-second time-out bounds blocking reads only, and the client never blocks.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
    while (std::chrono::steady_clock::now() < end) Frames();
    // Takes whatever the frames have queued, since an early disconnect would stand here as "193".
    Collect();
    EXPECT_THAT(events, IsEmpty());
    peer.Send(reply.substr(5));
    EXPECT_THAT(Await(1), ElementsAre("194 patience"));
}

TEST_F(ThreadedGameSocket, AClosedConnectionReportsOnceAndBeforeTheNextConnects) {
    const Socket closed = Connect();
    client->Close();
    // The second call finds the connection already closed and must not queue another 193.
    client->Close();
    EXPECT_THAT(AwaitClosed(closed), ElementsAre("193"));

    const Socket first = Connect();
    // Reconnecting: the old connection's end comes first, and its failing read leaves the new one alone.
    client->ConnectServer("127.0.0.1", server.Port());
    EXPECT_THAT(Await(2), ElementsAre("193", "191"));
    const Socket second = server.Accept();
    // The old peer is checked before the new one is used, so the exchange below runs while the end
    // of the old connection is already known.
    EXPECT_TRUE(first.IsClosedByPeer());
    Send([](ByteBuffer& b) { b.WriteByte(1); });
    EXPECT_EQ(ReceiveGameMessage(second), "\x01");
    second.Send(GameReply("still here"));
    EXPECT_THAT(Await(1), ElementsAre("194 still here"));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(HasSubstr("Connection was not created! "), HasSubstr("Connection was not created! ")));
}

TEST_F(ThreadedGameSocket, FailedAttemptsHaveTheirEvents) {
    // Refused.
    const int port = server.Port();
    // The port number is read first and then given up, so that the attempt meets a port where this
    // server no longer listens.
    server.Close();
    client->ConnectServer("127.0.0.1", port);
    EXPECT_THAT(Await(1), ElementsAre("192"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(EndsWith("\tConnection was not created! connect exception!")));

    // No address: nothing but the log.
    client->ConnectServer("", port);
    // The top-level name "invalid" is reserved and never resolves, so this takes the path of a
    // failed lookup, and logs the same text as the empty host.
    client->ConnectServer("no.such.host.invalid", port);
    Frames();
    Collect();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("\thost invalid"), EndsWith("\thost invalid")));

    // A set-up that fails.
    Global<Morvane::NameService>().lookUp = [](const std::string&) -> Morvane::Addresses {
        // Thrown from within the lookup, so it reaches the client as a failing set-up: unlike an
        // unknown host, this one does queue a 192.
        throw Error("no name server");
    };
    client->ConnectServer("game.test", port);
    EXPECT_THAT(Await(1), ElementsAre("192"));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("\tno name server")));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("connection cannot be created!")));
}

TEST_F(ThreadedGameSocket, ConnectsOverIpv6AndIpv4) {
    // Optional because making the listener throws where IPv6 is missing; the test is then skipped
    // instead of failed.
    std::optional<Listener> six;
    if (!ErrorOf([&] { six.emplace(AF_INET6); }).empty()) GTEST_SKIP() << "this system has no IPv6 loopback";
    for (const auto& [host, listener] : {std::pair{"::1", &*six}, std::pair{"127.0.0.1", &server}}) {
        // Both rounds connect to the same name, and the replaced lookup decides which address
        // family it leads to.
        Global<Morvane::NameService>().lookUp = [address = std::string(host)](const std::string&) {
            return Morvane::Addresses{address};
        };
        client->ConnectServer("game.test", listener->Port());
        const Socket peer = listener->Accept();
        peer.Send(GameReply(host));
        EXPECT_THAT(Await(2), ElementsAre("191", std::string("194 ") + host));
        client->Close();
        EXPECT_THAT(Await(1), ElementsAre("193"));
    }
}

TEST_F(ThreadedGameSocket, SendErrorsNameTheMessageThatFailed) {
    // Not connected.
    Send([](ByteBuffer& b) { b.SetPackHead(41, 0, 0, ""); });
    EXPECT_THAT(Await(1), ElementsAre("199 41"));

    const Socket peer = Connect();
    // Too long for a frame: not sent, and the connection stays.
    Send([](ByteBuffer& b) {
        b.SetPackHead(42, 0, 0, "");
        // The buffer alone fills the largest 16-bit length, 65535, so with the head in front the
        // message cannot fit.
        b.WriteBuffer(std::string(65535, 'x'));
    });
    EXPECT_THAT(Await(1), ElementsAre("199 42"));

    // Far more than the system buffers while nobody reads: what did not leave whole is reported by its own id.
    constexpr int Count = 400;
    // 400 messages of 60000 bytes make about 24 MB. Ids start again at 1 so that the unsent ones
    // can be checked as a run.
    for (int id = 1; id <= Count; ++id) {
        Send([&](ByteBuffer& b) {
            b.SetPackHead(static_cast<uint16_t>(id), 0, 0, "");
            b.WriteBuffer(std::string(60000, 'x'));
        });
    }
    // Its events are queued by the close.
    client->Close();
    Collect();
    const Texts reported = std::exchange(events, {});
    // An assertion, since front and back below need the 193 and at least one failed message to
    // exist.
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), "193");
    EXPECT_EQ(reported.back(), "199 " + std::to_string(Count));
    // Index 0 is the 193 and index 1 the first failed id, so comparing starts at 2. Where the run
    // begins depends on the system's buffers, but it must go up by one without a gap to the last
    // id.
    for (size_t i = 2; i < reported.size(); ++i) {
        EXPECT_EQ(std::stoi(reported[i].substr(4)), std::stoi(reported[i - 1].substr(4)) + 1);
    }
    TakeErrors();
    TakeLog(LogLevel::Warning);
}

TEST_F(ThreadedGameSocket, WritingToAPeerThatResetEndsTheConnectionWithoutASignal) {
    Socket peer = Connect();
    peer.Reset();
    // Whichever meets the reset first, the reader or a writer, nothing but these codes comes, and the process lives.
    for (int id = 1; id <= 50; ++id) Send([&](ByteBuffer& b) { b.SetPackHead(static_cast<uint16_t>(id), 0, 0, ""); });
    FramesUntil([&] {
        Collect();
        return std::ranges::count(events, "193") == 1;
    });
    // Extra frames give a second 193, if there were one, the time to arrive before the count.
    Frames(3);
    Collect();
    EXPECT_EQ(std::ranges::count(events, "193"), 1);
    // The 199s and the single 193 must add up to all events. How many sends fail is left open, as
    // some may go out before the reset is noticed.
    EXPECT_EQ(std::ranges::count_if(events, [](const std::string& e) { return e.starts_with("199 "); }) + 1,
              std::ssize(events));
    EXPECT_EQ(std::set(events.begin(), events.end()).size(), events.size()) << "each message fails once";
    TakeErrors();
}

TEST_F(ThreadedGameSocket, AHundredThousandRepliesCutAtRandomArriveOnceAndInOrder) {
    // A fixed seed makes bodies and cuts the same in each run. The sender thread goes on with this
    // generator only after the loop below has finished with it.
    std::minstd_rand random(1);
    Texts expected;
    std::string stream;
    for (int i = 0; i < 100'000; ++i) {
        // The number in front makes every body unique, so a lost, doubled or misplaced reply
        // changes the list.
        const std::string body = std::to_string(i) + std::string(random() % 40, '.');
        stream += i % 7 == 0 ? CompressedGameReply(body, body.size()) : GameReply(body);
        expected.push_back("194 " + body);
    }
    const Socket peer = Connect();
    // Sends from its own thread while this one runs the frames. It is declared after the socket
    // and the stream, so it is joined before either of them is destroyed.
    const std::jthread sender([&] {
        for (size_t sent = 0, size = 0; sent < stream.size(); sent += size) {
            size = 1 + random() % 600;
            peer.Send(std::string_view(stream).substr(sent, size));
        }
    });
    EXPECT_TRUE(Await(expected.size()) == expected);
}

TEST_F(ThreadedGameSocket, AThousandConnectsAndClosesInARowLeaveNothingBehind) {
    for (int round = 0; round < 1000; ++round) {
        client->ConnectServer("127.0.0.1", server.Port());
        // Half of them close while the attempt may still run.
        if (round % 2 == 0) {
            EXPECT_THAT(Await(1), ElementsAre("191")) << round;
            server.Accept();
            client->Close();
            EXPECT_THAT(Await(1), ElementsAre("193")) << round;
        } else {
            // Closing at once leaves two valid outcomes: the attempt is given up (192), or it had
            // succeeded and then ends (191, 193).
            client->Close();
            const Texts seen = Await(1);
            EXPECT_THAT(seen, testing::AnyOf(ElementsAre("192"), ElementsAre("191", "193"))) << round;
            while (server.HasInput()) server.Accept();
        }
    }
    // Dropping the client after its last close must not queue anything more.
    client = nullptr;
    Frames();
    Collect();
    EXPECT_THAT(events, IsEmpty());
    TakeLog(LogLevel::Warning);
}

}  // namespace
}  // namespace Testing
