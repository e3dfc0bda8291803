// tables/forest.h — the forest: the field's geometry, the zones, the plots'
// names and hit points, the kinds of object, resource trees, the beauties,
// scares and dusk (forest, game_forest.cpp).
//
// Moved here from game.h: the field constants (WALL_X0 … GIANT_P), ZONES,
// ZONE_TREES, ZONE_HP, GIANT, GIANT_NAMES, KINDS, OAK, SLOW, PLOT_NAMES,
// PLOT_MIX, RES_TREE, BEAUTIES, WALL_N … NIGHT and the lookups res_tree and
// res_hard. Folded into rows here: LOGS_OUT and SMALL (now PLOT_MIX's
// `pieces` and `small`, and GIANT_PIECES), RES_HARD and RES_BOOST (now
// RES_TREE's `hard`, `building` and `skill`).
#pragma once

#include "core/game.h"

namespace koren {

// The field's geometry in field points (FIELD_K, FIELD_ASPECT and RIVER_Y
// stand beside P in core/game.h).
inline constexpr double WALL_X0 = 0.07, WALL_X1 = 0.93;     // the band objects stand in: across
inline constexpr double WALL_TOP = 0.1 / FIELD_K;           // … from the far edge
inline constexpr double WALL_Y0 = 1.0 - 0.2 / FIELD_K;      // … to the river side
inline constexpr int TREES_N = 100;           // plots in the forest
inline constexpr P GIANT_P{0.5, WALL_TOP + 0.14 / FIELD_K};  // where a giant stands

// Zones: their names, plot counts, the hit-point base of each zone's first
// plot (the fourth value ends zone 2 and is the base of the final tree), the
// factor and name of each zone's last plot, and the names ordinary plots take
// in turn.
inline constexpr int ZONES_N = 3;
inline constexpr std::array<const char*, ZONES_N> ZONES{
    "Поле у Карачарова", "Березняк под Муромом", "Брынские леса"};
inline constexpr std::array<int, ZONES_N> ZONE_TREES{25, 35, 39};
inline constexpr std::array<double, ZONES_N + 1> ZONE_HP{10.0, 200.0, 150000.0, 3.94e15};
inline constexpr std::array<double, ZONES_N> GIANT{3.0, 20.0, 8.0};
inline constexpr std::array<const char*, ZONES_N> GIANT_NAMES{
    "Старая ива", "Кудрявая берёза", "Девять дубов Соловья"};
struct KindsRow { int n; std::array<const char*, 3> names; };
inline constexpr KindsRow KINDS[ZONES_N] = {
    // n   names in turn
    {3,  {"Ивняк",  "Ольха",  "Берёзка"}},
    {2,  {"Берёза", "Осина",  ""}},
    {2,  {"Сосна",  "Ель",    ""}},
};

// The final tree: its name and its factor on the last value of ZONE_HP.
struct OakRow { const char* name; double factor; };
inline constexpr OakRow OAK{"Чернокорень", 325.0};

// The slow-down curve: tree index → hit-point factor, interpolated
// geometrically; 1.0 from the last point on.
struct SlowPoint { int at; double k; };
inline constexpr int SLOW_N = 9;
inline constexpr SlowPoint SLOW[SLOW_N] = {
    // at   factor
    {0,     33.0},
    {3,     100.0},
    {8,     150.0},
    {15,    400.0},
    {22,    500.0},
    {30,    350.0},
    {40,    45.0},
    {50,    7.0},
    {60,    1.0},
};

// What the player sees each plot called, by plot index.
inline constexpr std::array<const char*, TREES_N> PLOT_NAMES{
    // zone 0, plots 0-24
    "Межа у Карачарова", "Ивовый куст", "Ольховый берег", "Заячья межа", "Овражек у ручья",
    "Лозняк", "Кривая берёзка", "Гусиный луг", "Коровий брод", "Ольшаник",
    "Полевая опушка", "Сорочья роща", "Ивовый лог", "Мельничный ручей", "Лисья нора",
    "Дальняя межа", "Ольховая падь", "Пастуший бугор", "Березняк у дороги", "Комариное болотце",
    "Ивняк за огородами", "Чёрная ольха", "Рыбачий яр", "Ракитов куст", "Старая ива",
    // zone 1, plots 25-59
    "Муромская опушка", "Белая роща", "Берёзовый колок", "Осиновый лог", "Грибная поляна",
    "Светлый березник", "Дятлова роща", "Земляничная поляна", "Осинник у реки", "Берестяной край",
    "Ягодный овраг", "Сорок берёз", "Глухариный ток", "Окская круча", "Купальская поляна",
    "Трепетный осинник", "Кукушкин лог", "Берёзовая падь", "Совиный угол", "Тетеревиная грива",
    "Ивановская роща", "Сладкий березник", "Лосиный брод", "Звонкая роща", "Сокольничья поляна",
    "Горелый березник", "Медовая опушка", "Белый лог", "Седая роща", "Журавлиный луг",
    "Осиновая грива", "Старый березник", "Муромская засека", "Кружевная роща", "Кудрявая берёза",
    // zone 2, plots 60-98
    "Брынская опушка", "Сосновый бор", "Еловая чаща", "Тёмный ельник", "Волчья падь",
    "Медвежий угол", "Смолистый бор", "Глухая чащоба", "Разбойничья тропа", "Мшистый ельник",
    "Лешачья поляна", "Кривой бор", "Совиная чаща", "Чёрный ельник", "Бурелом",
    "Кабанья тропа", "Корабельная роща", "Туманный лог", "Рысья грива", "Старый бор",
    "Колючий ельник", "Брынская засека", "Дремучий угол", "Соловьиная гать", "Дубовая роща",
    "Вороний бор", "Болотная чаща", "Кикиморин лог", "Сухой бор", "Святой ключ",
    "Медвежья берлога", "Дубовый яр", "Каменный бор", "Свистящая чаща", "Разбойничья засека",
    "Дубрава у Смородины", "Калинов мост", "Соловьиное гнездо", "Девять дубов Соловья",
    // the final tree, plot 99
    "Чернокорень"};

// The four ordinary kinds of object, in the order a plot is filled: the
// share of the plot's hit points each one weighs, its radius in field
// widths, the log pieces it sheds when felled, and whether Solovey prefers
// it (he whistles down the small growth first). The giant takes GIANT_SHARE
// of the pool, has radius GIANT_R and sheds GIANT_PIECES.
struct MixRow { const char* kind; double weight; double r; int pieces; bool small; };
inline constexpr int PLOT_MIX_N = 4;
inline constexpr MixRow PLOT_MIX[PLOT_MIX_N] = {
    // kind           weight   r       pieces  small
    {"куст",          1.0,     0.06,   1,      true},
    {"молодняк",      3.0,     0.08,   1,      true},
    {"дерево",        6.0,     0.095,  2,      false},
    {"большое",       10.0,    0.115,  3,      false},
};
inline constexpr const char* GIANT_KIND = "великан";
inline constexpr double GIANT_SHARE = 0.8;
inline constexpr double GIANT_R = 0.24;
inline constexpr int GIANT_PIECES = 12;

// Resource trees: the resource they yield, wood per unit of it, the first
// plot and the chance per plot; `hard`, the hit points of a hardened tree as
// a multiple of the plot's strongest object (0: not hardened); and what
// raises its yield: a building whose every level adds RES_BOOST_K (empty:
// none) and a kind of tm (empty: none). The key is also the art key of the
// tree's look; rows are tried in this order when a plot is made.
struct ResTreeRow {
    const char* key;
    const char* res;
    double wood;
    int from;
    double chance;
    double hard;
    const char* building;
    const char* skill;
};
inline constexpr int RES_TREE_N = 4;
inline constexpr ResTreeRow RES_TREE[RES_TREE_N] = {
    // key           res            wood   from  chance  hard   building          skill
    {"zoloto",       "Золото",      12.0,  2,    0.15,   0.0,   "",               ""},
    {"kamen",        "Камень",      6.0,   1,    0.7,    4.0,   "Каменоломня",    "stone"},
    {"zhelezo",      "Железо",      10.0,  10,   0.45,   10.0,  "Рудник",         "iron"},
    {"samocvet",     "Самоцветы",   16.0,  60,   0.15,   0.0,   "",               "gems"},
};
// The row of a resource tree key, or nullptr; the hardness of a key, 0 when none.
const ResTreeRow* res_tree(const std::string& key);
double res_hard(const std::string& key);

// Beauties: each waits in one tree of one plot and, once freed, multiplies
// one kind of tm for the rest of the game. form: art key of the enchanted
// form ("" = none). remark: what she says when the comic has nothing longer.
struct BeautyRow {
    const char* id;
    const char* name;
    int plot;
    const char* form;
    const char* kind;
    double factor;
    const char* effect;
    const char* remark;
};
inline constexpr int BEAUTIES_N = 10;
inline constexpr BeautyRow BEAUTIES[BEAUTIES_N] = {
    // id              name                    plot  form          kind          factor  effect                      remark
    {"lyagushka",     "Царевна-лягушка",       9,   "form_frog",  "kop",        1.1,   "Копейки +10 %",            "Не спеши мою лягушачью кожу в печь кидать, богатырь: всякому чуду свой срок."},
    {"vasilisa",      "Василиса Премудрая",    18,  "",           "smek",       1.15,  "Смекалка +15 %",           "Утро вечера мудренее: ложись, Илюша, а я до света всё придумаю."},
    {"marya",         "Марья-искусница",       30,  "",           "build",      0.9,   "Стройка быстрее на 10 %",  "Дай мне ниточку да топорик — к утру терем узорами выведу."},
    {"zabava",        "Забава Путятична",      41,  "",           "kop",        1.1,   "Копейки +10 %",            "Дядюшка мой, князь Владимир, за меня щедро одарит — уж я похлопочу."},
    {"lebed",         "Царевна-Лебедь",        50,  "form_swan",  "haul_speed", 1.25,  "Возчики быстрее на 25 %",  "Взмахну крылом — и дорога короче, и возы легче."},
    {"snegurochka",   "Снегурочка",            57,  "form_ice",   "glory",      1.05,  "Слава за зимовку +5 %",    "Не бойся зимы, Илюша: где стужа прошла, там и Слава окрепла."},
    {"nesmeyana",     "Царевна Несмеяна",      66,  "",           "tap",        1.1,   "Удар Ильи +10 %",          "Век не смеялась, а тут не удержалась! Ударь-ка ещё разок, богатырь."},
    {"hozyaika",      "Хозяйка Медной горы",   74,  "",           "gems",       1.5,   "Самоцветы ×1,5",           "Не робей, молодец: кто мою гору уважит, тому и самоцветы сами в руки пойдут."},
    {"morevna",       "Марья Моревна",         86,  "",           "help",       1.1,   "Дружина +10 %",            "Я сама рати водила — и твою дружину в строй поставлю."},
    {"elena",         "Елена Прекрасная",      97,  "",           "glory",      1.1,   "Слава за зимовку +10 %",   "Про красу мою песни поют, а про тебя, Илья, былину сложат."},
};

inline constexpr int WALL_N = 140;            // objects per plot
inline constexpr int PLOT_TREES = 1;          // trees of the table per plot
inline constexpr double PLOT_BONUS = 0.25;    // clearing bonus: share of the plot's logs
inline constexpr double GIANT_BONUS = 1.0;    // clearing bonus on a giant's plot
// FOREST_GIFTS, the gifts a plot hides, is kept with the events' tables.
inline constexpr double SCARE_CHANCE = 0.08;  // chance that a plot hides a scare
inline constexpr int SCARE_FROM = 4;          // first plot that may hide one
inline constexpr double SCARE_AT = 0.25;      // share felled that sets it off
inline constexpr double SCARE_S = 20.0;       // length of a scare, seconds
inline constexpr double DUSK_NEAR = 0.75;     // dusk on plot 0, and where no plot is asked
inline constexpr Color NIGHT{0.42, 0.46, 0.7, 0.3};  // the dusk colour at full darkness

}  // namespace koren
