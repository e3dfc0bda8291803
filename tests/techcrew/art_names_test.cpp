// The pictures the skill-tree and crew screens name are all drawn by the
// art pipeline, and the pipeline refuses to finish when a named picture is
// missing, so the build stops instead of the game showing an empty box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tables/skills.h"
#include "platform/files.h"
#include "screens/crew_view.h"
#include "screens/thicket_art.h"
#include "techcrew_fixture.h"

namespace {

namespace fs = std::filesystem;

// The names come from three places: the list written here, the icon column of koren::TECH and the
// portraits of CrewView. New rows in those two tables are checked without touching the test, but
// an icon used elsewhere has to be added to the list by hand.
TEST(TechCrewArt, EveryPictureTheScreensNameIsInTheDataFolder) {
    techcrew_test::data_only();
    std::vector<std::string> icons{"drevo", "smekalka", "galka", "druzhina", "brevno", "derevo", "kopeyka", "zamok",
                                   "plus"};
    for (const auto& row : koren::TECH) icons.push_back(row.icon);
    for (const auto& n : icons) EXPECT_TRUE(plat::data_exists("art/ui/" + n + ".png")) << n;
    for (const char* f : {"panel", "card", "slot", "buy", "buy_hover", "buy_press", "gold", "gold_hover",
                          "gold_press", "tab_on", "off", "bar", "bar_gold"})
        EXPECT_TRUE(plat::data_exists(std::string("art/ui/frame_") + f + ".png")) << f;
    koren::ThicketArt art;
    ASSERT_TRUE(art.load());
    for (const auto& p : koren::CrewView::PORTRAITS) {
        const koren::ArtEntry& e = art.at(p.anim);
        // Asserted before the loop, because an entry without frames would pass it with nothing
        // checked.
        ASSERT_TRUE(e.ok() && e.animated()) << p.anim;
        for (const auto& f : e.frames) EXPECT_TRUE(plat::data_exists(f)) << f;
    }
}

TEST(TechCrewArt, PortraitsFitTheirSlotSharpAndTheHaulerShowsHisRightPart) {
    techcrew_test::data_only();
    koren::ThicketArt art;
    ASSERT_TRUE(art.load());
    for (const auto& p : koren::CrewView::PORTRAITS) {
        // The same picture twice: with share 1.0 as the yardstick, and with the share the card
        // really shows.
        koren::CrewView::Portrait whole(art, p.anim, 1.0), cut(art, p.anim, p.show);
        ASSERT_GT(whole.src.w, 0) << p.anim;
        EXPECT_TRUE(cut.sharp) << p.anim;
        // A whole-number zoom draws all source pixels the same size.
        EXPECT_EQ(cut.zoom, std::floor(cut.zoom)) << p.anim;
        EXPECT_LE(cut.zoom, 3) << p.anim;
        EXPECT_LE(cut.src.w * cut.zoom, koren::CrewView::PORTRAIT_IN) << p.anim;
        EXPECT_LE(cut.src.h * cut.zoom, koren::CrewView::PORTRAIT_IN) << p.anim;
        // The share is counted from the right edge.
        EXPECT_FLOAT_EQ(cut.src.right(), whole.src.right()) << p.anim;
        // The cut is rounded to whole source pixels and taken off the left. A picture 40 wide with
        // a share of 0.6 loses round(40 × 0.4) = 16 and keeps 24.
        EXPECT_FLOAT_EQ(cut.src.w, whole.src.w - std::round(whole.src.w * float(1 - p.show))) << p.anim;
    }
}

// A run that could not start keeps status -1 and empty output. The status alone would then pass
// for a refusal, so the test for a missing icon also looks for the icon's name in the output.
struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun art_tool(const fs::path& src, const fs::path& out) {
    // The error stream is joined to the output, so that the tool's complaint reaches the pipe and
    // can be searched.
    const std::string cmd = std::string(KOREN_BIN_DIR) + "/koren-art --src " + src.string() + " --out " +
                            out.string() + " --only ui_icons 2>&1";
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // This is a wait status and not the bare exit code, so compare it with zero only.
    r.status = pclose(p);
    return r;
}

TEST(TechCrewArt, TheArtPipelineStopsWhenANamedIconIsNotDrawn) {
    // The process id keeps runs side by side out of each other's folders, and the removal below
    // clears what a broken run left under the same id.
    const fs::path dir = fs::temp_directory_path() / ("koren_techcrew_art_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    fs::copy(fs::path(KOREN_SRC_DIR) / "art-src" / "ui", dir / "src" / "ui", fs::copy_options::recursive);

    // The control run: the untouched copy has to succeed, so that the later failure can be laid to
    // the removed source. Each run writes to its own folder, which keeps the first run's plus.png
    // from standing in for the missing one.
    ToolRun whole = art_tool(dir / "src", dir / "out_whole");
    EXPECT_EQ(whole.status, 0) << whole.out;
    EXPECT_TRUE(fs::exists(dir / "out_whole" / "art" / "ui" / "plus.png"));

    // The day page's "plus" taken out of its source.
    fs::remove(dir / "src" / "ui" / "icons" / "daily.txt");
    ToolRun missing = art_tool(dir / "src", dir / "out_missing");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find("plus"), std::string::npos) << missing.out;

    fs::remove_all(dir);
}

}  // namespace
