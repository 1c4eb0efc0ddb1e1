// The resource system's manager: the table of open bundles and their groups, the queues of requests that wait for one,
// clearing, start-up and extraction. Its tasks run on the resource looper. Main thread only.
//
// The static Do forms act on the single instance, and give a neutral result when there is none.
#pragma once

#include <unordered_set>

#include "app/shell/QvBaseManager.h"
#include "platform/assets/AssetBundleManifest.h"
#include "resource/DependencyNumbers.h"
#include "resource/PackageExtraction.h"
#include "resource/QvResourceGroup.h"
#include "resource/QvResourceLoader.h"
#include "resource/ZipExtraction.h"

namespace Morvane {

class QvResourceManager final : public QvBaseManager {
public:
    using Request = QvResourceLoader::Request;
    using Table = OrderedMap<std::string, Ref<QvResource>>;

    // The manifest's asset in the bundle "res".
    static constexpr const char* ManifestAssetName = "AssetBundleManifest";

    static void Describe(Class<QvResourceManager>& type);
    static QvResourceManager* Instance() { return gInstance.Get(); }

    QvResourceManager() { gInstance = this; }

    void Initialize() override;
    void OnUpdate(float) override {}
    void OnDispose() override;
    Task StartCoroutine(Task task) override;
    void StopCoroutine(const Task& task);
    void StopAllCoroutines();

    // Start-up. The callback runs once when the resources are ready, and not at all when that fails.
    void InitRes(const Callback<void()>& okCb);
    bool LoadResManifest();
    // Above 0 when the first counts as newer: more parts do, and everything against an empty version.
    static int CompareVersion(std::string_view ver1, std::string_view ver2);
    // By the manifest, or none without one.
    static AssetBundleManifest::Names AllDependencies(const std::string& bundleName);
    // The same as the numbers of their names, worked out once for each manifest.
    using Numbers = DependencyNumbers::Numbers;
    Numbers AllDependencyNumbers(const std::string& bundleName);

    // Loading. The kind Object asks for the bundle alone, and gives UndefObject.
    Ref<Object> FindResource(const ClassInfo& kind, const std::string& bundlePath, const std::string& assetPath,
                             const std::string& resourceTag);
    // Answers at once when the bundle is open. `batchCnt` is how many dependencies may be opening at a time.
    void FindResourceAsync(const Request& request, const std::string& resourceTag, int batchCnt);
    // With its dependencies unless it is one itself. Null when it cannot be opened.
    Ref<QvResource> LoadBundleResource(const std::string& bundleName, const std::string& resourceTag,
                                       QvResource* resParent);
    // What was loaded from the bundle itself stays usable.
    void ReloadResBundle(const std::string& bundleName, const QvResourceLoader::ResReloadCallback& csFunc);
    // Drops every waiting request, unanswered.
    void ClearAllLoader() { CancelLoads(false); }
    bool IsInLoaderList(const std::string& bundleName) const {
        return mResLoader.contains(bundleName) || mDependLoader.contains(bundleName);
    }
    int GetResLoaderCount() const { return static_cast<int>(mResLoader.size()); }
    int GetDependLoaderCount() const { return static_cast<int>(mDependLoader.size()); }

    // The tasks behind FindResourceAsync, unstarted.
    Task CoFindResourceInEditAsync(Request request, std::string resourceTag);
    Task CoLoadBundleResourceAsync(std::string bundleName, Request request, std::string resourceTag, int batchCnt);
    Task CoLoadDependsBatchLimit(Ref<QvResource> res, Varnu::LuaFunction progressFunc, int batchCnt);
    Task CoLoadBundleDependAsync(Ref<QvResource> resParent, std::string bundleName,
                                 QvResourceLoader::ResDependLoaderCallback dependCallback, std::string resourceTag);

    // The table. AddResBundleLoaded gives the record that stands in it afterwards: an open namesake wins over `res`.
    Ref<QvResource> AddResBundleLoaded(QvResource& res, QvResource* resParent);
    void RemoveResBundleLoaded(QvResource& res);
    void OnDestroyResBundle(const QvResource& res);
    bool IsBundleLoaded(const std::string& bundleName) const { return mResBundleLoaded->contains(bundleName); }
    int GetBundleLoadedCount() const { return static_cast<int>(mResBundleLoaded->size()); }
    // These two are live, and only to be read.
    const Ref<Shared<Table>>& GetBundleMap() const { return mResBundleLoaded; }
    const Array<std::string>& GetBundleNameList() const { return mResBundleLoadedIndex; }
    // The bundle and those opened after it; all for an empty name.
    std::vector<std::string> GetBehindBundleList(const std::string& bundleName) const;
    std::vector<std::string> GetResTagList() const { return mResLoadedByGroup.GetKeyList(); }
    // One line. In the development mode the groups' members also go to a file named after `tips`.
    std::string FormatBundlesStatus(const OptionalText& tips) const;

    // The records of preload-listed bundles are tagged "persistent" and never leave the table.
    void AddPreloadBundleName(const std::string& bundleName) { mPreloadBundleNameList.insert(bundleName); }
    bool IsInPreloadBundleList(const std::string& bundleName) const {
        return mPreloadBundleNameList.contains(bundleName);
    }
    OptionalText ConvertResourceTag(const std::string& bundleName, const OptionalText& resourceTag) const;

    // Clearing. ClearBundle is false only for a bundle that is not loaded or is still loading.
    bool ClearBundle(QvResClearMode clearMode, const std::string& bundleName, bool bUnloadAllObject);
    void ClearBundleUnDepend(QvResClearMode clearMode, bool bUnloadAllObject);
    // Every group for an empty tag. Always 0.
    int ClearBundlesGroup(QvResClearMode clearMode, const std::string& resourceTag, bool bUnloadAllObject);
    // Preload-listed bundles and waiting requests too; then reads the manifest again.
    void ClearAllBundle(bool bUnloadAllObject);
    // Frees unreferenced assets once nothing is loading.
    void ClearResourcesUnused(const Varnu::LuaFunction& luaFunc);
    void ClearGC(bool bOnceGC, const Varnu::LuaFunction& luaFunc);
    void ClearLuaGC();
    void SetAutoGC(bool bAuto, int iGCNum);

    // Extraction.
    void ExtractResource(const PackageExtraction::Progress& onExtractCall,
                         const PackageExtraction::End& onExtractEndCall, bool extractAll);
    bool IsExtractResource() const { return mExtraction->IsRunning(); }
    void BreakExtractResource(bool isClearDir);
    void SetExtractRes(bool bExtract) { mExtraction->SetExtractRes(bExtract); }
    void SetSplitType(int splitType, const std::string& subPakName) {
        mExtraction->SetSplitType(splitType, subPakName);
    }
    // Whether a data file of the update folder may be used now.
    bool IsDataExtract(const std::string& dataName) const { return mExtraction->IsUsable(dataName); }
    // Records a data file that a script has put into the update folder.
    void AddDataExtract(const std::string& name, const std::string& hash, int size, const std::string& data,
                        const std::string& lang, int partId, int partValue, int groupId);
    void ExtractZipFile(const std::string& zipPath, const std::string& desPath, bool bOverwrite,
                        const ZipExtraction::FileCall& onExtractFile, const ZipExtraction::End& endCallback);
    void BreakExtractZipFile();

    static std::string DoFormatBundlesStatus(const OptionalText& tips);
    static std::vector<std::string> DoGetResTagList();
    static std::vector<std::string> DoGetBehindBundleList(const std::string& bundleName);
    static int DoGetResLoaderCount();
    static int DoGetDependLoaderCount();
    static Array<std::string> DoGetBundleNameList();
    static Ref<Shared<Table>> DoGetBundleMap();
    static void DoAddPreloadBundleName(const std::string& bundleName);
    static OptionalText DoConvertResourceTag(const std::string& bundleName, const OptionalText& resourceTag);
    static bool DoClearBundle(QvResClearMode clearMode, const std::string& bundleName, bool bUnloadAllObject);
    static void DoClearBundleUnDepend(QvResClearMode clearMode, bool bUnloadAllObject);
    static int DoClearBundlesGroup(QvResClearMode clearMode, const std::string& resourceTag, bool bUnloadAllObject);
    static void DoClearResourcesUnused(const Varnu::LuaFunction& luaFunc);
    static void DoClearGC(bool bOnceGC, const Varnu::LuaFunction& luaFunc);
    static void DoClearLuaGC();
    static void DoSetAutoGC(bool bAuto, int iGCNum);
    static void DoAddDataExtract(const std::string& name, const std::string& hash, int size, const std::string& data,
                                 const std::string& lang, int partId, int partValue, int groupId);

    static inline Ref<Object> UndefObject = New<Placeholder>();
    // The width of the dependency window for requests that give none. Below 1 it counts as 1.
    static inline int DependBatchCoFirstCount = 1;
    // Every load of a window starts in the same step, so these two change nothing.
    static inline int DependBatchCoFrameLimit = 7;
    static inline int DependBatchCoFrameFactor = 23;
    // An extraction stops, as a failure, before it leaves less room than this on the disk, in bytes.
    static inline int64_t ExtractKeepFreeBytes = int64_t{64} << 20;
    static inline Ref<AssetBundleManifest> RES_MANIFEST;

private:
    // The requests for a bundle that is being opened. Its record is released when the load fails or is cancelled.
    struct Queue {
        Ref<QvResource> record;
        std::vector<Ref<QvResourceLoader>> loaders;
    };
    using Queues = OrderedMap<std::string, Queue>;
    struct DependWindow;

    // False during shutdown, when the looper is on its way out.
    static bool CanRunTasks();

    Task CoLoadSetupInfo(Callback<void()> okCb);
    void ForgetManifest();

    Task CoAnswerFromRecord(Ref<QvResource> res, Request request);
    void StartNextDependency(const std::shared_ptr<DependWindow>& window);
    // For both kinds of task: `resParent` is null in that of a main bundle.
    Task CoOpenAndServe(Ref<QvResource> res, Ref<QvResourceLoader> firstLoader, Ref<QvResource> resParent);
    Ref<QvResource> FinishOpening(QvResource& res, const Ref<QvAssetBundle>& bundle, QvResource* resParent);
    Task CoServeQueue(Ref<QvResource> res, std::vector<Ref<QvResourceLoader>> loaders, bool isDependency);
    static bool JoinQueue(Queues& queues, const Ref<QvResourceLoader>& loader);
    static Ref<QvResource> OpenQueue(Queues& queues, const Ref<QvResourceLoader>& loader,
                                     const std::string& resourceTag);
    void CancelLoads(bool bUnloadAllObject);
    void ReleaseUnopened(QvResource& res, QvResClearMode code, const std::string& reason);
    bool WasJustDestroyed(const std::string& bundleName) const;

    Ref<QvResource> FindRecord(const std::string& bundleName) const { return mResBundleLoaded->Get(bundleName); }
    // The record in the table under the name of the number, when its own bundle is open; a quicker FindRecord.
    QvResource* FindOpenRecord(int bundleNumber) const;
    std::vector<Ref<QvResource>> AllRecords() const;
    void YieldTo(QvResource& winner, QvResource& newcomer);
    void JoinGroup(QvResource& res);
    void ForgetTable();

    Task CoClearResourcesUnused(Varnu::LuaFunction luaFunc);
    Task CoClearGC(Varnu::LuaFunction luaFunc);
    void Collect(const Varnu::LuaFunction& luaFunc);
    Task CoAutoGC();

    static inline Ref<QvResourceManager> gInstance;

    const Wait mWaitForFrame = Wait::EndOfFrame();
    const Ref<Shared<Table>> mResBundleLoaded = New<Shared<Table>>();
    const Array<std::string> mResBundleLoadedIndex = NewArray<std::string>();
    // The table again, by the numbers of the names.
    std::vector<Ref<QvResource>> mResBundleLoadedByNumber;
    std::optional<DependencyNumbers> mDependencyNumbers;
    QvKVList<std::string, Ref<QvResourceGroup>> mResLoadedByGroup;
    Queues mResLoader, mDependLoader;
    std::unordered_set<std::string> mPreloadBundleNameList;
    std::unordered_map<std::string, double> mResBundleClearTimeList;
    bool mIsClearResourcesUnused = false;
    bool mIsAutoGC = false;
    int mAutoGCNumOnce = 1;
    const Ref<PackageExtraction> mExtraction = New<PackageExtraction>();
    Ref<ZipExtraction> mZipExtraction;
};

}  // namespace Morvane
