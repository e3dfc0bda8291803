// effects.h — the game's sound effects, synthesized: one recipe per effect,
// each giving a few variants that differ in pitch and texture.
//
// Everything is drawn from a generator seeded by the effect's name and the
// variant, so the same build always makes the same sounds. Levels are set
// afterwards by the generator's main (normalize), not by the recipes.
#pragma once

#include <string>
#include <vector>

#include "platform/mixer.h"

namespace sfx {

constexpr int RATE = 48000;

struct EffectRow {
    const char* id;
    int variants;
    bool ui;        // an interface sound: 40–150 ms
    const char* what;
};
inline constexpr EffectRow EFFECT_TABLE[] = {
    // id           variants  ui     what it sounds like
    {"tap",         5,        true,  "a soft wooden tock of a carved button"},
    {"bag",         4,        true,  "a leather bag's flap thrown open, a soft thump"},
    {"hint",        4,        true,  "two quick glassy plucks a fifth apart"},
    {"book",        4,        true,  "a heavy page turned over"},
    {"nail",        4,        true,  "a hammer's last blow on a nail"},
    {"reward",      4,        false, "a rising run of little bells"},
    {"chime",       4,        false, "a village bell struck once"},
    {"found",       5,        false, "a bright pling with a glitter"},
    {"chop",        6,        false, "an axe biting into wood: a crack and a woody thunk"},
    {"forage",      5,        false, "a bush going down: twigs snapping in rustling leaves"},
    {"tree_land",   4,        false, "a tree hitting the ground: a heavy crunch and falling leaves"},
    {"bubble",      4,        false, "a small soft blip"},
    {"step",        6,        false, "a footstep on soft earth"},
    {"pick",        5,        false, "logs knocked together as they are gathered"},
    {"thunder",     3,        false, "a crack of lightning and a long rolling rumble"},
    {"flutter",     4,        false, "big wings beating"},
};

// Variant `v` (0-based) of effect `id`, mono at RATE, not yet normalized.
plat::Clip make_effect(const std::string& id, int v);

}  // namespace sfx
