// Reads scripts out of the "lua/" bundles, which it keeps open, apart from the bundle registry, until ClearLuaBundle.
#pragma once

#include <map>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/TextAsset.h"
#include "platform/scene/Engine.h"
#include "second/Platform.h"

namespace Pelgra {

class AssetInterface {
public:
    static void Describe(Class<AssetInterface>& type);

    // From a path such as "Assets/Lua/Net/Proto.lua.bytes". None when the bundle has no such text; a bundle that
    // cannot be opened is an error, and is tried again at the next call.
    static Ref<TextAsset> LoadLuaAssetFromBundle(const std::string& path);
    // The bundle that holds the script at that path.
    static std::string LuaBundleOf(const std::string& path);
    // The update folder's file when there is one, else the packaged one.
    static std::string GetRealNameAB(const std::string& abName);
    static std::optional<std::string> GetPlatformName(RuntimePlatform platform);
    static void LoadAssetBundleManifest();
    static std::optional<std::vector<std::string>> GetAllDependencies(const std::string& abName);
    static void ClearLuaBundle();
    static Ref<Object> EditorLoadAsset(const std::string&) { return nullptr; }
    static bool IsAssetBundleMode() { return false; }
    // How many bundles are open in the cache.
    static size_t OpenCount();
};

}  // namespace Pelgra
