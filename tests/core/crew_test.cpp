// The crew's strength and the crew units chopping on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "fresh_game.h"

namespace {

using koren::Game;

class Crew : public FreshGame {
protected:

    koren::Obj& o(int j) { return g.objs[static_cast<size_t>(j)]; }

    std::vector<int> of_kind(const std::string& kind) const {
        std::vector<int> out;
        for (int j = 0; j < static_cast<int>(g.objs.size()); ++j)
            if (g.objs[static_cast<size_t>(j)].kind == kind) out.push_back(j);
        return out;
    }
    // Leaves only the objects js standing, each with `hp` hit points.
    void only(const std::vector<int>& js, double hp = 1e6) {
        for (auto& ob : g.objs) ob.left = 0.0;
        for (int j : js) o(j).hp = o(j).left = hp;
    }
    double dealt(int j) { return o(j).hp - o(j).left; }
    int fallen() const {
        int c = 0;
        for (const auto& ob : g.objs) c += ob.left <= 0.0;
        return c;
    }
};

TEST_F(Crew, MilestonesDoubleTheRow) {
    struct Row { int count; double mile; int next; };
    const Row rows[] = {
        // count  mile     next
        {0,       1.0,     25},
        {24,      1.0,     25},
        {25,      2.0,     50},
        {49,      2.0,     50},
        {50,      4.0,     100},
        {100,     8.0,     200},
        {999,     2048.0,  1000},
        {1000,    4096.0,  1001},
        {1500,    4096.0,  1501},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(g.mile(r.count), r.mile) << r.count;
        EXPECT_EQ(g.next_mile(r.count), r.next) << r.count;
    }
}

TEST_F(Crew, RowStrength) {
    struct Row { int row; int count; int volkh; double raw; };
    const Row rows[] = {
        // row          count  volkh  raw
        {0,             24,    0,     36.0},
        {0,             25,    0,     75.0},
        {0,             10,    10,    19.5},
        {1,             10,    10,    78.0},
        {koren::ALESHA, 1,     10,    24.0},
        {koren::HAULER, 100,   0,     0.0},
        {koren::VOLKH,  10,    10,    600.0},
        {koren::SOLOVEY, 1000, 0,     11000.0 * 1000 * 4096},
    };
    for (const Row& r : rows) {
        g.k.fill(0);
        g.k[static_cast<size_t>(koren::VOLKH)] = r.volkh;
        g.k[static_cast<size_t>(r.row)] = r.count;
        EXPECT_NEAR(g.helper_raw(r.row), r.raw, 1e-9 * r.raw) << r.row << " x" << r.count;
    }
    EXPECT_DOUBLE_EQ(g.helper_raw(-1), 0.0);
    EXPECT_DOUBLE_EQ(g.helper_raw(koren::HELPERS_N), 0.0);
}

TEST_F(Crew, SharedFactorsApplyToTheWholeCrew) {
    g.k[0] = 10;      // 15
    g.k[1] = 2;       // 12
    g.lvl["Кремль"] = 2;
    g.glory = 50.0;
    EXPECT_NEAR(g.help_mult(), 1.4, 1e-12);
    EXPECT_NEAR(g.helpers_raw(), 27.0 * 1.4, 1e-9);
    EXPECT_NEAR(g.helpers_dps(), 27.0 * 1.4 * 2.0, 1e-9);
    EXPECT_NEAR(g.helper_logs(0), 15.0 * 1.4 * 2.0 * 2.0, 1e-9);
    g.hero = 10;
    g.raz_until = g.now + 5.0;
    EXPECT_NEAR(g.helpers_dps(), 27.0 * 1.4 * 2.0, 1e-9) << "the hero's level and the meter are his alone";
}

TEST_F(Crew, UnitsFollowTheCountsInOrderOfAppearance) {
    EXPECT_EQ(g.helper_shown(0), 3);
    EXPECT_EQ(g.helper_shown(koren::DOBRYNYA), 1);
    g.k[0] = 2;
    g.k[koren::ALESHA] = 1;
    g.k[koren::HAULER] = 5;
    g.k[koren::DOBRYNYA] = 7;
    g._sync_crew();
    ASSERT_EQ(g.crew.size(), 4u);
    EXPECT_EQ(g.crew[0].type, 0);
    EXPECT_EQ(g.crew[1].type, 0);
    EXPECT_EQ(g.crew[2].type, koren::ALESHA);
    EXPECT_EQ(g.crew[3].type, koren::DOBRYNYA);
    g.crew[0].target = 11;
    g.crew[1].target = 22;
    g.k[0] = 1;
    g.k[1] = 9;
    g._sync_crew();
    ASSERT_EQ(g.crew.size(), 6u);
    EXPECT_EQ(g.crew[0].type, 0);
    EXPECT_EQ(g.crew[0].target, 22) << "the first unit of a row goes first";
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(g.crew[i].type, 1);
    g.ilya_target = 7;
    const std::vector<int> busy = g._busy();
    ASSERT_EQ(busy.size(), 7u);
    EXPECT_EQ(busy[0], 7);
    EXPECT_EQ(busy[1], 22);
}

TEST_F(Crew, HaulersNeverChop) {
    g.k[koren::HAULER] = 50;
    const double cut = g.cut;
    g._crew_step(1.0);
    EXPECT_TRUE(g.crew.empty());
    EXPECT_DOUBLE_EQ(g.cut, cut);
}

TEST_F(Crew, OneWoodpeckerIsOneUnitWithAllOfIt) {
    g.k[0] = 1;
    g._crew_step(1.0);
    ASSERT_EQ(g.crew.size(), 1u);
    EXPECT_NEAR(g.cut, 1.5, 1e-12);
}

TEST_F(Crew, SevenWoodpeckersShareTheirRowInThree) {
    const auto trees = of_kind("дерево");
    only({trees[0], trees[5], trees[10]});
    g.k[0] = 7;
    g._crew_step(1.0);
    ASSERT_EQ(g.crew.size(), 3u);
    for (int j : {trees[0], trees[5], trees[10]}) EXPECT_NEAR(dealt(j), 3.5, 1e-9);
    // Each keeps to its own target.
    std::vector<int> targets;
    for (const auto& u : g.crew) targets.push_back(u.target);
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(std::unique(targets.begin(), targets.end()), targets.end());
}

TEST_F(Crew, OffScreenAUnitFellsObjectAfterObjectInOneStep) {
    g.k[koren::DOBRYNYA] = 1;
    g._crew_step(0.2);  // 100 damage against objects of 1 to 6
    EXPECT_GT(fallen(), 10);
    EXPECT_NEAR(g.cut, 100.0, 1e-9);
}

TEST_F(Crew, OnScreenAUnitWalksAfterChangingTarget) {
    g.k[koren::DOBRYNYA] = 1;
    g.crew_seen = g.now;
    g._crew_step(0.05);
    ASSERT_EQ(g.crew.size(), 1u);
    EXPECT_GE(g.crew[0].target, 0);
    EXPECT_DOUBLE_EQ(g.cut, 0.0) << "choosing the first target costs a walk";
    ASSERT_TRUE(g.crew[0].going.has_value());
    const double t0 = *g.crew[0].going;
    // Walking for a quarter second: nothing is dealt.
    for (int i = 0; i < 4; ++i) {
        g.now += 0.05;
        g.crew_seen = g.now;
        g._crew_step(0.05);
        EXPECT_DOUBLE_EQ(g.cut, 0.0) << i;
    }
    g.now = t0 + koren::GOING_T;
    g.crew_seen = g.now;
    g._crew_step(0.05);  // 25 damage: fells the target, then walks again
    EXPECT_GT(g.cut, 0.0);
    EXPECT_LT(g.cut, 25.0);
    EXPECT_EQ(fallen(), 1);
    EXPECT_DOUBLE_EQ(*g.crew[0].going, g.now);
}

TEST_F(Crew, NastasyaShootsTheFarthest) {
    g.k[koren::NASTASYA] = 1;
    g.ilya_target = -1;
    int far = -1;
    for (int j = 0; j < static_cast<int>(g.objs.size()); ++j)
        if (far < 0 || o(j).p.y < o(far).p.y) far = j;
    g._crew_step(1e-6);
    ASSERT_EQ(g.crew.size(), 1u);
    EXPECT_EQ(g.crew[0].target, far);
    EXPECT_EQ(g.pick_far({}), far);
    // The hero's target is avoided while another stands; never when alone.
    EXPECT_NE(g.pick_far({far}), far);
    only({far});
    EXPECT_EQ(g.pick_far({far}), far);
    only({});
    EXPECT_EQ(g.pick_far({}), -1);
}

// Svyatogor splits his blow over as many of three objects as stand.
TEST_F(Crew, SvyatogorSpreadsOverThree) {
    const auto trees = of_kind("дерево");
    struct Row { int standing; int targets; };
    const Row rows[] = {{1, 1}, {2, 2}, {3, 3}, {6, 3}};
    for (const Row& r : rows) {
        g.crew.clear();
        g.k.fill(0);
        g.k[koren::SVYATOGOR] = 1;
        std::vector<int> js(trees.begin(), trees.begin() + r.standing);
        only(js);
        g._crew_step(0.01);  // 35 damage
        ASSERT_EQ(g.crew.size(), 1u);
        const auto& u = g.crew[0];
        ASSERT_EQ(static_cast<int>(u.many.size()), r.targets) << r.standing;
        EXPECT_EQ(u.many[0], u.target);
        double sum = 0.0;
        for (int j : js) {
            const bool hit = std::find(u.many.begin(), u.many.end(), j) != u.many.end();
            EXPECT_NEAR(dealt(j), hit ? 35.0 / r.targets : 0.0, 1e-9) << r.standing;
            sum += dealt(j);
        }
        EXPECT_NEAR(sum, 35.0, 1e-9);
        // The two beside the target are the nearest to it.
        std::vector<std::pair<double, int>> d;
        for (int j : js)
            if (j != u.target) d.emplace_back(Game::fd2(o(u.target).p, o(j).p), j);
        std::sort(d.begin(), d.end());
        for (size_t i = 1; i < u.many.size(); ++i) EXPECT_EQ(u.many[i], d[i - 1].second);
    }
}

TEST_F(Crew, SoloveyWhistlesAtSmallGrowthWhileAnyStands) {
    const auto bushes = of_kind("куст");
    const auto young = of_kind("молодняк");
    const auto trees = of_kind("дерево");
    std::vector<int> small{bushes[0], bushes[3], bushes[6], young[0], young[2], young[4], young[6], young[8]};
    std::vector<int> all = small;
    all.insert(all.end(), trees.begin(), trees.begin() + 4);
    only(all);
    g.k[koren::SOLOVEY] = 1;
    // Even sent to a big object, he turns to the small ones.
    g._sync_crew();
    g.crew[0].target = trees[0];
    g._crew_step(0.001);  // 11 damage
    const auto& u = g.crew[0];
    ASSERT_EQ(u.many.size(), 6u);
    for (int j : u.many) EXPECT_TRUE(std::find(small.begin(), small.end(), j) != small.end()) << j;
    std::vector<std::pair<double, int>> d;
    for (int j : small)
        if (j != u.target) d.emplace_back(Game::fd2(o(u.target).p, o(j).p), j);
    std::sort(d.begin(), d.end());
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(u.many[i], d[i - 1].second);
    for (int j : u.many) EXPECT_NEAR(dealt(j), 11.0 / 6.0, 1e-9);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(dealt(trees[static_cast<size_t>(i)]), 0.0);

    // With no small growth left he takes the big ones.
    for (int j : small) o(j).left = 0.0;
    g._crew_step(0.001);
    ASSERT_EQ(u.many.size(), 4u);
    for (int j : u.many) EXPECT_TRUE(std::find(trees.begin(), trees.end(), j) != trees.end()) << j;
}

// A blow of one unit that fells a gold tree or frees a beauty strengthens
// the units after it within the same step, as each unit's damage is taken
// with the factors of its own moment.
TEST_F(Crew, WhatOneUnitFellsStrengthensTheNextInTheSameStep) {
    struct Row { const char* what; double next_k; };
    const Row rows[] = {
        // what        the next unit's factor
        {"gold",       koren::GOLD_BUFF_K},
        {"morevna",    1.1},   // "Дружина +10 %"
    };
    for (const Row& r : rows) {
        g.reset();
        // The hero's nearest bush for Dobrynya (his row comes first), the
        // farthest object for Nastasya after it.
        const int near = g.pick(g.ilya_pos);
        const int far = g.pick_far({});
        ASSERT_NE(near, far);
        only({near, far});
        o(near).hp = o(near).left = 1.0;
        if (std::string(r.what) == "gold")
            o(near).gold = true;
        else
            o(near).beauty = r.what;
        g.k[koren::DOBRYNYA] = 1;
        g.k[koren::NASTASYA] = 1;
        g._crew_step(0.01);  // Dobrynya 5: 1 fells the bush, 4 go on to the far one
        EXPECT_FALSE(g.alive(near)) << r.what;
        EXPECT_NEAR(dealt(far), 4.0 + 9.0 * r.next_k, 1e-9) << r.what;
    }
}

TEST_F(Crew, ABlowThatCompletesThePlotCarriesOnIntoTheNext) {
    // Nothing left to haul and one resource tree standing (it sheds no
    // pieces): its fall completes the plot.
    const auto trees = of_kind("дерево");
    only({trees[0]}, 1.0);
    o(trees[0]).res = "kamen";
    g.piles.clear();
    g.k[koren::DOBRYNYA] = 1;
    g._crew_step(0.1);  // 50 damage
    EXPECT_EQ(g.plot, 1);
    EXPECT_NEAR(g.cut, 49.0, 1e-9) << "the rest went into the next plot";
}

}  // namespace
