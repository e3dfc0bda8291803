// When the field says it moves (the frame loop keeps its full rate) and
// when it may rest: a still field rests; a blow, a delivery, a walk, a
// camera or dusk still settling and a crew at work each keep it moving,
// and a change in the model keeps it moving only for a while.
#include <gtest/gtest.h>

#include <functional>

#include "field_fixture.h"

using field_test::Field;
using koren::ThicketView;

namespace {
// Frames as the game's loop runs them, asking the field each time.
bool frames(Field& f, double secs) {
    bool moved = false;
    for (double t = 0; t < secs - 1e-9; t += 0.1) {
        f.frame(0.1);
        moved = f.v->moving();
    }
    return moved;
}
// A bare plot with one bush far out of reach, everything settled.
void settle(Field& f) {
    // Nobody chats meanwhile: a bubble is motion of its own (a case below).
    f.v->talk->chat_wait = 1e9;
    f.empty_plot();
    f.add_obj({0.5, 0.02}, "куст", 1e12, 0.01);
    f.g.raz = 0;
    frames(f, ThicketView::MOVING_AFTER + 4.0);
}
}  // namespace

TEST(FieldMoving, AStillFieldRestsAndEachKindOfMotionWakesIt) {
    struct Case {
        const char* what;
        std::function<void(Field&)> poke;
        double still_after;  // seconds of frames after which it rests again; < 0: it stays moving
    };
    const Case cases[] = {
        {"nothing", [](Field&) {}, 0.0},
        {"a delivery: the floating logs", [](Field& f) { f.g.deliver(25.0, {0.4, koren::RIVER_Y}); },
         ThicketView::MOVING_AFTER + 0.5},
        {"a blow on the bush", [](Field& f) { f.g.chop_obj(0, 1.0); }, ThicketView::MOVING_AFTER + 0.5},
        {"a walk to empty ground", [](Field& f) { f.tap_world({f.v->ilya.x + 40, f.v->ilya.y - 40}); },
         ThicketView::MOVING_AFTER + 3.0},
        {"the camera sent off", [](Field& f) { f.v->cam -= 30; }, 3.0},
        {"the light switched: the dusk fades", [](Field& f) { f.g.bright = !f.g.bright; }, 3.0},
        {"a line said: its bubble fades in and out", [](Field& f) { f.v->say("Эх, держись, лес!", 0, {}, 2.0); },
         2.2},
        {"a woodpecker at work", [](Field& f) {
             f.g.k[0] = 1;
             f.g._sync_crew();
             f.add_obj({0.3, 0.8});
         }, -1},
    };
    for (const Case& c : cases) {
        Field f;
        settle(f);
        ASSERT_FALSE(f.v->moving()) << "settled, before: " << c.what;
        c.poke(f);
        const bool now = frames(f, 0.1);
        if (c.still_after == 0) {
            EXPECT_FALSE(now) << c.what;
            continue;
        }
        EXPECT_TRUE(now) << c.what;
        if (c.still_after < 0) {
            EXPECT_TRUE(frames(f, ThicketView::MOVING_AFTER + 2.0)) << c.what << " keeps moving";
            continue;
        }
        double t = 0;
        while (frames(f, 0.1) && t < 60) t += 0.1;
        EXPECT_LE(t, c.still_after) << c.what;
        EXPECT_GT(t, 0.05) << c.what;
    }
}
