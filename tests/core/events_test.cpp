// Firebird and forest gifts, the thunderstorm, the advert counters and the
// second payment of an offline report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/events.h"

namespace {

namespace fs = std::filesystem;
using koren::Game;

// Runs a freshly started game in its own temporary folder and calls the event methods directly,
// checking what is paid and what must stay put. The game reads its time through a lambda over the
// fixture's clock field, so a test moves the day forward by changing that number. Stocks, counters
// and the gift list live in the one Game object and build up within a test, which is why the loops
// compare differences.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = koren_test::unique_dir("events");
        fs::remove_all(dir);
        fs::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [this] { return clock; };
        g.tz_minutes = [] { return 180; };
        // The folder, clock and time zone have to be in place before this call, because the game
        // starts up with them.
        g.start({"--fresh"});
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    // 2027-01-15 12:00 UTC, 15:00 at +3.
    double clock = 1800014400.0;
    // Declared after clock, so it is destroyed first and its clock lambda never outlives the field
    // it reads.
    Game g;
};

TEST_F(EventsTest, FirebirdAtTheVeryStart) {
    // Pinned first: 720 logs for "brevno" is 180 times this rate of 4.
    ASSERT_DOUBLE_EQ(g._chop_rate(), 4.0);
    struct Case { const char* kind; double amount; };
    const Case cases[] = {{"kopeyka", 30}, {"zerno", 5}, {"brevno", 720}, {"kamen", 20}};
    for (const Case& c : cases) {
        // Taken again on each pass, since the gifts of earlier passes stay in the stocks.
        const double kop = g.kop, logs = g.logs, got = g.logs_got;
        const double grain = g.res["Зерно"], stone = g.res["Камень"];
        const koren::GiftPaid p = g.bird_gift(c.kind);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_DOUBLE_EQ(p.amount, c.amount) << c.kind;
        EXPECT_FALSE(p.p.has_value());
        const std::string k = c.kind;
        EXPECT_DOUBLE_EQ(g.kop - kop, k == "kopeyka" ? c.amount : 0.0) << c.kind;
        EXPECT_DOUBLE_EQ(g.res["Зерно"] - grain, k == "zerno" ? c.amount : 0.0) << c.kind;
        EXPECT_DOUBLE_EQ(g.res["Камень"] - stone, k == "kamen" ? c.amount : 0.0) << c.kind;
        EXPECT_DOUBLE_EQ(g.logs - logs, k == "brevno" ? c.amount : 0.0) << c.kind;
        // Logs from a gift count as logs received too, so both numbers rise by 720.
        EXPECT_DOUBLE_EQ(g.logs_got - got, k == "brevno" ? c.amount : 0.0) << c.kind;
    }
    EXPECT_DOUBLE_EQ(g.stats["bird"], 4.0);
}

TEST_F(EventsTest, FirebirdWithoutAKindDrawsEachOfTheFour) {
    std::map<std::string, int> seen;
    // An even draw gives about 50 of each kind in 200, with a spread near 6, so the bound of 20
    // below leaves ample room for chance.
    for (int i = 0; i < 200; ++i) ++seen[g.bird_gift().kind];
    ASSERT_EQ(seen.size(), 4u);
    for (const char* k : koren::BIRD_GIFTS) EXPECT_GT(seen[k], 20) << k;
    EXPECT_DOUBLE_EQ(g.stats["bird"], 200.0);
}

TEST_F(EventsTest, GiftFloorsGrowWithTheStage) {
    // Enough levels for "Подол", the third stage.
    g.lvl["Изба"] = 16;
    ASSERT_EQ(g.stage_i(), 2);
    // The stage index starts at zero, so 2 is the third stage, and the grain grows from 5 to 15.
    EXPECT_DOUBLE_EQ(g.bird_gift("zerno").amount, 15.0);
    EXPECT_GE(g.bird_gift("kamen").amount, 15.0);
}

TEST_F(EventsTest, ForestGiftsAtTheStart) {
    struct Case { const char* kind; double amount; };
    // "pero" pays an amount of 0, so none of the four stocks may move for it.
    const Case cases[] = {{"grib", 480}, {"zemlyanika", 15}, {"chernika", 3}, {"malina", 4}, {"pero", 0}};
    for (const Case& c : cases) {
        const double kop = g.kop, smek = g.smek, honey = g.res["Мёд"], logs = g.logs;
        EXPECT_DOUBLE_EQ(g.forest_gift(c.kind).amount, c.amount) << c.kind;
        const std::string k = c.kind;
        EXPECT_DOUBLE_EQ(g.logs - logs, k == "grib" ? c.amount : 0.0);
        EXPECT_DOUBLE_EQ(g.kop - kop, k == "zemlyanika" ? c.amount : 0.0);
        EXPECT_DOUBLE_EQ(g.smek - smek, k == "chernika" ? c.amount : 0.0);
        EXPECT_DOUBLE_EQ(g.res["Мёд"] - honey, k == "malina" ? c.amount : 0.0);
    }
}

TEST_F(EventsTest, PickingUpAGift) {
    g.gifts = {{"grib", {0.3, 0.4}}, {"chernika", {0.6, 0.7}}};
    // With two gifts the valid indices are 0 and 1. A refused index must leave both the list and
    // the counter alone.
    EXPECT_FALSE(g.take_gift(2).has_value());
    EXPECT_FALSE(g.take_gift(-1).has_value());
    EXPECT_EQ(g.gifts.size(), 2u);
    // Uses count, because reading through the brackets would create the entry.
    EXPECT_EQ(g.stats.count("gift"), 0u);

    const auto p = g.take_gift(1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kind, "chernika");
    EXPECT_DOUBLE_EQ(p->amount, 3.0);
    EXPECT_EQ(p->p, std::optional<koren::P>(koren::P{0.6, 0.7}));
    ASSERT_EQ(g.gifts.size(), 1u);
    EXPECT_EQ(g.gifts[0].kind, "grib");
    EXPECT_DOUBLE_EQ(g.stats["gift"], 1.0);
    EXPECT_DOUBLE_EQ(g.smek, 3.0);
}

TEST_F(EventsTest, AdvertExtraOfTheFirebird) {
    // The amounts are four times the starting gifts (4 × 720 = 2880, 4 × 30 = 120) and are paid
    // exactly as passed.
    g.add_gift("brevno", 2880.0);
    g.add_gift("kopeyka", 120.0);
    g.add_gift("zerno", 20.0);
    g.add_gift("kamen", 80.0);
    g.add_gift("zemlyanika", 100.0);  // not a firebird's kind
    EXPECT_DOUBLE_EQ(g.logs, 2880.0);
    EXPECT_DOUBLE_EQ(g.logs_got, 2880.0);
    // Stays at 120, not 220: "zemlyanika" pays kop as a forest gift but nothing through add_gift.
    EXPECT_DOUBLE_EQ(g.kop, 120.0);
    EXPECT_DOUBLE_EQ(g.res["Зерно"], 20.0);
    EXPECT_DOUBLE_EQ(g.res["Камень"], 80.0);
}

TEST_F(EventsTest, StormTakesTheToughestStandingObjectFirstListedOnTies) {
    ASSERT_GE(g.objs.size(), 3u);
    for (auto& o : g.objs) o.left = 0.0;
    EXPECT_EQ(g.groza_target(), -1);
    std::vector<int> hits;
    g.groza_hit.connect([&](int j) { hits.push_back(j); });
    // A strike on an object already down must not raise the signal.
    g.groza_strike(0);
    EXPECT_TRUE(hits.empty());

    g.objs[1].left = 5000.0;
    g.objs[2].left = 5000.0;
    EXPECT_EQ(g.groza_target(), 1);
    g.objs[2].left = 5000.5;
    EXPECT_EQ(g.groza_target(), 2);
}

TEST_F(EventsTest, StormBlowIsThreeMinutesOfSteadyChopping) {
    const int j = g.groza_target();
    ASSERT_GE(j, 0);
    // Raised far above the blow, so the object survives and the full 360 can be measured: 999640
    // is left.
    g.objs[j].left = g.objs[j].hp = 1e6;
    std::vector<int> hits;
    g.groza_hit.connect([&](int x) { hits.push_back(x); });
    g.groza_strike(j);
    EXPECT_EQ(hits, std::vector<int>{j});
    // 1 damage a swing × 2 swings a second × 180 seconds.
    EXPECT_DOUBLE_EQ(g.objs[j].left, 1e6 - 360.0);
}

TEST_F(EventsTest, SeventhKvassAdvertOfADayIsRefused) {
    EXPECT_EQ(g.ad_left("kvas"), 6);
    for (int i = 0; i < 6; ++i) g.ad_seen("kvas");
    EXPECT_EQ(g.ad_left("kvas"), 0);
    EXPECT_TRUE(fs::exists(g.save_path()));  // every view is saved
    // The six kvass views do not touch the limits of other kinds, and an unknown kind has none
    // left.
    EXPECT_EQ(g.ad_left("stroyka"), 3);
    EXPECT_EQ(g.ad_left("daily"), 1);
    EXPECT_EQ(g.ad_left("nonsense"), 0);
    // A full restart does not renew the day's adverts.
    g.reset();
    EXPECT_EQ(g.ad_left("kvas"), 0);
    // Local midnight is 21:00 UTC at +3.
    clock = 1800014400.0 + 9 * 3600.0 - 1.0;
    // One second before local midnight the limit still holds; the next second opens a new day.
    EXPECT_EQ(g.ad_left("kvas"), 0);
    clock += 1.0;
    EXPECT_EQ(g.ad_left("kvas"), 6);
}

TEST_F(EventsTest, OfflineReportPaidASecondTime) {
    koren::OfflineReport r;
    r.logs = 500.0;
    r.kop = 40.0;
    r.smek = 2.0;
    r.res = {{"Зерно", 12.0}, {"Мёд", 1.5}};
    g.offline_more(r);
    EXPECT_DOUBLE_EQ(g.logs, 500.0);
    EXPECT_DOUBLE_EQ(g.logs_got, 500.0);
    // The logs go to three places: the stock, the logs received and the lifetime count.
    EXPECT_DOUBLE_EQ(g.life, 500.0);
    EXPECT_DOUBLE_EQ(g.kop, 40.0);
    EXPECT_DOUBLE_EQ(g.smek, 2.0);
    EXPECT_DOUBLE_EQ(g.res["Зерно"], 12.0);
    EXPECT_DOUBLE_EQ(g.res["Мёд"], 1.5);
}

}  // namespace
