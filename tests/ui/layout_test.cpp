// Containers and anchors: minimum sizes, spacing, sharing spare room, and
// centring on the 3-pixel grid.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui.h"
#include "ui_fixture.h"

using namespace ui;
using ui_test::UiKit;

namespace {
Element* box(Element* parent, float w, float h) {
    auto* e = parent->make<Element>();
    e->min_size = {w, h};
    return e;
}
}  // namespace

TEST_F(UiKit, RowStacksWithSpacingAndSharesSpareRoomByRatio) {
    Root root;
    root.set_canvas(720, 1280);
    auto* row = root.make<Row>(10);
    row->place(0, 0, 400, 50);
    Element* a = box(row, 40, 20);
    Element* b = box(row, 60, 30);
    Element* c = box(row, 20, 10);
    root.layout();
    EXPECT_EQ(row->min().x, 40 + 60 + 20 + 20);
    EXPECT_EQ(row->min().y, 30);
    EXPECT_EQ(a->rect().x, 0);
    EXPECT_EQ(b->rect().x, 50);
    EXPECT_EQ(c->rect().x, 120);
    EXPECT_EQ(a->rect().h, 50);  // fills across by default

    // b and c expand 1 : 3 into 400 − 40 − 20 spacing = 340: c's share 255, b's 85.
    b->h.expand = true;
    c->h.expand = true;
    c->h.ratio = 3;
    root.layout();
    EXPECT_EQ(b->rect().w, 85);
    EXPECT_EQ(c->rect().w, 255);
    EXPECT_EQ(c->rect().x + c->rect().w, 400);

    // An expander whose share would fall under its minimum keeps the minimum.
    b->min_size.x = 200;
    root.layout();
    EXPECT_EQ(b->rect().w, 200);
    EXPECT_EQ(c->rect().w, 340 - 200);
}

TEST_F(UiKit, ColumnPacksAndFitsAcrossOnTheGrid) {
    Root root;
    root.set_canvas(720, 1280);
    auto* col = root.make<Column>(6);
    col->place(0, 0, 100, 200);
    col->pack = Pack::center;
    Element* a = box(col, 40, 20);
    Element* b = box(col, 41, 20);
    a->h.fit = Fit::center;
    b->h.fit = Fit::end;
    root.layout();
    // Centred: floor((100 − 40) / 6) × 3 = 30; the group (46 tall) at floor(154 / 6) × 3 = 75.
    EXPECT_EQ(a->rect().x, 30);
    EXPECT_EQ(a->rect().y, 75);
    EXPECT_EQ(b->rect().x, 59);
    EXPECT_EQ(b->rect().y, 101);
    // Hidden children take no room.
    a->visible = false;
    root.layout();
    EXPECT_EQ(col->min().y, 20);
}

TEST_F(UiKit, GridMarginPanelAndCenter) {
    Root root;
    root.set_canvas(720, 1280);
    auto* g = root.make<Grid>(2, 4, 3);
    g->set_pos(0, 0);
    Element* a = box(g, 10, 10);
    Element* b = box(g, 30, 5);
    Element* c = box(g, 20, 20);
    root.layout();
    EXPECT_EQ(g->min().x, 20 + 4 + 30);
    EXPECT_EQ(g->min().y, 10 + 3 + 20);
    EXPECT_EQ(b->rect().x, 24);
    EXPECT_EQ(c->rect().y, 13);
    EXPECT_EQ(a->rect().w, 20);  // fills its cell

    Root r2;
    r2.set_canvas(720, 1280);
    auto* p = r2.make<Panel>(UI::frame("panel", 12));  // 12 left and right, 9 top and bottom
    p->set_pos(30, 60);
    auto* m = p->make<Margin>(Edges{1, 2, 3, 4});
    Element* inner = box(m, 50, 20);
    r2.layout();
    EXPECT_EQ(p->min().x, 12 + 1 + 50 + 3 + 12);
    EXPECT_EQ(p->min().y, 9 + 2 + 20 + 4 + 9);
    EXPECT_EQ(inner->rect().x, 30 + 12 + 1);
    EXPECT_EQ(inner->rect().y, 60 + 9 + 2);

    Root r3;
    r3.set_canvas(100, 100);
    auto* ce = r3.make<Center>();
    ce->fill();
    Element* e = box(ce, 40, 10);
    r3.layout();
    EXPECT_EQ(e->rect().x, 30);
    EXPECT_EQ(e->rect().y, 45);
}

TEST_F(UiKit, AnchorsFillCentreAndGrow) {
    Root root;
    root.set_canvas(720, 1280);
    auto* full = root.make<Element>();
    full->fill(10);
    auto* mid = root.make<Element>();
    mid->set_size(100, 40);
    mid->center_in_parent();
    auto* grow = root.make<Element>();
    grow->set_pos(700, 5);
    grow->min_size = {60, 10};
    grow->grow_h = Grow::begin;
    root.layout();
    EXPECT_EQ(full->rect().x, 10);
    EXPECT_EQ(full->rect().w, 700);
    EXPECT_EQ(full->rect().h, 1260);
    EXPECT_EQ(mid->rect().x, std::floor((720 - 100) / 6.0) * 3);
    EXPECT_EQ(mid->rect().y, std::floor((1280 - 40) / 6.0) * 3);
    EXPECT_EQ(grow->rect().x, 640);  // grew to the left from its anchor
    EXPECT_EQ(snap3(10.9f), 9);
    EXPECT_EQ(snap3(-1), -3);
    EXPECT_EQ(center_x(720, 558), 81);
}

TEST_F(UiKit, LayersDrawAndPickInOrder) {
    Root root;
    root.set_canvas(100, 100);
    auto* top = root.make<Layer>(10);
    auto* low = root.make<Layer>(0);
    auto* a = top->make<Element>();
    a->fill();
    auto* b = low->make<Element>();
    b->fill();
    root.layout();
    // Added later but numbered lower: the top layer takes the pointer.
    EXPECT_EQ(root.pick({50, 50}), a);
    top->order = -1;
    EXPECT_EQ(root.pick({50, 50}), b);
}
