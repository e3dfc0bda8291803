// game_state.cpp — the Game object as a whole: construction, reset, the
// frame tick, the simulation step, application events, tm/perk/line.
#include "core/game.h"

namespace koren {

Game::Game() = default;
Game::~Game() = default;

}  // namespace koren
