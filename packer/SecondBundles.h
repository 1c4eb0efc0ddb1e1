// The second framework's side of a package: its art and its scripts as bundles below "AssetBundles/<platform>/" of the
// streaming assets, with the dependency manifest's bundle named after the platform folder and the asset manifest
// "AssetManifest.txt" in the bundle "assetmanifest".
#pragma once

#include <filesystem>
#include <map>
#include <set>

#include "platform/assets/FileTree.h"

namespace Packer {

class SecondBundles {
public:
    // Reads the project's "client/Assets/Zelkin/" and "client/streamingassets/Lua/". Throws when something there
    // cannot be packed.
    explicit SecondBundles(const std::string& project);

    bool IsEmpty() const { return bundles.empty(); }
    // Into "<out>/streamingassets/AssetBundles/<platform>/" for each platform folder.
    void Write(const std::filesystem::path& out, const std::vector<std::string>& platforms) const;

    // By bundle name, then by asset path.
    const std::map<std::string, std::map<std::string, std::string>>& Bundles() const { return bundles; }

private:
    void AddArt(const Orvid::FileTree& art);
    void AddScripts(const Orvid::FileTree& scripts);
    std::string AssetManifestText() const;
    std::string DependencyManifest() const;

    std::map<std::string, std::map<std::string, std::string>> bundles;
    // For the asset manifest: each bundle that it lists (a variant's base name) with its asset paths.
    std::map<std::string, std::set<std::string>> listed;
    std::set<std::string> variants;
};

}  // namespace Packer
