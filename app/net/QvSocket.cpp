#include "app/net/QvSocket.h"

#include "app/net/QvNetRet.h"
#include "app/net/TcpConnection.h"
#include "core/QvLog.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvSocket, "Morvane.QvSocket");

void QvSocket::Describe(Class<QvSocket>& type) {
    type.Method("Connect", &QvSocket::Connect)
        .Method("SocketWrite", &QvSocket::SocketWrite)
        .Method("IsIpv6", &QvSocket::IsIpv6)
        .Method("GetSocketKey", &QvSocket::GetSocketKey)
        .Method("Destroy", &QvSocket::Destroy)
        .Method("Disconnect", &QvSocket::Disconnect)
        .Method("OnDisconnect", &QvSocket::OnDisconnect)
        .Method("OnConnect", &QvSocket::OnConnect)
        .Method("OnNetNotify", &QvSocket::OnNetNotify);
}

void QvSocket::Connect(const std::string& sAddress, int port, int timeout) {
    const std::lock_guard lock(*mutex);
    if (mbConnected) return QvLog::Log("already connected");
    if (int free = 0; !iConnectRef.compare_exchange_strong(free, 1)) return;
    Disconnect("ConnectReset", QvNetRet::ok);
    holdsConnectFlag = true;
    try {
        QvLog::Log("try connected");
        TcpListener& listener = *this;
        mTcpClient = std::make_shared<TcpConnection>(listener, mutex);
        mTcpClient->Open(sAddress, port, std::chrono::milliseconds(timeout));
    } catch (const std::exception& error) {
        Disconnect(error.what(), QvNetRet::ConnectException);
    }
}

void QvSocket::SocketWrite(uint32_t /*msgid*/, const Bytes& dataBytes) {
    const std::vector<uint8_t>& body = *dataBytes;
    const std::lock_guard lock(*mutex);
    if (!mTcpClient) return Disconnect("there is no connection", QvNetRet::WriteException);
    try {
        mTcpClient->Write(body);
    } catch (const std::exception& error) {
        Disconnect(error.what(), QvNetRet::WriteException);
    }
}

void QvSocket::Disconnect(const std::string& sTips, int ret) {
    const std::lock_guard lock(*mutex);
    if (mTcpClient) std::exchange(mTcpClient, nullptr)->Close();
    mbConnected = false;
    // Before the event, whose handler may connect again at once.
    ReleaseConnectFlag();
    OnDisconnect();
    if (ret >= 0) return;
    QvLog::Log("Disconnect | ", sTips);
    OnNetNotify(ret, nullptr);
}

void QvSocket::OnNetNotify(int netRet, Ref<QvProtoBufReader> /*tcpReader*/) {
    if (netRet < 0) mbConnected = false;
    if (netRet != QvNetRet::Connected) return;
    mbConnected = true;
    OnConnect();
}

void QvSocket::OnResolved(bool isIpv6) {
    if (isIpv6) mbIpv6 = true;
}

void QvSocket::OnOpened() {
    ReleaseConnectFlag();
    QvLog::Log("OnSocketConnect client.Connected true");
    OnNetNotify(QvNetRet::Connected, nullptr);
}

void QvSocket::OnFrame(Bytes body) {
    OnNetNotify(QvNetRet::Message, New<QvProtoBufReader>(std::move(body), QvNetRet::Message, MSGID_RESP));
}

void QvSocket::ReleaseConnectFlag() {
    if (std::exchange(holdsConnectFlag, false)) iConnectRef.exchange(0);
}

}  // namespace Morvane
