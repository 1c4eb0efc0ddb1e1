// Folders: listing, collecting through filters, copying and deleting.
#include <fnmatch.h>

#include "core/Attempt.h"
#include "core/QvFileUtil.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

namespace fs = std::filesystem;
using StringList = QvFileUtil::StringList;

// What lies directly in a folder. A link to a folder is neither, so that no walk can go in circles.
struct Listing {
    explicit Listing(const fs::path& folder) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::error_code unreadable;
            if (entry.is_regular_file(unreadable)) files.push_back(entry.path().string());
            if (!entry.is_symlink() && entry.is_directory()) folders.push_back(entry.path().string());
        }
    }

    std::vector<std::string> files, folders;
};

bool Holds(const StringList& list, std::string_view entry) {
    return list && std::ranges::find(*list, entry) != list->end();
}

// A text passes when it has none of the ignored parts and all of the wanted ones.
bool PassesByParts(std::string_view text, const StringList& ignored, const StringList& wanted) {
    const auto occurs = [&](const std::string& part) { return text.find(part) != std::string_view::npos; };
    return (!ignored || std::ranges::none_of(*ignored, occurs)) && (!wanted || std::ranges::all_of(*wanted, occurs));
}

bool PassesByName(std::string_view name, const StringList& ignored, const StringList& wanted) {
    return !Holds(ignored, name) && (!wanted || Holds(wanted, name));
}

struct FileFilter {
    StringList ignoreExt, targetExt, ignoreTitle, targetTitle;

    bool Passes(std::string_view path) const {
        return PassesByName(QvFileUtil::PathGetExtension(path), ignoreExt, targetExt) &&
               PassesByParts(QvFileUtil::PathGetTitle(path), ignoreTitle, targetTitle);
    }
};

// Depth first, a folder's own files before those below it.
void CollectFiles(const fs::path& folder, const StringList& ignoreFolder, const StringList& targetFolder,
                  std::vector<std::string>& found) {
    const Listing listing(folder);
    found.insert(found.end(), listing.files.begin(), listing.files.end());
    for (const std::string& below : listing.folders) {
        if (!PassesByName(QvFileUtil::PathGetLastDirSection(below), ignoreFolder, targetFolder)) continue;
        CollectFiles(below, ignoreFolder, targetFolder, found);
    }
}

// The files of a tree, each folder's own last, and the folders that hold none.
struct CopySource {
    explicit CopySource(const std::string& top) { Add(top); }

    void Add(const std::string& folder) {
        const Listing listing(folder);
        if (listing.files.empty()) bareFolders.push_back(folder);
        for (const std::string& below : listing.folders) {
            const std::string name = QvFileUtil::PathGetLastDirSection(below);
            if (name != ".metadata" && name != ".svn") Add(below);
        }
        files.insert(files.end(), listing.files.begin(), listing.files.end());
    }

    std::vector<std::string> files, bareFolders;
};

bool LiesWithin(std::string_view inner, std::string_view outer) {
    if (!QvFileUtil::DirectoryExists(outer)) return false;
    return QvFileUtil::PathAddDirSeparator(fs::canonical(inner).string())
        .starts_with(QvFileUtil::PathAddDirSeparator(fs::canonical(outer).string()));
}

void DeleteTree(std::string_view folder, bool keepsTop) {
    if (fs::is_symlink(folder)) {
        if (!keepsTop) fs::remove(folder);
    } else if (fs::is_directory(folder)) {
        const std::vector<fs::path> entries(fs::directory_iterator(folder), {});
        for (const fs::path& entry : entries) fs::remove_all(entry);
        if (!keepsTop) fs::remove(folder);
    }
}

}  // namespace

bool QvFileUtil::DirectoryExists(std::string_view path) {
    std::error_code unreadable;
    return fs::is_directory(path, unreadable);
}

StringList QvFileUtil::FileFind(std::string_view path, std::string_view filter, SearchOption searchOp) {
    if (!DirectoryExists(path)) return StringListEmpty;
    std::vector<std::string> files;
    const StringList everyFolder, noFolder = NewArray<std::string>();
    CollectFiles(fs::absolute(path), {}, searchOp == SearchOption::AllDirectories ? everyFolder : noFolder, files);

    const std::string pattern = ReplaceAll(filter, "[", "[[]");  // Only '*' and '?' are special.
    std::erase_if(files, [&](const std::string& file) {
        return fnmatch(pattern.c_str(), PathGetLastDirSection(file).c_str(), FNM_NOESCAPE) != 0;
    });
    return NewArray(std::move(files));
}

StringList QvFileUtil::DirectoryTopFileList(std::string_view dirPath, bool bSortByName) {
    const std::string folder = PathDelDirSeparator(dirPath);
    if (!DirectoryExists(folder)) return StringListEmpty;
    std::vector<std::string> files = Listing(fs::absolute(folder)).files;
    if (bSortByName) std::ranges::sort(files, [](const auto& a, const auto& b) { return SortStringName(a, b) < 0; });
    return NewArray(std::move(files));
}

void QvFileUtil::DirectoryCreate(std::string_view dirPath) {
    if (!dirPath.empty()) fs::create_directories(dirPath);
}

void QvFileUtil::DirectoryDelete(std::string_view dirPath, bool bExceptTop) {
    // With a separator at its end, a link's path would name the folder that it leads to.
    while (PathHavDirSeparator(dirPath)) dirPath.remove_suffix(1);
    if (dirPath.empty()) return;
    const auto deleteAll = [&] {
        DeleteTree(dirPath, bExceptTop);
        if (!bExceptTop) FileDelete(std::string(dirPath) + ".meta");
    };
    Attempt(deleteAll, CallTrace("QvFileUtil.DirectoryDelete"));
}

bool QvFileUtil::FolderCopy(std::string_view srcPath, std::string_view destPath, bool bClearDest,
                            const StringList& ignoreExt, const StringList& targetExt, const StringList& ignoreFileTitle,
                            const StringList& targetFileTitle, const StringList& ignoreFolder,
                            const StringList& targetFolder) {
    if (!DirectoryExists(srcPath)) return false;
    if (destPath.empty()) throw Error("the destination folder has no path");
    if (bClearDest && LiesWithin(srcPath, destPath)) {
        QvLog::LogError("cannot clear a destination that holds the source | ", srcPath, " -> ", destPath);
        return false;
    }
    if (bClearDest) DirectoryDelete(destPath, false);
    DirectoryCreate(destPath);

    const auto counterpart = [&](std::string_view path) { return PathConcat(destPath, path.substr(srcPath.size())); };
    const CopySource source{std::string(srcPath)};
    for (const std::string& folder : source.bareFolders) DirectoryCreate(counterpart(folder));

    const FileFilter filter{ignoreExt, targetExt, ignoreFileTitle, targetFileTitle};
    bool copiedAll = true;
    for (const std::string& file : source.files) {
        const std::string folder = QvString::StringDelLastSection(PathTurnBackslashes(file), "/");
        if (!PassesByParts(folder, ignoreFolder, targetFolder) || !filter.Passes(file)) continue;
        copiedAll &= FileCopy(file, counterpart(file), true);
    }
    return copiedAll;
}

int QvFileUtil::FileCollect(StringList& fileList, FileTable& fileDict, std::string_view path, bool bList,
                            const StringList& ignoreExt, const StringList& ignoreFolder, const StringList& targetExt,
                            const StringList& targetFolder, const StringList& ignoreFileTitle,
                            const StringList& targetFileTitle) {
    if (!fileList) fileList = NewArray<std::string>();
    if (!DirectoryExists(path)) return 0;
    std::vector<std::string> files;
    CollectFiles(fs::absolute(path), ignoreFolder, targetFolder, files);

    const FileFilter filter{ignoreExt, targetExt, ignoreFileTitle, targetFileTitle};
    for (const std::string& file : files) {
        if (!filter.Passes(file)) continue;
        if (bList) {
            fileList->push_back(PathTurnBackslashes(file));
        } else {
            fileDict.Add(PathGetLastDirSection(file), PathTurnBackslashes(file));
        }
    }
    return bList ? static_cast<int>(fileList->size()) : fileDict.Count();
}

int QvFileUtil::FileCollectList(StringList& fileList, std::string_view path, const StringList& ignoreExt,
                                const StringList& ignoreFolder, const StringList& targetExt,
                                const StringList& targetFolder, const StringList& ignoreFileTitle,
                                const StringList& targetFileTitle) {
    FileTable unused;
    return FileCollect(fileList, unused, path, true, ignoreExt, ignoreFolder, targetExt, targetFolder, ignoreFileTitle,
                       targetFileTitle);
}

int QvFileUtil::FileCollectDict(FileTable& fileDict, std::string_view path, const StringList& ignoreExt,
                                const StringList& ignoreFolder, const StringList& targetExt,
                                const StringList& targetFolder, const StringList& ignoreFileTitle,
                                const StringList& targetFileTitle) {
    StringList unused;
    return FileCollect(unused, fileDict, path, false, ignoreExt, ignoreFolder, targetExt, targetFolder, ignoreFileTitle,
                       targetFileTitle);
}

}  // namespace Morvane
