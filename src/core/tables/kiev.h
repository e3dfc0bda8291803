// tables/kiev.h — Kiev: the stocks, the buildings, the stages and the
// producing buildings (kiev, game_kiev.cpp).
//
// Moved here from game.h: START_IZBA, RES_ICON (and RES, now a view of it),
// the production constants IZBA_K … CAP_STEP, BUILDINGS, STAGES, BUILD_DEV_S
// and the lookups. Folded into BUILDINGS' rows: TITLES (`title`), BUILD_ACC
// (`acc`), BUILD_GETS (`gets`), BUILD_WEIGHT (`pick_weight`) and MAKES
// (`make`); the time weight, once `weight`, is now `time_weight`.
// BUILD_ORDER and MAKES remain as views of the rows, so nothing is written
// twice. The curiosities' effects on Kiev ("skatert", "kolco", once
// SKATERT_S and KOLCO_K) are their rows' effect values in DIKOVINY.
#pragma once

#include <string_view>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "core/tables/winter.h"

namespace koren {

inline constexpr int START_IZBA = 2;          // levels of "Изба" a new game starts with

// Every stock name and its icon: the three held in their own fields (`logs`,
// `kop`, `smek`), then the seven resources held in `res`, in the order
// screens list them.
struct StockRow { const char* name; const char* icon; };
inline constexpr int STOCKS_N = 10;
inline constexpr int OWN_STOCKS = 3;          // the first rows, held in their own fields
inline constexpr StockRow RES_ICON[STOCKS_N] = {
    // name            icon
    {"Брёвна",         "brevno"},
    {"Копейки",        "kopeyka"},
    {"Смекалка",       "smekalka"},
    {"Камень",         "kamen"},
    {"Зерно",          "zerno"},
    {"Железо",         "zhelezo"},
    {"Мёд",            "myod"},
    {"Меха",           "meha"},
    {"Золото",         "zoloto"},
    {"Самоцветы",      "samocvet"},
};
// The seven resources held in `res`: a view of RES_ICON's last rows.
inline constexpr int RES_N = STOCKS_N - OWN_STOCKS;
inline constexpr std::array<const char*, RES_N> RES = [] {
    std::array<const char*, RES_N> names{};
    for (int i = 0; i < RES_N; ++i) names[static_cast<size_t>(i)] = RES_ICON[OWN_STOCKS + i].name;
    return names;
}();

inline constexpr double IZBA_K = 0.05;        // all production per level of "Изба"
inline constexpr double TEREM_K = 0.1;        // all production per level of "Терем"
inline constexpr double TORG_RATE = 0.3;      // kopecks per second of "Торг" before levels
inline constexpr double MASTER_RATE = 0.02;   // cunning per second of "Мастерская" before levels
inline constexpr double MILL_K = 0.5;         // grain per level of "Мельница"
inline constexpr double YARMARKA_K = 0.25;    // kopecks per level of "Ярмарка"
inline constexpr double AMBAR_S = 3600.0;     // offline allowance per level of "Амбар"
inline constexpr double OFFLINE_CAP_S = 7200.0;  // offline allowance without buildings
inline constexpr double PROD_G = 1.12;        // per-level growth of every producing building
inline constexpr double BUILD_CAP_S = 86400.0;   // longest job before multipliers
inline constexpr double TIME_WEIGHT_1 = 20.0; // the time weight whose job lasts the base duration
inline constexpr int CAP0 = 3;                // level cap of the first stage
inline constexpr int CAP_STEP = 1;            // cap growth per stage

// One stock of a building's price: base amount, charged from level `from` on.
struct RecipeEntry { const char* stock = nullptr; double base = 0.0; int from = 0; };
inline constexpr int RECIPE_MAX = 5;
// What a producing building makes: the resource, its base rate per second
// before levels, and the kind of tm that multiplies it. Empty for the others.
struct MakeEntry { const char* res = nullptr; double base = 0.0; const char* kind = nullptr; };

// The building table, one row per building, in the order buildings are
// listed and scanned (BUILD_ORDER).
//   title        the name shown ("Каменоломня" is shown as "Каменотёсы")
//   acc          the accusative of the shown name, for the chronicle's hints
//   gets         what grows with the next level, as the hints name it
//                (empty: the hint names no value, as for "Амбар")
//   stage        the stage from which it can be built
//   growth       price growth per level
//   time_weight  job duration: the base duration by development (BUILD_DEV_S)
//                × time_weight / TIME_WEIGHT_1, capped at BUILD_CAP_S
//   pick_weight  weight in the cheapest-first choice (build_pick, the hints):
//                below 1 favours the building, above holds it back
//   eff_k        the constant of its effect per level (0 for the producers
//                and "Амбар", whose effect texts are rates and hours); `desc`
//                states it, and a test holds the two together
//   make         what it produces (MakeEntry), for the three producers
//   desc         the building dialog's description (a full stop is added)
//   recipe       its price: stock, base amount (level from which charged)
struct BuildingRow {
    const char* name;
    const char* title;
    const char* acc;
    const char* gets;
    int stage;
    double growth;
    double time_weight;
    double pick_weight;
    double eff_k;
    MakeEntry make;
    const char* desc;
    std::array<RecipeEntry, RECIPE_MAX> recipe;
};
inline constexpr int BUILDINGS_N = 16;
inline constexpr BuildingRow BUILDINGS[BUILDINGS_N] = {
    // name           title           acc             gets                  stage growth time   pick  eff_k        make                         desc                                  recipe: stock base (from)
    {"Изба",          "Изба",         "избу",         "Вся выработка",      0,    3.0,    8.0,  1.5,  IZBA_K,      {},                          "+5 % ко всей выработке",             {{{"Брёвна", 120, 0}, {"Зерно", 4, 2}}}},
    {"Пашня",         "Пашня",        "пашню",        "Зерна",              0,    3.0,    8.0,  1.0,  0.0,         {"Зерно", 0.25, "grain"},    "Зерно",                              {{{"Брёвна", 100, 0}}}},
    {"Торг",          "Торг",         "торг",         "Копеек",             0,    4.0,   10.0,  0.35, 0.0,         {},                          "Копейки на дружину",                 {{{"Брёвна", 200, 0}, {"Мёд", 5, 4}, {"Меха", 5, 5}}}},
    {"Мастерская",    "Мастерская",   "мастерскую",   "Смекалки",           1,    4.0,   15.0,  0.45, 0.0,         {},                          "Смекалка на умения",                 {{{"Брёвна", 600, 0}, {"Камень", 5, 1}}}},
    {"Пасека",        "Пасека",       "пасеку",       "Мёда",               1,    3.2,   12.0,  1.0,  0.0,         {"Мёд", 0.06, "honey"},      "Мёд",                                {{{"Брёвна", 500, 0}, {"Зерно", 10, 1}}}},
    {"Каменоломня",   "Каменотёсы",   "каменотёсов",  "Камень с деревьев",  1,    3.2,   15.0,  1.0,  RES_BOOST_K, {},                          "Больше камня с каменных деревьев",   {{{"Брёвна", 800, 0}}}},
    {"Кузня",         "Кузня",        "кузню",        "Удар",               2,    3.5,   20.0,  0.3,  KUZNYA_K,    {},                          "+30 % к удару Ильи и дружины",       {{{"Брёвна", 1200, 0}, {"Камень", 15, 0}, {"Железо", 10, 2}}}},
    {"Лесопилка",     "Лесопилка",    "лесопилку",    "Добыча брёвен",      2,    3.5,   20.0,  0.3,  LES_K,       {},                          "+30 % брёвен",                       {{{"Брёвна", 1200, 0}, {"Камень", 10, 0}, {"Железо", 10, 2}}}},
    {"Охотник",       "Охотник",      "охотника",     "Мехов",              2,    3.2,   15.0,  1.0,  0.0,         {"Меха", 0.04, "fur"},       "Меха",                               {{{"Брёвна", 1000, 0}, {"Зерно", 20, 0}}}},
    {"Рудник",        "Плавильня",    "плавильню",    "Железо с деревьев",  3,    3.3,   30.0,  1.0,  RES_BOOST_K, {},                          "Больше железа с железных деревьев",  {{{"Брёвна", 3000, 0}, {"Камень", 40, 0}}}},
    {"Мельница",      "Мельница",     "мельницу",     "Зерно",              3,    3.5,   30.0,  1.0,  MILL_K,      {},                          "+50 % зерна",                        {{{"Брёвна", 2400, 0}, {"Камень", 30, 0}}}},
    {"Ярмарка",       "Ярмарка",      "ярмарку",      "Доход Торга",        4,    3.6,   45.0,  1.0,  YARMARKA_K,  {},                          "+25 % копеек",                       {{{"Брёвна", 8000, 0}, {"Камень", 80, 0}, {"Мёд", 30, 0}, {"Меха", 20, 0}}}},
    {"Амбар",         "Амбар",        "амбар",        "",                   4,    3.6,   45.0,  1.0,  0.0,         {},                          "+1 ч копилки, пока тебя нет",        {{{"Брёвна", 6000, 0}, {"Зерно", 150, 0}, {"Железо", 20, 0}}}},
    {"Терем",         "Терем",        "терем",        "Вся выработка",      4,    3.8,   60.0,  1.0,  TEREM_K,     {},                          "+10 % ко всей выработке",            {{{"Брёвна", 12000, 0}, {"Камень", 120, 0}, {"Меха", 30, 0}, {"Самоцветы", 10, 0}}}},
    {"Храм",          "Храм",         "храм",         "Слава за зимовку",   5,    3.8,   90.0,  1.0,  HRAM_K,      {},                          "+10 % Славы за зимовку",             {{{"Камень", 400, 0}, {"Мёд", 80, 0}, {"Золото", 40, 0}}}},
    {"Кремль",        "Кремль",       "кремль",       "Сила дружины",       6,    4.0,  120.0,  1.0,  KREML_K,     {},                          "+20 % к силе дружины",               {{{"Брёвна", 60000, 0}, {"Камень", 1500, 0}, {"Железо", 300, 0}, {"Золото", 150, 0}, {"Самоцветы", 40, 0}}}},
};

// The order in which buildings are listed and scanned: a view of the rows.
inline constexpr std::array<const char*, BUILDINGS_N> BUILD_ORDER = [] {
    std::array<const char*, BUILDINGS_N> names{};
    for (int i = 0; i < BUILDINGS_N; ++i) names[static_cast<size_t>(i)] = BUILDINGS[i].name;
    return names;
}();

// The producing buildings, in the order the step feeds them: a view of the
// rows whose `make` is set.
struct MakeRow { const char* building; const char* res; double base; const char* kind; };
inline constexpr int MAKES_N = [] {
    int n = 0;
    for (const BuildingRow& b : BUILDINGS) n += b.make.res ? 1 : 0;
    return n;
}();
inline constexpr std::array<MakeRow, MAKES_N> MAKES = [] {
    std::array<MakeRow, MAKES_N> rows{};
    int n = 0;
    for (const BuildingRow& b : BUILDINGS)
        if (b.make.res) rows[static_cast<size_t>(n++)] = MakeRow{b.name, b.make.res, b.make.base, b.make.kind};
    return rows;
}();

// Stages of Kiev: the development from which each holds, and its name. The
// level cap of stage i is CAP0 + CAP_STEP * i.
struct StageRow { int dev; const char* name; };
inline constexpr int STAGES_N = 8;
inline constexpr StageRow STAGES[STAGES_N] = {
    // dev   name
    {0,     "Пепелище"},
    {6,     "Слобода"},
    {16,    "Подол"},
    {32,    "Посад"},
    {52,    "Детинец"},
    {80,    "Верхний град"},
    {110,   "Златоглавый Киев"},
    {140,   "Стольный Киев"},
};

// Base job duration by development, interpolated geometrically between rows.
struct DevTimeRow { int dev; double secs; };
inline constexpr int BUILD_DEV_S_N = 9;
inline constexpr DevTimeRow BUILD_DEV_S[BUILD_DEV_S_N] = {
    // dev   seconds
    {0,     12.0},
    {6,     60.0},
    {16,    240.0},
    {32,    25200.0},
    {52,    57600.0},
    {80,    72000.0},
    {110,   86400.0},
    {140,   86400.0},
    {160,   86400.0},
};

// Lookups in the tables above; nullptr / the fallback when the key is unknown.
const BuildingRow* building_row(const std::string& b);
const char* res_icon(const std::string& stock);
// The accusative of a shown name (`title`), "" when no building is shown so.
const char* build_acc(const std::string& shown);
// The hint's subject of building b, "" when it has none.
const char* build_gets(const std::string& b);
// The pick weight of building b; 1.0 for an unknown name.
double build_weight(const std::string& b);
bool is_building(const std::string& b);
bool is_res(const std::string& r);

}  // namespace koren
