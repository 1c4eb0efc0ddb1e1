#include "platform/assets/AssetLibrary.h"

#include "platform/assets/Resources.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"

namespace Orvid {
namespace {

using Naming = AssetLibrary::Naming;

std::optional<Naming> HowNamed(std::string_view path, std::string_view name) {
    if (path == name) return Naming::Path;
    if (WithoutExtension(path) == name) return Naming::PathWithoutExtension;
    if (FileNameOf(path) == name || StemOf(path) == name) return Naming::FileName;
    return std::nullopt;
}

}  // namespace

AssetLibrary::AssetLibrary(FileTree tree) : files(std::move(tree)) {
    for (const std::string& path : files.paths) lowerPaths.push_back(ToLower(path));
    for (size_t file = 0; file < lowerPaths.size(); ++file) byStem.emplace_back(StemOf(lowerPaths[file]), file);
    std::ranges::sort(byStem);
}

std::string AssetLibrary::KeyOf(std::string_view name) {
    std::string key = ToLower(name);
    return key.starts_with(ProjectAssetFolder) ? key.substr(ProjectAssetFolder.size()) : key;
}

std::vector<size_t> AssetLibrary::FindFiles(std::string_view name, Naming naming) const {
    const std::string key = KeyOf(name);
    std::vector<size_t> found;
    const auto collect = [&](std::string_view stem) {
        for (const auto& [_, file] : std::ranges::equal_range(byStem, stem, {}, &decltype(byStem)::value_type::first)) {
            const std::optional<Naming> how = HowNamed(lowerPaths[file], key);
            if (how && *how <= naming) found.push_back(file);
        }
    };
    collect(StemOf(key));
    if (StemOf(key) != FileNameOf(key)) collect(FileNameOf(key));
    std::ranges::sort(found, {}, [&](size_t file) { return std::pair(HowNamed(lowerPaths[file], key), file); });
    return found;
}

std::optional<AssetLibrary::Item> AssetLibrary::Find(std::string_view name, Naming naming,
                                                     const ClassInfo& wanted) const {
    for (const size_t file : FindFiles(name, naming)) {
        const std::vector<const AssetLoader*> loaders = AssetLoader::For(lowerPaths[file], wanted);
        if (!loaders.empty()) return Item{file, loaders.front()};
    }
    return std::nullopt;
}

std::vector<AssetLibrary::Item> AssetLibrary::AllItems() const {
    std::vector<Item> items;
    for (size_t file = 0; file < lowerPaths.size(); ++file) {
        const std::string& path = lowerPaths[file];
        const bool isSettings =
            path.ends_with(SettingsExtension) && !FindFiles(WithoutExtension(path), Naming::Path).empty();
        if (isSettings || path.ends_with(SceneExtension)) continue;
        for (const AssetLoader* loader : AssetLoader::For(path, ClassOf<Object>())) items.push_back({file, loader});
    }
    return items;
}

bool AssetLibrary::IsLoaded(Item item) const {
    const auto found = loaded.find(item);
    return found != loaded.end() && found->second.asset;
}

Ref<Object> AssetLibrary::Load(Item item, std::optional<std::string> bytes) {
    Loaded& entry = loaded[item];
    if (entry.asset) return entry.asset;
    const std::string& path = files.paths[item.file];
    if (std::exchange(entry.isLoading, true)) throw Error("{} refers to itself", path);
    const ScopeExit done([&] { entry.isLoading = false; });

    AssetSource source{path, bytes ? std::move(*bytes) : files.read(path)};
    source.readSettings = [this, item]() -> std::optional<std::string> {
        const std::optional<size_t> settings = SettingsOf(item.file);
        return settings ? std::optional(files.read(files.paths[*settings])) : std::nullopt;
    };
    source.assets = [this](const std::string& other, const ClassInfo& wanted) {
        const Ref<Object> own = Load(other, Naming::Path, wanted);
        return own ? own : Resources::Resolve(other, wanted);
    };
    return entry.asset = item.loader->Run(source);
}

Ref<Object> AssetLibrary::Load(std::string_view name, Naming naming, const ClassInfo& wanted) {
    const std::optional<Item> item = Find(name, naming, wanted);
    Ref<Object> asset = item ? Load(*item) : nullptr;
    return asset && asset->GetClass().IsA(wanted) ? asset : nullptr;
}

void AssetLibrary::DestroyLoaded() {
    for (const auto& [item, entry] : std::exchange(loaded, {})) Object::DestroyImmediate(entry.asset.Get());
}

bool AssetLibrary::ReleaseUnused() {
    // A template is never among them: the scene holds a count of it, as handles to it cannot be counted.
    return std::erase_if(loaded, [](const auto& entry) {
               return !entry.second.asset || entry.second.asset->ShareCount() == 1;
           }) > 0;
}

std::optional<size_t> AssetLibrary::SettingsOf(size_t file) const {
    const std::vector<size_t> found = FindFiles(lowerPaths[file] + std::string(SettingsExtension), Naming::Path);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

}  // namespace Orvid
