// The field display and effects tests' world: the build's own data folder
// (real fonts, frames, icons and field art), a hidden window made on first
// use, a fresh model, and pictures written for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "temp_dir.h"

namespace hudfx_test {

// The data folder mounted and the kit's fonts loaded, without a window.
inline void data_only() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!plat::files_ready()) plat::files_init(nullptr, KOREN_DATA_DIR);
    ui::UI::pixel_fonts(nullptr);
}

// A hidden window with a real GLES context over the build's data folder;
// null when no context can be made here.
inline plat::Platform* gl() {
    // The window's user folder goes when the test program ends (after the
    // window, which is made later and so closed first).
    struct Folder {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("koren_hudfx_user_" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static Folder folder;
    static std::unique_ptr<plat::Platform> p;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto q = std::make_unique<plat::Platform>();
        plat::Options o;
        o.data_dir = KOREN_DATA_DIR;
        o.user_dir = folder.dir.string();
        plat::WindowConfig w;
        w.w = 360;
        w.h = 640;
        w.hidden = true;
        w.vsync = false;
        if (q->init(o, w)) {
            p = std::move(q);
            ui::UI::pixel_fonts(&p->renderer());
        }
    }
    return p.get();
}

// Draws into a fresh w × h target cleared to `bg` and hands back its pixels.
inline plat::Image shot(const std::function<void(plat::Renderer&)>& draw, int w, int h,
                        plat::Color bg = ui::UI::BG) {
    plat::Platform* p = gl();
    if (!p) return {};
    plat::Renderer& r = p->renderer();
    plat::RenderTarget t = r.make_target(w, h);
    r.set_target(&t);
    r.clear(bg);
    draw(r);
    plat::Image img = r.read_pixels();
    r.set_target(nullptr);
    return img;
}

// Where the pictures for a person go.
inline std::string shot_path(const std::string& name) {
    auto d = std::filesystem::path(KOREN_BIN_DIR) / "shots" / "fieldhud";
    std::filesystem::create_directories(d);
    return (d / (name + ".png")).string();
}

// A fresh game with a fixed clock and time zone in a throw-away folder.
struct FreshGame {
    koren::Game g;
    std::filesystem::path dir;
    FreshGame() {
        dir = koren_test::unique_dir("hudfx");
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    ~FreshGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Fells object j without any of the model's consequences.
    void fell(int j) { g.objs[size_t(j)].left = 0.0; }
    void fell_all_but(int keep) {
        for (int j = keep; j < int(g.objs.size()); ++j) fell(j);
    }
};

}  // namespace hudfx_test
