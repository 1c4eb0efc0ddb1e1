// The second framework's static toolbox, which its scripts reach by type name: conversions, scene-object look-ups,
// digests, folders, the preference store, an XML key store and plain files.
#pragma once

#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

class Util {
public:
    static void Describe(Class<Util>& type);

    // The host's services.

    // Main::CallFunction on the host with the name module + "." + function.
    static void CallMethod(const std::string& module, const std::string& function, const Array<Value>& args = {});
    // A full collection of the host's Lua state, then of the assets nobody holds.
    static void ClearMemory();
};

}  // namespace Zelkin
