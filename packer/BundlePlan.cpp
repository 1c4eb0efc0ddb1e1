#include "packer/BundlePlan.h"

#include <nlohmann/json.hpp>

#include "app/lua/QvLuaLoader.h"
#include "core/AppConst.h"
#include "platform/base/Text.h"
#include "platform/text/Settings.h"
#include "resource/QvResourceManager.h"
#include "resource/QvResourceUtil.h"

namespace Packer {
namespace {

using namespace Morvane;
using Json = nlohmann::json;

constexpr const char* AssetsFolder = "/client/Assets/";
// The folders in which the editor looks for scripts.
constexpr const char* ScriptFolders[] = {AppConst::CodePath_Lua, AppConst::CodePath_Lua_Varnu, AppConst::ResPath_Lua};
constexpr std::string_view ReferringExtensions[] = {".asset", ".atlas", ".mat", ".prefab", ".scene", ".spriteatlas"};

bool IsSettingsFile(std::string_view path) {
    return ExtensionOf(path) == SettingsExtension && !ExtensionOf(WithoutExtension(path)).empty();
}

// A folder is a bundle, and so is each file that lies in none.
std::string BundleNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) return QvResourceUtil::FormatBundleNameByPath(path.substr(0, slash), true);
    return QvResourceUtil::FormatBundleNameByPath(IsSettingsFile(path) ? std::string(WithoutExtension(path)) : path,
                                                  true);
}

}  // namespace

std::vector<std::string> ReferencesIn(const std::string& path, const std::string& content) {
    std::vector<std::string> references;
    if (std::ranges::count(ReferringExtensions, ExtensionOf(path)) == 0) return references;
    bool isReference = false;
    const auto note = [&](int, Json::parse_event_t event, Json& parsed) {
        if (isReference && event == Json::parse_event_t::value && parsed.is_string()) references.push_back(parsed);
        isReference = event == Json::parse_event_t::key && parsed == "asset";
        return true;
    };
    try {
        std::ignore = Json::parse(content, note);
    } catch (const Json::exception& error) {
        throw Error("{}: {}", path, error.what());
    }
    return references;
}

BundlePlan::BundlePlan(const std::string& project) {
    const std::string assets = project + AssetsFolder;
    const FileTree builtIn = FileTree::OfFolder(assets + "Resources"), scenes = FileTree::OfFolder(assets + "Scenes");
    for (const std::string& path : builtIn.paths) builtInAssets.insert(ToLower(path));
    AddAssets(FileTree::OfFolder(assets + AppConst::LocalAssetResDirName));
    AddDefaultTextSettings();
    CheckAtlases();

    for (const auto& [name, files] : bundles) {
        needs[name];
        for (const auto& [path, content] : files) {
            for (const std::string& needed : BundlesNeededBy(path, content)) {
                if (needed != name) needs[name].emplace(needed, path);
            }
        }
    }
    for (const FileTree& unbundled : {builtIn, scenes}) {
        for (const std::string& path : unbundled.paths) BundlesNeededBy(path, unbundled.read(path));
    }
    std::vector<std::string> chain;
    std::set<std::string> cleared;
    for (const auto& [name, needed] : needs) CheckForCycle(name, chain, cleared);

    AddManifest();
    for (const char* folder : ScriptFolders) {
        AddScripts(FileTree::OfFolder(std::filesystem::path(assets + folder).lexically_normal()));
    }
}

void BundlePlan::AddAssets(const FileTree& assets) {
    for (const std::string& path : assets.paths) {
        if (std::ranges::count(AppConst::IgnoreExt, ExtensionOf(path)) > 0) continue;
        const std::string name = BundleNameOf(path);
        if (QvResourceUtil::IsLuaBundle(name))
            throw Error("{}: its bundle {} would count as one of scripts", path, name);
        if (!bundleOfAsset.emplace(ToLower(path), name).second)
            throw Error("{}: another file differs from it only in case", path);
        bundles[name][path] = assets.read(path);
    }
}

// The client asks for them at every start.
void BundlePlan::AddDefaultTextSettings() {
    const std::string path = QvResourceUtil::GLENTH_SETTINGS_PATH;
    if (bundleOfAsset.contains(ToLower(path))) return;
    bundles[BundleNameOf(path)][path] = Json{{"type", ClassOf<Vexo::Settings>().name}}.dump();
}

void BundlePlan::AddScripts(const FileTree& scripts) {
    for (const std::string& path : scripts.paths) {
        if (!path.ends_with(".lua") && !path.ends_with(".pb")) continue;
        const std::string name = QvLuaLoader::GetLuaBundleName(path),
                          assetName = QvLuaLoader::GetLuaBundleResName(path);
        const auto [first, isNew] = scriptPaths.emplace(std::pair(name, ToLower(assetName)), path);
        if (!isNew) throw Error("{}: it cannot be told from {} in the bundle {}", path, first->second, name);
        const std::string folder = path.substr(0, path.size() - FileNameOf(path).size());
        bundles[name][fmt::format("{}/{}{}", AppConst::ResDirLuaName, folder, assetName)] = scripts.read(path);
    }
}

// The client takes the sprites of such a bundle from the atlas that is named after it.
void BundlePlan::CheckAtlases() const {
    for (const auto& [name, files] : bundles) {
        if (QvResourceUtil::CheckResAssetType(name) == QvResAssetType::Default) continue;
        const std::string tag = QvResource::FormatAtlasAssetPath(name);
        if (std::ranges::none_of(files, [&](const auto& file) { return EqualsIgnoreCase(StemOf(file.first), tag); })) {
            throw Error("{}: there is no \"{}.atlas\" beside it", files.begin()->first, tag);
        }
    }
}

std::set<std::string> BundlePlan::BundlesNeededBy(const std::string& path, const std::string& content) const {
    std::set<std::string> needed;
    for (const std::string& reference : ReferencesIn(path, content)) {
        const std::string key = AssetLibrary::KeyOf(reference);
        if (bundleOfAsset.contains(key)) {
            needed.insert(bundleOfAsset.at(key));
        } else if (!builtInAssets.contains(key)) {
            throw Error("{}: there is no asset \"{}\"", path, reference);
        }
    }
    return needed;
}

void BundlePlan::CheckForCycle(const std::string& bundleName, std::vector<std::string>& chain,
                               std::set<std::string>& cleared) const {
    if (cleared.contains(bundleName)) return;
    chain.push_back(bundleName);
    for (const auto& [needed, cause] : needs.at(bundleName)) {
        const auto start = std::ranges::find(chain, needed);
        if (start != chain.end())
            throw Error("{}: it closes a dependency cycle: {} > {}", cause, fmt::join(start, chain.end(), " > "),
                        needed);
        CheckForCycle(needed, chain, cleared);
    }
    chain.pop_back();
    cleared.insert(bundleName);
}

void BundlePlan::AddManifest() {
    Json dependencies = Json::object();
    for (const auto& [name, needed] : needs) {
        Json& list = dependencies[name] = Json::array();
        for (const auto& [other, cause] : needed) list.push_back(other);
    }
    const Json manifest = {{"type", ClassOf<AssetBundleManifest>().name}, {"dependencies", dependencies}};
    bundles[AppConst::ResDirResName][fmt::format("{}.asset", QvResourceManager::ManifestAssetName)] = manifest.dump();
}

}  // namespace Packer
