/*
 * Keeps a bundle request until it is answered, then frees what it held. A queued request is
 * answered through LuaCallBack, which leaves the functions alive, and DoLoaderRelease then gives
 * up the count whose end runs CCOnDestroy. A request that never entered a queue is answered
 * through the static DoLuaCallBack, which needs no loader and ends both functions itself.
 */
#include "resource/QvResourceLoader.h"

#include "app/lua/QvLuaInvokeUtil.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"

namespace Morvane {

QvResourceLoader::QvResourceLoader(std::string bundleName, Request request, ResDependLoaderCallback dependFunc)
    : mBundleName(std::move(bundleName)),
      mBundlePath(std::move(request.bundlePath)),
      mAssetPath(std::move(request.assetPath)),
      mLuaFunc(std::move(request.luaFunc)),
      mLuaFuncExtra(std::move(request.luaFuncExtra)),
      mLoaderCallback(std::move(request.loaderCallback)),
      mDependCallback(std::move(dependFunc)),
      mAssetKind(request.kind) {}

void QvResourceLoader::DoLuaCallBack(bool bOK, const std::string& bundlePath, const std::string& bundleName,
                                     const Varnu::LuaFunction& luaFunc, const Varnu::LuaFunction& luaFuncExtra,
                                     Object* assetObj) {
    QvLuaInvokeUtil::InvokeFunc(true, luaFunc, bOK ? Succeeded : Failed, assetObj, TitleOf(bundlePath), bundleName);
    luaFuncExtra.Dispose();
}

std::string QvResourceLoader::TitleOf(std::string_view bundlePath) {
    // Backslashes are turned first, so that `ui\main.ab` is read as `ui/main.ab` and gives `main`.
    return QvFileUtil::PathGetTitle(QvFileUtil::PathTurnBackslashes(bundlePath));
}

void QvResourceLoader::LuaCallBack(bool bOK, Object* assetObj) const {
    QvLuaInvokeUtil::InvokeFunc(false, mLuaFunc, bOK ? Succeeded : Failed, assetObj, TitleOf(mBundlePath), mBundleName);
}

void QvResourceLoader::DoLoaderRelease() {
    const int count = CCRelease(0, {});
    if (count < 0) QvLog::LogWarning("refCnt = ", count, " loaderName = ", mBundlePath);
}

void QvResourceLoader::CCOnDestroy(int, const std::string&) {
    mBundleName = mBundlePath = mAssetPath = {};
    mLoaderCallback = nullptr;
    mDependCallback = nullptr;
    // There is a bundle here only while it is still opening. The member is emptied before the
    // bundle is destroyed.
    if (const Ref<QvAssetBundle> bundle = std::move(mCCAssetBundle)) bundle->DestroyBundle(true);
    mLuaFunc.Dispose();
    mLuaFuncExtra.Dispose();
}

}  // namespace Morvane
