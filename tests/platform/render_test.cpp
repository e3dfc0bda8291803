// The renderer, checked by drawing into small targets on a real GLES context
// and reading the pixels back.
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform_fixture.h"

using namespace plat;
using namespace koren_test;

namespace {

// Bytes as they are read back, 0 to 255, in contrast to the float Color values used for drawing.
constexpr RGBA BLK{0, 0, 0, 255};
constexpr RGBA RED{255, 0, 0, 255};
constexpr RGBA GRN{0, 255, 0, 255};
constexpr RGBA BLU{0, 0, 255, 255};
constexpr RGBA WHT{255, 255, 255, 255};

class PlatRender : public PlatformTest {
protected:
    // Draws into a fresh w×h target cleared to `bg` and returns its pixels.
    Image shot(const std::function<void(Renderer&)>& draw, int w = 64, int h = 64, Color bg = BLACK) {
        // The target lives only in this call and the renderer is given a pointer to it, so it is
        // unset again before the return. The pixels must be read before that, since read_pixels()
        // takes them from the current target. No begin_frame() is needed to draw into a target.
        RenderTarget t = r().make_target(w, h);
        EXPECT_TRUE(t.valid());
        r().set_target(&t);
        r().clear(bg);
        draw(r());
        Image img = r().read_pixels();
        r().set_target(nullptr);
        EXPECT_EQ(img.w, w);
        EXPECT_EQ(img.h, h);
        return img;
    }

    // 4×4: red, green / blue, white quadrants.
    Texture quads() {
        // Four different colours, one in each corner, so that a flip in either direction or a
        // wrong source rectangle shows up in the pixels.
        Image q = solid(4, 4, RED);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) put(q, x, y, y < 2 ? (x < 2 ? RED : GRN) : (x < 2 ? BLU : WHT));
        return r().make_texture(q);
    }
};

// Rectangles cover their first pixel and stop short of their end: 20 + 20 reaches 39 but not 40.
// Half blue over red gives 255 × 0.5 = 127.5 in both channels, which rounds to 128.
TEST_F(PlatRender, FilledRectsBlendOverEachOther) {
    Image img = shot([](Renderer& g) {
        g.rect({10, 10, 20, 20}, Color{1, 0, 0, 1});
        g.rect({20, 20, 20, 20}, Color{0, 0, 1, 0.5f});
    });
    EXPECT_TRUE(near(img, 5, 5, BLK));
    EXPECT_TRUE(near(img, 15, 15, RED));
    EXPECT_TRUE(near(img, 25, 25, {128, 0, 128, 255}));  // half blue over red
    EXPECT_TRUE(near(img, 35, 35, {0, 0, 128, 255}));    // half blue over black
    EXPECT_TRUE(near(img, 10, 10, RED));                 // edges land on whole pixels
    EXPECT_TRUE(near(img, 9, 9, BLK));
    EXPECT_TRUE(near(img, 39, 39, {0, 0, 128, 255}));
    EXPECT_TRUE(near(img, 40, 40, BLK));
}

TEST_F(PlatRender, TextureSourceRectNearestAndMirror) {
    Texture t = quads();
    ASSERT_TRUE(t.valid());
    EXPECT_EQ(t.w(), 4);
    Image img = shot([&](Renderer& g) {
        // Source rectangles are in texels of the picture and destinations in pixels of the target.
        // Neighbouring texels must not bleed in at the edge, so the last pixel at 31, 31 is still
        // pure green.
        g.draw(t, Rect{2, 0, 2, 2}, Rect{0, 0, 32, 32});  // the green quadrant alone
        g.draw(t, Rect{32, 0, 32, 32});                   // whole, 8× up
        g.draw(t, Rect{0, 0, 4, 4}, Rect{0, 32, 32, 32}, WHITE, 0, std::nullopt, true);
    });
    EXPECT_TRUE(near(img, 0, 0, GRN));
    EXPECT_TRUE(near(img, 31, 31, GRN));
    // Nearest sampling: the quadrant border stays a hard edge.
    EXPECT_TRUE(near(img, 32 + 15, 15, RED, 0));
    // Drawn from x = 32 at 8×, the two-texel quadrants meet 16 pixels in: offset 15 is still red
    // and 16 already green, with no tolerance allowed.
    EXPECT_TRUE(near(img, 32 + 16, 15, GRN, 0));
    EXPECT_TRUE(near(img, 32 + 15, 16, BLU, 0));
    EXPECT_TRUE(near(img, 32 + 16, 16, WHT, 0));
    // Mirrored: green now on the left, red on the right.
    EXPECT_TRUE(near(img, 8, 40, GRN));
    EXPECT_TRUE(near(img, 24, 40, RED));
    // Mirroring swaps left and right only. White, the bottom right quadrant, moves to the bottom
    // left and stays at the bottom.
    EXPECT_TRUE(near(img, 8, 56, WHT));
}

// The tint multiplies each channel and may exceed one: 100 × 1.5 = 150 and 100 × 2 = 200. With 4
// the product is 400, which must stop at 255. An alpha of 0.5 over black halves 100 to 50.
TEST_F(PlatRender, TintAboveOneBrightensAndAlphaFades) {
    Texture grey = r().make_texture(solid(1, 1, {100, 100, 100, 255}));
    Image img = shot([&](Renderer& g) {
        g.draw(grey, Rect{0, 0, 16, 16}, Color{1.5f, 1.5f, 1.5f, 1});
        g.draw(grey, Rect{16, 0, 16, 16}, Color{2, 0.5f, 1, 1});
        g.draw(grey, Rect{32, 0, 16, 16}, Color{1, 1, 1, 0.5f});
        g.draw(grey, Rect{48, 0, 16, 16}, Color{4, 4, 4, 1});  // saturates, no wrap
    });
    EXPECT_TRUE(near(img, 8, 8, {150, 150, 150, 255}));
    EXPECT_TRUE(near(img, 24, 8, {200, 50, 100, 255}));
    EXPECT_TRUE(near(img, 40, 8, {50, 50, 50, 255}));
    EXPECT_TRUE(near(img, 56, 8, WHT));
}

TEST_F(PlatRender, RotationTurnsClockwiseAboutCentreOrOrigin) {
    Texture w = r().make_texture(solid(1, 1, WHT));
    // A 20×4 bar centred on (32, 32), a quarter turn about its centre.
    Image a = shot([&](Renderer& g) { g.draw(w, Rect{0, 0, 1, 1}, Rect{22, 30, 20, 4}, WHITE, float(M_PI / 2)); });
    EXPECT_TRUE(near(a, 32, 24, WHT));
    EXPECT_TRUE(near(a, 32, 40, WHT));
    EXPECT_TRUE(near(a, 24, 32, BLK));
    EXPECT_TRUE(near(a, 40, 32, BLK));
    // The same bar turned about its bottom-left foot: it now hangs down
    // from the foot (right → down is clockwise on screen), like a falling tree.
    Image b = shot([&](Renderer& g) {
        // The origin is measured from the top left of the destination, so 0, 4 is the point 22,
        // 34. The rectangle is not shifted by it, only turned about it: the bar ends up between 22
        // and 26 across and 34 and 54 down.
        g.draw(w, Rect{0, 0, 1, 1}, Rect{22, 30, 20, 4}, WHITE, float(M_PI / 2), Vec2{0, 4});
    });
    EXPECT_TRUE(near(b, 24, 44, WHT));
    EXPECT_TRUE(near(b, 24, 52, WHT));
    EXPECT_TRUE(near(b, 24, 31, BLK));
    EXPECT_TRUE(near(b, 32, 32, BLK));
    EXPECT_TRUE(near(b, 28, 44, BLK));
}

TEST_F(PlatRender, QuadCornersSquash) {
    Texture w = r().make_texture(solid(1, 1, WHT));
    // The corners run clockwise from the top left, in the same order as those of the source
    // rectangle they are matched with.
    const Vec2 c[4] = {{10, 40}, {50, 40}, {50, 60}, {10, 60}};  // half height, sitting on y = 60
    Image img = shot([&](Renderer& g) { g.draw_quad(w, Rect{0, 0, 1, 1}, c, WHITE); });
    EXPECT_TRUE(near(img, 30, 50, WHT));
    EXPECT_TRUE(near(img, 30, 35, BLK));
}

// A clip can only narrow the one around it. 10 to 40 by 10 to 40 and 20 to 60 by 0 to 25 leave 20
// to 40 by 10 to 25, which is why 45, 15 stays black although the inner clip alone would allow it.
TEST_F(PlatRender, NestedClipsIntersectAndFollowTheTransform) {
    Image img = shot([](Renderer& g) {
        g.push_clip({10, 10, 30, 30});
        g.push_clip({20, 0, 40, 25});
        g.rect({0, 0, 64, 64}, Color{1, 0, 0, 1});
        // Has to bring back the outer clip and not switch clipping off: the blue line that follows
        // may start at 10 but not at 5.
        g.pop_clip();
        g.rect({0, 38, 64, 1}, Color{0, 0, 1, 1});  // the outer clip alone: 10..40
        g.pop_clip();
        g.rect({0, 62, 64, 2}, Color{0, 1, 0, 1});  // no clip
        g.push_transform(44, 44, 2);
        // Clips are given in the coordinates of the current transform. From 44 with a scale of 2,
        // four units end at 44 + 4 × 2 = 52, so pixel 51 is white and 53 is not.
        g.push_clip({0, 0, 4, 4});  // 44..52 on the target
        g.rect({-10, -10, 100, 100}, Color{1, 1, 1, 1});
        g.pop_clip();
        g.pop_transform();
    });
    EXPECT_TRUE(near(img, 25, 15, RED));
    EXPECT_TRUE(near(img, 15, 15, BLK));  // outside the inner clip
    EXPECT_TRUE(near(img, 45, 15, BLK));  // outside the outer clip
    EXPECT_TRUE(near(img, 25, 30, BLK));  // below the inner clip
    EXPECT_TRUE(near(img, 5, 38, BLK));
    EXPECT_TRUE(near(img, 12, 38, BLU));
    EXPECT_TRUE(near(img, 45, 38, BLK));
    EXPECT_TRUE(near(img, 5, 63, GRN));
    EXPECT_TRUE(near(img, 45, 45, WHT));
    EXPECT_TRUE(near(img, 51, 51, WHT));
    EXPECT_TRUE(near(img, 53, 53, BLK));
    EXPECT_TRUE(near(img, 43, 45, BLK));
}

// The inner offset is scaled by the outer transform: 10 + 10 × 2 = 30, and the five units are
// drawn 10 pixels wide. After both pops the blue rectangle lands on plain target pixels again.
TEST_F(PlatRender, TransformsNest) {
    Image img = shot([](Renderer& g) {
        g.push_transform(10, 10, 2);
        g.rect({0, 0, 5, 5}, Color{1, 0, 0, 1});  // 10..20
        g.push_transform(10, 0, 1);               // + (20, 0) after the scale
        g.rect({0, 0, 5, 5}, Color{0, 1, 0, 1});  // 30..40
        g.pop_transform();
        g.pop_transform();
        g.rect({0, 50, 4, 4}, Color{0, 0, 1, 1});
    });
    EXPECT_TRUE(near(img, 10, 10, RED));
    EXPECT_TRUE(near(img, 19, 19, RED));
    EXPECT_TRUE(near(img, 20, 20, BLK));
    EXPECT_TRUE(near(img, 30, 10, GRN));
    EXPECT_TRUE(near(img, 39, 19, GRN));
    EXPECT_TRUE(near(img, 29, 10, BLK));
    EXPECT_TRUE(near(img, 2, 52, BLU));
}

TEST_F(PlatRender, TargetWithTranslucentContentComposesWithoutDarkFringes) {
    RenderTarget t = r().make_target(16, 16);
    r().set_target(&t);
    r().clear(CLEAR);
    r().rect({0, 0, 8, 16}, Color{1, 0, 0, 0.5f});
    r().rect({8, 0, 8, 16}, Color{0, 1, 0, 1});
    Image inside = r().read_pixels();  // straight alpha back
    // Red at half alpha must read as 255, 0, 0, 128. A red of 128 would mean the colour still
    // carries its alpha, and saved pictures would come out too dark.
    EXPECT_TRUE(near(inside, 4, 4, {255, 0, 0, 128}));
    EXPECT_TRUE(near(inside, 12, 4, GRN));
    r().set_target(nullptr);
    Image img = shot([&](Renderer& g) { g.draw(t, Rect{0, 0, 32, 32}); }, 64, 64, Color{0, 0, 1, 1});
    // Half of red and half of the blue below it. If the alpha were multiplied in twice, once when
    // the target was filled and again here, red would drop to 64, the dark fringe of the test's
    // name.
    EXPECT_TRUE(near(img, 8, 8, {128, 0, 127, 255}));  // half red over blue
    EXPECT_TRUE(near(img, 24, 8, GRN));
    EXPECT_TRUE(near(img, 40, 40, BLU));
    // The target's picture keeps its top at the top.
    RenderTarget v = r().make_target(8, 8);
    r().set_target(&v);
    r().clear(BLACK);
    r().rect({0, 0, 8, 2}, Color{1, 1, 1, 1});
    r().set_target(nullptr);
    Image up = shot([&](Renderer& g) { g.draw(v, Rect{0, 0, 64, 64}); });
    // The white strip is 2 of 8 rows, so at 8× it fills rows 0 to 15. Row 4 would be black and row
    // 60 white if targets were sampled upside down.
    EXPECT_TRUE(near(up, 30, 4, WHT));
    EXPECT_TRUE(near(up, 30, 60, BLK));
}

TEST_F(PlatRender, CanvasTransformAndClipSurviveATargetDetour) {
    RenderTarget t = r().make_target(8, 8);
    r().begin_frame(64, 64, BLACK);
    r().push_transform(10, 10, 2);
    r().push_clip({0, 0, 10, 10});  // 10..30 on the canvas
    // Switching away puts the canvas's transform and clip aside and starts the target without
    // either; set_target(nullptr) brings them back. The pops further down therefore still match
    // the pushes made before the detour.
    r().set_target(&t);
    r().clear(BLACK);
    r().rect({0, 0, 4, 4}, Color{1, 0, 0, 1});  // the target has no transform
    Image in = r().read_pixels();
    r().set_target(nullptr);
    // Far bigger than the clip on purpose: only 10 to 30 may turn green, which proves that both
    // the doubled scale and the clip are in force again.
    r().rect({0, 0, 100, 100}, Color{0, 1, 0, 1});
    r().pop_clip();
    r().pop_transform();
    r().end_frame();
    // No target is set and the frame has ended, so this reads the canvas.
    Image img = r().read_pixels();
    EXPECT_TRUE(near(in, 3, 3, RED));
    EXPECT_TRUE(near(in, 5, 5, BLK));
    EXPECT_TRUE(near(img, 12, 12, GRN));
    EXPECT_TRUE(near(img, 29, 29, GRN));
    EXPECT_TRUE(near(img, 31, 31, BLK));
    EXPECT_TRUE(near(img, 8, 8, BLK));
}

TEST_F(PlatRender, PushedTargetsNestAndComeBackToWhereTheCallerDrew) {
    // A screenshot draws into its own target; a screen inside it draws its
    // world into another and must come back to the screenshot, not the canvas.
    RenderTarget shot_t = r().make_target(32, 32), world = r().make_target(4, 4);
    r().begin_frame(32, 32, BLACK);
    r().set_target(&shot_t);
    r().clear(BLACK);
    r().push_transform(8, 8, 2);
    r().push_clip({0, 0, 4, 4});  // 8..16 on the shot
    // Unlike set_target(), this remembers what was being drawn into. The matching pop returns to
    // shot_t together with its transform and clip, where set_target(nullptr) would have gone to
    // the canvas.
    r().push_target(world);
    r().clear(BLACK);
    r().rect({1, 1, 2, 2}, Color{1, 0, 0, 1});  // no transform, no clip in the world
    Image in = r().read_pixels();
    r().pop_target();
    r().rect({0, 0, 100, 100}, Color{0, 1, 0, 1});  // the shot's transform and clip again
    // Reads shot_t, the current target again after the pop. The green fill is held to 8 to 16 by
    // the restored transform and clip, since 8 + 4 × 2 = 16.
    Image back = r().read_pixels();
    r().pop_clip();
    r().pop_transform();
    // shot_t was put in place with set_target(), not pushed, so nothing is left to pop and the
    // target stays as it is.
    r().pop_target();  // one pop too many changes nothing
    r().set_target(nullptr);
    r().end_frame();
    Image canvas = r().read_pixels();
    EXPECT_TRUE(near(in, 1, 1, RED));
    EXPECT_TRUE(near(in, 0, 0, BLK));
    EXPECT_TRUE(near(back, 9, 9, GRN));
    EXPECT_TRUE(near(back, 15, 15, GRN));
    EXPECT_TRUE(near(back, 17, 17, BLK));
    EXPECT_TRUE(near(back, 7, 7, BLK));
    EXPECT_TRUE(near(canvas, 10, 10, BLK));  // nothing leaked onto the canvas
    // An invalid target swallows what is drawn until it is popped.
    Image none = shot([&](Renderer& g) {
        g.push_target(RenderTarget{});
        g.rect({0, 0, 64, 64}, Color{1, 1, 1, 1});
        g.pop_target();
        g.rect({0, 0, 4, 4}, Color{0, 0, 1, 1});
    });
    EXPECT_TRUE(near(none, 2, 2, BLU));
    EXPECT_TRUE(near(none, 30, 30, BLK));
}

TEST_F(PlatRender, AShadedPieceSeesTheWholeRectanglesCoordinates) {
    // Red left of the whole's middle, green right: a piece on either side
    // must shade by where it lies in the whole, not in itself.
    Shader sh = r().shader_from_source(
        "vec4 shade() { return v_local.x < v_size.x * 0.5 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 1.0, 0.0, 1.0); }");
    ASSERT_TRUE(sh.error().empty()) << sh.error();
    Image img = shot([&](Renderer& g) {
        const Rect whole{0, 0, 64, 64};
        // This piece lies wholly in the left half of the whole. Measured against itself, its pixel
        // 8 would be at 8.5 of 16, past the middle, and come out green instead of red.
        g.shade_piece(sh, whole, {0, 0, 16, 16}, WHITE);
        g.shade_piece(sh, whole, {40, 40, 16, 16}, WHITE);
    });
    EXPECT_TRUE(near(img, 8, 8, RED));
    EXPECT_TRUE(near(img, 48, 48, GRN));
    EXPECT_TRUE(near(img, 30, 30, BLK));  // only the pieces are drawn
}

TEST_F(PlatRender, AnOpaqueFillOverTheWholeTargetIsAClearAndLooksTheSame) {
    // One row of the table. A clear ignores blending and covers the whole target, so it may
    // replace a fill only when the fill is opaque, unclipped and reaches every edge; the last
    // three rows each break one of these conditions.
    struct Case {
        const char* what;
        Rect r;
        Color c;
        bool clip;
        int quads;  // quads drawn: 0 when it became a clear
        RGBA at_centre, at_corner;
    };
    const Case cases[] = {
        {"opaque, the whole target", {0, 0, 64, 64}, Color{0, 1, 0, 1}, false, 0, GRN, GRN},
        {"opaque, more than the whole", {-10, -10, 100, 100}, Color{0, 1, 0, 1}, false, 0, GRN, GRN},
        {"translucent", {0, 0, 64, 64}, Color{0, 1, 0, 0.5f}, false, 1, {128, 128, 0, 255}, {128, 128, 0, 255}},
        {"clipped", {0, 0, 64, 64}, Color{0, 1, 0, 1}, true, 1, GRN, RED},
        {"not all of it", {1, 0, 63, 64}, Color{0, 1, 0, 1}, false, 1, GRN, RED},
    };
    for (const Case& c : cases) {
        r().begin_frame(64, 64, Color{1, 0, 0, 1});
        if (c.clip) r().push_clip({8, 8, 48, 48});
        r().rect({20, 20, 4, 4}, Color{0, 0, 1, 1});  // drawn before: covered either way
        // Sends off the small blue rectangle so that it is already in the count taken next.
        // Without this it would be added to the quads of the fill being measured.
        r().flush();
        const int before = r().stats().quads;
        r().rect(c.r, c.c);
        r().flush();
        const int quads = r().stats().quads - before;
        if (c.clip) r().pop_clip();
        r().end_frame();
        Image img = r().read_pixels();
        EXPECT_EQ(quads, c.quads) << c.what;
        // Centre and corner together tell the cases apart. The clip starts at 8 and the partial
        // fill at column 1, so in both the corner keeps the red background while the centre is
        // green.
        EXPECT_TRUE(near(img, 32, 32, c.at_centre)) << c.what;
        EXPECT_TRUE(near(img, 0, 0, c.at_corner)) << c.what;
        EXPECT_FALSE(near(img, 21, 21, BLU)) << c.what;
    }
}

// Divides the rectangle into three parts so that each kind of parameter can be read off one pixel:
// the left half shows tint and k, the top right an entry of lights chosen by count, and the bottom
// right cols and ws.
const char* PARAM_SHADER = R"(
uniform vec4 tint;
uniform float k;
uniform int count;
uniform vec4 lights[8];
uniform vec3 cols[8];
uniform float ws[8];
vec4 shade() {
    if (v_local.x < v_size.x * 0.5) return vec4(tint.rgb * k, 1.0);
    if (v_local.y < v_size.y * 0.5) return lights[count - 1];
    return vec4(cols[1] * ws[2], 1.0);
}
)";

TEST_F(PlatRender, ShaderNamedParametersAndArrays) {
    Shader sh = r().shader_from_source(PARAM_SHADER);
    ASSERT_TRUE(sh.valid());
    ASSERT_TRUE(sh.error().empty()) << sh.error();
    // Packed without gaps: twelve floats are three vec4 values, red, green and blue. The setters
    // take the number of array elements, so 3 here and not 12. The shader declares room for eight,
    // and fewer may be set.
    const float lights[12] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    const float cols[6] = {1, 1, 1, 0, 1, 1};
    const float ws[3] = {0, 0, 0.5f};
    Image img = shot([&](Renderer& g) {
        sh.set("tint", Color{1, 1, 0, 1});
        sh.set("k", 0.5f);
        sh.set("count", 3);
        sh.set_vec4s("lights", lights, 3);
        sh.set_vec3s("cols", cols, 2);
        sh.set_floats("ws", ws, 3);
        sh.set("no_such_name", 1.0f);  // ignored
        g.shade(sh, Rect{0, 0, 32, 32});
        // New values for the next draw must not leak into the one before.
        sh.set("k", 1.0f);
        sh.set("count", 2);
        // Sets only k and count anew; tint and the arrays keep the values given before the first
        // draw. With count at 2 the top right now shows lights[1], green, while the first
        // rectangle must still show lights[2], blue.
        g.shade(sh, Rect{32, 0, 32, 32});
    });
    EXPECT_TRUE(near(img, 4, 4, {128, 128, 0, 255}));   // tint × 0.5
    EXPECT_TRUE(near(img, 20, 4, BLU));                  // lights[2]
    // cols[1] is 0, 1, 1 and ws[2] is 0.5, so the product is 0, 128, 128. A wrong stride in either
    // array would pick another value.
    EXPECT_TRUE(near(img, 20, 28, {0, 128, 128, 255}));  // cols[1] × ws[2]
    EXPECT_TRUE(near(img, 36, 4, {255, 255, 0, 255}));   // tint × 1
    EXPECT_TRUE(near(img, 52, 4, GRN));                  // lights[1]
    EXPECT_TRUE(near(img, 4, 40, BLK));                  // nothing drawn below
}

TEST_F(PlatRender, ShaderOverTextureAndFromDataFile) {
    std::filesystem::create_directories(data / "shaders");
    {
        // The inner block closes the file before the renderer loads it. The text holds only its
        // own uniform and shade(); tex_straight and v_uv come from the renderer.
        std::ofstream f(data / "shaders" / "swap.glsl");
        f << "uniform float gain;\nvec4 shade() {\n    vec4 t = tex_straight(v_uv);\n"
             "    return vec4(t.bgr * gain, t.a);\n}\n";
    }
    Shader sh = r().shader("shaders/swap.glsl");
    ASSERT_TRUE(sh.valid());
    ASSERT_TRUE(sh.error().empty()) << sh.error();
    Texture t = quads();
    Image img = shot([&](Renderer& g) {
        sh.set("gain", 1.0f);
        // The shader swaps red and blue, so a plain draw of the texture could not pass. v_uv runs
        // over the given source rectangle, which is how a single quadrant can be shaded.
        g.shade(sh, t, Rect{0, 0, 2, 2}, Rect{0, 0, 32, 32});  // red quadrant → blue
        g.shade(sh, t, Rect{0, 2, 2, 2}, Rect{32, 0, 32, 32});  // blue quadrant → red
    });
    EXPECT_TRUE(near(img, 10, 10, BLU));
    EXPECT_TRUE(near(img, 40, 10, RED));

    EXPECT_FALSE(r().shader("shaders/missing.glsl").valid());
    // Fails to compile because the name is not declared. Such a shader is still valid() and
    // carries its message in error(), whereas a file that is missing gives one that is not
    // valid(); code that loads shaders has to look at both.
    Shader bad = r().shader_from_source("vec4 shade() { return nonsense; }");
    EXPECT_TRUE(bad.valid());
    EXPECT_FALSE(bad.error().empty());
    Image none = shot([&](Renderer& g) {
        bad.set("x", 1.0f);
        g.shade(bad, Rect{0, 0, 64, 64});  // draws nothing, breaks nothing
        g.rect({0, 0, 4, 4}, Color{1, 0, 0, 1});
    });
    EXPECT_TRUE(near(none, 32, 32, BLK));
    EXPECT_TRUE(near(none, 1, 1, RED));
}

TEST_F(PlatRender, NineSliceKeepsCornersAtScale) {
    // 9×9: a blue top-left corner, red border 3 wide, green centre.
    Image f = solid(9, 9, RED);
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) put(f, x, y, GRN);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) put(f, x, y, BLU);
    Texture t = r().make_texture(f);
    Image img = shot([&](Renderer& g) {
        // Borders of 3 texels at scale 2 give corners of 6 pixels: the left one covers 2 to 8, and
        // the right one starts at 62 - 6 = 56. The middle parts stretch to fill what remains.
        g.nine(t, {3, 3, 3, 3}, Rect{2, 2, 60, 30}, 2);        // corners 6 pixels
        // Two corners of 6 need 12 pixels and only 8 are there, so each gets half, 4. The blue
        // corner then ends at 6, 44, where the red one opposite begins.
        g.nine(t, {3, 3, 3, 3}, Rect{2, 40, 8, 8}, 2);         // too small: corners shrink to 4
    });
    EXPECT_TRUE(near(img, 2, 2, BLU));
    EXPECT_TRUE(near(img, 7, 7, BLU));
    EXPECT_TRUE(near(img, 8, 7, RED));   // the top edge starts right after 6 pixels
    EXPECT_TRUE(near(img, 7, 8, RED));
    EXPECT_TRUE(near(img, 30, 4, RED));
    EXPECT_TRUE(near(img, 30, 17, GRN));
    EXPECT_TRUE(near(img, 8, 8, GRN));
    EXPECT_TRUE(near(img, 55, 25, GRN));
    EXPECT_TRUE(near(img, 56, 26, RED));  // bottom-right corner region: 56..62
    EXPECT_TRUE(near(img, 61, 31, RED));
    EXPECT_TRUE(near(img, 62, 32, BLK));
    EXPECT_TRUE(near(img, 5, 43, BLU));
    EXPECT_TRUE(near(img, 6, 44, RED));
}

TEST_F(PlatRender, CirclesLinesAndOutlines) {
    Image img = shot([](Renderer& g) {
        g.circle(32, 32, 10, Color{1, 0, 0, 1});
        // Not filled, 2 thick. The thickness is taken inwards from the radius: pixel row 13 is
        // 18.5 from the centre, between 18 and 20, and is green, while row 17 at 14.5 is empty.
        g.circle(32, 32, 20, Color{0, 1, 0, 1}, false, 2);
        // Width 2 is spread evenly about y = 60, so the line covers rows 59 and 60.
        g.line(0, 60, 64, 60, 2, Color{1, 1, 1, 1});
        // The border lies inside the rectangle: of 40 to 60 by 2 to 12 it leaves 42 to 58 by 4 to
        // 10 empty, so 58, 10 is still blue.
        g.rect_outline({40, 2, 20, 10}, 2, Color{0, 0, 1, 1});
    });
    EXPECT_TRUE(near(img, 32, 32, RED));
    EXPECT_TRUE(near(img, 32, 24, RED));
    EXPECT_TRUE(near(img, 24, 24, BLK));  // 11.3 from the centre
    EXPECT_TRUE(near(img, 32, 13, GRN));  // on the ring
    EXPECT_TRUE(near(img, 32, 17, BLK));  // inside the ring
    EXPECT_TRUE(near(img, 30, 59, WHT));
    EXPECT_TRUE(near(img, 30, 60, WHT));
    EXPECT_TRUE(near(img, 30, 62, BLK));
    EXPECT_TRUE(near(img, 41, 3, BLU));
    EXPECT_TRUE(near(img, 58, 10, BLU));
    EXPECT_TRUE(near(img, 50, 7, BLK));
}

TEST_F(PlatRender, AdditiveAndMultiplyBlending) {
    Image img = shot(
        [](Renderer& g) {
            g.set_blend(Blend::Add);
            g.rect({0, 0, 32, 32}, Color{0.5f, 0, 0, 1});
            g.set_blend(Blend::Multiply);
            g.rect({32, 0, 32, 32}, Color{0.5f, 1, 0.5f, 1});
            // The blend mode stays until it is set again, so the scene puts the usual one back for
            // whatever is drawn next.
            g.set_blend(Blend::Alpha);
        },
        64, 64, Color{0.2f, 0.4f, 0.6f, 1});
    // The background is 51, 102, 153 in bytes. Adding half red gives 51 + 127.5, about 179.
    // Multiplying by 0.5, 1, 0.5 gives about 26, 102, 77.
    EXPECT_TRUE(near(img, 10, 10, {179, 102, 153, 255}));
    EXPECT_TRUE(near(img, 40, 10, {26, 102, 77, 255}));
}

TEST_F(PlatRender, OneAtlasIsOneDrawCallAndBreaksAreCounted) {
    Texture a = quads();
    Texture b = r().make_texture(solid(2, 2, WHT));
    r().begin_frame(720, 1280);
    // Source rectangle, tint and rotation all differ from quad to quad and none of them may break
    // the batch; only a change of texture, clip, blend or the like costs another draw call.
    for (int i = 0; i < 5000; ++i)
        r().draw(a, Rect{float(i % 2) * 2, 0, 2, 2}, Rect{float(i % 700), float(i % 1200), 12, 12},
                 Color{1, float(i % 7) / 7, 1, 1}, float(i) * 0.01f);
    r().end_frame();
    EXPECT_EQ(r().stats().draw_calls, 1);
    EXPECT_EQ(r().stats().quads, 5000);

    r().begin_frame(720, 1280);
    // Alternates between two textures, so no two draws in a row can share a batch: ten draws, ten
    // calls. The count also shows that begin_frame() starts the statistics again, or the earlier
    // call would make it eleven.
    for (int i = 0; i < 10; ++i) r().draw(i % 2 ? a : b, Rect{0, 0, 8, 8});
    r().end_frame();
    EXPECT_EQ(r().stats().draw_calls, 10);

    // Shapes share the renderer's white texture, so they batch together.
    r().begin_frame(720, 1280);
    r().rect({0, 0, 5, 5}, WHITE);
    r().line(0, 0, 10, 10, 1, WHITE);
    r().circle(50, 50, 10, WHITE);
    r().push_clip({0, 0, 100, 100});
    r().rect({0, 0, 5, 5}, WHITE);
    r().pop_clip();
    r().end_frame();
    // Rectangle, line and circle make the first call; the clip ends that batch, and the rectangle
    // inside it makes the second.
    EXPECT_EQ(r().stats().draw_calls, 2);
}

// A batch whose quads share one colour goes out through a leaner program;
// the picture must be the same to the bit as a batch of mixed colours,
// whatever the colour (untinted, translucent, brighter than one) and blend.
TEST_F(PlatRender, ABatchOfOneColourLooksLikeAMixedOne) {
    // Alpha is different in each texel, from 0 at the top left to 252 at the bottom right, so the
    // comparison covers clear, translucent and nearly opaque pixels alike.
    Image pic = solid(8, 8, RED);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            put(pic, x, y, {40 + 25 * x, 200 - 20 * y, 30 * ((x + y) % 8), (x * 8 + y) * 4 % 256});
    Texture t = r().make_texture(pic);
    // The ground varies too, because the blend modes depend on what is already there; over one
    // flat colour some differences could stay hidden.
    Image ground = solid(4, 4, RED);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) put(ground, x, y, {60 * x, 50 + 60 * y, 200 - 40 * x, 255});
    Texture g = r().make_texture(ground);
    struct Case {
        const char* what;
        Color c;
        Blend b;
    };
    const Case cases[] = {
        {"untinted", WHITE, Blend::Alpha},
        {"tinted and translucent", {1, 0.8f, 0.5f, 0.7f}, Blend::Alpha},
        {"brighter than the picture", {1.3f, 1.1f, 0.9f, 1}, Blend::Alpha},
        {"faint", {0.2f, 0.9f, 0.6f, 0.35f}, Blend::Alpha},
        {"laid down untinted", WHITE, Blend::Copy},
        {"laid down tinted", {0.5f, 0.25f, 1, 0.6f}, Blend::Copy},
        {"added", {0.7f, 0.3f, 0.9f, 0.8f}, Blend::Add},
        {"multiplied", {0.9f, 0.6f, 0.3f, 0.5f}, Blend::Multiply},
    };
    for (const Case& c : cases) {
        auto scene = [&](bool mixed) {
            return shot([&](Renderer& q) {
                // Uses another texture, so it is a batch of its own and does not mix colours into
                // the one under test.
                q.draw(g, Rect{0, 0, 64, 64});
                q.set_blend(c.b);
                // A quad of another colour, out of the compared part, mixes the batch.
                if (mixed) q.draw(t, Rect{0, 0, 8, 8}, Rect{56, 56, 8, 8}, Color{0.5f, 0.5f, 0.5f, 0.5f});
                // The quads overlap, each 7 right and 5 down from the last, so their order within
                // the batch counts as well. The fourth is turned to take in slanted edges.
                for (int i = 0; i < 6; ++i)
                    q.draw(t, Rect{0, 0, 8, 8}, Rect{float(i * 7), float(i * 5), 24, 16}, c.c, i == 3 ? 0.4f : 0);
                q.set_blend(Blend::Alpha);
            });
        };
        const Image one = scene(false), mixed = scene(true);
        int bad = 0;
        // Stops at 56, where the extra quad of the mixed scene begins. The tolerance is 0: a
        // single byte of difference in any pixel counts as bad.
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) bad += near(one, x, y, px(mixed, x, y), 0) ? 0 : 1;
        EXPECT_EQ(bad, 0) << c.what;
    }
}

TEST_F(PlatRender, PngsFromDataFolderAreCachedAndPacksOverride) {
    ASSERT_TRUE(solid(2, 2, RED).save_png((data / "art" / "a.png").string()));
    Texture t = r().texture("art/a.png");
    ASSERT_TRUE(t.valid());
    EXPECT_EQ(t.w(), 2);
    // A second request must return the same texture and not load another copy. A leading slash
    // names the same file and finds the same cache entry.
    EXPECT_TRUE(r().texture("art/a.png") == t);
    EXPECT_TRUE(r().texture("/art/a.png") == t);
    EXPECT_FALSE(r().texture("art/none.png").valid());
    // A file that is there but cannot be decoded gives an invalid texture, just like one that is
    // missing.
    ASSERT_TRUE(write_file_atomic((data / "art" / "broken.png").string(), "not a picture"));
    EXPECT_FALSE(r().texture("art/broken.png").valid());

    // A pack mounted in front wins for every file it has.
    std::filesystem::create_directories(root / "pack" / "art");
    ASSERT_TRUE(solid(3, 3, GRN).save_png((root / "pack" / "art" / "a.png").string()));
    ASSERT_TRUE(mount_pack((root / "pack").string(), true));
    EXPECT_EQ(r().texture("art/a.png").w(), 2);  // still the cached one
    // The cache goes by path and does not notice that a pack now supplies the file. Widths of 2
    // and 3 tell which picture was loaded.
    r().forget_cached("art/a.png");
    Texture g = r().texture("art/a.png");
    EXPECT_EQ(g.w(), 3);
    Image img = shot([&](Renderer& rr) { rr.draw(g, Rect{0, 0, 8, 8}); }, 8, 8);
    EXPECT_TRUE(near(img, 4, 4, GRN));
    EXPECT_TRUE(unmount_pack((root / "pack").string()));
    // Needed after the unmount, or the pack's picture, 3 wide, would still be handed out from the
    // cache.
    r().clear_cache();
    EXPECT_EQ(r().texture("art/a.png").w(), 2);
    EXPECT_FALSE(mount_pack((root / "no_such_pack").string(), true));
}

TEST_F(PlatRender, ReadPixelsSavesAPngThatDecodesTheSame) {
    Image img = shot([&](Renderer& g) {
        g.rect({0, 0, 16, 16}, Color{1, 0.5f, 0.25f, 1});
        g.rect({16, 0, 16, 16}, Color{0, 0, 0, 0});
    }, 32, 16, CLEAR);
    std::string path = (root / "shot.png").string();
    ASSERT_TRUE(img.save_png(path));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    auto back = decode_image(bytes);
    ASSERT_TRUE(back);
    // PNG loses nothing, so the bytes must match exactly, including those of the right half, which
    // is fully transparent.
    EXPECT_EQ(back->rgba, img.rgba);
    EXPECT_TRUE(near(*back, 3, 3, {255, 128, 64, 255}));
    EXPECT_EQ(back->at(20, 3) & 255u, 0u);
    // Outside the picture, whether before the first column or at x = 32, just past the last, at()
    // returns 0.
    EXPECT_EQ(back->at(-1, 0), 0u);
    EXPECT_EQ(back->at(32, 0), 0u);
    EXPECT_FALSE(decode_image({}).has_value());
    EXPECT_FALSE(decode_image({1, 2, 3}).has_value());
}

// A frame with a bit of everything, written for a person to look at.
TEST_F(PlatRender, ShowcaseFrameForTheEye) {
    std::filesystem::create_directories(data / "shaders");
    // Lays darkness over the picture with holes around the lights. Positions are snapped to the
    // middle of pix-sized blocks, so the pools get blocky edges. In lights, xy is the place, z the
    // radius and w the strength; a light fades evenly to nothing at its radius, and max(…, 1.0)
    // prevents a division by zero. With grey at 0.3 the alpha is 0.75 in the dark and falls to 0
    // at a light of full strength.
    const char* dusk = R"(
uniform float pix;
uniform vec3 night;
uniform float grey;
uniform int count;
uniform vec4 lights[48];
uniform vec4 colors[48];
vec4 shade() {
    vec2 p = (floor(v_local / pix) + 0.5) * pix;
    vec3 lift = vec3(0.0);
    float lit = 0.0;
    for (int i = 0; i < 48; ++i) {
        if (i >= count) break;
        float d = distance(p, lights[i].xy) / max(lights[i].z, 1.0);
        float w = clamp(1.0 - d, 0.0, 1.0) * lights[i].w;
        lit = max(lit, w);
        lift += colors[i].rgb * w;
    }
    float a = grey * 2.5 * (1.0 - lit);
    return vec4(mix(night * 0.2, lift, lit * 0.3), clamp(a, 0.0, 1.0));
}
)";
    Shader sh = r().shader_from_source(dusk);
    ASSERT_TRUE(sh.error().empty()) << sh.error();
    Image art = solid(6, 8, {0, 0, 0, 0});
    for (int y = 0; y < 5; ++y)
        for (int x = 1; x < 5; ++x) put(art, x, y, {40, 140, 50, 255});
    for (int y = 5; y < 8; ++y) put(art, 2, y, {110, 70, 40, 255}), put(art, 3, y, {90, 60, 30, 255});
    Texture tree = r().make_texture(art);
    Image frame = solid(9, 9, {240, 200, 80, 255});
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) put(frame, x, y, {60, 40, 40, 255});
    Texture fr = r().make_texture(frame);
    Image img = shot(
        [&](Renderer& g) {
            g.rect({0, 180, 240, 60}, Color::hex(0x3a6ea5));
            // The remainders scatter the trees but give the same places on each run. The origin 9,
            // 24 is the middle of a tree's foot, so every fifth one leans from the ground up; odd
            // ones are mirrored.
            for (int i = 0; i < 40; ++i) {
                float x = float((i * 37) % 220), y = float(20 + (i * 53) % 150);
                g.draw(tree, Rect{0, 0, 6, 8}, Rect{x, y, 18, 24}, Color{1, 1, 1, 1}, i % 5 == 0 ? 0.4f : 0,
                       Vec2{9, 24}, i % 2 == 1);
            }
            g.push_clip({150, 10, 80, 45});  // cuts the frame's lower part off
            g.nine(fr, {3, 3, 3, 3}, Rect{150, 10, 80, 60}, 3);
            g.circle(190, 40, 14, Color::hex(0xe0523a));
            g.pop_clip();
            g.line(10, 230, 230, 190, 3, Color{1, 1, 1, 0.8f});
            // Two lights: one at 60, 100 with radius 60, one at 180, 200 with radius 40, both at
            // full strength.
            const float lights[8] = {60, 100, 60, 1, 180, 200, 40, 1};
            const float colors[8] = {1.05f, 0.93f, 0.78f, 1, 1.2f, 0.85f, 1.05f, 1};
            sh.set("pix", 3.0f);
            sh.set("night", 0.42f, 0.46f, 0.7f);
            sh.set("grey", 0.3f);
            sh.set("count", 2);
            sh.set_vec4s("lights", lights, 2);
            sh.set_vec4s("colors", colors, 2);
            // Drawn last and over the whole picture, since the shade has to lie on top of
            // everything it darkens.
            g.shade(sh, Rect{0, 0, 240, 240});
        },
        240, 240, Color::hex(0x2a1e1c));
    // For a person to look at: beside the other pictures of the build.
    const auto shots = std::filesystem::path(KOREN_BIN_DIR) / "shots" / "platform";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(img.save_png((shots / "lit_frame.png").string()));
    // Darker far from the lights than in the middle of a pool.
    RGBA far = px(img, 230, 5), pool = px(img, 60, 100);
    EXPECT_LT(far[0] + far[1] + far[2], 200);
    EXPECT_NE(pool, far);
}

}  // namespace
