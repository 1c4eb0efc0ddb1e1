/*
 * Links the engine with its native host. Calls go out at once through HostClass, while messages
 * queue under a mutex until a frame step hands them to scene objects.
 */
#include "platform/device/NativeHost.h"

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/device/StandInHost.h"
#include "platform/scene/Application.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/Value.h"

namespace Orvid {
namespace {

struct RunHost {
    RunHost() {
        if (Application::Platform() == RuntimePlatform::Android) host = std::make_shared<StandInHost>();
    }

    std::shared_ptr<NativeHost> host;
};

const FrameStep deliverMessages(Phase::Requests, [] {
    // The local pointer keeps the host alive even if a receiver replaces it through Set during
    // delivery.
    if (const auto host = NativeHost::Current()) host->DeliverMessages();
});

}  // namespace

std::shared_ptr<NativeHost> NativeHost::Current() {
    return Global<RunHost>().host;
}

void NativeHost::Set(std::shared_ptr<NativeHost> host) {
    Global<RunHost>().host = std::move(host);
}

void NativeHost::PostMessage(std::string objectName, std::string method, std::string text) {
    const std::lock_guard lock(mutex);
    messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void NativeHost::DeliverMessages() {
    std::vector<Message> due;
    {
        const std::lock_guard lock(mutex);
        // Taking the whole queue lets the lock go before anything is sent. A receiver may then
        // post again without a deadlock, and its message waits for the next delivery.
        due.swap(messages);
    }
    for (const auto& [objectName, method, text] : due) SceneObject::SendMessageTo(objectName, method, Value(text));
}

HostValue HostClass::Invoke(const std::string& method, std::vector<HostValue> arguments) const {
    const auto host = NativeHost::Current();
    return host ? host->Call({name, method, std::move(arguments)}) : HostValue();
}

// Call comes here once the answer has neither matched R nor widened to it, so anything but an
// empty answer is an error.
void HostClass::RequireNothing(const HostValue& answer, const std::string& method) const {
    if (std::holds_alternative<std::monostate>(answer)) return;
    throw Error("the host's {}.{} gave a result of the wrong type", name, method);
}

}  // namespace Orvid
