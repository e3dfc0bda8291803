// The field's head-up display against a model in given states: what each
// plate, tip and notice says, when it shows, and what a touch on it does.
#include <gtest/gtest.h>

#include <cmath>

#include "core/tables/bag.h"
#include "core/tables/chopping.h"
#include "core/tables/quests.h"
#include "hud_fx_fixture.h"
#include "screens/thicket_hud.h"

using namespace koren;
using hudfx_test::FreshGame;

namespace {

// Each test gets its own fresh game and display. Tests write straight into g, scene or hud and
// read back what the next layout makes of it, so no window or drawing is needed.
class Hud : public testing::Test {
protected:
    // Keep this order: g is a reference bound to fg.g, and hud is built on g. Members are
    // destroyed last to first, so hud goes before the game and its folder.
    FreshGame fg;
    Game& g = fg.g;
    // The scene hook reads this at the moment it is called, so a test may change it at any time
    // after SetUp.
    HudScene scene;
    int letopis = 0;
    std::vector<FxFloat> floats;
    std::unique_ptr<FieldHud> hud;

    void SetUp() override {
        hudfx_test::data_only();
        FieldHud::Hooks h;
        h.scene = [this] { return scene; };
        // A made-up field: object j's picture is 20 by 40 with its top at 100 and its left side at
        // 10j, so object 1 spans x 10 to 30. The foot hook below gives the middle of its lower
        // edge, (20, 140). The arrow test depends on these numbers.
        h.sprite = [](int j) { return std::optional<ui::Rect>(ui::Rect{float(10 * j), 100, 20, 40}); };
        h.foot = [](int j) { return WPt{10.0 * j + 10, 140}; };
        h.letopis = [this] { ++letopis; };
        h.add_float = [this](const FxFloat& f) { floats.push_back(f); };
        hud = std::make_unique<FieldHud>(g, h);
        scene.intro_t = 99;  // no intro unless a test asks for one
    }
    // Lays out anew before looking, so a change made just before the call is seen. hud->shown()
    // alone reads the last layout, which suits a second look at the same state.
    const HudItem* item(const std::string& id) {
        hud->layout();
        return hud->shown(id);
    }
    std::string text(const std::string& id) {
        const HudItem* it = item(id);
        return it ? it->s : "<none>";
    }
    // A press in the middle of r, well away from edges shared with neighbouring plates.
    ui::PointerEvent down_at(ui::Rect r) {
        ui::PointerEvent e;
        e.kind = ui::PointerEvent::down;
        e.pos = {r.x + r.w / 2, r.y + r.h / 2};
        return e;
    }
};

// Comparing floats with exact zero works here because whole multiples of 3 of this size are held
// exactly; a position such as 10.5 leaves 1.5 and fails.
bool on_grid(const HudItem& it) {
    return std::fmod(it.r.x, 3.0f) == 0 && std::fmod(it.r.y, 3.0f) == 0;
}

}  // namespace

TEST_F(Hud, PlotPlateNamesThePlotAndCountsWhatStands) {
    EXPECT_EQ(text("plot_title"), "Межа у Карачарова");
    EXPECT_EQ(text("plot_count"), "1/100");
    const int n = int(g.objs.size());
    // Two trees are felled below and the caption must still count some standing, so a tiny plot
    // would make the test meaningless.
    ASSERT_GT(n, 4);
    EXPECT_EQ(text("plot_caption"), "осталось " + std::to_string(n));
    fg.fell(0);
    fg.fell(1);
    EXPECT_EQ(text("plot_caption"), "осталось " + std::to_string(n - 2));
    // The share is the felled part of the plot, not the standing part: 2 felled of n gives 2/n.
    EXPECT_NEAR(hud->plot_share(), 2.0 / n, 1e-9);
    // Everything on the plate lies on the 3-pixel grid.
    hud->layout();
    for (const HudItem& it : hud->items()) EXPECT_TRUE(on_grid(it)) << it.id << " at " << it.r.x << "," << it.r.y;
}

TEST_F(Hud, CaptionSendsTheLastLogsToTheRiverThenSaysDone) {
    // Keeping 0 fells every object, which leaves the pile as the only thing still holding the
    // caption back from "done".
    fg.fell_all_but(0);
    g.piles = {Pile{1, {0.5, 0.5}, 37.0, 3}};
    EXPECT_EQ(text("plot_caption"), "отнеси к реке ещё " + Game::fmt(37.0));
    g.piles.clear();
    EXPECT_EQ(text("plot_caption"), "управились");
}

// The model has already moved on to plot index 3 while the display still names index 2, shown as
// 3/100 since the plate counts from one. The share stays at 1 although the new plot's trees all
// stand. Only past CLEAR_T does the plate follow the model.
TEST_F(Hud, DuringTheFirstPhaseThePlateStillShowsTheClearedPlot) {
    g.plot = 3;
    g._make_plot();
    scene.cleared_t = 0.5;
    EXPECT_EQ(text("plot_title"), g.trees[2].title);
    EXPECT_EQ(text("plot_count"), "3/100");
    EXPECT_EQ(text("plot_caption"), "управились");
    EXPECT_DOUBLE_EQ(hud->plot_share(), 1.0);
    scene.cleared_t = FieldHud::CLEAR_T + 0.1;  // the slide: the new plot
    EXPECT_EQ(text("plot_title"), g.trees[3].title);
    EXPECT_EQ(text("plot_caption"), "осталось " + std::to_string(g.objs.size()));
}

TEST_F(Hud, GiantsPlotHasAGoldTitle) {
    // Plot indices start at zero, so 24 is the twenty-fifth plot.
    g.plot = 24;
    g._make_plot();
    ASSERT_TRUE(g.trees[24].giant);
    EXPECT_EQ(text("plot_title"), "Старая ива");
    // One colour channel is compared in each case: red for the gold title, green for the plain
    // one.
    EXPECT_EQ(item("plot_title")->color.r, ui::UI::GOLD_T.r);
    g.plot = 1;
    g._make_plot();
    EXPECT_EQ(item("plot_title")->color.g, ui::UI::TEXT.g);
}

TEST_F(Hud, HeroPlateShowsTheLevelOverItsGrowth) {
    g.hero = 12;
    g.hero_xp = g.hero_need() * 0.5;
    EXPECT_EQ(text("hero_level"), "12");
    const HudItem* bar = item("hero_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->r.y, hud->hero_rect.y + 42);
    EXPECT_EQ(bar->r.h, 9);
    EXPECT_GE(bar->r.w, 60);  // never narrower, however short the level
    EXPECT_GE(bar->r.w, FieldHud::text_w("12", 27));
    // The fill lies inside a 3-pixel edge on both sides and is cut down to the grid. A 63-wide bar
    // at half growth gives 57 × 0.5 = 28.5, drawn as 27.
    EXPECT_EQ(item("hero_xp")->r.w, std::floor((bar->r.w - 6) * 0.5 / 3) * 3);
    g.hero_xp = 0;
    // With no growth the fill is left out altogether rather than laid out with zero width.
    EXPECT_EQ(item("hero_xp"), nullptr);
}

// Raised for the first 0.45 s of each 0.9 s, then 3 pixels lower. At 0.5 s the icon is low; at
// 0.95 s, which is 0.05 into the next round, it is up again. Opening the map at that same moment
// lowers it, so the flag overrides the phase.
TEST_F(Hud, MapIconBobsUntilTheMapIsFound) {
    const float y0 = item("plot_map")->r.y;  // the first half of its 0.9 s: raised
    hud->update(0.5);
    EXPECT_EQ(item("plot_map")->r.y, y0 + 3);
    hud->update(0.45);
    EXPECT_EQ(item("plot_map")->r.y, y0);
    scene.map_opened = true;
    EXPECT_EQ(item("plot_map")->r.y, y0 + 3);  // settled for good
    hud->update(0.5);
    EXPECT_EQ(item("plot_map")->r.y, y0 + 3);
}

TEST(HudRules, TimeLeft) {
    struct Case { double s; const char* want; };
    const Case cases[] = {{0.2, "1 с"}, {12.0, "12 с"}, {59.01, "1:00"}, {75.0, "1:15"},
                          {3599.5, "1:00:00"}, {3700.0, "1:01:40"}, {0.0, "0 с"}};
    for (const Case& c : cases) EXPECT_EQ(FieldHud::time_left(c.s), c.want) << c.s;
}

// One decimal with a comma below ten, dropped when it is zero. Rounding comes before that choice:
// 9.96 rounds to 10,0 and prints as 10. From ten up the number is whole, and large ones go through
// Game::fmt.
TEST(HudRules, StrengthFactor) {
    struct Case { double k; const char* want; };
    const Case cases[] = {{1.0, "1"}, {1.2, "1,2"}, {1.44, "1,4"}, {3.0, "3"}, {9.96, "10"}, {14.4, "14"}};
    for (const Case& c : cases) EXPECT_EQ(FieldHud::strength(c.k), c.want) << c.k;
    EXPECT_EQ(FieldHud::strength(1234.6), Game::fmt(1235.0));
}

TEST(HudRules, TimesAndSpansInWords) {
    struct Times { double k; const char* words; };
    for (const Times& c : {Times{2, "вдвое"}, Times{3, "втрое"}, Times{4, "вчетверо"}, Times{1.5, "в 1,5 раза"}})
        EXPECT_EQ(FieldHud::times_word(c.k), c.words) << c.k;
    // acc asks for the accusative, cap for a capital first letter. Whole minutes are told in
    // minutes and anything else in seconds, so 90 stays 90 seconds. A count of one drops its
    // number, while 21 keeps it but takes the singular form.
    struct Span { double secs; bool acc, cap; const char* words; };
    const Span spans[] = {
        {60, false, true, "Минута"},   {60, true, false, "минуту"},  {600, false, true, "10 минут"},
        {120, true, false, "2 минуты"}, {10, true, false, "10 секунд"}, {1, true, false, "секунду"},
        {90, false, false, "90 секунд"}, {21, true, false, "21 секунду"},
    };
    for (const Span& c : spans) EXPECT_EQ(FieldHud::span_text(c.secs, c.acc, c.cap), c.words) << c.secs;
}

// The tips are the game's own texts, built from the constants they state.
TEST_F(Hud, TipsSayTheBoostsAsTheRulesHaveThem) {
    using V = std::vector<std::string>;
    // Whole texts are compared, so a change to a boost's constants fails here and the wording must
    // be looked at again.
    EXPECT_EQ(hud->tip_lines("sila"), (V{"Золотое дерево", "Илья и дружина бьют вдвое сильнее", "Илья машет вдвое чаще",
                                         "Минута за каждое золотое дерево"}));
    EXPECT_EQ(hud->tip_lines("kvas"),
              (V{"Бочка кваса", "Илья и дружина бьют вдвое сильнее", "10 минут за каждую бочку"}));
    EXPECT_EQ(hud->tip_lines("raz"), (V{"Раззудись, плечо!", "Бей касанием почаще, полоса копится",
                                        "Полная: удар Ильи втрое сильнее", "на 10 секунд"}));
    // And they follow the constants they state.
    EXPECT_NE(hud->tip_lines("sila")[1].find(FieldHud::times_word(koren::GOLD_BUFF_K)), std::string::npos);
    // This line is found by its index in the tip, so inserting a line before it would need the
    // index moved as well.
    EXPECT_NE(hud->tip_lines("kvas")[2].find(FieldHud::span_text(koren::KVAS_S, false, true)), std::string::npos);
    EXPECT_NE(hud->tip_lines("raz")[3].find(FieldHud::span_text(koren::RAZ_S, true)), std::string::npos);
}

TEST_F(Hud, KvassPlateShowsFactorAndTimeLeft) {
    g.kvas_until = g.now + 75;
    EXPECT_EQ(text("kvas_text"), "×2  1:15");
    g.kvas_until = g.now + 3700;
    EXPECT_EQ(text("kvas_text"), "×2  1:01:40");
    g.kvas_until = g.now - 1;
    EXPECT_EQ(item("kvas_plate"), nullptr);
}

// In the last five seconds the brightness follows the time left modulo 0.5. A remainder of 0.1 is
// dim, yet 30.1 leaves the same 0.1 and stays bright because it is outside that window.
TEST_F(Hud, BoostBlinksInItsLastSeconds) {
    g.gold_until = g.now + 4.9;  // 4.9 mod 0.5 = 0.4: visible part of the blink
    EXPECT_FLOAT_EQ(item("sila_text")->alpha, 1.0f);
    g.gold_until = g.now + 4.1;  // 0.1: the dim part
    EXPECT_FLOAT_EQ(item("sila_text")->alpha, 0.4f);
    g.gold_until = g.now + 30.1;  // not yet in the last five seconds
    EXPECT_FLOAT_EQ(item("sila_text")->alpha, 1.0f);
}

// The first line of plates starts at 126; each is 63 high with a gap of 6, so the second starts at
// 195 and ends at 258. The right limit is 12 short of the screen's width, 708 on a 720 screen.
TEST_F(Hud, PlatesWrapBeforeTheRightEdge) {
    g.gold_until = g.now + 3700;
    g.kvas_until = g.now + 3700;
    g.raz = 0.5;
    hud->layout();
    ASSERT_EQ(hud->buff_rects.size(), 3u);
    int second_line = 0;
    for (const auto& [tip, r] : hud->buff_rects) {
        EXPECT_LE(r.right(), scene.w - 12) << tip;
        if (r.y == 126 + 63 + 6) ++second_line;
    }
    // Three long plates and the hero's do not fit one line of 720.
    EXPECT_GE(second_line, 1);
    // The row's bottom takes in the wrapped line, and equality also shows that there are two lines
    // and not three.
    EXPECT_EQ(hud->row_bottom(), 126 + 63 + 6 + 63);
    for (const auto& [tip, r] : hud->buff_rects)
        if (r.y == 126 + 63 + 6) {
            EXPECT_EQ(r.x, 12) << tip;  // the first plate of the new line
            break;
        }
}

TEST_F(Hud, FirstLineOfPlatesKeepsClearOfTheLightButton) {
    g.gold_until = g.now + 100;
    g.kvas_until = g.now + 100;
    g.raz = 0.5;
    // This comes to 630, and it binds the first line alone; plates that wrapped may again run up
    // to 12 from the screen's edge.
    scene.row_right = 720 - 18 - 63 - 9;
    hud->layout();
    for (const auto& [tip, r] : hud->buff_rects)
        if (r.y == 126) EXPECT_LE(r.right(), scene.row_right) << tip;
        else EXPECT_LE(r.right(), scene.w - 12) << tip;
    EXPECT_EQ(hud->buff_rects.back().second.y, 126 + 63 + 6);  // the meter went below
}

TEST_F(Hud, TipsToggleAndSwitch) {
    g.kvas_until = g.now + 100;
    hud->layout();
    const ui::Rect hero = hud->hero_rect;
    // Kvass is the only boost running, so its plate is the first entry in buff_rects.
    const ui::Rect kvas = hud->buff_rects.at(0).second;
    EXPECT_TRUE(hud->touch(down_at(hero), TouchStep::plates));
    EXPECT_EQ(text("tip_0"), "Силушка богатырская 1");
    EXPECT_EQ(text("tip_1"), "Удар Ильи ×1");
    EXPECT_TRUE(hud->touch(down_at(hero), TouchStep::plates));  // the same plate closes it
    EXPECT_EQ(item("tip"), nullptr);
    // Opens the hero's tip again, so that the next touch lands on another plate while a tip is
    // already open.
    hud->touch(down_at(hero), TouchStep::plates);
    hud->touch(down_at(kvas), TouchStep::plates);  // another plate switches
    EXPECT_EQ(text("tip_0"), "Бочка кваса");
    EXPECT_EQ(text("tip_2"), "10 минут за каждую бочку");
    // The tip stays three seconds and fades over its last 0.3.
    hud->update(2.8);
    // After 2.8 of the 3 seconds 0.2 is left, which is two thirds of the 0.3 fade. The following
    // 0.3 carries it past the end.
    EXPECT_NEAR(item("tip")->alpha, 0.2 / 0.3, 1e-5);
    hud->update(0.3);
    EXPECT_EQ(item("tip"), nullptr);
    // Elsewhere the plates step lets the touch go.
    ui::PointerEvent e;
    e.pos = {360, 700};
    EXPECT_FALSE(hud->touch(e, TouchStep::plates));
}

TEST_F(Hud, TipStaysInsideTheRightEdge) {
    g.gold_until = g.now + 100;
    g.kvas_until = g.now + 100;
    hud->layout();
    // The second plate is used because it lies further right, where an unshifted tip is likeliest
    // to run over the edge.
    hud->touch(down_at(hud->buff_rects.at(1).second), TouchStep::plates);
    const HudItem* tip = item("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->r.right(), scene.w - 12);
    EXPECT_EQ(tip->r.y, hud->buff_rects.at(1).second.bottom() + 6);
    // Three lines of 30 each plus 30 of padding; the kvass tip has three lines.
    EXPECT_EQ(tip->r.h, 30 * 3 + 30);
}

// The meter has no plate while it is empty. The first time it holds something its tip opens
// without a touch, and then lasts the usual three seconds.
TEST_F(Hud, MeterTipOpensByItselfOnce) {
    hud->update(0.1);
    EXPECT_EQ(item("raz_plate"), nullptr);
    g.raz = 0.3;
    hud->update(0.1);
    EXPECT_EQ(text("tip_0"), "Раззудись, плечо!");
    EXPECT_EQ(item("raz_fill")->r.w, 27);  // 99 × 0.3 down to the grid
    hud->update(3.1);
    EXPECT_EQ(item("tip"), nullptr);
    // Emptying and refilling repeats what opened the tip before, so only the memory of having
    // shown it keeps it shut.
    g.raz = 0;
    hud->update(0.1);
    g.raz = 0.2;
    hud->update(0.1);
    EXPECT_EQ(item("tip"), nullptr);  // not a second time
    g.raz_until = g.now + 9.2;
    EXPECT_EQ(text("raz_text"), "×3  10 с");
}

TEST(HudRules, QuestLineFitsOrCutsWordByWord) {
    // Counts code points, not bytes: Cyrillic letters take two bytes in UTF-8 and would otherwise
    // measure double.
    auto w = [](const std::string& s) { return double(ui::utf8_decode(s).size()) * 10; };  // 10 per letter
    const std::string full = "Сруби великана: Старая ива: 3/26", title = "Сруби великана: Старая ива";
    struct Case { double room; const char* want; };
    const Case cases[] = {
        {400, "Сруби великана: Старая ива: 3/26"},
        {260, "Сруби великана: Старая ива"},
        {230, "Сруби великана: Старая…"},
        {160, "Сруби великана:…"},
        {60, "Сруби…"},
        {10, "Сруби…"},  // one word at least
    };
    // The full line is tried first, then the title without its progress, then fewer and fewer
    // words. A line exactly as wide as the room still fits: the title's 26 letters measure 260.
    // The ellipsis counts too, so "Сруби великана:…" needs 160.
    for (const Case& c : cases) EXPECT_EQ(FieldHud::fit_line(full, title, c.room, w), c.want) << c.room;
}

TEST_F(Hud, ChronicleShowsQuestChapterAndReward) {
    auto q = g.quest_now();
    ASSERT_TRUE(q);
    EXPECT_EQ(text("chron_row1"), g.q_text(*q, g.quest_base));
    EXPECT_EQ(text("chron_row2"), "Глава I · задание 1 из " + std::to_string(ARCS[0].n));
    const Reward rw = g.reward(q->reward);
    EXPECT_EQ(text("chron_reward"), "+" + Game::fmt(rw.amount));
    EXPECT_EQ(item("chron_reward_icon")->s, rw.key);
    // The plate sits above the bottom band on the grid.
    const HudItem* p = item("chron");
    // The plate is 84 high and 15 above the bottom, moved up to the grid: on a height of 1280,
    // 1181 becomes 1179.
    EXPECT_EQ(p->r.y, std::floor((scene.h - 15 - 84) / 3) * 3);
    EXPECT_EQ(hud->chron_top(), p->r.y);
    // A narrow screen cuts the line, never past the room.
    scene.w = 360;
    const HudItem* r1 = item("chron_row1");
    // At width 360 the plate runs from 12 to 348, and its text must end 18 before that, at 330.
    EXPECT_LE(r1->r.right(), 12 + (360 - 24) - 18);
}

TEST_F(Hud, FulfilledQuestAsksToBeTaken) {
    g.quest_got = true;
    EXPECT_EQ(text("chron_row2"), "Коснись, чтобы забрать награду");
    EXPECT_EQ(text("chron_tag_text"), "Готово");
    EXPECT_NE(item("chron_ready"), nullptr);
    // A fulfilled quest shows its bare text, where an unfinished one shows the line from q_text.
    EXPECT_EQ(text("chron_row1"), g.quest_now()->text);
}

TEST_F(Hud, FinishedLineCountsTheDailyTasks) {
    g.arc = ARCS_N;
    // The fifth value is done. The first and third tasks have it, and the third still counts
    // although its last flag is set too, which gives 2 of 3.
    g.dailies = {DailyTask{"a", "objs", 5, 0, true, false}, DailyTask{"b", "objs", 5, 0, false, false},
                 DailyTask{"c", "objs", 5, 0, true, true}};
    EXPECT_EQ(text("chron_row1"), "Летопись дописана");
    EXPECT_EQ(text("chron_row2"), "Задания дня: 2 из 3");
    EXPECT_EQ(item("chron_reward"), nullptr);
}

TEST_F(Hud, DailyBadgeWhileATaskWaits) {
    g.dailies = {DailyTask{"a", "objs", 5, 0, false, false}};
    EXPECT_EQ(item("chron_badge"), nullptr);
    g.dailies[0].done = true;
    const HudItem* b = item("chron_badge_edge");
    ASSERT_NE(b, nullptr);
    const HudItem* p = hud->shown("chron");
    // The badge's edge is 30 wide and starts 24 before the plate's right side, so it sticks out by
    // 6, and by 9 above the top.
    EXPECT_EQ(b->r.x, p->r.right() - 24);
    EXPECT_EQ(b->r.y, p->r.y - 9);
    EXPECT_EQ(b->r.w, 30);
    EXPECT_EQ(text("chron_badge_text"), "!");
}

TEST_F(Hud, ChroniclePlateOpensTheBookButNotRightAfterAReward) {
    hud->layout();
    const ui::Rect r = hud->chron_rect;
    EXPECT_TRUE(hud->touch(down_at(r), TouchStep::chronicle));
    EXPECT_EQ(letopis, 1);
    // Right after a reward the plate swallows touches without opening the book, so a second tap
    // meant for the reward does nothing. At 0.5 s it still does so; by 0.6 s the book opens again.
    hud->claimed("kopeyka", 120);
    EXPECT_EQ(text("chron_claimed"), "Награда получена!");
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0].text, "+" + Game::fmt(120));
    EXPECT_TRUE(floats[0].screen);
    EXPECT_DOUBLE_EQ(floats[0].at.x, r.right() - 150);
    EXPECT_DOUBLE_EQ(floats[0].at.y, r.y - 39);
    hud->update(0.5);
    EXPECT_TRUE(hud->touch(down_at(r), TouchStep::chronicle));  // used up, but no book
    EXPECT_EQ(letopis, 1);
    hud->update(0.1);
    EXPECT_TRUE(hud->touch(down_at(r), TouchStep::chronicle));
    EXPECT_EQ(letopis, 2);
    // Also while the plot changes.
    scene.cleared_t = 0.3;
    hud->layout();
    EXPECT_TRUE(hud->touch(down_at(r), TouchStep::chronicle));
    EXPECT_EQ(letopis, 3);
    // The confirmation lasts CLAIM_T.
    hud->update(1.0);
    EXPECT_EQ(item("chron_claimed"), nullptr);
}

TEST_F(Hud, ClearingBannerAndItsFade) {
    scene.cleared_t = 0.1;
    scene.bonus = 250;
    EXPECT_EQ(text("banner_word"), "Управились!");
    EXPECT_EQ(text("banner_prize"), "Приз  +" + Game::fmt(250));
    EXPECT_FLOAT_EQ(item("banner")->alpha, 1.0f);
    EXPECT_EQ(item("banner")->r.h, 159);
    EXPECT_EQ(item("banner")->r.y, std::floor(0.3 * scene.h / 3) * 3);
    scene.cleared_t = FieldHud::CLEAR_T;  // a skipped first phase shows the tail from 3/4
    // The fade's tail begins at 0.75 rather than at full, so entering it directly does not show a
    // fresh banner.
    EXPECT_FLOAT_EQ(item("banner")->alpha, 0.75f);
    scene.cleared_t = FieldHud::CLEAR_T + 0.3;
    EXPECT_EQ(item("banner"), nullptr);
}

// The text is at 0.75 at 1.7 s and gone at 2.0, which fits an even fade over the last 0.4 s. By
// that measure 1.9 s gives 0.25, under the half at which the panel is dropped while the words
// remain.
TEST_F(Hud, PlotIntroTimingAndLines) {
    scene.intro_t = 0.5;
    EXPECT_EQ(text("intro_count"), "Урочище 1 из 100");
    EXPECT_EQ(text("intro_title"), "Межа у Карачарова");
    EXPECT_EQ(item("intro")->r.h, 117);
    scene.intro_t = 1.7;  // fading, panel still there above half
    EXPECT_NEAR(item("intro_title")->alpha, 0.75, 1e-6);
    EXPECT_NE(hud->shown("intro"), nullptr);
    scene.intro_t = 1.9;  // the panel goes first
    EXPECT_EQ(item("intro"), nullptr);
    EXPECT_NE(hud->shown("intro_title"), nullptr);
    scene.intro_t = 2.0;
    EXPECT_EQ(item("intro_title"), nullptr);
    scene.intro_t = 0.5;  // none during a plot change
    scene.cleared_t = FieldHud::CLEAR_T + 0.5;
    EXPECT_EQ(item("intro_title"), nullptr);
}

// One rare tree is named at a time: a beauty not yet freed comes before gold, and gold before the
// gem tree. Freed beauties and felled trees no longer count. The extra line makes the panel 159
// high instead of 117.
TEST_F(Hud, IntroNamesTheRareTree) {
    scene.intro_t = 0.1;
    int j = 0;
    g.objs[0].gold = true;
    EXPECT_EQ(text("intro_more"), "и золотое дерево!");
    EXPECT_EQ(item("intro")->r.h, 159);
    g.objs[1].beauty = "lyagushka";
    EXPECT_EQ(text("intro_more"), "и заколдованная красавица!");
    g.beauties.insert("lyagushka");  // freed already: the gold tree again
    EXPECT_EQ(text("intro_more"), "и золотое дерево!");
    fg.fell(j);
    g.objs[2].res = "samocvet";
    EXPECT_EQ(text("intro_more"), "и самоцветное дерево!");
}

TEST_F(Hud, LastPlotAndTheEnd) {
    g.plot = 99;
    g.n = 99;
    g._make_plot();
    scene.intro_t = 0.2;
    EXPECT_EQ(text("intro_title"), "Чернокорень");
    EXPECT_EQ(text("plot_count"), "100/100");
    // Both n and plot now stand past the last index, 99, so there is no plot to name and the
    // closing words replace the plates and the intro.
    g.n = 100;  // felled: the forest is finished
    g.plot = 100;
    hud->layout();
    EXPECT_EQ(hud->shown("plot_plate"), nullptr);
    EXPECT_EQ(hud->shown("intro_title"), nullptr);
    EXPECT_EQ(text("end_text"), "Чернокорень срублен!");
    EXPECT_EQ(item("end")->r.h, 81);
}

TEST_F(Hud, GoldNoteAfterAGoldTreeFalls) {
    g.objs[0].gold = true;
    // Emitting the signal only announces a fall; the display looks up the object by the index it
    // carries and ignores this one.
    g.obj_down.emit(1);  // not gold
    EXPECT_EQ(item("gold_note"), nullptr);
    g.obj_down.emit(0);
    EXPECT_EQ(text("gold_note_1"), "Срубили золотое дерево!");
    EXPECT_EQ(text("gold_note_2"), "Скорость ×2 на минуту");
    const float y0 = item("gold_note")->r.y;
    scene.intro_t = 0.5;  // the intro shows: the note goes 180 lower
    EXPECT_EQ(item("gold_note")->r.y, y0 + 180);
    // With 0.1 s left the note is nearly faded: its panel has already gone and only the words are
    // still laid out.
    hud->update(FieldHud::GOLD_NOTE - 0.1);
    EXPECT_EQ(item("gold_note"), nullptr);  // under half: the panel is gone
    EXPECT_NE(hud->shown("gold_note_1"), nullptr);
    hud->update(0.2);
    EXPECT_EQ(item("gold_note_1"), nullptr);
    // Not during a plot change.
    scene.cleared_t = 0.2;
    g.obj_down.emit(0);
    EXPECT_EQ(item("gold_note_1"), nullptr);
}

TEST_F(Hud, ArrowsOverTheLastThreeTrees) {
    // Keeps objects 0 to 3, one more than the arrows allow; felling object 3 then leaves exactly
    // three.
    fg.fell_all_but(4);
    hud->layout();
    EXPECT_TRUE(hud->arrows().empty());
    fg.fell(3);
    const auto a = hud->arrows();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].x, 20);  // over the foot
    // 13 screen pixels over the picture's top (100), on the grid, bobbing by 3.
    auto gap = [](const WPt& p) { return (100 - p.y) * 3; };
    EXPECT_GE(gap(a[1]), 13);
    EXPECT_LE(gap(a[1]), 18);
    // Half of the bob's third of a second is about 0.17, so 0.2 always lands in the opposite half
    // when starting from zero.
    hud->update(0.2);  // the other half of its third of a second
    const auto b = hud->arrows();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_DOUBLE_EQ(std::abs(gap(b[1]) - gap(a[1])), 3);
    scene.cleared_t = 0.1;
    hud->layout();
    EXPECT_TRUE(hud->arrows().empty());
}
