// techcrew_shots.cpp — the skill-tree and crew screens in the game window,
// inside the shell's bars, in given states: a new game's tree; a tree some
// twenty nodes in, zoomed out, dragged and a node picked; the crew of a new
// game; the whole crew late in a year.
//
// The screens are driven the way a player drives them: the tab button,
// taps, drags and the wheel through the Root.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/tables/skills.h"
#include "screens/crew_view.h"
#include "screens/tech_view.h"
#include "screens/thicket_view.h"
#include "shell_stage.h"

namespace {

using shots::ShellStage;

template <class View>
struct InShell {
    ShellStage st;
    View* view = nullptr;

    // A fresh game in the window; `prepare` sets the model's state before
    // the player opens the tab.
    InShell(const std::string& name, const char* tab) : st(name) {
        st.s->tabs.field->intro_t = 9;  // the plot's greeting is long gone
        koren::Screen*& scr = st.s->screens[tab];
        view = dynamic_cast<View*>(scr);
        if (!view) {
            // Until the shell makes this tab's screen itself, the shot puts
            // it where the shell keeps the tab's screen.
            view = st.s->content->make<View>(st.g);
            view->fill();
            view->visible = false;
            view->build();
            scr = view;
        }
    }
    void open(const char* tab) {
        st.tap(st.find(std::string("tab_") + tab));
        st.run(0.1);
        if (!view->visible) {  // no tab button by that name: ask the shell
            st.s->show_tab(tab);
            st.run(0.1);
        }
    }
    void touch(plat::TouchKind k, float x, float y) { st.root.touch({k, 0, x, y}); }
    void tap(float x, float y) {
        st.tap(x, y);
        st.run(0.05);
    }
    // A drag in steps of about 10 pixels, as a finger moves.
    void drag(float x0, float y0, float x1, float y1) {
        touch(plat::TouchKind::Down, x0, y0);
        const int n = std::max(1, int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 10));
        for (int i = 1; i <= n; ++i) {
            touch(plat::TouchKind::Move, x0 + (x1 - x0) * float(i) / float(n), y0 + (y1 - y0) * float(i) / float(n));
            st.run(1.0 / 60);
        }
        touch(plat::TouchKind::Up, x1, y1);
        st.run(0.05);
    }
};

using Tree = InShell<koren::TechView>;
using Crew = InShell<koren::CrewView>;

// The centre of node i on the screen.
ui::V2 node_on_screen(koren::TechView& v, int i) {
    ui::Rect n = v.node_rect(i);
    ui::Rect c = v.canvas()->rect();
    return {c.x + n.x + n.w / 2, c.y + n.y + n.h / 2};
}

template <class S>
shots::ShotReg shot(const char* name, const char* tab, void (*make)(S&)) {
    return shots::ShotReg(name, [name, tab, make](shots::ShotEnv& env, const std::string& png) {
        S s(name, tab);
        make(s);
        return s.st.save(env.r, png);
    });
}

const shots::ShotReg techcrew_shots[] = {
        shot<Tree>("tech_start", "Древо", [](Tree& s) {
            // A new game, a little cunning already made: the first node is
            // proposed, not yet affordable.
            s.st.g.smek = 4;
            s.open("Древо");
            s.st.run(0.5);
        }),
        shot<Tree>("tech_mid", "Древо", [](Tree& s) {
            // Twenty nodes bought as the game proposes them, and cunning
            // enough for the hunt's branch but not for the others.
            s.st.g.smek = 1e9;
            for (int n = 0; n < 20; ++n) s.st.g.buy_tech(-1);
            s.st.g.smek = 5000;
            s.open("Древо");
            // The player zooms out with the wheel, drags the tree to see the
            // village's branch and the hunt's, and picks a node there.
            ui::Rect c = s.view->canvas()->rect();
            s.st.root.wheel(-3, {c.x + c.w * 0.5f, c.y + c.h * 0.5f});
            s.st.run(0.1);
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
            s.st.run(0.4);
        }),
        shot<Crew>("crew_start", "Дружина", [](Crew& s) {
            // A new game with its first kopecks: woodpeckers and haulers for
            // hire, the rest still behind their plots.
            s.st.g.kop = 70;
            s.st.g.k[0] = 3;
            s.st.g._sync_crew();
            s.open("Дружина");
            s.st.run(0.5);
        }),
        shot<Crew>("crew_late", "Дружина", [](Crew& s) {
            // Late in a year: every row open, every count part of the way to
            // its next doubling, a purse that hires in hundreds, and
            // automatic hiring learnt.
            s.st.g.best_tree = 99;
            s.st.g.k = {137, 40, 31, 64, 18, 12, 9, 6, 4};
            s.st.g._sync_crew();
            s.st.g._sync_haulers();
            s.st.g.kop = 4.2e9;
            s.st.g.owned = {0, 1, 2, 3, 9, 20};
            s.st.g.tech = int(s.st.g.owned.size());
            // Held still, or the automatic hiring would spend the purse
            // before the shot.
            s.st.g.frozen = true;
            s.open("Дружина");
            s.st.run(1.5);
        }),
};

}  // namespace
