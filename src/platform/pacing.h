// pacing.h — how fast the frame loop runs, and when it may rest.
//
// The loop holds its target rate (60 frames a second) with its own limiter,
// whether or not the swap waits for the display: software rasterizers, the
// offscreen driver and Xvfb accept a swap interval and ignore it, and a loop
// that trusts them draws as fast as it can. After each frame the pacer says
// how long to wait before the next one starts; when the swap itself waited
// for the display, that wait is already spent and the pacer asks for none.
//
// Resting: while the player does nothing and nothing on screen moves (the
// owner of the loop calls animating() on every frame that shows something
// moving — Ilya walking or swinging, the crew at work, a falling tree, a
// float, a fade), the rate drops to `idle_fps` after `idle_after` seconds.
// A window without focus runs at `away_fps` while something moves and at
// `still_fps` once nothing has, unless it gets input. Any input
// brings the full rate back at once; the loop then waits for events rather
// than sleeping blindly, so a tap on a resting game is answered at once.
// The model takes real frame times, so its clock is exact at any rate.
//
// Pure arithmetic on the times it is given: tests drive it with a fake clock.
#pragma once

#include <cstdint>

namespace plat {

struct PaceRates {
    double fps = 60;          // while something moves or the player acts
    double idle_fps = 10;     // nothing moved and nothing was touched for idle_after
    double away_fps = 4;      // the window has lost focus and gets no input, and
                              // something on it moves: a field frame and its swap
                              // cost 20–30 ms of CPU on a software rasterizer.
                              // Not below 4: the field honours frames of at most
                              // 0.25 s, so its own clock would fall behind
    double still_fps = 1;     // no focus, no input and nothing moving: one frame
                              // a second keeps the model's clock exact (it takes
                              // frames of up to a second) and the display's clocks
    double idle_after = 2.0;  // seconds of stillness before resting
};

class FramePacer {
public:
    explicit FramePacer(PaceRates r = {});

    // What happened, with monotonic times in seconds.
    void input(double now);      // an input event (touch, key, wheel, pointer)
    void animating(double now);  // the frame drawn now shows something moving
    void focus(bool has);        // the window gained or lost input focus

    // A frame that started at `started` has been presented at `now`; its swap
    // took `swap_s`. Counts it and returns the seconds to wait before the
    // next frame may start (0: start it at once).
    double frame_done(double started, double now, double swap_s);
    // After an input event woke the loop early: the seconds still to wait so
    // that frames never come faster than the full rate.
    double wait_after_wake(double now) const;

    double rate(double now) const;  // the frame rate aimed at now
    bool resting(double now) const; // below the full rate
    bool focused() const { return focused_; }
    const PaceRates& rates() const { return r_; }

    // What the frames really did, for the frame report.
    int64_t frames() const { return frames_; }
    int64_t resting_frames() const { return resting_frames_; }
    double swap_mean() const { return swap_mean_; }  // seconds, a running mean
    // The swap takes half a frame or more on its own: it waits for the
    // display (a real vsync) or copies slowly (a software swap under X);
    // either way that time is already part of the frame the pacer counts.
    bool swap_waits() const;

private:
    PaceRates r_;
    bool focused_ = true;  // until a window says otherwise
    double last_input_ = -1e300, last_anim_ = -1e300;
    double last_start_ = -1e300;
    double swap_mean_ = 0;
    int64_t frames_ = 0, resting_frames_ = 0;
};

}  // namespace plat
