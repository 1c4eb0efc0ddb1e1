/*
 * Sorts a project's art files and Lua scripts into named bundles and writes these as zip archives
 * for each platform, with two manifests beside them. The constructor reads the files' content into
 * memory and records three things: what goes into each bundle, what the asset manifest lists, and
 * which bundles are variants. Write then derives both manifests from these records and changes
 * nothing in them. The real and the listed bundle of a file differ just for variants, so that the
 * peers of a variant share one listed name and the same asset paths.
 */
#include "packer/SecondBundles.h"

#include <nlohmann/json.hpp>

#include "packer/BundlePlan.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "second/assets/AssetInterface.h"
#include "second/assets/AssetManifest.h"
#include "second/assets/Utility.h"

namespace Packer {
namespace {

using namespace Orvid;
using Json = nlohmann::json;

constexpr const char* ArtFolder = "/client/Assets/Zelkin/";
constexpr const char* ScriptFolder = "/client/streamingassets/Lua/";
constexpr std::string_view ArtRoot = "Art/";

// `bundle` is the archive that gets the content; the other two are the names under which the asset
// is listed. Both bundle names are equal unless the file lies in a variant folder.
struct Placing {
    std::string bundle, listedBundle, listedPath;
};

// A folder below the art root is a bundle named by its path, in lower case with '_' between the folders. A last
// folder named "Name.variant" is a variant of the bundle of "Name", whose assets are listed under "Name".
Placing PlaceArt(const std::string& path) {
    std::string below = path.starts_with(ArtRoot) ? path.substr(ArtRoot.size()) : path;
    std::vector<std::string> folders = Split(below, '/');
    const std::string fileName = folders.back();
    folders.pop_back();
    // A file directly in the art root has no folder to name its bundle, so it goes to "art".
    const std::string bundle = folders.empty() ? "art" : ToLower(fmt::to_string(fmt::join(folders, "_")));
    // A dot in an earlier folder would end the listed name too soon: "UI.hd/Icons" would become
    // "ui.hd_icons" and be listed as just "ui".
    for (size_t i = 0; i + 1 < folders.size(); ++i) {
        if (folders[i].find('.') != std::string::npos) throw Error("{}: only the last folder may name a variant", path);
    }
    std::string listedPath = "Assets/Zelkin/" + path;
    std::string listedBundle = bundle;
    // For "Art/UI/Icons.hd/a.png" the bundle is "ui_icons.hd", the listed bundle "ui_icons" and
    // the listed path "Assets/Zelkin/Art/UI/Icons/a.png". The path keeps its upper case; the
    // bundle names do not.
    if (const size_t dot = bundle.find('.'); dot != std::string::npos) {
        listedBundle = bundle.substr(0, dot);
        folders.back() = folders.back().substr(0, folders.back().find('.'));
        folders.push_back(fileName);
        listedPath = std::string("Assets/Zelkin/") + (path.starts_with(ArtRoot) ? "Art/" : "") +
                     fmt::to_string(fmt::join(folders, "/"));
    }
    return {bundle, listedBundle, listedPath};
}

}  // namespace

SecondBundles::SecondBundles(const std::string& project) {
    AddArt(FileTree::OfFolder(project + ArtFolder));
    AddScripts(FileTree::OfFolder(project + ScriptFolder));
}

void SecondBundles::AddArt(const FileTree& art) {
    for (const std::string& path : art.paths) {
        const Placing placing = PlaceArt(path);
        // Write puts the asset manifest into a file of this name after the bundles, which would
        // replace a bundle called the same.
        if (placing.bundle == Pelgra::AssetManifest::AssetBundleName)
            throw Error("{}: its bundle has the asset manifest's name", path);
        // Peers may share a listed path, as they are different bundles. Within one bundle it must
        // be unique: "Icons.hd/a.png" and "Icons.HD/a.png" differ only in case, meet in one bundle
        // and are refused.
        if (!bundles[placing.bundle].emplace(placing.listedPath, art.read(path)).second)
            throw Error("{}: another file of its bundle has the same path", path);
        // A set, so an asset that several peers contain is listed once.
        listed[placing.listedBundle].insert(placing.listedPath);
        if (placing.bundle != placing.listedBundle) variants.insert(placing.bundle);
    }
}

void SecondBundles::AddScripts(const FileTree& scripts) {
    for (const std::string& path : scripts.paths) {
        if (!path.ends_with(".lua")) continue;
        // "ui/main.lua" becomes "Assets/Lua/ui/main.lua.bytes", and the bundle is chosen from this
        // full path.
        const std::string assetPath = "Assets/Lua/" + path + ".bytes";
        const std::string bundle = Pelgra::AssetInterface::LuaBundleOf(assetPath);
        bundles[bundle][assetPath] = scripts.read(path);
        listed[bundle].insert(assetPath);
    }
}

std::string SecondBundles::AssetManifestText() const {
    std::string text;
    // One line "bundle:" and then a tab and a path for each asset. The containers are sorted, so
    // the same files give the same text.
    for (const auto& [bundle, paths] : listed) {
        text += bundle + ":\n";
        for (const std::string& path : paths) text += "\t" + path + "\n";
    }
    return text;
}

// Each bundle needs the bundles of the assets that its files name. Variants count as their first peer.
std::string SecondBundles::DependencyManifest() const {
    std::map<std::string, std::string> bundleOfAsset;
    for (const auto& [bundle, files] : bundles) {
        // emplace keeps the first bundle that has a path, and the map is sorted by name: of
        // "ui_icons.hd" and "ui_icons.sd" the first is the one that others depend on. Paths are
        // compared in lower case on both sides.
        for (const auto& [path, content] : files) bundleOfAsset.emplace(ToLower(path), bundle);
    }
    Json dependencies = Json::object();
    for (const auto& [bundle, files] : bundles) {
        std::set<std::string> needed;
        for (const auto& [path, content] : files) {
            for (const std::string& reference : ReferencesIn(path, content)) {
                const auto found = bundleOfAsset.find(ToLower(reference));
                // A reference to something that is in no bundle is passed over, and a bundle does
                // not list itself.
                if (found != bundleOfAsset.end() && found->second != bundle) needed.insert(found->second);
            }
        }
        dependencies[bundle] = needed;
    }
    // The asset manifest's bundle is not among `bundles`, so its entry, without dependencies, is
    // added by hand.
    dependencies[Pelgra::AssetManifest::AssetBundleName] = Json::array();
    return Json{{"type", ClassOf<AssetBundleManifest>().name}, {"dependencies", dependencies}, {"variants", variants}}
        .dump();
}

void SecondBundles::Write(const std::filesystem::path& out, const std::vector<std::string>& platforms) const {
    if (IsEmpty()) return;
    // Neither manifest depends on the platform, so both are built once and written to each folder.
    const std::string manifest = DependencyManifest();
    const std::string assets =
        BuildZip({{Pelgra::AssetManifest::AssetName, AssetManifestText()}}, Compression::Deflate);
    for (const std::string& platform : platforms) {
        const std::filesystem::path folder =
            out / "streamingassets" / Pelgra::Utility::AssetBundlesOutputPath / platform;
        for (const auto& [bundle, files] : bundles) WriteFile(folder / bundle, BuildZip(files, Compression::Deflate));
        WriteFile(folder / Pelgra::AssetManifest::AssetBundleName, assets);
        WriteFile(folder / platform, BuildZip({{"AssetBundleManifest.asset", manifest}}, Compression::Deflate));
    }
}

}  // namespace Packer
