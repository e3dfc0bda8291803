// The forest's moments on the field: gifts under Ilya, the firebird's
// timing and catch, the reveal's refusal and its one signal, the storm's
// strike, and the scare that sets the trees running.
#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "field_fixture.h"

using field_test::Field;
using koren::ThicketView;
using koren::WPt;

namespace {
void view_run(Field& f, double secs, double dt = 1.0 / 60) {
    for (double t = 0; t < secs - 1e-9; t += dt) {
        f.v->update(dt);
        f.root.frame(dt);
    }
}
}  // namespace

TEST(FieldGifts, AGiftUnderIlyaIsTakenOnTheNextFrameNewestFirst) {
    Field f;
    ThicketView& v = *f.v;
    f.g.gifts.push_back({"malina", {0.9, 0.3}});
    f.g.gifts.push_back({"grib", v.to_field(v.ilya)});
    f.g.gifts.push_back({"zemlyanika", v.to_field({v.ilya.x + 5, v.ilya.y})});
    double logs0 = f.g.logs, kop0 = f.g.kop;
    v.update(1.0 / 60);
    ASSERT_EQ(f.g.gifts.size(), 1u);
    EXPECT_EQ(f.g.gifts[0].kind, "malina");
    EXPECT_GT(f.g.logs, logs0);
    EXPECT_GT(f.g.kop, kop0);
    EXPECT_EQ(f.g.stats["gift"], 2);
}

TEST(FieldBird, TheFirstComesAfter150SecondsOnScreenAndATouchCatchesIt) {
    Field f;
    ThicketView& v = *f.v;
    f.g.objs.resize(4);  // a plot that is not finished; fewer objects, a faster test
    v.visible = false;
    view_run(f, 100, 0.25);
    EXPECT_FALSE(v.bird.has_value());
    EXPECT_DOUBLE_EQ(v.bird_wait, koren::BIRD_FIRST_S);  // hidden time does not count
    v.visible = true;
    view_run(f, 149, 0.25);
    EXPECT_FALSE(v.bird.has_value());
    view_run(f, 1.25, 0.25);
    ASSERT_TRUE(v.bird.has_value());
    view_run(f, 3.0);
    auto b = v.bird_at();
    ASSERT_TRUE(b.has_value());
    std::vector<koren::GiftPaid> caught;
    v.bird_caught.connect([&](koren::GiftPaid gp) { caught.push_back(gp); });
    // A touch 30 art px off misses; one 20 off catches.
    ui::V2 miss = v.to_screen({b->x + 30, b->y});
    f.tap(miss.x, miss.y);
    EXPECT_TRUE(caught.empty());
    b = v.bird_at();
    ui::V2 hit = v.to_screen({b->x + 20, b->y});
    f.tap(hit.x, hit.y);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_FALSE(v.bird.has_value());
    EXPECT_EQ(f.g.stats["bird"], 1);
    EXPECT_GE(v.bird_wait, koren::BIRD_EVERY.first);
    EXPECT_LE(v.bird_wait, koren::BIRD_EVERY.second);
}

TEST(FieldReveal, RefusedDuringAPlotChangeOrWithTheMapOpenAndDoneOnce) {
    Field f;
    ThicketView& v = *f.v;
    EXPECT_TRUE(v.can_reveal());
    v.map_shown = true;
    EXPECT_FALSE(v.can_reveal());
    v.map_shown = false;
    v.cleared_t = 0.5;
    EXPECT_FALSE(v.can_reveal());
    v.cleared_t = -1;
    std::vector<std::string> done;
    v.reveal_done.connect([&](std::string id) { done.push_back(id); });
    WPt me = v.ilya;
    f.g.hold = true;
    v.start_reveal({"lyagushka", 0.3, 0.8, f.g.plot, false});
    EXPECT_FALSE(f.g.hold);
    EXPECT_FALSE(v.can_reveal());
    EXPECT_EQ(v.reveal->at, v.to_world({0.3, 0.8}));
    // The field stands still meanwhile: a tap sends Ilya nowhere until it ends.
    v.walk_to = {20, 100};
    view_run(f, 2.5);
    EXPECT_TRUE(done.empty());
    view_run(f, 0.2);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], "lyagushka");
    view_run(f, 1.0);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(v.ilya, me);
    v.end_reveal();
    EXPECT_TRUE(v.can_reveal());
    // A beauty of another plot is revealed at Ilya's feet.
    v.start_reveal({"vasilisa", 0.1, 0.1, f.g.plot + 5, false});
    EXPECT_EQ(v.reveal->at, v.ilya);
}

TEST(FieldStorm, TheStrikeFallsAfterEightTenthsOfASecondAndTheCameraTurnsToIt) {
    Field f;
    ThicketView& v = *f.v;
    int j = f.g.groza_target();
    ASSERT_GE(j, 0);
    double left = f.g.objs[size_t(j)].left;
    v.groza_show(j);
    view_run(f, 0.7);
    EXPECT_EQ(f.g.objs[size_t(j)].left, left);
    EXPECT_LT(v.cam, -1.0);  // on its way up to the target far up the field
    view_run(f, 0.15);
    EXPECT_LT(f.g.objs[size_t(j)].left, left);
    ASSERT_TRUE(v.bolt.has_value());
    EXPECT_EQ(v.bolt->at.y, v.foot(j).y - 24);
}

TEST(FieldScare, AnArmedScareStartsAtAQuarterFelledAndEndsWithThePlotChange) {
    Field f;
    ThicketView& v = *f.v;
    koren::Game& g = f.g;
    g.scare = 1;
    int n = int(g.objs.size());
    for (int j = 0; j < n / 5; ++j) g.objs[size_t(j)].left = 0;
    view_run(f, 0.1);
    EXPECT_EQ(g.scare, 1);  // a fifth is not enough
    for (int j = 0; j < n / 4 + 1; ++j) g.objs[size_t(j)].left = 0;
    view_run(f, 0.05);
    ASSERT_EQ(g.scare, 2);
    EXPECT_NEAR(g.scare_until, g.now + koren::SCARE_S, 1e-9);
    // Only standing young trees, trees and big trees without a beauty run.
    for (const auto& r : v.runners) {
        const koren::Obj& o = g.objs[size_t(r.j)];
        EXPECT_TRUE(g.alive(r.j));
        EXPECT_NE(o.kind, "куст");
        EXPECT_TRUE(o.beauty.empty());
    }
    if (!v.runners.empty()) {
        int j = v.runners[0].j;
        koren::P p0 = g.objs[size_t(j)].p;
        view_run(f, 0.5);
        koren::P p1 = g.objs[size_t(j)].p;
        EXPECT_NE(p0, p1);
        EXPECT_GE(p1.x, koren::WALL_X0);
        EXPECT_LE(p1.x, koren::WALL_X1);
    }
    g.plot += 1;
    g.clear_record = true;
    g.cleared.emit(1.0);
    view_run(f, 0.05);
    EXPECT_EQ(g.scare, 0);
    EXPECT_TRUE(v.runners.empty());
}
