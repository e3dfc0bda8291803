// The field's finer rules: which object a tap lands on, reach and the side
// behind a walking Ilya, the camera's limits and pace, the stick held through
// a plot change, the walk back, and the lights handed to the dusk overlay.
// A last test draws the far edge with the game's own art for a person to see.
#include <set>

#include "field_fixture.h"
#include "hud_fx_fixture.h"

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

// ---- the tapped object ---------------------------------------------------------------

struct TappedCase {
    const char* name;
    std::vector<WPt> feet;  // standing objects; the test art's pictures are 20 × 30, anchor (10, 28)
    const char* kind;       // "пень": a kind with no look, so only its foot can be tapped
    WPt at;
    int want;
};

class FieldTapped : public testing::TestWithParam<TappedCase> {};

TEST_P(FieldTapped, PictureFirstThenTheNearestFoot) {
    const TappedCase& c = GetParam();
    Field f;
    f.empty_plot();
    for (WPt w : c.feet) f.add_obj(f.fp(w), c.kind);
    EXPECT_EQ(f.v->tapped(c.at), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTapped,
    testing::Values(
        // Both pictures hold the point: the one standing lower (nearer the viewer) wins.
        TappedCase{"lowest_foot_wins", {{100, 200}, {104, 210}}, "дерево", {102, 195}, 1},
        TappedCase{"lowest_foot_wins_listed_last", {{104, 210}, {100, 200}}, "дерево", {102, 195}, 0},
        // The picture spans x 90..110; grown by 2 it takes 111.5 but not 112.5
        // (which is also just over 16 from the foot).
        TappedCase{"grown_by_two", {{100, 200}}, "дерево", {111.5, 190}, 0},
        TappedCase{"outside_grown_and_far_from_the_foot", {{100, 200}}, "дерево", {112.5, 190}, -1},
        // Without a picture: the nearest foot within 16.
        TappedCase{"foot_within_16", {{100, 200}}, "пень", {110, 210}, 0},
        TappedCase{"foot_beyond_16", {{100, 200}}, "пень", {112, 212}, -1},
        TappedCase{"nearest_foot", {{100, 200}, {120, 200}}, "пень", {112, 200}, 1}),
    [](const testing::TestParamInfo<TappedCase>& i) { return std::string(i.param.name); });

TEST(FieldTappedFelled, AFelledObjectIsNeverTapped) {
    Field f;
    f.empty_plot();
    f.add_obj(f.fp({100, 200}));
    f.g.objs[0].left = 0;
    EXPECT_EQ(f.v->tapped({100, 190}), -1);
    EXPECT_EQ(f.v->tapped({100, 200}), -1);
}

// ---- reach ---------------------------------------------------------------------------

TEST(FieldReach, EdgeWithinTwentyAndNotBehindWhileWalking) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    const WPt me = v.ilya;
    // Radius 0.05 × 240 = 12 art px: in reach up to 32 from the foot.
    struct {
        double dx;
        bool walking;
        bool want;
    } cases[] = {
        {32, false, true},  {33, false, false},
        {-10, false, true},  // standing, behind him counts
        {-10, true, false},  // walking right, 10 behind: more than half the radius
        {-6, true, true},    // exactly half the radius behind still counts
        {20, true, true},
    };
    for (auto& c : cases) {
        f.g.objs.clear();
        int j = f.add_obj(f.fp({me.x + c.dx, me.y}), "дерево", 1000, 0.05);
        ASSERT_EQ(v.radius(j), 12);
        v.face = 1;
        v.walking = c.walking;
        EXPECT_EQ(v.in_reach(j), c.want) << c.dx << (c.walking ? " walking" : " standing");
        EXPECT_EQ(v.reach_dist(j), std::fabs(c.dx) <= 32) << c.dx;
    }
}

// ---- the camera ----------------------------------------------------------------------

TEST(FieldCamera, FollowsAtSixtyTwoPercentWithinItsLimitsAtFiveTimesTheGapPerSecond) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    const double vh = v.view_h();
    // High up the field: the wanted value is the lowest the camera may go.
    v.ilya = {120, v.field().y + 6};
    v.cam = 0;
    v.update(0.1);
    EXPECT_NEAR(v.cam, 0.5 * v.cam_low(), 1e-9);
    // A frame longer than 0.25 s counts as 0.25 s: min(1, 5 × 0.25) closes the gap.
    v.update(0.3);
    EXPECT_NEAR(v.cam, v.cam_low(), 1e-9);
    // In the middle: Ilya 62 % of the view height below the top.
    v.ilya = {120, 200};
    v.update(0.25);
    EXPECT_NEAR(v.cam, 200 - vh * ThicketView::CAM_AT, 1e-9);
    // By the river the camera rests at 0, never above.
    v.ilya = v.start_pos();
    v.update(0.25);
    EXPECT_EQ(v.cam, 0);
}

// ---- the stick through a plot change -------------------------------------------------

TEST(FieldStickChange, TheHeldStickOutlastsAPlotChangeAndDrivesHimAfterIt) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    f.down(360, 1000);
    f.move(420, 1000);  // full strength to the right
    ASSERT_EQ(v.stick_idx, 0);
    // A plot cleared a second time: the change takes MOVE_T.
    f.g.plot = 4;
    f.g.clear_record = false;
    f.g.clear_giant = false;
    f.g.cleared.emit(1.0);
    EXPECT_EQ(v.stick_idx, 0);
    view_run(f, 0.5);
    EXPECT_GE(v.cleared_t, 0);
    view_run(f, 1.0);
    ASSERT_EQ(v.cleared_t, -1);
    EXPECT_EQ(v.stick_idx, 0);
    const double x0 = v.ilya.x;
    view_run(f, 0.3);
    EXPECT_GT(v.ilya.x, x0 + 10);
    // A lift after the drag is no tap.
    f.up(420, 1000);
    EXPECT_EQ(v.stick_idx, -1);
    EXPECT_FALSE(v.tap_go);
}

TEST(FieldWalkBack, HeCountsAsWalkingTowardTheStartUntilHeIsThere) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    v.ilya = {40, 200};
    v.face = -1;
    f.g.plot = 1;
    f.g.clear_record = true;
    f.g.cleared.emit(5.0);
    view_run(f, 0.1);
    // Not yet moving (the walk back starts 0.3 s in), yet already turned to the start.
    EXPECT_EQ(v.ilya, (WPt{40, 200}));
    EXPECT_TRUE(v.walking);
    EXPECT_EQ(v.face, 1);
    EXPECT_FALSE(f.g.hold);
    view_run(f, 1.6);  // 1.7 s: on his way, at the eased fraction, on whole pixels
    EXPECT_GT(v.ilya.x, 40);
    EXPECT_LT(v.ilya.x, v.start_pos().x);
    EXPECT_EQ(v.ilya.x, std::floor(v.ilya.x));
    EXPECT_TRUE(v.walking);
}

// ---- a pile still being filled ------------------------------------------------------

TEST(FieldPileGoal, HeWaitsAtAPileStillBeingFilledAndTakesItWhenThePiecesLand) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    const WPt me = v.ilya;
    const WPt at{me.x + 8, me.y};
    f.g.piles.push_back({9, f.fp(at), 30.0, 3});
    // A piece is on its way onto the pile (0.4 s): no one may take it meanwhile.
    f.g.log_out.emit(9, f.fp({at.x, at.y - 20}));
    ASSERT_GT(v.fx->pending(9), 0);
    v.tap_at({at.x, at.y - 2});
    ASSERT_EQ(v.pile_goal, 9);
    view_run(f, 0.25);  // he is there, standing, the pile untouched
    EXPECT_EQ(v.pile_goal, -1);
    EXPECT_LE(std::hypot(v.ilya.x - at.x, v.ilya.y - at.y), ThicketView::PICK_R);
    EXPECT_FALSE(v.walking);
    EXPECT_EQ(f.g.carry_n, 0);
    EXPECT_EQ(f.g.piles.size(), 1u);
    view_run(f, 0.3);  // the piece has landed: standing by it, he takes the pile
    EXPECT_EQ(f.g.carry_n, 3);
    EXPECT_TRUE(f.g.piles.empty());
}

// ---- lights --------------------------------------------------------------------------

TEST(FieldLights, IlyaAlwaysGoldAndBeautyTreesOutsideAChange) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    const WPt me = v.ilya;
    int gold = f.add_obj(f.fp({60, 300}));
    f.g.objs[size_t(gold)].gold = true;
    int held = f.add_obj(f.fp({180, 300}));
    f.g.objs[size_t(held)].beauty = "lyagushka";
    int freed = f.add_obj(f.fp({200, 250}));
    f.g.objs[size_t(freed)].beauty = "svanhild";
    f.g.beauties.insert("svanhild");
    f.add_obj(f.fp({100, 250}));  // an ordinary tree gives no light

    auto ls = v.lights();
    ASSERT_EQ(ls.size(), 3u);
    // Ilya's: at half his height, radius 58 art px in screen pixels.
    ui::V2 s = v.to_screen({me.x, me.y - v.head_up / 2});
    EXPECT_FLOAT_EQ(ls[0].x, s.x);
    EXPECT_FLOAT_EQ(ls[0].y, s.y);
    EXPECT_FLOAT_EQ(ls[0].radius, 58 * 3);
    EXPECT_FLOAT_EQ(ls[0].strength, 1.0f);
    // The gold tree: 45 % of its height (28 above the foot in the test art).
    s = v.to_screen({60, 300 - 0.45 * 28});
    EXPECT_FLOAT_EQ(ls[1].x, s.x);
    EXPECT_FLOAT_EQ(ls[1].y, s.y);
    EXPECT_FLOAT_EQ(ls[1].radius, 30 * 3);
    EXPECT_FLOAT_EQ(ls[1].strength, 0.85f);
    EXPECT_FLOAT_EQ(ls[1].g, 1.05f);
    // The tree that still holds a beauty; the freed one is dark.
    EXPECT_FLOAT_EQ(ls[2].x, v.to_screen({180, 0}).x);
    EXPECT_FLOAT_EQ(ls[2].b, 1.05f);
    // A felled gold tree no longer shines.
    f.g.objs[size_t(gold)].left = 0;
    EXPECT_EQ(v.lights().size(), 2u);
    // During a plot change only Ilya's light is left.
    v.cleared_t = 0.5;
    EXPECT_EQ(v.lights().size(), 1u);
}

// ---- the far edge, drawn -------------------------------------------------------------

namespace {

int colours_in(const plat::Image& img, int y0, int y1) {
    std::set<uint32_t> seen;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
        for (int x = 0; x < img.w; ++x) seen.insert(img.at(x, y));
    return int(seen.size());
}

}  // namespace

TEST(FieldShots, TheWallOfTreesShowsAboveTheFarEdge) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    hudfx_test::FreshGame fg;
    koren::Game& g = fg.g;
    ThicketView view(g);
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    view.update(0);
    // A bare plot, so that below the edge only ground shows.
    g.objs.clear();
    g.piles.clear();
    g.gifts.clear();
    view.update(0);
    view.cam = view.cam_low();
    const double edge = (view.field().y - view.cam) * 3;  // screen y of the far edge
    plat::Image img = hudfx_test::shot(
        [&](plat::Renderer& r) {
            r.push_transform(0, float(-std::round(3 * view.cam)), 3);
            view.draw_world(r);
            r.pop_transform();
        },
        720, 1280);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("field_wall"));
    // Three rows of trees, 15 art px apart, over the 45 art px above the edge;
    // the same height of bare ground further down shows only the ground tile.
    const int wall = colours_in(img, int(edge) - 135, int(edge));
    const int ground = colours_in(img, int(edge) + 300, int(edge) + 435);
    EXPECT_GT(wall, ground + 10) << wall << " colours on the wall, " << ground << " on bare ground";
}

TEST(FieldShots, TheStickAndTheLightButtonAsAPlayerSeesThem) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    hudfx_test::FreshGame fg;
    koren::Game& g = fg.g;
    ThicketView view(g);
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    for (int i = 0; i < 75; ++i) view.update(1.0 / 30);  // the intro is over
    auto draw = [&](plat::Renderer& r) {
        ui::bind_renderer(&r);
        ui::Canvas c{r};
        view.draw_tree(c);
    };
    plat::Image bare = hudfx_test::shot(draw, 720, 1280);
    ASSERT_TRUE(bare.valid());
    // A finger holds the stick, pushed up and to the right; the light is switched on.
    view.stick_idx = 0;
    view.stick_base = {360, 960};
    view.stick_at = {400, 930};
    view.toggle_light();
    ASSERT_TRUE(g.bright);
    view.update(1.0 / 30);
    plat::Image img = hudfx_test::shot(draw, 720, 1280);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("field_stick_light"));
    // The stick's ring is drawn round the base, the knob toward the finger.
    int ring = 0;
    for (int a = 0; a < 36; ++a) {
        int x = int(360 + 64.5 * std::cos(a * M_PI / 18)), y = int(960 + 64.5 * std::sin(a * M_PI / 18));
        ring += img.at(x, y) != bare.at(x, y);
    }
    EXPECT_GT(ring, 24);
    EXPECT_NE(img.at(393, 936), bare.at(393, 936));
    // The button now wears the lit frame.
    EXPECT_EQ(view.light_btn->looks[ui::Button::NORMAL].path, "art/ui/frame_tab_on.png");
}

TEST(FieldShots, ADamagedTreeShowsItsBarOverItsPicture) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    hudfx_test::FreshGame fg;
    koren::Game& g = fg.g;
    ThicketView view(g);
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    for (int i = 0; i < 75; ++i) view.update(1.0 / 30);
    // The standing object nearest the middle of the screen, well inside the picture.
    int j = -1;
    double best = 1e9;
    for (int k = 0; k < int(g.objs.size()); ++k) {
        auto sr = view.sprite_rect(k);
        if (!sr || !g.alive(k)) continue;
        double d = std::hypot(view.foot(k).x - 120, view.foot(k).y - 250);
        if (d < best) best = d, j = k;
    }
    ASSERT_GE(j, 0);
    auto draw = [&](plat::Renderer& r) {
        ui::bind_renderer(&r);
        ui::Canvas c{r};
        view.draw_tree(c);
    };
    plat::Image whole = hudfx_test::shot(draw, 720, 1280);
    g.objs[size_t(j)].left = g.objs[size_t(j)].hp * 0.4;
    plat::Image hurt = hudfx_test::shot(draw, 720, 1280);
    ASSERT_TRUE(hurt.valid());
    hurt.save_png(hudfx_test::shot_path("field_bar"));
    // The bar sits 3 art px above the picture's top, centred on the foot.
    auto sr = *view.sprite_rect(j);
    ui::V2 s = view.to_screen({view.foot(j).x, std::floor(sr.y) - 3});
    int changed = 0;
    for (int dx = -15; dx <= 15; ++dx)
        for (int dy = -3; dy <= 6; ++dy)
            changed += hurt.at(int(s.x) + dx, int(s.y) + dy) != whole.at(int(s.x) + dx, int(s.y) + dy);
    EXPECT_GT(changed, 60);
}
