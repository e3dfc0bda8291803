// The chronicle's hint: candidate deeds, the choice, when a deed is kept or
// replaced, and the texts the book shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "fresh_game.h"

namespace {

using koren::Chron;
using koren::ChronCand;
using koren::Game;
using koren::TextOrInt;

// Exercises the chronicle, which keeps one current deed in g.chron and words it as a hint for the
// player. chron_cands lists possible deeds with a ready flag and a wait in seconds, chron_pick
// chooses among them, and _chron_step decides whether the current deed is kept, renewed or
// replaced. The done, ready, left and hint queries read that deed together with levels, crew and
// money, which tests write straight into g. A deed's age is g.now minus its t0, so g.now has to
// move before _chron_step runs.
struct HintFixture : public FreshGame {

    // One chronicle check half a second later.
    void tick() {
        g.now += 0.5;
        g._chron_step(0.5);
    }
    // The carpenters are busy for a long time: no building comes soon.
    void carpenters_busy() { g.builds.push_back({"Пашня", g.now + 10000.0}); }

    // Leaves t0 and opened at their defaults; tests that depend on a deed's age set t0 themselves.
    // Buildings are identified by a string, and hires, skills and plots by an int64_t.
    static Chron deed(const std::string& kind, TextOrInt id = {}, std::optional<int> need = {},
                      std::optional<int> pct = {}) {
        Chron c;
        c.kind = kind;
        c.id = std::move(id);
        c.need = need;
        c.pct = pct;
        return c;
    }
    // The id must match in type as well as value, which is why callers write int64_t{0}. The
    // pointer refers into the given vector, so the caller has to keep that list alive while using
    // it.
    const ChronCand* find(const std::vector<ChronCand>& cands, const std::string& kind, const TextOrInt& id) {
        for (const auto& c : cands)
            if (c.deed.kind == kind && c.deed.id == id) return &c;
        return nullptr;
    }
};

TEST_F(HintFixture, AtTheStartTheFirstTorgComesSoon) {
    // 240 logs a minute: "Торг" (200 logs, weight 0.35) is 50 s away and
    // beats "Пашня" (100 logs, weight 1) on weight.
    tick();
    EXPECT_EQ(g.chron.kind, "build");
    EXPECT_EQ(g.chron.id, TextOrInt{std::string("Торг")});
    EXPECT_EQ(g.chron.need, 1);
    EXPECT_FALSE(g.chron_ready());
    const auto [head, detail] = g.chron_hint();
    EXPECT_EQ(head, "Построй в Киеве торг");
    EXPECT_EQ(detail, "Копеек станет 0,37 в секунду");
}

TEST_F(HintFixture, WithNothingWithinAMinuteTheDeedIsThePlotAndIsReconsidered) {
    // A building could otherwise come within the minute and be chosen over the plot, as at a
    // normal start.
    carpenters_busy();
    tick();
    EXPECT_EQ(g.chron.kind, "plot");
    EXPECT_EQ(g.chron.id, TextOrInt{int64_t{0}});
    EXPECT_EQ(g.chron_hint(), (std::pair<std::string, std::string>{
                                  "Расчисти урочище до конца",
                                  "За расчистку дадут приз, и откроется новое урочище"}));
    const double t0 = g.chron.t0;

    g.kop = 1e6;  // hires become ready, but the plot deed waits its 5 seconds
    // Nine checks bring the deed's age to 4.5 seconds, still too young to be reconsidered. The two
    // that follow reach 5.0 and 5.5, so the change is seen without depending on how the exact
    // boundary is treated.
    for (int i = 0; i < 9; ++i) tick();
    EXPECT_EQ(g.chron.kind, "plot");
    tick();
    tick();
    EXPECT_EQ(g.chron.kind, "hire");
    EXPECT_GT(g.chron.t0, t0);
}

TEST_F(HintFixture, AReadyOnlyPickKeepsThePlotWhenNothingIsReady) {
    carpenters_busy();
    tick();
    ASSERT_EQ(g.chron.kind, "plot");
    // With the tick the deed is 6.5 seconds old and is due for another look. No ready deed exists,
    // so the plot stays and t0 restarts, which puts the next look off again.
    g.now += 6;
    tick();
    EXPECT_EQ(g.chron.kind, "plot");
    EXPECT_DOUBLE_EQ(g.chron.t0, g.now) << "renewed";
}

TEST_F(HintFixture, AChestIsChosenOnlyWhenNothingElseIsReady) {
    carpenters_busy();
    g.bag["sunduk"] = 1;
    // Calls the choice directly, without the age rules of _chron_step. That is why the second pick
    // below can replace the chest at once.
    g.chron_pick();
    EXPECT_EQ(g.chron.kind, "chest");
    EXPECT_TRUE(g.chron_ready());
    EXPECT_EQ(g.chron_hint().first, "Открой сундук, что лежит в котомке");

    // Money makes hires ready, and a ready hire goes before a chest that is just as ready.
    g.kop = 1e6;
    g.chron_pick();
    EXPECT_EQ(g.chron.kind, "hire");
}

TEST_F(HintFixture, OpeningAChestMarksTheChestDeedDone) {
    carpenters_busy();
    // Two chests, so one is still in the bag after the first is opened. The deed must be done
    // because a chest was opened, not because the bag is empty.
    g.bag["sunduk"] = 2;
    tick();
    ASSERT_EQ(g.chron.kind, "chest");
    EXPECT_FALSE(g.chron_done());
    g.use_item("sunduk");
    EXPECT_TRUE(g.chron_done());
}

TEST_F(HintFixture, BuildingsShortOfStoneNeverComeSoon) {
    // Stage "Подол" (development 16) opens "Кузня", which wants stone at once.
    g.lvl["Изба"] = 3;
    g.lvl["Пашня"] = 3;
    g.lvl["Торг"] = 3;
    g.lvl["Мастерская"] = 3;
    g.lvl["Пасека"] = 3;
    g.lvl["Каменоломня"] = 1;
    ASSERT_EQ(g.dev(), 16);
    // Logs and grain are plentiful, which leaves stone as the one thing lacking. The wait is then
    // infinite rather than a large number, so no time limit can count the building as coming soon.
    g.logs = 1e9;
    g.res["Зерно"] = 1e9;
    const auto cands = g.chron_cands();
    const auto* kuznya = find(cands, "build", std::string("Кузня"));
    ASSERT_NE(kuznya, nullptr);
    EXPECT_FALSE(kuznya->ready);
    EXPECT_TRUE(std::isinf(kuznya->wait));
    const auto* locked = find(cands, "build", std::string("Рудник"));
    EXPECT_EQ(locked, nullptr) << "locked buildings are no candidates";
}

TEST_F(HintFixture, WaitingForTheCarpentersCountsTheRunningJob) {
    // With logs in plenty the wait for "Торг" is just the 40 seconds the running job still takes.
    // The building under way is dropped from the list, so it is not suggested a second time.
    g.builds.push_back({"Пашня", g.now + 40.0});
    g.logs = 1e6;
    const auto cands = g.chron_cands();
    const auto* torg = find(cands, "build", std::string("Торг"));
    ASSERT_NE(torg, nullptr);
    EXPECT_FALSE(torg->ready);
    EXPECT_NEAR(torg->wait, 40.0, 1e-9);
    EXPECT_EQ(find(cands, "build", std::string("Пашня")), nullptr) << "under construction";
}

TEST_F(HintFixture, AMissingHaulerWinsItsGroup) {
    // A crew of 20 with a single hauler makes the next hauler the urgent hire: it is chosen
    // although 1e9 kopecks make other hires ready too. Its need is the total to reach, 1 + 1 = 2,
    // and its percentage is 0 because haulers add no chopping strength.
    g.k[0] = 20;
    g.k[koren::HAULER] = 1;
    g.kop = 1e9;
    const auto cands = g.chron_cands();
    const auto* hauler = find(cands, "hire", int64_t{koren::HAULER});
    ASSERT_NE(hauler, nullptr);
    EXPECT_EQ(hauler->deed.need, 2);
    EXPECT_EQ(hauler->deed.pct, 0);
    EXPECT_TRUE(hauler->ready);

    g.chron_pick();  // ready group
    EXPECT_EQ(g.chron.kind, "hire");
    EXPECT_EQ(g.chron.id, TextOrInt{int64_t{koren::HAULER}});
    EXPECT_EQ(g.chron.need, 2);
    EXPECT_EQ(g.chron_hint(), (std::pair<std::string, std::string>{
                                  "Найми ещё одного возчика", "Возчик сам носит брёвна к реке"}));

    // Coming-soon group: no kopecks, but "Торг" pays them within a minute.
    g.kop = 0;
    g.lvl["Торг"] = 5;
    carpenters_busy();
    g.chron_pick();
    EXPECT_EQ(g.chron.id, TextOrInt{int64_t{koren::HAULER}});
}

TEST_F(HintFixture, HireCandidatesTakeTheMilestoneAndTheAffordableAmounts) {
    g.kop = 1000;
    const auto cands = g.chron_cands();
    std::vector<int> needs;
    // Collects the wanted totals for row 0 in list order. That row starts empty, so the affordable
    // amount is also the total to reach.
    for (const auto& c : cands)
        if (c.deed.kind == "hire" && c.deed.id == TextOrInt{int64_t{0}}) needs.push_back(*c.deed.need);
    const int milestone = g.next_mile(0);
    const int afford = g.max_hire(0);
    ASSERT_GE(afford, 1);
    EXPECT_EQ(needs, (std::vector<int>{milestone, afford}));
    // No crew yet: no strength to compare with, so no percentage.
    for (const auto& c : cands)
        if (c.deed.kind == "hire") EXPECT_EQ(c.deed.pct, 0);
}

TEST_F(HintFixture, NoHireHintsWithAutomaticHiring) {
    g.kop = 1e9;
    // The node is looked up by kind, so the test does not depend on its place in the tree. Owning
    // it must remove hires even with 1e9 kopecks at hand.
    int node = -1;
    for (int i = 0; i < 39; ++i)
        if (g.tech_node(i).kind == "autohire") node = i;
    ASSERT_GE(node, 0);
    g.owned.insert(node);
    for (const auto& c : g.chron_cands()) EXPECT_NE(c.deed.kind, "hire");
}

TEST_F(HintFixture, AStaleDeedIsChosenAgain) {
    // The unfinished deed is left alone at an age of 299 seconds and chosen again at 301. The new
    // t0 shows that a choice was made, whichever deed it gave.
    g.chron = deed("build", std::string("Изба"), 3);
    g.chron.t0 = 0.0;
    g.now = 299.0;
    g._chron_step(0.5);
    EXPECT_DOUBLE_EQ(g.chron.t0, 0.0) << "not yet stale";
    g.now = 301.0;
    g._chron_step(0.5);
    EXPECT_DOUBLE_EQ(g.chron.t0, 301.0);
}

TEST_F(HintFixture, AWorthwhileWinterReplacesTheDeedAtOnce) {
    g.winter_open = true;
    // Enough lifetime wood and a long enough year make wintering worthwhile; the assertion below
    // confirms it before the deed is tested.
    g.life = g.glory_m0 * 1000.0;
    g.now = 2000.0;
    g.year_start = 0.0;
    ASSERT_TRUE(g.want_winter());
    g.chron = deed("build", std::string("Изба"), 3);
    // The deed is brand new, so its replacement cannot be put down to age.
    g.chron.t0 = g.now;
    g._chron_step(0.5);
    EXPECT_EQ(g.chron.kind, "winter");
    // The need is the number of years once this winter is over, so the deed is done when g.years
    // has grown by one.
    EXPECT_EQ(g.chron.need, g.years + 1);
    const auto pct = std::llround(100.0 * koren::GLORY_BONUS * static_cast<double>(g.pending()));
    EXPECT_EQ(g.chron_hint(), (std::pair<std::string, std::string>{
                                  "Пора зимовать",
                                  "Славы прибавится, и удар станет сильнее на " + std::to_string(pct) + " %"}));
    EXPECT_TRUE(g.chron_ready());
}

TEST_F(HintFixture, NothingIsChosenOnceTheForestIsAtItsEnd) {
    g.chron = deed("chest");
    // Moving n past the last tree puts the game at its end. A chest deed with an empty bag would
    // be a poor choice, yet it stays because choosing has stopped.
    g.n = static_cast<int>(g.trees.size());
    ASSERT_TRUE(g.at_end());
    g._chron_step(0.5);
    EXPECT_EQ(g.chron.kind, "chest") << "the last deed stays";
}

struct DoneCase { Chron c; bool done; };

// Hires, buildings and winters are done once the count reaches the need: a crew of 5 meets 5 but
// not 6. A skill has to be owned, a chest deed needs its opened flag, and a plot is done when
// g.plot has gone past its id, so with plot 3 current, 2 is done and 3 is not. A deed without a
// kind is not done.
TEST_F(HintFixture, DoneTests) {
    g.k[0] = 5;
    g.lvl["Торг"] = 1;
    g.owned.insert(2);
    g.plot = 3;
    g.years = 2;
    Chron opened = deed("chest");
    opened.opened = true;
    const DoneCase cases[] = {
        {deed("hire", int64_t{0}, 5), true},
        {deed("hire", int64_t{0}, 6), false},
        {deed("build", std::string("Торг"), 1), true},
        {deed("build", std::string("Торг"), 2), false},
        {deed("tech", int64_t{2}), true},
        {deed("tech", int64_t{1}), false},
        {deed("winter", {}, 2), true},
        {deed("winter", {}, 3), false},
        {deed("chest"), false},
        {opened, true},
        {deed("plot", int64_t{2}), true},
        {deed("plot", int64_t{3}), false},
        {Chron{}, false},
    };
    for (const auto& c : cases) {
        g.chron = c.c;
        EXPECT_EQ(g.chron_done(), c.done) << c.c.kind;
    }
    // The level of "Пашня" is still below the need; the job in progress makes up the missing one,
    // so the player is not told to build what is already going up.
    g.builds.push_back({"Пашня", g.now + 5});
    g.chron = deed("build", std::string("Пашня"), 1);
    EXPECT_TRUE(g.chron_done()) << "a running job counts";
}

TEST_F(HintFixture, UnitsLeftAndReadiness) {
    g.k[1] = 2;
    // The need is a total, so with 2 in the crew 7 - 2 = 5 remain.
    g.chron = deed("hire", int64_t{1}, 7);
    EXPECT_EQ(g.chron_left(), 5);
    EXPECT_FALSE(g.chron_ready());
    // Exactly the price of the five missing units is enough; the cost is for those five, not for
    // all seven.
    g.kop = g.hire_cost(1, 5);
    EXPECT_TRUE(g.chron_ready());
    // 7 - 9 would give -2, so the result is held at 1 and a headline cannot ask for zero or fewer.
    g.k[1] = 9;
    EXPECT_EQ(g.chron_left(), 1) << "at least one";

    g.chron = deed("tech", int64_t{0});
    g.smek = 0;
    EXPECT_FALSE(g.chron_ready());
    g.smek = g.tech_cost(0);
    EXPECT_TRUE(g.chron_ready());
    g.chron = deed("plot", int64_t{0});
    // A plot is cleared by chopping, not bought, so its deed does not become ready. An empty deed
    // is not ready either and yields two empty strings.
    EXPECT_FALSE(g.chron_ready());
    g.chron = Chron{};
    EXPECT_FALSE(g.chron_ready());
    EXPECT_EQ(g.chron_hint(), (std::pair<std::string, std::string>{"", ""}));
}

struct HintCase { Chron c; const char* head; const char* detail; };

TEST_F(HintFixture, HintTexts) {
    g.k[koren::ALESHA] = 0;
    // Two in the crew turn the need of 7 below into "ещё 5". The zero for the named hero selects
    // the wording that calls him in; at level 3 the same row speaks of raising him to level 4.
    g.k[1] = 2;
    const HintCase hires[] = {
        {deed("hire", int64_t{koren::ALESHA}, 1, 12), "Позови в дружину Алёшу Поповича", "Дружина будет рубить на 12 % сильнее"},
        {deed("hire", int64_t{0}, 1, 0), "Найми ещё одного дятла", "Лес будут рубить и без тебя"},
        {deed("hire", int64_t{1}, 7, 3), "Найми ещё 5 бобров", "Дружина будет рубить на 3 % сильнее"},
        {deed("build", std::string("Торг"), 1), "Построй в Киеве торг", "Копеек станет 0,37 в секунду"},
        {deed("build", std::string("Изба"), 3), "Улучши в Киеве избу до уровня 3", "Вся выработка станет +15 %, сейчас +10 %"},
        {deed("build", std::string("Каменоломня"), 1), "Позови в Киев каменотёсов", "Камень с деревьев станет +50 %"},
        {deed("build", std::string("Охотник"), 1), "Позови в Киев охотника", "Мехов станет 0,05 в секунду"},
        {deed("build", std::string("Амбар"), 1), "Построй в Киеве амбар", "Пока тебя нет, добыча будет копиться на час дольше"},
        {deed("plot", int64_t{24}), "Сруби великана «Старая ива»", "За него дадут приз, и откроется новое урочище"},
    };
    for (const auto& c : hires) {
        g.chron = c.c;
        const auto [head, detail] = g.chron_hint();
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(detail, c.detail);
    }
    g.k[koren::ALESHA] = 3;
    g.chron = deed("hire", int64_t{koren::ALESHA}, 4, 5);
    EXPECT_EQ(g.chron_hint().first, "Подними Алёшу Поповича до уровня 4");

    g.chron = deed("tech", int64_t{0});
    const auto [head, detail] = g.chron_hint();
    EXPECT_EQ(head, "Выучи на древе умение «" + g.tech_node(0).name + "»");
    const std::string text = g.tech_text(0);
    // Cyrillic letters take two bytes in UTF-8, so the first letter is bytes 0 and 1 and the
    // comparison starts at byte 2. The length check keeps substr from throwing on an empty text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(detail.substr(2), text.substr(2)) << "only the first letter changes";
    EXPECT_NE(detail.substr(0, 2), text.substr(0, 2)) << "a lower-case first letter is raised";
}

struct LeftCase { int row; int need; const char* head; };

// These rows start with nobody hired, so the number shown equals the need. The last digit 1 takes
// the singular for 21 and 31 but not for 11, which follows the plural like 2 and 25.
TEST_F(HintFixture, HireHeadlinesAgreeWithTheCount) {
    // "ещё 21" reads "двадцать одного" and takes the singular.
    const LeftCase cases[] = {
        {0,              2,  "Найми ещё 2 дятлов"},
        {0,              11, "Найми ещё 11 дятлов"},
        {0,              21, "Найми ещё 21 дятла"},
        {1,              25, "Найми ещё 25 бобров"},
        {1,              31, "Найми ещё 31 бобра"},
        {koren::HAULER,  21, "Найми ещё 21 возчика"},
    };
    for (const auto& c : cases) {
        g.chron = deed("hire", int64_t{c.row}, c.need, 1);
        EXPECT_EQ(g.chron_hint().first, c.head) << c.need;
    }
}

}  // namespace
