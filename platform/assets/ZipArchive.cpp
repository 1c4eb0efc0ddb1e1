/*
 * Reads zip archives through libzip and builds them in memory. The library gets its bytes from a
 * ByteStream by way of the Source callback, so an archive need not be a plain file. An Entry takes
 * the archive's lock for each step and not for its whole life, so several entries can be open and
 * read in turns. Share gives all users of a path the same open archive. The functions at the end
 * choose between a plain file and an entry of an archive by the form of the location.
 */
#include "platform/assets/ZipArchive.h"

#include <zip.h>

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"

namespace Orvid {
namespace {

constexpr size_t PieceSize = 64 * 1024;
// An entry's declared size is believed only this far before its content has proved it.
constexpr size_t MaxSizeOnTrust = 16 << 20;

struct ZipError : zip_error_t {
    ZipError() { zip_error_init(this); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    ~ZipError() { zip_error_fini(this); }
};

// Takes over the source.
zip_t* OpenSource(zip_source_t* source, int flags, ZipError& error) {
    // The library owns the source only once the archive is open, so a failure frees it here. A
    // null source has already left its cause in the error, and freeing null does nothing.
    zip_t* archive = source ? zip_open_from_source(source, flags, &error) : nullptr;
    if (!archive) zip_source_free(source);
    return archive;
}

std::string PathOf(std::string_view location) {
    constexpr std::string_view FilePrefix = "file://";
    return std::string(location.substr(location.starts_with(FilePrefix) ? FilePrefix.size() : 0));
}

}  // namespace

// Lets the library read from a ByteStream. It asks for a few bytes at a time, so short reads go through a window.
class ZipArchive::Source {
public:
    explicit Source(std::shared_ptr<ByteStream> stream) : stream(std::move(stream)) {}

    // The library is C code, which no exception may cross. A failure is kept as an error code,
    // which the library fetches with ZIP_SOURCE_ERROR.
    static zip_int64_t Serve(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& source = *static_cast<Source*>(self);
        try {
            return source.Serve(data, length, command);
        } catch (const std::exception&) {
            zip_error_set(&source.error, ZIP_ER_READ, EIO);
            return -1;
        }
    }

private:
    static constexpr size_t WindowSize = 4096;

    zip_int64_t Serve(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
            case ZIP_SOURCE_OPEN: position = 0; return 0;
            case ZIP_SOURCE_READ: return static_cast<zip_int64_t>(Read({static_cast<char*>(data), length}));
            case ZIP_SOURCE_SEEK: return Seek(data, length);
            case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position);
            case ZIP_SOURCE_STAT: return Describe(*static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error, data, length);
            // Closing and freeing need no work: this object belongs to the ZipArchive, not to the
            // library.
            default: return 0;
        }
    }

    size_t Read(std::span<char> buffer) {
        // Reads of 4096 bytes or more go straight to the stream, where the window would only add a
        // copy.
        const size_t count = buffer.size() < WindowSize ? ReadThroughWindow(buffer) : stream->ReadAt(position, buffer);
        position += count;
        return count;
    }

    size_t ReadThroughWindow(std::span<char> buffer) {
        // The whole range must lie in the window. If that starts at 8192 and holds 4096 bytes, it
        // ends at 12288, so 100 bytes from 12200 do not fit and it is filled anew from 12200.
        if (position < windowStart || position + buffer.size() > windowStart + windowLength) {
            // Emptied first, so that a throw from ReadAt does not leave old bytes passing for
            // those at the new position.
            windowLength = 0;
            windowStart = position;
            windowLength = stream->ReadAt(position, window);
        }
        // After a refill the offset is 0, so copy cannot throw even for an empty window. It then
        // gives 0, which means the end.
        return std::string_view(window, windowLength).copy(buffer.data(), buffer.size(), position - windowStart);
    }

    zip_int64_t Seek(void* data, zip_uint64_t length) {
        // Handles all three origins of a seek and refuses a target outside the stream.
        const zip_int64_t target = zip_source_seek_compute_offset(position, stream->Size(), data, length, &error);
        if (target < 0) return -1;
        position = target;
        return 0;
    }

    zip_int64_t Describe(zip_stat_t& status) const {
        // Tells the library which fields are filled in; the size is the only one.
        status.valid |= ZIP_STAT_SIZE;
        status.size = stream->Size();
        return sizeof status;
    }

    std::shared_ptr<ByteStream> stream;
    uint64_t position = 0;
    char window[WindowSize];
    uint64_t windowStart = 0;
    size_t windowLength = 0;
    ZipError error;
};

// An entry that is being read. It takes the archive's lock for each step.
class ZipArchive::Entry {
public:
    Entry(const ZipArchive& owner, std::string_view entryName) : owner(owner), name(entryName) {
        const std::scoped_lock lock(owner.mutex);
        // The file stays null when either step fails, and the archive then holds the cause. The
        // constructor's throw skips the destructor, so nothing is closed that was never opened.
        if (zip_stat(owner.archive, name.c_str(), 0, &status) == 0)
            file = zip_fopen_index(owner.archive, status.index, 0);
        if (!file) Fail(zip_strerror(owner.archive));
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        const std::scoped_lock lock(owner.mutex);
        zip_fclose(file);
    }

    uint64_t DeclaredSize() const { return status.size; }
    // A stored entry lies in the archive byte for byte; a compressed one has no place to jump to.
    bool CanSeek() const { return status.comp_method == ZIP_CM_STORE; }

    void Seek(uint64_t target) {
        const std::scoped_lock lock(owner.mutex);
        if (zip_fseek(file, static_cast<zip_int64_t>(target), SEEK_SET) < 0) Fail(zip_file_strerror(file));
        position = target;
    }

    // The checksum is tested by the call that finds the end.
    size_t Read(std::span<char> buffer) {
        const std::scoped_lock lock(owner.mutex);
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0) Fail(zip_file_strerror(file));
        position += count;
        // Limits what a wrong size can lead to: with 100 bytes declared, the read that reaches 101
        // throws.
        if (position > status.size) Fail("it is longer than declared");
        return count;
    }

private:
    // The cause may point into the library's own error state, so callers hold the lock until the
    // message is made.
    [[noreturn]] void Fail(const char* cause) const {
        throw Error("cannot read {} in {}: {}", name, owner.name, cause);
    }

    const ZipArchive& owner;
    std::string name;
    zip_stat_t status{};
    zip_file_t* file = nullptr;
    uint64_t position = 0;
};

class ZipArchive::StoredEntryStream final : public ByteStream {
public:
    // An offset past the end is cut to the declared size, so Size() becomes 0 and does not wrap:
    // of 100 bytes, an offset of 130 leaves 100 - 100.
    StoredEntryStream(std::shared_ptr<ZipArchive> owner, std::string_view name, uint64_t offset)
        : archive(std::move(owner)), entry(*archive, name), offset(std::min(offset, entry.DeclaredSize())) {}

    bool CanSeek() const { return entry.CanSeek(); }
    uint64_t Size() const override { return entry.DeclaredSize() - offset; }

    size_t ReadAt(uint64_t position, std::span<char> buffer) override {
        // Keeps the subtraction below from wrapping. With a size of 70, a buffer of 64 at position
        // 60 gets 10 bytes.
        if (position >= Size()) return 0;
        entry.Seek(offset + position);
        return entry.Read(buffer.first(std::min<uint64_t>(buffer.size(), Size() - position)));
    }

private:
    // Declared before the entry, which is made from it and needs its lock to close, so the archive
    // is released last.
    std::shared_ptr<ZipArchive> archive;
    Entry entry;
    uint64_t offset;
};

ZipArchive::ZipArchive(std::shared_ptr<ByteStream> stream, std::string archiveName) : name(std::move(archiveName)) {
    // The library would take an empty file for an archive without entries.
    if (stream->Size() == 0) throw Error("cannot open {}: it is empty", name);
    // The library keeps a raw pointer to this object and calls it for as long as the archive is
    // open.
    source = std::make_unique<Source>(std::move(stream));
    ZipError error;
    archive = OpenSource(zip_source_function_create(Source::Serve, source.get(), &error), ZIP_RDONLY, error);
    if (!archive) throw Error("cannot open {}: {}", name, zip_error_strerror(&error));

    for (zip_int64_t index = 0, count = zip_get_num_entries(archive, 0); index < count; ++index) {
        const char* written = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        const std::string_view entry = written ? written : "";
        // Some Windows tools close a folder's name with a backslash.
        const size_t length = entry.find_last_not_of("/\\") + 1;
        // A closing separator marks a folder: "a/b.png" keeps its length and goes to the names,
        // "a/b/" is cut from 4 to 3 and goes to the folders. For an empty name or bare slashes the
        // search gives npos, and adding 1 wraps to 0, so it is dropped.
        if (length > 0) (length == entry.size() ? names : folderNames).emplace_back(entry.substr(0, length));
    }
}

ZipArchive::~ZipArchive() {
    // Runs before the members go, so the source is still there while the library closes it.
    zip_discard(archive);
}

std::shared_ptr<ZipArchive> ZipArchive::Share(const std::string& path) {
    static std::mutex sharing;
    // Weak, so the map itself keeps no archive open.
    static std::map<std::string, std::weak_ptr<ZipArchive>> open;
    const std::scoped_lock lock(sharing);
    std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<ZipArchive> archive = open[path].lock();
    // Still under the lock, so two threads cannot open the same path twice. If opening throws, the
    // empty entry made above is cleared by the next call.
    if (!archive) open[path] = archive = std::make_shared<ZipArchive>(path);
    return archive;
}

std::unique_ptr<ByteStream> ZipArchive::OpenEntry(std::shared_ptr<ZipArchive> archive, std::string_view entry,
                                                  uint64_t offset) {
    auto inPlace = std::make_unique<StoredEntryStream>(archive, entry, offset);
    if (inPlace->CanSeek()) return inPlace;
    // A compressed entry is decoded whole. The entry opened above is still open, which works
    // because it holds the lock only inside its own calls. An offset past the end erases
    // everything and gives an empty stream.
    return ByteStream::OfBytes(archive->Read(entry).erase(0, offset));
}

bool ZipArchive::Contains(std::string_view entry) const {
    const std::scoped_lock lock(mutex);
    return zip_name_locate(archive, std::string(entry).c_str(), 0) >= 0;
}

std::string ZipArchive::Read(std::string_view entryName) const {
    Entry entry(*this, entryName);
    // One byte more than declared leaves room for the read that finds the end.
    std::string content(std::min<uint64_t>(entry.DeclaredSize(), MaxSizeOnTrust) + 1, '\0');
    size_t length = 0;
    // An entry of 100 bytes starts with room for 101: one read gives 100, and the next, into the
    // last byte, gives 0 and tests the checksum.
    while (const size_t count = entry.Read(std::span(content).subspan(length))) {
        length += count;
        // A read into no room would give 0 and pass for the end. For 40 MiB the room grows from 16
        // MiB + 1 to 32 MiB + 2 and 64 MiB + 4.
        if (length == content.size()) content.resize(2 * length);
    }
    content.resize(length);
    return content;
}

// The pieces are handed over before the checksum is tested, so a throw can come after `take` has
// had them all. The lock is free while it runs.
void ZipArchive::Read(std::string_view entryName, const std::function<void(std::string_view)>& take) const {
    Entry entry(*this, entryName);
    char piece[PieceSize];
    while (const size_t count = entry.Read(piece)) take({piece, count});
}

std::string BuildZip(const std::map<std::string, std::string>& files, Compression compression) {
    // A DOS date has the day in its low five bits, then the month, then the years since 1980: 33
    // is day 1, month 1, year 0.
    constexpr zip_uint16_t FirstDayOf1980 = 1 << 5 | 1;
    // The library writes nothing at all for an archive without entries.
    if (files.empty()) return std::string("PK\5\6").append(18, '\0');

    ZipError error;
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = OpenSource(target, ZIP_TRUNCATE, error);
    if (!archive) throw Error("cannot make an archive: {}", zip_error_strerror(&error));
    // Closing the archive gives up its hold on the target, which is read afterwards, so one more
    // is taken here.
    zip_source_keep(target);
    // Captures the archive by reference: after a successful close it is null and the discard does
    // nothing, while a throw before that discards it.
    const ScopeExit release([&] {
        zip_discard(archive);
        zip_source_free(target);
    });

    for (const auto& [name, content] : files) {
        // Refers to the content without copying it, so the map must stay unchanged until zip_close
        // has read it.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // After a failed add the source still belongs to the caller.
        if (index < 0) {
            zip_source_free(source);
            throw Error("cannot add {} to an archive: {}", name, zip_strerror(archive));
        }
        zip_set_file_compression(archive, index, compression == Compression::None ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // A fixed date keeps the time of building out of the bytes.
        zip_file_set_dostime(archive, index, 0, FirstDayOf1980, 0);
    }
    // The contents are compressed and written here, not in the loop.
    if (zip_close(archive) < 0) throw Error("cannot make an archive: {}", zip_strerror(archive));
    archive = nullptr;

    zip_stat_t status;
    zip_source_stat(target, &status);
    std::string bytes(status.size, '\0');
    zip_source_open(target);
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    return bytes;
}

std::optional<JarLocation> JarLocation::Parse(std::string_view location) {
    constexpr std::string_view Prefix = "jar:file://", Separator = "!/";
    // After the prefix, "/data/a.apk!/Assets/b.txt" splits at the first "!/" into the archive
    // "/data/a.apk" and the entry "Assets/b.txt".
    const size_t separator = location.find(Separator);
    if (!location.starts_with(Prefix) || separator == std::string_view::npos) return std::nullopt;
    return JarLocation{std::string(location.substr(Prefix.size(), separator - Prefix.size())),
                       std::string(location.substr(separator + Separator.size()))};
}

std::string ReadLocation(std::string_view location) {
    const std::optional<JarLocation> jar = JarLocation::Parse(location);
    // The archive is held only for this expression, so repeated calls open it anew unless someone
    // else keeps it.
    return jar ? ZipArchive::Share(jar->archive)->Read(jar->entry) : ReadFile(PathOf(location));
}

std::unique_ptr<ByteStream> OpenLocation(std::string_view location, uint64_t offset) {
    const std::optional<JarLocation> jar = JarLocation::Parse(location);
    if (!jar) return ByteStream::OfFile(PathOf(location), offset);
    return ZipArchive::OpenEntry(ZipArchive::Share(jar->archive), jar->entry, offset);
}

}  // namespace Orvid
