// The console never touches the player's saves unless told to: started
// without --user-dir against a home of the test's own that holds a player's
// save, it works in a throw-away folder, says so, removes it on the way out
// — also when it is interrupted — and leaves the player's folder as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using koren_test::TempDir;

namespace {

// Every file under `dir` with its content.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = koren_test::Process::slurp(e.path());
    return out;
}

struct FakeHome {
    TempDir root{"sim_home"};
    fs::path home = root / "home";
    fs::path data = root / "xdg";
    fs::path tmp = root / "tmp";
    // Where the game keeps the player's saves under either variable.
    fs::path saves_xdg = data / "chernokoren" / "chernokoren";
    fs::path saves_home = home / ".local" / "share" / "chernokoren" / "chernokoren";

    FakeHome() {
        for (const fs::path& d : {home, data, tmp, saves_xdg, saves_home}) fs::create_directories(d);
        for (const fs::path& d : {saves_xdg, saves_home}) {
            std::ofstream(d / "koren.json") << R"({"player":"a save of weeks"})";
            std::ofstream(d / "koren.json.bak") << R"({"player":"its backup"})";
        }
    }
    koren_test::EnvChanges env() const {
        return {{"HOME", home.string()}, {"XDG_DATA_HOME", data.string()}, {"TMPDIR", tmp.string()}};
    }
};

const std::string SIM = std::string(KOREN_BIN_DIR) + "/koren-sim";

}  // namespace

struct SimHomeCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // request lines; empty: none
};

class SimHome : public ::testing::TestWithParam<SimHomeCase> {};

TEST_P(SimHome, ThePlayersSavesStayAsTheyWere) {
    const SimHomeCase& c = GetParam();
    FakeHome h;
    const auto before = snapshot(h.root.path() / "home");
    const auto before_xdg = snapshot(h.data);
    std::string in;
    if (!c.input.empty()) {
        in = (h.root / "in.txt").string();
        std::ofstream(in) << c.input;
    }
    std::vector<std::string> argv{SIM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = koren_test::run(argv, h.env(), h.root.path(), "sim", 300, in);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("throw-away folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("removed on exit"), std::string::npos) << r.err;
    EXPECT_EQ(snapshot(h.root.path() / "home"), before);
    EXPECT_EQ(snapshot(h.data), before_xdg);
    // The throw-away folder itself is gone.
    EXPECT_TRUE(fs::is_empty(h.tmp)) << fs::directory_iterator(h.tmp)->path();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SimHome,
    ::testing::Values(
        SimHomeCase{"BotPlaysAFreshGame", {"--fresh", "--seed=1", "--unix=1800000000", "--bot", "0.05"}, ""},
        SimHomeCase{"BotPlaysTheLoadedGame", {"--seed=1", "--unix=1800000000", "--bot", "0.02"}, ""},
        SimHomeCase{"RequestsSaveAndLoad",
                    {"--unix=1800000000"},
                    "{\"op\":\"set\",\"name\":\"logs\",\"value\":5}\n{\"op\":\"save\"}\n{\"op\":\"load\"}\n"
                    "{\"op\":\"close\"}\n"},
        SimHomeCase{"ANamedSave", {"--save=koren", "--unix=1800000000"}, "{\"op\":\"save\"}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimHomeSignal, AnInterruptedRunTidiesItsFolder) {
    FakeHome h;
    const auto before = snapshot(h.root.path() / "home");
    // A console waiting for requests that never come, interrupted as Ctrl-C would.
    const std::string fifo = (h.root / "in.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer end stays open, so the console blocks on its next line.
    koren_test::Process writer({"/bin/sh", "-c", "exec 3>" + fifo + "; echo '{\"op\":\"save\"}' >&3; sleep 60"},
                               h.env(), h.root.path(), "writer");
    (void)writer;
    // The console reads the fifo as its standard input.
    koren_test::Process sim({SIM, "--unix=1800000000"}, h.env(), h.root.path(), "sim2", fifo);
    ASSERT_TRUE(koren_test::eventually([&] { return !fs::is_empty(h.tmp); }, 60));
    ASSERT_TRUE(koren_test::eventually(
        [&] {
            for (auto& e : fs::directory_iterator(h.tmp))
                if (fs::exists(e.path() / "koren.json")) return true;
            return false;
        },
        60));
    sim.signal(SIGINT);
    auto r = sim.wait(60);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_FALSE(r.signalled);
    EXPECT_EQ(r.code, 128 + SIGINT) << r.err;
    EXPECT_TRUE(fs::is_empty(h.tmp));
    EXPECT_EQ(snapshot(h.root.path() / "home"), before);
}
