// game_haul.cpp — log piles, the hero's load, deliveries to Kiev and the
// haulers who carry piles to the river by themselves.
//
// Rules kept here: wood reaches `logs` only through deliver (or haul_all,
// which delivers); a plot cannot complete while a piece is left, so every
// piece is counted by logs_left. Two haulers never head for the same pile,
// and a hauler's step is bounded in actions so a long step always ends.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/hauling.h"

namespace koren {

// ---- piles ----------------------------------------------------------------------

void Game::_drop_log(const Obj& o, double amount) {
    if (!(amount > 0.0) || !std::isfinite(amount)) return;
    const double ring = o.r + 0.035;
    const double reach = ring + PILE_NEAR;
    // Every piece asks every pile: the square rules out the far ones before
    // a root is taken, with room to spare so the exact test below decides.
    const double reach2 = reach * reach * (1.0 + 1e-9);
    int best = -1;
    double bd = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
        const Pile& pl = piles[static_cast<size_t>(i)];
        if (pl.n >= PILE_MAX) continue;
        if (!(fd2(pl.p, o.p) <= reach2)) continue;
        const double d = fd(pl.p, o.p);
        if (d <= reach && d < bd) {
            bd = d;
            best = i;
        }
    }
    if (best < 0 && static_cast<int>(piles.size()) >= MAX_PILES) {
        for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
            const double d = fd(piles[static_cast<size_t>(i)].p, o.p);
            if (d < bd) {
                bd = d;
                best = i;
            }
        }
    }
    if (best < 0) {
        pile_id += 1;
        // The angle follows the pile counter alone, so new piles fan out
        // below their objects at well-spread angles.
        const double span = 0.76 * std::numbers::pi;
        double m = std::fmod(pile_id * 2.399, span);
        if (m < 0.0) m += span;
        const double a = 0.12 * std::numbers::pi + m;
        P p{o.p.x + std::cos(a) * ring, o.p.y + (std::sin(a) * ring * 0.7 + 0.01) / FIELD_K};
        p.x = std::clamp(p.x, 0.04, 0.96);
        p.y = std::clamp(p.y, 0.12 / FIELD_K, RIVER_Y - 0.03 / FIELD_K);
        piles.push_back(Pile{pile_id, p, 0.0, 0});
        best = static_cast<int>(piles.size()) - 1;
    }
    Pile& pl = piles[static_cast<size_t>(best)];
    pl.amount += amount;
    pl.n += 1;
    log_out.emit(pl.id, o.p);
}

int Game::pile_index(int id) const {
    for (int i = 0; i < static_cast<int>(piles.size()); ++i)
        if (piles[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

std::pair<int, double> Game::take_logs(int i, int room) {
    if (i < 0 || i >= static_cast<int>(piles.size())) return {0, 0.0};
    Pile& pl = piles[static_cast<size_t>(i)];
    const int count = std::min(room, pl.n);
    if (count <= 0) return {0, 0.0};
    // Taking the whole pile takes its whole amount, not a rounded share.
    const double wood = count >= pl.n ? pl.amount : pl.amount * count / std::max(pl.n, 1);
    pl.n -= count;
    pl.amount -= wood;
    if (pl.n <= 0) piles.erase(piles.begin() + i);
    return {count, wood};
}

// ---- the hero's load ----------------------------------------------------------------

int Game::carry_cap() const {
    int cap = CARRY;
    for (int i : owned) {
        const TechNode node = tech_node(i);
        if (node.kind == "carry") cap += static_cast<int>(std::lround(node.factor));
    }
    return cap;
}

int Game::pick_pile(int i) {
    if (i < 0 || i >= static_cast<int>(piles.size())) return 0;
    const int cap = carry_cap();
    if (carry_n >= cap) return 0;
    const auto [count, wood] = take_logs(i, cap - carry_n);
    carry_n += count;
    carry += wood;
    return count;
}

double Game::throw_logs(P at) {
    const double got = carry;
    carry = 0.0;
    carry_n = 0;
    if (got > 0.0) deliver(got, at);
    return got;
}

void Game::deliver(double amount, P at) {
    // Only wood arrives: a broken or negative amount (the console can pass
    // one) would take logs away or poison them while reporting a delivery.
    if (!std::isfinite(amount) || amount < 0.0) return;
    logs += amount;
    logs_got += amount;
    stat("deliver");
    stat("logs", amount);
    delivered.emit(amount, at);
}

void Game::haul_all() {
    double total = carry;
    for (const auto& pl : piles) total += pl.amount;
    for (auto& h : haulers) {
        total += h.load;
        h.load = 0.0;
        h.n = 0;
        h.state = "к куче";
        h.target = -1;
    }
    piles.clear();
    carry = 0.0;
    carry_n = 0;
    if (total > 0.0) deliver(total);
}

// ---- haulers ------------------------------------------------------------------------

int Game::haul_load() const {
    const int per_unit = std::max(1, std::max(k[HAULER], 0) / CREW_SHOWN);
    // At least one piece a trip, or a unit would shuttle to the river empty.
    return std::max(1, static_cast<int>(std::floor(HAUL_LOAD * per_unit * tm("haul_load"))));
}

void Game::_sync_haulers() {
    const int want = std::max(0, std::min(k[HAULER], CREW_SHOWN));
    while (static_cast<int>(haulers.size()) < want) {
        const double i = static_cast<double>(haulers.size());
        haulers.push_back(Hauler{P{0.15 + 0.35 * i, RIVER_Y}, "к куче", -1, 0.0, 0});
    }
    while (static_cast<int>(haulers.size()) > want) {
        const Hauler h = haulers.back();
        haulers.pop_back();
        if (h.load > 0.0) deliver(h.load, h.p);
    }
}

double Game::_go(Hauler& h, P dest, double time) {
    const double d = fd(h.p, dest);
    const double speed = HAUL_SPEED * tm("haul_speed");
    if (d <= 0.0) {
        h.p = dest;
        return time;
    }
    if (!(speed > 0.0)) return 0.0;
    const double need = d / speed;
    if (need <= time) {
        h.p = dest;
        return time - need;
    }
    const double f = time * speed / d;
    h.p.x += (dest.x - h.p.x) * f;
    h.p.y += (dest.y - h.p.y) * f;
    return 0.0;
}

void Game::_haul_step(double dt) {
    _sync_haulers();
    const int cap = haul_load();
    for (size_t hi = 0; hi < haulers.size(); ++hi) {
        double left = dt;
        for (int act = 0; act < HAUL_ACTIONS && left > 0.0; ++act) {
            Hauler& h = haulers[hi];
            if (h.state == "к реке") {
                const P dest{h.p.x, RIVER_Y};
                left = _go(h, dest, left);
                if (h.p == dest) {
                    const double load = h.load;
                    const P at = h.p;
                    h.load = 0.0;
                    h.n = 0;
                    h.state = "к куче";
                    if (load > 0.0) deliver(load, at);
                }
                continue;
            }
            const int ti = pile_index(h.target);
            if (ti < 0) {
                int best = -1;
                double bd = std::numeric_limits<double>::infinity();
                for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
                    const int id = piles[static_cast<size_t>(i)].id;
                    bool taken = false;
                    for (size_t o = 0; o < haulers.size() && !taken; ++o)
                        taken = o != hi && haulers[o].target == id;
                    if (taken) continue;
                    const double d = fd(h.p, piles[static_cast<size_t>(i)].p);
                    if (d < bd) {
                        bd = d;
                        best = i;
                    }
                }
                if (best < 0) {
                    h.target = -1;
                    if (h.n > 0) {
                        h.state = "к реке";
                        continue;
                    }
                    break;  // nothing to fetch: wait where it stands
                }
                h.target = piles[static_cast<size_t>(best)].id;
                continue;
            }
            const P dest = piles[static_cast<size_t>(ti)].p;
            left = _go(h, dest, left);
            if (!(h.p == dest)) continue;
            // Scanning from the back lets take_logs drop emptied piles safely.
            for (int i = static_cast<int>(piles.size()) - 1; i >= 0 && h.n < cap; --i) {
                if (fd(piles[static_cast<size_t>(i)].p, h.p) > HAUL_GRAB) continue;
                const auto [count, wood] = take_logs(i, cap - h.n);
                h.n += count;
                h.load += wood;
            }
            h.target = -1;
            if (h.n >= cap) h.state = "к реке";
        }
    }
}

// ---- what is left ---------------------------------------------------------------------

int Game::logs_left() const {
    int n_left = carry_n;
    for (const auto& pl : piles) n_left += pl.n;
    for (const auto& h : haulers) n_left += h.n;
    return n_left;
}

double Game::wood_left() const {
    double w = carry;
    for (const auto& pl : piles) w += pl.amount;
    for (const auto& h : haulers) w += h.load;
    return w;
}

double Game::wood_per_piece() const {
    double hp = 0.0;
    int pieces = 0;
    for (const auto& o : objs) {
        if (!o.res.empty()) continue;
        hp += o.hp;
        pieces += logs_out(o.kind);
    }
    return hp * logs_mult() / std::max(1, pieces);
}

}  // namespace koren
