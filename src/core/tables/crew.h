// tables/crew.h — the crew: its nine rows, their prices and strengths, the
// milestones and the heroes' special blows (crew, game_crew.cpp; hiring,
// game_hiring.cpp, prices them).
//
// Moved here from game.h: HELPERS, the row constants ALESHA … SOLOVEY,
// ANIMALS, MILESTONES, VOLKH_K, SVYAT_N, SOLOVEY_N, CREW_SHOWN, GOING_T,
// HELP_R, KREML_K. Folded into HELPERS' rows: the hiring hints' words (once
// HIRE_ONE, HIRE_MANY and HERO_ACC in the hints' section, which now shows
// them as views of this table) and NAMED (now the `named` flag, NAMED a view
// of it). SMALL is now PLOT_MIX's `small` (tables/forest.h). HELPERS_N is in
// core/game.h, since `Game::k` is shaped by it.
#pragma once

#include "core/game.h"

namespace koren {

// The crew table, one row per kind of helper, in the order the crew screen
// lists them and `Game::k` counts them.
//   cost   price of the first unit in kopecks (each further one × HELP_R)
//   dps    damage per second per unit hired
//   opens  the farthest plot (best_tree) from which the row can be hired
//   named  an epic hero: hired once, `k` is then his level, one figure walks
//   acc    the accusative the chronicle's hints name one of them by ("дятла",
//          "Алёшу Поповича")
//   many   the genitive plural the hints count them in ("дятлов"); empty for
//          the named heroes, who are never hired in numbers
//   desc   the crew screen's line
struct HelperRow {
    const char* name;
    double cost;
    double dps;
    int opens;
    bool named;
    const char* acc;
    const char* many;
    const char* desc;
};
inline constexpr HelperRow HELPERS[HELPERS_N] = {
    // name                    cost          dps     opens  named  acc                    many        desc
    {"Дятлы",                  15.0,         1.5,     0,    false, "дятла",               "дятлов",   "Долбят без устали"},
    {"Бобры",                  120.0,        6.0,    12,    false, "бобра",               "бобров",   "Грызут с другого бока"},
    {"Алёша Попович",          960.0,       24.0,    25,    true,  "Алёшу Поповича",      "",         "Быстрый, но слабенький"},
    {"Возчик",                 40.0,         0.0,     0,    false, "возчика",             "возчиков", "Возит брёвна к реке"},
    {"Волх Всеславич",         7700.0,      60.0,    38,    true,  "Волха Всеславича",    "",         "Дятлы и бобры при нём сильнее"},
    {"Добрыня Никитич",        61000.0,    500.0,    50,    true,  "Добрыню Никитича",    "",         "Ходит степенно, рубит страшно"},
    {"Настасья Микулишна",     490000.0,   900.0,    60,    true,  "Настасью Микулишну",  "",         "Стреляет по дальним деревьям"},
    {"Святогор",               3900000.0,  3500.0,   72,    true,  "Святогора",           "",         "Валит три дерева разом"},
    {"Соловей-разбойник",      31000000.0, 11000.0,  85,    true,  "Соловья-разбойника",  "",         "Свистом валит кусты"},
};
inline constexpr int ALESHA = 2;
inline constexpr int HAULER = 3;
inline constexpr int VOLKH = 4;
inline constexpr int DOBRYNYA = 5;
inline constexpr int NASTASYA = 6;
inline constexpr int SVYATOGOR = 7;
inline constexpr int SOLOVEY = 8;
// The animal rows, whom Volkh strengthens.
inline constexpr std::array<int, 2> ANIMALS{0, 1};

// Whether a crew row is one of the named heroes; false for a row that is none.
constexpr bool crew_named(int row) { return row >= 0 && row < HELPERS_N && HELPERS[row].named; }
// Whether a crew row is one of ANIMALS.
constexpr bool crew_animal(int row) {
    for (int a : ANIMALS)
        if (a == row) return true;
    return false;
}
// The named heroes' rows in table order: a view of the `named` flags.
inline constexpr int NAMED_N = [] {
    int n = 0;
    for (const HelperRow& h : HELPERS) n += h.named ? 1 : 0;
    return n;
}();
inline constexpr std::array<int, NAMED_N> NAMED = [] {
    std::array<int, NAMED_N> rows{};
    int n = 0;
    for (int i = 0; i < HELPERS_N; ++i)
        if (HELPERS[i].named) rows[static_cast<size_t>(n++)] = i;
    return rows;
}();

// Counts at which a row's strength doubles.
inline constexpr std::array<int, 12> MILESTONES{25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
inline constexpr double VOLKH_K = 0.03;       // animal rows' bonus per level of Volkh
inline constexpr int SVYAT_N = 3;             // objects Svyatogor chops at once
inline constexpr int SOLOVEY_N = 6;           // objects Solovey chops at once
inline constexpr int CREW_SHOWN = 3;          // units walking for a row that is not a named hero
inline constexpr double GOING_T = 0.25;       // seconds a unit walks after a change of target on screen
inline constexpr double HELP_R = 1.15;        // price growth per unit already hired
inline constexpr double KREML_K = 0.2;        // crew bonus per level of "Кремль"

}  // namespace koren
