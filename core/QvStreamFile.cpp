/*
 * Backs a seekable binary stream with a POSIX file descriptor. The constructor turns mode and
 * access into flags for open; Size, ReadAt and WriteAt then supply the inherited layers with file
 * operations at explicit offsets. When opening, measuring, reading or writing fails, Fail throws
 * an error that names the action and the path.
 */
#include "core/QvStreamFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvane {
namespace {

// The process's umask narrows this: with 022 a new file gets 0644.
constexpr mode_t NewFilePermissions = 0666;

int FlagsOf(FileMode mode) {
    switch (mode) {
        case FileMode::CreateNew: return O_CREAT | O_EXCL;
        case FileMode::Create: return O_CREAT | O_TRUNC;
        case FileMode::Open: return 0;
        case FileMode::Truncate: return O_TRUNC;
        // Covers OpenOrCreate and Append. Append gets no O_APPEND, with which Linux's pwrite would
        // ignore its offset; the constructor seeks to the end instead.
        default: return O_CREAT;
    }
}

int FlagsOf(FileAccess access) {
    return access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
}

}  // namespace

QvStreamFile::QvStreamFile(std::string filePath, FileMode fileMode, FileAccess fileAccess) : path(std::move(filePath)) {
    const bool changesFile = fileMode != FileMode::Open && fileMode != FileMode::OpenOrCreate;
    // Thrown before open, so the file is neither created nor truncated.
    if (changesFile && fileAccess == FileAccess::Read)
        throw Error("cannot open \"{}\": the mode needs write access", path);
    descriptor = open(path.c_str(), FlagsOf(fileMode) | FlagsOf(fileAccess) | O_CLOEXEC, NewFilePermissions);
    if (descriptor == Closed) Fail("open");
    if (fileMode == FileMode::Append) SeekToEnd(0);
}

void QvStreamFile::Dispose() {
    // Marking the stream closed first makes a second call harmless, such as the destructor's,
    // which could otherwise close a number that by then belongs to another file.
    if (IsOpen()) close(std::exchange(descriptor, Closed));
}

Bytes QvStreamFile::ReadBytes(int len) {
    Bytes bytes = NewBytes(TakeAtMost(len));
    // resize fills with zeros: with 4 bytes left, a request for 10 gives those 4 and six zeros.
    bytes->resize(bytes->size() + CheckCount(len - std::ssize(*bytes)));
    return bytes;
}

Array<char16_t> QvStreamFile::ReadChars(int len) {
    const Bytes bytes = ReadBytes(len);
    std::vector<char16_t> units;
    for (const uint8_t byte : *bytes) units.push_back(isascii(byte) ? byte : u'?');
    return NewArray(std::move(units));
}

int64_t QvStreamFile::Size() const {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) Fail("measure");
    return status.st_size;
}

void QvStreamFile::ReadAt(int64_t offset, std::span<char> into) const {
    if (pread(descriptor, into.data(), into.size(), offset) != std::ssize(into)) Fail("read");
}

void QvStreamFile::WriteAt(int64_t offset, std::string_view bytes) {
    if (pwrite(descriptor, bytes.data(), bytes.size(), offset) != std::ssize(bytes)) Fail("write");
}

void QvStreamFile::Fail(std::string_view action) const {
    throw Error("cannot {} \"{}\": {}", action, path, std::generic_category().message(errno));
}

}  // namespace Morvane
