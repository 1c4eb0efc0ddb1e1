/*
 * Joins relative names to directories fixed at build time, searches upwards for shared files, and
 * ties a uniquely named temporary folder to an object's life.
 */
#include "tests/support/Paths.h"

#include <cstdlib>

#include "platform/base/Error.h"
#include "platform/base/Files.h"

namespace Testing {

std::string SourcePath(std::string_view relative) {
    return std::filesystem::path(LUMO_SOURCE_DIR) / relative;
}

std::string ProgramPath(std::string_view name) {
    return std::filesystem::path(LUMO_BIN_DIR) / name;
}

// For a project in /a/b/lumo it tries /a/b, then /a, then /. The root is its own parent, so
// without the break a missing file would loop forever.
std::string ThirdPartyPath(std::string_view relative) {
    for (auto folder = std::filesystem::path(LUMO_SOURCE_DIR).parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        const auto candidate = folder / "shared/third-party" / relative;
        if (std::filesystem::exists(candidate)) return candidate;
        if (folder == folder.root_path()) break;
    }
    throw Orvid::Error("the third-party file {} is not there", relative);
}

// mkdtemp writes the chosen name over the X's in `path` itself.
TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / "lumo-test-XXXXXX") {
    if (!mkdtemp(path.data())) throw Orvid::Error("cannot make the folder {}", path);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TemporaryFolder::Write(std::string_view relative, std::string_view content) const {
    Orvid::WriteFile(*this / relative, content);
    return *this / relative;
}

}  // namespace Testing
