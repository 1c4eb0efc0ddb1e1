// Owns the game's one TCP client and pumps it each frame. The socket key selects nothing: it is only kept for the
// scripts.
#pragma once

#include "app/net/QvSocketClient.h"
#include "app/shell/QvBaseManager.h"

namespace Morvane {

class QvNetworkManager final : public QvBaseManager {
public:
    static void Describe(Class<QvNetworkManager>& type);

    QvNetworkManager() { gInstance = this; }
    static Ref<QvNetworkManager> Instance() { return gInstance; }

    // These act on the instance. Without one, or without a client, they do nothing and give -1, nothing or false.
    static int NewGameSocket(int socketKey, int maxSendOnFrame = QvSocketClient::DefaultMaxSendCount,
                             int maxRecvOnFrame = QvSocketClient::DefaultMaxRecvCount);
    static Ref<QvSocketClient> BindLua_Tcp(int socketKey, const LuaTable& luaTable);
    // True does not say that an attempt has begun.
    static bool TcpConnect(int socketKey, const std::string& sAddress, int port);
    static void TcpSend(int socketKey, QvProtoBufWriter* tcpWriter);
    static void TcpDisconnect(int socketKey);
    static void TcpDestroy(int socketKey);

    // The device's last IPv4 address, or else its first IPv6 address, or else the empty text.
    static std::string GetIPAddress();

    // Destroys the client before, which raises no event.
    int CreateTcpClient(int socketKey, int maxSendOnFrame, int maxRecvOnFrame);
    Ref<QvSocketClient> DoFindTcpClient(int /*socketKey*/) const { return mGameTcp; }
    Ref<QvSocketClient> DoBindLua_Tcp(int socketKey, const LuaTable& luaTable);
    bool DoConnect(int socketKey, const std::string& sAddress, int port);
    void DoDisconnect(int socketKey);

    void Initialize() override {}
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

    // On the network looper.
    Task StartCoroutine(Task routine) override;
    void StopCoroutine(const Task& routine);
    void StopAllCoroutines();

private:
    void DestroyClient();

    static inline Ref<QvNetworkManager> gInstance;

    Ref<QvSocketClient> mGameTcp;
};

}  // namespace Morvane
