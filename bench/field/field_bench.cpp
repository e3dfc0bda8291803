// What one frame of the field costs, headless, in a 720 × 1280 window: the
// model's tick, the field's update and its whole picture (ground, wall,
// shade, objects, figures, effects, dusk, top layer), the way the game
// finishes a frame (Platform::present: the copy to the window when there is
// one, and the swap), waited for.
//
//   busy       plot 31 (zone 1, deep dusk) with 60 log piles, the crew at
//              work (three of every animal row, every named hero, three
//              haulers), Ilya carrying a load and a stream of blows, falls,
//              deliveries and floats
//   busy_day   the same busy field with the dusk switched off ("Светло")
//   tapping    the same busy field tapped six times a second, as a quick
//              player taps (the busy field is tapped every frame, 60 a
//              second, and each tap raises a number)
//   empty      the same plot with every object and pile gone
//
// The three scenes take turns inside one loop, one frame each per round, so
// the ratios compare frames made moments apart under the same load:
// "x_empty" = busy ÷ empty, "x_day" = busy ÷ busy_day (what the dusk costs),
// "tap_x_empty" = tapping ÷ empty. The per-scene times are "busy_ms",
// "empty_ms", "day_ms", "tap_ms". BM_FieldParts
// splits the busy frame into its parts (world, dusk, scaled-up copy,
// floats, head-up display, present), each waited for.
//
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_field
// (scripts/bench_frame.sh runs it with one rasterizer thread, LP_NUM_THREADS=0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "core/tables/hauling.h"
#include "platform/platform.h"
#include "screens/art_world.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"
#include "window_rig.h"

namespace {

WindowRig& rig() {
    static WindowRig r("bench_field");
    return r;
}

enum class Kind { busy, day, tapping, empty };

struct Scene {
    koren::Game g;
    ui::Root root;
    koren::ThicketView* v = nullptr;
    plat::RenderStats stats;
    Kind kind;
    int n = 0;

    explicit Scene(Kind k) : kind(k) {
        g.user_dir = rig().p->user_dir();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_bench_field"});
        g.save_name = "test_bench_field";
        g.rng.seed_with(11);
        g.plot = g.n = 31;
        g.best_tree = 31;
        g._make_plot();
        g.bright = k == Kind::day;
        root.set_canvas(720, 1280);
        v = root.make<koren::ThicketView>(g);
        if (k != Kind::empty) {
            for (int row = 0; row < koren::HELPERS_N; ++row) g.k[size_t(row)] = 3;
            g._sync_crew();
            g._sync_haulers();
            koren::Rng r(5);
            for (int i = 0; i < koren::MAX_PILES; ++i)
                g.piles.push_back({1000 + i, {r.randf_range(0.1, 0.9), r.randf_range(0.5, 0.95)}, 10.0,
                                   int(r.randi_range(1, 15))});
            g.carry_n = 9;
            g.carry = 90;
            // Strong enough that blows fell things now and then, as late in a plot.
            for (auto& o : g.objs) o.hp = o.left = std::max(o.hp, 40.0);
        } else {
            g.objs.clear();
            g.piles.clear();
            // One object far off keeps the plot from counting as finished.
            koren::Obj o;
            o.kind = "куст";
            o.hp = o.left = 1e12;
            o.r = 0.01;
            o.p = {0.5, 0.12};
            g.objs.push_back(o);
        }
        for (int i = 0; i < 30; ++i) frame();
    }

    void frame() {
        const double dt = 1.0 / 60;
        if (kind != Kind::empty) {
            // Blows, a fall every few frames, a delivery now and then.
            ++n;
            if (kind != Kind::tapping || n % 10 == 0) g.tap(true);
            if (n % 12 == 0)
                for (int j = 0; j < int(g.objs.size()); ++j)
                    if (g.alive(j) && g.objs[size_t(j)].p.y > 0.55) {
                        g.objs[size_t(j)].left = 1e-9;
                        g.chop_obj(j, 1.0);
                        break;
                    }
            if (n % 30 == 0) g.deliver(25.0, {0.4, koren::RIVER_Y});
            // Keep the field full: a plot that runs dry is made again.
            if (g.felled_share() > 0.6) {
                g._make_plot();
                for (auto& o : g.objs) o.hp = o.left = std::max(o.hp, 40.0);
            }
        }
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
        plat::Platform& p = *rig().p;
        p.begin_frame(ui::UI::BG);
        root.draw(p.renderer());
        stats = p.renderer().stats();
        p.present();
        p.renderer().finish();
    }
};

double ms_of(Scene& s) {
    auto t0 = std::chrono::steady_clock::now();
    s.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FieldPaired(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    Scene busy(Kind::busy), day(Kind::day), tapping(Kind::tapping), empty(Kind::empty);
    double b = 0, d = 0, t = 0, e = 0;
    int64_t rounds = 0;
    for (auto _ : st) {
        b += ms_of(busy);
        d += ms_of(day);
        t += ms_of(tapping);
        e += ms_of(empty);
        ++rounds;
    }
    const double k = rounds ? 1.0 / double(rounds) : 0;
    st.counters["busy_ms"] = b * k;
    st.counters["day_ms"] = d * k;
    st.counters["tap_ms"] = t * k;
    st.counters["empty_ms"] = e * k;
    if (e > 0) st.counters["x_empty"] = b / e;
    if (e > 0) st.counters["tap_x_empty"] = t / e;
    if (d > 0) st.counters["x_day"] = b / d;
    st.counters["quads"] = busy.stats.quads;
    st.counters["draws"] = busy.stats.draw_calls;
    st.counters["piles"] = double(busy.g.piles.size());
    st.counters["dusk_tiles_lit"] = busy.v->dusk ? busy.v->dusk->light_work() : 0;
}

// Where the busy frame's time goes, part by part, each waited for: the
// world layers into the art target, the dusk on it, the scaled-up copy, the
// effects' floats and the head-up display at full size, the present.
void BM_FieldParts(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    Scene s(Kind::busy);
    plat::Platform& p = *rig().p;
    plat::Renderer& r = p.renderer();
    koren::ThicketView& v = *s.v;
    koren::ArtWorld world;
    using clock = std::chrono::steady_clock;
    auto lap = [&r](clock::time_point& t) {
        r.finish();
        const auto now = clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
        return ms;
    };
    double w = 0, d = 0, up = 0, fx = 0, hud = 0, pres = 0;
    int64_t rounds = 0;
    for (auto _ : st) {
        s.frame();  // the model and the field move on as in play
        p.begin_frame(ui::UI::BG);
        const plat::Rect view = v.rect();
        auto t = clock::now();
        if (!world.begin(r, view, 0, v.cam, koren::ThicketView::P, ui::UI::BG)) break;
        v.draw_world(r);
        w += lap(t);
        world.to_texels(r);
        if (v.dusk && v.dusk->visible)
            v.dusk->paint(r, world.cover(), world.geom().texel_of_view(0, 0), 1.0f / koren::ThicketView::P, 1);
        d += lap(t);
        world.end(r);
        up += lap(t);
        r.push_transform(view.x, view.y, 1);
        if (v.fx) v.fx->draw_screen(r);
        fx += lap(t);
        if (v.hud) v.hud->draw_screen(r);
        hud += lap(t);
        r.pop_transform();
        p.present();
        pres += lap(t);
        ++rounds;
    }
    const double k = rounds ? 1.0 / double(rounds) : 0;
    st.counters["world_ms"] = w * k;
    st.counters["dusk_ms"] = d * k;
    st.counters["upscale_ms"] = up * k;
    st.counters["floats_ms"] = fx * k;
    st.counters["hud_ms"] = hud * k;
    st.counters["present_ms"] = pres * k;
}

}  // namespace

BENCHMARK(BM_FieldPaired)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_FieldParts)->Unit(benchmark::kMillisecond)->MinTime(2.0);
