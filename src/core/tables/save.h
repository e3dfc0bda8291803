// tables/save.h — the save file's version, the limits a loaded file is
// held to (save, game_save.cpp) and the bounds of a save carried as text
// (game_export.cpp). The table of save keys itself lives beside the code
// that reads it, in game_save.cpp.
//
// Moved here from game.h: SAVE_V, OLD_LOG_K, OFFLINE_STEP_S, AWAY_OFFLINE_S,
// LEFT_WHOLE, MAX_LEVEL, MAX_TECH.
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr int SAVE_V = 2;              // format version written
inline constexpr double OLD_LOG_K = 20.0;     // log amounts of files older than version 2
inline constexpr double OFFLINE_STEP_S = 60.0;   // longest step of offline progress
inline constexpr double AWAY_OFFLINE_S = 60.0;   // time away from which a load grants progress
inline constexpr double LEFT_WHOLE = 1.0 - 1e-6; // a saved object this near full hp loads untouched
inline constexpr int MAX_LEVEL = 63;          // highest building level a file may claim
inline constexpr int MAX_TECH = 10000;        // most skill nodes a file may claim
inline constexpr const char* EXPORT_MARK = "koren1:";  // the start of a carried save
inline constexpr size_t EXPORT_MAX = 4u << 20;  // longest carried text read, characters
inline constexpr size_t SAVE_MAX = 16u << 20;   // largest save a carried text may unpack to, bytes

}  // namespace koren
