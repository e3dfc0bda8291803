// A save carried between machines through a file: --export= on one, then
// --import= on the other, without a window; a broken file changes nothing.
#include "core/tables/save.h"
#include "game_fixture.h"

using namespace release_test;

namespace {
// The save as the next load sees it: without the moment it was written, and
// with the haulers' loads already in Kiev (a load puts them there).
json timeless(json j) {
    j.erase("unix");
    j["logs"] = j.value("logs", 0.0) + j.value("hauled", 0.0);
    j["hauled"] = 0.0;
    return j;
}
}  // namespace

class CarryFile : public GameRun {};

TEST_F(CarryFile, ExportThenImportMovesTheGame) {
    // One machine: a game the bot played for an hour, in a folder of its own.
    const fs::path first = root / "first";
    fs::create_directories(first);
    auto bot = koren_test::run({SIM, "--user-dir=" + first.string(), "--fresh", "--seed=3", "--bot", "1"}, env(false),
                               root.path(), "bot", 300);
    ASSERT_EQ(bot.code, 0) << bot.err;
    const fs::path text = root / "carry.txt";
    // No display needed: it works over SSH.
    auto e = env(false);
    e["SDL_VIDEODRIVER"] = std::nullopt;
    e["DISPLAY"] = std::nullopt;
    auto out = koren_test::run({GAME, "--user-dir=" + first.string(), "--export=" + text.string()}, e, root.path(),
                               "export");
    ASSERT_EQ(out.code, 0) << out.err;
    const std::string carried = koren_test::Process::slurp(text);
    EXPECT_EQ(carried.rfind(koren::EXPORT_MARK, 0), 0u);
    EXPECT_EQ(carried.find('\n'), carried.size() - 1) << "one line";

    // The other machine already has a game of its own.
    auto mine = koren_test::run({SIM, "--user-dir=" + user.string(), "--fresh", "--seed=4", "--bot", "0.1"}, env(false),
                                root.path(), "bot2", 300);
    ASSERT_EQ(mine.code, 0) << mine.err;
    const json own = read_json(user / "koren.json");

    auto in = koren_test::run(game({"--import=" + text.string()}), e, root.path(), "import");
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_NE(in.err.find("the save it replaces is kept as koren.json.prev"), std::string::npos) << in.err;
    EXPECT_EQ(timeless(read_json(user / "koren.json")), timeless(read_json(first / "koren.json")));
    // The game it replaced stays aside, whatever saves follow.
    EXPECT_EQ(timeless(read_json(user / "koren.json.prev")), timeless(own));
}

TEST_F(CarryFile, ABrokenFileIsRefusedAndChangesNothing) {
    auto mine = koren_test::run({SIM, "--user-dir=" + user.string(), "--fresh", "--seed=4", "--bot", "0.1"}, env(false),
                                root.path(), "bot", 300);
    ASSERT_EQ(mine.code, 0) << mine.err;
    auto exported = koren_test::run(game({"--export=" + (root / "good.txt").string()}), env(), root.path(), "export");
    ASSERT_EQ(exported.code, 0) << exported.err;
    // An export saves first, as the game would on closing: the file as it stands now.
    const std::string before = koren_test::Process::slurp(user / "koren.json");
    const std::string good = koren_test::Process::slurp(root / "good.txt");

    struct Case { const char* name; std::string text; const char* said; };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 3), "текст сохранения оборван"},
        {"garbage", "Сказка — ложь, да в ней намёк", "не сохранение «Чернокорня»"},
        {"oversized", std::string(koren::EXPORT_MARK) + std::string(koren::EXPORT_MAX + 100, 'A'),
         "слишком длинный"},
    };
    for (const Case& c : cases) {
        const fs::path f = root / (std::string(c.name) + ".txt");
        std::ofstream(f, std::ios::binary) << c.text;
        auto r = koren_test::run(game({"--import=" + f.string()}), env(), root.path(), c.name);
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(koren_test::Process::slurp(user / "koren.json"), before) << c.name;
    }
    auto none = koren_test::run(game({"--import=" + (root / "absent.txt").string()}), env(), root.path(), "absent");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("cannot read"), std::string::npos) << none.err;
    EXPECT_FALSE(fs::exists(user / "koren.json.prev")) << "nothing was put aside for a refused text";
}
