// Reading a save as outside input: what stands in the save's place, values
// out of bounds (clamped or refused), an import checked as a file is, a
// save that cannot be written, the stocks' ceiling and the caps that keep
// every count under it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/caps.h"
#include "carried_text.h"
#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/daily.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "core/tables/save.h"
#include "core/tables/skills.h"

namespace {

using koren::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double T0 = 1.8e9;

class Load : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<Game> g;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("koren_load_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = make({"--fresh"});
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        fs::remove_all(dir.string() + "_away", ec);
    }

    std::unique_ptr<Game> make(const std::vector<std::string>& args) {
        auto x = std::make_unique<Game>();
        x->user_dir = dir.string();
        x->unix_clock = [] { return T0; };
        x->tz_minutes = [] { return 180; };
        x->start(args);
        return x;
    }
    std::unique_ptr<Game> loaded() { return make({}); }
    std::string main_path() const { return (dir / "koren.json").string(); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::vector<fs::path> files(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
    // A game in the middle of a plot, with piles, a job and the backup of
    // an earlier save beside it.
    json mid_game() {
        g->n = g->plot = g->best_tree = 12;
        g->year_felled = g->felled_total = 12;
        g->_make_plot();
        g->objs[3].left = g->objs[3].hp / 2;
        g->cut = g->objs[3].hp / 2;
        g->now = 4000.0;
        g->year_start = 100.0;
        g->piles = {{1, {0.4, 0.6}, 50.0, 3}};
        g->builds = {{"Пашня", 4100.0}};
        g->logs = 1.0;
        g->save_game();
        g->logs = 1000.0;
        g->save_game();
        return json::parse(read(main_path()));
    }
};

// ---- what stands in the save's place ---------------------------------------------

TEST_F(Load, WhatIsNotASaveFileIsRefusedAtOnceAndKeptAside) {
    struct Thing {
        const char* name;
        std::function<void(const std::string&)> put;
        const char* why;
    };
    const Thing things[] = {
        // A pipe with no writer: reading it would wait for ever.
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "канал или устройство"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "папка"},
        // A link to a device that never ends.
        {"a device link", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "канал или устройство"},
        // 200 MB (sparse, so it costs the disk nothing): never read whole.
        {"a 200 MB file",
         [](const std::string& p) {
             { std::ofstream f(p); }
             fs::resize_file(p, 200u << 20);
         },
         "слишком велик"},
        {"a link to nowhere", [](const std::string& p) { fs::create_symlink("/no/such/file", p); },
         "не открывается"},
    };
    for (const Thing& t : things) {
        SCOPED_TRACE(t.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        t.put(main_path());
        auto b = loaded();
        EXPECT_NE(b->load_error.find(t.why), std::string::npos) << b->load_error;
        EXPECT_NE(b->load_error.find("Начата новая игра"), std::string::npos) << b->load_error;
        const auto kept = files("koren.json.broken-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(b->load_error.find(kept[0].filename().string()), std::string::npos) << b->load_error;
        // The game goes on and saves in its own place.
        b->logs = 7.0;
        b->save_game();
        EXPECT_TRUE(b->save_error.empty()) << b->save_error;
        EXPECT_EQ(json::parse(read(main_path()))["logs"], 7.0);
    }
}

TEST_F(Load, ABackupThatIsNotAFileIsRefusedToo) {
    g->save_game();
    fs::remove(main_path());
    ASSERT_EQ(::mkfifo((main_path() + ".bak").c_str(), 0644), 0);
    auto b = loaded();
    EXPECT_NE(b->load_error.find("канал или устройство"), std::string::npos) << b->load_error;
    EXPECT_EQ(b->logs, 0.0);
}

// ---- values out of bounds ------------------------------------------------------------

TEST_F(Load, ValuesOutOfBoundsAreClampedWhereTheRulesAllowElseRefused) {
    const json base = mid_game();
    const double hp3 = g->objs[3].hp;
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        // Checks the game that loaded; empty: the file is refused.
        std::function<void(const Game&)> loads;
    };
    const Case cases[] = {
        {"a hero below the first level", [](json& j) { j["hero"] = -5; },
         [](const Game& b) { EXPECT_EQ(b.hero, 1); }},
        {"«Изба» below its start", [](json& j) { j["lvl"]["Изба"] = 1; },
         [](const Game& b) { EXPECT_EQ(b.lvl.at("Изба"), koren::START_IZBA); }},
        {"a quest far past its chapter", [](json& j) { j["arc"] = 1; j["quest"] = 1e18; },
         [](const Game& b) { EXPECT_EQ(b.quest, koren::ARCS[1].n - 1); }},
        {"hit points past whole", [](json& j) { j["left"][3] = 1e300; },
         [&](const Game& b) { EXPECT_EQ(b.objs[3].left, hp3); }},
        {"hit points below nothing", [](json& j) { j["left"][3] = -3.0; },
         [](const Game& b) { EXPECT_EQ(b.objs[3].left, 0.0); }},
        {"a pile off the field", [](json& j) { j["piles"][0][0] = 7.0; j["piles"][0][1] = -1.0; },
         [](const Game& b) { EXPECT_EQ(b.piles[0].p, (koren::P{1.0, 0.0})); }},
        {"a job ending in a thousand years", [](json& j) { j["builds"][0]["at"] = 3e10; },
         [](const Game& b) { EXPECT_EQ(b.builds[0].at, 4000.0 + koren::BUILD_CAP_S); }},
        {"a year begun after the clock", [](json& j) { j["year_start"] = 9000.0; },
         [](const Game& b) { EXPECT_EQ(b.year_start, 4000.0); }},
        {"more plots this year than behind", [](json& j) { j["year_felled"] = 40; j["felled_total"] = 3; },
         [](const Game& b) {
             EXPECT_EQ(b.year_felled, 12);
             EXPECT_EQ(b.felled_total, 12);
         }},
        {"the farthest tree behind the current", [](json& j) { j["best_tree"] = 2; },
         [](const Game& b) { EXPECT_EQ(b.best_tree, 12); }},
        {"a hero past the last level", [](json& j) { j["hero"] = koren::HERO_MAX + 1; }, {}},
        {"a level past the table's top", [](json& j) { j["lvl"]["Амбар"] = koren::LEVEL_MAX + 1; }, {}},
        {"a crew count past its cap", [](json& j) { j["k"][0] = koren::CREW_MAX + 1; }, {}},
        {"a skill node past the tree", [](json& j) { j["owned"] = json::array({koren::TECH_MAX}); }, {}},
        {"a negative skill node", [](json& j) { j["owned"] = json::array({-1}); }, {}},
        {"negative logs", [](json& j) { j["logs"] = -1.0; }, {}},
        {"logs past the ceiling", [](json& j) { j["logs"] = 1e101; }, {}},
        {"a clock past its ceiling", [](json& j) { j["now"] = 2e11; }, {}},
        {"a pile of no pieces", [](json& j) { j["piles"][0][3] = 0; }, {}},
        {"two jobs on one building",
         [](json& j) { j["builds"].push_back(json{{"b", "Пашня"}, {"at", 4200.0}}); }, {}},
        {"a job on a building at the top",
         [](json& j) { j["lvl"]["Пашня"] = koren::LEVEL_MAX; }, {}},
        {"more piles than the field holds",
         [](json& j) {
             for (int i = 0; i < 60; ++i) j["piles"].push_back(j["piles"][0]);
         },
         {}},
        {"a year zero", [](json& j) { j["years"] = 0; }, {}},
        // Lists of table ids grown past any table's size, and lines heard
        // past any group's.
        {"more beauties waiting than the forest holds",
         [](json& j) {
             for (int i = 0; i <= koren::LIST_MAX; ++i)
                 j["beauty_new"].push_back(json{{"id", "marya"}, {"x", 0.5}, {"y", 0.5}, {"plot", 1}});
         },
         {}},
        {"a group of lines heard past its bound",
         [](json& j) { j["said"]["prince"] = std::vector<std::string>(koren::SAID_MAX + 1, "Гой еси"); }, {}},
        // Within the bound, what no table names is dropped, and what waits
        // waits once: the game's own save then stays within the bounds
        // whatever it adds in play.
        {"ids no table names, and beauties waiting twice",
         [](json& j) {
             j["beauties"] = json::array({"marya", "kikimora"});
             j["dikoviny"] = json::array({"skatert", "samovar"});
             j["comic_queue"] = json::array({"a2_in", "a2_in", "a9_out", "b_marya"});
             j["beauty_new"] = json::array();
             for (const char* id : {"marya", "marya", "vasilisa", "kikimora"})
                 j["beauty_new"].push_back(json{{"id", id}, {"x", 0.5}, {"y", 0.5}, {"plot", 1}});
         },
         [](const Game& b) {
             EXPECT_EQ(b.beauties, (std::set<std::string>{"marya"}));
             EXPECT_EQ(b.dikoviny, (std::set<std::string>{"skatert"}));
             EXPECT_EQ(b.comic_queue, (std::vector<std::string>{"a2_in"}));
             ASSERT_EQ(b.beauty_new.size(), 2u);
             EXPECT_EQ(b.beauty_new[0].id, "marya");
             EXPECT_EQ(b.beauty_new[1].id, "vasilisa");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = base;
        c.spoil(j);
        write(main_path(), j.dump());
        for (const auto& k : files("koren.json.broken-")) fs::remove(k);
        auto b = loaded();
        if (c.loads) {
            EXPECT_TRUE(b->load_error.empty()) << b->load_error;
            c.loads(*b);
        } else {
            EXPECT_NE(b->load_error.find("невозможное число"), std::string::npos) << b->load_error;
            // The backup, one save older, answers for it.
            EXPECT_NE(b->load_error.find("запасной копии"), std::string::npos) << b->load_error;
            EXPECT_EQ(b->logs, 1.0);
            EXPECT_EQ(files("koren.json.broken-").size(), 1u);
        }
        write(main_path(), base.dump());
    }
}

TEST_F(Load, AnImportIsCheckedAsTheFileIs) {
    json good = mid_game();
    good["logs"] = 321.0;
    // A text whose save holds a number out of bounds or one no real can
    // hold, garbage, a cut-off text, a save padded past the largest file
    // read, and a save a load would take with one value clamped.
    json bad = good;
    bad["k"][2] = 1e308;
    json clamped = good;
    clamped["piles"][0][0] = 7.0;  // a pile off the field is put back on its edge
    std::string padded = good.dump();
    padded.insert(padded.size() - 1, std::string(koren::SAVE_MAX, ' '));
    const std::string whole = carried_text(good.dump());
    std::string huge = good.dump();
    huge.replace(huge.find("\"logs\":321.0"), 13, "\"logs\":1e400");
    const struct {
        const char* name;
        std::string text;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"out of bounds", carried_text(bad.dump()), "в записи «k» невозможное число"},
        {"a number past a real's reach", carried_text(huge), "файл повреждён или оборван"},
        {"garbage", carried_text("Жили-были дед да баба"), "файл повреждён или оборван"},
        {"truncated", whole.substr(0, whole.size() * 2 / 3), "текст сохранения оборван"},
        {"oversized", carried_text(padded), "сохранение слишком большое"},
        {"clamped", carried_text(clamped.dump()), nullptr},
        {"good", whole, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = make({"--fresh"});
        b->logs = 77.0;
        b->save_game();
        const std::string before = read(main_path());
        EXPECT_EQ(b->why_not_import(c.text), c.why ? c.why : "");
        EXPECT_EQ(b->import_save(c.text), c.why ? c.why : "");
        if (c.why) {
            // A refused text changes neither the game nor its file.
            EXPECT_EQ(b->logs, 77.0);
            EXPECT_EQ(read(main_path()), before);
            EXPECT_TRUE(files("koren.json.broken-").empty());
        } else {
            // Taken as a load takes the file: its numbers within bounds.
            EXPECT_EQ(b->logs, 321.0);
            EXPECT_EQ(b->n, 12);
            ASSERT_EQ(b->piles.size(), 1u);
            EXPECT_LE(b->piles[0].p.x, 1.0);
            EXPECT_EQ(b->load_error, "");
        }
    }
}

TEST_F(Load, LinesHeardThatTheGroupDoesNotHoldAreForgotten) {
    json j = mid_game();
    j["said"]["prince"] = std::vector<std::string>(koren::SAID_MAX, "Гой еси");
    write(main_path(), j.dump());
    auto b = loaded();
    ASSERT_TRUE(b->load_error.empty()) << b->load_error;
    const std::vector<std::string> lines{"Раз", "Два"};
    const std::string first = b->line("prince", lines);
    EXPECT_EQ(b->said["prince"], (std::vector<std::string>{first}));
    const std::string second = b->line("prince", lines);
    EXPECT_NE(second, first);  // the group's own lines still come round in turn
    EXPECT_EQ(b->said["prince"].size(), 2u);
}

// ---- a save that cannot be written ----------------------------------------------------

TEST_F(Load, AFailedSaveSaysWhyKeepsTheLastFilesAndTheNextSaveTriesAgain) {
    struct Failure {
        const char* what;
        bool needs_permissions;           // root writes where permissions forbid
        std::function<void(Game&)> cause;
        std::function<void(Game&)> mend;
        const char* why;
    };
    const fs::path away = dir.string() + "_away";
    const Failure failures[] = {
        {"the folder gone", false,
         [&](Game&) { fs::rename(dir, away); },
         [&](Game&) { fs::rename(away, dir); },
         "папки сохранений больше нет"},
        // A file size limit makes every write past it fail as a full disk's
        // does, for root too.
        {"a full disk", false,
         [](Game&) {
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit lim{1024, RLIM_INFINITY};
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
         },
         [](Game&) {
             rlimit lim{RLIM_INFINITY, RLIM_INFINITY};
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
             ::signal(SIGXFSZ, SIG_DFL);
         },
         "не хватает места"},
        {"the folder closed for writing", true,
         [&](Game&) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
         [&](Game&) { fs::permissions(dir, fs::perms::owner_all); },
         "закрыта для записи"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        if (f.needs_permissions && ::geteuid() == 0) continue;
        g = make({"--fresh"});
        g->logs = 1.0;
        g->save_game();
        g->logs = 2.0;
        g->save_game();
        const std::string main_before = read(main_path()), bak_before = read(main_path() + ".bak");
        ASSERT_TRUE(g->save_error.empty());

        f.cause(*g);
        g->logs = 3.0;
        g->save_game();
        EXPECT_NE(g->save_error.find(f.why), std::string::npos) << g->save_error;
        EXPECT_NE(g->save_error.find("попробует снова"), std::string::npos) << g->save_error;
        // The autosave tries again, and fails again while the cause stands.
        for (int i = 0; i < 10; ++i) g->frame(1.0);
        EXPECT_FALSE(g->save_error.empty());
        f.mend(*g);

        EXPECT_EQ(read(main_path()), main_before);
        EXPECT_EQ(read(main_path() + ".bak"), bak_before);
        EXPECT_TRUE(files("koren.json.tmp").empty());
        for (int i = 0; i < 10; ++i) g->frame(1.0);  // the next autosave
        EXPECT_TRUE(g->save_error.empty()) << g->save_error;
        EXPECT_EQ(json::parse(read(main_path()))["logs"], 3.0);
    }
}

TEST_F(Load, AGameThatCannotBeWrittenIsNeitherKeptNorCarriedAsAnOlderOne) {
    auto other = make({"--fresh"});
    other->logs = 555.0;
    const std::string carried_text = other->export_save();
    ASSERT_FALSE(carried_text.empty());

    g->logs = 1.0;
    g->save_game();
    const std::string before = read(main_path());
    // A full disk: every write past a kilobyte fails, for root too.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{1024, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
    g->logs = 2.0;
    const std::string kept = g->keep_save();
    const std::string exported = g->export_save();
    const std::string imported = g->import_save(carried_text);
    lim.rlim_cur = RLIM_INFINITY;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
    ::signal(SIGXFSZ, SIG_DFL);

    // The file holds the game with 1 log, not this one with 2: neither kept
    // as this game nor handed out as it; the import cannot be written, and
    // changes nothing.
    EXPECT_EQ(kept, "");
    EXPECT_FALSE(fs::exists(main_path() + ".prev"));
    EXPECT_EQ(exported, "");
    EXPECT_EQ(imported, "файл сохранения не записался");
    EXPECT_FALSE(fs::exists(main_path() + ".import"));
    EXPECT_EQ(g->logs, 2.0);
    EXPECT_EQ(read(main_path()), before);
    EXPECT_FALSE(g->save_error.empty());
}

// ---- the ceiling and the caps ---------------------------------------------------------

TEST_F(Load, StocksStopAtTheCeiling) {
    using koren::STOCK_MAX;
    g->lvl["Торг"] = g->lvl["Мастерская"] = g->lvl["Пашня"] = 5;
    g->logs = g->kop = g->smek = g->life = STOCK_MAX;
    g->res["Зерно"] = STOCK_MAX;
    g->stats["logs"] = STOCK_MAX;
    g->deliver(1e99);
    g->step(60.0);
    g->stat("logs", 1e99);
    g->objs[0].left = g->objs[0].hp;
    g->chop_obj(0, g->objs[0].hp);
    for (const double v : {g->logs, g->kop, g->smek, g->life, g->res["Зерно"], g->stats["logs"]})
        EXPECT_EQ(v, STOCK_MAX);
    g->now = koren::TIME_MAX - 0.5;
    g->step(1.0);
    EXPECT_EQ(g->now, koren::TIME_MAX);
}

TEST_F(Load, NoPurseUnderTheCeilingBuysPastTheCaps) {
    // Skill nodes bought in order: the first that no purse of STOCK_MAX
    // cunning can pay for comes well before the tree's end.
    int first_unbuyable = -1;
    for (int i = 0; i < koren::TECH_MAX && first_unbuyable < 0; ++i) {
        if (g->tech_cost(i) > koren::STOCK_MAX) first_unbuyable = i;
        g->owned.insert(i);
    }
    ASSERT_GE(first_unbuyable, 0);
    EXPECT_LT(first_unbuyable, koren::TECH_MAX);
    g->smek = koren::STOCK_MAX;
    EXPECT_FALSE(g->buy_tech(koren::TECH_MAX));
    EXPECT_FALSE(g->tech_open(koren::TECH_MAX));
    EXPECT_TRUE(std::isfinite(g->tm("tap")));

    // Every crew row: the unit past the cap costs more than any purse.
    g->best_tree = 99;
    g->kop = koren::STOCK_MAX;
    for (int i = 0; i < koren::HELPERS_N; ++i) {
        SCOPED_TRACE(i);
        g->k[i] = koren::CREW_MAX - 1;
        EXPECT_GT(g->hire_cost(i, 1), koren::STOCK_MAX);
        g->k[i] = koren::CREW_MAX;
        EXPECT_FALSE(g->hire(i, 1));
        EXPECT_EQ(g->max_hire(i), 0);
    }
    EXPECT_TRUE(std::isfinite(g->helpers_dps()));
}

TEST_F(Load, TheLongestAbsenceIsTheTopBarnsAllowance) {
    // The allowance grows with «Амбар», which a file holds at most at the
    // table's top level: a spliced file cannot ask for days of simulation.
    json j = mid_game();
    j["lvl"]["Амбар"] = koren::LEVEL_MAX;
    j["dikoviny"] = json::array({"skatert"});
    j["unix"] = T0 - 30 * 86400.0;
    write(main_path(), j.dump());
    auto b = loaded();
    ASSERT_TRUE(b->load_error.empty()) << b->load_error;
    ASSERT_TRUE(b->last_offline);
    EXPECT_TRUE(b->last_offline->capped);
    EXPECT_EQ(b->offline_cap(),
              koren::OFFLINE_CAP_S + koren::AMBAR_S * koren::LEVEL_MAX + koren::DIKOVINY[0].effect);
    EXPECT_NEAR(b->now, 4000.0 + 30 * 86400.0, 1e-3);
}

}  // namespace
