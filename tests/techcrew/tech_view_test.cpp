// The skill-tree screen as a player uses it: taps and drags on the tree,
// the wheel and two fingers, the buy button, the centre plate, a focus from
// the shell; and the tree's layout and its effect texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/tables/skills.h"
#include "screens/tech_view.h"
#include "techcrew_fixture.h"
#include "ui/screen_fit.h"

namespace {

using koren::TechView;
using techcrew_test::centre;
using Tree = techcrew_test::Screen<TechView>;

// Node i's centre on the screen.
ui::V2 node_at(Tree& s, int i) {
    // Node rectangles are relative to the canvas and already include pan and zoom. Adding the
    // canvas corner gives a touch position, which holds until the next pan or zoom, so call this
    // after those.
    const ui::Rect c = s.v->canvas()->rect();
    const ui::V2 p = centre(s.v->node_rect(i));
    return {c.x + p.x, c.y + p.y};
}

// Pan and zoom never leave the clamps: an axis on which the scaled tree
// fits is centred, on the others no empty room shows past the tree's edge.
void expect_inside(const TechView& v, const std::string& what) {
    const ui::V2 sz = v.canvas_size();
    const ui::Rect b = v.bounds();
    // On either axis the tree covers the canvas from o + lo to o + hi, where lo and hi are its
    // bounds scaled by the zoom and o is the pan.
    auto axis = [&](float o, float lo_u, float hi_u, float len, const char* name) {
        const float lo = float(lo_u * v.fit), hi = float(hi_u * v.fit);
        // Centred means equal room on both sides. With lo = −100, hi = 300 and a canvas of 600, o
        // is (600 + 100 − 300) / 2 = 200, and the tree runs from 100 to 500.
        if (hi - lo <= len) EXPECT_NEAR(o, (len - lo - hi) / 2, 1.0) << what << ": " << name << " not centred";
        else {
            // A larger tree must reach both canvas edges: o + hi ≥ len and o + lo ≤ 0, give or
            // take half a pixel. With lo = −500, hi = 500 and a canvas of 600, o may run from 100
            // to 500.
            EXPECT_GE(o, len - hi - 0.5f) << what << ": empty room past the far edge on " << name;
            EXPECT_LE(o, -lo + 0.5f) << what << ": empty room past the near edge on " << name;
        }
    };
    EXPECT_GE(v.fit, TechView::FIT_MIN - 1e-9) << what;
    EXPECT_LE(v.fit, TechView::FIT_MAX + 1e-9) << what;
    axis(v.origin.x, b.x, b.right(), sz.x, "x");
    axis(v.origin.y, b.y, b.bottom(), sz.y, "y");
}

// The length of the path counts, not the distance between press and release. Out 9 and back 9
// makes 18 and is a tap; out 12.5 and back makes 25 and is not, though the finger ends where it
// began. A path of exactly 20 is still a tap.
TEST(TechGesture, AReleaseIsATapOnlyWhenTheFingerStayedNearly) {
    struct Case {
        const char* name;
        std::vector<ui::V2> path;  // offsets from the node's centre
        bool tap;
    };
    const Case cases[] = {
        {"a plain tap", {{0, 0}}, true},
        {"a wobble of 15 pixels", {{0, 0}, {8, 0}, {15, 0}}, true},
        {"18 pixels there and back", {{0, 0}, {9, 0}, {0, 0}}, true},
        {"exactly 20 pixels", {{0, 0}, {0, 20}}, true},
        {"25 pixels there and back", {{0, 0}, {12.5f, 0}, {0, 0}}, false},
        {"a drag of 30 pixels", {{0, 0}, {15, 0}, {30, 0}}, false},
    };
    for (const Case& c : cases) {
        Tree s;
        const ui::V2 at = node_at(s, 3);
        std::vector<ui::V2> pts;
        for (ui::V2 d : c.path) pts.push_back({at.x + d.x, at.y + d.y});
        s.stroke(pts);
        // −1 stands for no node picked by hand. Each case has a fresh screen, so a selection
        // cannot come from the case before.
        EXPECT_EQ(s.v->sel, c.tap ? 3 : -1) << c.name;
        EXPECT_TRUE(s.g.owned.empty()) << c.name << ": a tap only selects";
    }
}

TEST(TechGesture, TwoFingersAreNeverATap) {
    Tree s;
    // Both fingers stay within five pixels of the node and neither moves, so path length alone
    // would call this a tap. The finger left down after the first release must not select on its
    // own release either.
    const ui::V2 at = node_at(s, 3);
    s.down(at.x, at.y, 0);
    s.down(at.x + 5, at.y, 1);
    s.up(at.x + 5, at.y, 1);
    s.up(at.x, at.y, 0);
    s.frame();
    EXPECT_EQ(s.v->sel, -1);
}

TEST(TechGesture, ADragPansTheTreeByTheFingersMotion) {
    Tree s;
    const ui::V2 o = s.v->origin;
    // The tree follows from the point of the press: (360, 500) to (300, 440) moves it by the full
    // 60 on both axes, with nothing withheld for the stretch in which the gesture could still have
    // been a tap.
    s.stroke({{360, 500}, {340, 480}, {300, 440}});
    EXPECT_FLOAT_EQ(s.v->origin.x, o.x - 60);
    EXPECT_FLOAT_EQ(s.v->origin.y, o.y - 60);
}

TEST(TechClamp, ZoomStopsAtItsBoundsByWheelAndByPinch) {
    Tree s;
    const ui::V2 mid = centre(s.v->canvas()->rect());
    // Far more notches than the range needs, so the zoom has to stop at its bound exactly. The way
    // back takes twice as many, since it starts from the upper bound.
    s.root.wheel(40, mid);
    EXPECT_DOUBLE_EQ(s.v->fit, TechView::FIT_MAX);
    expect_inside(*s.v, "wheel in");
    s.root.wheel(-80, mid);
    EXPECT_DOUBLE_EQ(s.v->fit, TechView::FIT_MIN);
    expect_inside(*s.v, "wheel out");

    // Fingers spreading from 40 to 600 pixels apart ask for 15 times the zoom.
    Tree p;
    // The fingers move one at a time, as touch events arrive, so the zoom has to come out right
    // through the lopsided step between: 40 apart, then 320, then 600.
    p.down(340, 500, 0);
    p.down(380, 500, 1);
    p.move(60, 500, 0);
    p.move(660, 500, 1);
    p.up(60, 500, 0);
    p.up(660, 500, 1);
    EXPECT_DOUBLE_EQ(p.v->fit, TechView::FIT_MAX);
    expect_inside(*p.v, "pinch out");
    // And coming together again zooms out about their midpoint.
    p.down(100, 500, 0);
    p.down(600, 500, 1);
    p.move(340, 500, 0);
    p.move(360, 500, 1);
    EXPECT_DOUBLE_EQ(p.v->fit, TechView::FIT_MIN);
    expect_inside(*p.v, "pinch in");
}

TEST(TechClamp, PanStaysInsideWhateverTheDrag) {
    struct Case {
        const char* name;
        double fit;
        ui::V2 drag;
    };
    const Case cases[] = {
        {"far left at the start zoom", TechView::FIT0, {-3000, 0}},
        {"far right at the start zoom", TechView::FIT0, {3000, 0}},
        {"far up at the start zoom", TechView::FIT0, {0, -3000}},
        {"far down and left zoomed in", TechView::FIT_MAX, {-2500, 2500}},
        {"any way zoomed right out (the tree fits)", TechView::FIT_MIN, {700, -900}},
    };
    for (const Case& c : cases) {
        Tree s;
        // The zoom is set first, since how far the tree may be panned depends on its scaled size.
        s.v->zoom_about(c.fit, {360, 500});
        const ui::V2 a{360, 560};
        std::vector<ui::V2> pts;
        // The drag is cut into twenty steps, as a finger would make it: 3000 pixels go by 150 at a
        // time, and the clamp works during the motion as well as at its end.
        for (int k = 0; k <= 20; ++k) pts.push_back({a.x + c.drag.x * float(k) / 20, a.y + c.drag.y * float(k) / 20});
        s.stroke(pts);
        expect_inside(*s.v, c.name);
    }
    // Zoomed right out the tree fits both ways and stays centred.
    Tree s;
    // Zooming about a point near the corner would push the tree aside, but while it fits the
    // centring wins. The drag that follows, 220 across and 200 down, must likewise leave the
    // origin alone.
    s.v->zoom_about(TechView::FIT_MIN, {100, 100});
    const ui::V2 o = s.v->origin;
    s.stroke({{300, 300}, {420, 300}, {520, 500}});
    EXPECT_FLOAT_EQ(s.v->origin.x, o.x);
    EXPECT_FLOAT_EQ(s.v->origin.y, o.y);
}

TEST(TechClamp, TheWheelZoomsAboutThePointer) {
    Tree s;
    // A point of the tree well inside, so no clamp moves it.
    const ui::V2 at = node_at(s, 3);
    const ui::Rect c = s.v->canvas()->rect();
    // The tree point under the pointer: canvas corner and pan taken off, then divided by the zoom.
    // After the wheel the same point is projected forward again and has to land on the pointer.
    // For example, with a pan of 300 and zoom 1, a pointer at 400 is over tree point 100; at zoom
    // 1.2 the pan must become 280.
    const double tx = (at.x - c.x - s.v->origin.x) / s.v->fit, ty = (at.y - c.y - s.v->origin.y) / s.v->fit;
    s.root.wheel(1, at);
    EXPECT_NEAR(s.v->fit, TechView::FIT0 * TechView::WHEEL, 1e-9);
    EXPECT_NEAR(c.x + s.v->origin.x + tx * s.v->fit, at.x, 1.0);
    EXPECT_NEAR(c.y + s.v->origin.y + ty * s.v->fit, at.y, 1.0);
}

TEST(TechBuy, ATapOnANodeAndOnBuyBuysExactlyThatNode) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        double smek;
        int node;
        bool buys;
        // Dim is for a node whose parent is not owned yet. Being short of cunning shuts the button
        // but leaves the name in its plain colour.
        ui::Color name_color;
    };
    const Case cases[] = {
        {"an open root, cunning enough", {}, 10, 3, true, ui::UI::TEXT},
        {"an open child of an owned node", {3}, 100, 4, true, ui::UI::TEXT},
        {"an open root, cunning short", {}, 5.9, 1, false, ui::UI::TEXT},
        {"a locked node, cunning plenty", {}, 1e6, 4, false, ui::UI::DIM},
        {"an owned node", {3}, 1e6, 3, false, ui::UI::TEXT},
    };
    for (const Case& c : cases) {
        Tree s;
        for (int i : c.owned) s.g.owned.insert(i);
        // The purchase count is kept apart from the set of owned nodes. The test fills the set by
        // hand, so it has to bring the count into step as well.
        s.g.tech = int(s.g.owned.size());
        s.g.smek = c.smek;
        // Zoomed out a little, the four roots are all on the screen.
        s.v->zoom_about(1.0, centre(s.v->canvas()->rect()));
        s.frame();
        s.tap(node_at(s, c.node));
        s.frame();
        ASSERT_EQ(s.v->current(), c.node) << c.name;
        EXPECT_EQ(s.v->name_l->text, ui::screen_fit::nb(koren::TECH[c.node].name)) << c.name;
        EXPECT_FLOAT_EQ(s.v->name_l->color.r, c.name_color.r) << c.name;
        const std::set<int> before = s.g.owned;
        // Read before the tap, because a purchase changes the state the price is worked out from.
        const double cost = s.g.tech_cost(c.node);
        // A hidden button and a disabled one both mean that the node cannot be bought, and the
        // case does not say which of the two applies.
        EXPECT_EQ(!s.v->buy->is_disabled && s.v->buy->visible, c.buys) << c.name;
        if (s.v->buy->visible) EXPECT_EQ(ui::screen_fit::ib_text(s.v->buy), koren::Game::fmt(cost)) << c.name;
        // Tapped even where no purchase is expected, so that a shut or hidden button is shown to
        // do nothing.
        s.tap(centre(s.v->buy->rect()));
        std::set<int> want = before;
        if (c.buys) want.insert(c.node);
        // Comparing the whole set also catches a purchase that went to a different node.
        EXPECT_EQ(s.g.owned, want) << c.name;
        EXPECT_NEAR(s.g.smek, c.buys ? c.smek - cost : c.smek, 1e-9) << c.name;
        // After a purchase the panel moves on to the next suggestion.
        EXPECT_EQ(s.v->sel, c.buys ? -1 : c.node) << c.name;
    }
}

TEST(TechBuy, TheCentrePlateClearsTheSelectionAndTheBuyButtonFollowsTheSuggestion) {
    Tree s;
    s.g.smek = 6;
    s.v->zoom_about(1.0, centre(s.v->canvas()->rect()));
    // A root other than the one the panel would suggest. The purchase at the end has to be node 0,
    // which shows that clearing the selection turned the button over to the suggestion.
    s.tap(node_at(s, 2));
    EXPECT_EQ(s.v->sel, 2);
    const ui::Rect c = s.v->canvas()->rect();
    const ui::V2 plate = centre(s.v->plate_rect());
    // The plate's rectangle is relative to the canvas, like those of the nodes, so the canvas
    // corner is added to make a touch position.
    s.tap({c.x + plate.x, c.y + plate.y});
    EXPECT_EQ(s.v->sel, -1);
    s.frame();
    EXPECT_EQ(s.v->current(), s.g.tech_next());
    EXPECT_FALSE(s.v->buy->is_disabled);
    s.tap(centre(s.v->buy->rect()));
    EXPECT_EQ(s.g.owned, std::set<int>{0});
}

TEST(TechBuy, TheTutorialPulsesTheBuyButtonOnlyWhileItCanBePressed) {
    struct Case { double smek; bool pulse; };
    // Six cunning pays for the suggested root and five does not, so the two cases lie on either
    // side of its price.
    for (const Case c : {Case{6, true}, Case{5, false}}) {
        Tree s;
        s.g.smek = c.smek;
        s.g.lit = koren::Lit{"tech", int64_t(0), 1};
        bool seen = false;
        // Long enough to meet the bright part of the pulse wherever it starts. With the button
        // shut, none of these frames may show it lifted.
        for (int i = 0; i < 70; ++i) {
            s.frame();
            seen = seen || s.v->buy->modulate.r > 1.0f;
        }
        EXPECT_EQ(seen, c.pulse) << c.smek;
    }
}

TEST(TechBuy, TheBuyButtonStaysInsideThePanelHoweverDearTheNode) {
    // Prices from six cunning to the dear repeats of late years.
    struct Case { const char* name; int owned; };
    const Case cases[] = {
        {"a new game", 0},
        {"the whole table", koren::TECH_N},
        {"twenty repeats on", koren::TECH_N + 20},
        {"two hundred repeats on", koren::TECH_N + 200},
    };
    for (const Case& c : cases) {
        Tree s;
        // Numbers from TECH_N upward are repeats of the table's skills and are owned like ordinary
        // nodes, so with 20 repeats the set runs from 0 to TECH_N + 19.
        for (int i = 0; i < c.owned; ++i) s.g.owned.insert(i);
        s.g.tech = c.owned;
        s.frame();
        s.frame();
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s.v->buy->visible);
        EXPECT_EQ(ui::screen_fit::ib_text(s.v->buy), koren::Game::fmt(s.g.tech_cost(s.v->current())));
        // The panel less its style's padding. The button has to stay within that inner area, not
        // merely within the frame.
        const ui::Rect in = s.v->info->style.inner(s.v->info->rect()), b = s.v->buy->rect();
        // BUY_W is the least width; a longer price may widen the button beyond it.
        EXPECT_GE(b.w, float(TechView::BUY_W));
        EXPECT_GE(b.x, in.x);
        EXPECT_LE(b.right(), in.right());
        // The name and its description keep room beside the slot and the button.
        EXPECT_GE(s.v->desc_l->rect().x, s.v->slot->rect().right());
        EXPECT_LE(s.v->desc_l->rect().right(), b.x);
    }
}

TEST(TechView, WithTheWholeTableOwnedThePanelOffersTheFirstRepeat) {
    Tree s;
    for (int i = 0; i < koren::TECH_N; ++i) s.g.owned.insert(i);
    s.g.tech = koren::TECH_N;
    s.frame();
    // Numbers in the table end at TECH_N − 1, so this is the first repeat. It has no place in the
    // tree, which is why placed is false, yet the panel can still name and offer it.
    EXPECT_EQ(s.v->current(), koren::TECH_N);
    EXPECT_FALSE(s.v->placed(s.v->current()));
    EXPECT_EQ(s.v->name_l->text, "Острый топор II");
}

TEST(TechView, FocusSelectsTheNodeAndBringsItIntoViewEvenAsTheTabComesUp) {
    for (int node : {25, 33, 32, 38}) {
        Tree s;
        // The shell asks for the tab, then for the node; the tab comes up after.
        s.v->hide();
        // Showing the tab normally drops the selection, as the end of this test checks. A focus
        // asked for while the tab is hidden has to outlive that, or the shell's request would be
        // lost.
        s.v->focus(node);
        s.v->show();
        s.frame();
        s.frame();
        EXPECT_EQ(s.v->sel, node);
        // Node rectangles are relative to the canvas, so the limits are zero and the canvas size
        // rather than screen positions.
        const ui::Rect n = s.v->node_rect(node);
        const ui::V2 sz = s.v->canvas_size();
        EXPECT_GE(n.x, 0) << node;
        EXPECT_GE(n.y, 0) << node;
        EXPECT_LE(n.right(), sz.x) << node;
        EXPECT_LE(n.bottom(), sz.y) << node;
        // Bringing a node near the edge into view must not buy its place with empty room beyond
        // the tree.
        expect_inside(*s.v, "focus");
        // Showing the tab again later starts from the suggestion.
        s.v->hide();
        s.v->show();
        s.frame();
        EXPECT_EQ(s.v->sel, -1);
    }
}

TEST(TechLayout, NodesStandApartAndEveryLinkJoinsParentToChild) {
    techcrew_test::data_only();
    koren::Game g;
    TechView v(g);
    const auto& pos = v.positions();
    ASSERT_EQ(pos.size(), size_t(koren::TECH_N));
    // Squares grown for taps never overlap, so a tap picks one node.
    const double side = TechView::NODE + 2 * TechView::TAP_GROW / TechView::FIT0;
    // Each pair is looked at once. Two squares are clear of each other as soon as they are far
    // enough apart on one axis, whatever the other says.
    for (int i = 0; i < koren::TECH_N; ++i)
        for (int j = i + 1; j < koren::TECH_N; ++j)
            EXPECT_TRUE(std::fabs(pos[size_t(i)].x - pos[size_t(j)].x) >= side ||
                        std::fabs(pos[size_t(i)].y - pos[size_t(j)].y) >= side)
                << i << " and " << j;
    // The pieces of each node's link are axis-parallel and run from its
    // parent (the centre for a root) to it without a gap.
    for (int i = 0; i < koren::TECH_N; ++i) {
        // The pieces keep the order in which the view lists them, and the walk below relies on it:
        // each must begin where the one before ended.
        std::vector<TechView::Piece> mine;
        for (const auto& p : v.pieces())
            if (p.node == i) mine.push_back(p);
        ASSERT_FALSE(mine.empty()) << i;
        const int parent = koren::TECH[i].parent;
        // A negative parent marks a root, whose link starts at the centre of the tree, the zero
        // point of the layout.
        const ui::V2 from = parent < 0 ? ui::V2{0, 0} : pos[size_t(parent)];
        // The end reached so far. It moves along piece by piece and has to finish on the node
        // itself, so a link that stops short fails after the loop.
        ui::V2 at = from;
        for (const auto& p : mine) {
            EXPECT_TRUE(p.a.x == p.b.x || p.a.y == p.b.y) << i;
            EXPECT_FLOAT_EQ(p.a.x, at.x) << i;
            EXPECT_FLOAT_EQ(p.a.y, at.y) << i;
            at = p.b;
        }
        EXPECT_FLOAT_EQ(at.x, pos[size_t(i)].x) << i;
        EXPECT_FLOAT_EQ(at.y, pos[size_t(i)].y) << i;
    }
    // The roots sit on their branches' axes.
    EXPECT_FLOAT_EQ(pos[0].y, -float(TechView::R0_V));  // Герой, up
    EXPECT_FLOAT_EQ(pos[1].x, -float(TechView::R0_H));  // Дружина, left
    EXPECT_FLOAT_EQ(pos[2].x, float(TechView::R0_H));   // Деревня, right
    EXPECT_FLOAT_EQ(pos[3].y, float(TechView::R0_V));   // Добыча, down
}

TEST(TechView, EffectTexts) {
    // Cases that are easy to break: 2.0 + 1e-12 must still read as twofold; a build factor of 0.7
    // shortens the time, so the text gives 1 / 0.7 ≈ 1.4 times faster; 4 and 5 take different
    // Russian plural forms; decimals use a comma. A kind with no text gives an empty string.
    struct Case { const char* kind; double x; const char* text; };
    const Case cases[] = {
        {"tap", 2.0, "Илья бьёт вдвое сильнее"},
        {"help", 1.5, "Дружина рубит в 1,5 раза быстрее"},
        {"prod", 1.4, "Киев приносит копеек и смекалки в 1,4 раза больше"},
        {"logs", 2.0 + 1e-12, "С каждого дерева брёвен вдвое больше"},
        {"glory", 1.2, "Славы за зимовку в 1,2 раза больше"},
        {"slot", 1.0, "Строить можно сразу на одну постройку больше"},
        {"build", 0.7, "Стройка идёт в 1,4 раза быстрее"},
        {"grain", 1.5, "Зерна в 1,5 раза больше"},
        {"fur", 1.5, "Мехов в 1,5 раза больше"},
        {"autohire", 1.0, "Дружина нанимается сама, пока хватает копеек"},
        {"carry", 4.0, "Илья уносит на 4 полена больше"},
        {"carry", 5.0, "Илья уносит на 5 поленьев больше"},
        {"rate", 1.3, "Илья машет топором в 1,3 раза чаще"},
        {"haul_load", 2.0, "Возчик увозит вдвое больше поленьев"},
        {"haul_speed", 1.5, "Возчики ходят в 1,5 раза быстрее"},
        {"kop", 1.1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TechView::effect_text(c.kind, c.x), c.text) << c.kind << " " << c.x;
    // Every node of the table has a description.
    for (const auto& row : koren::TECH) EXPECT_FALSE(TechView::effect_text(row.kind, row.factor).empty()) << row.name;
}

}  // namespace
