// The Kiev screen tests' world: the build's own data folder (real fonts,
// icons and town art) mounted without a window, a fresh model with a fixed
// clock in a throw-away folder, and the screen at the size the shell gives
// it, driven frame by frame and tapped as a player taps.
//
// A town of known rectangles (test_realm()) keeps the camera's geometry
// under test still when the real art is redrawn.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "platform/files.h"
#include "screens/village_view.h"
#include "ui/element.h"
#include "ui/ui.h"

namespace village_test {

inline void data_only() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!plat::files_ready()) plat::files_init(nullptr, KOREN_DATA_DIR);
    ui::UI::pixel_fonts(nullptr);
}

// A town of 1080 × 1080: three huts in a row, two fields far apart, a
// terem of twelve pictures (more than its ten levels) along the top, one
// kremlin tower, and the scaffolding with its slices.
inline koren::RealmArt test_realm() {
    nlohmann::json j;
    j["buildings"]["Изба"] = {{"file", "art/realm/thumb_izba.png"}};
    nlohmann::json objs = nlohmann::json::array();
    auto obj = [&](const char* b, double x, double y, double w, double h, bool windows) {
        nlohmann::json o = {{"b", b}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"file", "art/test/none.png"}};
        if (windows) o["windows"] = {{x + w / 4, y + h / 2}, {x + 3 * w / 4, y + h / 2}};
        objs.push_back(o);
    };
    obj("Изба", 300, 600, 60, 60, true);
    obj("Изба", 420, 600, 60, 60, true);
    obj("Изба", 540, 600, 60, 60, true);
    obj("Пашня", 90, 300, 90, 30, false);
    obj("Пашня", 900, 300, 90, 30, false);
    for (int i = 0; i < 12; ++i) obj("Терем", 30 + i * 84, 60, 60, 60, true);
    obj("Кремль", 480, 150, 60, 90, false);
    j["village"] = {{"size", 1080}, {"base", "art/test/none.png"}, {"px", 3}, {"objs", objs}};
    j["lesa"] = {{"file", "art/test/none.png"}, {"w", 29}, {"h", 26}, {"base", {14, 25}}, {"slice", {3, 4, 14, 12}}};
    koren::RealmArt a;
    a.parse(j.dump());
    return a;
}

// The content area of the shell: the window less the top and tab bars.
inline constexpr float SCREEN_W = 720, SCREEN_H = 1114;

struct Kiev {
    std::filesystem::path dir;
    koren::Game g;
    ui::Root root;
    koren::VillageView* v = nullptr;

    // art null: the real art/realm/realm.json of the build.
    explicit Kiev(const koren::RealmArt* art = nullptr) {
        data_only();
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("koren_village_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_village"});
        root.set_canvas(SCREEN_W, SCREEN_H);
        v = root.make<koren::VillageView>(g, art);
        v->build();
        v->show();
        root.frame(0);
        v->update(0);
        root.frame(0);
    }
    ~Kiev() {
        root.clear_children();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // One frame as the game runs it: the model, the screen, the interface.
    void frame(double dt = 1.0 / 60) {
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
    }
    void run(double secs, double dt = 1.0 / 60) {
        for (double t = 0; t < secs - 1e-9; t += dt) frame(dt);
    }
    // Levels as a save would hold them.
    void levels(const std::vector<std::pair<std::string, int>>& lv) {
        for (auto& [b, l] : lv) g.lvl[b] = l;
    }
    void plenty() {
        g.logs = 1e12;
        for (const char* r : koren::RES) g.res[r] = 1e12;
    }

    // A finger's tap, or a press that moves before it lets go.
    void tap(ui::V2 at) {
        root.touch({plat::TouchKind::Down, 0, at.x, at.y});
        root.touch({plat::TouchKind::Up, 0, at.x, at.y});
    }
    void drag(ui::V2 from, ui::V2 to) {
        root.touch({plat::TouchKind::Down, 0, from.x, from.y});
        root.touch({plat::TouchKind::Move, 0, to.x, to.y});
        root.touch({plat::TouchKind::Up, 0, to.x, to.y});
    }
    static ui::V2 centre(const ui::Element* e) {
        const ui::Rect r = e->rect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Scrolls the list so that b's row is on screen, the way the shell's focus does.
    void bring(const std::string& b) {
        v->focus(b);
        frame(0);
        frame(0);
        frame(0);
    }
};

}  // namespace village_test
