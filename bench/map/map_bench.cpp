// What one frame of the open map costs, headless, in a 720 × 1280 window,
// against a frame of the empty field beside it: the model's tick, the
// field's update (the map is its child), the whole picture and the present,
// waited for.
//
//   map     the map opened at plot 58, the gloom over the way ahead
//   walk    the walk from plot 33 to 34, scrolling as it goes
//   empty   the field of plot 31 with nothing on it but one far bush
//
// The scenes take turns inside one loop, one frame each per round, so the
// ratios compare frames made moments apart: "map_x_empty", "walk_x_empty";
// the per-scene times are "map_ms", "walk_ms" and "empty_ms".
//
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_map
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "platform/platform.h"
#include "screens/map_view.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"
#include "window_rig.h"

namespace {

WindowRig& rig() {
    static WindowRig r("bench_map");
    return r;
}

enum class Kind { map, walk, empty };

struct Scene {
    koren::Game g;
    ui::Root root;
    koren::ThicketView* v = nullptr;
    Kind kind;

    explicit Scene(Kind k) : kind(k) {
        g.user_dir = rig().p->user_dir();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_bench_map"});
        g.save_name = "test_bench_map";
        g.rng.seed_with(11);
        g.plot = g.n = k == Kind::map ? 57 : k == Kind::walk ? 34 : 31;
        g.best_tree = g.plot;
        g._make_plot();
        root.set_canvas(720, 1280);
        v = root.make<koren::ThicketView>(g);
        v->map->data = koren::MapArt::load();
        v->talk->chat_wait = 1e18;
        if (k == Kind::empty) {
            g.objs.clear();
            koren::Obj o;
            o.kind = "куст";
            o.hp = o.left = 1e12;
            o.r = 0.01;
            o.p = {0.5, 0.12};
            g.objs.push_back(o);
        }
        for (int i = 0; i < 10; ++i) frame();
    }

    void frame() {
        const double dt = 1.0 / 60;
        // The map stays open: a walk that ends starts again.
        if (kind == Kind::map && !v->map->shown()) v->map_open.emit();
        if (kind == Kind::walk && !v->map->shown()) v->map->open_walk(33);
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
        plat::Platform& p = *rig().p;
        p.begin_frame(ui::UI::BG);
        root.draw(p.renderer());
        p.present();
        p.renderer().finish();
    }
};

double ms_of(Scene& s) {
    auto t0 = std::chrono::steady_clock::now();
    s.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MapPaired(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    Scene map(Kind::map), walk(Kind::walk), empty(Kind::empty);
    if (!map.v->map->data.ok()) {
        st.SkipWithError("no art/map/map.json in the data folder");
        return;
    }
    double m = 0, w = 0, e = 0;
    int64_t rounds = 0;
    for (auto _ : st) {
        m += ms_of(map);
        w += ms_of(walk);
        e += ms_of(empty);
        ++rounds;
    }
    const double k = rounds ? 1.0 / double(rounds) : 0;
    st.counters["map_ms"] = m * k;
    st.counters["walk_ms"] = w * k;
    st.counters["empty_ms"] = e * k;
    if (e > 0) st.counters["map_x_empty"] = m / e;
    if (e > 0) st.counters["walk_x_empty"] = w / e;
}

}  // namespace

BENCHMARK(BM_MapPaired)->Unit(benchmark::kMillisecond)->MinTime(3.0);
