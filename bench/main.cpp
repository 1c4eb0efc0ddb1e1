// Runs the pairs and prints each ratio beside its target.
#include <fmt/format.h>

#include <map>
#include <vector>

#include "bench/Pair.h"

namespace Bench {
namespace {

// Collects jobs and targets while static Pair objects are constructed, then times both sides of
// each job and prints client time over floor time. Targets lives inside a function, so it exists
// whichever source file's pairs are constructed first. Registration and reporter are joined by
// name alone: the job with "/client" or "/floor" after it is the key under which a time is found
// again.
std::map<std::string, double>& Targets() {
    static std::map<std::string, double> targets;
    return targets;
}

// Keeps the best time of each side: the others were disturbed by whatever else the machine did.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) fmt::print(stderr, "{}: {}\n", run.run_name.function_name, run.error_message);
            // Aggregates such as mean and median also arrive as runs; just real iterations count.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // function_name leaves out suffixes such as /real_time, so the key equals the name
            // given at registration. The first repetition inserts its time, and later ones can
            // just lower it.
            double& best = times.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime()).first->second;
            best = std::min(best, run.GetAdjustedRealTime());
        }
    }

    void Finalize() override {
        fmt::print("{:<20}{:>14}{:>14}{:>8}{:>8}\n", "Job", "client ns", "floor ns", "ratio", "target");
        for (const auto& [job, target] : Targets()) {
            // A failed side, or one filtered out on the command line, has no time, so its job gets
            // no row.
            if (!times.contains(job + "/client") || !times.contains(job + "/floor")) continue;
            const double client = times[job + "/client"], floor = times[job + "/floor"];
            fmt::print("{:<20}{:>14.1f}{:>14.1f}{:>8.2f}{:>8.2f}{}\n", job, client, floor, client / floor, target,
                       client / floor > target ? "  over" : "");
        }
    }

private:
    std::map<std::string, double> times;
};

}  // namespace

Pair::Pair(const std::string& job, double target, Side client, Side floor, Measure measure) {
    Targets()[job] = target;
    for (auto& [side, run] : {std::pair("/client", std::move(client)), std::pair("/floor", std::move(floor))}) {
        benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark((job + side).c_str(), run);
        // Manual time is what the side itself reports for its single iteration.
        measure == Measure::Time ? registered->UseRealTime() : registered->UseManualTime()->Iterations(1);
    }
}

}  // namespace Bench

int main(int argc, char** argv) {
    // Before the caller's own options, which therefore hold over these.
    char repetitions[] = "--benchmark_repetitions=5", duration[] = "--benchmark_min_time=0.2";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], repetitions, duration, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);

    int count = static_cast<int>(arguments.size());
    // Initialize takes out the options it knows and lowers count, so anything left after the
    // program name is unknown.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
