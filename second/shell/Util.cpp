#include "second/shell/Util.h"

#include "platform/assets/Resources.h"
#include "second/shell/Main.h"

namespace Zelkin {

void Util::CallMethod(const std::string& module, const std::string& function, const Array<Value>& args) {
    if (Main* host = Main::Instance()) host->CallFunction(module + "." + function, args);
}

void Util::ClearMemory() {
    if (Main* host = Main::Instance()) host->LuaGC();
    Resources::CollectGarbage();
}

}  // namespace Zelkin
