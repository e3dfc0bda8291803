// The cost of one simulation step at 60 frames a second with the whole crew
// hired in hundreds on a full plot of the third zone.
//
// Two cases: with the plot as laid out (the crew fells it within a frame or
// two, so the step that meets a fresh full plot is the expensive one; the plot
// is restored before each timed step, outside the timing) and with every
// object hardened so the plot stays full and every unit keeps its target, as
// in ordinary play between falls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game.h"

namespace {

struct Bench {
    koren::Game g;
    std::filesystem::path dir;
    std::vector<koren::Obj> full;

    explicit Bench(bool hardened) {
        dir = std::filesystem::temp_directory_path() / ("koren_step_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
        g._new_year(60);
        if (hardened)
            for (auto& o : g.objs) o.hp = o.left = o.hp * 1e12;
        full = g.objs;
        hire();
        g.step(1.0 / 60.0);  // units and haulers walk out
    }
    ~Bench() { std::filesystem::remove_all(dir); }

    void hire() {
        for (int i = 0; i < koren::HELPERS_N; ++i) g.k[static_cast<size_t>(i)] = 100 * (i + 1);
    }
    // Back to the full plot, with nothing on the field.
    void restore() {
        if (g.plot != 60) {
            g._new_year(60);
            hire();
        }
        g.objs = full;
        g.piles.clear();
        for (auto& u : g.crew) u.target = -1;
        for (auto& h : g.haulers) h = koren::Hauler{h.p, "к куче", -1, 0.0, 0};
        g.cut = 0.0;
    }
};

void run(benchmark::State& state, bool hardened) {
    Bench b(hardened);
    for (auto _ : state) {
        if (!hardened) {
            state.PauseTiming();
            b.restore();
            state.ResumeTiming();
        }
        b.g.step(1.0 / 60.0);
        benchmark::DoNotOptimize(b.g.cut);
    }
    state.counters["units"] = static_cast<double>(b.g.crew.size());
    state.counters["standing"] = static_cast<double>(b.g.objs.size()) * (1.0 - b.g.felled_share());
    state.counters["objs"] = static_cast<double>(b.full.size());
}

void BM_StepFreshFullPlot(benchmark::State& state) { run(state, false); }
void BM_StepSteadyFullPlot(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_StepFreshFullPlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepSteadyFullPlot)->Unit(benchmark::kMicrosecond);

}  // namespace
