// The save file: round trip, old files, damaged files kept aside, the backup,
// atomic writing, numbers that are not numbers, and offline progress.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "core/tables/skills.h"

namespace {

using koren::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;

// Saves games to a folder of their own and loads them back, comparing the fields, the text of the
// file and the neighbouring copies. Most tests follow one path: set fields on a fresh game, save,
// perhaps edit the JSON on disk, then start a second game that reads it. Both games share the
// folder and a clock that stands still unless a test moves it, so time away is zero by default.
// That clock starts here, in Unix seconds, on the same day the tests write into the day fields.
constexpr double T0 = 1.8e9;

// Gives each test an empty folder, a clock under its control and a game started without reading a
// file.
class Save : public ::testing::Test {
protected:
    fs::path dir;
    // Read through a lambda at the moment of each call, so changing it moves time for the games
    // already made as well.
    double clock = T0;
    std::unique_ptr<Game> g;

    void SetUp() override {
        dir = koren_test::unique_dir("save");
        // Clears anything left in the folder, since a stray save or backup would change what the
        // first load finds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = fresh();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A game in the test folder on the test's clock, started as asked.
    std::unique_ptr<Game> make(const std::vector<std::string>& args) {
        // The folder and clocks must be in place before start, which may load the save at once and
        // work out the time away. The clock lambda holds this fixture, so a game must not outlive
        // it.
        auto x = std::make_unique<Game>();
        x->user_dir = dir.string();
        x->unix_clock = [this] { return clock; };
        // Three hours ahead of UTC, fixed so that the day boundary does not depend on the machine
        // running the tests.
        x->tz_minutes = [] { return 180; };
        x->start(args);
        return x;
    }
    // With "--fresh" the save on disk is left unread, while an empty argument list loads it if
    // there is one.
    std::unique_ptr<Game> fresh() { return make({"--fresh"}); }
    std::unique_ptr<Game> loaded() { return make({}); }

    std::string main_path() const { return (dir / "koren.json").string(); }
    // Binary mode keeps the bytes exact for comparing two saves. A file that cannot be opened
    // reads as an empty string.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces the whole file directly, going round the game's own saving, to plant edited or
    // broken content.
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Throws on text that is not JSON, so a test that calls it also proves the file parses.
    json saved() { return json::parse(read(main_path())); }
    void write_json(const json& j) { write(main_path(), j.dump()); }

    // Files in the folder whose names begin with `prefix`.
    std::vector<fs::path> files(const std::string& prefix) const {
        std::vector<fs::path> out;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
};

TEST_F(Save, PathStaysInsideTheUserFolder) {
    EXPECT_EQ(g->save_path(), dir.string() + "/koren.json");
    // Names with parent steps, separators of both styles, a drive-like colon, a line break or
    // nothing at all. Whatever file name results, it must sit directly in the folder and end in
    // .json.
    for (const char* name : {"../../etc/passwd", "/abs", "a\\b", "..", "c:x", "", "x\ny"}) {
        g->save_name = name;
        const fs::path p(g->save_path());
        SCOPED_TRACE(name);
        EXPECT_EQ(p.parent_path(), dir);
        EXPECT_EQ(p.extension(), ".json");
    }
    // A plain name is kept as it is.
    g->save_name = "test_one";
    EXPECT_EQ(g->save_path(), dir.string() + "/test_one.json");
}

TEST_F(Save, RoundTripRestoresEverySavedField) {
    Game& a = *g;
    // From here fields get values unlike those of a new game, so one missing from the file would
    // show. The fractions are exact in binary, which lets the checks below use plain equality.
    a.now = 5000.5;
    a.logs = 123456.75;
    a.life = 987654.25;
    a.smek = 42.5;
    a.lvl["Торг"] = 2;
    a.lvl["Пашня"] = 1;
    // One entry for each level built: "Изба" stands at level 2 from the start, "Пашня" at 1 and
    // "Торг" at 2, five in all.
    a.placed = {"Изба", "Изба", "Пашня", "Торг", "Торг"};
    a.res["Камень"] = 7.25;
    a.res["Самоцветы"] = 1.5;
    a.builds = {{"Изба", 5100.0}, {"Торг", 6000.25}};
    a.owned = {0, 1, 4};
    // Kept equal to the number of skills owned just above.
    a.tech = 3;
    a.glory = 17.0;
    a.glory_base = 12;
    a.winter_open = true;
    a.best_tree = 9;
    a.years = 3;
    a.felled_total = 31;
    a.years = 3;
    // The plot number must be set before _make_plot, which lays out the objects for it. Their hit
    // points are edited afterwards, as a new layout would undo the edits.
    a.n = a.plot = 7;
    a._make_plot();
    ASSERT_GE(a.objs.size(), 3u);
    a.objs[0].left = 0.0;
    a.objs[2].left = a.objs[2].hp * 0.5;
    // Matches the damage dealt above: the first object whole and the third by half.
    a.cut = a.objs[0].hp + a.objs[2].hp * 0.5;
    a.plot_logs = 77.5;
    a.kop = 321.125;
    a.k = {5, 4, 3, 2, 1, 0, 0, 0, 1};
    a.year_start = 1234.5;
    a.year_felled = 6;
    a.piles = {{1, {0.25, 0.5}, 40.0, 3}, {2, {0.75, 0.875}, 12.5, 1}};
    a.carry = 8.5;
    a.carry_n = 2;
    a.bag = {{"kvas", 2}, {"sunduk", 1}, {"uskor_60", 3}};
    a.shop_day = 4;
    a.shop_today = {{"kvas", 2.0}, {"speed", 1.0}};
    a.kvas_until = 5300.0;
    a.ads_day = "2027-01-15";
    a.ads_today = {{"kvas", 1}, {"winter", 2}};
    a.dikoviny = {"skatert", "pero"};
    a.login_day = "2027-01-15";
    a.login_n = 3;
    a.login_streak = 2;
    a.daily_gift = koren::DailyGift{3, 2, {{"sunduk", 2}, {"kvas", 1}}, "pero"};
    a.arc = 1;
    a.quest = 4;
    a.quest_base = 12.0;
    a.quest_got = true;
    a.stats = {{"taps", 250.0}, {"res_Камень", 2.0}, {"oak", 0.25}};
    a.daily_day = "2027-01-15";
    a.dailies = {{"objs", "objs", 150.0, 10.0, true, false}, {"gift", "gift", 2.0, 0.0, false, false}};
    a.daily_swap = true;
    a.daily_bonus = true;
    a.comic_queue = {"a1_out", "a2_in"};
    a.hero = 6;
    a.hero_xp = 12.5;
    a.intro_seen = true;
    a.bright = true;
    a.said = {{"ilya", {"раз", "два"}}, {"kosh", {"три"}}};
    a.beauties = {"vasilisa"};
    a.beauty_new = {{"vasilisa", 0.25, 0.5, 7, true}, {"marya", 0.5, 0.75, 3, false}};
    a.save_game();

    auto b_ptr = loaded();
    Game& b = *b_ptr;
    EXPECT_TRUE(b.load_error.empty()) << b.load_error;
    // The clock has not moved between save and load, so there is no time away to report.
    EXPECT_FALSE(b.last_offline);
    EXPECT_EQ(b.now, a.now);
    EXPECT_EQ(b.logs, a.logs);
    EXPECT_EQ(b.life, a.life);
    EXPECT_EQ(b.smek, a.smek);
    EXPECT_EQ(b.lvl, a.lvl);
    EXPECT_EQ(b.res, a.res);
    EXPECT_EQ(b.placed, a.placed);
    ASSERT_EQ(b.builds.size(), 2u);
    EXPECT_EQ(b.builds[1].b, "Торг");
    EXPECT_EQ(b.builds[1].at, 6000.25);
    EXPECT_EQ(b.owned, a.owned);
    EXPECT_EQ(b.tech, 3);
    EXPECT_EQ(b.glory, a.glory);
    EXPECT_EQ(b.glory_base, a.glory_base);
    EXPECT_EQ(b.winter_open, a.winter_open);
    EXPECT_EQ(b.best_tree, a.best_tree);
    EXPECT_EQ(b.years, a.years);
    EXPECT_EQ(b.felled_total, a.felled_total);
    EXPECT_EQ(b.n, 7);
    EXPECT_EQ(b.plot, 7);
    EXPECT_EQ(b.cut, a.cut);
    // Sizes are compared first because the loop indexes both lists by the same number.
    ASSERT_EQ(b.objs.size(), a.objs.size());
    for (size_t i = 0; i < a.objs.size(); ++i) {
        EXPECT_EQ(b.objs[i].left, a.objs[i].left) << i;
        EXPECT_EQ(b.objs[i].hp, a.objs[i].hp) << i;
    }
    EXPECT_EQ(b.plot_logs, a.plot_logs);
    EXPECT_EQ(b.kop, a.kop);
    EXPECT_EQ(b.k, a.k);
    EXPECT_EQ(b.year_start, a.year_start);
    EXPECT_EQ(b.year_felled, a.year_felled);
    ASSERT_EQ(b.piles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(b.piles[i].p, a.piles[i].p);
        EXPECT_EQ(b.piles[i].amount, a.piles[i].amount);
        EXPECT_EQ(b.piles[i].n, a.piles[i].n);
    }
    // Ids are not compared with the old ones. What matters is that two loaded piles can be told
    // apart.
    EXPECT_NE(b.piles[0].id, b.piles[1].id);
    EXPECT_EQ(b.carry, a.carry);
    EXPECT_EQ(b.carry_n, a.carry_n);
    EXPECT_EQ(b.bag, a.bag);
    EXPECT_EQ(b.shop_day, a.shop_day);
    EXPECT_EQ(b.shop_today, a.shop_today);
    EXPECT_EQ(b.kvas_until, a.kvas_until);
    EXPECT_EQ(b.ads_day, a.ads_day);
    EXPECT_EQ(b.ads_today, a.ads_today);
    EXPECT_EQ(b.dikoviny, a.dikoviny);
    EXPECT_EQ(b.login_day, a.login_day);
    EXPECT_EQ(b.login_n, a.login_n);
    EXPECT_EQ(b.login_streak, a.login_streak);
    ASSERT_TRUE(b.daily_gift);
    EXPECT_EQ(b.daily_gift->n, 3);
    EXPECT_EQ(b.daily_gift->streak, 2);
    EXPECT_EQ(b.daily_gift->gifts, a.daily_gift->gifts);
    EXPECT_EQ(b.daily_gift->dik, "pero");
    EXPECT_EQ(b.arc, a.arc);
    EXPECT_EQ(b.quest, a.quest);
    EXPECT_EQ(b.quest_base, a.quest_base);
    EXPECT_EQ(b.quest_got, a.quest_got);
    EXPECT_EQ(b.stats, a.stats);
    EXPECT_EQ(b.daily_day, a.daily_day);
    ASSERT_EQ(b.dailies.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &x = a.dailies[i], &y = b.dailies[i];
        // Ties the fields into tuples so that one comparison covers the whole entry.
        EXPECT_EQ(std::tie(x.id, x.stat, x.need, x.base, x.done, x.got),
                  std::tie(y.id, y.stat, y.need, y.base, y.done, y.got));
    }
    EXPECT_EQ(b.daily_swap, a.daily_swap);
    EXPECT_EQ(b.daily_bonus, a.daily_bonus);
    EXPECT_EQ(b.comic_queue, a.comic_queue);
    EXPECT_EQ(b.hero, a.hero);
    EXPECT_EQ(b.hero_xp, a.hero_xp);
    EXPECT_EQ(b.intro_seen, a.intro_seen);
    EXPECT_EQ(b.bright, a.bright);
    EXPECT_EQ(b.said, a.said);
    EXPECT_EQ(b.beauties, a.beauties);
    ASSERT_EQ(b.beauty_new.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &x = a.beauty_new[i], &y = b.beauty_new[i];
        EXPECT_EQ(std::tie(x.id, x.x, x.y, x.plot, x.away), std::tie(y.id, y.x, y.y, y.plot, y.away));
    }
    // The file is the same when written again.
    const std::string first = read(main_path());
    // Saving the loaded game must give the same bytes. This also catches a field that loads but is
    // written back differently, or one the checks above leave out.
    b.save_game();
    EXPECT_EQ(read(main_path()), first);
}

// A game deep in its third zone, played for a while so the crew has chopped,
// piles lie about and haulers walk with loads: after a save and a load, the
// file written again is the same, except that the haulers' loads have reached
// Kiev.
TEST_F(Save, ALateGameSurvivesARoundTripWhole) {
    Game& a = *g;
    a.years = 5;
    a.best_tree = 81;
    a.winter_open = true;
    a.glory = 420.0;
    a.glory_base = 300;
    a.life = 4.5e13;
    a.logs = 2.5e9;
    a.smek = 3.0e6;
    a.kop = 8.0e8;
    a.hero = 27;
    a.hero_xp = 1234.5;
    for (int i = 0; i < 61; ++i) a.owned.insert(i);  // the table and 22 repeats
    // Derived from the set so that the count and the skills agree: 61 of them.
    a.tech = static_cast<int>(a.owned.size());
    a.beauties = {"lyagushka", "vasilisa", "marya", "zabava", "lebed", "snegurochka", "nesmeyana"};
    for (const char* b : koren::BUILD_ORDER) a.lvl[b] = 5;
    a.lvl["Изба"] = 7;
    // Rebuilds the list of houses level by level to agree with the levels: a building at level 5
    // appears five times and "Изба" seven.
    a.placed.clear();
    for (int level = 1; level <= 7; ++level)
        for (const char* b : koren::BUILD_ORDER)
            if (a.lvl[b] >= level) a.placed.push_back(b);
    for (const char* r : koren::RES) a.res[r] = 5000.0;
    a.k = {260, 210, 14, 40, 12, 9, 6, 2, 0};
    a.n = a.plot = 72;
    a._make_plot();
    a.now = 250000.0;
    a.year_start = 240000.0;
    a.builds = {{"Кузня", 260000.0}, {"Терем", 330000.5}};
    a.bag = {{"kvas", 3}, {"sunduk", 2}, {"uskor_240", 1}};
    a.shop_day = 2;
    a.shop_today = {{"speed", 4.25}, {"sunduk", 1.0}};
    a.kvas_until = 250300.0;
    a.dikoviny = {"skatert", "pero", "sapogi", "klubok"};
    a.login_day = "2027-01-15";
    a.login_n = 6;
    a.login_streak = 4;
    a.daily_day = "2027-01-15";
    a.arc = 2;
    a.quest = 9;
    a.quest_base = 3.0;
    a.comic_queue = {"a2_out", "a3_in"};
    a.stats = {{"objs", 9000.0}, {"res_Железо", 40.0}, {"winters", 4.0}};
    a.dailies = {{"objs", "objs", 500.0, 8000.0, false, false},
                 {"gold", "gold", 1.0, 3.0, true, true},
                 {"hired", "hired", 50.0, 100.0, true, false}};
    a.intro_seen = true;
    a.beauty_new = {{"nesmeyana", 0.5, 0.3, 66, true}};
    for (int i = 0; i < 3; ++i) a.line("kosh", {"раз", "два", "три", "четыре"});

    // Play on the field, the hero walking nowhere, until the moment shows
    // everything at once: a plot half felled, piles, and haulers with loads.
    auto loaded_haulers = [&] {
        double x = 0.0;
        for (const auto& h : a.haulers) x += h.load;
        return x;
    };
    auto felled = [&] {
        int down = 0;
        for (const auto& o : a.objs) down += o.left <= 0.0;
        return down;
    };
    // At most 3000 steps of 0.1, or 300 seconds of play. The loop stops at the first moment that
    // has at least one plot cleared, piles lying, loads on the way, and more than ten objects both
    // felled and standing.
    for (int i = 0; i < 3000; ++i) {
        a.step(0.1);
        if (a.n > 72 && !a.piles.empty() && loaded_haulers() > 0.0 && felled() > 10 &&
            felled() < static_cast<int>(a.objs.size()) - 10)
            break;
    }
    // The loop may also run out without finding such a moment, so its conditions are asserted
    // again before anything relies on them.
    ASSERT_FALSE(a.piles.empty());
    const double hauled = loaded_haulers();
    ASSERT_GT(hauled, 0.0);
    ASSERT_GT(felled(), 10);
    ASSERT_LT(felled(), static_cast<int>(a.objs.size()) - 10);
    ASSERT_GT(a.n, 72);  // plots were cleared on the way
    a.save_game();
    // Kept in memory because the second save below replaces the file.
    const json first = saved();

    auto b = loaded();
    EXPECT_TRUE(b->load_error.empty()) << b->load_error;
    EXPECT_FALSE(b->last_offline);
    ASSERT_EQ(b->objs.size(), a.objs.size());
    for (size_t i = 0; i < a.objs.size(); ++i) {
        EXPECT_EQ(b->objs[i].kind, a.objs[i].kind) << i;
        EXPECT_EQ(b->objs[i].res, a.objs[i].res) << i;
        EXPECT_EQ(b->objs[i].hp, a.objs[i].hp) << i;
        EXPECT_EQ(b->objs[i].left, a.objs[i].left) << i;
    }
    // Walkers are not restored. Their loads are credited to the store at once, so no log is lost
    // and none is counted twice.
    EXPECT_EQ(b->logs, a.logs + hauled);
    EXPECT_TRUE(b->haulers.empty());
    EXPECT_TRUE(b->crew.empty());
    // Rates are worked out from skills, levels and helpers, so equal results show that what they
    // depend on came back too.
    EXPECT_EQ(b->tm("tap"), a.tm("tap"));
    EXPECT_EQ(b->helpers_dps(), a.helpers_dps());
    EXPECT_EQ(b->slots(), a.slots());

    b->save_game();
    json again = saved();
    EXPECT_EQ(again["hauled"], 0.0);
    EXPECT_EQ(again["logs"].get<double>(), first["logs"].get<double>() + first["hauled"].get<double>());
    json expect = first;
    // These two keys change by design and were checked above, so they are taken out of both sides
    // before the rest is compared.
    for (const char* key : {"logs", "hauled"}) {
        expect.erase(key);
        again.erase(key);
    }
    // Going key by key lets a failure name the field. The size check after it catches keys that
    // appear in the second file alone.
    for (const auto& [key, value] : expect.items()) EXPECT_EQ(again[key], value) << key;
    EXPECT_EQ(again.size(), expect.size());
}

TEST_F(Save, HaulersLoadsReachKievOnLoad) {
    g->logs = 10.0;
    // The loads count whether a hauler is heading for the river or for a pile: 30 + 12 = 42, and
    // with the 10 logs in store 52.
    g->haulers = {{{0.5, 0.5}, "к реке", -1, 30.0, 3}, {{0.5, 0.5}, "к куче", 0, 12.0, 1}};
    g->save_game();
    EXPECT_EQ(saved()["hauled"], 42.0);
    auto b = loaded();
    EXPECT_EQ(b->logs, 52.0);
    EXPECT_TRUE(b->haulers.empty());
}

TEST_F(Save, VersionOneFilesGetTwentyTimesTheLogs) {
    g->n = g->plot = 0;
    g->_make_plot();
    g->piles = {{1, {0.5, 0.5}, 3.0, 1}};
    g->carry = 2.0;
    g->save_game();
    json j = saved();
    // A file without "v" is taken for version one.
    j.erase("v");
    j["logs"] = 100;
    j["life"] = 50;
    j["plot_logs"] = 1;
    j["hauled"] = 4;
    write_json(j);
    auto b = loaded();
    // Both the store and the loads on the way are scaled: 100 * 20 + 4 * 20 = 2080.
    EXPECT_EQ(b->logs, 2000.0 + 80.0);
    EXPECT_EQ(b->life, 1000.0);
    EXPECT_EQ(b->plot_logs, 20.0);
    ASSERT_EQ(b->piles.size(), 1u);
    // Piles and the hero's load are amounts of logs too: 3 becomes 60 and 2 becomes 40. The number
    // of logs in a pile is not what is scaled.
    EXPECT_EQ(b->piles[0].amount, 60.0);
    EXPECT_EQ(b->carry, 40.0);
}

TEST_F(Save, OlderFilesAreMigrated) {
    g->save_game();
    json j = saved();
    // Without a list of skills the count stands for the first ones in order, so 3 gives ids 0, 1
    // and 2.
    j.erase("owned");
    j["tech"] = 3;
    j.erase("arc");
    j.erase("quest");
    // With no chapter in the file, the farthest tree picks it: 61 lands in the third, index 2, and
    // its opening tale replaces the queued one.
    j["best_tree"] = 61;
    j["comic_queue"] = json::array({"a1_in"});
    // Below the level a new game starts with, so loading lifts it to 2.
    j["lvl"]["Изба"] = 1;
    j["lvl"]["Пашня"] = 2;
    // The unknown name is dropped, then missing houses are added at the end until each building
    // has as many as its level: one more "Изба" and one more "Пашня".
    j["placed"] = json::array({"Изба", "Нет такого", "Пашня"});
    // A list shorter than the present table of helpers is filled up with zeros.
    j["k"] = json::array({4, 2});
    // A job for a building the game does not know is dropped and the known one is kept. The bag
    // and the shop's counts treat unknown goods the same way.
    j["builds"] = json::array({json{{"b", "Изба"}, {"at", 9.0}}, json{{"b", "Ветряк"}, {"at", 1.0}}});
    j["bag"] = json{{"kvas", 2}, {"mech", 5}};
    j["shop_today"] = json{{"kvas", 1}, {"other", 4}};
    write_json(j);
    auto b = loaded();
    EXPECT_EQ(b->owned, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(b->tech, 3);
    EXPECT_EQ(b->arc, 2);
    EXPECT_EQ(b->quest, 0);
    EXPECT_EQ(b->comic_queue, std::vector<std::string>{"a3_in"});
    EXPECT_EQ(b->lvl["Изба"], 2);
    EXPECT_EQ(b->placed, (std::vector<std::string>{"Изба", "Пашня", "Изба", "Пашня"}));
    EXPECT_EQ(b->k[0], 4);
    EXPECT_EQ(b->k[1], 2);
    for (size_t i = 2; i < b->k.size(); ++i) EXPECT_EQ(b->k[i], 0);
    ASSERT_EQ(b->builds.size(), 1u);
    EXPECT_EQ(b->builds[0].b, "Изба");
    EXPECT_EQ(b->bag, (std::map<std::string, int>{{"kvas", 2}}));
    EXPECT_EQ(b->shop_today, (std::map<std::string, double>{{"kvas", 1.0}}));
}

TEST_F(Save, TheBagComesBackWithoutEmptyKeysOrTheStorm) {
    g->save_game();
    json j = saved();
    // Counts of zero or less are dropped, as is "groza" despite its count of 3. A fraction is cut
    // to a whole number, so 2.7 gives 2.
    j["bag"] = json{{"kvas", 0}, {"sunduk", -2}, {"groza", 3}, {"uskor_15", 2.7}};
    write_json(j);
    auto b = loaded();
    EXPECT_TRUE(b->load_error.empty()) << b->load_error;
    EXPECT_EQ(b->bag, (std::map<std::string, int>{{"uskor_15", 2}}));
}

// A damaged file whose quest number runs past its chapter would leave the
// quest line stuck for good; the chapter's last quest is taken instead.
TEST_F(Save, AQuestPastItsChapterEndKeepsTheLineGoing) {
    g->save_game();
    json j = saved();
    j["arc"] = 1;
    j["quest"] = 999;
    write_json(j);
    auto b = loaded();
    EXPECT_EQ(b->arc, 1);
    // The last valid index is one less than the chapter's length: the second chapter has 20
    // quests, so 999 becomes 19.
    EXPECT_EQ(b->quest, koren::ARCS[1].n - 1);
    EXPECT_TRUE(b->quest_now().has_value());
}

// Only the keys a file must have: everything else takes its stated value,
// whatever the game held before the load.
TEST_F(Save, AFileOfOnlyTheRequiredKeysFallsBackForTheRest) {
    // The version mark is not among these keys, so the file built from them is also read as a
    // first-version one.
    const char* required[] = {"unix", "now", "logs", "life", "smek", "lvl", "builds", "tech",
                              "glory", "glory_base", "winter_open", "best_tree", "years",
                              "felled_total", "n", "cut", "kop", "k", "year_start", "year_felled"};
    g->lvl["Пашня"] = 1;
    g->save_game();
    const json full = saved();
    json j = json::object();
    for (const char* key : required) j[key] = full[key];
    j["logs"] = 5.0;
    j["tech"] = 2;
    j["best_tree"] = 30;
    write_json(j);

    // The fields below are set away from their starting values on purpose. A load that skipped an
    // absent key would leave the old value standing and fail the matching check.
    Game& a = *g;  // a played game, loaded over
    a.bag = {{"kvas", 1}};
    a.shop_day = 7;
    a.shop_today = {{"speed", 1.0}};
    a.kvas_until = 99.0;
    a.ads_day = "x";
    a.ads_today = {{"kvas", 1}};
    a.dikoviny = {"pero"};
    a.login_day = "x";
    a.login_n = 4;
    a.login_streak = 3;
    a.daily_gift = koren::DailyGift{};
    a.stats = {{"taps", 1.0}};
    a.daily_day = "x";
    a.dailies = {{"objs", "objs", 1.0, 0.0, false, false}};
    a.daily_swap = a.daily_bonus = true;
    a.quest = 5;
    a.quest_base = 4.0;
    a.quest_got = true;
    a.hero = 9;
    a.hero_xp = 3.0;
    a.intro_seen = a.bright = true;
    a.said = {{"kosh", {"раз"}}};
    a.beauties = {"lyagushka"};
    a.beauty_new = {{"lyagushka", 0.5, 0.5, 9, false}};
    a.piles = {{1, {0.5, 0.5}, 3.0, 1}};
    a.carry = 4.0;
    a.carry_n = 1;
    a.logs_got = 50.0;
    a.res["Мёд"] = 9.0;
    // Loads into this same game, not a new one, which is what puts the leftovers to the test.
    ASSERT_TRUE(a.load_game());
    EXPECT_TRUE(a.load_error.empty()) << a.load_error;

    // The 5 logs written above become 5 * 20 = 100.
    EXPECT_EQ(a.logs, 100.0);  // no "v": a first-version file
    EXPECT_EQ(a.owned, (std::set<int>{0, 1}));
    // Built from the levels alone, one round per level: "Изба" and "Пашня" for the first, then
    // "Изба" again for its second.
    EXPECT_EQ(a.placed, (std::vector<std::string>{"Изба", "Пашня", "Изба"}));
    for (const char* r : koren::RES) EXPECT_EQ(a.res.at(r), 0.0) << r;
    EXPECT_TRUE(a.bag.empty());
    // Minus one stands for no shop day, as day 0 could be a real one.
    EXPECT_EQ(a.shop_day, -1);
    EXPECT_TRUE(a.shop_today.empty());
    EXPECT_EQ(a.kvas_until, 0.0);
    EXPECT_EQ(a.ads_day, "");
    EXPECT_TRUE(a.ads_today.empty());
    EXPECT_TRUE(a.dikoviny.empty());
    EXPECT_EQ(a.login_day, "");
    EXPECT_EQ(a.login_n, 0);
    EXPECT_EQ(a.login_streak, 0);
    EXPECT_FALSE(a.daily_gift);
    EXPECT_TRUE(a.stats.empty());
    EXPECT_EQ(a.daily_day, "");
    EXPECT_TRUE(a.dailies.empty());
    EXPECT_FALSE(a.daily_swap);
    EXPECT_FALSE(a.daily_bonus);
    EXPECT_EQ(a.arc, 1);  // placed by the farthest tree
    EXPECT_EQ(a.quest, 0);
    EXPECT_EQ(a.quest_base, 0.0);
    EXPECT_FALSE(a.quest_got);
    // Queued by the same rule that placed the chapter, since the file had no queue either.
    EXPECT_EQ(a.comic_queue, std::vector<std::string>{"a2_in"});
    EXPECT_EQ(a.hero, 1);
    EXPECT_EQ(a.hero_xp, 0.0);
    EXPECT_FALSE(a.intro_seen);
    EXPECT_FALSE(a.bright);
    EXPECT_TRUE(a.said.empty());
    EXPECT_TRUE(a.beauties.empty());
    EXPECT_TRUE(a.beauty_new.empty());
    EXPECT_TRUE(a.piles.empty());
    EXPECT_EQ(a.carry, 0.0);
    EXPECT_EQ(a.carry_n, 0);
    EXPECT_EQ(a.logs_got, 0.0);
    for (const auto& o : a.objs) EXPECT_EQ(o.left, o.hp);  // no "left": untouched
    EXPECT_EQ(a.cut, 0.0);
}

TEST_F(Save, ArcMigrationFollowsTheFarthestTree) {
    struct Case { int best; int arc; const char* comic; };
    // The pairs 24 and 25, and 98 and 99, sit on either side of a chapter boundary. The value 100
    // shows that going farther stays in the last chapter.
    for (const Case c : {Case{0, 0, "a1_in"}, Case{24, 0, "a1_in"}, Case{25, 1, "a2_in"},
                         Case{98, 2, "a3_in"}, Case{99, 3, "a4_in"}, Case{100, 3, "a4_in"}}) {
        g->save_game();
        json j = saved();
        // The quest number is left in the file. Without a chapter it is ignored, whereas a chapter
        // without a quest counts as damage.
        j.erase("arc");
        j["best_tree"] = c.best;
        write_json(j);
        auto b = loaded();
        EXPECT_EQ(b->arc, c.arc) << c.best;
        EXPECT_EQ(b->comic_queue, std::vector<std::string>{c.comic}) << c.best;
    }
}

TEST_F(Save, SavedHitPointsApplyOnlyToTheSameLayout) {
    g->n = g->plot = 3;
    g->_make_plot();
    const size_t count = g->objs.size();
    ASSERT_GE(count, 2u);
    // A sliver this small comes back as an untouched object, so a rounding error does not leave it
    // looking chopped.
    g->objs[0].left = g->objs[0].hp * (1.0 - 1e-7);  // within a millionth: whole
    g->objs[1].left = g->objs[1].hp * 0.5;
    g->cut = 10.0;
    g->plot_logs = 5.0;
    g->save_game();
    {
        // First the unchanged file, to show that the values do come back when the layout agrees.
        auto b = loaded();
        EXPECT_EQ(b->objs[0].left, b->objs[0].hp);
        EXPECT_EQ(b->objs[1].left, b->objs[1].hp * 0.5);
        EXPECT_EQ(b->cut, 10.0);
        EXPECT_EQ(b->plot_logs, 5.0);
    }
    json j = saved();
    // One entry fewer than there are objects means the list belongs to another layout. The hit
    // points, the cut and the plot's logs are then dropped together, because they describe the
    // same chopping.
    j["left"].erase(0);
    write_json(j);
    auto b = loaded();
    EXPECT_EQ(b->objs.size(), count);
    for (const auto& o : b->objs) EXPECT_EQ(o.left, o.hp);
    EXPECT_EQ(b->cut, 0.0);
    EXPECT_EQ(b->plot_logs, 0.0);
}

TEST_F(Save, AFreedBeautyStaysFreeOnARevisitedPlot) {
    // Plot 9 holds "lyagushka"; she was freed in an earlier year.
    g->years = 2;
    g->n = g->plot = 9;
    g->_make_plot();
    bool held = false;
    for (const auto& o : g->objs) held |= o.beauty == "lyagushka";
    // Proves that the plot would hold her. Otherwise the checks for her absence would pass on a
    // plot that never had her.
    ASSERT_TRUE(held);  // not yet free: her tree stands here
    g->beauties = {"lyagushka"};
    // The plot must be laid out again after she is freed, since the layout asks who is free at
    // that moment.
    g->_make_plot();
    for (const auto& o : g->objs) ASSERT_TRUE(o.beauty.empty());
    g->save_game();
    auto b = loaded();
    ASSERT_EQ(b->objs.size(), g->objs.size());
    // The loading side lays out the plot too, so it must know the freed beauties by then or it
    // would put her back in her tree.
    for (const auto& o : b->objs) EXPECT_TRUE(o.beauty.empty());
}

// ---- damaged files -------------------------------------------------------------

struct Damage {
    const char* name;
    // Takes the text of a good save and returns the text to put in its place.
    std::function<std::string(const std::string&)> spoil;
};

TEST_F(Save, DamagedFilesAreKeptAsideAndNeverOverwritten) {
    const Damage damages[] = {
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"text for a number",
         [](const std::string& s) {
             json j = json::parse(s);
             j["logs"] = "много";
             return j.dump();
         }},
        {"required key missing",
         [](const std::string& s) {
             json j = json::parse(s);
             j.erase("builds");
             return j.dump();
         }},
        {"not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        {"list for a map",
         [](const std::string& s) {
             json j = json::parse(s);
             j["lvl"] = json::array({1, 2});
             return j.dump();
         }},
        {"text in a pile",
         [](const std::string& s) {
             json j = json::parse(s);
             j["piles"] = json::array({json::array({0.5, "x", 1, 1})});
             return j.dump();
         }},
        {"arc without quest",
         [](const std::string& s) {
             json j = json::parse(s);
             j.erase("quest");
             return j.dump();
         }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        // Each kind of damage starts from an empty folder with a single save, so there is no
        // backup to fall back on and just one broken copy to find.
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = fresh();
        g->logs = 777.0;
        g->save_game();
        const std::string bad = d.spoil(read(main_path()));
        write(main_path(), bad);
        clock += 1.0;  // one broken copy per second is enough for a name

        auto b = loaded();
        EXPECT_FALSE(b->load_error.empty());
        // The 777 logs of the spoiled file must not leak into the new game.
        EXPECT_EQ(b->logs, 0.0);  // a new game
        auto kept = files("koren.json.broken-");
        ASSERT_EQ(kept.size(), 1u);
        // The name ends in the whole seconds of the clock, which is why the clock is moved on for
        // each case.
        EXPECT_EQ(kept[0].filename().string(),
                  "koren.json.broken-" + std::to_string(static_cast<int64_t>(clock)));
        // The copy is kept byte for byte, so the player's data can still be recovered by hand.
        EXPECT_EQ(read(kept[0]), bad);
        EXPECT_NE(b->load_error.find(kept[0].filename().string()), std::string::npos) << b->load_error;

        // Two saves, because the first puts a new main file in place and the second turns that one
        // into the backup. Neither may touch the copy set aside.
        b->save_game();
        b->save_game();
        EXPECT_EQ(read(kept[0]), bad);
        EXPECT_EQ(saved()["logs"], 0.0);
        EXPECT_TRUE(files("koren.json.tmp").empty());
    }
}

TEST_F(Save, TheBackupAnswersForABadMainFile) {
    g->logs = 100.0;
    g->save_game();
    g->logs = 200.0;
    g->save_game();
    ASSERT_TRUE(fs::exists(main_path() + ".bak"));
    // The second save moved the first one's content, 100 logs, into the backup.
    EXPECT_EQ(json::parse(read(main_path() + ".bak"))["logs"], 100.0);
    EXPECT_EQ(saved()["logs"], 200.0);

    const std::string main_text = read(main_path());
    // Cutting the text after 40 bytes leaves it unfinished, so it no longer parses.
    write(main_path(), main_text.substr(0, 40));
    auto b = loaded();
    EXPECT_EQ(b->logs, 100.0);
    EXPECT_NE(b->load_error.find("запасной копии"), std::string::npos) << b->load_error;
    ASSERT_EQ(files("koren.json.broken-").size(), 1u);

    // The next save keeps the backup it came from.
    b->logs = 300.0;
    // The main file has just failed, so the backup is the one good copy from before. It stays at
    // 100 through this save, and the next one moves 300 into it as usual.
    b->save_game();
    EXPECT_EQ(saved()["logs"], 300.0);
    EXPECT_EQ(json::parse(read(main_path() + ".bak"))["logs"], 100.0);
    b->save_game();
    EXPECT_EQ(json::parse(read(main_path() + ".bak"))["logs"], 300.0);

    // A missing main file with a good backup: the backup.
    fs::remove(main_path());
    auto c = loaded();
    EXPECT_EQ(c->logs, 300.0);
    // The player is told even though a good game was loaded, because the main file was gone.
    EXPECT_FALSE(c->load_error.empty());
}

TEST_F(Save, BothFilesBadStartsANewGameAndKeepsBoth) {
    g->save_game();
    // The second save is there to create the backup that is spoiled next.
    g->save_game();
    write(main_path(), "{\"v\": 2,");
    // Valid JSON this time, but without the required keys, so it is refused all the same.
    write(main_path() + ".bak", "{}");
    auto b = loaded();
    EXPECT_FALSE(b->load_error.empty());
    EXPECT_NE(b->load_error.find("новая игра"), std::string::npos) << b->load_error;
    // The bad backup stays where it is under its own name. The main file alone is renamed.
    EXPECT_EQ(read(main_path() + ".bak"), "{}");
    ASSERT_EQ(files("koren.json.broken-").size(), 1u);
}

TEST_F(Save, AFreshStartChecksAForeignFileBeforeItsFirstSave) {
    // "--fresh" never reads the file, so the first save looks at it first.
    write(main_path(), "garbage");
    auto b = fresh();
    b->save_game();
    auto kept = files("koren.json.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read(kept[0]), "garbage");
    // Unreadable content is set aside and must not become the backup, where a later load would
    // look for a good game.
    EXPECT_FALSE(fs::exists(main_path() + ".bak"));
    EXPECT_TRUE(saved().is_object());
}

TEST_F(Save, NoMissingFileNoError) {
    auto b = loaded();
    EXPECT_TRUE(b->load_error.empty());
    // Loading by itself writes nothing. The file appears with the first save.
    EXPECT_FALSE(fs::exists(main_path()));
}

TEST_F(Save, AFailedWriteLeavesThePreviousFile) {
    g->logs = 5.0;
    g->save_game();
    const std::string before = read(main_path());
    // This folder does not exist and saving does not create it, so the write cannot succeed.
    g->user_dir = (dir / "no" / "such" / "folder").string();
    g->logs = 6.0;
    g->save_game();  // silently nothing
    EXPECT_EQ(read(main_path()), before);
}

TEST_F(Save, NumbersThatAreNotNumbersNeverReachTheFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    g->logs = nan;
    g->kop = inf;
    g->smek = -inf;
    g->res["Мёд"] = nan;
    g->stats["taps"] = nan;
    g->now = 100.0;
    // A finishing time that is not a number would never come due, as comparing with it is always
    // false. Saving puts the present time, 100, in its place.
    g->builds = {{"Изба", nan}};
    g->hero_xp = inf;
    g->save_game();
    const std::string text = read(main_path());
    // JSON has no form for such numbers, and the library writes them as null. Finding none shows
    // they were replaced before writing.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    json j = json::parse(text);
    EXPECT_EQ(j["logs"], 0.0);
    EXPECT_EQ(j["kop"], 0.0);
    EXPECT_EQ(j["res"]["Мёд"], 0.0);
    EXPECT_EQ(j["builds"][0]["at"], 100.0);  // the job finishes rather than never

    auto b = loaded();
    EXPECT_TRUE(b->load_error.empty()) << b->load_error;
    EXPECT_EQ(b->logs, 0.0);
    EXPECT_EQ(b->smek, 0.0);
    EXPECT_EQ(b->hero_xp, 0.0);
    ASSERT_EQ(b->builds.size(), 1u);
    EXPECT_EQ(b->builds[0].at, 100.0);
}

TEST_F(Save, ANullNumberReadsAsItsStartValue) {
    g->save_game();
    json j = saved();
    // A null is forgiven and gives the field its starting value, 0 logs and hero level 1, while
    // text in place of a number makes the whole file count as damaged.
    j["hero_xp"] = nullptr;
    j["logs"] = nullptr;
    j["hero"] = nullptr;
    write_json(j);
    auto b = loaded();
    EXPECT_TRUE(b->load_error.empty()) << b->load_error;
    EXPECT_EQ(b->logs, 0.0);
    EXPECT_EQ(b->hero, 1);
}

TEST_F(Save, SavingReplacesTheFileInOneStep) {
    g->logs = 1.0;
    g->save_game();
    g->logs = 2.0;
    g->save_game();
    // The new text goes to a temporary file that then takes the real name. None may be left
    // behind, either for the save or for its backup.
    EXPECT_TRUE(files("koren.json.tmp").empty());
    EXPECT_TRUE(files("koren.json.bak.tmp").empty());
    EXPECT_EQ(saved()["logs"], 2.0);
    EXPECT_EQ(json::parse(read(main_path() + ".bak"))["logs"], 1.0);
}

// ---- offline progress ------------------------------------------------------------

TEST_F(Save, AwayTimeFromTheFileGrantsProgress) {
    struct Case { double away; bool report; };
    // Short absences give neither a report nor progress: 50 seconds leaves the game time as it
    // was, while 61 is granted in full. The last case is a clock set back by an hour.
    for (const Case c : {Case{50.0, false}, Case{61.0, true}, Case{-3600.0, false}}) {
        SCOPED_TRACE(c.away);
        // The previous case moved the clock, and the file takes its time from it when saved.
        clock = T0;
        g = fresh();
        g->now = 1000.0;
        g->save_game();
        clock = T0 + c.away;
        auto b = loaded();
        EXPECT_TRUE(b->load_error.empty());
        EXPECT_EQ(static_cast<bool>(b->last_offline), c.report);
        if (c.report) {
            EXPECT_EQ(b->last_offline->secs, c.away);
            EXPECT_NEAR(b->now, 1000.0 + c.away, 1e-9);
        } else {
            EXPECT_EQ(b->now, 1000.0);  // a clock gone backwards gives nothing
        }
    }
}

TEST_F(Save, FiveHoursAwaySimulateTwoAndStillFinishTheJobs) {
    g->lvl["Торг"] = 1;
    g->now = 100.0;
    // Due after 4.5 and 6 hours, one on each side of the 5 hours away but both beyond the 2 hours
    // that are simulated.
    g->builds = {{"Пашня", 100.0 + 4.5 * 3600.0}, {"Изба", 100.0 + 6.0 * 3600.0}};
    std::vector<std::string> heard;
    g->built.connect([&](std::string b) { heard.push_back(b); });
    int came_back = 0;
    g->came_back.connect([&](koren::OfflineReport) { ++came_back; });
    // Taken before the absence, while the levels that set it are still unchanged.
    const double rate = g->kop_rate();
    const auto r = g->offline(5.0 * 3600.0);
    EXPECT_TRUE(r.capped);
    EXPECT_EQ(r.secs, 18000.0);
    EXPECT_NEAR(g->now, 100.0 + 18000.0, 1e-6);
    // Income stops at the allowance of 2 * 3600 = 7200 seconds, though the game clock above moves
    // on by the full 18000. The tolerance is a millionth of the amount.
    EXPECT_NEAR(r.kop, rate * 7200.0, 1e-6 * rate * 7200.0);  // two hours of kopecks
    EXPECT_EQ(g->lvl["Пашня"], 1);                          // due within the 5 hours
    EXPECT_EQ(g->lvl["Изба"], 2);                           // not yet
    ASSERT_EQ(g->builds.size(), 1u);
    EXPECT_TRUE(heard.empty());  // silent while away
    // The report is returned and kept in last_offline, but calling offline directly does not send
    // this signal.
    EXPECT_EQ(came_back, 0);
    // The silence must end with the call, or later buildings would finish unheard.
    EXPECT_FALSE(g->quiet);
    ASSERT_TRUE(g->last_offline);
    EXPECT_EQ(g->last_offline->secs, 18000.0);

    // Within the allowance nothing is capped.
    const auto r2 = g->offline(3600.0);
    EXPECT_FALSE(r2.capped);
    // The barn and the wonder together raise the allowance to six hours. Exactly six is still
    // within it, and one second more is not.
    g->lvl["Амбар"] = 3;
    g->dikoviny.insert("skatert");
    EXPECT_FALSE(g->offline(6.0 * 3600.0).capped);
    EXPECT_TRUE(g->offline(6.0 * 3600.0 + 1.0).capped);
}

TEST_F(Save, ABarnFinishedWhileAwayDoesNotLengthenThatAbsence) {
    // The report says "capped" exactly when time went unsimulated, even if
    // the barn that raises the allowance was completed on the way.
    g->lvl["Торг"] = 1;
    // Done ten minutes into the absence, long before the old allowance of two hours runs out.
    g->builds = {{"Амбар", g->now + 600.0}};
    const double rate = g->kop_rate();
    // 9000 seconds lies between the old allowance of 7200 and the 10800 the barn brings, so using
    // the new one here would wrongly report nothing capped.
    const auto r = g->offline(9000.0);
    EXPECT_EQ(g->lvl["Амбар"], 1);
    EXPECT_EQ(g->offline_cap(), 10800.0);
    EXPECT_TRUE(r.capped);
    EXPECT_NEAR(r.kop, rate * 7200.0, 1e-6 * rate * 7200.0);
}

TEST_F(Save, TheHerosLoadReachesKievButIsNotReported) {
    g->carry = 40.0;
    g->carry_n = 4;
    const double logs0 = g->logs;
    const auto r = g->offline(120.0);
    EXPECT_EQ(g->carry, 0.0);
    EXPECT_EQ(g->carry_n, 0);
    EXPECT_GE(g->logs, logs0 + 40.0);
    // The 40 logs were gathered before leaving, so they are taken off what the store gained and
    // the report shows just the rest.
    EXPECT_NEAR(r.logs, g->logs - logs0 - 40.0, 1e-9);
}

TEST_F(Save, KopecksSpentByAutomaticHiringAreNoNegativeGain) {
    // Finds the skills by kind and not by number, so reordering the table does not break the test.
    for (int i = 0; i < koren::TECH_N; ++i)
        if (g->tech_node(i).kind == "autohire") g->owned.insert(i);
    ASSERT_TRUE(g->perk("autohire"));
    g->kop = 1e6;
    const auto r = g->offline(600.0);
    EXPECT_LT(g->kop, 1e6);  // the purse was spent while away
    // The purse shrank, so the plain difference would be negative. The report shows zero instead.
    EXPECT_EQ(r.kop, 0.0);
}

TEST_F(Save, ReportListsOnlyResourcesThatGrew) {
    g->lvl["Пашня"] = 2;
    const auto r = g->offline(600.0);
    // The field yields grain alone, so the list holds one entry and resources with no gain are
    // left out.
    ASSERT_EQ(r.res.size(), 1u);
    EXPECT_NEAR(r.res.at("Зерно"), g->res_rate("Зерно") * 600.0, 1e-6);
    EXPECT_EQ(r.felled, 0);
    // A time away that is no time at all.
    const double now0 = g->now;
    // Both give a report of zero seconds and leave the clock alone. The second needs care of its
    // own, because a test for "less than zero" is false for it.
    for (double bad : {-5.0, std::nan("")}) {
        const auto z = g->offline(bad);
        EXPECT_EQ(z.secs, 0.0);
        EXPECT_EQ(g->now, now0);
    }
}

}  // namespace
