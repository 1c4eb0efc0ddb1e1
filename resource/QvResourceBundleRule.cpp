/*
 * Turns a script's path into the name of its bundle. The path is reduced to a title, the first
 * table entry whose key begins that title picks a rule, and QvLuaBundleRule builds the name from
 * that rule and the shared ignore list. The table is static, so a change made through SetBuildRule
 * or ClearBuildRule affects the calls that follow.
 */
#include "resource/QvResourceBundleRule.h"

#include "app/lua/QvLuaBundleRule.h"
#include "core/AppConst.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using enum QvResourceBundleBuildType;

// The two kinds of rule share their numbers, but for one that only the script loader has.
QvLuaBundleBuildType AsLoaderRule(QvResourceBundleBuildType rule) {
    // SetBuildRule casts whatever number it is given, so a rule above Like5 can turn up here: 7,
    // for one, becomes Folder.
    return rule <= Like5 ? static_cast<QvLuaBundleBuildType>(rule) : QvLuaBundleBuildType::Folder;
}

}  // namespace

std::vector<std::string> QvResourceBundleRule::IgnoreFileLikes = {"lnggame", "wndchild", "wnd"};
// The search stops at the first match, so order counts once one key begins another. None does
// here.
OrderedMap<std::string, QvResourceBundleBuildType> QvResourceBundleRule::BuildRules = {
    {"lua_system", Key},       {"lua_auto_conf", Like3},     {"lua_lapp_bootcc", Key},     {"lua_lapp_bridge", Key},
    {"lua_lapp_common", Key},  {"lua_lapp_instance", Child}, {"lua_lapp_models", Child},   {"lua_lapp_scene", Key},
    {"lua_lapp_ui_base", Key}, {"lua_lapp_ui_common", Key},  {"lua_lapp_ui_display", Key}, {"lua_lapp_ui_wnd", Like3},
};

ORVID_CLASS(QvResourceBundleRule, "Morvane.QvResourceBundleRule");
ORVID_OPEN_ENUM(QvResourceBundleBuildType, "Morvane.QvResourceBundleBuildType", Folder, File, Key, Child, Like1, Like3,
                Like5);

void QvResourceBundleRule::Describe(Class<QvResourceBundleRule>& type) {
    type.StaticMethod("ClearBuildRule", &ClearBuildRule)
        .StaticMethod("SetBuildRule", &SetBuildRule)
        .StaticMethod("GetBundleName", &GetBundleName)
        .StaticField("IgnoreFileLikes", &IgnoreFileLikes, Scripted | ReadOnly)
        .StaticField("BuildRules", &BuildRules, Scripted | ReadOnly);
}

std::string QvResourceBundleRule::GetBundleName(std::string fileTitle) {
    const std::string title = QvLuaBundleRule::GetBundleTitle(fileTitle);
    for (const auto& [key, rule] : BuildRules) {
        if (!title.starts_with(key)) continue;
        return QvLuaBundleRule::GetBundleNameByRule(AsLoaderRule(rule), key, title, fileTitle, IgnoreFileLikes) +
               AppConst::BundleExt;
    }
    // Reached when no key begins the title, as for each title after ClearBuildRule: the title
    // itself names the bundle.
    return title + AppConst::BundleExt;
}

}  // namespace Morvane
