// field_stage.h — the field screen alone for a screenshot: a fresh model in a
// throw-away user folder with a fixed clock and seed, the field in a root of
// 720 × 1280, and frames run as the game runs them. The field's and the
// living forest's shots build on it:
//     FieldStage st("plot60", 7);
//     st.go_plot(60);
//     return st.save(env.r, png);
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/game.h"
#include "screens/thicket_view.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace shots {

struct FieldStage {
    ShotDir dir;
    koren::Game g;
    ui::Root root;
    koren::ThicketView* view = nullptr;

    // `seed` fixes the model's draws, so a shot is the same picture every run.
    FieldStage(const std::string& name, uint64_t seed) : dir(name) {
        g.user_dir = dir.dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_shots"});
        g.rng.seed_with(seed);
        ui::screen_fit::hook(root);
        root.set_canvas(W, H);
        view = root.make<koren::ThicketView>(g);
        run(0.1);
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
        g.plot = g.n = p;
        g.best_tree = std::max(g.best_tree, p);
        g.piles.clear();
        g._make_plot();
        view->resync();
        view->place_start();
        view->cam = 0;
        run(0.5);
    }
    bool save(plat::Renderer& r, const std::string& path) { return save_root(r, root, path); }
};

}  // namespace shots
