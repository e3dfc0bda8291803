// The crew screen as a player uses it: the two hire buttons with their
// prices, closed rows, badges and milestone bars, the hauler's own card,
// the song of a new hero, and a focus from the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables/crew.h"
#include "screens/crew_view.h"
#include "techcrew_fixture.h"
#include "ui/screen_fit.h"

namespace {

using koren::CrewView;
using koren::Game;
using techcrew_test::centre;
using Crew = techcrew_test::Screen<CrewView>;

// Scrolls the card into view as the shell's focus does, and hands it back.
CrewView::Card& shown(Crew& s, int row) {
    // The frames after the focus let the list settle before a caller reads rectangles or taps by
    // them. Set the game's state before calling this, so that the same frames also bring the card
    // up to date.
    s.v->focus(row);
    for (int i = 0; i < 4; ++i) s.frame();
    return *s.v->card_of(row);
}

bool fully_in(const ui::Rect& in, const ui::Rect& r) {
    // Touching edges count as inside, so a card flush with the top of the list passes.
    return r.x >= in.x && r.y >= in.y && r.right() <= in.right() && r.bottom() <= in.bottom();
}

// Each case writes the game's state directly, lets the card refresh, then compares labels and
// results with what Game itself computes. The expected prices therefore follow the tables when the
// balance changes.
TEST(CrewButtons, HireOneAndHireManyBuyWhatTheirPricesSay) {
    struct Case {
        const char* name;
        int row;
        int k0;
        double kop;
        int best_tree;
    };
    const Case cases[] = {
        {"woodpeckers, none yet", 0, 0, 100, 0},
        {"woodpeckers past a milestone", 0, 30, 5e4, 0},
        {"the hauler", koren::HAULER, 2, 900, 0},
        {"Alyosha at level 3", 2, 3, 2e5, 30},
        {"Solovey, a rich purse", 8, 1, 5e9, 99},
    };
    for (const Case& c : cases) {
        Crew s;
        s.g.best_tree = c.best_tree;
        s.g.k[size_t(c.row)] = c.k0;
        s.g.kop = c.kop;
        CrewView::Card& card = shown(s, c.row);
        // Taps go to screen positions, so a card partly outside the list could miss its button and
        // fail for the wrong reason.
        ASSERT_TRUE(fully_in(s.v->list->rect(), card.card->rect())) << c.name;

        // One more.
        const double one = s.g.hire_cost(c.row, 1);
        EXPECT_EQ(ui::screen_fit::ib_text(card.one), Game::fmt(one)) << c.name;
        ASSERT_FALSE(card.one->is_disabled) << c.name;
        s.tap(centre(card.one->rect()));
        EXPECT_EQ(s.g.k[size_t(c.row)], c.k0 + 1) << c.name;
        // The tolerance follows the size of the purse: 0.0001 for 100 kopecks, 5000 for 5e9, where
        // a fixed tiny one would ask too much of the arithmetic.
        EXPECT_NEAR(s.g.kop, c.kop - one, 1e-6 * c.kop) << c.name;

        // As many as the kopecks pay for.
        s.frame();
        const int m = s.g.max_hire(c.row);
        // The button offers at least two even when fewer can be paid for, so with a smaller m the
        // "+m" label below would not match.
        ASSERT_GE(m, 2) << c.name;
        const double many = s.g.hire_cost(c.row, m);
        EXPECT_EQ(card.many_n->text, "+" + std::to_string(m)) << c.name;
        EXPECT_EQ(card.many_price->text, Game::fmt(many)) << c.name;
        ASSERT_FALSE(card.many->is_disabled) << c.name;
        // Read again, since the first hire has already been paid from the purse.
        const double kop = s.g.kop;
        s.tap(centre(card.many->rect()));
        EXPECT_EQ(s.g.k[size_t(c.row)], c.k0 + 1 + m) << c.name;
        EXPECT_NEAR(s.g.kop, kop - many, 1e-6 * c.kop) << c.name;
        // Buying the most possible should leave too little for another. When max_hire is then 0,
        // the right side is simply the price of one, and the rest must be below it.
        EXPECT_LT(s.g.kop, s.g.hire_cost(c.row, 1) * (s.g.max_hire(c.row) + 1)) << c.name;
    }
}

TEST(CrewButtons, WhatCannotBeHiredCannotBePressed) {
    struct Case {
        const char* name;
        int row;
        double kop;   // as a share of the price of one
        bool open;
        bool one_on;
    };
    const Case cases[] = {
        {"a row behind its plot", 1, 100, false, false},
        {"kopecks for exactly one", 0, 1.0, true, true},
        {"kopecks for not quite one", 0, 0.99, true, false},
    };
    for (const Case& c : cases) {
        Crew s;
        // A share of 1.0 makes the purse equal to the price, so the button must open on equality
        // and not only above it. The closed row gets a hundred prices, which shows that money does
        // not open it.
        s.g.kop = s.g.hire_cost(c.row, 1) * c.kop;
        s.frame();
        CrewView::Card& card = shown(s, c.row);
        EXPECT_EQ(s.g.helper_open(c.row), c.open) << c.name;
        EXPECT_EQ(card.locked->visible, !c.open) << c.name;
        EXPECT_EQ(card.many->visible, c.open) << c.name;
        EXPECT_EQ(!card.one->is_disabled, c.one_on) << c.name;
        if (!c.open) {
            // The table counts plots from zero and the label from one: an opens value of 5 reads
            // "с урочища 6".
            EXPECT_EQ(card.locked_l->text, "с урочища " + std::to_string(koren::HELPERS[c.row].opens + 1)) << c.name;
            // A closed row carries a padlock where the price would be. The empty text matters as
            // much as the icon, since a price left there would suggest that the row can be bought.
            EXPECT_EQ(ui::screen_fit::ib_text(card.one), "") << c.name;
            ASSERT_TRUE(card.one->ib_icon) << c.name;
            EXPECT_EQ(card.one->ib_icon->path, ui::UI::icon_path("zamok")) << c.name;
        } else {
            // Never fewer than two on offer, so with one affordable it is shut.
            EXPECT_EQ(card.many_n->text, "+2") << c.name;
            EXPECT_EQ(card.many_price->text, Game::fmt(s.g.hire_cost(c.row, 2))) << c.name;
            EXPECT_TRUE(card.many->is_disabled) << c.name;
        }
        const auto k = s.g.k;
        const double kop = s.g.kop;
        // The tap is sent even when the button is hidden or disabled, because either state has to
        // stop the purchase itself and not just change the looks. The single-hire button is spared
        // where it is open, as there a tap would rightly buy.
        s.tap(centre(card.many->rect()));
        if (!c.one_on) s.tap(centre(card.one->rect()));
        EXPECT_EQ(s.g.k, k) << c.name;
        EXPECT_DOUBLE_EQ(s.g.kop, kop) << c.name;
    }
}

TEST(CrewCard, BadgesMilestonesAndOutputs) {
    struct Case {
        int row;
        int k;
        const char* badge;  // null: no badge
        // The share of the way from the last milestone to the next. With 7 hired it is 7/25; with
        // 60 the last milestone is 50 and the next 100, so (60 − 50) / 50 = 0.2.
        double bar;
    };
    const Case cases[] = {
        {0, 0, nullptr, 0.0},
        {0, 7, "×7", 7.0 / 25},
        {2, 7, "ур. 7", 7.0 / 25},
        {0, 25, "×25", 0.0},      // a milestone: the bar starts again toward 50
        {1, 60, "×60", 10.0 / 50},
        {8, 1000, "ур. 1000", 0.0},
    };
    for (const Case& c : cases) {
        Crew s;
        s.g.best_tree = 99;
        s.g.k[size_t(c.row)] = c.k;
        s.frame();
        CrewView::Card& card = *s.v->card_of(c.row);
        EXPECT_EQ(card.badge->visible, c.badge != nullptr) << c.row << " " << c.k;
        // Compared only when a badge is expected, as a null text cannot be compared with a string.
        if (c.badge) EXPECT_EQ(card.badge_l->text, c.badge) << c.row;
        EXPECT_NEAR(card.bar->value, c.bar, 1e-9) << c.row << " " << c.k;
        EXPECT_TRUE(card.mile_row->visible) << c.row;
        EXPECT_EQ(card.out_l->text, Game::fmt(s.g.helper_logs(c.row)) + "/с") << c.row;
    }
    // The hauler's card gives one trip's logs and has no milestone to double.
    Crew s;
    s.g.k[koren::HAULER] = 4;
    s.frame();
    CrewView::Card& h = *s.v->card_of(koren::HAULER);
    // One trip is the pieces carried times the logs in each piece, with no "/с" after it, unlike
    // the helpers' output per second.
    EXPECT_EQ(h.out_l->text, Game::fmt(s.g.haul_load() * s.g.wood_per_piece()));
    EXPECT_FALSE(h.mile_row->visible);
    EXPECT_EQ(h.badge_l->text, "×4");
}

TEST(CrewCard, APortraitStandsStillUntilTheFirstHireAndIsDarkWhileClosed) {
    Crew s;
    // Enough for the first woodpecker, while the beavers stay closed behind their plot whatever
    // the purse holds.
    s.g.kop = 1000;
    CrewView::Card& w = *s.v->card_of(0);
    CrewView::Card& b = *s.v->card_of(1);
    for (int i = 0; i < 30; ++i) {
        s.frame();
        EXPECT_EQ(w.frame, 0);
    }
    // The red channel alone stands for the whole tint here: darkened on the closed card, plain 1.0
    // on the open one.
    EXPECT_FLOAT_EQ(b.pic->tint.r, CrewView::CLOSED.r);
    EXPECT_FLOAT_EQ(w.pic->tint.r, 1.0f);
    s.tap(centre(w.one->rect()));
    std::set<int> seen;
    // Collecting the distinct frames over a stretch of time keeps the test free of the animation's
    // exact speed; it is enough that the picture changes at all.
    for (int i = 0; i < 60; ++i) {
        s.frame();
        seen.insert(w.frame);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(CrewCard, OnlyTheFirstOfAnEpicHeroStartsTheSong) {
    struct Case {
        int row;
        int k0;
        bool song;
    };
    const Case cases[] = {
        {2, 0, true},    // Алёша Попович joins
        {8, 0, true},    // Соловей-разбойник joins
        {2, 1, false},   // a level more
        {0, 0, false},   // the first woodpeckers
        {1, 0, false},   // the first beavers
        {koren::HAULER, 0, false},
    };
    for (const Case& c : cases) {
        Crew s;
        s.g.best_tree = 99;
        s.g.k[size_t(c.row)] = c.k0;
        // Exactly the price of one, so the tap brings a single hire and the count below is
        // certain.
        s.g.kop = s.g.hire_cost(c.row, 1);
        CrewView::Card& card = shown(s, c.row);
        s.tap(centre(card.one->rect()));
        // Without this stop a tap that bought nothing would leave the song list empty and pass all
        // the cases that expect silence.
        ASSERT_EQ(s.g.k[size_t(c.row)], c.k0 + 1) << c.row;
        // The whole list is compared, so a song started twice fails just as a missing or a
        // different one does.
        EXPECT_EQ(s.sound->songs, c.song ? std::vector<std::string>{"bogatyri"} : std::vector<std::string>{})
            << c.row << " " << c.k0;
    }
}

// Whether a button is pulsing now: its colour is lifted above plain.
bool lit(const ui::Button* b) { return b->modulate.r > 1.0f; }

TEST(CrewCard, TheTutorialPulsesTheButtonThatReachesTheGoal) {
    struct Case {
        const char* name;
        // Two are hired at the start, so a need of 3 is one short and the single button is enough.
        // A need of 25 is 23 short and the larger purchase is shown, unless the purse holds 1.2
        // prices and that button is shut. A need of 2 is already met.
        int need;     // the hire goal's count
        double kop;   // in units of the price of one
        bool one, many;
    };
    const Case cases[] = {
        {"one short of the goal, purse for many", 3, 50, true, false},
        {"several short, purse for many", 25, 50, false, true},
        {"several short, purse for one only", 25, 1.2, true, false},
        {"goal reached: no pulse", 2, 50, false, false},
    };
    for (const Case& c : cases) {
        Crew s;
        s.g.k[0] = 2;
        s.g.kop = s.g.hire_cost(0, 1) * c.kop;
        s.g.lit = koren::Lit{"hire", int64_t(0), c.need};
        // The pulse may be at its plain colour on a given frame, so one look proves nothing. A
        // flag left false means the button stayed plain through all the frames.
        bool one = false, many = false;
        // Over a whole period of the pulse.
        for (int i = 0; i < 70; ++i) {
            s.frame();
            CrewView::Card& w = *s.v->card_of(0);
            one = one || lit(w.one);
            many = many || lit(w.many);
        }
        EXPECT_EQ(one, c.one) << c.name;
        EXPECT_EQ(many, c.many) << c.name;
    }
}

TEST(CrewView, FocusBringsTheCardFullyIntoView) {
    Crew s;
    s.g.best_tree = 99;
    // The same view is used throughout, so each focus starts from the scroll the last one left.
    // The order of the rows makes the list move both down and up.
    for (int row : {8, 0, 7, 3}) {
        s.v->focus(row);
        s.frame();
        s.frame();
        s.frame();
        EXPECT_TRUE(fully_in(s.v->list->rect(), s.v->card_of(row)->card->rect())) << row;
    }
}

TEST(CrewView, DraggingACardScrollsTheListAndPressesNothing) {
    Crew s;
    s.g.best_tree = 99;
    s.g.kop = 1e6;
    s.frame();
    CrewView::Card& w = *s.v->card_of(0);
    // The stroke starts on a button that is open and affordable, so if the release were taken for
    // a press the count would change. The finger moves up, which carries the list forward.
    const ui::V2 at = centre(w.one->rect());
    const auto k = s.g.k;
    s.stroke({at, {at.x, at.y - 20}, {at.x, at.y - 120}, {at.x, at.y - 300}});
    EXPECT_GT(s.v->list->scroll, 0);
    EXPECT_EQ(s.g.k, k);
}

TEST(CrewView, NamesBreakAfterHyphensAndLongLinesEndInAnEllipsis) {
    techcrew_test::data_only();
    // The hyphen stays at the end of the first line and the break follows it. A name without a
    // hyphen comes back as it was.
    EXPECT_EQ(CrewView::card_name("Соловей-разбойник"), "Соловей-\nразбойник");
    EXPECT_EQ(CrewView::card_name("Дятлы"), "Дятлы");
    const int size = ui::UI::fs(20);
    const std::string s = "с урочища 86";
    EXPECT_EQ(CrewView::ellipsize(s, size, 1000), s);
    const std::string cut = CrewView::ellipsize(s, size, 60);
    // The width is measured with the ellipsis in place, so the mark itself has to fit into the 60
    // pixels.
    EXPECT_LE(ui::UI::font()->width(cut, size), 60);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
}

}  // namespace
