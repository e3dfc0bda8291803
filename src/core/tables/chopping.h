// tables/chopping.h — swings, the damage chain, logs per hit point, the
// "Раззудись" meter and the hero's levels (chopping, game_chop.cpp).
//
// Moved here from game.h: TAP0 … RES_BOOST_K; ILYA_SPEED and REACH came
// from the field screen, whose walk the console's bot now shares. LOGS_OUT is now PLOT_MIX's
// `pieces` (and GIANT_PIECES) and RES_BOOST is now RES_TREE's `building` and
// `skill`, both in tables/forest.h. The curiosities' effects on chopping
// ("mech", "voda", "yabloki") are their rows' effect values in DIKOVINY.
#pragma once

#include "core/game.h"

namespace koren {

// The hero's walk on the field. The field screen walks him, in its art
// pixels (240 across the field at the game's size), and owns the touch
// rules; the console's bot walks him by the same numbers (Game::walk_speed).
inline constexpr double ILYA_SPEED = 70.0;   // art pixels per second before multipliers
inline constexpr double REACH = 20.0;        // art pixels beyond an object's edge within which he swings at it

inline constexpr double TAP0 = 1.0;          // base damage of one swing
inline constexpr double HOLD_RATE = 2.0;     // held swings per second before multipliers
inline constexpr double GLORY_BONUS = 0.02;  // damage bonus per glory star
inline constexpr double KUZNYA_K = 0.3;      // damage bonus per level of "Кузня"
inline constexpr double GOLD_BUFF_S = 60.0;  // length of the gold buff, seconds
inline constexpr double GOLD_BUFF_K = 2.0;   // factor of the gold buff
inline constexpr double KVAS_K = 2.0;        // damage factor while kvass runs
inline constexpr double RAZ_STEP = 0.07;     // meter gain per manual tap
inline constexpr double RAZ_IDLE = 1.5;      // grace seconds before the meter drains
inline constexpr double RAZ_DECAY = 0.25;    // drain per second
inline constexpr double RAZ_S = 10.0;        // length of the active window, seconds
inline constexpr double RAZ_K = 3.0;         // damage factor in the active window
inline constexpr double HERO_NEED = 5000.0;  // experience per level from HERO_EASY on
inline constexpr int HERO_EASY = 30;         // level from which a level costs HERO_NEED
inline constexpr double HERO_K = 1.2;        // damage factor per hero level
inline constexpr double HIT_XP = 0.9;        // experience per landed swing
inline constexpr double LOGS_PER_HP = 2.0;   // logs per hit point before multipliers
inline constexpr double LES_K = 0.3;         // logs bonus per level of "Лесопилка"
inline constexpr double RES_BOOST_K = 0.5;   // resource bonus per level of the boosting building

}  // namespace koren
