// What one whole frame of the game costs on one core: everything the
// game's loop does between two frames (src/shell/main.cpp: the model's tick,
// the shell with its tabs and the field, the interface's frame, the whole
// picture and the present into a 720 × 1280 window), with the rasterizer
// held to a single thread
// (LP_NUM_THREADS=0, set here unless the caller set it), so the time is the
// real work and not how many cores the machine lends it.
//
//   BM_GameFrame/start   a fresh game on the field, its intro comic seen
//   BM_GameFrame/crew    plot 40 in the dusk of the birch woods, the whole
//                        crew at work, Ilya swinging at what is in reach
//
// Counters: "frame_ms" the mean whole frame, "draw_ms" of which drawing and
// presenting, "fps_one_core" what one core could show.
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_game
// (or scripts/bench_frame.sh).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "shell/shell.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<plat::Platform> p;
    bool ok = false;
    Rig() {
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = std::filesystem::temp_directory_path() / ("koren_bench_game_" + std::to_string(::getpid()));
        p = std::make_unique<plat::Platform>();
        plat::Options o;
        o.data_dir = KOREN_DATA_DIR;
        o.user_dir = dir.string();
        plat::WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        if (!p->init(o, w, "bench_game")) return;
        ui::UI::pixel_fonts(&p->renderer());
        ui::screen_fit::use(p.get());
        ok = true;
    }
    ~Rig() {
        p.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

// The game as its window runs it (src/shell/main.cpp), one frame at a time.
struct Session {
    koren::Game g;
    ui::Root root;
    std::unique_ptr<koren::ShellHost> host;
    koren::ThicketView* view = nullptr;

    explicit Session(bool crew) {
        plat::Platform& p = *rig().p;
        g.user_dir = p.user_dir();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_bench_game"});
        g.rng.seed_with(3);
        ui::screen_fit::hook(root);
        root.set_canvas(float(p.canvas_w()), float(p.canvas_h()));
        g.intro_seen = true;  // the intro comic played at the first start
        koren::ShellEnv env;
        env.p = &p;
        host = std::make_unique<koren::ShellHost>(root, g, env);
        host->start();
        view = host->shell() ? host->shell()->tabs.field : nullptr;
        if (crew) {
            g.n = g.plot = 40;
            g.best_tree = 90;
            g._make_plot();
            g.k = {6, 3, 1, 2, 1, 1, 1, 1, 1};
            g._sync_crew();
            g._sync_haulers();
        }
        for (int i = 0; i < 120; ++i) frame();
    }

    // Returns the seconds spent drawing and presenting.
    double frame() {
        plat::Platform& p = *rig().p;
        const double dt = 1.0 / 60;
        // A plot that is felled is made again, so the scene stays what it is.
        if (g.felled_share() > 0.7) g._make_plot();
        g.frame(dt);
        host->update(dt, dt);
        if (view && view->moving()) p.animating();
        root.set_hover(std::nullopt);
        root.frame(dt);
        auto t0 = std::chrono::steady_clock::now();
        p.begin_frame(ui::UI::BG);
        root.draw(p.renderer());
        p.present();
        p.renderer().finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_GameFrame(benchmark::State& st, bool crew) {
    if (!rig().ok) {
        st.SkipWithError("no GL context");
        return;
    }
    Session s(crew);
    if (!s.view) {
        st.SkipWithError("the shell made no field");
        return;
    }
    double total = 0, drawing = 0;
    int64_t n = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        drawing += s.frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    if (n > 0) {
        st.counters["frame_ms"] = total / double(n) * 1000;
        st.counters["draw_ms"] = drawing / double(n) * 1000;
        st.counters["fps_one_core"] = total > 0 ? double(n) / total : 0;
    }
    const char* lp = std::getenv("LP_NUM_THREADS");
    st.SetLabel(std::string("LP_NUM_THREADS=") + (lp ? lp : "unset"));
}

}  // namespace

BENCHMARK_CAPTURE(BM_GameFrame, start, false)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_GameFrame, crew, true)->Unit(benchmark::kMillisecond)->MinTime(3.0);
