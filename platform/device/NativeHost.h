// The native application that the client runs inside. Its services are called by name, and it answers with a result or,
// later, with a message to a scene object.
//
//   const HostClass bridge("com.example.Bridge");
//   const int level = bridge.Call<int>("GetBatteryLevel");
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Orvid {

// Nothing, or one of the types that cross to the host: a Java int is 32 bits and a long 64.
using HostValue = std::variant<std::monostate, bool, int, int64_t, float, std::string>;

struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostValue> arguments;
};

class NativeHost {
public:
    virtual ~NativeHost() = default;

    // The one that was set for this run; else a StandInHost under the Android identity, and none under the others.
    static std::shared_ptr<NativeHost> Current();
    static void Set(std::shared_ptr<NativeHost> host);

    // On the main thread. Throws when the method is missing or fails.
    virtual HostValue Call(const HostCall& call) = 0;

    // From any thread. When the next frame begins, the components of the named object get the text by that method.
    void PostMessage(std::string objectName, std::string method, std::string text);
    void DeliverMessages();

private:
    struct Message {
        std::string objectName, method, text;
    };

    std::mutex mutex;
    std::vector<Message> messages;
};

// A class of the host, by its full name. Without a host a call does nothing and gives R().
class HostClass {
public:
    explicit HostClass(std::string name) : name(std::move(name)) {}

    // An answer of nothing gives R() too; one of another type than R throws, but for an int where a wider number is
    // asked for.
    template <class R = void, class... A>
    R Call(const std::string& method, const A&... arguments) const {
        const HostValue answer = Invoke(method, {HostValue(arguments)...});
        if constexpr (!std::is_void_v<R>) {
            if (std::holds_alternative<R>(answer)) return std::get<R>(answer);
            // An int widens without loss where a long or a float is asked for.
            if constexpr (std::is_same_v<R, int64_t> || std::is_same_v<R, float>) {
                if (const int* whole = std::get_if<int>(&answer)) return static_cast<R>(*whole);
            }
            RequireNothing(answer, method);
            return R();
        }
    }

private:
    HostValue Invoke(const std::string& method, std::vector<HostValue> arguments) const;
    void RequireNothing(const HostValue& answer, const std::string& method) const;

    std::string name;
};

}  // namespace Orvid
