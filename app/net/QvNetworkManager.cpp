#include "app/net/QvNetworkManager.h"

#include "app/net/Addresses.h"
#include "app/net/QvNetRet.h"
#include "app/shell/QvMgrCenter.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvNetworkManager, "Morvane.QvNetworkManager");

void QvNetworkManager::Describe(Class<QvNetworkManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .StaticMethod("NewGameSocket", &NewGameSocket,
                      Defaults(QvSocketClient::DefaultMaxSendCount, QvSocketClient::DefaultMaxRecvCount))
        .StaticMethod("BindLua_Tcp", &BindLua_Tcp)
        .StaticMethod("TcpConnect", &TcpConnect)
        .StaticMethod("TcpSend", &TcpSend)
        .StaticMethod("TcpDisconnect", &TcpDisconnect)
        .StaticMethod("TcpDestroy", &TcpDestroy)
        .StaticMethod("GetIPAddress", &GetIPAddress)
        .Method("CreateTcpClient", &QvNetworkManager::CreateTcpClient)
        .Method("DoFindTcpClient", &QvNetworkManager::DoFindTcpClient)
        .Method("DoBindLua_Tcp", &QvNetworkManager::DoBindLua_Tcp)
        .Method("DoConnect", &QvNetworkManager::DoConnect)
        .Method("DoDisconnect", &QvNetworkManager::DoDisconnect)
        .Method("StopCoroutine", &QvNetworkManager::StopCoroutine)
        .Method("StopAllCoroutines", &QvNetworkManager::StopAllCoroutines);
}

int QvNetworkManager::NewGameSocket(int socketKey, int maxSendOnFrame, int maxRecvOnFrame) {
    return gInstance ? gInstance->CreateTcpClient(socketKey, maxSendOnFrame, maxRecvOnFrame) : -1;
}

Ref<QvSocketClient> QvNetworkManager::BindLua_Tcp(int socketKey, const LuaTable& luaTable) {
    return gInstance ? gInstance->DoBindLua_Tcp(socketKey, luaTable) : nullptr;
}

bool QvNetworkManager::TcpConnect(int socketKey, const std::string& sAddress, int port) {
    return gInstance && gInstance->DoConnect(socketKey, sAddress, port);
}

void QvNetworkManager::TcpSend(int /*socketKey*/, QvProtoBufWriter* tcpWriter) {
    if (gInstance && gInstance->mGameTcp) gInstance->mGameTcp->Send(Require(tcpWriter));
}

void QvNetworkManager::TcpDisconnect(int socketKey) {
    if (gInstance) gInstance->DoDisconnect(socketKey);
}

void QvNetworkManager::TcpDestroy(int /*socketKey*/) {
    if (gInstance) gInstance->DestroyClient();
}

std::string QvNetworkManager::GetIPAddress() {
    std::string choice;
    for (const std::string& address : ListOwnAddresses()) {
        if (!IsIpv6Address(address) || choice.empty()) choice = address;
    }
    return choice;
}

int QvNetworkManager::CreateTcpClient(int socketKey, int maxSendOnFrame, int maxRecvOnFrame) {
    DestroyClient();
    mGameTcp = New<QvSocketClient>(socketKey);
    mGameTcp->SetMaxSendCount(maxSendOnFrame);
    mGameTcp->SetMaxRecvCount(maxRecvOnFrame);
    return socketKey;
}

Ref<QvSocketClient> QvNetworkManager::DoBindLua_Tcp(int /*socketKey*/, const LuaTable& luaTable) {
    Ref<QvSocketClient> client = mGameTcp;  // Reading the table may run a script.
    if (client) client->BindLua_Tcp(luaTable);
    return client;
}

bool QvNetworkManager::DoConnect(int /*socketKey*/, const std::string& sAddress, int port) {
    if (!mGameTcp) return false;
    mGameTcp->Connect(sAddress, port, QvSocket::DefaultTimeout);
    return true;
}

void QvNetworkManager::DoDisconnect(int /*socketKey*/) {
    if (mGameTcp) mGameTcp->Disconnect("normal", QvNetRet::DoDisConnect);
}

void QvNetworkManager::DestroyClient() {
    if (mGameTcp) std::exchange(mGameTcp, nullptr)->Destroy();
}

void QvNetworkManager::OnUpdate(float /*deltaTime*/) {
    if (mGameTcp) mGameTcp->OnNetworkUpdate();
}

void QvNetworkManager::OnDispose() {
    StopAllCoroutines();
    DestroyClient();
    gInstance = nullptr;
}

Task QvNetworkManager::StartCoroutine(Task routine) {
    return QvMgrCenter::NetLooper->StartCoroutine(std::move(routine));
}

void QvNetworkManager::StopCoroutine(const Task& routine) {
    if (QvMgrCenter::NetLooper) QvMgrCenter::NetLooper->StopCoroutine(routine);
}

void QvNetworkManager::StopAllCoroutines() {
    if (QvMgrCenter::NetLooper) QvMgrCenter::NetLooper->StopAllCoroutines();
}

}  // namespace Morvane
