// The town picture's rules on a town of known rectangles: how many pictures
// a level shows, where the carpenters work, what the camera frames, how far
// it zooms, and which houses light their windows at dusk.
#include "village_fixture.h"

using koren::VillageView;
using village_test::Kiev;

namespace {

// The framed box, widened by the margins, as the camera sees it.
struct Widened { double x0, y0, x1, y1; };
Widened widened(const VillageView::Box& b) {
    return {b.x0 - VillageView::MARGIN, b.y0 - VillageView::MARGIN, b.x1 + VillageView::MARGIN,
            b.y1 + VillageView::MARGIN + 50};
}

}  // namespace

TEST(KievTown, PicturesShownByLevel) {
    struct Case { int n, l, shown; };
    const Case cases[] = {
        {3, 0, 0}, {3, 1, 1}, {3, 2, 2}, {3, 3, 3}, {3, 7, 3},   // one picture a level, up to all
        {10, 10, 10},                                            // as many as levels
        {12, 2, 2}, {12, 3, 3}, {12, 6, 7}, {12, 10, 12},        // the extra two between 3 and 10
        {18, 2, 2}, {18, 4, 6}, {18, 10, 18},
        {0, 5, 0}, {4, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VillageView::shown_count(c.n, c.l), c.shown) << c.n << " at " << c.l;
}

TEST(KievTown, FramesTheMiddleFifthWhenNothingStands) {
    koren::RealmArt art = village_test::test_realm();
    Kiev k(&art);
    k.g.lvl["Изба"] = 0;
    EXPECT_TRUE(k.v->shown().empty());
    VillageView::Box b = k.v->frame_box();
    EXPECT_DOUBLE_EQ(b.x0, 432);
    EXPECT_DOUBLE_EQ(b.y0, 432);
    EXPECT_DOUBLE_EQ(b.x1, 648);
    EXPECT_DOUBLE_EQ(b.y1, 648);
}

TEST(KievTown, FramesBuiltHousesAndBuildingSites) {
    koren::RealmArt art = village_test::test_realm();
    Kiev k(&art);
    // A new game: the first two huts.
    VillageView::Box b = k.v->frame_box();
    EXPECT_DOUBLE_EQ(b.x0, 300);
    EXPECT_DOUBLE_EQ(b.x1, 480);
    EXPECT_DOUBLE_EQ(b.y0, 600);
    EXPECT_DOUBLE_EQ(b.y1, 660);
    // The first field under construction joins them: its spot is framed too.
    k.g.logs = 1000;
    ASSERT_TRUE(k.g.start_build("Пашня"));
    ASSERT_EQ(k.v->spots("Пашня"), std::vector<int>{3});
    b = k.v->frame_box();
    EXPECT_DOUBLE_EQ(b.x0, 90);
    EXPECT_DOUBLE_EQ(b.y0, 300);
    EXPECT_DOUBLE_EQ(b.x1, 480);
    EXPECT_DOUBLE_EQ(b.y1, 660);
    // The camera rests where the whole widened box is in view, the site included.
    VillageView::View to = k.v->camera_target();
    const Widened w = widened(b);
    const double sw = 720 / to.zoom, sh = VillageView::PIC_H / to.zoom;
    EXPECT_LE(to.cam.x, w.x0 + 1e-6);
    EXPECT_LE(to.cam.y, 300 - 30 + 1e-6);
    EXPECT_GE(to.cam.x + sw, w.x1 - 1e-6);
    EXPECT_GE(to.cam.y + sh, 660 + 40 - 1e-6);
    // A building whose next level adds no picture works on its last one.
    k.levels({{"Изба", 3}});
    EXPECT_EQ(k.v->spots("Изба"), std::vector<int>{2});
    k.levels({{"Изба", 0}});
    EXPECT_EQ(k.v->spots("Изба"), std::vector<int>{0});
    EXPECT_TRUE(k.v->spots("Амбар").empty()) << "a building without pictures has no site";
}

TEST(KievTown, ZoomStaysWithinItsLimits) {
    koren::RealmArt art = village_test::test_realm();
    Kiev k(&art);
    const double lo = 720.0 / 1080.0;
    EXPECT_DOUBLE_EQ(k.v->min_zoom(), lo);
    struct Case { const char* what; std::vector<std::pair<std::string, int>> lv; double zoom; };
    const Case cases[] = {
        {"one hut", {{"Изба", 1}}, 1.0},                       // close in, never past one town pixel a pixel
        {"three huts", {{"Изба", 3}}, 1.0},
        {"the huts and both fields", {{"Изба", 3}, {"Пашня", 2}}, lo},  // wide: down to the whole town's width
        {"everything", {{"Изба", 3}, {"Пашня", 2}, {"Терем", 10}, {"Кремль", 1}}, lo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        k.g.lvl.clear();
        k.levels(c.lv);
        VillageView::View to = k.v->camera_target();
        EXPECT_NEAR(to.zoom, c.zoom, 1e-9);
        EXPECT_LE(to.zoom, VillageView::ZOOM_MAX);
        EXPECT_GE(to.zoom, lo - 1e-12);
        // The view never leaves the town.
        EXPECT_GE(to.cam.x, 0);
        EXPECT_GE(to.cam.y, 0);
        EXPECT_LE(to.cam.x + 720 / to.zoom, 1080 + 1e-3);
        EXPECT_LE(to.cam.y + VillageView::PIC_H / to.zoom, 1080 + 1e-3);
        // At rest an art pixel is a whole number of screen pixels.
        const double s = to.zoom * 3;
        EXPECT_NEAR(s, std::round(s), 1e-9);
    }
}

TEST(KievTown, CameraTakesItsFirstPlaceAtOnceThenGlides) {
    koren::RealmArt art = village_test::test_realm();
    Kiev k(&art);
    VillageView::View first = k.v->camera_target();
    EXPECT_FLOAT_EQ(k.v->cam.x, first.cam.x);
    EXPECT_FLOAT_EQ(k.v->cam.y, first.cam.y);
    EXPECT_DOUBLE_EQ(k.v->zoom, first.zoom);
    EXPECT_TRUE(k.v->crisp());
    // The fields come: the camera eases out toward the wider view.
    k.levels({{"Пашня", 2}});
    VillageView::View to = k.v->camera_target();
    ASSERT_LT(to.zoom, first.zoom);
    k.frame(0.1);
    EXPECT_LT(k.v->zoom, first.zoom);
    EXPECT_GT(k.v->zoom, to.zoom);
    EXPECT_FALSE(k.v->crisp()) << "smoothed while it glides";
    k.run(6.0);
    EXPECT_NEAR(k.v->zoom, to.zoom, 1e-3);
    EXPECT_TRUE(k.v->crisp());
    EXPECT_NEAR(k.v->draw_zoom(), to.zoom, 1e-12);
}

TEST(KievTown, WindowsLightTheHousesThatStand) {
    koren::RealmArt art = village_test::test_realm();
    Kiev k(&art);
    // Two huts with windows; the fields have none.
    k.levels({{"Изба", 2}, {"Пашня", 2}});
    auto ls = k.v->lights();
    ASSERT_EQ(ls.size(), 2u);
    const double z = k.v->draw_zoom();
    for (size_t i = 0; i < ls.size(); ++i) {
        const auto& o = art.objs[i];
        ui::V2 at = k.v->to_screen({float(o.x + o.w / 2), float(o.y + o.h / 2)});
        EXPECT_FLOAT_EQ(ls[i].x, at.x);
        EXPECT_FLOAT_EQ(ls[i].y, at.y);
        EXPECT_FLOAT_EQ(ls[i].radius, float(30 * z));
        EXPECT_GE(ls[i].strength, 0.85f * 0.8f);
        EXPECT_LE(ls[i].strength, 0.85f + 1e-6f);
        EXPECT_FLOAT_EQ(ls[i].r, VillageView::WINDOW_GLOW.r);
        EXPECT_FLOAT_EQ(ls[i].b, VillageView::WINDOW_GLOW.b);
    }
    // The whole terem stands: off the picture it gives no light yet; once
    // the camera has framed it, its 12 pictures light theirs.
    k.levels({{"Терем", 10}});
    EXPECT_EQ(k.v->lights().size(), 2u);
    k.run(6.0);
    EXPECT_EQ(k.v->lights().size(), 14u);
    // In daylight (the final tree felled) the dusk goes.
    k.g.best_tree = int(k.g.trees.size());
    k.run(3.0);
    EXPECT_FALSE(k.v->dusk->visible);
}
