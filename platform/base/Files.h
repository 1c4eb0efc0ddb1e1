// Whole-file reading and writing.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Orvid {

// Throws an error that names the file and the cause.
std::string ReadFile(const std::filesystem::path& path);

// Creates missing folders, writes beside the target and renames over it: a failure throws and leaves the old file
// whole, and nobody ever sees a part of the new one.
void WriteFile(const std::filesystem::path& path, std::string_view content);

// The same for content that `produce` hands over piece by piece. When that throws, nothing is written.
using PieceWriter = std::function<void(std::string_view piece)>;
void WriteFileInPieces(const std::filesystem::path& path, const std::function<void(const PieceWriter&)>& produce);

// A file written piece by piece beside its target, which takes the target's place only on Commit. Until then, and when
// it is dropped uncommitted, nobody sees a part of it. Each member throws an error that names the file.
class FileUnderway {
public:
    explicit FileUnderway(std::filesystem::path path);
    FileUnderway(const FileUnderway&) = delete;
    FileUnderway& operator=(const FileUnderway&) = delete;
    ~FileUnderway();

    void Write(std::string_view piece);
    void Commit();

private:
    std::filesystem::path path, temporary;
    std::FILE* file;
};

// Makes a missing file, but no folder. A failure throws and leaves no part of the content in the file.
void AppendToFile(const std::filesystem::path& path, std::string_view content);

// False for a folder and for a path that cannot be looked at.
bool IsFile(const std::filesystem::path& path);

}  // namespace Orvid
