// The kit drawn for real: elements are laid out, drawn into a render target
// on a hidden GLES context and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/screen_fit.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using namespace ui;
using namespace ui_test;

namespace {
constexpr RGBA BLACK{0, 0, 0, 255};
constexpr RGBA WHITE{255, 255, 255, 255};
constexpr RGBA RED{255, 0, 0, 255};

class UiDraw : public UiKit {
protected:
    void SetUp() override {
        UiKit::SetUp();
        gl();
    }
};
}  // namespace

TEST_F(UiDraw, NineSliceCornersAreNinePixelsAndEdgesStretch) {
    Root root;
    auto* p = root.make<Panel>(UI::frame("test", 12));
    p->place(3, 3, 60, 45);
    plat::Image img = shot_tree(root, 66, 51);
    // Corners: 3 image pixels at 3 screen pixels each.
    EXPECT_TRUE(near(img, 3, 3, C_TL));
    EXPECT_TRUE(near(img, 11, 11, C_TL));
    EXPECT_TRUE(near(img, 12, 3, E_T));
    EXPECT_TRUE(near(img, 53, 11, E_T));
    EXPECT_TRUE(near(img, 54, 3, C_TR));
    EXPECT_TRUE(near(img, 62, 11, C_TR));
    EXPECT_TRUE(near(img, 3, 12, E_L));
    EXPECT_TRUE(near(img, 3, 38, E_L));
    EXPECT_TRUE(near(img, 3, 39, C_BL));
    EXPECT_TRUE(near(img, 62, 47, C_BR));
    EXPECT_TRUE(near(img, 62, 20, E_R));
    EXPECT_TRUE(near(img, 30, 47, E_B));
    EXPECT_TRUE(near(img, 30, 25, MID));
    EXPECT_TRUE(near(img, 2, 2, BLACK));
    EXPECT_TRUE(near(img, 63, 48, BLACK));

    // Smaller than two corners: they shrink evenly, none overlaps.
    NineStyle s = UI::frame("test");
    auto pieces = s.pieces({0, 0, 12, 12});
    EXPECT_EQ(pieces[0].w, 6);
    EXPECT_EQ(pieces[2].x, 6);
    EXPECT_EQ(pieces[2].w, 6);
    EXPECT_EQ(pieces[1].w, 0);
    Root r2;
    auto* q = r2.make<Panel>(UI::frame("test"));
    q->place(0, 0, 12, 12);
    q->style.content = {};
    plat::Image small = shot_tree(r2, 12, 12);
    EXPECT_TRUE(near(small, 5, 5, C_TL));
    EXPECT_TRUE(near(small, 6, 5, C_TR));
    EXPECT_TRUE(near(small, 6, 6, C_BR));
}

TEST_F(UiDraw, TextIsCrispAtWholeScalesWithItsOutline) {
    Root root;
    auto* a = root.add(UI::text("i", 27, {1, 1, 1, 1}));
    a->outline_px = 0;
    a->valign = VAlign::top;
    a->set_pos(0, 0);
    auto* b = root.add(UI::text("i", 27, {1, 1, 1, 1}));
    b->outline = {1, 0, 0, 1};
    b->outline_px = 3;  // one font pixel at scale 3
    b->valign = VAlign::top;
    b->set_pos(30, 0);
    plat::Image img = shot_tree(root, 60, 40);
    // 'i' is 1 × 7 font pixels, its top 7 above the baseline at 8 × 3 = 24.
    for (int y = 3; y < 24; ++y)
        for (int x = 0; x < 3; ++x) ASSERT_TRUE(near(img, x, y, WHITE, 0)) << x << "," << y;
    EXPECT_TRUE(near(img, 3, 10, BLACK, 0));
    EXPECT_TRUE(near(img, 1, 2, BLACK, 0));
    EXPECT_TRUE(near(img, 1, 24, BLACK, 0));
    // The outline: one font pixel (3 screen pixels) all round, corners too.
    EXPECT_TRUE(near(img, 31, 10, WHITE, 0));
    EXPECT_TRUE(near(img, 27, 10, RED, 0));
    EXPECT_TRUE(near(img, 29, 10, RED, 0));
    EXPECT_TRUE(near(img, 33, 10, RED, 0));
    EXPECT_TRUE(near(img, 35, 10, RED, 0));
    EXPECT_TRUE(near(img, 36, 10, BLACK, 0));
    EXPECT_TRUE(near(img, 27, 0, RED, 0));
    EXPECT_TRUE(near(img, 35, 26, RED, 0));
    EXPECT_TRUE(near(img, 26, 10, BLACK, 0));
}

TEST_F(UiDraw, TextCentresOnItsFontPixels) {
    Root root;
    auto* l = root.add(UI::text("a", 18, {1, 1, 1, 1}));  // 8 × 14 at scale 2
    l->outline_px = 0;
    l->align = HAlign::center;
    l->place(0, 0, 21, 22);
    plat::Image img = shot_tree(root, 21, 22);
    // (21 − 10) / 2 = 5.5 → 4 (two font pixels), not 5: the glyph stays on its grid.
    EXPECT_TRUE(near(img, 3, 10, BLACK, 0));
    EXPECT_TRUE(near(img, 4, 10, WHITE, 0));
    EXPECT_TRUE(near(img, 11, 10, WHITE, 0));
    EXPECT_TRUE(near(img, 12, 10, BLACK, 0));
}

TEST_F(UiDraw, BarFillSnapsToTheArtGrid) {
    Root root;
    auto* bar = root.add(UI::pbar("bar_red", 30));
    bar->fill.tint = {1, 0, 0, 1};  // the fill in red, to tell it from the background
    bar->place(0, 0, 100, 30);
    bar->value = 0.5;
    plat::Image img = shot_tree(root, 100, 30);
    EXPECT_EQ(bar->fill_width(), 48);  // 50 snapped down to a multiple of 3
    EXPECT_TRUE(near(img, 47, 15, {128, 0, 0, 255}));  // the fill's right edge
    EXPECT_TRUE(near(img, 39, 15, {128, 0, 0, 255}));
    EXPECT_TRUE(near(img, 38, 15, {32, 0, 0, 255}));   // the fill's centre
    EXPECT_TRUE(near(img, 48, 15, MID));               // the background from here
    EXPECT_TRUE(near(img, 99, 15, E_R));

    // A sliver narrower than the end caps is cut, not squashed.
    bar->value = 0.05;
    img = shot_tree(root, 100, 30);
    EXPECT_EQ(bar->fill_width(), 3);
    EXPECT_TRUE(near(img, 2, 15, {255, 0, 0, 255}));  // red × magenta left edge
    EXPECT_TRUE(near(img, 3, 15, E_L));
    bar->value = 1;
    EXPECT_EQ(bar->fill_width(), 100);
    bar->value = std::nan("");
    EXPECT_EQ(bar->fill_width(), 0);
}

TEST_F(UiDraw, IconsFitTheirBoxNearest) {
    Root root;
    auto* i = root.add(UI::icon("topor"));
    i->place(0, 0, 84, 42);
    plat::Image img = shot_tree(root, 84, 42);
    EXPECT_EQ(i->image_rect().x, 21);
    EXPECT_EQ(i->image_rect().w, 42);
    EXPECT_TRUE(near(img, 20, 20, BLACK, 0));
    EXPECT_TRUE(near(img, 21, 0, {200, 120, 40, 255}, 0));
    EXPECT_TRUE(near(img, 62, 41, {200, 120, 40, 255}, 0));
    EXPECT_TRUE(near(img, 63, 20, BLACK, 0));
}

TEST_F(UiDraw, ConvertedButtonDimsItsIconWhenDisabled) {
    Root root;
    auto* b = root.add(UI::pbutton("", ""));
    screen_fit::set_ib(b, "", "topor");
    b->set_pos(0, 0);
    plat::Image on = shot_tree(root, 78, 54);
    // The icon alone, centred: x = floor((78 − 42) / 6) × 3 = 18, y = 6.
    EXPECT_TRUE(near(on, 18 + 20, 6 + 20, {200, 120, 40, 255}));
    b->is_disabled = true;
    plat::Image off = shot_tree(root, 78, 54);
    // White at 45 % over the frame's centre.
    EXPECT_TRUE(near(off, 38, 26, {int(200 * 0.45 + 32 * 0.55), int(120 * 0.45 + 32 * 0.55), int(40 * 0.45 + 32 * 0.55), 255}, 4));

    // The inner text follows the state at every redraw: grey while
    // disabled, the normal colour (dark on gold) once enabled again.
    Root r2;
    auto* g = r2.add(UI::pbutton("", "", 24, "gold"));
    screen_fit::set_ib(g, "Ок", "topor");
    g->is_disabled = true;
    shot_tree(r2, 150, 60);
    EXPECT_EQ(g->ib_label->color.r, UI::OFF_TEXT.r);
    EXPECT_EQ(g->ib_label->color.b, UI::OFF_TEXT.b);
    g->is_disabled = false;
    shot_tree(r2, 150, 60);
    EXPECT_EQ(g->ib_label->color.r, UI::OUT.r);
    EXPECT_EQ(g->ib_icon->tint.a, 1.0f);
}

TEST_F(UiDraw, UnconvertedButtonsKeepIconAndTextOnTheGrid) {
    // The button's margins are 14 across and 10.5 down: centring inside them
    // must still land on the frame's 3-pixel grid.
    Root root;
    auto* ic = root.add(UI::pbutton("", "topor", 24, "buy"));
    ic->place(0, 0, 84, 63);
    plat::Image img = shot_tree(root, 84, 63);
    // floor((14 + (56 − 42) / 2) / 3) × 3 = 21 across, floor(10.5 / 3) × 3 = 9 down.
    const RGBA TOPOR{200, 120, 40, 255};
    EXPECT_TRUE(near(img, 21, 9, TOPOR, 0));
    EXPECT_TRUE(near(img, 62, 50, TOPOR, 0));
    EXPECT_FALSE(near(img, 20, 9, TOPOR, 0));
    EXPECT_FALSE(near(img, 63, 50, TOPOR, 0));
    EXPECT_FALSE(near(img, 21, 8, TOPOR, 0));
    EXPECT_FALSE(near(img, 21, 51, TOPOR, 0));

    Root r2;
    auto* tx = r2.add(UI::pbutton("a", "", 27, "buy"));
    tx->place(0, 0, 84, 63);
    img = shot_tree(r2, 84, 63);
    // "a" is 15 × 33 at scale 3: x = floor(34.5 / 3) × 3 = 33, line top 15,
    // glyph top 15 + 24 − 21 = 18; the outline one font pixel around it.
    const RGBA TEXT{244, 234, 213, 255};
    EXPECT_TRUE(near(img, 33, 18, TEXT, 0));
    EXPECT_TRUE(near(img, 44, 38, TEXT, 0));
    EXPECT_TRUE(near(img, 32, 25, {27, 20, 22, 255}, 0));
    EXPECT_TRUE(near(img, 30, 25, {27, 20, 22, 255}, 0));
    EXPECT_TRUE(near(img, 29, 25, MID, 0));
    EXPECT_TRUE(near(img, 45, 25, {27, 20, 22, 255}, 0));
    EXPECT_TRUE(near(img, 33, 15, {27, 20, 22, 255}, 0));
    EXPECT_TRUE(near(img, 33, 14, MID, 0));

    // An icon whose picture is missing takes no room beside the text.
    EXPECT_EQ(UI::pbutton("a", "no_such_icon")->min_now().x, UI::pbutton("a")->min_now().x);
    EXPECT_EQ(UI::pbutton("a", "topor")->min_now().x, UI::pbutton("a")->min_now().x + 42 + 9);
}

TEST_F(UiDraw, ModulateAndClipReachChildren) {
    Root root;
    auto* box = root.make<Element>();
    box->place(0, 0, 20, 20);
    box->clip = true;
    box->modulate = {1, 1, 1, 0.5f};
    auto* f = box->make<Fill>(plat::Color{1, 1, 1, 1});
    f->place(10, 10, 30, 30);
    plat::Image img = shot_tree(root, 40, 40);
    EXPECT_TRUE(near(img, 15, 15, {128, 128, 128, 255}, 2));
    EXPECT_TRUE(near(img, 25, 25, BLACK, 0));
}

// An outlined text is drawn from a sheet with its outlines baked; what it
// shows must be what laying the shifted copies one by one gives: exactly
// for opaque outlines, within the copies' own rounding where translucent
// ones overlap, whatever the font, size, thickness, blend or ink.
TEST_F(UiDraw, BakedOutlinesLookLikeTheirCopies) {
    auto soft = ui_test::font(9);
    plat::Image ink = ui_test::font_atlas();
    for (size_t i = 3; i < ink.rgba.size(); i += 4)
        if (ink.rgba[i]) ink.rgba[i] = 160;
    soft->set_atlas_image(ink);
    const auto mem = ui_test::font(9), disk = PixelFont::load("interface");
    ASSERT_TRUE(disk);
    struct Case {
        const char* what;
        std::shared_ptr<PixelFont> f;
        int size, outline_px;
        float alpha;
        plat::Blend blend;
    };
    const Case cases[] = {
        {"one font pixel, opaque", mem, 27, 3, 1.0f, plat::Blend::Alpha},
        {"two font pixels reach the next glyph", mem, 27, 6, 1.0f, plat::Blend::Alpha},
        {"translucent copies darken where they meet", mem, 27, 3, 0.6f, plat::Blend::Alpha},
        {"translucent, two font pixels", mem, 9, 2, 0.3f, plat::Blend::Alpha},
        {"from the data folder", disk, 18, 3, 1.0f, plat::Blend::Alpha},
        {"from the data folder, fading", disk, 18, 3, 0.45f, plat::Blend::Alpha},
        {"added light", mem, 27, 3, 0.5f, plat::Blend::Add},
        {"soft ink", soft, 27, 3, 0.8f, plat::Blend::Alpha},
    };
    const std::u32string s = U"Wg.iW a";
    const plat::Color bg{0.2f, 0.35f, 0.5f, 1}, ink_c{1, 0.9f, 0.3f, 1};
    for (const Case& c : cases) {
        const plat::Color out{0.5f, 0.05f, 0.1f, c.alpha};
        const int n = c.f->outline_steps(c.outline_px, c.size), sc = c.f->scale(c.size);
        ASSERT_GT(n, 0) << c.what;
        const int w = c.f->width(s, c.size) + 2 * (n + 1) * sc, h = c.f->line_height(c.size) + 2 * (n + 1) * sc;
        const float x = float((n + 1) * sc), y = float((n + 1) * sc);
        plat::Image baked = shot(
            [&](plat::Renderer& r) {
                r.set_blend(c.blend);
                c.f->draw(r, s, x, y, c.size, ink_c, out, c.outline_px);
                r.set_blend(plat::Blend::Alpha);
            },
            w, h, bg);
        plat::Image copies = shot(
            [&](plat::Renderer& r) {
                r.set_blend(c.blend);
                for (int dy = -n; dy <= n; ++dy)
                    for (int dx = -n; dx <= n; ++dx)
                        if ((dx || dy) && dx * dx + dy * dy <= n * n + n)
                            c.f->draw(r, s, x + float(dx * sc), y + float(dy * sc), c.size, out);
                c.f->draw(r, s, x, y, c.size, ink_c);
                r.set_blend(plat::Blend::Alpha);
            },
            w, h, bg);
        // Each translucent copy rounds to whole units as it lands, by half
        // a unit; the baked stack rounds once. Between them: a few units.
        const int tol = c.alpha < 1 ? 3 : 0;
        int bad = 0, drawn = 0;
        for (int py = 0; py < h; ++py)
            for (int px_ = 0; px_ < w; ++px_) {
                if (!near(copies, px_, py, ui_test::px(baked, px_, py), tol)) ++bad;
                if (!near(copies, px_, py, {51, 89, 128, 255}, 2)) ++drawn;
            }
        EXPECT_EQ(bad, 0) << c.what;
        EXPECT_GT(drawn, w * h / 8) << c.what;  // something was drawn at all
    }
}
