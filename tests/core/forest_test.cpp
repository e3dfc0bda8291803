// forest_test.cpp — the tree table, the plot layout and the forest's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"

using koren::Game;
using koren::Obj;
using koren::P;

namespace {

// A game with its forest built and a new year laid out, without start-up.
struct Forest : ::testing::Test {
    // Not started through start(), so SetUp has to supply the clocks and the tree table itself.
    Game g;
    void SetUp() override {
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        // Must come before reset, which lays out the first plot from this table.
        g._build_trees();
        g.reset();
    }
    // Returns a copy, so tests may look up a kind that is not there and read 0 without touching
    // the game.
    std::map<std::string, int> kinds() const {
        std::map<std::string, int> m;
        for (const Obj& o : g.objs) m[o.kind] += 1;
        return m;
    }
    // Jumps straight to a plot. Only the year, the plot and the tree number are set before the
    // layout is made; the bag, best_tree and the freed beauties carry over from one call to the
    // next, and some tests rely on that.
    void lay(int plot, int years = 1) {
        g.years = years;
        g.plot = plot;
        g.n = plot;
        g._make_plot();
    }
};

bool same(const Obj& a, const Obj& b) {
    // Floating-point fields are compared exactly, because a repeated layout has to match to the
    // last bit.
    return a.kind == b.kind && a.name == b.name && a.hp == b.hp && a.r == b.r && a.p == b.p &&
           a.left == b.left && a.v == b.v && a.res == b.res && a.gold == b.gold && a.wood_k == b.wood_k &&
           a.beauty == b.beauty && a.gift == b.gift;
}

}  // namespace

TEST_F(Forest, TreeTableHitPoints) {
    ASSERT_EQ(g.trees.size(), 100u);
    EXPECT_DOUBLE_EQ(g.trees[0].hp, 330.0);
    EXPECT_NEAR(g.trees[24].hp, 243419.0, 1.0);
    EXPECT_NEAR(g.trees[59].hp / 3.016e6, 1.0, 1e-3);
    // Hit points do not grow all the way: they drop from about 3 million at index 59 to 150000 at
    // index 60, where the next zone begins.
    EXPECT_NEAR(g.trees[60].hp, 150000.0, 1e-6);
    // Compared as a ratio, since doubles of this size are 256 apart and an absolute tolerance
    // would mean little.
    EXPECT_NEAR(g.trees[99].hp / 1.2805e18, 1.0, 1e-9);
    EXPECT_NEAR(g.glory_m0, 623.18, 0.01);
}

TEST_F(Forest, TreeTableNamesZonesAndGiants) {
    // Ordinary plots have a title apart from the tree's name, while on the four giants the two are
    // the same.
    const struct { int i; int zone; bool giant; const char* name; const char* title; } rows[] = {
        {0, 0, false, "Ивняк", "Межа у Карачарова"},
        {2, 0, false, "Берёзка", "Ольховый берег"},
        {3, 0, false, "Ивняк", "Заячья межа"},
        {24, 0, true, "Старая ива", "Старая ива"},
        {25, 1, false, "Берёза", "Муромская опушка"},
        {59, 1, true, "Кудрявая берёза", "Кудрявая берёза"},
        {61, 2, false, "Ель", "Сосновый бор"},
        {98, 2, true, "Девять дубов Соловья", "Девять дубов Соловья"},
        {99, 2, true, "Чернокорень", "Чернокорень"},
    };
    for (const auto& r : rows) {
        const auto& t = g.trees[r.i];
        EXPECT_EQ(t.zone, r.zone) << r.i;
        EXPECT_EQ(t.giant, r.giant) << r.i;
        EXPECT_EQ(t.name, r.name) << r.i;
        EXPECT_EQ(t.title, r.title) << r.i;
    }
    int giants = 0;
    for (const auto& t : g.trees) giants += t.giant;
    // Together with the four giant rows above, this total shows that no other tree is a giant.
    EXPECT_EQ(giants, 4);
}

TEST_F(Forest, SlowCurveInterpolatesGeometrically) {
    EXPECT_DOUBLE_EQ(g.slow(0), 33.0);
    EXPECT_NEAR(g.slow(3), 100.0, 1e-9);
    // Two fifths of the way from 100 to 150 on a logarithmic scale gives about 117.6, where a
    // straight line would give 120.
    EXPECT_NEAR(g.slow(5), std::exp(std::log(100.0) + (std::log(150.0) - std::log(100.0)) * 0.4), 1e-9);
    // Halfway between 45 and 7 the geometric mean is about 17.7; a straight line would give 26.
    EXPECT_NEAR(g.slow(45), std::sqrt(45.0 * 7.0), 1e-9);
    EXPECT_DOUBLE_EQ(g.slow(60), 1.0);
    EXPECT_DOUBLE_EQ(g.slow(99), 1.0);
}

TEST_F(Forest, FirstPlotMixAndShares) {
    lay(0);
    ASSERT_EQ(g.objs.size(), 140u);
    // The counts 21, 42 and 77 add up to the 140 objects.
    auto m = kinds();
    EXPECT_EQ(m["большое"], 0);
    EXPECT_EQ(m["дерево"], 21);
    EXPECT_EQ(m["молодняк"], 42);
    EXPECT_EQ(m["куст"], 77);
    double sum = 0.0;
    for (const Obj& o : g.objs) {
        sum += o.hp;
        EXPECT_EQ(o.left, o.hp);
        // Bush, young tree and tree weigh 1, 3 and 6. The mix weighs 77 + 42 × 3 + 21 × 6 = 329,
        // so one unit is 330 / 329, about 1.003 hit points.
        if (o.kind == "куст") EXPECT_NEAR(o.hp, 1.003, 0.001);
        if (o.kind == "молодняк") EXPECT_NEAR(o.hp, 3.009, 0.001);
        if (o.kind == "дерево") EXPECT_NEAR(o.hp, 6.018, 0.001);
    }
    EXPECT_NEAR(sum, 330.0, 1e-9);
    // Appended big, tree, young, bush.
    EXPECT_EQ(g.objs.front().kind, "дерево");
    EXPECT_EQ(g.objs.back().kind, "куст");
}

TEST_F(Forest, LastPlotsHoldTheirGiantFirst) {
    for (int p : {98, 99}) {
        lay(p);
        ASSERT_FALSE(g.objs.empty());
        const Obj& giant = g.objs[0];
        EXPECT_EQ(giant.kind, "великан");
        EXPECT_EQ(giant.name, g.trees[p].name);
        // The giant takes four fifths of the plot's hit points; the remaining fifth is left for
        // the 140 objects around it.
        EXPECT_DOUBLE_EQ(giant.hp, g.trees[p].hp * 0.8);
        EXPECT_EQ(giant.p, koren::GIANT_P);
        auto m = kinds();
        EXPECT_EQ(m["великан"], 1) << p;
        EXPECT_EQ(m["большое"], 21) << p;
        EXPECT_EQ(m["дерево"], 49) << p;
        EXPECT_EQ(m["молодняк"], 42) << p;
        EXPECT_EQ(m["куст"], 28) << p;
        for (size_t j = 1; j < g.objs.size(); ++j) {
            // No cell inside the giant's ring.
            const double dx = g.objs[j].p.x - koren::GIANT_P.x;
            // Vertical distance is scaled before it is combined with the horizontal one, because a
            // unit of y and a unit of x are not equally long on the field.
            const double dy = (g.objs[j].p.y - koren::GIANT_P.y) * 0.75 * koren::FIELD_K;
            EXPECT_GE(std::sqrt(dx * dx + dy * dy), 0.95 * koren::GIANT_R);
            // Neither resources nor beauties on a giant's plot.
            EXPECT_TRUE(g.objs[j].res.empty());
            EXPECT_TRUE(g.objs[j].beauty.empty());
        }
        EXPECT_EQ(g.scare, 0);
    }
}

TEST_F(Forest, EveryObjectStandsInsideTheWall) {
    // The plots cover three zones, and 59 is a giant's plot.
    for (int p : {0, 30, 59, 77}) {
        lay(p);
        for (const Obj& o : g.objs) {
            EXPECT_GE(o.p.x, koren::WALL_X0);
            EXPECT_LE(o.p.x, koren::WALL_X1);
            // y grows downwards, so the top wall is the smaller bound.
            EXPECT_GE(o.p.y, koren::WALL_TOP);
            EXPECT_LE(o.p.y, koren::WALL_Y0);
        }
    }
}

TEST_F(Forest, SameYearSameLayoutOtherYearNew) {
    lay(37, 1);
    const auto first = g.objs;
    // Another plot is laid in between to show that the result depends on year and plot, not on
    // what was laid before.
    lay(5, 1);
    lay(37, 1);
    ASSERT_EQ(g.objs.size(), first.size());
    for (size_t j = 0; j < first.size(); ++j) EXPECT_TRUE(same(g.objs[j], first[j])) << j;
    lay(37, 2);
    // If the sizes differ the loop does not run at all, so no index can pass the end of the
    // shorter list.
    bool differs = g.objs.size() != first.size();
    for (size_t j = 0; !differs && j < first.size(); ++j) differs = !same(g.objs[j], first[j]);
    EXPECT_TRUE(differs);
}

TEST_F(Forest, SmallGrowthStandsNearerTheRiver) {
    lay(80);
    double bush_y = 0, big_y = 0;
    int nb = 0, ng = 0;
    for (const Obj& o : g.objs) {
        // The comma joins the sum and the count into one statement, so both stay under the
        // condition.
        if (o.kind == "куст") bush_y += o.p.y, ++nb;
        if (o.kind == "большое") big_y += o.p.y, ++ng;
    }
    // Both counts must be positive before the averages divide by them.
    ASSERT_GT(nb, 0);
    ASSERT_GT(ng, 0);
    // Larger y is nearer the river, so the bushes must average at least 0.2 further down than the
    // big trees.
    EXPECT_GT(bush_y / nb, big_y / ng + 0.2);
}

// Over many years: gold never before plot 2, iron from 10, gems from 60,
// at most one of each per plot, hardened trees carry their wood factor.
TEST_F(Forest, ResourceTreesFollowTheirFirstPlots) {
    std::map<std::string, int> first_seen;
    for (int y = 1; y <= 25; ++y) {
        // Each first plot is listed with the plot just before it (1 and 2, 9 and 10, 59 and 60),
        // so a resource that comes too early is caught.
        for (int p : {0, 1, 2, 9, 10, 59, 60, 61}) {
            lay(p, y);
            std::map<std::string, int> here;
            // The hardest object without a resource, found in a pass of its own because the
            // comparison below needs it complete.
            double strongest = 0.0;
            for (const Obj& o : g.objs)
                if (o.res.empty()) strongest = std::max(strongest, o.hp);
            for (const Obj& o : g.objs) {
                if (o.res.empty()) continue;
                here[o.res] += 1;
                if (!first_seen.count(o.res) || p < first_seen[o.res]) first_seen[o.res] = p;
                EXPECT_TRUE(o.kind == "дерево" || o.kind == "большое");
                EXPECT_EQ(o.gold, o.res == "zoloto");
                if (o.res == "kamen" || o.res == "zhelezo") {
                    ASSERT_TRUE(o.wood_k.has_value());
                    // If the strongest plain object has 50 hit points, a stone tree needs at least
                    // 200 and an iron one 500. The tiny factor in the check forgives rounding.
                    const double hard = o.res == "kamen" ? 4.0 : 10.0;
                    EXPECT_GE(o.hp, strongest * hard * (1 - 1e-12));
                    EXPECT_EQ(o.left, o.hp);
                } else {
                    EXPECT_FALSE(o.wood_k.has_value());
                }
            }
            for (const auto& [key, c] : here) EXPECT_EQ(c, 1) << key;
        }
    }
    // The smallest plot seen over 25 years must match exactly. A resource that never turned up
    // would read as 0 and fail.
    EXPECT_EQ(first_seen["kamen"], 1);
    EXPECT_EQ(first_seen["zoloto"], 2);
    EXPECT_EQ(first_seen["zhelezo"], 10);
    EXPECT_EQ(first_seen["samocvet"], 60);
}

TEST_F(Forest, BeautyWaitsNearestTheRiverUntilFreed) {
    lay(9);
    int with = -1;
    for (size_t j = 0; j < g.objs.size(); ++j)
        if (!g.objs[j].beauty.empty()) with = static_cast<int>(j);
    ASSERT_GE(with, 0);
    EXPECT_EQ(g.objs[with].beauty, "lyagushka");
    // Only trees and big trees without a resource are compared, so others may stand nearer the
    // river than the beauty.
    for (const Obj& o : g.objs)
        if ((o.kind == "дерево" || o.kind == "большое") && o.res.empty())
            EXPECT_LE(o.p.y, g.objs[with].p.y);
    EXPECT_EQ(g.scare, 0);

    // Freed in an earlier year: not placed again, and still no scare there.
    g.beauties.insert("lyagushka");
    // Covers 38 years: at a chance of 8 % a year, a scare would stay away that long only about 4
    // times in 100.
    for (int y = 2; y < 40; ++y) {
        lay(9, y);
        for (const Obj& o : g.objs) EXPECT_TRUE(o.beauty.empty());
        EXPECT_EQ(g.scare, 0);
    }
}

TEST_F(Forest, GiftsAndScaresAppearSometimes) {
    int gift_plots = 0, scares = 0, plots = 0;
    for (int y = 1; y <= 20; ++y) {
        // Stops before plot 99, giving 20 × 99 = 1980 layouts.
        for (int p = 0; p < 99; ++p) {
            lay(p, y);
            ++plots;
            int here = 0;
            for (const Obj& o : g.objs) {
                if (o.gift.empty()) continue;
                ++here;
                EXPECT_NE(o.kind, "великан");
                EXPECT_NE(std::find(koren::FOREST_GIFTS.begin(), koren::FOREST_GIFTS.end(), o.gift),
                          koren::FOREST_GIFTS.end());
            }
            EXPECT_LE(here, 2);
            gift_plots += here > 0;
            // 1 marks a scare still waiting on the plot; a running one is 2.
            if (g.scare == 1) {
                ++scares;
                EXPECT_GE(p, koren::SCARE_FROM);
                EXPECT_FALSE(g.trees[p].giant);
                // A negative result means the plot has no beauty, so a scare and a beauty do not
                // share one.
                EXPECT_LT(g.beauty_at(p), 0);
            }
        }
    }
    // About 55 % of plots carry a gift and 8 % of the eligible ones a scare.
    EXPECT_NEAR(double(gift_plots) / plots, 0.55, 0.08);
    EXPECT_GT(scares, 50);
    EXPECT_LT(scares, 250);
}

TEST_F(Forest, NoPlotPastTheLastTree) {
    lay(100);
    EXPECT_TRUE(g.objs.empty());
    // An empty plot does not count as felled, which keeps the end of the forest from being
    // finished again and again.
    EXPECT_FALSE(g.plot_felled());
    EXPECT_TRUE(g.at_end());
    EXPECT_EQ(g.zone(), 3);
}

TEST_F(Forest, QueriesOnObjects) {
    // The objects are placed by hand at fractions that binary numbers hold exactly, so the tie
    // between 0 and 3 is a true one.
    g.objs.clear();
    auto put = [&](double x, double y, double left) {
        Obj o;
        o.p = P{x, y};
        o.hp = 1.0;
        o.left = left;
        g.objs.push_back(o);
    };
    put(0.75, 0.5, 1.0);   // 0
    put(0.5, 0.5, 0.0);    // 1, down, right at the spot asked
    put(0.5, 0.625, 1.0);  // 2: 0.125 below, which counts 2.596 times
    put(0.25, 0.5, 1.0);   // 3: as far from (0.5, 0.5) as 0 is
    EXPECT_TRUE(g.alive(0));
    EXPECT_FALSE(g.alive(1));
    EXPECT_FALSE(g.alive(-1));
    EXPECT_FALSE(g.alive(4));
    EXPECT_EQ(g.pick(P{0.875, 0.5}), 0);
    EXPECT_EQ(g.pick(P{0.5, 0.5}), 0);             // the tie with 3 goes to the lower index
    // Squared distances are 0.0625 for object 3 and about 0.105 for object 2, whose offset of
    // 0.125 counts as 0.3245.
    EXPECT_EQ(g.pick(P{0.5, 0.5}, {0}), 3);        // 3 is nearer than 2
    EXPECT_EQ(g.pick(P{0.5, 0.5}, {0, 2, 3}), 0);  // all avoided: the avoid list is dropped
    // One object of four is down and their hit points are equal.
    EXPECT_DOUBLE_EQ(g.felled_share(), 0.25);
    EXPECT_FALSE(g.plot_felled());
    for (auto& o : g.objs) o.left = 0.0;
    EXPECT_TRUE(g.plot_felled());
    EXPECT_EQ(g.pick(P{0.5, 0.5}), -1);
    EXPECT_DOUBLE_EQ(Game::fd(P{0, 0}, P{0.3, 0}), 0.3);
    EXPECT_NEAR(Game::fd(P{0, 0}, P{0, 1}), koren::FIELD_ASPECT, 1e-12);
    EXPECT_NEAR(Game::fd2(P{0, 0}, P{0.3, 0.1}), 0.09 + 0.2596 * 0.2596, 1e-12);
}

TEST_F(Forest, ZoneSunAndDusk) {
    g.n = 0;
    EXPECT_EQ(g.zone(), 0);
    g.n = 30;
    EXPECT_EQ(g.zone(), 1);
    g.n = 99;
    EXPECT_EQ(g.zone(), 2);
    EXPECT_DOUBLE_EQ(g.dusk(-1), 0.75);
    // Numbers below 0 and above 99 give the values of the nearest end, so callers need not clamp.
    EXPECT_DOUBLE_EQ(g.dusk(0), 0.75);
    EXPECT_DOUBLE_EQ(g.dusk(99), 1.0);
    EXPECT_DOUBLE_EQ(g.dusk(500), 1.0);
    g.bright = true;
    EXPECT_DOUBLE_EQ(g.dusk(50), 0.0);
    // Switched back so that the zero dusk further down comes from the sun and not from this
    // setting.
    g.bright = false;
    EXPECT_FALSE(g.sun());
    g.best_tree = 100;
    g.n = 100;
    EXPECT_TRUE(g.sun());
    EXPECT_TRUE(g.at_end());
    EXPECT_EQ(g.zone(), 3);
    EXPECT_DOUBLE_EQ(g.dusk(-1), 0.0);
    EXPECT_DOUBLE_EQ(g.dusk(40), 0.0);

    const auto c = g.dusk_tint(1.0);
    EXPECT_NEAR(c.r, 0.42, 1e-12);
    EXPECT_NEAR(c.g, 0.46, 1e-12);
    EXPECT_NEAR(c.b, 0.7, 1e-12);
    EXPECT_NEAR(c.a, 0.3, 1e-12);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(g.dusk_tint(0.0), (koren::Color{1, 1, 1, 0}));
}

TEST_F(Forest, ScareRunsOnlyInItsWindow) {
    g.scare = 2;
    g.now = 10.0;
    g.scare_until = 30.0;
    EXPECT_TRUE(g.scare_on());
    g.now = 30.0;
    // The end of the window is not part of it: at exactly 30 the scare is over.
    EXPECT_FALSE(g.scare_on());
    g.scare = 1;
    g.now = 0.0;
    // Time 0 lies before the end, so it is the state 1 that stops it.
    EXPECT_FALSE(g.scare_on());
}

TEST_F(Forest, FellingOneAdvancesTheCounters) {
    std::vector<int> heard;
    g.felled.connect([&](int i) { heard.push_back(i); });
    g.n = 58;
    g.best_tree = 70;
    g._felled_one();
    EXPECT_EQ(g.n, 59);
    EXPECT_EQ(g.year_felled, 1);
    EXPECT_EQ(g.felled_total, 1);
    // The record only rises: reaching 59 leaves the earlier 70 in place.
    EXPECT_EQ(g.best_tree, 70);
    EXPECT_TRUE(g.winter_open);
    // Listeners get the index of the tree just felled, 58, not the advanced counter.
    EXPECT_EQ(heard, std::vector<int>{58});
}

// Plot completion runs through hauling (logs_left), the bag, events (gifts)
// and the statistics; it is tested with all of them in place.
TEST_F(Forest, ClearingAPlotPaysAndMovesOn) {
    std::vector<double> bonus;
    int felled_seen = -1;
    g.cleared.connect([&](double b) {
        bonus.push_back(b);
        EXPECT_EQ(g.plot, 1);  // the next plot is made before the signal
        EXPECT_FALSE(g.objs.empty());
    });
    g.felled.connect([&](int i) { felled_seen = i; });
    // An index into the old plot's objects, which must be dropped to -1 once that list is
    // replaced.
    g.ilya_target = 5;
    // The objects are felled by hand, so the log totals that chopping would have built up are set
    // by hand as well.
    for (auto& o : g.objs) o.left = 0.0;
    g.plot_logs = 660.0;
    g.cut = 330.0;
    g.try_finish();
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_DOUBLE_EQ(bonus[0], 165.0);
    EXPECT_EQ(felled_seen, 0);
    EXPECT_EQ(g.n, 1);
    EXPECT_EQ(g.plot, 1);
    EXPECT_DOUBLE_EQ(g.cut, 0.0);
    EXPECT_DOUBLE_EQ(g.plot_logs, 0.0);
    // The stock was empty, so its 165 is the bonus and nothing else.
    EXPECT_DOUBLE_EQ(g.logs, 165.0);
    EXPECT_DOUBLE_EQ(g.life, 165.0);
    EXPECT_EQ(g.ilya_target, -1);
    EXPECT_TRUE(g.clear_record);
    EXPECT_FALSE(g.clear_giant);
    EXPECT_EQ(g.bag.count("sunduk"), 0u);
    EXPECT_DOUBLE_EQ(g.stats["plots"], 1.0);
}

TEST_F(Forest, GiantGivesAChestOnlyTheFirstTime) {
    // The chest enters the bag like every other item, so the shell shows it.
    std::vector<std::pair<std::string, int>> got;
    g.got_item.connect([&](const std::string& item, int count) { got.emplace_back(item, count); });
    lay(24);
    for (auto& o : g.objs) o.left = 0.0;
    g.try_finish();
    EXPECT_EQ(g.plot, 25);
    EXPECT_TRUE(g.clear_giant);
    EXPECT_TRUE(g.clear_record);
    EXPECT_EQ(g.bag["sunduk"], 1);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"sunduk", 1}}));

    // The same giant in a later year: no new record, no chest.
    lay(24, 2);
    // Laying plot 24 again moves the tree number back but not the record, so this felling cannot
    // count as new.
    for (auto& o : g.objs) o.left = 0.0;
    g.try_finish();
    EXPECT_TRUE(g.clear_giant);
    EXPECT_FALSE(g.clear_record);
    EXPECT_EQ(g.bag["sunduk"], 1);
    // The signal must stay silent as well, or the shell would show a chest that was not given.
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(Forest, APlotStaysOpenWhileALogPieceLies) {
    for (auto& o : g.objs) o.left = 0.0;
    g.carry_n = 1;
    g.carry = 2.0;
    g.try_finish();
    // Everything is felled, yet the piece still being carried holds the plot open. Once it is
    // gone, the same call completes the plot.
    EXPECT_EQ(g.plot, 0);
    g.carry_n = 0;
    g.carry = 0.0;
    g.try_finish();
    EXPECT_EQ(g.plot, 1);
}

TEST_F(Forest, AfterTheFinalTreeTheForestEnds) {
    lay(99);
    // Felling the last tree then lifts the record from 99 to 100, which the sun needs.
    g.best_tree = 99;
    for (auto& o : g.objs) o.left = 0.0;
    g.try_finish();
    EXPECT_EQ(g.n, 100);
    EXPECT_EQ(g.plot, 100);
    EXPECT_TRUE(g.objs.empty());
    EXPECT_TRUE(g.at_end());
    EXPECT_TRUE(g.sun());
    EXPECT_EQ(g.zone(), 3);
    EXPECT_DOUBLE_EQ(g.dusk(50), 0.0);
    g.try_finish();  // nothing more happens
    EXPECT_EQ(g.plot, 100);
}
