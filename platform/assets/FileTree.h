// Files by their relative paths, whether they lie in a folder or in a zip archive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvid {

class ZipArchive;

// Where the content of the data path lies in a package file.
constexpr std::string_view PackageDataPrefix = "Assets/";

struct FileTree {
    // With '/' between the sections.
    std::vector<std::string> paths;
    // Throws when the file cannot be read. It may be copied to another thread.
    std::function<std::string(const std::string& path)> read;

    // In the order of their paths, without hidden files and folders. A missing folder has none.
    static FileTree OfFolder(const std::string& folder);
    // The entries that start with the prefix, without it.
    static FileTree OfArchive(std::shared_ptr<ZipArchive> archive, const std::string& prefix = {});
    // A folder of the application's data path, which on Android is the package file.
    static FileTree OfDataFolder(const std::string& name);
};

}  // namespace Orvid
