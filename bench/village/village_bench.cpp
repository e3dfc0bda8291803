// What one frame of the Kiev tab costs, headless, in a 720 × 1280 window:
// the model's tick, the screen's update and its whole picture, finished the
// way the game finishes a frame (Platform::present) and waited for.
//
//   BM_KievVsField  one loop that draws, in turn, a Kiev frame at the last
//                   stage (every building at level nine, a job under way, the
//                   prince speaking, dusk with its window lights) with its
//                   town at art resolution (art_world.h), the same frame with
//                   the town drawn straight at full size ("direct_ms", how
//                   Kiev was drawn before), and a frame of the field with
//                   nothing left on it. All are timed in the same
//                   iterations, so their ratios ("x_direct" = Kiev ÷ Kiev
//                   drawn straight, "x_field" = Kiev ÷ empty field) hold on a
//                   busy machine even when the absolute times wander.
//   BM_KievParts    the Kiev frame's picture split into its parts, each
//                   waited for: the town into its target, the dusk there,
//                   the scaled-up copy, then the rest of the screen (the
//                   overlay, the strip, the rows, the bars), and the present.
//
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_village
// (scripts/bench_frame.sh runs it with one rasterizer thread, LP_NUM_THREADS=0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "core/tables/kiev.h"
#include "platform/platform.h"
#include "screens/art_world.h"
#include "screens/thicket_view.h"
#include "screens/village_view.h"
#include "ui/ui.h"
#include "window_rig.h"

namespace {

WindowRig& rig() {
    static WindowRig r("bench_village");
    return r;
}

void start(koren::Game& g) {
    g.user_dir = rig().p->user_dir();
    g.unix_clock = [] { return 1.8e9; };
    g.tz_minutes = [] { return 180; };
    g.start({"--fresh", "--save=test_bench_village"});
}

void draw(ui::Root& root, plat::RenderStats* stats) {
    plat::Platform& p = *rig().p;
    p.begin_frame(ui::UI::BG);
    root.draw(p.renderer());
    if (stats) *stats = p.renderer().stats();
    p.present();
    p.renderer().finish();
}

struct KievScene {
    koren::Game g;
    ui::Root root;
    koren::VillageView* v = nullptr;
    plat::RenderStats stats;
    explicit KievScene(bool art_world = true) {
        start(g);
        for (const char* b : koren::BUILD_ORDER) g.lvl[b] = 9;
        g.lvl["Кремль"] = 8;
        g.logs = 1e15;
        for (const char* r : koren::RES) g.res[r] = 1e12;
        g.plot = g.n = g.best_tree = 80;  // deep in the forest: dusk over Kiev
        g.start_build("Кремль");
        root.set_canvas(720, 1280);
        v = root.make<koren::VillageView>(g);
        v->art_world = art_world;
        v->build();
        v->show();
        v->say_next();
        for (int i = 0; i < 30; ++i) frame();
    }
    void frame() {
        const double dt = 1.0 / 60;
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
        // The prince keeps talking.
        if (!v->bubble) v->say_next();
        draw(root, &stats);
    }
};

struct FieldScene {
    koren::Game g;
    ui::Root root;
    koren::ThicketView* v = nullptr;
    FieldScene() {
        start(g);
        root.set_canvas(720, 1280);
        v = root.make<koren::ThicketView>(g);
        g.objs.clear();
        g.piles.clear();
        // One object far off keeps the plot from counting as finished.
        koren::Obj o;
        o.kind = "куст";
        o.hp = o.left = 1e12;
        o.r = 0.01;
        o.p = {0.5, 0.12};
        g.objs.push_back(o);
        for (int i = 0; i < 30; ++i) frame();
    }
    void frame() {
        const double dt = 1.0 / 60;
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
        draw(root, nullptr);
    }
};

void BM_KievVsField(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    KievScene kiev, direct(false);
    FieldScene field;
    double kiev_ns = 0, direct_ns = 0, field_ns = 0;
    int64_t n = 0;
    using clock = std::chrono::steady_clock;
    auto ns = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double, std::nano>(b - a).count();
    };
    for (auto _ : st) {
        auto t0 = clock::now();
        kiev.frame();
        auto t1 = clock::now();
        direct.frame();
        auto t2 = clock::now();
        field.frame();
        auto t3 = clock::now();
        kiev_ns += ns(t0, t1);
        direct_ns += ns(t1, t2);
        field_ns += ns(t2, t3);
        ++n;
    }
    if (n == 0) return;
    st.counters["kiev_ms"] = kiev_ns / double(n) / 1e6;
    st.counters["direct_ms"] = direct_ns / double(n) / 1e6;
    st.counters["field_ms"] = field_ns / double(n) / 1e6;
    st.counters["x_direct"] = direct_ns > 0 ? kiev_ns / direct_ns : 0;
    st.counters["x_field"] = field_ns > 0 ? kiev_ns / field_ns : 0;
    st.counters["kiev_quads"] = kiev.stats.quads;
    st.counters["kiev_draws"] = kiev.stats.draw_calls;
    st.counters["houses"] = double(kiev.v->shown().size());
}

void BM_KievParts(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    KievScene s;
    plat::Platform& p = *rig().p;
    plat::Renderer& r = p.renderer();
    koren::VillageView& v = *s.v;
    koren::ArtWorld world;
    using clock = std::chrono::steady_clock;
    auto lap = [&r](clock::time_point& t) {
        r.finish();
        const auto now = clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
        return ms;
    };
    // The parts as the screen draws them, the town's own steps taken one by
    // one; the rest is the whole screen drawn again with its town left out
    // (the overlay over it, the strip and the rows still drawn).
    double town = 0, dusk = 0, up = 0, rest = 0, pres = 0;
    int64_t rounds = 0;
    for (auto _ : st) {
        s.frame();  // the model, the screen and the prince move on as in play
        p.begin_frame(ui::UI::BG);
        const plat::Rect R = v.pic->rect();
        const double z = v.draw_zoom(), px = v.art.px;
        auto t = clock::now();
        if (!world.begin(r, R, v.cam.x / px, v.cam.y / px, z * px, ui::UI::BG)) break;
        r.push_transform(0, 0, float(1.0 / px));
        v.draw_world(r, {0, 0, v.art.size, v.art.size});
        r.pop_transform();
        town += lap(t);
        world.to_texels(r);
        if (v.dusk && v.dusk->visible)
            v.dusk->paint(r, world.cover(), world.geom().texel_of_view(0, 0), float(1.0 / (z * px)), 1);
        dusk += lap(t);
        world.end(r);
        up += lap(t);
        v.art.has_village = false;
        s.root.draw(r);
        v.art.has_village = true;
        rest += lap(t);
        p.present();
        pres += lap(t);
        ++rounds;
    }
    const double k = rounds ? 1.0 / double(rounds) : 0;
    st.counters["town_ms"] = town * k;
    st.counters["dusk_ms"] = dusk * k;
    st.counters["upscale_ms"] = up * k;
    st.counters["screen_ms"] = rest * k;
    st.counters["present_ms"] = pres * k;
}

}  // namespace

BENCHMARK(BM_KievVsField)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_KievParts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
