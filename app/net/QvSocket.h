// The connection to the game server. It connects and reads in the background, and turns every change of the connection
// and every frame into a call of OnNetNotify with a code of QvNetRet. It never reconnects by itself.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "app/net/QvProtoBuf.h"
#include "app/net/TcpListener.h"

namespace Morvane {

class TcpConnection;

class QvSocket : public Entity, TcpListener {
public:
    static constexpr uint32_t MSGID_RESP = 2;
    static constexpr int DefaultTimeout = 5000;

    static void Describe(Class<QvSocket>& type);

    // Dropped while connected, and while an attempt of any socket runs. The time-out is in milliseconds.
    void Connect(const std::string& sAddress, int port, int timeout);
    // Writes one frame at once. The id is not sent.
    void SocketWrite(uint32_t msgid, const Bytes& dataBytes);
    // Whether the first address of any name that it has looked up was an IPv6 one.
    bool IsIpv6() const { return mbIpv6; }
    int GetSocketKey() const { return mSocketKey; }

    virtual void Destroy() { Disconnect("Destroy", 0); }
    // Closes the connection, or abandons the attempt. Only a negative code is logged and raised.
    virtual void Disconnect(const std::string& sTips, int ret);

    // These run on whichever thread has the news, so they must not call scripts.
    virtual void OnDisconnect() {}
    virtual void OnConnect() {}
    virtual void OnNetNotify(int netRet, Ref<QvProtoBufReader> tcpReader);

protected:
    // A derived class's destructor must disconnect: until then other threads call its overrides.
    explicit QvSocket(int socketKey) : mSocketKey(socketKey) {}

private:
    void OnResolved(bool isIpv6) override;
    void OnOpened() override;
    void OnFrame(Bytes body) override;
    void OnFailed(const std::string& reason, int code) override { Disconnect(reason, code); }

    void ReleaseConnectFlag();

    // 1 while an attempt runs anywhere in the process.
    static inline std::atomic<int> iConnectRef = 0;

    const int mSocketKey;
    std::atomic<bool> mbConnected = false;
    std::atomic<bool> mbIpv6 = false;

    // Guards what follows. It is shared with the connections, whose completions outlive this object.
    const std::shared_ptr<std::recursive_mutex> mutex = std::make_shared<std::recursive_mutex>();
    std::shared_ptr<TcpConnection> mTcpClient;
    bool holdsConnectFlag = false;
};

}  // namespace Morvane
