// Prince Vladimir: his first line after PRINCE_FIRST, the lists each
// moment picks from (after a winter, at a new stage, when the town stands
// idle, while he lives in a hut), his bubble's timing, and every line of
// his measured in the real font to fit the bubble.
#include <set>

#include "screens/village_lines.h"
#include "ui/screen_fit.h"
#include "village_fixture.h"

using koren::VillageView;
using village_test::Kiev;

namespace {

template <size_t N>
std::set<std::string> set_of(const std::array<const char*, N>& a) {
    return std::set<std::string>(a.begin(), a.end());
}

// Runs until the prince speaks (at most `secs`); the line, or empty.
std::string next_line(Kiev& k, double secs) {
    for (double t = 0; t < secs; t += 1.0 / 60) {
        k.frame();
        if (k.v->bubble) return k.v->bubble->text;
    }
    return "";
}

// Lets the bubble on show run out.
void hush(Kiev& k) {
    while (k.v->bubble) k.frame(0.05);
}

}  // namespace

TEST(KievPrince, FirstLineComesAfterPrinceFirst) {
    Kiev k;
    k.g.logs = 150;  // something can be built: the town is not idle
    k.run(VillageView::PRINCE_FIRST - 0.1);
    EXPECT_FALSE(k.v->bubble);
    const std::string line = next_line(k, 0.2);
    ASSERT_FALSE(line.empty());
    std::set<std::string> general = set_of(koren::PRINCE_LINES), hut = set_of(koren::PRINCE_IZBA);
    EXPECT_TRUE(general.count(line) || hut.count(line)) << line;
    // It stays for its reading time, fading in and out, and the next comes 20 to 40 s later.
    EXPECT_DOUBLE_EQ(k.v->bubble->dur, VillageView::read_time(line));
    hush(k);
    EXPECT_GE(k.v->wait, VillageView::PRINCE_EVERY_MIN - VillageView::read_time(line) - 0.1);
    EXPECT_LE(k.v->wait, VillageView::PRINCE_EVERY_MAX);
    // Shown again after a while away, he speaks within PRINCE_FIRST.
    k.v->hide();
    k.v->wait = 30;
    k.v->show();
    EXPECT_DOUBLE_EQ(k.v->wait, VillageView::PRINCE_FIRST);
}

TEST(KievPrince, ReadingTime) {
    struct Case { std::string text; double secs; };
    const Case cases[] = {
        {"Ага!", 5.0},                       // short lines stay 5 s
        {std::string(40, 'a'), 6.2},         // 3 + 0.08 per character
        {"Дружина ест за троих и ещё за пятерых", 3 + 0.08 * 37},  // letters count, not bytes
        {std::string(200, 'a'), 10.0},       // long ones at most 10 s
        {"", VillageView::PRINCE_T},
    };
    for (const Case& c : cases) EXPECT_NEAR(VillageView::read_time(c.text), c.secs, 1e-9) << c.text;
}

TEST(KievPrince, SpringLineAfterAWinter) {
    Kiev k;
    k.g.logs = 150;
    k.g.life = 1e12;  // a year's wood, enough glory for winter
    ASSERT_TRUE(k.g.why_not_winter().empty());
    ASSERT_GT(k.g.winter(), 0.0);
    EXPECT_EQ(k.v->pending, "spring");
    const std::string line = next_line(k, VillageView::PRINCE_FIRST + 0.1);
    EXPECT_TRUE(set_of(koren::PRINCE_SPRING).count(line)) << line;
    EXPECT_TRUE(k.v->pending.empty());
    // The spring is said once: the next line is an ordinary one.
    hush(k);
    k.v->wait = 0.01;
    const std::string after = next_line(k, 0.5);
    EXPECT_FALSE(set_of(koren::PRINCE_SPRING).count(after)) << after;
}

TEST(KievPrince, StageLineSoonAfterANewStage) {
    Kiev k;
    k.plenty();
    k.levels({{"Пашня", 3}});  // development 5: one level from Слобода
    k.v->stage_seen = k.g.stage();
    hush(k);
    k.v->wait = 25;
    ASSERT_TRUE(k.g.start_build("Торг"));
    k.g.now = k.g.building_now("Торг")->at;
    k.g._finish_builds();
    ASSERT_EQ(k.g.stage(), "Слобода");
    EXPECT_EQ(k.v->pending, "stage");
    EXPECT_LE(k.v->wait, 0.8);
    const std::string line = next_line(k, 0.85);
    EXPECT_TRUE(set_of(koren::PRINCE_STAGE).count(line)) << line;
}

TEST(KievPrince, IdleTownAndHutComplaints) {
    Kiev k;
    // A new game without logs: nothing runs, nothing can start.
    ASSERT_TRUE(k.v->idle());
    const std::string first = next_line(k, VillageView::PRINCE_FIRST + 0.1);
    EXPECT_TRUE(set_of(koren::PRINCE_IDLE).count(first)) << first;
    // Not twice in a row: the next line is an ordinary one.
    std::string second = k.v->say_next();
    EXPECT_FALSE(set_of(koren::PRINCE_IDLE).count(second)) << second;
    // While he lives in a hut he may grumble about it; once the terem stands, never.
    k.g.logs = 150;
    bool hut = false;
    for (int i = 0; i < 200; ++i) hut = hut || set_of(koren::PRINCE_IZBA).count(k.v->say_next());
    EXPECT_TRUE(hut);
    k.levels({{"Терем", 1}});
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(set_of(koren::PRINCE_IZBA).count(k.v->say_next()));
}

TEST(KievPrince, EveryLineFitsTheBubbleInTheRealFont) {
    village_test::data_only();
    const ui::PixelFont& f = *ui::default_font();
    ASSERT_EQ(f.name(), "interface");
    std::vector<std::string> all;
    for (const char* s : koren::PRINCE_LINES) all.push_back(s);
    for (const char* s : koren::PRINCE_IZBA) all.push_back(s);
    for (const char* s : koren::PRINCE_IDLE) all.push_back(s);
    for (const char* s : koren::PRINCE_SPRING) all.push_back(s);
    for (const char* s : koren::PRINCE_STAGE) all.push_back(s);
    EXPECT_EQ(all.size(), 64u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "no line twice";
    const int size = ui::UI::fs(VillageView::BUBBLE_SIZE);
    for (const std::string& s : all) {
        SCOPED_TRACE(s);
        for (char32_t c : ui::utf8_decode(s)) EXPECT_TRUE(c == U' ' || f.has(c)) << "not in the font: " << int(c);
        auto lines = VillageView::wrap_line(s);
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 3u);
        for (auto& l : lines) EXPECT_LE(f.width(l, size), VillageView::BUBBLE_LINE_W) << l;
        // Wrapping keeps every word, and a one-letter word with the word after it.
        std::string joined;
        for (auto& l : lines) joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, ui::screen_fit::nb(s));
    }
}

TEST(KievPrince, BubbleStandsOverHisHomeInsideThePicture) {
    Kiev k;
    k.v->say_next();
    VillageView::BubbleGeom gm = k.v->bubble_geom();
    EXPECT_EQ(std::fmod(gm.x, 3.0), 0.0);
    EXPECT_EQ(std::fmod(gm.y, 3.0), 0.0);
    EXPECT_EQ(std::fmod(gm.w, 3.0), 0.0);
    EXPECT_EQ(std::fmod(gm.h, 3.0), 0.0);
    EXPECT_GE(gm.x, 12);
    EXPECT_LE(gm.x + gm.w, village_test::SCREEN_W - 12);
    EXPECT_GE(gm.y, VillageView::BUBBLE_TOP);
    EXPECT_LE(gm.y, std::max(VillageView::BUBBLE_TOP, VillageView::PIC_H - gm.h - 110));
    // His home is the biggest hut; the bubble points down at it.
    const koren::RealmArt& a = k.v->art;
    int best = -1;
    for (int i : k.v->shown())
        if (a.objs[size_t(i)].b == "Изба" && (best < 0 || a.objs[size_t(i)].w * a.objs[size_t(i)].h >
                                                              a.objs[size_t(best)].w * a.objs[size_t(best)].h))
            best = i;
    ASSERT_GE(best, 0);
    const auto& o = a.objs[size_t(best)];
    ui::V2 home = k.v->to_screen({float(o.x + o.w / 2), float(o.y + 0.3 * o.h)});
    EXPECT_FLOAT_EQ(gm.home.x, home.x);
    EXPECT_FLOAT_EQ(gm.home.y, home.y);
    EXPECT_EQ(gm.tail, home.y > gm.y + gm.h + 6);
}
