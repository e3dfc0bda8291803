// Hostile values in a real late-game save, one kind per row: each goes
// through load → play → save → load (save_case.h) with no undefined
// behaviour (scripts/sanitize.sh runs this under ASan and UBSan), a finite
// model and the bot's invariants, and is either refused, so the game
// starts anew and says why, or loaded within its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/caps.h"
#include "core/game.h"
#include "save_case.h"

namespace {

using json = nlohmann::json;
using namespace koren::fuzz;

// The bot's game five hours in: far into the forest, mid-plot, with jobs running.
const Seed& late_game() { return seeds()[2]; }

struct Hostile {
    const char* what;
    const char* at;   // JSON pointer into the save
    json value;
    bool loads;       // taken within bounds (else refused)
};

// The kinds of value that once reached undefined behaviour or an infinite
// stock after a load, and their neighbours.
const Hostile HOSTILE[] = {
    // what                                         at                       value                                    loads
    {"a crew count past 64 bits' reach",            "/k/8",                  std::numeric_limits<uint64_t>::max(),    false},
    {"a crew count of 1e308",                       "/k/4",                  1e308,                                   false},
    {"an animal count at the int's end",            "/k/1",                  2147483647,                              false},
    {"plots felled past 32 bits",                   "/felled_total",         4294967296LL,                            false},
    {"converted glory of 1e100",                    "/glory_base",           1e100,                                   false},
    {"this year's plots at 3.2e18",                 "/year_felled",          3.2e18,                                  false},
    {"pieces on a pile at the int's end",           "/piles/0/3",            2147483647,                              false},
    {"pieces in the hero's arms at the int's end",  "/carry_n",              2147483647,                              false},
    {"the hero's level at the int's end",           "/hero",                 2147483647,                              false},
    {"the year at the int's end",                   "/years",                2147483647,                              false},
    {"logins at the int's end",                     "/login_n",              2147483647,                              false},
    {"an item count at the int's end",              "/bag/kvas",             2147483647,                              false},
    {"adverts at the int's end",                    "/ads_today/kvas",       2147483647,                              false},
    {"a skill node far past the tree",              "/owned/0",              2147483647,                              false},
    {"a building level of a billion",               "/lvl/Амбар",            1000000000,                              false},
    {"a login gift past 64 bits' reach",            "/daily_gift/gifts/kvas", std::numeric_limits<uint64_t>::max(),   false},
    {"logs of 1e308",                               "/logs",                 1e308,                                   false},
    {"wood carried of 1e308",                       "/carry",                1e308,                                   false},
    {"the plot's logs of 1e308",                    "/plot_logs",            1e308,                                   false},
    {"grain of 1e308",                              "/res/Зерно",            1e308,                                   false},
    {"a statistic of 1e308",                        "/stats/logs",           1e308,                                   false},
    {"a clock of -1e308",                           "/now",                  -1e308,                                  false},
    {"a job ending at 1e308",                       "/builds/0/at",          1e308,                                   true},
    {"a hit point count of 1e300",                  "/left/0",               1e300,                                   true},
    {"a quest number of 1e18",                      "/quest",                1e18,                                    true},
    {"a hero level below the first",                "/hero",                 -5,                                      true},
    {"a pile far off the field",                    "/piles/0/0",            -1e9,                                    true},
    {"logs at the ceiling",                         "/logs",                 koren::STOCK_MAX,                        true},
};

std::string with(const std::string& text, const char* at, const json& value) {
    json j = json::parse(text);
    j[json::json_pointer(at)] = value;
    return j.dump();
}

// The late game with a pile and a job, so every row has its place.
std::string base_save() {
    json j = json::parse(late_game().text);
    if (j["piles"].empty()) j["piles"] = json::array({json::array({0.5, 0.5, 100.0, 3})});
    if (j["builds"].empty()) j["builds"] = json::array({json{{"b", "Изба"}, {"at", j["now"].get<double>() + 60}}});
    if (!j["daily_gift"].is_object()) j["daily_gift"] = json{{"n", 1}, {"streak", 1}, {"gifts", json::object()}, {"dik", ""}};
    return j.dump();
}

TEST(Bounds, EveryHostileValueLoadsSafelyOrIsRefused) {
    Scratch scratch;
    const std::string base = base_save();
    ASSERT_TRUE(run_case(base, late_game().unix, scratch).loaded);
    for (const Hostile& h : HOSTILE) {
        SCOPED_TRACE(h.what);
        CaseResult r;
        ASSERT_NO_THROW(r = run_case(with(base, h.at, h.value), late_game().unix, scratch));
        EXPECT_EQ(r.loaded, h.loads) << r.why;
        if (!h.loads) {
            EXPECT_NE(r.why.find("невозможное число"), std::string::npos) << r.why;
        }
    }
}

TEST(Bounds, AFileOfHugeNumbersIsRefusedAndAFileAtTheCeilingsPlays) {
    // Every number of the file made huge: refused as a whole.
    json huge = json::parse(base_save());
    std::function<void(json&)> blow = [&](json& v) {
        if (v.is_number()) v = 1e308;
        else if (v.is_structured())
            for (auto& x : v) blow(x);
    };
    blow(huge);
    Scratch scratch;
    const CaseResult r = run_case(huge.dump(), late_game().unix, scratch);
    EXPECT_FALSE(r.loaded);

    // Every stock and total at the ceiling, every count at its cap: the
    // largest game the bounds let in plays, saves and loads, all finite.
    json top = json::parse(base_save());
    for (const char* key : {"logs", "life", "smek", "kop", "glory", "plot_logs", "carry", "hauled", "quest_base"})
        top[key] = koren::STOCK_MAX;
    for (auto& [name, x] : top["res"].items()) x = koren::STOCK_MAX;
    for (auto& [name, x] : top["stats"].items()) x = koren::STOCK_MAX;
    for (auto& [name, x] : top["lvl"].items()) x = 10;
    for (auto& x : top["k"]) x = 2000;
    top["hero"] = 1000;
    top["glory_base"] = 9e18;
    top["builds"] = json::array();
    json owned = json::array();
    for (int i = 0; i < 600; ++i) owned.push_back(i);
    top["owned"] = owned;
    const CaseResult t = run_case(top.dump(), late_game().unix, scratch);
    EXPECT_TRUE(t.loaded) << t.why;
}

TEST(Bounds, NumbersTooLargeForARealAreRefused) {
    // "1e400" cannot be a real at all: the file is refused as broken, and
    // no infinity reaches the model.
    Scratch scratch;
    std::string text = base_save();
    const auto at = text.find("\"logs\":");
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find_first_of(",}", at);
    std::string spoiled = text.substr(0, at) + "\"logs\":1e400" + text.substr(end);
    const CaseResult r = run_case(spoiled, late_game().unix, scratch);
    EXPECT_FALSE(r.loaded);
    EXPECT_NE(r.why.find("повреждён"), std::string::npos) << r.why;
}

TEST(Bounds, TheFuzzersDictionaryNamesEveryKeyTheGameWrites) {
    std::ifstream in(std::string(KOREN_FUZZ_CORPUS) + "/../save.dict");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string dict = ss.str();
    ASSERT_FALSE(dict.empty());
    const json saved = json::parse(late_game().text);
    for (const auto& [key, v] : saved.items())
        EXPECT_NE(dict.find("\"\\\"" + key + "\\\"\""), std::string::npos) << key;
}

}  // namespace
