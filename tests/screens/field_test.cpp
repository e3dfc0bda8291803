// The field's geometry and its touch rules: taps in and out of reach, the
// gap after a swing, the stick's dead zone and the lower half, blocking by
// trunks, picking up and throwing at the river, and the plot change.
#include <set>

#include "field_fixture.h"

using field_test::Field;
using koren::ThicketView;
using koren::WPt;

namespace {

// Runs the field alone (no model tick): nothing is chopped or finished.
void view_run(Field& f, double secs, double dt = 1.0 / 60) {
    for (double t = 0; t < secs - 1e-9; t += dt) {
        f.v->update(dt);
        f.root.frame(dt);
    }
}

struct Keys {
    std::set<plat::Key> held;
    void wire(ThicketView& v) {
        v.key_held = [this](plat::Key k) { return held.count(k) > 0; };
    }
};

}  // namespace

TEST(FieldGeometry, FieldRectCameraAndRiverAtTheGameSize) {
    Field f;
    ThicketView& v = *f.v;
    EXPECT_EQ(v.view_w(), 240);
    EXPECT_EQ(v.view_h(), 426);
    EXPECT_EQ(v.band_h(), 426 - 42 - 36);
    auto fr = v.field();
    EXPECT_DOUBLE_EQ(fr.h, 348 * koren::FIELD_K);
    EXPECT_DOUBLE_EQ(fr.y + fr.h, 42 + 348);  // the bottom edge is at TOP + band
    // A field point goes to the floored world point and comes back within a pixel.
    WPt w = v.to_world({0.3, 0.8});
    EXPECT_EQ(w.x, std::floor(0.3 * 240));
    EXPECT_EQ(w.y, std::floor(fr.y + 0.8 * fr.h));
    koren::P back = v.to_field(w);
    EXPECT_NEAR(back.x, 0.3, 1.0 / 240);
    EXPECT_NEAR(back.y, 0.8, 1.0 / fr.h);
    // Screen and world under a raised camera.
    v.cam = -40.4;
    ui::V2 s = v.to_screen({10, 20});
    EXPECT_FLOAT_EQ(s.x, 30);
    EXPECT_FLOAT_EQ(s.y, float(60 - std::round(3 * -40.4)));
    WPt g = v.from_screen({30, 60});
    EXPECT_DOUBLE_EQ(g.x, 10);
    EXPECT_DOUBLE_EQ(g.y, 20 - 40.4);
    // The river: its line 3 below RIVER_Y, the water edge from the tile ("top" 9, "water" 8).
    double line = std::floor(fr.y + koren::RIVER_Y * fr.h) + 3;
    EXPECT_EQ(v.river_line(), line);
    EXPECT_EQ(v.river_top(50), line - 8 + 9);
    auto band = v.river_band(50);
    EXPECT_DOUBLE_EQ(band.centre, line - 8 + (9 + 36) / 2.0);
    EXPECT_DOUBLE_EQ(band.half, (36 - 9) / 2.0);
    // Ilya starts mid-width, 6 above the water's edge.
    EXPECT_EQ(v.ilya.x, 120);
    EXPECT_EQ(v.ilya.y, v.river_top(120) - 6);
    // The lowest camera shows the wall above the field's far edge.
    EXPECT_DOUBLE_EQ(v.cam_low(), fr.y - 42 - 50);
}

TEST(FieldGeometry, RiverWithoutEdgesFallsBackToTheLine) {
    Field f;
    f.art.parse(R"({"hd": 1, "river": {"file": "r.png", "w": 10, "h": 10, "base": [0, 0]}})");
    EXPECT_EQ(f.v->river_top(33), f.v->river_line());
    EXPECT_DOUBLE_EQ(f.v->river_band(33).centre, f.v->river_line() + 6);
}

TEST(FieldGeometry, EaseIsSlowAtBothEndsForNegativeShapes) {
    EXPECT_DOUBLE_EQ(koren::ease(0.5, 2), 0.25);
    EXPECT_DOUBLE_EQ(koren::ease(0.5, -2), 0.5);
    EXPECT_NEAR(koren::ease(0.25, -2), 0.125, 1e-12);
    EXPECT_NEAR(koren::ease(0.75, -2), 0.875, 1e-12);
    EXPECT_DOUBLE_EQ(koren::ease(2.0, 3), 1.0);
    EXPECT_NEAR(koren::ease(0.5, 0.5), 0.75, 1e-12);
}

// ---- taps ---------------------------------------------------------------------------

struct TapCase {
    const char* name;
    double dx, dy;       // the tree's foot from Ilya, art px
    double since_swing;  // seconds since the last swing
    bool damaged;        // the tree lost hit points
    bool charged;        // the meter rose
    bool walks;          // Ilya was sent off
};

class FieldTap : public testing::TestWithParam<TapCase> {};

TEST_P(FieldTap, OnATree) {
    const TapCase& c = GetParam();
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    WPt me = v.ilya;
    int t = f.add_obj(f.fp({me.x + c.dx, me.y + c.dy}));
    v.swing_t = c.since_swing;
    double raz0 = f.g.raz;
    f.tap_world({me.x + c.dx, me.y + c.dy - 14});  // the middle of its picture
    EXPECT_EQ(f.g.objs[0].left < 1000, c.damaged);
    EXPECT_EQ(f.g.raz > raz0, c.charged);
    EXPECT_EQ(f.g.ilya_target, t);
    EXPECT_EQ(v.tap_go, c.walks);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldTap,
                         testing::Values(
                             // A tree in reach (foot 30 away, radius 22): a swing after the gap.
                             TapCase{"in_reach_after_gap", 30, 0, 0.5, true, true, false},
                             // Sooner than TAP_GAP after a swing: the meter only.
                             TapCase{"in_reach_within_gap", 30, 0, 0.3, false, true, false},
                             // Out of reach: the meter, and Ilya goes for it.
                             TapCase{"out_of_reach", 90, -60, 5.0, false, true, true}),
                         [](const testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

TEST(FieldTapGround, NearIlyaHitsTheSwingTargetFarAwayWalks) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    WPt me = v.ilya;
    int t = f.add_obj(f.fp({me.x + 30, me.y}));
    view_run(f, 0.05);
    ASSERT_EQ(f.g.swing_target, t);
    ASSERT_TRUE(f.g.hold);
    // Empty ground 20 above his feet (not on the tree's picture, not near its foot).
    v.swing_t = 1.0;
    f.tap_world({me.x - 5, me.y - 20});
    EXPECT_LT(f.g.objs[size_t(t)].left, 1000);
    EXPECT_FALSE(v.tap_go);
    // Farther than TAP_NEAR: a walk to that point.
    double left = f.g.objs[size_t(t)].left;
    v.swing_t = 1.0;
    f.tap_world({me.x - 40, me.y - 30});
    EXPECT_EQ(f.g.objs[size_t(t)].left, left);
    EXPECT_TRUE(v.tap_go);
    EXPECT_EQ(v.walk_to, (WPt{me.x - 40, me.y - 30}));
    EXPECT_EQ(f.g.ilya_target, -1);
    // The walk keeps the meter from draining.
    f.g._raz_idle = 0;
    view_run(f, 0.3);
    EXPECT_EQ(f.g._raz_idle, 0);
}

TEST(FieldTapGround, GroundIsClampedToTheWalkingArea) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    v.tap_at({2, v.field().y - 50});
    EXPECT_EQ(v.walk_to.x, ThicketView::EDGE);
    EXPECT_EQ(v.walk_to.y, v.field().y + 6);
}

TEST(FieldTapGround, NearAPileSendsHimThereAndAtTheRiverWithALoadToThrow) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    f.add_obj({0.9, 0.3});  // something standing far off
    WPt pile{60, 300};
    f.g.piles.push_back({7, f.fp(pile), 10.0, 3});
    v.tap_at({pile.x + 12.5, pile.y - 2});  // measured 2 below the tap: 12.5 from the pile, too far
    EXPECT_EQ(v.pile_goal, -1);
    v.tap_at({pile.x + 3, pile.y - 6});
    EXPECT_EQ(v.pile_goal, 7);
    // With a load, a tap just above the water's edge sends him to the river.
    f.g.carry_n = 4;
    f.g.carry = 40;
    v.tap_at({5, v.river_top(5) - 8});
    EXPECT_TRUE(v.river_goal);
    EXPECT_EQ(v.river_x, ThicketView::EDGE);
    EXPECT_EQ(v.pile_goal, -1);
    v.tap_at({50, v.river_top(50) - 12});
    EXPECT_FALSE(v.river_goal);
}

// ---- the stick, the plates and the order of touches --------------------------------

TEST(FieldStick, LowerHalfGrabsTheStickAndALiftInTheDeadZoneIsATap) {
    Field f;
    f.empty_plot();
    f.add_obj({0.9, 0.3});
    ThicketView& v = *f.v;
    f.down(360, 900);
    EXPECT_EQ(v.stick_idx, 0);
    f.move(365, 905);  // 7 px: inside the dead zone (9.9)
    EXPECT_FALSE(v.stick_moved);
    EXPECT_FALSE(v.direction().has_value());
    f.up(365, 905);
    EXPECT_EQ(v.stick_idx, -1);
    EXPECT_TRUE(v.tap_go);  // the lift was a tap on empty ground
    EXPECT_EQ(v.walk_to, v.clamp_walk(v.from_screen({365, 905})));
}

TEST(FieldStick, UpperHalfNeverGrabsTheStick) {
    Field f;
    f.empty_plot();
    f.add_obj({0.9, 0.3});
    ThicketView& v = *f.v;
    f.down(360, 600);  // above the middle (640)
    EXPECT_EQ(v.stick_idx, -1);
    EXPECT_TRUE(v.tap_go);
    f.up(360, 600);
}

TEST(FieldStick, LeavingTheDeadZoneMakesADragNotATap) {
    Field f;
    f.empty_plot();
    f.add_obj({0.9, 0.3});
    ThicketView& v = *f.v;
    f.down(360, 900);
    f.move(380, 900);
    EXPECT_TRUE(v.stick_moved);
    f.move(362, 900);  // back inside: the drag stays a drag
    EXPECT_TRUE(v.stick_moved);
    f.up(362, 900);
    EXPECT_FALSE(v.tap_go);
    EXPECT_EQ(v.walk_to.x, -1);
}

TEST(FieldStick, StrengthGrowsFromTheDeadZoneToFullAtSeventyPercent) {
    Field f;
    ThicketView& v = *f.v;
    v.stick_idx = 0;
    v.stick_base = {300, 900};
    struct {
        float dx;
        double want;
    } cases[] = {{9.0f, 0.0}, {28.05f, 0.5}, {46.2f, 1.0}, {60.0f, 1.0}};
    for (auto& c : cases) {
        v.stick_at = {300 + c.dx, 900};
        auto d = v.direction();
        if (c.want == 0) {
            EXPECT_FALSE(d.has_value()) << c.dx;
        } else {
            ASSERT_TRUE(d.has_value()) << c.dx;
            EXPECT_NEAR(std::hypot(d->x, d->y), c.want, 1e-3) << c.dx;
        }
    }
    // Keys override the stick, as a unit vector.
    Keys k;
    k.wire(v);
    k.held = {plat::Key::W, plat::Key::Right};
    auto d = v.direction();
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(d->x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(d->y, -std::sqrt(0.5), 1e-9);
}

TEST(FieldTouchOrder, ThePlotPlateOpensTheMapAndAPlotChangeSwallowsTaps) {
    Field f;
    ThicketView& v = *f.v;
    int opened = 0;
    v.map_open.connect([&] { ++opened; });
    f.tap(360, 100);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(v.tap_go);
    v.cleared_t = 0.5;
    f.tap(360, 100);
    f.tap(360, 400);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(v.tap_go);
    f.down(360, 900);
    EXPECT_EQ(v.stick_idx, -1);
}

TEST(FieldLightButton, TogglesBrightSavesAndShowsItsFrame) {
    Field f;
    ThicketView& v = *f.v;
    ASSERT_FALSE(f.g.bright);
    ui::Rect b = v.light_btn->rect();
    EXPECT_EQ(b.x, 720 - 18 - 63);
    EXPECT_EQ(b.y, 126);
    f.tap(b.x + 30, b.y + 30);
    EXPECT_TRUE(f.g.bright);
    EXPECT_EQ(v.light_btn->looks[ui::Button::NORMAL].path, "art/ui/frame_tab_on.png");
    EXPECT_TRUE(std::filesystem::exists(f.g.save_path()));
    EXPECT_FALSE(v.tap_go);  // the button took the touch, the field did not
    f.tap(b.x + 30, b.y + 30);
    EXPECT_FALSE(f.g.bright);
    EXPECT_EQ(v.light_btn->looks[ui::Button::NORMAL].path, "art/ui/frame_tab.png");
}

// ---- walking, blocking, carrying ---------------------------------------------------

TEST(FieldWalk, ATrunkStopsHimAtItsRadiusPlusHisOwnAndLetsHimOut) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    Keys k;
    k.wire(v);
    WPt c{120, 250};
    f.add_obj(f.fp(c));
    WPt foot = v.foot(0);
    v.ilya = {foot.x, foot.y + 60};
    k.held = {plat::Key::W};
    view_run(f, 2.0);
    double d = std::hypot(v.ilya.x - foot.x, v.ilya.y - foot.y);
    EXPECT_GE(d, ThicketView::BLOCK_R + ThicketView::ILYA_R);
    EXPECT_LT(d, ThicketView::BLOCK_R + ThicketView::ILYA_R + 1.5);
    // Inside the trunk (a loaded save, a running tree): closer is refused, away is allowed.
    v.ilya = {foot.x, foot.y + 8};
    view_run(f, 0.2);
    EXPECT_EQ(v.ilya.y, foot.y + 8);
    k.held = {plat::Key::S};
    view_run(f, 0.2);
    EXPECT_GT(v.ilya.y, foot.y + 8);
}

TEST(FieldWalk, ADirectionDropsEveryGoalAndTheHold) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    Keys k;
    k.wire(v);
    WPt me = v.ilya;
    f.add_obj(f.fp({me.x + 30, me.y}));
    view_run(f, 0.05);
    ASSERT_TRUE(f.g.hold);
    v.walk_to = {20, 200};
    k.held = {plat::Key::A};
    view_run(f, 0.1);
    EXPECT_FALSE(f.g.hold);
    EXPECT_EQ(f.g.ilya_target, -1);
    EXPECT_EQ(v.walk_to.x, -1);
    EXPECT_EQ(v.face, -1);
    EXPECT_LT(v.ilya.x, me.x);
}

TEST(FieldCarry, WithRoomHeTakesFromAPileHeWalksPastWithAFullLoadNothing) {
    for (bool full : {false, true}) {
        Field f;
        f.empty_plot();
        ThicketView& v = *f.v;
        Keys k;
        k.wire(v);
        f.add_obj({0.9, 0.2});
        WPt me = v.ilya;
        f.g.piles.push_back({3, f.fp({me.x + 40, me.y - 15}), 30.0, 3});
        if (full) {
            f.g.carry_n = f.g.carry_cap();
            f.g.carry = 100;
        }
        k.held = {plat::Key::D};
        view_run(f, 0.4);  // 28 px: the pile comes within 20 of him
        if (full) {
            EXPECT_EQ(f.g.piles.size(), 1u);
            EXPECT_EQ(f.g.carry_n, f.g.carry_cap());
        } else {
            EXPECT_TRUE(f.g.piles.empty());
            EXPECT_EQ(f.g.carry_n, 3);
        }
    }
}

TEST(FieldCarry, HeThrowsAsSoonAsHisFeetComeWithinFiveOfTheWater) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    Keys k;
    k.wire(v);
    f.add_obj({0.9, 0.2});
    f.g.carry_n = 5;
    f.g.carry = 50;
    double logs0 = f.g.logs;
    double edge = v.river_top(v.ilya.x);
    ASSERT_EQ(v.ilya.y, edge - 6);
    // Along the bank 6 above the edge: he keeps his load.
    k.held = {plat::Key::D};
    view_run(f, 0.3);
    EXPECT_EQ(f.g.carry_n, 5);
    // One step down, within 5: the load goes to the river.
    k.held = {plat::Key::S};
    view_run(f, 0.1);
    EXPECT_EQ(f.g.carry_n, 0);
    EXPECT_DOUBLE_EQ(f.g.logs, logs0 + 50);
    EXPECT_GE(v.ilya.y, edge - 5);
    EXPECT_LE(v.ilya.y, edge - 4);  // the walking area ends 4 above the edge
    // Walking only along the bank at that height throws a new load too.
    f.g.carry_n = 2;
    f.g.carry = 20;
    k.held = {plat::Key::Left};
    view_run(f, 0.1);
    EXPECT_EQ(f.g.carry_n, 0);
}

// ---- the plot change ----------------------------------------------------------------

TEST(FieldPlotChange, ARecordShowsTheMapWalkAndTakesThreePointFourSeconds) {
    Field f;
    ThicketView& v = *f.v;
    std::vector<std::pair<int, int>> walks;
    v.map_walk.connect([&](int a, int b) { walks.push_back({a, b}); });
    v.ilya = {40, 200};
    f.g.plot = 1;
    f.g.clear_record = true;
    f.g.clear_giant = false;
    f.g.cleared.emit(12.0);
    EXPECT_EQ(v.cleared_t, 0);
    EXPECT_EQ(v.bonus, 12.0);
    EXPECT_FALSE(f.g.hold);
    view_run(f, 0.25);
    EXPECT_EQ(v.ilya, (WPt{40, 200}));  // the walk back starts 0.3 s in
    view_run(f, 1.7);
    EXPECT_TRUE(walks.empty());
    EXPECT_EQ(v.slide(), 0);
    view_run(f, 0.1);  // 2.05 s
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0], (std::pair<int, int>{0, 1}));
    view_run(f, 0.7);  // the slide is under way, the new plot comes in
    EXPECT_LT(v.slide(), 0);
    EXPECT_GT(v.slide(), -v.field().w);
    view_run(f, 0.55);  // 3.3 s
    EXPECT_GE(v.cleared_t, 0);
    view_run(f, 0.15);  // 3.45 s
    EXPECT_EQ(v.cleared_t, -1);
    EXPECT_EQ(walks.size(), 1u);
    EXPECT_EQ(v.ilya, v.start_pos());
    EXPECT_LT(v.intro_t, 0.2);  // the intro restarted
}

TEST(FieldPlotChange, ASecondClearingSkipsTheFirstPhase) {
    for (bool giant : {false, true}) {
        Field f;
        ThicketView& v = *f.v;
        int walks = 0;
        v.map_walk.connect([&](int, int) { ++walks; });
        f.g.plot = 4;
        f.g.clear_record = false;
        f.g.clear_giant = giant;
        f.g.cleared.emit(3.0);
        if (giant) {
            EXPECT_EQ(v.cleared_t, 0);
            continue;
        }
        EXPECT_EQ(v.cleared_t, ThicketView::CLEAR_T);
        view_run(f, 1.35);
        EXPECT_GE(v.cleared_t, 0);
        view_run(f, 0.1);
        EXPECT_EQ(v.cleared_t, -1);
        EXPECT_EQ(walks, 0);
    }
}

TEST(FieldPlotChange, ResyncEndsAChangeAndDropsTheHold) {
    Field f;
    ThicketView& v = *f.v;
    f.g.plot = 1;
    f.g.clear_record = true;
    f.g.cleared.emit(1.0);
    view_run(f, 0.5);
    f.g.hold = true;
    v.resync();
    EXPECT_EQ(v.cleared_t, -1);
    EXPECT_FALSE(f.g.hold);
    EXPECT_EQ(v.ilya, v.start_pos());
}

// ---- drawing state that must not be redone every frame ------------------------------

TEST(FieldShade, RebuiltOnceForANewPlotAndOnceForAFelledTree) {
    Field f;
    ThicketView& v = *f.v;
    v.shade_rebuild();
    int base = v.shade_builds;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(v.shade_rebuild());
    f.g.objs[3].left = 0;
    EXPECT_TRUE(v.shade_rebuild());
    EXPECT_FALSE(v.shade_rebuild());
    f.g.plot = 1;
    f.g._make_plot();
    EXPECT_TRUE(v.shade_rebuild());
    EXPECT_FALSE(v.shade_rebuild());
    EXPECT_EQ(v.shade_builds, base + 2);
}
