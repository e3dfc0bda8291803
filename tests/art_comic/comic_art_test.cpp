// comic_art_test.cpp — checks the story pictures against the stories the
// game tells. The art tool cannot link the model, so this test does: the
// scene table (tools/art/comic_scenes.h) must hold exactly one row per
// picture the comics show — c1…c6 of the intro, "bc_" + every beauty, one
// "d_ID_K" per line of every curiosity's tale and one "KEY_K" per line of
// every chapter tale — and after the build every one of them must be in the
// data folder at the panel's size, no two alike. The title picture and the
// studio's mark are checked for what the shell relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/art/comic_scenes.h"
#include "core/game.h"
#include "core/tables/content.h"
#include "core/tables/daily.h"
#include "core/tables/forest.h"
#include "core/tables/quests.h"
#include "shell/story_content.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

const std::string DATA = KOREN_DATA_DIR;
constexpr int PW = 220, PH = 147;

struct Img {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA
    bool ok() const { return w > 0; }
    uint32_t rgba(int x, int y) const {
        const unsigned char* p = &px[(size_t(y) * w + x) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

Img load(const std::string& rel) {
    Img im;
    int n = 0;
    unsigned char* d = stbi_load((DATA + "/" + rel).c_str(), &im.w, &im.h, &n, 4);
    if (!d) return {};
    im.px.assign(d, d + size_t(im.w) * im.h * 4);
    stbi_image_free(d);
    return im;
}

// Every picture the game's comics and stories ask for.
std::set<std::string> pictures_the_game_shows() {
    std::set<std::string> s;
    for (auto& p : koren::INTRO) s.insert(p.pic);
    for (auto& b : koren::BEAUTIES) s.insert(std::string("bc_") + b.id);
    for (auto& [id, lines] : koren::DIKOVINY_STORY)
        for (size_t k = 1; k <= lines.size(); ++k) s.insert("d_" + id + "_" + std::to_string(k));
    for (auto& [key, lines] : koren::ARC_STORY)
        for (size_t k = 1; k <= lines.size(); ++k) s.insert(key + "_" + std::to_string(k));
    return s;
}

std::set<std::string> scene_names() {
    std::set<std::string> s;
    for (auto& r : art::comic::SCENES) s.insert(r.name);
    return s;
}

// The story a picture belongs to: "d_skatert_3" → "d_skatert", "c2" → "intro".
std::string story_of(const std::string& name) {
    if (name.rfind("bc_", 0) == 0) return name;
    if (name.size() == 2 && name[0] == 'c') return "intro";
    return name.substr(0, name.rfind('_'));
}

}  // namespace

TEST(ComicTable, ListsEveryStoryWithItsLength) {
    // The build's own list of stories (it fails when one has no picture)
    // must be the model's tales, line for line.
    std::map<std::string, size_t> want;
    for (auto& [id, lines] : koren::DIKOVINY_STORY) want["d_" + id] = lines.size();
    for (auto& [key, lines] : koren::ARC_STORY) want[key] = lines.size();
    std::map<std::string, size_t> have;
    for (auto& s : art::comic::STORIES) {
        EXPECT_TRUE(have.emplace(s.prefix, size_t(s.lines)).second) << "story listed twice: " << s.prefix;
    }
    EXPECT_EQ(have, want);
    // Every curiosity of the table has its tale, every chapter both of its.
    for (auto& d : koren::DIKOVINY) EXPECT_TRUE(have.count(std::string("d_") + d.id)) << d.id;
    for (int c = 0; c < koren::ARCS_N; ++c)
        for (bool closing : {false, true}) EXPECT_TRUE(have.count(koren::arc_key(c, closing))) << c << closing;
    std::vector<std::string> ids(std::begin(art::comic::BEAUTY_IDS), std::end(art::comic::BEAUTY_IDS)), model;
    for (auto& b : koren::BEAUTIES) model.push_back(b.id);
    EXPECT_EQ(ids, model);
}

TEST(ComicTable, HasExactlyOneRowPerPicture) {
    std::set<std::string> seen;
    for (auto& r : art::comic::SCENES) EXPECT_TRUE(seen.insert(r.name).second) << "two rows for " << r.name;
    std::set<std::string> want = pictures_the_game_shows(), have = scene_names();
    for (auto& n : want) EXPECT_TRUE(have.count(n)) << "no scene for " << n;
    for (auto& n : have) EXPECT_TRUE(want.count(n)) << "a scene nobody shows: " << n;
}

TEST(ComicTable, NoStoryRepeatsAComposition) {
    // A storyteller varies the shot: within one story no two panels share
    // both the setting and the framing.
    std::map<std::string, std::set<std::string>> shots;
    for (auto& r : art::comic::SCENES) {
        std::string story = story_of(r.name), shot = std::string(r.set) + "/" + r.frame;
        EXPECT_TRUE(shots[story].insert(shot).second) << r.name << " repeats " << shot << " in " << story;
        std::string f = r.frame;
        EXPECT_TRUE(f == "wide" || f == "medium" || f == "close") << r.name << ": " << f;
    }
}

TEST(ComicTable, IntroPanelsNameTheirSpeaker) {
    // The generator puts the marked speaker's head under the bubble's tail;
    // a panel without a mark would have nobody to check.
    for (auto& r : art::comic::SCENES) {
        std::string n = r.name;
        if (story_of(n) != "intro") continue;
        int marks = 0;
        std::istringstream in(r.cast);
        std::string tok;
        while (in >> tok) marks += tok.find('!') != std::string::npos;
        EXPECT_EQ(marks, 1) << n;
    }
}

TEST(ComicArt, EveryPictureIsInTheDataFolderAtPanelSize) {
    for (auto& n : pictures_the_game_shows()) {
        Img im = load("art/comic/" + n + ".png");
        ASSERT_TRUE(im.ok()) << "missing art/comic/" << n << ".png";
        EXPECT_EQ(im.w, PW) << n;
        EXPECT_EQ(im.h, PH) << n;
        // A panel is a whole picture: no hole shows the paper through it.
        int holes = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) holes += (im.rgba(x, y) & 0xff) != 0xff;
        EXPECT_EQ(holes, 0) << n;
    }
}

TEST(ComicArt, NoTwoPanelsAreAlike) {
    // Not only never the same file: two panels must differ in at least a
    // quarter of their pixels, so no scene is a copy with a prop moved.
    std::vector<std::pair<std::string, Img>> all;
    for (auto& n : pictures_the_game_shows()) {
        Img im = load("art/comic/" + n + ".png");
        ASSERT_TRUE(im.ok() && im.w == PW && im.h == PH) << n;
        all.emplace_back(n, std::move(im));
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Img &a = all[i].second, &b = all[j].second;
            int diff = 0;
            for (size_t k = 0; k < a.px.size(); k += 4)
                diff += a.px[k] != b.px[k] || a.px[k + 1] != b.px[k + 1] || a.px[k + 2] != b.px[k + 2];
            EXPECT_GT(diff, PW * PH / 4) << all[i].first << " and " << all[j].first << " are nearly the same picture";
        }
}

TEST(ComicArt, TitlePictureFillsTheScreenAndLeavesRoomForTheName) {
    Img im = load("art/title_bg.png");
    ASSERT_TRUE(im.ok());
    // 720 × 1280 at 3 screen px per art px (the shell scales it to cover).
    EXPECT_EQ(im.w, 240);
    EXPECT_EQ(im.h, 427);
    // The top fifth is open sky: no figure or tree (everything solid is
    // ringed in the outline colour) where the game writes its name.
    int outline = 0, holes = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            holes += (im.rgba(x, y) & 0xff) != 0xff;
            if (y < im.h / 5) outline += im.rgba(x, y) == 0x1b1416ff;
        }
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(outline, 0);
}

TEST(ComicArt, StudioMarkSitsOnTheSplashFillAndStaysSharp) {
    Img im = load("art/studio_logo.png");
    ASSERT_TRUE(im.ok());
    EXPECT_EQ(im.w, 627);
    EXPECT_EQ(im.h, 627);
    // Its background is the splash's own fill, so the box does not show.
    for (auto [x, y] : {std::pair{0, 0}, {626, 0}, {0, 626}, {626, 626}}) EXPECT_EQ(im.rgba(x, y), 0x191e35ffu) << x << "," << y;
    // Drawn at three image pixels per art pixel: the splash's smooth
    // filtering at 1:1 cannot blur what is already whole blocks.
    int broken = 0, ink = 0;
    for (int y = 0; y < im.h; y += 3)
        for (int x = 0; x < im.w; x += 3) {
            uint32_t c = im.rgba(x, y);
            ink += c != 0x191e35ffu;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) broken += im.rgba(x + i, y + j) != c;
        }
    EXPECT_EQ(broken, 0);
    EXPECT_GT(ink, 209 * 209 / 5) << "the mark is more than a dot";
}
