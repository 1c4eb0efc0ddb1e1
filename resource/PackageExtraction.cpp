#include "resource/PackageExtraction.h"

#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Application.h"
#include "platform/web/WebRequest.h"
#include "resource/ArchiveEntries.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

constexpr const char* Finished = "finish: end read apk zip!";
constexpr const char* FinishedSwitchedOff = "finish: not extract res!";
constexpr const char* FinishedWithoutFiles = "finish: extract no file!";
constexpr const char* RecordFailed = "error: save data.json not ok!";
constexpr const char* CopyFailed = "error: save file not ok! filename:";
constexpr const char* WorkerFailed = "error: end read apk zip!";

// About how many frames a copy may take.
constexpr size_t FullCopyFrames = 120, PartialCopyFrames = 100;

enum SplitType { InUserFolder = 1, BesideApplication = 2 };

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsAndroid() {
    return Application::Platform() == RuntimePlatform::Android;
}

}  // namespace

void PackageExtraction::SetSplitType(int splitType, const std::string& subPakName) {
    mSplitType = splitType;
    mSplitPakName = subPakName;
}

PackageExtraction::Status PackageExtraction::Read() const {
    const std::scoped_lock lock(mutex);
    return status;
}

void PackageExtraction::Change(const std::function<void(Status&)>& change) {
    const std::scoped_lock lock(mutex);
    change(status);
}

bool PackageExtraction::IsUsable(const std::string& dataName) const {
    const std::scoped_lock lock(mutex);
    return !status.mIsCurExtract || mCurExtractList.contains(dataName);
}

bool PackageExtraction::IsRecorded(const std::string& dataName) const {
    const std::scoped_lock lock(mutex);
    return mCurExtractList.contains(dataName);
}

void PackageExtraction::Record(const QvDataJson::FileInfo& file) {
    const std::scoped_lock lock(mutex);
    mCurExtractList[file->name] = file;
}

bool PackageExtraction::Report() {
    const uint64_t run = currentRun;
    const Status now = Read();
    mOnExtractCallback(now.mCurExtractIndex, now.mTotalExtractIndex, now.mCurExtractInfo);
    return run == currentRun;
}

void PackageExtraction::Break() {
    if (const Ref<Coroutine> running = std::exchange(task, {})) running->Stop();
    CloseRun(currentRun);
}

void PackageExtraction::CloseRun(uint64_t run) {
    if (run != currentRun) return;
    ++currentRun;
    mCurExtractThread = {};
    job = {};
    mOnExtractCallback = nullptr;
    mOnExtractEndCallback = nullptr;
    Change([](Status& now) { now.mIsCurExtract = now.mIsExtractFinish = false; });
}

void PackageExtraction::Start(QvBaseManager& host, const Progress& onExtractCall, const End& onExtractEndCall,
                              bool extractAll) {
    const AnyRef held(this);
    Break();
    QvFileUtil::DirectoryCreate(AppVariant::AppUpdateDataPath());
    mOnExtractCallback = onExtractCall;
    mOnExtractEndCallback = onExtractEndCall;
    Change([](Status& now) { now = {.mTotalExtractIndex = QvDataJson::fileCount, .mIsCurExtract = true}; });

    // Whatever ends this call, an error too, ends the run, unless a task has taken it over.
    const ScopeExit close([this, run = currentRun] {
        if (!task) CloseRun(run);
    });
    const bool hasRecord = LoadLocalRecord();
    if (!hasRecord) Change([](Status& now) { now = {.mCurExtractInfo = RecordFailed, .mIsCurExtract = true}; });
    if (mIsExtractRes) {
        InitExtractList();
        if (Read().mTotalExtractIndex > 0) {
            const Task extracting = CoExtract(extractAll);
            task = extracting;
            host.StartCoroutine(extracting);
            return;
        }
        Change([](Status& now) { now.mIsCurExtract = false; });
    } else {
        Change([](Status& now) {
            now.mCurExtractIndex = now.mTotalExtractIndex;
            now.mCurExtractInfo = FinishedSwitchedOff;
        });
    }
    if (Report()) mOnExtractEndCallback(hasRecord ? Finished : RecordFailed);
}

bool PackageExtraction::LoadLocalRecord() {
    const std::string path = AppVariant::AppUpdateDataPath() + AppConst::DataJsonFullName;
    const bool exists = IsFile(path);
    const std::string text = exists ? QvFileUtil::FileReadText(path) : QvDataJson::jsonStr.value_or("");
    const bool hasRecord = exists || QvFileUtil::FileWriteText(path, text, false);
    QvDataJson::LoadExtractString(text);
    return hasRecord;
}

// A file of the recorded length counts as complete, and any other goes.
void PackageExtraction::InitExtractList() {
    Change([this](Status&) { mCurExtractList.clear(); });
    for (const std::string& step : mCurExtractQuickSteps) {
        const Array<QvDataJson::FileInfo> files = QvDataJson::GetSubPathFileInfos(step);
        if (!files) continue;
        for (const QvDataJson::FileInfo& file : *files) {
            const std::string path = AppVariant::AppUpdateDataPath() + file->name;
            if (!StaysInsideFolder(file->name) || !IsFile(path)) continue;
            if (QvFileUtil::GetFileSize(path) == file->size) {
                Record(file);
            } else {
                QvFileUtil::FileDelete(path);
            }
        }
    }
}

std::string PackageExtraction::ChoosePackageFile() const {
    const std::filesystem::path application = Application::DataPath();
    std::filesystem::path split;
    if (mSplitType == InUserFolder) split = std::filesystem::path(AppVariant::AppDocumentPath()) / mSplitPakName;
    if (mSplitType == BesideApplication) split = application.parent_path() / mSplitPakName;
    return IsFile(split) ? split : application;
}

Task PackageExtraction::CoExtract(bool extractAll) {
    const ScopeExit close([this, run = currentRun] { CloseRun(run); });
    const Task steps = extractAll && IsAndroid() ? CoPollWorker() : CoCopyFiles(extractAll);
    co_await steps;
}

Task PackageExtraction::CoPollWorker() {
    Change([](Status& now) { now.mTotalExtractIndex = QvDataJson::firstCount; });
    job = {ChoosePackageFile(), AppVariant::AppUpdateDataPath(), QvDataJson::fileMap,
           static_cast<uint64_t>(std::max<int64_t>(QvResourceManager::ExtractKeepFreeBytes, 0))};
    mCurExtractThread = std::jthread([this](const std::stop_token& stop) { RunWorker(stop); });

    const auto hasFailed = [](const Status& now) { return Contains(now.mCurExtractInfo, "error:"); };
    const uint64_t run = currentRun;
    Status now = Read();
    for (; now.mCurExtractIndex <= now.mTotalExtractIndex && !hasFailed(now); now = Read()) {
        mOnExtractCallback(now.mCurExtractIndex, now.mTotalExtractIndex, now.mCurExtractInfo);
        if (run != currentRun) co_return;
        if (now.mCurExtractIndex >= now.mTotalExtractIndex || now.mCurExtractInfo.starts_with("finish:")) break;
        co_await Wait::NextFrame();
    }
    if (!hasFailed(now)) {
        do co_await Wait::EndOfFrame();
        while (IsRunning());
        now = Read();
    }
    if (now.mIsExtractFinish) co_return mOnExtractEndCallback(now.mCurExtractInfo);
    co_await CoCopyFiles(true);
}

Task PackageExtraction::CoCopyFiles(bool extractAll) {
    const std::vector<QvDataJson::FileInfo> files = extractAll ? QvDataJson::files : QvDataJson::extracts;
    const size_t batchSize = files.size() / (extractAll ? FullCopyFrames : PartialCopyFrames);
    Change([&](Status& now) {
        now.mIsCurExtract = true;
        if (!extractAll) now = {.mTotalExtractIndex = static_cast<int>(files.size()), .mIsCurExtract = true};
    });

    size_t inBatch = batchSize;
    for (const QvDataJson::FileInfo& file : files) {
        const std::string name = file->name;
        if (IsRecorded(name)) continue;
        const std::string source = AppVariant::AppDataPath() + name, target = AppVariant::AppUpdateDataPath() + name;
        const bool isReady = StaysInsideFolder(name) &&
                             Guarded([&] { QvFileUtil::DirectoryCreate(QvFileUtil::PathDelLastDirSection(target)); });
        if (isReady && IsAndroid() && IsFile(target)) continue;
        if (extractAll && !Contains(name, "g/")) {
            if (!ReportDone(name)) co_return;
            continue;
        }

        bool isCopied = false;
        if (isReady && IsAndroid()) {
            const Ref<WebRequest> request = WebRequest::Get(source);
            co_await request->Send();
            isCopied = request->IsSuccess() && QvFileUtil::FileWriteBytes(target, request->Data());
        } else if (isReady) {
            isCopied = QvFileUtil::FileCopy(source, target, false);
            if (++inBatch > batchSize) {
                inBatch = 0;
                co_await Wait::NextFrame();
            }
        }
        if (!ReportCopy(file, isCopied)) co_return;
    }
    Finish(extractAll);
}

// False when the extraction must end here.
bool PackageExtraction::ReportCopy(const QvDataJson::FileInfo& file, bool isCopied) {
    if (isCopied) {
        Record(file);
        return ReportDone(file->name);
    }
    Change([&](Status& now) {
        now.mIsCurExtract = false;
        now.mCurExtractInfo = CopyFailed + file->name;
    });
    Report();
    return false;
}

bool PackageExtraction::ReportDone(const std::string& dataName) {
    Change([&](Status& now) {
        if (now.mCurExtractIndex < std::numeric_limits<int>::max()) ++now.mCurExtractIndex;
        now.mCurExtractInfo = dataName;
    });
    return Report();
}

void PackageExtraction::Finish(bool extractAll) {
    if (!extractAll && Read().mCurExtractIndex == 0) {
        Change([](Status& now) {
            now.mCurExtractIndex = now.mTotalExtractIndex;
            now.mCurExtractInfo = FinishedWithoutFiles;
        });
        if (!Report()) return;
    }
    mOnExtractEndCallback(Finished);
}

void PackageExtraction::RunWorker(const std::stop_token& stop) {
    bool isWell = true;
    try {
        const ZipArchive package(job.packagePath);
        ExtractionLimits limits{.stop = stop, .keepFree = job.keepFree};
        for (const std::string& step : mCurExtractQuickSteps) {
            ExtractQuickStep(package, step, limits);
            Change([](Status& now) { now.mCurExtractIndex = now.mTotalExtractIndex; });
        }
    } catch (const std::exception&) {
        isWell = false;  // The copy task tries again, and reports what still fails.
    }
    Change([&](Status& now) {
        now.mIsCurExtract = false;
        now.mIsExtractFinish = isWell;
        now.mCurExtractInfo = isWell ? Finished : WorkerFailed;
    });
}

void PackageExtraction::ExtractQuickStep(const ZipArchive& package, const std::string& step, ExtractionLimits& limits) {
    const std::string folder = "assets/data/" + step;
    for (const std::string& entry : package.Names()) {
        const std::string dataName = ReportedName(entry);
        if (!Contains(QvFileUtil::PathDelLastDirSection(entry), folder) || !StaysInsideFolder(entry)) continue;
        if (ExtractEntry(package, entry, job.targetFolder + dataName, false, limits)) OnCompletedFile(entry, dataName);
    }
}

void PackageExtraction::OnCompletedFile(const std::string& entryName, const std::string& dataName) {
    const auto listed = job.files.find(dataName);
    if (listed == job.files.end()) return;
    Change([&](Status& now) {
        if (now.mCurExtractIndex < now.mTotalExtractIndex) ++now.mCurExtractIndex;
        now.mCurExtractInfo = entryName;
        mCurExtractList.insert(*listed);
    });
}

}  // namespace Morvane
