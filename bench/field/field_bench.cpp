// What one frame of the field costs, headless: the model's tick, the field's
// update and its whole picture (ground, wall, shade, objects, figures,
// effects, dusk, top layer) drawn into the 720 × 1280 canvas and waited for.
//
//   BM_FieldFrame/busy   plot 0 with 60 log piles, the crew at work (three of
//                        every animal row, every named hero, three haulers),
//                        Ilya carrying a load and a stream of blows, falls,
//                        deliveries and floats
//   BM_FieldFrame/empty  the same field with every object and pile gone
//
// Both run in the same process; the busy frame reports its cost as a
// multiple of the empty one ("x_empty").
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_field
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "core/tables/hauling.h"
#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"
#include "temp_dir.h"

namespace {

struct Rig {
    // First in, last out: the window's user folder goes after the window.
    koren_test::TempDir user{"bench_field"};
    plat::Platform p;
    bool ok = false;
    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        plat::Options o;
        o.data_dir = KOREN_DATA_DIR;
        o.user_dir = user.str();
        plat::WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        w.w = 72;
        w.h = 128;
        if (!p.init(o, w, "bench_field")) return;
        ui::UI::pixel_fonts(&p.renderer());
        koren::ThicketArt::shared().load();
        ok = true;
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

struct Scene {
    koren::Game g;
    ui::Root root;
    koren::ThicketView* v = nullptr;
    plat::RenderStats stats;

    explicit Scene(bool busy) {
        g.user_dir = rig().p.user_dir();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_bench_field"});
        g.save_name = "test_bench_field";
        root.set_canvas(720, 1280);
        v = root.make<koren::ThicketView>(g);
        if (busy) {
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
        for (int i = 0; i < 30; ++i) frame(busy);
    }

    void frame(bool busy) {
        const double dt = 1.0 / 60;
        if (busy) {
            // Blows, a fall every few frames, a delivery now and then.
            g.tap(true);
            static int n = 0;
            if (++n % 12 == 0)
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
        plat::Renderer& r = rig().p.renderer();
        r.begin_frame(720, 1280, ui::UI::BG);
        root.draw(r);
        stats = r.stats();
        r.end_frame();
        r.finish();
    }
};

double g_empty_ns = 0;

void BM_FieldFrame(benchmark::State& st, bool busy) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    Scene s(busy);
    double total = 0;
    int64_t n = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        s.frame(busy);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    double per = n ? total / double(n) : 0;
    if (!busy) g_empty_ns = per;
    if (busy && g_empty_ns > 0) st.counters["x_empty"] = per / g_empty_ns;
    st.counters["quads"] = s.stats.quads;
    st.counters["draws"] = s.stats.draw_calls;
    st.counters["piles"] = double(s.g.piles.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_FieldFrame, empty, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FieldFrame, busy, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
