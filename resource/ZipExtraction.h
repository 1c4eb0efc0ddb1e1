// One unpacking of a zip archive into a folder, on a worker thread that writes while a second one reads ahead, with
// its reports on the main thread.
#pragma once

#include <deque>
#include <mutex>
#include <thread>

#include "app/shell/QvBaseManager.h"
#include "resource/ArchiveEntries.h"

namespace Morvane {

class ZipExtraction final : public Entity {
public:
    using FileCall = Callback<void(const std::string& name)>;
    // Exactly once, after every file's report. `isOk` is false when anything failed or the run was broken off.
    using End = Callback<void(const std::string& zipPath, bool isOk)>;

    // The count of polls in a frame goes on from the previous extraction's.
    ZipExtraction(std::string zipPath, FileCall onExtractFile, End endCallback, const ZipExtraction* previous);

    // Folder entries are created but not reported. An entry whose name would lead out of the folder is left out, and
    // counts as a failure.
    void Start(QvBaseManager& host, const std::string& desPath, bool bOverwrite);
    // The worker has stopped on return.
    void Break() { mZipExtractThread = {}; }

private:
    static constexpr int PollsPerFrame = 11;

    Task CoPoll();
    bool HasWorkerEnded();
    // False when there was nothing to report.
    bool ReportNextFile();
    void RunWorker(const std::string& desPath, bool bOverwrite, ExtractionLimits limits);
    void ExtractAll(const std::string& desPath, bool bOverwrite, ExtractionLimits& limits);

    const std::string mCurExtractZipPath;
    FileCall mZipExtractFileCall;
    End mZipExtractEndCallback;
    int mUpdateFrame;

    // The lock guards the three fields after it.
    std::mutex mutex;
    std::deque<std::string> mZipExtractFileList;
    bool mIsZipExtractEnd = false;
    std::optional<std::string> failure;

    std::jthread mZipExtractThread;  // Last, so that it has ended before anything else goes.
};

}  // namespace Morvane
