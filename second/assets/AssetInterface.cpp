/*
 * Works out which bundle a script lies in from the script's path, opens that bundle and reads the
 * text from it. Open bundles are cached by file path in shared state, beside a manifest of its
 * own. LoadAssetBundleManifest closes all of these before opening the manifest again, so later
 * reads look for their files afresh.
 */
#include "second/assets/AssetInterface.h"

#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "second/shell/LuaLoader.h"

namespace Pelgra {
namespace {

struct Cache {
    Ref<AssetBundle> mManifestAB;
    Ref<AssetBundleManifest> mABManifest;
    std::map<std::string, Ref<AssetBundle>> tAssetBundle;
};

Cache& State() {
    return Global<Cache>();
}

void UnloadBundle(const Ref<AssetBundle>& bundle) {
    if (bundle) bundle->Unload(true);
}

}  // namespace

ORVID_CLASS(AssetInterface, "Pelgra.AssetInterface");

void AssetInterface::Describe(Class<AssetInterface>& type) {
    type.StaticMethod("LoadLuaAssetFromBundle", &LoadLuaAssetFromBundle)
        .StaticMethod("GetRealNameAB", &GetRealNameAB)
        .StaticMethod("GetPlatformName", &GetPlatformName)
        .StaticMethod("LoadAssetBundleManifest", &LoadAssetBundleManifest)
        .StaticMethod("GetAllDependencies", &GetAllDependencies)
        .StaticMethod("ClearLuaBundle", &ClearLuaBundle)
        .StaticMethod("EditorLoadAsset", &EditorLoadAsset)
        .StaticMethod("IsAssetBundleMode", &IsAssetBundleMode);
}

std::string AssetInterface::LuaBundleOf(const std::string& path) {
    const std::string normal = ReplaceAll(path, "\\", "/");
    const size_t slash = normal.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : normal.substr(0, slash);
    std::string bundle = "lua/" + ToLower(ReplaceAll(ReplaceAll(dir, "Assets/", ""), "/", "_"));
    if (dir.find("Config") != std::string::npos) {
        const std::string fileName = normal.substr(slash + 1);
        // Only the last extension is cut, so the comparison below matches "ConstantCfg.lua.bytes";
        // a plain "ConstantCfg.lua" would fall to the letter "c".
        const std::string stem = fileName.substr(0, fileName.rfind('.'));
        if (stem == "ConstantCfg.lua") {
            bundle += "_" + ToLower(stem.substr(0, stem.find('.')));
        } else if (!stem.empty()) {
            bundle += "_" + ToLower(stem.substr(0, 1));
        }
    }
    return bundle;
}

Ref<TextAsset> AssetInterface::LoadLuaAssetFromBundle(const std::string& path) {
    const std::string file = GetRealNameAB(LuaBundleOf(path));
    std::map<std::string, Ref<AssetBundle>>& cache = State().tAssetBundle;
    // The key is the resolved file, not the bundle name, so a file that later appears in the
    // update folder is opened rather than answered from the packaged one's entry.
    Ref<AssetBundle> bundle = cache.contains(file) ? cache[file] : nullptr;
    if (!bundle) {
        bundle = AssetBundle::LoadFromFile(file);
        if (!bundle) throw Error("the script bundle {} cannot be opened", file);
        cache[file] = bundle;
    }
    return bundle->LoadAsset<TextAsset>(path);
}

std::string AssetInterface::GetRealNameAB(const std::string& abName) {
    const std::string updated = Zelkin::LuaLoader::UpdateFolder() + abName;
    if (IsFile(updated)) return ReplaceAll(updated, "\\", "/");
    const std::string packaged = Application::StreamingAssetsPath() + "/AssetBundles/" +
                                 GetPlatformName(Application::Platform()).value_or("") + "/" + abName;
    return ReplaceAll(packaged, "\\", "/");
}

std::optional<std::string> AssetInterface::GetPlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::MacPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "Windows";
        case RuntimePlatform::IPhone: return "iOS";
        case RuntimePlatform::Android: return "Android";
        default: return std::nullopt;
    }
}

void AssetInterface::LoadAssetBundleManifest() {
    Cache& state = State();
    // The old bundle is closed and its manifest dropped before the file is opened again.
    UnloadBundle(std::exchange(state.mManifestAB, nullptr));
    state.mABManifest = nullptr;
    ClearLuaBundle();
    const std::string platform = GetPlatformName(Application::Platform()).value_or("");
    state.mManifestAB = AssetBundle::LoadFromFile(GetRealNameAB(platform));
    // When the bundle cannot be opened the manifest stays null, and GetAllDependencies gives no
    // value.
    if (state.mManifestAB) state.mABManifest = state.mManifestAB->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
}

std::optional<std::vector<std::string>> AssetInterface::GetAllDependencies(const std::string& abName) {
    const Ref<AssetBundleManifest>& manifest = State().mABManifest;
    if (!manifest) return std::nullopt;
    return manifest->GetAllDependencies(abName);
}

void AssetInterface::ClearLuaBundle() {
    // The cache is emptied before the bundles are closed, so it never hands out a closed one.
    for (const auto& [file, bundle] : std::exchange(State().tAssetBundle, {})) UnloadBundle(bundle);
}

size_t AssetInterface::OpenCount() {
    return State().tAssetBundle.size();
}

}  // namespace Pelgra
