// main.cpp — the game's window: «Чернокорень» in a portrait window with the
// field filling it, the model ticking, saving and coming back.
//
// Options: "--data=DIR" and "--user-dir=DIR" are the platform's; the rest
// go to the model ("--save=NAME", "--speed=X", "--fresh"). F11 switches to
// full screen. The model saves every ten seconds by itself, and here on
// close and on pause; a resume after a long absence grants the offline
// progress (the model's on_resume) and the field drops what it was showing.
//
// Until the shell with its tabs exists, the field screen is the whole game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

int main(int argc, char** argv) {
    plat::Options opt = plat::parse_options(argc, argv);

    plat::Platform p;
    plat::WindowConfig cfg;
    cfg.title = "Чернокорень";
    cfg.w = 720;
    cfg.h = 1280;
    cfg.resizable = true;
    if (!p.init(opt, cfg, argc > 0 ? argv[0] : nullptr)) {
        std::fprintf(stderr, "Чернокорень: %s\n", p.error().c_str());
        return 1;
    }

    koren::Game g;
    g.user_dir = p.user_dir();
    g.unix_clock = [] { return plat::unix_now(); };
    g.tz_minutes = [] { return plat::tz_offset_minutes(); };
    g.start(opt.user_args);
    if (!g.load_error.empty()) std::fprintf(stderr, "Чернокорень: %s\n", g.load_error.c_str());

    ui::UI::pixel_fonts(&p.renderer());
    ui::screen_fit::use(&p);
    ui::Root root;
    ui::screen_fit::hook(root);
    root.set_canvas(float(p.canvas_w()), float(p.canvas_h()));
    auto* view = root.make<koren::ThicketView>(g);
    view->key_held = [&p](plat::Key k) { return p.key_held(k); };

    // The chronicle plate: a waiting quest reward is claimed at once and
    // floats up from the plate. (The book it opens otherwise comes with the
    // shell.)
    view->letopis.connect([&g, view] {
        if (!g.quest_got) return;
        if (auto r = g.quest_claim()) view->claimed(r->key, r->amount);
    });

    // Coming back after a long absence: what the field showed is stale.
    g.came_back.connect([view](const koren::OfflineReport&) { view->resync(); });

    p.on_touch = [&root](const plat::Touch& t) { root.touch(t); };
    p.on_wheel = [&root, &p](float dy) {
        if (auto h = p.hover()) root.wheel(dy, *h);
    };
    p.on_key = [&p](plat::Key k, bool down) {
        if (down && k == plat::Key::F11) p.set_fullscreen(!p.fullscreen());
    };
    p.on_canvas_resize = [&root](int w, int h) { root.set_canvas(float(w), float(h)); };
    p.on_close = [&g] { g.on_close_request(); };
    p.on_pause = [&g] { g.on_pause(); };
    p.on_resume = [&g] { g.on_resume(); };

    p.run(
        [&](double dt) {
            // "--speed=" scales every frame callback alike, the model's and the
            // screens'; a speed that is not a number is 0 and stops the clock.
            const double scaled = dt * (std::isfinite(g.time_scale) ? std::max(0.0, g.time_scale) : 0.0);
            g.frame(scaled);
            view->update(scaled);
            if (view->moving()) p.animating();  // else the loop may rest (platform/pacing.h)
            root.set_hover(p.hover());
            root.frame(scaled);
            root.draw(p.renderer());
        },
        ui::UI::BG);
    return 0;
}
