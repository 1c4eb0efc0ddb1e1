/*
 * Loads and unloads scenes, with the shared count LoadSceneRef making the loads started here take
 * turns. A direct load is refused unless the count is 0, while an asynchronous one waits in a
 * coroutine until it is. The count goes down again in OnSceneLoaded, or in the loading method
 * itself when no scene came of it. Initialize must therefore run before the first load, or the
 * event that ends a load goes unheard. Unloads don't touch the count and use the flag
 * IsSceneUnloading instead.
 */
#include "resource/QvSceneManager.h"

#include "app/lua/QvLuaManager.h"
#include "core/QvLog.h"
#include "platform/types/Class.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

// Scripts can set the count to anything, so it wraps around.
int Shift(int& count, int step) {
    // Unsigned arithmetic wraps where signed overflow would be undefined. A step of -1 turns into
    // 4294967295, and 3 plus that wraps to 2.
    return count = static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(step));
}

// Scenes are also loaded without being counted.
void CountLoadAsEnded() {
    // Stops at 0, because a count of -1 would block further loads just as 1 does: they wait for
    // exactly 0.
    if (QvSceneManager::GetLoadSceneRef() > 0) QvSceneManager::DelLoadSceneRef();
}

}  // namespace

ORVID_CLASS(QvSceneManager, "Morvane.QvSceneManager");

void QvSceneManager::Describe(Class<QvSceneManager>& type) {
    type.Base<QvBaseManager>()
        .StaticMethod("AddLoadSceneRef", &AddLoadSceneRef)
        .StaticMethod("DelLoadSceneRef", &DelLoadSceneRef)
        .StaticMethod("GetLoadSceneRef", &GetLoadSceneRef)
        .StaticMethod("IsSceneInBuildList", &IsSceneInBuildList)
        .StaticMethod("LoadScene", &LoadScene)
        .StaticMethod("LoadSceneAsync", &LoadSceneAsync)
        .Method("DoLoadSceneAsync", &QvSceneManager::DoLoadSceneAsync)
        .StaticMethod("UnLoadSceneAsync", &UnLoadSceneAsync)
        .Method("DoUnLoadSceneAsync", &QvSceneManager::DoUnLoadSceneAsync)
        .StaticField("Instance", &Instance, Scripted | ReadOnly)
        .StaticField("LoadSceneRef", &LoadSceneRef)
        .StaticField("IsSceneUnloading", &IsSceneUnloading);
}

void QvSceneManager::Initialize() {
    SceneManager::sceneLoaded.Add(*this, [this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void QvSceneManager::OnDispose() {
    mSceneLoadAsnyc = nullptr;
    SceneManager::sceneLoaded.RemoveOwnedBy(*this);
    // Comes last, as this may be the reference that keeps the object alive.
    Instance = nullptr;
}

int QvSceneManager::AddLoadSceneRef() {
    return Shift(LoadSceneRef, 1);
}

int QvSceneManager::DelLoadSceneRef() {
    return Shift(LoadSceneRef, -1);
}

bool QvSceneManager::IsSceneInBuildList(const std::string& sceneName) {
    return std::ranges::count(SceneManager::BuildSceneNames(), sceneName) > 0;
}

void QvSceneManager::LoadScene(const std::string& sceneName, LoadSceneMode loadMode) {
    if (LoadSceneRef != 0) return QvLog::LogError("load scene refused, another load is pending | ", sceneName);
    AddLoadSceneRef();
    if (QvResourceUtil::IsResMode(QvResMode::Editor)) return;
    // A load that failed brings no event, so the count is taken back here. Otherwise it would stay
    // up and later loads would be refused.
    if (!Guarded([&] { SceneManager::LoadSceneNow(sceneName, loadMode); })) CountLoadAsEnded();
}

void QvSceneManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode loadMode) {
    if (Instance) Instance->DoLoadSceneAsync(sceneName, loadMode);
}

void QvSceneManager::DoLoadSceneAsync(const std::string& sceneName, LoadSceneMode loadMode) {
    if (!QvResourceUtil::IsResMode(QvResMode::Editor)) StartCoroutine(CoLoadScene(sceneName, loadMode));
}

Task QvSceneManager::CoLoadScene(std::string sceneName, LoadSceneMode loadMode) {
    // Waits one frame even when the count is 0. Nothing suspends between the last test and the
    // raising of the count, so of two waiting loads one gets through and the other sees 1.
    do co_await Wait::NextFrame();
    while (LoadSceneRef != 0);

    AddLoadSceneRef();
    // The local reference is needed because OnSceneLoaded clears the member while this task still
    // uses the request.
    const Ref<SceneLoadRequest> loading = mSceneLoadAsnyc = SceneManager::LoadSceneAsync(sceneName, loadMode);
    if (!loading) co_return CountLoadAsEnded();
    loading->allowSceneActivation = false;
    while (loading->Progress() < SceneLoadRequest::ReadyProgress) co_await Wait::NextFrame();
    loading->allowSceneActivation = true;
    co_await loading;
    if (!loading->GetScene()) CountLoadAsEnded();
}

void QvSceneManager::OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    mSceneLoadAsnyc = nullptr;
    // Lowered before the scripts are told, so that their handler can start the next load at once.
    CountLoadAsEnded();
    if (const Ref<QvLuaManager> lua = QvLuaManager::gInstance) lua->OnOrvidSceneLoaded(scene, mode);
}

void QvSceneManager::UnLoadSceneAsync(const std::string& sceneName, const LuaFunction& luaFunc) {
    if (const Ref<QvSceneManager> manager = Instance) manager->DoUnLoadSceneAsync(sceneName, luaFunc);
}

void QvSceneManager::DoUnLoadSceneAsync(const std::string& sceneName, const LuaFunction& luaFunc) {
    if (std::exchange(IsSceneUnloading, true)) return QvLuaInvokeUtil::InvokeFunc(true, luaFunc, false);
    StartCoroutine(CoUnloadScene(sceneName, luaFunc));
}

Task QvSceneManager::CoUnloadScene(std::string sceneName, LuaFunction luaFunc) {
    const Ref<AsyncOperation> unloading = SceneManager::UnloadSceneAsync(sceneName);
    // At least one frame ends before the report, even for a scene that was not loaded and gave a
    // null operation.
    do co_await Wait::EndOfFrame();
    while (unloading && !unloading->IsDone());
    QvLuaInvokeUtil::InvokeFunc(true, luaFunc, static_cast<bool>(unloading));
}

}  // namespace Morvane
