#include "app/device/OrvidToNative.h"

#include <BuildSettings.h>

namespace Morvane {

const HostClass& OrvidToNative::Bridge() {
    static const HostClass bridge(std::string(BuildSettings::HostPackage) + ".AndroidToOrvid");
    return bridge;
}

}  // namespace Morvane
