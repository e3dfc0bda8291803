// The bag, the shop and its day, speed-ups of construction jobs, kvass and
// chests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/bag.h"

namespace {

namespace fs = std::filesystem;
using koren::BuildJob;
using koren::Game;

// Fixture that gives each test a fresh game in its own directory with a fixed wall clock, so
// prices, days and job ends depend only on what the test sets. Tests move time by assigning g.now,
// in seconds, and the got list records what the game announced.
class BagTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = koren_test::unique_dir("bag");
        fs::create_directories(dir);
        // The directory, clock and time zone are set before start, so the game never starts on the
        // machine's own folder or time.
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
        // Connected after start, so got holds only what the test itself causes. The lambda
        // captures this, which is sound because g is a member of the same fixture.
        g.got_item.connect([this](const std::string& item, int count) { got.emplace_back(item, count); });
    }
    void TearDown() override {
        // With an error code remove_all does not throw on a file system error, so a failed cleanup
        // cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A running job of "Изба" that ends `secs` from now.
    int job_in(double secs) {
        // The job is pushed straight into the list, with no cost or building rules involved. The
        // returned index holds only until an earlier job is removed.
        g.builds.push_back(BuildJob{"Изба", g.now + secs});
        return static_cast<int>(g.builds.size()) - 1;
    }
    // Looks up with find, because operator[] would insert a zero entry and upset the checks on the
    // bag's size and emptiness.
    int have(const std::string& item) const {
        const auto it = g.bag.find(item);
        return it == g.bag.end() ? 0 : it->second;
    }
    fs::path dir;
    Game g;
    std::vector<std::pair<std::string, int>> got;
};

TEST_F(BagTest, NewGamePricesAtTwoHundredFortyLogsAMinute) {
    ASSERT_DOUBLE_EQ(g.wood_minute(), 240.0);
    struct Case { const char* item; double price; };
    const Case cases[] = {
        {"uskor_15", 120}, {"uskor_60", 360}, {"uskor_240", 1200}, {"kvas", 720}, {"sunduk", 960},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(g.shop_price(c.item), c.price) << c.item;
    // Prices between the shop's lengths lie on a straight line: two hours is a third of the way
    // from one hour (360) to four (1200), so 360 + 840 / 3 = 640. Past four hours the price grows
    // in proportion, so eight hours cost 2 × 1200.
    EXPECT_DOUBLE_EQ(g.speed_price(2.0), 640.0);
    EXPECT_DOUBLE_EQ(g.speed_price(8.0), 2400.0);
    EXPECT_DOUBLE_EQ(g.speed_price(0.0), 0.0);
    // Nothing outside the shop is for sale.
    g.logs = 1e9;
    EXPECT_FALSE(g.buy_item("groza"));
    EXPECT_FALSE(g.buy_item("pero"));
    EXPECT_DOUBLE_EQ(g.logs, 1e9);
}

TEST_F(BagTest, PricesGrowWithEachPurchaseOfTheDayAndDropOnTheNext) {
    g.logs = 1e6;
    ASSERT_TRUE(g.buy_item("sunduk"));
    // Each purchase multiplies that item's price by 1.6: 960 becomes 1536. The second kvass gives
    // 720 × 2.56 = 1843.2, expected as 1844, so fractions round up.
    EXPECT_DOUBLE_EQ(g.shop_price("sunduk"), 1536.0);
    EXPECT_DOUBLE_EQ(g.logs, 1e6 - 960.0);
    ASSERT_TRUE(g.buy_item("kvas"));
    EXPECT_DOUBLE_EQ(g.shop_price("kvas"), 1152.0);
    ASSERT_TRUE(g.buy_item("kvas"));
    EXPECT_DOUBLE_EQ(g.shop_price("kvas"), 1844.0);
    EXPECT_EQ(have("kvas"), 2);
    EXPECT_EQ(have("sunduk"), 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(std::string("sunduk"), 1));
    // One hour of speed-up bought makes every speed-up dearer that day.
    ASSERT_TRUE(g.buy_item("uskor_60"));
    EXPECT_DOUBLE_EQ(g.shop_today["speed"], 1.0);
    // Speed-ups share one counter kept in hours, and one hour raises the price by 30%: 120 × 1.3 =
    // 156.
    EXPECT_DOUBLE_EQ(g.shop_price("uskor_15"), 156.0);
    // A new day of the game clock brings every price back.
    g.now = 86400.0;
    EXPECT_DOUBLE_EQ(g.shop_price("sunduk"), 960.0);
    EXPECT_DOUBLE_EQ(g.shop_price("kvas"), 720.0);
    EXPECT_DOUBLE_EQ(g.shop_price("uskor_15"), 120.0);
    EXPECT_EQ(g.shop_day, 1);
}

// One log short of the chest's 960. The unchanged price shows that a refused purchase does not
// count towards the day's growth.
TEST_F(BagTest, ShortOfLogsBuysNothing) {
    g.logs = 959.0;
    EXPECT_FALSE(g.buy_item("sunduk"));
    EXPECT_DOUBLE_EQ(g.logs, 959.0);
    EXPECT_TRUE(g.bag.empty());
    EXPECT_TRUE(got.empty());
    EXPECT_DOUBLE_EQ(g.shop_price("sunduk"), 960.0);
}

TEST_F(BagTest, AddItemTakesOnlyBagItems) {
    g.add_item("kvas", 2);
    g.add_item("uskor_15");
    g.add_item("groza");          // an advert's offer, never owned
    g.add_item("nonsense", 3);
    g.add_item("kvas", 0);
    g.add_item("kvas", -4);
    EXPECT_EQ(have("kvas"), 2);
    EXPECT_EQ(have("uskor_15"), 1);
    EXPECT_EQ(g.bag.size(), 2u);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(std::string("kvas"), 2));
}

TEST_F(BagTest, ChestGivesExactlyThreeItemsAndNeverAChest) {
    std::map<std::string, int> seen;
    for (int round = 0; round < 200; ++round) {
        g.bag.clear();
        got.clear();
        // Two chests, so that one is left and the count of exactly one used can be checked.
        g.bag["sunduk"] = 2;
        const double chests = g.stats["chest"];
        const koren::UseResult r = g.use_item("sunduk");
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.items.size(), 3u);
        EXPECT_EQ(have("sunduk"), 1);
        EXPECT_EQ(g.stats["chest"], chests + 1);
        // Counts are summed rather than keys, since one chest may give the same item twice.
        int total = 0;
        for (const auto& [key, n] : g.bag)
            if (key != "sunduk") total += n;
        EXPECT_EQ(total, 3);
        std::string names;
        for (const std::string& key : r.items) {
            EXPECT_NE(key, "sunduk");
            EXPECT_NE(key, "groza");
            ++seen[key];
            names += (names.empty() ? "" : ", ") + std::string(koren::item_row(key)->name);
        }
        EXPECT_EQ(r.text, "В сундуке: " + names);
        EXPECT_TRUE(got.empty());  // the chest fills the bag without signals
    }
    // Every weighted item turns up; the speed-ups of 15 minutes most often.
    for (const auto& w : koren::CHEST_W) EXPECT_GT(seen[w.item], 0) << w.item;
    EXPECT_GT(seen["uskor_15"], seen["uskor_240"]);
    // The last chest goes from the bag altogether.
    g.use_item("sunduk");
    EXPECT_EQ(g.bag.count("sunduk"), 0u);
}

TEST_F(BagTest, ChestMarksTheChronicleChestDeedOpened) {
    g.chron.kind = "chest";
    g.bag["sunduk"] = 1;
    ASSERT_TRUE(g.use_item("sunduk").ok);
    // Compared with a filled optional, so an unset value fails just as false does.
    EXPECT_EQ(g.chron.opened, std::optional<bool>(true));
}

TEST_F(BagTest, UsingWhatIsNotThereIsRefused) {
    const koren::UseResult r = g.use_item("kvas");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "Нет в котомке");
    EXPECT_DOUBLE_EQ(g.kvas_until, 0.0);
}

// A second drink adds its 600 seconds to the end of the running buff, not to the present: 1600 +
// 600 = 2200, which at 1300 leaves 900. Counting from now would leave only 600.
TEST_F(BagTest, KvassExtendsARunningBuff) {
    g.now = 1000.0;
    g.bag["kvas"] = 2;
    koren::UseResult r = g.use_item("kvas");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "Удар и дружина ×2 на 10 мин");
    EXPECT_DOUBLE_EQ(g.kvas_until, 1600.0);
    g.now = 1300.0;  // five minutes left
    ASSERT_TRUE(g.use_item("kvas").ok);
    EXPECT_DOUBLE_EQ(g.kvas_until - g.now, 900.0);
    EXPECT_EQ(g.bag.count("kvas"), 0u);
    EXPECT_DOUBLE_EQ(g.stats["kvas"], 2.0);
}

TEST_F(BagTest, SpeedUpWithoutAJobKeepsTheItem) {
    g.bag["uskor_15"] = 1;
    // No job is running, so the default -1 and both indices point at nothing.
    for (int job : {-1, 0, 5}) {
        const koren::UseResult r = g.use_item("uskor_15", job);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, "Сейчас ничего не строится");
    }
    EXPECT_EQ(have("uskor_15"), 1);
}

TEST_F(BagTest, SpeedUpGoesToTheJobThatEndsLast) {
    EXPECT_EQ(g.speed_target(), -1);
    job_in(500.0);
    job_in(2000.0);
    job_in(2000.0);
    // Jobs 1 and 2 end together, and the earlier index wins the tie. The 15 minutes then take 900
    // seconds off job 1 only, 2000 to 1100.
    EXPECT_EQ(g.speed_target(), 1);
    g.bag["uskor_15"] = 1;
    const koren::UseResult r = g.use_item("uskor_15");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "Изба: −15 мин");
    EXPECT_DOUBLE_EQ(g.builds[1].at, g.now + 1100.0);
    EXPECT_DOUBLE_EQ(g.builds[2].at, g.now + 2000.0);
    EXPECT_TRUE(g.bag.empty());
}

// Four hours are spent on a job with ten minutes left. The surplus is lost: the level rises by
// one, the signal fires once and g.now stays put.
TEST_F(BagTest, LongSpeedUpCompletesTheJobWithoutOvershootingTheClock) {
    g.now = 5000.0;
    const int izba = g.lvl["Изба"];
    std::vector<std::string> built;
    g.built.connect([&](const std::string& b) { built.push_back(b); });
    const int j = job_in(600.0);
    g.bag["uskor_240"] = 1;
    const koren::UseResult r = g.use_item("uskor_240", j);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "Изба: −4 ч");
    EXPECT_TRUE(g.builds.empty());
    EXPECT_EQ(g.lvl["Изба"], izba + 1);
    EXPECT_EQ(built, std::vector<std::string>{"Изба"});
    EXPECT_DOUBLE_EQ(g.now, 5000.0);
    // One hour leaves the clock text without its empty minutes.
    job_in(7200.0);
    g.bag["uskor_60"] = 1;
    EXPECT_EQ(g.use_item("uskor_60").text, "Изба: −1 ч");
}

TEST_F(BagTest, FinishingAtOnceIsPricedByTheTimeLeft) {
    const int ten_min = job_in(600.0);
    const int twenty_s = job_in(20.0);
    // Below 15 minutes the price is a share of that item's: 120 × 10 / 15 = 80. Twenty seconds
    // would come to under 3 logs, but the expected price is 8, so a minimum applies.
    EXPECT_DOUBLE_EQ(g.speed_now_price(ten_min), 80.0);
    EXPECT_DOUBLE_EQ(g.speed_now_price(twenty_s), 8.0);
    EXPECT_DOUBLE_EQ(g.speed_now_price(7), 0.0);
    EXPECT_DOUBLE_EQ(g.speed_now_price(-1), 0.0);

    // Three refusals: one log too few, an index with no job, and an item that is not a speed-up.
    g.logs = 79.0;
    EXPECT_FALSE(g.buy_speed(ten_min, "now"));
    EXPECT_FALSE(g.buy_speed(9, "now"));
    EXPECT_FALSE(g.buy_speed(ten_min, "kvas"));
    EXPECT_EQ(g.builds.size(), 2u);
    EXPECT_DOUBLE_EQ(g.logs, 79.0);

    g.logs = 100.0;
    ASSERT_TRUE(g.buy_speed(ten_min, "now"));
    EXPECT_DOUBLE_EQ(g.logs, 20.0);
    ASSERT_EQ(g.builds.size(), 1u);
    // The finished job has left the list, so the twenty-second job is now at index 0.
    EXPECT_DOUBLE_EQ(g.builds[0].at, g.now + 20.0);
    EXPECT_NEAR(g.shop_today["speed"], 10.0 / 60.0, 1e-12);
    EXPECT_TRUE(g.bag.empty());  // straight to the job
}

TEST_F(BagTest, BoughtSpeedUpGoesStraightToTheJob) {
    const int j = job_in(3600.0);
    g.logs = 200.0;
    ASSERT_TRUE(g.buy_speed(j, "uskor_15"));
    EXPECT_DOUBLE_EQ(g.logs, 80.0);
    EXPECT_DOUBLE_EQ(g.builds[0].at, g.now + 2700.0);
    // A quarter of an hour counts towards the day's speed-ups even though the item never passed
    // through the bag.
    EXPECT_DOUBLE_EQ(g.shop_today["speed"], 0.25);
    EXPECT_TRUE(g.bag.empty());
    EXPECT_TRUE(got.empty());
}

TEST_F(BagTest, SpeedUpOfABadJobOrLengthDoesNothing) {
    const int j = job_in(600.0);
    g.speed_up(3, 1000.0);
    // A negative length must be ignored, or it would push the job's end further away.
    g.speed_up(j, -1000.0);
    ASSERT_EQ(g.builds.size(), 1u);
    EXPECT_DOUBLE_EQ(g.builds[0].at, g.now + 600.0);
}

}  // namespace
