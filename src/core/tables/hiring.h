// tables/hiring.h — the automatic buyer's limits (hiring, game_hiring.cpp).
// The crew table and its prices are crew's (tables/crew.h).
//
// Moved here from game.h: AUTO_HIRE_MAX, AUTO_HAUL_PER, AUTO_HAUL_SHARE,
// AUTO_WEAK.
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr int AUTO_HIRE_MAX = 200;       // purchases of one automatic pass, so a pass always ends
inline constexpr int AUTO_HAUL_PER = 10;        // choppers per hauler the automatic buyer keeps
inline constexpr double AUTO_HAUL_SHARE = 0.3;  // most of the purse one automatic hauler may take
inline constexpr double AUTO_WEAK = 0.5;        // deals worth less than this share of the best are saved for

}  // namespace koren
