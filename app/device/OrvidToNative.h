// Calls the static methods of the Android host's bridge class. Without a host a call does nothing and gives R().
#pragma once

#include "core/Platform.h"
#include "platform/device/NativeHost.h"

namespace Morvane {

class OrvidToNative {
public:
    // A method that is missing or fails throws.
    template <class R = void, class... A>
    static R Call(const std::string& method, const A&... arguments) {
        return Bridge().Call<R>(method, arguments...);
    }

private:
    static const HostClass& Bridge();
};

}  // namespace Morvane
