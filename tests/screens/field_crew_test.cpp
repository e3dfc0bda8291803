// The crew on the field: where figures stand at a tree, the walking marks
// that keep walking units from chopping, and the stamp that tells the model
// the field is being shown.
#include "core/tables/crew.h"
#include "field_fixture.h"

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

TEST(FieldCrew, ThreeBeaversStandRightLeftAndRightAgainOneRowOut) {
    Field f;
    f.empty_plot();
    ThicketView& v = *f.v;
    int t = f.add_obj({0.5, 0.8});
    f.add_obj({0.1, 0.2});
    f.g.k[1] = 3;
    f.g._sync_crew();
    ASSERT_EQ(f.g.crew.size(), 3u);
    for (auto& u : f.g.crew) u.target = t;
    view_run(f, 20);
    ASSERT_EQ(v.figures.size(), 3u);
    WPt ft = v.foot(t);
    const double hw = std::max(3.0, v.radius(t) * 0.3);  // no picture to measure: the fallback half width
    EXPECT_NEAR(v.figures[0].at.x, ft.x + hw + 4, 1e-6);
    EXPECT_NEAR(v.figures[0].at.y, ft.y, 1e-6);
    EXPECT_NEAR(v.figures[1].at.x, ft.x - hw - 4, 1e-6);
    EXPECT_NEAR(v.figures[2].at.x, ft.x + hw + 4 + 9, 1e-6);
    EXPECT_NEAR(v.figures[2].at.y, ft.y + 2, 1e-6);
    EXPECT_EQ(v.figures[1].face, 1);   // each faces the tree
    EXPECT_EQ(v.figures[2].face, -1);
}

TEST(FieldCrew, WalkingFiguresMarkTheirUnitsAndTheFieldStampsEveryFrameEvenHidden) {
    Field f;
    ThicketView& v = *f.v;
    f.g.k[1] = 1;
    f.g._sync_crew();
    int t = 0;
    while (!f.g.alive(t)) ++t;
    f.g.crew[0].target = t;
    f.g.now = 50;
    view_run(f, 1.0 / 60);
    ASSERT_EQ(v.figures.size(), 1u);
    EXPECT_TRUE(v.figures[0].walking);  // animals come in from above the view
    ASSERT_TRUE(f.g.crew[0].going.has_value());
    EXPECT_EQ(*f.g.crew[0].going, 50);
    v.visible = false;
    f.g.now = 80;
    view_run(f, 1.0 / 60);
    EXPECT_EQ(f.g.crew_seen, 80);
}

TEST(FieldCrew, AfterAChangeTheNamedHeroesStandNearIlyaByTheRiver) {
    Field f;
    ThicketView& v = *f.v;
    f.g.k[koren::DOBRYNYA] = 1;
    f.g._sync_crew();
    view_run(f, 0.1);
    f.g.plot = 1;
    f.g.clear_record = true;
    f.g.cleared.emit(1.0);
    view_run(f, 3.5);
    ASSERT_EQ(v.cleared_t, -1);
    int hero = -1;
    for (int i = 0; i < int(f.g.crew.size()); ++i)
        if (f.g.crew[size_t(i)].type == koren::DOBRYNYA) hero = i;
    ASSERT_GE(hero, 0);
    // He was put near Ilya on the last frame of the change and has barely moved since.
    EXPECT_LE(std::fabs(v.figures[size_t(hero)].at.x - v.ilya.x), 70 + 2);
    EXPECT_NEAR(v.figures[size_t(hero)].at.y, v.river_top(v.figures[size_t(hero)].at.x) - 4, 3.0);
}
