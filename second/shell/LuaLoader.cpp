#include "second/shell/LuaLoader.h"

#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(LuaLoader, "Zelkin.LuaLoader");

void LuaLoader::Describe(Class<LuaLoader>& type) {
    type.Constructor<>()
        .Method("ReadFile", &LuaLoader::ReadFile)
        .Method("ReadLuaFile", &LuaLoader::ReadLuaFile)
        .Method("RuntimeReadFile", &LuaLoader::RuntimeReadFile);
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
    if (!JarLocation::Parse(packaged))
        return IsFile(packaged) ? std::optional(Orvid::ReadFile(packaged)) : std::nullopt;
    try {
        return ReadLocation(packaged);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Zelkin
