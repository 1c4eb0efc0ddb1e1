// The base of a component that owns a Lua state of its own. When it wakes it makes the state, opens the native modules,
// fills it with the program's classes, starts it with a looper for its frame beats and runs the start of its scripts;
// it closes the state when the application quits or the component goes, whichever comes first.
//
// A derived host changes the steps through the virtual members, which run in this order: InitLoader, (the state is
// made) OpenLibs, Bind, LoadLuaFiles, which ends in OnLoadFinished, and that in StartMain. Destroy undoes it all.
#pragma once

#include "platform/assets/SceneManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/LuaLooper.h"

namespace Varnu {

class LuaClient : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<LuaClient>& type);

    // What fills each new state with the program's classes. The program sets it once; it outlives resets.
    using Registration = void (*)(LuaState& state);
    static void SetRegistration(Registration fill);

    // The last client that woke and has not been destroyed since.
    static LuaClient* Instance();

    // Empty before waking and after Destroy.
    const Orvid::Ref<LuaState>& State() const { return luaState; }
    // The reader that this client's state reads its scripts with; empty for the installed one.
    const Orvid::Ref<LuaFileReader>& Loader() const { return loader; }

protected:
    void Awake() override;
    void OnDestroy() override { Destroy(); }
    void OnApplicationQuit() override { Destroy(); }

    // Sets `loader`, when the scripts come from a reader of their own.
    virtual void InitLoader() {}
    virtual void LoadLuaFiles() { OnLoadFinished(); }
    // pb, struct and lpeg, then socket.core.
    virtual void OpenLibs();
    // Calls the global "Main".
    virtual void CallMain();
    // Finds the globals "Main" and "OnLevelWasLoaded", and calls the first.
    virtual void StartMain();
    // The program's classes, and a host for the scripts' tasks.
    virtual void Bind();
    // Starts the state, gives it a looper on this object, and runs StartMain.
    virtual void OnLoadFinished();
    // Only while there is a state: stops following scene loads, calls the global "OnApplicationQuit", releases the
    // functions it holds, destroys the looper and closes the state. It may run more than once.
    virtual void Destroy();
    // Each scene that has loaded.
    virtual void OnSceneLoaded(Orvid::Scene& scene, Orvid::LoadSceneMode mode);

    Orvid::Ref<LuaFileReader> loader;
    Orvid::Ref<LuaState> luaState;
    Orvid::Handle<LuaLooper> looper;
    LuaFunction levelLoaded;

private:
    void Init();

    bool isQuitting = false;
};

}  // namespace Varnu
