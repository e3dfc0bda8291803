// thicket_art_test.cpp — checks the field art koren-art wrote into the data
// folder against what the field asks of art/thicket/thicket.json: every
// object look of every zone, the resource trees, giants, stumps, piles,
// gifts, beauties and their enchanted forms have a picture of the size the
// file claims with its anchor on the picture's foot; animations keep one
// size per frame; the river tile's edges fit the tile; no picture has a
// half-transparent pixel (pixel art is never smoothed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

const std::string DATA = KOREN_DATA_DIR;

struct Img {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool ok() const { return w > 0; }
    int alpha(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[(size_t(y) * w + x) * 4 + 3] : 0; }
};

Img load(const std::string& rel) {
    Img im;
    int n = 0;
    unsigned char* d = stbi_load((DATA + "/" + rel).c_str(), &im.w, &im.h, &n, 4);
    if (!d) return Img{};
    im.px.assign(d, d + size_t(im.w) * im.h * 4);
    stbi_image_free(d);
    return im;
}

nlohmann::json thicket() {
    std::ifstream f(DATA + "/art/thicket/thicket.json");
    if (!f) return {};
    return nlohmann::json::parse(f, nullptr, false);
}

// The looks the field picks from, per kind, zone by zone.
const std::vector<std::vector<std::string>> LOOKS = {
    {"bush", "berry", "fern", "shipovnik", "buzina", "kalina", "leshina"},
    {"bush", "fern", "brushwood", "log_moss", "leshina", "kalina", "shipovnik", "mozhzhevelnik"},
    {"fern", "brushwood", "log_moss", "bush", "mozhzhevelnik", "buzina", "leshina"},
    {"birch_young", "willow", "ryabinka", "rakita", "klenok", "dubok", "yablonka"},
    {"birch_young", "willow", "osinka", "lipka", "ryabinka", "klenok"},
    {"spruce", "birch_young", "pihtochka", "dubok", "osinka"},
    {"alder", "willow", "ryabina", "cheryomuha", "yablonya", "olha_chyornaya", "topol"},
    {"birch", "aspen", "bereza_plach", "lipa", "klen", "osina_red", "ryabina", "topol"},
    {"pine", "spruce", "listvennitsa", "sosna_krivaya", "vyaz", "olha_chyornaya"},
    {"oak", "lipa_big", "vyaz_big"},
    {"birch", "oak", "klen_big", "lipa_big"},
    {"oak", "pine", "sosna_big", "el_big", "listv_big", "vyaz_big"},
};

std::vector<std::string> still_names() {
    std::vector<std::string> v = {"tree_stone", "tree_iron", "tree_gold", "tree_gems", "giant_iva", "giant_bereza",
                                  "giant_oak9", "chernokoren", "stump_s", "stump_m", "stump_l", "stump_xl",
                                  "sawdust", "log2", "pile3", "pile6", "pile10", "pile15"};
    for (auto& l : LOOKS) v.insert(v.end(), l.begin(), l.end());
    for (auto& b : koren::BEAUTIES) {
        v.push_back(std::string("bf_") + b.id);
        if (b.form && *b.form && std::string(b.form) != "none") v.push_back(b.form);
    }
    for (auto* g : koren::FOREST_GIFTS) v.push_back(std::string("gift_") + g);
    return v;
}

class ThicketArt : public ::testing::Test {
protected:
    void SetUp() override {
        j = thicket();
        ASSERT_TRUE(j.is_object()) << "no art/thicket/thicket.json in " << DATA;
    }
    nlohmann::json j;
};

TEST_F(ThicketArt, ArtPixelsAtOneTexturePixel) { EXPECT_EQ(j.value("hd", 0), 1); }

TEST_F(ThicketArt, EveryStillHasItsPictureAnchoredOnItsFoot) {
    for (auto& n : still_names()) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(j.contains(n));
        auto& e = j[n];
        ASSERT_TRUE(e.contains("file") && e.contains("w") && e.contains("h") && e.contains("base"));
        Img im = load(e["file"].get<std::string>());
        ASSERT_TRUE(im.ok());
        EXPECT_EQ(im.w, e["w"].get<int>());
        EXPECT_EQ(im.h, e["h"].get<int>());
        int bx = e["base"][0], by = e["base"][1];
        ASSERT_TRUE(bx >= 0 && by >= 0 && bx < im.w && by < im.h);
        // The picture stands on its anchor: something solid at the foot,
        // and nothing hanging far below it.
        bool foot = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -3; dx <= 3; ++dx) foot = foot || im.alpha(bx + dx, by + dy) == 255;
        EXPECT_TRUE(foot);
        EXPECT_LE(im.h - 1 - by, 4);
    }
}

// Sizes from the trunk foot up, by kind, and the crown's width: bushes,
// young growth, trees, big trees (a look shared by two kinds may sit
// between them), giants.
TEST_F(ThicketArt, LooksAreSizedByTheirKind) {
    struct Band { int zone_row; int lo, hi, wmax; };
    const Band bands[] = {{0, 18, 30, 42}, {3, 34, 62, 56}, {6, 54, 100, 66}, {9, 88, 132, 80}};
    for (auto& b : bands)
        for (int z = 0; z < 3; ++z)
            for (auto& n : LOOKS[b.zone_row + z]) {
                SCOPED_TRACE(n);
                int h = j[n]["base"][1], w = j[n]["w"];
                EXPECT_GE(h, b.lo);
                EXPECT_LE(h, b.hi);
                EXPECT_LE(w, b.wmax);
            }
    for (auto* n : {"giant_iva", "giant_bereza", "giant_oak9", "chernokoren"}) {
        SCOPED_TRACE(n);
        EXPECT_GE(j[n]["base"][1].get<int>(), 150);
        EXPECT_LE(j[n]["base"][1].get<int>(), 202);
        EXPECT_LE(j[n]["w"].get<int>(), 132);
    }
}

TEST_F(ThicketArt, IlyaHasTwelveFramesOfOneSizeOnHisFeet) {
    ASSERT_TRUE(j.contains("th_ilya"));
    auto& e = j["th_ilya"];
    ASSERT_EQ(e["frames"].size(), 12u);
    EXPECT_DOUBLE_EQ(e["fps"].get<double>(), 10.0);
    int fx0 = e["feet_x"][0], fx1 = e["feet_x"][1], fy = e["feet_y"];
    EXPECT_LT(fx0, fx1);
    int top = 1 << 20;
    for (size_t k = 0; k < e["frames"].size(); ++k) {
        SCOPED_TRACE(k);
        Img im = load(e["frames"][k].get<std::string>());
        ASSERT_TRUE(im.ok());
        EXPECT_EQ(im.w, e["w"].get<int>());
        EXPECT_EQ(im.h, e["h"].get<int>());
        ASSERT_LT(fy, im.h);
        // At least one boot stands on the ground row, mid-stride too.
        bool ground = false;
        for (int x = fx0 - 4; x <= fx1 + 4; ++x) ground = ground || im.alpha(x, fy) == 255;
        EXPECT_TRUE(ground);
        if (k == 0)
            for (int y = 0; y < im.h && top > y; ++y)
                for (int x = 0; x < im.w; ++x)
                    if (im.alpha(x, y)) { top = y; break; }
    }
    // head_up (feet to the top of the first frame): a hero 40–46 tall, the
    // axe on his shoulder reaching a little above his helmet.
    EXPECT_GE(fy - top, 40);
    EXPECT_LE(fy - top, 56);
}

TEST_F(ThicketArt, AnimationsKeepOneSize) {
    for (auto& [name, e] : j.items()) {
        if (!e.is_object() || !e.contains("frames")) continue;
        SCOPED_TRACE(name);
        ASSERT_GE(e["frames"].size(), 1u);
        EXPECT_EQ(e["file"], e["frames"][0]);
        for (auto& f : e["frames"]) {
            Img im = load(f.get<std::string>());
            ASSERT_TRUE(im.ok());
            EXPECT_EQ(im.w, e["w"].get<int>());
            EXPECT_EQ(im.h, e["h"].get<int>());
        }
        ASSERT_TRUE(e.contains("feet_x") && e.contains("feet_y"));
    }
}

TEST_F(ThicketArt, TheMapHasItsOwnSmallIlyaWalking) {
    ASSERT_TRUE(j.contains("th_ilya_map"));
    EXPECT_GE(j["th_ilya_map"]["frames"].size(), 4u);
    EXPECT_LT(j["th_ilya_map"]["h"].get<int>(), j["th_ilya"]["h"].get<int>());
}

TEST_F(ThicketArt, RiverEdgesFitTheTileAndWrap) {
    ASSERT_TRUE(j.contains("river"));
    auto& r = j["river"];
    int w = r["w"], h = r["h"], water = r["water"];
    ASSERT_EQ(r["top"].size(), size_t(w));
    ASSERT_EQ(r["low"].size(), size_t(w));
    EXPECT_TRUE(water >= 0 && water < h);
    Img im = load(r["file"].get<std::string>());
    ASSERT_TRUE(im.ok());
    for (int x = 0; x < w; ++x) {
        int t = r["top"][x], l = r["low"][x];
        ASSERT_TRUE(t >= 0 && t < l && l < h) << x;
        // Water from the upper edge to the lower one, solid.
        for (int y = t; y < l; ++y) ASSERT_EQ(im.alpha(x, y), 255) << x << "," << y;
    }
    // The tile repeats: its edges meet without a step.
    EXPECT_LE(std::abs(r["top"][0].get<int>() - r["top"][w - 1].get<int>()), 1);
    EXPECT_LE(std::abs(r["low"][0].get<int>() - r["low"][w - 1].get<int>()), 1);
}

TEST_F(ThicketArt, GroundTileIsSolid) {
    ASSERT_TRUE(j.contains("ground_wild"));
    Img im = load(j["ground_wild"]["file"].get<std::string>());
    ASSERT_TRUE(im.ok());
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) ASSERT_EQ(im.alpha(x, y), 255) << x << "," << y;
}

TEST_F(ThicketArt, NoHalfTransparentPixels) {
    namespace fs = std::filesystem;
    int files = 0;
    for (auto& f : fs::directory_iterator(DATA + "/art/thicket")) {
        if (f.path().extension() != ".png") continue;
        ++files;
        Img im = load("art/thicket/" + f.path().filename().string());
        ASSERT_TRUE(im.ok()) << f.path();
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                int a = im.alpha(x, y);
                ASSERT_TRUE(a == 0 || a == 255) << f.path() << " " << x << "," << y;
            }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
