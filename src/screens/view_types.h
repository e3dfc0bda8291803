// view_types.h — what every screen that draws a world of art pixels may
// share: world points, rising texts, bursts of chips, and the easing curve
// of their moves. Drawn on the 3-pixel grid: one art pixel is 3 × 3 screen
// pixels.
//
// Moved here from the field screen (thicket_parts.h, thicket_view.h) so the
// Kiev, map and other screens use the same types instead of their own.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render.h"

namespace koren {

// A world point: art pixels of a screen.
struct WPt {
    double x = 0, y = 0;
    bool operator==(const WPt&) const = default;
};

// A rising text (optionally with an icon on a dark plate).
struct FxFloat {
    std::string text;
    WPt at;                    // world point, or view screen pixels when `screen`
    bool big = false;
    plat::Color color{1, 1, 1, 1};
    std::string icon;          // art/ui icon name, empty for none
    double dur = 0.9;
    int size = 24;
    double rise = 70;          // screen pixels per second
    bool screen = false;       // stays put while the camera moves
};

// What a small burst is made of.
enum class ChipKind { wood, leaf, dust, fire };

// ease(x, c) with x clamped to [0, 1]: x^c for c ≥ 1, 1 − (1 − x)^(1/c) for
// 0 < c < 1, slow at both ends for c < 0.
inline double ease(double x, double c) {
    x = std::clamp(x, 0.0, 1.0);
    if (c >= 1.0) return std::pow(x, c);
    if (c > 0.0) return 1.0 - std::pow(1.0 - x, 1.0 / c);
    if (c < 0.0) {
        if (x < 0.5) return std::pow(2.0 * x, -c) / 2.0;
        return 1.0 - std::pow(2.0 * (1.0 - x), -c) / 2.0;
    }
    return x;
}

}  // namespace koren
