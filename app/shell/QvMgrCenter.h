// The registry of the managers, the root object and the loopers. It is defined in the assembly, which knows them all.
#pragma once

#include <map>

#include "app/shell/Loopers.h"
#include "app/shell/QvBaseManager.h"

namespace Morvane {

class QvAtlasManager;
class QvAudioManager;
class QvDebugManager;
class QvGameManager;
class QvLuaManager;
class QvMain;
class QvNetworkManager;
class QvResourceManager;
class QvSceneManager;
class QvTouchManager;
class QvWebManager;

class QvMgrCenter {
public:
    static void Describe(Class<QvMgrCenter>& type);

    static bool IsInitOk() { return static_cast<bool>(managerObject); }
    // The entry component of the root object.
    static Handle<QvMain> main();

    static void InitLooper();
    // Creates the managers; the game manager initialises them later.
    static void Initialize();
    static void OnUpdate(float deltaTime);
    static void OnDispose();
    // The new manager is stepped and disposed, but never initialised.
    static void AddDebugManager();

    // Throws when one of that class is registered already.
    template <class T>
    static Ref<T> AddManager() {
        return Add(ClassOf<T>()).template As<T>();
    }
    // By its class's simple name.
    static Ref<QvBaseManager> GetManager(std::string_view managerName);
    template <class T>
    static Ref<T> GetManager() {
        return GetManager(ClassOf<T>().SimpleName()).template As<T>();
    }

    // Visits the managers of those typed slots that are filled, in the order given.
    static void ForEach(std::initializer_list<AnyRef> slots, const std::function<void(QvBaseManager&)>& visit);

    static inline std::string GameName = "Game";
    static inline Handle<SceneObject> managerObject;
    static inline Handle<QvResLooper> ResLooper;
    static inline Handle<QvWebLooper> WebLooper;
    static inline Handle<QvNetLooper> NetLooper;

    // These keep their managers after shutdown too.
    static inline Ref<QvGameManager> GameMgr;
    static inline Ref<QvDebugManager> DebugMgr;
    static inline Ref<QvTouchManager> TouchMgr;
    static inline Ref<QvAudioManager> AudioMgr;
    static inline Ref<QvWebManager> WebMgr;
    static inline Ref<QvAtlasManager> AtlasMgr;
    static inline Ref<QvSceneManager> SceneMgr;
    static inline Ref<QvNetworkManager> NetworkMgr;
    static inline Ref<QvResourceManager> ResourceMgr;
    static inline Ref<QvLuaManager> LuaMgr;

private:
    static Ref<QvBaseManager> Add(const ClassInfo& type);

    static inline Handle<QvMain> cachedMain;
    static inline std::map<std::string, Ref<QvBaseManager>, std::less<>> Managers;
};

}  // namespace Morvane
