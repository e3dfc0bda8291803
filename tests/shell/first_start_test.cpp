// A first start as a player makes it, driven only by touches and frames:
// the title, a tap into the intro, the skip held down, the field live under
// the finger, the Kiev tab, and the window closed with everything saved.
// Beside it, the start-up rules: test saves skip the title, a long
// absence waits behind its event icon, a load error is not lost.
#include <fstream>
#include <nlohmann/json.hpp>

#include "shell_fixture.h"

using shell_test::Opts;
using shell_test::World;

namespace {

TEST(FirstStart, TitleIntroFieldKievAndASavedClose) {
    World w(Opts{.save = "first", .intro_seen = false, .login = true});
    w.run(0.5);

    // The title is on show and takes every touch: the field under it sees none.
    ASSERT_TRUE(w.s->title_box);
    ui::Element* button = w.find("title_button");
    ASSERT_TRUE(button);
    EXPECT_EQ(w.s->tabs.field->walk_to.x, -1);
    w.tap(360, 700);
    EXPECT_TRUE(w.s->title_box);
    EXPECT_EQ(w.s->tabs.field->walk_to.x, -1);

    // A tap on its button starts the intro.
    ASSERT_TRUE(w.tap("title_button"));
    w.frame();
    EXPECT_FALSE(w.s->title_box);
    ASSERT_TRUE(w.s->comic);

    // Holding "Пропустить" for three seconds skips the whole story.
    w.run(0.5);
    ui::Element* skip = w.find("comic_skip");
    ASSERT_TRUE(skip && skip->visible_in_tree());
    plat::Vec2 at = World::centre(skip);
    w.down(at.x, at.y);
    w.run(3.1);
    w.up(at.x, at.y);
    w.frame();
    EXPECT_FALSE(w.s->comic);
    EXPECT_TRUE(w.g.intro_seen);

    // The field is live: taps on a standing tree within reach chop it.
    koren::ThicketView* f = w.s->tabs.field;
    int target = -1;
    double best = 1e9;
    for (int j = 0; j < int(w.g.objs.size()); ++j) {
        if (!w.g.alive(j)) continue;
        koren::WPt ft = f->foot(j);
        double d = std::hypot(ft.x - f->ilya.x, ft.y - f->ilya.y);
        if (d < best) best = d, target = j;
    }
    ASSERT_GE(target, 0);
    const double hp = w.g.objs[size_t(target)].left;
    const double felled = w.g.stats["objs"];
    for (int i = 0; i < 400 && w.g.alive(target); ++i) {
        koren::WPt ft = f->foot(target);
        ui::V2 s = f->to_screen({ft.x, ft.y - 6});
        const plat::Rect r = f->rect();
        w.tap(r.x + s.x, r.y + s.y);
        w.run(0.25);
    }
    EXPECT_LT(w.g.objs[size_t(target)].left, hp);
    EXPECT_FALSE(w.g.alive(target));
    EXPECT_GT(w.g.stats["objs"], felled);

    // The Kiev tab opens from the tab bar.
    ASSERT_TRUE(w.tap("tab_Деревня"));
    w.frame();
    EXPECT_EQ(w.s->tab, "Деревня");
    EXPECT_TRUE(w.s->tabs.village->visible);
    EXPECT_FALSE(w.s->tabs.field->visible);

    // The window's close button saves.
    const auto file = w.dir / "first.json";
    std::filesystem::remove(file);
    w.host->close_request();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j.value("intro", false), true);
    EXPECT_GE(j.value("stats", nlohmann::json::object()).value("objs", 0.0), 1.0);
}

TEST(StartUp, WhatOpensFirst) {
    struct Case {
        const char* save;
        bool intro_seen;
        const char* overlays;  // from bottom to top
    };
    const Case cases[] = {
        {"koren", false, "title"},
        {"koren", true, "title"},
        {"test_a", false, "comic_view"},
        {"test_b", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save) + (c.intro_seen ? " seen" : " new"));
        World w(Opts{.save = c.save, .intro_seen = c.intro_seen});
        std::string v;
        ui::Element* ov = w.find("overlays");
        for (size_t i = 0; i < ov->child_count(); ++i) v += (v.empty() ? "" : ",") + ov->child(i)->name;
        // The studio's splash covers the title when the data folder has its
        // mark (never for test saves).
        std::string want = c.overlays;
        if (std::string(c.save).rfind("test_", 0) != 0 && plat::data_exists("art/studio_logo.png")) want += ",splash";
        EXPECT_EQ(v, want);
        EXPECT_EQ(w.s->tab, "Рубка");
        if (w.s->title_box) {
            auto* b = dynamic_cast<ui::Button*>(w.find("title_button"));
            ASSERT_TRUE(b);
            EXPECT_EQ(b->text, c.intro_seen ? "Продолжить" : "Начать историю");
        }
    }
}

TEST(StartUp, AnAbsenceWaitsBehindItsIconAndBeautiesFoundAwayToo) {
    World w(Opts{.start = false});
    koren::OfflineReport r;
    r.secs = 3600;
    r.logs = 120;
    w.g.last_offline = r;
    w.g.beauty_new.push_back({"zabava", 0.4, 0.5, 41, false});
    w.begin();
    w.frame();
    EXPECT_FALSE(w.g.last_offline);
    ASSERT_TRUE(w.s->away_report);
    EXPECT_EQ(w.s->away_report->logs, 120);
    ASSERT_EQ(w.g.beauty_new.size(), 1u);
    EXPECT_TRUE(w.g.beauty_new[0].away);
    bool has_away = false, has_beauty = false;
    for (auto& e : w.s->events) {
        has_away = has_away || e.key == "away";
        has_beauty = has_beauty || e.key == "beauty:zabava";
    }
    EXPECT_TRUE(has_away);
    EXPECT_TRUE(has_beauty);
    // A short absence leaves nothing behind.
    World q(Opts{.start = false});
    r.secs = 30;
    q.g.last_offline = r;
    q.begin();
    EXPECT_FALSE(q.s->away_report);
}

TEST(StartUp, ComingBackAfterAnAbsenceIsReported) {
    World w;
    w.g.on_pause();
    w.clock += 2 * 3600;
    w.g.on_resume();
    w.frame();
    ASSERT_TRUE(w.s->away_report);
    EXPECT_NEAR(w.s->away_report->secs, 7200, 1);
    EXPECT_FALSE(w.g.last_offline);
}

TEST(StartUp, ALoadErrorIsToldOnceAtTheFirstStart) {
    World w(Opts{.start = false});
    w.g.load_error = "Сохранение повреждено";
    // The reason waits first in the popup queue and opens at once.
    w.begin();
    w.frame();
    ASSERT_TRUE(w.s->popup);
    EXPECT_EQ(w.s->popup_key, "load_error");
    // A fresh start's new shell does not tell it again.
    w.s->close_popup();
    w.host->replace();
    w.run(0.5);
    EXPECT_EQ(w.host->starts, 2);
    EXPECT_NE(w.s->popup_key, "load_error");
}

}  // namespace
