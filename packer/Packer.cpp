#include "packer/Packer.h"

#include "core/AppConst.h"
#include "core/QvMd5.h"
#include "packer/BundlePlan.h"
#include "packer/SecondBundles.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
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

// Folders of these names are deleted only where the manifest's bundle shows that they are an earlier package's.
void RemoveEarlierPackage(const fs::path& out) {
    if (!IsFile(out / BundlesFolder / AppConst::ResDirResName)) return;
    for (const char* part : {DataFolder, StreamingFolder, AndroidPackage, BundlesFolder}) fs::remove_all(out / part);
}

Ref<QvDataJsonFileInfo> WriteBundle(const std::string& name, const Files& files, const fs::path& out,
                                    const fs::path& dataFolder) {
    const std::string bundle =
        BuildZip(files, QvDataFile::IsVidioFile(name) ? Compression::None : Compression::Deflate);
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

void WriteData(const BundlePlan& plan, const fs::path& out, const Options& options) {
    const fs::path dataFolder = out / StreamingFolder / AppConst::BundleDataDirName;
    const Ref<QvDataJsonInfo> manifest = New<QvDataJsonInfo>();
    std::string digests;
    int64_t totalSize = 0;
    for (const auto& [name, files] : plan.Bundles()) {
        const Ref<QvDataJsonFileInfo> file = WriteBundle(name, files, out, dataFolder);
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

void Pack(const std::string& project, const std::string& out, const Options& options) {
    ClassInfo::DescribeAll();
    const fs::path client = fs::path(project) / "client";
    const Files unbundled = ReadUnbundled(client);
    if (fs::exists(out) && fs::equivalent(client, out))
        throw Error("{}: a package cannot replace the project's own files", out);
    const BundlePlan plan(project);
    const SecondBundles second(project);

    RemoveEarlierPackage(out);
    for (const auto& [path, content] : unbundled) WriteFile(fs::path(out) / path, content);
    WriteData(plan, out, options);
    WriteSecondFramework(second, out, options);
    if (options.android) WriteAndroidPackage(out);
}

}  // namespace Packer
