// The scripts' own table from a script's path to the name of its bundle. It works as the script loader's does, with
// other rules; the host does not use it.
#pragma once

#include <vector>

#include "core/OrderedMap.h"
#include "core/Platform.h"

namespace Morvane {

enum class QvResourceBundleBuildType { Folder, File, Key, Child, Like1, Like3, Like5 };

class QvResourceBundleRule {
public:
    static void Describe(Class<QvResourceBundleRule>& type);

    // By the first rule whose key the bundle title starts with.
    static std::string GetBundleName(std::string fileTitle);
    // An existing key keeps its place.
    static void SetBuildRule(const std::string& key, int iType) {
        BuildRules[key] = static_cast<QvResourceBundleBuildType>(iType);
    }
    static void ClearBuildRule() { BuildRules.clear(); }

    static std::vector<std::string> IgnoreFileLikes;
    static OrderedMap<std::string, QvResourceBundleBuildType> BuildRules;
};

}  // namespace Morvane
