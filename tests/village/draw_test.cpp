// The town picture drawn the way the field is drawn: one art pixel per
// texel into a target, the dusk painted there, scaled up by the zoom. It
// must show what drawing the pictures straight at full size showed — to the
// pixel at the crisp zooms in daylight, the light pools only on their new
// grid at dusk, near enough while the zoom glides — and the scaffold's
// progress bar stays at full size, crisp, whatever the zoom.
#include "screens/hud_fx_fixture.h"
#include "village_fixture.h"

#include <cstdlib>
#include <optional>

using koren::VillageView;
using village_test::Kiev;

namespace {

// A middling town with a job under way, at a plot far in the forest or in
// daylight after the final tree, its camera settled.
void middling(Kiev& k, bool dark) {
    k.plenty();
    k.levels({{"Изба", 5}, {"Пашня", 4}, {"Торг", 4}, {"Мастерская", 3}, {"Пасека", 3}, {"Каменоломня", 3},
              {"Кузня", 2}, {"Лесопилка", 3}, {"Охотник", 2}, {"Рудник", 2}, {"Мельница", 1}});
    if (dark) k.g.plot = k.g.n = k.g.best_tree = 88;
    else k.g.best_tree = int(k.g.trees.size());
    ASSERT_TRUE(k.g.start_build("Изба"));
    k.run(6.0);
    k.g.now += 3600;  // the job well on: its bar has a fill
    k.frame(0);
}

// The screen at a given zoom, the camera kept where it was or centred on a
// town point.
void at_zoom(Kiev& k, double zoom, std::optional<ui::V2> centre = std::nullopt) {
    k.v->zoom = zoom;
    if (centre) {
        const ui::Rect R = k.v->pic->rect();
        k.v->cam = {float(centre->x - R.w / 2 / zoom), float(centre->y - R.h / 2 / zoom)};
    }
    k.v->update(0);  // lights and dusk for this zoom; the camera does not move in no time
    k.root.frame(0);
}

plat::Image draw(Kiev& k, bool art) {
    k.v->art_world = art;
    return hudfx_test::shot([&](plat::Renderer& r) { k.root.draw(r); }, int(village_test::SCREEN_W),
                            int(village_test::SCREEN_H));
}

std::string kiev_shot(const std::string& name) {
    auto d = std::filesystem::path(KOREN_BIN_DIR) / "shots" / "kiev";
    std::filesystem::create_directories(d);
    return (d / (name + ".png")).string();
}

struct Diff { int any = 0, far = 0, n = 0; };
// Pixels of the picture that differ at all, and by more than `far` in a channel.
Diff diff(const plat::Image& a, const plat::Image& b, ui::Rect in, int far = 40) {
    Diff d;
    for (int y = int(in.y); y < int(in.y + in.h); ++y)
        for (int x = int(in.x); x < int(in.x + in.w); ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            ++d.n;
            if (p == q) continue;
            ++d.any;
            for (int sh = 0; sh < 32; sh += 8)
                if (std::abs(int((p >> sh) & 255) - int((q >> sh) & 255)) > far) {
                    ++d.far;
                    break;
                }
        }
    return d;
}

// A pixel (0xRRGGBBAA) of colour c, give or take a shade.
bool is(uint32_t px, plat::Color c) {
    auto near = [](uint32_t v, float want) { return std::abs(float(v & 255) / 255.0f - want) < 0.02f; };
    return near(px >> 24, c.r) && near(px >> 16, c.g) && near(px >> 8, c.b);
}

}  // namespace

TEST(KievDraw, DaylightAtTheCrispZoomsIsTheSameToThePixel) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    Kiev k;
    middling(k, false);
    ASSERT_FALSE(k.v->dusk->visible);
    // Wide first: the closer view then draws into part of the larger target.
    for (double zoom : {2.0 / 3.0, 1.0}) {
        SCOPED_TRACE(zoom);
        at_zoom(k, zoom);
        ASSERT_TRUE(k.v->crisp());
        const plat::Image full = draw(k, false), art = draw(k, true);
        ASSERT_TRUE(full.valid() && art.valid());
        EXPECT_EQ(diff(full, art, k.v->pic->rect()).any, 0);
    }
}

TEST(KievDraw, DuskIsPaintedIntoThePictureOnTheArtGrid) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    Kiev k;
    middling(k, true);
    ASSERT_TRUE(k.v->dusk->visible);
    ASSERT_GT(k.v->dusk->count(), 0) << "windows are lit";
    for (double zoom : {1.0, 2.0 / 3.0}) {
        SCOPED_TRACE(zoom);
        at_zoom(k, zoom);
        const plat::Image full = draw(k, false);
        EXPECT_FALSE(k.v->dusk->painted_by_owner);
        const plat::Image art = draw(k, true);
        EXPECT_TRUE(k.v->dusk->painted_by_owner);
        ASSERT_TRUE(full.valid() && art.valid());
        art.save_png(kiev_shot(zoom == 1.0 ? "dusk_art_z3" : "dusk_art_z2"));
        full.save_png(kiev_shot(zoom == 1.0 ? "dusk_full_z3" : "dusk_full_z2"));
        // Left out, the darkness would change every pixel; on its art grid
        // only the pools' rims move, and the scaffold's bar is no longer
        // darkened.
        const Diff d = diff(full, art, k.v->pic->rect());
        EXPECT_LT(d.far, d.n / 100) << d.far << " pixels far off";
    }
}

TEST(KievDraw, TheGlideBetweenCrispZoomsIsSmoothedInPlace) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    Kiev k;
    middling(k, false);
    for (double zoom : {0.84, 0.7123}) {
        SCOPED_TRACE(zoom);
        at_zoom(k, zoom);
        ASSERT_FALSE(k.v->crisp());
        const plat::Image full = draw(k, false), art = draw(k, true);
        ASSERT_TRUE(full.valid() && art.valid());
        if (zoom == 0.84) art.save_png(kiev_shot("glide_art"));
        // Smoothed both ways, in the same place: edges differ by a shade,
        // a misplaced or unscaled picture would differ nearly everywhere.
        const Diff d = diff(full, art, k.v->pic->rect());
        EXPECT_LT(d.far, d.n / 100) << d.far << " pixels far off";
    }
}

TEST(KievDraw, TheScaffoldBarStaysAtFullSizeWhateverTheZoom) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    Kiev k;
    middling(k, false);
    const std::vector<int> spot = k.v->spots("Изба");
    ASSERT_FALSE(spot.empty());
    for (double zoom : {1.0, 2.0 / 3.0, 0.84}) {
        SCOPED_TRACE(zoom);
        const koren::RealmArt::Obj& o = k.v->art.objs[size_t(spot[0])];
        at_zoom(k, zoom, ui::V2{float(o.x + o.w / 2), float(o.y + o.h / 2)});
        const ui::Rect b = k.v->lesa_bar(k.v->lesa_place(o));
        ASSERT_GT(b.w, 8);
        const ui::Rect in = ui::overlap(b, k.v->pic->rect());
        ASSERT_TRUE(in.w == b.w && in.h == b.h) << "the bar is in the picture";
        const plat::Image art = draw(k, true);
        ASSERT_TRUE(art.valid());
        // An 8-pixel frame round a 4-pixel fill, on screen pixels: not
        // doubled or blurred with the picture's art pixels.
        const int x = int(b.x) + 3, y = int(b.y);
        EXPECT_TRUE(is(art.at(x, y), ui::UI::OUT));
        EXPECT_TRUE(is(art.at(x, y + 1), ui::UI::OUT));
        for (int dy = 2; dy < 6; ++dy) EXPECT_TRUE(is(art.at(x, y + dy), VillageView::SCAFFOLD_BAR)) << dy;
        EXPECT_TRUE(is(art.at(x, y + 6), ui::UI::OUT));
        EXPECT_TRUE(is(art.at(x, y + 7), ui::UI::OUT));
        EXPECT_FALSE(is(art.at(x, y + 8), ui::UI::OUT));
    }
}
