// The entry component of the second framework, and its only door into Lua. When it wakes it builds its own Lua state
// with the program's classes, runs "Main.lua" and the start-up globals, and starts the network manager; from then on
// the framework's code calls the scripts by global name through it. It shuts all of that down when the application
// quits or the component goes.
//
// C++ code of the framework reaches the state through Instance()->State(). A Lua function that a script hands over
// arrives as a Varnu::LuaFunction: hold it, call it with Call(arguments...), and let it go with Dispose(). It tests
// false once it is released or the state has closed.
#pragma once

#include "platform/base/Vector.h"
#include "platform/script/LuaClient.h"
#include "second/Platform.h"

namespace Zelkin {

using Varnu::LuaFunction;

class Main final : public Varnu::LuaClient {
public:
    static void Describe(Class<Main>& type);

    // The last Main that woke; null before.
    static Main* Instance() { return instance.Get(); }

    // Calls the global function of that name, which may be dotted ("Network.OnSocket"), with the elements as its
    // arguments. Nothing when there is no state or no such function; a script error reaches the caller.
    void CallFunction(const std::string& funcName, const Array<Value>& args);
    // The same from C++, with the arguments as they are.
    template <class... A>
    void Call(const std::string& funcName, const A&... arguments) {
        if (const LuaFunction function = FindFunction(funcName)) function.Call(arguments...);
    }

    void StartLogo();
    void ShowLoginViewAfterMovie();
    void CallLuaMain();
    void ShowTouchClickEffect(Vector2 position);
    LuaFunction GetButtonClickFunc();
    void LuaGC();

    // True once start-up has finished.
    bool inited = false;
    LuaFunction mTouchEffectFunc;
    LuaFunction mButtonClickFunc;

private:
    static inline Handle<Main> instance;

    void Awake() override;
    void Update() override;
    void InitLoader() override;
    void LoadLuaFiles() override;
    void OpenLibs() override;
    void StartMain() override;
    void Destroy() override;

    // Empty, with a warning, when there is none.
    LuaFunction FindFunction(const std::string& funcName);
    // Calls a function that the scripts must define, and lets it go.
    void CallRequired(const std::string& funcName);
    void CallOnce(const std::string& funcName);
};

}  // namespace Zelkin
