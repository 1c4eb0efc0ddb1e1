// IP addresses, as text: those of a host name, and the device's own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Morvane {

using Addresses = std::vector<std::string>;

inline bool IsIpv6Address(const std::string& address) {
    return address.find(':') != std::string::npos;
}

// Blocks. Empty for a name that has none; throws when the look-up itself fails.
Addresses LookUpHost(const std::string& host);

// Of all network interfaces, loopback too, in the system's order. Throws when they cannot be listed.
Addresses ListOwnAddresses();

// How the TCP client looks up names in this run; reached through Global. It is called on a thread of its own.
struct NameService {
    std::function<Addresses(const std::string& host)> lookUp = LookUpHost;
};

}  // namespace Morvane
