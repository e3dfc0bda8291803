// The building list: each row's state with the texts the player reads, the
// order of the rows, the strip, the plate and the badge, and the taps:
// a press on a row's button starts the job in the model, a press during a
// job asks for a speed-up, a tap on a thumbnail opens the building's card.
#include "ui/screen_fit.h"
#include "village_fixture.h"

using koren::Game;
using koren::VillageView;
using village_test::Kiev;

namespace {

std::string pieces(const VillageView::RowUi& r) {
    std::string s;
    for (auto& p : r.pieces) s += (s.empty() ? "" : " | ") + p.icon + " " + p.text;
    return s;
}

bool same(plat::Color a, plat::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

TEST(KievRows, EveryStateWithItsExactText) {
    using ui::UI;
    struct Case {
        const char* what;
        std::function<void(Kiev&)> set;
        const char* b;
        const char* level;
        const char* eff;
        const char* cost;        // the cost line's icons and texts
        plat::Color cost_color;  // of its first piece
        const char* button_icon;
        bool button_text;        // the next level's time on the button
        bool enabled;
        int group;
    };
    const Case cases[] = {
        {"a new game's hut, short of grain", [](Kiev&) {}, "Изба", "2/3", "+10% → +15%",
         "brevno 1,08 тыс. | zerno 4", UI::BAD, "molot", true, false, 2},
        {"affordable", [](Kiev& k) { k.g.logs = 150; }, "Пашня", "0/3", "0/с → 0,31/с", "brevno 100", UI::TEXT,
         "molot", true, true, 0},
        {"short of logs", [](Kiev& k) { k.g.logs = 150; }, "Торг", "0/3", "0/с → 0,37/с", "brevno 200", UI::BAD,
         "molot", true, false, 2},
        {"locked", [](Kiev&) {}, "Мастерская", "", "", "zamok Откроется в слободе", UI::DIM, "zamok", false,
         false, 4},
        {"locked two stages ahead", [](Kiev&) {}, "Храм", "", "", "zamok Откроется в Верхнем граде", UI::DIM,
         "zamok", false, false, 4},
        {"at the cap", [](Kiev& k) { k.levels({{"Пашня", 3}}); }, "Пашня", "3/3", "1,16/с → 1,73/с",
         "zamok На пепелище уже не влезет", UI::DIM, "zamok", false, false, 3},
        {"at the cap of the last stage",
         [](Kiev& k) {
             for (const char* b : koren::BUILD_ORDER) k.g.lvl[b] = 10;
         },
         "Кремль", "10/10", "+200% → +220%", "zamok Больше некуда строить", UI::DIM, "zamok", false, false, 3},
        {"carpenters busy",
         [](Kiev& k) {
             k.plenty();
             k.g.start_build("Пашня");
         },
         "Торг", "0/3", "0/с → 0,37/с", "brevno 200", UI::TEXT, "molot", true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kiev k;
        c.set(k);
        k.v->_refresh();
        const VillageView::RowUi* r = k.v->row(c.b);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name->text, Game::title(c.b));
        EXPECT_EQ(r->level->text, c.level);
        EXPECT_EQ(r->eff->text, c.eff);
        EXPECT_EQ(pieces(*r), c.cost);
        ASSERT_FALSE(r->pieces.empty());
        EXPECT_TRUE(same(r->pieces[0].color, c.cost_color));
        EXPECT_EQ(r->button_icon, c.button_icon);
        EXPECT_EQ(r->button_text, c.button_text ? VillageView::hms(k.g.build_time(c.b)) : "");
        EXPECT_EQ(r->button->is_disabled, !c.enabled);
        EXPECT_FALSE(r->bar->visible);
        EXPECT_EQ(r->group, c.group);
        EXPECT_TRUE(same(r->name->color, k.g.unlocked(c.b) ? UI::TEXT : UI::DIM));
        EXPECT_EQ(r->eff->parent()->visible, k.g.unlocked(c.b)) << "a locked row has no effect line";
    }
}

TEST(KievRows, ARunningJobShowsItsBarAndTimeAndStaysPressable) {
    Kiev k;
    k.g.logs = 150;
    ASSERT_TRUE(k.g.start_build("Пашня"));
    const double span = k.g.build_time("Пашня");
    k.run(span / 2);
    const VillageView::RowUi* r = k.v->row("Пашня");
    EXPECT_TRUE(r->bar->visible);
    EXPECT_TRUE(r->left->visible);
    EXPECT_TRUE(r->sila->visible);
    EXPECT_NEAR(r->bar->value, 0.5, 0.05);
    EXPECT_EQ(r->left->text, VillageView::hms(k.g.building_now("Пашня")->at - k.g.now));
    EXPECT_EQ(r->button_text, "");
    EXPECT_EQ(r->button_icon, "");
    EXPECT_FALSE(r->button->is_disabled);
    EXPECT_EQ(r->group, 1);
    // The cost line still shows the price of the level under way.
    EXPECT_EQ(pieces(*r), "brevno 100");
}

TEST(KievRows, TheTimeLeftStaysOnTheBarBesideItsIcon) {
    // Short times stand 24 right of the button's middle; the longest a job
    // can have (a whole day) still fits between the sila icon and the bar's end.
    struct Case { double left; const char* text; bool shifted; };
    const Case cases[] = {{5, "0:05", true},        {599, "9:59", true},        {3599, "59:59", true},
                          {35999, "9:59:59", false}, {86399, "23:59:59", false}, {86400, "24:00:00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Kiev k;
        k.g.logs = 150;
        ASSERT_TRUE(k.g.start_build("Пашня"));
        k.g.builds[0].at = k.g.now + c.left;
        k.frame(0);
        k.frame(0);
        const VillageView::RowUi* r = k.v->row("Пашня");
        ASSERT_TRUE(r->left->visible);
        EXPECT_EQ(r->left->text, c.text);
        EXPECT_GE(r->button->rect().w, VillageView::BUTTON_MIN_W);
        // Where the centred text and its outline are drawn.
        const ui::Label& l = *r->left;
        const ui::Rect L = l.rect(), sila = r->sila->rect(), bar = r->bar->rect();
        const float text_w = float(l.face().width(l.text, l.size)), sc = float(l.face().scale(l.size));
        const float x0 = L.x + std::floor((L.w - text_w) / (2 * sc)) * sc, x1 = x0 + text_w;
        const float out = float(l.outline_px);
        EXPECT_GE(x0 - out, sila.right());
        EXPECT_LE(x1 + out, bar.right());
        const float mid = r->button->rect().x + r->button->rect().w / 2;
        if (c.shifted) EXPECT_NEAR((x0 + x1) / 2, mid + VillageView::LEFT_SHIFT, 3.0f);
    }
}

TEST(KievRows, APriceTooLongForItsLineEndsInAnEllipsisNotAHalfNumber) {
    struct Case { const char* what; const char* b; int town; int level; bool cut; };
    const Case cases[] = {
        // town: the level of every other building
        {"a new game's hut: logs and grain", "Изба", 0, 2, false},
        {"the smithy's three stocks in a young town", "Кузня", 1, 2, false},
        {"a late field's one stock", "Пашня", 9, 9, false},
        {"the kremlin's five stocks, late", "Кремль", 9, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kiev k;
        for (const char* b : koren::BUILD_ORDER) k.g.lvl[b] = c.town;
        k.g.lvl[c.b] = c.level;
        ASSERT_TRUE(k.g.unlocked(c.b));
        ASSERT_LT(c.level, k.g.build_cap());
        k.bring(c.b);
        k.frame(0);
        const VillageView::RowUi* r = k.v->row(c.b);
        const ui::Rect line = r->cost->rect();
        size_t shown = 0;
        const ui::Element* more = nullptr;
        for (size_t i = 0; i < r->cost->child_count(); ++i) {
            const ui::Element* e = r->cost->child(i);
            if (e->name == "cost_more") {
                more = e;
            } else if (e->visible) {
                ++shown;
                EXPECT_GE(e->rect().x, line.x);
                EXPECT_LE(e->rect().right(), line.right()) << "a piece is cut through";
            }
        }
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->visible, c.cut);
        if (c.cut) {
            EXPECT_LT(shown, r->pieces.size());
            EXPECT_GE(shown, 1u);
            EXPECT_LE(more->rect().right(), line.right());
        } else {
            EXPECT_EQ(shown, r->pieces.size());
        }
    }
}

TEST(KievRows, ButtonTimesRoundUp) {
    struct Case { double secs; const char* text; };
    const Case cases[] = {{-5, "0:00"},      {0, "0:00"},       {8.2, "0:09"},       {59.5, "1:00"},
                          {600, "10:00"},    {3599.2, "1:00:00"}, {3725, "1:02:05"}, {86400, "24:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(VillageView::hms(c.secs), c.text) << c.secs;
}

TEST(KievRows, RowsSortByWhatCanBeDoneNow) {
    Kiev k;
    k.g.logs = 150;
    k.v->_refresh();
    std::vector<std::string> order = k.v->row_order();
    // Startable first, then waiting, then locked, each group in the model's order.
    std::vector<std::string> want = {"Пашня", "Изба", "Торг"};
    for (const char* b : koren::BUILD_ORDER)
        if (std::find(want.begin(), want.end(), b) == want.end()) want.push_back(b);
    EXPECT_EQ(order, want);
    // The cards stand in that order in the list.
    k.frame(0);
    const VillageView::RowUi* first = k.v->row("Пашня");
    const VillageView::RowUi* second = k.v->row("Изба");
    EXPECT_LT(first->card->rect().y, second->card->rect().y);
    // A job under way goes before the waiting rows.
    ASSERT_TRUE(k.g.start_build("Пашня"));
    k.frame();
    order = k.v->row_order();
    EXPECT_EQ(order[0], "Пашня");
    EXPECT_EQ(k.v->row("Пашня")->group, 1);
}

TEST(KievRows, TappingTheButtonStartsTheJobThenAsksForASpeedUp) {
    Kiev k;
    k.g.logs = 150;
    k.frame();
    const VillageView::RowUi* r = k.v->row("Пашня");
    std::vector<std::string> sped;
    k.v->speed_up.connect([&](const std::string& b) { sped.push_back(b); });
    k.tap(Kiev::centre(r->button));
    ASSERT_TRUE(k.g.building_now("Пашня"));
    EXPECT_DOUBLE_EQ(k.g.logs, 50);
    EXPECT_TRUE(sped.empty());
    EXPECT_EQ(k.v->plate_text->text, "1/1");
    k.frame();
    // The same button now asks the shell for a speed-up and starts nothing.
    k.tap(Kiev::centre(k.v->row("Пашня")->button));
    EXPECT_EQ(sped, std::vector<std::string>{"Пашня"});
    EXPECT_EQ(k.g.builds.size(), 1u);
    // A disabled button does nothing.
    k.bring("Торг");
    k.tap(Kiev::centre(k.v->row("Торг")->button));
    EXPECT_FALSE(k.g.building_now("Торг"));
}

TEST(KievRows, ThumbnailTapOpensUnlockedBuildingsOnly) {
    Kiev k;
    std::vector<std::string> opened;
    k.v->details.connect([&](const std::string& b) { opened.push_back(b); });
    k.tap(Kiev::centre(k.v->row("Изба")->slot));
    EXPECT_EQ(opened, std::vector<std::string>{"Изба"});
    // A locked building's card does not open.
    k.bring("Мастерская");
    k.tap(Kiev::centre(k.v->row("Мастерская")->slot));
    EXPECT_EQ(opened.size(), 1u);
    // A drag of 24 pixels or more is a scroll, not a tap.
    k.bring("Изба");
    ui::V2 at = Kiev::centre(k.v->row("Изба")->slot);
    k.drag(at, {at.x, at.y - 24});
    EXPECT_EQ(opened.size(), 1u);
    k.drag(at, {at.x + 10, at.y - 10});
    EXPECT_EQ(opened.size(), 2u);
}

TEST(KievRows, StripPlateBeautiesAndBadgeFollowTheModel) {
    Kiev k;
    k.levels({{"Пашня", 1}});
    k.g.res["Камень"] = 12;
    k.g.beauties.insert(koren::BEAUTIES[0].id);
    k.v->_refresh();
    EXPECT_EQ(k.v->amounts[0]->text, "12");
    EXPECT_EQ(k.v->rates[1]->text, "+" + Game::small(k.g.res_rate("Зерно")) + "/с");
    EXPECT_TRUE(k.v->rates[1]->visible);
    EXPECT_FALSE(k.v->rates[0]->visible) << "nothing makes stone";
    EXPECT_EQ(k.v->plate_text->text, "0/1");
    EXPECT_TRUE(same(k.v->plate_text->color, ui::UI::GOOD));
    EXPECT_EQ(ui::screen_fit::ib_text(k.v->beauty_btn), "1/" + std::to_string(koren::BEAUTIES_N));
    EXPECT_EQ(k.v->badge_name->text, "Пепелище");
    EXPECT_EQ(k.v->badge_count->text, "3/6");
    EXPECT_FLOAT_EQ(k.v->badge->min_size.y, 80);
    // At the last stage the badge has no bar.
    for (const char* b : koren::BUILD_ORDER) k.g.lvl[b] = 10;
    k.v->_refresh();
    EXPECT_EQ(k.v->badge_name->text, "Стольный Киев");
    EXPECT_FALSE(k.v->badge_count->visible);
    EXPECT_FLOAT_EQ(k.v->badge->min_size.y, 50);
    int beauties = 0;
    k.v->beauties_open.connect([&] { ++beauties; });
    k.frame();
    k.tap(Kiev::centre(k.v->beauty_btn));
    EXPECT_EQ(beauties, 1);
}

TEST(KievRows, EveryStageHasItsPhrases) {
    for (const koren::StageRow& s : koren::STAGES) {
        SCOPED_TRACE(s.name);
        bool found = false;
        for (const auto& w : VillageView::STAGE_WORDS) found = found || std::string(w.stage) == s.name;
        EXPECT_TRUE(found);
    }
    for (const char* b : koren::BUILD_ORDER) EXPECT_FALSE(VillageView::effect_icon(b).empty()) << b;
}

TEST(KievRows, FocusScrollsTheListToTheRow) {
    Kiev k;
    const ui::Rect list = k.v->list->rect();
    auto in_view = [&](const std::string& b) {
        const ui::Rect r = k.v->row(b)->card->rect();
        return r.y >= list.y && r.y + r.h <= list.y + list.h;
    };
    // The locked kremlin is at the bottom of a new game's list, out of view.
    ASSERT_FALSE(in_view("Кремль"));
    k.v->focus("Кремль");
    k.frame(0);  // the screen waits a frame for the list to settle
    k.frame(0);
    k.frame(0);
    EXPECT_TRUE(in_view("Кремль"));
    EXPECT_GT(k.v->list->scroll, 0);
    // And back up to the first row.
    k.bring(k.v->row_order().front());
    EXPECT_TRUE(in_view(k.v->row_order().front()));
}
