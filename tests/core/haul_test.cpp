// Log piles, the hero's load, deliveries and the haulers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <unistd.h>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/crew.h"
#include "core/tables/hauling.h"

namespace {

using koren::Game;
using koren::P;

// Follows wood from a chopped object through the piles, the hero's load and the haulers to the
// river, checking amounts and piece counts on the way. Each test gets a new game in its own
// folder, removed afterwards. Tests either chop and drop wood through the game or use the helpers
// to write piles and haulers straight into its lists, then move things by hand with pick_pile,
// throw_logs or _haul_step. A handler connected after start adds up what the delivered signal
// reports, so the counters cover what the test body causes.
class Haul : public ::testing::Test {
protected:
    Game g;
    std::filesystem::path dir;
    // Filled by the handler on g.delivered: how many signals came, the wood they carried in sum,
    // and the place of the latest one. A test can thus tell one large delivery from several small
    // ones, which g.logs alone would not show.
    int deliveries = 0;
    double delivered = 0.0;
    P delivered_at;

    void SetUp() override {
        dir = koren_test::unique_dir("haul");
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        // Constant clock and zone, set before start, keep the results independent of the machine.
        // The zone is in minutes, so 180 is three hours.
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
        g.delivered.connect([this](double a, P at) {
            ++deliveries;
            delivered += a;
            delivered_at = at;
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Built by hand and not added to g.objs; _drop_log needs just the object's place and radius to
    // put a pile beside it. With r = 0.06 the distance from object to pile is easy to work out.
    static koren::Obj bush_at(P p) {
        koren::Obj o;
        o.kind = "куст";
        o.r = 0.06;
        o.p = p;
        o.hp = o.left = 1.0;
        return o;
    }
    // Skips _drop_log, so no log_out signal is sent and n may exceed PILE_MAX. Raising pile_id
    // first keeps ids unique among piles made here and by the game. The returned reference lasts
    // until the next pile is added or removed, since the vector may move its elements.
    koren::Pile& add_pile(P p, int n, double amount) {
        g.pile_id += 1;
        g.piles.push_back(koren::Pile{g.pile_id, p, amount, n});
        return g.piles.back();
    }
    // The count is the new total, not an addition: calling with 3 and then with 2 dismisses one
    // hauler. The sync turns the number into units on the field.
    void hire_haulers(int count) {
        g.k[koren::HAULER] = count;
        g._sync_haulers();
    }
};

TEST_F(Haul, APileTakesFifteenPiecesThenANewOneStarts) {
    const koren::Obj o = bush_at({0.5, 0.5});
    std::vector<int> ids;
    g.log_out.connect([&](int id, P from) {
        ids.push_back(id);
        EXPECT_EQ(from, o.p);
    });
    // Fifteen drops of 2.0 from one object fill one pile with 30.0 wood; the sixteenth finds it
    // full and opens the next. Every drop reports the id of the pile that received it, hence 16
    // ids for two piles.
    for (int i = 0; i < koren::PILE_MAX; ++i) g._drop_log(o, 2.0);
    ASSERT_EQ(g.piles.size(), 1u);
    EXPECT_EQ(g.piles[0].n, 15);
    EXPECT_DOUBLE_EQ(g.piles[0].amount, 30.0);
    g._drop_log(o, 2.0);
    ASSERT_EQ(g.piles.size(), 2u);
    EXPECT_EQ(g.piles[1].n, 1);
    EXPECT_NE(g.piles[1].id, g.piles[0].id);
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids.back(), g.piles[1].id);
    // Nothing to drop, nothing dropped.
    g._drop_log(o, 0.0);
    // Zero and negative amounts must not reach a pile or send a signal; the unchanged id count
    // shows both.
    g._drop_log(o, -1.0);
    EXPECT_EQ(ids.size(), 16u);
}

TEST_F(Haul, PastSixtyPilesPiecesGoToTheNearestWhateverItsSize) {
    const koren::Obj o = bush_at({0.5, 0.5});
    // Places 59 full piles in a row at y = 0.1, far from the object, so that the next drop makes
    // the sixtieth.
    for (int i = 0; i < koren::MAX_PILES - 1; ++i)
        add_pile({0.05 + 0.015 * i, 0.1}, koren::PILE_MAX, 15.0);
    g._drop_log(o, 1.0);
    ASSERT_EQ(g.piles.size(), 60u) << "below the limit a new pile is still made";
    // Without this the last pile, holding one piece, would still have room and could take the next
    // one in the ordinary way.
    g.piles.back().n = koren::PILE_MAX;  // now all sixty are full
    const P near{0.52, 0.52};
    // Pile 10 is moved next to the object to make it the nearest. It is full, yet it gets the
    // sixteenth piece: at the limit, distance decides and PILE_MAX no longer holds.
    g.piles[10].p = near;
    g._drop_log(o, 1.0);
    EXPECT_EQ(g.piles.size(), 60u);
    EXPECT_EQ(g.piles[10].n, koren::PILE_MAX + 1);
}

TEST_F(Haul, TheFirstPileFansOutBelowItsObject) {
    // The angle depends on the running pile number, so the figures below hold for the first pile
    // of a game.
    ASSERT_EQ(g.pile_id, 0);
    const koren::Obj o = bush_at({0.5, 0.5});
    g._drop_log(o, 1.0);
    ASSERT_EQ(g.piles.size(), 1u);
    // 0.06 + 0.035 gives a ring of 0.095 around the object.
    const double ring = o.r + 0.035;
    const double a = 0.12 * std::numbers::pi + 0.0114;
    EXPECT_NEAR(a, 0.388, 0.001);
    // The fan starts at 0.12 pi and is 0.76 pi wide, about 2.388. Taking 2.399 modulo that width
    // leaves 0.0114, so the first pile lies at about 0.377 + 0.011 = 0.388 radians. Later angles
    // stay inside the fan, below the object.
    const double a_exact = 0.12 * std::numbers::pi + std::fmod(2.399, 0.76 * std::numbers::pi);
    EXPECT_NEAR(g.piles[0].p.x, 0.5 + std::cos(a_exact) * ring, 1e-12);
    // The vertical offset is flattened by 0.7 and lowered by 0.01, then divided by FIELD_K to turn
    // it into the field's vertical units.
    EXPECT_NEAR(g.piles[0].p.y, 0.5 + (std::sin(a_exact) * ring * 0.7 + 0.01) / koren::FIELD_K, 1e-12);
    EXPECT_NEAR(std::acos((g.piles[0].p.x - 0.5) / ring), 0.388, 0.001);
    // Piles stay inside the field.
    g._drop_log(bush_at({0.995, 0.995}), 1.0);
    EXPECT_LE(g.piles.back().p.x, 0.96);
    EXPECT_LE(g.piles.back().p.y, koren::RIVER_Y - 0.03 / koren::FIELD_K + 1e-15);
}

TEST_F(Haul, WoodIsTakenInProportionToThePieces) {
    add_pile({0.5, 0.5}, 10, 50.0);
    // Four pieces of ten take 4/10 of 50.0, which is 20.0, and leave six pieces with 30.0. Asking
    // for ten then yields the six that remain.
    EXPECT_EQ(g.take_logs(0, 4), (std::pair<int, double>{4, 20.0}));
    EXPECT_EQ(g.piles[0].n, 6);
    EXPECT_DOUBLE_EQ(g.piles[0].amount, 30.0);
    EXPECT_EQ(g.take_logs(0, 0), (std::pair<int, double>{0, 0.0}));
    EXPECT_EQ(g.take_logs(0, 10), (std::pair<int, double>{6, 30.0}));
    EXPECT_TRUE(g.piles.empty()) << "an emptied pile is gone";
    // The pile list is empty now, so index 0 is as invalid as -1; both return a zero pair instead
    // of reading outside the vector.
    EXPECT_EQ(g.take_logs(0, 10), (std::pair<int, double>{0, 0.0}));
    EXPECT_EQ(g.take_logs(-1, 10), (std::pair<int, double>{0, 0.0}));
}

TEST_F(Haul, TheHeroCarriesUpToHisCapacity) {
    EXPECT_EQ(g.carry_cap(), koren::CARRY);
    add_pile({0.5, 0.5}, 30, 60.0);
    // The pile holds 30 pieces of 2.0 wood. The hero takes 20 of them, 40.0 wood, and the rest
    // keep their share of 20.0.
    EXPECT_EQ(g.pick_pile(0), 20);
    EXPECT_EQ(g.carry_n, 20);
    EXPECT_DOUBLE_EQ(g.carry, 40.0);
    EXPECT_EQ(g.pick_pile(0), 0) << "a full load takes nothing";
    EXPECT_EQ(g.piles[0].n, 10);
    EXPECT_DOUBLE_EQ(g.piles[0].amount, 20.0);
    EXPECT_EQ(g.pick_pile(5), 0);
    EXPECT_EQ(g.pick_pile(-1), 0);
}

TEST_F(Haul, ThrowingAnEmptyLoadDeliversNothing) {
    // An empty throw must not send the delivered signal either, or listeners would see a delivery
    // of nothing.
    EXPECT_DOUBLE_EQ(g.throw_logs({0.3, koren::RIVER_Y}), 0.0);
    EXPECT_EQ(deliveries, 0);
    EXPECT_DOUBLE_EQ(g.logs, 0.0);
}

TEST_F(Haul, ChoppedWoodReachesKievByTheRiver) {
    int tree = -1;
    for (int j = 0; j < static_cast<int>(g.objs.size()); ++j)
        if (g.objs[static_cast<size_t>(j)].kind == "дерево") { tree = j; break; }
    ASSERT_GE(tree, 0);
    // Read before the blow, while hp still holds the tree's whole measure. The blow of 1e9 is far
    // above it, yet the wood gained is bounded by this value.
    const double wood = g.objs[static_cast<size_t>(tree)].hp * g.logs_mult();
    const double life0 = g.life, logs0 = g.logs;
    g.chop_obj(tree, 1e9);
    EXPECT_NEAR(g.life - life0, wood, 1e-9) << "the lifetime total counts wood as it is cut";
    EXPECT_DOUBLE_EQ(g.logs, logs0) << "Kiev has nothing until the river brings it";
    EXPECT_EQ(g.logs_left(), 1) << "felled in one blow: one piece with all its wood";
    EXPECT_NEAR(g.wood_left(), wood, 1e-9);
    while (!g.piles.empty()) g.pick_pile(0);
    const P at{0.3, koren::RIVER_Y};
    EXPECT_NEAR(g.throw_logs(at), wood, 1e-9);
    EXPECT_EQ(deliveries, 1);
    EXPECT_NEAR(delivered, wood, 1e-9);
    EXPECT_EQ(delivered_at, at);
    EXPECT_NEAR(g.logs - logs0, wood, 1e-9);
    EXPECT_NEAR(g.logs_got, wood, 1e-9);
    EXPECT_NEAR(g.life - life0, wood, 1e-9) << "and is not counted twice";
    EXPECT_EQ(g.stats["deliver"], 1.0);
    EXPECT_NEAR(g.stats["logs"], wood, 1e-9);
    EXPECT_EQ(g.logs_left(), 0);
    EXPECT_DOUBLE_EQ(g.carry, 0.0);
}

TEST_F(Haul, ABrokenDeliveryBringsNothing) {
    g.logs = 50.0;
    // A negative amount would take wood away, and NaN or infinity would spoil the totals for good,
    // since later additions cannot bring a finite number back. Such amounts are dropped before the
    // signal and before the "deliver" entry is created.
    for (double bad : {-10.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        g.deliver(bad);
        EXPECT_DOUBLE_EQ(g.logs, 50.0) << bad;
        EXPECT_DOUBLE_EQ(g.logs_got, 0.0) << bad;
    }
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(g.stats.count("deliver"), 0u);
}

TEST_F(Haul, TripSizeFollowsTheHiredCount) {
    // At most three units walk the field. Hires beyond that raise the load by ten for every full
    // three: 5 / 3 = 1 gives 10, 6 / 3 = 2 gives 20 and 11 / 3 = 3 gives 30. With fewer than three
    // hired the load stays at 10.
    struct Row { int hired; int units; int load; };
    const Row rows[] = {
        // hired  units  load
        {0,       0,     10},
        {1,       1,     10},
        {3,       3,     10},
        {5,       3,     10},
        {6,       3,     20},
        {8,       3,     20},
        {9,       3,     30},
        {11,      3,     30},
    };
    for (const Row& r : rows) {
        g.haulers.clear();
        hire_haulers(r.hired);
        EXPECT_EQ(static_cast<int>(g.haulers.size()), r.units) << r.hired;
        EXPECT_EQ(g.haul_load(), r.load) << r.hired;
    }
}

TEST_F(Haul, HaulersWalkOutFromTheRiverAndHandInTheirLoadWhenDismissed) {
    hire_haulers(3);
    ASSERT_EQ(g.haulers.size(), 3u);
    const double xs[] = {0.15, 0.5, 0.85};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.haulers[i].p.x, xs[i], 1e-12);
        EXPECT_EQ(g.haulers[i].p.y, koren::RIVER_Y);
        EXPECT_EQ(g.haulers[i].state, "к куче");
        EXPECT_EQ(g.haulers[i].target, -1);
    }
    g.haulers[2].p = {0.7, 0.4};
    g.haulers[2].load = 12.0;
    g.haulers[2].n = 3;
    // The last unit is the one removed. Its 12.0 wood is delivered from where it stood, not from
    // the river, so dismissal loses nothing.
    hire_haulers(2);
    EXPECT_EQ(g.haulers.size(), 2u);
    EXPECT_EQ(deliveries, 1);
    EXPECT_DOUBLE_EQ(g.logs, 12.0);
    EXPECT_EQ(delivered_at, (P{0.7, 0.4}));
}

TEST_F(Haul, AHaulerFetchesAPileAndItsNeighboursAndDeliversThem) {
    hire_haulers(1);
    add_pile({0.5, 0.5}, 2, 4.0);
    add_pile({0.55, 0.5}, 3, 6.0);   // within reach of the first
    add_pile({0.75, 0.5}, 4, 8.0);   // not
    // A short step lets the hauler choose its target without reaching it. The target is a pile id,
    // not an index, so it stays valid when other piles are erased.
    g._haul_step(0.01);
    ASSERT_EQ(g.haulers[0].target, g.piles[0].id) << "the nearest pile";
    // The first stop takes 2 + 3 pieces, the pile itself and the neighbour 0.05 away, for 4.0 +
    // 6.0 wood. The third pile brings the load to 9 of 10 pieces and 18.0 wood, so the trip to the
    // river starts for want of piles, not of room.
    for (int i = 0; i < 200 && g.piles.size() > 1; ++i) g._haul_step(0.05);
    ASSERT_EQ(g.piles.size(), 1u);
    EXPECT_EQ(g.piles[0].n, 4);
    EXPECT_EQ(g.haulers[0].n, 5);
    EXPECT_DOUBLE_EQ(g.haulers[0].load, 10.0);
    // Not full: on to the next pile, then, with nothing left, to the river.
    for (int i = 0; i < 400 && deliveries == 0; ++i) g._haul_step(0.05);
    EXPECT_EQ(deliveries, 1);
    EXPECT_DOUBLE_EQ(g.logs, 18.0);
    EXPECT_NEAR(delivered_at.y, koren::RIVER_Y, 1e-12);
    EXPECT_EQ(g.logs_left(), 0);
    EXPECT_EQ(g.haulers[0].state, "к куче");
}

TEST_F(Haul, AFullHaulerGoesStraightDownToTheRiver) {
    hire_haulers(1);
    auto& pl = add_pile({0.3, 0.4}, 25, 50.0);
    (void)pl;
    for (int i = 0; i < 400 && deliveries == 0; ++i) g._haul_step(0.05);
    ASSERT_EQ(deliveries, 1);
    EXPECT_DOUBLE_EQ(delivered, 20.0) << "ten pieces of two";
    // The hauler goes down from the pile without moving sideways, so the delivery keeps the pile's
    // x.
    EXPECT_NEAR(delivered_at.x, 0.3, 1e-12);
    EXPECT_EQ(g.piles[0].n, 15);
}

TEST_F(Haul, TwoHaulersNeverHeadForTheSamePile) {
    hire_haulers(3);
    for (int i = 0; i < 12; ++i) add_pile({0.1 + 0.07 * i, 0.2 + 0.05 * (i % 4)}, 1 + i % 5, 3.0);
    // The step limit turns a stuck hauler into a failed check instead of an endless loop. Twelve
    // piles of 3.0 make the 36.0 expected at the end.
    for (int s = 0; s < 5000 && g.logs_left() > 0; ++s) {
        g._haul_step(0.02);
        std::set<int> seen;
        for (const auto& h : g.haulers) {
            // Haulers without a target share -1, which is no clash.
            if (h.target < 0) continue;
            EXPECT_TRUE(seen.insert(h.target).second) << "step " << s;
        }
    }
    EXPECT_EQ(g.logs_left(), 0);
    EXPECT_NEAR(g.logs, 36.0, 1e-9);
}

TEST_F(Haul, AHaulerWhosePileVanishesPicksAnother) {
    hire_haulers(1);
    add_pile({0.5, 0.5}, 2, 4.0);
    add_pile({0.2, 0.3}, 2, 4.0);
    g._haul_step(0.01);
    const int first = g.haulers[0].target;
    ASSERT_EQ(first, g.piles[0].id);
    // Two pieces fit the hero, so the pile is erased and the second one moves to index 0; the
    // hauler still holds the old id and must notice that it is gone.
    g.pick_pile(0);  // the hero takes it
    g._haul_step(0.01);
    EXPECT_EQ(g.haulers[0].target, g.piles[0].id);
    EXPECT_NE(g.haulers[0].target, first);
}

TEST_F(Haul, APartLoadWithNoPilesLeftGoesToTheRiver) {
    hire_haulers(2);
    g.haulers[0].p = {0.4, 0.5};
    g.haulers[0].n = 3;
    g.haulers[0].load = 6.0;
    const P idle = g.haulers[1].p;
    g._haul_step(0.01);
    EXPECT_EQ(g.haulers[0].state, "к реке");
    EXPECT_EQ(g.haulers[1].p, idle) << "an empty hauler waits where it stands";
    for (int i = 0; i < 400 && deliveries == 0; ++i) g._haul_step(0.05);
    EXPECT_DOUBLE_EQ(g.logs, 6.0);
}

TEST_F(Haul, AHaulersStepEndsAfterSixtyActions) {
    // Lone one-piece piles just beyond each other's reach: every pile costs a
    // choice and a short walk, so a 60-second step could visit well over a
    // hundred of them without the bound.
    hire_haulers(300);  // 1000 pieces a trip: nobody fills up
    ASSERT_EQ(g.haul_load(), 1000);
    // Dividing by FIELD_ASPECT makes the vertical gap as long as the horizontal one, so neighbours
    // are out of reach both ways.
    const double dx = 0.09, dy = 0.09 / koren::FIELD_ASPECT;
    for (double y = 0.05; y < 0.9; y += dy)
        for (double x = 0.05; x < 0.96; x += dx) add_pile({x, y}, 1, 1.0);
    const int before = g.logs_left();
    ASSERT_GT(before, 200);
    g._haul_step(60.0);
    int taken = 0;
    for (const auto& h : g.haulers) {
        // A one-piece pile uses two actions, the choice and the arrival, so half of HAUL_ACTIONS
        // bounds the pieces one unit can collect.
        EXPECT_LE(h.n, koren::HAUL_ACTIONS / 2);
        EXPECT_GT(h.n, 0);
        taken += h.n;
    }
    EXPECT_EQ(g.logs_left(), before) << "pieces are moved, never lost";
    // With one piece to a pile, every piece taken removes exactly one pile.
    EXPECT_EQ(static_cast<int>(g.piles.size()), before - taken);
}

TEST_F(Haul, HaulAllDeliversEverythingAtOnce) {
    hire_haulers(2);
    add_pile({0.5, 0.5}, 3, 6.0);
    add_pile({0.6, 0.5}, 2, 5.0);
    g.carry = 7.0;
    g.carry_n = 4;
    g.haulers[1].load = 2.0;
    g.haulers[1].n = 1;
    g.haulers[1].state = "к реке";
    g.haulers[1].target = 9;
    // Counts piles, hero and haulers together: 3 + 2 + 4 + 1 = 10 pieces, and 6 + 5 + 7 + 2 = 20
    // wood. haul_all joins these into a single delivery at the middle of the bank.
    EXPECT_EQ(g.logs_left(), 10);
    EXPECT_DOUBLE_EQ(g.wood_left(), 20.0);
    g.haul_all();
    EXPECT_EQ(deliveries, 1);
    EXPECT_DOUBLE_EQ(delivered, 20.0);
    EXPECT_EQ(delivered_at, (P{0.5, koren::RIVER_Y}));
    EXPECT_EQ(g.logs_left(), 0);
    EXPECT_DOUBLE_EQ(g.wood_left(), 0.0);
    EXPECT_TRUE(g.piles.empty());
    EXPECT_EQ(g.haulers[1].state, "к куче");
    EXPECT_EQ(g.haulers[1].target, -1);
    g.haul_all();
    EXPECT_EQ(deliveries, 1) << "nothing left, no delivery";
}

TEST_F(Haul, SkillsStrengthenTheBackAndTheSledges) {
    // Grants the first skill of the given kind directly, without paying for it, and returns false
    // if none of the 39 nodes has it, so the assertion catches a renamed kind.
    auto own = [&](const std::string& kind) {
        for (int i = 0; i < 39; ++i)
            if (g.tech_node(i).kind == kind) {
                g.owned.insert(i);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(own("carry"));
    EXPECT_EQ(g.carry_cap(), 24);
    hire_haulers(1);
    ASSERT_TRUE(own("haul_load"));
    EXPECT_EQ(g.haul_load(), 20);
    hire_haulers(6);
    // The skill doubles the load that the hired count gives: 10 becomes 20, and the 20 for six
    // hired becomes 40.
    EXPECT_EQ(g.haul_load(), 40);
}

// The whole road: woodpeckers fell the first plot, haulers carry every piece
// to the river, and the plot completes in the very step the last piece
// arrives.
TEST_F(Haul, TheCrewAndTheHaulersClearThePlotByThemselves) {
    for (auto& o : g.objs) o.gift.clear();  // gifts would pay logs of their own
    g.k[0] = 10;
    g.k[koren::HAULER] = 3;
    int last_delivery = -1, done = -1;
    // At most 36000 steps of 1/60 second, ten minutes of game time.
    for (int s = 0; s < 60 * 600 && g.plot == 0; ++s) {
        const int before = deliveries;
        g.step(1.0 / 60.0);
        if (deliveries > before) last_delivery = s;
        if (g.plot == 1) done = s;
        // Felling alone does not finish a plot. While it is still current after a step, some piece
        // must be lying in a pile or being carried.
        if (g.plot == 0 && g.plot_felled()) {
            ASSERT_GT(g.logs_left(), 0) << "a felled plot with nothing left completes";
        }
    }
    ASSERT_EQ(g.plot, 1);
    EXPECT_EQ(done, last_delivery);
    // 330 units of hp at 2 wood each make 660, and the plot's bonus adds a quarter, 165. The bonus
    // counts in life, logs and logs_got but not in stats["logs"], which holds the 660 brought as
    // pieces.
    const double wood = 330.0 * 2.0;
    const double bonus = wood * 0.25;
    EXPECT_NEAR(g.life, wood + bonus, 1e-6);
    EXPECT_NEAR(g.logs, wood + bonus, 1e-6);
    EXPECT_NEAR(g.logs_got, wood + bonus, 1e-6);
    EXPECT_NEAR(g.stats["logs"], wood, 1e-6);
}

TEST_F(Haul, WoodPerPieceOnTheFirstPlot) {
    // The plot's 660 wood is spread over 161 pieces, about 4.1 each.
    EXPECT_NEAR(g.wood_per_piece(), 330.0 * 2.0 / 161.0, 1e-9);
}

}  // namespace
