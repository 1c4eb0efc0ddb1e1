#include <thread>

#include "second/net/NetworkManager.h"
#include "second/shell/AppConst.h"
#include "tests/second/net/Peers.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Zelkin;
using namespace std::literals;

// Both modules note each event as its code, followed by the body that the scripts read.
constexpr std::string_view NotingMain = R"(
    function InitNecessary() end
    local function receiver(name)
        return { Start = function() end, Unload = function() end,
                 OnSocket = function(code, buffer) note(name .. ' ' .. code .. ' ' .. read(code, buffer)) end }
    end
    Network, NetworkSocial = receiver('Network'), receiver('NetworkSocial')
    ByteBuffer, Protocal = Varnu.FindType('Zelkin.ByteBuffer'), Varnu.FindType('Zelkin.Protocal')
    function read(code, buffer)
        if code == Protocal.Message then return buffer:ReadString() .. ',' .. buffer:ReadInt() end
        if code == Protocal.SMessage or code == Protocal.SendError then return buffer:ReadShort() end
        return ''
    end)";

class ThreadedNetwork : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        // The script calls note only when an event arrives, so it can be loaded before the
        // function is published in the next step.
        WakeHost(NotingMain);
        Lua().Publish("note", Callback<void(std::string)>([this](std::string item) { notes.push_back(item); }));
        RunLua("manager = Orvid.SceneObject.Find('GameManager'):GetComponent(Varnu.FindType('Zelkin.NetworkManager'))");
    }
    // Hands over all notes so far, not just the number asked for, so a surplus event fails the
    // caller's list.
    std::vector<std::string> Await(size_t count) {
        FramesUntil([&] { return notes.size() >= count; });
        return std::exchange(notes, {});
    }

    std::vector<std::string> notes;
    Listener server;
};

// Matches what the script reads: a string with a 16-bit length, then a big-endian 32-bit number.
// Body("n", 3) is 00 01 6E 00 00 00 03.
std::string Body(std::string_view text, int32_t number) {
    const uint32_t big = htonl(static_cast<uint32_t>(number));
    return BigEndian16(text.size()).append(text).append(reinterpret_cast<const char*>(&big), 4);
}

TEST_F(ThreadedNetwork, DeliversEveryQueuedEventInOneFrameInArrivalOrder) {
    // Joined before any frame runs, so all ten events wait in the queue and the order is certain.
    std::thread([] {
        for (int i = 0; i < 10; ++i) {
            const std::string body = Body("n", i);
            NetworkManager::AddEvent(Protocal::Message,
                                     New<ByteBuffer>(std::vector<uint8_t>(body.begin(), body.end())));
        }
    }).join();
    // One that a handler queues comes in the same frame.
    RunLua(R"(local inner = Network.OnSocket
              Network.OnSocket = function(code, buffer)
                  Network.OnSocket = inner
                  Varnu.FindType('Zelkin.NetworkManager').AddEvent(Protocal.Disconnect, ByteBuffer())
                  inner(code, buffer)
              end)");
    // Queued before the first handler adds its 193, yet noted after it: the game's queue is
    // emptied first, including what handlers add, and then the social one.
    NetworkManager::AddEventSocial(Protocal::SMessage, New<ByteBuffer>(std::vector<uint8_t>{0, 7}));
    Frames();
    EXPECT_THAT(notes, ElementsAre("Network 194 n,0", "Network 194 n,1", "Network 194 n,2", "Network 194 n,3",
                                   "Network 194 n,4", "Network 194 n,5", "Network 194 n,6", "Network 194 n,7",
                                   "Network 194 n,8", "Network 194 n,9", "Network 193 ", "NetworkSocial 294 7"));

    // Without a handler the event is let go, as a call by name does.
    RunLua("NetworkSocial.OnSocket = nil");
    // The empty buffer does no harm here, because no handler is left to read a number from it.
    NetworkManager::AddEventSocial(Protocal::SMessage, New<ByteBuffer>());
    Frames();
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("there is no Lua function NetworkSocial.OnSocket"));
}

TEST_F(ThreadedNetwork, AHandlerThatRaisesLosesOnlyItsOwnEvent) {
    std::thread([] {
        for (int i = 0; i < 4; ++i) {
            // Two bytes stand in front of the body, and the offset of 2 given below must skip
            // them; otherwise "hd" would be read as the string's length.
            const std::string message = "hd" + Body("n", i);
            // The span points into a string that is gone before the next frame, so the notes can
            // match only if AddMessage has kept the bytes by then.
            const std::span bytes(reinterpret_cast<const uint8_t*>(message.data()), message.size());
            if (i == 2) {
                NetworkManager::AddEvent(Protocal::Message,
                                         New<ByteBuffer>(std::vector<uint8_t>(bytes.begin(), bytes.end()), 2));
            } else {
                NetworkManager::AddMessage(Protocal::Message, bytes, 2);
            }
        }
    }).join();
    // The handler puts the old one back before it raises, so just the first event, n,0, is lost.
    RunLua(R"(local inner = Network.OnSocket
              Network.OnSocket = function() Network.OnSocket = inner; error('refused') end)");
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("refused")));
    EXPECT_THAT(notes, ElementsAre("Network 194 n,1", "Network 194 n,2", "Network 194 n,3"));
}

TEST_F(ThreadedNetwork, AScriptTalksToTheGameServer) {
    RunLua("Varnu.FindType('Zelkin.AppConst').SocketAddress = '127.0.0.1'");
    AppConst::SocketPort = server.Port();
    RunLua("manager:SendConnect()");
    EXPECT_THAT(Await(1), ElementsAre("Network 191 "));
    const Socket peer = server.Accept();

    // Sending closes the buffer for the script, so ToBytes must raise, but ResendMessage still
    // accepts it and must produce the same bytes.
    RunLua(R"(sent = ByteBuffer()
              sent:SetPackHead(1, 7, 0, 'ab')
              manager:SendMessage(sent)
              local ok, message = pcall(sent.ToBytes, sent, false)
              assert(not ok and message:find('closed'), message)
              manager:ResendMessage(sent))");
    const std::string first = ReceiveGameMessage(peer);
    EXPECT_EQ(ReceiveGameMessage(peer), first);
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(first, std::string("\0\1\0\0\0\7\0\0\0\xCD\0\2ab", 14));

    // The second body has 2 + 8 + 4 = 14 bytes but announces 15, so one byte of padding follows
    // it. The script reads a string and a number and never gets to it.
    peer.Send(GameReply(Body("plain", -5)) + CompressedGameReply(Body("inflated", 9), 15));
    EXPECT_THAT(Await(2), ElementsAre("Network 194 plain,-5", "Network 194 inflated,9"));

    // Sending after the close is answered with a 199 that carries the id, here 1.
    RunLua("manager:CloseConnect() local b = ByteBuffer() b:SetPackHead(1, 0, 0, '') manager:SendMessage(b)");
    EXPECT_THAT(Await(2), ElementsAre("Network 193 ", "Network 199 1"));
    TakeErrors();

    // The client reaches the same server by itself.
    RunLua("manager:SocketClient():SendConnect()");
    EXPECT_THAT(Await(1), ElementsAre("Network 191 "));
    server.Accept();
}

TEST_F(ThreadedNetwork, AScriptTalksToTheSocialServerWithTheKeyOfTheSettings) {
    const std::string key = AppConst::SocialCipherKey;
    // The peers' cipher leaves out the key schedule unless the length is a multiple of 8, so a key
    // of another size could pass without being used.
    ASSERT_EQ(key.size(), 32u);
    AppConst::SocialSocketPort = server.Port();
    RunLua("manager:SendSocialConnect()");
    EXPECT_THAT(Await(1), ElementsAre("Network 291 "));
    Socket peer = server.Accept();

    RunLua("local b = ByteBuffer() b:WriteShort(0x0102) manager:SendSocialMessage(b)");
    EXPECT_EQ(ReceiveSocialMessage(peer, key), "\x01\x02");
    // The s suffix keeps the leading zero byte, so the body is the 16-bit number 0x002A, 42.
    peer.Send(SocialFrame("\x00\x2A"s, key));
    EXPECT_THAT(Await(1), ElementsAre("Network 294 42"));

    peer.Close();
    EXPECT_THAT(Await(1), ElementsAre("Network 293 "));
    // The loss was already reported, so closing afterwards must add no note.
    RunLua("manager:CloseSocialConnect()");
    Frames();
    EXPECT_THAT(notes, IsEmpty());

    RunLua("manager:SocketClientSocial():SendConnect()");
    EXPECT_THAT(Await(1), ElementsAre("Network 291 "));
    server.Accept();
}

}  // namespace
}  // namespace Testing
