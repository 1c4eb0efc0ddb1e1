#include "app/net/Addresses.h"

#include <ifaddrs.h>
#include <netdb.h>

#include "core/Platform.h"
#include "platform/base/ScopeExit.h"

namespace Morvane {
namespace {

void AppendIfIp(Addresses& addresses, const sockaddr* address) {
    if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6)) return;
    const socklen_t size = address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    char text[NI_MAXHOST];
    if (getnameinfo(address, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) addresses.emplace_back(text);
}

}  // namespace

Addresses LookUpHost(const std::string& host) {
    if (host.empty() || host.find('\0') != std::string::npos) return {};
    const addrinfo wanted{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const int outcome = getaddrinfo(host.c_str(), nullptr, &wanted, &found);
    if (outcome == EAI_NONAME || outcome == EAI_NODATA) return {};
    if (outcome != 0) throw Error(gai_strerror(outcome));
    const ScopeExit release([&] { freeaddrinfo(found); });

    Addresses addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) AppendIfIp(addresses, entry->ai_addr);
    return addresses;
}

Addresses ListOwnAddresses() {
    ifaddrs* found = nullptr;
    if (getifaddrs(&found) != 0) {
        throw Error("cannot list the network interfaces: {}", std::generic_category().message(errno));
    }
    const ScopeExit release([&] { freeifaddrs(found); });

    Addresses addresses;
    for (const ifaddrs* entry = found; entry; entry = entry->ifa_next) AppendIfIp(addresses, entry->ifa_addr);
    return addresses;
}

}  // namespace Morvane
