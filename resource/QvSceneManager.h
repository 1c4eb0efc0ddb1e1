// Loads scenes one at a time, unloads them, and tells the scripts of each scene that has loaded. Its tasks run on the
// entry component.
#pragma once

#include "app/shell/QvBaseManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/script/LuaReference.h"

namespace Morvane {

class QvSceneManager final : public QvBaseManager {
public:
    static void Describe(Class<QvSceneManager>& type);

    QvSceneManager() { Instance = this; }

    void Initialize() override;
    void OnUpdate(float) override {}
    void OnDispose() override;

    // These two give the new count.
    static int AddLoadSceneRef();
    static int DelLoadSceneRef();
    static int GetLoadSceneRef() { return LoadSceneRef; }
    static bool IsSceneInBuildList(const std::string& sceneName);

    // Refused with an error while a load is pending.
    static void LoadScene(const std::string& sceneName, LoadSceneMode loadMode);
    // Begins in the next frame, or once no other load is pending.
    static void LoadSceneAsync(const std::string& sceneName, LoadSceneMode loadMode);
    void DoLoadSceneAsync(const std::string& sceneName, LoadSceneMode loadMode);
    // The function gets false when IsSceneUnloading is set or the scene is not loaded.
    static void UnLoadSceneAsync(const std::string& sceneName, const Varnu::LuaFunction& luaFunc);
    void DoUnLoadSceneAsync(const std::string& sceneName, const Varnu::LuaFunction& luaFunc);

    static inline Ref<QvSceneManager> Instance;
    // The loads that have started and not yet been reported.
    static inline int LoadSceneRef = 0;
    // Set by an unload. Only the scripts clear it.
    static inline bool IsSceneUnloading = false;

private:
    Task CoLoadScene(std::string sceneName, LoadSceneMode loadMode);
    Task CoUnloadScene(std::string sceneName, Varnu::LuaFunction luaFunc);
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);

    Ref<SceneLoadRequest> mSceneLoadAsnyc;
};

}  // namespace Morvane
