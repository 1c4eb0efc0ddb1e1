// Which bundle a script is packed into, by its module path. Scripts can change the tables.
#pragma once

#include <map>

#include "core/Platform.h"

namespace Morvane {

enum class QvLuaBundleBuildType { Folder, File, Key, Child, Like1, Like3, Like5, DataCaption };

class QvLuaBundleRule {
public:
    static void Describe(Class<QvLuaBundleRule>& type);

    // Both reduce the argument to its file title: "lapp/ui/Wnd_Main.lua" becomes "wnd_main", with the bundle title
    // "lua_lapp_ui".
    static std::string GetBundleTitle(std::string& fileName);
    // Throws when the first matching key of BuildRuleNames is missing from BuildRules.
    static std::string GetBundleName(std::string& fileTitle);
    // Without the extension.
    static std::string GetBundleNameByRule(QvLuaBundleBuildType ruleType, const std::string& ruleKey,
                                           const std::string& luaBundleTitle, const std::string& fileTitle,
                                           const std::vector<std::string>& ignoredPrefixes = IgnoreFileLikes);
    static std::string GetBundleLikeName(std::string_view fileTitle, int likeLen,
                                         const std::vector<std::string>& ignoredPrefixes = IgnoreFileLikes);

    // Neither touches BuildRuleNames.
    static void SetBuildRule(const std::string& key, int iType) {
        BuildRules[key] = static_cast<QvLuaBundleBuildType>(iType);
    }
    static void ClearBuildRule() { BuildRules.clear(); }

    // In the order in which they are tried.
    static std::vector<std::string> BuildRuleNames;
    static std::map<std::string, QvLuaBundleBuildType> BuildRules;
    static std::vector<std::string> IgnoreFileLikes;
    // From the first character of a file title to its group.
    static std::map<std::string, std::string> DataCaptionRules;
};

}  // namespace Morvane
