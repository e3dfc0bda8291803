// tables/hints.h — the chronicle's hints: how often they are weighed and
// which kinds of deed come first (hints, game_hints.cpp).
//
// Moved here from game.h: CHRON_STEP, CHRON_SOON, CHRON_STALE,
// CHRON_PLOT_S, CHRON_PRIO, and HIRE_ONE, HIRE_MANY and HERO_ACC, which are
// now views of the crew rows' words (tables/crew.h). The buildings' words
// are their rows' (tables/kiev.h). The record ChronCand stays in
// core/game.h, beside Game::chron_cands that returns it.
#pragma once

#include "core/game.h"
#include "core/tables/crew.h"

namespace koren {

inline constexpr double CHRON_STEP = 0.5;     // seconds between checks
inline constexpr double CHRON_SOON = 60.0;    // a deed this near counts as coming soon
inline constexpr double CHRON_STALE = 300.0;  // a deed not ready this long is replaced
inline constexpr double CHRON_PLOT_S = 5.0;   // a plot deed is reconsidered this often

struct ChronPrioRow { const char* kind; double prio; };
inline constexpr int CHRON_PRIO_N = 5;
inline constexpr ChronPrioRow CHRON_PRIO[CHRON_PRIO_N] = {
    // kind       prio
    {"winter",   100.0},
    {"build",     60.0},
    {"tech",      50.0},
    {"hire",      40.0},
    {"chest",     10.0},
};

// The hiring hints' words by crew row, under the names the hints' rules
// use: views of HELPERS' `acc` and `many` (tables/crew.h), nothing written
// twice. HIRE_ONE and HIRE_MANY, the accusative singular and the genitive
// plural, are set for the rows hired in numbers; HERO_ACC, the accusative,
// for the named heroes; every other slot is empty.
inline constexpr std::array<const char*, HELPERS_N> HIRE_ONE = [] {
    std::array<const char*, HELPERS_N> w{};
    for (int i = 0; i < HELPERS_N; ++i) w[static_cast<size_t>(i)] = HELPERS[i].named ? "" : HELPERS[i].acc;
    return w;
}();
inline constexpr std::array<const char*, HELPERS_N> HIRE_MANY = [] {
    std::array<const char*, HELPERS_N> w{};
    for (int i = 0; i < HELPERS_N; ++i) w[static_cast<size_t>(i)] = HELPERS[i].named ? "" : HELPERS[i].many;
    return w;
}();
inline constexpr std::array<const char*, HELPERS_N> HERO_ACC = [] {
    std::array<const char*, HELPERS_N> w{};
    for (int i = 0; i < HELPERS_N; ++i) w[static_cast<size_t>(i)] = HELPERS[i].named ? HELPERS[i].acc : "";
    return w;
}();

}  // namespace koren
