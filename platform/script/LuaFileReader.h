// Where scripts come from. The installed reader serves `require`, `dofile` and `loadfile` in every state that has no
// reader of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/types/Entity.h"

namespace Varnu {

class LuaFileReader : public Orvid::Entity {
public:
    // The installed reader, or else a plain one.
    static Orvid::Ref<LuaFileReader> Current();
    static void AddSearchPath(std::string folder);
    // The first file of that name, with ".lua" added where it is missing, below a search path or at an absolute path.
    static std::optional<std::string> FindFile(const std::string& fileName);
    // The same below the given folders, in their order.
    static std::optional<std::string> FindFileIn(std::span<const std::filesystem::path> folders,
                                                 const std::string& fileName);

    // Replaces the reader installed before.
    void Install();
    // If this is the installed reader, it is no longer, and the search paths are forgotten.
    void Uninstall();

    // The script's bytes, or nothing when there is none. A module's name arrives with slashes for its dots; the name of
    // a file to run arrives as it was given. This reader reads what FindFile finds.
    virtual std::optional<std::string> ReadFile(const std::string& fileName);
};

}  // namespace Varnu
