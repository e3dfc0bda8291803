// pacing.cpp — the frame limiter's arithmetic and the resting rule.
#include "platform/pacing.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// A rate that is not a sane positive number falls back, so a bad setting
// can neither stop the loop nor let it spin.
double sane(double fps, double fallback) { return std::isfinite(fps) && fps >= 1 ? std::min(fps, 1000.0) : fallback; }
}  // namespace

FramePacer::FramePacer(PaceRates r) : r_(r) {
    r_.fps = sane(r_.fps, 60);
    r_.idle_fps = std::min(r_.fps, sane(r_.idle_fps, 10));
    r_.away_fps = std::min(r_.fps, sane(r_.away_fps, 4));
    r_.still_fps = std::min(r_.away_fps, sane(r_.still_fps, 1));
    if (!std::isfinite(r_.idle_after) || r_.idle_after < 0) r_.idle_after = 2.0;
}

void FramePacer::input(double now) {
    if (std::isfinite(now)) last_input_ = std::max(last_input_, now);
}

void FramePacer::animating(double now) {
    if (std::isfinite(now)) last_anim_ = std::max(last_anim_, now);
}

void FramePacer::focus(bool has) { focused_ = has; }

double FramePacer::rate(double now) const {
    if (now - last_input_ < r_.idle_after) return r_.fps;
    const bool moves = now - last_anim_ < r_.idle_after;
    if (!focused_) return moves ? r_.away_fps : r_.still_fps;
    return moves ? r_.fps : r_.idle_fps;
}

bool FramePacer::resting(double now) const { return rate(now) < r_.fps; }

double FramePacer::frame_done(double started, double now, double swap_s) {
    ++frames_;
    if (resting(now)) ++resting_frames_;
    if (std::isfinite(swap_s) && swap_s >= 0) {
        // A running mean over about a second of frames.
        swap_mean_ = frames_ == 1 ? swap_s : swap_mean_ + (swap_s - swap_mean_) * 0.05;
    }
    if (!std::isfinite(started) || !std::isfinite(now)) return 0;
    last_start_ = started;
    // The rest of this frame's period; nothing when the frame (its swap
    // waiting for the display included) already took that long.
    const double wait = started + 1.0 / rate(now) - now;
    return std::clamp(wait, 0.0, 1.0);
}

double FramePacer::wait_after_wake(double now) const {
    if (!std::isfinite(now)) return 0;
    return std::clamp(last_start_ + 1.0 / r_.fps - now, 0.0, 1.0);
}

bool FramePacer::swap_waits() const { return frames_ > 0 && swap_mean_ >= 0.5 / r_.fps; }

}  // namespace plat
