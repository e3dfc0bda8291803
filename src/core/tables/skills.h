// tables/skills.h — the skill tree: its branches, prices and the 39 nodes
// of the fixed tree (skills, game_skills.cpp).
//
// Moved here from game.h: TECH_BRANCH, TECH_C0, TECH_CR, TECH_SPREAD, TECH,
// TECH_REPEAT, TECH_NUMERALS, TECH_LOOK. The record TechNode stays in
// core/game.h, beside Game::tech_node that returns it.
#pragma once

#include "core/game.h"

namespace koren {

// The branches of the tree, in the order the tree screen lays them out.
inline constexpr int TECH_BRANCH_N = 4;
inline constexpr std::array<const char*, TECH_BRANCH_N> TECH_BRANCH{
    "Герой", "Дружина", "Деревня", "Добыча"};

inline constexpr double TECH_C0 = 6.0;        // price of the first node of any branch
inline constexpr double TECH_CR = 1.45;       // price growth, spread over a branch's size
inline constexpr double TECH_SPREAD = 1.0;

// One node of the fixed tree; parent -1 marks a root.
struct TechRow { const char* name; const char* branch; const char* kind; double factor; int parent; const char* icon; };
inline constexpr int TECH_N = 39;
inline constexpr TechRow TECH[TECH_N] = {
    // name                           branch      kind          factor  parent  icon
    {"Острый топор",                  "Герой",    "tap",        2.0,    -1,     "topor"},
    {"Дятлы-сородичи",                "Дружина",  "help",       1.5,    -1,     "dyatel"},
    {"Бойкий торг",                   "Деревня",  "prod",       1.4,    -1,     "kopeyka"},
    {"Ровный спил",                   "Добыча",   "logs",       1.4,    -1,     "brevno"},
    {"Тучная нива",                   "Добыча",   "grain",      1.5,     3,     "zerno"},
    {"Вторая артель плотников",       "Деревня",  "slot",       1.0,     2,     "molot"},
    {"Звонкие гусли",                 "Герой",    "glory",      1.2,     0,     "gusli"},
    {"Каменотёсы",                    "Добыча",   "stone",      1.5,     3,     "kamen"},
    {"Меткий глаз",                   "Герой",    "tap",        2.0,     0,     "glaz"},
    {"Бобровая запруда",              "Дружина",  "help",       1.5,     1,     "bobr"},
    {"Дымарь пасечника",              "Добыча",   "honey",      1.5,     4,     "myod"},
    {"Ярмарочный день",               "Деревня",  "prod",       1.4,     2,     "shater"},
    {"Сухой лес",                     "Добыча",   "logs",       1.4,     3,     "drova"},
    {"Быстрые плотники",              "Деревня",  "build",      0.7,     5,     "chasy"},
    {"Былинный сказ",                 "Герой",    "glory",      1.2,     6,     "kniga"},
    {"Звериные тропы",                "Добыча",   "fur",        1.5,     7,     "meha"},
    {"Тяжёлый замах",                 "Герой",    "tap",        2.0,     8,     "kolun"},
    {"Дружный клич",                  "Дружина",  "help",       1.5,     9,     "znamya"},
    {"Рудознатцы",                    "Добыча",   "iron",       1.5,     7,     "zhelezo"},
    {"Счётные палочки",               "Деревня",  "prod",       1.4,    11,     "schety"},
    {"Алёша-закупщик",                "Дружина",  "autohire",   1.0,     9,     "koshel"},
    {"Пила-двуручка",                 "Добыча",   "logs",       1.4,    12,     "pila"},
    {"Слава гремит",                  "Герой",    "glory",      1.2,    14,     "rog"},
    {"Третья артель плотников",       "Деревня",  "slot",       1.0,     5,     "rubanok"},
    {"Мельничный жёрнов",             "Добыча",   "grain",      1.5,     4,     "zhernov"},
    {"Богатырский размах",            "Герой",    "tap",        2.0,    16,     "sekira"},
    {"Застольная песня",              "Дружина",  "help",       1.5,    17,     "kubok"},
    {"Каменный мост",                 "Добыча",   "stone",      1.5,     7,     "kirka"},
    {"Торговые ряды",                 "Деревня",  "prod",       1.4,    19,     "lavka"},
    {"Мастера-зодчие",                "Деревня",  "build",      0.7,    13,     "chertezh"},
    {"Бортники",                      "Добыча",   "honey",      1.5,    10,     "ulei"},
    {"Кузнечный мех",                 "Добыча",   "iron",       1.5,    18,     "nakovalnya"},
    {"Соболиный промысел",            "Добыча",   "fur",        1.5,    15,     "sobol"},
    {"Четвёртая артель плотников",    "Деревня",  "slot",       1.0,    23,     "dolota"},
    {"Лёгкая поступь",                "Герой",    "walk",       1.3,     0,     "sapogi"},
    {"Крепкая спина",                 "Герой",    "carry",      4.0,    34,     "vyazanka"},
    {"Быстрые руки",                  "Герой",    "rate",       1.3,    34,     "rukavitsy"},
    {"Резвые кони",                   "Дружина",  "haul_speed", 1.5,     1,     "podkova"},
    {"Большие волокуши",              "Дружина",  "haul_load",  2.0,    37,     "volokusha"},
};

// Past the table the first TECH_REPEAT rows come round again, numbered
// "II" on; the numeral stops growing at TECH_NUMERALS' last entry.
inline constexpr int TECH_REPEAT = 5;
inline constexpr int TECH_NUMERALS_N = 9;
inline constexpr std::array<const char*, TECH_NUMERALS_N> TECH_NUMERALS{
    "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
// The proposal looks at the table and the first round of repeats.
inline constexpr int TECH_LOOK = TECH_N + TECH_REPEAT;

}  // namespace koren
