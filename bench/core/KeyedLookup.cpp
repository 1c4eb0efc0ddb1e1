// Looking values up among 100,000 bundle names in a QvKVList, against a plain hash map.
#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "bench/Pair.h"
#include "core/QvKVList.h"

namespace {

// Both sides store the same 100,000 generated names, each with the count of entries before it.
// Measure then times passes that look up every name once, in a shuffled order.
constexpr int KeyCount = 100'000;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < KeyCount; ++i) names.push_back(fmt::format("ui_atlas_{}.jet", i));
    return names;
}

template <class LookUp>
void Measure(benchmark::State& state, LookUp lookUp) {
    std::vector<std::string> names = Names();
    // The fixed seed gives both sides the same order, which differs from the order of insertion.
    std::ranges::shuffle(names, std::mt19937(1));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& name : names) sum += lookUp(name);
        benchmark::DoNotOptimize(sum);
    }
}

void Client(benchmark::State& state) {
    Morvane::QvKVList<std::string, int> list;
    for (const std::string& name : Names()) list.Add(name, list.Count());
    Measure(state, [&](const std::string& name) { return list.GetValueByKey(name); });
}

void Floor(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (const std::string& name : Names()) map.emplace(name, static_cast<int>(map.size()));
    // The result of find is used unchecked: Measure passes just the names that filled the map.
    Measure(state, [&](const std::string& name) { return map.find(name)->second; });
}

const Bench::Pair pair("KeyedLookup", 1.5, Client, Floor);

}  // namespace
