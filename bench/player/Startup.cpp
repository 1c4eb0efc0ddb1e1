// From the start of the process to the first frame after "main.lua" of the sample, against a program that only opens
// the same window and draws one textured quad. Without a display both draw offscreen.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/Pair.h"
#include "packer/Packer.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"

namespace {

namespace fs = std::filesystem;

const char* HeadlessOption() {
    return std::getenv("DISPLAY") ? "" : "--headless";
}

fs::path Programs() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Each program prints "drawn" at the moment that counts; its shutdown is not timed.
void TimeUntilDrawn(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        std::FILE* output = popen(("exec " + command).c_str(), "r");
        char line[256] = {};
        while (std::fgets(line, sizeof line, output) && std::string_view(line) != "drawn\n") {
        }
        state.PauseTiming();
        while (std::fgetc(output) != EOF) {
        }
        if (pclose(output) != 0) state.SkipWithError("the program failed");
        state.ResumeTiming();
    }
}

void Client(benchmark::State& state) {
    const fs::path package = fs::temp_directory_path() / fmt::format("lumo-startup-{}", getpid());
    const Orvid::ScopeExit cleanUp([&] { fs::remove_all(package); });
    Packer::Pack(Programs() / "../../sample", package);
    // A driven script begins inside the frame in which "main.lua" ran, and that frame has been drawn at its end.
    Orvid::WriteFile(package / "drive.lua", "Varnu.WaitEndOfFrame(); print('drawn')");
    TimeUntilDrawn(state, fmt::format("{0}/lumo-player --package={1} --data={1}/user --drive={1}/drive.lua {2}",
                                      Programs().string(), package.string(), HeadlessOption()));
}

void Floor(benchmark::State& state) {
    TimeUntilDrawn(state, fmt::format("{}/lumo-quad {}", Programs().string(), HeadlessOption()));
}

const Bench::Pair pair("Startup", 1.3, Client, Floor);

}  // namespace
