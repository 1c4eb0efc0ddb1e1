// A benchmark is a pair that does the same work in one run: "Job/client" through the client, and "Job/floor" in the
// plainest way. Its figure is the ratio of their times.
//
//   const Bench::Pair pair("KeyedLookup", 1.5, Client, Floor);
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace Bench {

struct Pair {
    using Side = std::function<void(benchmark::State&)>;

    Pair(const std::string& job, double target, Side client, Side floor);
};

}  // namespace Bench
