#include "platform/assets/AssetBundle.h"

#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

using Naming = AssetLibrary::Naming;

struct OpenBundles : std::vector<Ref<AssetBundle>> {};

FileTree ReadDirectory(std::shared_ptr<ByteStream> stream, const std::string& name) {
    return FileTree::OfArchive(std::make_shared<ZipArchive>(std::move(stream), name));
}

const ClassInfo& OrAnyClass(const ClassInfo* wanted) {
    return wanted ? *wanted : ClassOf<Object>();
}

}  // namespace

ORVID_CLASS(AssetBundle, "Orvid.AssetBundle");
ORVID_CLASS(AssetBundleOpenRequest, "Orvid.AssetBundleOpenRequest");
ORVID_CLASS(AssetBundleRequest, "Orvid.AssetBundleRequest");

void AssetBundle::Describe(Class<AssetBundle>& type) {
    type.Base<Object>()
        .StaticMethod("LoadFromFile", &LoadFromFile, Defaults(0))
        .StaticMethod("LoadFromFileAsync", &LoadFromFileAsync, Defaults(0))
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("Contains", &AssetBundle::Contains)
        .Method(
            "LoadAsset",
            [](AssetBundle& self, std::string_view name, const ClassInfo* wanted) {
                return self.LoadAsset(name, OrAnyClass(wanted));
            },
            Defaults(nullptr))
        .Method(
            "LoadAssetAsync",
            [](AssetBundle& self, std::string_view name, const ClassInfo* wanted) {
                return self.LoadAssetAsync(name, OrAnyClass(wanted));
            },
            Defaults(nullptr))
        .Method("LoadAllAssets", &AssetBundle::LoadAllAssets)
        .Method("LoadAllAssetsAsync", &AssetBundle::LoadAllAssetsAsync)
        .Method("Unload", &AssetBundle::Unload);
}

AssetBundle::AssetBundle(FileTree files, const std::string& name)
    : library(std::make_unique<AssetLibrary>(std::move(files))) {
    SetName(std::string(FileNameOf(name)));
}

Ref<AssetBundle> AssetBundle::Open(FileTree files, const std::string& name) {
    Ref<AssetBundle> bundle;
    bundle.Adopt(new AssetBundle(std::move(files), name));
    return Global<OpenBundles>().emplace_back(bundle);
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    std::shared_ptr<ByteStream> stream;
    return Guarded([&] { stream = OpenLocation(path, offset); }) ? LoadFromStream(std::move(stream), path) : nullptr;
}

Ref<AssetBundle> AssetBundle::LoadFromStream(std::shared_ptr<ByteStream> stream, const std::string& name) {
    Ref<AssetBundle> bundle;
    Guarded([&] { bundle = Open(ReadDirectory(std::move(stream), name), name); });
    return bundle;
}

Ref<AssetBundleOpenRequest> AssetBundle::LoadFromFileAsync(std::string path, uint64_t offset) {
    return New<AssetBundleOpenRequest>([path, offset] { return OpenLocation(path, offset); }, path);
}

Ref<AssetBundleOpenRequest> AssetBundle::LoadFromStreamAsync(std::shared_ptr<ByteStream> stream, std::string name) {
    return New<AssetBundleOpenRequest>([stream = std::move(stream)] { return stream; }, std::move(name));
}

std::vector<Ref<AssetBundle>> AssetBundle::AllOpen() {
    return Global<OpenBundles>();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const std::string& path : Library().Files().paths)
        names.push_back(std::string(ProjectAssetFolder) + ToLower(path));
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !Library().FindFiles(assetName, Naming::FileName).empty();
}

Ref<Object> AssetBundle::LoadAsset(std::string_view assetName, const ClassInfo& wanted) {
    Ref<Object> asset;
    Guarded([&] { asset = Library().Load(assetName, Naming::FileName, wanted); });
    return asset;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
    std::vector<Ref<Object>> assets;
    for (const AssetLibrary::Item& item : Library().AllItems())
        Guarded([&] { assets.push_back(Library().Load(item)); });
    return assets;
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const ClassInfo& wanted) {
    std::vector<AssetLibrary::Item> items;
    if (const auto item = Library().Find(assetName, Naming::FileName, wanted)) items.push_back(*item);
    return New<AssetBundleRequest>(*this, items, wanted);
}

Ref<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    return New<AssetBundleRequest>(*this, Library().AllItems(), ClassOf<Object>());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) Library().DestroyLoaded();
    DestroyImmediate(this);
}

void AssetBundle::TearDown() {
    ++closedCount;
    std::erase(Global<OpenBundles>(), Ref<AssetBundle>(this));
    library.reset();
    MarkDestroyed();
}

void AssetBundleOpenRequest::Describe(Class<AssetBundleOpenRequest>& type) {
    type.Base<AsyncOperation>().Property("assetBundle", &AssetBundleOpenRequest::Bundle);
}

AssetBundleOpenRequest::AssetBundleOpenRequest(std::function<std::shared_ptr<ByteStream>()> opener,
                                               std::string bundleName)
    : name(std::move(bundleName)), openStream(std::move(opener)) {
    Begin([this] { files = ReadDirectory(std::exchange(openStream, {})(), name); });
}

bool AssetBundleOpenRequest::Finish() {
    bundle = AssetBundle::Open(std::exchange(files, {}), name);
    return true;
}

void AssetBundleRequest::Describe(Class<AssetBundleRequest>& type) {
    type.Base<AsyncOperation>()
        .Property("asset", &AssetBundleRequest::GetAsset)
        .Property("allAssets", &AssetBundleRequest::AllAssets);
}

AssetBundleRequest::AssetBundleRequest(AssetBundle& bundle, const std::vector<AssetLibrary::Item>& items,
                                       const ClassInfo& wanted)
    : bundle(bundle), wanted(wanted), read(bundle.Library().Files().read) {
    const AssetLibrary& library = bundle.Library();
    for (const AssetLibrary::Item& item : items) {
        jobs.push_back({item});
        if (!library.IsLoaded(item)) jobs.back().pathToRead = library.Files().paths[item.file];
    }
    Begin([this] { ReadAhead(); });
}

void AssetBundleRequest::ReadAhead() {
    // Letting go of it at the end lets the file close if the bundle was unloaded meanwhile.
    const auto readFile = std::exchange(read, {});
    for (Job& job : jobs) {
        if (job.pathToRead) job.isUnreadable = !Guarded([&] { job.bytes = readFile(*job.pathToRead); });
    }
}

bool AssetBundleRequest::Finish() {
    for (Job& job : std::exchange(jobs, {})) {
        if (!bundle || job.isUnreadable) continue;
        Guarded([&] {
            const Ref<Object> asset = bundle->Library().Load(job.item, std::move(job.bytes));
            if (asset->GetClass().IsA(wanted)) assets.push_back(asset);
        });
    }
    return true;
}

}  // namespace Orvid
