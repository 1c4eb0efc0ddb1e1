/*
 * Turns script names into file contents by way of one shared record, which holds the installed
 * reader and the search paths. ReadFile asks the static FindFile for a path, which tries the
 * folders in the order they were added.
 */
#include "platform/script/LuaFileReader.h"

#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Statics.h"

namespace Varnu {
namespace {

struct ScriptSources {
    Orvid::Ref<LuaFileReader> installed;
    std::vector<std::filesystem::path> searchPaths;
};

ScriptSources& Sources() {
    return Orvid::Global<ScriptSources>();
}

}  // namespace

Orvid::Ref<LuaFileReader> LuaFileReader::Current() {
    // While none is installed, each call makes a new reader, so two callers do not share one.
    return Sources().installed ? Sources().installed : Orvid::New<LuaFileReader>();
}

void LuaFileReader::AddSearchPath(std::string folder) {
    Sources().searchPaths.emplace_back(std::move(folder));
}

std::optional<std::string> LuaFileReader::FindFile(const std::string& fileName) {
    return FindFileIn(Sources().searchPaths, fileName);
}

std::optional<std::string> LuaFileReader::FindFileIn(std::span<const std::filesystem::path> folders,
                                                     const std::string& fileName) {
    // "ui/main" becomes "ui/main.lua", "main.lua" stays as it is, and "main.txt" becomes
    // "main.txt.lua".
    const std::filesystem::path file = fileName.ends_with(".lua") ? fileName : fileName + ".lua";
    if (file.is_absolute()) return Orvid::IsFile(file) ? std::optional(file.string()) : std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        if (Orvid::IsFile(folder / file)) return (folder / file).string();
    }
    return std::nullopt;
}

void LuaFileReader::Install() {
    Sources().installed = this;
}

void LuaFileReader::Uninstall() {
    // This may drop the last reference to this reader, so no member is touched afterwards.
    if (Sources().installed == this) Sources() = {};
}

std::optional<std::string> LuaFileReader::ReadFile(const std::string& fileName) {
    const std::optional<std::string> path = FindFile(fileName);
    return path ? std::optional(Orvid::ReadFile(*path)) : std::nullopt;
}

}  // namespace Varnu
