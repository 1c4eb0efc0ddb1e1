// How the framework calls a function that a script has handed over. An empty or released function is not called.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Task.h"
#include "platform/script/LuaReference.h"

namespace Morvane {

using Varnu::LuaFunction;
using Varnu::LuaTable;

class QvLuaInvokeUtil {
public:
    // With bDispose the function is released after the call. A script error reaches the caller, and it is then kept.
    template <class... A>
    static void InvokeFunc(bool bDispose, LuaFunction luaFunc, const A&... arguments) {
        if (!luaFunc) return;
        luaFunc.Call(arguments...);
        if (bDispose) luaFunc.Dispose();
    }

    // Calls before it returns too, but as a task: a script error is only logged. Does nothing without a Lua manager.
    template <class... A>
    static void InvokeFuncAsync(bool bDispose, LuaFunction luaFunc, const A&... arguments) {
        Start(CoInvokeFunc(bDispose, std::move(luaFunc), arguments...));
    }

    // An unstarted task whose only step is the call.
    template <class... A>
    static Task CoInvokeFunc(bool bDispose, LuaFunction luaFunc, A... arguments) {
        InvokeFunc(bDispose, std::move(luaFunc), arguments...);
        co_return;
    }

private:
    static void Start(Task task);
};

}  // namespace Morvane
