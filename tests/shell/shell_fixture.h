// The shell tests' world: the build's data folder (real fonts, frames,
// icons and field art) without a window, a fresh model with a fixed clock
// in a throw-away user folder, and the whole shell in a root of 720 × 1280,
// driven by frames and touches as the game drives it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/files.h"
#include "screens/thicket_art.h"
#include "screens/thicket_view.h"
#include "shell/shell.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace shell_test {

inline void data_only() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!plat::files_ready()) plat::files_init(nullptr, KOREN_DATA_DIR);
    ui::UI::pixel_fonts(nullptr);
    koren::ThicketArt::shared().load();
}

struct Opts {
    std::string save = "test_shell";  // "test_" skips the title
    bool intro_seen = true;
    bool login = false;               // the day's login gift comes at start
    bool start = true;                // start the shell at once
    bool touch_screen = false;
};

struct World {
    std::filesystem::path dir;
    koren::Game g;
    ui::Root root;
    std::unique_ptr<koren::ShellHost> host;
    koren::Shell* s = nullptr;

    explicit World(Opts o = {}) {
        data_only();
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("koren_shell_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [this] { return clock; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=" + o.save});
        g.rng.seed_with(7);
        g.intro_seen = o.intro_seen;
        if (!o.login) g.login_day = g.today();
        ui::screen_fit::hook(root);
        root.set_canvas(720, 1280);
        koren::ShellEnv env;
        env.touch_screen = o.touch_screen;
        host = std::make_unique<koren::ShellHost>(root, g, env);
        if (o.start) begin();
    }
    ~World() {
        host.reset();
        root.clear_children();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void begin() {
        s = &host->start();
        frame(0);
    }

    double clock = 1.8e9;

    // One frame of the game as it runs: the model, the shell, the interface.
    void frame(double dt = 1.0 / 60) {
        g.frame(dt);
        host->update(dt);
        root.frame(dt);
        s = host->shell();
    }
    void run(double secs, double dt = 1.0 / 60) {
        for (double t = 0; t < secs - 1e-9; t += dt) frame(dt);
    }

    ui::Element* find(const std::string& name) { return root.find(name); }
    static plat::Vec2 centre(const ui::Element* e) {
        const plat::Rect r = e->rect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void down(float x, float y, int f = 0) { root.touch({plat::TouchKind::Down, f, x, y}); }
    void up(float x, float y, int f = 0) { root.touch({plat::TouchKind::Up, f, x, y}); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // A tap on the centre of the named element; false when it is not there.
    bool tap(const std::string& name) {
        ui::Element* e = find(name);
        if (!e || !e->visible_in_tree()) return false;
        plat::Vec2 c = centre(e);
        tap(c.x, c.y);
        return true;
    }
    bool key(plat::Key k) {
        bool used = host->key(k, true);
        host->key(k, false);
        return used;
    }
};

}  // namespace shell_test
