// forest_bench.cpp — laying out a plot happens in one frame (on arriving at
// a plot and on loading), so it must stay far inside a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "core/game.h"

namespace {

void BM_MakePlot(benchmark::State& state) {
    koren::Game g;
    g.unix_clock = [] { return 1.8e9; };
    g.tz_minutes = [] { return 0; };
    g._build_trees();
    g.reset();
    g.plot = static_cast<int>(state.range(0));
    g.n = g.plot;
    for (auto _ : state) {
        g._make_plot();
        benchmark::DoNotOptimize(g.objs.data());
    }
    state.counters["objects"] = static_cast<double>(g.objs.size());
}

}  // namespace

BENCHMARK(BM_MakePlot)->Arg(0)->Arg(59)->Arg(99)->Unit(benchmark::kMillisecond);
