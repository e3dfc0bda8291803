// Which overlay may open over which: popups replace each other and open
// over a comic, stories and adverts close the popup, queued popups and the
// beauty reveal wait, the event strip hides, the finale replaces whatever
// is open; the advert counts and pays; a fresh start replaces the shell.
#include "shell/ad_view.h"
#include "shell/beauty_comic.h"
#include "shell_fixture.h"

using koren::Shell;
using shell_test::Opts;
using shell_test::World;

namespace {

// The overlays from bottom to top, by element name.
std::string stack(World& w) {
    std::string v;
    ui::Element* ov = w.find("overlays");
    for (size_t i = 0; ov && i < ov->child_count(); ++i) {
        ui::Element* e = ov->child(i);
        if (e->freed()) continue;
        v += (v.empty() ? "" : ",") + e->name;
    }
    return v;
}

TEST(ShellOverlays, PopupsReplaceEachOtherAndOpenOverAComic) {
    World w;
    w.s->_popup("Первое", {}, {{"Закрыть", {}, "buy", ""}});
    ui::Element* first = w.s->popup.get();
    w.s->_popup("Второе", {}, {{"Закрыть", {}, "buy", ""}});
    EXPECT_NE(w.s->popup.get(), first);
    EXPECT_EQ(w.s->popup_key, "Второе");
    w.frame();
    EXPECT_EQ(stack(w), "popup");

    // The intro closes the popup; a popup then opens over the comic.
    w.s->show_comic();
    w.frame();
    EXPECT_FALSE(w.s->popup);
    EXPECT_EQ(stack(w), "comic_view");
    w.s->show_comic();  // not twice
    w.frame();
    EXPECT_EQ(stack(w), "comic_view");
    w.s->_popup("Поверх", {}, {});
    w.frame();
    EXPECT_EQ(stack(w), "comic_view,popup");
    EXPECT_TRUE(w.s->comic);
}

TEST(ShellOverlays, AButtonClosesThePopupBeforeItsActionRuns) {
    World w;
    bool was_open = true;
    w.s->_popup("Окно", {}, {{"Дальше", [&] { was_open = bool(w.s->popup); }, "buy", ""}});
    w.frame();
    // The card sits centred on the 3-pixel grid.
    const plat::Rect card = w.find("popup_card")->rect();
    EXPECT_EQ(int(card.x) % 3, 0);
    EXPECT_EQ(int(card.y) % 3, 0);
    EXPECT_GE(card.w, 558);
    EXPECT_NEAR(card.x + card.w / 2, 360, 3);
    ASSERT_TRUE(w.tap("popup_button_0"));
    EXPECT_FALSE(was_open);
    EXPECT_FALSE(w.s->popup);
}

TEST(ShellOverlays, QueuedPopupsWaitTheirTurnOnePerFrame) {
    World w;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) w.s->_queue([&, i] {
        ran.push_back(i);
        w.s->_popup("Очередь " + std::to_string(i), {}, {{"Закрыть", {}, "buy", ""}});
    });
    // Each thing open keeps the queue waiting.
    const struct { const char* name; std::function<void()> open, close; } blockers[] = {
        {"popup", [&] { w.s->_popup("Занято", {}, {}); }, [&] { w.s->close_popup(); }},
        {"frozen", [&] { w.g.frozen = true; }, [&] { w.g.frozen = false; }},
        {"beauty comic", [&] { w.s->_beauty_comic("marya"); }, [&] { w.s->bcomic->finish(); }},
        // Last: once it ends, the first opener runs in the frames that follow.
        {"advert", [&] { w.s->watch_ad("kvas", "бочка кваса", {}); }, [&] { w.s->ad_box->process(3.0); }},
    };
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.name);
        b.open();
        w.run(0.2);
        EXPECT_TRUE(ran.empty());
        b.close();
    }
    w.frame();
    EXPECT_EQ(ran, std::vector<int>({0}));
    w.s->close_popup();
    w.frame();
    w.s->close_popup();
    w.frame();
    EXPECT_EQ(ran, std::vector<int>({0, 1, 2}));
}

TEST(ShellOverlays, TheEventStripShowsOnlyOnTheOpenField) {
    struct Case {
        const char* name;
        std::function<void(World&)> set;
        bool shown;
    };
    const Case cases[] = {
        {"the field, nothing open", [](World&) {}, true},
        {"another tab", [](World& w) { w.s->show_tab("Деревня"); }, false},
        {"a popup", [](World& w) { w.s->_popup("Окно", {}, {}); }, false},
        {"a comic", [](World& w) { w.s->show_comic(); }, false},
        {"the advert", [](World& w) { w.s->watch_ad("kvas", "бочка кваса", {}); }, false},
        {"frozen", [](World& w) { w.g.frozen = true; }, false},
        {"the intro not seen yet", [](World& w) { w.g.intro_seen = false; }, false},
        {"the title", [](World& w) { w.s->show_title(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.set(w);
        w.frame();
        w.frame();
        ASSERT_FALSE(w.s->events.empty());  // the first chapter's story waits
        EXPECT_EQ(w.find("strip")->visible, c.shown);
    }
}

TEST(ShellOverlays, EventStripListsTheWaitingEventsInOrder) {
    World w;
    koren::DailyGift gift;
    gift.gifts["sunduk"] = 1;
    w.g.daily_gift = gift;
    w.s->away_report = koren::OfflineReport{};
    w.g.beauty_new.push_back({"lebed", 0.5, 0.5, 50, true});
    w.g.beauty_new.push_back({"marya", 0.5, 0.5, 30, false});
    w.g.comic_queue = {"a1_out", "a2_in", "a9_in"};
    // A beauty freed on the field is revealed there, not listed.
    for (auto& e : w.s->events_now()) EXPECT_NE(e.key, "beauty:marya");
    w.g.beauty_new.pop_back();
    w.frame();
    std::vector<std::string> keys, labels;
    for (auto& e : w.s->events) {
        keys.push_back(e.key);
        labels.push_back(e.label);
    }
    EXPECT_EQ(keys, std::vector<std::string>({"daily", "away", "beauty:lebed", "arc:a1_out", "arc:a2_in", "arc:a9_in"}));
    EXPECT_EQ(labels, std::vector<std::string>({"Подарок", "Без тебя", "Красавица", "Глава I", "Глава II", "Глава IV"}));
    // The icons stand on the grid at the field's right edge, one under another.
    ui::Element* a = w.find("event_daily");
    ui::Element* b = w.find("event_away");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(int(a->rect().x) % 3, 0);
    EXPECT_EQ(int(a->rect().y) % 3, 0);
    EXPECT_LE(a->rect().right(), 720);
    EXPECT_NEAR(b->rect().y - a->rect().y, 123, 3);

    // A beauty found away: her icon opens her comic, freezes the game, and is gone.
    ASSERT_TRUE(w.tap("event_beauty:lebed"));
    EXPECT_TRUE(w.s->bcomic);
    EXPECT_TRUE(w.g.frozen);
    EXPECT_TRUE(w.g.beauty_new.empty());
    w.s->bcomic->finish();
    w.frame();
    EXPECT_FALSE(w.g.frozen);
    // The gift's icon takes the gift out of the model and hands it to its dialog.
    koren::DailyGift shown;
    w.s->hooks.login_gift = [&](const koren::DailyGift& got) { shown = got; };
    ASSERT_TRUE(w.tap("event_daily"));
    EXPECT_FALSE(w.g.daily_gift);
    EXPECT_EQ(shown.gifts.at("sunduk"), 1);
}

TEST(ShellOverlays, TheBeautyRevealWaitsAndBeautiesFoundAwayAreNeverRevealed) {
    World w;
    w.g.beauty_new.push_back({"lyagushka", 0.5, 0.6, 0, true});
    w.frame();
    EXPECT_FALSE(w.s->tabs.field->reveal_on());
    w.g.beauty_new.push_back({"vasilisa", 0.5, 0.6, 0, false});
    w.s->_popup("Окно", {}, {});
    w.frame();
    EXPECT_FALSE(w.s->tabs.field->reveal_on());
    w.s->close_popup();
    w.frame();
    ASSERT_TRUE(w.s->tabs.field->reveal_on());
    EXPECT_TRUE(w.g.frozen);
    EXPECT_EQ(w.g.beauty_new.size(), 1u);  // the one found away still waits
    // The reveal plays out, her comic opens; leaving it unfreezes the game.
    w.run(koren::ThicketView::REVEAL_T + 0.2);
    ASSERT_TRUE(w.s->bcomic);
    EXPECT_EQ(w.s->bcomic->id, "vasilisa");
    w.s->bcomic->finish();
    w.frame();
    EXPECT_FALSE(w.g.frozen);
    EXPECT_FALSE(w.s->tabs.field->reveal_on());
}

TEST(ShellOverlays, TwoBeautiesOfOnePlotAreToldOneAfterTheOther) {
    World w;
    w.g.beauty_new.push_back({"marya", 0.4, 0.6, 0, false});
    w.g.beauty_new.push_back({"zabava", 0.6, 0.6, 0, false});
    w.frame();
    ASSERT_TRUE(w.s->tabs.field->reveal_on());
    w.run(koren::ThicketView::REVEAL_T + 0.2);
    ASSERT_TRUE(w.s->bcomic);
    EXPECT_EQ(w.s->bcomic->id, "marya");
    w.run(1.0);  // the second waits while the first is told
    EXPECT_EQ(w.g.beauty_new.size(), 1u);
    w.s->bcomic->finish();
    w.frame();
    w.frame();
    ASSERT_TRUE(w.s->tabs.field->reveal_on());
    EXPECT_TRUE(w.g.beauty_new.empty());
    w.run(koren::ThicketView::REVEAL_T + 0.2);
    ASSERT_TRUE(w.s->bcomic);
    EXPECT_EQ(w.s->bcomic->id, "zabava");
}

TEST(ShellOverlays, TheLastTreeReplacesAnOpenPopupByTheFinale) {
    World w;
    w.s->_popup("Котомка", {}, {});
    w.g.felled.emit(int(w.g.trees.size()) - 1);
    EXPECT_EQ(w.s->popup_key, "Чернокорень пал!");
    // Another giant only toasts its name.
    for (int i = 0; i < int(w.g.trees.size()) - 1; ++i)
        if (w.g.trees[size_t(i)].giant) {
            w.g.felled.emit(i);
            EXPECT_EQ(w.s->toast_text, ui::screen_fit::nb(w.g.trees[size_t(i)].name));
            break;
        }
}

TEST(ShellOverlays, ReopeningUnderTheSameKeyKeepsTheScroll) {
    World w;
    auto open = [&](const std::string& key) {
        koren::Els rows;
        for (int i = 0; i < 30; ++i) rows.push_back(Shell::_para("Строка " + std::to_string(i), 27));
        w.s->_popup("Список", koren::els(Shell::_scroll(std::move(rows), 300)), {{"Закрыть", {}, "buy", ""}}, key);
        w.frame();
        w.frame();
    };
    auto list = [&] {
        ui::Scroll* s = nullptr;
        w.s->popup->walk([&](ui::Element* e) {
            if (!s) s = dynamic_cast<ui::Scroll*>(e);
            return true;
        });
        return s;
    };
    open("Список лавка");
    ASSERT_TRUE(list());
    list()->scroll_to(240);
    open("Список лавка");
    EXPECT_EQ(list()->scroll, 240);
    open("Список запасы");
    EXPECT_EQ(list()->scroll, 0);
}

TEST(ShellAdverts, RefusedWhenNoViewIsLeftOrOneIsOpen) {
    World w;
    int paid = 0;
    w.s->_popup("Котомка", {}, {});
    ASSERT_TRUE(w.s->watch_ad("kvas", "бочка кваса", [&] { ++paid; }));
    EXPECT_FALSE(w.s->popup);  // the advert first closed it
    EXPECT_FALSE(w.s->watch_ad("groza", "молния", [&] { paid += 10; }));  // one at a time
    const int left = w.g.ad_left("kvas");
    const double ads = w.g.stats["ad"];
    w.run(3.1);
    EXPECT_FALSE(w.s->ad_box);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(w.g.ad_left("kvas"), left - 1);
    EXPECT_EQ(w.g.stats["ad"], ads + 1);
    // Use up the day's views: the next one does not open and pays nothing.
    while (w.g.ad_left("kvas") > 0) w.g.ad_seen("kvas");
    EXPECT_FALSE(w.s->watch_ad("kvas", "бочка кваса", [&] { ++paid; }));
    w.run(3.1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(w.s->ad_box);
}

TEST(ShellAdverts, ThePlaceholderCountsDownAndEndsOnALongFrame) {
    // The number shown as the seconds go: 3, 2, 1, and 1 during the last second.
    const struct { double after; int shown; bool done; } steps[] = {
        {0.0, 3, false}, {0.5, 3, false}, {1.2, 2, false}, {2.0, 1, false}, {2.95, 1, false}, {3.0, 1, true}};
    for (const auto& st : steps) {
        koren::AdView ad("бочка кваса");
        int finished = 0;
        ad.finished.connect([&] { ++finished; });
        ad.process(st.after);
        EXPECT_EQ(ad.shown, st.shown) << st.after;
        EXPECT_EQ(ad.number->text, std::to_string(st.shown)) << st.after;
        EXPECT_EQ(finished, st.done ? 1 : 0) << st.after;
    }
    // One frame longer than the whole countdown ends it in that frame, once.
    World w;
    int paid = 0;
    ASSERT_TRUE(w.s->watch_ad("kvas", "бочка кваса", [&] { ++paid; }));
    w.g.frame(5.0);
    w.host->update(5.0);
    w.root.frame(5.0);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(w.s->ad_box);
    w.run(0.5);
    EXPECT_EQ(paid, 1);
}

TEST(ShellOverlays, StoriesReplaysAndTheAdvertCloseThePopupFirst) {
    // What a dialog opens from one of its buttons: the popup goes, the
    // overlay is the only thing left on show.
    std::vector<koren::ComicPanel> tale = {{"c1", "Подпись", "", 0.5, 0.1, 0.5, 0.5}};
    const struct {
        const char* name;
        std::function<bool(World&)> open;
        const char* stack;
    } cases[] = {
        {"the intro", [](World& w) { w.s->show_comic(); return bool(w.s->comic); }, "comic_view"},
        {"a chapter's tale", [&](World& w) { return w.s->show_story(tale, "Ясно!", "letopis", {}); }, "comic_view"},
        {"a beauty's replay",
         [](World& w) {
             w.g.beauties.insert("lebed");
             w.s->_beauty_replay("lebed");
             return bool(w.s->bcomic);
         },
         "beauty_comic"},
        {"the advert", [](World& w) { return w.s->watch_ad("kvas", "бочка кваса", {}); }, "ad_view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.s->_popup("Летопись", {}, {{"Закрыть", {}, "buy", ""}});
        ASSERT_TRUE(c.open(w));
        w.frame();
        EXPECT_FALSE(w.s->popup);
        EXPECT_EQ(stack(w), c.stack);
        // A second story does not open over the first one.
        if (w.s->comic) {
            EXPECT_FALSE(w.s->show_story(tale, "Ясно!", "letopis", {}));
        }
    }
}

TEST(ShellRestart, AFreshStartResetsTheModelAndBuildsANewShell) {
    World w(Opts{.save = "shell_restart"});
    w.s->close_title();
    w.run(0.1);
    w.g.logs = 500;
    w.g.intro_seen = true;
    w.s->restart();
    w.frame();
    EXPECT_EQ(w.host->starts, 2);
    EXPECT_EQ(w.g.logs, 0);
    EXPECT_FALSE(w.g.intro_seen);
    // The new shell starts from the beginning: the title first (under the
    // studio's splash when the data folder has its mark).
    EXPECT_TRUE(w.host->shell()->title_box);
    EXPECT_EQ(stack(w), plat::data_exists("art/studio_logo.png") ? "title,splash" : "title");
    EXPECT_TRUE(std::filesystem::exists(w.dir / "shell_restart.json"));
}

}  // namespace
