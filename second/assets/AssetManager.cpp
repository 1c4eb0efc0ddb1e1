/*
 * Gives out one counted request for each asset or scene path and disposes of those no longer held.
 * Initialize makes the lasting scene object that carries the component, then RuntimeInit readies
 * the bundles and reads the list that maps assets to bundles. Loads raise a request's count and
 * unloads lower it, but nothing is released until RefreshRequest runs. The path helpers at the end
 * build the asset paths that requests are keyed by.
 */
#include "second/assets/AssetManager.h"

#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "second/assets/AssetManifest.h"
#include "second/assets/Utility.h"

namespace Pelgra {
namespace {

struct ManagerState {
    Handle<Component> instance;
    AssetManager::Requests _requests;
    std::vector<std::string> removed;
    Task clear;
    // Empty until SetLuaPath is called; until then LuaPath chooses by the bundle mode.
    std::optional<std::string> luaPath;
};

ManagerState& State() {
    return Global<ManagerState>();
}

}  // namespace

ORVID_CLASS(AssetManager, "Pelgra.AssetManager");
ORVID_CLASS(Constants, "Pelgra.Constants");
ORVID_CLASS(AssetPath, "Pelgra.AssetPath");
ORVID_CLASS(AssetUnloadOnDestroy, "Pelgra.AssetUnloadOnDestroy");

void AssetManager::Describe(Class<AssetManager>& type) {
    type.Base<Behaviour>()
        .StaticMethod("Initialize", &Initialize)
        .StaticMethod("RuntimeInit", &RuntimeInit)
        .StaticMethod("LoadAsset", [](const std::string& path,
                                      const ClassInfo* type) { return LoadInteral(path, TypeOrObject(type), false); })
        .StaticMethod(
            "LoadAssetAsync",
            [](const std::string& path, const ClassInfo* type) { return LoadInteral(path, TypeOrObject(type), true); })
        .StaticMethod("LoadAssetWith", [](const std::string& path, const ClassInfo* type,
                                          bool asyncMode) { return LoadInteral(path, TypeOrObject(type), asyncMode); })
        .StaticMethod("UnloadAsset", &UnloadAsset)
        .StaticMethod("LoadScene", &LoadScene)
        .StaticMethod("UnloadScene", &UnloadScene)
        .StaticMethod("LoadAssetBundle", &LoadAssetBundle)
        .StaticMethod("UnloadAssetBundle", &UnloadAssetBundle)
        .StaticMethod("GetAllDependencies", &GetAllDependencies)
        .StaticMethod("RefreshRequest", &RefreshRequest)
        .StaticMethod("UnloadUnusedAssets", &UnloadUnusedAssets)
        .StaticMethod("ClearAssetRequest", &ClearAssetRequest)
        .StaticMethod("OnSceneLoaded", &OnSceneLoaded);
}

AssetManager* AssetManager::Instance() {
    return dynamic_cast<AssetManager*>(State().instance.Get());
}

// Calling it again keeps the existing object and repeats only the reading of the manifests.
bool AssetManager::Initialize() {
    if (!Instance()) {
        SceneObject& object = SceneObject::Create("AssetManager");
        object.DontDestroyOnLoad();
        State().instance = &object.AddComponent<AssetManager>();
    }
    return RuntimeInit();
}

// The bundle registry comes first, as it sets the folder that the list's bundle is opened from. A
// list bundle that cannot be opened throws; a bundle without the list's text is logged and gives
// false.
bool AssetManager::RuntimeInit() {
    if (!AssetBundles::Initialize()) return false;
    const Ref<AssetBundleLoadRequest> request = AssetBundles::Load(AssetManifest::AssetBundleName);
    if (!request || !request->assetBundle()) throw Error("assetBundle not exist: {}", AssetManifest::AssetBundleName);
    const Ref<TextAsset> manifest = request->LoadAsset<TextAsset>(AssetManifest::AssetName);
    // The count is given back before the result is checked, so both ways out are balanced. The
    // bundle stays open until a registry walk releases it, so the text can still be read below.
    request->Unload();
    if (!manifest) {
        Console::LogError(fmt::format("[Asset]there is no {} in the bundle {}", AssetManifest::AssetName,
                                      AssetManifest::AssetBundleName));
        return false;
    }
    AssetManifest::Instance().Load(manifest->Text());
    // Destroyed only once its text has been loaded into the manifest.
    Object::DestroyImmediate(manifest.Get());
    return true;
}

Ref<AssetRequest> AssetManager::LoadAsset(const std::string& assetPath, const ClassInfo& type) {
    return LoadInteral(assetPath, type, false);
}

Ref<AssetRequest> AssetManager::LoadAssetAsync(const std::string& assetPath, const ClassInfo& type) {
    return LoadInteral(assetPath, type, true);
}

Ref<AssetRequest> AssetManager::CreateRuntimeRequest(const std::string& assetPath, const ClassInfo& type,
                                                     bool asyncMode) {
    if (asyncMode) return New<AsyncAssetBundleAssetRequest>(assetPath, type);
    return New<AssetBundleAssetRequest>(assetPath, type);
}

// Type and mode matter only for the first load of a path; later loads share that request, whatever
// they ask for. A throw while it is made or initialised is logged and gives null, with no count
// taken.
Ref<AssetRequest> AssetManager::LoadInteral(const std::string& assetPath, const ClassInfo& type, bool asyncMode) {
    Requests& requests = State()._requests;
    Ref<AssetRequest> request = requests.Get(assetPath);
    if (!request) {
        try {
            request = CreateRuntimeRequest(assetPath, type, asyncMode);
            requests[assetPath] = request;
            request->Init();
        } catch (const std::exception& error) {
            Console::LogError(error.what());
            return nullptr;
        }
    }
    request->Load();
    return request;
}

// Lowers the count and no more; a path without a request is ignored.
void AssetManager::UnloadAsset(const std::string& assetPath) {
    if (const Ref<AssetRequest> request = State()._requests.Get(assetPath)) request->Unload();
}

// Scenes share the map with assets, keyed by path, and the two flags matter only when the request
// is made. Unlike LoadInteral, it lets a throw from Init reach the caller.
Ref<SceneAssetRequest> AssetManager::LoadScene(const std::string& path, bool async, bool addtive) {
    Requests& requests = State()._requests;
    Ref<AssetRequest> request = requests.Get(path);
    if (!request) {
        // Both arms are converted to the base reference, as the conditional needs one common type.
        request = async ? Ref<AssetRequest>(New<SceneAssetRequestAsync>(path, addtive))
                        : Ref<AssetRequest>(New<SceneAssetRequest>(path, addtive));
        requests[path] = request;
        request->Init();
    }
    request->Load();
    return request.As<SceneAssetRequest>();
}

// Each entry is a dependency and the number of its own: "ui/common=3" is a bundle that needs three
// others. An asset without a bundle, or a manifest not yet read, gives an empty list.
std::vector<std::string> AssetManager::GetAllDependencies(const std::string& assetPath) {
    std::vector<std::string> listed;
    const std::optional<std::string> bundle = AssetManifest::Instance().GetAssetBundleName(assetPath);
    if (!bundle) return listed;
    for (const std::string& dependency :
         AssetBundles::GetAllDependencies(*bundle).value_or(std::vector<std::string>())) {
        const size_t count = AssetBundles::GetAllDependencies(dependency).value_or(std::vector<std::string>()).size();
        listed.push_back(fmt::format("{}={}", dependency, count));
    }
    return listed;
}

void AssetManager::RefreshRequest() {
    ManagerState& state = State();
    for (const auto& [path, request] : state._requests) {
        // Holders are brought up to date before the count is tested, so a request that loses its
        // last one here is released in this same call. One still loading is passed over and looked
        // at again by the next refresh.
        if (request->CheckRequire()) request->UpdateRequires();
        if (request->isDone() && request->refCount <= 0) state.removed.push_back(path);
    }
    // Released after the walk, as erasing would change the map during it. The list is emptied
    // first, and each path is looked up again in case an earlier disposal has removed it.
    for (const std::string& path : std::exchange(state.removed, {})) {
        if (const Ref<AssetRequest> request = state._requests.Get(path)) {
            request->Dispose();
            state._requests.erase(path);
        }
    }
}

// A call made while an earlier one is pending stops that one and starts the wait again. Without a
// manager there is no component to run the coroutine, so nothing happens.
void AssetManager::UnloadUnusedAssets() {
    AssetManager* manager = Instance();
    if (!manager) return;
    ManagerState& state = State();
    if (state.clear) manager->StopCoroutine(state.clear);
    state.clear = manager->StartCoroutine(manager->ReleaseUnused());
}

Task AssetManager::ReleaseUnused() {
    co_await Wait::NextFrame();
    co_await Resources::UnloadUnusedAssets();
    // Forgets the finished coroutine, so the next call has nothing to stop.
    State().clear = {};
}

// Drops the references without disposing of the requests. One that a helper still holds lives on,
// but the next load of its path makes a new request beside it.
void AssetManager::ClearAssetRequest() {
    State()._requests.clear();
}

const AssetManager::Requests& AssetManager::AllRequests() {
    return State()._requests;
}

// The platform's shaders are built in and found by name already, and static batching changes nothing here, so the
// map node needs only to be found.
void AssetManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    for (const Handle<SceneObject>& root : scene.GetRootObjects()) {
        if (root && root->FindChild("MapBaseNode/" + scene.Name())) return;
    }
}

void Constants::Describe(Class<Constants>& type) {
    type.StaticProperty("assetRootPath", [] { return std::string(assetRootPath); })
        .StaticProperty("streamingAssetsPath", [] { return std::string(streamingAssetsPath); })
        .StaticProperty("prefabPath", [] { return std::string(prefabPath); })
        .StaticProperty("imagePath", [] { return std::string(imagePath); })
        .StaticProperty("materialPath", [] { return std::string(materialPath); })
        .StaticProperty("jsonPath", [] { return std::string(jsonPath); })
        .StaticProperty("LuaPath", &LuaPath, &SetLuaPath);
}

// A path that has been set wins over the bundle mode, even when it is empty.
std::string Constants::LuaPath() {
    if (const std::optional<std::string>& set = State().luaPath) return *set;
    return Utility::luaBundleMode ? "Assets/Lua/" : "Assets/StreamingAssets/Lua/";
}

void Constants::SetLuaPath(std::string path) {
    State().luaPath = std::move(path);
}

void AssetPath::Describe(Class<AssetPath>& type) {
    type.StaticMethod("GetPrefabPath", &GetPrefabPath).StaticMethod("ActualPath", &ActualPath);
}

// Underscores in the bundle name become folders: "ui_shop" with "Main" gives "ui/shop/Main.prefab"
// under the prefab path.
std::string AssetPath::GetPrefabPath(const std::string& abName, const std::string& assetName) {
    return fmt::format("{}/{}/{}.prefab", Constants::prefabPath, ReplaceAll(abName, "_", "/"), assetName);
}

// An empty name gives no value rather than the bare root path.
std::optional<std::string> AssetPath::ActualPath(const std::string& assetName) {
    if (assetName.empty()) return std::nullopt;
    return Constants::assetRootPath + assetName;
}

void AssetUnloadOnDestroy::Describe(Class<AssetUnloadOnDestroy>& type) {
    type.Base<Behaviour>().Field("assetPath", &AssetUnloadOnDestroy::assetPath, Stored | Scripted);
}

}  // namespace Pelgra
