// Gives the script loader the resource system's bundles.
#include "app/lua/QvLuaLoader.h"

namespace Morvane {

Ref<ScriptBundle> ScriptBundle::Open(const std::string&) {
    return nullptr;  // Wrap QvAssetBundle::DoLoadBundle(bundleName) here.
}

}  // namespace Morvane
