// shell_stage.h — the whole game window for a screenshot: a fresh model in a
// throw-away user folder with a fixed clock, the shell around it in a root
// of 720 × 1280, and frames run as the game runs them. Dialog and screen
// shots build on it:
//     ShellStage st("bag");               // a test save: no title, intro seen
//     st.s->show_tab("Деревня");
//     st.run(0.5);
//     return st.save(env.r, png);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "shell/shell.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace shots {

struct ShellStage {
    ShotDir dir;
    koren::Game g;
    ui::Root root;
    std::unique_ptr<koren::ShellHost> host;
    koren::Shell* s = nullptr;

    // `save` names the save file: one beginning "test_" skips the title;
    // `intro_seen` false lets the intro open as for a first start; `login`
    // lets the day's login gift come (its chest floats up and waits in the
    // event strip), else today counts as already visited.
    explicit ShellStage(const std::string& name, const std::string& save = "test_shots", bool intro_seen = true,
                        bool login = false)
        : dir(name) {
        g.user_dir = dir.dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=" + save});
        g.rng.seed_with(7);
        g.intro_seen = intro_seen;
        if (!login) g.login_day = g.today();
        ui::screen_fit::hook(root);
        root.set_canvas(W, H);
        host = std::make_unique<koren::ShellHost>(root, g);
        s = &host->start();
        run(0.1);
    }
    ~ShellStage() {
        host.reset();
        root.clear_children();
    }

    // Frames of 1/60 s: the model, the shell with its screens, the interface.
    void run(double secs) {
        for (double t = 0; t < secs - 1e-9; t += 1.0 / 60) {
            g.frame(1.0 / 60);
            host->update(1.0 / 60);
            root.frame(1.0 / 60);
        }
    }
    // A finger's tap at a point, or on the centre of an element.
    void tap(float x, float y) {
        root.touch({plat::TouchKind::Down, 0, x, y});
        root.touch({plat::TouchKind::Up, 0, x, y});
    }
    void tap(const ui::Element* e) {
        if (!e) return;
        const plat::Rect r = e->rect();
        tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    ui::Element* find(const std::string& name) { return root.find(name); }
    bool save(plat::Renderer& r, const std::string& path) { return save_root(r, root, path); }
};

}  // namespace shots
