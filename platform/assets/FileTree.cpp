/*
 * Lists the files of a folder or an archive by relative path and pairs the list with a function
 * that reads one of them. That function captures what it needs by value, so a tree can be copied
 * and outlive the call that made it.
 */
#include "platform/assets/FileTree.h"

#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/scene/Application.h"

namespace Orvid {

FileTree FileTree::OfFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    FileTree tree;
    tree.read = [folder](const std::string& path) { return ReadFile(fs::path(folder) / path); };
    std::error_code missing;
    // A folder that cannot be opened sets the error code and leaves the iterator at the end. The
    // increment has no such code and can throw.
    for (fs::recursive_directory_iterator entry(folder, missing), end; entry != end; ++entry) {
        if (entry->path().filename().string().starts_with('.')) {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file()) {
            tree.paths.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    std::ranges::sort(tree.paths);
    return tree;
}

FileTree FileTree::OfArchive(std::shared_ptr<ZipArchive> archive, const std::string& prefix) {
    FileTree tree;
    for (const std::string& name : archive->Names()) {
        // With the prefix "Assets/Res/" the entry "Assets/Res/a/b.png" becomes "a/b.png".
        if (name.starts_with(prefix)) tree.paths.push_back(name.substr(prefix.size()));
    }
    // Moved only now, after the loop's last use.
    tree.read = [archive = std::move(archive), prefix](const std::string& path) {
        return archive->Read(prefix + path);
    };
    return tree;
}

FileTree FileTree::OfDataFolder(const std::string& name) {
    const std::string& dataPath = Application::DataPath();
    if (IsFile(dataPath)) return OfArchive(ZipArchive::Share(dataPath), std::string(PackageDataPrefix) + name + "/");
    return OfFolder(dataPath + "/" + name);
}

}  // namespace Orvid
