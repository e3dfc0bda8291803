// No screen, dialog or service draws from the model's generator: the model's
// random stream is for its rules, and a screen's draws would make it depend
// on how many frames were drawn (see field_pace_test.cpp). Screens draw from
// their own `view_rng`. The sources are read as they are in the repository,
// so a new screen that reaches for the model's generator fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "screens/screen.h"

namespace fs = std::filesystem;

namespace {

TEST(ViewRng, NoScreenDrawsFromTheModelsGenerator) {
    // `rng` reached through an object (g.rng, game.rng, g_->rng …), as a
    // draw or a pointer to it; a screen's own generator is `view_rng`.
    const std::regex model_rng(R"((\.|->)\s*rng\b)");
    int files = 0;
    for (const char* dir : {"src/screens", "src/shell", "src/services", "src/ui"}) {
        const fs::path root = fs::path(KOREN_SRC_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& e : fs::directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const auto code = line.substr(0, line.find("//"));
                // The one place that reads it: a copy, to seed the screens' own.
                if (code.find("Rng copy = game.rng;") != std::string::npos) continue;
                EXPECT_FALSE(std::regex_search(code, model_rng)) << e.path().string() << ":" << n << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 10);
}

// The screens' generator starts from the model's without moving it, and two
// screens of one game draw alike (so screenshots stay reproducible).
TEST(ViewRng, SeedingLeavesTheModelsStreamWhereItWas) {
    koren::Game g;
    g.rng.seed_with(99);
    const koren::Rng before = g.rng;
    koren::Rng a = koren::view_seed(g), b = koren::view_seed(g);
    koren::Rng now = g.rng, then = before;
    EXPECT_EQ(now.next_u64(), then.next_u64()) << "the model's generator did not move";
    EXPECT_EQ(a.next_u64(), b.next_u64());
    koren::Rng model = before, view = koren::view_seed(g);
    EXPECT_NE(view.next_u64(), model.next_u64()) << "the screens' numbers are not the model's";
}

}  // namespace
