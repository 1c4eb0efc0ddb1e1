#include "app/lua/QvLuaLoader.h"

#include "app/lua/QvLuaBundleRule.h"
#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvLog.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"

namespace Morvane {

std::string QvLuaLoader::GetLuaBundleName(std::string fileName) {
    if (AppConst::LuaBuildBundleRule) return QvLuaBundleRule::GetBundleName(fileName);
    std::string name = QvLuaBundleRule::GetBundleTitle(fileName);
    if (AppConst::LuaBundleSingle.contains(name)) name += "_" + fileName + ".lua";
    return name.append(AppConst::BundleExt);
}

std::string QvLuaLoader::GetLuaBundleResName(std::string_view fileName) {
    const std::string name(fileName.substr(fileName.rfind('/') + 1));
    if (name.ends_with(".bytes")) return name;
    return name + (name.ends_with(".lua") || name.ends_with(".pb") ? ".bytes" : ".lua.bytes");
}

std::string QvLuaLoader::FormatAssetPathToCodePath(std::string_view assetPath) {
    const std::string KeyLuaDir = fmt::format("/{}/", AppConst::ResDirLuaName);
    const size_t folder = assetPath.rfind(KeyLuaDir);
    if (folder == std::string_view::npos) return "";
    return ReplaceAll(ReplaceAll(assetPath.substr(folder + KeyLuaDir.size()), ".lua.bytes", ""), "/", ".");
}

void QvLuaLoader::Dispose() {
    ClearAllBundle(true);
    Uninstall();
}

std::optional<std::string> QvLuaLoader::ReadFile(const std::string& fileName) {
    if (AppVariant::ResMode() != QvResMode::Data && Application::IsEditor()) return LuaFileReader::ReadFile(fileName);
    std::optional<std::string> script;
    WithBundle(GetLuaBundleName(fileName),
               [&](ScriptBundle& bundle) { script = bundle.Read(GetLuaBundleResName(fileName)); });
    return script;
}

std::vector<std::string> QvLuaLoader::GetLuaPathInLuaBundle(const std::string& bundleName) {
    std::vector<std::string> modules;
    if (!bundleName.starts_with(AppConst::ResDirLuaName)) return modules;
    WithBundle(bundleName, [&](ScriptBundle& bundle) {
        for (const std::string& path : bundle.AssetPaths()) modules.push_back(FormatAssetPathToCodePath(path));
    });
    return modules;
}

void QvLuaLoader::WithBundle(const std::string& bundleName, const std::function<void(ScriptBundle&)>& use) {
    const auto cached = mLuaBundleLoaded.find(bundleName);
    const Ref<ScriptBundle> bundle = cached != mLuaBundleLoaded.end() ? cached->second : ScriptBundle::Open(bundleName);
    if (!bundle) return QvLog::LogError("bundle load error ", bundleName);
    mLuaBundleLoaded[bundleName] = bundle;
    use(*bundle);
    if (!mIsKeepBundle) DestroyCached(bundleName);
}

void QvLuaLoader::ClearAllBundle(bool bUnloadAllObjects) {
    for (const auto& [name, bundle] : std::exchange(mLuaBundleLoaded, {})) bundle->DestroyBundle(bUnloadAllObjects);
}

void QvLuaLoader::ReloadLuaBundle(const std::string& bundleName, const ReloadCallback& csFunc) {
    csFunc(bundleName.empty() ? -1 : Reload(bundleName), bundleName);
}

int QvLuaLoader::Reload(const std::string& bundleName) {
    if (!DestroyCached(bundleName) || !mIsKeepBundle) return 0;
    const Ref<ScriptBundle> bundle = ScriptBundle::Open(bundleName);
    if (!bundle) {
        QvLog::LogError("bundle reload error ", bundleName);
        return -1;
    }
    mLuaBundleLoaded[bundleName] = bundle;
    return 1;
}

bool QvLuaLoader::DestroyCached(const std::string& bundleName) {
    const auto entry = mLuaBundleLoaded.extract(bundleName);
    if (entry) entry.mapped()->DestroyBundle(true);
    return !entry.empty();
}

}  // namespace Morvane
