// Copies data files from the package into the update folder, which on Android is the only place where they can be
// opened cheaply. A full extraction takes those of the quick folders, a partial one those that the manifest lists.
//
// On Android a worker thread unpacks a full extraction from the package file. Everything else, and whatever that worker
// fails to do, is copied by a task over a number of frames. A file is never seen in part.
#pragma once

#include <mutex>
#include <thread>

#include "app/shell/QvBaseManager.h"
#include "resource/ArchiveEntries.h"
#include "resource/QvDataJson.h"

namespace Orvid {
class ZipArchive;
}

namespace Morvane {

class PackageExtraction final : public Entity {
public:
    // `file` is the last data name or a status. One that contains "error:" tells of a failure, which ends the
    // extraction without a call of End.
    using Progress = Callback<void(int idx, int maxIdx, const std::string& file)>;
    using End = Callback<void(const std::string& info)>;

    // Breaks off an extraction that is running. The callbacks are held until this one ends, however it does.
    void Start(QvBaseManager& host, const Progress& onExtractCall, const End& onExtractEndCall, bool extractAll);
    // No callback is called after this.
    void Break();
    bool IsRunning() const { return Read().mIsCurExtract; }

    // When off, an extraction copies nothing.
    void SetExtractRes(bool bExtract) { mIsExtractRes = bExtract; }
    // Where the worker's package file lies: 1 in the user's folder, 2 beside the application, else it is the
    // application.
    void SetSplitType(int splitType, const std::string& subPakName);

    // While it runs, only the files that are known to be complete are.
    bool IsUsable(const std::string& dataName) const;
    void Record(const QvDataJson::FileInfo& file);

private:
    struct Status {
        int mCurExtractIndex = 0, mTotalExtractIndex = 0;
        std::string mCurExtractInfo;
        bool mIsCurExtract = false;
        // The worker has finished, and its end report is due.
        bool mIsExtractFinish = false;
    };

    // What the worker needs, as it was at the start.
    struct QuickJob {
        std::string packagePath, targetFolder;
        QvDataJson::FileMap files;
        uint64_t keepFree = 0;
    };

    Status Read() const;
    void Change(const std::function<void(Status&)>& change);
    bool IsRecorded(const std::string& dataName) const;
    // False when the callback has ended the run.
    bool Report();
    void Finish(bool extractAll);
    void CloseRun(uint64_t run);

    // False when the local record cannot be written.
    bool LoadLocalRecord();
    void InitExtractList();
    std::string ChoosePackageFile() const;
    Task CoExtract(bool extractAll);
    Task CoPollWorker();
    Task CoCopyFiles(bool extractAll);
    bool ReportCopy(const QvDataJson::FileInfo& file, bool isCopied);
    bool ReportDone(const std::string& dataName);

    void RunWorker(const std::stop_token& stop);
    void ExtractQuickStep(const ZipArchive& package, const std::string& step, ExtractionLimits& limits);
    void OnCompletedFile(const std::string& entryName, const std::string& dataName);

    bool mIsExtractRes = true;
    int mSplitType = 0;
    std::string mSplitPakName;
    const std::vector<std::string> mCurExtractQuickSteps{"g"};
    Progress mOnExtractCallback;
    End mOnExtractEndCallback;
    // Changes when a run ends, which a callback can bring about at any time.
    uint64_t currentRun = 0;
    Handle<Coroutine> task;

    // The lock guards the status and the list.
    mutable std::mutex mutex;
    Status status;
    QvDataJson::FileMap mCurExtractList;

    QuickJob job;
    std::jthread mCurExtractThread;  // Last, so that it has ended before anything else goes.
};

}  // namespace Morvane
