// Clearing bundles, and collecting what they leave behind.
#include "resource/QvResourceManager.h"
#include "app/lua/QvLuaManager.h"
#include "platform/assets/Resources.h"

namespace Morvane {

// False means that there is no such record or that the bundle is still loading. True only says
// that a clear was asked for, as the record may stay.
bool QvResourceManager::ClearBundle(QvResClearMode clearMode, const std::string& bundleName, bool bUnloadAllObject) {
    const Ref<QvResource> res = FindRecord(bundleName);
    if (!res || IsInLoaderList(bundleName)) return false;
    // Where the clear is refused, this lets the bundle go with its last parent.
    res->SetMainRes(false);
    res->ClearCheckResource(clearMode, bUnloadAllObject, "[DelBundle] [Parent]");
    return true;
}

void QvResourceManager::ClearBundleUnDepend(QvResClearMode clearMode, bool bUnloadAllObject) {
    for (const Ref<QvResource>& res : AllRecords()) {
        // Clearing one record can take others of this list out of the table, so each is looked up
        // again by name before it is touched.
        if (FindRecord(res->GetBundleName()) == res && res->IsResNoParent()) {
            res->ClearCheckResource(clearMode, bUnloadAllObject, "[Clear UnDepend]");
        }
    }
}

int QvResourceManager::ClearBundlesGroup(QvResClearMode clearMode, const std::string& resourceTag,
                                         bool bUnloadAllObject) {
    // Walks a copy, since a clear may change the table of groups. An empty tag matches every
    // group, and the pass counts are dropped.
    for (const Ref<QvResourceGroup>& group : std::vector(mResLoadedByGroup.GetValueList())) {
        if (resourceTag.empty() || group->GetResTag() == resourceTag)
            group->ClearCheckGroup(clearMode, bUnloadAllObject);
    }
    return 0;
}

void QvResourceManager::ClearAllBundle(bool bUnloadAllObject) {
    mPreloadBundleNameList.clear();
    // Loads are cancelled first, so that no waiting task adds a record after the list below is
    // taken.
    CancelLoads(bUnloadAllObject);
    const std::vector<Ref<QvResource>> records = AllRecords();
    for (const Ref<QvResource>& res : records) {
        res->SetMainRes(false);
        res->SetResTag(QvResTag::RES_TAG_NONE);
        res->SetClearUnloadAllObject(bUnloadAllObject);
    }
    // Called directly, whatever the count says, and only after all records have lost their mark
    // and tag. The list holds each record until the loop is over.
    for (const Ref<QvResource>& res : records) res->CCOnDestroy(static_cast<int>(QvResClearMode::ForceClear), {});
    ForgetTable();
    ForgetManifest();
    LoadResManifest();
}

void QvResourceManager::ClearResourcesUnused(const LuaFunction& luaFunc) {
    // Stays set until the sweep is over and the script has been answered.
    mIsClearResourcesUnused = true;
    StartCoroutine(CoClearResourcesUnused(luaFunc));
}

// The function is taken by value because the task outlives the call that started it.
Task QvResourceManager::CoClearResourcesUnused(LuaFunction luaFunc) {
    while (GetResLoaderCount() + GetDependLoaderCount() > 0) co_await mWaitForFrame;
    const Ref<AsyncOperation> sweep = Resources::UnloadUnusedAssets();
    co_await sweep;
    co_await mWaitForFrame;
    QvLuaInvokeUtil::InvokeFunc(true, luaFunc, true);
    mIsClearResourcesUnused = false;
}

void QvResourceManager::ClearGC(bool bOnceGC, const LuaFunction& luaFunc) {
    if (bOnceGC) return Collect(luaFunc);
    StartCoroutine(CoClearGC(luaFunc));
}

Task QvResourceManager::CoClearGC(LuaFunction luaFunc) {
    co_await Wait::NextFrame();
    Collect(luaFunc);
}

// Outside Lua everything is freed by count and nothing has a finaliser, so one collection does all that two could.
void QvResourceManager::Collect(const LuaFunction& luaFunc) {
    ClearLuaGC();
    Resources::CollectGarbage();
    QvLuaInvokeUtil::InvokeFunc(true, luaFunc, true);
}

void QvResourceManager::ClearLuaGC() {
    if (const Ref<QvLuaManager> lua = QvLuaManager::gInstance) lua->LuaGC();
}

void QvResourceManager::SetAutoGC(bool bAuto, int iGCNum) {
    mIsAutoGC = bAuto;
    mAutoGCNumOnce = iGCNum;
}

}  // namespace Morvane
