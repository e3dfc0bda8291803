// ui_art_test.cpp — checks the interface art that koren-art wrote into the
// data folder: every icon and portrait the game names exists at its size and
// is cleanly outlined, every frame nine-slices cleanly, and both pixel fonts
// hold every character the game's own texts use.
//
// The names come from the model's tables where it keeps them (stocks, skill
// nodes, items, curiosities, beauties, speakers, gifts); the rest are the
// names the screens ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/tables/bag.h"
#include "core/tables/daily.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "core/tables/skills.h"

// Reading PNGs back; kept static to this file so nothing clashes with the
// platform layer, and its unused statics are stb's own business.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

const std::string DATA = KOREN_DATA_DIR;
const std::string SRC = KOREN_SRC_DIR;

struct Img {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA
    bool ok() const { return w > 0; }
    const unsigned char* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && at(x, y)[3] > 0; }
    uint32_t rgba(int x, int y) const {
        auto p = at(x, y);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

Img load(const std::string& path) {
    Img im;
    int n = 0;
    unsigned char* d = stbi_load(path.c_str(), &im.w, &im.h, &n, 4);
    if (!d) return {};
    im.px.assign(d, d + size_t(im.w) * im.h * 4);
    stbi_image_free(d);
    return im;
}

const uint32_t OUT = 0x1b1416ff;

// Every icon name the interface asks for.
std::vector<std::string> icon_names() {
    std::set<std::string> n;
    for (auto& r : koren::RES_ICON) n.insert(r.icon);
    for (auto& r : koren::TECH) n.insert(r.icon);
    for (auto& r : koren::ITEMS) n.insert(r.icon);
    for (auto& r : koren::DIKOVINY) n.insert(std::string("d_") + r.id);
    for (auto& r : koren::BEAUTIES) n.insert(std::string("b_") + r.id);
    for (auto* g : koren::BIRD_GIFTS) n.insert(g);
    for (auto* g : koren::FOREST_GIFTS) n.insert(g);
    // Tabs, bars, buttons, notices, daily tasks, the event strip.
    for (const char* s : {"slava", "topor", "derevnya", "drevo", "druzhina", "kotomka", "zima", "nastroyki",
                          "galka", "zamok", "molot", "vverh", "letopis", "kniga", "karta", "svetlyachok",
                          "silushka", "sila", "kvas", "chasy", "sunduk", "derevo", "pero", "grib"})
        n.insert(s);
    return {n.begin(), n.end()};
}

std::vector<std::string> portrait_names() {
    std::vector<std::string> n;
    for (auto& r : koren::WHO) {
        std::string p = r.portrait;  // "art/ui/NAME.png"
        n.push_back(p.substr(7, p.size() - 11));
    }
    for (auto& r : koren::BEAUTIES) n.push_back(std::string("b_") + r.id + "_big");
    return n;
}

// The figure is closed by the outline colour: no coloured pixel touches
// transparency or the image edge, and nothing floats apart from the rest.
void expect_outlined(const Img& im, const std::string& name) {
    int loose = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (!im.opaque(x, y)) continue;
            ASSERT_EQ(im.at(x, y)[3], 255) << name << ": half-transparent pixel at " << x << "," << y;
            if (im.rgba(x, y) == OUT) {
                // An outline pixel with no figure pixel beside it is a stray.
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx || dy) && im.opaque(x + dx, y + dy) && im.rgba(x + dx, y + dy) != OUT) touches = true;
                if (!touches) ++loose;
                continue;
            }
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                EXPECT_TRUE(im.opaque(x + dx, y + dy)) << name << ": colour at " << x << "," << y << " is not outlined";
        }
    EXPECT_EQ(loose, 0) << name << ": outline pixels with nothing to outline";
}

TEST(UiArt, EveryIconExistsAtFourteenSquareAndIsOutlined) {
    auto names = icon_names();
    ASSERT_GT(names.size(), 80u);
    for (auto& n : names) {
        Img im = load(DATA + "/art/ui/" + n + ".png");
        ASSERT_TRUE(im.ok()) << "missing icon art/ui/" << n << ".png";
        EXPECT_EQ(im.w, 14) << n;
        EXPECT_EQ(im.h, 14) << n;
        expect_outlined(im, n);
    }
}

TEST(UiArt, EveryPortraitExistsAsABigSquareAndIsOutlined) {
    for (auto& n : portrait_names()) {
        Img im = load(DATA + "/art/ui/" + n + ".png");
        ASSERT_TRUE(im.ok()) << "missing portrait art/ui/" << n << ".png";
        EXPECT_EQ(im.w, im.h) << n;
        EXPECT_GE(im.w, 28) << n;
        EXPECT_LE(im.w, 40) << n;
        expect_outlined(im, n);
    }
}

// Icons are made of a few flat tones, not of noise: a pixel whose colour
// none of its eight neighbours shares is allowed only sparingly (eyes,
// glints, fruit).
TEST(UiArt, IconsHaveFewLonePixels) {
    for (auto& n : icon_names()) {
        Img im = load(DATA + "/art/ui/" + n + ".png");
        ASSERT_TRUE(im.ok()) << n;
        int lone = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                if (!im.opaque(x, y) || im.rgba(x, y) == OUT) continue;
                bool alone = true;
                for (int dy = -1; dy <= 1 && alone; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx || dy) && im.opaque(x + dx, y + dy) && im.rgba(x + dx, y + dy) == im.rgba(x, y)) {
                            alone = false;
                            break;
                        }
                lone += alone;
            }
        EXPECT_LE(lone, 10) << n << " has " << lone << " lone pixels";
    }
}

const char* FRAME_KINDS[] = {"panel", "card", "slot", "buy", "buy_hover", "buy_press", "gold", "gold_hover",
                             "gold_press", "tab", "tab_on", "tab_on_hover", "tab_on_press", "off",
                             "bar", "bar_red", "bar_gold", "bar_green"};

// The game slices 3 px from each edge and stretches the rest: the centre
// must be one colour and each edge strip the same along its length, or the
// stretch would smear it.
TEST(UiArt, FramesNineSliceCleanly) {
    for (auto* k : FRAME_KINDS) {
        std::string n = std::string("frame_") + k;
        Img im = load(DATA + "/art/ui/" + n + ".png");
        ASSERT_TRUE(im.ok()) << "missing art/ui/" << n << ".png";
        ASSERT_GE(im.w, 7) << n;
        ASSERT_GE(im.h, 7) << n;
        const int M = 3;
        uint32_t c = im.rgba(M, M);
        EXPECT_EQ(c & 0xff, 0xffu) << n << ": the centre must be opaque";
        for (int y = M; y < im.h - M; ++y)
            for (int x = M; x < im.w - M; ++x) EXPECT_EQ(im.rgba(x, y), c) << n << " centre at " << x << "," << y;
        for (int r = 0; r < M; ++r) {
            for (int x = M; x < im.w - M; ++x) {
                EXPECT_EQ(im.rgba(x, r), im.rgba(M, r)) << n << " top edge";
                EXPECT_EQ(im.rgba(x, im.h - 1 - r), im.rgba(M, im.h - 1 - r)) << n << " bottom edge";
            }
            for (int y = M; y < im.h - M; ++y) {
                EXPECT_EQ(im.rgba(r, y), im.rgba(r, M)) << n << " left edge";
                EXPECT_EQ(im.rgba(im.w - 1 - r, y), im.rgba(im.w - 1 - r, M)) << n << " right edge";
            }
        }
        // The outermost ring is the outline wherever it is not cut away.
        for (int x = M; x < im.w - M; ++x) EXPECT_EQ(im.rgba(x, 0), OUT) << n;
    }
}

TEST(UiArt, HoverIsLighterAndPressIsDarker) {
    auto lum = [](const Img& im) {
        auto p = im.at(im.w / 2, im.h / 2);
        return 299 * p[0] + 587 * p[1] + 114 * p[2];
    };
    for (std::string k : {"buy", "gold", "tab_on"}) {
        Img n = load(DATA + "/art/ui/frame_" + k + ".png");
        Img h = load(DATA + "/art/ui/frame_" + k + "_hover.png");
        Img p = load(DATA + "/art/ui/frame_" + k + "_press.png");
        ASSERT_TRUE(n.ok() && h.ok() && p.ok()) << k;
        EXPECT_GT(lum(h), lum(n)) << k;
        EXPECT_LT(lum(p), lum(n)) << k;
    }
}

// ---- fonts ----

struct Font {
    nlohmann::json j;
    Img atlas;
    bool has(int cp) const { return j["glyphs"].contains(std::to_string(cp)); }
    const nlohmann::json& g(int cp) const { return j["glyphs"][std::to_string(cp)]; }
};

Font font(const std::string& name) {
    Font f;
    std::ifstream in(DATA + "/fonts/" + name + ".json");
    if (in) f.j = nlohmann::json::parse(in, nullptr, false);
    f.atlas = load(DATA + "/fonts/" + name + ".png");
    return f;
}

std::vector<int> decode(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        int cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

void expect_sane(const Font& f, const std::string& name) {
    ASSERT_TRUE(f.j.is_object()) << name;
    ASSERT_TRUE(f.atlas.ok()) << name;
    for (const char* k : {"name", "grid", "ascent", "descent", "line", "space", "glyphs"})
        EXPECT_TRUE(f.j.contains(k)) << name << " lacks " << k;
    EXPECT_EQ(f.j["name"], name);
    // White ink on transparent, nothing in between.
    for (int y = 0; y < f.atlas.h; ++y)
        for (int x = 0; x < f.atlas.w; ++x) {
            uint32_t c = f.atlas.rgba(x, y);
            ASSERT_TRUE(c == 0xffffffffu || (c & 0xff) == 0) << name << " atlas pixel " << x << "," << y;
        }
    for (auto& [key, g] : f.j["glyphs"].items()) {
        int x = g["x"], y = g["y"], w = g["w"], h = g["h"];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= f.atlas.w && y + h <= f.atlas.h) << name << " glyph " << key;
        EXPECT_GT(int(g["adv"]), 0) << name << " glyph " << key;
        EXPECT_GE(int(g["adv"]), int(g["ox"]) + w) << name << " glyph " << key << " overlaps the next";
    }
    EXPECT_EQ(f.g(0xA0)["adv"], f.j["space"]) << name << ": no-break space";
    EXPECT_EQ(f.g(0x20)["adv"], f.j["space"]) << name;
}

std::string letters() {
    std::string s = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    return s;
}

TEST(UiFonts, InterfaceFontHasItsMetricsAndEveryLetter) {
    Font f = font("interface");
    expect_sane(f, "interface");
    EXPECT_EQ(f.j["grid"], 9);
    std::string need = letters() + ".,:;!?-–—…«»\"'()[]/%+=×→№*#&@<>~^_| ";
    for (int cp : decode(need)) EXPECT_TRUE(f.has(cp)) << "interface lacks U+" << std::hex << cp;
    // Cap height 7, x-height 5, descenders 2; Ё rises above the caps.
    for (int cp : decode("HНЖШ")) { EXPECT_EQ(f.g(cp)["h"], 7); EXPECT_EQ(f.g(cp)["oy"], -7); }
    for (int cp : decode("xоэж")) { EXPECT_EQ(f.g(cp)["h"], 5); EXPECT_EQ(f.g(cp)["oy"], -5); }
    for (int cp : decode("pруg")) EXPECT_EQ(int(f.g(cp)["oy"]) + int(f.g(cp)["h"]), 2);
    EXPECT_LT(int(f.g(0x401)["oy"]), -7);  // Ё
    EXPECT_LT(int(f.g(0x419)["oy"]), -7);  // Й
    // Figures of one width, so counters do not jitter.
    int adv0 = f.g('0')["adv"];
    for (int d = '1'; d <= '9'; ++d) EXPECT_EQ(f.g(d)["adv"], adv0) << char(d);
}

TEST(UiFonts, TitleFontHasCyrillicDigitsAndPunctuation) {
    Font f = font("title");
    expect_sane(f, "title");
    // The game asks for it at multiples of 9 only; a grid dividing 9 keeps
    // every one of those sizes at a whole scale.
    EXPECT_EQ(9 % int(f.j["grid"]), 0);
    std::string need = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789.,:;!?-—«»() ";
    for (int cp : decode(need)) EXPECT_TRUE(f.has(cp)) << "title lacks U+" << std::hex << cp;
    int adv0 = f.g('0')["adv"];
    for (int d = '1'; d <= '9'; ++d) EXPECT_EQ(f.g(d)["adv"], adv0) << char(d);
}

// Every character inside a string literal of the model's sources — the
// game's own texts — has a glyph in the interface font.
TEST(UiFonts, InterfaceFontCoversEveryTextOfTheGame) {
    Font f = font("interface");
    ASSERT_TRUE(f.j.is_object());
    std::set<int> missing;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(SRC + "/src/core"))
        if (e.path().extension() == ".cpp" || e.path().extension() == ".h") files.push_back(e.path().string());
    ASSERT_FALSE(files.empty());
    for (auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        for (size_t i = 0; i < s.size(); ++i) {
            if (s.compare(i, 2, "//") == 0) { i = s.find('\n', i); if (i == std::string::npos) break; continue; }
            if (s.compare(i, 2, "/*") == 0) { i = s.find("*/", i); if (i == std::string::npos) break; ++i; continue; }
            if (s[i] == '\'') { i += s[i + 1] == '\\' ? 3 : 2; continue; }
            if (s[i] != '"') continue;
            std::string lit;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\') { ++i; continue; }
                lit += s[i];
            }
            for (int cp : decode(lit))
                if (cp >= 0x20 && !f.has(cp)) missing.insert(cp);
        }
    }
    std::string list;
    for (int cp : missing) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X ", cp);
        list += buf;
    }
    EXPECT_TRUE(missing.empty()) << "the interface font lacks " << list;
}

}  // namespace
