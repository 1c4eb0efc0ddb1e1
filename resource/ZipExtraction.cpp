/*
 * Unpacks an archive on a worker thread and passes its reports to the main thread through a locked
 * queue. Start launches the polling coroutine and the worker. The worker writes the files and
 * queues each finished name, and CoPoll takes the names out and calls the file callback. Once the
 * worker has set its end flag, CoPoll empties the queue and makes the end call, so that call comes
 * after the file reports.
 */
#include "resource/ZipExtraction.h"

#include <sys/resource.h>
#include <unistd.h>

#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "platform/base/Files.h"
#include "resource/ArchiveEntries.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

void LowerOwnPriority() {
    constexpr int Lowering = 5;
    const auto thread = static_cast<id_t>(gettid());
    // A higher nice value means a lower priority, so 0 becomes 5. Linux applies it to the one
    // thread whose id is given.
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) + Lowering);
}

}  // namespace

ZipExtraction::ZipExtraction(std::string zipPath, FileCall onExtractFile, End endCallback,
                             const ZipExtraction* previous)
    : mCurExtractZipPath(std::move(zipPath)),
      mZipExtractFileCall(std::move(onExtractFile)),
      mZipExtractEndCallback(std::move(endCallback)),
      mUpdateFrame(previous ? previous->mUpdateFrame : 0) {}

void ZipExtraction::Start(QvBaseManager& host, const std::string& desPath, bool bOverwrite) {
    host.StartCoroutine(CoPoll());
    // A negative setting counts as 0. Converted to unsigned as it is, -1 would demand an
    // impossibly large reserve.
    const uint64_t keepFree = std::max<int64_t>(QvResourceManager::ExtractKeepFreeBytes, 0);
    mZipExtractThread = std::jthread([this, desPath, bOverwrite, keepFree](const std::stop_token& stop) {
        RunWorker(desPath, bOverwrite, {.stop = stop, .keepFree = keepFree});
    });
}

Task ZipExtraction::CoPoll() {
    while (!HasWorkerEnded()) {
        ReportNextFile();
        // Lets up to 11 polls run in one frame, and polls that find nothing count too. From a
        // count of 0, 25 waiting names take three frames: 11, 11 and 3.
        if (++mUpdateFrame < PollsPerFrame) continue;
        mUpdateFrame = 0;
        co_await Wait::EndOfFrame();
    }
    // No names are added after the end flag, so the rest is reported without waiting for frames.
    while (ReportNextFile()) {
    }
    // Read without the lock, as the worker doesn't touch it after setting the end flag.
    if (failure) QvLog::LogError("extract zip failed | ", mCurExtractZipPath, " | ", *failure);
    mZipExtractFileCall = nullptr;
    std::exchange(mZipExtractEndCallback, nullptr)(mCurExtractZipPath, !failure);
}

bool ZipExtraction::HasWorkerEnded() {
    const std::scoped_lock lock(mutex);
    return mIsZipExtractEnd;
}

bool ZipExtraction::ReportNextFile() {
    std::unique_lock lock(mutex);
    if (mZipExtractFileList.empty()) return false;
    const std::string name = std::move(mZipExtractFileList.front());
    mZipExtractFileList.pop_front();
    // Unlocked before the callback runs, so a slow one doesn't hold up the worker.
    lock.unlock();
    mZipExtractFileCall(name);
    return true;
}

void ZipExtraction::RunWorker(const std::string& desPath, bool bOverwrite, ExtractionLimits limits) {
    LowerOwnPriority();
    std::optional<std::string> cause;
    // An exception that left the thread's function would end the whole program, so it is kept as
    // the failure's text.
    try {
        ExtractAll(desPath, bOverwrite, limits);
    } catch (const std::exception& error) {
        cause = error.what();
    }
    const std::scoped_lock lock(mutex);
    // Set under the same lock as the flag, so whoever sees the end also sees its cause.
    failure = std::move(cause);
    mIsZipExtractEnd = true;
}

void ZipExtraction::ExtractAll(const std::string& desPath, bool bOverwrite, ExtractionLimits& limits) {
    if (desPath.empty()) throw Error("there is no target folder");
    const ZipArchive archive(mCurExtractZipPath);
    QvFileUtil::DirectoryCreate(desPath);
    std::vector<std::string> refused;
    const auto targetOf = [&](const std::string& entry) -> std::optional<std::string> {
        if (StaysInsideFolder(entry)) return desPath + "/" + QvFileUtil::PathTurnBackslashes(entry);
        // Only noted here, so the other entries are still unpacked before the error at the end is
        // thrown.
        refused.push_back(entry);
        return std::nullopt;
    };
    for (const std::string& entry : archive.FolderNames()) {
        if (const auto target = targetOf(entry)) QvFileUtil::DirectoryCreate(*target);
    }
    std::vector<std::string> entries, targets;
    for (const std::string& entry : archive.Names()) {
        const auto target = targetOf(entry);
        if (!target || (!bOverwrite && IsFile(*target))) continue;
        // Both lists grow together, as one index serves them below.
        entries.push_back(entry);
        targets.push_back(*target);
    }
    EntriesReadAhead ahead(archive, entries, limits.stop);
    const EntryReader readNext = [&](const PieceTaker& take) { ahead.TakeNext(take); };
    for (size_t i = 0; i < entries.size(); ++i) {
        // Another entry of the same name may have written the file meanwhile.
        if (!ExtractEntry(readNext, targets[i], bOverwrite, limits)) {
            // The reader hands out entries in list order. Without the skip, the next target would
            // receive this entry's data.
            ahead.SkipNext();
            continue;
        }
        const std::scoped_lock lock(mutex);
        mZipExtractFileList.push_back(ReportedName(entries[i]));
    }
    if (!refused.empty()) throw Error("entries lead out of the folder: {}", fmt::join(refused, ", "));
}

}  // namespace Morvane
