// update_shots.cpp — the restart banner as the player sees it when an update
// has come in: over the field in play, and pressed (the moment before the
// game saves and starts again).
#include <string>

#include "core/game.h"
#include "screens/thicket_view.h"
#include "shell/update_banner.h"
#include "shots.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace {

bool banner_shot(shots::ShotEnv& env, const std::string& png, bool held) {
    shots::ShotDir dir(held ? "update_banner_held" : "update_banner");
    koren::Game g;
    g.user_dir = dir.dir.string();
    g.unix_clock = [] { return 1.8e9; };
    g.tz_minutes = [] { return 180; };
    g.start({"--fresh", "--save=test_shots"});
    g.rng.seed_with(7);
    ui::Root root;
    ui::screen_fit::hook(root);
    root.set_canvas(shots::W, shots::H);
    auto* view = root.make<koren::ThicketView>(g);
    auto* banner = root.make<koren::UpdateBanner>([] { return true; }, &g, [] {});
    for (int i = 0; i < 150; ++i) {
        g.frame(1.0 / 60);
        view->update(1.0 / 60);
        root.frame(1.0 / 60);
    }
    if (held) banner->button()->shown_as = ui::Button::PRESSED;
    return shots::save_root(env.r, root, png);
}

const shots::ShotReg update_shots[] = {
        {"update_banner", [](shots::ShotEnv& env, const std::string& png) { return banner_shot(env, png, false); }},
        {"update_banner_pressed", [](shots::ShotEnv& env, const std::string& png) { return banner_shot(env, png, true); }},
};

}  // namespace
