#include "platform/assets/AssetBundleManifest.h"

#include <set>
#include <unordered_set>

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

const std::vector<std::string>& AssetBundleManifest::DirectOf(const std::string& bundleName) const {
    static const std::vector<std::string> none;
    const auto found = dependencies.find(bundleName);
    return found == dependencies.end() ? none : found->second;
}

// Those of the direct ones, each followed by the direct one itself, each name once. Without a cycle this is the order
// of the walk.
AssetBundleManifest::Names AssetBundleManifest::MergeKnown(const std::vector<std::string>& direct) const {
    auto merged = std::make_shared<std::vector<std::string>>();
    if (direct.size() == 1) {
        *merged = *allOfBundle.at(direct.front());
        merged->push_back(direct.front());
        return merged;
    }
    std::unordered_set<std::string_view> seen;
    const auto add = [&](const std::string& name) {
        if (seen.insert(name).second) merged->push_back(name);
    };
    for (const std::string& name : direct) {
        for (const std::string& below : *allOfBundle.at(name)) add(below);
        add(name);
    }
    return merged;
}

AssetBundleManifest::Names AssetBundleManifest::AllDependenciesOf(const std::string& bundleName) const {
    if (const auto known = allOfBundle.find(bundleName); known != allOfBundle.end()) return known->second;
    struct Visit {
        const std::string& name;
        const std::vector<std::string>& direct;
        size_t next = 0;
    };
    // Those below first, so that each list is made from the lists of its direct ones.
    std::vector<Visit> path{{bundleName, DirectOf(bundleName)}};
    std::unordered_set<std::string_view> onPath{bundleName};
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next < visit.direct.size()) {
            const std::string& name = visit.direct[visit.next++];
            if (inCycle.contains(name) || onPath.contains(name)) break;
            if (allOfBundle.contains(name)) continue;
            onPath.insert(name);
            path.push_back({name, DirectOf(name)});
            continue;
        }
        allOfBundle[visit.name] = MergeKnown(visit.direct);
        onPath.erase(visit.name);
        path.pop_back();
    }
    // A cycle leaves the walk unfinished: the plain walk decides then, as it does for scripts, and its list is made
    // into no other.
    if (!path.empty()) {
        allOfBundle[bundleName] = std::make_shared<const std::vector<std::string>>(GetAllDependencies(bundleName));
        inCycle.insert(bundleName);
    }
    return allOfBundle.at(bundleName);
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
