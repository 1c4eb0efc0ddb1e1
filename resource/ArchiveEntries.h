// Turning the names in an archive or a manifest into files, safely. For any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "core/Platform.h"
#include "platform/assets/ZipArchive.h"

namespace Morvane {

// False for a name that is empty or absolute, or has a ".." section. '\' counts as '/'.
bool StaysInsideFolder(std::string_view name);

// As an extraction reports it: the last two sections, in lower case.
std::string ReportedName(std::string_view entryName);

// How an extraction goes on: it stops when asked to, and before the disk has less room than `keepFree` bytes. The
// room is looked at before the first entry and then after every few writes, of one entry or of many.
struct ExtractionLimits {
    static constexpr uint64_t RoomCheckInterval = 1 << 20;

    std::stop_token stop;
    uint64_t keepFree = 0;
    uint64_t writtenUnchecked = RoomCheckInterval;
};

// False when the file is there and may not be replaced. Throws when reading or writing fails, when an entry holds
// more than its archive declares and when a limit is reached, leaving no part of the file behind.
bool ExtractEntry(const ZipArchive& archive, const std::string& entryName, const std::string& targetPath,
                  bool mayReplace, ExtractionLimits& limits);

// Hands an entry's content over piece by piece, and returns only once the whole of it has proved sound.
using PieceTaker = std::function<void(std::string_view piece)>;
using EntryReader = std::function<void(const PieceTaker& take)>;

// The same for content that `read` hands over. It is called at most once, and not at all when the file is kept.
bool ExtractEntry(const EntryReader& read, const std::string& targetPath, bool mayReplace, ExtractionLimits& limits);

// Reads entries in a given order on a thread of its own, ahead of the caller, so that inflating the next entries goes
// on while the caller writes the current one. The thread has the priority of the one that makes this. At most
// `MaxBytesAhead` of content wait to be taken, beside the piece being read.
class EntriesReadAhead {
public:
    static constexpr size_t MaxBytesAhead = 2 << 20;

    // `stop` is the caller's: a stop ends the wait in TakeNext.
    EntriesReadAhead(const ZipArchive& archive, std::vector<std::string> entryNames, std::stop_token stop);
    EntriesReadAhead(const EntriesReadAhead&) = delete;
    EntriesReadAhead& operator=(const EntriesReadAhead&) = delete;
    // The reading thread has ended on return.
    ~EntriesReadAhead() = default;

    // Hands over the next entry's content, as EntryReader does. Throws what reading that entry threw, and when the stop
    // is asked for while it waits.
    void TakeNext(const PieceTaker& take);
    // Passes over the next entry, and over its failure too, as though it had not been read.
    void SkipNext();

private:
    // An entry's pieces are followed by one that ends it, and that carries its failure if reading it failed.
    struct Piece {
        std::string bytes;
        bool endsEntry = false;
        std::exception_ptr failure;
    };

    void ReadAll(const std::stop_token& readerStop);
    void Put(Piece piece, const std::stop_token& readerStop);
    Piece Take(bool mayFail = true);

    const ZipArchive& archive;
    const std::vector<std::string> entryNames;
    const std::stop_token callerStop;

    // The lock guards the two fields after it.
    std::mutex mutex;
    std::deque<Piece> pieces;
    size_t bytesAhead = 0;
    std::condition_variable_any changed;

    std::jthread reader;  // Last, so that it has ended before anything else goes.
};

}  // namespace Morvane
