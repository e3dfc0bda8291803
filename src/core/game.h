// game.h — the model: one Game object that holds every piece of game state.
//
// This header is the index of the model. Each subsystem owns one section of
// the tables below (namespace scope) and one section of Game (its fields and
// operations), and implements them in its own file:
//
//   state     game_state.cpp    fields, reset, frame tick, step, app events, tm/perk/line
//   forest    game_forest.cpp   tree table, plot layout, plot completion, dusk
//   chopping  game_chop.cpp     swings, damage, the "Раззудись" meter, the hero's levels
//   crew      game_crew.cpp     crew strength and crew units on the field
//   hauling   game_haul.cpp     log piles, the hero's load, haulers, deliveries
//   save      game_save.cpp     save file and offline progress
//   format    game_format.cpp   numbers and Russian word forms
//   winter    game_winter.cpp   glory and the seasonal reset
//   kiev      game_kiev.cpp     stocks, buildings, stages and production
//   skills    game_skills.cpp   the skill tree
//   hiring    game_hiring.cpp   hiring the crew
//   bag       game_bag.cpp      bag, shop, speed-ups, buffs
//   daily     game_daily.cpp    statistics, rewards, daily tasks, login calendar, curiosities
//   quests    game_quests.cpp   the quest line and its chapters
//   events    game_events.cpp   firebird, forest gifts, thunderstorm, advert counters
//   hints     game_hints.cpp    the chronicle's hints
//   content   game_content.cpp  story texts, remarks and tales (data only)
//
// Rules of the model (see CONVENTIONS.md): no SDL, GL or screen header is ever
// included here; screens read fields freely and change them only through
// operations (the field screen's few written fields are listed in state);
// every announcement goes through a Signal; nothing throws.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rng.h"
#include "signal.h"

namespace koren {

// ============================================================================
// Shared types
// ============================================================================

// A field point: x 0..1 across, y 0 at the far edge to 1 at the river side.
struct P {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const P&) const = default;
};

// A colour with reals 0..1.
struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
    bool operator==(const Color&) const = default;
};

// Text or integer, for the few records whose id may be either (a deed's
// building name or plot index, a highlight target). monostate = absent.
using TextOrInt = std::variant<std::monostate, std::string, int64_t>;

// A pair (key, amount): what a quest, a task or a gift pays; also what
// `reward` shows (icon name, amount).
struct Reward {
    std::string key;
    double amount = 0.0;
    bool operator==(const Reward&) const = default;
};

// Something the world can be asked to look after for the model's whole run
// (the sound manager): the model owns it but knows nothing of it.
struct Service {
    virtual ~Service() = default;
};

// ============================================================================
// Records
// ============================================================================

// One plot of the forest (forest).
struct Tree {
    double hp = 0.0;
    int zone = 0;
    bool giant = false;
    std::string name;
    std::string title;
};

// One object standing in the current plot (forest, chopping).
// Optional keys are absent when empty / false / unset.
struct Obj {
    std::string kind;
    std::string name;
    double hp = 0.0;
    double r = 0.0;
    P p;
    double left = 0.0;
    uint32_t v = 0;
    std::string res;                 // resource key of a resource tree
    bool gold = false;               // a gold tree
    std::optional<double> wood_k;    // wood factor of a hardened resource tree
    std::string beauty;              // id of the beauty enchanted in it
    std::string gift;                // key of the forest gift under it
    std::optional<double> wood;      // wood gathered since the last log piece
};

// A crew unit on the field (crew).
struct CrewUnit {
    int type = 0;
    int target = -1;
    std::optional<double> going;
    std::vector<int> many;           // Svyatogor and Solovey: objects chopped last step
};

// A log pile on the field (hauling).
struct Pile {
    int id = 0;
    P p;
    double amount = 0.0;
    int n = 0;
};

// A hauler unit (hauling). state is "к куче" or "к реке".
struct Hauler {
    P p;
    std::string state;
    int target = -1;
    double load = 0.0;
    int n = 0;
};

// What offline progress brought (save).
struct OfflineReport {
    double secs = 0.0;
    double logs = 0.0;
    double kop = 0.0;
    double smek = 0.0;
    int felled = 0;
    std::map<std::string, double> res;
    bool capped = false;
};

// A beauty freed and not yet presented (chopping; the shell marks `away`).
struct FoundBeauty {
    std::string id;
    double x = 0.0, y = 0.0;
    int plot = 0;
    bool away = false;
};

// A construction job in Kiev (kiev).
struct BuildJob {
    std::string b;
    double at = 0.0;
};

// A daily task drawn for today (daily).
struct DailyTask {
    std::string id;
    std::string stat;
    double need = 0.0;
    double base = 0.0;
    bool done = false;
    bool got = false;
};

// The login gift waiting to be shown (daily).
struct DailyGift {
    int n = 0;
    int streak = 0;
    std::map<std::string, int> gifts;
    std::string dik;
};

// A forest gift lying on the ground (events).
struct GroundGift {
    std::string kind;
    P p;
};

// What a firebird, a forest gift or a picked-up gift paid (events).
struct GiftPaid {
    std::string kind;
    double amount = 0.0;
    std::optional<P> p;              // only take_gift reports where it lay
};

// The target the player was last sent to (quests).
struct Lit {
    std::string kind;
    TextOrInt id;
    int need = 0;
};

// The chronicle's current deed (hints). `kind` empty = no deed.
struct Chron {
    std::string kind;
    TextOrInt id;
    std::optional<int> need;
    std::optional<int> pct;
    std::optional<bool> opened;
    double t0 = 0.0;
};

// One quest of the quest line (quests).
struct Quest {
    std::string kind;
    std::string what;
    int row = -1;                    // the crew row of a "hire" quest
    double target = 0.0;
    std::string text;
    Reward reward;
    std::string who;
    std::string remark;
};

// Where the chronicle sends the player for the current quest (quests).
struct QuestGo {
    std::string dest;
    Lit target;
};

// What using an item did (bag).
struct UseResult {
    bool ok = false;
    std::string text;
    std::vector<std::string> items;  // a chest's drawn keys
};

// ============================================================================
// Tables and constants, one section per subsystem
// ============================================================================

// ---- state -----------------------------------------------------------------
inline constexpr double FRAME_CAP = 1.0;     // longest frame the tick honours
inline constexpr double AUTOSAVE_S = 10.0;
inline constexpr double AWAY_MIN_S = 60.0;   // resumes shorter than this grant nothing

// ---- forest ----------------------------------------------------------------
inline constexpr double FIELD_K = 2.2;
inline constexpr double FIELD_ASPECT = 1.18 * FIELD_K;
inline constexpr double RIVER_Y = 1.0 - 0.1 / FIELD_K;
inline constexpr double WALL_X0 = 0.07, WALL_X1 = 0.93;
inline constexpr double WALL_TOP = 0.1 / FIELD_K;
inline constexpr double WALL_Y0 = 1.0 - 0.2 / FIELD_K;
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

// The four ordinary kinds: weight of the plot's hit points, radius in field
// widths. The giant takes GIANT_SHARE of the pool and has radius GIANT_R.
struct MixRow { const char* kind; double weight; double r; };
inline constexpr int PLOT_MIX_N = 4;
inline constexpr MixRow PLOT_MIX[PLOT_MIX_N] = {
    // kind           weight   r
    {"куст",          1.0,     0.06},
    {"молодняк",      3.0,     0.08},
    {"дерево",        6.0,     0.095},
    {"большое",       10.0,    0.115},
};
inline constexpr const char* GIANT_KIND = "великан";
inline constexpr double GIANT_SHARE = 0.8;
inline constexpr double GIANT_R = 0.24;

// Resource trees: what they yield, wood per unit, first plot and chance per
// plot. The key is also the art key of the tree's look.
struct ResTreeRow { const char* key; const char* res; double wood; int from; double chance; };
inline constexpr int RES_TREE_N = 4;
inline constexpr ResTreeRow RES_TREE[RES_TREE_N] = {
    // key           res            wood   from  chance
    {"zoloto",       "Золото",      12.0,  2,    0.15},
    {"kamen",        "Камень",      6.0,   1,    0.7},
    {"zhelezo",      "Железо",      10.0,  10,   0.45},
    {"samocvet",     "Самоцветы",   16.0,  60,   0.15},
};
// Hardened resource trees: their hit points as a multiple of the plot's
// strongest object. A key without a row is not hardened.
struct ResHardRow { const char* key; double hard; };
inline constexpr int RES_HARD_N = 2;
inline constexpr ResHardRow RES_HARD[RES_HARD_N] = {
    // key          hardness
    {"kamen",       4.0},
    {"zhelezo",     10.0},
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
// FOREST_GIFTS, the keys a plot hides, is kept with the events' tables.
inline constexpr double SCARE_CHANCE = 0.08;  // chance that a plot hides a scare
inline constexpr int SCARE_FROM = 4;          // first plot that may hide one
inline constexpr double SCARE_AT = 0.25;      // share felled that sets it off
inline constexpr double SCARE_S = 20.0;       // length of a scare, seconds
inline constexpr double DUSK_NEAR = 0.75;     // dusk on plot 0, and where no plot is asked
inline constexpr Color NIGHT{0.42, 0.46, 0.7, 0.3};  // the dusk colour at full darkness

// ---- chopping --------------------------------------------------------------
inline constexpr double TAP0 = 1.0;          // base damage of one swing
inline constexpr double HOLD_RATE = 2.0;     // held swings per second before multipliers
inline constexpr double GLORY_BONUS = 0.02;  // damage bonus per glory star
inline constexpr double KUZNYA_K = 0.3;      // damage bonus per level of "Кузня"
inline constexpr double GOLD_BUFF_S = 60.0;  // length of the gold buff, seconds
inline constexpr double GOLD_BUFF_K = 2.0;   // factor of the gold buff
inline constexpr double KVAS_K = 2.0;        // damage factor while kvass runs
inline constexpr double RAZ_STEP = 0.07;     // meter gain per manual tap
inline constexpr double RAZ_IDLE = 1.5;      // grace seconds before the meter drains
inline constexpr double RAZ_DECAY = 0.25;    // drain per second
inline constexpr double RAZ_S = 10.0;        // length of the active window, seconds
inline constexpr double RAZ_K = 3.0;         // damage factor in the active window
inline constexpr double HERO_NEED = 5000.0;  // experience per level from HERO_EASY on
inline constexpr int HERO_EASY = 30;         // level from which a level costs HERO_NEED
inline constexpr double HERO_K = 1.2;        // damage factor per hero level
inline constexpr double HIT_XP = 0.9;        // experience per landed swing
inline constexpr double LOGS_PER_HP = 2.0;   // logs per hit point before multipliers
inline constexpr double LES_K = 0.3;         // logs bonus per level of "Лесопилка"
inline constexpr double RES_BOOST_K = 0.5;   // resource bonus per level of the boosting building

// Log pieces an object of each kind sheds (resource trees shed none).
struct LogsOutRow { const char* kind; int pieces; };
inline constexpr int LOGS_OUT_N = 5;
inline constexpr LogsOutRow LOGS_OUT[LOGS_OUT_N] = {
    // kind          pieces
    {"куст",          1},
    {"молодняк",      1},
    {"дерево",        2},
    {"большое",       3},
    {"великан",      12},
};

// What raises a resource tree's yield: a building's level (empty: none) and a
// skill kind of tm (empty: none).
struct ResBoostRow { const char* res; const char* building; const char* skill; };
inline constexpr int RES_BOOST_N = 4;
inline constexpr ResBoostRow RES_BOOST[RES_BOOST_N] = {
    // res            building          skill
    {"Камень",        "Каменоломня",    "stone"},
    {"Железо",        "Рудник",         "iron"},
    {"Самоцветы",     "",               "gems"},
    {"Золото",        "",               ""},
};

// ---- crew ------------------------------------------------------------------
inline constexpr int HELPERS_N = 9;           // rows of the crew table

// The crew table. dps is per unit hired; for a named hero k is his level.
struct HelperRow { const char* name; double cost; double dps; int opens; const char* desc; };
inline constexpr HelperRow HELPERS[HELPERS_N] = {
    // name                    cost          dps     opens  desc
    {"Дятлы",                  15.0,         1.5,     0,    "Долбят без устали"},
    {"Бобры",                  120.0,        6.0,    12,    "Грызут с другого бока"},
    {"Алёша Попович",          960.0,       24.0,    25,    "Быстрый, но слабенький"},
    {"Возчик",                 40.0,         0.0,     0,    "Возит брёвна к реке"},
    {"Волх Всеславич",         7700.0,      60.0,    38,    "Дятлы и бобры при нём сильнее"},
    {"Добрыня Никитич",        61000.0,    500.0,    50,    "Ходит степенно, рубит страшно"},
    {"Настасья Микулишна",     490000.0,   900.0,    60,    "Стреляет по дальним деревьям"},
    {"Святогор",               3900000.0,  3500.0,   72,    "Валит три дерева разом"},
    {"Соловей-разбойник",      31000000.0, 11000.0,  85,    "Свистом валит кусты"},
};
inline constexpr int ALESHA = 2;
inline constexpr int HAULER = 3;
inline constexpr int VOLKH = 4;
inline constexpr int DOBRYNYA = 5;
inline constexpr int NASTASYA = 6;
inline constexpr int SVYATOGOR = 7;
inline constexpr int SOLOVEY = 8;
inline constexpr std::array<int, 2> ANIMALS{0, 1};
inline constexpr std::array<int, 6> NAMED{2, 4, 5, 6, 7, 8};
// Counts at which a row's strength doubles.
inline constexpr std::array<int, 12> MILESTONES{25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
inline constexpr double VOLKH_K = 0.03;       // animal rows' bonus per level of Volkh
inline constexpr int SVYAT_N = 3;             // objects Svyatogor chops at once
inline constexpr int SOLOVEY_N = 6;           // objects Solovey chops at once
inline constexpr std::array<const char*, 2> SMALL{"куст", "молодняк"};  // kinds Solovey prefers
inline constexpr int CREW_SHOWN = 3;          // units walking for a row that is not a named hero
inline constexpr double GOING_T = 0.25;       // seconds a unit walks after a change of target on screen
inline constexpr double HELP_R = 1.15;        // price growth per unit already hired
inline constexpr double KREML_K = 0.2;        // crew bonus per level of "Кремль"

// ---- hauling ---------------------------------------------------------------
inline constexpr int PILE_MAX = 15;           // pieces a pile takes before a new one is started
inline constexpr double PILE_NEAR = 0.07;     // reach beyond an object's ring for reusing a pile
inline constexpr int MAX_PILES = 60;          // past this, pieces go to the nearest pile whatever its size
inline constexpr int CARRY = 20;              // pieces the hero carries without skills
inline constexpr int HAUL_LOAD = 10;          // pieces per trip of one hauler unit before multipliers
inline constexpr double HAUL_SPEED = 0.22;    // hauler speed, field widths per second
inline constexpr double HAUL_GRAB = 0.08;     // a hauler at a pile also empties the piles this near
inline constexpr int HAUL_ACTIONS = 60;       // actions per hauler per step, so a long step ends

// ---- save ------------------------------------------------------------------
inline constexpr int SAVE_V = 2;              // format version written
inline constexpr double OLD_LOG_K = 20.0;     // log amounts of files older than version 2
inline constexpr double OFFLINE_STEP_S = 60.0;   // longest step of offline progress
inline constexpr double AWAY_OFFLINE_S = 60.0;   // time away from which a load grants progress
inline constexpr double LEFT_WHOLE = 1.0 - 1e-6; // a saved object this near full hp loads untouched
inline constexpr int MAX_LEVEL = 63;          // highest building level a file may claim
inline constexpr int MAX_TECH = 10000;        // most skill nodes a file may claim

// ---- format ----------------------------------------------------------------

// ---- winter ----------------------------------------------------------------
inline constexpr double FIRST_GLORY = 30.0;   // glory worth the first WINTER_TREE plots' wood
inline constexpr double GLORY_EXP = 0.45;     // exponent of the glory power law
inline constexpr double HRAM_K = 0.1;         // glory per level of "Храм"
inline constexpr double WINTER_SHARE = 0.1;   // share of converted glory the next winter needs
inline constexpr int WINTER_TREE = 59;        // tree index that opens winter advice
inline constexpr int WINTER_BACK = 10;        // most plots that grow back
inline constexpr int KLUBOK_BACK = 7;         // most plots that grow back with "klubok"
inline constexpr double GUSLI_K = 1.05;       // winter bonus factor of "gusli"
inline constexpr int FIRST_RESET_MIN = 5;     // least pending glory for winter advice
inline constexpr double MIN_YEAR_S = 1800.0;  // least year length for winter advice
inline constexpr double AD_WINTER_K = 2.0;    // bonus of a winter taken through an advert

// ---- kiev ------------------------------------------------------------------
inline constexpr int START_IZBA = 2;          // levels of "Изба" a new game starts with

// The seven resources held in `res`, in the order screens list them.
inline constexpr int RES_N = 7;
inline constexpr std::array<const char*, RES_N> RES{
    "Камень", "Зерно", "Железо", "Мёд", "Меха", "Золото", "Самоцветы"};

// Every stock name (the three held in their own fields, then RES) and its icon.
struct StockRow { const char* name; const char* icon; };
inline constexpr int STOCKS_N = 10;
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

inline constexpr double IZBA_K = 0.05;        // all production per level of "Изба"
inline constexpr double TEREM_K = 0.1;        // all production per level of "Терем"
inline constexpr double TORG_RATE = 0.3;      // kopecks per second of "Торг" before levels
inline constexpr double MASTER_RATE = 0.02;   // cunning per second of "Мастерская" before levels
inline constexpr double MILL_K = 0.5;         // grain per level of "Мельница"
inline constexpr double YARMARKA_K = 0.25;    // kopecks per level of "Ярмарка"
inline constexpr double AMBAR_S = 3600.0;     // offline allowance per level of "Амбар"
inline constexpr double OFFLINE_CAP_S = 7200.0;  // offline allowance without buildings
inline constexpr double SKATERT_S = 3600.0;   // offline allowance of the curiosity "skatert"
inline constexpr double PROD_G = 1.12;        // per-level growth of every producing building
inline constexpr double BUILD_CAP_S = 86400.0;   // longest job before multipliers
inline constexpr double KOLCO_K = 0.9;        // job durations with the curiosity "kolco"
inline constexpr int CAP0 = 3;                // level cap of the first stage
inline constexpr int CAP_STEP = 1;            // cap growth per stage

// One stock of a building's price: base amount, charged from level `from` on.
struct RecipeEntry { const char* stock = nullptr; double base = 0.0; int from = 0; };
inline constexpr int RECIPE_MAX = 5;
// eff_k is the constant of the building's effect (0 for the producers and
// "Амбар", whose effect texts are rates and hours).
struct BuildingRow {
    const char* name;
    int stage;
    std::array<RecipeEntry, RECIPE_MAX> recipe;
    double growth;
    double weight;
    double eff_k;
    const char* desc;
};
inline constexpr int BUILDINGS_N = 16;
inline constexpr BuildingRow BUILDINGS[BUILDINGS_N] = {
    // name           stage  recipe: stock base (from)                                                                              growth  weight  eff_k        desc
    {"Изба",          0, {{{"Брёвна", 120, 0}, {"Зерно", 4, 2}}},                                                                    3.0,   8.0,  IZBA_K,      "+5 % ко всей выработке"},
    {"Пашня",         0, {{{"Брёвна", 100, 0}}},                                                                                     3.0,   8.0,  0.0,         "Зерно"},
    {"Торг",          0, {{{"Брёвна", 200, 0}, {"Мёд", 5, 4}, {"Меха", 5, 5}}},                                                      4.0,  10.0,  0.0,         "Копейки на дружину"},
    {"Мастерская",    1, {{{"Брёвна", 600, 0}, {"Камень", 5, 1}}},                                                                   4.0,  15.0,  0.0,         "Смекалка на умения"},
    {"Пасека",        1, {{{"Брёвна", 500, 0}, {"Зерно", 10, 1}}},                                                                   3.2,  12.0,  0.0,         "Мёд"},
    {"Каменоломня",   1, {{{"Брёвна", 800, 0}}},                                                                                     3.2,  15.0,  RES_BOOST_K, "Больше камня с каменных деревьев"},
    {"Кузня",         2, {{{"Брёвна", 1200, 0}, {"Камень", 15, 0}, {"Железо", 10, 2}}},                                              3.5,  20.0,  KUZNYA_K,    "+30 % к удару Ильи и дружины"},
    {"Лесопилка",     2, {{{"Брёвна", 1200, 0}, {"Камень", 10, 0}, {"Железо", 10, 2}}},                                              3.5,  20.0,  LES_K,       "+30 % брёвен"},
    {"Охотник",       2, {{{"Брёвна", 1000, 0}, {"Зерно", 20, 0}}},                                                                  3.2,  15.0,  0.0,         "Меха"},
    {"Рудник",        3, {{{"Брёвна", 3000, 0}, {"Камень", 40, 0}}},                                                                 3.3,  30.0,  RES_BOOST_K, "Больше железа с железных деревьев"},
    {"Мельница",      3, {{{"Брёвна", 2400, 0}, {"Камень", 30, 0}}},                                                                 3.5,  30.0,  MILL_K,      "+50 % зерна"},
    {"Ярмарка",       4, {{{"Брёвна", 8000, 0}, {"Камень", 80, 0}, {"Мёд", 30, 0}, {"Меха", 20, 0}}},                                3.6,  45.0,  YARMARKA_K,  "+25 % копеек"},
    {"Амбар",         4, {{{"Брёвна", 6000, 0}, {"Зерно", 150, 0}, {"Железо", 20, 0}}},                                              3.6,  45.0,  0.0,         "+1 ч копилки, пока тебя нет"},
    {"Терем",         4, {{{"Брёвна", 12000, 0}, {"Камень", 120, 0}, {"Меха", 30, 0}, {"Самоцветы", 10, 0}}},                        3.8,  60.0,  TEREM_K,     "+10 % ко всей выработке"},
    {"Храм",          5, {{{"Камень", 400, 0}, {"Мёд", 80, 0}, {"Золото", 40, 0}}},                                                  3.8,  90.0,  HRAM_K,      "+10 % Славы за зимовку"},
    {"Кремль",        6, {{{"Брёвна", 60000, 0}, {"Камень", 1500, 0}, {"Железо", 300, 0}, {"Золото", 150, 0}, {"Самоцветы", 40, 0}}}, 4.0, 120.0,  KREML_K,     "+20 % к силе дружины"},
};
// The order in which buildings are listed and scanned.
inline constexpr std::array<const char*, BUILDINGS_N> BUILD_ORDER{
    "Изба", "Пашня", "Торг", "Мастерская", "Пасека", "Каменоломня", "Кузня", "Лесопилка",
    "Охотник", "Рудник", "Мельница", "Ярмарка", "Амбар", "Терем", "Храм", "Кремль"};

// A text keyed by a text: the small word tables below.
struct NameRow { const char* key; const char* text; };
// Buildings shown under another name; every other is shown as it is called.
inline constexpr int TITLES_N = 2;
inline constexpr NameRow TITLES[TITLES_N] = {
    // building        shown as
    {"Каменоломня",    "Каменотёсы"},
    {"Рудник",         "Плавильня"},
};
// The accusative of the shown name, keyed by the shown name (chronicle hints).
inline constexpr NameRow BUILD_ACC[BUILDINGS_N] = {
    // shown name      accusative
    {"Изба",           "избу"},
    {"Пашня",          "пашню"},
    {"Торг",           "торг"},
    {"Мастерская",     "мастерскую"},
    {"Пасека",         "пасеку"},
    {"Каменотёсы",     "каменотёсов"},
    {"Кузня",          "кузню"},
    {"Лесопилка",      "лесопилку"},
    {"Охотник",        "охотника"},
    {"Плавильня",      "плавильню"},
    {"Мельница",       "мельницу"},
    {"Ярмарка",        "ярмарку"},
    {"Амбар",          "амбар"},
    {"Терем",          "терем"},
    {"Храм",           "храм"},
    {"Кремль",         "кремль"},
};
// What grows with the building's next level, as the hint names it ("Амбар" has none).
inline constexpr int BUILD_GETS_N = 15;
inline constexpr NameRow BUILD_GETS[BUILD_GETS_N] = {
    // building        subject
    {"Изба",           "Вся выработка"},
    {"Пашня",          "Зерна"},
    {"Торг",           "Копеек"},
    {"Мастерская",     "Смекалки"},
    {"Пасека",         "Мёда"},
    {"Каменоломня",    "Камень с деревьев"},
    {"Кузня",          "Удар"},
    {"Лесопилка",      "Добыча брёвен"},
    {"Охотник",        "Мехов"},
    {"Рудник",         "Железо с деревьев"},
    {"Мельница",       "Зерно"},
    {"Ярмарка",        "Доход Торга"},
    {"Терем",          "Вся выработка"},
    {"Храм",           "Слава за зимовку"},
    {"Кремль",         "Сила дружины"},
};
// Weights of the cheapest-first choice; a building without a row weighs 1.0.
struct WeightRow { const char* building; double weight; };
inline constexpr int BUILD_WEIGHT_N = 16;
inline constexpr WeightRow BUILD_WEIGHT[BUILD_WEIGHT_N] = {
    // building        weight
    {"Изба",           1.5},
    {"Пашня",          1.0},
    {"Торг",           0.35},
    {"Мастерская",     0.45},
    {"Пасека",         1.0},
    {"Каменоломня",    1.0},
    {"Кузня",          0.3},
    {"Лесопилка",      0.3},
    {"Охотник",        1.0},
    {"Рудник",         1.0},
    {"Мельница",       1.0},
    {"Ярмарка",        1.0},
    {"Амбар",          1.0},
    {"Терем",          1.0},
    {"Храм",           1.0},
    {"Кремль",         1.0},
};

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

// The producing buildings, in the order the step feeds them.
struct MakeRow { const char* building; const char* res; double base; const char* kind; };
inline constexpr int MAKES_N = 3;
inline constexpr MakeRow MAKES[MAKES_N] = {
    // building      res       base   kind
    {"Пашня",        "Зерно",  0.25,  "grain"},
    {"Пасека",       "Мёд",    0.06,  "honey"},
    {"Охотник",      "Меха",   0.04,  "fur"},
};

// Lookups in the tables above; nullptr / the fallback when the key is unknown.
const BuildingRow* building_row(const std::string& b);
const char* res_icon(const std::string& stock);
const char* build_acc(const std::string& shown);
const char* build_gets(const std::string& b);
double build_weight(const std::string& b);
bool is_building(const std::string& b);
bool is_res(const std::string& r);

// ---- skills ----------------------------------------------------------------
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

// A node as tech_node gives it: a table row, or a generated repeat (which
// has its own numbered name and no parent).
struct TechNode {
    std::string name;
    std::string branch;
    std::string kind;
    double factor = 1.0;
    int parent = -1;
    std::string icon;
};

// ---- hiring ----------------------------------------------------------------
inline constexpr int AUTO_HIRE_MAX = 200;     // purchases of one automatic pass, so a pass always ends
inline constexpr int AUTO_HAUL_PER = 10;      // choppers per hauler the automatic buyer keeps
inline constexpr double AUTO_HAUL_SHARE = 0.3;  // most of the purse one automatic hauler may take
inline constexpr double AUTO_WEAK = 0.5;      // deals worth less than this share of the best are saved for

// ---- bag -------------------------------------------------------------------
// The items: key, name shown, icon, speed-up length in seconds (0: not a
// speed-up). "groza" never enters the bag; it names the storm an advert offers.
struct ItemRow { const char* key; const char* name; const char* icon; double secs; };
inline constexpr int ITEMS_N = 6;
inline constexpr ItemRow ITEMS[ITEMS_N] = {
    // key           name                      icon       secs
    {"uskor_15",    "Ускорение на 15 мин",    "chasy",     900.0},
    {"uskor_60",    "Ускорение на 1 ч",       "chasy",    3600.0},
    {"uskor_240",   "Ускорение на 4 ч",       "chasy",   14400.0},
    {"kvas",        "Бочка кваса",            "kvas",        0.0},
    {"sunduk",      "Сундук",                 "sunduk",      0.0},
    {"groza",       "Позвать грозу",          "sila",        0.0},
};

// What the shop sells, in this order.
inline constexpr int SHOP_N = 5;
inline constexpr std::array<const char*, SHOP_N> SHOP{
    "uskor_15", "uskor_60", "uskor_240", "kvas", "sunduk"};

// Price of the day's first purchase of a non-speed-up item, in minutes of
// log production.
struct ItemAmount { const char* item; double amount; };
inline constexpr int SHOP_MIN_N = 2;
inline constexpr ItemAmount SHOP_MIN[SHOP_MIN_N] = {
    // item        minutes
    {"kvas",      3.0},
    {"sunduk",    4.0},
};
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
inline constexpr int CHEST_W_N = 4;
inline constexpr ItemAmount CHEST_W[CHEST_W_N] = {
    // item          weight
    {"uskor_15",    40.0},
    {"uskor_60",    30.0},
    {"uskor_240",    8.0},
    {"kvas",        22.0},
};

// The row of an item, or nullptr for an unknown key.
const ItemRow* item_row(const std::string& key);
// The first-purchase minutes of a non-speed-up shop item; 0 when it has none.
double shop_min(const std::string& item);

// ---- daily -----------------------------------------------------------------
// A row of the daily task table. need holds the amounts for chapters I..IV;
// cond: "kop" (a kopeck rate), "smek" (a cunning rate), "winter" (winter
// opened) or empty (always).
struct DailyRow {
    const char* id;
    const char* text;
    const char* stat;
    double need[4];
    const char* reward;
    int count;
    const char* cond;
};
inline constexpr int DAILY_N = 13;
inline constexpr int DAILY_PICK = 3;          // tasks drawn per day
inline constexpr DailyRow DAILY[DAILY_N] = {
    // id        text                          stat       need I..IV               reward       n  cond
    {"objs",    "Сруби деревьев и кустов",    "objs",    {150, 300, 500, 800},    "sunduk",    1, ""},
    {"plots",   "Расчисти урочищ",            "plots",   {3, 5, 8, 10},           "sunduk",    1, ""},
    {"bird",    "Поймай Жар-птицу",           "bird",    {1, 1, 2, 2},            "kvas",      1, ""},
    {"raz",     "Наполни «Раззудись»",        "raz",     {3, 4, 5, 5},            "kvas",      1, ""},
    {"gift",    "Подбери даров леса",         "gift",    {2, 3, 4, 5},            "uskor_60",  1, ""},
    {"gold",    "Сруби золотое дерево",       "gold",    {1, 1, 1, 2},            "kvas",      1, ""},
    {"hired",   "Найми помощников",           "hired",   {10, 25, 50, 80},        "uskor_60",  1, "kop"},
    {"builds",  "Начни стройку",              "builds",  {2, 2, 1, 1},            "uskor_60",  1, ""},
    {"techs",   "Выучи умение",               "techs",   {1, 1, 1, 1},            "sunduk",    1, "smek"},
    {"chest",   "Открой сундук",              "chest",   {1, 1, 1, 1},            "kvas",      1, ""},
    {"winter",  "Перезимуй",                  "winters", {1, 1, 1, 1},            "sunduk",    1, "winter"},
    {"taps",    "Ударь сам по деревьям",      "taps",    {200, 300, 400, 500},    "kvas",      1, ""},
    {"ad",      "Посмотри рекламу",           "ad",      {1, 1, 1, 1},            "sunduk",    1, ""},
};

// The bonus for all three tasks of a day.
struct ItemCount { const char* item; int count; };
inline constexpr ItemCount DAILY_ALL{"sunduk", 2};

// Login gifts, by the streak s (÷ drops the remainder): chests
// min(1 + s ÷ 2, 4), kvass min(s ÷ 2, 3), a 1-hour speed-up from day 3 on.
inline constexpr int LOGIN_CHEST_MAX = 4;
inline constexpr int LOGIN_KVAS_MAX = 3;
inline constexpr int LOGIN_USKOR_FROM = 3;

// Curiosities, given on the login day (login_n) named in `day`.
struct DikRow { const char* id; const char* name; int day; const char* desc; };
inline constexpr int DIKOVINY_N = 9;
inline constexpr DikRow DIKOVINY[DIKOVINY_N] = {
    // id         name                      day  desc
    {"skatert",  "Скатерть-самобранка",      1,  "Пока тебя нет в игре, брёвна и копейки копятся на час дольше"},
    {"pero",     "Перо Жар-птицы",           2,  "Жар-птица прилетает в чащу вдвое чаще"},
    {"sapogi",   "Сапоги-скороходы",         3,  "Илья бегает на 30 % быстрее"},
    {"klubok",   "Волшебный клубок",         5,  "После зимы лес отрастает меньше: до 7 урочищ, а не до 10"},
    {"kolco",    "Волшебное кольцо",         7,  "Постройки в Киеве строятся на 10 % быстрее"},
    {"yabloki",  "Молодильные яблоки",      10,  "Силушка богатырская растёт на 20 % быстрее"},
    {"voda",     "Живая и мёртвая вода",    14,  "«Раззудись, плечо!» длится на 5 секунд дольше"},
    {"gusli",    "Гусли Садко",             20,  "За каждую зимовку Славы на 5 % больше"},
    {"mech",     "Меч-кладенец",            28,  "Илья и дружина рубят на 15 % сильнее"},
};

// ---- quests ----------------------------------------------------------------
// One quest of the line. what: a statistic, a building or a beauty id (empty
// otherwise); row: the crew row of a "hire" quest (-1 otherwise); the
// reward's "logs", "kop" and "smek" count minutes of production, any other
// key is an item and its amount a count; who: the speaker key or empty.
struct QuestRow {
    const char* kind;
    const char* what;
    int row;
    double target;
    const char* text;
    const char* reward;
    double amount;
    const char* who;
};

inline constexpr int ARC1_N = 17;
inline constexpr QuestRow ARC1[ARC1_N] = {
    // kind      what           row  target  text                                  reward    amt  who
    {"stat",    "objs",         -1,  10,    "Сруби деревьев и кустов",             "logs",    5,  "ilya"},
    {"stat",    "deliver",      -1,  1,     "Отнеси поленья к реке",               "logs",    5,  "knyaz"},
    {"plot",    "",             -1,  3,     "Дойди до третьего урочища",           "logs",   10,  "kosh"},
    {"build",   "Торг",         -1,  1,     "Построй торг",                        "logs",   10,  "knyaz"},
    {"build",   "Пашня",        -1,  1,     "Построй пашню",                       "logs",   10,  "knyaz"},
    {"hire",    "",              0,  5,     "Найми дятлов",                        "kop",    10,  "knyaz"},
    {"stage",   "",             -1,  1,     "Отстрой Киев до слободы",             "logs",   10,  "knyaz"},
    {"hire",    "",              3,  1,     "Найми возчика",                       "kop",    10,  "ilya"},
    {"hero",    "",             -1,  2,     "Подними силушку богатырскую до 2",    "logs",   10,  "ilya"},
    {"beauty",  "lyagushka",    -1,  1,     "Найди царевну в 10-м урочище",        "sunduk",  1,  "kosh"},
    {"build",   "Изба",         -1,  3,     "Отстрой избу до третьего уровня",     "logs",   10,  "knyaz"},
    {"stat",    "bird",         -1,  1,     "Поймай Жар-птицу",                    "kvas",    1,  "knyaz"},
    {"plot",    "",             -1,  13,    "Дойди до 13-го урочища",              "logs",   10,  "kosh"},
    {"hire",    "",              1,  5,     "Найми бобров",                        "kop",    10,  "ilya"},
    {"stat",    "raz",          -1,  2,     "Наполни «Раззудись»",                 "kvas",    1,  "ilya"},
    {"beauty",  "vasilisa",     -1,  1,     "Найди Василису Премудрую",            "sunduk",  1,  "knyaz"},
    {"plot",    "",             -1,  26,    "Сруби великана: Старая ива",          "sunduk",  2,  "kosh"},
};

inline constexpr int ARC2_N = 20;
inline constexpr QuestRow ARC2[ARC2_N] = {
    // kind      what           row  target  text                                  reward    amt  who
    {"hire",    "",              2,  1,     "Позови в дружину Алёшу Поповича",     "kop",    10,  "alesha"},
    {"build",   "Мастерская",   -1,  1,     "Построй мастерскую",                  "logs",   10,  "knyaz"},
    {"tech",    "",             -1,  1,     "Выучи умение в древе",                "smek",   10,  "knyaz"},
    {"hire",    "",              0,  25,    "Найми дятлов",                        "kop",    10,  "ilya"},
    {"build",   "Каменоломня",  -1,  1,     "Позови каменотёсов",                  "logs",   10,  "knyaz"},
    {"stat",    "res_Камень",   -1,  1,     "Сруби каменное дерево",               "logs",   10,  "kosh"},
    {"beauty",  "marya",        -1,  1,     "Найди Марью-искусницу",               "sunduk",  1,  "knyaz"},
    {"hero",    "",             -1,  7,     "Подними силушку богатырскую до 7",    "logs",   10,  "alesha"},
    {"stage",   "",             -1,  2,     "Отстрой Киев до Подола",              "logs",   10,  "knyaz"},
    {"tech",    "",             -1,  3,     "Выучи умений",                        "smek",   10,  ""},
    {"hire",    "",              1,  25,    "Найми бобров",                        "kop",    10,  ""},
    {"build",   "Кузня",        -1,  1,     "Построй кузню",                       "logs",   10,  "ilya"},
    {"beauty",  "zabava",       -1,  1,     "Найди Забаву Путятичну",              "sunduk",  1,  "knyaz"},
    {"stat",    "gift",         -1,  3,     "Подбери даров леса",                  "smek",   10,  "ilya"},
    {"stat",    "gold",         -1,  1,     "Сруби золотое дерево",                "kvas",    1,  "kosh"},
    {"beauty",  "lebed",        -1,  1,     "Найди Царевну-Лебедь",                "sunduk",  1,  "kosh"},
    {"stat",    "chest",        -1,  1,     "Открой сундук в котомке",             "kop",    10,  "ilya"},
    {"beauty",  "snegurochka",  -1,  1,     "Найди Снегурочку",                    "sunduk",  1,  "kosh"},
    {"plot",    "",             -1,  61,    "Сруби великана: Кудрявая берёза",     "sunduk",  2,  "kosh"},
    {"winter",  "",             -1,  1,     "Перезимуй",                           "sunduk",  1,  "knyaz"},
};

inline constexpr int ARC3_N = 21;
inline constexpr QuestRow ARC3[ARC3_N] = {
    // kind      what           row  target   text                                     reward    amt  who
    {"hire",    "",              4,  1,       "Позови Волха Всеславича",               "kop",    10,  "volkh"},
    {"beauty",  "nesmeyana",    -1,  1,       "Найди Несмеяну",                        "sunduk",  1,  "knyaz"},
    {"hire",    "",              5,  1,       "Позови Добрыню Никитича",               "kop",    10,  "dobrynya"},
    {"stage",   "",             -1,  3,       "Отстрой Киев до посада",                "logs",   10,  "knyaz"},
    {"build",   "Рудник",       -1,  1,       "Построй плавильню",                     "logs",   10,  "knyaz"},
    {"stat",    "res_Железо",   -1,  1,       "Сруби железное дерево",                 "logs",   10,  "kosh"},
    {"hero",    "",             -1,  15,      "Подними силушку богатырскую до 15",     "logs",   10,  ""},
    {"winter",  "",             -1,  3,       "Перезимуй три раза",                    "sunduk",  1,  ""},
    {"tech",    "",             -1,  25,      "Выучи умений",                          "smek",   10,  ""},
    {"beauty",  "hozyaika",     -1,  1,       "Найди Хозяйку Медной горы",             "sunduk",  1,  "knyaz"},
    {"stage",   "",             -1,  4,       "Отстрой Киев до детинца",               "logs",   10,  "knyaz"},
    {"build",   "Терем",        -1,  1,       "Построй терем",                         "logs",   10,  "knyaz"},
    {"hire",    "",              6,  1,       "Позови Настасью Микулишну",             "kop",    10,  "nastasya"},
    {"hire",    "",              1,  50,      "Найми бобров",                          "kop",    10,  "volkh"},
    {"glory",   "",             -1,  1000000, "Набери Славы",                          "sunduk",  1,  "knyaz"},
    {"beauty",  "morevna",      -1,  1,       "Найди Марью Моревну",                   "sunduk",  1,  "kosh"},
    {"hero",    "",             -1,  22,      "Подними силушку богатырскую до 22",     "logs",   10,  ""},
    {"stage",   "",             -1,  5,       "Отстрой Киев до Верхнего града",        "logs",   10,  "knyaz"},
    {"beauty",  "elena",        -1,  1,       "Найди Елену Прекрасную",                "sunduk",  1,  "knyaz"},
    {"winter",  "",             -1,  10,      "Перезимуй десять раз",                  "sunduk",  1,  ""},
    {"plot",    "",             -1,  100,     "Сруби великана: Девять дубов Соловья",  "sunduk",  3,  "solovey"},
};

inline constexpr int ARC4_N = 17;
inline constexpr QuestRow ARC4[ARC4_N] = {
    // kind      what           row  target    text                                    reward    amt  who
    {"hire",    "",              7,  1,        "Позови Святогора",                     "kop",    10,  "svyatogor"},
    {"oak",     "",             -1,  0.1,      "Сруби десятую часть Чернокорня",       "sunduk",  1,  "kosh"},
    {"stage",   "",             -1,  6,        "Отстрой Златоглавый Киев",             "logs",   10,  "knyaz"},
    {"build",   "Храм",         -1,  1,        "Построй храм",                         "logs",   10,  "knyaz"},
    {"hero",    "",             -1,  32,       "Подними силушку богатырскую до 32",    "logs",   10,  ""},
    {"oak",     "",             -1,  0.25,     "Сруби четверть Чернокорня",            "sunduk",  2,  "kosh"},
    {"winter",  "",             -1,  20,       "Перезимуй 20 раз",                     "sunduk",  1,  ""},
    {"build",   "Кремль",       -1,  1,        "Построй кремль",                       "logs",   10,  "knyaz"},
    {"tech",    "",             -1,  35,       "Выучи умений",                         "smek",   10,  ""},
    {"hire",    "",              5,  10,       "Подними уровень Добрыни",              "kop",    10,  "dobrynya"},
    {"oak",     "",             -1,  0.5,      "Сруби половину Чернокорня",            "sunduk",  2,  "kosh"},
    {"glory",   "",             -1,  50000000, "Набери Славы",                         "sunduk",  1,  "knyaz"},
    {"stage",   "",             -1,  7,        "Отстрой Стольный Киев",                "logs",   10,  "knyaz"},
    {"winter",  "",             -1,  22,       "Перезимуй 22 раза",                    "sunduk",  1,  ""},
    {"oak",     "",             -1,  0.75,     "Сруби три четверти Чернокорня",        "sunduk",  2,  "kosh"},
    {"hero",    "",             -1,  40,       "Подними силушку богатырскую до 40",    "logs",   10,  ""},
    {"end",     "",             -1,  1,        "Свали Чернокорень!",                   "sunduk",  3,  "knyaz"},
};

// The four chapters of the line.
struct ArcRow { const char* title; const QuestRow* quests; int n; };
inline constexpr int ARCS_N = 4;
inline constexpr ArcRow ARCS[ARCS_N] = {
    // title                     quests  n
    {"Поле у Карачарова",        ARC1,   ARC1_N},
    {"Березняк под Муромом",     ARC2,   ARC2_N},
    {"Брынские леса",            ARC3,   ARC3_N},
    {"Чернокорень",              ARC4,   ARC4_N},
};
inline constexpr std::array<const char*, ARCS_N> ARC_NUM{"I", "II", "III", "IV"};

// Speakers of the quests' remarks.
struct WhoRow { const char* key; const char* name; const char* portrait; };
inline constexpr int WHO_N = 9;
inline constexpr WhoRow WHO[WHO_N] = {
    // key          name                    portrait
    {"knyaz",      "Князь Владимир",       "art/ui/knyaz_big.png"},
    {"kosh",       "Кощей",                "art/ui/koshchei_big.png"},
    {"ilya",       "Илья Муромец",         "art/ui/p_ilya_big.png"},
    {"alesha",     "Алёша Попович",        "art/ui/p_alesha_big.png"},
    {"volkh",      "Волх Всеславич",       "art/ui/p_volkh_big.png"},
    {"dobrynya",   "Добрыня Никитич",      "art/ui/p_dobrynya_big.png"},
    {"nastasya",   "Настасья Микулишна",   "art/ui/p_nastasya_big.png"},
    {"svyatogor",  "Святогор",             "art/ui/p_svyatogor_big.png"},
    {"solovey",    "Соловей-разбойник",    "art/ui/p_solovey_big.png"},
};
// Index into WHO, or -1.
int who_of(const std::string& key);

// Keys of the chapter tales: chapter c (0..3) opens with "a<c+1>_in" and
// closes with "a<c+1>_out".
std::string arc_key(int chapter, bool closing);

// ---- events ----------------------------------------------------------------
inline constexpr double BIRD_FIRST_S = 150.0; // seconds before the first firebird of a field session
// Wait in seconds before the next firebird (lowest, highest), drawn uniformly.
inline constexpr std::pair<double, double> BIRD_EVERY{480.0, 900.0};
inline constexpr int BIRD_GIFTS_N = 4;
inline constexpr std::array<const char*, BIRD_GIFTS_N> BIRD_GIFTS{
    "kopeyka", "zerno", "brevno", "kamen"};
inline constexpr int FOREST_GIFTS_N = 4;
inline constexpr std::array<const char*, FOREST_GIFTS_N> FOREST_GIFTS{
    "zemlyanika", "chernika", "malina", "grib"};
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

// ---- hints -----------------------------------------------------------------
inline constexpr double CHRON_STEP = 0.5;     // seconds between checks
inline constexpr double CHRON_SOON = 60.0;    // a deed this near counts as coming soon
inline constexpr double CHRON_STALE = 300.0;  // a deed not ready this long is replaced
inline constexpr double CHRON_PLOT_S = 5.0;   // a plot deed is reconsidered this often

struct ChronPrioRow { const char* kind; double prio; };
inline constexpr int CHRON_PRIO_N = 5;
inline constexpr ChronPrioRow CHRON_PRIO[CHRON_PRIO_N] = {
    // kind       prio
    {"winter",   100.0},
    {"build",     60.0},
    {"tech",      50.0},
    {"hire",      40.0},
    {"chest",     10.0},
};

// Words of the hiring hints, by crew row: the accusative singular and the
// genitive plural of the rows hired in numbers, and the accusative of the
// named heroes (empty where a row has no such word).
inline constexpr std::array<const char*, HELPERS_N> HIRE_ONE{
    "дятла", "бобра", "", "возчика", "", "", "", "", ""};
inline constexpr std::array<const char*, HELPERS_N> HIRE_MANY{
    "дятлов", "бобров", "", "возчиков", "", "", "", "", ""};
inline constexpr std::array<const char*, HELPERS_N> HERO_ACC{
    "", "", "Алёшу Поповича", "", "Волха Всеславича", "Добрыню Никитича",
    "Настасью Микулишну", "Святогора", "Соловья-разбойника"};

// A candidate deed: the deed itself, its weight within its kind, whether it
// can be done now and the seconds until it can (possibly infinite).
struct ChronCand {
    Chron deed;
    double w = 0.0;
    bool ready = false;
    double wait = std::numeric_limits<double>::infinity();
};

// ---- content ---------------------------------------------------------------
// The speakers' remarks, by chapter and quest: empty exactly where the quest
// has no speaker.
extern const std::array<std::vector<std::string>, ARCS_N> QUEST_REMARKS;
// The chapter tales, keyed "a1_in" … "a4_out": one caption per comic panel.
extern const std::map<std::string, std::vector<std::string>> ARC_STORY;
// The curiosities' tales, keyed by curiosity id.
extern const std::map<std::string, std::vector<std::string>> DIKOVINY_STORY;

// ============================================================================
// The model
// ============================================================================

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ========================================================================
    // state: run, clock and shared fields
    // ========================================================================

    // Injected world. The platform (or a test, or the console) sets these;
    // the defaults read the real clock and the machine's time zone.
    std::function<double()> unix_clock;      // wall clock, Unix seconds
    std::function<int()> tz_minutes;         // local offset from UTC, minutes
    std::string user_dir = ".";              // the user data folder
    double time_scale = 1.0;                 // "--speed=": the platform scales every frame by it
    Rng rng;                                 // the global generator

    // Set while offline progress runs: every signal stays silent.
    bool quiet = false;

    std::unique_ptr<Service> sound;          // the sound manager, owned for the whole run
    std::string save_name = "koren";
    double now = 0.0;
    bool frozen = false;
    double paused_unix = 0.0;
    std::optional<OfflineReport> last_offline;
    std::map<std::string, std::vector<std::string>> said;
    double logs_got = 0.0;
    bool intro_seen = false;
    bool bright = false;
    double _save_acc = 0.0;
    double _hold_acc = 0.0;
    bool _was_hold = false;
    double _hire_acc = 0.0;
    double _chron_acc = 0.0;

    // Start-up after construction: builds the tree table, reads the user
    // arguments, resets and (unless "--fresh") loads the save.
    // make_sound, when given, creates the sound manager first.
    void start(const std::vector<std::string>& args,
               const std::function<std::unique_ptr<Service>(Game&)>& make_sound = {});
    void reset();
    void _new_year(int start = 0);
    void frame(double delta);
    void step(double dt);
    void on_close_request();
    void on_pause();
    void on_resume();
    struct MultCache {
        bool valid = false;
        std::set<int> owned;
        std::set<std::string> beauties;
        std::map<std::string, double, std::less<>> tm;
        std::set<std::string, std::less<>> perks;
        // Set by step while it runs; `checked` once the sets were compared
        // in full during that step.
        bool stepping = false;
        bool checked = false;
    };
    mutable MultCache _mult_cache;
    const MultCache& _mults() const;
    double tm(const std::string& kind) const;
    bool perk(const std::string& kind) const;
    // Index into BEAUTIES, or -1 when no row matches.
    int beauty(const std::string& id) const;
    int beauty_at(int plot) const;
    std::string line(const std::string& group, const std::vector<std::string>& lines);
    double unix_now() const;
    // Whether "--save=" may use this name: a plain file name, nothing that
    // could reach outside the user folder.
    static bool save_name_ok(const std::string& name);

    // Signals (all silent while `quiet`).
    Signal<double, bool> hit{&quiet};                    // dmg, by_hand
    Signal<int> felled{&quiet};                          // index
    Signal<int> obj_down{&quiet};                        // j
    Signal<double> cleared{&quiet};                      // bonus
    Signal<double, P> delivered{&quiet};                 // amount, at
    Signal<int, P> log_out{&quiet};                      // pile id, from
    Signal<std::string> built{&quiet};                   // building
    Signal<double> wintered{&quiet};                     // gain
    Signal<std::string, int> got_item{&quiet};           // item, count
    Signal<int> hero_up{&quiet};                         // level
    Signal<std::string, double, P> res_got{&quiet};      // r, amount, at
    Signal<std::string, P> beauty_found{&quiet};         // id, at
    Signal<OfflineReport> came_back{&quiet};             // report
    Signal<> razzudis{&quiet};
    Signal<int> groza_hit{&quiet};                       // j
    Signal<> quest_done{&quiet};
    Signal<int> daily_done{&quiet};                      // i
    // Asked on every resume: the update service looks for a newer version.
    Signal<> update_check{nullptr};

    // ========================================================================
    // forest
    // ========================================================================
    std::vector<Tree> trees;
    int n = 0;
    int plot = 0;
    double cut = 0.0;
    std::vector<Obj> objs;
    double plot_logs = 0.0;
    int best_tree = 0;
    int felled_total = 0;
    int year_felled = 0;
    int scare = 0;
    double scare_until = 0.0;
    bool clear_record = false;
    bool clear_giant = false;
    std::vector<GroundGift> gifts;

    void _build_trees();
    double slow(int pl) const;
    void _make_plot();
    int zone() const;
    bool at_end() const;
    bool sun() const;
    double felled_share() const;
    bool plot_felled() const;
    bool scare_on() const;
    double dusk(int pl = -1) const;
    Color dusk_tint(double k) const;
    void try_finish();
    void _finish_plot();
    void _felled_one();
    bool alive(int j) const;
    int pick(P from, const std::vector<int>& avoid = {}) const;
    static double fd(P a, P b);
    static double fd2(P a, P b);

    // ========================================================================
    // chopping
    // ========================================================================
    bool hold = false;
    int swing_target = -1;
    int ilya_target = -1;
    P ilya_pos{0.5, 1.0 - 0.05 / FIELD_K};
    int last_hit = -1;
    int hero = 1;
    double hero_xp = 0.0;
    double raz = 0.0;
    double raz_until = 0.0;
    double _raz_idle = 0.0;
    double gold_until = 0.0;
    std::set<std::string> beauties;
    std::vector<FoundBeauty> beauty_new;

    double tap(bool by_hand = true);
    double hit_rate() const;
    double tap_damage(bool with_raz = true) const;
    double dmg_mult() const;
    bool gold_buff() const;
    double logs_mult() const;
    double chop_obj(int j, double dmg);
    double res_yield(const std::string& key, double wood) const;
    void _give_res(Obj& o);
    void raz_tap();
    void raz_hold();
    bool raz_on() const;
    // The meter's drain, run by step after the clock advances.
    void _raz_step(double dt);
    // Pieces an object of this kind sheds (LOGS_OUT; 1 for an unknown kind).
    static int logs_out(const std::string& kind);
    double hero_mult() const;
    double hero_need() const;
    void _hero_gain();

    // ========================================================================
    // crew
    // ========================================================================
    std::array<int, HELPERS_N> k{};
    std::vector<CrewUnit> crew;
    double crew_seen = -std::numeric_limits<double>::infinity();

    double mile(int count) const;
    int next_mile(int count) const;
    double helper_raw(int i) const;
    double help_mult() const;
    double helpers_raw() const;
    double helpers_dps() const;
    int helper_shown(int i) const;
    double helper_logs(int i) const;
    void _sync_crew();
    void _crew_step(double dt);
    std::vector<int> _busy() const;
    void _chop_on(CrewUnit& unit, double dmg);
    void _chop_spread(CrewUnit& unit, double dmg, int count, bool small);
    int _pick_kind(P from, bool small) const;
    bool _any_small() const;
    int pick_far(const std::vector<int>& avoid) const;
    // Marks the unit as walking (sets its `going`) when the field is on screen.
    bool _on_screen(CrewUnit& unit) const;

    // ========================================================================
    // hauling
    // ========================================================================
    std::vector<Pile> piles;
    int pile_id = 0;
    double carry = 0.0;
    int carry_n = 0;
    std::vector<Hauler> haulers;
    double logs = 0.0;

    void _drop_log(const Obj& o, double amount);
    int pile_index(int id) const;
    std::pair<int, double> take_logs(int i, int room);
    int carry_cap() const;
    int pick_pile(int i);
    double throw_logs(P at);
    void deliver(double amount, P at = P{0.5, RIVER_Y});
    void haul_all();
    int haul_load() const;
    void _sync_haulers();
    double _go(Hauler& h, P dest, double time);
    void _haul_step(double dt);
    int logs_left() const;
    double wood_left() const;
    double wood_per_piece() const;

    // ========================================================================
    // save
    // ========================================================================
    // Why the last load could not use the save file (empty when it could, or
    // when there was none); the shell tells the player.
    std::string load_error;
    // The save path whose file is known to be a good save of ours (loaded or
    // written in this run); another file found there is checked before the
    // first save touches it.
    std::string _save_good;

    std::string save_path() const;
    void save_game();
    bool load_game();
    // The file's content as save_game writes it.
    std::string _save_text() const;
    // The second half of a load: takes over a checked save (from the file or
    // an imported text), offline progress included.
    void _take_save(const nlohmann::json& j);
    // The save as a text a player can carry (format in save_text.h), and
    // back. An import is checked exactly as a load is; a text that is refused
    // changes nothing and its reason comes back (empty when taken). Before
    // an import is taken the game is saved (when the file is this run's
    // own, loaded or written by it) and the file is kept as
    // "<name>.json.before-import-<unix time>" (its name in `import_kept`);
    // then the game is reset, takes the import as a load would and saves.
    // The screens are then rebuilt as after a fresh start.
    std::string export_save() const;
    std::string import_save(const std::string& text);
    std::string import_kept;
    OfflineReport offline(double secs);
    double offline_cap() const;

    // ========================================================================
    // format (pure; static so screens and tools can call them without a game)
    // ========================================================================
    static std::string fmt(double x);
    static std::string clock(double secs);
    static std::string _x(double v);
    static std::string small(double x);
    static std::string pl(int64_t n, const std::string& one, const std::string& few,
                          const std::string& many);

    // ========================================================================
    // winter
    // ========================================================================
    double life = 0.0;
    double glory = 0.0;
    int64_t glory_base = 0;
    double glory_m0 = 1.0;
    bool winter_open = false;
    int years = 1;
    double year_start = 0.0;
    int spring_back = 0;

    int64_t glory_total() const;
    int64_t pending() const;
    int64_t winter_need() const;
    double glory_progress() const;
    std::string why_not_winter() const;
    double winter(double bonus = 1.0);
    bool want_winter() const;

    // ========================================================================
    // kiev
    // ========================================================================
    double kop = 0.0;
    double smek = 0.0;
    std::map<std::string, int> lvl;
    std::map<std::string, double> res;
    std::vector<std::string> placed;
    std::vector<BuildJob> builds;

    double have(const std::string& r) const;
    void spend(const std::string& r, double x);
    double prod_mult() const;
    double kop_rate() const;
    double smek_rate() const;
    double res_rate(const std::string& r) const;
    std::string eff_value(const std::string& b, int l) const;
    int dev() const;
    int stage_i() const;
    std::string stage() const;
    // The next stage's row as (development, name); nullopt at the last stage.
    std::optional<std::pair<int, std::string>> next_stage() const;
    int build_cap() const;
    bool unlocked(const std::string& b) const;
    int slots() const;
    std::map<std::string, double> build_cost(const std::string& b) const;
    double build_logs(const std::string& b) const;
    double build_time(const std::string& b) const;
    // The running job of b, or nullopt.
    std::optional<BuildJob> building_now(const std::string& b) const;
    std::string lacks(const std::string& b) const;
    std::string why_not_build(const std::string& b) const;
    bool start_build(const std::string& b);
    void _finish_builds();
    static std::string title(const std::string& b);
    std::string build_pick() const;

    // ========================================================================
    // skills
    // ========================================================================
    int tech = 0;
    std::set<int> owned;

    // The row of node i: a table row below 39, a generated repeat above.
    TechNode tech_node(int i) const;
    int branch_level(const std::string& b) const;
    double branch_rate(const std::string& b) const;
    double tech_cost(int i = -1) const;
    bool tech_affordable() const;
    bool tech_open(int i) const;
    int tech_next() const;
    std::string tech_text(int i) const;
    bool buy_tech(int i = -1);

    // ========================================================================
    // hiring
    // ========================================================================
    bool helper_open(int i) const;
    double hire_cost(int i, int m = 1) const;
    int max_hire(int i) const;
    bool hire(int i, int m = 1);
    void auto_hire();

    // ========================================================================
    // bag
    // ========================================================================
    std::map<std::string, int> bag;
    int shop_day = -1;
    std::map<std::string, double> shop_today;
    double kvas_until = 0.0;

    void add_item(const std::string& item, int count = 1);
    double wood_minute() const;
    double shop_price(const std::string& item);
    bool buy_item(const std::string& item);
    double speed_price(double hours);
    int speed_target() const;
    void speed_up(int job, double secs);
    double speed_now_price(int job);
    bool buy_speed(int job, const std::string& item);
    UseResult use_item(const std::string& item, int job = -1);
    // Starts a new purchase day when the game clock has entered one.
    void _shop_roll();

    // ========================================================================
    // daily
    // ========================================================================
    std::set<std::string> dikoviny;
    std::string login_day;
    int login_n = 0;
    int login_streak = 0;
    std::optional<DailyGift> daily_gift;
    std::map<std::string, double> stats;
    std::string daily_day;
    std::vector<DailyTask> dailies;
    bool daily_swap = false;
    bool daily_bonus = false;

    void stat(const std::string& key, double add = 1.0);
    Reward reward(const Reward& r) const;
    Reward _give(const Reward& r);
    std::string today() const;
    std::string day_str(double unix) const;
    void daily_roll();
    const DailyRow& daily_t(int i) const;
    std::string daily_title(int i) const;
    std::optional<Reward> daily_claim(int i);
    bool daily_waiting() const;
    bool daily_all() const;
    std::optional<Reward> daily_bonus_claim();
    void daily_swap_one(int i);
    // Today's login gift, or nullopt when today was already counted.
    std::optional<DailyGift> daily_login();
    bool dik(const std::string& id) const;
    // Index into DIKOVINY, or -1.
    int dik_of(const std::string& id) const;
    int next_dik() const;
    // The 0.5-second check of the daily tasks: roll a new day, mark the done.
    void _daily_step();

    // ========================================================================
    // quests
    // ========================================================================
    int arc = 0;
    int quest = 0;
    double quest_base = 0.0;
    bool quest_got = false;
    std::vector<std::string> comic_queue{"a1_in"};
    std::optional<Lit> lit;

    // The current quest, or nullopt when the line is done.
    std::optional<Quest> quest_now() const;
    std::pair<double, double> q_val(const Quest& qd, double base = 0.0) const;
    std::string q_text(const Quest& qd, double base = 0.0) const;
    std::string quest_how(const Quest& qd) const;
    double quest_progress() const;
    std::optional<Reward> quest_claim();
    QuestGo quest_go() const;
    bool lit_on(const std::string& kind, const TextOrInt& id) const;
    void _quest_step();

    // ========================================================================
    // events
    // ========================================================================
    std::string ads_day;
    std::map<std::string, int> ads_today;

    GiftPaid bird_gift(const std::string& kind = "");
    GiftPaid forest_gift(const std::string& kind);
    // The gift picked up, or nullopt for an invalid index.
    std::optional<GiftPaid> take_gift(int i);
    void add_gift(const std::string& kind, double amount);
    double _chop_rate() const;
    int groza_target() const;
    void groza_strike(int j);
    int ad_left(const std::string& kind);
    void ad_seen(const std::string& kind);
    void offline_more(const OfflineReport& r);
    // Starts a new advert day when the local date has changed.
    void _ads_roll();

    // ========================================================================
    // hints
    // ========================================================================
    Chron chron;
    std::string chron_last;

    void _chron_step(double dt);
    void chron_pick(bool ready_only = false);
    bool chron_ready() const;
    int chron_left() const;
    std::pair<std::string, std::string> chron_hint() const;
    // Every candidate deed of this moment, in the order they are listed.
    // Not const: a hire's gain is measured by adding the units for a moment.
    std::vector<ChronCand> chron_cands();
    // The current deed is done (false when there is none).
    bool chron_done() const;
};

}  // namespace koren
