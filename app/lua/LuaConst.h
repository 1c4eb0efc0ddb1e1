// The folders and switches of the Lua binding layer. The main framework's host opens its libraries itself and reads
// none of them.
#pragma once

#include <string>

#include "core/AppConst.h"
#include "platform/base/Statics.h"
#include "platform/scene/Application.h"

namespace Morvane {

struct LuaConst {
    // The values are worked out on first use.
    static LuaConst& Get() { return Global<LuaConst>(); }

    std::string luaDir = Application::DataPath() + std::string(AppConst::CodePath_Lua);
    std::string varnuDir = Application::DataPath() + std::string(AppConst::CodePath_Dunmo_Varnu);
    std::string osDir = "Android";
    std::string luaResDir = Application::PersistentDataPath() + "/" + osDir + "/Lua";
    std::string debuggerDir = luaResDir + "/debugger/";
    bool openLuaSocket = true;
    bool openLuaDebugger = false;
};

}  // namespace Morvane
