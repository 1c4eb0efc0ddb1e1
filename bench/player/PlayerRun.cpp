/*
 * Locates the benchmark programs beside the running executable, packs the sample into a temporary
 * folder named after the process id, and builds the command that plays it. The command refers to
 * files in that folder, so it must run while the object lives.
 */
#include "bench/player/PlayerRun.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>

#include "packer/Packer.h"
#include "platform/base/Files.h"

namespace Bench {

namespace fs = std::filesystem;

fs::path Programs() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

const char* HeadlessOption() {
    return std::getenv("DISPLAY") ? "" : "--headless";
}

PackedSample::PackedSample() : folder(fs::temp_directory_path() / fmt::format("lumo-sample-{}", getpid())) {
    Packer::Pack(Programs() / "../../sample", folder);
}

PackedSample::~PackedSample() {
    // With an error code a failed removal is ignored; an exception leaving the destructor would
    // end the process.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string PackedSample::Command(const std::string& script, const std::string& options) const {
    const fs::path drive = folder / "drive.lua";
    Orvid::WriteFile(drive, script);
    return fmt::format("{0}/lumo-player --package={1} --data={1}/user --drive={2} {3} {4}", Programs().string(),
                       folder.string(), drive.string(), HeadlessOption(), options);
}

}  // namespace Bench
