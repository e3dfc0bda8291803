// techcrew_shots.cpp — the skill-tree and crew screens alone, in given
// states: a new game's tree; a tree some twenty nodes in, panned, zoomed and
// with a node picked; the crew of a new game; the whole crew late in a year.
//
// The screens fill the shot as they fill the shell's content area, and are
// driven the way a player drives them: taps and drags through the Root.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "screens/crew_view.h"
#include "screens/tech_view.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

using shots::H;
using shots::W;

template <class View>
struct Stage {
    shots::ShotDir dir;
    koren::Game g;
    ui::Root root;
    View* view = nullptr;

    explicit Stage(const std::string& name) : dir(name) {
        g.user_dir = dir.dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_shots"});
        ui::screen_fit::hook(root);
        root.set_canvas(W, H);
        view = root.make<View>(g);
        view->fill();
        view->build();
        view->show();
        run(0.1);
    }
    // Frames of 1/60 s: the screen and the interface, as the shell runs them
    // (the model stands still, so the shot shows exactly the state made).
    void run(double secs) {
        for (double t = 0; t < secs; t += 1.0 / 60) {
            view->update(1.0 / 60);
            root.frame(1.0 / 60);
        }
    }
    void touch(plat::TouchKind k, float x, float y, int finger = 0) { root.touch({k, finger, x, y}); }
    void tap(float x, float y) {
        touch(plat::TouchKind::Down, x, y);
        touch(plat::TouchKind::Up, x, y);
        run(0.05);
    }
    // A drag in steps of about 10 pixels, as a finger moves.
    void drag(float x0, float y0, float x1, float y1) {
        touch(plat::TouchKind::Down, x0, y0);
        const int n = std::max(1, int(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 10));
        for (int i = 1; i <= n; ++i) {
            touch(plat::TouchKind::Move, x0 + (x1 - x0) * float(i) / float(n), y0 + (y1 - y0) * float(i) / float(n));
            run(1.0 / 60);
        }
        touch(plat::TouchKind::Up, x1, y1);
        run(0.05);
    }
    bool save(plat::Renderer& r, const std::string& path) { return shots::save_root(r, root, path); }
};

using TechStage = Stage<koren::TechView>;
using CrewStage = Stage<koren::CrewView>;

// The centre of node i on the screen.
ui::V2 node_on_screen(koren::TechView& v, int i) {
    ui::Rect n = v.node_rect(i);
    ui::Rect c = v.canvas()->rect();
    return {c.x + n.x + n.w / 2, c.y + n.y + n.h / 2};
}

template <class S>
shots::ShotReg shot(const char* name, void (*make)(S&)) {
    return shots::ShotReg(name, [name, make](shots::ShotEnv& env, const std::string& png) {
        S s(name);
        make(s);
        return s.save(env.r, png);
    });
}

const shots::ShotReg techcrew_shots[] = {
        shot<TechStage>("tech_start", [](TechStage& s) {
            // A new game, a little cunning already made: the first node is
            // proposed, not yet affordable.
            s.g.smek = 4;
            s.run(0.5);
        }),
        shot<TechStage>("tech_mid", [](TechStage& s) {
            // Twenty nodes bought as the game proposes them.
            s.g.smek = 1e9;
            for (int n = 0; n < 20; ++n) s.g.buy_tech(-1);
            // Enough cunning for the hunt's branch, not for the others.
            s.g.smek = 5000;
            s.run(0.2);
            // The player zooms out with the wheel, drags the tree to see the
            // village's branch and the hunt's, and picks a node there.
            ui::Rect c = s.view->canvas()->rect();
            s.root.wheel(-3, {c.x + c.w * 0.5f, c.y + c.h * 0.5f});
            s.run(0.1);
            s.drag(c.x + c.w * 0.7f, c.y + c.h * 0.7f, c.x + c.w * 0.35f, c.y + c.h * 0.45f);
            int pick = -1;
            for (int i = 0; i < koren::TECH_N && pick < 0; ++i) {
                if (s.view->state(i) != koren::TechView::OPEN) continue;
                ui::V2 p = node_on_screen(*s.view, i);
                if (c.contains(p.x, p.y - 60) && c.contains(p.x, p.y + 60) && c.contains(p.x - 60, p.y) &&
                    c.contains(p.x + 60, p.y))
                    pick = i;
            }
            if (pick >= 0) {
                ui::V2 p = node_on_screen(*s.view, pick);
                s.tap(p.x, p.y);
            }

            s.run(0.4);
        }),
        shot<CrewStage>("crew_start", [](CrewStage& s) {
            // A new game with its first kopecks: woodpeckers and haulers for
            // hire, the rest still behind their plots.
            s.g.kop = 70;
            s.g.k[0] = 3;
            s.run(0.5);
        }),
        shot<CrewStage>("crew_late", [](CrewStage& s) {
            // Late in a year: every row open, every count part of the way to
            // its next doubling, a purse that hires in hundreds.
            s.g.best_tree = 99;
            s.g.k = {137, 40, 31, 64, 18, 12, 9, 6, 4};
            s.g.kop = 4.2e9;
            s.g.owned = {0, 1, 2, 3, 9, 20};  // automatic hiring is learnt
            s.g.tech = int(s.g.owned.size());
            s.run(1.5);
        }),
};

}  // namespace
