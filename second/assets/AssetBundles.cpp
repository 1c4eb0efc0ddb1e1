/*
 * Keeps a shared registry of load requests, one for each bundle name, and decides when bundle
 * files open and close. A load finds or makes the request, opens its file and raises its count,
 * and once the manifest is known also loads the bundles it depends on. An unload only lowers the
 * count; the file is closed later, by UpdateRequests one bundle at a time or by
 * ClearInvalidBundles in one sweep. Initialize has to run first, as it sets the packaged folder
 * and reads the manifest that dependency and variant lookups use.
 */
#include "second/assets/AssetBundles.h"

#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "second/assets/Utility.h"
#include "second/shell/LuaLoader.h"

namespace Pelgra {
namespace {

constexpr const char* ManifestAssetName = "AssetBundleManifest";

struct Registry {
    AssetBundles::LogMode m_LogMode = AssetBundles::LogMode::All;
    std::string m_BaseDownloadingURL;
    std::vector<std::string> m_ActiveVariants;
    Ref<AssetBundleManifest> m_AssetBundleManifest;
    Ref<AssetBundleLoadRequest> manifestRequest;
    AssetBundles::Requests requests;
    // Raised when a count may have reached 0, so that UpdateRequests walks the requests only when
    // there may be something to release.
    bool bDirty = false;
    std::vector<std::pair<int, AssetBundles::Override>> overrideBaseDownloadingURL;
    // Raised before use, so the first id is 1, and an id is not given out again after its override
    // is removed.
    int nextOverride = 0;

    // Bundles that need one another hold one another's requests: let go of those, or neither is ever freed.
    ~Registry() {
        for (const auto& [name, request] : requests) request->Dependencies.clear();
        if (manifestRequest) manifestRequest->Dependencies.clear();
    }
};

Registry& State() {
    return Global<Registry>();
}

// Cuts at the first dot: "hero.hd" gives "hero", and a name with no dot comes back whole. The
// result points into the argument's text, which has to outlive it.
std::string_view BaseOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

}  // namespace

ORVID_CLASS(AssetBundleLoadRequest, "Pelgra.AssetBundleLoadRequest");
ORVID_CLASS(AsyncAssetBundleLoadRequest, "Pelgra.AsyncAssetBundleLoadRequest");
ORVID_CLASS(AssetBundles, "Pelgra.AssetBundles");
ORVID_ENUM(AssetBundles::LogMode, "Pelgra.AssetBundles.LogMode", All, JustErrors);

void AssetBundleLoadRequest::Describe(Class<AssetBundleLoadRequest>& type) {
    type.Field("assetBundleName", &AssetBundleLoadRequest::assetBundleName)
        .Field("refCount", &AssetBundleLoadRequest::refCount)
        .Field("error", &AssetBundleLoadRequest::error)
        .Field("Dependencies", &AssetBundleLoadRequest::Dependencies)
        .Property("isDone", &AssetBundleLoadRequest::isDone)
        .Property("assetBundle", &AssetBundleLoadRequest::assetBundle)
        .Method("Load", &AssetBundleLoadRequest::Load)
        .Method("Unload", &AssetBundleLoadRequest::Unload)
        .Method("LoadAsset", [](AssetBundleLoadRequest& self, const std::string& name,
                                const ClassInfo* type) { return self.LoadAsset(name, TypeOrObject(type)); })
        .Method("LoadAssetAsync", [](AssetBundleLoadRequest& self, const std::string& name, const ClassInfo* type) {
            return self.LoadAssetAsync(name, TypeOrObject(type));
        });
}

Ref<AssetBundle> AssetBundleLoadRequest::assetBundle() {
    if (error) {
        LogError(*error);
        return nullptr;
    }
    return bundle;
}

// Counts one more holder and opens nothing, as Init has done that. A negative count is logged but
// still raised.
void AssetBundleLoadRequest::Load() {
    if (refCount < 0) LogError("refCount < 0 " + assetBundleName);
    ++refCount;
}

// An unload too many is logged and dropped. Reaching 0 closes nothing here; the bundle waits for
// one of the registry's walks to dispose of it.
void AssetBundleLoadRequest::Unload() {
    if (refCount <= 0) {
        LogError("refCount < 0 " + assetBundleName);
        return;
    }
    --refCount;
}

Ref<Object> AssetBundleLoadRequest::LoadAsset(const std::string& assetName, const ClassInfo& assetType) {
    // Checked before assetBundle(), which would log the same error again for each asset asked of a
    // failed bundle.
    if (error) return nullptr;
    const Ref<AssetBundle> opened = assetBundle();
    return opened ? opened->LoadAsset(assetName, assetType) : nullptr;
}

Ref<AssetBundleRequest> AssetBundleLoadRequest::LoadAssetAsync(const std::string& assetName,
                                                               const ClassInfo& assetType) {
    if (error) return nullptr;
    // A virtual call: on an async request it finishes the bundle's open at once, so only the load
    // of the asset itself is spread over time.
    const Ref<AssetBundle> opened = assetBundle();
    return opened ? opened->LoadAssetAsync(assetName, assetType) : nullptr;
}

void AssetBundleLoadRequest::OnInit() {
    bundle = AssetBundle::LoadFromFile(AssetBundles::GetBundlePath(assetBundleName));
    // The failed request stays in the registry with its error, so later loads of the name get it
    // back, and the file is not tried again until the request has been released and made anew.
    if (!bundle) error = assetBundleName + " LoadFromFile failed.";
}

void AssetBundleLoadRequest::OnDispose() {
    // A bundle that is still held stays open, whoever asks for the disposal.
    if (refCount > 0 || !bundle) return;
    bundle->Unload(true);
    bundle = nullptr;
}

void AssetBundleLoadRequest::Log(const std::string& msg) const {
    Console::Log("[AssetBundle] " + msg);
}

void AssetBundleLoadRequest::LogError(const std::string& msg) const {
    Console::LogError("[AssetBundle] " + msg);
}

void AsyncAssetBundleLoadRequest::Describe(Class<AsyncAssetBundleLoadRequest>& type) {
    type.Base<AssetBundleLoadRequest>()
        .Method("MoveNext", &AsyncAssetBundleLoadRequest::MoveNext)
        .Property("Current", &AsyncAssetBundleLoadRequest::Current)
        .Method("Reset", &AsyncAssetBundleLoadRequest::Reset);
}

// A request that failed, or was disposed of and has no operation, counts as done, so a task
// waiting on it ends. The failure is noted before true is returned, so a waiter can read the error
// straight away.
bool AsyncAssetBundleLoadRequest::isDone() {
    if (error || !operation) return true;
    if (!operation->IsDone()) return false;
    NoteFailure();
    return true;
}

// Unlike the base version, gives null for a failed open without logging it.
Ref<AssetBundle> AsyncAssetBundleLoadRequest::assetBundle() {
    if (error || !operation) return nullptr;
    operation->FinishNow();
    NoteFailure();
    return operation->Bundle();
}

// Needs an operation whose open has ended. Before that, a missing bundle could just mean that the
// file is still being read.
void AsyncAssetBundleLoadRequest::NoteFailure() {
    if (!operation->Bundle()) error = assetBundleName + " LoadFromFileAsync falied.";
}

void AsyncAssetBundleLoadRequest::OnInit() {
    operation = AssetBundle::LoadFromFileAsync(AssetBundles::GetBundlePath(assetBundleName));
    if (!operation) error = assetBundleName + " LoadFromFileAsync falied.";
}

// Does not look at the count, unlike the base version: the registry's walks have already passed
// over requests that are held. Without its operation the request reports itself done and gives no
// bundle.
void AsyncAssetBundleLoadRequest::OnDispose() {
    if (!operation) return;
    if (const Ref<AssetBundle>& opened = operation->Bundle(); opened) opened->Unload(true);
    operation = nullptr;
}

void AssetBundles::Describe(Class<AssetBundles>& type) {
    type.StaticMethod("Initialize", &Initialize)
        .StaticMethod("Load", &Load, Defaults(false))
        .StaticMethod("LoadAsync", &LoadAsync, Defaults(false))
        .StaticMethod("Unload", &Unload)
        .StaticMethod("GetAllDependencies", &GetAllDependencies)
        .StaticMethod("GetBundlePath", &GetBundlePath)
        .StaticMethod("RemapVariantName", &RemapVariantName)
        .StaticMethod("UpdateRequests", &UpdateRequests)
        .StaticMethod("ClearInvalidBundles", &ClearInvalidBundles)
        .StaticMethod("GetAssetBundleBaseDownloadingURL", &GetAssetBundleBaseDownloadingURL)
        .StaticMethod("UsesExternalBundleVariantResolutionMechanism", &UsesExternalBundleVariantResolutionMechanism)
        .StaticProperty("BaseDownloadingURL", &BaseDownloadingURL, &SetBaseDownloadingURL)
        .StaticProperty("logMode", &logMode, &SetLogMode)
        .StaticProperty("ActiveVariants", &ActiveVariants)
        .StaticProperty("AssetBundleManifestObject", &Manifest);
}

bool AssetBundles::Initialize() {
    const std::optional<std::string> platform = Utility::GetPlatformName();
    if (!platform) throw Error("there is no bundle folder for this platform");
    Registry& state = State();
    // Set before the manifest bundle is loaded, because opening it goes through GetBundlePath,
    // which reads this. The closing slash is needed, as the bundle name is appended directly.
    state.m_BaseDownloadingURL =
        Application::StreamingAssetsPath() + "/" + Utility::AssetBundlesOutputPath + "/" + *platform + "/";
    // Unheld requests would otherwise be found by name and reused, with bundles opened from
    // wherever they lay before.
    ClearInvalidBundles();
    // The manifest's bundle is named after the platform. Passing true skips the variant remapping
    // and the dependencies, both of which need the manifest that is about to be read.
    const Ref<AssetBundleLoadRequest> request = Load(*platform, true);
    if (!request || request->error) return false;
    if (request->refCount > 1) Log(LogType::Error, "request.refCount > 1");
    state.m_AssetBundleManifest = request->LoadAsset<AssetBundleManifest>(ManifestAssetName);
    state.manifestRequest = request;
    return state.m_AssetBundleManifest != nullptr;
}

Ref<AssetBundleLoadRequest> AssetBundles::Load(const std::string& assetBundleName, bool isLoadingAssetBundleManifest) {
    if (isLoadingAssetBundleManifest) return LoadInternal(assetBundleName, false, false);
    // The request is registered under the remapped name, and Unload looks names up as given. A
    // caller that asked for "hero" and got "hero.hd" therefore has to unload by the request's
    // assetBundleName.
    return LoadInternal(RemapVariantName(assetBundleName), true, false);
}

// Refuses to run before the manifest is read, where Load would go on without dependencies. The
// name is used as given, with no variant chosen for it.
Ref<AssetBundleLoadRequest> AssetBundles::LoadAsync(const std::string& assetBundleName,
                                                    bool isLoadingAssetBundleManifest) {
    if (!State().m_AssetBundleManifest && !isLoadingAssetBundleManifest) {
        Log(LogType::Error, "Please initialize AssetBundleManifest by calling AssetBundles.Initialize()");
        return nullptr;
    }
    return LoadInternal(assetBundleName, !isLoadingAssetBundleManifest, true);
}

// Gives the one request for the name with its count raised by one. The mode matters only when the
// request is made: a later synchronous load of a bundle being opened asynchronously gets the same
// async request, whose assetBundle() finishes the open.
Ref<AssetBundleLoadRequest> AssetBundles::LoadInternal(const std::string& assetBundleName, bool loadDependencies,
                                                       bool asyncRequest) {
    if (assetBundleName.empty()) {
        Console::LogError("Invalide, ");
        return nullptr;
    }
    Registry& state = State();
    Ref<AssetBundleLoadRequest> request = state.requests.Get(assetBundleName);
    if (!request) {
        request = asyncRequest ? New<AsyncAssetBundleLoadRequest>(assetBundleName)
                               : New<AssetBundleLoadRequest>(assetBundleName);
        state.requests[assetBundleName] = request;
        request->Init();
    }
    // A bundle first opened as another's dependency counts its own at its first load for itself.
    if (loadDependencies && !request->dependenciesLoaded) LoadDependencies(*request, asyncRequest);
    // A failed open is counted too, so each load that gave a request needs its own unload.
    request->Load();
    return request;
}

// Before the manifest is read a bundle's dependencies are unknown: they are counted at its first load after that.
void AssetBundles::LoadDependencies(AssetBundleLoadRequest& request, bool asyncRequest) {
    const Ref<AssetBundleManifest> manifest = State().m_AssetBundleManifest;
    if (!manifest) return;
    // Marks the dependencies as counted once, however often the bundle is loaded. If A needs B,
    // loading A twice gives A 2 and B 1; two unloads bring A to 0, and releasing A then takes B to
    // 0.
    request.dependenciesLoaded = true;
    for (const std::string& dependency : manifest->GetAllDependencies(request.assetBundleName)) {
        // Dependencies are loaded without their own, so bundles that need one another cannot
        // recurse, and the manifest's list has to name the indirect ones as well. A null result is
        // left out because UnloadDependencies uses each entry unchecked.
        if (Ref<AssetBundleLoadRequest> loaded = LoadInternal(dependency, false, asyncRequest))
            request.Dependencies.push_back(std::move(loaded));
    }
}

// Ignores a name that has no request. A bundle at 0 stays open and registered until a walk reaches
// it, so a load before then takes it up again without opening the file.
void AssetBundles::Unload(const std::string& assetBundleName) {
    Registry& state = State();
    const Ref<AssetBundleLoadRequest> request = state.requests.Get(assetBundleName);
    if (!request) return;
    request->Unload();
    if (request->refCount == 0) state.bDirty = true;
}

// No value means that the manifest has not been read; a bundle without dependencies gives an empty
// list instead.
std::optional<std::vector<std::string>> AssetBundles::GetAllDependencies(const std::string& assetBundleName) {
    const Ref<AssetBundleManifest>& manifest = State().m_AssetBundleManifest;
    if (!manifest) return std::nullopt;
    return manifest->GetAllDependencies(assetBundleName);
}

// Asked only when a request opens its file, so a bundle newly put in the update folder takes
// effect once its old request is gone. The overrides of the base URL play no part here.
std::string AssetBundles::GetBundlePath(const std::string& bundleName) {
    const std::string updated = Zelkin::LuaLoader::UpdateFolder() + bundleName;
    return IsFile(updated) ? updated : State().m_BaseDownloadingURL + bundleName;
}

// Picks, among the bundles with the same base name, the one whose variant stands earliest in the
// active list. With "hd", "sd" active and "hero.sd", "hero.hd" in the manifest, "hero" ranks them
// 1 and 0 and gives "hero.hd"; so does "hero.sd". With neither active, the first listed,
// "hero.sd", is taken with a warning. A name that has no variants comes back unchanged.
std::string AssetBundles::RemapVariantName(const std::string& assetBundleName) {
    const Ref<AssetBundleManifest>& manifest = State().m_AssetBundleManifest;
    if (!manifest) return assetBundleName;
    const std::vector<std::string>& active = State().m_ActiveVariants;
    const std::string_view base = BaseOf(assetBundleName);
    const std::string* best = nullptr;
    // The rank that an inactive variant gets, since find then returns the end. The strict
    // comparison below thus never picks one, and on a tie keeps the candidate listed first.
    size_t bestRank = active.size();
    const std::string* first = nullptr;
    for (const std::string& candidate : manifest->variants) {
        if (BaseOf(candidate) != base) continue;
        if (!first) first = &candidate;
        const size_t dot = candidate.find('.');
        // Cut through a string_view of the candidate, because substr on the string itself would
        // make a temporary that the view outlives.
        const std::string_view variant =
            dot == std::string::npos ? std::string_view() : std::string_view(candidate).substr(dot + 1);
        const size_t rank = std::ranges::find(active, variant) - active.begin();
        if (rank < bestRank) {
            bestRank = rank;
            best = &candidate;
        }
    }
    if (!first) return assetBundleName;
    if (best) return *best;
    Log(LogType::Warning,
        "Ambigious asset bundle variant chosen because there was no matching active variant: " + *first);
    return *first;
}

// Frees one bundle per call, which spreads the cost over calls. If A alone holds B, the first call
// frees A and lowers B to 0, the second frees B, and the third finds nothing and leaves the flag
// down.
void AssetBundles::UpdateRequests() {
    Registry& state = State();
    if (!state.bDirty) return;
    state.bDirty = false;
    for (const auto& [name, request] : state.requests) {
        if (!request->isDone() || request->refCount > 0) continue;
        // The reference and the name are copied because erasing destroys the map entry that both
        // loop variables refer to.
        const Ref<AssetBundleLoadRequest> released = request;
        const std::string releasedName = name;
        released->Dispose();
        UnloadDependencies(*released);
        state.requests.erase(releasedName);
        // Raised again because the dependencies were lowered through their requests, which do not
        // touch the flag. The walk must stop here, as the map has just changed under it.
        state.bDirty = true;
        return;
    }
}

void AssetBundles::UnloadDependencies(AssetBundleLoadRequest& request) {
    for (const Ref<AssetBundleLoadRequest>& dependency : request.Dependencies) dependency->Unload();
    // Emptied so that a second call cannot lower the same counts again.
    request.Dependencies.clear();
}

// Walks again while a walk freed something, as a bundle can come before a dependency that it alone held.
void AssetBundles::ClearInvalidBundles() {
    Registry& state = State();
    std::vector<std::string> removed;
    do {
        removed.clear();
        for (const auto& [name, request] : state.requests) {
            if (request->refCount > 0) continue;
            request->Dispose();
            UnloadDependencies(*request);
            // Only noted here: erasing within the loop would change the map while it is being
            // walked.
            removed.push_back(name);
        }
        for (const std::string& name : removed) state.requests.erase(name);
    } while (!removed.empty());
    // Taken out of the registry first, so a later clearing does not dispose of the same request
    // again.
    if (const Ref<AssetBundleLoadRequest> manifest = std::exchange(state.manifestRequest, nullptr)) {
        manifest->Dispose();
        UnloadDependencies(*manifest);
    }
}

std::string AssetBundles::GetAssetBundleBaseDownloadingURL(const std::string& bundleName) {
    // Walks a copy, so an override may add or remove overrides while it is being asked. The first
    // to give a value wins, and the base URL serves when none does.
    for (const auto& [id, function] : std::vector(State().overrideBaseDownloadingURL)) {
        if (std::optional<std::string> location = function(bundleName)) return std::move(*location);
    }
    return State().m_BaseDownloadingURL;
}

int AssetBundles::AddOverrideBaseDownloadingURL(Override function) {
    Registry& state = State();
    state.overrideBaseDownloadingURL.emplace_back(++state.nextOverride, std::move(function));
    return state.nextOverride;
}

void AssetBundles::RemoveOverrideBaseDownloadingURL(int id) {
    std::erase_if(State().overrideBaseDownloadingURL, [&](const auto& entry) { return entry.first == id; });
}

AssetBundles::LogMode AssetBundles::logMode() {
    return State().m_LogMode;
}

void AssetBundles::SetLogMode(LogMode mode) {
    State().m_LogMode = mode;
}

const std::string& AssetBundles::BaseDownloadingURL() {
    return State().m_BaseDownloadingURL;
}

void AssetBundles::SetBaseDownloadingURL(std::string url) {
    State().m_BaseDownloadingURL = std::move(url);
}

// Gives the list itself for callers to edit. Its order is the order of preference in
// RemapVariantName.
std::vector<std::string>& AssetBundles::ActiveVariants() {
    return State().m_ActiveVariants;
}

const Ref<AssetBundleManifest>& AssetBundles::Manifest() {
    return State().m_AssetBundleManifest;
}

const AssetBundles::Requests& AssetBundles::AllRequests() {
    return State().requests;
}

void AssetBundles::Log(LogType logType, const std::string& text) {
    const std::string line = "[AssetBundles] " + text;
    // Errors are printed in both modes; JustErrors silences warnings and plain messages.
    if (logType == LogType::Error) return Console::LogError(line);
    if (State().m_LogMode != LogMode::All) return;
    if (logType == LogType::Warning) return Console::LogWarning(line);
    Console::Log(line);
}

}  // namespace Pelgra
