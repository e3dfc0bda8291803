// The bag, the shop, speed-ups and the stocks, pressed as a player presses
// them: the shop's price grows with each purchase of the day, finishing a
// job at once takes its price and completes it, a disabled button does
// nothing, a chest floats what it held.
#include <cmath>

#include "core/tables/bag.h"
#include "dialogs_fixture.h"
#include "screens/thicket_view.h"
#include "shell/shell_parts.h"

namespace {

using dialogs_test::Dialogs;
namespace dlg = koren::dialogs;

// The grid is filled up to eight cells, items first and disabled empty cells after them. An item
// is named by its id and an empty cell by its position, which is why the first empty one after two
// items is bag_cell_2.
TEST(Bag, AnEmptyBagShowsItsNoteAndEightEmptyCells) {
    Dialogs w;
    ASSERT_TRUE(w.press("tab_Котомка"));
    EXPECT_EQ(w.popup(), "Котомка have");
    EXPECT_TRUE(w.shows("В котомке пусто."));
    EXPECT_EQ(w.ear->count("bag"), 1);
    for (int i = 0; i < 8; ++i) {
        auto* cell = w.button("bag_cell_" + std::to_string(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_TRUE(cell->is_disabled);
    }
    EXPECT_FALSE(w.find("bag_cell_8"));
    // With items, the owned come first in the table's order, the rest stay empty.
    w.g.add_item("sunduk");
    // Added after the chest but shown before it, so the order on screen cannot come from the order
    // of adding. Three of a kind take one cell.
    w.g.add_item("uskor_15", 3);
    dlg::open_bag(*w.s);
    w.frame();
    EXPECT_FALSE(w.shows("В котомке пусто."));
    auto* grid = w.find("bag_grid");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->child_count(), 8u);
    EXPECT_EQ(grid->child(0)->name, "bag_item_uskor_15");
    EXPECT_EQ(grid->child(1)->name, "bag_item_sunduk");
    EXPECT_EQ(grid->child(2)->name, "bag_cell_2");
}

// The second price is the first times the day's growth: 720 × 1.6 = 1152 and 960 × 1.6 = 1536. A
// quarter-hour speed-up grows by the fourth root of 1.3, so 120 becomes about 128.1, and the price
// is rounded up to 129. A full hour gives 360 × 1.3 = 468.
TEST(Bag, BuyingRaisesTheNextPriceOfTheDay) {
    Dialogs w;
    w.g.logs = 1e6;
    // At 240 logs a minute: kvass 720, then ×1.6 per earlier purchase; a
    // chest 960; speed-ups 1.3 per hour of speed-up bought that day.
    const struct {
        const char* item;
        double first, second;
    } cases[] = {
        {"kvas", 720, 1152},
        {"sunduk", 960, 1536},
        {"uskor_15", 120, std::ceil(240 * 0.5 * std::pow(1.3, 0.25))},
        {"uskor_60", 360, 468},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Purchases of the day carry over between rows, and the two speed-ups share their growth,
        // so without this the hour-long one would not start at 360.
        w.g.shop_today.clear();
        // The prices in the table hold only at this income. If the base rate changes, the test
        // stops here and not at a price that looks wrong.
        ASSERT_DOUBLE_EQ(w.g.wood_minute(), 240);
        dlg::open_bag(*w.s, "shop");
        w.frame();
        EXPECT_TRUE(w.shows(koren::Game::fmt(c.first)));
        const double logs = w.g.logs;
        const int had = w.g.bag[c.item];
        ASSERT_TRUE(w.press(std::string("shop_") + c.item));
        EXPECT_DOUBLE_EQ(w.g.logs, logs - c.first);
        EXPECT_EQ(w.g.bag[c.item], had + 1);
        // The shop reopens on its page with the new price.
        EXPECT_EQ(w.popup(), "Котомка shop");
        EXPECT_DOUBLE_EQ(w.g.shop_price(c.item), c.second);
        EXPECT_TRUE(w.shows(koren::Game::fmt(c.second)));
    }
}

TEST(Bag, AListKeepsItsPlaceWhenThePageReopensAfterAPurchase) {
    Dialogs w;
    w.g.logs = 1e6;
    dlg::open_bag(*w.s, "shop");
    w.frame();
    auto* list = dynamic_cast<ui::Scroll*>(w.find("popup")->find("shop_sunduk")->parent()->parent());
    ASSERT_TRUE(list);
    // Scrolled to the end, where a lost position is easiest to see. The check that the position is
    // above 0 makes sure the list is longer than its window; otherwise 0 would equal 0 and prove
    // nothing.
    list->scroll_to(list->max_scroll());
    w.frame();
    const float at = list->scroll;
    ASSERT_GT(at, 0);
    ASSERT_TRUE(w.press("shop_sunduk"));
    w.run(0.1);
    // The purchase opens the page again, so the list is looked up anew and the earlier pointer is
    // not used after the press.
    auto* again = dynamic_cast<ui::Scroll*>(w.find("popup")->find("shop_sunduk")->parent()->parent());
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->scroll, at);
    // Another page starts at the top.
    ASSERT_TRUE(w.press("bag_tab_have"));
    w.run(0.1);
    // Climbs from the grid through its parents and checks each scrolling list on the way, so the
    // test does not rely on how deep the grid sits.
    for (auto* e = w.find("bag_grid"); e; e = e->parent())
        if (auto* s = dynamic_cast<ui::Scroll*>(e)) EXPECT_EQ(s->scroll, 0);
}

// Each row brings the game into a state where one button must be disabled, then presses it anyway.
// The openers capture nothing, since they are stored as plain function pointers, and get the
// fixture as their argument.
TEST(Bag, ADisabledButtonDoesNothing) {
    Dialogs w;
    struct Case {
        const char* name;
        void (*open)(Dialogs&);
        const char* button;
    };
    const Case cases[] = {
        {"a shop price the logs do not cover",
         [](Dialogs& d) {
             d.g.logs = 100;
             dlg::open_bag(*d.s, "shop");
         },
         "shop_kvas"},
        {"an advert with no views left today",
         [](Dialogs& d) {
             while (d.g.ad_left("kvas") > 0) d.g.ad_seen("kvas");
             dlg::open_bag(*d.s, "ads");
         },
         "ad_kvas"},
        {"an empty bag cell", [](Dialogs& d) { dlg::open_bag(*d.s); }, "bag_cell_0"},
        {"finishing at once without the logs",
         [](Dialogs& d) {
             // The job needs logs to start, so they are given first and taken away afterwards,
             // leaving a running job whose finishing price is not covered. A failed ASSERT in here
             // leaves only the lambda, not the test.
             d.g.logs = 1000;
             ASSERT_TRUE(d.g.start_build("Пашня"));
             d.g.logs = 0;
             dlg::open_speedup(*d.s, "Пашня");
         },
         "speed_now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(w);
        w.frame();
        // The state is noted after opening, because the opener itself may change logs and start a
        // job. Only what the press does is compared.
        const std::string key = w.popup();
        const double logs = w.g.logs;
        const auto bag = w.g.bag;
        const auto builds = w.g.builds.size();
        ui::Button* b = w.button(c.button);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->is_disabled);
        w.press(c.button);
        // Gives anything the press might have set off, such as an advert or another dialog, some
        // time to appear.
        w.run(0.2);
        EXPECT_EQ(w.popup(), key);
        EXPECT_FALSE(w.s->ad_box);
        EXPECT_DOUBLE_EQ(w.g.logs, logs);
        EXPECT_EQ(w.g.bag, bag);
        EXPECT_EQ(w.g.builds.size(), builds);
        // One fixture serves all the rows, so the dialog has to be closed before the next row
        // opens its own.
        w.s->close_popup();
    }
}

TEST(Bag, AChestOpensIntoThreeItemsThatFloatUp) {
    Dialogs w;
    w.g.add_item("sunduk");
    w.run(3);  // its own gain has floated away
    dlg::open_bag(*w.s);
    ASSERT_TRUE(w.press("bag_item_sunduk"));
    EXPECT_EQ(w.popup(), "item");
    EXPECT_TRUE(w.shows("Внутри полезные подарки"));
    ASSERT_TRUE(w.press("popup_button_0"));  // "Открыть"
    int items = 0;
    // The stacks are added up, since two of the three gifts may be of one kind. The chest must
    // already be gone, or it would be counted as a fourth.
    for (const auto& [k, n] : w.g.bag) items += n;
    EXPECT_EQ(items, 3);
    // Asks with count and not operator[], so that the question adds no entry. A stack that is used
    // up leaves the bag altogether and does not stay at 0.
    EXPECT_EQ(w.g.bag.count("sunduk"), 0u);
    EXPECT_EQ(w.popup(), "Котомка have");
    w.frame();
    int floats = 0;
    // The floats are counted by type over the whole tree. Returning true keeps the walk going into
    // the children.
    w.root.walk([&](ui::Element* e) {
        floats += dynamic_cast<koren::GainFloat*>(e) != nullptr;
        return true;
    });
    EXPECT_GE(floats, 1);
}

// With no job to shorten, the dialog's first button becomes "Назад". Pressing it leads back to the
// bag, and the item must not be spent.
TEST(Bag, ASpeedUpWithNothingBuildingCanBeLookedAtButNotUsed) {
    Dialogs w;
    w.g.add_item("uskor_60");
    dlg::open_item(*w.s, "uskor_60");
    w.frame();
    EXPECT_TRUE(w.shows("Сейчас ничего не строится"));
    EXPECT_TRUE(w.shows("Назад"));
    EXPECT_FALSE(w.shows("Ускорить"));
    ASSERT_TRUE(w.press("popup_button_0"));
    EXPECT_EQ(w.popup(), "Котомка have");
    EXPECT_EQ(w.g.bag["uskor_60"], 1);
}

TEST(Bag, TheStormAdvertStrikesTheStrongestTreeOrSaysThereIsNone) {
    for (const bool felled : {false, true}) {
        SCOPED_TRACE(felled ? "every tree down" : "a plot standing");
        Dialogs w;
        const int views = w.g.ad_left("groza");
        // Noted before the advert starts, so that the strike waiting afterwards can be compared
        // with the choice made from the untouched plot.
        const int target = w.g.groza_target();
        dlg::open_bag(*w.s, "ads");
        // Leaves for another tab on purpose. Only then does finding "Рубка" open at the end show
        // that the advert itself brought the player back to the trees.
        w.s->show_tab("Деревня");
        ASSERT_TRUE(w.press("ad_groza"));
        ASSERT_TRUE(w.s->ad_box);
        if (felled) {
            // The last tree falls as the advert ends; the model holds still
            // so the emptied plot is not replaced by the next one first.
            w.run(koren::AdView::SECS - 0.2);
            for (auto& o : w.g.objs) o.left = 0;
            w.g.frozen = true;
        }
        w.watch();
        w.g.frozen = false;
        EXPECT_EQ(w.g.ad_left("groza"), views - 1) << "the view counts either way";
        EXPECT_EQ(w.s->tab, "Рубка");
        EXPECT_EQ(w.popup(), "");
        if (felled) {
            EXPECT_TRUE(w.toasted("Бить некуда: всё срублено"));
        } else {
            ASSERT_TRUE(w.s->tabs.field->groza_wait);
            EXPECT_EQ(w.s->tabs.field->groza_wait->j, target);
        }
    }
}

TEST(SpeedUp, FinishingAtOnceCompletesTheJobAndTakesThePrice) {
    Dialogs w;
    w.g.logs = 5000;
    ASSERT_TRUE(w.g.start_build("Торг"));
    w.g.builds[0].at = w.g.now + 600;  // ten minutes left
    // Read after start_build has taken its cost, so the difference at the end is the price of
    // finishing alone.
    const double logs = w.g.logs;
    const double price = w.g.speed_now_price(0);
    // Ten minutes bring 2400 logs at that rate, and the price is a thirtieth of them.
    EXPECT_DOUBLE_EQ(price, 80);  // ten minutes at 240 logs a minute
    w.s->open_speedup("Торг");
    w.frame();
    EXPECT_EQ(w.popup(), "Ускорить стройку");
    EXPECT_TRUE(w.shows("Торг 1: осталось 10 мин 00 с"));
    ASSERT_TRUE(w.press("speed_now"));
    EXPECT_TRUE(w.g.builds.empty());
    EXPECT_EQ(w.g.lvl["Торг"], 1);
    EXPECT_DOUBLE_EQ(w.g.logs, logs - price);
    // The job is done, so the dialog closes instead of reopening.
    EXPECT_EQ(w.popup(), "");
    EXPECT_TRUE(w.toasted("Торг: стройка быстрее"));
}

// A quarter of an hour off 3600 s leaves 2700; the tolerance of a second allows for frames that
// pass meanwhile. One of the two items is spent, and since the job still runs, the dialog stays
// open with the other on offer.
TEST(SpeedUp, ABagItemShortensTheJobAndTheDialogStaysWhileItRuns) {
    Dialogs w;
    w.g.logs = 5000;
    w.g.add_item("uskor_15", 2);
    ASSERT_TRUE(w.g.start_build("Пашня"));
    w.g.builds[0].at = w.g.now + 3600;
    w.s->open_speedup("Пашня");
    ASSERT_TRUE(w.press("speed_use_uskor_15"));
    ASSERT_EQ(w.g.builds.size(), 1u);
    EXPECT_NEAR(w.g.builds[0].at - w.g.now, 2700, 1);
    EXPECT_EQ(w.g.bag["uskor_15"], 1);
    EXPECT_EQ(w.popup(), "Ускорить стройку");
    EXPECT_TRUE(w.shows("Лежит в котомке"));
    // The advert finishes it, and its dialog is gone with the advert.
    ASSERT_TRUE(w.press("speed_ad"));
    ASSERT_TRUE(w.s->ad_box);
    w.watch();
    EXPECT_TRUE(w.g.builds.empty());
    EXPECT_EQ(w.g.lvl["Пашня"], 1);
}

TEST(Building, TheCardSaysWhatTheNextLevelCostsAndWhyItWaits) {
    struct Case {
        const char* name;
        void (*set)(koren::Game&);
        const char* says;      // a line the card shows
        const char* button;    // its second button, "" for none
    };
    const Case cases[] = {
        {"can be built", [](koren::Game& g) { g.logs = 1000; }, "", "Строить"},
        {"short of logs", [](koren::Game& g) { g.logs = 10; }, "Не хватает: брёвна. Красное в цене — чего мало.", ""},
        {"carpenters busy",
         [](koren::Game& g) {
             g.logs = 5000;
             g.res["Зерно"] = 50;
             // Another building's job is what keeps the carpenters busy; the logs and the grain
             // are stocked so that it can start.
             ASSERT_TRUE(g.start_build("Изба"));
         },
         "Все плотники заняты другой стройкой. Дождись или ускорь её.", ""},
        {"at the stage's cap", [](koren::Game& g) { g.lvl["Пашня"] = 3; },
         "Это наибольший уровень для нынешнего Киева. Отстрой другие постройки, и Киев вырастет.", ""},
        {"under construction",
         [](koren::Game& g) {
             g.logs = 1000;
             g.start_build("Пашня");
         },
         "строится, осталось ", "Ускорить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs w;
        c.set(w.g);
        // Read after the row's setup, as one of the rows sets the level itself. The card names the
        // next level even at the cap, there as "3 → 4".
        const int l = w.g.lvl["Пашня"];
        w.s->hooks.open_build_info("Пашня");
        w.frame();
        EXPECT_EQ(w.popup(), "build_info");
        EXPECT_TRUE(w.shows("Пашня: " + std::to_string(l) + " → " + std::to_string(l + 1)));
        EXPECT_TRUE(w.shows("Зерно."));
        EXPECT_TRUE(w.shows(w.g.eff_value("Пашня", l + 1)));
        EXPECT_TRUE(w.shows(c.says));
        // A cost is shown unless the building is under way or has reached its cap. Being short of
        // logs or waiting for carpenters does not hide it, so the player can still see what to
        // save for.
        const bool priced = !w.g.building_now("Пашня") && w.g.why_not_build("Пашня") != "потолок ступени";
        EXPECT_EQ(w.find("build_cost") != nullptr, priced);
        if (priced) EXPECT_TRUE(w.shows(dlg::_clock_short(w.g.build_time("Пашня"))));
        const std::string second = c.button;
        EXPECT_EQ(w.button("popup_button_1") != nullptr, !second.empty());
        if (second == "Строить") {
            ASSERT_TRUE(w.press("popup_button_1"));
            ASSERT_EQ(w.g.builds.size(), 1u);
            EXPECT_EQ(w.g.builds[0].b, "Пашня");
            EXPECT_EQ(w.popup(), "");
        } else if (second == "Ускорить") {
            ASSERT_TRUE(w.press("popup_button_1"));
            EXPECT_EQ(w.popup(), "Ускорить стройку");
        }
        // The cost line marks in red what is short.
        if (auto* cost = w.find("build_cost")) {
            // Every label under the cost must be red exactly when the logs fall short, and must
            // not be red otherwise. Rows without a cost line skip this.
            cost->walk([&](ui::Element* e) {
                if (auto* lab = dynamic_cast<ui::Label*>(e))
                    EXPECT_EQ(lab->color.r == ui::UI::BAD.r && lab->color.g == ui::UI::BAD.g,
                              w.g.logs < w.g.build_cost("Пашня").at("Брёвна"));
                return true;
            });
        }
    }
}

TEST(Building, AKievRowOpensItsCardAndARunningJobItsSpeedUps) {
    Dialogs w;
    w.g.logs = 1000;
    ASSERT_TRUE(w.press("tab_Деревня"));
    w.run(0.2);
    // A tap on the building's picture: its card.
    ui::Element* thumb = w.find("thumb_Пашня");
    ASSERT_TRUE(thumb);
    // The tap goes to screen coordinates, not to a named button, so it also shows that nothing
    // lies over the picture and catches it first.
    const plat::Vec2 c = w.centre(thumb);
    w.tap(c.x, c.y);
    w.frame();
    EXPECT_EQ(w.popup(), "build_info");
    ASSERT_TRUE(w.press("popup_button_1"));  // "Строить"
    ASSERT_TRUE(w.g.building_now("Пашня"));
    // Moves the end of the job an hour away, so it cannot finish during the frames below. The run
    // after it lets the row change its button before that is pressed.
    w.g.builds[0].at += 3600;
    w.run(0.2);
    // The row's button of a job under way: the speed-ups.
    ASSERT_TRUE(w.press("build_Пашня"));
    EXPECT_EQ(w.popup(), "Ускорить стройку");
}

TEST(Stocks, TheRowsFollowTheStocksWhileOpen) {
    Dialogs w;
    ASSERT_TRUE(w.press("stocks"));  // "Все" in the top bar
    EXPECT_EQ(w.popup(), "Запасы");
    // Both helpers look the label up by name on every call, so they read what is on screen at that
    // moment even if the rows have been built again.
    auto amount = [&](int i) { return dynamic_cast<ui::Label*>(w.find("stock_amount_" + std::to_string(i)))->text; };
    auto rate = [&](int i) { return dynamic_cast<ui::Label*>(w.find("stock_rate_" + std::to_string(i)))->text; };
    EXPECT_EQ(amount(0), "0");
    // Half a log a second reaching Kiev: no rate until six samples, then 0,50.
    w.s->got_log.clear();
    for (int sec = 0; sec < 8; ++sec) {
        w.g.deliver(0.5);
        w.run(1.0);
        // Checks only the first four passes and leaves the ones around the sixth sample open, so
        // the test does not hang on the exact frame in which a sample is taken.
        if (sec < 4) EXPECT_EQ(rate(0), "") << sec;
    }
    EXPECT_EQ(rate(0), "+0,50/с");
    EXPECT_EQ(amount(0), koren::Game::fmt(w.g.logs));
    // Set directly and followed by a single frame: the amounts follow the game at once, while a
    // rate has to gather samples first.
    w.g.kop = 1234;
    w.frame();
    EXPECT_EQ(amount(1), "1,23 тыс.");
    EXPECT_EQ(rate(3), "");  // glory has no rate
}

}  // namespace
