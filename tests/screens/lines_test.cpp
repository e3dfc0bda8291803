// What is said on the field and the map: the groups hold the number of
// lines the game asks for, no line twice, every letter in our pixel font,
// every line a clean sentence, and each one fits its bubble when measured in
// the real interface font.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/tables/crew.h"
#include "hud_fx_fixture.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_speech.h"
#include "ui/screen_fit.h"

using namespace koren;

namespace {

struct Group {
    std::string name;
    std::vector<std::string> lines;
    size_t count;
    double width;       // the bubble breaks its lines here
    size_t most_rows;   // and stays this many rows tall at most
};

std::vector<Group> groups() {
    std::vector<Group> g = {
        {"ILYA_CHAT", lines_of(ILYA_CHAT), 40, FieldSpeech::LINE_W, 4},
        {"HAUL_LINES", lines_of(HAUL_LINES), 12, FieldSpeech::LINE_W, 4},
        {"KOSH_LINES", lines_of(KOSH_LINES), 16, FieldSpeech::LINE_W, 4},
        {"HERO_LINES", lines_of(HERO_LINES), 20, FieldSpeech::LINE_W, 4},
        {"RAZ_LINES", lines_of(RAZ_LINES), 5, FieldSpeech::LINE_W, 4},
        {"SCARE_START", lines_of(SCARE_START), 3, FieldSpeech::LINE_W, 4},
        {"SCARE_END", lines_of(SCARE_END), 3, FieldSpeech::LINE_W, 4},
        {"KOSH_MAP", lines_of(KOSH_MAP), 8, 390, 3},
    };
    Group hurt{"KOSH_HURT", {}, 4, FieldSpeech::LINE_W, 4};
    for (const HurtRow& h : KOSH_HURT) hurt.lines.push_back(h.line);
    g.push_back(hurt);
    for (const CrewLinesRow& r : CREW_LINES)
        g.push_back({std::string("CREW_LINES ") + HELPERS[r.row].name, lines_of(r.lines), 12, FieldSpeech::LINE_W, 4});
    return g;
}

}  // namespace

TEST(FieldLines, EveryGroupHoldsItsLinesOnceEach) {
    std::set<std::string> all;
    size_t n = 0;
    for (const Group& g : groups()) {
        EXPECT_EQ(g.lines.size(), g.count) << g.name;
        for (const std::string& s : g.lines) {
            all.insert(s);
            ++n;
        }
    }
    EXPECT_EQ(all.size(), n) << "no line twice, in any group";
    // Every named hero, and only they, has lines of his own.
    std::set<int> rows;
    for (const CrewLinesRow& r : CREW_LINES) rows.insert(r.row);
    for (int row = 0; row < HELPERS_N; ++row) EXPECT_EQ(rows.count(row) == 1, crew_named(row)) << row;
    // His cries come in falling shares.
    const double shares[] = {0.75, 0.5, 0.25, 0.1};
    for (size_t i = 0; i < KOSH_HURT.size(); ++i) EXPECT_DOUBLE_EQ(KOSH_HURT[i].share, shares[i]);
}

TEST(FieldLines, EveryLineIsACleanSentence) {
    std::vector<std::string> all;
    for (const Group& g : groups()) all.insert(all.end(), g.lines.begin(), g.lines.end());
    all.push_back(STORY);
    const std::string ends[] = {".", "!", "?", "…"};
    for (const std::string& s : all) {
        SCOPED_TRACE(s);
        ASSERT_FALSE(s.empty());
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
        EXPECT_EQ(s.find("  "), std::string::npos);
        for (const char* bad : {" ,", " .", " !", " ?", " :", " ;"}) EXPECT_EQ(s.find(bad), std::string::npos) << bad;
        for (char c : s) EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        bool ended = false;
        for (const auto& e : ends) ended |= s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
        EXPECT_TRUE(ended);
    }
}

TEST(FieldLines, EveryLineFitsItsBubbleInTheRealFont) {
    hudfx_test::data_only();
    const auto& font = ui::UI::font();
    ASSERT_TRUE(font);
    ASSERT_EQ(font->name(), "interface");
    const int size = ui::UI::fs(FieldSpeech::TEXT_SIZE);
    for (const Group& g : groups()) {
        for (const std::string& s : g.lines) {
            SCOPED_TRACE(g.name + ": " + s);
            for (char32_t c : ui::utf8_decode(s)) EXPECT_TRUE(c == U' ' || font->has(c)) << "not in the font: " << int(c);
            const auto rows = FieldSpeech::wrap(s, g.width);
            EXPECT_GE(rows.size(), 1u);
            EXPECT_LE(rows.size(), g.most_rows);
            std::string joined;
            for (const std::string& r : rows) {
                EXPECT_LE(font->width(r, size), g.width) << r;
                joined += (joined.empty() ? "" : " ") + r;
            }
            EXPECT_EQ(joined, ui::screen_fit::nb(s)) << "wrapping keeps every word";
        }
    }
    // The speakers' names fit the bubble's top strip.
    for (const CrewLinesRow& r : CREW_LINES)
        EXPECT_LE(font->width(HELPERS[r.row].name, ui::UI::fs(FieldSpeech::NAME_SIZE)), FieldSpeech::LINE_W);
    // The premise over the map: a few lines across the screen.
    const auto story = font->wrap(ui::utf8_decode(ui::screen_fit::nb(STORY)), ui::UI::fs(22), 720 - 48, ui::Wrap::word);
    EXPECT_GE(story.size(), 2u);
    EXPECT_LE(story.size(), 4u);
    for (const auto& l : story) EXPECT_LE(font->width(l, ui::UI::fs(22)), 720 - 48);
}
