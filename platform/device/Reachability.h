// How the device reaches the network. It is looked up from the machine's interfaces unless it has been set.
#pragma once

#include <optional>

#include "platform/types/ClassInfo.h"

namespace Orvid {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static void Describe(Class<Reachability>& type);

    // An interface that is up, is no loopback and has an address counts as a local-area network.
    static NetworkReachability Current();
    // Replaces the look-up, until the engine is reset or an empty value gives it back.
    static void Set(std::optional<NetworkReachability> reachability);
};

}  // namespace Orvid
