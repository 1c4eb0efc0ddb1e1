// From the start of the process to the first frame after "main.lua" of the sample, against a program that only opens
// the same window and draws one textured quad. Without a display both draw offscreen.
#include <fmt/format.h>

#include <cstdio>

#include "bench/Pair.h"
#include "bench/player/PlayerRun.h"

namespace {

using Bench::HeadlessOption;
using Bench::Programs;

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
        if (pclose(output) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.ResumeTiming();
    }
}

void Client(benchmark::State& state) {
    const Bench::PackedSample sample;
    // A driven script begins inside the frame in which "main.lua" ran, and that frame has been drawn at its end.
    TimeUntilDrawn(state, sample.Command("Varnu.WaitEndOfFrame(); print('drawn')"));
}

void Floor(benchmark::State& state) {
    TimeUntilDrawn(state, fmt::format("{}/lumo-quad {}", Programs().string(), HeadlessOption()));
}

const Bench::Pair pair("Startup", 1.3, Client, Floor);

}  // namespace
