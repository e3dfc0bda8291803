// The skill-tree and crew screen tests' world: the build's own data folder
// (real fonts, frames, icons and field art) mounted without a window, a
// fresh model with a fixed clock in a throw-away folder, and the screen
// filling a 720 × 1280 Root, driven by touches the way a player drives it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/files.h"
#include "services/sound_api.h"
#include "ui/element.h"
#include "ui/ui.h"

namespace techcrew_test {

inline void data_only() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!plat::files_ready()) plat::files_init(nullptr, KOREN_DATA_DIR);
    ui::UI::pixel_fonts(nullptr);
}

// A sound manager that only writes down the songs asked for.
class SongLog : public koren::SoundApi {
public:
    std::vector<std::string> songs;
    void play(const std::string&, double, double) override {}
    void theme(const std::string&) override {}
    void song(const std::string& id) override { songs.push_back(id); }
    void set_music_vol(double) override {}
    void set_sfx_vol(double) override {}
    double music_vol() const override { return 1; }
    double sfx_vol() const override { return 1; }
    void set_world(bool) override {}
    bool world() const override { return false; }
    void frame(double) override {}
};

template <class View>
struct Screen {
    std::filesystem::path dir;
    koren::Game g;
    ui::Root root;
    View* v = nullptr;
    SongLog* sound = nullptr;

    Screen() {
        data_only();
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("koren_techcrew_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_techcrew"});
        auto s = std::make_unique<SongLog>();
        sound = s.get();
        g.sound = std::move(s);
        root.set_canvas(720, 1280);
        v = root.make<View>(g);
        v->fill();
        v->build();
        v->show();
        frame();
        frame();
    }
    ~Screen() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // One frame as the shell runs it: the screen, then the interface.
    void frame(double dt = 1.0 / 60) {
        v->update(dt);
        root.frame(dt);
    }

    void down(float x, float y, int f = 0) { root.touch({plat::TouchKind::Down, f, x, y}); }
    void move(float x, float y, int f = 0) { root.touch({plat::TouchKind::Move, f, x, y}); }
    void up(float x, float y, int f = 0) { root.touch({plat::TouchKind::Up, f, x, y}); }
    void tap(ui::V2 p) {
        down(p.x, p.y);
        up(p.x, p.y);
        frame();
    }
    // A finger through the points in order, down at the first, up at the last.
    void stroke(const std::vector<ui::V2>& pts) {
        down(pts.front().x, pts.front().y);
        for (size_t i = 1; i < pts.size(); ++i) move(pts[i].x, pts[i].y);
        up(pts.back().x, pts.back().y);
        frame();
    }
};

inline ui::V2 centre(const ui::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace techcrew_test
