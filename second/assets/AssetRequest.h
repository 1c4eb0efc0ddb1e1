// The asset manager's counted requests, one for each project path: synchronous and asynchronous loads of an asset from
// its bundle, and scene loads. A task waits for one by polling isDone.
#pragma once

#include "platform/assets/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "second/assets/AssetBundles.h"

namespace Pelgra {

class AssetRequest : public Entity {
public:
    static void Describe(Class<AssetRequest>& type);

    AssetRequest(std::string path, const ClassInfo& type) : assetPath(std::move(path)), assetType(&type) {}

    // The steps of a task that waits for it.
    bool MoveNext() { return !isDone(); }
    Ref<Object> Current() { return nullptr; }
    void Reset() {}
    virtual bool isDone() { return true; }

    void Init() { OnInit(); }
    void Load() { ++refCount; }
    // The count may go below 0, which is logged.
    void Unload();
    void Dispose();
    // The object holds one count until it lets go or is destroyed.
    void Require(SceneObject& obj);
    void Dequire(SceneObject& obj);
    bool CheckRequire() const { return holders.has_value(); }
    // Lets go of the counts of the objects that have been destroyed.
    void UpdateRequires();

    int refCount = 0;
    std::optional<std::string> assetPath;
    const ClassInfo* assetType;
    Ref<Object> asset;
    // The objects that hold it ("requires" to scripts); absent while empty.
    std::optional<std::vector<Handle<SceneObject>>> holders;

protected:
    virtual void OnInit() {}
    virtual void OnDispose() {}
    void Log(const std::string& msg) const;
};

class AssetBundleAssetRequest : public AssetRequest {
public:
    static void Describe(Class<AssetBundleAssetRequest>& type);

    using AssetRequest::AssetRequest;

    Ref<AssetBundleLoadRequest> request;

protected:
    void OnInit() override;
    void OnDispose() override;
    // From the manifest, logging a path that it does not list.
    std::optional<std::string> BundleName() const;
};

class AsyncAssetBundleAssetRequest final : public AssetBundleAssetRequest {
public:
    static void Describe(Class<AsyncAssetBundleAssetRequest>& type);

    using AssetBundleAssetRequest::AssetBundleAssetRequest;

    // Each poll moves the load on.
    bool isDone() override;

    Ref<AssetBundleRequest> abRequest;
    // 0 waiting for the bundles, 1 loading the asset, 2 finished.
    int loadState = 0;

protected:
    void OnInit() override;
    void OnDispose() override;

private:
    bool AnyBundleFailed() const;
    bool AllBundlesDone() const;
    void StartAssetLoad();
};

class SceneAssetRequest : public AssetRequest {
public:
    static void Describe(Class<SceneAssetRequest>& type);

    // The scene is named by the path's file name, without its extension unless `withExtension`.
    SceneAssetRequest(const std::string& path, bool addtive, bool withExtension = false);

    virtual float progress() { return 1.0f; }

    Ref<AssetBundleLoadRequest> request;
    std::string sceneName;
    std::optional<std::string> assetBundleName;
    LoadSceneMode loadSceneMode;

protected:
    void OnInit() override;
    void OnDispose() override;
    // False when the scene's bundle is listed and cannot be loaded.
    bool LoadBundle();
};

class SceneAssetRequestAsync final : public SceneAssetRequest {
public:
    static void Describe(Class<SceneAssetRequestAsync>& type);

    SceneAssetRequestAsync(const std::string& path, bool addtive) : SceneAssetRequest(path, addtive, true) {}

    bool isDone() override { return !oper || oper->IsDone(); }
    float progress() override { return oper ? oper->Progress() : 1.0f; }

    Ref<SceneLoadRequest> oper;

protected:
    void OnInit() override;
    void OnDispose() override;
};

}  // namespace Pelgra
