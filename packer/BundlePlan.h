// Which file of a project goes into which bundle, and which bundles each one needs.
#pragma once

#include <map>
#include <set>

#include "platform/assets/FileTree.h"

namespace Packer {

// Contents by path.
using Files = std::map<std::string, std::string>;

// The paths that a file's { "asset": ... } entries name, in their order. Throws for a file that does not parse.
std::vector<std::string> ReferencesIn(const std::string& path, const std::string& content);

class BundlePlan {
public:
    // Reads the whole project. Throws when something in it cannot be packed.
    explicit BundlePlan(const std::string& project);

    // By bundle name, with the manifest's bundle.
    const std::map<std::string, Files>& Bundles() const { return bundles; }

private:
    void AddAssets(const Orvid::FileTree& assets);
    void AddDefaultTextSettings();
    void AddScripts(const Orvid::FileTree& scripts);
    void CheckAtlases() const;
    // The bundles of what the file refers to. Throws when any of that is missing.
    std::set<std::string> BundlesNeededBy(const std::string& path, const std::string& content) const;
    void CheckForCycle(const std::string& bundleName, std::vector<std::string>& chain,
                       std::set<std::string>& cleared) const;
    void AddManifest();

    std::map<std::string, Files> bundles;
    // By their paths in lower case.
    std::map<std::string, std::string> bundleOfAsset;
    std::set<std::string> builtInAssets;
    // By bundle name and lower-case file name, which is all that the script loader goes by.
    std::map<std::pair<std::string, std::string>, std::string> scriptPaths;
    // For each bundle, those it needs, each with one file that is the cause.
    std::map<std::string, std::map<std::string, std::string>> needs;
};

}  // namespace Packer
