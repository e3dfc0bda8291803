// living_shots.cpp — the living forest: a crew hero talking over the busy
// field, Koschei at the final tree, the map of the way opened at a plot in
// the middle of the game and at a new game's first plot, the walk between
// two plots on it, and the map scrolled up to the final tree while Koschei
// mocks from it.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "screens/map_view.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_view.h"
#include "field_stage.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

using shots::H;
using shots::W;

struct Stage : shots::FieldStage {
    explicit Stage(const std::string& name) : FieldStage(name, 11) {}
    void hush() {
        // Nobody chatters by himself while the shot is set up.
        view->talk->chat_wait = 1e9;
        view->talk->kosh_wait = 1e9;
        view->intro_t = 9;
    }
};

shots::ShotReg living(const char* name, void (*make)(Stage&)) {
    return shots::ShotReg(name, [name, make](shots::ShotEnv& env, const std::string& png) {
        Stage s(name);
        make(s);
        return shots::save_root(env.r, s.root, png);
    });
}

const shots::ShotReg living_shots[] = {
    living("speech", [](Stage& s) {
        // Plot 52 with the whole crew at work; Dobrynya speaks his mind.
        s.go_plot(52);
        s.g.hero = 38;  // as strong as a player who got this far
        s.g.k = {6, 3, 1, 2, 1, 1, 1, 1, 1};
        s.g._sync_crew();
        s.g._sync_haulers();
        s.hush();
        s.run(4.0);
        int who = -1;
        for (int i = 0; i < int(s.view->figures.size()); ++i)
            if (s.g.crew[size_t(i)].type == koren::DOBRYNYA) who = i;
        const auto* lines = koren::crew_lines(koren::DOBRYNYA);
        s.view->say(lines->lines[0], 0, koren::Speaker::hero(who, koren::DOBRYNYA));
        s.run(0.6);
    }),
    living("koschei", [](Stage& s) {
        // The final tree, a fifth of it already cut; Koschei mocks.
        s.go_plot(99);
        s.g.hero = 71;
        s.hush();
        const int oak = s.view->talk->oak();
        if (oak >= 0) {
            koren::Obj& o = s.g.objs[size_t(oak)];
            o.left = o.hp * 0.8;
            // The growth round the tree already cut, as a player gets there.
            const koren::WPt f = s.view->foot(oak);
            for (int j = 0; j < int(s.g.objs.size()); ++j) {
                if (j == oak) continue;
                const koren::WPt p = s.view->foot(j);
                if (std::abs(p.y - f.y) < 90 && s.g.alive(j)) s.g.chop_obj(j, s.g.objs[size_t(j)].left + 1);
            }
            s.run(1.0);
            s.g.piles.clear();
            s.view->ilya = {f.x + 40, f.y + 34};
            s.view->cam = f.y - s.view->view_h() * 0.5;
        }
        s.run(1.5);
        s.view->say(koren::KOSH_LINES[2], 0, koren::Speaker::koschei());
        s.run(0.8);
    }),
    living("map", [](Stage& s) {
        // The map opened from the plot plate at plot 57, deep in the birch woods.
        s.go_plot(57);
        s.hush();
        s.view->map_open.emit();
        s.run(1.2);
    }),
    living("map_start", [](Stage& s) {
        // A new game's map: the first plot at the way's foot, above «Рубить».
        s.hush();
        s.view->map_open.emit();
        s.run(1.2);
    }),
    living("map_walk", [](Stage& s) {
        // Plot 34 just cleared for the first time: the walk to plot 35, a quarter of the way.
        s.go_plot(34);
        s.hush();
        s.view->map->open_walk(33);
        s.run(0.6);
    }),
    living("map_oak", [](Stage& s) {
        // Plot 96 on the Kalinov bridge, the map dragged up to the final tree.
        s.go_plot(96);
        s.hush();
        s.view->map_open.emit();
        s.view->map->scroll = 0;
        s.run(1.5);
        s.view->map->scroll = 0;
        s.run(0.02);
    }),
};

}  // namespace
