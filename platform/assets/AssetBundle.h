// An open bundle: a zip archive of asset files under their project paths. It stays open until it is unloaded.
//
// Whatever is wrong with a bundle or a file in it is logged as an error and gives null. An asset is named by its path
// or its file name, with or without the extension, in any case.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/ByteStream.h"
#include "platform/assets/LoadRequest.h"

namespace Orvid {

class AssetBundleOpenRequest;
class AssetBundleRequest;

class AssetBundle final : public Object {
public:
    static void Describe(Class<AssetBundle>& type);

    // The path may be a "jar:" location.
    static Ref<AssetBundle> LoadFromFile(const std::string& path, uint64_t offset = 0);
    static Ref<AssetBundleOpenRequest> LoadFromFileAsync(std::string path, uint64_t offset = 0);
    // The name is for messages.
    static Ref<AssetBundle> LoadFromStream(std::shared_ptr<ByteStream> stream, const std::string& name);
    static Ref<AssetBundleOpenRequest> LoadFromStreamAsync(std::shared_ptr<ByteStream> stream, std::string name);
    // In the order of their opening.
    static std::vector<Ref<AssetBundle>> AllOpen();

    // In lower case, each starting with "assets/res/".
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;

    Ref<Object> LoadAsset(std::string_view assetName, const ClassInfo& wanted);
    template <std::derived_from<Object> T>
    Ref<T> LoadAsset(std::string_view assetName) {
        return LoadAsset(assetName, ClassOf<T>()).template As<T>();
    }
    std::vector<Ref<Object>> LoadAllAssets();
    // These give nothing if the bundle is unloaded first.
    Ref<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, const ClassInfo& wanted);
    Ref<AssetBundleRequest> LoadAllAssetsAsync();

    // Closes the file and destroys this object. What was loaded from it is destroyed too, or else lives on.
    void Unload(bool unloadAllLoadedObjects);

    // Throws once the bundle is unloaded.
    AssetLibrary& Library() const { return Require(library.get()); }
    // Goes up each time a bundle is unloaded or destroyed, and is never 0: a bundle seen open is open still as long as
    // this has not changed.
    static uint64_t ClosedCount() { return closedCount; }

private:
    friend class AssetBundleOpenRequest;

    AssetBundle(FileTree files, const std::string& name);
    static Ref<AssetBundle> Open(FileTree files, const std::string& name);
    void TearDown() override;

    std::unique_ptr<AssetLibrary> library;
    static inline uint64_t closedCount = 1;
};

class AssetBundleOpenRequest final : public LoadRequest {
public:
    static void Describe(Class<AssetBundleOpenRequest>& type);

    AssetBundleOpenRequest(std::function<std::shared_ptr<ByteStream>()> openStream, std::string name);

    // Null until it is done, and when it failed.
    const Ref<AssetBundle>& Bundle() const { return bundle; }

private:
    bool Finish() override;

    std::string name;
    std::function<std::shared_ptr<ByteStream>()> openStream;
    FileTree files;
    Ref<AssetBundle> bundle;
};

class AssetBundleRequest final : public LoadRequest {
public:
    static void Describe(Class<AssetBundleRequest>& type);

    AssetBundleRequest(AssetBundle& bundle, const std::vector<AssetLibrary::Item>& items, const ClassInfo& wanted);

    // The first of them, or null.
    Ref<Object> GetAsset() const { return assets.empty() ? nullptr : assets.front(); }
    const std::vector<Ref<Object>>& AllAssets() const { return assets; }

private:
    struct Job {
        AssetLibrary::Item item;
        std::optional<std::string> pathToRead, bytes;
        bool isUnreadable = false;
    };

    void ReadAhead();
    bool Finish() override;

    Ref<AssetBundle> bundle;
    const ClassInfo& wanted;
    decltype(FileTree::read) read;
    std::vector<Job> jobs;
    std::vector<Ref<Object>> assets;
};

}  // namespace Orvid
