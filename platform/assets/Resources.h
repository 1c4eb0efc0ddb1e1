// The built-in resources: the files below "Resources" in the data path, which ship outside every bundle.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneFile.h"

namespace Orvid {

class AssetLibrary;

class Resources {
public:
    static void Describe(Class<Resources>& type);

    // By its path below "Resources", without the extension and in any case. Null when there is none of that class; a
    // file that cannot be loaded also logs an error.
    static Ref<Object> Load(std::string_view name, const ClassInfo& wanted);
    template <std::derived_from<Object> T>
    static Ref<T> Load(std::string_view name) {
        return Load(name, ClassOf<T>()).template As<T>();
    }

    // Frees an asset now, whoever refers to it. Its file is read again when it is next asked for.
    static void UnloadAsset(Asset* asset);
    // Frees every loaded asset that nothing refers to. The request completes in the next frame.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    // Hands freed memory back to the system. Everything else that a collector would do, counting has done already.
    static void CollectGarbage();
    static int CollectionCount();
    // How many sweeps of unused assets have finished.
    static int SweepCount();

    // What { "asset": path } means outside a bundle: an asset of an open bundle, a file below "Res" of a project that
    // runs unpacked, or a built-in resource. An AssetResolver.
    static Ref<Object> Resolve(const std::string& path, const ClassInfo& wanted);
    // The files below "Res" of a project that runs unpacked. A package has none.
    static AssetLibrary& ProjectFiles();
    // A file by its path below the data path, such as "player.json", also when that is an archive. Nothing when absent.
    static std::optional<std::string> ReadDataFile(std::string_view path);
    // The same below another data path, also before there is an engine.
    static std::optional<std::string> ReadDataFile(std::string_view path, const std::string& dataPath);
};

}  // namespace Orvid
