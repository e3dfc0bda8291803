// Kiev: prices, durations, stages, the reasons a level cannot start, jobs,
// production rates and effect texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/game.h"
#include "core/tables/kiev.h"
#include "fresh_game.h"

namespace {

using koren::Game;

// The tests write levels, stocks and the clock straight into the fields of g and then ask the rule
// methods, so a late stage is reached without playing up to it.
class Kiev : public FreshGame {
protected:

    // Levels that give development d with the named building at level l:
    // the rest is piled onto "Изба" and "Пашня" without caring for caps.
    void set_dev(int d) {
        // Development is the sum of the levels, so leftovers from an earlier case have to go
        // first. An odd d gives its spare level to "Пашня": 7 becomes 3 and 4.
        for (const char* b : koren::BUILD_ORDER) g.lvl[b] = 0;
        g.lvl["Изба"] = d / 2;
        g.lvl["Пашня"] = d - d / 2;
    }
    // Fills the purse and the stocks so far that price is no longer a reason for refusal, which
    // leaves the other rules to be seen alone.
    void rich() {
        g.logs = 1e12;
        g.kop = 1e12;
        g.smek = 1e12;
        for (const char* r : koren::RES) g.res[r] = 1e12;
    }
};

TEST_F(Kiev, NewGameStartsAtTheAshesWithTwoHuts) {
    EXPECT_EQ(g.dev(), 2);
    EXPECT_EQ(g.stage_i(), 0);
    EXPECT_EQ(g.stage(), "Пепелище");
    EXPECT_EQ(g.build_cap(), 3);
    EXPECT_EQ(g.lvl["Изба"], 2);
    // The list holds one entry per hut and not one per kind of building, so "Изба" at level 2
    // stands in it twice.
    EXPECT_EQ(g.placed, (std::vector<std::string>{"Изба", "Изба"}));
    auto cost = g.build_cost("Изба");
    ASSERT_EQ(cost.size(), 2u);
    EXPECT_DOUBLE_EQ(cost["Брёвна"], 1080.0);
    EXPECT_DOUBLE_EQ(cost["Зерно"], 4.0);
    EXPECT_NEAR(g.build_time("Изба"), 8.21, 0.005);
    EXPECT_NEAR(g.build_time("Торг"), 10.26, 0.005);
    auto next = g.next_stage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->first, 6);
    EXPECT_EQ(next->second, "Слобода");
    // Kopecks and cunning have rate methods of their own, while the other stocks go through
    // res_rate; the chain of conditions picks the right one by name.
    for (const char* r : {"Копейки", "Смекалка", "Зерно", "Мёд", "Меха"}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(r == std::string("Копейки") ? g.kop_rate()
                  : r == std::string("Смекалка") ? g.smek_rate()
                                                 : g.res_rate(r),
                  0.0);
    }
}

// A price multiplies by a fixed factor per level: "Торг" by 4, so level 4 costs 200 × 4^4 = 51200
// logs, and "Изба" by 3, from 1080 at level 2 to 3240 at level 3. Further stocks join at higher
// levels: honey for "Торг" at 4, furs at 5.
TEST_F(Kiev, PricesGrowFromTheirOwnLevel) {
    struct Case { const char* b; int level; std::map<std::string, double> cost; };
    const Case cases[] = {
        {"Изба", 3, {{"Брёвна", 3240.0}, {"Зерно", 12.0}}},
        {"Торг", 0, {{"Брёвна", 200.0}}},
        {"Торг", 4, {{"Брёвна", 51200.0}, {"Мёд", 5.0}}},
        {"Торг", 5, {{"Брёвна", 204800.0}, {"Мёд", 20.0}, {"Меха", 5.0}}},
        {"Храм", 0, {{"Камень", 400.0}, {"Мёд", 80.0}, {"Золото", 40.0}}},
        {"Кузня", 1, {{"Брёвна", 4200.0}, {"Камень", 52.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.b) + " " + std::to_string(c.level));
        // Levels set by earlier cases stay in place, so "Торг" at level 0 must still cost 200 logs
        // with "Изба" left at 3.
        g.lvl[c.b] = c.level;
        auto cost = g.build_cost(c.b);
        // The equal size rules out an extra stock in the price. A missing one shows up below,
        // where the lookup yields 0 instead of the amount.
        ASSERT_EQ(cost.size(), c.cost.size());
        for (const auto& [stock, amount] : c.cost) EXPECT_NEAR(cost[stock], amount, 1e-9 * amount);
        EXPECT_DOUBLE_EQ(g.build_logs(c.b), c.cost.count("Брёвна") ? c.cost.at("Брёвна") : 0.0);
    }
    EXPECT_TRUE(g.build_cost("Нет такой").empty());
}

// Between two rows of the table the time grows geometrically. Development 24 lies halfway from 16
// (240 s) to 32 (25200 s), which gives 240 × √105, about 2459 s, and the 8/20 of "Изба" makes it
// about 984 s. The cap of 86400 s comes before that share, so "Изба" at 200 takes 34560 s.
TEST_F(Kiev, DurationsFollowDevelopmentAndAreCappedBeforeMultipliers) {
    struct Case { int dev; const char* b; double secs; };
    const Case cases[] = {
        {16, "Изба", 240.0 * 8.0 / 20.0},
        {32, "Кузня", 25200.0},
        {32, "Терем", 75600.0},
        {110, "Кремль", 86400.0},
        {150, "Кремль", 86400.0},
        {200, "Изба", 86400.0 * 8.0 / 20.0},  // beyond the last row
        {24, "Изба", 240.0 * std::pow(25200.0 / 240.0, 0.5) * 8.0 / 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dev) + " " + c.b);
        set_dev(c.dev);
        // Stops here if the helper missed its target, since the expected seconds hold for this
        // development alone.
        ASSERT_EQ(g.dev(), c.dev);
        EXPECT_NEAR(g.build_time(c.b), c.secs, 1e-6 * c.secs);
    }
    // "kolco" shortens after the cap.
    set_dev(150);
    g.dikoviny.insert("kolco");
    EXPECT_NEAR(g.build_time("Кремль"), 86400.0 * 0.9, 1e-6);
}

// A closed stage is named before busy carpenters or the price, a job on the same building before
// the full slot, and the level cap before the price. Reordering the checks changes what the player
// is told.
TEST_F(Kiev, WhyNotBuildGivesTheFirstReasonInOrder) {
    // Nothing affordable yet.
    EXPECT_EQ(g.why_not_build("Мастерская"), "откроется: Слобода");
    EXPECT_EQ(g.why_not_build("Кремль"), "откроется: Златоглавый Киев");
    EXPECT_EQ(g.why_not_build("Изба"), "мало: Брёвна");
    g.logs = 1080.0;
    // The logs match the price exactly and count as enough, so the next short stock is named. With
    // both short, the logs were named.
    EXPECT_EQ(g.lacks("Изба"), "Зерно");
    EXPECT_EQ(g.why_not_build("Изба"), "мало: Зерно");
    g.res["Зерно"] = 4.0;
    EXPECT_EQ(g.lacks("Изба"), "");
    EXPECT_EQ(g.why_not_build("Изба"), "");
    EXPECT_FALSE(g.why_not_build("Терем-теремок").empty());
    EXPECT_FALSE(g.start_build("Терем-теремок"));

    // One slot and a job running.
    rich();
    // This job takes the only slot; "Пашня" itself then answers differently from the buildings
    // that merely wait for the carpenters.
    ASSERT_TRUE(g.start_build("Пашня"));
    EXPECT_EQ(g.why_not_build("Пашня"), "строится");
    EXPECT_EQ(g.why_not_build("Изба"), "плотники заняты");
    EXPECT_EQ(g.why_not_build("Торг"), "плотники заняты");
    EXPECT_EQ(g.why_not_build("Мастерская"), "откроется: Слобода");

    // The cap comes before the price.
    g.builds.clear();
    // With "Изба" at 2 this makes development 5, still the first stage with its cap of 3. One more
    // level would open the next stage and lift the cap to 4.
    g.lvl["Торг"] = 3;
    g.logs = 0.0;
    EXPECT_EQ(g.why_not_build("Торг"), "потолок ступени");
}

TEST_F(Kiev, StartBuildSpendsAndFinishingRaisesTheLevel) {
    g.logs = 2000.0;
    g.res["Зерно"] = 10.0;
    // Read before the job ends, because the finished level raises development and with it the
    // duration.
    const double t = g.build_time("Изба");
    const double builds0 = g.stats["builds"];
    ASSERT_TRUE(g.start_build("Изба"));
    EXPECT_DOUBLE_EQ(g.logs, 920.0);
    EXPECT_DOUBLE_EQ(g.res["Зерно"], 6.0);
    ASSERT_EQ(g.builds.size(), 1u);
    EXPECT_EQ(g.builds[0].b, "Изба");
    EXPECT_DOUBLE_EQ(g.builds[0].at, g.now + t);
    // The count goes up when a job starts, not when it is finished.
    EXPECT_EQ(g.stats["builds"], builds0 + 1.0);
    ASSERT_TRUE(g.building_now("Изба"));
    EXPECT_FALSE(g.building_now("Пашня"));
    EXPECT_FALSE(g.start_build("Изба"));  // строится

    std::vector<std::string> heard;
    g.built.connect([&](std::string b) { heard.push_back(b); });
    // Only the clock is moved, without a step, so nothing is produced meanwhile. A hundredth of a
    // second early, the job must stay and the level must not change.
    g.now += t - 0.01;
    g._finish_builds();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(g.lvl["Изба"], 2);
    g.now += 0.01;
    g._finish_builds();
    EXPECT_EQ(heard, std::vector<std::string>{"Изба"});
    EXPECT_EQ(g.lvl["Изба"], 3);
    EXPECT_EQ(g.placed.size(), 3u);
    EXPECT_TRUE(g.builds.empty());
}

TEST_F(Kiev, JobsEndingTogetherCompleteInStartOrder) {
    // Written directly, past the slot limit and the prices. The unfinished job sits between the
    // two finished ones, so removing from the list must neither skip a neighbour nor disturb the
    // order.
    g.builds = {{"Торг", 5.0}, {"Пашня", 50.0}, {"Изба", 5.0}};
    std::vector<std::string> heard;
    g.built.connect([&](std::string b) { heard.push_back(b); });
    // A job whose end equals the clock is already due.
    g.now = 5.0;
    g._finish_builds();
    EXPECT_EQ(heard, (std::vector<std::string>{"Торг", "Изба"}));
    ASSERT_EQ(g.builds.size(), 1u);
    EXPECT_EQ(g.builds[0].b, "Пашня");
    EXPECT_EQ(g.placed, (std::vector<std::string>{"Изба", "Изба", "Торг", "Изба"}));
    EXPECT_EQ(g.dev(), 4);
}

TEST_F(Kiev, DevelopmentSixOpensTheSloboda) {
    for (const char* b : {"Мастерская", "Пасека", "Каменоломня"}) EXPECT_FALSE(g.unlocked(b));
    // Together with the two starting levels of "Изба" this is 2 + 3 + 1 = 6, exactly the
    // threshold, so the bound is inclusive.
    g.lvl["Пашня"] = 3;
    g.lvl["Торг"] = 1;
    ASSERT_EQ(g.dev(), 6);
    EXPECT_EQ(g.stage(), "Слобода");
    EXPECT_EQ(g.build_cap(), 4);
    for (const char* b : {"Мастерская", "Пасека", "Каменоломня"}) EXPECT_TRUE(g.unlocked(b));
    EXPECT_FALSE(g.unlocked("Кузня"));
    set_dev(160);
    EXPECT_EQ(g.stage(), "Стольный Киев");
    EXPECT_EQ(g.build_cap(), 10);
    EXPECT_FALSE(g.next_stage());
}

// A producer yields base × level × 1.12^level × the common multiplier. For "Торг" at level 1 that
// is 0.3 × 1.12 × 1.1 = 0.3696, where the 1.1 comes from the two levels of "Изба". The levels pile
// up through the test, so the order of the checks matters.
TEST_F(Kiev, ProductionRatesAndTheirTexts) {
    g.lvl["Торг"] = 1;
    EXPECT_NEAR(g.prod_mult(), 1.1, 1e-12);
    EXPECT_NEAR(g.kop_rate(), 0.3696, 1e-12);
    EXPECT_EQ(g.eff_value("Торг", 0), "0/с");
    EXPECT_EQ(g.eff_value("Торг", 1), "0,37/с");
    g.lvl["Ярмарка"] = 2;
    EXPECT_NEAR(g.kop_rate(), 0.3696 * 1.5, 1e-12);

    g.lvl["Пашня"] = 2;
    g.lvl["Мельница"] = 1;
    const double grain = 0.25 * 2 * 1.12 * 1.12 * 1.1 * 1.5;
    EXPECT_NEAR(g.res_rate("Зерно"), grain, 1e-12);
    g.lvl["Мастерская"] = 3;
    EXPECT_NEAR(g.smek_rate(), 0.02 * 3 * std::pow(1.12, 3) * 1.1, 1e-12);
    g.lvl["Терем"] = 2;
    EXPECT_NEAR(g.prod_mult(), 1.1 * 1.2, 1e-12);
    EXPECT_EQ(g.res_rate("Камень"), 0.0);
    EXPECT_EQ(g.res_rate("Нечто"), 0.0);

    // The level is an argument, so a text can be asked for a level the game does not have: "Кузня"
    // has not been raised here.
    struct Text { const char* b; int level; const char* text; };
    const Text texts[] = {
        {"Изба", 2, "+10%"}, {"Кузня", 3, "+90%"}, {"Ярмарка", 1, "+25%"}, {"Храм", 1, "+10%"},
        {"Амбар", 2, "+2 ч"}, {"Кремль", 0, "+0%"}, {"Каменоломня", 1, "+50%"},
    };
    for (const auto& t : texts) EXPECT_EQ(g.eff_value(t.b, t.level), t.text) << t.b;

    // The step feeds kopecks, cunning and the three producers.
    const double kop0 = g.kop, grain0 = g.res["Зерно"];
    // Taken before the step, as the gain over two seconds is compared with twice these rates.
    const double kr = g.kop_rate(), gr = g.res_rate("Зерно");
    g.step(2.0);
    EXPECT_NEAR(g.kop - kop0, 2.0 * kr, 1e-9);
    EXPECT_NEAR(g.res["Зерно"] - grain0, 2.0 * gr, 1e-9);
}

// Logs, kopecks and cunning live in fields of their own, the other stocks in the res map. An
// unknown name reads as 0, and spending it must not leave a new entry in the map.
TEST_F(Kiev, StocksReadAndSpendTheirFields) {
    g.logs = 10;
    g.kop = 20;
    g.smek = 30;
    g.res["Мёд"] = 40;
    EXPECT_EQ(g.have("Брёвна"), 10);
    EXPECT_EQ(g.have("Копейки"), 20);
    EXPECT_EQ(g.have("Смекалка"), 30);
    EXPECT_EQ(g.have("Мёд"), 40);
    EXPECT_EQ(g.have("Нечто"), 0);
    g.spend("Брёвна", 1);
    g.spend("Копейки", 2);
    g.spend("Смекалка", 3);
    g.spend("Мёд", 50);
    g.spend("Нечто", 5);
    EXPECT_EQ(g.logs, 9);
    EXPECT_EQ(g.kop, 18);
    EXPECT_EQ(g.smek, 27);
    EXPECT_EQ(g.res["Мёд"], -10);  // no check: callers check first
    EXPECT_EQ(g.res.count("Нечто"), 0u);
    EXPECT_STREQ(koren::res_icon("Самоцветы"), "samocvet");
    EXPECT_EQ(Game::title("Рудник"), "Плавильня");
    EXPECT_EQ(Game::title("Изба"), "Изба");
    EXPECT_STREQ(koren::build_acc("Каменотёсы"), "каменотёсов");
    EXPECT_STREQ(koren::build_gets("Амбар"), "");
}

TEST_F(Kiev, CheapestFirstPrefersWeightedLogs) {
    EXPECT_EQ(g.build_pick(), "");  // nothing affordable
    // Enough for all three buildings, so "Изба" loses by its weight and not for want of logs or
    // grain.
    g.logs = 100000.0;
    g.res["Зерно"] = 100.0;
    // Изба 1080 × 1.5 = 1620, Пашня 100, Торг 200 × 0.35 = 70.
    EXPECT_EQ(g.build_pick(), "Торг");
    // At the first stage's cap of 3 "Торг" can no longer be started and drops out, though its
    // weight is the lowest; "Пашня" at 100 is then the cheapest.
    g.lvl["Торг"] = 3;
    EXPECT_EQ(g.build_pick(), "Пашня");
    // A "Храм" that can be started costs no logs and always comes first.
    g.lvl["Торг"] = 0;
    // Raises development to 82, which opens "Храм"; its price of stone, honey and gold is covered
    // by the call below.
    g.lvl["Пашня"] = 80;
    rich();
    ASSERT_TRUE(g.unlocked("Храм"));
    EXPECT_EQ(g.build_pick(), "Храм");
}

// Two hours to begin with, one more per level of "Амбар" and one for "skatert": level 3 gives
// 18000 s, and 21600 s with the tablecloth.
TEST_F(Kiev, OfflineAllowanceGrowsWithTheBarnAndTheTablecloth) {
    EXPECT_EQ(g.offline_cap(), 7200.0);
    g.lvl["Амбар"] = 3;
    EXPECT_EQ(g.offline_cap(), 7200.0 + 3 * 3600.0);
    g.dikoviny.insert("skatert");
    EXPECT_EQ(g.offline_cap(), 7200.0 + 4 * 3600.0);
}

}  // namespace
