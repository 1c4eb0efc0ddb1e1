// Which bundle holds each asset, by its project path: the text "AssetManifest.txt" in the bundle "assetmanifest".
//
//   ui_common:            <- a bundle; what follows the first ':' is ignored
//   \tAssets/Zelkin/Art/Image/Common/icon.png
//
// Lines may end in CRLF. A path listed before any bundle belongs to none; a later line for a path wins.
#pragma once

#include <unordered_map>

#include "second/Platform.h"

namespace Pelgra {

class AssetManifest {
public:
    static void Describe(Class<AssetManifest>& type);

    static constexpr const char* AssetName = "AssetManifest.txt";
    static constexpr const char* AssetBundleName = "assetmanifest";

    // The run's one manifest.
    static AssetManifest& Instance();

    void Load(std::string_view text);
    // With logError, a path that is not listed is logged.
    std::optional<std::string> GetAssetBundleName(const std::string& assetPath, bool logError = true) const;
    std::vector<std::string> AllAssets() const;
    const std::vector<std::string>& LuaBundles() const { return _luaBundles; }

private:
    std::vector<std::string> _allBundles, _luaBundles;
    std::unordered_map<std::string, size_t> _assets;
};

}  // namespace Pelgra
