/*
 * Checks and shortens entry names, and writes entries to files while watching for a stop and for
 * the disk's free room. EntriesReadAhead splits the work between two threads: its reader queues
 * pieces with Put, and the caller removes them through TakeNext or SkipNext, one call for each
 * entry in the given order. Both sides share one bounded queue, one lock and one condition
 * variable.
 */
#include "resource/ArchiveEntries.h"

#include "core/QvFileUtil.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace Morvane {

bool StaysInsideFolder(std::string_view name) {
    const std::vector<std::string> sections = Split(QvFileUtil::PathTurnBackslashes(name), '/');
    // "/a" splits into an empty section and "a", and "C:\a" begins with "C:"; both are refused.
    // Only a whole ".." section counts below, so "a/..b" passes.
    const bool isAbsolute = sections.front().empty() || sections.front().ends_with(':');
    return !isAbsolute && name.find('\0') == std::string_view::npos &&
           std::ranges::find(sections, "..") == sections.end();
}

std::string ReportedName(std::string_view entryName) {
    const std::string name = ToLower(QvFileUtil::PathTurnBackslashes(entryName));
    // "A\B\C.lua" becomes "a/b/c.lua", whose folder "a/b" has its last slash at 1, which leaves
    // "b/c.lua". When no slash is found, npos + 1 wraps to 0 and the whole name is kept.
    const std::string_view folder = std::string_view(name).substr(0, name.rfind('/'));
    return name.substr(folder.rfind('/') + 1);
}

namespace {

void CheckRoom(const std::string& targetPath, ExtractionLimits& limits, uint64_t written) {
    // The count lives in the limits, so many small entries add up to a check just as one large
    // entry does. It starts at the full interval, which makes the first call look at the disk even
    // with 0 bytes written.
    limits.writtenUnchecked += written;
    if (limits.keepFree == 0 || limits.writtenUnchecked < ExtractionLimits::RoomCheckInterval) return;
    limits.writtenUnchecked = 0;
    const uint64_t keepFree = limits.keepFree;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(targetPath).parent_path();
    const std::filesystem::space_info room = std::filesystem::space(folder.empty() ? "." : folder, error);
    if (error) return;  // A folder that is yet to be made: its writing fails of itself if it must.
    if (room.available < keepFree) {
        throw Error("the disk keeps less than {} bytes free, at \"{}\"", keepFree, targetPath);
    }
}

[[noreturn]] void ThrowBrokenOff() {
    throw Error("it was broken off");
}

}  // namespace

bool ExtractEntry(const ZipArchive& archive, const std::string& entryName, const std::string& targetPath,
                  bool mayReplace, ExtractionLimits& limits) {
    return ExtractEntry([&](const PieceTaker& take) { archive.Read(entryName, take); }, targetPath, mayReplace, limits);
}

bool ExtractEntry(const EntryReader& read, const std::string& targetPath, bool mayReplace, ExtractionLimits& limits) {
    const auto checkStop = [&] {
        if (limits.stop.stop_requested()) ThrowBrokenOff();
    };
    checkStop();
    // `read` is not called for a file that is kept. When it draws on EntriesReadAhead, that entry
    // is still queued, and SkipNext must pass over it to keep the order.
    if (!mayReplace && IsFile(targetPath)) return false;
    CheckRoom(targetPath, limits, 0);
    WriteFileInPieces(targetPath, [&](const PieceWriter& write) {
        read([&](std::string_view piece) {
            checkStop();
            write(piece);
            CheckRoom(targetPath, limits, piece.size());
        });
    });
    return true;
}

// The archive is held by reference and must outlive this object; reading begins before the
// constructor returns.
EntriesReadAhead::EntriesReadAhead(const ZipArchive& archive, std::vector<std::string> entryNames, std::stop_token stop)
    : archive(archive),
      entryNames(std::move(entryNames)),
      callerStop(std::move(stop)),
      reader([this](const std::stop_token& readerStop) { ReadAll(readerStop); }) {}

void EntriesReadAhead::TakeNext(const PieceTaker& take) {
    for (Piece piece = Take(); !piece.endsEntry; piece = Take()) take(piece.bytes);
}

void EntriesReadAhead::SkipNext() {
    for (Piece piece = Take(false); !piece.endsEntry; piece = Take(false)) {
    }
}

EntriesReadAhead::Piece EntriesReadAhead::Take(bool mayFail) {
    std::unique_lock lock(mutex);
    // Pieces already queued are still handed out after a stop; only an empty queue then throws. A
    // call beyond the last entry would wait until the stop.
    if (!changed.wait(lock, callerStop, [&] { return !pieces.empty(); })) ThrowBrokenOff();
    Piece piece = std::move(pieces.front());
    pieces.pop_front();
    bytesAhead -= piece.bytes.size();
    lock.unlock();
    changed.notify_all();
    // The failing piece is already off the queue here, so the next call begins with the following
    // entry.
    if (piece.failure && mayFail) std::rethrow_exception(piece.failure);
    return piece;
}

void EntriesReadAhead::ReadAll(const std::stop_token& readerStop) {
    for (const std::string& entryName : entryNames) {
        Piece end{.endsEntry = true};
        try {
            archive.Read(entryName, [&](std::string_view bytes) { Put({.bytes = std::string(bytes)}, readerStop); });
        } catch (...) {  // The caller meets it when it comes to this entry.
            end.failure = std::current_exception();
        }
        // A stop can make Put throw inside the read, which the catch above records as the entry's
        // failure. The thread ends here instead of queueing that.
        if (readerStop.stop_requested()) return;
        Put(std::move(end), readerStop);
    }
}

// Waits for room first, unless nothing waits at all: a piece larger than the room still goes.
void EntriesReadAhead::Put(Piece piece, const std::stop_token& readerStop) {
    std::unique_lock lock(mutex);
    // With 1.5 MiB waiting, a piece of 1 MiB has to wait, as 2.5 exceeds the 2 MiB allowed. One of
    // 3 MiB goes only into an empty queue.
    const auto hasRoom = [&] { return pieces.empty() || bytesAhead + piece.bytes.size() <= MaxBytesAhead; };
    if (!changed.wait(lock, readerStop, hasRoom)) ThrowBrokenOff();
    bytesAhead += piece.bytes.size();
    pieces.push_back(std::move(piece));
    lock.unlock();
    changed.notify_all();
}

}  // namespace Morvane
