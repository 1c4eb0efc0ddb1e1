// A benchmark is a pair that does the same work in one run: "Job/client" through the client, and "Job/floor" in the
// plainest way. Its figure is the ratio of their times.
//
//   const Bench::Pair pair("KeyedLookup", 1.5, Client, Floor);
//
// A pair that measures something other than time runs each side once a repetition, and each side reports its figure
// with state.SetIterationTime(figure * 1e-9), so that the table shows the figure itself.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace Bench {

enum class Measure { Time, Reported };

struct Pair {
    using Side = std::function<void(benchmark::State&)>;

    Pair(const std::string& job, double target, Side client, Side floor, Measure measure = Measure::Time);
};

}  // namespace Bench
