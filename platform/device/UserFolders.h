// Where the desktop keeps a user's files for a product: the engine's persistent-data and temporary-cache folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvid {

struct UserFolders {
    std::string persistentData, temporaryCache;

    // Below $XDG_DATA_HOME and $XDG_CACHE_HOME (~/.local/share and ~/.cache where those are unset or relative), in a
    // folder named after the product; or, where a root is given, its "data" and "cache". Throws when neither the
    // variables nor HOME say where.
    static UserFolders For(const std::string& productName, const std::optional<std::string>& root = std::nullopt);

    // Makes both where they are missing. Throws an error that names the folder and the reason.
    void Make() const;
};

// Makes the folder where it is missing. Throws an error that names the folder and the reason when it cannot be made,
// or when no file can be made in it.
void MakeWritableFolder(const std::filesystem::path& folder);

}  // namespace Orvid
