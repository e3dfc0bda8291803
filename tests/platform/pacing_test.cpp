// The frame pacer on a fake clock: how long the loop sleeps after a frame,
// when it rests, and that input brings the full rate back at once.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pacing.h"

using plat::FramePacer;
using plat::PaceRates;

TEST(FramePacer, SleepsForTheRestOfTheFrame) {
    struct Case {
        const char* what;
        double work, swap;  // seconds the frame took, of which the swap
        double wait;        // seconds to sleep after it
    };
    const double T = 1.0 / 60;
    const Case cases[] = {
        {"a quick frame, the swap returns at once", 0.004, 0.0001, T - 0.004},
        {"a swap that ignores vsync",                0.010, 0.0002, T - 0.010},
        {"a swap that waited for the display",       T,     0.0150, 0.0},
        {"a frame over its time",                    0.030, 0.0001, 0.0},
        {"a frame that took no time at all",         0.0,   0.0,    T},
    };
    for (const Case& c : cases) {
        FramePacer p;
        p.animating(100.0);  // something moves: the full rate
        EXPECT_NEAR(p.frame_done(100.0, 100.0 + c.work, c.swap), c.wait, 1e-9) << c.what;
    }
}

TEST(FramePacer, HoldsSixtyWhetherOrNotTheSwapWaits) {
    // A fake loop: work of 3 ms, a swap that returns at once; the sleeps the
    // pacer asks for make exactly 60 frames in a second of clock.
    for (double swap : {0.0, 0.012}) {
        FramePacer p;
        double now = 0;
        int frames = 0;
        while (now < 1.0 - 1e-6) {
            p.animating(now);
            const double start = now;
            now += 0.003 + swap;
            now += p.frame_done(start, now, swap);
            ++frames;
        }
        EXPECT_EQ(frames, 60) << "swap " << swap;
        EXPECT_EQ(p.frames(), 60);
        EXPECT_EQ(p.swap_waits(), swap > 0.01) << swap;
    }
}

TEST(FramePacer, RestsWhenNothingMovesAndWakesOnInput) {
    PaceRates r;
    r.fps = 60;
    r.idle_fps = 10;
    r.away_fps = 5;
    r.still_fps = 1;
    r.idle_after = 2.0;
    FramePacer p(r);
    struct Step {
        double at;
        const char* event;  // "input", "anim", "blur", "focus" or "" (nothing)
        double rate;        // the rate aimed at just after
    };
    const Step steps[] = {
        {0.0,  "input", 60},  // the player taps
        {1.9,  "",      60},  // still within the grace
        {2.1,  "",      10},  // two seconds of stillness: rest
        {2.2,  "anim",  60},  // something moves on screen
        {4.1,  "",      60},
        {4.3,  "",      10},
        {5.0,  "input", 60},  // a tap on a resting game: at once
        {7.5,  "blur",  1},   // focus lost, nothing moving: one frame a second
        {8.0,  "anim",  5},   // moving, but an unfocused window stays at its own rate
        {9.0,  "input", 60},  // a pointer over it wakes it fully
        {9.5,  "",      60},
        {11.5, "",      1},   // still again
        {12.0, "focus", 10},  // focus back, nothing has moved since 8.0
        {12.5, "anim",  60},
    };
    for (const Step& s : steps) {
        const std::string e = s.event;
        if (e == "input") p.input(s.at);
        if (e == "anim") p.animating(s.at);
        if (e == "blur") p.focus(false);
        if (e == "focus") p.focus(true);
        EXPECT_DOUBLE_EQ(p.rate(s.at), s.rate) << "at " << s.at << " " << e;
        EXPECT_EQ(p.resting(s.at), s.rate < 60) << "at " << s.at;
    }
    // A resting frame asks for the rest of a tenth of a second…
    FramePacer q(r);
    EXPECT_NEAR(q.frame_done(50.0, 50.01, 0), 0.09, 1e-9);
    EXPECT_EQ(q.resting_frames(), 1);
    // …and an input that wakes the loop early still keeps frames a full-rate period apart.
    q.input(50.02);
    EXPECT_NEAR(q.wait_after_wake(50.02), 1.0 / 60 - 0.02 > 0 ? 1.0 / 60 - 0.02 : 0.0, 1e-9);
    EXPECT_NEAR(q.wait_after_wake(50.005), 1.0 / 60 - 0.005, 1e-9);
}

TEST(FramePacer, BadRatesAndTimesCannotStopOrSpinTheLoop) {
    PaceRates r;
    r.fps = std::nan("");
    r.idle_fps = 0;
    r.away_fps = 1e9;
    r.still_fps = -1;
    r.idle_after = -3;
    FramePacer p(r);
    EXPECT_EQ(p.rates().fps, 60);
    EXPECT_EQ(p.rates().idle_fps, 10);
    EXPECT_EQ(p.rates().away_fps, 60);  // never above the full rate
    EXPECT_EQ(p.rates().still_fps, 1);
    EXPECT_EQ(p.rates().idle_after, 2.0);
    EXPECT_EQ(p.frame_done(std::nan(""), 1.0, 0), 0.0);
    EXPECT_EQ(p.frame_done(0, INFINITY, 0), 0.0);
    EXPECT_LE(p.frame_done(0, -100.0, 0), 1.0);  // a clock that ran back sleeps a second at most
    p.input(std::nan(""));
    EXPECT_TRUE(std::isfinite(p.rate(5.0)));
}
