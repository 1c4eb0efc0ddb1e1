// Where the asset loader finds the bundles of the running platform.
#pragma once

#include "platform/scene/Engine.h"
#include "second/Platform.h"

namespace Pelgra {

class Utility {
public:
    static void Describe(Class<Utility>& type);

    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    // Scripts are read from "lua/" bundles rather than from loose files when set.
    static inline bool luaBundleMode = false;

    // The folder of that platform's bundles below "AssetBundles"; none for editors and platforms without bundles.
    static std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
    static std::optional<std::string> GetPlatformName();
};

// What scripts hand over as a type: a class table, or nothing for any object.
const ClassInfo& TypeOrObject(const ClassInfo* type);

}  // namespace Pelgra
