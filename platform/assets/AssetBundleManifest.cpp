#include "platform/assets/AssetBundleManifest.h"

#include <set>

#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(AssetBundleManifest, "Orvid.AssetBundleManifest");

void AssetBundleManifest::Describe(Class<AssetBundleManifest>& type) {
    type.Base<Asset>()
        .Field("dependencies", &AssetBundleManifest::dependencies, Stored)
        .Field("variants", &AssetBundleManifest::variants, Stored)
        .Method("GetAllAssetBundlesWithVariant", &AssetBundleManifest::GetAllAssetBundlesWithVariant)
        .Method("GetAllAssetBundles", &AssetBundleManifest::GetAllAssetBundles)
        .Method("GetDirectDependencies", &AssetBundleManifest::GetDirectDependencies)
        .Method("GetAllDependencies", &AssetBundleManifest::GetAllDependencies);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, direct] : dependencies) names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundleName) const {
    const auto found = dependencies.find(bundleName);
    return found == dependencies.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
    struct Visit {
        std::string name;
        std::vector<std::string> direct;
        size_t next = 0;
    };
    // A stack of its own, as a file decides how deep the walk goes.
    std::vector<Visit> path{{bundleName, GetDirectDependencies(bundleName)}};
    std::set<std::string> seen{bundleName};
    std::vector<std::string> ordered;
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.direct.size()) {
            ordered.push_back(std::move(visit.name));
            path.pop_back();
        } else if (const std::string name = visit.direct[visit.next++]; seen.insert(name).second) {
            path.push_back({name, GetDirectDependencies(name)});
        }
    }
    ordered.pop_back();
    return ordered;
}

}  // namespace Orvid
