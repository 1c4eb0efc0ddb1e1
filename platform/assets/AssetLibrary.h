// A tree of files and the assets that have been loaded from them: a bundle's content, the built-in resources, or the
// loose files of a project. Each file is loaded once for each kind, and kept until it is unloaded or swept.
#pragma once

#include <map>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/FileTree.h"

namespace Orvid {

class AssetLibrary {
public:
    // One way to load one file.
    struct Item {
        size_t file;
        const AssetLoader* loader;

        friend auto operator<=>(const Item&, const Item&) = default;
    };

    // How a name may lead to a file, in any case. Each admits those before it too.
    enum class Naming { Path, PathWithoutExtension, FileName };

    explicit AssetLibrary(FileTree tree);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // A name as it is compared: in lower case, and without "Assets/Res/".
    static std::string KeyOf(std::string_view name);

    const FileTree& Files() const { return files; }
    // The closest matches come first. A path may start with "Assets/Res/".
    std::vector<size_t> FindFiles(std::string_view name, Naming naming) const;
    std::optional<Item> Find(std::string_view name, Naming naming, const ClassInfo& wanted) const;
    // Every kind of every file, but for scenes and for the settings of other files.
    std::vector<Item> AllItems() const;

    bool IsLoaded(Item item) const;
    // From the bytes, if they were read ahead. Throws when the file is faulty.
    Ref<Object> Load(Item item, std::optional<std::string> bytes = std::nullopt);
    // Null when no file of that name is of the wanted class.
    Ref<Object> Load(std::string_view name, Naming naming, const ClassInfo& wanted);

    void DestroyLoaded();
    // Lets go of the assets that nobody else holds. False when there was none.
    bool ReleaseUnused();

private:
    struct Loaded {
        Ref<Object> asset;
        bool isLoading = false;
    };

    std::optional<size_t> SettingsOf(size_t file) const;

    FileTree files;
    std::vector<std::string> lowerPaths;
    // The files in the order of their names without the extension.
    std::vector<std::pair<std::string_view, size_t>> byStem;
    std::map<Item, Loaded> loaded;
};

constexpr std::string_view SceneExtension = ".scene";
// "<file>.json" holds the settings of that file.
constexpr std::string_view SettingsExtension = ".json";
// In lower case. Project paths start below this folder.
constexpr std::string_view ProjectAssetFolder = "assets/res/";

}  // namespace Orvid
