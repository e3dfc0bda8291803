// tables/winter.h — glory and the seasonal reset (winter, game_winter.cpp).
//
// Moved here from game.h: FIRST_GLORY, GLORY_EXP, HRAM_K, WINTER_SHARE,
// WINTER_TREE, WINTER_BACK, FIRST_RESET_MIN, MIN_YEAR_S, AD_WINTER_K.
// The curiosities' winter effects ("klubok", "gusli", once KLUBOK_BACK and
// GUSLI_K) are their rows' effect values in DIKOVINY (tables/daily.h).
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr double FIRST_GLORY = 30.0;   // glory worth the first WINTER_TREE plots' wood
inline constexpr double GLORY_EXP = 0.45;     // exponent of the glory power law
inline constexpr double HRAM_K = 0.1;         // glory per level of "Храм"
inline constexpr double WINTER_SHARE = 0.1;   // share of converted glory the next winter needs
inline constexpr int WINTER_TREE = 59;        // tree index that opens winter advice
inline constexpr int WINTER_BACK = 10;        // most plots that grow back
inline constexpr int FIRST_RESET_MIN = 5;     // least pending glory for winter advice
inline constexpr double MIN_YEAR_S = 1800.0;  // least year length for winter advice
inline constexpr double AD_WINTER_K = 2.0;    // bonus of a winter taken through an advert

}  // namespace koren
