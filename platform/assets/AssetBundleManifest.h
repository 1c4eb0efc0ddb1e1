// Which bundles each bundle needs open before its assets can be loaded.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Asset.h"

namespace Orvid {

class AssetBundleManifest : public Asset {
public:
    static void Describe(Class<AssetBundleManifest>& type);

    std::vector<std::string> GetAllAssetBundles() const;
    // These two give none for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(const std::string& bundleName) const;
    // Direct and indirect ones, each once and after those that it needs itself. Never the bundle itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
    // Those whose name is a base name, a '.' and a variant name, of which one is picked among its peers.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const { return variants; }
    // The same, worked out once for each bundle and kept, for a manifest whose direct ones no longer change once it
    // is asked: a long chain then costs its length once, not at every bundle along it. The list outlives the manifest.
    using Names = std::shared_ptr<const std::vector<std::string>>;
    Names AllDependenciesOf(const std::string& bundleName) const;

    // The direct ones of every bundle.
    std::map<std::string, std::vector<std::string>> dependencies;
    std::vector<std::string> variants;

private:
    const std::vector<std::string>& DirectOf(const std::string& bundleName) const;
    Names MergeKnown(const std::vector<std::string>& direct) const;

    mutable std::unordered_map<std::string, Names> allOfBundle;
    mutable std::unordered_set<std::string> inCycle;
};

}  // namespace Orvid
