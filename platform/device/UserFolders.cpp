/*
 * Picks a product's data and cache folders from a given root or from the environment, and proves
 * that a folder can be written to by making a file in it. For only works out paths; nothing on
 * disk changes until Make.
 */
#include "platform/device/UserFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/Error.h"

namespace Orvid {
namespace {

namespace fs = std::filesystem;

// The folder that the variable names, or else the default below the home folder.
fs::path BaseFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    // An empty value is not absolute either, so it falls through to HOME as an unset one does.
    if (value && fs::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw Error("neither {} nor HOME says where per-user files go; name a folder with --data", variable);
    return fs::path(home) / belowHome;
}

}  // namespace

UserFolders UserFolders::For(const std::string& productName, const std::optional<std::string>& root) {
    if (root) {
        // Made absolute at once, so a later change of working directory does not move the folders.
        const fs::path base = fs::absolute(*root);
        return {(base / "data").string(), (base / "cache").string()};
    }
    return {(BaseFolder("XDG_DATA_HOME", ".local/share") / productName).string(),
            (BaseFolder("XDG_CACHE_HOME", ".cache") / productName).string()};
}

void UserFolders::Make() const {
    for (const std::string& folder : {persistentData, temporaryCache}) MakeWritableFolder(folder);
}

void MakeWritableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Error("cannot make the folder \"{}\": {}", folder.string(), error.message());
    std::string probe = (folder / ".write-test-XXXXXX").string();
    // mkstemp writes the name it chose over the X's in probe, which is how unlink below finds the
    // same file.
    const int file = mkstemp(probe.data());
    if (file < 0) throw Error("cannot write to the folder \"{}\": {}", folder.string(), std::strerror(errno));
    close(file);
    unlink(probe.c_str());
}

}  // namespace Orvid
