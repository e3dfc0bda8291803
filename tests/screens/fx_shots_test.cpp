// The effects drawn headless, and a whole field frame with the display and
// the effects in it; the pictures land in <build>/shots/fieldhud/ for a
// person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hud_fx_fixture.h"
#include "screens/thicket_fx.h"
#include "screens/thicket_hud.h"
#include "screens/thicket_view.h"

using namespace koren;
using hudfx_test::FreshGame;

namespace {

class PlainHost : public FxHost {
public:
    PlainHost(Game& g, ThicketArt* a) : g_(g), art_(a) {}
    WPt world(P p) const override { return {std::floor(p.x * 240), std::floor(p.y * 420)}; }
    WPt foot(int j) const override { return world(g_.objs[size_t(j)].p); }
    std::optional<ui::Rect> sprite(int j) const override {
        WPt f = foot(j);
        return ui::Rect{float(f.x - 12), float(f.y - 36), 24, 36};
    }
    std::string look(int) const override { return "birch"; }
    WPt ilya() const override { return {120, 380}; }
    double face() const override { return 1; }
    double head_up() const override { return 40; }
    double cam() const override { return 0; }
    double view_w() const override { return 240; }
    double river_top(double) const override { return 400; }
    std::pair<double, double> band(double) const override { return {408, 4}; }
    double cleared_t() const override { return -1; }
    void shake(int, double) override {}
    ThicketArt* art() const override { return art_; }

private:
    Game& g_;
    ThicketArt* art_;
};

int changed(const plat::Image& img, uint32_t bg) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) n += img.at(x, y) != bg;
    return n;
}

}  // namespace

TEST(FxShots, EffectsOverPlainGround) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    FreshGame fg;
    Game& g = fg.g;
    ThicketArt& art = ThicketArt::shared();
    PlainHost host(g, &art);
    FieldFx fx(g, host);
    // Objects placed by hand where the picture has room.
    g.objs[0].p = {0.25, 0.6};
    g.objs[0].kind = "дерево";
    g.objs[0].res.clear();
    g.objs[1].p = {0.7, 0.55};
    g.objs[1].kind = "куст";
    g.objs[2].p = {0.5, 0.3};
    g.objs[2].gold = true;
    g.piles = {Pile{5, {0.3, 0.75}, 10, 4}};

    g.obj_down.emit(0);
    g.obj_down.emit(1);
    g.obj_down.emit(2);
    fx.update(0.25);
    g.last_hit = 0;
    g.hit.emit(1234, true);
    g.hit.emit(56, false);
    g.hit.emit(57, false);
    g.log_out.emit(5, g.objs[0].p);
    fx.thrown(12);
    g.delivered.emit(4321, {0.5, 0.97});
    fx.arrow({20, 150}, {200, 150});
    fx.wave({60, 110}, 1);
    g.res_got.emit("Железо", 7, g.objs[2].p);
    fx.update(0.6);  // the floating logs are out, the pieces mid-air
    fx.thrown(6);
    g.log_out.emit(5, g.objs[0].p);
    fx.update(0.15);

    const uint32_t bg = 0x2a1e1cff;
    plat::Image img = hudfx_test::shot(
        [&](plat::Renderer& r) {
            // A strip of water so the floating logs have their river.
            r.rect({0, 400 * 3, 720, 30 * 3}, plat::Color::hex(0x2f5d7a));
            r.push_transform(0, 0, 3);
            fx.draw_world(r, WorldLayer::effects);
            r.pop_transform();
            fx.draw_screen(r);
        },
        720, 1290);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("fx_plain"));
    EXPECT_GT(changed(img, bg), 2000);
}

TEST(FxShots, AFullFieldFrame) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    FreshGame fg;
    Game& g = fg.g;
    ThicketView view(g);
    ASSERT_TRUE(view.hud);
    ASSERT_TRUE(view.fx);
    ui::Root root;
    root.set_canvas(720, 1280);
    ThicketView* v = &view;
    (void)v;
    // The view laid out as the shell does: the whole canvas.
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    for (int i = 0; i < 10; ++i) view.update(1.0 / 30);
    // Ilya at work: swings, pieces, a delivery, a boost.
    int near = -1;
    double best = 1e9;
    for (int j = 0; j < int(g.objs.size()); ++j) {
        const double d = std::hypot(view.foot(j).x - view.ilya.x, view.foot(j).y - view.ilya.y);
        if (d < best) best = d, near = j;
    }
    ASSERT_GE(near, 0);
    g.last_hit = near;
    g.hit.emit(12, true);
    g.hit.emit(13, false);
    g.obj_down.emit(near);
    g.kvas_until = g.now + 75;
    g.raz = 0.6;
    view.fx->thrown(9);
    g.delivered.emit(321, view.to_field({view.ilya.x, view.river_top(view.ilya.x) + 6}));
    view.intro_t = 0.8;
    for (int i = 0; i < 8; ++i) view.update(1.0 / 30);

    plat::Image img = hudfx_test::shot(
        [&](plat::Renderer& r) {
            ui::bind_renderer(&r);
            ui::Canvas c{r};
            view.draw_tree(c);
        },
        720, 1280);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("field_frame"));
    // The plot plate and the chronicle plate are in the picture.
    const uint32_t plate = img.at(40, 60), chron = img.at(40, 1220);
    EXPECT_NE(plate, img.at(360, 700));
    EXPECT_NE(chron, 0u);
}

TEST(FxShots, FieldFramesAtTheEndOfAPlot) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    FreshGame fg;
    Game& g = fg.g;
    ThicketView view(g);
    view.measure_tree();
    view.layout_tree({0, 0, 720, 1280});
    for (int i = 0; i < 75; ++i) view.update(1.0 / 30);  // the intro is over
    // Three trees left: the arrows point at them.
    // Those nearest the river stay, so the camera shows them.
    std::vector<int> order(g.objs.size());
    for (size_t j = 0; j < order.size(); ++j) order[j] = int(j);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return g.objs[size_t(a)].p.y > g.objs[size_t(b)].p.y; });
    for (size_t k = 3; k < order.size(); ++k) g.objs[size_t(order[k])].left = 0;
    g.objs[size_t(order[3])].gold = true;
    g.obj_down.emit(order[3]);
    for (int i = 0; i < 4; ++i) view.update(1.0 / 30);
    auto draw = [&](plat::Renderer& r) {
        ui::bind_renderer(&r);
        ui::Canvas c{r};
        view.draw_tree(c);
    };
    plat::Image img = hudfx_test::shot(draw, 720, 1280);
    ASSERT_TRUE(img.valid());
    img.save_png(hudfx_test::shot_path("field_last_trees"));
    EXPECT_EQ(dynamic_cast<FieldHud*>(view.hud.get())->arrows().size(), 3u);

    // The plot is cleared: the banner over the field.
    for (auto& o : g.objs) o.left = 0;
    g.clear_record = true;
    g.plot += 1;
    g._make_plot();
    g.cleared.emit(4567);
    for (int i = 0; i < 12; ++i) view.update(1.0 / 30);
    img = hudfx_test::shot(draw, 720, 1280);
    img.save_png(hudfx_test::shot_path("field_cleared"));
    EXPECT_NE(dynamic_cast<FieldHud*>(view.hud.get())->shown("banner"), nullptr);
}
