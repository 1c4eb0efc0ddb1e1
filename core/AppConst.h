// The client's fixed names and values, and the few switches that start-up copies from the settings file.
#pragma once

#include <map>

#include "core/Platform.h"

namespace Morvane {

// Holds static members alone, so the values are shared by the whole process. The mutable switches
// at the top have no lock. The path pieces below are joined by plain concatenation, so whether one
// begins or ends with '/' is part of its value: changing a slash here changes the paths built from
// it.
class AppConst {
public:
    // Registers the members for the scripts; a new member needs an entry there as well.
    static void Describe(Class<AppConst>& type);

    // For the scripts. The client's own mode is AppVariant::ResMode, and its log ignores EnableLog.
    static inline int ResMode = 0;
    static inline bool DebugMode = false;
    static inline bool EnableLog = false;
    static inline int GameFrameRate = 60;
    // One of AppStateType.
    static inline int AppState = 0;

    // Switches of the build.
    static constexpr bool UseSpriteAtlasType = true;
    static constexpr bool UseBuildBundleName = false;
    static constexpr bool LuaBuildBundleRule = true;
    static constexpr bool ResBuildBundleRule = false;

    // The application and its start scene.
    static constexpr int ScreenDesignWidth = 640;
    static constexpr int ScreenDesignHeight = 1136;
    // Also the last folder of AppVariant::AppDocumentPath. Another name moves that folder, and
    // files stored under the old one are no longer found.
    static constexpr const char* AppName = "LumoGame";
    static constexpr const char* RootMedia = "RootMedia";
    static constexpr const char* RootDevice = "RootDevice";
    static constexpr const char* Layer_UI = "UI";

    // Platforms.
    static constexpr const char* OS_UNKNOWN = "unknown";
    static constexpr const char* OS_WIN = "win";
    static constexpr const char* OS_ANDROID = "android";
    static constexpr const char* OS_IOS = "ios";
    static constexpr const char* ARCH_32 = "x32";
    static constexpr const char* ARCH_64 = "x64";

    // The build tree and the editor project.
    static constexpr const char* CacheDirName = "_xcache";
    static constexpr const char* DotCacheDirName = ".xcache";
    static constexpr const char* SymbolDirName = "_xsymbols";
    static constexpr const char* SVN_MASTER = "master";
    static constexpr const char* SVN_BRANCH = "branch";
    // Appended to the application's data path, hence the leading '/'. From "/w/client/proj/Assets"
    // it leads two folders up and into publish: "/w/client/publish/".
    static constexpr const char* LocalRootToAssetsDepth = "/../../publish/";
    // Used in place of the one above in the Windows player. It goes four folders up and names
    // none: "/w/a/b/c/d" becomes "/w/".
    static constexpr const char* LocalSimulatorToAssetsDepth = "/../../../../";
    static constexpr const char* LocalIgnorePrefix = "_xeditdev_";
    static constexpr const char* LocalFolderEditor = "/Editor";
    static constexpr const char* LocalFolderBolra = "/Bolra";
    static constexpr const char* LocalCmdErrKeyword = "** BUILD COMMAND FAILED **";
    static constexpr const char* LocalLogDirName = "MyLog";
    // Followed by the OS name to form the folder that holds the assets, bundles, parts and symbols
    // of one system.
    static constexpr const char* LocalSysPrefix = "sys_";
    static constexpr const char* LocalDevPrefix = "dev_";
    static constexpr const char* LocalAppProjectDirName = "projects";
    static constexpr const char* LocalBundlesRoot = "bundles";
    static constexpr const char* LocalAssetsDirName = "assets";
    static constexpr const char* LocalAssetsBinDirName = "assets_bin";
    // Serves two paths of AppVariant, LocalAssetsPartsRootPath and LocalPartsRoot, which are the
    // same folder unless one of them is replaced.
    static constexpr const char* LocalPartsRootName = "assets_parts";
    static constexpr const char* LocalAssetsBuildDirName = "assets_build";
    static constexpr const char* LocalPartPrefix = "part_";
    static constexpr const char* LocalSymDirName = "sym";
    static constexpr const char* LocalAssetDirName = "Assets";
    static constexpr const char* LocalAssetResDirName = "Res";
    // LocalAssetDirName and LocalAssetResDirName joined, but written out. The three have to change
    // together, and LocalBuiltinRoot with them.
    static constexpr const char* LocalAssetResDirPath = "Assets/Res/";

    // Asset folders of the editor project, and prefixes of bundle names.
    static constexpr const char* LocalResMapDir = "map/";
    static constexpr const char* LocalPrefabDir = "prefab/";
    static constexpr const char* LocalUITitle = "UI";
    static constexpr const char* LocalSpriteAtlasTitle = "SpriteAtlas";
    static constexpr const char* LocalUIWndTitle = "UI/Prefabs/";
    static constexpr const char* LocalAtlasTextureDir = "Atlas";
    // Ends with '/', while LocalUISpriteAtlasTitle just below does not. The Map pair further down
    // differs in the same way, so code that appends a name must not treat the two alike.
    static constexpr const char* LocalUIAtlasTitle = "UI/Atlas/";
    static constexpr const char* LocalUISpriteAtlasTitle = "UI/SpriteAtlas";
    static constexpr const char* LocalBuiltinRoot = "Assets/Res/Builtin";
    static constexpr const char* LocalBuiltinTitle = "Builtin";
    static constexpr const char* LocalBuiltinSpriteTitle = "Builtin/UI/";
    static constexpr const char* LocalMapTitle = "Map";
    static constexpr const char* LocalMapAtlasTitle = "Map/Atlas/";
    static constexpr const char* LocalMapSpriteAtlasTitle = "Map/SpriteAtlas";
    static constexpr const char* LocalMapPrefabTitle = "Map/Prefabs/";
    static constexpr const char* LocalTexSpriteTitle = "Atlas/UI/";
    static constexpr const char* LocalTexDefaultTitle = "Atlas/";
    static constexpr const char* LocalUIAtlasBundleTitle = "ui_atlas_";
    static constexpr const char* LocalMapAtlasBundleTitle = "map_atlas_";
    static constexpr const char* LocalUIAtlasSingle = "/zsingle";

    // Data files, updates and extensions.
    static constexpr const char* DataSetupFullName = "setup.dat";
    static constexpr const char* DataExtractFullName = "extract.dat";
    static constexpr const char* DataJsonFullName = "data.json";
    static constexpr const char* UpdateAppVerFullName = "appver.xml";
    // Folder below the document folder. It repeats the "data" and "etc" folders of the package, so
    // an updated file has the same relative path as the packaged one.
    static constexpr const char* UpdateDirName = "uassets";
    static constexpr const char* UpdateCacheDirName = "caches";
    static constexpr const char* UpdateCacheFileExt = ".cache";
    static constexpr const char* SpriteAtlasExt = ".spriteatlas";
    static constexpr const char* PrefabExt = ".prefab";
    // Extensions here include the dot, so they are appended to a title as they are.
    static constexpr const char* BundleExt = ".jet";
    static constexpr const char* PngExt = ".png";
    static constexpr const char* MatExt = ".mat";
    static constexpr const char* ShaderExt = ".shader";
    static constexpr const char* CgincExt = ".cginc";
    static constexpr const char* ResDirLuaName = "lua";
    static constexpr const char* ResDirResName = "res";
    // Differs from GameDataDirName, "Data", by case alone. On a file system that ignores case, as
    // on Windows by default, the two name the same folder.
    static constexpr const char* BundleDataDirName = "data";
    static constexpr const char* Streamingassets = "streamingassets";
    static constexpr const char* GameDataDirName = "Data";
    static constexpr const char* DataEtcDirName = "etc";
    static constexpr const char* DataAndroidBin = "bin";
    static constexpr const char* GameBootJsonName = "plist.json";
    static constexpr const char* AndroidApkKeyPath = "apk!";
    static constexpr const char* AndroidApkKeyHead = "jar";
    static constexpr int DATA_PARTID_FULL = 0;
    static constexpr int DATA_PARTID_FIRST = 1;

    // Scripts and their bundles.
    static constexpr const char* CodePath_Root = "/Scripts/";
    // The beginning of CodePath_Lua and CodePath_Lua_Varnu, which repeat it in full. Moving the
    // script folder means changing all three.
    static constexpr const char* LuaRootPath = "/../../lua_dev/";
    static constexpr const char* CodePath_Lua = "/../../lua_dev/Lua/";
    static constexpr const char* CodePath_Lua_Varnu = "/../../lua_dev/Varnu/";
    static constexpr const char* ResPath_Lua = "/../../lua_res/";
    static constexpr const char* CodePath_Dunmo = "/Scripts/Third/Dunmo/";
    static constexpr const char* CodePath_Dunmo_Varnu = "/Scripts/Third/Dunmo/Varnu/";
    static constexpr const char* LuaIndexFile = "lua";
    static constexpr const char* LuaAbDirName = "luaab";
    static constexpr const char* ResAbDirName = "assetbundle";
    static constexpr const char* LuaBytesDirName = "lua_bytes";
    static constexpr const char* LuaDefaultAbName = "script";
    static constexpr const char* PATTERN_RES_FILETITLE = R"(^[a-zA-Z0-9@._\-\s\(\)]+$)";
    // A range of Chinese characters without anchors, so one such character anywhere in a text is a
    // match. It needs a regex engine that works on characters: taken byte by byte, the UTF-8 ends
    // of the range would mean something else.
    static constexpr const char* PATTERN_UNICODE = "[一-龻]";

    // Not constexpr like the values above, as it depends on the environment. It is built at
    // start-up in AppConst.cpp, as are the containers below.
    static const std::string LocalUserPathOSX;
    static const std::vector<std::string> IgnoreExt, IgnoreFolder, LuaAbNames;
    // The titles that get one bundle for each script while LuaBuildBundleRule is off. The values are empty.
    static const std::map<std::string, std::string> LuaBundleSingle;
};

}  // namespace Morvane
