// game_fixture.h — the built game started as a player starts it: its own
// process, a home and user folder of the test's own (never the player's),
// headless unless a case says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "process.h"
#include "temp_dir.h"

namespace release_test {

namespace fs = std::filesystem;
using nlohmann::json;

inline const std::string GAME = std::string(KOREN_BIN_DIR) + "/chernokoren";
inline const std::string SIM = std::string(KOREN_BIN_DIR) + "/koren-sim";

class GameRun : public ::testing::Test {
protected:
    koren_test::TempDir root{"release"};
    fs::path home = root / "home";
    fs::path user = root / "user";

    void SetUp() override {
        fs::create_directories(home);
        fs::create_directories(user);
    }

    // Headless on purpose, as tests and servers run it; nothing reaches the
    // player's folders even if an option were forgotten.
    koren_test::EnvChanges env(bool headless = true) const {
        koren_test::EnvChanges e{{"HOME", home.string()},
                                 {"XDG_DATA_HOME", (home / ".local/share").string()},
                                 {"XDG_CONFIG_HOME", (home / ".config").string()},
                                 {"SDL_AUDIODRIVER", "dummy"}};
        if (headless) e["SDL_VIDEODRIVER"] = "offscreen";
        return e;
    }
    std::vector<std::string> game(std::vector<std::string> args, const std::string& exe = GAME) const {
        args.insert(args.begin(), "--user-dir=" + user.string());
        args.insert(args.begin(), exe);
        return args;
    }
    fs::path save(const std::string& name = "test_run") const { return user / (name + ".json"); }
    static json read_json(const fs::path& p) {
        return json::parse(koren_test::Process::slurp(p), nullptr, false);
    }
    // The game is in its frame loop once its first autosave is on disk
    // (at ten seconds of game time: two at --speed=5).
    static bool wait_first_save(const fs::path& p, double seconds = 120) {
        return koren_test::eventually(
            [&] {
                json j = read_json(p);
                return !j.is_discarded() && j.is_object() && j.value("now", 0.0) >= 10.0;
            },
            seconds);
    }
    static int lines(const std::string& s) {
        int n = 0;
        for (char c : s) n += c == '\n';
        return n;
    }
};

}  // namespace release_test
