// koren-shots — pictures of the field screen in given states, drawn headless
// into PNG files, for anyone judging how the field looks and plays.
//
// Usage: koren-shots [OUT_DIR] [--data=DIR] [--only=NAME]
//   OUT_DIR defaults to "shots" beside the executable; the data folder to
//   "data" beside it, as for the game. Each shot builds a fresh model (its
//   own throw-away user folder, a fixed clock), drives it to a state with the
//   model's own operations and some seconds of frames, and writes NAME.png
//   at 720 × 1280.
// Shots: new_game, crew, half_felled, zone1_dusk, plot60, giant, firebird, reveal, plot_change.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

constexpr int W = 720, H = 1280;

struct Stage {
    std::filesystem::path dir;
    koren::Game g;
    ui::Root root;
    koren::ThicketView* view = nullptr;

    explicit Stage(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("koren_shots_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_shots"});
        g.rng.seed_with(7);
        ui::screen_fit::hook(root);
        root.set_canvas(W, H);
        view = root.make<koren::ThicketView>(g);
        run(0.1);
    }
    ~Stage() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Frames of 1/60 s: the model, the field and the interface, as the game runs them.
    void run(double secs) {
        for (double t = 0; t < secs; t += 1.0 / 60) {
            g.frame(1.0 / 60);
            view->update(1.0 / 60);
            root.frame(1.0 / 60);
        }
    }
    // Puts the game on plot p as if every plot before it was cleared.
    void go_plot(int p) {
        g.plot = p;
        g.n = p;
        g.best_tree = std::max(g.best_tree, p);
        g.piles.clear();
        g._make_plot();
        view->resync();
        view->place_start();
        view->cam = 0;
        run(0.5);
    }
    void fell(int j) {
        if (g.alive(j)) g.chop_obj(j, g.objs[size_t(j)].left + 1);
    }
    bool save(plat::Renderer& r, const std::string& path) {
        root.frame(0);
        plat::RenderTarget t = r.make_target(W, H);
        if (!t) return false;
        r.set_target(&t);
        r.clear(ui::UI::BG);
        root.draw(r);
        plat::Image img = r.read_pixels();
        r.set_target(nullptr);
        return img.save_png(path);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::Options opt = plat::parse_options(argc, argv);
    std::string out, only;
    for (auto& a : opt.user_args) {
        if (a.rfind("--only=", 0) == 0) only = a.substr(7);
        else if (a.rfind("--", 0) != 0) out = a;
    }
    if (out.empty()) out = plat::exe_dir() + "/shots";

    plat::Platform p;
    plat::WindowConfig w;
    w.w = 72;
    w.h = 128;
    w.hidden = true;
    w.vsync = false;
    if (!p.init(opt, w, argv[0])) {
        std::fprintf(stderr, "koren-shots: %s\n", p.error().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    ui::UI::pixel_fonts(&p.renderer());
    koren::ThicketArt::shared().load();
    plat::Renderer& r = p.renderer();

    struct Shot {
        const char* name;
        std::function<void(Stage&)> make;
    };
    const std::vector<Shot> shots = {
        {"new_game", [](Stage& s) { s.run(1.5); }},
        {"crew",
         [](Stage& s) {
             // The whole crew at work on a birch plot: woodpeckers, beavers, haulers and the six heroes.
             s.g.n = s.g.plot = 40;
             s.g.best_tree = 90;
             s.g._make_plot();
             s.g.k = {6, 3, 1, 2, 1, 1, 1, 1, 1};
             s.g._sync_crew();
             s.g._sync_haulers();
             s.run(4.0);
         }},
        {"half_felled",
         [](Stage& s) {
             // Two haulers at work beside him.
             s.g.k[koren::HAULER] = 2;
             s.g._sync_haulers();
             // Every other object of the lower part goes down; Ilya takes a load and walks off.
             int felled = 0;
             for (int j = 0; j < int(s.g.objs.size()) && felled < int(s.g.objs.size()) / 2; ++j)
                 if (s.g.objs[size_t(j)].p.y > 0.45 && j % 2 == 0) {
                     s.fell(j);
                     ++felled;
                 }
             for (int j = 0; j < int(s.g.objs.size()) && felled < int(s.g.objs.size()) / 2; ++j) {
                 s.fell(j);
                 ++felled;
             }
             s.run(3.0);
             for (int i = int(s.g.piles.size()) - 1; i >= 0 && s.g.carry_n < 8; --i) s.g.pick_pile(i);
             s.view->ilya = {s.view->view_w() * 0.35, s.view->river_top(s.view->view_w() * 0.35) - 60};
             s.view->walk_to = {s.view->view_w() * 0.6, s.view->ilya.y + 5};
             s.run(0.4);
             s.view->intro_t = 9;  // the plot's greeting is long gone by now
         }},
        {"zone1_dusk",
         [](Stage& s) {
             s.go_plot(30);
             s.run(1.0);
         }},
        {"plot60",
         [](Stage& s) {
             s.go_plot(60);
             s.run(1.0);
         }},
        {"giant",
         [](Stage& s) {
             s.go_plot(24);
             // Ilya walks up to the giant at the far edge; the camera follows him there.
             int giant = -1;
             for (int j = 0; j < int(s.g.objs.size()); ++j)
                 if (s.g.objs[size_t(j)].kind == koren::GIANT_KIND) giant = j;
             if (giant >= 0) {
                 koren::WPt f = s.view->foot(giant);
                 s.view->ilya = {f.x - 30, f.y + 40};
                 s.view->cam = s.view->cam_low();
             }
             s.run(2.0);
             s.view->intro_t = 9;
         }},
        {"firebird",
         [](Stage& s) {
             s.view->bird_wait = 0.01;
             s.view->intro_t = 9;
             s.run(3.0);
         }},
        {"reveal",
         [](Stage& s) {
             s.go_plot(9);
             s.view->intro_t = 9;
             koren::FoundBeauty b{"lyagushka", 0.5, 0.85, s.g.plot, false};
             s.view->start_reveal(b);
             s.run(1.6);
         }},
        {"plot_change",
         [](Stage& s) {
             for (int j = 0; j < int(s.g.objs.size()); ++j) s.fell(j);
             s.run(0.2);
             s.g.haul_all();
             s.g.try_finish();
             s.run(1.0);
         }},
    };

    int failed = 0;
    for (const Shot& sh : shots) {
        if (!only.empty() && only != sh.name) continue;
        Stage s(sh.name);
        sh.make(s);
        std::string path = out + "/" + sh.name + ".png";
        if (s.save(r, path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "koren-shots: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
