// The asset loader's front: one counted request for each project path, found through the asset manifest and loaded
// from its bundle, synchronously or not; scene loads; and, each frame, the release of the requests nobody holds.
#pragma once

#include "core/OrderedMap.h"
#include "platform/scene/Behaviour.h"
#include "second/assets/AssetRequest.h"

namespace Pelgra {

class AssetManager final : public Behaviour {
public:
    using Requests = Morvane::OrderedMap<std::string, Ref<AssetRequest>>;

    static void Describe(Class<AssetManager>& type);

    // Makes the manager's object when there is none. False when the bundles or the manifest cannot be read.
    static bool Initialize();
    static bool RuntimeInit();
    static AssetManager* Instance();

    // None when the request could not be made, which is logged. Each call takes a count.
    static Ref<AssetRequest> LoadAsset(const std::string& assetPath, const ClassInfo& type);
    static Ref<AssetRequest> LoadAssetAsync(const std::string& assetPath, const ClassInfo& type);
    static Ref<AssetRequest> LoadInteral(const std::string& assetPath, const ClassInfo& type, bool asyncMode);
    // The asset when it is loaded and is a T; the count is taken in every case.
    template <std::derived_from<Object> T>
    static Ref<T> LoadAsset(const std::string& assetPath) {
        const Ref<AssetRequest> request = LoadAsset(assetPath, ClassOf<T>());
        return request && request->isDone() ? request->asset.template As<T>() : nullptr;
    }
    static void UnloadAsset(const std::string& assetPath);
    static Ref<SceneAssetRequest> LoadScene(const std::string& path, bool async, bool addtive);
    static void UnloadScene(const std::string& path) { UnloadAsset(path); }
    static Ref<AssetBundleLoadRequest> LoadAssetBundle(const std::string& name) { return AssetBundles::Load(name); }
    static void UnloadAssetBundle(const std::string& name) { AssetBundles::Unload(name); }
    // "name=count" for each bundle that the path's bundle needs, with the count of those it needs itself.
    static std::vector<std::string> GetAllDependencies(const std::string& assetPath);
    static void RefreshRequest();
    static void UnloadUnusedAssets();
    // Forgets every request without disposing of it.
    static void ClearAssetRequest();
    static const Requests& AllRequests();

    // Gives the first root's map node of a loaded scene its shaders again, and batches it.
    static void OnSceneLoaded(Scene& scene, LoadSceneMode mode);

private:
    static Ref<AssetRequest> CreateRuntimeRequest(const std::string& assetPath, const ClassInfo& type, bool asyncMode);
    void Update() override { RefreshRequest(); }
    Task ReleaseUnused();
};

// The path constants of the art tree.
class Constants {
public:
    static void Describe(Class<Constants>& type);

    static constexpr const char* streamingAssetsPath = "Assets/StreamingAssets/";
    static constexpr const char* assetRootPath = "Assets/Zelkin/Art/";
    static constexpr const char* prefabPath = "Assets/Zelkin/Art/Prefab";
    static constexpr const char* imagePath = "Assets/Zelkin/Art/Image";
    static constexpr const char* materialPath = "Assets/Zelkin/Art/Shader";
    static constexpr const char* jsonPath = "Assets/Zelkin/Art/Demo";
    static std::string LuaPath();
    static void SetLuaPath(std::string path);
};

class AssetPath {
public:
    static void Describe(Class<AssetPath>& type);

    static std::string GetPrefabPath(const std::string& abName, const std::string& assetName);
    static std::optional<std::string> ActualPath(const std::string& assetName);
};

// Lets go of one count of its path when its object is destroyed.
class AssetUnloadOnDestroy final : public Behaviour {
public:
    static void Describe(Class<AssetUnloadOnDestroy>& type);

    std::string assetPath;

private:
    void OnDestroy() override { AssetManager::UnloadAsset(assetPath); }
};

}  // namespace Pelgra
