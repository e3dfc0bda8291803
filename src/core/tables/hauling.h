// tables/hauling.h — piles, the hero's load and the haulers (hauling,
// game_haul.cpp).
//
// Moved here from game.h: PILE_MAX, PILE_NEAR, MAX_PILES, CARRY, HAUL_LOAD,
// HAUL_SPEED, HAUL_GRAB, HAUL_ACTIONS.
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr int PILE_MAX = 15;           // pieces a pile takes before a new one is started
inline constexpr double PILE_NEAR = 0.07;     // reach beyond an object's ring for reusing a pile
inline constexpr int MAX_PILES = 60;          // past this, pieces go to the nearest pile whatever its size
inline constexpr int CARRY = 20;              // pieces the hero carries without skills
inline constexpr int HAUL_LOAD = 10;          // pieces per trip of one hauler unit before multipliers
inline constexpr double HAUL_SPEED = 0.22;    // hauler speed, field widths per second
inline constexpr double HAUL_GRAB = 0.08;     // a hauler at a pile also empties the piles this near
inline constexpr int HAUL_ACTIONS = 60;       // actions per hauler per step, so a long step ends

}  // namespace koren
