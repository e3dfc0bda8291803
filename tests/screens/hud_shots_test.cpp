// The head-up display drawn headless over a plain background, for a few
// model states; the pictures land in <build>/shots/fieldhud/ for a person to
// look at. The checks here only make sure something was drawn where the
// plates are and nothing where they are not.
#include <gtest/gtest.h>

#include "core/tables/quests.h"
#include "hud_fx_fixture.h"
#include "screens/thicket_hud.h"

using namespace koren;
using hudfx_test::FreshGame;

namespace {

// A field-like ground so the plates are judged over something green.
void ground(plat::Renderer& r, int w, int h) {
    r.rect({0, 0, float(w), float(h)}, plat::Color::hex(0x3d5a2a));
    for (int y = 0; y < h; y += 48)
        for (int x = (y / 48) % 2 * 24; x < w; x += 48) r.rect({float(x), float(y), 24, 24}, plat::Color::hex(0x466a30));
}

struct Shot {
    FreshGame fg;
    HudScene scene;
    std::unique_ptr<FieldHud> hud;
    Shot() {
        FieldHud::Hooks h;
        h.scene = [this] { return scene; };
        hud = std::make_unique<FieldHud>(fg.g, h);
        scene.intro_t = 99;
    }
    plat::Image take(const std::string& name) {
        hud->update(0);
        plat::Image img = hudfx_test::shot(
            [&](plat::Renderer& r) {
                ground(r, int(scene.w), int(scene.h));
                hud->draw_screen(r);
            },
            int(scene.w), int(scene.h));
        if (img.valid()) img.save_png(hudfx_test::shot_path(name));
        return img;
    }
};

bool differs(const plat::Image& a, int x, int y, uint32_t bg1, uint32_t bg2) {
    const uint32_t v = a.at(x, y);
    return v != bg1 && v != bg2;
}

}  // namespace

TEST(HudShots, StatesOfTheDisplay) {
    if (!hudfx_test::gl()) GTEST_SKIP() << "no GL context here";
    const uint32_t g1 = 0x3d5a2aff, g2 = 0x466a30ff;

    {
        Shot s;  // a fresh game entering its first plot
        s.scene.intro_t = 0.4;
        s.fg.g.raz = 0.45;
        plat::Image img = s.take("hud_fresh");
        ASSERT_TRUE(img.valid());
        EXPECT_TRUE(differs(img, 40, 40, g1, g2));     // the plot plate
        EXPECT_TRUE(differs(img, 40, 1200, g1, g2));   // the chronicle plate
        EXPECT_FALSE(differs(img, 600, 1000, g1, g2)); // open field
    }
    {
        Shot s;  // boosts running, a tip open, a task waiting, a fulfilled quest
        Game& g = s.fg.g;
        g.hero = 7;
        g.hero_xp = g.hero_need() * 0.6;
        g.gold_until = g.now + 42;
        g.kvas_until = g.now + 3700;
        g.raz_until = g.now + 6.5;
        g.quest_got = true;
        g.dailies = {DailyTask{"a", "objs", 5, 0, true, false}};
        s.hud->raz_hint = true;  // else the meter's own tip opens over the kvass one
        s.hud->tip_of = "kvas";
        s.hud->hero_tip = 2;
        for (int j = 4; j < int(g.objs.size()); ++j) g.objs[size_t(j)].left = 0;
        s.take("hud_boosts");
    }
    {
        Shot s;  // the clearing banner over a giant's plot, a gold note below
        Game& g = s.fg.g;
        g.plot = 25;
        g._make_plot();
        s.scene.cleared_t = 0.6;
        s.scene.bonus = 12345;
        s.hud->gold_note = 0.5;
        s.take("hud_banner");
    }
    {
        Shot s;  // the last logs to carry, a quest with progress, on a narrow phone
        Game& g = s.fg.g;
        s.scene.w = 540;
        s.scene.h = 1170;
        g.arc = 1;
        g.quest = 3;  // "Найми дятлов": 25 of them
        g.k[0] = 9;
        for (auto& o : g.objs) o.left = 0;
        g.piles = {Pile{1, {0.5, 0.5}, 1234.0, 5}};
        s.take("hud_progress");
    }
    {
        Shot s;  // the forest finished, the line written
        Game& g = s.fg.g;
        g.n = 100;
        g.plot = 100;
        g.arc = ARCS_N;
        g.dailies = {DailyTask{"a", "objs", 5, 0, true, true}, DailyTask{"b", "objs", 5, 0, false, false}};
        s.hud->claim_t = 0.3;  // a reward just taken
        s.take("hud_end");
    }
}
