// What the benchmarks of the whole player share: the folder of the programs, and a packed sample that a driven
// script runs in.
#pragma once

#include <filesystem>
#include <string>

namespace Bench {

std::filesystem::path Programs();
// "--headless" where there is no display; empty otherwise.
const char* HeadlessOption();

// The sample, packed into a temporary folder that goes with this object.
class PackedSample {
public:
    PackedSample();
    PackedSample(const PackedSample&) = delete;
    PackedSample& operator=(const PackedSample&) = delete;
    ~PackedSample();

    // The player's command that runs the package with `script` as its driven script, with further options.
    std::string Command(const std::string& script, const std::string& options = "") const;

private:
    std::filesystem::path folder;
};

}  // namespace Bench
