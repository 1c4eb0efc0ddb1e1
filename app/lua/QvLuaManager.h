// The host of the game's scripts: it owns their Lua state, runs "main.lua", and sends the application's events to the
// game table that the scripts bind.
#pragma once

#include "app/lua/QvLuaInvokeUtil.h"
#include "app/lua/QvLuaLoader.h"
#include "app/shell/QvBaseManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/script/LuaLooper.h"

namespace Morvane {

class QvLuaManager final : public QvBaseManager {
public:
    static void Describe(Class<QvLuaManager>& type);

    QvLuaManager() { gInstance = this; }

    // Makes the state, with its libraries and the scripting interface; runs no script.
    void Initialize() override;
    void OnUpdate(float) override {}
    // Sends "ShutDown" first. An error in that handler ends the disposal.
    void OnDispose() override;

    bool DoStart();
    void DoFile(const std::string& filename) { mLuaState->DoFile(filename); }
    void LuaGC();
    // Calls a global function with the array as its one argument. Empty, with a log line, when there is no such
    // function.
    Array<Value> CallFunction(const std::string& funcName, const Array<Value>& args);

    // Releases the table bound before; an empty one unbinds.
    static void BindLua_LGameInterface(const LuaTable& luaTable);
    // Calls gameTable:methodName(arguments...), if a table is bound and has that function. A script error reaches the
    // caller.
    template <class... A>
    void CallMethodForGame(std::string_view methodName, const A&... arguments) {
        if (const LuaTable table = mGameLuaTable) table.CallMethod(methodName, arguments...);
    }
    // The same through the instance, and nothing without one.
    template <class... A>
    static void SendGameEvent(std::string_view methodName, const A&... arguments) {
        if (const Ref<QvLuaManager> manager = gInstance) manager->CallMethodForGame(methodName, arguments...);
    }
    void OnOrvidSceneLoaded(Scene& scene, LoadSceneMode mode) { CallMethodForGame("OrvidOnSceneLoaded", scene, mode); }

    // The loader's cache of script bundles.
    void SetKeepBundle(bool bKeep);
    void ClearAllBundle(bool bUnloadAllObjects);
    void ReloadLuaBundle(const std::string& bundleName, const QvLuaLoader::ReloadCallback& csFunc);
    Array<std::string> GetAllLuaPathInBundle(const std::string& bundleName);
    int GetLuaBundleCount() const;

    // Empty before Initialize and after OnDispose.
    const Ref<Varnu::LuaState>& State() const { return mLuaState; }
    bool HasRunMain() const { return hasRunMain; }

    static inline Ref<QvLuaManager> gInstance;
    static inline Array<std::string> EmptyStringArray = NewArray<std::string>();
    static inline LuaTable mGameLuaTable;

private:
    void InitLuaPath();

    Ref<QvLuaLoader> mLuaLoader;
    Ref<Varnu::LuaState> mLuaState;
    Handle<Varnu::LuaLooper> mLuaLooper;
    bool hasRunMain = false;
};

}  // namespace Morvane
