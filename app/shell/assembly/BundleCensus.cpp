// Gives the debug overlay the resource system's bundles.
#include "app/device/QvDeviceInfo.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

// Empty while no resource manager exists, which keeps that state apart from a manager with zero
// bundles loaded.
std::optional<int> CountLoaded() {
    const QvResourceManager* manager = QvResourceManager::Instance();
    return manager ? std::optional(manager->GetBundleLoadedCount()) : std::nullopt;
}

std::vector<BundleCensus::Bundle> ListLoaded() {
    std::vector<BundleCensus::Bundle> bundles;
    const auto table = QvResourceManager::DoGetBundleMap();
    // Each entry pairs a bundle's key in the map with the parent names that its record gives.
    for (const auto& [name, record] : *table) {
        bundles.push_back({name, record->GetResParentNames()});
    }
    return bundles;
}

}  // namespace

BundleCensus QvDeviceInfo::census{CountLoaded, ListLoaded};

}  // namespace Morvane
