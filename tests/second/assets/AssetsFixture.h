// Bundles of the second framework written straight into the packaged platform folder of a fresh engine.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/assets/ZipArchive.h"
#include "second/assets/AssetBundles.h"
#include "tests/support/EngineTest.h"

namespace Testing {

class SecondAssetsTest : public EngineTest {
protected:
    static constexpr const char* Packaged = "streamingassets/AssetBundles/Windows/";
    static constexpr const char* Updated = "persistent/UpdateData/Resources/";

    // A bundle of files by their paths.
    void Bundle(const std::string& name, const std::map<std::string, std::string>& files,
                const std::string& place = Packaged) {
        folder.Write(place + name, Orvid::BuildZip(files, Orvid::Compression::Deflate));
    }
    // The dependency manifest's bundle: the direct dependencies of each bundle, and those with a variant.
    void Manifest(const std::map<std::string, std::vector<std::string>>& dependencies,
                  const std::vector<std::string>& variants = {}) {
        const nlohmann::json manifest = {
            {"type", "Orvid.AssetBundleManifest"}, {"dependencies", dependencies}, {"variants", variants}};
        Bundle("Windows", {{"AssetBundleManifest.asset", manifest.dump()}});
    }
    // Each open bundle's request as "name:count", in the registry's order.
    static std::string Counts() {
        std::vector<std::string> counts;
        for (const auto& [name, request] : Pelgra::AssetBundles::AllRequests())
            counts.push_back(fmt::format("{}:{}", name, request->refCount));
        return fmt::to_string(fmt::join(counts, " "));
    }
    static size_t OpenBundles() { return Orvid::AssetBundle::AllOpen().size(); }
};

}  // namespace Testing
