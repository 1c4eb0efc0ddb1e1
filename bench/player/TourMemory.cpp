// The player's resident memory, in KiB, once a driven tour has visited every page of the sample and come back to the
// menu, against the memory once the menu has come up and nothing else was visited. What a page leaves behind when it
// closes shows here. Both collect garbage and let deferred freeing run before they measure.
#include <cstdio>
#include <string>

#include "bench/Pair.h"
#include "bench/player/PlayerRun.h"
#include "platform/base/Files.h"

namespace {

constexpr const char* AwaitMenu = R"lua(
for _ = 1, 2000 do
    if not Orvid.SceneObject.Find("UISplash") then break end
    Driver.Frames(1)
end
)lua";

constexpr const char* PrintResident = R"lua(
collectgarbage()
Driver.Frames(30)
collectgarbage()
for line in io.lines("/proc/self/status") do
    local kib = line:match("^VmRSS:%s*(%d+)")
    if kib then print("resident " .. kib) end
end
)lua";

void MeasureResident(benchmark::State& state, const std::string& script) {
    const Bench::PackedSample sample;
    for (auto _ : state) {
        std::FILE* output = popen(("exec " + sample.Command(script + PrintResident, "--step=0.04")).c_str(), "r");
        double kib = 0;
        char line[256] = {};
        while (std::fgets(line, sizeof line, output)) std::sscanf(line, "resident %lf", &kib);
        if (pclose(output) != 0 || kib == 0) state.SkipWithError("the program failed");
        state.SetIterationTime(kib * 1e-9);
    }
}

void Client(benchmark::State& state) {
    MeasureResident(state, Orvid::ReadFile(Bench::Programs() / "../../tests/whole/tour.lua"));
}

void Floor(benchmark::State& state) {
    MeasureResident(state, AwaitMenu);
}

const Bench::Pair pair("TourMemory", 1.1, Client, Floor, Bench::Measure::Reported);

}  // namespace
