// Every way out that can still run code saves first: a polite kill, Ctrl-C,
// a hang-up, and the window destroyed from outside under a real X server.
// Each run is let play until its first autosave, the save is then taken
// away, and the way out must write it again.
#include <signal.h>
#include <unistd.h>

#include "game_fixture.h"

using namespace release_test;

struct SignalCase {
    const char* name;
    int sig;
};

class SignalOut : public GameRun, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalOut, SavesAndEndsCleanly) {
    koren_test::Process p(game({"--fresh", "--save=test_run", "--speed=5"}), env(), root.path());
    ASSERT_TRUE(wait_first_save(save())) << koren_test::Process::slurp(root / "run.err");
    const double seen = read_json(save()).value("now", 0.0);
    fs::remove(save());
    fs::remove(user / "test_run.json.bak");
    p.signal(GetParam().sig);
    auto r = p.wait(60);
    ASSERT_FALSE(r.timed_out);
    EXPECT_FALSE(r.signalled) << "ended by the signal itself, unsaved";
    EXPECT_EQ(r.code, 0) << r.err;
    const json j = read_json(save());
    ASSERT_TRUE(j.is_object()) << "no save written on the way out";
    EXPECT_GE(j.value("now", 0.0), seen);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalOut,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT},
                                           SignalCase{"Hangup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

struct XCase {
    const char* name;
    const char* how;  // what xdotool does to the game's window
};

class WindowLost : public GameRun, public ::testing::WithParamInterface<XCase> {};

TEST_P(WindowLost, SavesFirst) {
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/xdotool"})
        if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    // Under a private X server: the game's window, found by its class; the
    // first autosave; then the window is taken from under the game.
    const fs::path script = root / "lose_window.sh";
    std::ofstream(script) << "set -u\n"
                          << "\"$@\" & game=$!\n"
                          << "win=$(timeout 120 xdotool search --sync --class chernokoren | head -1)\n"
                          << "[ -n \"$win\" ] || { echo 'no window' >&2; kill $game; exit 3; }\n"
                          << "for i in $(seq 600); do [ -e '" << (user / "ready").string() << "' ] && break; sleep 0.1; done\n"
                          << "xdotool " << GetParam().how << " \"$win\"\n"
                          << "wait $game; echo \"game $?\"\n";
    auto e = env(false);
    e["SDL_VIDEODRIVER"] = std::nullopt;
    std::vector<std::string> argv{"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x1400x24", "/bin/sh", script.string()};
    const auto g = game({"--fresh", "--save=test_run", "--speed=5"});
    argv.insert(argv.end(), g.begin(), g.end());
    koren_test::Process p(argv, e, root.path(), "xvfb");
    ASSERT_TRUE(wait_first_save(save())) << koren_test::Process::slurp(root / "xvfb.err");
    fs::remove(save());
    fs::remove(user / "test_run.json.bak");
    std::ofstream(user / "ready") << "";
    auto r = p.wait(120);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_NE(r.out.find("game "), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(read_json(save()).is_object()) << "the lost window was not saved\n" << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    X11, WindowLost,
    ::testing::Values(
        // xkill, a window manager's force quit: the server drops the game's connection.
        XCase{"KilledClient", "windowkill"},
        // Another program destroys the window: the game's next call on it is an X error.
        XCase{"DestroyedWindow", "windowclose"}),
    [](const auto& info) { return std::string(info.param.name); });
