#include "app/lua/QvLuaBundleRule.h"

#include "core/AppConst.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using enum QvLuaBundleBuildType;

// Four letters to a group.
std::map<std::string, std::string> LetterGroups() {
    std::map<std::string, std::string> groups;
    for (char letter = 'a'; letter <= 'z'; ++letter) groups[{letter}] = {static_cast<char>('a' + (letter - 'a') / 4)};
    return groups;
}

std::string CaptionGroup(const std::string& fileTitle) {
    if (fileTitle.empty()) throw Error("a script without a name has no bundle");
    if (fileTitle.starts_with("mon")) return "mon";
    if (fileTitle.starts_with("auto")) return "auto";
    const auto group = QvLuaBundleRule::DataCaptionRules.find(ToUtf8(ToUtf16(fileTitle).substr(0, 1)));
    return group == QvLuaBundleRule::DataCaptionRules.end() ? "default" : group->second;
}

}  // namespace

std::vector<std::string> QvLuaBundleRule::BuildRuleNames = {"lua_datal_ios", "lua_i18n_ios", "lua_datal",
                                                            "lua_protol",    "lua_i18n",     "lua_lapp_models",
                                                            "lua_lapp_ui",   "lua_lapp",     "lua"};
std::map<std::string, QvLuaBundleBuildType> QvLuaBundleRule::BuildRules = {
    {"lua_datal_ios", Key}, {"lua_i18n_ios", Child}, {"lua_datal", DataCaption},
    {"lua_protol", Key},    {"lua_i18n", Child},     {"lua_lapp_models", Key},
    {"lua_lapp_ui", Key},   {"lua_lapp", Key},       {"lua", Key}};
std::vector<std::string> QvLuaBundleRule::IgnoreFileLikes = {"lnggame", "wndchild", "wnd"};
std::map<std::string, std::string> QvLuaBundleRule::DataCaptionRules = LetterGroups();

ORVID_CLASS(QvLuaBundleRule, "Morvane.QvLuaBundleRule");
ORVID_OPEN_ENUM(QvLuaBundleBuildType, "Morvane.QvLuaBundleBuildType", Folder, File, Key, Child, Like1, Like3, Like5,
                DataCaption);

void QvLuaBundleRule::Describe(Class<QvLuaBundleRule>& type) {
    type.Constructor<>()
        .StaticMethod("ClearBuildRule", &ClearBuildRule)
        .StaticMethod("SetBuildRule", &SetBuildRule)
        .StaticMethod("GetBundleName", &GetBundleName)
        .StaticField("IgnoreFileLikes", &IgnoreFileLikes, Scripted | ReadOnly)
        .StaticField("BuildRules", &BuildRules, Scripted | ReadOnly)
        .StaticField("BuildRuleNames", &BuildRuleNames, Scripted | ReadOnly)
        .StaticField("DataCaptionRules", &DataCaptionRules, Scripted | ReadOnly);
}

std::string QvLuaBundleRule::GetBundleTitle(std::string& fileName) {
    fileName = ToLower(fileName);
    std::string title(AppConst::ResDirLuaName);
    if (const size_t slash = fileName.rfind('/'); slash != std::string::npos && slash > 0) {
        title += "_" + fileName.substr(0, slash);
        std::ranges::replace_if(
            title, [](char character) { return character == '/' || character == '\\'; }, '_');
        fileName.erase(0, slash + 1);
    }
    if (const size_t dot = fileName.rfind('.'); dot != std::string::npos && dot > 0) fileName.erase(dot);
    return title;
}

std::string QvLuaBundleRule::GetBundleName(std::string& fileTitle) {
    std::string name = GetBundleTitle(fileTitle);
    const auto key =
        std::ranges::find_if(BuildRuleNames, [&](const std::string& prefix) { return name.starts_with(prefix); });
    if (key != BuildRuleNames.end()) {
        const auto rule = BuildRules.find(*key);
        if (rule == BuildRules.end()) throw Error("there is no build rule for \"{}\"", *key);
        name = GetBundleNameByRule(rule->second, *key, name, fileTitle);
    }
    return name.append(AppConst::BundleExt);
}

std::string QvLuaBundleRule::GetBundleNameByRule(QvLuaBundleBuildType ruleType, const std::string& ruleKey,
                                                 const std::string& luaBundleTitle, const std::string& fileTitle,
                                                 const std::vector<std::string>& ignoredPrefixes) {
    const auto shortened = [&](int length) {
        return std::ssize(ToUtf16(fileTitle)) > length ? GetBundleLikeName(fileTitle, length, ignoredPrefixes)
                                                       : fileTitle;
    };
    switch (ruleType) {
        case File: return luaBundleTitle + "_" + fileTitle + ".lua";
        case Key: return ruleKey;
        case Child:
            if (luaBundleTitle.size() <= ruleKey.size()) return ruleKey;
            return luaBundleTitle.substr(0, luaBundleTitle.find('_', ruleKey.size() + 1));
        case Like1: return luaBundleTitle + "_" + GetBundleLikeName(fileTitle, 1, ignoredPrefixes);
        case Like3: return luaBundleTitle + "_" + shortened(3);
        case Like5: return luaBundleTitle + "_" + shortened(5);
        case DataCaption: return luaBundleTitle + "_" + CaptionGroup(fileTitle);
        default: return luaBundleTitle;
    }
}

std::string QvLuaBundleRule::GetBundleLikeName(std::string_view fileTitle, int likeLen,
                                               const std::vector<std::string>& ignoredPrefixes) {
    const auto ignored =
        std::ranges::find_if(ignoredPrefixes, [&](const std::string& prefix) { return fileTitle.starts_with(prefix); });
    if (ignored != ignoredPrefixes.end()) fileTitle.remove_prefix(ignored->size());
    while (fileTitle.starts_with('_')) fileTitle.remove_prefix(1);
    while (fileTitle.ends_with('_')) fileTitle.remove_suffix(1);
    return ToUtf8(ToUtf16(fileTitle).substr(0, CheckCount(likeLen)));
}

}  // namespace Morvane
