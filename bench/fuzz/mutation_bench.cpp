// What one case of the save fuzzer costs: a save through load → play →
// save → load, for each seed save as it is and for mutated ones (the
// mutation test runs thousands per suite run, the long fuzz a million).
// Measured here, never asserted by a test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "save_case.h"

namespace {

using namespace koren::fuzz;

void BM_SeedCase(benchmark::State& state) {
    const Seed& s = seeds()[static_cast<size_t>(state.range(0))];
    const Scratch scratch;
    for (auto _ : state) benchmark::DoNotOptimize(run_case(s.text, s.unix, scratch));
    state.SetLabel(s.name);
}
BENCHMARK(BM_SeedCase)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The mutation test's own cases, in order: a mix of refused and loaded
// files, some with long absences to simulate.
void BM_MutatedCase(benchmark::State& state) {
    const Scratch scratch;
    uint64_t id = 0;
    for (auto _ : state) {
        double clock = 0.0;
        const std::string text = mutate(id++ % 3000, clock);
        benchmark::DoNotOptimize(run_case(text, clock, scratch));
    }
}
BENCHMARK(BM_MutatedCase)->Unit(benchmark::kMillisecond)->Iterations(3000);

// The slowest kind of case: the bot's game five hours in, mid-forest with
// its crew, given the top barn and away for ten days, so the longest
// allowance a file can ask for is simulated.
void BM_LongestAbsence(benchmark::State& state) {
    const Seed& s = seeds()[2];
    const Scratch scratch;
    std::string text = s.text;
    const auto at = text.find("\"Амбар\":");
    if (at == std::string::npos) {
        state.SkipWithError("the seed save has no «Амбар»");
        return;
    }
    text.replace(at, text.find(',', at) - at, "\"Амбар\":10");
    for (auto _ : state) benchmark::DoNotOptimize(run_case(text, s.unix + 10 * 86400.0, scratch));
}
BENCHMARK(BM_LongestAbsence)->Unit(benchmark::kMillisecond);

}  // namespace
