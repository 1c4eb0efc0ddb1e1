// What the host asks of the network manager, a component that it adds beside itself. The network layer of this
// framework names its manager here; until one is named, a stand-in only calls the scripts' network globals.
#pragma once

#include "platform/scene/SceneObject.h"
#include "second/Platform.h"

namespace Zelkin {

class NetworkLink {
public:
    virtual ~NetworkLink() = default;

    // "Network.Start", then "NetworkSocial.Start".
    virtual void OnInit() = 0;
    // "Network.Unload", then "NetworkSocial.Unload".
    virtual void Unload() = 0;

    // The described name of the manager's class, which must be a component that derives from NetworkLink. It may be
    // set during static initialisation, and outlives resets.
    static void SetManagerClass(const char* className);
    // Adds the manager to the object.
    static Component& AddTo(SceneObject& host);
    // The manager on the object, or null.
    static NetworkLink* Of(SceneObject& host);
};

}  // namespace Zelkin
