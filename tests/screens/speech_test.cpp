// Speech on the field: reading time, who chats (never the same speaker
// twice running while someone else could), Koschei's cries once each at
// their shares, a bubble that loses its speaker, the bubble's place on the
// screen, and the lines said after a gain of strength, a full meter and a
// scare.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "field_fixture.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_speech.h"

using namespace koren;
using field_test::Field;

namespace {

// Compares by text, not by address: each `const char*` in the group is matched against a
// std::string, so a line counts as found even when it was copied on the way to the bubble.
template <size_t N>
bool in(const std::array<const char*, N>& group, const std::string& s) {
    return std::find(group.begin(), group.end(), s) != group.end();
}

// The final tree alone in the plot, with `share` of its hit points left.
int oak_plot(Field& f, double share) {
    // The plot is cleared first so that no other tree stands beside this one. The caller gets an
    // index and looks the tree up again for each later blow.
    f.empty_plot();
    int j = f.add_obj({0.5, 0.6}, GIANT_KIND, 1000, 0.24);
    f.g.objs[size_t(j)].name = OAK.name;
    // With a total of 1000 a share reads straight off `left`: 200 is a fifth, 90 is just under a
    // tenth.
    f.g.objs[size_t(j)].left = 1000 * share;
    return j;
}

// The empty string means only that Koschei is not speaking. Another speaker may hold the bubble at
// that moment, so a test that needs full silence must look at `speech` itself.
std::string kosh_says(const Field& f) {
    const auto& s = f.v->talk->speech;
    return s && s->who.kind == Speaker::kosh ? s->text : std::string();
}

}  // namespace

TEST(FieldSpeech, ReadingTimeGrowsWithTheLineBetweenFiveAndTenSeconds) {
    struct Case {
        std::string text;
        double secs;
    };
    // The cases pin 3 s plus 0.08 s a letter, held between 5 and 10: 10 letters give 3.8, raised
    // to 5; 50 give 7; 100 give 11, cut to 10. An empty text skips the formula and gets SPEECH_T.
    const Case cases[] = {
        {std::string(10, 'a'), 5.0},
        {std::string(50, 'a'), 7.0},
        {std::string(100, 'a'), 10.0},
        {std::string(300, 'a'), 10.0},
        {"Эх, держись, лес! Пошла потеха!", 3 + 0.08 * 31},  // letters, not bytes
        {"", FieldSpeech::SPEECH_T},
    };
    for (const Case& c : cases) EXPECT_NEAR(ThicketView::read_time(c.text), c.secs, 1e-9) << c.text;
}

TEST(FieldSpeech, SayShowsAfterItsDelayAndEndsAtItsDuration) {
    Field f;
    FieldSpeech& t = *f.v->talk;
    // Puts idle chatter out of reach, so the bubble seen below can only come from the `say` call.
    t.chat_wait = 1e9;
    f.v->say("Ну, топорушко, не подведи!", 0.5, {}, 2.0);
    ASSERT_TRUE(t.speech);
    // The speech clock starts at minus the delay and the bubble shows once it passes zero: -0.5,
    // then -0.1 after 0.4 s, then 0.2. The last run takes it to 2.1, past the duration of 2.0.
    EXPECT_DOUBLE_EQ(t.speech->t, -0.5);
    f.run(0.4);
    EXPECT_FALSE(t.bubble()) << "not yet visible";
    f.run(0.3);
    auto b = t.bubble();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "Илья Муромец");
    f.run(1.9);
    EXPECT_FALSE(t.speech) << "gone at its duration";
}

TEST(FieldChatter, NeverTheSameSpeakerTwiceRunningWhileAnotherCanSpeak) {
    struct Case {
        const char* what;
        int haulers;
        std::vector<int> heroes;
        std::set<std::string> keys;  // every speaker that must be heard
    };
    const Case cases[] = {
        {"Ilya alone", 0, {}, {"ilya"}},
        {"Ilya and a hauler", 1, {}, {"ilya", "haul"}},
        {"Ilya, haulers and two heroes", 3, {DOBRYNYA, SVYATOGOR}, {"ilya", "haul", "crew5", "crew7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.g.k[HAULER] = c.haulers;
        for (int row : c.heroes) f.g.k[size_t(row)] = 1;
        // Writing the counts in `k` is not enough: both syncs and a frame come before the first
        // draw, so that the new speakers are on the field to be picked.
        f.g._sync_crew();
        f.g._sync_haulers();
        f.frame();
        FieldSpeech& t = *f.v->talk;
        std::vector<std::string> heard;
        for (int i = 0; i < 120; ++i) {
            // Called directly, which skips the waiting and replaces the line still being said, so
            // 120 picks need no game time.
            t.chatter();
            ASSERT_TRUE(t.speech);
            heard.push_back(t.chat_last);
            const std::string& line = t.speech->text;
            // The line comes from its speaker's own group.
            if (t.chat_last == "ilya") EXPECT_TRUE(in(ILYA_CHAT, line)) << line;
            else if (t.chat_last == "haul") EXPECT_TRUE(in(HAUL_LINES, line)) << line;
            else EXPECT_TRUE(in(crew_lines(t.speech->who.row)->lines, line)) << line;
        }
        // Equality of the sets checks both ways: everyone expected was heard, and nobody else was.
        EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()), c.keys);
        // Ilya alone has to follow himself, so the check is skipped when there is one key.
        for (size_t i = 1; i < heard.size() && c.keys.size() > 1; ++i)
            ASSERT_NE(heard[i], heard[i - 1]) << "at " << i;
        // With two speakers, never repeating leaves only strict alternation, so each pick equals
        // the one two before it.
        if (c.keys.size() == 2)
            for (size_t i = 2; i < heard.size(); ++i) EXPECT_EQ(heard[i], heard[i - 2]) << "strictly in turn";
    }
}

TEST(FieldChatter, WaitsWhileSomeoneSpeaksAndDuringAPlotChange) {
    Field f;
    FieldSpeech& t = *f.v->talk;
    EXPECT_DOUBLE_EQ(t.chat_wait, FieldSpeech::CHAT_FIRST);
    // Stops just short of the first chatter. The remainder must survive both pauses below
    // unchanged, and is then used up by the final 1.2 s.
    f.run(19.0);
    EXPECT_FALSE(t.speech);
    f.v->say("Плечи гудят — значит, день не зря прошёл.");
    const double wait = t.chat_wait;
    f.run(2.0);
    EXPECT_DOUBLE_EQ(t.chat_wait, wait) << "nobody interrupts";
    // Removes the spoken line, so that the plot change is the only thing left to hold the wait.
    t.speech.reset();
    f.v->cleared_t = 0.1;
    f.v->update(0.5);
    EXPECT_DOUBLE_EQ(t.chat_wait, wait) << "nor during a plot change";
    f.v->cleared_t = -1;
    f.run(1.2);
    ASSERT_TRUE(t.speech) << "after twenty seconds of quiet on the field, a line";
    EXPECT_GE(t.chat_wait, FieldSpeech::CHAT_EVERY.first - 1.0);
    EXPECT_LE(t.chat_wait, FieldSpeech::CHAT_EVERY.second);
}

TEST(FieldKoschei, HisCriesComeOnceEachAtTheirShares) {
    Field f;
    const int j = oak_plot(f, 1.0);
    FieldSpeech& t = *f.v->talk;
    f.frame();
    ASSERT_TRUE(t.kosh_here);
    ASSERT_TRUE(t.kosh_spot());
    const WPt foot = f.v->foot(j);
    // His place is a fixed offset from the foot of the tree, so it follows the tree and not the
    // screen.
    EXPECT_EQ(*t.kosh_spot(), (WPt{foot.x - 38, foot.y + 40}));
    EXPECT_EQ(kosh_says(f), "") << "a whole tree, no cry";

    // From whole to a fifth in one blow: one cry a frame, in order, then quiet.
    f.g.objs[size_t(j)].left = 200;
    // A cry stays up over several frames, so a text equal to the last one collected is not counted
    // again. At 200 of 1000 the shares 0.75, 0.5 and 0.25 are passed but 0.1 is not, hence three
    // cries in six frames.
    std::vector<std::string> cries;
    for (int i = 0; i < 6; ++i) {
        f.frame();
        const std::string s = kosh_says(f);
        if (!s.empty() && (cries.empty() || cries.back() != s)) cries.push_back(s);
    }
    ASSERT_EQ(cries.size(), 3u);
    EXPECT_EQ(cries[0], KOSH_HURT[0].line);
    EXPECT_EQ(cries[1], KOSH_HURT[1].line);
    EXPECT_EQ(cries[2], KOSH_HURT[2].line);
    EXPECT_DOUBLE_EQ(t.kosh_wait, FieldSpeech::KOSH_HURT_WAIT) << "a cry sets the wait, which stands while he speaks";
    f.g.objs[size_t(j)].left = 90;
    f.frame();
    EXPECT_EQ(kosh_says(f), KOSH_HURT[3].line);
    // Clears the fourth cry, so that any text found afterwards would have to be a new one.
    t.speech.reset();
    f.g.objs[size_t(j)].left = 10;
    f.run(1.0);
    EXPECT_EQ(kosh_says(f), "") << "every cry is said once";
}

TEST(FieldKoschei, AHalfCutTreeBringsNoBurstAndAPlotChangeSendsHimAway) {
    Field f;
    const int j = oak_plot(f, 0.4);
    FieldSpeech& t = *f.v->talk;
    f.frame();
    EXPECT_EQ(kosh_says(f), "");
    // Shares already passed when the tree is first seen are marked as said without a word. At 0.4
    // that covers 0.75 and 0.5, and the cry at 0.25 still comes when `left` drops to 240.
    EXPECT_TRUE(t.hurt_said[0] && t.hurt_said[1] && !t.hurt_said[2] && !t.hurt_said[3]);
    f.g.objs[size_t(j)].left = 240;
    f.frame();
    EXPECT_EQ(kosh_says(f), KOSH_HURT[2].line);
    // A plot change: he is gone, and with him his words.
    f.v->cleared_t = 0.1;
    f.v->update(1.0 / 60);
    EXPECT_FALSE(t.kosh_here);
    EXPECT_FALSE(t.speech);
}

TEST(FieldKoschei, MocksAfterTwoSecondsAndThenEveryFewMinutes) {
    Field f;
    oak_plot(f, 1.0);
    FieldSpeech& t = *f.v->talk;
    t.chat_wait = 1e9;
    f.run(1.9);
    EXPECT_EQ(kosh_says(f), "");
    f.run(0.2);
    EXPECT_TRUE(in(KOSH_LINES, kosh_says(f))) << kosh_says(f);
    // The margin of 0.2 covers the part of the last run that may already have been counted off the
    // new wait.
    EXPECT_GE(t.kosh_wait, FieldSpeech::KOSH_EVERY.first - 0.2);
    EXPECT_LE(t.kosh_wait, FieldSpeech::KOSH_EVERY.second);
}

TEST(FieldSpeech, AHeroWhoLeavesTheFieldLosesHisBubbleAtOnce) {
    Field f;
    f.g.k[DOBRYNYA] = 1;
    f.g._sync_crew();
    // The frame builds his figure, which must exist before he is given a line; otherwise the
    // bubble would have no speaker from the start.
    f.frame();
    ASSERT_EQ(f.v->figures.size(), 1u);
    f.v->say("Киев-град за нами, Илья. Не посрамим.", 0, Speaker::hero(0, DOBRYNYA));
    f.frame();
    ASSERT_TRUE(f.v->talk->speech);
    f.g.k[DOBRYNYA] = 0;
    f.g._sync_crew();
    // Hardly any time has passed since the line began, so its end here comes from the missing
    // speaker and not from its duration.
    f.frame();
    EXPECT_FALSE(f.v->talk->speech);
}

TEST(FieldSpeech, TheBubbleKeepsOffThePlatesAndOnTheGrid) {
    Field f;
    f.run(0.1);
    const double chron = f.v->hud->chron_top();
    ASSERT_GT(chron, 600);
    struct Case {
        double head_y;  // screen pixels
        const char* where;
    };
    for (const Case c : {Case{60, "top"}, Case{700, "middle"}, Case{1240, "bottom"}}) {
        SCOPED_TRACE(c.where);
        // A speaker's head is given in world coordinates, so the wanted screen height is converted
        // back first.
        const WPt head = f.v->from_screen({360, float(c.head_y)});
        f.v->say("Тише, лес, не шуми. Знаю я, что ты Кощею служишь.", 0, Speaker::maid(head, "lyagushka"), 5);
        f.frame();
        auto b = f.v->talk->bubble();
        ASSERT_TRUE(b);
        EXPECT_GE(b->r.y, FieldSpeech::TOP_Y);
        EXPECT_LE(b->r.y + b->r.h, chron - 12 + 1e-3);
        EXPECT_GE(b->r.x, 12);
        EXPECT_LE(b->r.x + b->r.w, 720 - 12);
        // Position and size must be whole multiples of 3 screen pixels, the size of one art pixel.
        for (float v : {b->r.x, b->r.y, b->r.w, b->r.h}) EXPECT_EQ(std::fmod(v, 3.0f), 0.0f) << v;
        // The tail is drawn only when the head lies below the bubble's lower edge. Near the top of
        // the screen the bubble cannot rise over the head, because TOP_Y stops it.
        EXPECT_EQ(b->tail, c.head_y > b->r.y + b->r.h);
        // Only the middle case is free of both limits, so only there is the 15-pixel gap checked;
        // the tolerance of 3 is one step of the grid.
        if (c.head_y == 700) EXPECT_NEAR(b->r.y, 700 - 15 - b->r.h, 3.0) << "just over the head";
        EXPECT_EQ(b->name, BEAUTIES[0].name);
    }
}

TEST(FieldSpeech, StrengthTheMeterAndAScareEachBringIlyasWords) {
    struct Case {
        const char* what;
        std::function<void(Field&)> cause;
        std::vector<std::string> group;
        double delay;
    };
    const Case cases[] = {
        {"a gain of strength", [](Field& f) { f.g.hero_up.emit(2); }, lines_of(HERO_LINES), 1.5},
        {"the meter filled", [](Field& f) { f.g.razzudis.emit(); }, lines_of(RAZ_LINES), 1.2},
        {"the forest runs",
         [](Field& f) {
             // With `scare` at 1 the run starts once more than half of the trees are down: of 10
             // objects this fells 6.
             f.g.scare = 1;
             for (size_t j = 0; j < f.g.objs.size() / 2 + 1; ++j) f.g.objs[j].left = 0;
             f.v->update(0);
         },
         lines_of(SCARE_START), 0.3},
        {"the forest stops",
         [](Field& f) {
             f.g.scare = 2;
             // An end time already in the past makes the very next update stop the run.
             f.g.scare_until = f.g.now - 1;
             f.v->update(0);
         },
         lines_of(SCARE_END), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.v->talk->chat_wait = 1e9;
        c.cause(f);
        const auto& s = f.v->talk->speech;
        ASSERT_TRUE(s);
        EXPECT_NE(std::find(c.group.begin(), c.group.end(), s->text), c.group.end()) << s->text;
        // The causes use no time, or `update(0)`, so the clock still stands at exactly minus the
        // delay.
        EXPECT_NEAR(s->t, -c.delay, 1e-9);
        EXPECT_EQ(s->who.kind, Speaker::ilya);
    }
}

TEST(FieldSpeech, ABeautysRevealSilencesTheField) {
    Field f;
    f.v->say("Эх, дубинушка, ухнем!");
    ASSERT_TRUE(f.v->talk->speech);
    f.v->start_reveal(FoundBeauty{"lyagushka", 0.5, 0.8, f.g.plot, false});
    // Checked without a frame in between: the reveal itself drops the speech, not a later update.
    EXPECT_FALSE(f.v->talk->speech);
}
