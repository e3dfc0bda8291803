// Daily tasks, the login calendar, curiosities, statistics and the reward
// rule. The calendar is driven by the injected clock and time-zone offset;
// nothing here reads the machine's date.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/daily.h"

namespace {

using koren::Game;

// 2027-01-15 08:00:00 UTC.
constexpr double T0 = 1.8e9;
// Local time is a fixed offset here, so adding whole days to T0 lands at 11:00 Moscow time on the
// following dates, well away from midnight.
constexpr double DAY = 86400.0;

// Starts a fresh game in its own directory and lets a test move time by assigning `clock` and
// `tz`. The game asks for both through hooks, so a change takes effect at the next question
// without any call.
struct DailyFixture : ::testing::Test {
    Game g;
    double clock = T0;
    // Minutes east of Greenwich; 180 is Moscow time.
    int tz = 180;
    std::filesystem::path dir;

    void SetUp() override {
        dir = koren_test::unique_dir("daily");
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        // The hooks are in place before `start`, so a date read while starting already comes from
        // the fixture. They capture `this` and read the fields at each call, not a copy of them.
        g.unix_clock = [this] { return clock; };
        g.tz_minutes = [this] { return tz; };
        g.start({"--fresh"});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Looks the item up without adding it: an item that the bag does not list counts as 0.
    int bag(const std::string& item) const {
        auto it = g.bag.find(item);
        return it == g.bag.end() ? 0 : it->second;
    }
};

// ---- calendar ---------------------------------------------------------------

struct DayCase { double unix; int tz; const char* date; };

// The offset is added before the seconds are cut into days, and the division rounds down: one
// second before 1970 belongs to 1969-12-31, where cutting toward zero would give January 1st.
TEST(DayStr, CivilDateFromUnixTimeAndOffset) {
    const DayCase cases[] = {
        {0.0,              0,    "1970-01-01"},
        {86399.0,          0,    "1970-01-01"},
        {86400.0,          0,    "1970-01-02"},
        {-1.0,             0,    "1969-12-31"},
        {T0,               0,    "2027-01-15"},
        {1709164800.0,     0,    "2024-02-29"},   // a leap day
        {951782400.0,      0,    "2000-02-29"},   // a leap day of a century year
        {951782400.0 - 1,  0,    "2000-02-28"},
        {1800046799.0,     180,  "2027-01-15"},   // 23:59:59 local, Moscow time
        {1800046800.0,     180,  "2027-01-16"},   // local midnight at 21:00 UTC
        {1800046800.0,     0,    "2027-01-15"},
        {T0,               -540, "2027-01-14"},   // 23:00 the evening before, nine hours west
        {T0,               960,  "2027-01-16"},   // sixteen hours east: just past midnight
    };
    for (const auto& c : cases) {
        // The game is never started; the date needs nothing but the offset hook.
        Game g;
        g.tz_minutes = [tz = c.tz] { return tz; };
        EXPECT_EQ(g.day_str(c.unix), c.date) << c.unix << " tz " << c.tz;
    }
}

// NaN gives the first day of Unix time, and times out of range stop at the years 1 and 9999, so
// the result keeps its ten characters.
TEST(DayStr, BadTimesFallBackToAValidDate) {
    Game g;
    g.tz_minutes = [] { return 0; };
    EXPECT_EQ(g.day_str(std::nan("")), "1970-01-01");
    EXPECT_EQ(g.day_str(1e300), "9999-12-31");
    EXPECT_EQ(g.day_str(-1e300), "0001-01-01");
}

// The date is worked out from clock and offset at each call. At 21:00 UTC a change of `tz` alone
// therefore moves it back a day.
TEST_F(DailyFixture, TodayFollowsTheInjectedClockAcrossLocalMidnight) {
    clock = 1800046799.0;
    EXPECT_EQ(g.today(), "2027-01-15");
    clock += 1.0;
    EXPECT_EQ(g.today(), "2027-01-16");
    tz = 0;  // the same instant is still the 15th in Greenwich
    EXPECT_EQ(g.today(), "2027-01-15");
}

// ---- statistics and rewards ------------------------------------------------

TEST_F(DailyFixture, StatAddsAndIgnoresNonFinite) {
    // Without an amount 1 is added, so the finite calls make 1 + 2.5 = 3.5. A NaN let into the
    // total would stay there through every later addition.
    g.stat("taps");
    g.stat("taps", 2.5);
    g.stat("taps", std::nan(""));
    g.stat("taps", INFINITY);
    EXPECT_DOUBLE_EQ(g.stats["taps"], 3.5);
}

TEST_F(DailyFixture, RewardCountsMinutesOfProductionWithFloors) {
    const double wm = g.wood_minute();
    // With at least 60 logs a minute, five minutes are worth 300 or more, so the first check below
    // tests the rate and the second the floor of 100.
    ASSERT_GE(wm, 60.0);
    // The outer parentheses around `Reward{...}` are needed: the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(g.reward({"logs", 5}), (koren::Reward{"brevno", std::max(100.0, wm * 5)}));
    EXPECT_EQ(g.reward({"logs", 0.1}), (koren::Reward{"brevno", 100.0}));
    // No kopeck or cunning rate at the start: the floors pay.
    EXPECT_EQ(g.reward({"kop", 10}), (koren::Reward{"kopeyka", 30.0}));
    EXPECT_EQ(g.reward({"smek", 10}), (koren::Reward{"smekalka", 5.0}));
    // Items are paid by count, with no rate or floor, though the key may change, as from
    // `uskor_60` to `chasy`.
    EXPECT_EQ(g.reward({"uskor_60", 1}), (koren::Reward{"chasy", 1.0}));
    EXPECT_EQ(g.reward({"sunduk", 2}), (koren::Reward{"sunduk", 2.0}));
}

// Reward logs go to the balance `logs` alone; `life` and `logs_got` keep their values, so a reward
// does not pass for production.
TEST_F(DailyFixture, GiveLogsSkipsTheProductionTotals) {
    const double life = g.life, got = g.logs_got;
    const koren::Reward paid = g._give({"logs", 5});
    EXPECT_EQ(paid.key, "brevno");
    EXPECT_DOUBLE_EQ(g.logs, paid.amount);
    EXPECT_DOUBLE_EQ(g.life, life);
    EXPECT_DOUBLE_EQ(g.logs_got, got);

    // One minute at a rate of zero pays the floor, and the balance starts from zero, so it equals
    // the floor of 30.
    g._give({"kop", 1});
    EXPECT_DOUBLE_EQ(g.kop, 30.0);
    g._give({"smek", 1});
    EXPECT_DOUBLE_EQ(g.smek, 5.0);

    std::vector<std::pair<std::string, int>> items;
    // Connected after the other rewards, so the list holds the kvass alone: one signal with the
    // count 2, not two signals.
    g.got_item.connect([&](const std::string& i, int c) { items.push_back({i, c}); });
    g._give({"kvas", 2});
    EXPECT_EQ(bag("kvas"), 2);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (std::pair<std::string, int>{"kvas", 2}));
}

// ---- daily tasks -------------------------------------------------------------

TEST_F(DailyFixture, NewGameDrawsThreeAmongTheTenWithoutConditions) {
    std::set<std::string> seen;
    for (int day = 0; day < 200; ++day) {
        // A new date on each pass makes `daily_roll` draw again. Two hundred days with three tasks
        // each are plenty for every allowed task to turn up.
        clock = T0 + day * DAY;
        g.daily_roll();
        ASSERT_EQ(g.dailies.size(), 3u);
        std::set<std::string> ids;
        for (const auto& t : g.dailies) {
            ids.insert(t.id);
            seen.insert(t.id);
            EXPECT_FALSE(t.done);
            EXPECT_FALSE(t.got);
        }
        EXPECT_EQ(ids.size(), 3u) << "three different tasks";
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_FALSE(seen.count("hired"));
    EXPECT_FALSE(seen.count("techs"));
    EXPECT_FALSE(seen.count("winter"));
}

TEST_F(DailyFixture, ConditionedTasksComeWithTheirRates) {
    // The two buildings bring kopecks and cunning, and the flag opens winter. Together they admit
    // `hired`, `techs` and `winter`, which makes the ten tasks thirteen.
    g.lvl["Торг"] = 1;
    g.lvl["Мастерская"] = 1;
    g.winter_open = true;
    ASSERT_GT(g.kop_rate(), 0.0);
    ASSERT_GT(g.smek_rate(), 0.0);
    std::set<std::string> seen;
    for (int day = 0; day < 300; ++day) {
        clock = T0 + day * DAY;
        g.daily_roll();
        for (const auto& t : g.dailies) seen.insert(t.id);
    }
    EXPECT_EQ(seen.size(), 13u);
}

TEST_F(DailyFixture, TheDrawChangesOnlyWithTheLocalDate) {
    clock = 1800046799.0;  // 23:59:59 local
    g.daily_roll();
    const std::string day = g.daily_day;
    auto first = g.dailies;
    // Both flags serve as markers: a new draw clears them, so finding `daily_swap` still set shows
    // that the second roll on this date drew nothing.
    g.daily_swap = true;
    g.daily_bonus = true;
    g.daily_roll();
    EXPECT_EQ(g.daily_day, day);
    EXPECT_TRUE(g.daily_swap);

    // Rolls on the same date keep the draw; the next second is a new day.
    clock += 1.0;
    g.daily_roll();
    EXPECT_EQ(g.daily_day, "2027-01-16");
    EXPECT_FALSE(g.daily_swap);
    EXPECT_FALSE(g.daily_bonus);
    EXPECT_EQ(g.dailies.size(), 3u);
}

TEST_F(DailyFixture, NeedFollowsTheChapterAtTheDraw) {
    g.arc = 1;
    // Today's tasks were drawn under the earlier chapter, so the new one shows in the amounts only
    // after a change of date.
    clock += DAY;
    g.daily_roll();
    g.arc = 2;  // a later chapter does not change a task already drawn
    for (const auto& t : g.dailies) {
        // Finds the table row by id; -1 is ruled out before it is used as an index.
        const int r = [&] {
            for (int i = 0; i < koren::DAILY_N; ++i)
                if (t.id == koren::DAILY[i].id) return i;
            return -1;
        }();
        ASSERT_GE(r, 0);
        EXPECT_DOUBLE_EQ(t.need, koren::DAILY[r].need[1]) << t.id;
    }
    g.arc = 4;  // after the last chapter: the fourth amount
    clock += DAY;
    g.daily_roll();
    // There are four amounts per task, so chapter index 4 must be held at the last one, index 3.
    for (size_t i = 0; i < g.dailies.size(); ++i)
        EXPECT_DOUBLE_EQ(g.dailies[i].need, g.daily_t(static_cast<int>(i)).need[3]);
}

TEST_F(DailyFixture, CheckMarksDoneOnceAndClaimPaysOnce) {
    // The fields are id, counted statistic, amount needed, the statistic's value at the draw, done
    // and claimed.
    g.dailies = {{"chest", "chest", 1, 0, false, false},
                 {"taps", "taps", 200, 0, false, false},
                 {"ad", "ad", 1, 0, false, false}};
    // Dates the hand-made list today, so that a roll would keep it and not replace it.
    g.daily_day = g.today();
    g.stats["chest"] = 0;
    std::vector<int> done;
    g.daily_done.connect([&](int i) { done.push_back(i); });

    EXPECT_FALSE(g.daily_claim(0)) << "not done yet";
    g.stat("chest");
    // Stepping twice shows that a finished task is announced once, on the step that finds it done.
    g._daily_step();
    g._daily_step();
    EXPECT_EQ(done, std::vector<int>{0});
    EXPECT_TRUE(g.dailies[0].done);
    EXPECT_TRUE(g.daily_waiting());

    const int kvas = bag("kvas");
    const auto paid = g.daily_claim(0);
    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid, (koren::Reward{"kvas", 1.0}));
    EXPECT_EQ(bag("kvas"), kvas + 1);
    // Empty results mark a refused claim, whether the task is already paid or the index lies
    // outside the list, negative ones included.
    EXPECT_FALSE(g.daily_claim(0)) << "already claimed";
    EXPECT_FALSE(g.daily_claim(7)) << "no such task";
    EXPECT_FALSE(g.daily_claim(-1));
    EXPECT_FALSE(g.daily_waiting());
}

TEST_F(DailyFixture, StatisticsCountFromTheDraw) {
    g.stats["taps"] = 1000;
    clock += DAY;
    g.daily_roll();
    // The base of 1000 is subtracted: 1199 counts as 199 of 200, and one more tap completes the
    // task.
    g.dailies[0] = {"taps", "taps", 200, 1000, false, false};
    g.stat("taps", 199);
    g._daily_step();
    EXPECT_FALSE(g.dailies[0].done);
    g.stat("taps");
    g._daily_step();
    EXPECT_TRUE(g.dailies[0].done);
}

TEST_F(DailyFixture, BonusOnlyAfterAllThreeAndOnlyOnce) {
    g.daily_day = g.today();
    // All three are done but none is claimed; the bonus asks for claimed tasks, so it is still
    // refused after two claims.
    g.dailies = {{"chest", "chest", 1, 0, true, false},
                 {"ad", "ad", 1, 0, true, false},
                 {"bird", "bird", 1, 0, true, false}};
    EXPECT_FALSE(g.daily_bonus_claim());
    g.daily_claim(0);
    g.daily_claim(1);
    EXPECT_FALSE(g.daily_all());
    EXPECT_FALSE(g.daily_bonus_claim());
    g.daily_claim(2);
    EXPECT_TRUE(g.daily_all());
    EXPECT_TRUE(g.daily_waiting()) << "the bonus waits";
    // Read after the three claims, so that whatever they paid is not mistaken for the bonus.
    const int chests = bag("sunduk");
    const auto paid = g.daily_bonus_claim();
    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid, (koren::Reward{"sunduk", 2.0}));
    EXPECT_EQ(bag("sunduk"), chests + 2);
    EXPECT_FALSE(g.daily_bonus_claim());
    EXPECT_FALSE(g.daily_waiting());
}

// "All tasks claimed" is true of an empty list in plain logic, so it needs its own check, or a
// game without tasks would pay the bonus.
TEST_F(DailyFixture, NoTasksMeansNoBonus) {
    g.dailies.clear();
    EXPECT_FALSE(g.daily_all());
    EXPECT_FALSE(g.daily_waiting());
    EXPECT_FALSE(g.daily_bonus_claim());
}

TEST_F(DailyFixture, SwapDrawsAnotherTaskWithAFreshBase) {
    g.daily_roll();
    // Nonzero counts tell a base taken at the swap from one left at zero, if the new task counts
    // objects or taps.
    g.stats["objs"] = 42;
    g.stats["taps"] = 42;
    std::set<std::string> before;
    for (const auto& t : g.dailies) before.insert(t.id);
    const std::string other1 = g.dailies[1].id, other2 = g.dailies[2].id;
    g.daily_swap_one(0);
    EXPECT_TRUE(g.daily_swap);
    const auto& t = g.dailies[0];
    // The new task must differ from all three earlier ones, including the one it replaces.
    EXPECT_FALSE(before.count(t.id)) << t.id;
    EXPECT_EQ(g.dailies[1].id, other1);
    EXPECT_EQ(g.dailies[2].id, other2);
    EXPECT_DOUBLE_EQ(t.base, g.stats[t.stat]);
    EXPECT_FALSE(t.done);

    const auto keep = g.dailies;
    g.daily_swap_one(5);  // a bad index changes nothing
    EXPECT_EQ(g.dailies.size(), keep.size());
    for (size_t i = 0; i < keep.size(); ++i) EXPECT_EQ(g.dailies[i].id, keep[i].id);
}

struct TitleCase { const char* id; double need; const char* title; };

// The form follows the last digits: 301 and 21 take the singular, 302 and 3 the form for few, 150,
// 5 and 25 the form for many. For some tasks an amount of 1 has a wording without the number.
TEST_F(DailyFixture, TitlesUseRussianPlurals) {
    const TitleCase cases[] = {
        {"objs",   150, "Сруби 150 деревьев и кустов"},
        {"objs",   301, "Сруби 301 дерево или куст"},
        {"objs",   302, "Сруби 302 дерева или куста"},
        {"plots",  3,   "Расчисти 3 урочища"},
        {"plots",  5,   "Расчисти 5 урочищ"},
        {"bird",   1,   "Поймай Жар-птицу"},
        {"bird",   2,   "Поймай Жар-птицу 2 раза"},
        {"raz",    5,   "Наполни «Раззудись» 5 раз"},
        {"gift",   2,   "Подбери 2 дара леса"},
        {"gift",   5,   "Подбери 5 даров леса"},
        {"gold",   1,   "Сруби золотое дерево"},
        {"gold",   2,   "Сруби 2 золотых дерева"},
        {"hired",  21,  "Найми 21 помощника"},
        {"hired",  25,  "Найми 25 помощников"},
        {"builds", 1,   "Начни стройку"},
        {"builds", 2,   "Начни 2 стройки"},
        {"techs",  1,   "Выучи умение"},
        {"chest",  1,   "Открой сундук"},
        {"taps",   200, "Ударь сам по деревьям 200 раз"},
        {"winter", 1,   "Перезимуй"},
        {"ad",     1,   "Посмотри рекламу"},
    };
    for (const auto& c : cases) {
        // The statistic's name can stay empty, as the title is made from the id and the amount.
        g.dailies = {{c.id, "", c.need, 0, false, false}};
        EXPECT_EQ(g.daily_title(0), c.title) << c.id << " " << c.need;
    }
    g.dailies = {{"nonsense", "", 1, 0, false, false}};
    // The table's ids are C strings, so `EXPECT_STREQ` compares their text where `EXPECT_EQ` would
    // compare pointers.
    EXPECT_STREQ(g.daily_t(0).id, "objs") << "an unknown id reads the first row";
}

// ---- login calendar ------------------------------------------------------------

TEST_F(DailyFixture, FirstLoginsGiveTheTableAndCuriosities) {
    const auto d1 = g.daily_login();
    ASSERT_TRUE(d1);
    // `n` counts all login days and `streak` the unbroken run of them; on the first two days they
    // agree.
    EXPECT_EQ(d1->n, 1);
    EXPECT_EQ(d1->streak, 1);
    EXPECT_EQ(d1->gifts, (std::map<std::string, int>{{"sunduk", 1}}));
    EXPECT_EQ(d1->dik, "skatert");
    EXPECT_TRUE(g.dik("skatert"));
    EXPECT_EQ(bag("sunduk"), 1);
    ASSERT_TRUE(g.daily_gift);
    EXPECT_EQ(g.daily_gift->dik, "skatert");

    // The same day again: nothing.
    clock += 3600;
    EXPECT_FALSE(g.daily_login());
    EXPECT_EQ(bag("sunduk"), 1);
    EXPECT_EQ(g.login_n, 1);

    // Set from T0 and not added to, which drops the hour spent above. The chests then add up over
    // both days: 1 + 2 = 3.
    clock = T0 + DAY;
    const auto d2 = g.daily_login();
    ASSERT_TRUE(d2);
    EXPECT_EQ(d2->streak, 2);
    EXPECT_EQ(d2->gifts, (std::map<std::string, int>{{"sunduk", 2}, {"kvas", 1}}));
    EXPECT_EQ(d2->dik, "pero");
    EXPECT_EQ(bag("sunduk"), 3);
    EXPECT_EQ(bag("kvas"), 1);
}

TEST_F(DailyFixture, StreakGiftsGrowToTheirCaps) {
    struct Row { int chests, kvas, uskor; };
    // Kvass is half the day number rounded down, up to 3, and chests are one more than that, up to
    // 4: day 4 gives 2 and 3. The speed-up comes from day 3 on. Days 7 and 8 repeat day 6 and so
    // prove the caps.
    const Row table[] = {{1, 0, 0}, {2, 1, 0}, {2, 1, 1}, {3, 2, 1}, {3, 2, 1}, {4, 3, 1}, {4, 3, 1}, {4, 3, 1}};
    for (int d = 0; d < 8; ++d) {
        clock = T0 + d * DAY;
        const auto gift = g.daily_login();
        ASSERT_TRUE(gift);
        EXPECT_EQ(gift->streak, d + 1);
        // A gift that is not due has no entry in the map, which is read here as 0.
        auto count = [&](const char* k) { return gift->gifts.count(k) ? gift->gifts.at(k) : 0; };
        EXPECT_EQ(count("sunduk"), table[d].chests) << "day " << d + 1;
        EXPECT_EQ(count("kvas"), table[d].kvas) << "day " << d + 1;
        EXPECT_EQ(count("uskor_60"), table[d].uskor) << "day " << d + 1;
    }
    // Login days 1, 2, 3, 5, 7 have given five curiosities.
    EXPECT_EQ(g.dikoviny.size(), 5u);
    EXPECT_EQ(g.next_dik(), g.dik_of("yabloki"));
}

// The logins fall on the 15th, 16th and 19th. The gifts follow the streak, which is back at 1,
// while the curiosity follows `n`, which has reached 3.
TEST_F(DailyFixture, AGapResetsTheStreakButNotTheCuriosities) {
    g.daily_login();
    clock += DAY;
    g.daily_login();
    clock += 3 * DAY;  // two days missed
    const auto gift = g.daily_login();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->streak, 1);
    EXPECT_EQ(gift->n, 3);
    EXPECT_EQ(gift->gifts, (std::map<std::string, int>{{"sunduk", 1}}));
    EXPECT_EQ(gift->dik, "sapogi") << "login day 3 reached";
}

TEST_F(DailyFixture, ConsecutiveDaysAreLocalDays) {
    // 20:59 UTC on the 15th is 23:59 in Moscow; two minutes later it is
    // the 16th there, though still the 15th in Greenwich.
    clock = 1800046740.0;
    ASSERT_TRUE(g.daily_login());
    clock += 120.0;
    // Two minutes are enough for a new gift, since the dates are compared and not the time passed.
    // By the UTC date this would be a second login on the 15th and would give nothing.
    const auto next = g.daily_login();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->streak, 2);
    EXPECT_EQ(g.login_day, "2027-01-16");

}

// `dik_of` gives a table index or -1. `next_dik` gives the first curiosity not yet owned: 0 at the
// start, and -1 once the loop has added them all.
TEST_F(DailyFixture, CuriosityLookups) {
    EXPECT_EQ(g.dik_of("skatert"), 0);
    EXPECT_EQ(g.dik_of("mech"), koren::DIKOVINY_N - 1);
    EXPECT_EQ(g.dik_of("nothing"), -1);
    EXPECT_FALSE(g.dik("pero"));
    EXPECT_EQ(g.next_dik(), 0);
    for (const auto& d : koren::DIKOVINY) g.dikoviny.insert(d.id);
    EXPECT_EQ(g.next_dik(), -1);
    EXPECT_TRUE(g.dik("pero"));
}

}  // namespace
