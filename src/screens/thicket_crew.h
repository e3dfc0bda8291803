// thicket_crew.h — how each crew row looks and moves on the field.
#pragma once

#include "core/game.h"

namespace koren {

// Per crew row: walking speed (art px/s), work and walk animations, and art
// px walked per walk frame (0: walk frames go by time).
struct CrewLook {
    double speed = 0;
    const char* work = "";
    const char* walk = "";
    double stride = 0;
};
const CrewLook& crew_look(int row);

}  // namespace koren
