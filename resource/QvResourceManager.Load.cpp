// Load requests. An asynchronous one either joins the queue of a bundle that is being opened, or opens a queue: its
// task then opens the dependencies through a window of concurrent loads, opens the bundle, and answers the queue in
// order.
#include "resource/QvResourceManager.h"
#include "app/lua/QvLuaInvokeUtil.h"
#include "core/AppConst.h"
#include "core/QvLog.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

using Request = QvResourceLoader::Request;

// Such a bundle is loaded whole as soon as it is open.
bool IsShaderBundle(const std::string& bundleName) {
    // The match is case-sensitive and may lie anywhere in the name: `common_shaders` counts,
    // `Shader` does not.
    return bundleName.find("shader") != std::string::npos;
}

// A request for no asset succeeds with its bundle.
bool HasSucceeded(const ClassInfo& kind, const Ref<Object>& asset) {
    return asset || QvResourceUtil::IsNotNeedLoadAsset(kind);
}

void Answer(const Request& request, const std::string& bundleName, const Ref<Object>& asset) {
    QvResourceLoader::DoLuaCallBack(HasSucceeded(*request.kind, asset), request.bundlePath, bundleName, request.luaFunc,
                                    request.luaFuncExtra, asset.Get());
    request.loaderCallback(asset.Get());
}

// Where no bundle was looked for, the script gets no bundle name.
void AnswerWithoutBundle(const Request& request, bool isOk, const Ref<Object>& asset) {
    QvLuaInvokeUtil::InvokeFunc(true, request.luaFunc, isOk ? QvResourceLoader::Succeeded : QvResourceLoader::Failed,
                                asset, QvResourceLoader::TitleOf(request.bundlePath));
    request.luaFuncExtra.Dispose();
    request.loaderCallback(asset.Get());
}

// A missing request and a request that brought nothing both give null. Otherwise the result is
// what PickAsset makes of the loaded asset, and not that asset itself.
Ref<Object> ResultOf(const QvResource& res, const Ref<AssetBundleRequest>& loading, const ClassInfo& kind,
                     const std::string& assetPath, const std::string& lostAtlasMessage) {
    const Ref<Object> loaded = loading ? loading->GetAsset() : nullptr;
    return loaded ? res.PickAsset(kind, assetPath, loaded.Get(), lostAtlasMessage) : nullptr;
}

}  // namespace

// Shared by the task that waits and by the callbacks of its loads, so it lives until the last of
// them lets go. `finished` never passes `started`; until the record is released, their difference
// is the number of loads under way.
struct QvResourceManager::DependWindow {
    Ref<QvResource> res;
    LuaFunction progressFunc;
    AssetBundleManifest::Names names;
    size_t started = 0, finished = 0;
};

Ref<Object> QvResourceManager::FindResource(const ClassInfo& kind, const std::string& bundlePath,
                                            const std::string& assetPath, const std::string& resourceTag) {
    if (QvResourceUtil::IsResMode(QvResMode::Editor)) return nullptr;
    const std::string bundleName = QvResourceUtil::FormatBundleNameByPath(bundlePath, true);
    if (bundleName.empty()) {
        QvLog::LogError("bundleName empty");
        return nullptr;
    }
    const Ref<QvResource> res = LoadBundleResource(bundleName, *ConvertResourceTag(bundleName, resourceTag), nullptr);
    if (!res) return nullptr;
    if (IsShaderBundle(bundleName)) res->DoLoadAllAsset();
    // UndefObject tells success without an asset from failure, which is null. This return comes
    // before the main mark, so here only a request for an asset sets it.
    if (QvResourceUtil::IsNotNeedLoadAsset(kind)) return UndefObject;
    res->SetMainRes(true);
    return res->DoLoadAsset(kind, assetPath);
}

// Opens a bundle without waiting for a frame. Only the outermost call, which has no parent, walks
// the dependencies. Its list has to name the indirect ones too, because a nested call opens its
// own bundle and nothing else, which keeps the recursion one level deep.
Ref<QvResource> QvResourceManager::LoadBundleResource(const std::string& bundleName, const std::string& resourceTag,
                                                      QvResource* resParent) {
    Ref<QvResource> res = FindRecord(bundleName);
    if (!res) res = New<QvResource>(bundleName, resourceTag);
    if (!res->IsValidAssetBundle(false)) {
        if (!resParent) {
            const Numbers dependencies = AllDependencyNumbers(bundleName);
            res->ReserveResDepends(dependencies->size());
            for (size_t next = 0; next < dependencies->size(); ++next) {
                // Links the dependencies that are already open and gives the index of the first
                // that is not. With five numbers of which only the one at index 2 is closed, the
                // first call gives 2, that one is loaded, and the next call starts at 3 and gives
                // 5, which ends the loop.
                next = res->AddAsParentOfOpen(*dependencies, next, mResBundleLoadedByNumber);
                if (next == dependencies->size()) break;
                LoadBundleResource(QvResource::NameOfNumber((*dependencies)[next]), resourceTag, res.Get());
            }
        }
        // Opened after its dependencies. Their results are not looked at, so one that failed does
        // not stop this bundle.
        const Ref<QvAssetBundle> bundle = QvAssetBundle::DoLoadBundle(bundleName);
        if (!bundle) {
            QvLog::LogError("load asset bundle failed | ", bundleName);
            // The record may already be linked to open dependencies, so it is released together
            // with its links and not just dropped.
            ReleaseUnopened(*res, QvResClearMode::Error, "+++ Load_nil");
            return nullptr;
        }
        res->SetCCAssetBundle(bundle);
        if (IsShaderBundle(bundleName)) res->DoLoadAllAsset();
        // The work goes on with the record that comes back, which need not be the one passed in.
        res = AddResBundleLoaded(*res, resParent);
    }
    // Reached for a record that was open before as well, so a shared dependency gains each bundle
    // that asks for it as a parent.
    res->AddResParent(resParent);
    return res;
}

// May answer before it returns: where the bundle is already open, both the script function and the
// callback run inside this call. In the other cases a task answers, except for an empty bundle
// name, which fails at once.
void QvResourceManager::FindResourceAsync(const Request& request, const std::string& resourceTag, int batchCnt) {
    if (QvResourceUtil::IsResMode(QvResMode::Editor)) {
        StartCoroutine(CoFindResourceInEditAsync(request, resourceTag));
        // No progress is reported in this mode, so the function is given up right away.
        return request.luaFuncExtra.Dispose();
    }
    const std::string bundleName = QvResourceUtil::FormatBundleNameByPath(request.bundlePath, true);
    if (bundleName.empty()) {
        QvLog::LogError("bundleName empty");
        return AnswerWithoutBundle(request, false, nullptr);
    }
    const std::string tag = *ConvertResourceTag(bundleName, resourceTag);
    const Ref<QvResource> res = FindRecord(bundleName);
    if (res) res->SetMainRes(true);
    if (!res || !res->IsValidAssetBundle(true)) {
        StartCoroutine(CoLoadBundleResourceAsync(bundleName, request, tag, batchCnt));
    } else if (QvResourceUtil::IsNotNeedLoadAsset(*request.kind)) {
        Answer(request, bundleName, nullptr);
    } else {
        Answer(request, bundleName, FindResource(*request.kind, request.bundlePath, request.assetPath, tag));
    }
}

Task QvResourceManager::CoFindResourceInEditAsync(Request request, std::string resourceTag) {
    co_await Wait::NextFrame();
    const Ref<Object> asset = FindResource(*request.kind, request.bundlePath, request.assetPath, resourceTag);
    if (AppConst::UseSpriteAtlasType) co_await mWaitForFrame;
    AnswerWithoutBundle(request, HasSucceeded(*request.kind, asset), asset);
}

// Takes its arguments by value, since the caller's strings and request may be gone after the first
// wait. The order of the checks is the queue of dependencies, the open record, then the own queue;
// only when all three fail is a new queue opened.
Task QvResourceManager::CoLoadBundleResourceAsync(std::string bundleName, Request request, std::string resourceTag,
                                                  int batchCnt) {
    const Ref<QvResourceLoader> loader = New<QvResourceLoader>(bundleName, request);
    // The bundle is being opened as a dependency. The task that opens it now owes the answer, so
    // this one ends.
    if (JoinQueue(mDependLoader, loader)) co_return;
    if (const Ref<QvResource> loaded = FindRecord(bundleName)) {
        loaded->SetMainRes(true);
        if (loaded->IsValidAssetBundle(true)) {
            co_await CoAnswerFromRecord(loaded, request);
            co_return;
        }
        // The record is there but its bundle is not usable. It is cleared by force and given a
        // frame to go before the bundle is opened anew.
        loaded->ClearCheckResource(QvResClearMode::ForceClear, true, "[Fail Check Valid] [Load]");
        co_await mWaitForFrame;
    }
    // Looked up only now, because another request may have opened the queue during the wait above.
    // Without this check OpenQueue would replace that queue, and its loaders would get no answer.
    if (JoinQueue(mResLoader, loader)) co_return;

    const Ref<QvResource> res = OpenQueue(mResLoader, loader, resourceTag);
    res->SetMainRes(true);
    // Held from now on, so that no free clear takes them while the others are opened.
    const Numbers dependencies = AllDependencyNumbers(bundleName);
    for (const int number : *dependencies) {
        // Dependencies that are not open yet are passed over here. They get this parent when their
        // own load ends, in the callback of StartNextDependency.
        if (QvResource* dependency = FindOpenRecord(number)) dependency->AddResParent(res.Get());
    }
    const LuaFunction progressFunc = QvResourceUtil::IsShowLoadProgress(*request.kind) ? request.luaFuncExtra : nullptr;
    // A count below 1 means the default width, which is what ReloadResBundle asks for with its 0.
    co_await CoLoadDependsBatchLimit(res, progressFunc, batchCnt >= 1 ? batchCnt : DependBatchCoFirstCount);
    co_await CoOpenAndServe(res, loader, nullptr);
}

Task QvResourceManager::CoAnswerFromRecord(Ref<QvResource> res, Request request) {
    Ref<Object> asset;
    if (!QvResourceUtil::IsNotNeedLoadAsset(*request.kind)) {
        const Ref<AssetBundleRequest> loading = res->DoLoadAssetAsync(*request.kind, request.assetPath);
        co_await loading;
        asset = ResultOf(*res, loading, *request.kind, request.assetPath, res->LostAtlasMessage(request.assetPath));
    }
    Answer(request, res->GetBundleName(), asset);
}

// Keeps a limited number of loads running at once. With 10 names and a `batchCnt` of 4, four loads
// start here and each one that finishes starts the next, until all 10 are done. With no names the
// width is 0 and the wait ends at once. A released record ends it too, since its callbacks no
// longer count.
Task QvResourceManager::CoLoadDependsBatchLimit(Ref<QvResource> res, LuaFunction progressFunc, int batchCnt) {
    const auto window =
        std::make_shared<DependWindow>(DependWindow{res, progressFunc, AllDependencies(res->GetBundleName())});
    const size_t width = std::min<size_t>(window->names->size(), std::max(batchCnt, 1));
    for (size_t i = 0; i < width; ++i) StartNextDependency(window);
    while (window->finished < window->names->size() && !res->IsRelease()) co_await mWaitForFrame;
}

void QvResourceManager::StartNextDependency(const std::shared_ptr<DependWindow>& window) {
    if (window->started == window->names->size() || window->res->IsRelease()) return;
    const auto onFinished = [self = Handle<QvResourceManager>(this), window](QvResource* dependency, bool isLoaded,
                                                                             const std::string&) {
        if (window->res->IsRelease()) return;
        // A dependency that failed is not linked but is still counted below; otherwise the task
        // would wait for it for ever.
        if (dependency && isLoaded) dependency->AddResParent(window->res.Get());
        ++window->finished;
        self->StartNextDependency(window);
        // The extra 1 stands for the bundle itself. With four dependencies the values are 0.2,
        // 0.4, 0.6 and 0.8, and the end is told by the answer and not by progress.
        const float progress = static_cast<float>(window->finished) / static_cast<float>(window->names->size() + 1);
        if (window->progressFunc) QvLuaInvokeUtil::InvokeFuncAsync(false, window->progressFunc, progress);
    };
    // `started` is raised before the task runs, so a load that ends at once goes on with the next
    // name and not with the same one.
    StartCoroutine(CoLoadBundleDependAsync(window->res, (*window->names)[window->started++], onFinished,
                                           window->res->GetResTag()));
}

// Opens one bundle of the parent's list and does not look for dependencies of its own. The checks
// mirror those of CoLoadBundleResourceAsync: the other kind of queue first, then the record, then
// the own queue.
Task QvResourceManager::CoLoadBundleDependAsync(Ref<QvResource> resParent, std::string bundleName,
                                                QvResourceLoader::ResDependLoaderCallback dependCallback,
                                                std::string resourceTag) {
    if (bundleName.empty() || bundleName == resParent->GetBundleName()) {
        QvLog::LogWarning("bundleName wrong, name=", bundleName, "parent=", resParent->GetBundleName());
        // Null together with true makes the window count this name without linking anything, so a
        // wrong name does not hold up the rest.
        co_return dependCallback(nullptr, true, bundleName);
    }
    const Ref<QvResourceLoader> loader = New<QvResourceLoader>(bundleName, Request(), dependCallback);
    if (JoinQueue(mResLoader, loader)) co_return;
    if (const Ref<QvResource> loaded = FindRecord(bundleName)) {
        // An open record is handed over at once. Linking it to the parent is left to the callback.
        if (loaded->IsValidAssetBundle(false)) co_return dependCallback(loaded.Get(), true, bundleName);
        loaded->ClearCheckResource(QvResClearMode::ForceClear, true, "[Fail Check Valid] [Depend Load]");
        co_await mWaitForFrame;
    }
    if (JoinQueue(mDependLoader, loader)) co_return;
    const Ref<QvResource> res = OpenQueue(mDependLoader, loader, resourceTag);
    co_await CoOpenAndServe(res, loader, resParent);
}

// A record that is released while this waits was cancelled, and its queue has gone with it.
Task QvResourceManager::CoOpenAndServe(Ref<QvResource> res, Ref<QvResourceLoader> firstLoader,
                                       Ref<QvResource> resParent) {
    // Opens the bundle of a queue and serves everybody who joined meanwhile. `resParent` also
    // tells which table the queue is in: null means mResLoader, otherwise mDependLoader. A caller
    // must therefore pass the parent if and only if it opened the queue in mDependLoader.
    const std::string bundleName = res->GetBundleName();
    if (WasJustDestroyed(bundleName)) co_await mWaitForFrame;
    if (res->IsRelease()) co_return;

    const Ref<QvAssetBundle> bundle = QvAssetBundle::DoLoadBundleAsync(bundleName);
    // From here until the opening is done, CancelLoads gives up the bundle by releasing this
    // loader.
    firstLoader->SetLoadingAssetBundle(bundle);
    const Ref<AssetBundleOpenRequest> opening = bundle->GetAssetBundleRequest();
    co_await opening;
    bundle->CheckValidBundle(opening.Get());
    co_await bundle->OnAssetBundleRequestDone();
    // Taken back before the loader is served, as its release would otherwise destroy a bundle that
    // is now in use.
    firstLoader->SetLoadingAssetBundle(nullptr);
    if (res->IsRelease()) co_return;

    Queues& queues = resParent ? mDependLoader : mResLoader;
    // The loaders are copied and the queue is removed before anyone is answered. A request made
    // from inside an answer then finds the open record and does not join a list that is already
    // being walked. No wait may come between the removal and FinishOpening, or a request in that
    // gap would find neither queue nor record.
    const std::vector<Ref<QvResourceLoader>> loaders = queues.Get(bundleName).loaders;
    queues.erase(bundleName);
    const Ref<QvResource> opened = FinishOpening(*res, bundle, resParent.Get());
    if (opened && IsShaderBundle(bundleName)) {
        const Ref<AssetBundleRequest> shaders = opened->DoLoadAllAssetAsync();
        co_await shaders;
    }
    co_await CoServeQueue(opened, loaders, static_cast<bool>(resParent));
}

// Gives the record to serve the queue from, or null.
Ref<QvResource> QvResourceManager::FinishOpening(QvResource& res, const Ref<QvAssetBundle>& bundle,
                                                 QvResource* resParent) {
    const bool isOpen = bundle->IsBundleValid();
    // An open bundle is still given up when its parent was released meanwhile, as the parent it
    // was opened for is gone.
    if (isOpen && !(resParent && resParent->IsRelease())) {
        res.SetCCAssetBundle(bundle);
        return AddResBundleLoaded(res, resParent);
    }
    bundle->DestroyBundle(true);
    const char* cause = isOpen ? "[Parent Release]" : resParent ? "[Childs]" : "[Parent]";
    ReleaseUnopened(res, QvResClearMode::Error, fmt::format("[Fail LoadAsync] {}", cause));
    return nullptr;
}

// Serves strictly in order: each asset is awaited before the next loader gets its turn. A null
// record gives every loader a failure, so nobody is left waiting.
Task QvResourceManager::CoServeQueue(Ref<QvResource> res, std::vector<Ref<QvResourceLoader>> loaders,
                                     bool isDependency) {
    for (const Ref<QvResourceLoader>& loader : loaders) {
        // Both kinds of loader can share a queue, because each kind of request may join a queue
        // that the other one opened.
        if (loader->IsDependLoader()) {
            loader->DoDependCallback(res.Get(), static_cast<bool>(res));
            loader->DoLoaderRelease();
            continue;
        }
        const ClassInfo& kind = loader->GetAssetKind();
        Ref<Object> asset;
        if (res && !QvResourceUtil::IsNotNeedLoadAsset(kind)) {
            const std::string name = res->GetBundleName(), assetPath = loader->GetAssetPath();
            // A queue of dependencies was opened without the main mark, so the first request for
            // an asset in it sets the mark. The other kind of queue has it from the start.
            if (isDependency) res->SetMainRes(true);
            // The answers before this one ran foreign code that may have cleared the bundle. This
            // is only logged, and the load is tried all the same.
            if (loader != loaders.front() && !res->IsValidAssetBundle(false)) {
                QvLog::LogWarning("Detect Wrong Way To Clear Bundle", isDependency ? " 2" : "", " | ", name, " | ",
                                  assetPath);
            }
            const Ref<AssetBundleRequest> loading = res->DoLoadAssetAsync(kind, assetPath);
            co_await loading;
            asset = ResultOf(*res, loading, kind, assetPath,
                             fmt::format("lost asset in bundle {}| bundlename={} | assetname={}",
                                         isDependency ? "2" : "", name, assetPath));
        }
        loader->LuaCallBack(res && HasSucceeded(kind, asset), asset.Get());
        loader->DoLoaderCallback(asset.Get());
        // Comes last, because it can end the functions and callbacks used just above.
        loader->DoLoaderRelease();
    }
}

// True means that the loader will be answered by the task that owns the queue, so the caller has
// to stop.
bool QvResourceManager::JoinQueue(Queues& queues, const Ref<QvResourceLoader>& loader) {
    const auto queue = queues.find(loader->GetBundleName());
    if (queue != queues.end()) queue->second.loaders.push_back(loader);
    return queue != queues.end();
}

// Replaces whatever is stored under the name, so JoinQueue must have failed on the same table just
// before, with no wait in between.
Ref<QvResource> QvResourceManager::OpenQueue(Queues& queues, const Ref<QvResourceLoader>& loader,
                                             const std::string& resourceTag) {
    const std::string& bundleName = loader->GetBundleName();
    Queue& queue = queues[bundleName] = {New<QvResource>(bundleName, resourceTag), {loader}};
    return queue.record;
}

// The records go now and not when their tasks next run: by then a new request may have linked the same names.
void QvResourceManager::CancelLoads(bool bUnloadAllObject) {
    // Both tables are emptied before the first release, so nothing that runs during the loop can
    // join a cancelled queue. The loaders are released without an answer.
    for (const Queues& queues : {std::exchange(mDependLoader, {}), std::exchange(mResLoader, {})}) {
        for (const auto& [name, queue] : queues) {
            for (const Ref<QvResourceLoader>& loader : queue.loaders) loader->DoLoaderRelease();
            queue.record->SetClearUnloadAllObject(bUnloadAllObject);
            ReleaseUnopened(*queue.record, QvResClearMode::ForceClear, "[Clear Loader]");
        }
    }
}

// Links go by name, so those of a namesake that is open or opening must outlast this record.
void QvResourceManager::ReleaseUnopened(QvResource& res, QvResClearMode code, const std::string& reason) {
    const std::string& name = res.GetBundleName();
    // Looks at the open record and at the one being opened. Either can be missing, or be this very
    // record when a known one failed to reopen; both cases are skipped.
    for (const Ref<QvResource>& namesake : {FindRecord(name), mResLoader.Get(name).record}) {
        if (namesake && namesake != &res) namesake->TakeOverLinks(res);
    }
    res.DoResourceRelease(static_cast<int>(code), reason);
}

void QvResourceManager::ReloadResBundle(const std::string& bundleName,
                                        const QvResourceLoader::ResReloadCallback& csFunc) {
    if (bundleName.empty()) return csFunc(-1, bundleName);
    // The manifest's bundle is closed again once it is read, so it is reloaded by reading it anew
    // and not through a record.
    if (bundleName == AppConst::ResDirResName) return csFunc(LoadResManifest() ? 1 : -1, bundleName);
    const Ref<QvResource> res = FindRecord(bundleName);
    if (!res) return csFunc(0, bundleName);

    res->SetClearUnloadAllObject(false);
    // The record stays in the table without a usable bundle, which makes FindResourceAsync below
    // take the path that opens it again.
    res->UnloadBundle();
    Request request{&ClassOf<Object>(), bundleName};
    request.loaderCallback = [self = Handle<QvResourceManager>(this), bundleName, csFunc](Object*) {
        // Looked up by name, since the reopening clears the old record and makes a new one. The
        // asset is ignored: only an open bundle counts as success.
        const Ref<QvResource> reopened = self->FindRecord(bundleName);
        csFunc(reopened && reopened->IsValidAssetBundle(false) ? 1 : -1, bundleName);
    };
    FindResourceAsync(request, res->GetResTag(), 0);
}

}  // namespace Morvane
