// caps.h — the ceilings the model's stocks and clock stop at, and the one
// way a stock grows under its ceiling. A late game grows some stocks
// without bound; held here, no price, rate or damage the rules work out
// from them overflows, and no infinity or NaN enters the model.
#pragma once

#include <cmath>

namespace koren {

// The ceiling of every stock, total and statistic the model keeps (logs,
// life, kopecks, cunning, resources, glory, statistics, the wood on the
// field): growth stops there. A real game stays far below it; with the
// counts and levels held to their own caps (the tables' *_MAX), no price,
// rate or damage the rules work out from stocks under it can overflow.
inline constexpr double STOCK_MAX = 1e100;
// `x` grown by `add` and held at STOCK_MAX; an add that is not a finite
// number changes nothing.
inline void add_capped(double& x, double add) {
    if (!std::isfinite(add)) return;
    const double next = x + add;
    if (!std::isnan(next)) x = std::fmin(next, STOCK_MAX);
}

// The ceiling of the game clock and of every time the model keeps (the
// end of a job or a buff), in seconds: about 3000 years, where a frame's
// step still counts exactly. The clock stops there.
inline constexpr double TIME_MAX = 1e11;

}  // namespace koren
