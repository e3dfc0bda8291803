// A player's taps alone clear the first plot: touches on the screen, as a
// finger gives them, chop every object, carry every log to the river, and
// the field moves on to the second plot.
#include "field_fixture.h"

using field_test::Field;
using koren::ThicketView;
using koren::WPt;

namespace {

// What a player taps next, in view screen pixels: the nearest standing
// object on screen; else a step up the field toward those out of sight; else
// the river with a load that is full or has nothing more to add; else the
// nearest pile.
std::optional<ui::V2> next_tap(Field& f) {
    ThicketView& v = *f.v;
    koren::Game& g = f.g;
    // Taps stay clear of the plates at the top and the chronicle at the bottom.
    const float y_lo = 220, y_hi = 1150;
    auto on_screen = [&](WPt w) {
        ui::V2 s = v.to_screen(w);
        return s.y > y_lo && s.y < y_hi && s.x > 6 && s.x < 714;
    };
    int best = -1;
    double best_d = 1e18;
    bool any = false;
    for (int j = 0; j < int(g.objs.size()); ++j) {
        if (!g.alive(j)) continue;
        any = true;
        WPt ft = v.foot(j);
        WPt at{ft.x, ft.y - 6};
        if (!on_screen(at)) continue;
        double d = std::hypot(ft.x - v.ilya.x, ft.y - v.ilya.y);
        if (d < best_d) {
            best_d = d;
            best = j;
        }
    }
    if (best >= 0) {
        WPt ft = v.foot(best);
        return v.to_screen({ft.x, ft.y - 6});
    }
    if (any) {
        ui::V2 s = v.to_screen({v.ilya.x, v.ilya.y - 90});
        s.y = std::max(s.y, y_lo + 3);
        return s;
    }
    if (g.carry_n > 0 && (g.carry_n >= g.carry_cap() || g.piles.empty())) {
        // The river when it is in sight; else a step down toward it.
        double x = v.ilya.x;
        ui::V2 s = v.to_screen({x, v.river_top(x) + 6});
        s.y = std::min(s.y, y_hi - 3);
        return s;
    }
    if (!g.piles.empty()) {
        int pi = -1;
        double pd = 1e18;
        for (int i = 0; i < int(g.piles.size()); ++i) {
            WPt p = v.to_world(g.piles[size_t(i)].p);
            double d = std::hypot(p.x - v.ilya.x, p.y - v.ilya.y);
            if (d < pd) {
                pd = d;
                pi = i;
            }
        }
        WPt p = v.to_world(g.piles[size_t(pi)].p);
        ui::V2 s = v.to_screen({p.x, p.y - 2});
        s.y = std::clamp(s.y, y_lo + 3, y_hi - 3);
        return s;
    }
    return std::nullopt;
}

}  // namespace

TEST(FieldPlay, TapsAloneClearTheFirstPlotAndTheFieldMovesOn) {
    Field f;
    ThicketView& v = *f.v;
    koren::Game& g = f.g;
    ASSERT_EQ(g.plot, 0);
    ASSERT_FALSE(g.objs.empty());
    int cleared = 0;
    g.cleared.connect([&](double) { ++cleared; });
    double delivered = 0;
    g.delivered.connect([&](double a, koren::P) { delivered += a; });
    int taps = 0;

    const double dt = 1.0 / 60;
    double t = 0, next = 0;
    while (t < 1800 && cleared == 0) {
        f.frame(dt);
        t += dt;
        if (t < next) continue;
        next = t + 0.45;  // a brisk player, a little slower than the swing gap
        if (auto s = next_tap(f)) {
            f.tap(s->x, s->y);
            ++taps;
        }
    }
    ASSERT_EQ(cleared, 1) << "after " << t << " s and " << taps << " taps: " << g.felled_share()
                          << " felled, " << g.logs_left() << " pieces left";
    EXPECT_EQ(g.plot, 1);
    EXPECT_GT(delivered, 0);
    EXPECT_GT(g.stats["taps"], 0);  // some blows were the player's own
    // The change plays out and the new plot is there to be chopped.
    EXPECT_GE(v.cleared_t, 0);
    f.run(ThicketView::CLEAR_T + ThicketView::MOVE_T + 0.1);
    EXPECT_EQ(v.cleared_t, -1);
    EXPECT_EQ(v.ilya, v.start_pos());
    EXPECT_FALSE(g.plot_felled());
    EXPECT_TRUE(v.old_objs.empty());
}
