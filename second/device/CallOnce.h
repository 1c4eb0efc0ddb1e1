// One-shot answers to scripts: a function serves one answer and is released after it.
#pragma once

#include <utility>

#include "platform/script/LuaReference.h"

namespace Zelkin {

// Takes the function out of its slot before calling it, so that one registered during the call stays.
template <class... A>
void CallOnce(Varnu::LuaFunction& slot, const A&... arguments) {
    Varnu::LuaFunction function = std::exchange(slot, {});
    if (!function) return;
    function.Call(arguments...);
    function.Dispose();
}

}  // namespace Zelkin
