// The map of the way: its art file read safely, a field without it that
// never opens a map and plays on, the scroll held inside the picture, the
// walk that ends on the new plot, what a touch does, the plates on the
// markers, Koschei's remark, the art the pipeline draws, and the gloom over
// the way ahead as a player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/tables/forest.h"
#include "field_fixture.h"
#include "hud_fx_fixture.h"
#include "platform/files.h"
#include "screens/map_view.h"
#include "screens/thicket_lines.h"

using namespace koren;
using field_test::Field;

namespace {

// A map of our own: 100 markers climbing a 1000-pixel picture, the final tree at the top.
MapArt test_map(bool oak = true) {
    MapArt m;
    m.file = "art/test/map.png";
    m.w = 240;
    m.h = 1000;
    for (int k = 0; k < 100; ++k) m.levels.push_back({120.0 + (k % 2 ? 30 : -30), 980.0 - 9.0 * k});
    if (oak) m.oak = WPt{118, 40};
    return m;
}

// A field whose map has our art.
struct Mapped : Field {
    MapView& m;
    explicit Mapped(bool oak = true) : Field(), m(*v->map) {
        m.data = test_map(oak);
        v->talk->chat_wait = 1e9;
    }
};

bool has_text(const std::string& s) {
    for (const char* k : KOSH_MAP)
        if (s == k) return true;
    return false;
}

}  // namespace

TEST(MapArtFile, ABrokenFileGivesNoMap) {
    struct Case {
        const char* what;
        std::string json;
        bool ok;
        size_t levels;
        bool oak;
    };
    const Case cases[] = {
        {"whole", R"({"file":"m.png","w":240,"h":900,"levels":[[1,2],[3,4]],"oak":[5,6]})", true, 2, true},
        {"no oak", R"({"file":"m.png","w":240,"h":900,"levels":[[1,2]]})", true, 1, false},
        {"a bad marker is left out", R"({"file":"m.png","w":240,"h":900,"levels":[[1,2],"x",[3],[4,5]]})", true, 2,
         false},
        {"not JSON", "{\"file\":", false, 0, false},
        {"no picture", R"({"w":240,"h":900,"levels":[[1,2]]})", false, 0, false},
        {"a size as text", R"({"file":"m.png","w":"240","h":900,"levels":[[1,2]]})", false, 0, false},
        {"a negative height", R"({"file":"m.png","w":240,"h":-9,"levels":[[1,2]]})", false, 0, false},
        {"no markers", R"({"file":"m.png","w":240,"h":900,"levels":[]})", false, 0, false},
        {"not an object", "[1,2,3]", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapArt m = MapArt::parse(c.json);
        EXPECT_EQ(m.ok(), c.ok);
        EXPECT_EQ(m.levels.size(), c.levels);
        EXPECT_EQ(m.oak.has_value(), c.oak);
    }
}

TEST(MapView, WithoutItsArtFileTheMapNeverOpensAndTheFieldPlaysOn) {
    Field f;
    ThicketView& v = *f.v;
    // The field tests run without the game's data folder; a missing file reads as no map.
    v.map->data = MapArt::load("art/map/none.json");
    ASSERT_FALSE(v.map->data.ok());
    f.tap(360, 100);  // the plot plate
    EXPECT_FALSE(v.map->shown());
    EXPECT_FALSE(v.map_shown);
    EXPECT_FALSE(v.map_opened) << "the plate's map icon keeps inviting";
    EXPECT_TRUE(v.can_reveal());
    // A record plot change asks for the walk: nothing shows and the change runs its course.
    int closed = 0;
    v.map->closed.connect([&] { ++closed; });
    f.g.plot = 1;
    f.g.clear_record = true;
    f.g.cleared.emit(5.0);
    for (int i = 0; i < 240; ++i) v.update(1.0 / 60);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(v.cleared_t, -1);
    EXPECT_FALSE(v.map_shown);
    // And taps still walk Ilya.
    f.tap_world({v.ilya.x + 40, v.ilya.y - 40});
    EXPECT_TRUE(v.tap_go);
}

TEST(MapView, ThePlayersMapCentresOnThePlotAndKeepsItsScrollInside) {
    struct Case {
        int plot;
        double scroll;  // where it opens
    };
    Mapped probe;
    const double view = probe.m.view_h(), top = MapView::SKY;
    const double most = MapView::SKY + 1000 - view;
    const Case cases[] = {
        {0, most},                                                        // the start: the picture's foot
        {57, top + 980 - 9.0 * 57 - 0.55 * view},                         // in the middle
        {99, std::max(0.0, top + 980 - 9.0 * 99 - 0.55 * view)},          // the top: the sky band shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        Mapped f;
        f.g.plot = c.plot;
        f.tap(360, 100);
        ASSERT_TRUE(f.m.shown());
        EXPECT_TRUE(f.v->map_shown);
        f.frame();
        EXPECT_NEAR(f.m.scroll, std::clamp(c.scroll, 0.0, most), 1e-9);
        EXPECT_EQ(f.m.position(), c.plot);
        // Drags and the wheel never leave the content.
        f.down(360, 700);
        f.move(360, 700 + 100000);
        EXPECT_DOUBLE_EQ(f.m.scroll, 0.0);
        f.move(360, 700 - 100000);
        EXPECT_DOUBLE_EQ(f.m.scroll, most);
        f.move(360, 700 - 100000 + 30);
        EXPECT_DOUBLE_EQ(f.m.scroll, most - 10) << "a finger's 30 pixels are 10 art pixels";
        f.up(360, 600);
        f.root.wheel(-1000.0f, {360, 600});
        EXPECT_DOUBLE_EQ(f.m.scroll, most);
        f.run(0.5);
        EXPECT_TRUE(f.m.shown()) << "the player's map stays until he leaves it";
    }
}

TEST(MapView, TheWalkEndsOnTheNewPlotAndClosesByItself) {
    Mapped f;
    f.g.plot = 31;
    int closed = 0;
    f.m.closed.connect([&] { ++closed; });
    f.m.open_walk(30);
    ASSERT_TRUE(f.m.shown());
    EXPECT_FALSE(f.m.chop->visible) << "no button on a glimpse";
    EXPECT_FALSE(f.m.opened) << "the walk is not the player's opening";
    EXPECT_NEAR(f.m.scroll, f.m.clamp_scroll(f.m.level(30).y - 0.55 * f.m.view_h()), 1e-9);
    f.v->intro_t = 5;
    struct Step {
        double at;      // seconds since it opened
        double where;   // Ilya's place in plots
        bool walking;
    };
    const Step steps[] = {{0.2, 30.0, false}, {0.9, 30.5, true}, {1.6, 31.0, false}, {2.5, 31.0, false}};
    double t = 0;
    for (const Step& s : steps) {
        while (t < s.at - 1e-9) {
            f.v->update(0.02);
            t += 0.02;
        }
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(f.m.position(), s.where, 0.02);
        EXPECT_EQ(f.m.walking(), s.walking);
    }
    const double want = f.m.clamp_scroll(f.m.level(31).y - 0.55 * f.m.view_h());
    EXPECT_NEAR(f.m.scroll, want, 0.5) << "the view has followed him to the new marker";
    f.run(0.2);
    EXPECT_FALSE(f.m.shown()) << "gone at SHOW_T";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.v->map_shown);
    EXPECT_LT(f.v->intro_t, 0.3) << "the field greets the new plot again";
}

TEST(MapView, WhatATouchDoes) {
    {
        // During a walk: any touch goes back to the field at once.
        Mapped f;
        f.g.plot = 11;
        f.m.open_walk(10);
        f.run(0.5);
        f.tap(360, 700);
        EXPECT_FALSE(f.m.shown());
        EXPECT_FALSE(f.v->tap_go) << "the touch was the map's";
    }
    {
        // On the player's map: touches only drag, «Рубить» closes it, the field gets none.
        Mapped f;
        f.tap(360, 100);
        ASSERT_TRUE(f.m.shown());
        EXPECT_TRUE(f.v->map_opened);
        f.frame();
        f.tap(360, 700);
        f.tap(100, 1000);
        EXPECT_TRUE(f.m.shown());
        EXPECT_FALSE(f.v->tap_go);
        EXPECT_EQ(f.v->stick_idx, -1);
        f.v->intro_t = 5;
        const ui::Rect b = f.m.chop->rect();
        EXPECT_EQ(b.w, MapView::BUTTON_W);
        EXPECT_EQ(b.y + b.h, 1280 - MapView::BUTTON_BOTTOM);
        f.tap(b.x + b.w / 2, b.y + b.h / 2);
        EXPECT_FALSE(f.m.shown());
        EXPECT_LT(f.v->intro_t, 0.1);
        EXPECT_TRUE(f.v->map_opened) << "the plate's icon stops bobbing for the run";
    }
}

TEST(MapView, PlatesMarkEveryTenthPlotTheGiantsAndTheCurrentOne) {
    Mapped f;
    f.g.plot = 42;
    for (int k = 0; k < 100; ++k) {
        const bool want = (k + 1) % 10 == 0 || f.g.trees[size_t(k)].giant || k == 42;
        EXPECT_EQ(f.m.plated(k), want) << k;
    }
    for (int k : {24, 59, 98, 99}) EXPECT_TRUE(f.g.trees[size_t(k)].giant) << k;
}

TEST(MapView, TheGloomLiesOverTheWayAhead) {
    Mapped f;
    f.g.plot = 20;
    f.m.open();
    EXPECT_DOUBLE_EQ(f.m.gloom_edge(), f.m.level(20).y - MapView::GLOOM_ABOVE);
    f.m.close();
    f.m.open_walk(20);
    f.m.t = MapView::WALK_AT + MapView::WALK_T / 2;
    EXPECT_DOUBLE_EQ(f.m.gloom_edge(), (f.m.level(20).y + f.m.level(21).y) / 2 - MapView::GLOOM_ABOVE);
}

TEST(MapView, KoscheiMocksFromHisTreeAndNotFromAMapWithoutIt) {
    {
        Mapped f;
        f.m.open();
        ASSERT_TRUE(f.m.remark);
        EXPECT_TRUE(has_text(f.m.remark->text)) << f.m.remark->text;
        EXPECT_DOUBLE_EQ(f.m.remark->t, -MapView::KOSH_AT);
        ASSERT_TRUE(f.m.kosh_anchor());
        for (int i = 0; i < 60 * 5; ++i) f.v->update(1.0 / 60);
        EXPECT_TRUE(f.m.remark) << "KOSH_T after it began, 0.6 s in";
        f.v->update(0.2);
        EXPECT_FALSE(f.m.remark) << "dropped at KOSH_T";
        EXPECT_TRUE(f.m.shown());
    }
    {
        Mapped f(false);
        f.m.open();
        EXPECT_TRUE(f.m.shown());
        EXPECT_FALSE(f.m.remark);
        EXPECT_FALSE(f.m.kosh_anchor());
    }
}

TEST(MapArtFile, ThePipelinesMapHoldsTheWholeWay) {
    hudfx_test::data_only();
    const MapArt m = MapArt::load();
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.file, "art/map/map.png");
    auto img = plat::load_image(m.file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, int(m.w));
    EXPECT_EQ(img->h, int(m.h));
    EXPECT_LE(img->h, 2048) << "one texture on any phone";
    ASSERT_EQ(m.levels.size(), size_t(TREES_N));
    // Up the picture from plot to plot, every step of the road alike (so a walk of one time looks natural).
    double lo = 1e9, hi = 0;
    for (size_t k = 0; k < m.levels.size(); ++k) {
        const WPt p = m.levels[k];
        EXPECT_TRUE(p.x >= 6 && p.x <= m.w - 6 && p.y >= 0 && p.y <= m.h) << k;
        if (k == 0) continue;
        const WPt q = m.levels[k - 1];
        EXPECT_LT(p.y, q.y) << "the way climbs at " << k;
        const double d = std::hypot(p.x - q.x, p.y - q.y);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // Evenly spaced along the road: only the bends bring two markers closer.
    EXPECT_GT(lo, 12) << "markers never crowd";
    EXPECT_LT(hi, 2 * lo);
    // The final tree stands at the top, over the last marker, its crown inside the picture.
    ASSERT_TRUE(m.oak);
    EXPECT_LT(m.oak->y, m.levels.back().y);
    EXPECT_LT(m.levels.back().y - m.oak->y, 60);
    EXPECT_GE(m.oak->x + MapView::OAK_CROWN0.x, 0);
    EXPECT_LE(m.oak->x + MapView::OAK_CROWN1.x, m.w);
    EXPECT_GE(m.oak->y + MapView::OAK_TOP.y, 0);
}

TEST(MapShots, TheWayAheadLiesInPurpleAndTheWayBehindInDaylight) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    hudfx_test::FreshGame fg;
    fg.g.plot = 45;
    ui::Root root;
    root.set_canvas(720, 1280);
    auto* m = root.make<MapView>(fg.g, ThicketArt::shared(), MapArt::load());
    ASSERT_TRUE(m->data.ok());
    m->open();
    root.frame(0);
    plat::Image img = hudfx_test::shot([&](plat::Renderer& r) { root.draw(r); }, 720, 1280);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("map_plot46"));
    // Mean colour of a band of rows, away from the title and the button.
    auto band = [&](double y0, double y1) {
        double r = 0, g = 0, b = 0, n = 0;
        for (int y = int(y0); y < int(y1); y += 3)
            for (int x = 0; x < 720; x += 3) {
                const uint32_t v = img.at(x, y);
                r += (v >> 24) & 255;
                g += (v >> 16) & 255;
                b += (v >> 8) & 255;
                ++n;
            }
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    const double edge = 3 * (m->gloom_edge() - m->scroll);
    ASSERT_GT(edge, 400);
    const auto ahead = band(edge - 300, edge - 200), behind = band(edge + 150, edge + 250);
    EXPECT_GT(ahead[2], ahead[1]) << "purple above the edge";
    EXPECT_GT(behind[1], behind[2]) << "green below it";
}
