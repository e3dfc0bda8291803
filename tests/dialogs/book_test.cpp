// The chronicle book and what sits around it, pressed as a player would:
// a quest and a daily task pay once, the bonus waits for all three, the
// swap offer changes one task and is gone for the day, the go buttons reach
// the right place, the login gift doubles once, stories come back to their
// lists.
#include "core/tables/content.h"
#include "core/tables/daily.h"
#include "dialogs_fixture.h"

namespace {

using dialogs_test::Dialogs;
namespace dlg = koren::dialogs;

// Adds up the counts of every kind in the bag, so a test can check a payment without knowing which
// item the task gives: 2 of one kind and 1 of another make 3.
int items(const koren::Game& g) {
    int n = 0;
    for (const auto& [k, c] : g.bag) n += c;
    return n;
}

TEST(Book, AQuestRewardIsPaidOnce) {
    Dialogs w;
    w.g.stat("objs", 10);  // "Сруби деревьев и кустов: 10/10"
    w.run(1);
    ASSERT_TRUE(w.g.quest_got);
    // The book opens on the chapter and its card says the task is done.
    dlg::open_letopis(*w.s);
    w.frame();
    EXPECT_EQ(w.popup(), "Летопись arc");
    EXPECT_TRUE(w.shows("Задание выполнено!"));
    const double logs = w.g.logs;
    // Both numbers are read before the press, because the claim changes logs and moves the quest
    // on to 1. reward() turns the table's 5 into the amount really paid, so the test doesn't rely
    // on a bare 5.
    const double reward = w.g.reward({"logs", 5}).amount;
    ASSERT_TRUE(w.press("quest_claim"));
    EXPECT_DOUBLE_EQ(w.g.logs, logs + reward);
    EXPECT_EQ(w.g.quest, 1);
    EXPECT_FALSE(w.g.quest_got);
    // Claiming a quest closes the book and leaves the player on the field, unlike a daily claim,
    // which keeps its page open.
    EXPECT_EQ(w.popup(), "");
    EXPECT_EQ(w.s->tab, "Рубка");
    EXPECT_EQ(w.ear->count("reward"), 1);
    // The chronicle plate now opens the book; nothing is paid again.
    w.s->_letopis();
    w.frame();
    EXPECT_EQ(w.popup(), "Летопись arc");
    EXPECT_FALSE(w.shows("Задание выполнено!"));
    EXPECT_DOUBLE_EQ(w.g.logs, logs + reward);
    // The count covers the whole test, so the claim and the plate together may make one tap: the
    // claim has its own "reward" sound.
    EXPECT_EQ(w.ear->count("tap"), 1);
}

TEST(Book, TheChroniclePlateClaimsAWaitingRewardWithoutTheBook) {
    Dialogs w;
    w.g.stat("objs", 10);
    w.run(1);
    const double logs = w.g.logs;
    // The same call as in the test above, but here the reward still waits, so it pays at once and
    // no popup opens.
    w.s->_letopis();
    w.frame();
    EXPECT_EQ(w.popup(), "");
    // Only that something was paid; the exact amount is checked in the test above.
    EXPECT_GT(w.g.logs, logs);
    EXPECT_EQ(w.g.quest, 1);
}

TEST(Book, TheBookOpensOnThePageThatWaits) {
    // The last row settles the order: when both rewards wait, the quest's page comes before the
    // day's.
    const struct {
        const char* name;
        bool quest, daily;
        const char* page;
    } cases[] = {
        {"nothing waits", false, false, "Летопись arc"},
        {"a quest reward", true, false, "Летопись arc"},
        {"a daily reward", false, true, "Летопись day"},
        {"both", true, true, "Летопись arc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs w;
        // The day's tasks must be rolled before dailies[0] is read below.
        w.g.daily_roll();
        if (c.quest) w.g.stat("objs", 10);
        // The stat and the amount come from the task itself, so the row holds whichever task the
        // roll gave.
        if (c.daily) w.g.stat(w.g.dailies[0].stat, w.g.dailies[0].need);
        w.run(1);
        dlg::open_letopis(*w.s);
        w.frame();
        EXPECT_EQ(w.popup(), c.page);
    }
}

TEST(Book, ADailyTaskPaysOnceAndTheBonusWaitsForAllThree) {
    Dialogs w;
    w.g.daily_roll();
    ASSERT_EQ(w.g.dailies.size(), 3u);
    dlg::open_letopis(*w.s, "day");
    w.frame();
    EXPECT_FALSE(w.button("daily_claim_0")) << "no button before the task is done";
    EXPECT_FALSE(w.button("daily_bonus")) << "no bonus button before all three are taken";
    for (int i = 0; i < 3; ++i) w.g.stat(w.g.dailies[size_t(i)].stat, w.g.dailies[size_t(i)].need);
    w.run(1);
    // The page above was opened while the tasks were unfinished; it is opened again now that they
    // are done.
    dlg::open_letopis(*w.s, "day");
    for (int i = 0; i < 3; ++i) {
        // Counted anew on each round, so a claim is measured only against the bag just before it:
        // with 4 items and a task that gives 2, the bag must hold 6, and still 6 after the second
        // press.
        const int before = items(w.g);
        ASSERT_TRUE(w.press("daily_claim_" + std::to_string(i)));
        EXPECT_EQ(items(w.g), before + w.g.daily_t(i).count);
        EXPECT_TRUE(w.g.dailies[size_t(i)].got);
        EXPECT_EQ(w.popup(), "Летопись day");
        // Taken: the button reads "Получено", is disabled, and pays nothing more.
        ui::Button* b = w.button("daily_claim_" + std::to_string(i));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->is_disabled);
        // press() taps any visible button it finds, disabled or not, so its result proves nothing
        // here; the unchanged bag does.
        w.press("daily_claim_" + std::to_string(i));
        EXPECT_EQ(items(w.g), before + w.g.daily_t(i).count);
    }
    // Three claims and three more presses on taken buttons make three sounds, so a refused press
    // is silent. The count is taken before the bonus is pressed.
    EXPECT_EQ(w.ear->count("reward"), 3);
    // Read after the three claims, so that a chest paid by a task can't pass for the bonus.
    const int chests = w.g.bag["sunduk"];
    ASSERT_TRUE(w.press("daily_bonus"));
    EXPECT_EQ(w.g.bag["sunduk"], chests + koren::DAILY_ALL.count);
    EXPECT_TRUE(w.g.daily_bonus);
    EXPECT_TRUE(w.button("daily_bonus")->is_disabled);
    w.press("daily_bonus");
    EXPECT_EQ(w.g.bag["sunduk"], chests + koren::DAILY_ALL.count);
    EXPECT_TRUE(w.shows("Получено"));
}

TEST(Book, TheSwapOfferChangesOneTaskAndIsGoneForTheDay) {
    Dialogs w;
    w.g.daily_roll();
    // The ids are copied because the swap changes a task in its place in the list, and the old id
    // is gone afterwards.
    std::vector<std::string> before;
    for (const auto& t : w.g.dailies) before.push_back(t.id);
    // The first task is done, so the offer names the second.
    w.g.stat(w.g.dailies[0].stat, w.g.dailies[0].need);
    w.run(1);
    dlg::open_letopis(*w.s, "day");
    w.frame();
    EXPECT_TRUE(w.shows("Не нравится задание «" + w.g.daily_title(1) + "»?"));
    ASSERT_TRUE(w.press("daily_swap"));
    // The press only starts the advert; the swap itself is looked for after watch() has run it
    // past its end.
    ASSERT_TRUE(w.s->ad_box);
    w.watch();
    EXPECT_TRUE(w.g.daily_swap);
    EXPECT_EQ(w.g.dailies[0].id, before[0]);
    EXPECT_NE(w.g.dailies[1].id, before[1]);
    EXPECT_EQ(w.g.dailies[2].id, before[2]);
    // Back on the page, and the offer is not there any more, today.
    EXPECT_EQ(w.popup(), "Летопись day");
    EXPECT_FALSE(w.find("daily_swap_card"));
    w.run(2);
    // Opening the page afresh shows that the offer stays away by the day's state, and not just
    // because the old page dropped its card.
    dlg::open_letopis(*w.s, "day");
    w.frame();
    EXPECT_FALSE(w.find("daily_swap_card"));
}

// The task offered is finished while the advert runs: it keeps its reward,
// and the view replaces the next unfinished task.
TEST(Book, ASwapWhoseTaskIsDoneDuringTheAdvertReplacesTheNextUnfinished) {
    Dialogs w;
    w.g.daily_roll();
    std::vector<std::string> before;
    for (const auto& t : w.g.dailies) before.push_back(t.id);
    dlg::open_letopis(*w.s, "day");
    w.frame();
    ASSERT_TRUE(w.shows("Не нравится задание «" + w.g.daily_title(0) + "»?"));
    ASSERT_TRUE(w.press("daily_swap"));
    ASSERT_TRUE(w.s->ad_box);
    // The offer named task 0 when it was pressed, but that task is finished before the advert
    // ends. The task to replace is therefore settled at the end of the view: 0 is kept and 1
    // changes.
    w.g.stat(w.g.dailies[0].stat, w.g.dailies[0].need);
    w.watch();
    // Without this the checks below would describe an ordinary swap, where task 0 is the one to
    // go.
    ASSERT_TRUE(w.g.dailies[0].done);
    EXPECT_TRUE(w.g.daily_swap);
    EXPECT_EQ(w.g.dailies[0].id, before[0]);
    EXPECT_NE(w.g.dailies[1].id, before[1]);
    EXPECT_EQ(w.g.dailies[2].id, before[2]);
    ASSERT_TRUE(w.press("daily_claim_0"));
    EXPECT_TRUE(w.g.dailies[0].got);
}

TEST(Book, GoButtonsReachThePlaceOfTheTask) {
    Dialogs w;
    // The quest "Построй торг" sends the player to Kiev and lights the building.
    w.g.quest = 3;
    dlg::open_letopis(*w.s, "arc");
    w.frame();
    EXPECT_TRUE(w.shows("В Киев"));
    ASSERT_TRUE(w.press("quest_go"));
    EXPECT_EQ(w.popup(), "");
    EXPECT_EQ(w.s->tab, "Деревня");
    // Must hold before the next line reads through lit.
    ASSERT_TRUE(w.g.lit);
    EXPECT_EQ(w.g.lit->kind, "build");
    EXPECT_TRUE(w.g.lit_on("build", std::string("Торг")));

    // The first three places are tabs; the last three stay on the field, and of these only "bag"
    // opens a popup.
    const struct {
        const char* place;
        const char* label;
        const char* tab;
        const char* popup;
    } cases[] = {
        {"Дружина", "К дружине", "Дружина", ""},
        {"Деревня", "В Киев", "Деревня", ""},
        {"Древо", "К древу", "Древо", ""},
        {"bag", "В котомку", "Рубка", "Котомка have"},
        {"winter", "К зимовке", "Рубка", ""},
        {"", "За работу", "Рубка", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(dlg::_go_label(c.place), c.label);
        // Each row starts from the field, so a place that is a tab has to switch to it, and the
        // others have to leave the tab alone.
        w.s->show_tab("Рубка");
        w.frame();
        dlg::_go(*w.s, c.place, {});
        w.frame();
        EXPECT_EQ(w.s->tab, c.tab);
        EXPECT_EQ(w.popup(), c.popup);
        // Otherwise the bag opened by the "bag" row would still be there when the "winter" row
        // expects no popup.
        w.s->close_popup();
    }
    // Winter too early: a word of why, on the field.
    EXPECT_TRUE(w.toasted("Зимовать рано: Славы пока мало. Руби дальше"));
}

TEST(Book, TheHintCardGoesWhereItsDeedIsDone) {
    const struct {
        const char* kind;
        // A building is named by text, the other deeds by a number, and a chest has no id to give.
        koren::TextOrInt id;
        const char* tab;      // where its button goes; "" for no button
        const char* popup;
    } cases[] = {
        {"build", std::string("Пашня"), "Деревня", ""},
        {"hire", int64_t{0}, "Дружина", ""},
        {"tech", int64_t{0}, "Древо", ""},
        {"chest", {}, "Рубка", "Котомка have"},
        {"plot", int64_t{3}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Dialogs w;
        // The hint is put in by hand, one kind a row, instead of waiting for the game to choose
        // it.
        w.g.chron = koren::Chron{c.kind, c.id, 5, std::nullopt, std::nullopt, w.g.now};
        dlg::open_letopis(*w.s, "arc");
        w.frame();
        ASSERT_TRUE(w.find("hint_card"));
        // The hint's title starts with a capital of its own, which is lowered because it follows
        // "Подсказка: ".
        EXPECT_TRUE(w.shows("Подсказка: " + dlg::_lower_first(w.g.chron_hint().first)));
        // The "plot" row ends here: it has no button, so the press below would fail.
        if (std::string(c.tab).empty()) {
            EXPECT_FALSE(w.button("hint_go"));
            continue;
        }
        ASSERT_TRUE(w.press("hint_go"));
        EXPECT_EQ(w.s->tab, c.tab);
        EXPECT_EQ(w.popup(), c.popup);
    }
}

TEST(Book, AFinishedChronicleShowsItsLastLineAndAllEightStories) {
    Dialogs w;
    // Four chapters are finished and none is under way.
    w.g.arc = 4;
    w.g.quest = 0;
    dlg::open_letopis(*w.s, "arc");
    w.frame();
    EXPECT_TRUE(w.shows("Летопись дописана: Чернокорень пал, Киев сияет."));
    EXPECT_FALSE(w.find("quest_card"));
    ASSERT_TRUE(w.press("book_arcs"));
    EXPECT_EQ(w.popup(), "Сказы глав");
    const auto ids = dlg::_arc_ids(w.g);
    // A finished chapter gives two stories, its opening and its end, and the chapter under way
    // gives only its opening. At arc 1 that is 2 + 1 = 3, as the next test lists; at arc 4 it is 4
    // × 2 = 8, with no further opening.
    ASSERT_EQ(ids.size(), 8u);
    for (const auto& id : ids) EXPECT_TRUE(w.find("arc_" + id)) << id;
    // "Назад" goes back to the book.
    ASSERT_TRUE(w.press("popup_button_0"));
    EXPECT_EQ(w.popup(), "Летопись arc");
}

TEST(Book, AChapterStoryPlaysInTheComicAndReturnsToTheList) {
    Dialogs w;
    w.g.arc = 1;
    EXPECT_EQ(dlg::_arc_ids(w.g), (std::vector<std::string>{"a1_in", "a1_out", "a2_in"}));
    dlg::open_arc_stories(*w.s);
    ASSERT_TRUE(w.press("arc_read_a1_out"));
    ASSERT_TRUE(w.s->comic);
    EXPECT_EQ(w.popup(), "");
    // One panel for each caption of the story. The size has to match before panels[0] is read.
    ASSERT_EQ(w.s->comic->panels.size(), koren::ARC_STORY.at("a1_out").size());
    // Pictures are numbered from 1 and panels from 0, so panel 0 shows picture 1.
    EXPECT_EQ(w.s->comic->panels[0].pic, "a1_out_1");
    EXPECT_EQ(w.s->comic->panels[0].cap, koren::ARC_STORY.at("a1_out")[0]);
    w.s->comic->finish();
    // The list is looked for only after the shell has run a moment past the comic's end.
    w.run(0.1);
    EXPECT_EQ(w.popup(), "Сказы глав");
}

TEST(Curiosities, TheListShowsWhatIsOwnedAndAStoryComesBackToIt) {
    Dialogs w;
    w.g.dikoviny = {"skatert", "pero"};
    dlg::open_bag(*w.s);
    ASSERT_TRUE(w.press("bag_dikoviny"));
    EXPECT_EQ(w.popup(), "Диковины");
    EXPECT_TRUE(w.shows("Диковины 2/9"));
    EXPECT_TRUE(w.shows("Придёт на 3-й день входа"));
    EXPECT_TRUE(w.button("dik_story_pero"));
    // Only owned curiosities have a story button, and this one isn't among the two given above.
    EXPECT_FALSE(w.button("dik_story_sapogi"));
    ASSERT_TRUE(w.press("dik_story_pero"));
    ASSERT_TRUE(w.s->comic);
    EXPECT_EQ(w.s->comic->panels.size(), koren::DIKOVINY_STORY.at("pero").size());
    // The same count from 1 as in the chapter stories, with "d_" before the name: panel 1 shows
    // picture 2.
    EXPECT_EQ(w.s->comic->panels[1].pic, "d_pero_2");
    w.s->comic->finish();
    w.run(0.1);
    EXPECT_EQ(w.popup(), "Диковины");
}

TEST(LoginGift, TheCalendarCountsTheStreakAndTheAdvertDoublesOnce) {
    Dialogs w;
    w.g.login_streak = 2;
    w.g.login_n = 2;
    w.g.dikoviny = {"skatert", "pero"};
    // The last login is put 86400 seconds back, one day, so today's carries the streak of 2 on to
    // day 3.
    w.g.login_day = w.g.day_str(w.g.unix_now() - 86400);
    auto gift = w.g.daily_login();
    ASSERT_TRUE(gift);
    // The stored gift is dropped, so the popup checked below comes from the hook called by hand.
    w.g.daily_gift.reset();
    w.run(3);
    w.s->hooks.login_gift(*gift);
    w.frame();
    EXPECT_EQ(w.popup(), "Подарок за вход");
    EXPECT_TRUE(w.shows("День 3 из 7"));
    EXPECT_TRUE(w.shows("Новая диковина!"));
    EXPECT_TRUE(w.shows("Сапоги-скороходы"));
    EXPECT_TRUE(w.shows("Сундук ×2"));
    // Copied after the login has paid, so the gift is already in it, and at() below needs its
    // items to be there. The advert adds the same amount once more: a gift of 2 chests leaves 2
    // more than in this copy.
    const auto bag = w.g.bag;
    ASSERT_TRUE(w.press("popup_button_0"));  // "×2 за рекламу"
    ASSERT_TRUE(w.s->ad_box);
    w.watch();
    for (const auto& [item, n] : gift->gifts) EXPECT_EQ(w.g.bag[item], bag.at(item) + n) << item;
    EXPECT_EQ(w.popup(), "");
    // The one view of the day is used: the offer is gone from the next gift.
    w.s->hooks.login_gift(*gift);
    w.frame();
    EXPECT_FALSE(w.shows("×2 за рекламу"));
    // Its story, and back to the gift.
    ASSERT_TRUE(w.press("gift_story"));
    ASSERT_TRUE(w.s->comic);
    w.s->comic->finish();
    w.run(0.1);
    EXPECT_EQ(w.popup(), "Подарок за вход");
}

}  // namespace
