// tables/bag.h — the items, the shop's prices, speed-ups, kvass and chests
// (bag, game_bag.cpp).
//
// Moved here from game.h: ITEMS, SHOP_GROW, SPEED_MIN, SPEED_GROW,
// SHOP_DAY_S, KVAS_S, CHEST_N and the lookups. Folded into ITEMS' rows:
// SHOP (`shop`), SHOP_MIN (`shop_min`) and CHEST_W (`chest_w`); SHOP and
// CHEST_W remain as views of the rows, in table order as before.
#pragma once

#include "core/game.h"

namespace koren {

// The items, one row per item.
//   name      the name shown
//   icon      its art/ui icon
//   secs      speed-up length in seconds (0: not a speed-up)
//   shop      sold in the shop (in table order)
//   shop_min  price of the day's first purchase of a non-speed-up item, in
//             minutes of log production (0: priced as a speed-up, or not sold)
//   chest_w   weight of the item in a chest's draw (0: never in a chest)
// "groza" never enters the bag; it names the storm an advert offers.
struct ItemRow {
    const char* key;
    const char* name;
    const char* icon;
    double secs;
    bool shop;
    double shop_min;
    double chest_w;
};
inline constexpr int ITEMS_N = 6;
inline constexpr ItemRow ITEMS[ITEMS_N] = {
    // key           name                      icon        secs    shop   shop_min  chest_w
    {"uskor_15",    "Ускорение на 15 мин",    "chasy",     900.0,  true,  0.0,      40.0},
    {"uskor_60",    "Ускорение на 1 ч",       "chasy",    3600.0,  true,  0.0,      30.0},
    {"uskor_240",   "Ускорение на 4 ч",       "chasy",   14400.0,  true,  0.0,       8.0},
    {"kvas",        "Бочка кваса",            "kvas",        0.0,  true,  3.0,      22.0},
    {"sunduk",      "Сундук",                 "sunduk",      0.0,  true,  4.0,       0.0},
    {"groza",       "Позвать грозу",          "sila",        0.0,  false, 0.0,       0.0},
};

// What the shop sells, in this order: a view of the rows.
inline constexpr int SHOP_N = [] {
    int n = 0;
    for (const ItemRow& r : ITEMS) n += r.shop ? 1 : 0;
    return n;
}();
inline constexpr std::array<const char*, SHOP_N> SHOP = [] {
    std::array<const char*, SHOP_N> keys{};
    int n = 0;
    for (const ItemRow& r : ITEMS)
        if (r.shop) keys[static_cast<size_t>(n++)] = r.key;
    return keys;
}();

inline constexpr double SHOP_GROW = 1.6;      // per earlier purchase of the item that day

// Speed-up prices: hours of speed-up → minutes of log production, linear
// between the points; past the last point the last slope per hour goes on.
struct SpeedPoint { double hours; double minutes; };
inline constexpr int SPEED_MIN_N = 4;
inline constexpr SpeedPoint SPEED_MIN[SPEED_MIN_N] = {
    // hours   minutes
    {0.0,     0.0},
    {0.25,    0.5},
    {1.0,     1.5},
    {4.0,     5.0},
};
inline constexpr double SPEED_GROW = 1.3;     // per hour of speed-up bought that day
inline constexpr double SHOP_DAY_S = 86400.0; // a purchase day of the game clock

inline constexpr double KVAS_S = 600.0;       // seconds one barrel adds to the kvass buff
inline constexpr int CHEST_N = 3;             // items drawn from one chest

// A chest's weights, walked in this order when an item is drawn: a view of
// the rows' `chest_w`.
struct ItemAmount { const char* item; double amount; };
inline constexpr int CHEST_W_N = [] {
    int n = 0;
    for (const ItemRow& r : ITEMS) n += r.chest_w > 0.0 ? 1 : 0;
    return n;
}();
inline constexpr std::array<ItemAmount, CHEST_W_N> CHEST_W = [] {
    std::array<ItemAmount, CHEST_W_N> rows{};
    int n = 0;
    for (const ItemRow& r : ITEMS)
        if (r.chest_w > 0.0) rows[static_cast<size_t>(n++)] = ItemAmount{r.key, r.chest_w};
    return rows;
}();

// The row of an item, or nullptr for an unknown key.
const ItemRow* item_row(const std::string& key);
// The first-purchase minutes of a non-speed-up shop item; 0 when it has none.
double shop_min(const std::string& item);

}  // namespace koren
