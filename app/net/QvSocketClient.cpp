#include "app/net/QvSocketClient.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvSocketClient, "Morvane.QvSocketClient");

void QvSocketClient::Describe(Class<QvSocketClient>& type) {
    type.Base<QvSocket>()
        .Constructor<int>()
        .Method("BindLua_Tcp", &QvSocketClient::BindLua_Tcp)
        .Method("Send", &QvSocketClient::Send)
        .Method("SetMaxSendCount", &QvSocketClient::SetMaxSendCount)
        .Method("SetMaxRecvCount", &QvSocketClient::SetMaxRecvCount)
        .Method("OnNetworkUpdate", &QvSocketClient::OnNetworkUpdate);
}

template <class Item>
Ref<Item> QvSocketClient::TakeFirst(Queue<Item>& queue) {
    const std::lock_guard lock(m_lockObject);
    if (queue.empty()) return nullptr;
    Ref<Item> first = std::move(queue.front());
    queue.pop_front();
    return first;
}

template <class Item>
void QvSocketClient::DropAll(Queue<Item>& queue) {
    const std::lock_guard lock(m_lockObject);
    queue.clear();
}

void QvSocketClient::BindLua_Tcp(const LuaTable& luaTable) {
    mLTcp_OnTcpNotify = luaTable ? luaTable.GetFunction("OrvidOnTcpNotify") : nullptr;
    mLTcp = luaTable;
}

void QvSocketClient::Send(QvProtoBufWriter& tcpWriter) {
    const std::lock_guard lock(m_lockObject);
    mSendList.emplace_back(tcpWriter);
}

void QvSocketClient::OnNetworkUpdate() {
    const AnyRef held(this);  // A handler may make the manager forget this client.
    DeliverReceived();
    WriteQueued();
}

void QvSocketClient::DeliverReceived() {
    for (int left = std::max(mMaxRecvCount, 1); left > 0 && mLTcp; --left) {
        const Ref<QvProtoBufReader> item = TakeFirst(mMessageList);
        if (!item) return;
        QvLuaInvokeUtil::InvokeFunc(false, mLTcp_OnTcpNotify, mLTcp, item->GetNetRet(), item);
    }
}

void QvSocketClient::WriteQueued() {
    for (int left = std::max(mMaxSendCount, 1); left > 0; --left) {
        const Ref<QvProtoBufWriter> writer = TakeFirst(mSendList);
        if (!writer) return;
        writer->Flush();
        SocketWrite(writer->GetMsgId(), writer->StreamToBytes());
        writer->Dispose();
    }
}

void QvSocketClient::Destroy() {
    // First, so that nothing can arrive behind the emptying.
    QvSocket::Destroy();
    DropAll(mMessageList);
    mLTcp_OnTcpNotify = nullptr;
    mLTcp = nullptr;
}

void QvSocketClient::OnDisconnect() {
    DropAll(mSendList);
}

void QvSocketClient::OnConnect() {
    DropAll(mMessageList);
}

void QvSocketClient::OnNetNotify(int netRet, Ref<QvProtoBufReader> tcpReader) {
    if (!tcpReader) tcpReader = New<QvProtoBufReader>(nullptr, netRet);
    QvSocket::OnNetNotify(netRet, tcpReader);
    const std::lock_guard lock(m_lockObject);
    mMessageList.push_back(std::move(tcpReader));
}

}  // namespace Morvane
