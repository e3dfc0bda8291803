// tables/events.h — the firebird, forest gifts, the thunderstorm and the
// advert counters (events, game_events.cpp).
//
// Moved here from game.h: BIRD_FIRST_S, BIRD_EVERY, BIRD_GIFTS,
// FOREST_GIFTS, GROZA_S, AD_BIRD_K, ADS, ad_row. The forest gifts' rows,
// GIFTS, now carry the name and icon the field shows for each gift (once a
// table of the field screen's own keyed by the same gifts); FOREST_GIFTS is
// a view of their kinds.
#pragma once

#include "core/game.h"

namespace koren {

inline constexpr double BIRD_FIRST_S = 150.0; // seconds before the first firebird of a field session
// Wait in seconds before the next firebird (lowest, highest), drawn uniformly
// by the field, which owns the firebird's schedule (see Game::bird_every).
inline constexpr std::pair<double, double> BIRD_EVERY{480.0, 900.0};
inline constexpr int BIRD_GIFTS_N = 4;
inline constexpr std::array<const char*, BIRD_GIFTS_N> BIRD_GIFTS{
    "kopeyka", "zerno", "brevno", "kamen"};

// The forest gifts a plot may hide under its objects: the kind, the name the
// field shows when one is picked up, and the icon of what it pays.
struct GiftRow { const char* kind; const char* name; const char* icon; };
inline constexpr int FOREST_GIFTS_N = 4;
inline constexpr GiftRow GIFTS[FOREST_GIFTS_N] = {
    // kind          name           icon
    {"zemlyanika",  "Земляника",   "kopeyka"},
    {"chernika",    "Черника",     "smekalka"},
    {"malina",      "Малина",      "myod"},
    {"grib",        "Белый гриб",  "brevno"},
};
// The gift kinds, in the order a plot draws them: a view of GIFTS.
inline constexpr std::array<const char*, FOREST_GIFTS_N> FOREST_GIFTS = [] {
    std::array<const char*, FOREST_GIFTS_N> kinds{};
    for (int i = 0; i < FOREST_GIFTS_N; ++i) kinds[static_cast<size_t>(i)] = GIFTS[i].kind;
    return kinds;
}();
// The row of a forest gift kind, or nullptr.
const GiftRow* gift_row(const std::string& kind);

inline constexpr double GROZA_S = 180.0;      // seconds of steady chopping one storm blow is worth
inline constexpr double AD_BIRD_K = 5.0;      // the advert makes the firebird's gift this many times

// Adverts: views allowed per calendar day and the words shown on the advert.
// A kind without a row is never allowed.
struct AdRow { const char* kind; int per_day; const char* words; };
inline constexpr int ADS_N = 8;
inline constexpr AdRow ADS[ADS_N] = {
    // kind        per day  words
    {"kvas",       6,       "бочка кваса"},
    {"stroyka",    3,       "постройка готова сразу"},
    {"groza",      3,       "молния бьёт в самое крепкое дерево"},
    {"offline",   99,       "добыча ×2"},
    {"winter",    99,       "Слава за зимовку ×2"},
    {"bird",      99,       "подарок Жар-птицы ×5"},
    {"daily",      1,       "подарок за вход ×2"},
    {"swap",       1,       "новое задание дня"},
};
// The row of an advert kind, or nullptr.
const AdRow* ad_row(const std::string& kind);

}  // namespace koren
