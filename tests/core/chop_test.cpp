// Swings, the damage chain, what a falling object releases, the "Раззудись"
// meter and the hero's levels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/game.h"
#include "case_name.h"
#include "fresh_game.h"

namespace {

using koren::Game;

// Adds two object lookups to the fresh game that each test gets. Both give an index into `g.objs`,
// which `tap`, `chop_obj` and the target fields work with.
class Chop : public FreshGame {
protected:

    // Scans from index 0 and gives the lowest standing object of the kind, or -1. Objects with
    // `res` set are passed over, so callers get one that gives wood. Since fallen ones are skipped
    // too, a second call after a felling gives another object.
    int first(const std::string& kind) const {
        for (int j = 0; j < static_cast<int>(g.objs.size()); ++j)
            if (g.objs[static_cast<size_t>(j)].kind == kind && g.objs[static_cast<size_t>(j)].res.empty() &&
                g.alive(j))
                return j;
        return -1;
    }
    // An object that stands through any number of swings.
    int sturdy() {
        // `hp` and `left` are raised together, so the tree counts as untouched. Against 1e12 the
        // few points dealt by a test can't bring it down.
        const int j = first("дерево");
        g.objs[static_cast<size_t>(j)].hp = 1e12;
        g.objs[static_cast<size_t>(j)].left = 1e12;
        return j;
    }
};

// The bush has about 1.003 points: the first blow of 1.0 leaves 0.003 and the second takes that.
// Both taps still return the full 1.0, while `cut` grows by what was really removed.
TEST_F(Chop, FreshHeroDealsOneAndABushNeedsTwoSwings) {
    const int j = first("куст");
    ASSERT_GE(j, 0);
    // The reference is read again after the fall, so the test relies on a felled object keeping
    // its place and its `hp` in `g.objs`.
    const auto& bush = g.objs[static_cast<size_t>(j)];
    EXPECT_NEAR(bush.hp, 1.003, 0.001);
    int downs = 0, down_j = -1;
    g.obj_down.connect([&](int jj) { ++downs; down_j = jj; });
    g.swing_target = j;

    EXPECT_DOUBLE_EQ(g.tap(true), 1.0);
    EXPECT_TRUE(g.alive(j));
    EXPECT_EQ(downs, 0);
    EXPECT_DOUBLE_EQ(g.tap(true), 1.0);
    EXPECT_FALSE(g.alive(j));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(down_j, j);
    EXPECT_EQ(g.last_hit, j);
    // Damage beyond what the bush had is lost: the cut is its hit points.
    EXPECT_NEAR(g.cut, bush.hp, 1e-12);
    // Each point cut is worth two logs with no buildings, so `life` becomes about 1.003 * 2 =
    // 2.006.
    EXPECT_NEAR(g.life, bush.hp * 2.0, 1e-12);
    EXPECT_EQ(g.stats["taps"], 2.0);
    EXPECT_EQ(g.stats["objs"], 1.0);
}

// Cases differ only in numbers: what is set, and the three factors it gives.
struct MultCase {
    const char* what;
    // Each point adds 2 % to damage: 10 gives 1.2 and 50 gives 2.0.
    double glory;
    // Each level adds 30 % of the base damage, so level 2 gives 1.6 and not 1.3 * 1.3 = 1.69.
    int kuznya;
    // Each level adds 0.6 to the base of 2 logs per point: 2.6, then 3.2.
    int lesopilka;
    bool gold;
    bool kvas;
    // Checked against both `dmg_mult` and `tap_damage`, which agree here because a level 1 hero
    // without the meter has a base blow of 1.0.
    double dmg;
    double logs;
    double rate;
};

class ChopMult : public Chop, public ::testing::WithParamInterface<MultCase> {};

TEST_P(ChopMult, FactorsMultiply) {
    const MultCase& c = GetParam();
    g.glory = c.glory;
    g.lvl["Кузня"] = c.kuznya;
    g.lvl["Лесопилка"] = c.lesopilka;
    // Buffs are kept as end times on the game clock, so an end later than `g.now` switches one on.
    if (c.gold) g.gold_until = g.now + 30.0;
    if (c.kvas) g.kvas_until = g.now + 30.0;
    EXPECT_NEAR(g.dmg_mult(), c.dmg, 1e-12) << c.what;
    EXPECT_NEAR(g.tap_damage(), c.dmg, 1e-12) << c.what;
    EXPECT_NEAR(g.logs_mult(), c.logs, 1e-12) << c.what;
    EXPECT_NEAR(g.hit_rate(), c.rate, 1e-12) << c.what;
}

// The last row shows that the factors multiply: glory 50 gives 2.0, forge 1 gives 1.3, gold and
// kvass 2.0 each, so 2.0 * 1.3 * 2.0 * 2.0 = 10.4. Test names in gtest must be unique and free of
// spaces, hence `case_name` over `what`.
INSTANTIATE_TEST_SUITE_P(Table, ChopMult, ::testing::Values(
    //       what             glory kuz  les  gold   kvas   dmg   logs  rate
    MultCase{"nothing",       0.0,  0,   0,   false, false, 1.0,  2.0,  2.0},
    MultCase{"glory 10",      10.0, 0,   0,   false, false, 1.2,  2.0,  2.0},
    MultCase{"forge 2",       0.0,  2,   0,   false, false, 1.6,  2.0,  2.0},
    MultCase{"sawmill 1",     0.0,  0,   1,   false, false, 1.0,  2.6,  2.0},
    MultCase{"gold",          0.0,  0,   0,   true,  false, 2.0,  2.0,  4.0},
    MultCase{"kvass",         0.0,  0,   0,   false, true,  2.0,  2.0,  2.0},
    MultCase{"gold + kvass",  0.0,  0,   0,   true,  true,  4.0,  2.0,  4.0},
    MultCase{"all of it",     50.0, 1,   2,   true,  true,  10.4, 3.2,  4.0}),
    [](const auto& info) { return koren_test::case_name(info.param.what); });

// The three curiosities act on different values, so they can be added one after another: damage by
// 15 %, experience by 20 %, and the tripling window from 10 s to 15 s.
TEST_F(Chop, CuriositiesAddTheirShare) {
    g.swing_target = sturdy();
    g.dikoviny.insert("mech");
    EXPECT_NEAR(g.dmg_mult(), 1.15, 1e-12);
    g.dikoviny.insert("yabloki");
    // A landed swing teaches 0.9, raised here to 1.08. It is a held swing, so the meter is still
    // empty when the fifteen taps begin.
    g.tap(false);
    EXPECT_NEAR(g.hero_xp, 0.9 * 1.2, 1e-12);
    g.dikoviny.insert("voda");
    // `g.now` stands still during the taps, so `raz_until - now` below is the whole length of the
    // window.
    for (int i = 0; i < 15; ++i) g.tap(true);
    ASSERT_TRUE(g.raz_on());
    EXPECT_NEAR(g.raz_until - g.now, 15.0, 1e-12);
}

TEST_F(Chop, BuffsStrengthenTheCrewAlike) {
    g.k[0] = 10;
    // Has to be read before the buffs are set; gold and kvass then double it once each, which
    // makes four.
    const double plain = g.helpers_dps();
    g.gold_until = g.now + 30.0;
    g.kvas_until = g.now + 30.0;
    EXPECT_NEAR(g.helpers_dps(), plain * 4.0, 1e-9);
}

TEST_F(Chop, MeterFillsOnTheFifteenthTapAndTriplesTheNextSwings) {
    const int j = sturdy();
    g.swing_target = j;
    int fills = 0;
    g.razzudis.connect([&] { ++fills; });
    // The hero gains a level on the way; each swing is compared with his
    // plain damage of that moment.
    for (int i = 0; i < 14; ++i) {
        // Taken anew before every tap, since a level gained by an earlier one raises the damage by
        // a fifth. The argument `false` leaves the meter's tripling out.
        const double plain = g.tap_damage(false);
        EXPECT_DOUBLE_EQ(g.tap(true), plain);
    }
    // Each tap adds 0.07: 14 * 0.07 = 0.98, just short of full, and the fifteenth passes 1.0.
    EXPECT_NEAR(g.raz, 0.98, 1e-9);
    EXPECT_EQ(fills, 0);
    const double plain = g.tap_damage(false);
    EXPECT_DOUBLE_EQ(g.tap(true), plain) << "the filling tap itself is not tripled";
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(g.raz_on());
    // The meter is emptied the moment it fills; from then on `raz_until` carries the effect.
    EXPECT_DOUBLE_EQ(g.raz, 0.0);
    EXPECT_DOUBLE_EQ(g.tap(true), 3.0 * g.tap_damage(false));
    EXPECT_DOUBLE_EQ(g.tap(false), 3.0 * g.tap_damage(false)) << "held swings use the meter too";
    EXPECT_DOUBLE_EQ(g.raz, 0.0) << "taps in the window do not fill the meter";
    // The window is probed on both sides of 10 s, at 9.99 and 10.01, which keeps rounding at the
    // exact end out of the test.
    g.now += 9.99;
    EXPECT_TRUE(g.raz_on());
    g.now += 0.02;
    EXPECT_FALSE(g.raz_on());
    EXPECT_EQ(g.stats["raz"], 1.0);
}

TEST_F(Chop, HeldSwingsNeitherFillTheMeterNorStopItsDrain) {
    g.swing_target = sturdy();
    g.tap(true);
    const double after_tap = g.raz;
    g.tap(false);
    EXPECT_DOUBLE_EQ(g.raz, after_tap);
    // One second is still within the 1.5 s that the meter waits before draining. Had the held
    // swing restarted that wait, the second step would also end at 1 s and the meter would not
    // drop.
    g._raz_step(1.0);
    g.tap(false);
    g._raz_step(1.0);  // idle 2 s although a held swing came between
    EXPECT_LT(g.raz, after_tap);
}

TEST_F(Chop, AFullMeterWaitsThenEmptiesInFourSeconds) {
    // Written directly, so no tap turns the full meter into a tripling window and it can be
    // watched draining.
    g.raz = 1.0;
    g._raz_idle = 0.0;
    for (int i = 0; i < 6; ++i) g._raz_step(0.25);  // 1.5 s
    EXPECT_DOUBLE_EQ(g.raz, 1.0);
    for (int i = 0; i < 15; ++i) g._raz_step(0.25);  // 3.75 s more
    // After the wait the meter loses 0.25 a second: 3.75 s take 0.9375 and leave 0.0625, which is
    // one more step. Steps of 0.25 are exact in binary, so exact comparison works.
    EXPECT_DOUBLE_EQ(g.raz, 0.0625);
    g._raz_step(0.25);
    EXPECT_DOUBLE_EQ(g.raz, 0.0);
    // A step on an empty meter must stop at zero and not go below it.
    g._raz_step(0.25);
    EXPECT_DOUBLE_EQ(g.raz, 0.0);
    // Walking toward a tapped target keeps the meter.
    g.raz = 0.5;
    // Ten seconds would be ample to empty it: 1.5 s of waiting and 2 s of draining. `raz_hold`
    // comes before every step, so the idle time never reaches the wait.
    for (int i = 0; i < 100; ++i) {
        g.raz_hold();
        g._raz_step(0.1);
    }
    EXPECT_DOUBLE_EQ(g.raz, 0.5);
}

// Level 2 costs 5000 / 900, about 5.556. Six swings at 0.9 give 5.4, the seventh 6.3, and the
// surplus of about 0.744 is carried over.
TEST_F(Chop, FirstLevelNeedsSevenLandedSwings) {
    g.swing_target = sturdy();
    std::vector<int> ups;
    g.hero_up.connect([&](int l) { ups.push_back(l); });
    for (int i = 0; i < 6; ++i) g.tap(false);
    EXPECT_EQ(g.hero, 1);
    EXPECT_NEAR(g.hero_xp, 5.4, 1e-9);
    g.tap(false);
    EXPECT_EQ(g.hero, 2);
    ASSERT_EQ(ups, std::vector<int>{2});
    EXPECT_NEAR(g.hero_xp, 6.3 - 5000.0 / 900.0, 1e-9);
    EXPECT_NEAR(g.tap_damage(), 1.2, 1e-12);
}

// The cost is 5000 * (level / 30)^2, so level 15 needs a quarter of 5000, and from level 30 it
// stays at 5000. Damage goes on growing by a fifth per level without that limit.
TEST_F(Chop, LevelCostsRiseWithTheSquareUpToLevelThirty) {
    struct Row { int hero; double need; double mult; };
    const Row rows[] = {
        // hero  need                 mult
        {1,      5000.0 / 900.0,      1.0},
        {2,      5000.0 * 4 / 900.0,  1.2},
        {15,     1250.0,              std::pow(1.2, 14)},
        {30,     5000.0,              std::pow(1.2, 29)},
        {45,     5000.0,              std::pow(1.2, 44)},
    };
    for (const Row& r : rows) {
        g.hero = r.hero;
        EXPECT_NEAR(g.hero_need(), r.need, 1e-9) << r.hero;
        // The tolerance scales with the value because the factor is about 3000 at level 45.
        EXPECT_NEAR(g.hero_mult(), r.mult, 1e-9 * r.mult) << r.hero;
    }
}

// Levels are bought in a loop, with one signal for each. It ends at level 3, as the next costs 50
// and little more than the swing's own experience is left.
TEST_F(Chop, OneSwingCanGiveSeveralLevels) {
    g.swing_target = sturdy();
    g.hero_xp = 5000.0 / 900.0 + 5000.0 * 4 / 900.0;  // levels 2 and 3 paid for
    int ups = 0;
    g.hero_up.connect([&](int) { ++ups; });
    g.tap(false);
    EXPECT_EQ(g.hero, 3);
    EXPECT_EQ(ups, 2);
}

TEST_F(Chop, ASwingAtNothingStillSoundsButTeachesNothing) {
    // Clearing `left` directly goes round `chop_obj`, so nothing is released and no counters move.
    for (auto& o : g.objs) o.left = 0.0;
    int hits = 0;
    bool by_hand = false;
    g.hit.connect([&](double d, bool h) { ++hits; by_hand = h; EXPECT_DOUBLE_EQ(d, 1.0); });
    // A stale value, so that the -1 below has to come from the tap itself.
    g.last_hit = 5;
    EXPECT_DOUBLE_EQ(g.tap(true), 1.0);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(by_hand);
    EXPECT_EQ(g.last_hit, -1);
    EXPECT_DOUBLE_EQ(g.hero_xp, 0.0);
}

TEST_F(Chop, ATargetIsChosenSwingTargetThenIlyaTargetThenTheNearest) {
    const int a = first("куст");
    const int b = first("молодняк");
    g.swing_target = a;
    g.ilya_target = b;
    // The bush outlasts this blow of 1.0, so the next swing leaves it because `swing_target` was
    // cleared and not because it fell.
    g.tap(false);
    EXPECT_EQ(g.last_hit, a);
    g.swing_target = -1;
    g.tap(false);
    EXPECT_EQ(g.last_hit, b);
    g.objs[static_cast<size_t>(b)].left = 0.0;
    // Asked before the tap, because the blow may fell that object and change the answer. The tap
    // then stores its choice in `ilya_target`, replacing the fallen one.
    const int nearest = g.pick(g.ilya_pos);
    ASSERT_GE(nearest, 0);
    g.tap(false);
    EXPECT_EQ(g.last_hit, nearest);
    EXPECT_EQ(g.ilya_target, nearest);
}

TEST_F(Chop, ChopObjReturnsWhatWasNotUsed) {
    const int j = first("куст");
    const double hp = g.objs[static_cast<size_t>(j)].hp;
    // A bush of about 1.003 points takes its part of the 10 and hands back about 8.997, which a
    // caller can spend on another object.
    EXPECT_NEAR(g.chop_obj(j, 10.0), 10.0 - hp, 1e-12);
    EXPECT_DOUBLE_EQ(g.chop_obj(j, 10.0), 10.0) << "a fallen object takes nothing";
    EXPECT_DOUBLE_EQ(g.chop_obj(-1, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(g.chop_obj(100000, 3.0), 3.0);
    const int t = first("дерево");
    const double left = g.objs[static_cast<size_t>(t)].left;
    EXPECT_DOUBLE_EQ(g.chop_obj(t, -5.0), -5.0) << "negative damage never heals";
    // NaN is unequal to itself, so an equality check could not pass here. The blow is handed back
    // and `left` must stay as it was, since one NaN in it would spoil every later subtraction.
    EXPECT_TRUE(std::isnan(g.chop_obj(t, std::nan(""))));
    EXPECT_DOUBLE_EQ(g.objs[static_cast<size_t>(t)].left, left);
}

TEST_F(Chop, ObjectsShedTheirPiecesEvenly) {
    struct Row { const char* kind; int pieces; };
    const Row rows[] = {{"куст", 1}, {"молодняк", 1}, {"дерево", 2}};
    for (const Row& r : rows) {
        const int j = first(r.kind);
        ASSERT_GE(j, 0) << r.kind;
        const double hp = g.objs[static_cast<size_t>(j)].hp;
        // Pieces of earlier rows still lie on the field, so each row is measured as a difference.
        const int before = g.logs_left();
        const double wood_before = g.wood_left();
        // Forty small blows, as the crew would deal them.
        for (int i = 0; i < 40; ++i) g.chop_obj(j, hp / 40.0 * 1.0000001);
        EXPECT_FALSE(g.alive(j)) << r.kind;
        EXPECT_EQ(g.logs_left() - before, r.pieces) << r.kind;
        // The blows add up to slightly more than `hp`, so that rounding can't leave a remnant
        // standing. That surplus must not turn into wood.
        EXPECT_NEAR(g.wood_left() - wood_before, hp * 2.0, 1e-9) << r.kind;
    }
}

// At 49 % nothing falls; 2 % more crosses the half, and the piece carries the wood of all 51 %.
// The final blow exceeds the remaining 49 %, so the second piece holds just that, and the total is
// two logs per point.
TEST_F(Chop, ATreeShedsOnePieceAtHalfAndOneAtTheEnd) {
    const int j = first("дерево");
    const double hp = g.objs[static_cast<size_t>(j)].hp;
    g.chop_obj(j, hp * 0.49);
    EXPECT_EQ(g.logs_left(), 0);
    g.chop_obj(j, hp * 0.02);
    EXPECT_EQ(g.logs_left(), 1);
    EXPECT_NEAR(g.wood_left(), hp * 0.51 * 2.0, 1e-9);
    g.chop_obj(j, hp);
    EXPECT_EQ(g.logs_left(), 2);
    EXPECT_NEAR(g.wood_left(), hp * 2.0, 1e-9);
}

TEST_F(Chop, AGoldTreeExtendsARunningBuff) {
    const int j = first("дерево");
    g.objs[static_cast<size_t>(j)].gold = true;
    g.gold_until = g.now + 40.0;  // 20 s into a running buff
    g.chop_obj(j, 1e9);
    // The new 60 s are added to the 40 s still running.
    EXPECT_NEAR(g.gold_until - g.now, 100.0, 1e-9);
    EXPECT_EQ(g.stats["gold"], 1.0);
    const int t = first("дерево");
    g.objs[static_cast<size_t>(t)].gold = true;
    // With the buff long over, the 60 s count from `g.now` and not from the old end.
    g.gold_until = 0.0;
    g.chop_obj(t, 1e9);
    EXPECT_NEAR(g.gold_until - g.now, 60.0, 1e-9);
}

TEST_F(Chop, AFallReleasesItsGiftAndItsBeautyOnce) {
    const int j = first("дерево");
    auto& o = g.objs[static_cast<size_t>(j)];
    o.gift = "malina";
    o.beauty = "lyagushka";
    const koren::P at = o.p;
    // Removes gifts already lying about, so the one from this tree is the only entry.
    g.gifts.clear();
    std::string found;
    koren::P found_at;
    int finds = 0;
    g.beauty_found.connect([&](const std::string& id, koren::P p) { found = id; found_at = p; ++finds; });
    g.chop_obj(j, 1e9);
    ASSERT_EQ(g.gifts.size(), 1u);
    EXPECT_EQ(g.gifts[0].kind, "malina");
    EXPECT_EQ(g.gifts[0].p, at);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(found, "lyagushka");
    EXPECT_EQ(found_at, at);
    EXPECT_TRUE(g.beauties.count("lyagushka"));
    ASSERT_EQ(g.beauty_new.size(), 1u);
    EXPECT_EQ(g.beauty_new[0].id, "lyagushka");
    EXPECT_EQ(g.beauty_new[0].x, at.x);
    EXPECT_EQ(g.beauty_new[0].y, at.y);
    EXPECT_EQ(g.beauty_new[0].plot, g.plot);

    // A beauty already freed is not found again.
    const int t = first("дерево");
    g.objs[static_cast<size_t>(t)].beauty = "lyagushka";
    g.chop_obj(t, 1e9);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(g.beauty_new.size(), 1u);
}

TEST_F(Chop, AStoneTreeYieldsByItsFormerHitPoints) {
    // 120 former hit points at 2 logs each: 240 wood over 6 per stone.
    EXPECT_NEAR(g.res_yield("kamen", 240.0), 40.0, 1e-9);
    EXPECT_NEAR(g.res_yield("kamen", 1.0), 1.0, 1e-9) << "at least one unit";
    // Two levels double the yield from 40 to 80. The level stays set, so the tree felled below
    // pays 80 as well.
    g.lvl["Каменоломня"] = 2;
    EXPECT_NEAR(g.res_yield("kamen", 240.0), 80.0, 1e-9);
    EXPECT_NEAR(g.res_yield("zoloto", 120.0), 10.0, 1e-9);

    // Hardened to 4 times the strongest, it still counts its own wood.
    const int j = first("дерево");
    auto& o = g.objs[static_cast<size_t>(j)];
    o.res = "kamen";
    // `wood_k` scales the hardened points back: 480 * 0.25 = 120, at 2 logs each 240 wood, over 6
    // and doubled by the quarry 80 stone.
    o.wood_k = 120.0 / 480.0;
    o.hp = o.left = 480.0;
    std::string got;
    double amount = 0.0;
    g.res_got.connect([&](const std::string& r, double a, koren::P) { got = r; amount = a; });
    const double stone0 = g.res["Камень"];
    const int pieces0 = g.logs_left();
    g.chop_obj(j, 1e9);
    EXPECT_EQ(got, "Камень");
    EXPECT_NEAR(amount, 80.0, 1e-9);
    EXPECT_NEAR(g.res["Камень"] - stone0, 80.0, 1e-9);
    EXPECT_EQ(g.logs_left(), pieces0) << "resource trees shed no pieces";
    EXPECT_EQ(g.stats["res_Камень"], 1.0);
    // `wood` is optional; unset and zero both mean that no wood is waiting in the tree.
    EXPECT_DOUBLE_EQ(g.objs[static_cast<size_t>(j)].wood.value_or(0.0), 0.0);
}

}  // namespace
