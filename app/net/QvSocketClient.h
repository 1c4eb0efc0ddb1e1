// The socket as the scripts use it. What arrives and what is to be sent waits in two queues, of which each frame takes
// a bounded share.
#pragma once

#include <deque>

#include "app/lua/QvLuaInvokeUtil.h"
#include "app/net/QvSocket.h"

namespace Morvane {

class QvSocketClient final : public QvSocket {
public:
    static constexpr int DefaultMaxSendCount = 6, DefaultMaxRecvCount = 10;

    static void Describe(Class<QvSocketClient>& type);

    explicit QvSocketClient(int socketKey) : QvSocket(socketKey) {}
    ~QvSocketClient() override { Destroy(); }

    // Items go to luaTable:OrvidOnTcpNotify(netRet, reader). Until a table is bound they pile up.
    void BindLua_Tcp(const LuaTable& luaTable);
    // The writer is disposed once it is written.
    void Send(QvProtoBufWriter& tcpWriter);
    // For each frame. Less than 1 acts as 1.
    void SetMaxSendCount(int maxSendCnt) { mMaxSendCount = maxSendCnt; }
    void SetMaxRecvCount(int maxRecvCnt) { mMaxRecvCount = maxRecvCnt; }
    // Delivers, then writes. An error of the script's handler ends both for this frame.
    void OnNetworkUpdate();

    // Raises no event.
    void Destroy() override;
    // Drops what was not sent.
    void OnDisconnect() override;
    // Drops what was not delivered.
    void OnConnect() override;
    void OnNetNotify(int netRet, Ref<QvProtoBufReader> tcpReader) override;

private:
    template <class Item>
    using Queue = std::deque<Ref<Item>>;

    void DeliverReceived();
    void WriteQueued();

    template <class Item>
    Ref<Item> TakeFirst(Queue<Item>& queue);
    template <class Item>
    void DropAll(Queue<Item>& queue);

    int mMaxSendCount = DefaultMaxSendCount;
    int mMaxRecvCount = DefaultMaxRecvCount;
    LuaTable mLTcp;
    LuaFunction mLTcp_OnTcpNotify;

    // Guards what follows. It is never held while a script runs or a write starts.
    std::mutex m_lockObject;
    Queue<QvProtoBufReader> mMessageList;
    Queue<QvProtoBufWriter> mSendList;
};

}  // namespace Morvane
