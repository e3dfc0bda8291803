// Glory and winter: the power law, the thresholds, the bonuses, the spring
// start and the advice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game.h"
#include "core/tables/forest.h"
#include "core/tables/winter.h"
#include "fresh_game.h"

namespace {

using koren::Game;

// Adds two inverse helpers to the fresh game. life_for turns a wanted number of stars back into
// the life that gives it, and seed_for finds a seed with a wanted first draw, so the tests can be
// written in stars and plots.
class Winter : public FreshGame {
protected:

    // life giving exactly this raw glory (no skills, beauties or "Храм").
    double life_for(double raw) const { return g.glory_m0 * std::pow(raw, 1.0 / koren::GLORY_EXP); }

    // A seed whose first draw of 1..hi is `want`.
    uint64_t seed_for(int64_t hi, int64_t want) {
        // The search has no upper limit and ends only when the draw appears, so `want` must lie
        // within 1..hi. It also counts on the code under test making this very draw first after
        // seeding.
        for (uint64_t s = 1;; ++s) {
            koren::Rng r(s);
            if (r.randi_range(1, hi) == want) return s;
        }
    }
};

TEST_F(Winter, ScaleMakesTheFirstFiftyNinePlotsWorthThirtyStars) {
    EXPECT_NEAR(g.glory_m0, 623.18, 0.01);
    // The total is cut to whole stars, and pow can land a hair below 30, which would give 29. The
    // tiny surplus keeps it on the right side. Level 2 of the building then gives 30 × 1.2 = 36.
    g.life = life_for(30.0) * (1.0 + 1e-12);
    EXPECT_EQ(g.glory_total(), 30);
    g.lvl["Храм"] = 2;
    EXPECT_EQ(g.glory_total(), 36);
}

TEST_F(Winter, TheFirstPlotsWoodMakesAWinterPossible) {
    EXPECT_EQ(g.pending(), 0);
    EXPECT_EQ(g.why_not_winter(), "нужно ещё звёзд Славы: 1");
    // glory_m0, about 623, is the life worth exactly one star, because 1 to any power is 1. 660
    // lies just above it.
    g.life = 660.0;  // the first plot's 330 hit points at base rates
    EXPECT_GT(g.life, g.glory_m0);
    EXPECT_EQ(g.pending(), 1);
    EXPECT_EQ(g.why_not_winter(), "");
}

// The need is a tenth of glory_base rounded up, and never less than 1: 25 gives 3, 30 still gives
// 3, 31 gives 4, and 0 gives 1.
TEST_F(Winter, ThresholdIsATenthOfConvertedGloryRoundedUp) {
    struct Case { int64_t base; int64_t need; };
    for (const Case c : {Case{0, 1}, Case{5, 1}, Case{25, 3}, Case{30, 3}, Case{31, 4}, Case{1000, 100}}) {
        g.glory_base = c.base;
        EXPECT_EQ(g.winter_need(), c.need) << c.base;
    }
    g.glory_base = 25;
    g.life = life_for(26.5);
    EXPECT_EQ(g.pending(), 1);
    EXPECT_EQ(g.why_not_winter(), "нужно ещё звёзд Славы: 2");
    // Progress works with the uncut stars, 26.5 - 25 = 1.5 of the 3 needed, while pending() shows
    // just 1. It is held between 0 and 0.99: 75 of 3 stays at 0.99, and a total below the base
    // gives 0.
    EXPECT_NEAR(g.glory_progress(), 1.5 / 3.0, 1e-9);
    g.life = life_for(100.0);
    EXPECT_DOUBLE_EQ(g.glory_progress(), 0.99);
    g.life = 0.0;
    EXPECT_DOUBLE_EQ(g.glory_progress(), 0.0);
}

// The bonus multiplies the 7 pending stars and the result is cut to whole ones. With the gusli 14
// becomes 15 while 7 stays 7, as a tenth more would make 15.4 and 7.7. The base grows by the plain
// 7 in each case, so a bonus does not raise the next threshold or eat into later gains.
TEST_F(Winter, BonusesGoIntoGloryButNotIntoTheBase) {
    struct Case { double bonus; bool gusli; double gain; };
    for (const Case c : {Case{1.0, false, 7}, Case{2.0, false, 14}, Case{2.0, true, 15}, Case{1.0, true, 7}}) {
        SCOPED_TRACE(std::to_string(c.bonus) + (c.gusli ? " gusli" : ""));
        g.reset();
        if (c.gusli) g.dikoviny.insert("gusli");
        g.life = life_for(7.5);
        ASSERT_EQ(g.pending(), 7);
        double heard = -1.0;
        koren::Connection id = g.wintered.connect([&](double p) { heard = p; });
        EXPECT_EQ(g.winter(c.bonus), c.gain);
        // The callback refers to `heard`, which lives for one pass of the loop, while the game
        // lives on, so it has to be removed before the pass ends.
        id.disconnect();
        EXPECT_EQ(heard, c.gain);
        EXPECT_EQ(g.glory, c.gain);
        EXPECT_EQ(g.glory_base, 7);
        EXPECT_EQ(g.years, 2);
        EXPECT_EQ(g.stats["winters"], 1.0);
        EXPECT_EQ(g.bag["sunduk"], 1);
    }
}

TEST_F(Winter, WinterKeepsKievAndTakesTheYear) {
    g.life = life_for(3.5);
    g.logs = 500.0;
    g.smek = 40.0;
    g.kop = 900.0;
    g.k[0] = 12;
    g.lvl["Торг"] = 2;
    g.hero = 4;
    g.carry = 30.0;
    g.carry_n = 3;
    g.chron.kind = "build";
    g.n = g.plot = 0;
    EXPECT_EQ(g.winter(), 3.0);
    EXPECT_EQ(g.kop, 0.0);
    EXPECT_EQ(g.k[0], 0);
    EXPECT_EQ(g.lvl["Торг"], 2);
    EXPECT_EQ(g.smek, 40.0);
    EXPECT_EQ(g.hero, 4);
    EXPECT_EQ(g.logs, 530.0);  // the load was delivered
    EXPECT_EQ(g.carry, 0.0);
    EXPECT_TRUE(g.chron.kind.empty());
    EXPECT_EQ(g.year_start, g.now);
    EXPECT_TRUE(std::filesystem::exists(g.save_path()));
}

TEST_F(Winter, SpringStartsAFewPlotsBackAndCreditsTheForestBeforeIt) {
    // Third plot, a draw of 5: back to plot 0.
    g.rng.seed_with(seed_for(10, 5));
    g.n = g.plot = 2;
    g.life = life_for(1.5);
    ASSERT_GT(g.winter(), 0.0);
    EXPECT_EQ(g.plot, 0);
    EXPECT_EQ(g.n, 0);
    // The distance really lost is recorded, not the draw: from plot 2 a draw of 5 stops at 0,
    // which is 2 back.
    EXPECT_EQ(g.spring_back, 2);

    // Plot 30, a draw of 4: plots 0..25 are felled again and their wood counts.
    g.reset();
    g.rng.seed_with(seed_for(10, 4));
    g.n = g.plot = 30;
    g.life = life_for(1.5);
    double wood = 0.0;
    // The expected wood is worked out before winter() runs, from the table's hit points and the
    // multiplier of that moment. The same amount must arrive in logs, life and logs_got.
    for (int i = 0; i < 26; ++i) wood += g.trees[i].hp * g.logs_mult();
    const double logs0 = g.logs, life0 = g.life, got0 = g.logs_got;
    ASSERT_GT(g.winter(), 0.0);
    EXPECT_EQ(g.plot, 26);
    EXPECT_EQ(g.spring_back, 4);
    EXPECT_NEAR(g.logs - logs0, wood, 1e-9 * wood);
    EXPECT_NEAR(g.life - life0, wood, 1e-9 * wood);
    EXPECT_NEAR(g.logs_got - got0, wood, 1e-9 * wood);
}

// After the last tree n is one past the end of the table and no objects stand. Stepping back 1 to
// 10 from 100 gives 90 to 99, so the new year always has a real plot to begin on.
TEST_F(Winter, AfterTheFinalTreeTheYearStartsInTheLastTen) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        g.reset();
        g.rng.seed_with(seed);
        g.n = g.plot = koren::TREES_N;
        g.objs.clear();
        g.life = life_for(1.5);
        ASSERT_GT(g.winter(), 0.0);
        EXPECT_GE(g.plot, 90);
        EXPECT_LE(g.plot, 99);
    }
}

TEST_F(Winter, TheBallOfYarnKeepsTheForestFromGrowingBackFar) {
    int most = 0;
    g.dikoviny.insert("klubok");
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        g.reset();
        // Put in again after every reset, so the test does not depend on whether reset() keeps
        // curiosities.
        g.dikoviny.insert("klubok");
        g.rng.seed_with(seed);
        g.n = g.plot = 50;
        g.life = life_for(1.5);
        ASSERT_GT(g.winter(), 0.0);
        most = std::max(most, g.spring_back);
        EXPECT_GE(g.spring_back, 1);
    }
    // Equality checks both sides of the cap: no seed goes further than 7, and at least one of the
    // sixty reaches it. Plot 50 is far enough from 0 for the start of the forest not to shorten a
    // draw.
    EXPECT_EQ(most, 7);
}

// 100 life is below the worth of one star, so nothing is pending and winter() returns 0 before it
// touches anything, a bonus of 2 included. The save is checked too: a refused winter writes none.
TEST_F(Winter, AnImpossibleWinterChangesNothing) {
    g.life = 100.0;
    g.kop = 55.0;
    g.k[1] = 3;
    g.n = g.plot = 0;
    const auto objs = g.objs.size();
    EXPECT_EQ(g.winter(2.0), 0.0);
    EXPECT_EQ(g.kop, 55.0);
    EXPECT_EQ(g.k[1], 3);
    EXPECT_EQ(g.years, 1);
    EXPECT_EQ(g.glory, 0.0);
    EXPECT_EQ(g.glory_base, 0);
    EXPECT_EQ(g.objs.size(), objs);
    EXPECT_EQ(g.bag.count("sunduk"), 0u);
    EXPECT_FALSE(std::filesystem::exists(g.save_path()));
}

// The advice asks for more than winter() itself does: winter must be open, the year at least 1800
// seconds old, and the gain large enough against the stars already held.
TEST_F(Winter, AdviceWaitsForAYearAndAWorthwhileGain) {
    g.winter_open = true;
    g.year_start = 0.0;
    g.now = 1800.0;
    g.glory = 10.0;
    g.glory_base = 10;
    g.life = life_for(20.5);  // 10 pending
    ASSERT_EQ(g.pending(), 10);
    EXPECT_TRUE(g.want_winter());  // doubles the stars

    g.winter_open = false;
    EXPECT_FALSE(g.want_winter());
    g.winter_open = true;
    g.now = 1799.0;
    EXPECT_FALSE(g.want_winter());
    g.now = 1800.0;
    // With a base of 16 only 2 stars are needed, so this winter would be allowed; it is merely not
    // advised.
    g.glory_base = 16;
    g.life = life_for(20.5);  // 4 pending: below the least
    EXPECT_FALSE(g.want_winter());

    // Half the stars: only while the crew would need more than 15 minutes.
    g.glory = 18.0;
    g.glory_base = 10;
    ASSERT_EQ(g.pending(), 10);
    g.n = g.plot = 0;
    g.cut = 0.0;
    const double standing = g.trees[0].hp;
    EXPECT_EQ(g.want_winter(), standing > 900.0);
    g.n = g.plot = 50;
    g.cut = 0.0;
    // Without a crew the rate counts as 1 a second, so 900 hit points are 15 minutes. This makes
    // sure plot 50 is beyond that; leaving only 100 standing then turns the advice off.
    ASSERT_GT(g.trees[50].hp, 900.0 * std::max(g.helpers_dps(), 1.0));
    EXPECT_TRUE(g.want_winter());
    g.cut = g.trees[50].hp - 100.0;
    EXPECT_FALSE(g.want_winter());
    // 10 pending against 25 is 0.4 of the stars, too little however long the tree would take.
    g.glory = 25.0;  // less than half
    g.cut = 0.0;
    EXPECT_FALSE(g.want_winter());
}

}  // namespace
