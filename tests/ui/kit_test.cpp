// The kit's rules: font sizes, no-break spaces, icon-and-text buttons,
// safe-area margins and the button factory's looks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/screen_fit.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using namespace ui;
using ui_test::UiKit;

TEST(UiFs, SnapsToMultiplesOfNine) {
    struct Case { int in, out; };
    const Case cases[] = {
        {0, 9}, {4, 9}, {5, 9}, {-7, 9}, {13, 9}, {14, 18}, {16, 18}, {18, 18}, {22, 18},
        {23, 27}, {24, 27}, {30, 27}, {31, 27}, {32, 36}, {36, 36}, {72, 72}, {90, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::fs(c.in), c.out) << "fs(" << c.in << ")";
    // Absurd requests neither overflow nor leave the size step.
    EXPECT_EQ(UI::fs(std::numeric_limits<int>::min()), 9);
    EXPECT_GT(UI::fs(std::numeric_limits<int>::max()), 0);
    EXPECT_EQ(UI::fs(std::numeric_limits<int>::max()) % 9, 0);
}

TEST(UiFs, OutlineFollowsTheRequestedSize) {
    struct Case { int size, px; };
    const Case cases[] = {{9, 4}, {18, 4}, {20, 5}, {24, 6}, {34, 8}, {72, 18}, {90, 22}};
    for (const Case& c : cases) EXPECT_EQ(UI::outline_for(c.size), c.px) << c.size;
}

TEST(UiNb, NoBreakSpaceAfterOneLetterWords) {
    const std::string NB = "\u00a0";
    struct Case { const char* in; std::string out; };
    const Case cases[] = {
        {"в лес", "в" + NB + "лес"},
        {"Иду в лес", "Иду в" + NB + "лес"},
        {"и в лес", "и" + NB + "в" + NB + "лес"},            // two in a row: both stay with the next word
        {"лиса в лес", "лиса в" + NB + "лес"},               // "а" ends a longer word: untouched
        {"дом с печью", "дом с" + NB + "печью"},
        {"«А ты?»", "«А" + NB + "ты?»"},                     // after «
        {"(к реке)", "(к" + NB + "реке)"},                   // after (
        {"Я иду", "Я" + NB + "иду"},
        {"У ворот О чём", "У" + NB + "ворот О" + NB + "чём"},
        {"слова б не", "слова б не"},                        // not one of the eight letters
        {"a b", "a b"},                                      // Latin look-alikes are not Russian words
        {"в", "в"},                                          // nothing after it
        {"в\nлес", "в\nлес"},                                // only ordinary spaces change
    };
    for (const Case& c : cases) EXPECT_EQ(screen_fit::nb(c.in), c.out) << c.in;
}

TEST_F(UiKit, WordsSwitchesSmartWrappingAndAppliesNb) {
    Label l("и в лес");
    l.wrap = Wrap::word_smart;
    screen_fit::words(&l);
    EXPECT_EQ(l.wrap, Wrap::word);
    EXPECT_EQ(l.text, screen_fit::nb("и в лес"));
    Label off("к реке");
    screen_fit::words(&off);
    EXPECT_EQ(off.wrap, Wrap::off);  // a text that does not wrap keeps not wrapping
    EXPECT_EQ(off.text, screen_fit::nb("к реке"));
}

TEST_F(UiKit, TextFactory) {
    auto t = UI::text("Дрова", 32, UI::GOLD_T);
    EXPECT_EQ(t->size, 36);
    EXPECT_EQ(t->outline_px, 8);
    EXPECT_EQ(t->wrap, Wrap::off);
    EXPECT_EQ(t->valign, VAlign::center);
    EXPECT_EQ(t->color.r, UI::GOLD_T.r);
    EXPECT_EQ(t->outline.r, UI::OUT.r);
    auto d = UI::text("x");
    EXPECT_EQ(d->size, 27);
    EXPECT_EQ(d->outline_px, 6);
}

TEST_F(UiKit, PbuttonSizesColoursAndLooks) {
    auto b = UI::pbutton("Купить", "topor", 32, "buy");
    EXPECT_EQ(b->size, 27);  // text() at 32 would be 36
    EXPECT_EQ(UI::pbutton("a", "", 18)->size, 18);
    EXPECT_EQ(UI::pbutton("a", "", 20)->size, 18);
    EXPECT_EQ(b->looks[Button::NORMAL].path, "art/ui/frame_buy.png");
    EXPECT_EQ(b->looks[Button::HOVER].path, "art/ui/frame_buy_hover.png");
    EXPECT_EQ(b->looks[Button::PRESSED].path, "art/ui/frame_buy_press.png");
    EXPECT_EQ(b->looks[Button::DISABLED].path, "art/ui/frame_off.png");
    EXPECT_EQ(b->looks[Button::NORMAL].content.l, 14);
    EXPECT_EQ(b->looks[Button::NORMAL].content.t, 10.5f);
    EXPECT_EQ(b->icon_path, "art/ui/topor.png");
    EXPECT_EQ(b->outline_px, 3);
    EXPECT_EQ(b->text_color[Button::NORMAL].r, UI::TEXT.r);
    EXPECT_EQ(b->text_color[Button::DISABLED].r, UI::OFF_TEXT.r);
    EXPECT_FLOAT_EQ(b->icon_disabled.a, 0.45f);

    auto tab = UI::pbutton("Все", "", 18, "tab");
    EXPECT_EQ(tab->looks[Button::HOVER].path, "art/ui/frame_tab.png");
    EXPECT_EQ(tab->looks[Button::PRESSED].path, "art/ui/frame_tab_on.png");
    auto on = UI::pbutton("Все", "", 18, "tab_on");
    EXPECT_EQ(on->looks[Button::HOVER].path, "art/ui/frame_tab_on_hover.png");
    EXPECT_EQ(on->looks[Button::PRESSED].path, "art/ui/frame_tab_on_press.png");

    auto gold = UI::pbutton("Смотреть", "", 24, "gold");
    EXPECT_EQ(gold->outline_px, 0);
    EXPECT_EQ(gold->text_color[Button::HOVER].r, UI::OUT.r);
    // The test data has no frame_gold_hover.png: that look is left empty and
    // the button shows its normal look on hover instead of nothing.
    EXPECT_TRUE(gold->looks[Button::HOVER].empty());
    EXPECT_FALSE(gold->looks[Button::PRESSED].empty());
}

TEST_F(UiKit, FrameMarginsAndBars) {
    NineStyle f = UI::frame("panel", 12);
    EXPECT_EQ(f.path, "art/ui/frame_panel.png");
    EXPECT_EQ(f.slice.l, 3);
    EXPECT_EQ(f.scale, 3);
    EXPECT_EQ(f.content.l, 12);
    EXPECT_EQ(f.content.r, 12);
    EXPECT_EQ(f.content.t, 9);
    EXPECT_EQ(f.content.b, 9);
    auto bar = UI::pbar();
    EXPECT_EQ(bar->min_size.y, 30);
    EXPECT_EQ(bar->fill.path, "art/ui/frame_bar_red.png");
    EXPECT_EQ(bar->bg.content.l, 0);
    EXPECT_EQ(UI::pbar("bar_green", 18)->min_size.y, 18);
}

TEST_F(UiKit, IconAndAmount) {
    auto i = UI::icon("topor");
    EXPECT_EQ(i->path, "art/ui/topor.png");
    EXPECT_EQ(i->min_size.x, 42);
    EXPECT_EQ(UI::icon("topor", 2.0 / 3.0)->min_size.x, 28);
    auto row = UI::amount("kopeyka", "120", 18, UI::GOLD_T, 2.0 / 3.0);
    Row* raw = row.get();
    EXPECT_EQ(raw->spacing, 4);
    Label* l = UI::amount_label(raw);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text, "120");
    EXPECT_EQ(l->size, 18);
    EXPECT_EQ(UI::amount_label(nullptr), nullptr);
    // 28 for the icon, 4 apart, "120" at 18 (scale 2): 3 × 5 × 2 = 30.
    EXPECT_EQ(raw->min_now().x, 28 + 4 + 30);
    // A broken scale gives the ordinary icon, not a box of NaN.
    EXPECT_EQ(UI::icon("topor", std::nan(""))->min_size.x, 42);
    EXPECT_EQ(UI::icon("topor", -1)->min_size.y, 42);
}

TEST_F(UiKit, SetIbSizesTheButton) {
    // Icon only: 42 + 36 wide, 54 high, however small the button was.
    auto b = UI::pbutton("", "", 24, "tab");
    screen_fit::set_ib(b.get(), "", "topor");
    EXPECT_GE(b->min_size.x, 78);
    EXPECT_GE(b->min_size.y, 54);
    EXPECT_EQ(b->min_size.x, 78);
    ASSERT_NE(b->ib_icon, nullptr);
    EXPECT_TRUE(b->ib_icon->visible);
    EXPECT_FALSE(b->ib_label->visible);
    EXPECT_TRUE(b->icon_path.empty());

    // Icon and text: 42 + 9 + the text's width (6 letters × 5 × 3 = 90) + 36.
    auto c = UI::pbutton("Купить", "topor", 24);
    screen_fit::set_ib(c.get(), "Купить", "topor");
    EXPECT_EQ(c->min_size.x, 42 + 9 + 90 + 36);
    EXPECT_EQ(c->min_size.y, 54);
    EXPECT_TRUE(c->text.empty());
    EXPECT_EQ(screen_fit::ib_text(c.get()), "Купить");
    EXPECT_EQ(c->ib_label->size, 27);
    EXPECT_EQ(c->ib_label->outline_px, 3);

    // The remembered minimum wins when it is bigger, on every later call.
    auto d = UI::pbutton("Ок", "topor");
    d->min_size = {198, 63};
    screen_fit::set_ib(d.get(), "Ок", "topor");
    EXPECT_EQ(d->min_size.x, 198);
    EXPECT_EQ(d->min_size.y, 63);
    screen_fit::set_ib(d.get(), "Очень длинная надпись", "topor");
    // 19 letters of 5 and two spaces of 3, at scale 3.
    EXPECT_EQ(d->min_size.x, 42 + 9 + (19 * 5 + 2 * 3) * 3 + 36);
    screen_fit::set_ib(d.get(), "Ок", "");
    EXPECT_EQ(d->min_size.x, 198);  // back down to the remembered minimum
    EXPECT_FALSE(d->ib_icon->visible);
    EXPECT_EQ(d->child_count(), 1u);  // one inner row, however often it is called
}

TEST_F(UiKit, CenterConvertsOnlyButtonsWithIconAndText) {
    auto both = UI::pbutton("Нанять", "kopeyka");
    screen_fit::center(both.get());
    ASSERT_NE(both->ib_label, nullptr);
    EXPECT_EQ(both->ib_label->text, "Нанять");
    EXPECT_EQ(both->ib_icon->path, "art/ui/kopeyka.png");

    auto icon_only = UI::pbutton("", "kopeyka");
    screen_fit::center(icon_only.get());
    EXPECT_EQ(icon_only->ib_label, nullptr);
    EXPECT_EQ(screen_fit::ib_text(icon_only.get()), "");
    auto text_only = UI::pbutton("Все", "");
    screen_fit::center(text_only.get());
    EXPECT_EQ(text_only->ib_label, nullptr);
    EXPECT_EQ(screen_fit::ib_text(text_only.get()), "Все");

    // Converted once: a second call changes nothing.
    Label* first = both->ib_label;
    screen_fit::center(both.get());
    EXPECT_EQ(both->ib_label, first);
}

TEST_F(UiKit, AnIconWhoseFileIsMissingCountsAsNoIcon) {
    // set_ib: the text alone, centred, and no room kept for a picture.
    auto b = UI::pbutton("", "", 24);
    screen_fit::set_ib(b.get(), "Ок", "no_such_icon");
    EXPECT_FALSE(b->ib_icon->visible);
    EXPECT_TRUE(b->ib_label->visible);
    EXPECT_EQ(b->min_size.x, 2 * 5 * 3 + 36);  // "Ок" at scale 3, no 42 + 9
    // center: a button whose icon cannot be loaded keeps its own layout.
    auto c = UI::pbutton("Купить", "no_such_icon");
    screen_fit::center(c.get());
    EXPECT_EQ(c->ib_label, nullptr);
    EXPECT_EQ(c->text, "Купить");
}

TEST_F(UiKit, HookedTreeAppliesWordsAtOnceAndCenterAtFrameEnd) {
    Root root;
    root.set_canvas(720, 1280);
    screen_fit::hook(root);
    auto* l = root.add(UI::text("и в лес"));
    EXPECT_EQ(l->text, screen_fit::nb("и в лес"));
    auto* b = root.add(UI::pbutton("", ""));
    // Text and icon assigned right after creation still count.
    b->text = "Купить";
    b->icon_path = UI::icon_path("kopeyka");
    EXPECT_EQ(b->ib_label, nullptr);
    root.frame(0.016);
    ASSERT_NE(b->ib_label, nullptr);
    EXPECT_EQ(b->ib_label->text, "Купить");
    // A button freed before the frame ends is simply skipped.
    auto* gone = root.add(UI::pbutton("x", "kopeyka"));
    gone->free();
    root.frame(0.016);
    SUCCEED();
}

TEST(UiPad, DesktopPhoneAndCorners) {
    using D = screen_fit::Device;
    D desk;
    auto p = screen_fit::pad(desk);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.bottom, 0);
    EXPECT_EQ(p.side, 0);

    D corners;
    corners.corners = true;
    corners.screen_w = 1920;
    corners.screen_h = 1080;
    p = screen_fit::pad(corners);
    EXPECT_EQ(p.top, 30);
    EXPECT_EQ(p.bottom, 30);
    EXPECT_EQ(p.side, 30);

    // A phone 1080 device pixels wide shows 720 logical: k = 2/3.
    D phone;
    phone.phone = true;
    phone.screen_w = 1080;
    phone.screen_h = 2400;
    phone.safe = {120, 60, 0, 0};
    p = screen_fit::pad(phone);
    EXPECT_EQ(p.top, 80);     // 120 × 2/3
    EXPECT_EQ(p.bottom, 40);  // 60 × 2/3
    EXPECT_EQ(p.side, 30);
    phone.safe = {20, 0, 0, 0};
    p = screen_fit::pad(phone);
    EXPECT_EQ(p.top, 30);  // never under the corner
    EXPECT_EQ(p.bottom, 30);
    phone.screen_w = 0;    // a broken screen size does not divide by zero
    EXPECT_EQ(screen_fit::pad(phone).side, 30);
}
