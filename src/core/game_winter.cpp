// game_winter.cpp — glory and the seasonal reset ("Зимовать").
//
// Glory follows the whole-game log total by a power law; a winter converts
// what was earned since the last one into lasting stars and starts the year
// over a few plots back. Only the raw pending glory enters `glory_base`, so
// the advert and "gusli" bonuses never raise the next winter's threshold.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/tables/winter.h"

namespace koren {

namespace {

// Raw glory, a real: what `glory_total` truncates.
double glory_raw(const Game& g) {
    auto it = g.lvl.find("Храм");
    const int hram = it == g.lvl.end() ? 0 : it->second;
    const double m0 = g.glory_m0 > 0.0 ? g.glory_m0 : 1.0;
    const double life = std::max(0.0, g.life);
    return g.tm("glory") * (1.0 + HRAM_K * hram) * std::pow(life / m0, GLORY_EXP);
}

}  // namespace

int64_t Game::glory_total() const {
    const double raw = glory_raw(*this);
    if (!std::isfinite(raw) || raw <= 0.0) return 0;
    if (raw >= 9.0e18) return static_cast<int64_t>(9.0e18);
    return static_cast<int64_t>(raw);
}

int64_t Game::pending() const { return std::max<int64_t>(0, glory_total() - glory_base); }

int64_t Game::winter_need() const {
    // A tenth of the converted glory, rounded up, in whole numbers: as a real
    // product 0.1 × 30 comes out a hair above 3 and would round up to 4.
    static_assert(WINTER_SHARE == 0.1);
    return std::max<int64_t>(1, (std::max<int64_t>(0, glory_base) + 9) / 10);
}

double Game::glory_progress() const {
    const double k = (glory_raw(*this) - static_cast<double>(glory_base)) /
                     static_cast<double>(winter_need());
    if (!std::isfinite(k)) return 0.0;
    return std::clamp(k, 0.0, 0.99);
}

std::string Game::why_not_winter() const {
    const int64_t need = winter_need(), have_p = pending();
    if (have_p < need) return "нужно ещё звёзд Славы: " + std::to_string(need - have_p);
    return "";
}

double Game::winter(double bonus) {
    if (!why_not_winter().empty()) return 0.0;
    if (!std::isfinite(bonus)) bonus = 1.0;

    int64_t p = pending();
    glory_base += p;
    bonus *= dik_effect("gusli", 1.0);
    p += static_cast<int64_t>(std::round(static_cast<double>(p) * (bonus - 1.0)));

    glory += static_cast<double>(p);
    years += 1;
    stat("winters");
    add_item("sunduk");

    haul_all();

    // Spring: the forest grows back a few plots, and the wood of everything
    // before the new start reaches Kiev at once.
    const int back = static_cast<int>(rng.randi_range(1, std::lround(dik_effect("klubok", WINTER_BACK))));
    const int last = std::max(0, static_cast<int>(trees.size()) - 1);
    const int start = std::clamp(n - back, 0, last);
    spring_back = n - start;
    const double lm = logs_mult();
    for (int i = 0; i < start && i < static_cast<int>(trees.size()); ++i) {
        const double w = trees[i].hp * lm;
        logs += w;
        life += w;
        logs_got += w;
    }

    _new_year(start);
    chron = Chron{};
    wintered.emit(static_cast<double>(p));
    save_game();
    return static_cast<double>(p);
}

bool Game::want_winter() const {
    const int64_t p = pending();
    if (!why_not_winter().empty() || !winter_open || now - year_start < MIN_YEAR_S ||
        p < FIRST_RESET_MIN)
        return false;
    const double pd = static_cast<double>(p);
    if (pd >= glory) return true;
    if (pd < 0.5 * glory || at_end() || n < 0 || n >= static_cast<int>(trees.size())) return false;
    return trees[n].hp - cut > 900.0 * std::max(helpers_dps(), 1.0);
}

}  // namespace koren
