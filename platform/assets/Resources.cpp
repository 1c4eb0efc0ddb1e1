/*
 * Looks up assets in several libraries and frees those that are no longer used. Load asks only the
 * built-in library, by a path without extension, while Resolve goes through the open bundles, the
 * project's files and the built-in resources with the full path and takes the first hit. Unused
 * assets are freed by a request that finishes in the frame loop.
 */
#include "platform/assets/Resources.h"

#include <malloc.h>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

using Naming = AssetLibrary::Naming;

struct BuiltIn : AssetLibrary {
    BuiltIn() : AssetLibrary(FileTree::OfDataFolder("Resources")) {}
};

struct Project : AssetLibrary {
    // Outside the editor the tree is empty, so lookups here find nothing and need no case of their
    // own.
    Project() : AssetLibrary(Application::IsEditor() ? FileTree::OfDataFolder("Res") : FileTree()) {}
};

struct Collections {
    int count = 0;
};

// A type apart from Collections, because Global is asked by type: a shared one would merge the two
// counts.
struct Sweeps {
    int count = 0;
};

// In the order in which they are asked for an asset.
std::vector<AssetLibrary*> AllLibraries() {
    std::vector<AssetLibrary*> libraries;
    for (const Ref<AssetBundle>& bundle : AssetBundle::AllOpen()) libraries.push_back(&bundle->Library());
    libraries.push_back(&Global<Project>());
    libraries.push_back(&Global<BuiltIn>());
    return libraries;
}

class Sweep final : public LoadRequest {
public:
    // With nothing to read, the request goes straight to Finish at its first turn.
    Sweep() { Begin(); }

private:
    bool Finish() override {
        // An asset that goes may have been the last holder of others.
        const std::vector<AssetLibrary*> libraries = AllLibraries();
        // Each pass asks every library, and passes repeat until one frees nothing. If an asset of
        // the last library is the last holder of one in the first, pass one frees the holder, pass
        // two the other, and pass three ends the loop.
        while (std::ranges::count_if(libraries, &AssetLibrary::ReleaseUnused) > 0) {
        }
        ++Global<Sweeps>().count;
        return true;
    }
};

}  // namespace

ORVID_CLASS(Resources, "Orvid.Resources");

void Resources::Describe(Class<Resources>& type) {
    type.StaticMethod(
            "Load",
            [](std::string_view name, const ClassInfo* wanted) {
                return Load(name, wanted ? *wanted : ClassOf<Object>());
            },
            Defaults(nullptr))
        .StaticMethod("UnloadAsset", &UnloadAsset)
        .StaticMethod("UnloadUnusedAssets", &UnloadUnusedAssets);
}

Ref<Object> Resources::Load(std::string_view name, const ClassInfo& wanted) {
    Ref<Object> asset;
    // An exception leaves the asset null, which is then the answer.
    Guarded([&] { asset = Global<BuiltIn>().Load(name, Naming::PathWithoutExtension, wanted); });
    return asset;
}

void Resources::UnloadAsset(Asset* asset) {
    Object::DestroyImmediate(asset);
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    return New<Sweep>();
}

void Resources::CollectGarbage() {
    malloc_trim(0);
    ++Global<Collections>().count;
}

int Resources::CollectionCount() {
    return Global<Collections>().count;
}

int Resources::SweepCount() {
    return Global<Sweeps>().count;
}

Ref<Object> Resources::Resolve(const std::string& path, const ClassInfo& wanted) {
    for (AssetLibrary* library : AllLibraries()) {
        // Not guarded, so an exception from one library ends the search and reaches the caller.
        if (Ref<Object> asset = library->Load(path, Naming::Path, wanted)) return asset;
    }
    return nullptr;
}

AssetLibrary& Resources::ProjectFiles() {
    return Global<Project>();
}

std::optional<std::string> Resources::ReadDataFile(std::string_view path) {
    return ReadDataFile(path, Application::DataPath());
}

std::optional<std::string> Resources::ReadDataFile(std::string_view path, const std::string& dataPath) {
    // A data path that is itself a file is a package, where "player.json" lies at
    // "Assets/player.json".
    if (IsFile(dataPath)) {
        const std::shared_ptr<ZipArchive> package = ZipArchive::Share(dataPath);
        const std::string entry = std::string(PackageDataPrefix).append(path);
        // Asked first because Read throws for an absent entry. One that exists but cannot be read
        // still throws.
        return package->Contains(entry) ? std::optional(package->Read(entry)) : std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::path(dataPath) / path;
    return IsFile(file) ? std::optional(ReadFile(file)) : std::nullopt;
}

}  // namespace Orvid
