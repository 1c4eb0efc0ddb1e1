// What the shell asks of the device bridge, the component on the scene object "BridgeObj" that talks to the native
// host. The bridge derives from this; until a scene has one, the shell does without.
#pragma once

#include "platform/scene/SceneObject.h"
#include "second/Platform.h"

namespace Zelkin {

class DeviceBridge {
public:
    static constexpr const char* ObjectName = "BridgeObj";

    virtual ~DeviceBridge() = default;

    // A file of the installed package, by its path below the package's assets, as Base64.
    virtual std::string ReadApkFileBase64(const std::string& path) = 0;
    virtual void CopyText(const std::string& text) = 0;

    // The bridge on "BridgeObj", or null.
    static DeviceBridge* Find();
};

}  // namespace Zelkin
