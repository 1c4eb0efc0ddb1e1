/*
 * Builds the constants that cannot be constexpr, namely the strings and containers, and offers the
 * whole of AppConst to the scripts by name. The containers are filled once at start-up and are
 * const from then on. Describe hands the type system three kinds of member: the addresses of the
 * switches, functions that return copies of the containers, and plain values for the rest. The
 * names given there are the ones scripts use, so renaming a string breaks scripts even where the
 * C++ still compiles.
 */
#include "core/AppConst.h"

#include <cstdlib>

#include "platform/types/Class.h"

namespace Morvane {
namespace {

// USER may be unset, and getenv then returns null, from which no std::string may be built. The
// empty name stands in for it.
std::string UserName() {
    const char* name = std::getenv("USER");
    return name ? name : "";
}

}  // namespace

// With USER=sam this is "/Users/sam", without a final '/'; with no USER it is just "/Users/". It
// is read once while statics are initialised, so a later change of the environment has no effect.
// Statics of other source files may be initialised earlier than this one and must not use it in
// their own initialisers.
const std::string AppConst::LocalUserPathOSX = "/Users/" + UserName();
// Extensions keep their dot and are in lower case. A file called ".DS_Store" is matched only if
// the name is brought to lower case before the comparison.
const std::vector<std::string> AppConst::IgnoreExt = {".meta", ".ds_store", ".cs", ".manifest"};
const std::vector<std::string> AppConst::IgnoreFolder = {".svn"};
// Bare names, without folder or BundleExt. "datal" and "i18n" have a second entry ending in
// "_ios", "protol" has none, so the second name cannot be derived for all of them.
const std::vector<std::string> AppConst::LuaAbNames = {"datal", "i18n", "protol", "datal_ios", "i18n_ios"};
// The map sorts by key, so a walk through it starts with "lua_auto_conf" and not with the first
// line below. "lua_lapp_ui_wnd" is also the beginning of "lua_lapp_ui_wnd_child", so the two are
// told apart only by comparing whole keys.
const std::map<std::string, std::string> AppConst::LuaBundleSingle = {
    {"lua_lapp_ui_wnd_child", ""}, {"lua_lapp_ui_wnd", ""},   {"lua_lapp_zsingle", ""},
    {"lua_auto_conf", ""},         {"lua_auto_protobuf", ""},
};

// Stands below the definitions above on purpose of order: statics of one source file are
// initialised from top to bottom, so the strings and containers are ready before anything that
// this line sets up.
ORVID_CLASS(AppConst, "Morvane.AppConst");

// The switches are passed by address, so the type system refers to the variables that the C++ code
// uses and not to a snapshot of their values at registration.
void AppConst::Describe(Class<AppConst>& type) {
    type.Constructor<>()
        .StaticField("ResMode", &ResMode)
        .StaticField("DebugMode", &DebugMode)
        .StaticField("EnableLog", &EnableLog)
        .StaticField("GameFrameRate", &GameFrameRate)
        .StaticField("AppState", &AppState);

    // Scripts get copies of the containers, so that none can change them.
    type.StaticProperty("IgnoreExt", [] { return IgnoreExt; })
        .StaticProperty("IgnoreFolder", [] { return IgnoreFolder; })
        .StaticProperty("LuaAbNames", [] { return LuaAbNames; })
        .StaticProperty("LuaBundleSingle", [] { return LuaBundleSingle; });

    // These go in by value under the name of their C++ constant. A constant added to the header
    // stays unknown to scripts until it gets a line here, and one removed there has to go here
    // too. LocalUserPathOSX, at the end, is the one that is not constexpr: its value is taken when
    // Describe runs, so it has to be initialised by then.
    type.Constant("UseSpriteAtlasType", UseSpriteAtlasType)
        .Constant("UseBuildBundleName", UseBuildBundleName)
        .Constant("LuaBuildBundleRule", LuaBuildBundleRule)
        .Constant("ResBuildBundleRule", ResBuildBundleRule)
        .Constant("ScreenDesignWidth", ScreenDesignWidth)
        .Constant("ScreenDesignHeight", ScreenDesignHeight)
        .Constant("AppName", AppName)
        .Constant("RootMedia", RootMedia)
        .Constant("RootDevice", RootDevice)
        .Constant("Layer_UI", Layer_UI)
        .Constant("OS_UNKNOWN", OS_UNKNOWN)
        .Constant("OS_WIN", OS_WIN)
        .Constant("OS_ANDROID", OS_ANDROID)
        .Constant("OS_IOS", OS_IOS)
        .Constant("ARCH_32", ARCH_32)
        .Constant("ARCH_64", ARCH_64)
        .Constant("CacheDirName", CacheDirName)
        .Constant("DotCacheDirName", DotCacheDirName)
        .Constant("SymbolDirName", SymbolDirName)
        .Constant("SVN_MASTER", SVN_MASTER)
        .Constant("SVN_BRANCH", SVN_BRANCH)
        .Constant("LocalRootToAssetsDepth", LocalRootToAssetsDepth)
        .Constant("LocalSimulatorToAssetsDepth", LocalSimulatorToAssetsDepth)
        .Constant("LocalIgnorePrefix", LocalIgnorePrefix)
        .Constant("LocalFolderEditor", LocalFolderEditor)
        .Constant("LocalFolderBolra", LocalFolderBolra)
        .Constant("LocalCmdErrKeyword", LocalCmdErrKeyword)
        .Constant("LocalLogDirName", LocalLogDirName)
        .Constant("LocalSysPrefix", LocalSysPrefix)
        .Constant("LocalDevPrefix", LocalDevPrefix)
        .Constant("LocalAppProjectDirName", LocalAppProjectDirName)
        .Constant("LocalBundlesRoot", LocalBundlesRoot)
        .Constant("LocalAssetsDirName", LocalAssetsDirName)
        .Constant("LocalAssetsBinDirName", LocalAssetsBinDirName)
        .Constant("LocalPartsRootName", LocalPartsRootName)
        .Constant("LocalAssetsBuildDirName", LocalAssetsBuildDirName)
        .Constant("LocalPartPrefix", LocalPartPrefix)
        .Constant("LocalSymDirName", LocalSymDirName)
        .Constant("LocalAssetDirName", LocalAssetDirName)
        .Constant("LocalAssetResDirName", LocalAssetResDirName)
        .Constant("LocalAssetResDirPath", LocalAssetResDirPath)
        .Constant("LocalResMapDir", LocalResMapDir)
        .Constant("LocalPrefabDir", LocalPrefabDir)
        .Constant("LocalUITitle", LocalUITitle)
        .Constant("LocalSpriteAtlasTitle", LocalSpriteAtlasTitle)
        .Constant("LocalUIWndTitle", LocalUIWndTitle)
        .Constant("LocalAtlasTextureDir", LocalAtlasTextureDir)
        .Constant("LocalUIAtlasTitle", LocalUIAtlasTitle)
        .Constant("LocalUISpriteAtlasTitle", LocalUISpriteAtlasTitle)
        .Constant("LocalBuiltinRoot", LocalBuiltinRoot)
        .Constant("LocalBuiltinTitle", LocalBuiltinTitle)
        .Constant("LocalBuiltinSpriteTitle", LocalBuiltinSpriteTitle)
        .Constant("LocalMapTitle", LocalMapTitle)
        .Constant("LocalMapAtlasTitle", LocalMapAtlasTitle)
        .Constant("LocalMapSpriteAtlasTitle", LocalMapSpriteAtlasTitle)
        .Constant("LocalMapPrefabTitle", LocalMapPrefabTitle)
        .Constant("LocalTexSpriteTitle", LocalTexSpriteTitle)
        .Constant("LocalTexDefaultTitle", LocalTexDefaultTitle)
        .Constant("LocalUIAtlasBundleTitle", LocalUIAtlasBundleTitle)
        .Constant("LocalMapAtlasBundleTitle", LocalMapAtlasBundleTitle)
        .Constant("LocalUIAtlasSingle", LocalUIAtlasSingle)
        .Constant("DataSetupFullName", DataSetupFullName)
        .Constant("DataExtractFullName", DataExtractFullName)
        .Constant("DataJsonFullName", DataJsonFullName)
        .Constant("UpdateAppVerFullName", UpdateAppVerFullName)
        .Constant("UpdateDirName", UpdateDirName)
        .Constant("UpdateCacheDirName", UpdateCacheDirName)
        .Constant("UpdateCacheFileExt", UpdateCacheFileExt)
        .Constant("SpriteAtlasExt", SpriteAtlasExt)
        .Constant("PrefabExt", PrefabExt)
        .Constant("BundleExt", BundleExt)
        .Constant("PngExt", PngExt)
        .Constant("MatExt", MatExt)
        .Constant("ShaderExt", ShaderExt)
        .Constant("CgincExt", CgincExt)
        .Constant("ResDirLuaName", ResDirLuaName)
        .Constant("ResDirResName", ResDirResName)
        .Constant("BundleDataDirName", BundleDataDirName)
        .Constant("Streamingassets", Streamingassets)
        .Constant("GameDataDirName", GameDataDirName)
        .Constant("DataEtcDirName", DataEtcDirName)
        .Constant("DataAndroidBin", DataAndroidBin)
        .Constant("GameBootJsonName", GameBootJsonName)
        .Constant("AndroidApkKeyPath", AndroidApkKeyPath)
        .Constant("AndroidApkKeyHead", AndroidApkKeyHead)
        .Constant("DATA_PARTID_FULL", DATA_PARTID_FULL)
        .Constant("DATA_PARTID_FIRST", DATA_PARTID_FIRST)
        .Constant("CodePath_Root", CodePath_Root)
        .Constant("LuaRootPath", LuaRootPath)
        .Constant("CodePath_Lua", CodePath_Lua)
        .Constant("CodePath_Lua_Varnu", CodePath_Lua_Varnu)
        .Constant("ResPath_Lua", ResPath_Lua)
        .Constant("CodePath_Dunmo", CodePath_Dunmo)
        .Constant("CodePath_Dunmo_Varnu", CodePath_Dunmo_Varnu)
        .Constant("LuaIndexFile", LuaIndexFile)
        .Constant("LuaAbDirName", LuaAbDirName)
        .Constant("ResAbDirName", ResAbDirName)
        .Constant("LuaBytesDirName", LuaBytesDirName)
        .Constant("LuaDefaultAbName", LuaDefaultAbName)
        .Constant("PATTERN_RES_FILETITLE", PATTERN_RES_FILETITLE)
        .Constant("PATTERN_UNICODE", PATTERN_UNICODE)
        .Constant("LocalUserPathOSX", LocalUserPathOSX);
}

}  // namespace Morvane
