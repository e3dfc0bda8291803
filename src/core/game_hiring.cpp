// game_hiring.cpp — hiring the crew with kopecks, by hand and automatically.
//
// Rules kept here: every unit of a row makes the next one HELP_R times
// dearer; a refused purchase changes nothing; rows not yet open are skipped by
// everything that buys. The automatic buyer keeps one hauler per ten
// choppers, then buys strength by value and saves up rather than spend on
// deals worth less than half the best one; a pass is bounded so it always ends.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/hiring.h"

namespace koren {

namespace {

bool valid_row(int i) { return i >= 0 && i < HELPERS_N; }

}  // namespace

bool Game::helper_open(int i) const {
    if (!valid_row(i)) return false;
    return HELPERS[i].opens <= std::max(n, best_tree);
}

double Game::hire_cost(int i, int m) const {
    if (!valid_row(i) || m <= 0) return 0.0;
    const double c0 = HELPERS[i].cost;
    const double owned_k = std::max(k[static_cast<size_t>(i)], 0);
    return c0 * std::pow(HELP_R, owned_k) * (std::pow(HELP_R, m) - 1.0) / (HELP_R - 1.0);
}

int Game::max_hire(int i) const {
    if (!valid_row(i) || !(kop > 0.0)) return 0;
    const double first = HELPERS[i].cost * std::pow(HELP_R, std::max(k[static_cast<size_t>(i)], 0));
    if (!(first <= kop)) return 0;
    const double est = std::floor(std::log(1.0 + kop * (HELP_R - 1.0) / first) / std::log(HELP_R));
    // A purse that buys more than a billion units at once is capped there, so
    // the count stays an integer.
    int m = std::isfinite(est) ? static_cast<int>(std::clamp(est, 0.0, 1.0e9)) : 0;
    while (m > 0 && hire_cost(i, m) > kop) --m;
    // Rounding in the logarithm can also land one short when the purse holds
    // exactly the price of a count; the player can pay for that count.
    while (m < 1000000000 && hire_cost(i, m + 1) <= kop) ++m;
    return m;
}

bool Game::hire(int i, int m) {
    // A negative count would pay the player and take units away.
    if (m < 0 || !helper_open(i)) return false;
    const double price = hire_cost(i, m);
    if (!(price <= kop)) return false;
    kop -= price;
    k[static_cast<size_t>(i)] += m;
    stat("hired", m);
    return true;
}

void Game::auto_hire() {
    // Phase 1: haulers, one per ten choppers counted at the start of the pass,
    // each only while it takes at most a share of the purse.
    int choppers = 0;
    for (int i = 0; i < HELPERS_N; ++i)
        if (i != HAULER) choppers += std::max(k[static_cast<size_t>(i)], 0);
    while (helper_open(HAULER) && k[HAULER] < choppers / AUTO_HAUL_PER) {
        const double price = hire_cost(HAULER, 1);
        if (!(price <= AUTO_HAUL_SHARE * kop)) break;
        kop -= price;
        k[HAULER] += 1;
        stat("hired", 1);
    }

    // Phase 2: strength by value.
    struct Option { double ratio; double cost; int row; int m; };
    std::vector<Option> options;
    for (int round = 0; round < AUTO_HIRE_MAX; ++round) {
        const double raw0 = helpers_raw();
        options.clear();
        for (int i = 0; i < HELPERS_N; ++i) {
            if (!helper_open(i)) continue;
            const int cur = k[static_cast<size_t>(i)];
            for (int m : {1, next_mile(cur) - cur}) {
                if (m <= 0) continue;
                const double c = hire_cost(i, m);
                k[static_cast<size_t>(i)] = cur + m;
                const double gain = helpers_raw() - raw0;
                k[static_cast<size_t>(i)] = cur;
                const double ratio = c > 0.0 ? gain / c : 0.0;
                options.push_back({std::isfinite(ratio) ? ratio : 0.0, c, i, m});
            }
        }
        double best = 0.0;
        for (const Option& o : options) best = std::max(best, o.ratio);
        const Option* pick = nullptr;
        for (const Option& o : options) {
            // A deal that adds no strength (the haulers' row) is never worth buying here.
            if (!(o.ratio > 0.0) || !(o.cost <= kop) || o.ratio < AUTO_WEAK * best) continue;
            if (!pick || o.ratio > pick->ratio) pick = &o;
        }
        if (!pick) break;
        kop -= pick->cost;
        k[static_cast<size_t>(pick->row)] += pick->m;
        stat("hired", pick->m);
    }
}

}  // namespace koren
