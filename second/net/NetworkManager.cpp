/*
 * Owns the two socket clients and hands their queued events to the Lua handlers on each update.
 * Calls to connect, send and close pass straight to the matching client, which is made on first
 * use. Delivery swaps a batch out of the shared queue, calls a compiled Lua function for each
 * event, and repeats until the queue is empty. If a handler raises, the untouched rest returns to
 * the queue before the error goes on.
 */
#include "second/net/NetworkManager.h"

#include "platform/base/Console.h"
#include "platform/script/LuaState.h"
#include "platform/types/Class.h"
#include "second/shell/AppConst.h"
#include "second/shell/Main.h"
#include "second/shell/Util.h"

namespace Zelkin {

ORVID_CLASS(NetworkManager, "Zelkin.NetworkManager");

namespace {

// The host adds this manager beside itself.
const bool chosen = (NetworkLink::SetManagerClass("Zelkin.NetworkManager"), true);

// The module and its handler are looked up at each call, so a handler defined or replaced later is
// found without compiling again. False means that there was no function to call; an error inside
// the handler passes through to the caller.
constexpr std::string_view HandlerCallerChunk = R"(
    local module = ...
    return function(code, buffer)
        local handlers = _G[module]
        local handler = type(handlers) == "table" and handlers.OnSocket
        if type(handler) ~= "function" then return false end
        handler(code, buffer)
        return true
    end)";

const char* ModuleOf(bool isSocial) {
    return isSocial ? "NetworkSocial" : "Network";
}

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
    SocketClient().SendConnect();
}

void NetworkManager::CloseConnect() {
    SocketClient().Close();
}

void NetworkManager::SendSocialConnect() {
    SocketClientSocial().SendConnect();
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

// Going through the accessors makes both clients here.
void NetworkManager::Awake() {
    SocketClient().OnRegister();
    SocketClientSocial().OnRegister();
}

void NetworkManager::Update() {
    // The main queue goes first. An error raised by one of its handlers leaves the social queue
    // untouched in this update.
    Deliver(false);
    Deliver(true);
}

// Events are taken out in batches, and the lock is let go before the calls, so a script never runs while socket
// threads wait for it. Those that come meanwhile are delivered in the same loop.
void NetworkManager::Deliver(bool isSocial) {
    // The storage is reused between updates. If a handler raises, the spare stays moved-from,
    // which is harmless because TakeEvents clears the batch before using it.
    Batch events = std::move(spares[isSocial]);
    for (TakeEvents(isSocial, events); !events.IsEmpty(); TakeEvents(isSocial, events)) {
        Main* host = Main::Instance();
        // Without a running script state the batch is dropped, as the next TakeEvents clears it.
        // The check also has to precede HandlerCaller, which uses the host and its state
        // unchecked.
        if (!host || !host->State()) continue;
        // Held by value: a handler that restarts the scripts makes new callers meanwhile.
        const Varnu::LuaFunction caller = HandlerCaller(isSocial);
        try {
            while (!events.IsEmpty()) {
                // The event whose handler raises counts as delivered.
                const Event event = events.Take();
                if (!caller.Call<bool>(event.code, event.buffer)) {
                    // In the words of the host's own calls by name.
                    Console::LogWarning(fmt::format("there is no Lua function {}.OnSocket", ModuleOf(isSocial)));
                }
            }
        } catch (...) {
            // The raising event has already been taken, so only those after it return, ahead of
            // newer arrivals.
            PutBack(isSocial, events);
            throw;
        }
    }
    spares[isSocial] = std::move(events);
}

Varnu::LuaFunction& NetworkManager::HandlerCaller(bool isSocial) {
    const Ref<Varnu::LuaState>& state = Main::Instance()->State();
    // The functions belong to one Lua state, so a different state means compiling both again. The
    // state is recorded last, so a compilation that raises is tried again at the next call.
    if (callersState != state.Get()) {
        for (bool social : {false, true}) {
            handlerCallers[social] =
                state->Compile(HandlerCallerChunk, "=OnSocket").Call<Varnu::LuaFunction>(ModuleOf(social));
        }
        callersState = state.Get();
    }
    return handlerCallers[isSocial];
}

void NetworkManager::OnDestroy() {
    // The members are tested directly, since the accessors would make a client just to remove it.
    if (mSocket) mSocket->OnRemove();
    if (mSocketSocial) mSocketSocial->OnRemove();
}

}  // namespace Zelkin
