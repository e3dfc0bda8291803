// field_shots.cpp — the field screen alone, in given states: a new game,
// the whole crew at work, plot 0 half felled, a zone-1 plot in dusk, plot
// 60, a giant's plot, the firebird, a beauty's reveal and the plot change.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "screens/thicket_view.h"
#include "field_stage.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

using shots::W;
using shots::H;

struct Stage : shots::FieldStage {
    explicit Stage(const std::string& name) : FieldStage(name, 7) {}
    void fell(int j) {
        if (g.alive(j)) g.chop_obj(j, g.objs[size_t(j)].left + 1);
    }
};

// A shot of the field alone: a fresh Stage driven by `make`, then drawn.
shots::ShotReg field(const char* name, void (*make)(Stage&)) {
    return shots::ShotReg(name, [name, make](shots::ShotEnv& env, const std::string& png) {
        Stage s(name);
        make(s);
        return s.save(env.r, png);
    });
}

const shots::ShotReg field_shots[] = {
        field("new_game", [](Stage& s) { s.run(1.5); }),
        field("crew", [](Stage& s) {
             // The whole crew at work on a birch plot: woodpeckers, beavers, haulers and the six heroes.
             s.g.n = s.g.plot = 40;
             s.g.best_tree = 90;
             s.g._make_plot();
             s.g.k = {6, 3, 1, 2, 1, 1, 1, 1, 1};
             s.g._sync_crew();
             s.g._sync_haulers();
             s.run(4.0);
         }),
        field("half_felled", [](Stage& s) {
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
         }),
        field("zone1_dusk", [](Stage& s) {
             s.go_plot(30);
             s.run(1.0);
         }),
        field("plot60", [](Stage& s) {
             s.go_plot(60);
             s.run(1.0);
         }),
        field("giant", [](Stage& s) {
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
         }),
        field("firebird", [](Stage& s) {
             s.view->bird_wait = 0.01;
             s.view->intro_t = 9;
             s.run(3.0);
         }),
        field("reveal", [](Stage& s) {
             s.go_plot(9);
             s.view->intro_t = 9;
             koren::FoundBeauty b{"lyagushka", 0.5, 0.85, s.g.plot, false};
             s.view->start_reveal(b);
             s.run(1.6);
         }),
        field("plot_change", [](Stage& s) {
             for (int j = 0; j < int(s.g.objs.size()); ++j) s.fell(j);
             s.run(0.2);
             s.g.haul_all();
             s.g.try_finish();
             s.run(1.0);
         }),
};

}  // namespace
