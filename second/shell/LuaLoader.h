// Reads the second framework's scripts for its Lua state: from the update folder's "Resources/", where the hot update
// puts newer scripts, and then from the packaged "Lua/" folder.
#pragma once

#include "platform/scene/Component.h"
#include "platform/script/LuaFileReader.h"
#include "second/Platform.h"
#include "second/assets/AssetRequest.h"
#include "second/shell/DeviceBridge.h"

namespace Zelkin {

class LuaLoader final : public Varnu::LuaFileReader {
public:
    static void Describe(Class<LuaLoader>& type);

    // persistent data + "/UpdateData/Resources/"
    static std::string UpdateFolder();
    // streaming assets + "/Lua/"; a "jar:" location on Android.
    static std::string PackagedFolder();

    // What the state reads: nothing when neither folder has the script.
    std::optional<std::string> ReadFile(const std::string& fileName) override;
    // The same, but a missing script is an error that names the packaged path.
    std::string ReadLuaFile(std::string name);
    std::string RuntimeReadFile(const std::string& name) { return ReadLuaFile(name); }
    // The script's text in the "lua/" bundles, at "Assets/Lua/" + name + ".bytes". Throws when it is not there.
    std::string ReadZipFile(std::string name);
    // Lets go of the held requests, and then of every bundle that nobody holds. Nothing when none is held.
    void ClearCache();
    // The device bridge, looked up once it is first there, and kept.
    DeviceBridge* GetBridge();

private:
    std::optional<std::string> ReadFirst(const std::string& relativePath);
    // Through the bridge where there is one; from the package itself otherwise.
    std::optional<std::string> ReadPackaged(const std::string& location);

    Handle<Component> mBridge;
    std::vector<Ref<Pelgra::AssetRequest>> tAssetRequest;
};

}  // namespace Zelkin
