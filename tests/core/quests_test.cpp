// The quest line: its table, progress and texts, claiming and the chapter
// tales it queues, where it sends the player and what it highlights.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "fresh_game.h"

namespace {

using koren::Game;

// Checks the quest line by putting a fresh game into a chosen state and reading back what it makes
// of the current quest. The fixture jumps to a quest by chapter and number, both counted from
// zero. A test then alters counters, levels or the purse and runs the check, either directly
// through _quest_step or by letting time pass in _chron_step. The check raises quest_got, and a
// claim needs that flag before it pays, moves on and takes a new base. Texts, help, destinations
// and highlights are read from the same game state.
struct QuestFixture : public FreshGame {

    // Makes quest q of chapter a current, as a claim would.
    void go_to(int a, int q) {
        // Chapter and number must be set before quest_now is asked, since the kind of the new
        // quest decides how its base is taken.
        g.arc = a;
        g.quest = q;
        g.quest_got = false;
        const auto now = g.quest_now();
        // A stat quest measures growth from the counter's present value, so 500 felled before it
        // begins count for nothing. Other kinds measure the state itself and start from zero.
        g.quest_base = (now && now->kind == "stat") ? g.stats[now->what] : 0.0;
    }
    // Moves the game to the quest as well as returning a copy of it, so quest_base changes too.
    // The chapter and number must exist, because the optional is read without a check.
    koren::Quest quest(int a, int q) {
        go_to(a, q);
        return *g.quest_now();
    }
};

TEST(QuestTable, SeventyFiveQuestsWithConsistentColumns) {
    // The expected chapter lengths: 17 + 20 + 21 + 17 = 75, the total checked after the loop.
    const int sizes[] = {17, 20, 21, 17};
    int total = 0;
    for (int a = 0; a < koren::ARCS_N; ++a) {
        const auto& arc = koren::ARCS[a];
        EXPECT_EQ(arc.n, sizes[a]);
        total += arc.n;
        for (int q = 0; q < arc.n; ++q) {
            const auto& row = arc.quests[q];
            const std::string kind = row.kind, what = row.what, who = row.who;
            SCOPED_TRACE(std::string(row.text));
            // A quest may have no speaker, but a named one must be found in the table, where a
            // negative index means unknown.
            if (!who.empty()) EXPECT_GE(koren::who_of(who), 0);
            // The row column holds a helper's index for hiring quests. Elsewhere it must be -1, so
            // a stray index in another kind is caught.
            if (kind == "hire") EXPECT_TRUE(row.row >= 0 && row.row < koren::HELPERS_N);
            else EXPECT_EQ(row.row, -1);
            if (kind == "build") EXPECT_TRUE(koren::is_building(what));
            if (kind == "beauty") {
                bool found = false;
                for (const auto& b : koren::BEAUTIES) found |= what == b.id;
                EXPECT_TRUE(found);
            }
            EXPECT_GT(row.target, 0.0);
        }
    }
    EXPECT_EQ(total, 75);
    // Chapters are counted from zero in code but from one in the tale keys: index 0 gives "a1",
    // index 3 gives "a4".
    EXPECT_EQ(koren::arc_key(0, false), "a1_in");
    EXPECT_EQ(koren::arc_key(3, true), "a4_out");
}

TEST_F(QuestFixture, ANewGameStartsWithTheFirstQuestCountedFromZero) {
    const auto q = g.quest_now();
    ASSERT_TRUE(q);
    EXPECT_EQ(g.arc, 0);
    EXPECT_EQ(g.quest, 0);
    EXPECT_EQ(q->text, "Сруби деревьев и кустов");
    EXPECT_EQ(q->target, 10.0);
    EXPECT_EQ(q->who, "ilya");
    EXPECT_FALSE(q->remark.empty());
    EXPECT_EQ(g.q_text(*q, g.quest_base), "Сруби деревьев и кустов: 0/10");
    EXPECT_DOUBLE_EQ(g.quest_progress(), 0.0);
    // The opening tale of the first chapter is queued by the start itself, with no claim before
    // it.
    EXPECT_EQ(g.comic_queue, std::vector<std::string>{"a1_in"});
}

TEST_F(QuestFixture, AStatQuestIsFulfilledByTheCheckAndSignalledOnce) {
    int signals = 0;
    g.quest_done.connect([&] { ++signals; });
    // stat adds to a counter, by one when no amount is given: 9 here and 1 below make the 10 the
    // quest asks for.
    g.stat("objs", 9);
    g._chron_step(0.5);
    EXPECT_FALSE(g.quest_got);
    EXPECT_NEAR(g.quest_progress(), 0.9, 1e-12);
    g.stat("objs");
    g._chron_step(0.2);  // below the period: no check yet
    EXPECT_FALSE(g.quest_got);
    // Time adds up between calls: 0.2 + 0.3 reaches the half second at which the check runs.
    g._chron_step(0.3);
    EXPECT_TRUE(g.quest_got);
    // One more check on a quest already fulfilled must not send the signal again.
    g._chron_step(0.5);
    EXPECT_EQ(signals, 1);
    EXPECT_DOUBLE_EQ(g.quest_progress(), 1.0);
}

TEST_F(QuestFixture, StatQuestsCountFromWhenTheyBecameCurrent) {
    g.stats["objs"] = 500;
    go_to(0, 0);
    EXPECT_DOUBLE_EQ(g.quest_base, 500);
    // Growth is 500 - 500 = 0 of the 10 wanted, so the check leaves the quest open.
    g._quest_step();
    EXPECT_FALSE(g.quest_got);
}

TEST_F(QuestFixture, ClaimingWithNothingFulfilledChangesNothing) {
    const double logs = g.logs;
    EXPECT_FALSE(g.quest_claim());
    EXPECT_EQ(g.quest, 0);
    EXPECT_EQ(g.logs, logs);
}

TEST_F(QuestFixture, ClaimPaysMovesOnAndSetsTheNextBase) {
    g.stat("objs", 10);
    g._quest_step();
    ASSERT_TRUE(g.quest_got);
    // Gives the next quest's counter a value other than zero, so that a base left at its old value
    // would show after the claim.
    g.stats["deliver"] = 3;
    // The reward is five minutes of wood income, but at least 100 logs. It is worked out before
    // the claim changes the state.
    const double expect = std::max(100.0, g.wood_minute() * 5);
    const auto paid = g.quest_claim();
    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid, (koren::Reward{"brevno", expect}));
    EXPECT_DOUBLE_EQ(g.logs, expect);
    EXPECT_EQ(g.quest, 1);
    EXPECT_FALSE(g.quest_got);
    EXPECT_DOUBLE_EQ(g.quest_base, 3) << "the next quest counts deliveries from now";
}

TEST_F(QuestFixture, TheLastQuestOfAChapterQueuesItsTales) {
    go_to(0, koren::ARC1_N - 1);
    // Raising the flag by hand is enough for a claim, so the quest itself need not be played
    // through.
    g.quest_got = true;
    // Drops the opening tale queued at the start, leaving just what the claim adds.
    g.comic_queue.clear();
    // Asks count first because reading a missing key with [] would create it.
    const int chests = g.bag.count("sunduk") ? g.bag["sunduk"] : 0;
    ASSERT_TRUE(g.quest_claim());
    // Order matters: the tale closing the old chapter comes before the one opening the next.
    EXPECT_EQ(g.comic_queue, (std::vector<std::string>{"a1_out", "a2_in"}));
    EXPECT_EQ(g.arc, 1);
    EXPECT_EQ(g.quest, 0);
    EXPECT_EQ(g.bag["sunduk"], chests + 2);
    EXPECT_EQ(g.quest_now()->text, "Позови в дружину Алёшу Поповича");
}

TEST_F(QuestFixture, TheLastQuestOfTheLineEndsIt) {
    go_to(3, koren::ARC4_N - 1);
    g.quest_got = true;
    g.comic_queue.clear();
    ASSERT_TRUE(g.quest_claim());
    EXPECT_EQ(g.comic_queue, std::vector<std::string>{"a4_out"});
    // One past the last chapter, whose index is 3, marks the finished line. There is then no
    // current quest, progress stays full, nowhere is suggested and a further claim fails.
    EXPECT_EQ(g.arc, 4);
    EXPECT_FALSE(g.quest_now());
    EXPECT_DOUBLE_EQ(g.quest_progress(), 1.0);
    EXPECT_EQ(g.quest_go().dest, "");
    EXPECT_FALSE(g.quest_claim());
}

TEST_F(QuestFixture, AGoalAlreadyMetIsFulfilledAtTheNextCheck) {
    // "Отстрой избу до третьего уровня": a started level counts.
    go_to(0, 10);
    // Level 2 standing plus one job under way makes the third level the quest asks for.
    g.lvl["Изба"] = 2;
    g.builds.push_back({"Изба", g.now + 100});
    g._chron_step(0.5);
    EXPECT_TRUE(g.quest_got);
}

TEST_F(QuestFixture, ANewQuestAlreadyMetIsFulfilledAtOnceOnClaim) {
    go_to(0, 3);  // "Построй торг", then "Построй пашню"
    g.lvl["Торг"] = 1;
    g.lvl["Пашня"] = 1;
    g._quest_step();
    ASSERT_TRUE(g.quest_got);
    int signals = 0;
    // Connected after the first quest was fulfilled, so the one signal counted comes from the
    // quest that the claim brought in.
    g.quest_done.connect([&] { ++signals; });
    g.quest_claim();
    EXPECT_EQ(g.quest, 4);
    EXPECT_TRUE(g.quest_got);
    EXPECT_EQ(signals, 1);
}

// A quest's place, counted from zero as in go_to, and the full line expected for it.
struct TextCase { int arc, quest; const char* text; };

TEST_F(QuestFixture, TextsShowProgressByKind) {
    g.k[0] = 3;
    g.hero = 2;
    g.glory = 250000;
    // Shares are cut down to whole percent, not rounded: 0.129 reads as 12 %, not 13 %.
    g.stats["oak"] = 0.129;
    const TextCase cases[] = {
        {0, 5,  "Найми дятлов: 3/5"},
        {0, 7,  "Найми возчика"},                       // a target of 1 shows no count
        {0, 3,  "Построй торг"},
        {1, 7,  "Подними силушку богатырскую до 7: сейчас 2"},
        {2, 14, "Набери Славы: 250 тыс./1,00 млн"},
        {3, 5,  "Сруби четверть Чернокорня: 12 %"},
        {2, 7,  "Перезимуй три раза: 0/3"},
        {1, 9,  "Выучи умений: 0/3"},
    };
    for (const auto& c : cases) {
        // Fetching the quest also sets quest_base, which the next line passes on, so the two must
        // stay in this order.
        const auto q = quest(c.arc, c.quest);
        EXPECT_EQ(g.q_text(q, g.quest_base), c.text);
    }
    g.k[0] = 9;  // the count never shows more than the target
    EXPECT_EQ(g.q_text(quest(0, 5), 0), "Найми дятлов: 5/5");
    g.stats["oak"] = 1.0;
    // The percentage is the share of the oak cut, not of the quest's goal, so it runs past the
    // quarter up to 100 %.
    EXPECT_EQ(g.q_text(quest(3, 5), 0), "Сруби четверть Чернокорня: 100 %");
}

TEST_F(QuestFixture, ProgressIsZeroForSingleStepGoals) {
    go_to(0, 3);  // "Построй торг", target 1
    EXPECT_DOUBLE_EQ(g.quest_progress(), 0.0);
    go_to(3, 1);  // an oak share
    g.stats["oak"] = 0.05;
    // Progress is the value over the target: 0.05 of the oak against a goal of 0.1 is a half, and
    // below, 2 helpers of 5 give 0.4.
    EXPECT_NEAR(g.quest_progress(), 0.5, 1e-12);
    go_to(0, 5);
    g.k[0] = 2;
    EXPECT_NEAR(g.quest_progress(), 0.4, 1e-12);
}

TEST_F(QuestFixture, CurrentValuesByKind) {
    g.best_tree = 4;
    // best_tree counts from zero, so 4 stands for the fifth tree.
    EXPECT_DOUBLE_EQ(g.q_val(quest(0, 2)).first, 5);
    g.years = 4;
    // The fourth year means three winters are behind.
    EXPECT_DOUBLE_EQ(g.q_val(quest(2, 7)).first, 3);
    g.beauties.insert("lyagushka");
    EXPECT_DOUBLE_EQ(g.q_val(quest(0, 9)).first, 1);
    // Freeing one beauty must not count towards a different quest.
    EXPECT_DOUBLE_EQ(g.q_val(quest(0, 15)).first, 0);
    g.hero = 3;
    g.hero_xp = g.hero_need() / 2;
    // Experience counts as a fraction of a level: level 3 and half of what the next one needs give
    // 3.5.
    EXPECT_NEAR(g.q_val(quest(0, 8)).first, 3.5, 1e-9);
    g.owned = {0, 1};
    EXPECT_DOUBLE_EQ(g.q_val(quest(1, 2)).first, 2);
    EXPECT_DOUBLE_EQ(g.q_val(quest(3, 16)).first, 0) << "the forest is not at its end";
}

TEST_F(QuestFixture, TheOakShareRisesOnTheLastTreeAndNeverFalls) {
    const int last = static_cast<int>(g.trees.size()) - 1;
    g.n = last;
    // The share is the cut over the tree's hit points, here 0.3. The later 0.1 is lower and must
    // not replace it, so the stat keeps the highest share seen.
    g.cut = 0.3 * g.trees[static_cast<size_t>(last)].hp;
    g._quest_step();
    EXPECT_NEAR(g.stats["oak"], 0.3, 1e-12);
    g.cut = 0.1 * g.trees[static_cast<size_t>(last)].hp;  // a new year on the oak
    g._quest_step();
    EXPECT_NEAR(g.stats["oak"], 0.3, 1e-12);
    g.n = last + 1;  // felled: the forest is at its end
    g._quest_step();
    EXPECT_DOUBLE_EQ(g.stats["oak"], 1.0);
}

TEST_F(QuestFixture, HelpTexts) {
    EXPECT_EQ(g.quest_how(quest(0, 3)),
              "Открой Киев (вкладка с домиком) и нажми молоток у постройки «Торг».");
    EXPECT_EQ(g.quest_how(quest(1, 4)),
              "Открой Киев (вкладка с домиком) и нажми молоток у постройки «Каменотёсы».");
    EXPECT_EQ(g.quest_how(quest(0, 9)),
              "Красавица заколдована в дереве с сердечками, в 10-м урочище. Дойди и сруби его.");
    // Looks for one phrase alone, so the rest of the sentence may change freely.
    EXPECT_NE(g.quest_how(quest(0, 8)).find("на 20 % сильнее"), std::string::npos);
    EXPECT_EQ(g.quest_how(quest(1, 0)),
              "Открой дружину (вкладка со шлемом). Богатыря зовут за копейки, копейки даёт Торг в Киеве.");
    EXPECT_EQ(g.quest_how(quest(0, 5)),
              "Открой дружину (вкладка со шлемом) и нанимай за копейки. Копейки даёт Торг в Киеве.");
    EXPECT_EQ(g.quest_how(quest(0, 1)),
              "Подбери поленья (Илья берёт их на ходу) и донеси до реки внизу.");
    EXPECT_EQ(g.quest_how(quest(2, 14)),
              "Славу дают зимовки: чем больше брёвен за всю игру, тем больше звёзд за зиму.");

    // Stages: four levels short of "Слобода" at the start, then one.
    EXPECT_EQ(g.quest_how(quest(0, 6)),
              "Каждая постройка в Киеве растит город. Ещё 4 постройки, и будет «Слобода».");
    // Three levels of one building count as three constructions, leaving 4 - 3 = 1, which is put
    // in words and not in digits.
    g.lvl["Торг"] = 3;
    EXPECT_EQ(g.quest_how(quest(0, 6)),
              "Каждая постройка в Киеве растит город. Ещё одна постройка, и будет «Слобода».");
    // With the buildings this high no further stage is left to name, so the general text is given.
    for (const char* b : koren::BUILD_ORDER) g.lvl[b] = 10;
    EXPECT_EQ(g.quest_how(quest(0, 6)), "Строй в Киеве что угодно: каждая постройка растит город.");

    // Quests made by hand that the table lacks: an unknown beauty or a counter without a help text
    // gives an empty string.
    koren::Quest odd;
    odd.kind = "beauty";
    odd.what = "nobody";
    EXPECT_EQ(g.quest_how(odd), "");
    odd.kind = "stat";
    odd.what = "techs";
    EXPECT_EQ(g.quest_how(odd), "");
}

TEST_F(QuestFixture, WhereTheQuestSendsThePlayer) {
    go_to(0, 5);
    auto go = g.quest_go();
    EXPECT_EQ(go.dest, "Дружина");
    EXPECT_EQ(go.target.kind, "hire");
    // The id is either a number or a text, so its type is spelled out: helpers and skills go by
    // number, buildings by name.
    EXPECT_EQ(go.target.id, koren::TextOrInt{int64_t{0}});
    EXPECT_EQ(go.target.need, 5);

    go_to(0, 10);
    go = g.quest_go();
    EXPECT_EQ(go.dest, "Деревня");
    EXPECT_EQ(go.target.id, koren::TextOrInt{std::string("Изба")});
    EXPECT_EQ(go.target.need, 3);

    go_to(0, 6);  // a stage: the cheapest-first building, or nothing
    // The pick needs something affordable, so the stores are filled first. Without logs, further
    // down, the destination stays and the target is blank.
    g.logs = 1e6;
    g.res["Зерно"] = 1e6;
    go = g.quest_go();
    EXPECT_EQ(go.dest, "Деревня");
    const std::string pick = g.build_pick();
    ASSERT_FALSE(pick.empty());
    EXPECT_EQ(go.target.id, koren::TextOrInt{pick});
    // A stage quest names no level of its own, so the highlight aims one level above the present
    // one.
    EXPECT_EQ(go.target.need, g.lvl[pick] + 1);
    g.logs = 0;
    go = g.quest_go();
    EXPECT_EQ(go.dest, "Деревня");
    EXPECT_EQ(go.target.kind, "");

    go_to(1, 2);
    go = g.quest_go();
    EXPECT_EQ(go.dest, "Древо");
    EXPECT_EQ(go.target.id, koren::TextOrInt{int64_t{g.tech_next()}});

    go_to(1, 19);
    EXPECT_EQ(g.quest_go().dest, "winter");
    go_to(1, 16);
    EXPECT_EQ(g.quest_go().dest, "bag");
    go_to(0, 0);
    EXPECT_EQ(g.quest_go().dest, "");
}

TEST_F(QuestFixture, TheHighlightLastsUntilTheTargetIsReached) {
    // Nothing is lit before a highlight is set.
    EXPECT_FALSE(g.lit_on("hire", int64_t{0}));
    g.lit = koren::Lit{"hire", int64_t{0}, 5};
    EXPECT_TRUE(g.lit_on("hire", int64_t{0}));
    EXPECT_FALSE(g.lit_on("hire", int64_t{1}));
    EXPECT_FALSE(g.lit_on("build", int64_t{0}));
    // Reaching the needed count of 5 puts the light out with no call to clear it.
    g.k[0] = 5;
    EXPECT_FALSE(g.lit_on("hire", int64_t{0}));

    g.lit = koren::Lit{"build", std::string("Торг"), 1};
    EXPECT_TRUE(g.lit_on("build", std::string("Торг")));
    // The level is still 0 here: a job in the queue is enough to end the highlight.
    g.builds.push_back({"Торг", g.now + 10});
    EXPECT_FALSE(g.lit_on("build", std::string("Торг"))) << "under construction";

    g.lit = koren::Lit{"tech", int64_t{3}, 0};
    EXPECT_TRUE(g.lit_on("tech", int64_t{3}));
    // A skill has no count to reach, so owning it is what ends the highlight.
    g.owned.insert(3);
    EXPECT_FALSE(g.lit_on("tech", int64_t{3}));

    g.lit = koren::Lit{"winter", {}, 0};
    // A highlight without an id lights nothing, even when kind and id both match.
    EXPECT_FALSE(g.lit_on("winter", {}));
}

}  // namespace
