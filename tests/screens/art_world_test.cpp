// The world drawn at art resolution: where its target lies for a camera,
// that a picture drawn through it lands exactly where the full-size drawing
// put it (a slow camera glides screen pixel by screen pixel), and that the
// field looks the same either way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "hud_fx_fixture.h"
#include "screens/art_world.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"

using koren::ArtWorld;
using koren::ArtWorldGeom;
using koren::art_world_geom;

TEST(ArtWorldGeom, TargetSizeAndCameraSplit) {
    struct Case {
        plat::Rect view;
        double cam_x, cam_y;
        int tex_w, tex_h, whole_y, rem_y;
    };
    const Case cases[] = {
        // view                   cam_x  cam_y    tex_w tex_h whole rem
        {{0, 0, 720, 1280},       0,     0,       242,  429,   0,   0},   // 240 × 427 and a margin
        {{0, 0, 720, 1280},       0,     0.34,    242,  429,   0,   1},   // round(1.02) = 1 screen px
        {{0, 0, 720, 1280},       0,     0.67,    242,  429,   0,   2},
        {{0, 0, 720, 1280},       0,     1.0,     242,  429,   1,   0},
        {{0, 0, 720, 1280},       0,    -0.34,    242,  429,  -1,   2},   // above the origin: −1 texel + 2 px
        {{0, 0, 720, 1280},       0,   -40.5,     242,  429, -41,   1},   // round(−121.5) = −122
        {{0, 0, 720, 1560},       0,     0,       242,  522,   0,   0},   // a taller phone: the canvas's real size
        {{0, 100, 700, 500},      0,     2.5,     236,  169,   2,   2},   // not a multiple of 3
    };
    for (const Case& c : cases) {
        ArtWorldGeom g = art_world_geom(c.view, c.cam_x, c.cam_y);
        EXPECT_EQ(g.tex_w, c.tex_w) << c.cam_y;
        EXPECT_EQ(g.tex_h, c.tex_h) << c.cam_y;
        EXPECT_EQ(g.whole_y, c.whole_y) << c.cam_y;
        EXPECT_EQ(g.rem_y, c.rem_y) << c.cam_y;
        EXPECT_GE(g.rem_y, 0);
        EXPECT_LT(g.rem_y, 3);
        // Whatever the camera, a world point lands where full-size drawing puts it…
        for (double wy : {-50.0, 0.0, 17.0, 300.0})
            for (double wx : {0.0, 5.0, 239.0}) {
                plat::Vec2 t = g.texel(wx, wy);
                plat::Vec2 s = g.screen_of_texel(t.x, t.y);
                EXPECT_FLOAT_EQ(s.x, float(c.view.x + 3 * wx - std::round(3 * c.cam_x)));
                EXPECT_FLOAT_EQ(s.y, float(c.view.y + 3 * wy - std::round(3 * c.cam_y)));
            }
        // …and the scaled-up target covers the whole view.
        EXPECT_LE(g.dst.x, c.view.x);
        EXPECT_LE(g.dst.y, c.view.y);
        EXPECT_GE(g.dst.x + g.dst.w, c.view.x + c.view.w);
        EXPECT_GE(g.dst.y + g.dst.h, c.view.y + c.view.h);
        // View screen pixels (what lights are given in) and texels agree.
        plat::Vec2 a = g.texel_of_view(30, 60);
        plat::Vec2 back = g.screen_of_texel(a.x, a.y);
        EXPECT_FLOAT_EQ(back.x, c.view.x + 30);
        EXPECT_FLOAT_EQ(back.y, c.view.y + 60);
    }
}

TEST(ArtWorldGeom, NothingToDrawIsEmpty) {
    EXPECT_TRUE(art_world_geom({0, 0, 2, 100}, 0, 0).empty());
    EXPECT_TRUE(art_world_geom({0, 0, 100, 0}, 0, 0).empty());
    EXPECT_TRUE(art_world_geom({0, 0, 720, 1280}, 0, std::nan("")).empty());
    EXPECT_TRUE(art_world_geom({0, 0, 720, 1280}, INFINITY, 0).empty());
    EXPECT_FALSE(art_world_geom({0, 0, 3, 3}, 0, 0).empty());
}

namespace {

// A little world on the art grid: a checker of art pixels and two bars.
void little_world(plat::Renderer& r) {
    for (int y = -20; y < 160; ++y)
        for (int x = 0; x < 80; x += 1)
            if ((x + y) % 7 == 0) r.rect({float(x), float(y), 1, 1}, plat::Color::hex(0xe0c060));
    r.rect({10, 30, 40, 2}, plat::Color::hex(0x4080ff));
    r.rect({3, 90, 1, 30}, plat::Color::hex(0xff4040, 0.5f));
}

}  // namespace

TEST(ArtWorldDraw, LandsOnTheSamePixelsAsFullSizeForAnyCamera) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    const plat::Rect view{6, 9, 240, 300};
    ArtWorld world;
    for (double cam : {0.0, 0.34, 0.67, 1.0, -0.34, -12.5, 7.2}) {
        plat::Image full = hudfx_test::shot(
            [&](plat::Renderer& r) {
                r.push_clip(view);
                r.push_transform(view.x, float(view.y - std::round(3 * cam)), 3);
                r.rect({-2, -40, 90, 250}, plat::Color::hex(0x203020));
                little_world(r);
                r.pop_transform();
                r.pop_clip();
            },
            260, 320);
        plat::Image art = hudfx_test::shot(
            [&](plat::Renderer& r) {
                ASSERT_TRUE(world.begin(r, view, 0, cam));
                r.rect({-2, -40, 90, 250}, plat::Color::hex(0x203020));
                little_world(r);
                world.end(r);
            },
            260, 320);
        ASSERT_TRUE(full.valid() && art.valid());
        int differ = 0;
        for (int y = 0; y < full.h; ++y)
            for (int x = 0; x < full.w; ++x) differ += full.at(x, y) != art.at(x, y);
        EXPECT_EQ(differ, 0) << "camera " << cam;
    }
}

TEST(ArtWorldDraw, TheFieldInDuskLooksTheSameAtArtResolution) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    hudfx_test::FreshGame fg;
    koren::Game& g = fg.g;
    g.plot = g.n = 31;  // a zone-1 plot: deep dusk, lights
    g._make_plot();
    ui::Root root;
    root.set_canvas(720, 1280);
    auto* view = root.make<koren::ThicketView>(g);
    for (int i = 0; i < 30; ++i) {
        root.frame(1.0 / 30);
        view->update(1.0 / 30);
    }
    ASSERT_TRUE(view->dusk && view->dusk->visible);
    view->cam = -37.4;  // off its rest, between art pixels: the target's margin and offset at work
    view->update(0);
    auto draw = [&](bool art) {
        return hudfx_test::shot(
            [&](plat::Renderer& r) {
                view->art_world = art;
                root.draw(r);
            },
            720, 1280);
    };
    plat::Image full = draw(false), art = draw(true);
    ASSERT_TRUE(full.valid() && art.valid());
    art.save_png(hudfx_test::shot_path("field_art_resolution"));
    full.save_png(hudfx_test::shot_path("field_full_resolution"));
    // The same picture but for what now snaps to art pixels (figures between
    // pixels, the shade's rim) and the pools' blocks, which follow the art's
    // grid instead of the screen's: a few pixels, each only a little off.
    int far_off = 0;
    for (int y = 0; y < full.h; ++y)
        for (int x = 0; x < full.w; ++x) {
            uint32_t a = full.at(x, y), b = art.at(x, y);
            for (int sh = 8; sh < 32; sh += 8)
                if (std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)) > 40) {
                    ++far_off;
                    break;
                }
        }
    EXPECT_LT(far_off, full.w * full.h / 50) << far_off << " pixels far off";
    // The dusk was applied in the target: the picture is dark away from Ilya.
    uint32_t corner = art.at(20, 400);
    EXPECT_LT(int(corner >> 24), 120);
}
