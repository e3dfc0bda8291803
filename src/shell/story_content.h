// story_content.h — the shell's story texts: the intro comic's six panels.
// (The beauty comics' exchanges and the finale's lines join them here.)
//
// A panel's picture is art/comic/PIC.png; the bubble's centre and the tip
// of its tail are fractions of the panel's width and height, and the
// picture puts the speaker's head where the tail points. `who` names the
// speaker for the pictures; the comic shows only the words.
#pragma once

namespace koren {

struct IntroPanel {
    const char* pic;
    const char* cap;   // the caption, one sentence of the tale
    const char* say;   // the speech bubble
    const char* who;   // who says it (for the picture)
    double cx, cy;     // bubble centre
    double tx, ty;     // tail target
};

inline constexpr int INTRO_N = 6;
inline constexpr IntroPanel INTRO[INTRO_N] = {
    // pic   caption                                                                              bubble                                        speaker             centre        tail
    {"c1", "Много лет томился Кощей Бессмертный в кованом сундуке на дне Днепра.",               "Ничего… Моё время ещё придёт!",               "Кощей в сундуке",  0.47, 0.14,  0.63, 0.38},
    {"c2", "Да вытянули рыбаки тот сундук неводом, и вырвался злодей на волю.",                  "Ох, батюшки, что ж мы выловили!",             "рыбак",            0.37, 0.14,  0.24, 0.40},
    {"c3", "Посадил Кощей в чистом поле чёрный корень и полил его мёртвой водой.",               "Расти, Чернокорень, до самого неба!",         "Кощей",            0.30, 0.14,  0.58, 0.27},
    {"c4", "Вырос Чернокорень выше облаков, заслонил ветвями солнце, и легла на Русь тьма.",     "Где ж солнышко? Темно, хоть глаз выколи!",    "киевлянин",        0.78, 0.24,  0.81, 0.44},
    {"c5", "Разросся вокруг дремучий лес, а Киев-град Кощей спалил дотла.",                      "Кто же нас, горемычных, выручит?",            "князь Владимир",   0.62, 0.13,  0.48, 0.42},
    {"c6", "Тогда взял Илья Муромец топор и пошёл прорубать дорогу к Чернокорню.",               "Не тужите, люди добрые! Верну вам солнышко!", "Илья Муромец",     0.30, 0.14,  0.19, 0.33},
};

}  // namespace koren
