// The save a player carries as text: a round trip between two games, the
// backup of the game it replaces, and texts that change nothing and say why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "carried_text.h"
#include "core/game.h"
#include "core/tables/save.h"
#include "core/tables/state.h"

namespace {

using koren::Game;
namespace fs = std::filesystem;

// Carries a game from one save folder to another as text and checks both the accepted and the
// refused paths. The usual course is make, play_some, export_save on the first game, then
// import_save on the second, with the files in the second folder read back byte for byte. Both
// games share the fixture's clock, so time passes between export and import only when a test moves
// it. An empty string from the import methods means success, and other strings are the reason
// shown to the player.
class Export : public ::testing::Test {
protected:
    fs::path dir;
    double clock = 1.8e9;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("koren_export_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Passing an empty args list leaves out "--fresh", so the game picks up the save already in
    // that folder.
    std::unique_ptr<Game> make(const std::string& folder, const std::vector<std::string>& args = {"--fresh"}) {
        auto x = std::make_unique<Game>();
        x->user_dir = (dir / folder).string();
        x->unix_clock = [this] { return clock; };
        x->tz_minutes = [] { return 180; };
        x->start(args);
        return x;
    }
    static std::string read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so two missing files would
        // compare equal.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A game some way into a year: stocks, Kiev, the bag and the quest line.
    static void play_some(Game& g) {
        g.logs = 12345;
        g.kop = 678;
        g.smek = 9;
        g.glory = 14;
        g.lvl["Торг"] = 2;
        g.add_item("kvas", 3);
        g.add_item("uskor_60", 1);
        g.quest = 4;
        g.dikoviny.insert("pero");
        g.intro_seen = true;
    }
};

TEST_F(Export, ASaveTravelsToAnotherGameWhole) {
    auto a = make("a");
    play_some(*a);
    const std::string text = a->export_save();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(text.rfind(koren::EXPORT_MARK, 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos) << "one line";
    EXPECT_LT(text.size(), read(dir / "a" / "koren.json").size()) << "the text is packed";

    auto b = make("b");
    b->logs = 5;
    // Puts a distinct older game on disk, which the backups are later compared with.
    b->save_game();
    const std::string before = read(dir / "b" / "koren.json");
    // Mail programs break long lines: the breaks do not matter.
    std::string wrapped = text;
    // The step is 61 because the inserted break takes a place itself: breaks land at 60, 121, 182,
    // leaving lines of 60 characters.
    for (size_t i = 60; i < wrapped.size(); i += 61) wrapped.insert(i, "\n");
    // The check runs before the import on the same text and must not disturb it.
    EXPECT_EQ(b->why_not_import(wrapped), "");
    ASSERT_EQ(b->import_save(wrapped), "");

    // The clock has not moved since the export, so the stock arrives without any gain for time
    // away.
    EXPECT_DOUBLE_EQ(b->logs, 12345);
    EXPECT_DOUBLE_EQ(b->kop, 678);
    EXPECT_DOUBLE_EQ(b->glory, 14);
    EXPECT_EQ(b->lvl["Торг"], 2);
    EXPECT_EQ(b->bag["kvas"], 3);
    EXPECT_EQ(b->bag["uskor_60"], 1);
    EXPECT_EQ(b->quest, 4);
    EXPECT_TRUE(b->dik("pero"));
    EXPECT_TRUE(b->intro_seen);
    EXPECT_TRUE(b->load_error.empty()) << b->load_error;
    // The game it replaced is the backup, and the file is the carried save.
    EXPECT_EQ(read(dir / "b" / "koren.json.bak"), before);
    // Saves turn the backup over; the lasting copy stays.
    b->save_game();
    b->save_game();
    EXPECT_EQ(read(dir / "b" / "koren.json.prev"), before);
    // A third game started from the folder proves that the import reached the disk and not just
    // memory.
    auto again = make("b", {});
    EXPECT_DOUBLE_EQ(again->logs, 12345);
    EXPECT_FALSE(fs::exists(dir / "b" / "koren.json.import"));
}

TEST_F(Export, TimeSinceTheExportCountsAsTimeAway) {
    auto a = make("a");
    play_some(*a);
    const std::string text = a->export_save();
    // Moved before the second game is made, so the 10800 seconds away can come only from the time
    // stored in the text.
    clock += 3 * 3600;
    auto b = make("b");
    ASSERT_EQ(b->import_save(text), "");
    ASSERT_TRUE(b->last_offline.has_value());
    EXPECT_NEAR(b->last_offline->secs, 3 * 3600, 1);
    EXPECT_GT(b->kop, 678) << "the market traded while the player was away";
}

TEST_F(Export, ABadTextChangesNothingAndSaysWhy) {
    auto a = make("a");
    play_some(*a);
    const std::string good = a->export_save();
    std::string flipped = good;
    // Swaps one letter for another of the base64 alphabet, so length and characters stay valid and
    // only a check of the contents can notice.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    // Spaces pack tightly, so this passes the limit on the text and fails on the unpacked size.
    const std::string huge(koren::SAVE_MAX + 1024, ' ');

    // The expected reasons also fix the order of the checks: the oversized text has no mark, yet
    // its length is reported. The cut at a whole group keeps a multiple of four characters after
    // the mark, so the base64 decodes cleanly and the loss must be found in what it holds.
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "   \n", "текст пуст"},
        {"garbage", "Здравствуй, Илья! Это не сохранение.", "это не сохранение «Чернокорня»"},
        {"mark only", koren::EXPORT_MARK, "текст сохранения оборван"},
        {"truncated", good.substr(0, good.size() / 2 + 1), "текст сохранения оборван"},
        {"cut at a whole group", good.substr(0, (good.size() / 2) / 4 * 4 + std::string(koren::EXPORT_MARK).size()),
         "текст сохранения оборван"},
        {"a letter changed", flipped, "текст сохранения испорчен"},
        {"not base64", std::string(koren::EXPORT_MARK) + "@@@@", "текст сохранения испорчен"},
        {"oversized", std::string(koren::EXPORT_MAX + 1, 'A'), "текст слишком длинный для сохранения"},
        {"unpacks too large", carried_text(huge), "сохранение слишком большое"},
        {"not a game", carried_text("[1, 2, 3]"), "в файле нет записи игры"},
        {"not JSON", carried_text("logs: 100"), "файл повреждён или оборван"},
        {"a key missing", carried_text(R"({"v": 2})"), "в файле нет записи «unix»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = make("b");
        b->logs = 77;
        // Gives the refused import a file on disk that it could damage.
        b->save_game();
        const std::string file = read(dir / "b" / "koren.json");
        EXPECT_EQ(b->why_not_import(c.text), c.why);
        EXPECT_EQ(b->import_save(c.text), c.why);
        EXPECT_DOUBLE_EQ(b->logs, 77);
        EXPECT_EQ(read(dir / "b" / "koren.json"), file);
        EXPECT_FALSE(fs::exists(dir / "b" / "koren.json.import"));
        // Clears the saves and backups so that the next case starts from an empty folder.
        fs::remove_all(dir / "b");
        fs::create_directories(dir / "b");
    }
}

}  // namespace
