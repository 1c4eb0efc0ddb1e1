#include "packer/Packer.h"

#include "core/AppConst.h"
#include "core/QvMd5.h"
#include "packer/BundlePlan.h"
#include "packer/SceneCheck.h"
#include "packer/SecondBundles.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/PlayerSettings.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/scene/Engine.h"
#include "platform/types/ClassInfo.h"
#include "resource/QvDataFile.h"
#include "resource/QvDataJsonInfo.h"
#include "second/assets/Utility.h"

namespace Packer {
namespace {

using namespace Morvane;
namespace fs = std::filesystem;

// What a package is made of.
constexpr const char* DataFolder = "Assets";
constexpr const char* StreamingFolder = AppConst::Streamingassets;
constexpr const char* BundlesFolder = AppConst::LocalBundlesRoot;
constexpr const char* AndroidPackage = "package.zip";
constexpr const char* PlayerFile = "player.json";

void AddFolder(Files& files, const fs::path& folder, const std::string& prefix) {
    const FileTree tree = FileTree::OfFolder(folder);
    for (const std::string& path : tree.paths) files[prefix + path] = tree.read(path);
}

// What goes into the package as it is, by its path there.
Files ReadUnbundled(const fs::path& client) {
    Files files;
    const std::string prefix = std::string(DataFolder) + "/";
    files[prefix + PlayerFile] = ReadFile(client / DataFolder / PlayerFile);
    for (const char* folder : {"Scenes", "Resources"})
        AddFolder(files, client / DataFolder / folder, prefix + folder + "/");
    AddFolder(files, client / StreamingFolder, std::string(StreamingFolder) + "/");
    return files;
}

// A project keeps its files below "client"; a package, which is easily given in its place, keeps them at its top.
void CheckIsProject(const fs::path& project, const fs::path& client) {
    const fs::path settings = fs::path(DataFolder) / PlayerFile;
    if (IsFile(client / settings)) return;
    if (IsFile(project / settings))
        throw Error("{}: it is a package, not a project, which keeps its files below client/", project.string());
    throw Error("{}: it is no project, for it has no client/{}", project.string(), settings.string());
}

// Folders of these names are deleted only where the manifest's bundle shows that they are an earlier package's.
void RemoveEarlierPackage(const fs::path& out) {
    if (!IsFile(out / BundlesFolder / AppConst::ResDirResName)) return;
    for (const char* part : {DataFolder, StreamingFolder, AndroidPackage, BundlesFolder}) fs::remove_all(out / part);
}

// Inside the package's folder, so that its parts are renamed into place and never copied.
constexpr const char* StagingFolder = ".packing";

// What the client could otherwise meet only at run time: player.json, and every scene and template, read against the
// class descriptions. The first fault throws, with the file and the place.
void CheckFiles(const fs::path& client, const BundlePlan& plan, const Files& unbundled) {
    std::optional<Orvid::Engine> engine;
    if (!Orvid::Engine::IsRunning()) engine.emplace();
    const std::string dataPrefix = std::string(DataFolder) + "/";
    std::map<std::string, std::pair<std::string, std::string>> templates;
    const auto addTemplate = [&](const std::string& path, const std::string& key, const std::string& content) {
        if (ExtensionOf(path) == ".prefab") templates[AssetLibrary::KeyOf(key)] = {path, content};
    };
    for (const auto& [name, files] : plan.Bundles()) {
        for (const auto& [path, content] : files) addTemplate(path, path, content);
    }
    const std::string builtIn = dataPrefix + "Resources/";
    for (const auto& [path, content] : unbundled) {
        if (path.starts_with(builtIn))
            addTemplate(path.substr(dataPrefix.size()), path.substr(builtIn.size()), content);
    }

    PlayerSettings::Parse(unbundled.at(dataPrefix + PlayerFile));
    const fs::path assets = client / DataFolder;
    SceneCheck check(templates, {assets / AppConst::LocalAssetResDirName, assets / "Resources"});
    for (const auto& [name, files] : plan.Bundles()) {
        for (const auto& [path, content] : files) {
            if (ExtensionOf(path) == ".scene") check.CheckScene(path, content);
            if (ExtensionOf(path) == ".prefab") check.CheckTemplate(path, content);
        }
    }
    for (const auto& [path, content] : unbundled) {
        if (!path.starts_with(dataPrefix)) continue;
        const std::string shown = path.substr(dataPrefix.size());
        if (ExtensionOf(path) == ".scene") check.CheckScene(shown, content);
        if (ExtensionOf(path) == ".prefab") check.CheckTemplate(shown, content);
    }
}

// The earlier package goes only now, and what the player has saved beside it stays. Anything else of a part's name is
// left alone, and the pack fails.
void PutInPlace(const fs::path& staging, const fs::path& out) {
    RemoveEarlierPackage(out);
    std::vector<fs::path> parts;
    for (const fs::directory_entry& part : fs::directory_iterator(staging)) parts.push_back(part.path().filename());
    for (const fs::path& part : parts) {
        if (fs::exists(out / part))
            throw Error("{}: it is in the way, and no earlier package's", (out / part).string());
    }
    for (const fs::path& part : parts) fs::rename(staging / part, out / part);
    fs::remove(staging);
}

Ref<QvDataJsonFileInfo> WriteBundle(const std::string& name, const Files& files, const fs::path& out,
                                    const fs::path& dataFolder, Summary& summary) {
    const std::string bundle =
        BuildZip(files, QvDataFile::IsVidioFile(name) ? Compression::None : Compression::Deflate);
    ++summary.bundles;
    summary.assets += static_cast<int>(files.size());
    summary.bytes += static_cast<int64_t>(bundle.size());
    const fs::path bundlePath = out / BundlesFolder / name;
    WriteFile(bundlePath, bundle);

    Ref<QvDataJsonFileInfo> info = New<QvDataJsonFileInfo>();
    info->name = QvDataFile::BundleName2DataName(name);
    const fs::path dataPath = dataFolder / info->name;
    info->size = static_cast<int>(QvDataFile::BuildDataFile(bundlePath, dataPath));
    info->data = QvMd5::md5FromFile(dataPath.string());
    info->hash = QvMd5::md5FromString(bundle);
    return info;
}

void WriteData(const BundlePlan& plan, const fs::path& out, const Options& options, Summary& summary) {
    const fs::path dataFolder = out / StreamingFolder / AppConst::BundleDataDirName;
    const Ref<QvDataJsonInfo> manifest = New<QvDataJsonInfo>();
    std::string digests;
    int64_t totalSize = 0;
    for (const auto& [name, files] : plan.Bundles()) {
        const Ref<QvDataJsonFileInfo> file = WriteBundle(name, files, out, dataFolder, summary);
        file->index = manifest->fileCount++;
        manifest->files.push_back(file);
        if (!QvDataFile::IsOffsetForm(name)) manifest->extracts.push_back(file);
        totalSize += file->size;
        digests += file->data;
    }
    manifest->appVer = options.appVersion;
    manifest->resVer = options.resVersion;
    manifest->resKey = QvMd5::md5FromString(digests);
    manifest->firstCount = static_cast<int>(manifest->extracts.size());
    manifest->dataTotalSize = static_cast<int>(std::min<int64_t>(totalSize, std::numeric_limits<int>::max()));
    WriteFile(dataFolder / AppConst::DataJsonFullName, manifest->ToJson());
}

// Not compressed, so that bundles can be read in place.
void WriteAndroidPackage(const fs::path& out) {
    Files files;
    AddFolder(files, out / DataFolder, std::string(PackageDataPrefix));
    AddFolder(files, out / StreamingFolder, "assets/");
    WriteFile(out / AndroidPackage, BuildZip(files, Compression::None));
}

// Its bundles lie in the folder of each platform that the package serves.
void WriteSecondFramework(const SecondBundles& second, const fs::path& out, const Options& options) {
    std::vector<std::string> platforms = {*Pelgra::Utility::GetPlatformForAssetBundles(RuntimePlatform::WindowsPlayer)};
    if (options.android) platforms.push_back(*Pelgra::Utility::GetPlatformForAssetBundles(RuntimePlatform::Android));
    second.Write(out, platforms);
}

}  // namespace

Summary Pack(const std::string& project, const std::string& out, const Options& options) {
    ClassInfo::DescribeAll();
    const fs::path client = fs::path(project) / "client";
    CheckIsProject(project, client);
    const Files unbundled = ReadUnbundled(client);
    if (fs::exists(out) && fs::equivalent(client, out))
        throw Error("{}: a package cannot replace the project's own files", out);
    if (fs::exists(out) && !fs::is_directory(out))
        throw Error("{}: it is not a folder, so no package can go there", out);
    const BundlePlan plan(project);
    const SecondBundles second(project);
    if (options.checksFiles) CheckFiles(client, plan, unbundled);

    const bool isNew = !fs::exists(out);
    const fs::path staging = fs::path(out) / StagingFolder;
    fs::remove_all(staging);
    const Orvid::ScopeExit removeStaging([&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        if (isNew && fs::is_empty(out, ignored)) fs::remove(out, ignored);
    });
    Summary summary;
    for (const auto& [path, content] : unbundled) WriteFile(staging / path, content);
    WriteData(plan, staging, options, summary);
    WriteSecondFramework(second, staging, options);
    if (options.android) WriteAndroidPackage(staging);
    PutInPlace(staging, out);
    return summary;
}

}  // namespace Packer
