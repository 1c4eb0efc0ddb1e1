/*
 * Tests the socket client from its frame cutter up to the Lua table that hears its events. On the
 * wire a message is a four-byte big-endian length followed by its body. Sockets and look-ups work
 * beside the frames, while sending and delivery to the table are paced by frames, so tests run
 * Frames() to move items and compare what the table noted. The fixture registers one client under
 * key 7; ThreadedTcpClient adds a listener that plays the server. Many cases check that a
 * connection's end is told once, with its code, and that the client can connect again.
 */
#include <future>
#include <random>
#include <thread>

#include "app/net/Addresses.h"
#include "app/net/QvNetworkManager.h"
#include "platform/base/Statics.h"
#include "platform/device/ProcessMemory.h"
#include "tests/support/ClientTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Morvane;
using testing::Contains;
using Texts = std::vector<std::string>;

// The bound table notes each item: a message as its body, an event as its code.
class TcpClient : public ClientTest {
protected:
    void SetUp() override {
        Start();
        Lua().Publish("note",
                      Callback<void(std::string)>([this](std::string item) { items.push_back(std::move(item)); }));
        // An empty body is still noted as "" and not as its code, because an empty string is true
        // in Lua. andThen is a hook that a test sets to act from inside the handler; it runs after
        // the item has been noted.
        RunLua(R"(
            Net, Tcp = Morvane.QvNetworkManager, {}
            function Tcp:OrvidOnTcpNotify(netRet, reader)
                assert(self == Tcp and reader:GetNetRet() == netRet)
                note(netRet == Morvane.QvNetRet.Message and reader:VarnuByteBuffer() or netRet)
                if andThen then andThen(netRet, reader) end
            end
            function send(body)
                local writer = Morvane.QvProtoBufWriter()
                writer:WriteLuaByteBuffer(body)
                Net.TcpSend(7, writer)
            end
            expect(Net.NewGameSocket(7), 7)
            client = Net.BindLua_Tcp(7, Tcp))");
    }

    // Looked up anew on each call, because tests replace the client while they run.
    static QvSocketClient& Client() { return *QvNetworkManager::Instance()->DoFindTcpClient(7); }

    Texts Await(size_t count) {
        // The count is a minimum. Whatever else has come by then is returned too, so comparing the
        // whole result also catches surplus items.
        FramesUntil([&] { return items.size() >= count; });
        return std::exchange(items, {});
    }
    size_t DeliveredInAFrame() {
        Frames();
        return std::exchange(items, {}).size();
    }

    Texts items;
};

class ThreadedTcpClient : public TcpClient {
protected:
    void BeginConnect(const std::string& host = "127.0.0.1") { QvNetworkManager::TcpConnect(7, host, server.Port()); }

    Socket Connect() {
        BeginConnect();
        // The connected event can come before the accept, since the system completes the
        // connection while it still waits in the listener's queue.
        EXPECT_THAT(Await(1), ElementsAre("1"));
        return server.Accept();
    }

    Listener server;
};

TEST(FrameCutter, HoldsMemoryOnlyForTheBytesThatHaveCome) {
    FrameCutter cutter;
    // The header announces 2147483647 bytes, and two of them follow. Memory may grow by less than
    // 1 MiB, so the announced length must not be allocated in advance.
    const std::vector<uint8_t> stream = {0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b'};
    std::span<const uint8_t> bytes(stream);
    const size_t before = ProcessMemory::Measure().allocated;
    EXPECT_FALSE(cutter.Cut(bytes));
    EXPECT_LT(ProcessMemory::Measure().allocated, before + (1 << 20));
}

TEST(FrameCutter, GivesEachFrameWithItsLastByteWhereverTheStreamIsCut) {
    const std::string stream = Framed("ab") + Framed("") + Framed("c");
    // The three frames take 6, 4 and 5 bytes, so they end at offsets 6, 10 and 15. Cutting at each
    // offset from 0 to 15 covers splits inside a header, inside a body and exactly between frames.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameCutter cutter;
        Texts bodies;
        const auto feed = [&](std::string_view piece) {
            // Cut moves the span past what it has used, so calling it until it gives nothing
            // yields the frames of this piece and keeps the rest in the cutter.
            std::span bytes(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
            while (const auto body = cutter.Cut(bytes)) bodies.emplace_back(ViewOf(*body));
        };
        feed(stream.substr(0, cut));
        // Each comparison adds one for a frame that is complete by then: a cut at 10 gives 2, the
        // empty frame included.
        EXPECT_EQ(std::ssize(bodies), (cut >= 6) + (cut >= 10) + (cut >= 15)) << cut;
        feed(stream.substr(cut));
        EXPECT_THAT(bodies, ElementsAre("ab", "", "c")) << cut;
    }
}

// Feeds the cutter a frame of this size in the pieces of a socket's reads, and gives what it hands out.
Bytes CutWhole(FrameCutter& cutter, size_t size, char fill) {
    const std::string stream = Framed(std::string(size, fill));
    std::span bytes(reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
    std::optional<Bytes> handed;
    while (!bytes.empty()) {
        const size_t piece = std::min<size_t>(bytes.size(), 10240);
        std::span<const uint8_t> front = bytes.first(piece);
        bytes = bytes.subspan(piece);
        // One call per piece is enough, because the stream holds a single frame, which the last
        // piece completes. That is also why handed has a value at the end.
        if (auto body = cutter.Cut(front)) handed = cutter.HandOut(std::move(*body));
    }
    return *handed;
}

// A large body that is still held keeps its bytes; one that nobody holds lends its memory to the next large body of
// any connection.
TEST(FrameCutter, ReusesALargeBodyOnlyOnceNobodyHoldsIt) {
    constexpr size_t Size = 4 << 20;
    auto cutter = std::make_unique<FrameCutter>();
    Bytes first = CutWhole(*cutter, Size, 'a');
    Bytes second = CutWhole(*cutter, Size, 'b');
    EXPECT_NE(first->data(), second->data());
    EXPECT_EQ(ViewOf(*first), std::string(Size, 'a'));
    // The address is kept as a plain pointer for comparison, because a second Bytes would hold the
    // body and prevent its reuse.
    const uint8_t* const firstMemory = first->data();
    first = nullptr;
    const Bytes third = CutWhole(*cutter, Size, 'c');
    EXPECT_EQ(third->data(), firstMemory);
    EXPECT_EQ(ViewOf(*third), std::string(Size, 'c'));
    EXPECT_EQ(ViewOf(*second), std::string(Size, 'b'));

    // The old cutter is gone, yet its released body serves the new one: the spares don't belong to
    // a single cutter. The allocated memory grows by less than 1 MiB for a body of 4 MiB, so the
    // body can't have been allocated anew.
    cutter = std::make_unique<FrameCutter>();
    const uint8_t* const secondMemory = second->data();
    second = nullptr;
    const size_t before = ProcessMemory::Measure().allocated;
    const Bytes fourth = CutWhole(*cutter, Size, 'd');
    EXPECT_LT(ProcessMemory::Measure().allocated, before + (1 << 20));
    EXPECT_EQ(fourth->data(), secondMemory);
    EXPECT_EQ(ViewOf(*fourth), std::string(Size, 'd'));
    EXPECT_EQ(ViewOf(*third), std::string(Size, 'c'));
}

// The larger spare stays for a body that needs it.
TEST(FrameCutter, GivesALargeBodyTheSmallestSpareThatHoldsIt) {
    FrameCutter cutter;
    Bytes larger = CutWhole(cutter, 8 << 20, 'a');
    Bytes smaller = CutWhole(cutter, 4 << 20, 'b');
    const uint8_t* const smallerMemory = smaller->data();
    // Both must be released before the next body is cut. The 8 MiB spare would do as well, so the
    // address shows that the 4 MiB one was preferred.
    larger = smaller = nullptr;
    const Bytes next = CutWhole(cutter, 4 << 20, 'c');
    EXPECT_EQ(next->data(), smallerMemory);
    EXPECT_EQ(ViewOf(*next), std::string(4 << 20, 'c'));
}

// A body's first large step already takes the spare that holds the whole frame, and leaves the smaller one.
TEST(FrameCutter, GivesALargeFrameASpareThatHoldsItWholeAndKeepsTheOthers) {
    FrameCutter cutter;
    Bytes whole = CutWhole(cutter, 8 << 20, 'a');
    Bytes small = CutWhole(cutter, 2 << 20, 'b');
    const uint8_t* const wholeMemory = whole->data();
    const uint8_t* const smallMemory = small->data();
    whole = small = nullptr;
    const Bytes large = CutWhole(cutter, 8 << 20, 'c');
    EXPECT_EQ(large->data(), wholeMemory);
    // Measured with the 8 MiB body still held. If that frame had used up the 2 MiB spare while it
    // grew, this body would need new memory and exceed the limit of 1 MiB.
    const size_t before = ProcessMemory::Measure().allocated;
    const Bytes next = CutWhole(cutter, 2 << 20, 'd');
    EXPECT_LT(ProcessMemory::Measure().allocated, before + (1 << 20));
    EXPECT_EQ(next->data(), smallMemory);
    EXPECT_EQ(ViewOf(*next), std::string(2 << 20, 'd'));
    EXPECT_EQ(ViewOf(*large), std::string(8 << 20, 'c'));
}

TEST_F(TcpClient, DeliversABoundedShareInEachFrameAndOnlyToABoundTable) {
    // The 27 events wait while no table is bound. Binding lets 10 through in a frame, a maximum of
    // 0 still lets one through, and 16 remain.
    RunLua("Net.BindLua_Tcp(7, nil) for i = 1, 27 do client:OnNetNotify(50, nil) end");
    EXPECT_EQ(DeliveredInAFrame(), 0u);
    RunLua("Net.BindLua_Tcp(7, Tcp)");
    EXPECT_EQ(DeliveredInAFrame(), 10u);
    RunLua("client:SetMaxRecvCount(0)");
    EXPECT_EQ(DeliveredInAFrame(), 1u);

    // The hook clears itself before it fails, so it fails once. The error ends that frame's share
    // after one item despite the limit of 20, and the remaining 15 come in the next frame.
    RunLua("client:SetMaxRecvCount(20) andThen = function() andThen = nil; error('oops') end");
    EXPECT_EQ(DeliveredInAFrame(), 1u);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("oops")));
    EXPECT_EQ(DeliveredInAFrame(), 15u);
}

TEST_F(TcpClient, AHandlerMayReplaceTheClientInItsOwnPump) {
    // Dropping client and collecting garbage removes the script's hold on the object whose pump is
    // running, which must nevertheless last until the pump returns. The two events still queued go
    // with it and don't reach the new client.
    RunLua(R"(for i = 1, 3 do client:OnNetNotify(50, nil) end
              client = nil
              andThen = function() collectgarbage(); Net.NewGameSocket(8); Net.BindLua_Tcp(8, Tcp) end)");
    Frames(3);
    EXPECT_THAT(items, ElementsAre("50"));
    // The look-up for 7 gives the client that was made under key 8, so the new one has taken the
    // old one's place.
    EXPECT_EQ(Client().GetSocketKey(), 8);
}

TEST_F(TcpClient, AnswersWithoutAConnectionAClientOrAManager) {
    // Two sends without a connection give one -31, not two. The disconnect is then told as -100.
    RunLua("send('a') send('b') raises('needed', Net.TcpSend, 7, nil)");
    Frames(3);
    RunLua("Net.TcpDisconnect(7)");
    Frames();
    EXPECT_THAT(items, ElementsAre("-31", "-100"));
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Disconnect | normal"));

    RunLua("Net.TcpDestroy(7) expect(Net.TcpConnect(7, 'localhost', 1), false) expect(Net.BindLua_Tcp(7, Tcp), nil)");
    // Without a manager the calls answer -1 or do nothing, while the address query still works.
    QvNetworkManager::Instance()->OnDispose();
    RunLua("expect(Net.Instance, nil) expect(Net.NewGameSocket(7), -1) send('lost')");
    RunLua(R"(assert(Net.GetIPAddress():match('^%d+%.%d+%.%d+%.%d+$')))");
}

TEST_F(ThreadedTcpClient, AScriptExchangesAPbMessage) {
    folder.Write("chat.proto", R"(syntax = "proto3"; message Chat { string text = 1; int32 room = 2; })");
    ASSERT_EQ(Shell("cd " + folder.Path() + " && protoc -o chat.pb chat.proto").status, 0);
    Lua().Publish("schema", folder / "chat.pb");
    const Socket peer = Connect();
    // The fixture's handler has already read the body when andThen runs, so the reader is rewound
    // before the message is decoded.
    RunLua(R"(pb = require 'pb'
              assert(pb.loadfile(schema))
              andThen = function(_, reader)
                  reader:SeekToBegin(0)
                  answer, id = pb.decode('Chat', reader:VarnuByteBuffer()), reader:GetMsgId()
              end
              send(pb.encode('Chat', {text = 'hi'})))");
    // The send goes out during a frame, and Receive would block the thread that runs it. The
    // expected text needs its explicit length because it starts with zero bytes: a length of 4,
    // then field 1 with two letters.
    Frames();
    EXPECT_EQ(peer.Receive(8), std::string("\0\0\0\x04\x0A\x02hi", 8));

    peer.Send(Framed("\x0A\x05hello\x10\x09"));
    Await(1);
    RunLua("expect(answer.text, 'hello') expect(answer.room, 9) expect(id, 2)");
}

TEST_F(ThreadedTcpClient, AHundredThousandFramesCutAtRandomArriveWholeAndInOrder) {
    // The fixed seed makes the sizes repeatable. One body in 97 is empty, and one in 1000 can have
    // up to 49,999 characters of padding, more than one piece of the sender carries.
    std::minstd_rand random(1);
    Texts bodies;
    std::string stream;
    for (int i = 0; i < 100'000; ++i) {
        const size_t padding = random() % (i % 1000 == 0 ? 50'000 : 20);
        stream += Framed(bodies.emplace_back(i % 97 == 0 ? "" : std::to_string(i) + std::string(padding, '.')));
    }
    const Socket peer = Connect();
    // At the default of 10 items a frame this would take 10,000 frames; with 1000 it takes about a
    // hundred.
    Client().SetMaxRecvCount(1000);
    // Sends from its own thread, because a full socket buffer would otherwise block the frames
    // that empty it. The thread is declared after the stream and the peer, so it is joined before
    // they are destroyed, and the generator is used by nobody else by then.
    const std::jthread sender([&] {
        for (size_t sent = 0, size = 0; sent < stream.size(); sent += size) {
            size = 1 + random() % 600;
            peer.Send(std::string_view(stream).substr(sent, size));
        }
    });
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print a hundred thousand texts.
    EXPECT_TRUE(Await(bodies.size()) == bodies);
}

TEST_F(ThreadedTcpClient, WritesABoundedShareInEachFrameAndFinishesPartialWritesInOrder) {
    const Socket peer = Connect();
    // Six messages of 5 bytes leave in the first frame, 30 bytes in all, and the seventh waits for
    // the next.
    RunLua("for i = 1, 7 do send(i) end");
    Frames();
    EXPECT_EQ(peer.Receive(30), Framed("1") + Framed("2") + Framed("3") + Framed("4") + Framed("5") + Framed("6"));
    EXPECT_FALSE(peer.HasInput());

    // Far more than the system buffers while nobody reads.
    RunLua("send(string.rep('0123456789', 2e6)) send('') send('last')");
    // This one frame takes the seventh message and the three new ones. Receive then blocks the
    // thread, so the remainder of the 20,000,000-byte body and the frames behind it have to go out
    // without another frame.
    Frames();
    const std::string expected =
        Framed("7") + Framed(RunLua<std::string>("return string.rep('0123456789', 2e6)")) + Framed("") + Framed("last");
    EXPECT_TRUE(peer.Receive(expected.size()) == expected);
}

TEST_F(ThreadedTcpClient, EachEndOfAConnectionHasItsCodeAndTheClientConnectsAgain) {
    struct Case {
        std::string bytes;
        void (Socket::*end)();
        Texts expected;
    };
    // The end is null where the client itself must hang up, here at a negative length. Whole
    // messages are delivered ahead of the end's code, while a frame cut off in the middle isn't
    // delivered. Each round connects the same client again, so the table also proves that it
    // recovers from the previous end.
    const Case cases[] = {
        {Framed("whole") + Framed("half").substr(0, 6), &Socket::Close, {"whole", "-23"}},
        {Framed(""), &Socket::Close, {"", "-23"}},
        {"\x7F\xFF\xFF\xFF", &Socket::Close, {"-23"}},
        {Framed("whole") + "\xFF\xFF\xFF\xFE", nullptr, {"whole", "-22"}},
        {"", &Socket::Reset, {"-22"}},
    };
    for (const auto& [bytes, end, expected] : cases) {
        Socket peer = Connect();
        peer.Send(bytes);
        if (end) (peer.*end)();
        EXPECT_EQ(Await(expected.size()), expected);
    }
}

TEST_F(ThreadedTcpClient, AResetDuringAWriteEndsTheConnectionOnce) {
    Socket peer = Connect();
    // 20 MiB is meant to exceed what the system buffers, so that the write is still under way when
    // the reset comes.
    Client().SocketWrite(0, NewBytes(std::string(20 << 20, 'x')));
    peer.Reset();
    // The reader or the writer meets it first.
    EXPECT_THAT(Await(1), ElementsAre(testing::AnyOf("-22", "-32")));
    // Connect() expects exactly one item, the connected event, so a second code for the same end
    // would show up here.
    Connect();
}

TEST_F(ThreadedTcpClient, EachFailedAttemptHasItsCode) {
    // A port above 65535 fails with -102, the code that a failed look-up gets further down as
    // well; an empty host has -101.
    Client().Connect("127.0.0.1", 70'000, 5000);
    EXPECT_THAT(Await(1), ElementsAre("-102"));
    BeginConnect("");
    EXPECT_THAT(Await(1), ElementsAre("-101"));

    // A listener whose backlog is full answers nobody.
    const Listener deaf(AF_INET, 0);
    // The connection is kept and left unaccepted, so it occupies the queue for the rest of the
    // scope and the attempt below runs into its limit of 50.
    const Socket filler = deaf.Connect();
    Client().Connect("127.0.0.1", deaf.Port(), 50);
    EXPECT_THAT(Await(1), ElementsAre("-103"));

    server.Close();
    BeginConnect();
    EXPECT_THAT(Await(1), ElementsAre("-105"));

    Global<NameService>().lookUp = [](const std::string&) -> Addresses { throw Error("no name server"); };
    BeginConnect("game.test");
    EXPECT_THAT(Await(1), ElementsAre("-102"));
    EXPECT_THAT(TakeLog(LogLevel::Info),
                testing::IsSupersetOf(
                    {"Disconnect | host invalid", "Disconnect | ConnectTimeout", "Disconnect | no name server"}));
}

TEST_F(ThreadedTcpClient, ConnectsOverIpv6) {
    std::optional<Listener> listener;
    if (!ErrorOf([&] { listener.emplace(AF_INET6); }).empty()) GTEST_SKIP() << "this system has no IPv6 loopback";
    Client().Connect("::1", listener->Port(), 5000);
    // The accepted socket is a temporary that closes at the end of this statement, which is where
    // the final -23 comes from.
    listener->Accept().Send(Framed("six"));
    EXPECT_THAT(Await(3), ElementsAre("1", "six", "-23"));
    EXPECT_TRUE(Client().IsIpv6());
}

TEST_F(ThreadedTcpClient, ALaterAddressServesWhenTheFirstDoesNot) {
    // The replaced look-up answers for whatever host is given, so Connect() goes through it too.
    // The listener serves IPv4, and IsIpv6() still tells of the first address in the list.
    Global<NameService>().lookUp = [](const std::string&) { return Addresses{"::1", "127.0.0.1"}; };
    Connect();
    EXPECT_TRUE(Client().IsIpv6());
}

TEST_F(ThreadedTcpClient, AQuietDisconnectLetsItConnectAgainAndConnectedDropsOlderItems) {
    const Socket first = Connect();
    BeginConnect();
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains("already connected"));

    // A disconnect with code 0 queues no event. The 50 still waits at that moment and must be
    // dropped by the next connected event, so no frame may run before that, or it would be
    // delivered.
    RunLua("client:OnNetNotify(50, nil) client:Disconnect('quiet', 0)");
    EXPECT_TRUE(first.IsClosedByPeer());
    BeginConnect();
    // Without a frame: the client hangs up at a negative length, and so has queued its events by then.
    const Socket second = server.Accept();
    second.Send("\xFF\xFF\xFF\xFF");
    EXPECT_TRUE(second.IsClosedByPeer());
    EXPECT_THAT(Await(2), ElementsAre("1", "-22"));
}

TEST_F(ThreadedTcpClient, AnAttemptThatIsGivenUpDuringItsLookUpOpensNothingAndBlocksNobody) {
    const Listener unwanted;
    std::promise<void> answer;
    // The look-up owns the future, and the weak pointer tells when the last copy of the look-up is
    // gone, which marks the end of the attempt's work.
    auto lookUp = std::make_shared<std::future<void>>(answer.get_future());
    const std::weak_ptr<void> attempt = lookUp;
    Global<NameService>().lookUp = [held = std::move(lookUp)](const std::string&) {
        held->wait();
        return Addresses{"127.0.0.1"};
    };
    const auto slow = New<QvSocketClient>(1);
    slow->Connect("slow.test", unwanted.Port(), 5000);
    // Takes the blocking look-up out of the service, so that just the running attempt holds it and
    // the next one resolves normally.
    Global<NameService>() = {};

    BeginConnect();
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("try connected")) << "only one attempt runs at a time";
    // Destroying the client makes room for another attempt at once, although the look-up is still
    // blocked; the Connect() below would otherwise be refused like the one above.
    slow->Destroy();
    const Socket peer = Connect();

    // Now the look-up returns an address that could be reached. The wait for its release comes
    // before the check, so the listener is examined after the attempt has finished.
    answer.set_value();
    FramesUntil([&] { return attempt.expired(); });
    EXPECT_FALSE(unwanted.HasInput());
    EXPECT_THAT(items, IsEmpty());
}

TEST_F(ThreadedTcpClient, DestroyingAtAnyMomentOfAnAttemptLeavesNoTrace) {
    std::minstd_rand random(1);
    for (int round = 0; round < 200; ++round) {
        const Listener listener;
        QvNetworkManager::TcpConnect(7, "127.0.0.1", listener.Port());
        // The random number of polls moves the destruction to different moments: before the
        // connection, during it, or after a message has arrived. Errors of the accept or send are
        // ignored, as they don't matter here.
        for (auto spins = random() % 300; spins > 0; --spins) {
            if (listener.HasInput()) ErrorOf([&] { listener.Accept().Send(Framed("stale")); });
        }
        // Replacing the client under the same key would expose a late event of the old attempt,
        // because the new client is bound to the same table. No "1", "stale" or end code may
        // appear in 200 rounds.
        RunLua("send('x') client = nil; Net.NewGameSocket(7) Net.BindLua_Tcp(7, Tcp) collectgarbage('step')");
        Frames();
    }
    EXPECT_THAT(items, IsEmpty());
    Connect();
}

}  // namespace
}  // namespace Testing
