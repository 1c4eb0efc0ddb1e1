/*
 * Finds a script by name and returns its text, trying the update folder first so that a newer
 * script there replaces the packaged one with the same relative path. ReadFile and ReadLuaFile
 * share that search and differ in how they report a miss: an empty optional or an exception.
 * Packaged scripts in a jar location go through the device bridge when there is one. ReadZipFile
 * stands apart and reads from asset bundles alone.
 */
#include "second/shell/LuaLoader.h"

#include "core/QvUtility.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "second/assets/AssetInterface.h"

namespace Zelkin {

ORVID_CLASS(LuaLoader, "Zelkin.LuaLoader");

void LuaLoader::Describe(Class<LuaLoader>& type) {
    type.Constructor<>()
        .Method("ReadFile", &LuaLoader::ReadFile)
        .Method("ReadLuaFile", &LuaLoader::ReadLuaFile)
        .Method("RuntimeReadFile", &LuaLoader::RuntimeReadFile)
        .Method("ReadZipFile", &LuaLoader::ReadZipFile)
        .Method("ClearCache", &LuaLoader::ClearCache);
}

std::string LuaLoader::UpdateFolder() {
    return Application::PersistentDataPath() + "/UpdateData/Resources/";
}

std::string LuaLoader::PackagedFolder() {
    return Application::StreamingAssetsPath() + "/Lua/";
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
    return ReadFirst(fileName.ends_with(".lua") ? fileName : fileName + ".lua");
}

std::string LuaLoader::ReadLuaFile(std::string name) {
    if (!name.ends_with(".lua")) name += ".lua";
    if (std::optional<std::string> script = ReadFirst(name)) return std::move(*script);
    throw Error("could not find file {}{}", PackagedFolder(), name);
}

std::optional<std::string> LuaLoader::ReadFirst(const std::string& relativePath) {
    const std::string updated = UpdateFolder() + relativePath;
    if (IsFile(updated)) return Orvid::ReadFile(updated);
    const std::string packaged = PackagedFolder() + relativePath;
    // Tested before IsFile, because an entry inside a package is not a plain file on disk.
    if (JarLocation::Parse(packaged)) return ReadPackaged(packaged);
    return IsFile(packaged) ? std::optional(Orvid::ReadFile(packaged)) : std::nullopt;
}

// A standard exception raised in here becomes an empty result, so ReadLuaFile reports it as a
// missing file.
std::optional<std::string> LuaLoader::ReadPackaged(const std::string& location) {
    try {
        DeviceBridge* bridge = GetBridge();
        if (!bridge) return ReadLocation(location);
        // Keeps the path from the folder name on: a location ending in "/assets/Lua/ui/Login.lua"
        // becomes "Lua/ui/Login.lua", as the + 1 drops the slash.
        const std::string encoded = bridge->ReadApkFileBase64(location.substr(location.find("/Lua/") + 1));
        if (encoded.empty()) return std::nullopt;
        return std::string(ViewOf(*Morvane::QvUtility::Base64DecodeToBytes(encoded)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string LuaLoader::ReadZipFile(std::string name) {
    if (!name.ends_with(".lua")) name += ".lua";
    // Both "ui/Login" and "ui/Login.lua" lead to "Assets/Lua/ui/Login.lua.bytes".
    const std::string path = "Assets/Lua/" + name + ".bytes";
    const Ref<TextAsset> script = Pelgra::AssetInterface::LoadLuaAssetFromBundle(path);
    if (!script) throw Error("could not find file {}", path);
    return std::string(script->Content());
}

void LuaLoader::ClearCache() {
    if (tAssetRequest.empty()) return;
    // The exchange empties the member before the first Unload, so the loop owns its list.
    for (const Ref<Pelgra::AssetRequest>& request : std::exchange(tAssetRequest, {})) {
        request->Unload();
        request->Dispose();
    }
    Pelgra::AssetBundles::ClearInvalidBundles();
}

DeviceBridge* LuaLoader::GetBridge() {
    if (!mBridge) {
        if (DeviceBridge* found = DeviceBridge::Find()) mBridge = dynamic_cast<Component*>(found);
    }
    return dynamic_cast<DeviceBridge*>(mBridge.Get());
}

}  // namespace Zelkin
