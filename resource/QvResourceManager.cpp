// The manager's life, its task host, and what scripts see of it.
#include "resource/QvResourceManager.h"

#include "app/lua/QvLuaInvokeUtil.h"
#include "app/shell/QvMgrCenter.h"
#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "platform/types/Class.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {

// Registers the manager with the script system, sets it up and takes it down, and passes its work
// on to helpers. Coroutines go to the looper that QvMgrCenter owns, package extraction to
// mExtraction, which lives as long as the manager, and zip extraction to mZipExtraction, which is
// replaced for each archive. The static Do functions test gInstance and forward to the member of
// the same name. The constructor sets gInstance, so they work from then until the end of
// OnDispose.
ORVID_CLASS(QvResourceManager, "Morvane.QvResourceManager");

// The quoted names are what scripts look up, so they must stay the same even when a C++ member is
// renamed. A new member has to be added here to be part of this description; FindResource and
// FindResourceAsync, for instance, are not in it.
void QvResourceManager::Describe(Class<QvResourceManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .Method("StopCoroutine", &QvResourceManager::StopCoroutine)
        .Method("StopAllCoroutines", &QvResourceManager::StopAllCoroutines)
        .Method("InitRes", &QvResourceManager::InitRes)
        .Method("LoadResManifest", &QvResourceManager::LoadResManifest)
        .Method("ClearAllLoader", &QvResourceManager::ClearAllLoader)
        .Method("FormatBundlesStatus", &QvResourceManager::FormatBundlesStatus)
        .Method("GetResTagList", &QvResourceManager::GetResTagList)
        .Method("IsBundleLoaded", &QvResourceManager::IsBundleLoaded)
        .Method("GetBehindBundleList", &QvResourceManager::GetBehindBundleList)
        .Method("GetBundleLoadedCount", &QvResourceManager::GetBundleLoadedCount)
        .Method("GetResLoaderCount", &QvResourceManager::GetResLoaderCount)
        .Method("GetDependLoaderCount", &QvResourceManager::GetDependLoaderCount)
        .Method("GetBundleNameList", &QvResourceManager::GetBundleNameList)
        .Method("GetBundleMap", &QvResourceManager::GetBundleMap)
        .Method("ClearBundleUnDepend", &QvResourceManager::ClearBundleUnDepend)
        .Method("ClearBundle", &QvResourceManager::ClearBundle)
        .Method("ClearAllBundle", &QvResourceManager::ClearAllBundle)
        .Method("ReloadResBundle", &QvResourceManager::ReloadResBundle)
        .Method("ClearBundlesGroup", &QvResourceManager::ClearBundlesGroup)
        .Method("ClearResourcesUnused", &QvResourceManager::ClearResourcesUnused)
        .Method("SetAutoGC", &QvResourceManager::SetAutoGC)
        .Method("ClearGC", &QvResourceManager::ClearGC)
        .Method("ClearLuaGC", &QvResourceManager::ClearLuaGC)
        .Method("AddPreloadBundleName", &QvResourceManager::AddPreloadBundleName)
        .Method("ConvertResourceTag", &QvResourceManager::ConvertResourceTag)
        .Method("IsInPreloadBundleList", &QvResourceManager::IsInPreloadBundleList)
        .Method("RemoveResBundleLoaded", &QvResourceManager::RemoveResBundleLoaded)
        .Method("OnDestroyResBundle", &QvResourceManager::OnDestroyResBundle)
        .Method("IsInLoaderList", &QvResourceManager::IsInLoaderList)
        .Method("IsDataExtract", &QvResourceManager::IsDataExtract)
        .Method("AddDataExtract", &QvResourceManager::AddDataExtract)
        .Method("IsExtractResource", &QvResourceManager::IsExtractResource)
        .Method("BreakExtractResource", &QvResourceManager::BreakExtractResource)
        .Method("SetSplitType", &QvResourceManager::SetSplitType)
        .Method("SetExtractRes", &QvResourceManager::SetExtractRes)
        .Method("ExtractResource", &QvResourceManager::ExtractResource)
        .Method("BreakExtractZipFile", &QvResourceManager::BreakExtractZipFile)
        .Method("ExtractZipFile", &QvResourceManager::ExtractZipFile)
        .StaticMethod("DoFormatBundlesStatus", &DoFormatBundlesStatus)
        .StaticMethod("DoGetResTagList", &DoGetResTagList)
        .StaticMethod("DoGetBehindBundleList", &DoGetBehindBundleList)
        .StaticMethod("DoGetResLoaderCount", &DoGetResLoaderCount)
        .StaticMethod("DoGetDependLoaderCount", &DoGetDependLoaderCount)
        .StaticMethod("DoClearBundleUnDepend", &DoClearBundleUnDepend)
        .StaticMethod("DoClearBundle", &DoClearBundle)
        .StaticMethod("DoClearBundlesGroup", &DoClearBundlesGroup)
        .StaticMethod("DoClearResourcesUnused", &DoClearResourcesUnused)
        .StaticMethod("DoSetAutoGC", &DoSetAutoGC)
        .StaticMethod("DoClearGC", &DoClearGC)
        .StaticMethod("DoClearLuaGC", &DoClearLuaGC)
        .StaticMethod("DoAddPreloadBundleName", &DoAddPreloadBundleName)
        .StaticMethod("DoConvertResourceTag", &DoConvertResourceTag)
        .StaticMethod("DoAddDataExtract", &DoAddDataExtract)
        .StaticMethod("DoGetBundleNameList", &DoGetBundleNameList)
        .StaticMethod("DoGetBundleMap", &DoGetBundleMap)
        .StaticField("UndefObject", &UndefObject)
        .StaticField("DependBatchCoFirstCount", &DependBatchCoFirstCount)
        .StaticField("DependBatchCoFrameLimit", &DependBatchCoFrameLimit)
        .StaticField("DependBatchCoFrameFactor", &DependBatchCoFrameFactor)
        .StaticField("ExtractKeepFreeBytes", &ExtractKeepFreeBytes)
        .StaticField("RES_MANIFEST", &RES_MANIFEST);
}

// Both update folders are created before anything else, and then the three update records are each
// saved with an empty value.
void QvResourceManager::Initialize() {
    QvFileUtil::DirectoryCreate(AppVariant::AppUpdateDataPath());
    QvFileUtil::DirectoryCreate(AppVariant::AppUpdateCachePath());
    QvResourceUtil::SaveBootUpdateHistory({}, true);
    QvResourceUtil::SaveSilentUpdateList({}, true);
    QvResourceUtil::SaveBundleRequestList({}, true);
}

// The order matters. Tasks stop first, so that none resumes while the queues and the table are
// being emptied. Waiting requests are cancelled before the groups are cleared, because ClearBundle
// refuses a bundle that is still loading.
void QvResourceManager::OnDispose() {
    // Clearing gInstance at the end may drop the last reference to this object while the method is
    // still running.
    const AnyRef held(this);
    StopAllCoroutines();
    mExtraction->Break();
    mZipExtraction = nullptr;
    ClearAllLoader();
    ClearBundlesGroup(QvResClearMode::ForceClear, {}, false);
    // Needed after the forced clear because some records, such as preload-listed ones, can still
    // be in the table.
    ForgetTable();
    ForgetManifest();
    // The table and the groups are empty by now, so the status reads "total bundle loaded = 0"
    // with no groups after it.
    QvLog::Log("[ResourceManager] destroyed ", FormatBundlesStatus(std::nullopt));
    // Comes last, so that code called during the steps above still finds the instance. From here
    // on the Do functions give their neutral results.
    gInstance = nullptr;
}

// Uses the looper without a test, so code that may run during shutdown has to ask CanRunTasks
// first, as OnDestroyResBundle does.
Task QvResourceManager::StartCoroutine(Task task) {
    return QvMgrCenter::ResLooper->StartCoroutine(std::move(task));
}

// The looper can be gone or merely inactive, and a task may be started in neither case.
bool QvResourceManager::CanRunTasks() {
    return QvMgrCenter::ResLooper && QvMgrCenter::ResLooper->IsActiveAndEnabled();
}

// Unlike CanRunTasks, this asks only whether the looper exists, so a task can still be stopped on
// an inactive one.
void QvResourceManager::StopCoroutine(const Task& task) {
    if (QvMgrCenter::ResLooper) QvMgrCenter::ResLooper->StopCoroutine(task);
}

// Goes to the shared looper as a whole, so it is not limited to tasks that were started through
// this manager.
void QvResourceManager::StopAllCoroutines() {
    if (QvMgrCenter::ResLooper) QvMgrCenter::ResLooper->StopAllCoroutines();
}

void QvResourceManager::ExtractResource(const PackageExtraction::Progress& onExtractCall,
                                        const PackageExtraction::End& onExtractEndCall, bool extractAll) {
    mExtraction->Start(*this, onExtractCall, onExtractEndCall, extractAll);
}

void QvResourceManager::BreakExtractResource(bool isClearDir) {
    // The extraction is broken off before the folder is deleted, so that it does not go on writing
    // there. Without isClearDir, what has been extracted so far stays.
    mExtraction->Break();
    if (isClearDir) QvFileUtil::DirectoryDelete(AppVariant::AppUpdateDataPath(), false);
}

// Packs the values into one entry and gives it to the same object that answers IsDataExtract. No
// file is written or checked here.
void QvResourceManager::AddDataExtract(const std::string& name, const std::string& hash, int size,
                                       const std::string& data, const std::string& lang, int partId, int partValue,
                                       int groupId) {
    mExtraction->Record(QvDataJson::SetExtractFileInfo(name, hash, size, data, lang, partId, partValue, groupId));
}

void QvResourceManager::ExtractZipFile(const std::string& zipPath, const std::string& desPath, bool bOverwrite,
                                       const ZipExtraction::FileCall& onExtractFile,
                                       const ZipExtraction::End& endCallback) {
    // The previous extraction is passed to the constructor as a plain pointer. It is still alive
    // then, because mZipExtraction is reassigned only after the new object has been built.
    mZipExtraction = New<ZipExtraction>(zipPath, onExtractFile, endCallback, mZipExtraction.Get());
    // Started only after the assignment, so a callback that calls BreakExtractZipFile reaches this
    // extraction and not the previous one.
    mZipExtraction->Start(*this, desPath, bOverwrite);
}

void QvResourceManager::BreakExtractZipFile() {
    // The object is kept after the break, so the next ExtractZipFile can still pass it on as the
    // predecessor. Before the first archive there is nothing to break.
    if (mZipExtraction) mZipExtraction->Break();
}

std::string QvResourceManager::DoFormatBundlesStatus(const OptionalText& tips) {
    return gInstance ? gInstance->FormatBundlesStatus(tips) : "";
}

std::vector<std::string> QvResourceManager::DoGetResTagList() {
    return gInstance ? gInstance->GetResTagList() : std::vector<std::string>();
}

std::vector<std::string> QvResourceManager::DoGetBehindBundleList(const std::string& bundleName) {
    return gInstance ? gInstance->GetBehindBundleList(bundleName) : std::vector<std::string>();
}

int QvResourceManager::DoGetResLoaderCount() {
    return gInstance ? gInstance->GetResLoaderCount() : 0;
}

int QvResourceManager::DoGetDependLoaderCount() {
    return gInstance ? gInstance->GetDependLoaderCount() : 0;
}

// Gives null without an instance, where DoGetResTagList gives an empty list, so callers must test
// the result before they walk it.
Array<std::string> QvResourceManager::DoGetBundleNameList() {
    return gInstance ? gInstance->GetBundleNameList() : nullptr;
}

// Null without an instance, as for the name list.
Ref<Shared<QvResourceManager::Table>> QvResourceManager::DoGetBundleMap() {
    return gInstance ? gInstance->GetBundleMap() : nullptr;
}

// Without an instance the name is dropped and not kept for later, so it must be added once the
// manager exists.
void QvResourceManager::DoAddPreloadBundleName(const std::string& bundleName) {
    if (gInstance) gInstance->AddPreloadBundleName(bundleName);
}

// Without an instance there is no preload list to consult, so the given tag comes back unchanged,
// even for a bundle that would otherwise become persistent.
OptionalText QvResourceManager::DoConvertResourceTag(const std::string& bundleName, const OptionalText& resourceTag) {
    return gInstance ? gInstance->ConvertResourceTag(bundleName, resourceTag) : resourceTag;
}

// False can mean that there is no manager, as well as that the bundle is not loaded or is still
// loading.
bool QvResourceManager::DoClearBundle(QvResClearMode clearMode, const std::string& bundleName, bool bUnloadAllObject) {
    return gInstance && gInstance->ClearBundle(clearMode, bundleName, bUnloadAllObject);
}

void QvResourceManager::DoClearBundleUnDepend(QvResClearMode clearMode, bool bUnloadAllObject) {
    if (gInstance) gInstance->ClearBundleUnDepend(clearMode, bUnloadAllObject);
}

// The member returns 0 as well, so the result does not tell whether anything was cleared.
int QvResourceManager::DoClearBundlesGroup(QvResClearMode clearMode, const std::string& resourceTag,
                                           bool bUnloadAllObject) {
    return gInstance ? gInstance->ClearBundlesGroup(clearMode, resourceTag, bUnloadAllObject) : 0;
}

void QvResourceManager::DoClearResourcesUnused(const LuaFunction& luaFunc) {
    // Without an instance the script's function is still invoked, so a script that waits for it
    // can go on.
    gInstance ? gInstance->ClearResourcesUnused(luaFunc) : QvLuaInvokeUtil::InvokeFunc(true, luaFunc, false);
}

void QvResourceManager::DoClearGC(bool bOnceGC, const LuaFunction& luaFunc) {
    // Answers the script without an instance too, in the same way as DoClearResourcesUnused.
    gInstance ? gInstance->ClearGC(bOnceGC, luaFunc) : QvLuaInvokeUtil::InvokeFunc(true, luaFunc, false);
}

void QvResourceManager::DoClearLuaGC() {
    if (gInstance) gInstance->ClearLuaGC();
}

// A setting made without an instance is lost; the next manager starts with automatic collection
// off and a count of 1.
void QvResourceManager::DoSetAutoGC(bool bAuto, int iGCNum) {
    if (gInstance) gInstance->SetAutoGC(bAuto, iGCNum);
}

void QvResourceManager::DoAddDataExtract(const std::string& name, const std::string& hash, int size,
                                         const std::string& data, const std::string& lang, int partId, int partValue,
                                         int groupId) {
    if (gInstance) gInstance->AddDataExtract(name, hash, size, data, lang, partId, partValue, groupId);
}

}  // namespace Morvane
