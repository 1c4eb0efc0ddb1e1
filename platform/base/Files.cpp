/*
 * New content goes through FileUnderway: the constructor opens a temporary file, Write fills it,
 * and Commit closes it and renames it over the target. Reading and appending work on the file
 * itself. Failed C calls leave their cause in errno, which Fail turns into the message.
 */
#include "platform/base/Files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/base/Error.h"

namespace Orvid {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The default cause is read from errno at the call, so a caller that cleans up first has to save
// errno and pass it.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int cause = errno) {
    throw Error("cannot {} \"{}\": {}", action, path.string(), std::generic_category().message(cause));
}

// In the target's own folder, because a rename cannot cross file systems. The process id and the
// serial keep simultaneous writers apart.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> serial;
    return path.parent_path() / fmt::format(".{}-{}.tmp", getpid(), serial++);
}

// Null when it fails, with the cause in errno.
File CreateWithFolders(const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (file || errno != ENOENT) return file;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The library reports through the error code, while the callers look in errno.
    errno = error.value();
    if (!error) file.reset(std::fopen(path.c_str(), "wb"));
    return file;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) Fail("read", path);
    std::string content;
    std::error_code hasNoSize;
    // The size only saves reallocations. The loop reads to the end, whatever the size was.
    if (const uintmax_t size = std::filesystem::file_size(path, hasNoSize); !hasNoSize) content.reserve(size);
    char block[1 << 16];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get())) content.append(block, count);
    // fread gives 0 at the end and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get())) Fail("read", path);
    return content;
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    WriteFileInPieces(path, [&](const PieceWriter& write) { write(content); });
}

void WriteFileInPieces(const std::filesystem::path& path, const std::function<void(const PieceWriter&)>& produce) {
    FileUnderway file(path);
    // When this throws, Commit is not reached and the destructor removes the temporary file.
    produce([&](std::string_view piece) { file.Write(piece); });
    file.Commit();
}

// The members are set in their declared order, each from the one before. The parameter has been
// moved from by then, hence this->path.
FileUnderway::FileUnderway(std::filesystem::path path)
    : path(std::move(path)), temporary(TemporaryBeside(this->path)), file(CreateWithFolders(temporary).release()) {
    if (!file) Fail("write", this->path);
}

FileUnderway::~FileUnderway() {
    if (!file) return;
    std::fclose(file);
    std::remove(temporary.c_str());
}

void FileUnderway::Write(std::string_view piece) {
    if (!file) throw Error("\"{}\" is written already", path.string());
    // An empty piece is skipped because fwrite would return 0 for it, which looks like a failure.
    if (!piece.empty() && std::fwrite(piece.data(), piece.size(), 1, file) != 1) Fail("write", path);
}

void FileUnderway::Commit() {
    if (!file) throw Error("\"{}\" is written already", path.string());
    // Closing flushes the buffer, so a full disk may show only here. The pointer is cleared first,
    // as a stream must not be closed again even when fclose fails.
    const bool isClosed = std::fclose(std::exchange(file, nullptr)) == 0;
    if (isClosed && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    const int cause = errno;
    std::remove(temporary.c_str());
    Fail("write", path, cause);
}

void AppendToFile(const std::filesystem::path& path, std::string_view content) {
    const uintmax_t earlierSize = IsFile(path) ? std::filesystem::file_size(path) : 0;
    File file(std::fopen(path.c_str(), "ab"), std::fclose);
    if (!file) Fail("append to", path);
    const bool isWritten = content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1;
    // fclose stands first so that the file is closed after a failed write too.
    if (std::fclose(file.release()) == 0 && isWritten) return;

    const int cause = errno;
    // Cuts off whatever part was written; a file that was missing before stays behind empty.
    if (IsFile(path)) std::filesystem::resize_file(path, earlierSize);
    Fail("append to", path, cause);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace Orvid
