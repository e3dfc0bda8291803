// Pointer routing: stop / pass / ignore, gestures that stay with the
// elements they started on, buttons, the scroll list's dead zone and
// scroll_through.
#include <gtest/gtest.h>

#include "ui/screen_fit.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using namespace ui;
using ui_test::UiKit;

namespace {

// Records what reaches it.
class Probe : public Element {
public:
    explicit Probe(std::vector<std::string>* log, Filter f) : log_(log) { filter = f; }
    bool use = false;
    bool on_pointer(const PointerEvent& e) override {
        const char* k[] = {"down", "move", "up", "cancel", "wheel"};
        log_->push_back(name + ":" + k[e.kind]);
        return use;
    }

private:
    std::vector<std::string>* log_;
};

PointerEvent ev(PointerEvent::Kind k, float x, float y, int finger = 0) {
    PointerEvent e;
    e.kind = k;
    e.pos = {x, y};
    e.finger = finger;
    return e;
}

}  // namespace

TEST_F(UiKit, StopPassAndIgnore) {
    std::vector<std::string> log;
    Root root;
    root.set_canvas(100, 100);
    auto* outer = root.make<Probe>(&log, Filter::stop);
    outer->name = "outer";
    outer->fill();
    auto* mid = outer->make<Probe>(&log, Filter::pass);
    mid->name = "mid";
    mid->fill();
    auto* top = mid->make<Probe>(&log, Filter::ignore);
    top->name = "top";
    top->fill();
    root.layout();

    // "top" ignores: the event goes to "mid", which passes it on to "outer", which stops it.
    EXPECT_TRUE(root.pointer(ev(PointerEvent::down, 50, 50)));
    EXPECT_EQ(log, (std::vector<std::string>{"mid:down", "outer:down"}));
    // The rest of the gesture goes to both, wherever the finger goes.
    log.clear();
    root.pointer(ev(PointerEvent::move, 500, 500));
    root.pointer(ev(PointerEvent::up, 500, 500));
    EXPECT_EQ(log, (std::vector<std::string>{"mid:move", "outer:move", "mid:up", "outer:up"}));

    // A passing element that uses the event keeps it from its parents.
    log.clear();
    mid->use = true;
    root.pointer(ev(PointerEvent::down, 50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"mid:down"}));
    root.pointer(ev(PointerEvent::up, 50, 50));

    // Nothing that stops: the interface leaves the event to the world.
    log.clear();
    mid->use = false;
    outer->filter = Filter::pass;
    EXPECT_FALSE(root.pointer(ev(PointerEvent::down, 50, 50)));
    EXPECT_EQ(log, (std::vector<std::string>{"mid:down", "outer:down"}));
    root.pointer(ev(PointerEvent::up, 50, 50));

    // Outside every element: nobody hears it.
    log.clear();
    outer->filter = Filter::stop;
    outer->set_size(10, 10);
    mid->set_size(10, 10);
    root.layout();
    EXPECT_FALSE(root.pointer(ev(PointerEvent::down, 50, 50)));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiKit, ClipHidesChildrenOutsideFromThePointer) {
    std::vector<std::string> log;
    Root root;
    root.set_canvas(100, 100);
    auto* box = root.make<Element>();
    box->place(0, 0, 50, 50);
    box->filter = Filter::ignore;
    auto* child = box->make<Probe>(&log, Filter::stop);
    child->place(40, 40, 30, 30);
    root.layout();
    EXPECT_EQ(root.pick({60, 60}), child);
    box->clip = true;
    EXPECT_EQ(root.pick({60, 60}), nullptr);
    EXPECT_EQ(root.pick({45, 45}), child);
    child->visible = false;
    EXPECT_EQ(root.pick({45, 45}), nullptr);
}

TEST_F(UiKit, ButtonFiresOnReleaseInsideOnly) {
    Root root;
    root.set_canvas(200, 200);
    auto* b = root.add(UI::pbutton("Рубить"));
    b->place(10, 10, 100, 60);
    int fired = 0;
    b->pressed.connect([&] { ++fired; });
    root.layout();

    root.pointer(ev(PointerEvent::down, 20, 20));
    EXPECT_EQ(b->state(), Button::PRESSED);
    root.pointer(ev(PointerEvent::up, 30, 30));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(b->state(), Button::NORMAL);

    // Dragged off before letting go: no press, and no pressed look outside.
    root.pointer(ev(PointerEvent::down, 20, 20));
    root.pointer(ev(PointerEvent::move, 150, 150));
    EXPECT_EQ(b->state(), Button::NORMAL);
    root.pointer(ev(PointerEvent::up, 150, 150));
    EXPECT_EQ(fired, 1);

    // Disabled: the press is swallowed but does nothing.
    b->is_disabled = true;
    EXPECT_TRUE(root.pointer(ev(PointerEvent::down, 20, 20)));
    root.pointer(ev(PointerEvent::up, 20, 20));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(b->state(), Button::DISABLED);

    // Hover follows the mouse.
    b->is_disabled = false;
    root.set_hover(V2{50, 50});
    EXPECT_EQ(b->state(), Button::HOVER);
    root.set_hover(std::nullopt);
    EXPECT_EQ(b->state(), Button::NORMAL);
}

TEST_F(UiKit, TwoFingersAreTwoGestures) {
    Root root;
    root.set_canvas(200, 100);
    auto* a = root.add(UI::pbutton("a"));
    a->place(0, 0, 100, 100);
    auto* b = root.add(UI::pbutton("b"));
    b->place(100, 0, 100, 100);
    int fa = 0, fb = 0;
    a->pressed.connect([&] { ++fa; });
    b->pressed.connect([&] { ++fb; });
    root.layout();
    root.pointer(ev(PointerEvent::down, 50, 50, 0));
    root.pointer(ev(PointerEvent::down, 150, 50, 1));
    root.pointer(ev(PointerEvent::up, 150, 50, 1));
    EXPECT_EQ(fb, 1);
    EXPECT_EQ(fa, 0);
    EXPECT_TRUE(a->held());
    root.pointer(ev(PointerEvent::up, 50, 50, 0));
    EXPECT_EQ(fa, 1);
}

TEST_F(UiKit, FreeingInsideAHandlerIsSafe) {
    Root root;
    root.set_canvas(200, 200);
    auto* popup = root.make<Fill>();
    popup->fill();
    auto* b = popup->add(UI::pbutton("Закрыть"));
    b->place(0, 0, 100, 100);
    bool ran = false;
    b->pressed.connect([&] {
        popup->free();  // the popup closes from its own button
        ran = true;
    });
    root.layout();
    root.pointer(ev(PointerEvent::down, 10, 10));
    root.pointer(ev(PointerEvent::up, 10, 10));
    EXPECT_TRUE(ran);
    EXPECT_EQ(root.pick({10, 10}), nullptr);  // gone for the pointer at once
    root.frame(0.016);
    EXPECT_EQ(root.child_count(), 0u);
    // A gesture in progress on a destroyed element just ends.
    auto* c = root.add(UI::pbutton("x"));
    c->place(0, 0, 50, 50);
    root.layout();
    root.pointer(ev(PointerEvent::down, 10, 10));
    root.take(c).reset();
    root.pointer(ev(PointerEvent::move, 12, 12));
    root.pointer(ev(PointerEvent::up, 12, 12));
    SUCCEED();
}

// A list of rows (panels that stop, as cards do) with a button in each.
class UiScrollList : public UiKit {
protected:
    Root root;
    Scroll* list = nullptr;
    std::vector<Panel*> rows;
    std::vector<Button*> buttons;
    int presses = 0;

    void SetUp() override {
        UiKit::SetUp();
        root.set_canvas(600, 400);
        list = root.make<Scroll>();
        list->place(0, 0, 600, 300);
        auto* col = list->make<Column>(12);
        for (int i = 0; i < 10; ++i) {
            auto* p = col->make<Panel>(UI::frame("card", 15));
            p->min_size = {0, 100};
            auto* b = p->add(UI::pbutton("Купить"));
            b->min_size = {198, 63};
            b->h.fit = Fit::end;
            b->pressed.connect([this] { ++presses; });
            rows.push_back(p);
            buttons.push_back(b);
        }
        root.layout();
    }
};

TEST_F(UiScrollList, CardsStopDragsUntilScrollThrough) {
    EXPECT_EQ(rows[0]->filter, Filter::stop);
    // The card stops the press: the list never hears the drag.
    root.pointer(ev(PointerEvent::down, 20, 50));
    root.pointer(ev(PointerEvent::move, 20, 10));
    root.pointer(ev(PointerEvent::up, 20, 10));
    EXPECT_EQ(list->scroll, 0);

    screen_fit::scroll_through(list);
    EXPECT_EQ(rows[0]->filter, Filter::pass);
    EXPECT_EQ(buttons[0]->filter, Filter::stop);  // buttons keep stopping
    EXPECT_EQ(list->filter, Filter::stop);        // the list itself is not a descendant
    root.pointer(ev(PointerEvent::down, 20, 250));
    root.pointer(ev(PointerEvent::move, 20, 150));
    root.pointer(ev(PointerEvent::up, 20, 150));
    EXPECT_GT(list->scroll, 0);
}

TEST_F(UiScrollList, DeadZoneThenFollowsTheFinger) {
    screen_fit::scroll_through(list);
    root.pointer(ev(PointerEvent::down, 20, 250));
    root.pointer(ev(PointerEvent::move, 20, 230));  // 20: inside the dead zone
    EXPECT_FALSE(list->dragging());
    EXPECT_EQ(list->scroll, 0);
    root.pointer(ev(PointerEvent::move, 20, 225));  // 25: one pixel past the dead zone
    EXPECT_TRUE(list->dragging());
    EXPECT_EQ(list->scroll, 1);
    root.pointer(ev(PointerEvent::move, 20, 125));  // then it follows the finger, 100 more
    EXPECT_EQ(list->scroll, 101);
    root.pointer(ev(PointerEvent::up, 20, 125));
    // Not past the end: 10 rows of 100 and 9 gaps of 12 in 300.
    list->scroll_to(5000);
    EXPECT_EQ(list->scroll, 1000 + 108 - 300);
    root.layout();
    EXPECT_EQ(rows[9]->rect().y + rows[9]->rect().h, 300);
}

TEST_F(UiScrollList, ButtonPressesSurviveSmallWobbleButNotADragOfTheList) {
    screen_fit::scroll_through(list);
    Button* b = buttons[1];
    const Rect& r = b->rect();
    // A press on the button stays a press: buttons stop, so the list is not involved.
    root.pointer(ev(PointerEvent::down, r.x + 10, r.y + 10));
    root.pointer(ev(PointerEvent::move, r.x + 12, r.y + 30));
    root.pointer(ev(PointerEvent::up, r.x + 12, r.y + 30));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(list->scroll, 0);

    // A press on a passing element inside a row that turns into a drag: the
    // list takes the gesture and the element hears a cancel.
    std::vector<std::string> log;
    auto* probe = rows[0]->make<Probe>(&log, Filter::pass);
    probe->name = "p";
    probe->h.fit = Fit::begin;
    probe->min_size = {50, 50};
    root.layout();
    float x = probe->rect().x + 5, y = probe->rect().y + 5;
    root.pointer(ev(PointerEvent::down, x, y));
    root.pointer(ev(PointerEvent::move, x, y + 30));
    root.pointer(ev(PointerEvent::move, x, y + 40));
    root.pointer(ev(PointerEvent::up, x, y + 40));
    EXPECT_EQ(log, (std::vector<std::string>{"p:down", "p:move", "p:cancel"}));
}

TEST_F(UiScrollList, WheelScrollsEvenOverButtons) {
    const Rect& r = buttons[0]->rect();
    EXPECT_TRUE(root.wheel(-1, {r.x + 5, r.y + 5}));
    EXPECT_EQ(list->scroll, 60);
    root.wheel(10, {r.x + 5, r.y + 5});
    EXPECT_EQ(list->scroll, 0);
}

TEST_F(UiKit, SliderFollowsTheFingerInSteps) {
    Root root;
    root.set_canvas(400, 100);
    auto* s = root.add(UI::pslider(0, 100, 5));
    s->place(0, 0, 342, 54);  // the kopeck knob is 42 wide: 300 pixels of travel
    std::vector<double> seen;
    s->changed.connect([&](double v) { seen.push_back(v); });
    root.layout();
    root.pointer(ev(PointerEvent::down, 21 + 150, 20));
    EXPECT_EQ(s->value, 50);
    root.pointer(ev(PointerEvent::move, 21 + 157, 20));  // 52.3 → 50: no change, no signal
    root.pointer(ev(PointerEvent::move, 21 + 300, 20));
    root.pointer(ev(PointerEvent::move, 900, 20));       // past the end: stays at 100
    root.pointer(ev(PointerEvent::up, 900, 20));
    EXPECT_EQ(seen, (std::vector<double>{50, 100}));
    EXPECT_EQ(s->knob_x(), 21 + 300);
}
