// tables/daily.h — daily tasks, the login calendar and the curiosities
// (daily, game_daily.cpp).
//
// Moved here from game.h: DailyRow, DAILY, DAILY_PICK, DAILY_ALL, the login
// gift constants, DIKOVINY. Each curiosity's row now carries its effect
// value, once loose numbers in the model and the field screen. The
// curiosities' tales (DIKOVINY_STORY) are content, in tables/content.h.
#pragma once

#include "core/game.h"

namespace koren {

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

// Curiosities, given on the login day (login_n) named in `day`. `effect` is
// the one number the curiosity changes, and its `desc` states it (a test
// holds the two together); Game::dik_effect reads it:
//   skatert  seconds added to the offline allowance
//   pero     factor on the waits between firebirds
//   sapogi   factor on Ilya's walking speed
//   klubok   the most plots that grow back after a winter (else WINTER_BACK)
//   kolco    factor on building job durations
//   yabloki  factor on the hero's experience per swing
//   voda     seconds added to the "Раззудись" window
//   gusli    factor on the glory of every winter
//   mech     factor on the damage of the hero and the crew
struct DikRow { const char* id; const char* name; int day; double effect; const char* desc; };
inline constexpr int DIKOVINY_N = 9;
inline constexpr DikRow DIKOVINY[DIKOVINY_N] = {
    // id         name                      day  effect   desc
    {"skatert",  "Скатерть-самобранка",      1,  3600.0,  "Пока тебя нет в игре, брёвна и копейки копятся на час дольше"},
    {"pero",     "Перо Жар-птицы",           2,  0.5,     "Жар-птица прилетает в чащу вдвое чаще"},
    {"sapogi",   "Сапоги-скороходы",         3,  1.3,     "Илья бегает на 30 % быстрее"},
    {"klubok",   "Волшебный клубок",         5,  7.0,     "После зимы лес отрастает меньше: до 7 урочищ, а не до 10"},
    {"kolco",    "Волшебное кольцо",         7,  0.9,     "Постройки в Киеве строятся на 10 % быстрее"},
    {"yabloki",  "Молодильные яблоки",      10,  1.2,     "Силушка богатырская растёт на 20 % быстрее"},
    {"voda",     "Живая и мёртвая вода",    14,  5.0,     "«Раззудись, плечо!» длится на 5 секунд дольше"},
    {"gusli",    "Гусли Садко",             20,  1.05,    "За каждую зимовку Славы на 5 % больше"},
    {"mech",     "Меч-кладенец",            28,  1.15,    "Илья и дружина рубят на 15 % сильнее"},
};

}  // namespace koren
