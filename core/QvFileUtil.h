// Files, folders and paths. Paths use '/'. Safe on any thread, for different paths.
//
// A writer creates missing folders and never throws: it logs one error and gives false, leaving the old file whole.
// A reader takes a missing file for an empty one, and throws for every other failure.
#pragma once

#include "core/Platform.h"
#include "core/QvKVList.h"

namespace Orvid {
class RenderTexture;
}

namespace Morvane {

class QvFileUtil {
public:
    using StringList = Array<std::string>;
    // File names, with their extensions, to full paths.
    using FileTable = QvKVList<std::string, std::string>;

    enum class SearchOption { TopDirectoryOnly, AllDirectories };

    static void Describe(Class<QvFileUtil>& type);

    // What the listings give for a folder that does not exist.
    static StringList StringListEmpty;

    static bool FileWriteText(std::string_view filepath, std::string_view contents, bool bBom);
    // As UTF-16, little-endian, with a byte-order mark.
    static bool FileWriteUnicode(std::string_view filepath, std::string_view contents);
    static bool FileAppendText(std::string_view filepath, std::string_view contents, bool bBom);
    // As UTF-16 too; only a new or empty file gets the mark.
    static bool FileAppendUnicode(std::string_view filepath, std::string_view contents);
    static bool FileWriteBytes(std::string_view filepath, const Bytes& bytes);
    static bool FileCopy(std::string_view srcPath, std::string_view destPath, bool bOverWrite);
    // Main thread only.
    static bool SaveRenderTextureToPNG(RenderTexture& rt, std::string_view filePath);
    // False when s1 does not exist. Replaces s2 and deletes its ".meta" companion; throws when the move fails.
    static bool FileMove(std::string_view s1, std::string_view s2);
    // With its ".meta" companion. Throws on failure.
    static void FileDelete(std::string_view filePath);

    // As UTF-8, from the encoding that a byte-order mark names.
    static std::string FileReadText(std::string_view filepath);
    // Null for a missing file.
    static Bytes FileReadBytes(std::string_view filepath);
    static bool FileExists(std::string_view filePath);
    static bool DirectoryExists(std::string_view path);
    static int64_t GetFileSize(std::string_view filePath);
    // The filter is a file name with the wildcards '*' and '?'.
    static StringList FileFind(std::string_view path, std::string_view filter, SearchOption searchOp);
    static StringList DirectoryTopFileList(std::string_view dirPath, bool bSortByName);

    // With every missing folder above it. Throws on failure.
    static void DirectoryCreate(std::string_view dirPath);
    // Unless bExceptTop, the folder itself and its companion go too. Links are never followed. A failure is logged.
    static void DirectoryDelete(std::string_view dirPath, bool bExceptTop);

    // An absent list filters nothing. Extensions (with their dot) are compared exactly; titles as substrings, of which
    // a file needs every one of targetFileTitle.

    // Folder lists hold substrings of a file's folder path, which needs every one of targetFolder. False when any
    // copy failed.
    static bool FolderCopy(std::string_view srcPath, std::string_view destPath, bool bClearDest,
                           const StringList& ignoreExt = {}, const StringList& targetExt = {},
                           const StringList& ignoreFileTitle = {}, const StringList& targetFileTitle = {},
                           const StringList& ignoreFolder = {}, const StringList& targetFolder = {});
    // Folder lists hold names, and apply at every depth below the path. These give the size of the filled collection.
    static int FileCollect(StringList& fileList, FileTable& fileDict, std::string_view path, bool bList,
                           const StringList& ignoreExt = {}, const StringList& ignoreFolder = {},
                           const StringList& targetExt = {}, const StringList& targetFolder = {},
                           const StringList& ignoreFileTitle = {}, const StringList& targetFileTitle = {});
    static int FileCollectList(StringList& fileList, std::string_view path, const StringList& ignoreExt = {},
                               const StringList& ignoreFolder = {}, const StringList& targetExt = {},
                               const StringList& targetFolder = {}, const StringList& ignoreFileTitle = {},
                               const StringList& targetFileTitle = {});
    static int FileCollectDict(FileTable& fileDict, std::string_view path, const StringList& ignoreExt = {},
                               const StringList& ignoreFolder = {}, const StringList& targetExt = {},
                               const StringList& targetFolder = {}, const StringList& ignoreFileTitle = {},
                               const StringList& targetFileTitle = {});

    // The rest works on text alone.
    static bool PathHavDirSeparator(std::string_view path) { return path.ends_with('/'); }
    static std::string PathAddDirSeparator(std::string_view path);
    // One only.
    static std::string PathDelDirSeparator(std::string_view path);
    static std::string PathConcat(std::string_view path, std::string_view next);
    // "a/b/c.txt" and "a/b/c/" give "a/b/"; a bare name stays. This and the next two take '\' for '/'.
    static std::string PathDelLastDirSection(std::string_view path);
    static std::string PathGetFirstDirSection(std::string_view path);
    static std::string PathGetLastDirSection(std::string_view path);
    // Cuts after the last '/', unless that is the first character.
    static void PathToFolderAndFile(std::string_view fullPath, std::string& bundlePath, std::string& assetPath);
    // Each '\' becomes '/'.
    static std::string PathTurnBackslashes(std::string_view path);
    // Of a path's last section: from its last '.' on, so that ".meta" is all extension; and what stands before that.
    static std::string PathGetExtension(std::string_view path);
    static std::string PathGetTitle(std::string_view path);

    // Negative when s1 comes first: in a dictionary's order, and the longer first.
    static int SortStringName(std::string_view s1, std::string_view s2);
    static int SortStringLength(std::string_view s1, std::string_view s2);
};

}  // namespace Morvane
