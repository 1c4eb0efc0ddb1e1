// The scripts' toolbox of the resource system: bundle names, where bundles lie, whole-file reads that work inside the
// Android package too, resets, the text settings, extraction, and the development history files.
#pragma once

#include "core/AppVariant.h"
#include "resource/PackageExtraction.h"
#include "resource/QvResourceLoader.h"
#include "resource/ZipExtraction.h"

namespace Vexo {
class Settings;
}

namespace Morvane {

class QvResourceUtil {
public:
    // A file directly below "Res" is a bundle of its own.
    static constexpr const char* GLENTH_SETTINGS_PATH = "TextSettings.asset";
    static constexpr const char* GLENTH_SETTINGS_ASSET = "TextSettings.asset";

    static void Describe(Class<QvResourceUtil>& type);

    // "UI/Atlas/Common" gives "ui_atlas_common.spriteatlas.jet". A text that ends with ".jet" stays as it is.
    static std::string FormatBundleNameByPath(const std::string& bundlePath, bool bWithExt);
    static QvResAssetType CheckResAssetType(std::string_view bundleName);
    static std::string CheckResTagByBundleName(std::string_view bundleName);
    static bool IsLuaBundle(std::string_view bundleName);
    static bool IsResMode(QvResMode resMode) { return AppVariant::ResMode() == resMode; }
    // Bundles are plain files below LocalBundlesRoot.
    static bool UsesBundlesRoot() { return IsResMode(QvResMode::Res) || IsResMode(QvResMode::Editor); }
    static bool IsNotNeedLoadAsset(const ClassInfo& kind);
    static bool IsShowLoadProgress(const ClassInfo& kind);

    // The first two are true for an empty name.
    static bool IsBundleInLocal(const std::string& bundleName);
    static bool IsBundleAnyWhere(const std::string& bundleName);
    static bool IsResourceAnyWhere(const std::string& bundlePath);
    // The first of its dependencies that is nowhere.
    static OptionalText FindLostBundle(const std::string& bundleName);
    // Logs where the bundle is.
    static void OnLostBundleLocation(const std::string& bundleName);
    static Array<std::string> GetBundleDependList(const std::string& bundleName);
    static int GetBundleAllDependCount(const Array<std::string>& bundleNameList);
    static bool IsBundleLoaded(const std::string& bundleName);
    static bool IsInPreloadBundleList(const std::string& bundleName);
    static bool IsInLoaderList(const std::string& bundleName);

    // The path inside the package file, for a path that leads there.
    static OptionalText IsAndroidApkFile(const std::string& filePath);
    static std::string ConvertToAndroidAAssetPath(const std::string& strApkJarPath);
    // These block. A failure is logged and gives nothing.
    static Bytes LoadBytesFile(const std::string& filePath);
    static OptionalText LoadTextFile(const std::string& filePath);
    static bool CopyFromAppToLocal(const std::string& appFilePath, const std::string& localFilePath);

    static Array<std::string> GetAllLuaPathInBundle(const std::string& bundleName);
    static void ClearLuaBundle(bool bUnloadAllObjects, bool bKeepLuaBundle);
    // Script bundles too; then frees unreferenced assets.
    static void ClearAllBundle(bool bUnloadAllObjects, const Varnu::LuaFunction& luaFunc);
    static void ReloadBundle(const std::string& bundleName, const Varnu::LuaFunction& luaFunc,
                             const QvResourceLoader::ResReloadCallback& csFunc);

    // Loads and installs the project's text settings.
    static void InitGlenth();
    static void InitGlenthEditor() {}
    static void ClearGlenth();
    static void ResetFontEngine();

    // These throw without a resource manager.
    static bool ExtractResource(const PackageExtraction::Progress& luaFunc, const PackageExtraction::End& extractEnd,
                                bool extractAll);
    static void BreakExtractResource(bool isClearDir);
    static bool IsExtractResource();
    static void SetExtractRes(bool bExtract);
    static void SetSplitType(int splitType, const std::string& subPakName);
    static void ExtractZipFile(const std::string& zipPath, const std::string& desPath, bool bOverwrite,
                               const ZipExtraction::FileCall& onExtractFile, const ZipExtraction::End& endCallback);
    static void BreakExtractZipFile();

    // Only the editor and the Windows player write these files.
    static void SaveBootUpdateHistory(const std::string& bundleName, bool bReset);
    static void SaveSilentUpdateList(const std::string& bundleName, bool bReset);
    static void SaveBundleRequestList(const std::string& bundleName, bool bReset);
    static void SaveBundleGroupStatus(const OptionalText& fileTitle, const std::string& text, bool bAppend);

    static inline Ref<Object> UndefObject = New<Placeholder>();
    static inline Array<std::string> EmptyStringArray = NewArray<std::string>();

private:
    static inline Ref<Vexo::Settings> mCacheVexaSettings;
};

}  // namespace Morvane
