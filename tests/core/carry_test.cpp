// The save carried as text, beyond the single fields: a played game comes
// back whole, field for field, and an imported text is read exactly as a
// load reads a file (an old format migrated, a key of the wrong kind refused).
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carried_text.h"
#include "core/game.h"
#include "core/tables/save.h"
#include "temp_dir.h"

namespace {

using koren::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double T0 = 1.8e9;

json read_json(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// Everything a game holds, as its save says it.
json state(Game& g) {
    g.save_game();
    return read_json(g.save_path());
}

class Carry : public ::testing::Test {
protected:
    koren_test::TempDir from{"carry_from"}, to{"carry_to"};

    std::unique_ptr<Game> make(const fs::path& dir, const std::vector<std::string>& args) {
        auto g = std::make_unique<Game>();
        g->user_dir = dir.string();
        g->unix_clock = [] { return T0; };
        g->tz_minutes = [] { return 180; };
        g->start(args);
        return g;
    }
    // A game some way into play, saved and loaded again (so it holds what a
    // load makes of its fields).
    std::unique_ptr<Game> played(const fs::path& dir) {
        auto g = make(dir, {"--fresh"});
        g->logs = 1234.5;
        g->life = 98765.25;
        g->kop = 77.0;
        g->smek = 12.0;
        g->lvl["Пашня"] = 3;
        g->hero = 7;
        g->glory = 4.0;
        g->years = 2;
        g->bag = {{"kvas", 2}, {"sunduk", 1}};
        g->beauties = {"lyagushka"};
        g->said["bird"] = {"Жар-птица!"};
        g->bright = true;
        for (int i = 0; i < 50; ++i) g->step(0.5);
        g->save_game();
        return make(dir, {});
    }
};

}  // namespace

TEST_F(Carry, APlayedGameComesBackFieldForField) {
    auto a = played(from.path());
    const json original = state(*a);
    auto b = make(to.path(), {"--fresh"});
    ASSERT_EQ(b->import_save(a->export_save()), "");
    EXPECT_EQ(state(*b), original);
    // The next start finds the imported game.
    auto c = make(to.path(), {});
    EXPECT_EQ(state(*c), original);
}

TEST_F(Carry, AnImportIsReadAsALoadReadsAFile) {
    auto a = played(from.path());
    json j = state(*a);

    // A key of the wrong kind is refused with the loader's own words.
    json wrong = j;
    wrong["logs"] = "много";
    auto b = make(to.path(), {"--fresh"});
    EXPECT_NE(b->import_save(carried_text(wrong.dump())).find("«logs»"), std::string::npos);

    // An old file (format 1), an hour old: its logs are migrated as a load
    // migrates them, and the hour away brings its progress.
    j.erase("v");
    j["logs"] = 100;
    j["unix"] = T0 - 3600;
    ASSERT_EQ(b->import_save(carried_text(j.dump())), "");
    EXPECT_GE(b->logs, 2000.0);
    ASSERT_TRUE(b->last_offline.has_value());
    EXPECT_DOUBLE_EQ(b->last_offline->secs, 3600.0);
}
