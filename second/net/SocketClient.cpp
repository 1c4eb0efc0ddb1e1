/*
 * Turns script calls into scrambled frames on a SocketLink, and the link's callbacks into queued
 * events. Public methods take the mutex themselves, while the OnLink callbacks, OnDisconnect and
 * DropConnection run with it already held, so they must not call Close or IsConnected, which would
 * lock it again. Each connect first closes the old link, and each end of a connection passes
 * through OnDisconnect, which queues its event before the link is dropped. The destructor alone
 * skips that path and closes without an event.
 */
#include "second/net/SocketClient.h"

#include "core/Hex.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "second/net/Inflater.h"
#include "second/net/NetworkManager.h"
#include "second/shell/AppConst.h"
#include "second/shell/Util.h"

namespace Zelkin {
namespace {

// A reply's head: the size of the inflated body, or 0 for a body that is not compressed.
constexpr size_t ReplyHeadSize = 2;

Ref<ByteBuffer> Empty() {
    return New<ByteBuffer>();
}

}  // namespace

ORVID_CLASS(SocketClient, "Zelkin.SocketClient");

void SocketClient::Describe(Class<SocketClient>& type) {
    type.Method("SendConnect", &SocketClient::SendConnect)
        .Method("ConnectServer", &SocketClient::ConnectServer)
        .Method("SendMessage", &SocketClient::SendMessage)
        .Method("ResendMessage", &SocketClient::ResendMessage)
        .Method("SessionSend",
                [](SocketClient& self, const Bytes& bytes, uint16_t id) { self.SessionSend(Require(bytes.Get()), id); })
        .Method("WriteMessage", [](SocketClient& self, const Bytes& bytes) { self.WriteMessage(Require(bytes.Get())); })
        .Method("Close", &SocketClient::Close)
        .Method("PrintBytes", &SocketClient::PrintBytes)
        .Property("connected", &SocketClient::IsConnected);
}

// The length survives scrambling, so the receiver derives the same mask from it. For 23 bytes the
// first 8 are XORed with 0xE8; for 3 bytes all 3 are, with 0xFC.
void ScrambleHead(std::span<uint8_t> bytes) {
    const size_t n = bytes.size();
    const auto mask = static_cast<uint8_t>(~n);
    for (uint8_t& byte : bytes.first(std::min(n % 10 + 5, n))) byte ^= mask;
}

// Waits for a callback that is running in this object; after the close the link has no listener,
// so later completions do not reach the freed client.
SocketClient::~SocketClient() {
    const std::lock_guard lock(*mutex);
    if (mClient) mClient->Close(true);
}

void SocketClient::SendConnect() {
    ConnectServer(AppConst::SocketAddress, AppConst::SocketPort);
}

// Runs without the mutex, since Close and Start each lock it. Start may throw after it has filled
// mClient, for example on a port outside 16 bits; OnDisconnect then drops that half-made link.
void SocketClient::ConnectServer(const std::string& host, int port) {
    Close();
    try {
        SocketLink::Start(*this, mutex, mClient, host, port);
    } catch (const std::exception& error) {
        const std::lock_guard lock(*mutex);
        OnDisconnect(DisType::Exception, "connection cannot be created!");
        Util::LogError(error.what());
    }
}

void SocketClient::SendMessage(ByteBuffer& buffer) {
    std::vector<uint8_t> bytes = buffer.ToBytes(false);
    // Kept so that WriteMessage can name this message if it cannot be sent.
    msgId = buffer.GetMsgId();
    WriteMessage(std::move(bytes));
    buffer.Close();
}

void SocketClient::ResendMessage(ByteBuffer& buffer) {
    std::vector<uint8_t> bytes = buffer.ToBytes(true);
    msgId = buffer.GetMsgId();
    WriteMessage(std::move(bytes));
    buffer.Close();
}

void SocketClient::SessionSend(std::vector<uint8_t> bytes, uint16_t id) {
    msgId = id;
    WriteMessage(std::move(bytes));
}

// Both refusals come before the scrambling and report the id as a send error. Testing the length
// here also keeps the link's own length check from throwing out to the caller.
void SocketClient::Write(std::vector<uint8_t> bytes, uint16_t id) {
    const std::lock_guard lock(*mutex);
    if (bytes.size() > SocketLink::LongestPayload) {
        ReportSendError(id);
        return Util::LogError(fmt::format("a message of {} bytes is longer than a frame can carry", bytes.size()));
    }
    if (!IsOpen()) {
        ReportSendError(id);
        return Util::LogError("mClient.connected----->>false");
    }
    ScrambleHead(bytes);
    mClient->Write(bytes, id);
}

// The event's buffer holds the id high byte first: 0x1234 becomes 0x12, 0x34.
void SocketClient::ReportSendError(uint16_t id) {
    NetworkManager::AddEvent(Protocal::SendError, New<ByteBuffer>(std::vector<uint8_t>{static_cast<uint8_t>(id >> 8),
                                                                                       static_cast<uint8_t>(id)}));
    Util::LogWarning(fmt::format(" message send error ! {}", id));
}

void SocketClient::Close() {
    const std::lock_guard lock(*mutex);
    if (!mClient) return;
    // What is under way ends with the close; its event is given now, so that it comes before any of a new connection.
    if (mClient->IsConnected()) {
        OnDisconnect(DisType::Disconnect, "the connection was closed");
    } else {
        OnDisconnect(DisType::Exception, "connect exception!");
    }
}

bool SocketClient::IsConnected() const {
    const std::lock_guard lock(*mutex);
    return IsOpen();
}

// The mutex must be held. Since the connection's event is queued before the drop, the send errors
// of its unsent messages follow it in the queue.
void SocketClient::OnDisconnect(DisType dis, const std::string& msg) {
    // Logged first, so that the log tells all by the time the scripts hear of it.
    Util::LogWarning("Connection was not created! " + msg);
    NetworkManager::AddEvent(dis == DisType::Exception ? Protocal::Exception : Protocal::Disconnect, Empty());
    DropConnection();
}

// Empties mClient before closing, so IsOpen is false from here on. A second call finds no link and
// reports nothing.
void SocketClient::DropConnection() {
    if (!mClient) return;
    // A message that did not leave whole was not sent.
    for (const uint16_t id : std::exchange(mClient, nullptr)->Close(true)) ReportSendError(id);
}

void SocketClient::OnLinkConnected(SocketLink& /*link*/) {
    NetworkManager::AddEvent(Protocal::Connect, Empty());
}

void SocketClient::OnLinkConnectFailed(SocketLink& /*link*/, const std::string& /*reason*/) {
    OnDisconnect(DisType::Exception, "connect exception!");
}

// Runs on a completion thread. An exception from here is caught by the link's read handler, which
// reports the connection lost, so a reply that is too short or cannot be inflated ends the
// connection.
void SocketClient::OnLinkPayload(SocketLink& /*link*/, std::span<uint8_t> payload) {
    if (payload.size() < ReplyHeadSize) throw Error("a reply of {} bytes lacks its head", payload.size());
    const std::span<uint8_t> body = payload.subspan(ReplyHeadSize);
    // The head is sent plain, and the mask comes from the body's length alone, without the 2 head
    // bytes.
    ScrambleHead(body);
    // High byte first: 0x01, 0x2C means 300 bytes after inflation.
    const size_t rawSize = size_t{payload[0]} << 8 | payload[1];
    if (rawSize == 0) {
        // The whole payload is handed over with reading to start at 2, just past the head.
        return NetworkManager::AddMessage(Protocal::Message, payload, ReplyHeadSize);
    }
    if (std::string failure = Inflate(body, DeflateFormat::Raw, msDe); !failure.empty()) throw Error(failure);
    // Short output is padded with zeros up to the size that the head gives.
    if (msDe.size() < rawSize) msDe.resize(rawSize, 0);
    NetworkManager::AddMessage(Protocal::Message, msDe, 0);
}

void SocketClient::OnLinkLost(SocketLink& /*link*/, const std::string& reason) {
    OnDisconnect(DisType::Disconnect, reason);
}

// Reports only this message and leaves the link open; the link goes on to its next waiting frame.
void SocketClient::OnLinkWriteFailed(SocketLink& /*link*/, uint16_t id, const std::string& reason) {
    ReportSendError(id);
    Util::LogError("OnWrite--->>>" + reason);
}

void SocketClient::PrintBytes() {
    const std::lock_guard lock(*mutex);
    Util::LogError(mClient ? ToUpper(Morvane::ToHex(mClient->LastRead())) : "");
}

}  // namespace Zelkin
