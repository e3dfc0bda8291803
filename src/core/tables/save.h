// tables/save.h — the save file's version, the limits a file, a carried
// text and the values in them are held to (save: game_save.cpp writes,
// game_load.cpp reads, game_export.cpp carries). The table of save keys
// with each key's bounds lives beside the code that reads it, in
// game_load.cpp; the caps it names are the model's own (STOCK_MAX and
// TIME_MAX in core/caps.h, the *_MAX of each subsystem's table).
//
// Moved here from game.h: SAVE_V, OLD_LOG_K, OFFLINE_STEP_S, AWAY_OFFLINE_S,
// LEFT_WHOLE. MAX_LEVEL and MAX_TECH gave way to the model's own caps,
// LEVEL_MAX (tables/kiev.h) and TECH_MAX (tables/skills.h).
#pragma once

#include <cstddef>

#include "core/game.h"

namespace koren {

inline constexpr int SAVE_V = 2;              // format version written
inline constexpr double OLD_LOG_K = 20.0;     // log amounts of files older than version 2
inline constexpr double OFFLINE_STEP_S = 60.0;   // longest step of offline progress
inline constexpr double AWAY_OFFLINE_S = 60.0;   // time away from which a load grants progress
inline constexpr double LEFT_WHOLE = 1.0 - 1e-6; // a saved object this near full hp loads untouched

// The largest save read, from a file or unpacked from a carried text: a
// late-game save is about 14 kB, so anything near this is not one of ours,
// and is refused before it is read whole.
inline constexpr size_t SAVE_MAX = size_t{8} << 20;

inline constexpr const char* EXPORT_MARK = "koren1:";  // the start of a carried save
inline constexpr size_t EXPORT_MAX = 4u << 20;  // longest carried text read, characters

// Bounds of the values a file may hold, beyond the model's own caps
// (times are held to TIME_MAX, in core/caps.h):
// the shop's purchases of one day: the price grows SHOP_GROW (SPEED_GROW
// per hour) with each, so no stock under STOCK_MAX pays for this many;
inline constexpr double SHOP_TODAY_MAX = 1000.0;
// the format version a file may name;
inline constexpr int SAVE_V_MAX = 1000;
// the most entries of a list of table ids (the beauties, those waiting,
// the curiosities, the comics waiting): each table holds a tenth of this
// or less, so only a spoiled file has more;
inline constexpr int LIST_MAX = 100;
// the most lines heard in one group (Game::line keeps only the group's own).
inline constexpr int SAID_MAX = 1000;

}  // namespace koren
