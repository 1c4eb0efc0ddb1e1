#include "second/assets/AssetManifest.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Pelgra {

ORVID_CLASS(AssetManifest, "Pelgra.AssetManifest");

void AssetManifest::Describe(Class<AssetManifest>& type) {
    // Scripts see the one manifest through the class.
    type.StaticMethod(
            "GetAssetBundleName",
            [](const std::string& path, bool logError) { return Instance().GetAssetBundleName(path, logError); },
            Defaults(true))
        .StaticProperty("AllAssets", [] { return Instance().AllAssets(); })
        .StaticProperty("LuaBundles", [] { return Instance().LuaBundles(); });
}

AssetManifest& AssetManifest::Instance() {
    return Global<AssetManifest>();
}

void AssetManifest::Load(std::string_view text) {
    _allBundles.clear();
    _luaBundles.clear();
    _assets.clear();
    for (const std::string& whole : Split(text, '\n')) {
        std::string_view line = whole;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            const std::string name(line.substr(0, colon));
            if (name.starts_with("lua/")) _luaBundles.push_back(name);
            _allBundles.push_back(name);
            continue;
        }
        while (line.starts_with('\t')) line.remove_prefix(1);
        // A path before any bundle belongs to none.
        if (!_allBundles.empty()) _assets[std::string(line)] = _allBundles.size() - 1;
    }
}

std::optional<std::string> AssetManifest::GetAssetBundleName(const std::string& assetPath, bool logError) const {
    const auto found = _assets.find(assetPath);
    if (found != _assets.end()) return _allBundles[found->second];
    if (logError) Console::LogError("Couldn't found AssetBundle for path:" + assetPath);
    return std::nullopt;
}

std::vector<std::string> AssetManifest::AllAssets() const {
    std::vector<std::string> paths;
    for (const auto& [path, bundle] : _assets) paths.push_back(path);
    std::ranges::sort(paths);
    return paths;
}

}  // namespace Pelgra
