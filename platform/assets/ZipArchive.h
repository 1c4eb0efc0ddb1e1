// Reading and writing zip archives, and reading the "jar:" locations that lead into one.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/ByteStream.h"

struct zip;

namespace Orvid {

// Any thread may read. Every entry is checked against its checksum; whatever is wrong throws an error.
class ZipArchive {
public:
    explicit ZipArchive(const std::string& path) : ZipArchive(ByteStream::OfFile(path), path) {}
    // The name is for messages.
    ZipArchive(std::shared_ptr<ByteStream> stream, std::string name);
    ~ZipArchive();

    // The archive at that path, which is opened only when nobody has it open through this function already.
    static std::shared_ptr<ZipArchive> Share(const std::string& path);
    // An entry from that offset on. One that is not compressed is read in place, and keeps the archive open.
    static std::unique_ptr<ByteStream> OpenEntry(std::shared_ptr<ZipArchive> archive, std::string_view entry,
                                                 uint64_t offset);

    // Of the files, not the folders, in the archive's order. They are as written there: check before using one as a
    // path.
    const std::vector<std::string>& Names() const { return names; }
    // Of the folders that have an entry of their own, without the closing separator. Check these too.
    const std::vector<std::string>& FolderNames() const { return folderNames; }
    bool Contains(std::string_view entry) const;
    std::string Read(std::string_view entry) const;
    // Hands over the content piece by piece. The checksum is tested only after the last one.
    void Read(std::string_view entry, const std::function<void(std::string_view piece)>& take) const;

private:
    class Source;
    class Entry;
    class StoredEntryStream;

    std::string name;
    std::unique_ptr<Source> source;
    zip* archive = nullptr;
    std::vector<std::string> names, folderNames;
    mutable std::mutex mutex;
};

enum class Compression { None, Deflate };

// The bytes of an archive of these files. The same files always give the same bytes.
std::string BuildZip(const std::map<std::string, std::string>& files, Compression compression);

// "jar:file://<archive>!/<entry>", taken apart.
struct JarLocation {
    std::string archive, entry;

    // Nothing for any other text.
    static std::optional<JarLocation> Parse(std::string_view location);
};

// The content of a plain path, a "file://" location or a "jar:" location. Throws when it cannot be read. Any thread.
std::string ReadLocation(std::string_view location);
// The same as a stream that starts at the offset.
std::unique_ptr<ByteStream> OpenLocation(std::string_view location, uint64_t offset = 0);

}  // namespace Orvid
