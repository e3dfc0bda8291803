// The dusk overlay: how its darkness fades, which lights reach the shader,
// and what the shader does to a picture.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game.h"
#include "screens/dusk.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using koren::Dusk;
using namespace ui_test;

namespace {
plat::Color model_rule(double k) {
    return {float(1 + (0.42 - 1) * k), float(1 + (0.46 - 1) * k), float(1 + (0.7 - 1) * k), float(0.3 * k)};
}

std::vector<Dusk::Light> many(int n) {
    std::vector<Dusk::Light> v;
    for (int i = 0; i < n; ++i) v.push_back({float(i), float(2 * i), 30, 0.5f, 1.2f, 0.9f, 0.6f});
    return v;
}
}  // namespace

TEST(UiDusk, StartsHiddenTakesTheFirstValueAtOnceThenFades) {
    Dusk d(3, model_rule);
    EXPECT_FALSE(d.visible);
    EXPECT_EQ(d.k, -1);
    EXPECT_EQ(d.filter, ui::Filter::ignore);
    d.shine(0.75, {}, 0.016);
    EXPECT_DOUBLE_EQ(d.k, 0.75);  // no fade on the very first frame
    EXPECT_TRUE(d.visible);
    d.shine(0, {}, 0.5);
    EXPECT_NEAR(d.k, 0.75 - Dusk::FADE * 0.5, 1e-12);
    // Daylight or "Светло": down at 0.4 per second, hidden under 0.01.
    double t = 0.5;
    while (d.visible && t < 10) {
        d.shine(0, {}, 0.05);
        t += 0.05;
    }
    EXPECT_FALSE(d.visible);
    EXPECT_NEAR(t, (0.75 - 0.01) / Dusk::FADE, 0.06);
    EXPECT_EQ(d.count(), 0);
}

TEST(UiDusk, ComesBackToThreeQuartersInUnderTwoSeconds) {
    Dusk d(3, model_rule);
    d.shine(0, {}, 0.016);
    EXPECT_FALSE(d.visible);
    double t = 0;
    while (d.k < 0.75 && t < 10) {
        d.shine(0.75, {}, 1.0 / 60);
        t += 1.0 / 60;
    }
    EXPECT_NEAR(t, 0.75 / Dusk::FADE, 1.0 / 60 + 1e-9);
    EXPECT_LT(t, 1.9);
    EXPECT_DOUBLE_EQ(d.k, 0.75);  // never overshoots
}

TEST(UiDusk, BadInputsStayInRange) {
    Dusk d(3, model_rule);
    d.shine(std::nan(""), {}, 0.016);
    EXPECT_EQ(d.k, 0);
    d.shine(5, {}, -1);  // time never runs backwards
    EXPECT_EQ(d.k, 0);
    d.shine(5, {}, 100);
    EXPECT_EQ(d.k, 1);
    Dusk none(3, nullptr);  // no tint given: visible, but nothing to darken with
    none.shine(1, many(1), 0);
    EXPECT_EQ(none.night().a, 0);
}

TEST(UiDusk, PassesAtMostMaxLightsAndZeroesTheRest) {
    Dusk d(3, model_rule);
    d.shine(1, many(60), 0.016);
    EXPECT_EQ(d.count(), Dusk::MAX_LIGHTS);
    EXPECT_EQ(d.lights()[47 * 4 + 0], 47);  // the 48th light is the last one passed
    EXPECT_EQ(d.lights()[47 * 4 + 1], 94);
    EXPECT_EQ(d.colors()[47 * 4 + 3], 1);
    d.shine(1, many(5), 0.016);
    EXPECT_EQ(d.count(), 5);
    EXPECT_FLOAT_EQ(d.lights()[4 * 4 + 2], 30);
    EXPECT_FLOAT_EQ(d.colors()[4 * 4 + 0], 1.2f);  // above 1: brightens
    for (int i = 5 * 4; i < Dusk::MAX_LIGHTS * 4; ++i) {
        ASSERT_EQ(d.lights()[size_t(i)], 0) << i;
        ASSERT_EQ(d.colors()[size_t(i)], 0) << i;
    }
}

TEST(UiDusk, UsesTheModelsTint) {
    koren::Game g;
    Dusk d(3, [&g](double k) {
        koren::Color c = g.dusk_tint(k);
        return plat::Color{float(c.r), float(c.g), float(c.b), float(c.a)};
    });
    d.shine(1, {}, 0.016);
    EXPECT_NEAR(d.night().r, 0.42, 1e-6);
    EXPECT_NEAR(d.night().g, 0.46, 1e-6);
    EXPECT_NEAR(d.night().b, 0.70, 1e-6);
    EXPECT_NEAR(d.night().a, 0.30, 1e-6);
    d.shine(0.5, {}, 100);
    EXPECT_NEAR(d.night().r, 0.71, 1e-6);
    EXPECT_NEAR(d.night().a, 0.15, 1e-6);
}

class UiDuskDraw : public UiKit {
protected:
    void SetUp() override {
        UiKit::SetUp();
        gl();
    }
};

TEST_F(UiDuskDraw, DarkensInBlocksAndLightsPools) {
    ui::Root root;
    auto* pic = root.make<ui::Fill>(plat::Color{1, 1, 1, 1});
    pic->place(0, 0, 90, 90);
    auto* d = pic->make<Dusk>(3, model_rule);
    d->shine(1, {{45, 45, 30, 1, 1, 1, 1}}, 0.016);
    plat::Image img = shot_tree(root, 90, 90);
    // Far from the light: white pulled well down toward the blue night.
    RGBA corner = px(img, 2, 2);
    EXPECT_LT(corner[0], 140);
    EXPECT_LT(corner[1], 150);
    EXPECT_GT(corner[2], corner[0] + 30);  // bluer than it is red
    // At the light: the picture as it is.
    EXPECT_TRUE(near(img, 45, 45, {255, 255, 255, 255}, 3));
    // Every 3 × 3 block is one colour; neighbouring blocks on the slope differ.
    for (int by = 0; by < 30; ++by)
        for (int bx = 0; bx < 30; ++bx) {
            RGBA c = px(img, bx * 3, by * 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) ASSERT_EQ(px(img, bx * 3 + x, by * 3 + y), c) << bx << "," << by;
        }
    EXPECT_NE(px(img, 66, 45), px(img, 45, 45));
    EXPECT_LT(px(img, 66, 45)[0], 255);
    EXPECT_GT(px(img, 66, 45)[0], corner[0]);
}

TEST_F(UiDuskDraw, LightsAreCountedFromTheOverlaysCorner) {
    // An overlay that does not start at the canvas corner (Kiev's picture
    // sits under the top bar): a light at (15, 15) lights (15, 15) of the
    // overlay, and its blocks start at the overlay's edge.
    ui::Root root;
    auto* pic = root.make<ui::Fill>(plat::Color{1, 1, 1, 1});
    pic->place(30, 60, 60, 60);
    auto* d = pic->make<Dusk>(3, model_rule);
    d->shine(1, {{15, 15, 12, 1, 1, 1, 1}}, 0.016);
    plat::Image img = shot_tree(root, 90, 120);
    EXPECT_TRUE(near(img, 45, 75, {255, 255, 255, 255}, 3));  // the light's centre
    EXPECT_TRUE(near(img, 15, 15, {0, 0, 0, 255}, 0));  // outside the overlay: untouched
    EXPECT_LT(px(img, 80, 110)[0], 140);  // the overlay's far corner is dark
    for (int y = 60; y < 120; y += 3)
        for (int x = 30; x < 90; x += 3) {
            RGBA c = px(img, x, y);
            ASSERT_EQ(px(img, x + 2, y + 2), c) << x << "," << y;
        }
}

TEST_F(UiDuskDraw, FadesWithItsParentsOpacity) {
    ui::Root root;
    auto* pic = root.make<ui::Fill>(plat::Color{1, 1, 1, 1});
    pic->place(0, 0, 30, 30);
    auto* holder = pic->make<ui::Element>();
    holder->fill();
    auto* d = holder->make<Dusk>(3, model_rule);
    d->shine(1, {}, 0.016);
    RGBA full = px(shot_tree(root, 30, 30), 15, 15);
    holder->modulate = {1, 1, 1, 0.5f};
    RGBA half = px(shot_tree(root, 30, 30), 15, 15);
    EXPECT_LT(full[0], 140);
    // Half the overlay: half way between the picture and the full darkness.
    EXPECT_NEAR(half[0], (255 + full[0]) / 2, 6);
    EXPECT_NEAR(half[2], (255 + full[2]) / 2, 6);
}

TEST_F(UiDuskDraw, WarmLightTintsWhatItLights) {
    ui::Root root;
    auto* pic = root.make<ui::Fill>(plat::Color{0.8f, 0.8f, 0.8f, 1});
    pic->place(0, 0, 60, 60);
    auto* d = pic->make<Dusk>(3, model_rule);
    d->shine(1, {{30, 30, 30, 1, 1.3f, 0.8f, 0.5f}}, 0.016);
    plat::Image img = shot_tree(root, 60, 60);
    RGBA mid = px(img, 30, 30);
    EXPECT_GT(mid[0], 204);           // brighter than the picture in red: above 1 brightens
    EXPECT_LT(mid[2], mid[0] - 60);   // and warm
}

TEST_F(UiDuskDraw, WithoutItsShaderStillDarkens) {
    ui::Root root;
    auto* pic = root.make<ui::Fill>(plat::Color{1, 1, 1, 1});
    pic->place(0, 0, 30, 30);
    auto* d = pic->make<Dusk>(3, model_rule);
    d->shader_path = "shaders/no_such.frag";
    d->shine(1, {{15, 15, 30, 1, 1, 1, 1}}, 0.016);
    plat::Image img = shot_tree(root, 30, 30);
    EXPECT_TRUE(near(img, 15, 15, {107, 117, 179, 255}, 3));  // white × night
}

TEST_F(UiDuskDraw, OnlyTheTilesALightReachesPayForIt) {
    // 480 × 480 in blocks of 3: tiles of 48 pixels, 10 × 10 of them. Lights
    // in the top-left corner reach three tiles; the rest is shaded without
    // looking at any light, and looks exactly as with no light at all.
    struct Case {
        int lights;
        float x, y, radius;
        int work;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 24, 24, 30, 3},      // reaches (0,0), (1,0), (0,1); not (1,1): 33.9 away
        {48, 24, 24, 30, 3 * 48},
        {1, 240, 240, 20, 4},    // on the corner of four tiles
        {1, -100, -100, 30, 0},  // off the picture
    };
    plat::Image dark;
    for (const Case& c : cases) {
        ui::Root root;
        auto* pic = root.make<ui::Fill>(plat::Color{1, 1, 1, 1});
        pic->place(0, 0, 480, 480);
        auto* d = pic->make<Dusk>(3, model_rule);
        std::vector<Dusk::Light> ls(size_t(c.lights), Dusk::Light{c.x, c.y, c.radius, 1, 1, 1, 1});
        d->shine(1, ls, 0.016);
        plat::Image img = shot_tree(root, 480, 480);
        EXPECT_EQ(d->tiles_painted(), 100) << c.lights;
        EXPECT_EQ(d->light_work(), c.work) << c.lights << " at " << c.x;
        if (c.lights == 0) {
            dark = img;
            continue;
        }
        for (int y = 100; y < 480; y += 7)
            for (int x = 100; x < 480; x += 7)
                if (std::hypot(x - c.x, y - c.y) > c.radius + 6) ASSERT_EQ(px(img, x, y), px(dark, x, y)) << x << "," << y;
        if (c.x > 0) EXPECT_GT(px(img, int(c.x), int(c.y))[0], px(dark, int(c.x), int(c.y))[0] + 60);
    }
}
