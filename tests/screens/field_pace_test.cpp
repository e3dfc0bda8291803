// The model plays the same game whatever the field's frame rate. The field
// draws its looks (chips, leaves, sparkles, where a figure first stands, the
// bolt's zigzag, the firebird's flight) from its own generator, so the
// model's generator serves the model's rules alone and its stream no longer
// depends on how many frames were drawn. Half a minute of play on one plot,
// with the whole crew chopping and walking between trees, a storm strike and
// a firebird, is run with the field at 8 and at 64 frames a second over the
// same model steps (every 1/8 s; the rates are powers of two so the field's
// own clocks add up exactly at both); the model's state is the same.
//
// What the field times by its own frames still reaches the model through the
// walking marks (a plot change marks the crew as walking until it ends, at
// the field's frame), so the run stays on one plot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/tables/crew.h"
#include "hud_fx_fixture.h"
#include "screens/thicket_view.h"

namespace {

using koren::Game;
using koren::ThicketView;

// Everything of the model a frame could have touched, every real written
// exactly: the plot's objects, the crew units and their walking marks, the
// piles and haulers, Ilya's marks, the stocks, the statistics and the next
// numbers of the generator.
std::string model_state(Game& g) {
    std::ostringstream o;
    o << std::hexfloat;
    o << "now " << g.now << " n " << g.n << " plot " << g.plot << " felled " << g.felled_total << " cut " << g.cut
      << " plot_logs " << g.plot_logs << " logs " << g.logs << " life " << g.life << " kop " << g.kop << " hero "
      << g.hero << " xp " << g.hero_xp << " raz " << g.raz << " scare " << g.scare << "\n";
    for (const auto& ob : g.objs) o << "obj " << ob.left << " " << ob.p.x << " " << ob.p.y << " " << ob.wood.value_or(-1) << "\n";
    for (const auto& u : g.crew) o << "unit " << u.type << " " << u.target << " " << u.going.value_or(-1) << " " << u.many.size() << "\n";
    for (const auto& p : g.piles) o << "pile " << p.id << " " << p.p.x << " " << p.p.y << " " << p.amount << " " << p.n << "\n";
    for (const auto& h : g.haulers) o << "hauler " << h.p.x << " " << h.p.y << " " << h.state << " " << h.target << " " << h.load << " " << h.n << "\n";
    for (const auto& gift : g.gifts) o << "gift " << gift.kind << " " << gift.p.x << " " << gift.p.y << "\n";
    o << "ilya " << g.ilya_pos.x << " " << g.ilya_pos.y << " " << g.ilya_target << " " << g.swing_target << " " << g.hold
      << " carry " << g.carry << " " << g.carry_n << " seen " << g.crew_seen << "\n";
    for (const auto& [k, v] : g.stats) o << "stat " << k << " " << v << "\n";
    koren::Rng next = g.rng;
    o << "rng " << next.next_u64() << " " << next.next_u64() << "\n";
    return o.str();
}

// The first line in which two states differ, for a readable failure.
std::string first_difference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ga = bool(std::getline(ia, la)), gb = bool(std::getline(ib, lb));
        if (!ga && !gb) return "none";
        if (la != lb || ga != gb) return "line " + std::to_string(n) + ":\n  " + la + "\n  " + lb;
    }
}

struct Played {
    std::string state;
    int frames = 0;
    bool bird = false, bolt = false, scare = false, change = false, walked = false;
    int felled = 0, units = 0;
};

Played play(int fps) {
    hudfx_test::FreshGame fg;
    Game& g = fg.g;
    g.rng.seed_with(20260);
    // The crew is hired before the field is made, so no figure is new later.
    for (auto [row, n] : {std::pair{0, 30}, {1, 12}, {koren::HAULER, 3}, {koren::ALESHA, 1}, {koren::DOBRYNYA, 1},
                          {koren::NASTASYA, 1}, {koren::SVYATOGOR, 1}, {koren::SOLOVEY, 1}})
        g.k[size_t(row)] = n;
    g._sync_crew();
    ThicketView view(g);
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    view.update(0);
    view.bird_wait = 12;  // a firebird crosses within the run

    plat::Platform* gl = hudfx_test::gl();
    plat::RenderTarget target;
    if (gl) target = gl->renderer().make_target(72, 128);
    auto draw = [&] {
        if (!gl) return;
        plat::Renderer& r = gl->renderer();
        r.set_target(&target);
        ui::bind_renderer(&r);
        ui::Canvas c{r};
        view.draw_tree(c);
        r.set_target(nullptr);
    };

    Played out;
    const int sub = fps / 8;
    for (int step = 0; step < 8 * 30; ++step) {
        g.frame(0.125);
        if (step == 8 * 6) g.groza_strike(g.groza_target());
        for (int i = 0; i < sub; ++i) {
            view.update(1.0 / fps);
            draw();
            ++out.frames;
            out.bird = out.bird || view.bird;
            out.bolt = out.bolt || view.bolt;
            out.scare = out.scare || g.scare == 2;
            out.change = out.change || view.cleared_t >= 0;
            for (const auto& fig : view.figures) out.walked = out.walked || fig.walking;
        }
    }
    out.state = model_state(g);
    out.felled = int(g.stats["objs"]);
    out.units = int(g.crew.size());
    return out;
}

TEST(FieldPace, TheModelPlaysTheSameGameAtEightAndAtSixtyFourFrames) {
    const Played slow = play(8), fast = play(64);
    EXPECT_EQ(fast.frames, 8 * slow.frames);
    // What the run went through, so the comparison means something.
    EXPECT_TRUE(slow.bird && fast.bird) << "a firebird flew";
    EXPECT_TRUE(slow.bolt && fast.bolt) << "the storm struck";
    EXPECT_FALSE(slow.scare || fast.scare) << "no scare: its running trees move by the field's frames";
    EXPECT_FALSE(slow.change || fast.change) << "one plot throughout";
    EXPECT_GT(slow.felled, 60) << "the crew felled trees";
    EXPECT_GE(slow.units, 10) << "the crew was on the field";
    EXPECT_TRUE(slow.walked && fast.walked) << "the crew walked between trees";
    EXPECT_TRUE(slow.state == fast.state) << "first difference at " << first_difference(slow.state, fast.state);
}

}  // namespace
