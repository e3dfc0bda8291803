// Winter, the return report and the firebird, pressed as a player would:
// a winter taken through its dialog clears the year and keeps the rest,
// an advert doubles a winter's glory or the report's gains once, the
// firebird's ×5 comes only when nothing else is open.
#include <cmath>

#include "core/tables/crew.h"
#include "core/tables/events.h"
#include "core/tables/winter.h"
#include "dialogs_fixture.h"

namespace {

using dialogs_test::Dialogs;
namespace dlg = koren::dialogs;

// A year with everything winter takes and everything it keeps.
void a_full_year(koren::Game& g) {
    g.glory = 10;
    g.glory_base = 10;
    g.life = g.glory_m0 * std::pow(10 + 7.5, 1 / koren::GLORY_EXP);  // seven stars waiting
    g.logs = 5000;
    g.kop = 800;
    g.smek = 45;
    g.res["Камень"] = 12;
    g.lvl["Торг"] = 2;
    g.k[0] = 20;
    g.k[koren::HAULER] = 2;
    g.hero = 4;
    g.add_item("kvas", 2);
    g.dikoviny.insert("pero");
    g.beauties.insert("lyagushka");
    g.owned.insert(0);
    g.tech = 1;
}

TEST(Winter, TakenThroughItsDialogItClearsTheYearAndKeepsTheRest) {
    const struct {
        const char* name;
        const char* button;
        int stars;
    } cases[] = {
        {"plain", "popup_button_0", 7},
        {"after an advert", "winter_ad", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs w;
        a_full_year(w.g);
        ASSERT_EQ(w.g.pending(), 7);
        ASSERT_TRUE(w.g.why_not_winter().empty());
        ASSERT_TRUE(w.press("winter"));  // the snowflake of the top bar
        EXPECT_EQ(w.popup(), "ask_winter");
        EXPECT_FALSE(w.shows("Слава удвоится!"));  // 7 < 10 stars
        ASSERT_TRUE(w.press(c.button));
        if (w.s->ad_box) w.watch();
        w.frame();
        EXPECT_EQ(w.popup(), "spring");
        EXPECT_TRUE(w.shows("Весна, год 2"));
        EXPECT_TRUE(w.shows("+" + std::to_string(c.stars)));
        EXPECT_EQ(w.s->tab, "Рубка");
        EXPECT_EQ(w.ear->songs.back(), "bogatyri");
        // Taken: glory, a year, the chest; gone: kopecks and the whole crew.
        EXPECT_DOUBLE_EQ(w.g.glory, 10 + c.stars);
        EXPECT_EQ(w.g.glory_base, 17);
        EXPECT_EQ(w.g.years, 2);
        EXPECT_LT(w.g.kop, 1) << "only what the market made since";
        for (int n : w.g.k) EXPECT_EQ(n, 0);
        EXPECT_TRUE(w.g.crew.empty());
        EXPECT_TRUE(w.g.haulers.empty());
        EXPECT_EQ(w.g.bag["sunduk"], 1);
        // Kept: Kiev, logs, cunning, resources, skills, the hero, items, beauties, curiosities.
        EXPECT_EQ(w.g.lvl["Торг"], 2);
        EXPECT_GE(w.g.logs, 5000);
        EXPECT_DOUBLE_EQ(w.g.smek, 45);
        EXPECT_DOUBLE_EQ(w.g.res["Камень"], 12);
        EXPECT_EQ(w.g.owned.count(0), 1u);
        EXPECT_EQ(w.g.hero, 4);
        EXPECT_EQ(w.g.bag["kvas"], 2);
        EXPECT_TRUE(w.g.beauties.count("lyagushka"));
        EXPECT_TRUE(w.g.dik("pero"));
    }
}

TEST(Winter, TooEarlyTheSnowflakeExplainsAndSkippingChangesNothing) {
    Dialogs w;
    w.g.glory_base = 40;
    w.g.glory = 40;
    ASSERT_FALSE(w.g.why_not_winter().empty());
    ASSERT_TRUE(w.press("winter"));
    EXPECT_EQ(w.popup(), "winter_info");
    EXPECT_TRUE(w.shows("Зимовать пока рано."));
    EXPECT_TRUE(w.shows("0 %"));
    // A winter asked for when it cannot be taken opens no spring.
    dlg::_do_winter(*w.s);
    w.frame();
    EXPECT_EQ(w.popup(), "winter_info");
    EXPECT_EQ(w.g.years, 1);

    Dialogs v;
    a_full_year(v.g);
    v.s->hooks.ask_winter();
    ASSERT_TRUE(v.press("popup_button_1"));  // "Пропустить"
    EXPECT_EQ(v.popup(), "");
    EXPECT_EQ(v.g.years, 1);
    EXPECT_DOUBLE_EQ(v.g.kop, 800);
}

TEST(Winter, GloryThatWouldDoubleIsCalledOut) {
    const struct {
        double glory, pending;
        bool called;
    } cases[] = {{0, 20, false}, {10, 12, true}, {10, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glory);
        Dialogs w;
        w.g.glory = c.glory;
        w.g.glory_base = int64_t(c.glory);
        w.g.life = w.g.glory_m0 * std::pow(c.glory + c.pending + 0.5, 1 / koren::GLORY_EXP);
        w.s->hooks.ask_winter();
        w.frame();
        EXPECT_EQ(w.shows("Слава удвоится! Самое время зимовать."), c.called);
    }
}

TEST(ReturnReport, TheAdvertDoublesTheGainsOnce) {
    Dialogs w;
    w.g.logs = 100;
    w.g.kop = 10;
    koren::OfflineReport r;
    r.secs = 3 * 3600;
    r.logs = 500;
    r.kop = 40;
    r.res = {{"Зерно", 6}};
    w.s->hooks.offline_popup(r);
    w.frame();
    EXPECT_EQ(w.popup(), "away");
    EXPECT_TRUE(w.shows("3 ч 00 мин"));
    EXPECT_TRUE(w.shows("+500"));
    ASSERT_TRUE(w.press("popup_button_1"));  // "×2 за рекламу"
    ASSERT_TRUE(w.s->ad_box);
    // A second press lands on the advert, which takes every touch.
    w.press("popup_button_1");
    w.watch();
    EXPECT_DOUBLE_EQ(w.g.logs, 600);
    EXPECT_DOUBLE_EQ(w.g.kop, 50);
    EXPECT_DOUBLE_EQ(w.g.res["Зерно"], 6);
    EXPECT_TRUE(w.toasted("Добыча удвоена"));
    EXPECT_EQ(w.popup(), "");
    w.run(4);
    EXPECT_DOUBLE_EQ(w.g.logs, 600);
}

TEST(ReturnReport, NothingGainedSaysWhoCouldHaveChopped) {
    const struct {
        const char* name;
        koren::OfflineReport r;
        const char* shows;
        const char* layout;  // grid columns
    } cases[] = {
        {"crumbs only", {120, 0.04, 0, 0, 0, {}, false}, "Рубить было некому.", ""},
        {"five gains", {7200, 10, 2, 1, 1, {{"Зерно", 3}}, false}, "+10", "1"},
        {"six gains, capped", {90000, 10, 2, 1, 1, {{"Зерно", 3}, {"Мёд", 2}}, true}, "копилось только 2 ч", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs w;
        w.s->hooks.offline_popup(c.r);
        w.frame();
        EXPECT_TRUE(w.shows(c.shows));
        auto* grid = dynamic_cast<ui::Grid*>(w.find("away_gains"));
        if (std::string(c.layout).empty()) {
            EXPECT_FALSE(grid);
            EXPECT_TRUE(w.shows("Далее"));
        } else {
            ASSERT_TRUE(grid);
            EXPECT_EQ(std::to_string(grid->columns), c.layout);
        }
    }
}

TEST(Firebird, TheFiveFoldOfferComesASecondLaterWhenNothingIsOpen) {
    Dialogs w;
    const double kop = w.g.kop;
    w.s->hooks.bird_caught({"kopeyka", 50, std::nullopt});
    w.run(0.5);
    EXPECT_EQ(w.popup(), "");
    w.run(0.6);
    EXPECT_EQ(w.popup(), "bird");
    EXPECT_TRUE(w.shows("+50"));
    ASSERT_TRUE(w.press("popup_button_1"));  // "×5 за рекламу"
    w.watch();
    EXPECT_DOUBLE_EQ(w.g.kop, kop + 50 * (koren::AD_BIRD_K - 1));
    EXPECT_TRUE(w.toasted("Подарок ×5: +200"));

    // Caught while a popup is open: no offer (the gift itself was given).
    w.s->hooks.open_bag();
    w.s->hooks.bird_caught({"kopeyka", 50, std::nullopt});
    w.run(1.2);
    EXPECT_EQ(w.popup(), "Котомка have");
}

}  // namespace
