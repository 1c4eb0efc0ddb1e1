/*
 * Answers how the network is reached: a value given to Set wins, and otherwise each call scans the
 * machine's interfaces afresh. The scan tells only a local-area network from none, so a carrier
 * network is reported only when it was set.
 */
#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct Chosen {
    std::optional<NetworkReachability> reachability;
};

bool HasOutsideInterface() {
    ifaddrs* interfaces = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        const bool isUp = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        // The address may be null, so that test must precede the reads of its family. An interface
        // without an IPv4 or IPv6 address does not count.
        found = isUp && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_addr &&
                (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace

ORVID_ENUM(NetworkReachability, "Orvid.NetworkReachability", NotReachable, ReachableViaCarrierDataNetwork,
           ReachableViaLocalAreaNetwork);
ORVID_CLASS(Reachability, "Orvid.Reachability");

void Reachability::Describe(Class<Reachability>& type) {
    type.StaticProperty("current", &Current);
}

NetworkReachability Reachability::Current() {
    if (const auto& chosen = Global<Chosen>().reachability) return *chosen;
    return HasOutsideInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

void Reachability::Set(std::optional<NetworkReachability> reachability) {
    Global<Chosen>().reachability = reachability;
}

}  // namespace Orvid
