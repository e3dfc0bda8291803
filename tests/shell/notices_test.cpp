// Notices: the toast queue and its merging, the floating gains of one
// frame, badges read from the model, and the nudges of the field tab.
#include "shell_fixture.h"

using koren::Shell;
using shell_test::Opts;
using shell_test::World;

namespace {

// Looks at the toast on show and then at those still queued. One that has already ended is not
// found, so call this within a few seconds of the moment the toast is due.
bool toasted(World& w, const std::string& text) {
    // The shell's text is matched in the form nb gives it, so the expected text has to go through
    // the same call or equal wording could compare as different.
    const std::string t = ui::screen_fit::nb(text);
    if (w.s->toast_text == t) return true;
    for (auto& e : w.s->toasts)
        if (e.text == t) return true;
    return false;
}

TEST(ShellToasts, QueueOrderMergingAndLimits) {
    World w;
    Shell& s = *w.s;
    s.toast("Первая весть");
    s.toast("Вторая весть");
    s.toast("Вторая весть");  // the same as the last queued: dropped
    s.toast("Первая весть");  // the same as the one on show: dropped
    s.toast("Третья весть");
    s.toast("Четвёртая весть");
    s.toast("Пятая весть");
    s.toast("Шестая весть");  // four wait already: dropped
    EXPECT_EQ(s.toast_text, "Первая весть");
    // The first toast went straight on show and takes no place in the queue: second, third, fourth
    // and fifth make the four that wait.
    ASSERT_EQ(s.toasts.size(), 4u);
    const char* order[] = {"Вторая весть", "Третья весть", "Четвёртая весть", "Пятая весть"};
    for (const char* t : order) {
        SCOPED_TRACE(t);
        // toast_t is the time left to the toast on show. It is read anew each round, and the extra
        // 0.05 s carries the run just past the end, where the next toast takes over.
        w.run(s.toast_t + 0.05);
        EXPECT_EQ(s.toast_text, t);
    }
    w.run(s.toast_t + 0.05);
    EXPECT_FALSE(s.toast_box->visible);
    EXPECT_TRUE(s.toast_text.empty());
}

TEST(ShellToasts, ALateToastReplacesTheEndingOneAndTheQueueStillFollows) {
    World w;
    Shell& s = *w.s;
    s.toast("Уходящая весть");
    s.toast("Ждущая весть");
    w.run(s.toast_t - 0.25);  // 0.25 s or so left
    // Proves the toast really is in its last moments. With more time left the next call would
    // queue behind "Ждущая весть" instead of taking over at once.
    ASSERT_LE(s.toast_t, 0.3);
    s.toast("Срочная весть");
    EXPECT_EQ(s.toast_text, "Срочная весть");
    w.run(s.toast_t + 0.05);
    EXPECT_EQ(s.toast_text, "Ждущая весть");
}

TEST(ShellToasts, DurationFollowsTheLength) {
    // The figures fit 4 s plus 0.08 s a character, held between 5 and 9: 30 gives 6.4, 12 gives
    // 4.96 and is raised to 5, 100 gives 12 and is cut to 9.
    const struct { int chars; double secs; } cases[] = {{12, 5.0}, {30, 6.4}, {50, 8.0}, {100, 9.0}};
    for (const auto& c : cases) {
        std::string t;
        // A Cyrillic letter takes two bytes in UTF-8, so these cases also show that characters are
        // counted: 30 letters counted as 60 bytes would come to 8.8 s, not 6.4.
        for (int i = 0; i < c.chars; ++i) t += "ж";
        EXPECT_NEAR(Shell::toast_secs(t), c.secs, 1e-9) << c.chars;
    }
}

TEST(ShellToasts, APressCutsTheToastShortAndGoesNoFurther) {
    World w;
    w.s->toast("Нажми меня", "galka");
    w.frame();
    koren::ThicketView* f = w.s->tabs.field;
    ASSERT_TRUE(w.tap("toast"));
    // A press doesn't hide the box at once but cuts the time left to 0.15 s at most, which is why
    // the box is checked for hiding only after a further 0.2 s.
    EXPECT_LE(w.s->toast_t, 0.15);
    // The field under it saw nothing: Ilya is sent nowhere.
    EXPECT_LT(f->walk_to.x, 0);
    EXPECT_EQ(f->pile_goal, -1);
    EXPECT_FALSE(f->river_goal);
    EXPECT_FALSE(f->tap_go);
    w.run(0.2);
    EXPECT_FALSE(w.s->toast_box->visible);
}

TEST(ShellToasts, ALongToastWrapsAtTheToastWidth) {
    World w;
    w.s->toast("Задание дня выполнено: Сруби тридцать деревьев и кустов в урочище", "letopis");
    w.frame();
    EXPECT_EQ(w.s->toast_label->wrap, ui::Wrap::word);
    EXPECT_LE(w.s->toast_box->rect().w, Shell::TOAST_W + 18 * 2 + 42 + 10 + 1);
    // Without a second line the text would have fitted anyway, and the width limit above would
    // prove little.
    EXPECT_GT(w.s->toast_label->lines().size(), 1u);
    EXPECT_EQ(w.s->toast_box->rect().y, Shell::TOAST_Y);
    EXPECT_EQ(int(w.s->toast_box->rect().x) % 3, 0);
}

// Lists the live floats in tree order as name, space, label. Freed elements are passed over, and
// if a float holds several labels the last one walked wins.
std::vector<std::string> floats(World& w) {
    std::vector<std::string> v;
    w.root.walk([&](ui::Element* e) {
        if (e->name.rfind("gain_", 0) == 0 && !e->freed()) {
            std::string label;
            e->walk([&](ui::Element* x) {
                if (auto* l = dynamic_cast<ui::Label*>(x)) label = l->text;
                return true;
            });
            v.push_back(e->name + " " + label);
        }
        return true;
    });
    return v;
}

TEST(ShellGains, ItemsOfOneFrameFloatTogetherInTheOrderTheyCame) {
    World w;
    w.g.add_item("kvas");
    w.g.add_item("uskor_60");
    w.g.add_item("kvas", 2);
    EXPECT_TRUE(floats(w).empty());  // the flush waits for the end of the frame
    // A frame of zero length flushes the gains without moving time on, so the list is read before
    // any float has risen or ended.
    w.root.frame(0);
    // The two kvas gains, 1 and 2, merge into ×3 and keep the place of the first, ahead of the
    // item that came between them.
    const std::vector<std::string> want = {"gain_kvas ×3", "gain_uskor_60 1 ч ×1"};
    EXPECT_EQ(floats(w), want);
    w.run(0.26);
    // The second waits a quarter second, then both rise 78 pixels apart.
    auto* a = w.find("gain_kvas");
    auto* b = w.find("gain_uskor_60");
    ASSERT_TRUE(a && b);
    w.run(1.6);
    EXPECT_GT(a->rect().y, 0);
    EXPECT_LT(a->rect().y, b->rect().y);
    // About 2.7 s after the flush both floats are gone, so a and b must not be used from here on.
    w.run(0.8);
    EXPECT_TRUE(floats(w).empty());
}

TEST(ShellGains, NothingFloatsWhileQuietOrUnderTheTitle) {
    {
        World w;
        w.s->gain_quiet = true;
        w.g.add_item("sunduk");
        w.frame();
        EXPECT_TRUE(floats(w).empty());
    }
    {
        // A save name that doesn't begin with "test_" brings up the title.
        World w(Opts{.save = "shell_title"});
        ASSERT_TRUE(w.s->title_box);
        w.g.add_item("sunduk");
        w.frame();
        EXPECT_TRUE(floats(w).empty());
    }
    {
        // The chronicle plate claims a chest quest without a float of the shell.
        World w;
        w.g.quest = 9;  // "Найди царевну…", paid with a chest
        w.g.quest_got = true;
        w.s->_letopis();
        w.frame();
        EXPECT_TRUE(floats(w).empty());
        EXPECT_FALSE(w.g.quest_got);
        // The chest did reach the bag, so the empty list above means a silent gain and not a
        // missing one.
        EXPECT_EQ(w.g.bag["sunduk"], 1);
    }
}

TEST(ShellBadges, ComputedFromTheModel) {
    struct Case {
        const char* name;
        std::function<void(World&)> set;
        const char* tab;
        Shell::Badges want;  // field, village, tech, crew, bag
    };
    const Case cases[] = {
        {"a fresh game", [](World&) {}, "Рубка", {false, false, false, false, false}},
        {"logs for a building", [](World& w) { w.g.logs = 1e6; }, "Рубка", {false, true, false, false, false}},
        {"cunning for a skill", [](World& w) { w.g.smek = 1e6; }, "Рубка", {false, false, true, false, false}},
        {"kopecks for a hire", [](World& w) { w.g.kop = 1e6; }, "Рубка", {false, false, false, true, false}},
        {"kopecks, but hiring is automatic",
         [](World& w) {
             w.g.kop = 1e6;
             w.g.owned.insert(20);  // "Алёша-закупщик"
         },
         "Рубка", {false, false, false, false, false}},
        {"a chest in the bag", [](World& w) { w.g.bag["sunduk"] = 1; }, "Рубка", {false, false, false, false, true}},
        {"a quest reward, seen from Kiev", [](World& w) { w.g.quest_got = true; }, "Деревня",
         {true, false, false, false, false}},
        {"a quest reward, on the field itself", [](World& w) { w.g.quest_got = true; }, "Рубка",
         {false, false, false, false, false}},
        {"a daily task done, seen from the crew",
         [](World& w) {
             // The roll comes first so that there is a task at index 0 to mark as done.
             w.g.daily_roll();
             w.g.dailies[0].done = true;
         },
         "Дружина", {true, false, false, false, false}},
        {"a waiting event, seen from the tree", [](World& w) { w.s->away_report = koren::OfflineReport{}; }, "Древо",
         {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.g.comic_queue.clear();  // the first chapter's story would wait in the strip
        // The case is set after the queue is cleared and before the tab is shown, and the frame
        // then brings the tab bar up to date with the model.
        c.set(w);
        w.s->show_tab(c.tab);
        w.frame();
        const Shell::Badges b = w.s->badges_now();
        EXPECT_EQ(b.field, c.want.field);
        EXPECT_EQ(b.village, c.want.village);
        EXPECT_EQ(b.tech, c.want.tech);
        EXPECT_EQ(b.crew, c.want.crew);
        EXPECT_EQ(b.bag, c.want.bag);
        // What the tab bar shows is the same.
        EXPECT_EQ(w.s->tab_badges["Рубка"]->visible, c.want.field);
        EXPECT_EQ(w.s->tab_badges["Деревня"]->visible, c.want.village);
        EXPECT_EQ(w.s->tab_badges[Shell::BAG]->visible, c.want.bag);
    }
}

TEST(ShellNudges, EverySeventyFiveSecondsOnTheFieldInTurn) {
    World w;
    w.g.comic_queue.clear();
    w.g.logs = 1e9;
    w.g.kop = 1e9;
    const std::string build = "Брёвен хватает на стройку. Загляни в Киев";
    const std::string hire = "Копеек хватает на помощников. Загляни в дружину";
    // Both nudges are due throughout, so which one is told depends only on whose turn it is.
    ASSERT_EQ(w.s->nudges_now().size(), 2u);
    w.run(Shell::NUDGE_S - 1, 0.25);
    EXPECT_FALSE(toasted(w, build));
    w.run(1.5, 0.25);
    EXPECT_TRUE(toasted(w, build));
    // nudge_i moves on by one with each nudge told, so it serves below to show that none came.
    EXPECT_EQ(w.s->nudge_i, 1);
    // A popup stops the count; showing a tab starts it again.
    w.s->_popup("Окно", {}, {{"Закрыть", {}, "buy", ""}});
    w.run(Shell::NUDGE_S, 0.25);
    EXPECT_EQ(w.s->nudge_i, 1);
    w.s->close_popup();
    w.run(40, 0.25);
    w.s->show_tab("Рубка");
    // This line proves the restart. Had the 40 s been kept, the next nudge would only have come
    // sooner, and the count after the next run would still be 2.
    EXPECT_EQ(w.s->nudge_t, 0);
    w.run(Shell::NUDGE_S + 0.5, 0.25);
    EXPECT_EQ(w.s->nudge_i, 2);
    EXPECT_TRUE(toasted(w, hire));
    // Away from the field there are none.
    w.s->show_tab("Деревня");
    w.run(Shell::NUDGE_S + 1, 0.25);
    EXPECT_EQ(w.s->nudge_i, 2);
}

}  // namespace
