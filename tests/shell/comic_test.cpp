// The comic players: pages and pop-ins, the held skip, page turns, the
// end button; the beauty comic's lines; the story texts themselves.
#include <cstring>
#include <set>

#include "core/tables/forest.h"
#include "shell/beauty_comic.h"
#include "shell/comic_view.h"
#include "shell/story_content.h"
#include "shell_fixture.h"

using koren::BeautyComic;
using koren::ComicView;
using shell_test::Opts;
using shell_test::World;

namespace {

// A player on its own in a root, driven by frames and touches.
struct Player {
    ui::Root root;
    ComicView* cv = nullptr;
    int finished = 0;
    std::vector<std::string> sounds;
    explicit Player(bool touch = false, int panels = 6) {
        shell_test::data_only();
        ui::screen_fit::hook(root);
        root.set_canvas(720, 1280);
        auto c = std::make_unique<ComicView>();
        if (panels != 6) {
            std::vector<koren::ComicPanel> p;
            for (int i = 0; i < panels; ++i) p.push_back({"x", "Подпись", "", 0.5, 0.1, 0.5, 0.5});
            c->setup(p, "Конец", "");
        }
        c->touch_advance = touch;
        c->sound = [this](const std::string& s) { sounds.push_back(s); };
        c->finished.connect([this] { ++finished; });
        cv = root.add(std::move(c));
        root.frame(0);
    }
    void run(double secs, double dt = 1.0 / 60) {
        for (double t = 0; t < secs - 1e-9; t += dt) root.frame(dt);
    }
    plat::Vec2 at(ui::Element* e) { return {e->rect().x + e->rect().w / 2, e->rect().y + e->rect().h / 2}; }
    void tap(float x, float y) {
        root.touch({plat::TouchKind::Down, 0, x, y});
        root.touch({plat::TouchKind::Up, 0, x, y});
    }
};

TEST(ComicPlayer, PagesOfTwoPanelsTurnWithTheBookSound) {
    Player p;
    ASSERT_EQ(p.cv->pages.size(), 3u);
    EXPECT_EQ(p.cv->shown, 1);
    p.tap(p.at(p.cv->next).x, p.at(p.cv->next).y);
    EXPECT_EQ(p.cv->shown, 2);
    p.tap(p.at(p.cv->next).x, p.at(p.cv->next).y);
    EXPECT_GE(p.cv->turn, 0);
    EXPECT_EQ(p.sounds, std::vector<std::string>({"book"}));
    // A touch during the turn is ignored, even on a touch screen.
    p.cv->touch_advance = true;
    p.tap(360, 300);
    p.run(ComicView::TURN_T + 0.05);
    EXPECT_EQ(p.cv->page, 1);
    EXPECT_EQ(p.cv->shown, 1);
    EXPECT_EQ(p.cv->turn, -1);
    // A touch outside the buttons moves on, on a touch screen only.
    p.tap(360, 300);
    EXPECT_EQ(p.cv->shown, 2);
    p.cv->touch_advance = false;
    p.run(0.1);
    p.tap(360, 300);
    EXPECT_EQ(p.cv->turn, -1);
}

TEST(ComicPlayer, TheEndButtonShowsOnceTheLastPanelHasPoppedIn) {
    Player p(false, 3);  // pages [0,1] and [2]
    ASSERT_EQ(p.cv->pages.size(), 2u);
    p.cv->advance();
    p.cv->advance();
    p.run(ComicView::TURN_T + 0.02);
    ASSERT_TRUE(p.cv->on_last());
    p.run(0.6);
    EXPECT_FALSE(p.cv->end->visible);
    EXPECT_TRUE(p.cv->next->visible);
    p.run(0.1);  // past SAY_DELAY + POP_T = 0.65
    EXPECT_TRUE(p.cv->end->visible);
    EXPECT_FALSE(p.cv->next->visible);
    EXPECT_FALSE(p.cv->skip->visible);
    p.cv->advance();  // nothing more to show
    EXPECT_EQ(p.cv->page, 1);
    p.tap(p.at(p.cv->end).x, p.at(p.cv->end).y);
    EXPECT_EQ(p.finished, 1);
}

TEST(ComicPlayer, HoldingSkipForThreeSecondsSkipsAShortHoldOnlyHints) {
    Player p;
    plat::Vec2 s = p.at(p.cv->skip);
    p.root.touch({plat::TouchKind::Down, 0, s.x, s.y});
    EXPECT_EQ(p.cv->skip->text, "Зажми, чтобы пропустить");
    p.run(2.9);
    p.root.touch({plat::TouchKind::Up, 0, s.x, s.y});
    p.run(0.1);
    EXPECT_EQ(p.finished, 0);
    EXPECT_EQ(p.cv->hold, -1);  // the fill is gone
    p.run(1.7);
    EXPECT_EQ(p.cv->skip->text, "Зажми, чтобы пропустить");  // the hint stays two seconds
    p.run(0.3);
    EXPECT_EQ(p.cv->skip->text, "Пропустить");

    p.root.touch({plat::TouchKind::Down, 0, s.x, s.y});
    p.run(3.05);
    EXPECT_EQ(p.finished, 1);
}

TEST(ComicPlayer, LinesGlueOneLetterWordsToTheNext) {
    shell_test::data_only();
    const ui::PixelFont& f = *ui::default_font();
    const int size = ui::UI::fs(18);
    // Narrow enough that every glued group stands alone.
    auto lines = koren::paper::break_lines(f, "и в лес а потом домой", size, 1);
    std::vector<std::string> got;
    for (auto& l : lines) got.push_back(ui::utf8_encode(l));
    EXPECT_EQ(got, std::vector<std::string>({"и в лес", "а потом", "домой"}));
    // Wide enough for all: one line.
    EXPECT_EQ(koren::paper::break_lines(f, "и в лес а потом домой", size, 2000).size(), 1u);
    // Every caption of the intro fits its box width.
    for (const auto& p : koren::intro_panels())
        for (auto& l : koren::paper::break_lines(f, p.cap, size, 600)) EXPECT_LE(f.width(l, size), 600);
}

TEST(BeautyComic, OneSquarePerLineAndTheEndOnTheLast) {
    shell_test::data_only();
    BeautyComic bc("hozyaika");  // three lines: her, Ilya, her
    ASSERT_EQ(bc.lines(), 3);
    EXPECT_STREQ(bc.who(0), "her");
    EXPECT_STREQ(bc.who(1), "ilya");
    EXPECT_EQ(bc.her_name, "Хозяйка Медной горы");
    int done = 0;
    bc.finished.connect([&] { ++done; });
    bc.process(0.1);
    EXPECT_TRUE(bc.next->visible);
    bc.advance();
    bc.advance();
    EXPECT_TRUE(bc.on_last());
    bc.process(0.1);
    EXPECT_FALSE(bc.go->visible);  // "В Киев!" after POP_T on the last line
    bc.process(0.1);
    EXPECT_TRUE(bc.go->visible);
    EXPECT_FALSE(bc.next->visible);
    bc.advance();
    EXPECT_EQ(bc.line, 2);
    bc.key_next();
    EXPECT_EQ(done, 1);
}

TEST(BeautyComic, AReplayNeitherFreezesNorTouchesTheField) {
    World w;
    w.g.beauties.insert("marya");
    w.s->open_beauties();
    w.frame();
    ASSERT_TRUE(w.tap("replay_marya"));
    EXPECT_FALSE(w.s->popup);
    ASSERT_TRUE(w.s->bcomic);
    EXPECT_FALSE(w.g.frozen);
    w.s->bcomic->finish();
    w.frame();
    EXPECT_EQ(w.s->popup_key, "Красавицы");  // the list comes back
    EXPECT_FALSE(w.g.frozen);
}

TEST(BeautyComic, AReplayWatchedDuringARevealIsFollowedByHerComic) {
    // A quick player leaves the field while a beauty steps out of her tree,
    // opens the list in Kiev and watches another beauty's comic again.
    World w;
    w.g.comic_queue.clear();
    w.g.beauties.insert("marya");
    w.g.beauty_new.push_back({"zabava", 0.5, 0.6, 0, false});
    w.frame();
    ASSERT_TRUE(w.s->tabs.field->reveal_on());
    ASSERT_TRUE(w.tap("tab_Деревня"));
    w.frame();
    ASSERT_TRUE(w.tap("village_beauties"));
    w.frame();
    ASSERT_TRUE(w.tap("replay_marya"));
    ASSERT_TRUE(w.s->bcomic);
    w.run(koren::ThicketView::REVEAL_T + 0.2);  // her reveal ends meanwhile
    EXPECT_EQ(w.s->bcomic->id, "marya");
    EXPECT_TRUE(w.g.frozen);
    // Hers comes as the replay ends, in place of the list, and only leaving
    // it lets the game run on.
    w.s->bcomic->finish();
    w.frame();
    ASSERT_TRUE(w.s->bcomic);
    EXPECT_EQ(w.s->bcomic->id, "zabava");
    EXPECT_FALSE(w.s->popup);
    EXPECT_TRUE(w.g.frozen);
    w.s->bcomic->finish();
    w.frame();
    EXPECT_FALSE(w.s->bcomic);
    EXPECT_FALSE(w.g.frozen);
    EXPECT_FALSE(w.s->tabs.field->reveal_on());
}

// ---- the texts ------------------------------------------------------------------

TEST(StoryTexts, EveryBeautyHasHerExchangeInItsShape) {
    const struct { const char* id; const char* order; } shapes[] = {
        {"lyagushka", "hihih"}, {"vasilisa", "ihihih"}, {"marya", "ihih"}, {"zabava", "ihih"},
        {"lebed", "ihih"}, {"snegurochka", "ihihh"}, {"nesmeyana", "ihih"}, {"hozyaika", "hih"},
        {"morevna", "hihih"}, {"elena", "ihih"},
    };
    static_assert(koren::DIALOGS_N == koren::BEAUTIES_N);
    for (int i = 0; i < koren::BEAUTIES_N; ++i) {
        const auto& d = koren::DIALOGS[i];
        SCOPED_TRACE(d.id);
        EXPECT_STREQ(d.id, koren::BEAUTIES[i].id);
        EXPECT_STREQ(d.id, shapes[i].id);
        std::string order;
        for (int k = 0; k < d.n; ++k) {
            order += std::strcmp(d.lines[k].who, "ilya") == 0 ? 'i' : 'h';
            EXPECT_TRUE(std::strcmp(d.lines[k].who, "ilya") == 0 || std::strcmp(d.lines[k].who, "her") == 0);
            EXPECT_GT(std::strlen(d.lines[k].text), 10u);
        }
        EXPECT_EQ(order, shapes[i].order);
    }
}

TEST(StoryTexts, EveryCharacterIsInThePixelFontAndBubblesStayShort) {
    shell_test::data_only();
    const ui::PixelFont& f = *ui::default_font();
    ASSERT_EQ(f.name(), "interface");
    std::vector<std::string> texts = {koren::FINALE[0], koren::FINALE[1], koren::FINALE_TAIL};
    for (const auto& p : koren::INTRO) {
        texts.push_back(p.cap);
        texts.push_back(p.say);
    }
    for (const auto& d : koren::DIALOGS)
        for (int k = 0; k < d.n; ++k) {
            texts.push_back(d.lines[k].text);
            // A beauty's bubble holds three lines at most.
            EXPECT_LE(koren::paper::break_lines(f, d.lines[k].text, ui::UI::fs(20), 440).size(), 3u) << d.lines[k].text;
        }
    for (const auto& t : texts)
        for (char32_t c : ui::utf8_decode(t)) {
            if (c == U' ' || c == 0xA0) continue;
            EXPECT_TRUE(f.has(c)) << "U+" << std::hex << uint32_t(c) << " in " << t;
        }
}

}  // namespace
