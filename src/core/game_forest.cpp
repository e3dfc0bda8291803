// game_forest.cpp — the forest: the tree table, the layout of a plot, plot
// completion, dusk and the geometric queries on the plot's objects.
//
// The layout draws from its own generator seeded by the plot and the year,
// in a fixed order, because a saved game rebuilds its plot from the seed and
// restores only each object's remaining hit points by index. Any change to
// the order of draws below changes every saved plot: don't.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "core/tables/winter.h"

namespace koren {

const ResTreeRow* res_tree(const std::string& key) {
    for (const auto& row : RES_TREE)
        if (key == row.key) return &row;
    return nullptr;
}

double res_hard(const std::string& key) {
    const ResTreeRow* row = res_tree(key);
    return row ? row->hard : 0.0;
}

double Game::fd2(P a, P b) {
    const double dx = a.x - b.x;
    const double dy = (a.y - b.y) * FIELD_ASPECT;
    return dx * dx + dy * dy;
}

double Game::fd(P a, P b) { return std::sqrt(fd2(a, b)); }

double Game::slow(int pl) const {
    if (pl >= SLOW[SLOW_N - 1].at) return SLOW[SLOW_N - 1].k;
    pl = std::max(pl, 0);
    for (int i = 1; i < SLOW_N; ++i) {
        if (pl <= SLOW[i].at) {
            const SlowPoint& a = SLOW[i - 1];
            const SlowPoint& b = SLOW[i];
            const double t = double(pl - a.at) / double(b.at - a.at);
            return std::exp(std::log(a.k) + (std::log(b.k) - std::log(a.k)) * t);
        }
    }
    return 1.0;
}

void Game::_build_trees() {
    trees.clear();
    trees.reserve(TREES_N);
    for (int z = 0; z < ZONES_N; ++z) {
        const int c = ZONE_TREES[z];
        const double g = std::pow(ZONE_HP[z + 1] / ZONE_HP[z], 1.0 / c);
        for (int i = 0; i < c; ++i) {
            const bool giant = i == c - 1;
            Tree t;
            t.zone = z;
            t.giant = giant;
            t.hp = ZONE_HP[z] * std::pow(g, i) * (giant ? GIANT[z] : 1.0) *
                   slow(static_cast<int>(trees.size()));
            t.name = giant ? GIANT_NAMES[z] : KINDS[z].names[i % KINDS[z].n];
            trees.push_back(std::move(t));
        }
    }
    Tree oak;
    oak.hp = ZONE_HP[ZONES_N] * OAK.factor;
    oak.zone = ZONES_N - 1;
    oak.giant = true;
    oak.name = OAK.name;
    trees.push_back(std::move(oak));

    for (size_t i = 0; i < trees.size(); ++i)
        trees[i].title = i < PLOT_NAMES.size() ? std::string(PLOT_NAMES[i])
                                               : "Урочище " + std::to_string(i + 1);

    // The glory scale: the wood of the plots before winter opens, at their
    // un-slowed hit points and base logs, is worth exactly FIRST_GLORY.
    double wood = 0.0;
    const int upto = std::min<int>(WINTER_TREE, static_cast<int>(trees.size()));
    for (int i = 0; i < upto; ++i) wood += trees[i].hp / slow(i) * LOGS_PER_HP;
    glory_m0 = wood / std::pow(FIRST_GLORY, 1.0 / GLORY_EXP);
}

void Game::_make_plot() {
    objs.clear();
    gifts.clear();
    plot_logs = 0.0;
    const int count_trees = static_cast<int>(trees.size());
    if (plot < 0 || plot >= count_trees) {
        scare = 0;
        return;
    }
    const Tree& tr = trees[plot];
    double pool = tr.hp;
    Rng r(static_cast<uint64_t>(plot) * 7919ull + static_cast<uint64_t>(std::max(years, 0)) * 104729ull);
    const double f = count_trees > 1 ? double(plot) / double(count_trees - 1) : 0.0;

    // Cells by best-candidate sampling: each try keeps the candidate farthest
    // from every cell so far, which spreads the wall evenly without a grid.
    std::vector<P> cells;
    cells.reserve(WALL_N);
    const double giant_gap = 0.95 * GIANT_R;
    int tries = 0;
    while (static_cast<int>(cells.size()) < WALL_N && tries < 3 * WALL_N) {
        ++tries;
        int best = -1;
        P best_p;
        double best_d = -1.0;   // the winner's score: distance to the nearest cell
        double best_d2 = -1.0;  // its square, to stop measuring a candidate that cannot win
        for (int c = 0; c < 24; ++c) {
            P cand;
            cand.x = r.randf_range(WALL_X0, WALL_X1);
            cand.y = r.randf_range(WALL_TOP, WALL_Y0);
            if (tr.giant) {
                const double dx = cand.x - GIANT_P.x;
                const double dy = (cand.y - GIANT_P.y) * 0.75 * FIELD_K;
                if (std::sqrt(dx * dx + dy * dy) < giant_gap) continue;
            }
            double d2 = std::numeric_limits<double>::infinity();
            for (const P& cell : cells) {
                const double e = fd2(cand, cell);
                if (e < d2) {
                    d2 = e;
                    // It can no longer beat the best: only a strictly larger score wins.
                    if (d2 <= best_d2) break;
                }
            }
            const double d = std::sqrt(d2);
            if (d > best_d) {
                best = c;
                best_d = d;
                best_d2 = d2;
                best_p = cand;
            }
        }
        if (best >= 0) cells.push_back(best_p);
    }

    const int count = static_cast<int>(cells.size());
    std::vector<Obj> list;
    list.reserve(WALL_N + 1);
    if (tr.giant) {
        Obj g;
        g.kind = GIANT_KIND;
        g.name = tr.name;
        g.hp = pool * GIANT_SHARE;
        g.r = GIANT_R;
        g.p = GIANT_P;
        list.push_back(std::move(g));
        pool *= 1.0 - GIANT_SHARE;
    }
    const int first = static_cast<int>(list.size());  // index of the first ordinary object

    // Numbers per kind, in PLOT_MIX order (bush, young, tree, big).
    std::array<int, PLOT_MIX_N> num{};
    num[3] = static_cast<int>(std::round(count * 0.15 * f));
    num[2] = static_cast<int>(std::round(count * (0.15 + 0.2 * f)));
    num[1] = static_cast<int>(std::round(count * 0.3));
    num[0] = std::max(1, count - num[3] - num[2] - num[1]);
    double wsum = 0.0;
    for (int kd = 0; kd < PLOT_MIX_N; ++kd) wsum += PLOT_MIX[kd].weight * num[kd];
    for (int kd = PLOT_MIX_N - 1; kd >= 0; --kd) {  // big trees first, bushes last
        for (int i = 0; i < num[kd]; ++i) {
            Obj o;
            o.kind = PLOT_MIX[kd].kind;
            o.hp = pool * PLOT_MIX[kd].weight / wsum;
            o.r = PLOT_MIX[kd].r;
            list.push_back(std::move(o));
        }
    }

    // Placement: small growth near the river where the hero starts, big
    // trees toward the far edge, with a little mixing from the depth jitter.
    std::vector<int> order(list.size() - first);
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return list[a].r < list[b].r; });
    std::vector<std::pair<double, int>> depth(cells.size());
    for (size_t c = 0; c < cells.size(); ++c)
        depth[c] = {cells[c].y + r.randf_range(-0.07, 0.07) / FIELD_K, static_cast<int>(c)};
    std::stable_sort(depth.begin(), depth.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k2 = 0; k2 < order.size(); ++k2) {
        // More objects than cells happens only when sampling found almost no
        // room (the one-bush minimum); such objects share the last cell.
        if (!depth.empty())
            list[order[k2]].p = cells[depth[std::min(k2, depth.size() - 1)].second];
        else
            list[order[k2]].p = P{0.5, WALL_Y0};
    }

    for (Obj& o : list) {
        o.left = o.hp;
        o.v = r.randi();
    }

    if (!tr.giant) {
        std::vector<int> cands;
        double strongest = 0.0;
        for (int j = 0; j < static_cast<int>(list.size()); ++j) {
            strongest = std::max(strongest, list[j].hp);
            if (list[j].kind == PLOT_MIX[2].kind || list[j].kind == PLOT_MIX[3].kind) cands.push_back(j);
        }
        for (const ResTreeRow& row : RES_TREE) {
            if (plot < row.from) continue;
            const double u = r.randf();
            if (u >= row.chance || cands.empty()) continue;
            const size_t at = r.randi() % cands.size();
            Obj& o = list[cands[at]];
            cands.erase(cands.begin() + static_cast<std::ptrdiff_t>(at));
            o.res = row.key;
            if (std::string(row.key) == "zoloto") o.gold = true;
            const double hardness = res_hard(row.key);
            if (hardness > 0.0) {
                const double hard = strongest * hardness;
                o.wood_k = o.hp / hard;
                o.hp = hard;
                o.left = hard;
            }
        }
        const int b = beauty_at(plot);
        if (b >= 0 && !beauties.count(BEAUTIES[b].id) && !cands.empty()) {
            int pickj = cands[0];
            for (int j : cands)
                if (list[j].p.y > list[pickj].p.y || (list[j].p.y == list[pickj].p.y && j < pickj)) pickj = j;
            list[pickj].beauty = BEAUTIES[b].id;
        }
    }

    const double u = r.randf();
    const int n_gifts = u < 0.15 ? 2 : (u < 0.55 ? 1 : 0);
    for (int i = 0; i < n_gifts && !order.empty(); ++i) {
        Obj& o = list[order[r.randi() % order.size()]];
        if (o.gift.empty()) o.gift = FOREST_GIFTS[r.randi() % FOREST_GIFTS.size()];
    }

    objs = std::move(list);

    scare = 0;
    if (plot >= SCARE_FROM && !tr.giant && beauty_at(plot) < 0 && rng.randf() < SCARE_CHANCE) scare = 1;
}

int Game::zone() const {
    if (n >= 0 && n < static_cast<int>(trees.size())) return trees[n].zone;
    return ZONES_N;
}

bool Game::at_end() const { return n >= static_cast<int>(trees.size()); }

bool Game::sun() const { return !trees.empty() && best_tree >= static_cast<int>(trees.size()); }

double Game::felled_share() const {
    int down = 0;
    for (const Obj& o : objs)
        if (o.left <= 0.0) ++down;
    return double(down) / double(std::max<size_t>(1, objs.size()));
}

bool Game::plot_felled() const {
    if (objs.empty()) return false;
    for (const Obj& o : objs)
        if (o.left > 0.0) return false;
    return true;
}

bool Game::scare_on() const { return scare == 2 && now < scare_until; }

double Game::dusk(int pl) const {
    if (sun() || bright) return 0.0;
    if (pl < 0) return DUSK_NEAR;
    const double span = std::max(1, static_cast<int>(trees.size()) - 1);
    return DUSK_NEAR + (1.0 - DUSK_NEAR) * std::clamp(pl / span, 0.0, 1.0);
}

Color Game::dusk_tint(double k) const {
    return Color{1.0 + (NIGHT.r - 1.0) * k, 1.0 + (NIGHT.g - 1.0) * k, 1.0 + (NIGHT.b - 1.0) * k,
                 NIGHT.a * k};
}

void Game::try_finish() {
    if (plot < static_cast<int>(trees.size()) && plot_felled() && logs_left() == 0) _finish_plot();
}

void Game::_finish_plot() {
    const int count_trees = static_cast<int>(trees.size());
    if (plot < 0 || plot >= count_trees) return;
    const int end = std::min(plot + 1, count_trees);
    const bool big = trees[plot].giant;
    const int was_best = best_tree;
    while (n < end) _felled_one();

    clear_record = n > was_best;
    clear_giant = big;
    // A giant gives its chest only the first time it is ever felled.
    if (clear_record && clear_giant) add_item("sunduk");
    cut = 0.0;

    const double bonus = plot_logs * (big ? GIANT_BONUS : PLOT_BONUS);
    logs += bonus;
    logs_got += bonus;
    life += bonus;

    // Gifts left lying are not lost: the plot pays them out as it closes.
    const std::vector<GroundGift> left_lying = gifts;
    for (const GroundGift& g : left_lying) forest_gift(g.kind);

    gifts.clear();
    plot += 1;
    stat("plots");
    ilya_target = -1;
    for (CrewUnit& u : crew) u.target = -1;

    _make_plot();
    cleared.emit(bonus);
}

void Game::_felled_one() {
    const int before = n;
    n += 1;
    year_felled += 1;
    felled_total += 1;
    best_tree = std::max(best_tree, n);
    if (n >= WINTER_TREE) winter_open = true;
    felled.emit(before);
}

bool Game::alive(int j) const {
    return j >= 0 && j < static_cast<int>(objs.size()) && objs[j].left > 0.0;
}

int Game::pick(P from, const std::vector<int>& avoid) const {
    for (int pass = 0; pass < 2; ++pass) {
        int best = -1;
        double best_d = std::numeric_limits<double>::infinity();
        for (int j = 0; j < static_cast<int>(objs.size()); ++j) {
            if (objs[j].left <= 0.0) continue;
            const double d = fd2(from, objs[j].p);
            if (best >= 0 && !(d < best_d)) continue;
            // The avoid list is searched only for an object that would win:
            // the crew asks this for every target it takes.
            if (pass == 0 && std::find(avoid.begin(), avoid.end(), j) != avoid.end()) continue;
            best = j;
            best_d = d;
        }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace koren
