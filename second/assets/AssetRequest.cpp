#include "second/assets/AssetRequest.h"

#include "platform/assets/AssetLoader.h"
#include "platform/base/Console.h"
#include "platform/types/Class.h"
#include "second/assets/AssetManifest.h"

namespace Pelgra {

ORVID_CLASS(AssetRequest, "Pelgra.AssetRequest");
ORVID_CLASS(AssetBundleAssetRequest, "Pelgra.AssetBundleAssetRequest");
ORVID_CLASS(AsyncAssetBundleAssetRequest, "Pelgra.AsyncAssetBundleAssetRequest");
ORVID_CLASS(SceneAssetRequest, "Pelgra.SceneAssetRequest");
ORVID_CLASS(SceneAssetRequestAsync, "Pelgra.SceneAssetRequestAsync");

void AssetRequest::Describe(Class<AssetRequest>& type) {
    type.Field("refCount", &AssetRequest::refCount)
        .Field("assetPath", &AssetRequest::assetPath)
        .Field("asset", &AssetRequest::asset)
        .Field("requires", &AssetRequest::holders)
        .Property("isDone", &AssetRequest::isDone)
        .Method("MoveNext", &AssetRequest::MoveNext)
        .Property("Current", &AssetRequest::Current)
        .Method("Reset", &AssetRequest::Reset)
        .Method("Load", &AssetRequest::Load)
        .Method("Unload", &AssetRequest::Unload)
        .Method("Require", &AssetRequest::Require)
        .Method("Dequire", &AssetRequest::Dequire)
        .Method("CheckRequire", &AssetRequest::CheckRequire)
        .Method("UpdateRequires", &AssetRequest::UpdateRequires);
}

void AssetRequest::Unload() {
    if (--refCount < 0) Log("refCount < 0");
}

void AssetRequest::Dispose() {
    asset = nullptr;
    OnDispose();
    assetPath = std::nullopt;
}

void AssetRequest::Require(SceneObject& obj) {
    ++refCount;
    if (!holders) holders.emplace();
    holders->emplace_back(&obj);
}

void AssetRequest::Dequire(SceneObject& obj) {
    if (!holders) return;
    const auto found = std::ranges::find(*holders, Handle<SceneObject>(&obj));
    if (found == holders->end()) return;
    holders->erase(found);
    if (holders->empty()) holders.reset();
    Unload();
}

void AssetRequest::UpdateRequires() {
    if (!holders) return;
    const size_t gone = std::erase_if(*holders, [](const Handle<SceneObject>& holder) { return !holder; });
    if (holders->empty()) holders.reset();
    for (size_t i = 0; i < gone; ++i) Unload();
}

void AssetRequest::Log(const std::string& msg) const {
    Console::LogError("[Asset]" + msg);
}

void AssetBundleAssetRequest::Describe(Class<AssetBundleAssetRequest>& type) {
    type.Base<AssetRequest>().Field("request", &AssetBundleAssetRequest::request);
}

std::optional<std::string> AssetBundleAssetRequest::BundleName() const {
    return AssetManifest::Instance().GetAssetBundleName(assetPath.value_or(""));
}

void AssetBundleAssetRequest::OnInit() {
    request = AssetBundles::Load(BundleName().value_or(""));
    if (!request) throw Error("there is no bundle for {}", assetPath.value_or(""));
    asset = request->LoadAsset(std::string(FileNameOf(assetPath.value_or(""))), *assetType);
}

void AssetBundleAssetRequest::OnDispose() {
    if (request) request->Unload();
    request = nullptr;
}

void AsyncAssetBundleAssetRequest::Describe(Class<AsyncAssetBundleAssetRequest>& type) {
    type.Base<AssetBundleAssetRequest>().Field("loadState", &AsyncAssetBundleAssetRequest::loadState);
}

void AsyncAssetBundleAssetRequest::OnInit() {
    request = AssetBundles::LoadAsync(BundleName().value_or(""));
}

// A request without a bundle, for a path that the manifest does not list, is done without an asset.
bool AsyncAssetBundleAssetRequest::isDone() {
    if (!request || AnyBundleFailed() || loadState == 2) return true;
    if (loadState == 1) {
        if (abRequest && !abRequest->IsDone()) return false;
        asset = abRequest ? abRequest->GetAsset() : nullptr;
        loadState = 2;
        return true;
    }
    if (!AllBundlesDone()) return false;
    StartAssetLoad();
    return loadState == 2;
}

bool AsyncAssetBundleAssetRequest::AnyBundleFailed() const {
    const auto failed = [](const Ref<AssetBundleLoadRequest>& bundle) {
        bundle->isDone();
        return bundle->HasError();
    };
    return failed(request) || std::ranges::any_of(request->Dependencies, failed);
}

bool AsyncAssetBundleAssetRequest::AllBundlesDone() const {
    return request->isDone() &&
           std::ranges::all_of(request->Dependencies, [](const auto& bundle) { return bundle->isDone(); });
}

void AsyncAssetBundleAssetRequest::StartAssetLoad() {
    abRequest = request->LoadAssetAsync(std::string(FileNameOf(assetPath.value_or(""))), *assetType);
    loadState = abRequest ? 1 : 2;
}

void AsyncAssetBundleAssetRequest::OnDispose() {
    AssetBundleAssetRequest::OnDispose();
    abRequest = nullptr;
    loadState = 0;
}

void SceneAssetRequest::Describe(Class<SceneAssetRequest>& type) {
    type.Base<AssetRequest>()
        .Property("progress", &SceneAssetRequest::progress)
        .Field("sceneName", &SceneAssetRequest::sceneName)
        .Field("assetBundleName", &SceneAssetRequest::assetBundleName)
        .Field("request", &SceneAssetRequest::request);
}

SceneAssetRequest::SceneAssetRequest(const std::string& path, bool addtive, bool withExtension)
    : AssetRequest(path, ClassOf<Object>()),
      sceneName(withExtension ? FileNameOf(path) : StemOf(path)),
      assetBundleName(AssetManifest::Instance().GetAssetBundleName(path, false)),
      loadSceneMode(addtive ? LoadSceneMode::Additive : LoadSceneMode::Single) {}

bool SceneAssetRequest::LoadBundle() {
    if (!assetBundleName || assetBundleName->empty()) return true;
    request = AssetBundles::Load(*assetBundleName);
    return request != nullptr;
}

void SceneAssetRequest::OnInit() {
    if (LoadBundle()) SceneManager::LoadSceneNow(sceneName, loadSceneMode);
}

// A scene outside the manifest has no bundle request to let go of.
void SceneAssetRequest::OnDispose() {
    if (request) request->Unload();
    if (SceneManager::GetSceneByName(StemOf(sceneName))) SceneManager::UnloadSceneAsync(sceneName);
    request = nullptr;
}

void SceneAssetRequestAsync::Describe(Class<SceneAssetRequestAsync>& type) {
    type.Base<SceneAssetRequest>();
}

void SceneAssetRequestAsync::OnInit() {
    if (LoadBundle()) oper = SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
}

void SceneAssetRequestAsync::OnDispose() {
    SceneAssetRequest::OnDispose();
    oper = nullptr;
}

}  // namespace Pelgra
