// The component that owns the framework's game and social socket clients, collects everything they report from their
// threads in one event queue, and hands each event to the scripts on the main thread as Network.OnSocket(code,
// buffer). Scripts reach it through the framework's helper API and drive both clients through it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "second/net/SocketClient.h"
#include "second/net/SocketClientSocial.h"
#include "second/shell/NetworkLink.h"

namespace Zelkin {

class NetworkManager final : public Behaviour, public NetworkLink {
public:
    static void Describe(Class<NetworkManager>& type);

    // Created on first use.
    Zelkin::SocketClient& SocketClient();
    Zelkin::SocketClientSocial& SocketClientSocial();

    // To the servers whose addresses the framework's settings hold.
    void SendConnect();
    void CloseConnect();
    void SendSocialConnect();
    void CloseSocialConnect();
    void SendMessage(ByteBuffer& buffer);
    void ResendMessage(ByteBuffer& buffer);
    void SendSocialMessage(ByteBuffer& buffer);

    // "Start", then "Unload", of the scripts' modules Network and NetworkSocial.
    void OnInit() override;
    void Unload() override;
    void CallMethod(const std::string& function, const Array<Value>& args);

    // From any thread. Events wait in arrival order until the main thread's next delivery.
    static void AddEvent(int code, Ref<ByteBuffer> buffer);
    // A received message, copied: its buffer, a reader from `position` on, is made on the main thread when it is
    // delivered, so that socket threads neither make nor free objects for each reply.
    static void AddMessage(int code, std::span<const uint8_t> bytes, size_t position);
    // Its queue goes to NetworkSocial.OnSocket; no client fills it.
    static void AddEventSocial(int code, Ref<ByteBuffer> buffer);

    struct Event {
        int code;
        Ref<ByteBuffer> buffer;
    };
    // Events as they wait. The bytes of every message without a buffer yet lie in one block, which is kept for the
    // next batch, as are the entries.
    class Batch {
    public:
        void Add(int code, Ref<ByteBuffer> buffer);
        void Add(int code, std::span<const uint8_t> bytes, size_t position);
        // Those of `other` not taken yet, after these.
        void Append(const Batch& other);
        bool IsEmpty() const { return first == entries.size(); }
        // Of the oldest event not taken yet; then the next is the oldest.
        Event Take();
        void Clear();

    private:
        struct Entry {
            int code;
            Ref<ByteBuffer> buffer;
            size_t offset, size, position;
        };
        std::vector<Entry> entries;
        std::vector<uint8_t> bytes;
        size_t first = 0;
    };
    // The oldest event of one queue, taken under the lock of both.
    static std::optional<Event> TakeEvent(bool isSocial);
    // All of them, in place of what `into` held; PutBack returns the events not taken to the front.
    static void TakeEvents(bool isSocial, Batch& into);
    static void PutBack(bool isSocial, const Batch& events);

private:
    void Awake() override;
    // Delivers every queued event, those that come meanwhile too.
    void Update() override;
    void OnDestroy() override;

    void Deliver(bool isSocial);
    // In the host's state: a function that looks the module's OnSocket up for each event, as a call by name does.
    Varnu::LuaFunction& HandlerCaller(bool isSocial);

    Ref<Zelkin::SocketClient> mSocket;
    Ref<Zelkin::SocketClientSocial> mSocketSocial;
    // Storage that the deliveries of each queue reuse.
    std::array<Batch, 2> spares;
    std::array<Varnu::LuaFunction, 2> handlerCallers;
    const void* callersState = nullptr;
};

}  // namespace Zelkin
