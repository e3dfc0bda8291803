// The field screen tests' world: a fresh model with a fixed clock in a
// throw-away folder, a field view of the game's size inside a Root, and an
// art table of known sizes (every look 20 × 30 with its anchor at (10, 28),
// giants 80 × 100, a river tile whose water edge lies 1 below its line), so
// the geometry under test does not move when the real art is redrawn.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game.h"
#include "screens/thicket_art.h"
#include "screens/thicket_view.h"
#include "ui/element.h"
#include "temp_dir.h"

namespace field_test {

inline std::string test_art_json() {
    nlohmann::json j;
    j["hd"] = 1;
    auto look = [&](const std::string& n, int w, int h, int bx, int by) {
        j[n] = {{"file", "art/test/" + n + ".png"}, {"w", w}, {"h", h}, {"base", {bx, by}}};
    };
    for (const char* kind : {"куст", "молодняк", "дерево", "большое"})
        for (int z = 0; z < 3; ++z)
            for (const auto& n : koren::ThicketArt::looks_of(kind, z)) look(n, 20, 30, 10, 28);
    for (const char* n : {"giant_iva", "giant_bereza", "giant_oak9", "chernokoren"}) look(n, 80, 100, 40, 95);
    for (const char* n : {"tree_stone", "tree_iron", "tree_gold", "tree_gems"}) look(n, 20, 30, 10, 28);
    std::vector<int> top(96, 9), low(96, 36);
    j["river"] = {{"file", "art/test/river.png"}, {"w", 96}, {"h", 46}, {"base", {0, 8}},
                  {"water", 8}, {"top", top}, {"low", low}};
    j["th_ilya"] = {{"frames", {"a.png", "b.png", "c.png", "d.png"}}, {"fps", 10}, {"w", 24},
                    {"feet_x", {10, 13}}, {"feet_y", 40}};
    return j.dump();
}

// A model, a root of 720 × 1280 and the field filling it.
struct Field {
    std::filesystem::path dir;
    koren::Game g;
    koren::ThicketArt art;
    ui::Root root;
    koren::ThicketView* v = nullptr;

    explicit Field(bool lay = true) {
        dir = koren_test::unique_dir("field");
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_field"});
        art.parse(test_art_json());
        root.set_canvas(720, 1280);
        v = root.make<koren::ThicketView>(g, &art);
        if (lay) {
            root.frame(0);
            v->update(0);  // puts Ilya at the start
        }
    }
    ~Field() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // One frame of the game as it runs: the model, the field, the interface.
    void frame(double dt = 1.0 / 60) {
        g.frame(dt);
        v->update(dt);
        root.frame(dt);
    }
    void run(double secs, double dt = 1.0 / 60) {
        for (double t = 0; t < secs - 1e-9; t += dt) frame(dt);
    }

    // A plot of our own: these objects only, at field points.
    int add_obj(koren::P p, const std::string& kind = "дерево", double hp = 1000, double r = 0.095) {
        koren::Obj o;
        o.kind = kind;
        o.hp = o.left = hp;
        o.r = r;
        o.p = p;
        o.v = 0;
        g.objs.push_back(o);
        return int(g.objs.size()) - 1;
    }
    void empty_plot() {
        g.objs.clear();
        g.piles.clear();
        g.gifts.clear();
        g.ilya_target = g.swing_target = -1;
        g.hold = false;
    }
    // The field point of a world point (half a pixel in, so flooring brings it back).
    koren::P fp(koren::WPt w) const { return v->to_field({w.x + 0.5, w.y + 0.5}); }

    // Touches in view screen pixels (the view fills the canvas).
    void down(float x, float y, int finger = 0) { root.touch({plat::TouchKind::Down, finger, x, y}); }
    void move(float x, float y, int finger = 0) { root.touch({plat::TouchKind::Move, finger, x, y}); }
    void up(float x, float y, int finger = 0) { root.touch({plat::TouchKind::Up, finger, x, y}); }
    void tap(float x, float y, int finger = 0) {
        down(x, y, finger);
        up(x, y, finger);
    }
    // A tap on world point w, through the screen as a player taps.
    void tap_world(koren::WPt w) {
        ui::V2 s = v->to_screen(w);
        tap(s.x, s.y);
    }
};

}  // namespace field_test
