// What one frame of the Kiev tab costs, headless, next to an empty field:
// the model's tick, the screen's update and its whole picture drawn into
// the 720 × 1280 canvas and waited for.
//
//   BM_KievVsField  one loop that draws, in turn, a Kiev frame at the last
//                   stage (every building at level ten, a job under way, the
//                   prince speaking, dusk with its window lights) and a frame
//                   of the field with nothing left on it. Both are timed in
//                   the same iterations, so their ratio ("x_field") holds on
//                   a busy machine even when the absolute times wander.
//
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_village
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "core/tables/kiev.h"
#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "screens/village_view.h"
#include "ui/ui.h"

namespace {

struct Rig {
    std::filesystem::path dir;
    plat::Platform p;
    bool ok = false;
    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = std::filesystem::temp_directory_path() / ("koren_bench_village_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        plat::Options o;
        o.data_dir = KOREN_DATA_DIR;
        o.user_dir = dir.string();
        plat::WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        w.w = 72;
        w.h = 128;
        if (!p.init(o, w, "bench_village")) return;
        ui::UI::pixel_fonts(&p.renderer());
        koren::ThicketArt::shared().load();
        ok = true;
    }
    ~Rig() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

void start(koren::Game& g) {
    g.user_dir = rig().dir.string();
    g.unix_clock = [] { return 1.8e9; };
    g.tz_minutes = [] { return 180; };
    g.start({"--fresh", "--save=test_bench_village"});
}

void draw(ui::Root& root, plat::RenderStats* stats) {
    plat::Renderer& r = rig().p.renderer();
    r.begin_frame(720, 1280, ui::UI::BG);
    root.draw(r);
    if (stats) *stats = r.stats();
    r.end_frame();
    r.finish();
}

struct KievScene {
    koren::Game g;
    ui::Root root;
    koren::VillageView* v = nullptr;
    plat::RenderStats stats;
    KievScene() {
        start(g);
        for (const char* b : koren::BUILD_ORDER) g.lvl[b] = 9;
        g.lvl["Кремль"] = 8;
        g.logs = 1e15;
        for (const char* r : koren::RES) g.res[r] = 1e12;
        g.plot = g.n = g.best_tree = 80;  // deep in the forest: dusk over Kiev
        g.start_build("Кремль");
        root.set_canvas(720, 1280);
        v = root.make<koren::VillageView>(g);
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
    KievScene kiev;
    FieldScene field;
    double kiev_ns = 0, field_ns = 0;
    int64_t n = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        kiev.frame();
        auto t1 = std::chrono::steady_clock::now();
        field.frame();
        auto t2 = std::chrono::steady_clock::now();
        kiev_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        field_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++n;
    }
    if (n == 0) return;
    st.counters["kiev_ms"] = kiev_ns / double(n) / 1e6;
    st.counters["field_ms"] = field_ns / double(n) / 1e6;
    st.counters["x_field"] = field_ns > 0 ? kiev_ns / field_ns : 0;
    st.counters["kiev_quads"] = kiev.stats.quads;
    st.counters["kiev_draws"] = kiev.stats.draw_calls;
    st.counters["houses"] = double(kiev.v->shown().size());
}

}  // namespace

BENCHMARK(BM_KievVsField)->Unit(benchmark::kMillisecond)->MinTime(3.0);
