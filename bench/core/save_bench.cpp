// Offline progress over the longest allowance, a save and load of a late
// game, and its export and import as text: all run while the player waits
// (at start-up, on resume, every autosave, a tap in the settings), so they
// must stay far below a frame's patience.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/kiev.h"

namespace {

using koren::Game;
namespace fs = std::filesystem;

fs::path bench_dir(const char* what) {
    fs::path d = fs::temp_directory_path() / ("koren_bench_" + std::to_string(::getpid()) + "_" + what);
    fs::create_directories(d);
    return d;
}

void setup(Game& g, const fs::path& dir) {
    g.user_dir = dir.string();
    g.unix_clock = [] { return 1.8e9; };
    g.tz_minutes = [] { return 180; };
    g.start({"--fresh"});
}

// A late game: far into the forest, every crew row hired, Kiev grown, with
// `nodes` skill nodes owned.
void late_game(Game& g, int nodes = 60) {
    g.years = 6;
    g.best_tree = 85;
    g.n = g.plot = 70;
    g._make_plot();
    for (int i = 0; i < koren::HELPERS_N; ++i) g.k[i] = i == koren::HAULER ? 60 : 120;
    for (const char* b : koren::BUILD_ORDER) g.lvl[b] = 8;
    g.lvl["Амбар"] = 10;
    g.dikoviny.insert("skatert");
    g.placed.clear();
    for (int l = 1; l <= 10; ++l)
        for (const char* b : koren::BUILD_ORDER)
            if (g.lvl[b] >= l) g.placed.push_back(b);
    g.logs = 1e9;
    g.life = 5e10;
    g.glory = 900.0;
    g.glory_base = 800;
    for (int i = 0; i < nodes; ++i) g.owned.insert(i);
    g.tech = nodes;
    g.builds = {{"Терем", 1e6}, {"Кремль", 2e6}};
    for (int i = 0; i < 25; ++i) g.stats["s" + std::to_string(i)] = i * 1000.5;
    for (int grp = 0; grp < 12; ++grp)
        for (int i = 0; i < 20; ++i)
            g.said["группа " + std::to_string(grp)].push_back("реплика номер " + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        g.dailies.push_back({"objs", "objs", 800.0, 100.0 * i, i == 0, false});
}

void BM_Offline13h(benchmark::State& state) {
    const fs::path dir = bench_dir("offline");
    for (auto _ : state) {
        state.PauseTiming();
        Game g;
        setup(g, dir);
        late_game(g, static_cast<int>(state.range(0)));
        const double secs = g.offline_cap();
        state.ResumeTiming();
        auto r = g.offline(secs);
        benchmark::DoNotOptimize(r);
    }
    fs::remove_all(dir);
}
// The argument is the number of skill nodes owned: every multiplier is read
// through them, so they weigh on every step.
BENCHMARK(BM_Offline13h)->Arg(0)->Arg(39)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_SaveLoad(benchmark::State& state) {
    const fs::path dir = bench_dir("saveload");
    Game g;
    setup(g, dir);
    late_game(g);
    for (auto _ : state) {
        g.save_game();
        benchmark::DoNotOptimize(g.load_game());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(g.save_path()));
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);

// The save carried as text: packing a late game for the clipboard, and
// taking it in again (checks, load and the saves around it).
void BM_ExportImport(benchmark::State& state) {
    const fs::path dir = bench_dir("carry");
    Game g;
    setup(g, dir);
    late_game(g);
    g.save_game();
    std::string text;
    for (auto _ : state) {
        text = g.export_save();
        benchmark::DoNotOptimize(g.import_save(text));
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(g.save_path()));
    fs::remove_all(dir);
}
BENCHMARK(BM_ExportImport)->Unit(benchmark::kMillisecond);

}  // namespace
