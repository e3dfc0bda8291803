// The field's effects: what each signal of the model adds, how floats stack,
// how long entries live, that every list stays bounded, and the pending
// pieces that keep a pile from being picked up while they fly.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_fx_fixture.h"
#include "screens/thicket_fx.h"

using namespace koren;
using hudfx_test::FreshGame;

namespace {

// A plain field: 240 × 900 art pixels, the river's edge at y 400.
class FakeHost : public FxHost {
public:
    explicit FakeHost(Game& g) : g_(g) {}
    WPt world(P p) const override { return {std::floor(p.x * 240), std::floor(p.y * 420)}; }
    WPt foot(int j) const override { return world(g_.objs[size_t(j)].p); }
    std::optional<ui::Rect> sprite(int j) const override {
        WPt f = foot(j);
        return ui::Rect{float(f.x - 10), float(f.y - 30), 20, 30};
    }
    std::string look(int) const override { return "bush"; }
    WPt ilya() const override { return {120, 380}; }
    double face() const override { return 1; }
    double head_up() const override { return 50; }
    double cam() const override { return 0; }
    double view_w() const override { return 240; }
    double river_top(double) const override { return 400; }
    std::pair<double, double> band(double) const override { return {406, 3}; }
    double cleared_t() const override { return cleared; }
    void shake(int j, double secs) override {
        shaken = j;
        shake_s = secs;
    }
    ThicketArt* art() const override { return art_; }

    double cleared = -1;
    int shaken = -1;
    double shake_s = 0;
    ThicketArt* art_ = nullptr;

private:
    Game& g_;
};

class Fx : public testing::Test {
protected:
    FreshGame fg;
    Game& g = fg.g;
    FakeHost host{g};
    std::unique_ptr<FieldFx> fx;

    void SetUp() override {
        hudfx_test::data_only();
        fx = std::make_unique<FieldFx>(g, host);
    }
    // An object of the plot of the given kind (its index), or −1.
    int of_kind(const std::string& kind, bool resource = false) {
        for (int j = 0; j < int(g.objs.size()); ++j) {
            const Obj& o = g.objs[size_t(j)];
            if (o.kind == kind && (o.res.empty() != resource)) return j;
        }
        return -1;
    }
    void hit_on(int j, double dmg, bool by_hand) {
        g.last_hit = j;
        g.hit.emit(dmg, by_hand);
    }
};

}  // namespace

TEST_F(Fx, HitShakesThrowsChipsAndShowsTheDamage) {
    hit_on(0, 12, true);
    EXPECT_EQ(host.shaken, 0);
    EXPECT_DOUBLE_EQ(host.shake_s, 0.25);
    EXPECT_EQ(fx->chip_list.size(), 6u);
    ASSERT_EQ(fx->floats.size(), 1u);
    const FxFloat& f = fx->floats[0].f;
    EXPECT_EQ(f.text, "-" + Game::fmt(12));
    EXPECT_TRUE(f.big);
    EXPECT_TRUE(f.icon.empty());
    // 40 screen pixels left of and 100 above the foot, give or take 10.
    const WPt ft = host.foot(0);
    EXPECT_NEAR(f.at.x, ft.x - 40 / 3.0, 10 / 3.0 + 1e-9);
    EXPECT_NEAR(f.at.y, ft.y - 100 / 3.0, 10 / 3.0 + 1e-9);
    hit_on(0, 3, false);
    EXPECT_FALSE(fx->floats.back().f.big);
}

TEST_F(Fx, MeterBlowsThrowFireAThirdOfItBig) {
    g.raz_until = g.now + 5;
    hit_on(0, 30, true);
    ASSERT_EQ(fx->chip_list.size(), 6u);
    int big = 0, fire = 0;
    for (const auto& c : fx->chip_list) {
        big += c.big;
        for (const auto& f : FieldFx::FIRE)
            if (c.c.r == f.r && c.c.g == f.g && c.c.b == f.b) ++fire;
    }
    EXPECT_EQ(big, 2);
    EXPECT_EQ(fire, 6);
}

TEST_F(Fx, NumbersStackUpwardButNotOverIconFloats) {
    // An icon float in the way is not counted.
    FxFloat icon;
    icon.icon = "brevno";
    icon.at = host.foot(0);
    icon.at.y -= 100 / 3.0;
    fx->add_float(icon);
    for (int i = 0; i < 3; ++i) hit_on(0, 5, false);
    ASSERT_EQ(fx->floats.size(), 4u);
    const double y1 = fx->floats[1].f.at.y, y2 = fx->floats[2].f.at.y, y3 = fx->floats[3].f.at.y;
    // Each new one either found room or went 36 screen pixels above the one it met.
    EXPECT_LT(y2, y1 + 12);
    EXPECT_LT(y3, y2 + 12);
    for (int a = 1; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const auto& fa = fx->floats[size_t(a)].f.at;
            const auto& fb = fx->floats[size_t(b)].f.at;
            EXPECT_FALSE(std::abs(fa.x - fb.x) < 160 / 3.0 && std::abs(fa.y - fb.y) < 36 / 3.0 - 1e-9)
                << a << " and " << b << " overlap";
        }
}

TEST_F(Fx, DeliveriesStackTheirFloats72Apart) {
    const P at{0.5, 0.99};
    fx->thrown(3);
    g.delivered.emit(100, at);
    g.delivered.emit(50, at);
    ASSERT_EQ(fx->floats.size(), 2u);
    EXPECT_EQ(fx->floats[0].f.text, "+" + Game::fmt(100));
    EXPECT_EQ(fx->floats[0].f.icon, "brevno");
    EXPECT_DOUBLE_EQ(fx->floats[0].f.at.y - fx->floats[1].f.at.y, 72 / 3.0);
    // Once the first is older than 0.8 s the next one takes the ground again.
    fx->update(0.9);
    g.delivered.emit(70, at);
    EXPECT_DOUBLE_EQ(fx->floats.back().f.at.y, fx->floats[0].f.at.y);
}

TEST_F(Fx, FloatingLogsFollowTheThrow) {
    const P at{0.5, 0.9};  // above the river: the splash comes down to the water
    struct Case { int thrown; size_t logs; };
    const Case cases[] = {{30, 14}, {2, 2}, {0, 4}, {1, 1}};
    for (const Case& c : cases) {
        fx->resync();
        if (c.thrown) fx->thrown(c.thrown);
        g.delivered.emit(10, at);
        EXPECT_EQ(fx->floaters.size(), c.logs) << c.thrown;
        EXPECT_EQ(fx->thrown_n, 0);
    }
    ASSERT_EQ(fx->splashes.size(), 1u);
    EXPECT_GE(fx->splashes[0].p.y, 400 + 6);
    // They start 0.35 s after the splash, 0.04 s apart, then drift right.
    EXPECT_DOUBLE_EQ(fx->floaters[0].t, -0.35);
    const double x0 = fx->floaters[0].p.x;
    fx->update(0.3);
    EXPECT_DOUBLE_EQ(fx->floaters[0].p.x, x0);
    fx->update(0.2);
    EXPECT_GT(fx->floaters[0].p.x, x0);
    fx->update(FieldFx::FLOAT_T);
    EXPECT_TRUE(fx->floaters.empty());
}

TEST_F(Fx, AThrowThatDeliveredNothingLendsNoCountToTheNextHauler) {
    fx->thrown(9);      // a load the model turned out not to deliver
    fx->update(1.0 / 30);
    g.delivered.emit(10, {0.5, 0.99});  // a hauler's, a frame later
    EXPECT_EQ(fx->floaters.size(), 4u);
}

TEST_F(Fx, ThrownPiecesFlyToTheWaterAtMostTwenty) {
    fx->thrown(35);
    EXPECT_EQ(fx->flying.size(), size_t(FieldFx::THROW_MAX));
    for (const auto& f : fx->flying) {
        EXPECT_NEAR(f.to.x, 120, 6 + 1e-9);
        EXPECT_NEAR(f.to.y, 406, 3 + 1e-9);
        EXPECT_EQ(f.pile, -1);
    }
    fx->update(FieldFx::THROW_T + 0.04 * 19 + 0.01);
    EXPECT_TRUE(fx->flying.empty());
}

TEST_F(Fx, FelledPiecesArePendingOnTheirPileUntilTheyLand) {
    g.piles = {Pile{7, {0.4, 0.6}, 10, 1}, Pile{8, {0.6, 0.6}, 10, 1}};
    g.log_out.emit(7, g.objs[0].p);
    g.log_out.emit(7, g.objs[0].p);
    g.log_out.emit(8, g.objs[1].p);
    EXPECT_EQ(fx->pending(7), 2);
    EXPECT_EQ(fx->pending(8), 1);
    EXPECT_EQ(fx->pending(9), 0);
    // From 12 above the object, onto the top of its pile.
    const auto& f = fx->flying[0];
    EXPECT_NEAR(f.from.y, host.foot(0).y - 12, 1e-9);
    EXPECT_LT(f.to.y, host.world(g.piles[0].p).y);
    fx->update(FieldFx::POP_T - 0.01);
    EXPECT_EQ(fx->pending(7), 2);
    fx->update(0.02);
    EXPECT_EQ(fx->pending(7), 0);
    EXPECT_EQ(fx->pending(8), 0);
    // Not during a plot change.
    host.cleared = 0.5;
    g.log_out.emit(7, g.objs[0].p);
    EXPECT_EQ(fx->pending(7), 0);
}

TEST_F(Fx, AGoldPieceSparklesOnThePile) {
    g.objs[0].gold = true;
    g.piles = {Pile{3, {0.4, 0.6}, 10, 1}};
    g.log_out.emit(3, g.objs[0].p);
    EXPECT_TRUE(fx->spark_list.empty());
    fx->update(FieldFx::POP_T + 0.01);
    EXPECT_EQ(fx->spark_list.size(), 10u);
}

TEST_F(Fx, FallsBurstByKind) {
    struct Case { const char* kind; bool res; size_t leaves; size_t chips; };
    const Case cases[] = {
        {"куст", false, 26, 0},
        {"дерево", false, 14, 14},
        {"большое", false, 14, 14},
        {"дерево", true, 0, 14},     // a resource tree sheds no leaves
        {"великан", false, 0, 14},
    };
    for (const Case& c : cases) {
        int j = of_kind(c.kind, c.res);
        if (j < 0) {
            // Make one: the first plain object becomes this kind.
            j = 0;
            g.objs[0].kind = c.kind;
            g.objs[0].res = c.res ? "kamen" : "";
        }
        fx->resync();
        g.obj_down.emit(j);
        EXPECT_EQ(fx->leaf_list.size(), c.leaves) << c.kind << (c.res ? " res" : "");
        EXPECT_EQ(fx->chip_list.size(), c.chips) << c.kind << (c.res ? " res" : "");
    }
    // A gold tree also bursts 36 gold sparks.
    fx->resync();
    g.objs[1].gold = true;
    g.obj_down.emit(1);
    EXPECT_EQ(fx->spark_list.size(), 36u);
    // Nothing while the plot changes.
    fx->resync();
    host.cleared = 0.1;
    g.obj_down.emit(1);
    EXPECT_TRUE(fx->spark_list.empty() && fx->leaf_list.empty() && fx->chip_list.empty());
}

TEST_F(Fx, LeavesTakeTheLooksOwnColoursThenTheBrightOnes) {
    // Without pictures: the plain leaf greens.
    auto plain = fx->leaf_palette("bush");
    ASSERT_EQ(plain.size(), FieldFx::LEAF.size());
    ThicketArt art;
    if (!art.load() || !art.has("bush")) GTEST_SKIP() << "no field art in the data folder";
    host.art_ = &art;
    auto pal = fx->leaf_palette("bush");
    const auto& sampled = art.colours("bush");
    ASSERT_FALSE(sampled.empty());
    ASSERT_EQ(pal.size(), sampled.size() + FieldFx::LEAF_BRIGHT.size());
    EXPECT_EQ(pal.back().r, FieldFx::LEAF_BRIGHT.back().r);
}

TEST_F(Fx, OtherSignalAnswers) {
    g.hero_up.emit(5);
    ASSERT_EQ(fx->floats.size(), 1u);
    EXPECT_EQ(fx->floats[0].f.text, "Богатырь 5!");
    EXPECT_EQ(fx->floats[0].f.icon, "silushka");
    EXPECT_DOUBLE_EQ(fx->floats[0].f.dur, 1.8);
    EXPECT_EQ(fx->spark_list.size(), 18u);

    fx->resync();
    g.res_got.emit("Камень", 3, g.objs[0].p);
    ASSERT_EQ(fx->floats.size(), 1u);
    EXPECT_EQ(fx->floats[0].f.text, "Камень +" + Game::fmt(3));
    EXPECT_EQ(fx->floats[0].f.icon, "kamen");
    EXPECT_DOUBLE_EQ(fx->floats[0].f.rise, 35);
    EXPECT_DOUBLE_EQ(fx->floats[0].f.dur, 2.2);
    EXPECT_EQ(fx->spark_list.size(), 14u);

    fx->resync();
    g.beauty_found.emit("lyagushka", g.objs[0].p);
    ASSERT_EQ(fx->spark_list.size(), 30u);
    EXPECT_NEAR(fx->spark_list[0].p.y, host.foot(0).y - 24, 1e-9);

    fx->resync();
    g.groza_hit.emit(2);
    EXPECT_EQ(host.shaken, 2);
    EXPECT_DOUBLE_EQ(host.shake_s, 0.6);
    EXPECT_EQ(fx->spark_list.size(), 30u);

    fx->resync();
    g.razzudis.emit();
    ASSERT_EQ(fx->floats.size(), 1u);
    EXPECT_EQ(fx->floats[0].f.text, "Раззудись, плечо!");
    EXPECT_EQ(fx->spark_list.size(), 24u);
}

TEST_F(Fx, ListsStayBoundedAndEmptyOut) {
    for (int i = 0; i < 300; ++i) {
        fx->chips({10, 10}, 8, ChipKind::wood);
        fx->sparks({10, 10}, 8, {}, 10, 20, 0.5, 1.0);
        fx->add_float(FxFloat{});
        fx->arrow({0, 0}, {100, 0});
        fx->wave({0, 0}, 1);
        g.obj_down.emit(0);
    }
    EXPECT_EQ(fx->chip_list.size(), FieldFx::MAX_CHIPS);
    EXPECT_EQ(fx->spark_list.size(), FieldFx::MAX_SPARKS);
    EXPECT_EQ(fx->floats.size(), FieldFx::MAX_FLOATS);
    EXPECT_EQ(fx->arrows.size(), FieldFx::MAX_ARROWS);
    EXPECT_EQ(fx->waves.size(), FieldFx::MAX_WAVES);
    EXPECT_EQ(fx->leaf_list.size(), FieldFx::MAX_LEAVES);
    for (int i = 0; i < 10; ++i) fx->update(0.25);
    EXPECT_TRUE(fx->chip_list.empty());
    EXPECT_TRUE(fx->spark_list.empty());
    EXPECT_TRUE(fx->floats.empty());
    EXPECT_TRUE(fx->leaf_list.empty());
    EXPECT_TRUE(fx->waves.empty());
}

TEST_F(Fx, LifetimesAndMotion) {
    fx->chips({10, 10}, 1, ChipKind::wood);
    fx->update(0.69);
    EXPECT_EQ(fx->chip_list.size(), 1u);
    EXPECT_GT(fx->chip_list[0].v.y, -75 + 160 * 0.69 - 1e-9);  // gravity pulls it down
    fx->update(0.02);
    EXPECT_TRUE(fx->chip_list.empty());

    // An arrow flies at 260 art px/s, at least 0.15 s, and ends in three chips.
    fx->arrow({0, 0}, {26, 0});
    EXPECT_DOUBLE_EQ(fx->arrows[0].dur, 0.15);
    fx->arrow({0, 0}, {130, 0});
    EXPECT_DOUBLE_EQ(fx->arrows[1].dur, 0.5);
    fx->update(0.2);
    EXPECT_EQ(fx->arrows.size(), 1u);
    EXPECT_EQ(fx->chip_list.size(), 3u);

    // Floats rise at their speed (screen px/s) and go after their duration.
    FxFloat f;
    f.at = {50, 50};
    f.dur = 1.0;
    fx->add_float(f);
    fx->update(0.5);
    EXPECT_NEAR(fx->float_at(fx->floats.back()).y, 50 - 70 * 0.5 / 3, 1e-9);
    FxFloat fs = f;
    fs.screen = true;
    fx->add_float(fs);
    fx->update(0.25);
    EXPECT_NEAR(fx->float_at(fx->floats.back()).y, 50 - 70 * 0.25, 1e-9);  // screen pixels
    fx->update(0.76);
    EXPECT_TRUE(fx->floats.empty());

    // Leaves fall no faster than 26 art px/s.
    fx->leaf_burst(0, 5);
    for (int i = 0; i < 20; ++i) fx->update(0.05);
    for (const auto& l : fx->leaf_list) EXPECT_LE(l.v.y, FieldFx::LEAF_FALL + 1e-9);
}

TEST_F(Fx, PickedPiecesFollowIlya) {
    fx->picked(1, {60, 200}, 9);
    EXPECT_EQ(fx->flying.size(), size_t(FieldFx::PICK_MAX));
    EXPECT_EQ(fx->pending(1), 0);  // already taken: they do not block the pile
    fx->update(FieldFx::PICK_T + 0.04 * 5 + 0.01);
    EXPECT_TRUE(fx->flying.empty());
    fx->plot_change();
    EXPECT_EQ(fx->flying.size(), size_t(FieldFx::CHANGE_PIECES));
}

TEST_F(Fx, ResyncDropsEverythingAndTheThrownCount) {
    fx->thrown(5);
    hit_on(0, 1, true);
    g.obj_down.emit(0);
    g.piles = {Pile{2, {0.4, 0.6}, 10, 1}};
    g.log_out.emit(2, g.objs[0].p);
    fx->resync();
    EXPECT_EQ(fx->thrown_n, 0);
    EXPECT_EQ(fx->pending(2), 0);
    EXPECT_TRUE(fx->flying.empty() && fx->chip_list.empty() && fx->leaf_list.empty() && fx->floats.empty());
}

TEST_F(Fx, DisconnectsWhenGone) {
    const size_t before = g.hit.size();
    fx.reset();
    EXPECT_EQ(g.hit.size(), before - 1);
    hit_on(0, 1, true);  // nobody left to answer: no crash
}
