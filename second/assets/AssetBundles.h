// The asset loader's bundles: where each bundle file lies (the update folder first, then the packaged platform folder),
// the engine's dependency manifest of all bundles, and one counted load request for each bundle with those it needs.
//
// A request stays, with its bundle open, until ClearInvalidBundles finds its count at 0 or below. Requests are kept in
// the order of their making, a bundle before the dependencies it brought, so that one clearing frees both.
#pragma once

#include <functional>

#include "core/OrderedMap.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "second/Platform.h"

namespace Pelgra {

class AssetBundleLoadRequest : public Entity {
public:
    static void Describe(Class<AssetBundleLoadRequest>& type);

    explicit AssetBundleLoadRequest(std::string name) : assetBundleName(std::move(name)) {}

    virtual bool isDone() { return true; }
    // Logs the error, and gives none, when the bundle could not be opened.
    virtual Ref<AssetBundle> assetBundle();

    void Init() { OnInit(); }
    void Dispose() { OnDispose(); }
    void Load();
    // Never below 0.
    void Unload();

    // None when the bundle could not be opened.
    Ref<Object> LoadAsset(const std::string& assetName, const ClassInfo& assetType);
    Ref<AssetBundleRequest> LoadAssetAsync(const std::string& assetName, const ClassInfo& assetType);
    template <std::derived_from<Object> T>
    Ref<T> LoadAsset(const std::string& assetName) {
        return LoadAsset(assetName, ClassOf<T>()).template As<T>();
    }

    bool HasError() const { return error.has_value(); }

    std::string assetBundleName;
    int refCount = 0;
    std::optional<std::string> error;
    std::vector<Ref<AssetBundleLoadRequest>> Dependencies;
    // Whether the dependencies have been counted for a load of the bundle itself.
    bool dependenciesLoaded = false;

protected:
    virtual void OnInit();
    virtual void OnDispose();
    void Log(const std::string& msg) const;
    void LogError(const std::string& msg) const;

    Ref<AssetBundle> bundle;
};

class AsyncAssetBundleLoadRequest final : public AssetBundleLoadRequest {
public:
    static void Describe(Class<AsyncAssetBundleLoadRequest>& type);

    using AssetBundleLoadRequest::AssetBundleLoadRequest;

    bool isDone() override;
    // Finishes an open in flight first.
    Ref<AssetBundle> assetBundle() override;

    // The steps of a task that waits for it.
    bool MoveNext() { return !isDone(); }
    Ref<AssetBundle> Current() { return assetBundle(); }
    void Reset() {}

protected:
    void OnInit() override;
    void OnDispose() override;

private:
    // An open that has ended without a bundle.
    void NoteFailure();

    Ref<AssetBundleOpenRequest> operation;
};

class AssetBundles {
public:
    enum class LogMode { All = 0, JustErrors = 1 };
    enum class LogType { Info = 0, Warning = 1, Error = 2 };
    using Override = std::function<std::optional<std::string>(const std::string& bundleName)>;
    using Requests = Morvane::OrderedMap<std::string, Ref<AssetBundleLoadRequest>>;

    static void Describe(Class<AssetBundles>& type);

    // Throws when the platform has no bundle folder.
    static bool Initialize();
    static Ref<AssetBundleLoadRequest> Load(const std::string& assetBundleName,
                                            bool isLoadingAssetBundleManifest = false);
    static Ref<AssetBundleLoadRequest> LoadAsync(const std::string& assetBundleName,
                                                 bool isLoadingAssetBundleManifest = false);
    static Ref<AssetBundleLoadRequest> LoadInternal(const std::string& assetBundleName, bool loadDependencies,
                                                    bool asyncRequest);
    static void Unload(const std::string& assetBundleName);
    static std::optional<std::vector<std::string>> GetAllDependencies(const std::string& assetBundleName);
    static std::string GetBundlePath(const std::string& bundleName);
    static std::string RemapVariantName(const std::string& assetBundleName);
    // Releases at most one unheld bundle. Nothing runs it of itself.
    static void UpdateRequests();
    static void ClearInvalidBundles();

    static std::string GetAssetBundleBaseDownloadingURL(const std::string& bundleName);
    static bool UsesExternalBundleVariantResolutionMechanism(const std::string&) { return false; }
    // The overrides are asked in the order of their adding; removal is by the id that adding gives.
    static int AddOverrideBaseDownloadingURL(Override function);
    static void RemoveOverrideBaseDownloadingURL(int id);

    static LogMode logMode();
    static void SetLogMode(LogMode mode);
    static const std::string& BaseDownloadingURL();
    static void SetBaseDownloadingURL(std::string url);
    static std::vector<std::string>& ActiveVariants();
    static const Ref<AssetBundleManifest>& Manifest();
    static const Requests& AllRequests();

    static void Log(LogType logType, const std::string& text);

private:
    static void UnloadDependencies(AssetBundleLoadRequest& request);
    static void LoadDependencies(AssetBundleLoadRequest& request, bool asyncRequest);
};

}  // namespace Pelgra
