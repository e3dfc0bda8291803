// The game's command line as a player meets it: --help and --version, an
// unknown option named and the game started anyway, what the game says of
// a refused save name or a speed that is no number, no window without a
// display, and a data folder that is missing a file.
#include <signal.h>

#include <regex>
#include <set>

#include "core/game.h"
#include "game_fixture.h"
#include "shell/options.h"

using namespace release_test;

// A form that ends in "=" takes whatever follows, even nothing, so "--save=" is known while
// "--save" is not. A flag has to match whole: "--fresh=1" and "--helpme" both fail, and so does a
// bare word or an empty argument.
TEST(Options, TheTableReadsEveryFormAndNothingElse) {
    struct Case { const char* arg; bool known; };
    const Case cases[] = {
        // arg                    known
        {"--save=x",              true},
        {"--save=",               true},
        {"--fresh",               true},
        {"--fresh=1",             false},
        {"--speed=2",             true},
        {"--data=/d",             true},
        {"--user-dir=/u",         true},
        {"--fit=0.9",             true},
        {"--corners",             true},
        {"--updater-test",        true},
        {"--export=f",            true},
        {"--import=f",            true},
        {"--help",                true},
        {"--version",             true},
        {"--helpme",              false},
        {"-h",                    false},
        {"--save",                false},
        {"fresh",                 false},
        {"-psn_0_12345",          false},
        {"",                      false},
    };
    for (const Case& c : cases) EXPECT_EQ(koren::option_known(c.arg), c.known) << c.arg;

    // Nothing here stops the reading early: "--help" comes last and is still seen, "--export=b"
    // replaces "a", and the two unknown arguments are kept in the order given, dashes or not.
    const auto cl = koren::read_command_line({"--bogus", "--export=a", "--fresh", "x", "--export=b", "--help"});
    EXPECT_TRUE(cl.help);
    EXPECT_FALSE(cl.version);
    EXPECT_EQ(cl.export_file, "b");
    EXPECT_EQ(cl.unknown, (std::vector<std::string>{"--bogus", "x"}));
}

TEST(Options, TheModelsReadingIsToldWhereItDiffersFromTheText) {
    struct Case { std::vector<std::string> args; std::vector<std::string> notes; };
    // Notes are compared whole and in order, so an empty list means the game must stay silent. A
    // refused save name falls back to the last accepted one: "a" after "--save=a", otherwise
    // "koren". A speed is read as far as it makes a number: "1,5" gives 1, and "2.5x" gives 2.5,
    // which the note prints with a comma.
    const Case cases[] = {
        {{"--save=a", "--speed=2"}, {}},
        {{"--speed=0.5", "--speed=+3"}, {}},
        {{"--save=../up"}, {"the save name «../up» is refused (a plain file name only): using «koren» instead"}},
        {{"--save=a", "--save=b/c"}, {"the save name «b/c» is refused (a plain file name only): using «a» instead"}},
        {{"--save="}, {"the save name «» is refused (a plain file name only): using «koren» instead"}},
        {{"--speed=abc"}, {"--speed=abc is no number: the clock stands still (speed 0)"}},
        {{"--speed="}, {"--speed= is no number: the clock stands still (speed 0)"}},
        {{"--speed=1,5"}, {"--speed=1,5 is no plain number: read as 1"}},
        {{"--speed=2.5x"}, {"--speed=2.5x is no plain number: read as 2,5"}},
        {{"--speed=-2"}, {"--speed=-2 is below 0: the clock stands still (speed 0)"}},
        {{"--speed=abc", "--speed=4"}, {}},  // only the last one counts
    };
    for (const Case& c : cases) {
        koren::Game g;
        koren_test::TempDir dir("notes");
        // Set before start(), so that the game starts with this case's temporary folder as its
        // user folder.
        g.user_dir = dir.str();
        std::vector<std::string> args = c.args;
        args.push_back("--fresh");
        g.start(args);
        // Asked only after start(), because the notes set the arguments against what the game made
        // of them. The added --fresh is among the arguments too and must bring no note of its own.
        EXPECT_EQ(koren::option_notes(args, g), c.notes) << ::testing::PrintToString(c.args);
    }
}

class CommandLine : public GameRun {};

TEST_F(CommandLine, HelpListsEveryOptionAndExits) {
    auto r = koren_test::run(game({"--help", "--fresh"}), env(), root.path());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    std::set<std::string> listed;
    std::istringstream in(r.out);
    // An option line is indented by two spaces, and its name runs to the next space: in "  --fresh
    // text" that space is at 9, so 9 - 2 = 7 characters give "--fresh". Comparing sets catches an
    // option missing from the help as well as one missing from the table.
    for (std::string l; std::getline(in, l);)
        if (l.rfind("  --", 0) == 0) listed.insert(l.substr(2, l.find(' ', 2) - 2));
    std::set<std::string> table;
    for (const auto& row : koren::GAME_OPTIONS) table.insert(row.form);
    EXPECT_EQ(listed, table) << r.out;
    // The README's options are all among them.
    const std::string readme = koren_test::Process::slurp(fs::path(KOREN_SRC_DIR) / "README.md");
    const auto from = readme.find("Extra arguments of `play.sh` go to the game");
    ASSERT_NE(from, std::string::npos);
    const std::string para = readme.substr(from, readme.find("\n\n", from) - from);
    // The capture stops after "=", so `--save=name` yields "--save=". It is tried with an "x" as
    // its value and then bare, since a flag such as "--fresh" matches only bare.
    std::regex opt("`(--[a-z-]+=?)");
    int seen = 0;
    for (std::sregex_iterator it(para.begin(), para.end(), opt), end; it != end; ++it, ++seen)
        EXPECT_TRUE(koren::option_known((*it)[1].str() + "x") || koren::option_known((*it)[1].str()))
            << (*it)[1].str() << " is in the README but not in the table";
    // Without a minimum the loop would pass on a paragraph in which the pattern found nothing.
    EXPECT_GE(seen, 10);
    EXPECT_TRUE(fs::is_empty(user)) << "--help touches no save";
}

TEST_F(CommandLine, VersionNamesTheBuild) {
    auto r = koren_test::run(game({"--version"}), env(), root.path());
    EXPECT_EQ(r.code, 0);
    const std::string build = koren_test::Process::slurp(fs::path(KOREN_DATA_DIR) / "build_version.txt");
    EXPECT_TRUE(std::regex_match(r.out, std::regex("Чернокорень [0-9]+\\.[0-9]+, build [0-9]{8}-[0-9]{4}\n"))) << r.out;
    // Thirteen characters are the eight digits, the dash and the four digits, leaving out whatever
    // follows them in the file, such as a newline.
    EXPECT_NE(r.out.find(build.substr(0, 13)), std::string::npos) << r.out;
}

TEST_F(CommandLine, AnUnknownOptionIsNamedAndTheGameStartsAnyway) {
    koren_test::Process p(game({"--bogus=1", "--fresh", "--save=test_run", "--speed=5"}), env(), root.path());
    ASSERT_TRUE(wait_first_save(save())) << koren_test::Process::slurp(root / "run.err");
    // Sent only once the first save is on disk, when the frame loop is running. Code 0 then means
    // the game closed by itself: death by the signal would give code 15.
    p.signal(SIGTERM);
    auto r = p.wait(60);
    EXPECT_EQ(r.code, 0) << r.err;
    int named = 0;
    std::istringstream in(r.err);
    for (std::string l; std::getline(in, l);) named += l.find("--bogus=1") != std::string::npos;
    EXPECT_EQ(named, 1) << r.err;
    EXPECT_NE(r.err.find("chernokoren: unknown option --bogus=1"), std::string::npos) << r.err;
}

TEST_F(CommandLine, ARefusedSaveNameAndAStrangeSpeedAreToldAndKept) {
    koren_test::Process p(game({"--fresh", "--save=../escape", "--speed=5x"}), env(), root.path());
    // The refused name plays the default save, inside the user folder.
    ASSERT_TRUE(wait_first_save(user / "koren.json")) << koren_test::Process::slurp(root / "run.err");
    p.signal(SIGTERM);
    auto r = p.wait(60);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("«../escape» is refused (a plain file name only): using «koren» instead"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--speed=5x is no plain number: read as 5"), std::string::npos) << r.err;
    // From the user folder, "../escape" would land here, one level up.
    EXPECT_FALSE(fs::exists(root / "escape.json"));
}

TEST_F(CommandLine, WithoutADisplayTheGameSaysSoAndEnds) {
    auto e = env(false);
    // env(false) merely leaves this variable unset in the changes, and the child would still
    // inherit the caller's value; nullopt takes it out.
    e["SDL_VIDEODRIVER"] = std::nullopt;
    e["DISPLAY"] = std::nullopt;
    e["WAYLAND_DISPLAY"] = std::nullopt;
    auto r = koren_test::run(game({"--save=test_run"}), e, root.path(), "run", 60);
    // Checked apart from the code, because a hung game killed at the deadline also ends with a
    // nonzero one, 9.
    EXPECT_FALSE(r.timed_out);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("chernokoren: no display"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(save())) << "nothing is played, nothing is saved";

    // Chosen by the caller, the same headless driver is the caller's business.
    koren_test::Process p(game({"--fresh", "--save=test_run", "--speed=5"}), env(), root.path(), "chosen");
    EXPECT_TRUE(wait_first_save(save())) << koren_test::Process::slurp(root / "chosen.err");
    p.signal(SIGTERM);
    EXPECT_EQ(p.wait(60).code, 0);
}

TEST_F(CommandLine, ADataFolderMissingAFileIsRefusedByName) {
    const fs::path data = KOREN_DATA_DIR;
    // A folder of links to the real data, but for one file.
    auto partial = [&](const std::string& left_out) {
        // The name is hashed because its slashes would otherwise make nested folders.
        const fs::path d = root / ("data_" + std::to_string(std::hash<std::string>{}(left_out)));
        // The walk gives a subfolder before its contents, so it exists by the time links are made
        // inside it.
        for (auto& e : fs::recursive_directory_iterator(data)) {
            const fs::path rel = fs::relative(e.path(), data);
            if (e.is_directory()) fs::create_directories(d / rel);
            else if (rel != left_out) fs::create_symlink(e.path(), d / rel);
        }
        return d;
    };
    struct Case { std::string folder; std::string said; };
    fs::create_directories(root / "empty");
    const Case cases[] = {
        {(root / "empty").string(), "is incomplete: manifest.txt is missing"},
        {(root / "nowhere").string(), "no data folder"},
        {partial("art/thicket/thicket.json").string(), "is incomplete: art/thicket/thicket.json is missing"},
        {partial("fonts/interface.png").string(), "is incomplete: fonts/interface.png is missing"},
        {partial("shaders/dusk.frag").string(), "is incomplete: shaders/dusk.frag is missing"},
    };
    for (const Case& c : cases) {
        // A game that accepted the folder would run on until killed at 60 seconds, and its code 9
        // would fail the check for 1.
        auto r = koren_test::run(game({"--data=" + c.folder, "--save=test_run"}), env(), root.path(), "data", 60);
        EXPECT_EQ(r.code, 1) << c.folder;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(save()));
    }
}
