// Drives the real koren-sim program through its protocol, the way a tester
// or a script would: requests on standard input, one answer per line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Each test hands its request lines to the fixture's run, which starts the console as a separate
// process, feeds it the lines from a file and collects what it printed into a Session. The answers
// are parsed in output order, so answer i belongs to request i as long as the console prints one
// line per request; the tests check the answer count before they index. The raw text is kept for
// failure messages, and the status stays -1 when the process could not be started. State carries
// over between the requests of one run, so their order within a list matters.
struct Session {
    std::vector<json> answers;
    std::string raw;
    int status = -1;
};

class Console : public ::testing::Test {
protected:
    // Clearing the folder before creating it keeps a save left by an earlier, broken-off run from
    // leaking into this one.
    void SetUp() override {
        dir_ = koren_test::unique_dir("sim");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The given extra replaces the default instead of adding to it, so a caller that still wants a
    // new game must repeat --fresh. The fixed clock, time zone and seed make runs repeatable.
    Session run(const std::vector<std::string>& lines, const std::string& extra = "--fresh") {
        fs::path in = dir_ / "in.txt";
        {
            // The inner block closes the stream, and so flushes it, before the shell opens the
            // same file as input.
            std::ofstream f(in);
            for (auto& l : lines) f << l << '\n';
        }
        // Standard error is merged into the answers, so a stray warning adds a line and upsets the
        // expected count.
        std::string cmd = std::string(KOREN_BIN_DIR) + "/koren-sim --user-dir=" + dir_.string() +
                          " --unix=1800000000 --tz=180 --seed=7 " + extra + " < " + in.string() + " 2>&1";
        Session r;
        // The output is read to its end before pclose, which waits for the process; waiting first
        // could hang once the pipe is full.
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[1 << 16];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.raw.append(buf, n);
        r.status = pclose(p);
        std::istringstream s(r.raw);
        for (std::string l; std::getline(s, l);) {
            // With exceptions off, a line that is not JSON becomes a discarded value. It is still
            // stored, so later answers keep their places.
            auto j = json::parse(l, nullptr, false);
            r.answers.push_back(j);
        }
        return r;
    }
    fs::path dir_;
};

TEST_F(Console, AnswersEveryLineAndGoesOnAfterErrors) {
    Session r = run({
        R"({"op":"get","name":"now"})",
        R"({"op":"step","dt":1,"n":3})",
        R"({"op":"get","name":"now"})",
        "this is not json",
        R"({"op":"launch"})",
        R"({"op":"get","name":"no_such_field"})",
        R"({"op":"call","name":"no_such_op"})",
        R"({"op":"call","name":"pl","args":[5]})",
        R"({"op":"call","name":"fd","args":["a","b"]})",
        R"({"op":"set","name":"HELPERS","value":1})",
        R"({"op":"call","name":"pl","args":[5,"бревно","бревна","брёвен"]})",
        R"({"op":"call","name":"fmt","args":[1234567]})",
        R"([1,2,3])",
        R"({"op":"get","name":"glory_m0"})",
    });
    // Status 0 also shows that refused requests do not make the console exit with an error.
    ASSERT_EQ(r.status, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 14u) << r.raw;
    // The whole object is compared, so an additional key in the answer would fail here.
    EXPECT_EQ(r.answers[0], json({{"ok", true}, {"value", 0.0}}));
    EXPECT_EQ(r.answers[1]["ok"], true);
    // Three steps of one second each: 0 + 3 × 1 = 3.
    EXPECT_DOUBLE_EQ(r.answers[2]["value"].get<double>(), 3.0);
    // The refused requests by index: 3 is not JSON, 4 an unknown op, 5 and 6 unknown names, 7 and
    // 8 unsuitable arguments, 9 a write to a table, 12 an array instead of an object.
    for (int i : {3, 4, 5, 6, 7, 8, 9, 12}) {
        EXPECT_EQ(r.answers[i]["ok"], false) << i << ": " << r.answers[i];
        EXPECT_TRUE(r.answers[i]["error"].is_string());
    }
    // Five takes the third of the forms passed in, and 1234567 is cut to two decimals of a million
    // with a decimal comma.
    EXPECT_EQ(r.answers[10]["value"], "брёвен");
    EXPECT_EQ(r.answers[11]["value"], "1,23 млн");
    EXPECT_NEAR(r.answers[13]["value"].get<double>(), 623.18, 0.01);
}

TEST_F(Console, ShapesOfRecordsPointsAndTables) {
    Session r = run({
        R"({"op":"get","name":"objs"})",
        R"({"op":"get","name":"ilya_pos"})",
        R"({"op":"get","name":"HELPERS"})",
        R"({"op":"call","name":"dusk_tint","args":[1.0]})",
        R"({"op":"set","name":"k","value":[1,0,0,0,0,0,0,0,0]})",
        R"({"op":"get","name":"k"})",
        R"({"op":"get","name":"beauties"})",
    });
    ASSERT_EQ(r.answers.size(), 7u) << r.raw;
    const json& objs = r.answers[0]["value"];
    // This must stop the test on failure, because the lines below index the first record.
    ASSERT_EQ(objs.size(), 140u);
    EXPECT_TRUE(objs[0].contains("kind"));
    EXPECT_TRUE(objs[0]["p"].is_array());
    EXPECT_EQ(objs[0]["p"].size(), 2u);
    EXPECT_FALSE(objs[0].contains("beauty")) << "optional keys appear only when present";
    EXPECT_EQ(r.answers[1]["value"].size(), 2u);
    EXPECT_EQ(r.answers[2]["value"].size(), 9u);
    EXPECT_EQ(r.answers[2]["value"][0]["name"], "Дятлы");
    EXPECT_EQ(r.answers[3]["value"].size(), 4u);
    EXPECT_EQ(r.answers[5]["value"][0], 1);
    EXPECT_TRUE(r.answers[6]["value"].is_object());
}

TEST_F(Console, TheModelsTablesAndConstantsAreReachable) {
    const std::vector<std::string> names = {
        "HELPERS", "BUILD_ORDER", "BUILDINGS", "STAGES", "RES", "ITEMS", "SHOP", "CHEST_W", "TECH",
        "ARCS", "DIKOVINY", "DIKOVINY_STORY", "ARC_STORY", "BEAUTIES", "ZONE_HP", "PLOT_NAMES",
        "MILESTONES", "NIGHT", "WALL_N", "OFFLINE_CAP_S", "DAILY", "ADS", "BIRD_GIFTS", "WHO",
        "CHRON_PRIO", "HIRE_ONE", "glory_m0"};
    std::vector<std::string> lines;
    // Building the request through the JSON library leaves the quoting to it, and one request per
    // name lets answers and names share an index.
    for (auto& n : names) lines.push_back(json{{"op", "get"}, {"name", n}}.dump());
    Session r = run(lines);
    ASSERT_EQ(r.answers.size(), names.size()) << r.raw;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(r.answers[i]["ok"], true) << names[i] << ": " << r.answers[i];
        EXPECT_FALSE(r.answers[i]["value"].is_null()) << names[i];
    }
}

TEST_F(Console, SignalsAreRecordedInOrderAndDrained) {
    Session r = run({
        R"({"op":"set","name":"swing_target","value":0})",
        R"({"op":"call","name":"tap","args":[true]})",
        R"({"op":"signals"})",
        R"({"op":"signals"})",
    });
    ASSERT_EQ(r.answers.size(), 4u) << r.raw;
    const json& sig = r.answers[2]["value"];
    ASSERT_FALSE(sig.empty());
    EXPECT_EQ(sig[0]["name"], "hit");
    EXPECT_EQ(sig[0]["args"][1], true);
    // The first request for signals empties the queue, so the second, with nothing done in
    // between, gets an empty list.
    EXPECT_TRUE(r.answers[3]["value"].empty());
}

TEST_F(Console, PauseAndResumeAcrossAnHourReportsOfflineProgress) {
    Session r = run({
        R"({"op":"pause"})",
        R"({"op":"clock","add":3600})",
        R"({"op":"resume"})",
        R"({"op":"signals"})",
        R"({"op":"get","name":"now"})",
    });
    ASSERT_EQ(r.answers.size(), 5u) << r.raw;
    // Without this flag the test would pass when the signal is absent, since the check on the
    // seconds runs only inside the loop.
    bool came_back = false;
    for (auto& s : r.answers[3]["value"])
        if (s["name"] == "came_back") {
            came_back = true;
            EXPECT_NEAR(s["args"][0]["secs"].get<double>(), 3600.0, 1e-6);
        }
    EXPECT_TRUE(came_back);
    // The model starts at 0, so the hour added to the clock during the pause puts it at 3600
    // without any real waiting.
    EXPECT_NEAR(r.answers[4]["value"].get<double>(), 3600.0, 1e-6);
}

TEST_F(Console, SaveFileLoadRoundTrip) {
    Session r = run({
        R"({"op":"set","name":"logs","value":123.5})",
        R"({"op":"save"})",
        R"({"op":"file"})",
        R"({"op":"set","name":"logs","value":0})",
        R"({"op":"load"})",
        R"({"op":"get","name":"logs"})",
    });
    ASSERT_EQ(r.answers.size(), 6u) << r.raw;
    EXPECT_DOUBLE_EQ(r.answers[2]["value"]["logs"].get<double>(), 123.5);
    EXPECT_EQ(r.answers[4]["value"], true);
    // The field was set to 0 after the save, so 123.5 can only have come back through the load.
    EXPECT_DOUBLE_EQ(r.answers[5]["value"].get<double>(), 123.5);
}

TEST_F(Console, BotPlaysAndReportsProgress) {
    Session r = run({R"({"op":"bot","secs":600})", R"({"op":"get","name":"felled_total"})"});
    ASSERT_EQ(r.answers.size(), 2u) << r.raw;
    // Checked first, as the value read below exists only in a successful answer.
    ASSERT_EQ(r.answers[0]["ok"], true) << r.answers[0];
    EXPECT_GT(r.answers[1]["value"].get<int>(), 0) << "ten minutes of play fell at least one plot";
    EXPECT_NEAR(r.answers[0]["value"]["now"].get<double>(), 600.0, 1e-6);
}

TEST_F(Console, TheBotCountsSignalsInsteadOfKeepingThem) {
    // A long game would keep every blow; the bot's run is counted by name
    // and leaves nothing queued, while signals outside it are kept as ever.
    Session r = run({
        R"({"op":"set","name":"swing_target","value":0})",
        R"({"op":"call","name":"tap","args":[true]})",
        R"({"op":"bot","secs":300})",
        R"({"op":"signals"})",
        R"({"op":"call","name":"tap","args":[true]})",
        R"({"op":"signals"})",
    });
    ASSERT_EQ(r.answers.size(), 6u) << r.raw;
    const json& counts = r.answers[2]["value"]["signals"];
    ASSERT_TRUE(counts.is_object()) << r.answers[2];
    // A name that was never counted reads as 0 and fails the comparison instead of throwing.
    EXPECT_GT(counts.value("hit", 0), 20) << counts;
    EXPECT_GT(counts.value("obj_down", 0), 0) << counts;
    const json& before = r.answers[3]["value"];
    // The tap made before the bot is still queued, while the bot's own blows are not. The message
    // is cut to 200 characters because a wrongly filled queue could be huge.
    ASSERT_EQ(before.size(), 1u) << "only the tap before the bot: " << before.dump().substr(0, 200);
    EXPECT_EQ(before[0]["name"], "hit");
    EXPECT_FALSE(r.answers[5]["value"].empty());  // recording again after it
}

TEST_F(Console, NoFsyncIsTheConsolesOptionTheGameKeepsSyncing) {
    struct Case {
        std::string extra;
        bool durable;
    };
    // Both runs share one folder, since SetUp runs once per test and not once per case.
    for (const Case& c : {Case{"--fresh", true}, Case{"--fresh --no-fsync", false}}) {
        Session r = run({R"({"op":"get","name":"save_durable"})", R"({"op":"set","name":"logs","value":7})",
                         R"({"op":"save"})", R"({"op":"set","name":"logs","value":0})", R"({"op":"load"})",
                         R"({"op":"get","name":"logs"})"},
                        c.extra);
        ASSERT_EQ(r.answers.size(), 6u) << r.raw;
        EXPECT_EQ(r.answers[0]["value"], c.durable) << c.extra;
        EXPECT_DOUBLE_EQ(r.answers[5]["value"].get<double>(), 7.0) << c.extra;  // the save is whole either way
    }
}

}  // namespace
