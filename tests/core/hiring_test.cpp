// Hiring the crew: opening rows, prices, the largest affordable number, the
// purchase and the automatic buyer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/crew.h"

namespace {

namespace fs = std::filesystem;
using koren::Game;
using koren::HAULER;

class HiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = koren_test::unique_dir("hiring");
        fs::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    double hired() { return g.stats.count("hired") ? g.stats["hired"] : 0.0; }
    fs::path dir;
    Game g;
};

TEST_F(HiringTest, PricesOfTheWoodpeckers) {
    EXPECT_DOUBLE_EQ(g.hire_cost(0), 15.0);
    EXPECT_NEAR(g.hire_cost(0, 10), 304.56, 0.005);
    EXPECT_DOUBLE_EQ(g.hire_cost(0, 0), 0.0);
    g.k[0] = 10;
    EXPECT_NEAR(g.hire_cost(0), 60.68, 0.005);
}

TEST_F(HiringTest, HundredKopecksBuyFourWoodpeckers) {
    g.kop = 100.0;
    ASSERT_EQ(g.max_hire(0), 4);
    EXPECT_NEAR(g.hire_cost(0, 4), 74.90, 0.005);
    EXPECT_GT(g.hire_cost(0, 5), 100.0);
    ASSERT_TRUE(g.hire(0, 4));
    EXPECT_EQ(g.k[0], 4);
    EXPECT_NEAR(g.kop, 25.10, 0.005);
    EXPECT_DOUBLE_EQ(hired(), 4.0);
}

TEST_F(HiringTest, MaxHireNeverExceedsWhatTheKopecksPay) {
    // Purses exactly at a sum of prices and a hair below it, where the closed
    // form is most likely to overshoot.
    for (int row : {0, 1, 3}) {
        for (int owned : {0, 7, 40}) {
            g.k[static_cast<size_t>(row)] = owned;
            for (int m = 1; m <= 60; ++m) {
                const double exact = g.hire_cost(row, m);
                for (double kop : {exact, std::nextafter(exact, 0.0), exact * 1.0000001}) {
                    g.kop = kop;
                    const int got = g.max_hire(row);
                    EXPECT_LE(g.hire_cost(row, got), kop) << row << " " << owned << " " << m;
                    EXPECT_GT(g.hire_cost(row, got + 1), kop) << row << " " << owned << " " << m;
                }
            }
        }
    }
}

TEST_F(HiringTest, TooFewKopecksBuyNothing) {
    g.kop = 14.99;
    EXPECT_EQ(g.max_hire(0), 0);
    EXPECT_FALSE(g.hire(0, 1));
    EXPECT_EQ(g.k[0], 0);
    EXPECT_DOUBLE_EQ(g.kop, 14.99);
    EXPECT_DOUBLE_EQ(hired(), 0.0);
}

TEST_F(HiringTest, RowsOpenByTheFarthestTree) {
    g.kop = 1e6;
    EXPECT_TRUE(g.helper_open(0));
    EXPECT_TRUE(g.helper_open(HAULER));
    EXPECT_FALSE(g.helper_open(1));  // "Бобры" open at tree 12
    EXPECT_FALSE(g.hire(1, 1));
    EXPECT_EQ(g.k[1], 0);
    g.best_tree = 12;
    EXPECT_TRUE(g.helper_open(1));
    EXPECT_FALSE(g.helper_open(koren::ALESHA));
    EXPECT_TRUE(g.hire(1, 1));
    EXPECT_FALSE(g.helper_open(-1));
    EXPECT_FALSE(g.helper_open(koren::HELPERS_N));
    EXPECT_FALSE(g.hire(koren::HELPERS_N, 1));
}

TEST_F(HiringTest, ZeroUnitsSucceedAndNegativeCountsAreRefused) {
    g.kop = 100.0;
    EXPECT_TRUE(g.hire(0, 0));
    EXPECT_FALSE(g.hire(0, -3));
    EXPECT_EQ(g.k[0], 0);
    EXPECT_DOUBLE_EQ(g.kop, 100.0);
    EXPECT_DOUBLE_EQ(hired(), 0.0);
}

TEST_F(HiringTest, AutoHireKeepsOneHaulerPerTenChoppers) {
    g.k[0] = 9;
    g.kop = 1e6;
    g.auto_hire();
    EXPECT_EQ(g.k[HAULER], 0);
    EXPECT_GT(g.k[0], 9);  // the purse went to choppers instead

    g.k = {};
    g.k[0] = 20;
    g.kop = 1e6;
    g.auto_hire();
    EXPECT_EQ(g.k[HAULER], 2);
}

TEST_F(HiringTest, AutoHireGivesAHaulerAtMostThirtyPercentOfThePurse) {
    g.k[0] = 20;
    g.kop = 150.0;  // the first hauler (40) fits in 45, the second (46) not in 33
    g.auto_hire();
    EXPECT_EQ(g.k[HAULER], 1);
}

TEST_F(HiringTest, AutoHireSavesUpRatherThanBuyWeakDeals) {
    // A beaver (6 strength for 120) is the best deal; the twelfth woodpecker
    // (1.5 for about 69.8) is worth less than half as much.
    g.best_tree = 12;
    g.k[0] = 11;
    g.kop = 100.0;
    g.auto_hire();
    EXPECT_EQ(g.k[0], 11);
    EXPECT_EQ(g.k[1], 0);
    EXPECT_EQ(g.k[HAULER], 0);
    EXPECT_DOUBLE_EQ(g.kop, 100.0);
    EXPECT_DOUBLE_EQ(hired(), 0.0);
    // Once the beaver is in reach, it is bought.
    g.kop = 130.0;
    g.auto_hire();
    EXPECT_EQ(g.k[1], 1);
}

TEST_F(HiringTest, AutoHireMakesAtMostTwoHundredPurchasesAPass) {
    // Past the last milestone every deal is a single unit, so the pass's
    // purchases can be counted on the row.
    g.k[0] = 1000;
    g.kop = 1e300;
    g.auto_hire();
    EXPECT_EQ(g.k[HAULER], 100);  // phase 1: one per ten choppers
    EXPECT_EQ(g.k[0], 1200);
    EXPECT_DOUBLE_EQ(hired(), 300.0);
    g.auto_hire();
    EXPECT_EQ(g.k[0], 1400);
}

TEST_F(HiringTest, AutoHireBringsARowToItsNextMilestoneWhenThatPaysBest) {
    // At 23 woodpeckers one more adds 1.5 for about 373, while two more
    // (about 803) reach 25 and double the whole row.
    g.k[0] = 23;
    g.kop = 900.0;  // two haulers first (40 and 46), then the pair
    g.auto_hire();
    EXPECT_EQ(g.k[HAULER], 2);
    EXPECT_EQ(g.k[0], 25);
    EXPECT_NEAR(g.kop, 11.25, 0.01);
    EXPECT_DOUBLE_EQ(hired(), 4.0);
}

}  // namespace
