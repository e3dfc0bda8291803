// The bot plays a whole game, through many winters to the final tree, with
// the model's invariants checked after every step (the console stops with
// the step, the field and its value when one breaks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

TEST(Soak, BotPlaysAWholeGameWithTheInvariantsHeld) {
    // A folder of this run's own: several builds may test on one machine at once.
    koren_test::TempDir tmp("soak");
    const fs::path dir = tmp.path();
    std::string cmd = std::string(KOREN_BIN_DIR) + "/koren-sim --user-dir=" + dir.string() +
                      " --fresh --unix=1800000000 --tz=180 --seed=1 --bot 30 --report " + (dir / "r.csv").string() +
                      " --chart " + (dir / "c.svg").string() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    ASSERT_EQ(status, 0) << out;

    auto summary = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << out;
    EXPECT_TRUE(summary["firsts"].contains("final_tree")) << summary.dump(2);
    EXPECT_GE(summary["years"].get<int>(), 3) << "several winters";
    for (const char* k : {"zone_1", "zone_2", "giant_24", "giant_59", "giant_98", "first_winter"})
        EXPECT_TRUE(summary["firsts"].contains(k)) << k;

    // One report row per game minute, and a chart.
    std::ifstream csv(dir / "r.csv");
    int rows = 0;
    for (std::string l; std::getline(csv, l);) ++rows;
    EXPECT_GE(rows, 30 * 60);
    EXPECT_GT(fs::file_size(dir / "c.svg"), 1000u);
}
