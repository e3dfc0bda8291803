// tables/quests.h — the quest line: its four chapters of quests, their
// numerals, the speakers of the remarks (quests, game_quests.cpp).
//
// Moved here from game.h: QuestRow, ARC1 … ARC4, ARCS, ARC_NUM, WHO, who_of,
// arc_key. The speakers' remarks and the chapter tales are content, in
// tables/content.h.
#pragma once

#include "core/game.h"

namespace koren {

// One quest of the line. what: a statistic, a building or a beauty id (empty
// otherwise); row: the crew row of a "hire" quest (-1 otherwise); the
// reward's "logs", "kop" and "smek" count minutes of production, any other
// key is an item and its amount a count; who: the speaker key or empty.
struct QuestRow {
    // Decides how the next three fields are read. In the chapters below "stat", "build" and
    // "beauty" rows fill what, "hire" rows fill row, and the other kinds leave both unset and rely
    // on target alone.
    const char* kind;
    // Must match the key exactly, not the shown text. A building goes by its `name` in BUILDINGS,
    // so the quest that tells the player to build "плавильню" holds "Рудник". A beauty goes by her
    // `id` in BEAUTIES, and the felled resource trees' statistics are spelled "res_" plus the
    // resource's name.
    const char* what;
    // A position, not a key: reordering the crew table would silently point these quests at other
    // helpers while their text still named the old ones. The -1 of other kinds must not be used as
    // an index.
    int row;
    // A double because one field serves very different scales: whole counts and levels, shares
    // such as 0.25 for "oak", and 50000000 for "glory". Plot targets count from one while plot
    // indices count from zero, so target 3 means index 2.
    double target;
    // Some texts spell the target out ("до 7", "три раза") and must be edited together with it.
    // Others, such as "Найми дятлов", leave the number out, and that same text serves targets 5
    // and 25.
    const char* text;
    const char* reward;
    // The unit follows reward, so changing one usually means changing both: 10 with "logs" is ten
    // minutes of production, while 10 with "sunduk" would be ten items. Because minutes scale with
    // the player's production, late chapters can still pay 10.
    double amount;
    // When set, it must equal a `key` in WHO. No row there has an empty key, so an empty speaker
    // matches none.
    const char* who;
};

// Keep this equal to the number of rows. Too many rows fail to compile, but too few compile
// quietly, and the missing ones become zeroed quests with null strings and a row of 0, which is a
// real crew index rather than -1.
inline constexpr int ARC1_N = 17;
// "Изба" asks for level 3 because a new game already starts with START_IZBA = 2 levels; 3 is also
// the cap of stage 0 (CAP0). The closing quest names the giant "Старая ива", which stands on plot
// index 24, the 25th plot. Its target is 26, the plot after it, so reaching that plot stands for
// having felled the giant.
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
// Order matters where one goal opens another: "Кузня" can be built from stage 2, so the stage 2
// quest comes before it. The beauties follow their plots, 30, 41, 50 and 57, ahead of the giant on
// index 59, whose quest has target 61 by the same one-past rule as in ARC1.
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
// The stage 3 quest precedes "Рудник" and the stage 4 quest precedes "Терем", matching the stages
// in BUILDINGS. The last target, 100, equals TREES_N: the giant is on index 98, the 99th plot, and
// the 100th is the final tree's. A larger plot target would name a plot that does not exist.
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
// "oak" targets are shares of the final tree, which has ZONE_HP's last value times OAK.factor:
// 3.94e15 × 325 is about 1.28e18 hit points, so 0.1 means about 1.28e17. Stage 7 is the last index
// of STAGES. For crew row 5, a named hero, the target 10 is a level, as the text says, not a head
// count.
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
// Chapters are numbered from 0 in code, so valid indices are 0 to 3, the same range arc_key takes.
inline constexpr int ARCS_N = 4;
// Each row points at a chapter's array without copying it, and the pointer carries no length, so n
// must come from the same chapter or a reader would run past the end or miss quests. The titles
// repeat the names in ZONES and OAK as separate literals, so a renamed zone has to be changed here
// too.
inline constexpr ArcRow ARCS[ARCS_N] = {
    // title                     quests  n
    {"Поле у Карачарова",        ARC1,   ARC1_N},
    {"Березняк под Муромом",     ARC2,   ARC2_N},
    {"Брынские леса",            ARC3,   ARC3_N},
    {"Чернокорень",              ARC4,   ARC4_N},
};
// Indexed by the zero-based chapter: ARC_NUM[0] is "I", and that chapter's opening tale has the
// key "a1_in".
inline constexpr std::array<const char*, ARCS_N> ARC_NUM{"I", "II", "III", "IV"};

// Speakers of the quests' remarks.
struct WhoRow { const char* key; const char* name; const char* portrait; };
// Must equal the number of rows; a spare slot would have a null key, which cannot be compared with
// a std::string.
inline constexpr int WHO_N = 9;
// Rows are found by key through who_of, so a caller has to check for -1 before indexing, as with
// quests that have no speaker. Renaming a key means renaming it in the chapters above as well,
// since nothing here checks the two at compile time.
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

}  // namespace koren
