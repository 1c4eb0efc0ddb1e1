/*
 * Creates the game's managers, holds them in static slots and by class name in Managers, and
 * passes updates and disposal on to them. QvMain sets managerObject first, then calls InitLooper
 * and Initialize, later OnUpdate in each frame, and OnDispose at the end. A slot can be empty, as
 * DebugMgr is on some platforms, and ForEach passes over it. Creating a manager does not
 * initialise it: that is left to the game manager's start-up sequence.
 */
#include "app/shell/QvMgrCenter.h"

#include "app/audio/QvAudioManager.h"
#include "app/lua/QvLuaManager.h"
#include "app/net/QvNetworkManager.h"
#include "app/net/QvWebManager.h"
#include "app/shell/QvDebugManager.h"
#include "app/shell/QvGameManager.h"
#include "app/shell/QvMain.h"
#include "platform/base/Console.h"
#include "platform/scene/Application.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"
#include "resource/QvAtlasManager.h"
#include "resource/QvResourceManager.h"
#include "resource/QvSceneManager.h"
#include "ui/touch/QvTouchManager.h"

namespace Morvane {

ORVID_CLASS(QvMgrCenter, "Morvane.QvMgrCenter");

void QvMgrCenter::Describe(Class<QvMgrCenter>& type) {
    type.Constructor<>()
        .StaticMethod("GetManager", [](std::string_view managerName) { return GetManager(managerName); })
        .StaticMethod("AddDebugManager", &AddDebugManager)
        .StaticMethod("InitLooper", &InitLooper)
        .StaticMethod("Initialize", &Initialize)
        .StaticMethod("OnUpdate", &OnUpdate)
        .StaticMethod("OnDispose", &OnDispose)
        .StaticField("ResLooper", &ResLooper)
        .StaticField("WebLooper", &WebLooper)
        .StaticField("NetLooper", &NetLooper)
        .StaticField("GameName", &GameName)
        .StaticField("managerObject", &managerObject)
        .StaticProperty("IsInitOk", &IsInitOk)
        .StaticProperty("main", &main)
        .StaticField("GameMgr", &GameMgr, Scripted | ReadOnly)
        .StaticField("DebugMgr", &DebugMgr, Scripted | ReadOnly)
        .StaticField("TouchMgr", &TouchMgr, Scripted | ReadOnly)
        .StaticField("AudioMgr", &AudioMgr, Scripted | ReadOnly)
        .StaticField("WebMgr", &WebMgr, Scripted | ReadOnly)
        .StaticField("AtlasMgr", &AtlasMgr, Scripted | ReadOnly)
        .StaticField("SceneMgr", &SceneMgr, Scripted | ReadOnly)
        .StaticField("NetworkMgr", &NetworkMgr, Scripted | ReadOnly)
        .StaticField("ResourceMgr", &ResourceMgr, Scripted | ReadOnly)
        .StaticField("LuaMgr", &LuaMgr, Scripted | ReadOnly)
        .StaticField("cachedMain", &cachedMain, Internal)
        .StaticField("Managers", &Managers, Internal);
}

Handle<QvMain> QvMgrCenter::main() {
    // Looked up on first use and then kept. An empty result is not final: the next call searches
    // again.
    if (!cachedMain) cachedMain = managerObject->GetComponent<QvMain>();
    return cachedMain;
}

void QvMgrCenter::InitLooper() {
    WebLooper = managerObject->AddComponent<QvWebLooper>();
    NetLooper = managerObject->AddComponent<QvNetLooper>();
    ResLooper = managerObject->AddComponent<QvResLooper>();
}

void QvMgrCenter::Initialize() {
    Console::Log("ManagerCenter Initialize--->>>");
    GameMgr = AddManager<QvGameManager>();
    // On other platforms the slot stays empty unless AddDebugManager fills it later.
    if (Application::IsEditor() || Application::Platform() == RuntimePlatform::WindowsPlayer) {
        DebugMgr = AddManager<QvDebugManager>();
    }
    TouchMgr = AddManager<QvTouchManager>();

    AudioMgr = AddManager<QvAudioManager>();

    WebMgr = AddManager<QvWebManager>();

    AtlasMgr = AddManager<QvAtlasManager>();
    SceneMgr = AddManager<QvSceneManager>();

    NetworkMgr = AddManager<QvNetworkManager>();

    ResourceMgr = AddManager<QvResourceManager>();
    LuaMgr = AddManager<QvLuaManager>();
}

void QvMgrCenter::AddDebugManager() {
    // The check makes a repeated call do nothing, where Add would throw for a name already
    // registered.
    if (!DebugMgr) DebugMgr = AddManager<QvDebugManager>();
}

void QvMgrCenter::OnUpdate(float deltaTime) {
    // Just these four are ticked, with the game manager first.
    ForEach({GameMgr, ResourceMgr, NetworkMgr, DebugMgr}, [=](QvBaseManager& manager) { manager.OnUpdate(deltaTime); });
}

void QvMgrCenter::OnDispose() {
    Console::Log("ManagerCenter OnDispose--->>>");
    // Tweens go first, so that none is still running against a manager already disposed.
    Tween::Tweens::KillAll();
    // The exact reverse of the order in Initialize: Lua, created last, goes first, and the game
    // manager goes last.
    ForEach({LuaMgr, ResourceMgr, NetworkMgr, SceneMgr, AtlasMgr, WebMgr, AudioMgr, TouchMgr, DebugMgr, GameMgr},
            &QvBaseManager::OnDispose);
    // Cleared after the loop, so GetManager still finds the others while one is being disposed.
    Managers.clear();
}

void QvMgrCenter::ForEach(std::initializer_list<AnyRef> slots, const std::function<void(QvBaseManager&)>& visit) {
    for (const AnyRef& slot : slots) {
        // The cast is not checked at run time, so callers must pass slots that hold managers.
        if (slot) visit(static_cast<QvBaseManager&>(*slot.GetEntity()));
    }
}

// The name is checked first: a manager's constructor makes it the instance of its class.
Ref<QvBaseManager> QvMgrCenter::Add(const ClassInfo& type) {
    const std::string name(type.SimpleName());
    if (Managers.contains(name)) throw Error("a manager named {} is registered already", name);
    // The right side of an assignment is evaluated first, so a constructor that throws leaves no
    // empty entry under the name.
    return Managers[name] = type.Create().As<QvBaseManager>();
}

Ref<QvBaseManager> QvMgrCenter::GetManager(std::string_view managerName) {
    // Searches without inserting, so an unknown name gives null and leaves the table as it was.
    const auto found = Managers.find(managerName);
    return found == Managers.end() ? nullptr : found->second;
}

}  // namespace Morvane
