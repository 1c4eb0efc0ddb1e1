/*
 * Enciphers outgoing payloads, deciphers incoming ones and turns the link's callbacks into social
 * events, keeping a count of losses that a successful connect resets. Public methods lock the
 * mutex; the OnLink callbacks, OnDisconnect and DropConnection expect it held. A failed setup,
 * connect, read or write ends in OnDisconnect, whereas Close and the destructor drop the link
 * without counting or reporting.
 */
#include "second/net/SocketClientSocial.h"

#include "core/Hex.h"
#include "platform/base/Console.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "second/net/NetworkManager.h"
#include "second/net/Protocal.h"
#include "second/net/RC4.h"
#include "second/shell/AppConst.h"
#include "second/shell/Util.h"

namespace Zelkin {
namespace {

// Every this many losses in a row the client gives up.
constexpr int LossesBeforeGivingUp = 3;

}  // namespace

ORVID_CLASS(SocketClientSocial, "Zelkin.SocketClientSocial");

void SocketClientSocial::Describe(Class<SocketClientSocial>& type) {
    type.Method("SendConnect", &SocketClientSocial::SendConnect)
        .Method("ConnectServer", &SocketClientSocial::ConnectServer)
        .Method("SendMessage", &SocketClientSocial::SendMessage)
        .Method("SessionSend",
                [](SocketClientSocial& self, const Bytes& bytes) { self.SessionSend(Require(bytes.Get())); })
        .Method("WriteMessage",
                [](SocketClientSocial& self, const Bytes& bytes) { self.WriteMessage(Require(bytes.Get())); })
        .Method("Close", &SocketClientSocial::Close)
        .Method("PrintBytes", &SocketClientSocial::PrintBytes)
        .Property("connected", &SocketClientSocial::IsConnected)
        .Property("nReconnectTimes", &SocketClientSocial::GetReconnectTimes)
        .Property("nReconnectDelay", &SocketClientSocial::GetReconnectDelay);
}

SocketClientSocial::SocketClientSocial(const std::string& rc4Key) : rc4Key(ToUtf16(rc4Key)) {}

SocketClientSocial::~SocketClientSocial() {
    const std::lock_guard lock(*mutex);
    DropConnection();
}

// The cipher is its own inverse, so this serves both directions. It reads only the constant key
// and therefore needs no lock.
void SocketClientSocial::Encipher(std::span<uint8_t> bytes) const {
    RC4::DealWithData(bytes, rc4Key, rc4Key.size() * 8);
}

void SocketClientSocial::SendConnect() {
    ConnectServer(AppConst::SocialSocketAddress, AppConst::SocialSocketPort);
}

// Must be called without the mutex, which Close and Start take. The address is stored before the
// attempt, so a later write can retry it even if this one fails. A name that resolves to nothing
// makes Start return normally, with no link and no loss counted.
void SocketClientSocial::ConnectServer(const std::string& host, int port) {
    Close();
    mHost = host;
    mPort = port;
    try {
        SocketLink::Start(*this, mutex, mClient, host, port);
    } catch (const std::exception& error) {
        Util::LogError(error.what());
        const std::lock_guard lock(*mutex);
        OnDisconnect(error.what());
    }
}

void SocketClientSocial::SendMessage(ByteBuffer& buffer) {
    WriteMessage(buffer.ToBytes(false));
    buffer.Close();
}

void SocketClientSocial::WriteMessage(std::vector<uint8_t> bytes) {
    if (bytes.size() > SocketLink::LongestPayload) {
        return Util::LogError(
            fmt::format("a social message of {} bytes is longer than a frame can carry", bytes.size()));
    }
    // Done before the lock is taken, as it touches only this call's own bytes.
    Encipher(bytes);
    {
        // The block ends the lock before ConnectServer, which would otherwise lock the same mutex
        // again.
        const std::lock_guard lock(*mutex);
        if (IsOpen()) return mClient->Write(bytes, 0);
        // A connect under way is left to finish.
        if (mClient) return Util::LogError(" Social mClient.connected----->>false");
    }
    // Reached only with no link at all. The payload is not kept for the new connection; the caller
    // has to send it again.
    ConnectServer(mHost, mPort);
    Util::LogError(" Social mClient.connected----->>false");
}

void SocketClientSocial::Close() {
    const std::lock_guard lock(*mutex);
    DropConnection();
}

bool SocketClientSocial::IsConnected() const {
    const std::lock_guard lock(*mutex);
    return IsOpen();
}

int SocketClientSocial::GetReconnectTimes() const {
    const std::lock_guard lock(*mutex);
    return nReconnectTimes;
}

int SocketClientSocial::GetReconnectDelay() const {
    const std::lock_guard lock(*mutex);
    return nReconnectDelay;
}

// Queues one event for each loss: the first and second in a row give SDisconnect, the third
// SNeedNetMac, and the pattern repeats at the sixth until a connect succeeds.
void SocketClientSocial::OnDisconnect(const std::string& /*reason*/) {
    // Each connection is lost once: what its other completions find is not counted again.
    DropConnection();
    ++nReconnectTimes;
    if (nReconnectTimes % LossesBeforeGivingUp == 0) {
        NetworkManager::AddEvent(Protocal::SNeedNetMac, New<ByteBuffer>());
    } else {
        NetworkManager::AddEvent(Protocal::SDisconnect, New<ByteBuffer>());
    }
}

// Closes without a shutdown and ignores the returned ids, because social messages are all written
// with id 0 and have no send-error event.
void SocketClientSocial::DropConnection() {
    if (mClient) std::exchange(mClient, nullptr)->Close(false);
}

// Resetting the count here is what makes it one of consecutive losses.
void SocketClientSocial::OnLinkConnected(SocketLink& /*link*/) {
    NetworkManager::AddEvent(Protocal::SConnect, New<ByteBuffer>());
    nReconnectTimes = 0;
    nReconnectDelay = 1;
}

void SocketClientSocial::OnLinkConnectFailed(SocketLink& /*link*/, const std::string& reason) {
    OnDisconnect(reason);
}

// Deciphers in place in the link's stream buffer, then copies, because the span is valid only
// during this call.
void SocketClientSocial::OnLinkPayload(SocketLink& /*link*/, std::span<uint8_t> payload) {
    Encipher(payload);
    NetworkManager::AddEvent(Protocal::SMessage, New<ByteBuffer>(std::vector<uint8_t>(payload.begin(), payload.end())));
}

void SocketClientSocial::OnLinkLost(SocketLink& /*link*/, const std::string& reason) {
    OnDisconnect(reason);
}

// Unlike in the game client, a failed write ends the connection and counts as a loss.
void SocketClientSocial::OnLinkWriteFailed(SocketLink& /*link*/, uint16_t /*id*/, const std::string& reason) {
    Util::LogError(" Social OnWrite--->>>" + reason);
    OnDisconnect(reason);
}

void SocketClientSocial::PrintBytes() {
    const std::lock_guard lock(*mutex);
    Console::Log(mClient ? ToUpper(Morvane::ToHex(mClient->LastRead())) : "");
}

}  // namespace Zelkin
