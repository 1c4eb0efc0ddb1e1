// What scripts see of the toolbox, and its entries to the managers.
#include "resource/QvResourceUtil.h"

#include "app/lua/QvLuaManager.h"
#include "platform/assets/Resources.h"
#include "platform/text/Settings.h"
#include "platform/types/Class.h"
#include "resource/QvResourceFinder.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

// Held for the call, as a script's callback may dispose of it.
Ref<QvResourceManager> Manager() {
    return QvResourceManager::Instance();
}

}  // namespace

ORVID_CLASS(QvResourceUtil, "Morvane.QvResourceUtil");

// Scripts reach the toolbox by these strings, so renaming one breaks the scripts that use it, even
// if the C++ name stays. Members left out of the list, such as UsesBundlesRoot and
// IsShowLoadProgress, are for C++ callers. The default given to ReloadBundle lets scripts leave
// out its last argument, the C++ callback.
void QvResourceUtil::Describe(Class<QvResourceUtil>& type) {
    type.StaticMethod("FormatBundleNameByPath", &FormatBundleNameByPath)
        .StaticMethod("CheckResAssetType", &CheckResAssetType)
        .StaticMethod("CheckResTagByBundleName", &CheckResTagByBundleName)
        .StaticMethod("IsLuaBundle", &IsLuaBundle)
        .StaticMethod("IsResMode", &IsResMode)
        .StaticMethod("IsBundleInLocal", &IsBundleInLocal)
        .StaticMethod("IsBundleAnyWhere", &IsBundleAnyWhere)
        .StaticMethod("FindLostBundle", &FindLostBundle)
        .StaticMethod("OnLostBundleLocation", &OnLostBundleLocation)
        .StaticMethod("GetBundleDependList", &GetBundleDependList)
        .StaticMethod("GetBundleAllDependCount", &GetBundleAllDependCount)
        .StaticMethod("IsBundleLoaded", &IsBundleLoaded)
        .StaticMethod("IsInPreloadBundleList", &IsInPreloadBundleList)
        .StaticMethod("IsInLoaderList", &IsInLoaderList)
        .StaticMethod("IsAndroidApkFile", &IsAndroidApkFile)
        .StaticMethod("ConvertToAndroidAAssetPath", &ConvertToAndroidAAssetPath)
        .StaticMethod("LoadBytesFile", &LoadBytesFile)
        .StaticMethod("LoadTextFile", &LoadTextFile)
        .StaticMethod("CopyFromAppToLocal", &CopyFromAppToLocal)
        .StaticMethod("GetAllLuaPathInBundle", &GetAllLuaPathInBundle)
        .StaticMethod("ClearLuaBundle", &ClearLuaBundle)
        .StaticMethod("ClearAllBundle", &ClearAllBundle)
        .StaticMethod("ReloadBundle", &ReloadBundle, Defaults(nullptr))
        .StaticMethod("InitGlenth", &InitGlenth)
        .StaticMethod("ClearGlenth", &ClearGlenth)
        .StaticMethod("ResetFontEngine", &ResetFontEngine)
        .StaticMethod("ExtractResource", &ExtractResource)
        .StaticMethod("BreakExtractResource", &BreakExtractResource)
        .StaticMethod("IsExtractResource", &IsExtractResource)
        .StaticMethod("SetExtractRes", &SetExtractRes)
        .StaticMethod("SetSplitType", &SetSplitType)
        .StaticMethod("ExtractZipFile", &ExtractZipFile)
        .StaticMethod("BreakExtractZipFile", &BreakExtractZipFile)
        .StaticMethod("SaveBootUpdateHistory", &SaveBootUpdateHistory)
        .StaticMethod("SaveSilentUpdateList", &SaveSilentUpdateList)
        .StaticMethod("SaveBundleRequestList", &SaveBundleRequestList)
        .StaticMethod("SaveBundleGroupStatus", &SaveBundleGroupStatus)
        .StaticField("UndefObject", &UndefObject)
        .StaticField("EmptyStringArray", &EmptyStringArray)
        .StaticField("mCacheVexaSettings", &mCacheVexaSettings, Internal);
}

// Gives false when there is no resource manager, so it can be asked before the manager exists or
// after it has gone. The two queries below keep the same rule.
bool QvResourceUtil::IsBundleLoaded(const std::string& bundleName) {
    return Manager() && Manager()->IsBundleLoaded(bundleName);
}

bool QvResourceUtil::IsInPreloadBundleList(const std::string& bundleName) {
    return Manager() && Manager()->IsInPreloadBundleList(bundleName);
}

bool QvResourceUtil::IsInLoaderList(const std::string& bundleName) {
    return Manager() && Manager()->IsInLoaderList(bundleName);
}

Array<std::string> QvResourceUtil::GetAllLuaPathInBundle(const std::string& bundleName) {
    // The local reference keeps the script manager alive during the call. Without a manager the
    // caller gets the shared empty array instead of null, so it can loop over the result
    // unchecked.
    const Ref<QvLuaManager> lua = QvLuaManager::gInstance;
    return lua ? lua->GetAllLuaPathInBundle(bundleName) : QvLuaManager::EmptyStringArray;
}

void QvResourceUtil::ClearLuaBundle(bool bUnloadAllObjects, bool bKeepLuaBundle) {
    const Ref<QvLuaManager> lua = QvLuaManager::gInstance;
    if (!lua) return;
    // The flag must be set before the clearing, so that this clearing already runs with it. It is
    // not put back here afterwards.
    lua->SetKeepBundle(bKeepLuaBundle);
    lua->ClearAllBundle(bUnloadAllObjects);
}

// Works in three steps: script bundles, then resource bundles, then the assets that nothing refers
// to any more. The last step has to follow the clearing, since assets may lose their last user
// there. ClearResourcesUnused receives the script function.
void QvResourceUtil::ClearAllBundle(bool bUnloadAllObjects, const LuaFunction& luaFunc) {
    if (const Ref<QvLuaManager> lua = QvLuaManager::gInstance) lua->ClearAllBundle(bUnloadAllObjects);
    const Ref<QvResourceManager> manager = Manager();
    // Without a manager the script function is called here with -1, so a script that waits for it
    // is not left hanging. Script bundles have been cleared by then if their manager exists.
    if (!manager) return QvLuaInvokeUtil::InvokeFunc(true, luaFunc, -1);
    manager->ClearAllBundle(bUnloadAllObjects);
    manager->ClearResourcesUnused(luaFunc);
}

// The name decides who reloads: script bundles go to QvLuaManager, others to the resource manager.
// If the one in charge is missing, the other is not tried, and control falls through to the report
// of -1 at the end.
void QvResourceUtil::ReloadBundle(const std::string& bundleName, const LuaFunction& luaFunc,
                                  const QvResourceLoader::ResReloadCallback& csFunc) {
    // Captures both callbacks by value, because the reload may report after this call has returned
    // and its reference parameters are gone. The C++ callback hears the result before the script
    // function does.
    const auto report = [luaFunc, csFunc](int ret, const std::string& name) {
        csFunc(ret, name);
        QvLuaInvokeUtil::InvokeFunc(true, luaFunc, ret, name);
    };
    if (IsLuaBundle(bundleName)) {
        if (const Ref<QvLuaManager> lua = QvLuaManager::gInstance) return lua->ReloadLuaBundle(bundleName, report);
    } else if (const Ref<QvResourceManager> manager = Manager()) {
        return manager->ReloadResBundle(bundleName, report);
    }
    report(-1, bundleName);
}

void QvResourceUtil::InitGlenth() {
    // Leaves at once in Editor mode, so settings that are already held stay untouched there.
    if (IsResMode(QvResMode::Editor)) return;
    // Unloads the settings of an earlier call first. Otherwise the assignment below would drop the
    // reference without the asset being unloaded.
    ClearGlenth();
    mCacheVexaSettings = QvResourceFinder::Sync_FindGlenthSettings(GLENTH_SETTINGS_PATH, GLENTH_SETTINGS_ASSET,
                                                                   QvResTag::RES_TAG_PERSISTENT);
    // When the settings are not found, nothing is installed and the field stays null, but the
    // bundle is still cleared below.
    if (mCacheVexaSettings) Vexo::Settings::Install(mCacheVexaSettings.Get());
    // The bundle is cleared after its asset has been fetched, not before. The clearing needs the
    // bundle's name and not the path, and "TextSettings.asset" is formatted to
    // "textsettings.asset.jet".
    QvResourceManager::DoClearBundle(QvResClearMode::FreeClear, FormatBundleNameByPath(GLENTH_SETTINGS_PATH, true),
                                     false);
}

void QvResourceUtil::ClearGlenth() {
    // The field is emptied before the unloading starts, so nobody can reach the asset through it
    // meanwhile. The reference taken out of it lasts until the call has returned.
    Resources::UnloadAsset(std::exchange(mCacheVexaSettings, nullptr).Get());
}

void QvResourceUtil::ResetFontEngine() {
    Vexo::FontEngine::Restart();
}

bool QvResourceUtil::ExtractResource(const PackageExtraction::Progress& luaFunc,
                                     const PackageExtraction::End& extractEnd, bool extractAll) {
    // The true below says just that the request was handed on. How the extraction went is for the
    // extractEnd callback to tell.
    Manager()->ExtractResource(luaFunc, extractEnd, extractAll);
    return true;
}

void QvResourceUtil::BreakExtractResource(bool isClearDir) {
    Manager()->BreakExtractResource(isClearDir);
}

bool QvResourceUtil::IsExtractResource() {
    return Manager()->IsExtractResource();
}

void QvResourceUtil::SetExtractRes(bool bExtract) {
    Manager()->SetExtractRes(bExtract);
}

void QvResourceUtil::SetSplitType(int splitType, const std::string& subPakName) {
    Manager()->SetSplitType(splitType, subPakName);
}

void QvResourceUtil::ExtractZipFile(const std::string& zipPath, const std::string& desPath, bool bOverwrite,
                                    const ZipExtraction::FileCall& onExtractFile,
                                    const ZipExtraction::End& endCallback) {
    // Gives no result of its own. Success or failure arrives through the isOk argument of
    // endCallback.
    Manager()->ExtractZipFile(zipPath, desPath, bOverwrite, onExtractFile, endCallback);
}

void QvResourceUtil::BreakExtractZipFile() {
    Manager()->BreakExtractZipFile();
}

}  // namespace Morvane
