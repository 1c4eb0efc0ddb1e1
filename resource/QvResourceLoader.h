// One request that waits for a bundle: of a script or the host for an asset, or of another bundle's load.
#pragma once

#include "platform/script/LuaReference.h"
#include "resource/QvResource.h"

namespace Morvane {

class QvResourceLoader final : public QvCCRef {
public:
    using ResLoaderCallback = Callback<void(Object* uObj)>;
    using ResDependLoaderCallback = Callback<void(QvResource* res, bool bLoaded, const std::string& bundleName)>;
    // 1: reloaded, 0: it was not loaded, -1: failed.
    using ResReloadCallback = Callback<void(int ret, const std::string& bundleName)>;

    // What a result function gets first.
    static constexpr double Succeeded = 1.0, Failed = -1.0;

    // What is asked for, and who gets the answer.
    struct Request {
        const ClassInfo* kind = nullptr;
        std::string bundlePath, assetPath;
        // Gets 1.0 or -1.0, the asset, the bundle path's title and the bundle name.
        Varnu::LuaFunction luaFunc;
        // Gets the progress of the dependencies, which stays below 1.
        Varnu::LuaFunction luaFuncExtra;
        ResLoaderCallback loaderCallback;
    };

    QvResourceLoader(std::string bundleName, Request request, ResDependLoaderCallback dependFunc = {});

    // Answers and then releases both functions.
    static void DoLuaCallBack(bool bOK, const std::string& bundlePath, const std::string& bundleName,
                              const Varnu::LuaFunction& luaFunc, const Varnu::LuaFunction& luaFuncExtra,
                              Object* assetObj);
    // The last section of the path, without its extension.
    static std::string TitleOf(std::string_view bundlePath);

    // Nobody waits for an asset.
    bool IsDependLoader() const { return !mLuaFunc && !mLoaderCallback; }
    void LuaCallBack(bool bOK, Object* assetObj) const;
    void DoLoaderCallback(Object* uObj) const { mLoaderCallback(uObj); }
    void DoDependCallback(QvResource* res, bool bLoaded) const { mDependCallback(res, bLoaded, mBundleName); }

    void DoLoaderAddRef() { CCAddRef(); }
    void DoLoaderRelease();
    void CCOnDestroy(int ret, const std::string& reason) override;

    // The first loader of a queue holds the bundle while it opens, so that releasing the loader gives the bundle up.
    void SetLoadingAssetBundle(Ref<QvAssetBundle> bundle) { mCCAssetBundle = std::move(bundle); }
    const ClassInfo& GetAssetKind() const { return Require(mAssetKind); }
    const Varnu::LuaFunction& GetLuaFunc() const { return mLuaFunc; }
    const std::string& GetAssetPath() const { return mAssetPath; }
    const std::string& GetBundlePath() const { return mBundlePath; }
    const std::string& GetBundleName() const { return mBundleName; }

private:
    Ref<QvAssetBundle> mCCAssetBundle;
    std::string mBundleName, mBundlePath, mAssetPath;
    Varnu::LuaFunction mLuaFunc, mLuaFuncExtra;
    ResLoaderCallback mLoaderCallback;
    ResDependLoaderCallback mDependCallback;
    const ClassInfo* mAssetKind;
};

}  // namespace Morvane
