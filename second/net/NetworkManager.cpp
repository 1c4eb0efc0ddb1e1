#include "second/net/NetworkManager.h"

#include "platform/types/Class.h"
#include "second/shell/AppConst.h"
#include "second/shell/Main.h"
#include "second/shell/Util.h"

namespace Zelkin {

ORVID_CLASS(NetworkManager, "Zelkin.NetworkManager");

namespace {

// The host adds this manager beside itself.
const bool chosen = (NetworkLink::SetManagerClass("Zelkin.NetworkManager"), true);

}  // namespace

void NetworkManager::Describe(Class<NetworkManager>& type) {
    type.Base<Behaviour>()
        .Method("SocketClient", [](NetworkManager& self) { return Ref<Zelkin::SocketClient>(self.SocketClient()); })
        .Method("SocketClientSocial",
                [](NetworkManager& self) { return Ref<Zelkin::SocketClientSocial>(self.SocketClientSocial()); })
        .Method("SendConnect", &NetworkManager::SendConnect)
        .Method("CloseConnect", &NetworkManager::CloseConnect)
        .Method("SendSocialConnect", &NetworkManager::SendSocialConnect)
        .Method("CloseSocialConnect", &NetworkManager::CloseSocialConnect)
        .Method("SendMessage", &NetworkManager::SendMessage)
        .Method("ResendMessage", &NetworkManager::ResendMessage)
        .Method("SendSocialMessage", &NetworkManager::SendSocialMessage)
        .Method("OnInit", &NetworkManager::OnInit)
        .Method("Unload", &NetworkManager::Unload)
        .Method("CallMethod", &NetworkManager::CallMethod)
        .StaticMethod("AddEvent", &NetworkManager::AddEvent)
        .StaticMethod("AddEventSocial", &NetworkManager::AddEventSocial);
}

Zelkin::SocketClient& NetworkManager::SocketClient() {
    if (!mSocket) mSocket = New<Zelkin::SocketClient>();
    return *mSocket;
}

Zelkin::SocketClientSocial& NetworkManager::SocketClientSocial() {
    if (!mSocketSocial) mSocketSocial = New<Zelkin::SocketClientSocial>(AppConst::SocialCipherKey);
    return *mSocketSocial;
}

void NetworkManager::SendConnect() {
    SocketClient().ConnectServer(AppConst::SocketAddress, AppConst::SocketPort);
}

void NetworkManager::CloseConnect() {
    SocketClient().Close();
}

void NetworkManager::SendSocialConnect() {
    SocketClientSocial().ConnectServer(AppConst::SocialSocketAddress, AppConst::SocialSocketPort);
}

void NetworkManager::CloseSocialConnect() {
    SocketClientSocial().Close();
}

void NetworkManager::SendMessage(ByteBuffer& buffer) {
    SocketClient().SendMessage(buffer);
}

void NetworkManager::ResendMessage(ByteBuffer& buffer) {
    SocketClient().ResendMessage(buffer);
}

void NetworkManager::SendSocialMessage(ByteBuffer& buffer) {
    SocketClientSocial().SendMessage(buffer);
}

void NetworkManager::OnInit() {
    CallMethod("Start", {});
}

void NetworkManager::Unload() {
    CallMethod("Unload", {});
}

void NetworkManager::CallMethod(const std::string& function, const Array<Value>& args) {
    Util::CallMethod("Network", function, args);
    Util::CallMethod("NetworkSocial", function, args);
}

void NetworkManager::Awake() {
    SocketClient().OnRegister();
    SocketClientSocial().OnRegister();
}

void NetworkManager::Update() {
    Deliver(false);
    Deliver(true);
}

// The lock is let go before each call, so a script never runs while socket threads wait for it.
void NetworkManager::Deliver(bool isSocial) {
    const std::string function = isSocial ? "NetworkSocial.OnSocket" : "Network.OnSocket";
    while (std::optional<Event> event = TakeEvent(isSocial)) {
        if (Main* host = Main::Instance()) host->Call(function, event->code, event->buffer);
    }
}

void NetworkManager::OnDestroy() {
    if (mSocket) mSocket->OnRemove();
    if (mSocketSocial) mSocketSocial->OnRemove();
}

}  // namespace Zelkin
