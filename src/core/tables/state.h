// tables/state.h — the constants of the frame tick and the application's
// comings and goings (state, game_state.cpp).
//
// Moved here from game.h: FRAME_CAP, AUTOSAVE_S, AWAY_MIN_S.
// Like every file in tables/, it is included where its values are read;
// core/game.h does not include the tables, so a change of balance rebuilds
// only what reads it.
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr double FRAME_CAP = 1.0;     // longest frame the tick honours, seconds
inline constexpr double AUTOSAVE_S = 10.0;   // seconds between saves while the game runs
inline constexpr double AWAY_MIN_S = 60.0;   // resumes shorter than this grant nothing

}  // namespace koren
