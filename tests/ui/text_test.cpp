// Pixel-font measurement and line breaking, with the test font (most glyphs
// advance 5 font pixels, 'i' 2, 'W' 8, a space 3).
#include <gtest/gtest.h>

#include "platform/files.h"
#include "ui/font.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using namespace ui;

namespace {
std::vector<std::string> lines_of(const PixelFont& f, const std::string& s, int size, float w, Wrap m) {
    std::vector<std::string> out;
    for (auto& l : f.wrap(utf8_decode(s), size, w, m)) out.push_back(utf8_encode(l));
    return out;
}
using L = std::vector<std::string>;
}  // namespace

TEST(UiFont, ParsesMetricsAndRejectsJunk) {
    auto f = ui_test::font();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grid(), 9);
    EXPECT_EQ(f->line(), 11);
    EXPECT_TRUE(f->has(U'Ж'));
    EXPECT_EQ(PixelFont::parse("not json", ""), nullptr);
    EXPECT_EQ(PixelFont::parse("[1,2]", ""), nullptr);
    EXPECT_EQ(PixelFont::parse(R"({"grid":9})", ""), nullptr);
    // Junk inside the glyph table is skipped, not trusted.
    auto g = PixelFont::parse(R"({"grid":0,"glyphs":{"65":{"w":4,"h":7,"adv":5},"x":{},"-3":{"adv":9}}})", "");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->grid(), 1);
    EXPECT_TRUE(g->has(U'A'));
    EXPECT_EQ(g->advance(U'A'), 5);
}

TEST(UiFont, WholeScalesAtEveryKitSize) {
    auto f = ui_test::font(9);
    struct Case { int size, scale; };
    for (Case c : {Case{9, 1}, {18, 2}, {27, 3}, {36, 4}, {45, 5}, {54, 6}, {72, 8}, {90, 10}, {1, 1}, {0, 1}})
        EXPECT_EQ(f->scale(c.size), c.scale) << c.size;
    // A font on an 18-pixel grid: 27 rounds to 2, never 1.5.
    auto t = ui_test::font(18);
    for (Case c : {Case{9, 1}, {18, 1}, {27, 2}, {36, 2}, {54, 3}, {72, 4}}) EXPECT_EQ(t->scale(c.size), c.scale) << c.size;
}

TEST(UiFont, MeasuresExactly) {
    auto f = ui_test::font();
    struct Case { const char* s; int size; int w; };
    const Case cases[] = {
        {"", 27, 0},
        {"abc", 9, 15},
        {"abc", 18, 30},
        {"abc", 27, 45},
        {"iW", 27, (2 + 8) * 3},
        {"a b", 9, 5 + 3 + 5},
        {"a\u00a0b", 9, 5 + 3 + 5},    // a no-break space is as wide as a space
        {"Ёж", 36, 10 * 4},
        {"\xff", 9, 5},                // a broken byte shows as the fallback glyph
        {"😀", 9, 5},                  // so does a letter the font lacks
    };
    for (const Case& c : cases) EXPECT_EQ(f->width(std::string(c.s), c.size), c.w) << c.s << " @" << c.size;
    EXPECT_EQ(f->line_height(27), 33);
    EXPECT_EQ(f->baseline(9), 8);  // line 11 with 9 of glyph: 1 above, ascent 7
}

TEST(UiUtf8, DecodesAndFlagsBrokenInput) {
    EXPECT_EQ(utf8_decode("Ж"), U"Ж");
    EXPECT_EQ(utf8_encode(U"Щи «№»"), "Щи «№»");
    EXPECT_EQ(utf8_decode("a\xd0"), std::u32string(U"a\uFFFD"));       // cut sequence
    EXPECT_EQ(utf8_decode("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD")); // overlong form
    EXPECT_EQ(utf8_decode("\xed\xa0\x80").size(), 3u);                   // a surrogate is three bad bytes
}

TEST(UiWrap, BreaksBetweenWordsAtTheWidth) {
    auto f = ui_test::font();
    // At size 9: "aaa" is 15, a space 3. Width 33 holds "aaa aaa" (33) but not a third word.
    EXPECT_EQ(lines_of(*f, "aaa aaa aaa", 9, 33, Wrap::word), (L{"aaa aaa", "aaa"}));
    EXPECT_EQ(lines_of(*f, "aaa aaa aaa", 9, 32, Wrap::word), (L{"aaa", "aaa", "aaa"}));
    // Wrapping off, or no width yet: one line per '\n'.
    EXPECT_EQ(lines_of(*f, "aaa aaa\naaa", 9, 10, Wrap::off), (L{"aaa aaa", "aaa"}));
    EXPECT_EQ(lines_of(*f, "aaa aaa", 9, 0, Wrap::word), (L{"aaa aaa"}));
    // '\n' always breaks, also inside wrapping.
    EXPECT_EQ(lines_of(*f, "aa\naa aa", 9, 100, Wrap::word), (L{"aa", "aa aa"}));
    // Widths scale with the size: at 27 everything is three times wider.
    EXPECT_EQ(lines_of(*f, "aaa aaa aaa", 27, 99, Wrap::word), (L{"aaa aaa", "aaa"}));
    EXPECT_EQ(lines_of(*f, "aaa aaa aaa", 27, 98, Wrap::word), (L{"aaa", "aaa", "aaa"}));
}

TEST(UiWrap, LongWordsWholeOrCutBySmartMode) {
    auto f = ui_test::font();
    // "aaaaaaaa" is 40: wider than 22.
    EXPECT_EQ(lines_of(*f, "aa aaaaaaaa aa", 9, 22, Wrap::word), (L{"aa", "aaaaaaaa", "aa"}));
    EXPECT_EQ(lines_of(*f, "aa aaaaaaaa aa", 9, 22, Wrap::word_smart), (L{"aa", "aaaa", "aaaa", "aa"}));
    EXPECT_EQ(lines_of(*f, "abcdefgh", 9, 20, Wrap::anywhere), (L{"abcd", "efgh"}));
    // At least one letter per line, however narrow.
    EXPECT_EQ(lines_of(*f, "ab", 9, 1, Wrap::word_smart), (L{"a", "b"}));
}

TEST(UiWrap, NoBreakSpaceKeepsOneLetterWordsWithTheNext) {
    auto f = ui_test::font();
    // "иду в лес": без nb the line may end in "в".
    const std::string s = "иду в лес";
    EXPECT_EQ(lines_of(*f, s, 9, 23, Wrap::word), (L{"иду в", "лес"}));
    EXPECT_EQ(lines_of(*f, screen_fit::nb(s), 9, 23, Wrap::word), (L{"иду", "в\u00a0лес"}));
}

TEST(UiWrap, LabelHeightFollowsItsWidth) {
    ui_test::data_dir();
    set_default_font(ui_test::font());
    Root root;
    root.set_canvas(720, 1280);
    auto* col = root.make<Column>();
    col->set_pos(0, 0);
    auto* l = col->add(UI::text("aaa aaa aaa", 9));
    l->wrap = Wrap::word;
    l->min_size.x = 33;
    auto* below = col->add(UI::text("b", 9));
    root.layout();
    // Two lines of 11 at scale 1; the next element starts right under them.
    EXPECT_EQ(l->rect().h, 22);
    EXPECT_EQ(below->rect().y, 22);
    EXPECT_EQ(l->lines().size(), 2u);
    l->min_size.x = 60;
    root.layout();
    EXPECT_EQ(l->rect().h, 11);
    EXPECT_LE(root.layout_passes(), 3);
}

TEST(UiWrap, KitTextMeasuresAtTheSnappedSize) {
    ui_test::data_dir();
    set_default_font(ui_test::font());
    auto t = UI::text("abc", 22);  // 22 → 18
    EXPECT_EQ(t->min_now().x, 30);
    EXPECT_EQ(t->min_now().y, 22);
}

TEST(UiFont, LoadsFromTheDataFolder) {
    ui_test::data_dir();
    auto f = PixelFont::load("interface");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width(std::string("abc"), 27), 45);
    EXPECT_EQ(PixelFont::load("no_such_font"), nullptr);
    UI::pixel_fonts();
    EXPECT_EQ(UI::font()->name(), "test");
    EXPECT_EQ(UI::title_font()->grid(), 18);
}

TEST(UiFont, OutlineStepsSnapToFontPixels) {
    auto f = ui_test::font();
    struct Case { int px, size, steps; };
    const Case cases[] = {
        {0, 27, 0}, {3, 27, 1}, {6, 27, 2}, {8, 27, 3}, {4, 18, 2}, {3, 18, 1}, {5, 18, 2}, {18, 72, 2}, {1, 72, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(f->outline_steps(c.px, c.size), c.steps) << c.px << " @" << c.size;
}
