// main.cpp — the game's window: «Чернокорень» in a portrait window, the
// shell with its four tabs around the field, the model ticking, saving and
// coming back.
//
// Options: every one is listed in shell/options.h, which also answers
// --help, --version, --export= and --import= before any window opens.
// "--data=DIR" and "--user-dir=DIR" are the platform's; the rest go to the
// model ("--save=NAME", "--speed=X", "--fresh") and the shell ("--fit=S",
// "--corners"). F11 switches to full screen (the platform's own key). The
// model saves every ten seconds by itself, and here on close and on pause,
// when the display is lost, and once more on the way out of main, however
// the loop ended; a resume after a long absence grants the offline progress
// (the model's on_resume), which the shell reports.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/platform.h"
#include "services/sound.h"
#include "services/updater.h"
#include "screens/thicket_view.h"
#include "shell/options.h"
#include "shell/shell.h"
#include "shell/sound_hooks.h"
#include "shell/update_banner.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

int main(int argc, char** argv) {
    plat::Options opt = plat::parse_options(argc, argv);
    if (auto code = koren::before_window(opt.args, opt)) return *code;

    plat::Platform p;
    plat::WindowConfig cfg;
    cfg.title = "Чернокорень";
    cfg.w = 720;
    cfg.h = 1280;
    cfg.resizable = true;
    cfg.icon = "art/icon/chernokoren_64.png";
    // A headless run is the caller's choice, never SDL's fallback.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    cfg.refuse_headless = !driver || !*driver;
    if (!p.init(opt, cfg, argc > 0 ? argv[0] : nullptr)) {
        if (p.no_display())
            std::fprintf(stderr,
                         "chernokoren: no display: there is no screen to open the game's window on "
                         "(DISPLAY and WAYLAND_DISPLAY are unset or unreachable); "
                         "SDL_VIDEODRIVER=offscreen runs it headless on purpose\n");
        else
            std::fprintf(stderr, "chernokoren: %s\n", p.error().c_str());
        return 1;
    }

    // Before anything reads the data folder: a verified newer update pack
    // mounted now replaces the game's own files for the whole run.
    koren::Updater updater(koren::updater_config(p, opt.user_args));

    koren::Game g;
    g.user_dir = p.user_dir();
    g.unix_clock = [] { return plat::unix_now(); };
    g.tz_minutes = [] { return plat::tz_offset_minutes(); };
    g.start(opt.user_args, koren::make_sound);
    for (const std::string& note : koren::option_notes(opt.user_args, g))
        std::fprintf(stderr, "chernokoren: %s\n", note.c_str());

    ui::UI::pixel_fonts(&p.renderer());
    ui::screen_fit::use(&p);
    ui::Root root;
    ui::screen_fit::hook(root);
    koren::tap_on_buttons(root, g);
    root.set_canvas(float(p.canvas_w()), float(p.canvas_h()));

    koren::ShellEnv env;
    env.p = &p;
    env.touch_screen = p.mobile();
    env.version = [&updater] { return updater.version; };
    koren::ShellHost host(root, g, env);
    host.start();

    // Updates: the banner above everything offers the restart once a newer
    // version is installed; every resume asks the server again.
    updater.connect(g);
    root.make<koren::UpdateBanner>([&updater] { return updater.banner(); }, &g, [&p] {
        p.set_restart_on_exit(true);
        p.stop();
    });
    updater.start();

    p.on_touch = [&root](const plat::Touch& t) { root.touch(t); };
    p.on_wheel = [&root, &p](float dy) {
        if (auto h = p.hover()) root.wheel(dy, *h);
    };
    p.on_key = [&host](plat::Key k, bool down) { host.key(k, down); };
    p.on_canvas_resize = [&root](int w, int h) { root.set_canvas(float(w), float(h)); };
    p.on_close = [&host] { host.close_request(); };
    p.on_lost = [&g] { g.save_game(); };
    p.on_pause = [&g] {
        g.on_pause();
        if (auto* s = koren::sound_of(g)) s->suspend(true);
    };
    p.on_resume = [&g] {
        if (auto* s = koren::sound_of(g)) s->suspend(false);
        g.on_resume();
    };

    p.run(
        [&](double dt) {
            updater.poll();
            // "--speed=" scales every frame callback alike, the model's and the
            // screens'; a speed that is not a number is 0 and stops the clock.
            const double scaled = dt * (std::isfinite(g.time_scale) ? std::max(0.0, g.time_scale) : 0.0);
            g.frame(scaled);
            host.update(scaled, dt);
            // The loop rests (platform/pacing.h) once the field is still and
            // nobody touches the game: whatever else is shown then only idles
            // (pulsing icons); its transitions follow a touch, at full rate.
            koren::Shell* sh = host.shell();
            if (!sh || !sh->tabs.field || sh->tabs.field->moving()) p.animating();
            root.set_hover(p.hover());
            root.frame(scaled);
            root.draw(p.renderer());
        },
        ui::UI::BG);
    p.on_lost = nullptr;
    g.save_game();
    return 0;
}
