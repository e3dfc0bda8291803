// game_chop.cpp — the hero's swings, the damage chain, wood from hit points,
// what a falling object releases, the "Раззудись" meter and the hero's levels.
//
// Rules kept here: every blow, the hero's, the crew's or the thunderstorm's,
// goes through chop_obj, so wood, pieces and falls are counted in one place.
// Only the hero's own landed swings give experience. Damage that is not a
// positive finite number does nothing, so a bad multiplier can never heal an
// object or poison the stored reals.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/forest.h"

namespace koren {

namespace {

// Takes the name as a std::string so the hot paths pass a ready key and the
// lookup builds no temporary.
int level_of(const std::map<std::string, int>& lvl, const std::string& building) {
    auto it = lvl.find(building);
    return it == lvl.end() ? 0 : it->second;
}

const std::string KUZNYA = "Кузня";
const std::string LESOPILKA = "Лесопилка";

}  // namespace

int Game::logs_out(const std::string& kind) {
    // Asked for every blow: string_view compares lengths first, and the
    // kinds' lengths differ, so most rows are rejected unread.
    const std::string_view k(kind);
    for (const auto& row : PLOT_MIX)
        if (k == std::string_view(row.kind)) return row.pieces;
    if (k == std::string_view(GIANT_KIND)) return GIANT_PIECES;
    return 1;  // an unknown kind sheds one piece, never divides by zero
}

// ---- damage and rates -------------------------------------------------------

bool Game::gold_buff() const { return now < gold_until; }

double Game::dmg_mult() const {
    double m = (1.0 + GLORY_BONUS * glory) * (1.0 + KUZNYA_K * level_of(lvl, KUZNYA));
    if (gold_buff()) m *= GOLD_BUFF_K;
    if (now < kvas_until) m *= KVAS_K;
    m *= dik_effect("mech", 1.0);
    return m;
}

double Game::tap_damage(bool with_raz) const {
    double d = TAP0 * tm("tap") * dmg_mult() * hero_mult();
    if (with_raz && raz_on()) d *= RAZ_K;
    return d;
}

double Game::walk_speed() const {
    return ILYA_SPEED * tm("walk") * (gold_buff() ? GOLD_BUFF_K : 1.0) * dik_effect("sapogi", 1.0);
}

double Game::hit_rate() const {
    return HOLD_RATE * tm("rate") * (gold_buff() ? GOLD_BUFF_K : 1.0);
}

double Game::logs_mult() const {
    return LOGS_PER_HP * tm("logs") * (1.0 + LES_K * level_of(lvl, LESOPILKA));
}

// ---- a swing ----------------------------------------------------------------

double Game::tap(bool by_hand) {
    // Taken first: the tap that fills the meter is not yet tripled.
    const double d = tap_damage();
    if (by_hand) stat("taps");
    int target = -1;
    if (alive(swing_target)) {
        target = swing_target;
    } else if (alive(ilya_target)) {
        target = ilya_target;
    } else {
        ilya_target = pick(ilya_pos);
        target = ilya_target;
    }
    last_hit = target;
    if (target >= 0) {
        chop_obj(target, d);
        _hero_gain();
    }
    if (by_hand) raz_tap();
    hit.emit(d, by_hand);
    return d;
}

double Game::chop_obj(int j, double dmg) {
    if (!alive(j)) return dmg;
    if (!(dmg > 0.0) || !std::isfinite(dmg)) return dmg;
    const double lm = logs_mult();
    double d = 0.0;
    {
        Obj& o = objs[static_cast<size_t>(j)];
        d = std::min(dmg, o.left);
        o.left -= d;
        const double got = d * lm;
        life += got;
        plot_logs += got;
        cut += d;
        o.wood = o.wood.value_or(0.0) + got * o.wood_k.value_or(1.0);
        if (o.res.empty()) {
            // Pieces leave evenly while the object is chopped; the 0.999
            // forgives rounding so the last share is not left a hair short.
            const double chunk = o.hp * lm / logs_out(o.kind);
            if (*o.wood >= 0.999 * chunk) {
                const double w = *o.wood;
                o.wood = 0.0;
                _drop_log(o, w);
            }
        }
    }
    Obj& o = objs[static_cast<size_t>(j)];
    if (o.left <= o.hp * 1e-9) {
        o.left = 0.0;
        // Copies: listeners of the signals below run in the middle of this.
        const P at = o.p;
        const bool gold = o.gold;
        const std::string gift = o.gift;
        const std::string bid = o.beauty;
        if (!o.res.empty()) {
            _give_res(o);
        } else {
            const double w = o.wood.value_or(0.0);
            o.wood = 0.0;
            if (w > 0.0) _drop_log(objs[static_cast<size_t>(j)], w);
        }
        if (gold) {
            gold_until = std::max(gold_until, now) + GOLD_BUFF_S;
            stat("gold");
        }
        if (!gift.empty()) gifts.push_back(GroundGift{gift, at});
        if (!bid.empty() && !beauties.count(bid)) {
            beauties.insert(bid);
            beauty_new.push_back(FoundBeauty{bid, at.x, at.y, plot, false});
            beauty_found.emit(bid, at);
        }
        stat("objs");
        obj_down.emit(j);
        try_finish();
    }
    return dmg - d;
}

// ---- resource trees -----------------------------------------------------------

double Game::res_yield(const std::string& key, double wood) const {
    const ResTreeRow* row = res_tree(key);
    if (!row || !(row->wood > 0.0)) return 0.0;
    double k = 1.0;
    if (*row->skill) k *= tm(row->skill);
    if (*row->building) k *= 1.0 + RES_BOOST_K * level_of(lvl, row->building);
    const double w = std::isfinite(wood) ? wood : 0.0;
    return std::max(1.0, w / row->wood) * k;
}

void Game::_give_res(Obj& o) {
    const ResTreeRow* row = res_tree(o.res);
    const double amount = res_yield(o.res, o.wood.value_or(0.0));
    o.wood = 0.0;
    if (!row) return;  // not a resource we know: nothing to grant
    const std::string name = row->res;
    const P at = o.p;
    res[name] += amount;
    stat("res_" + name);
    res_got.emit(name, amount, at);
}

// ---- the "Раззудись" meter --------------------------------------------------

bool Game::raz_on() const { return now < raz_until; }

void Game::raz_tap() {
    _raz_idle = 0.0;
    if (raz_on()) return;
    raz = std::min(1.0, raz + RAZ_STEP);
    if (raz >= 0.999) {
        raz = 0.0;
        raz_until = now + RAZ_S + dik_effect("voda", 0.0);
        stat("raz");
        razzudis.emit();
    }
}

void Game::raz_hold() { _raz_idle = 0.0; }

void Game::_raz_step(double dt) {
    _raz_idle += dt;
    if (_raz_idle > RAZ_IDLE && raz > 0.0) raz = std::max(0.0, raz - RAZ_DECAY * dt);
}

// ---- the hero's level -------------------------------------------------------

double Game::hero_mult() const { return std::pow(HERO_K, hero - 1); }

double Game::hero_need() const {
    // A level below 1 (a damaged save) is read as 1, so a level always costs
    // something and _hero_gain's loop ends.
    const double f = std::min(static_cast<double>(std::max(hero, 1)) / HERO_EASY, 1.0);
    return HERO_NEED * f * f;
}

void Game::_hero_gain() {
    hero_xp += HIT_XP * dik_effect("yabloki", 1.0);
    while (hero_xp >= hero_need()) {
        hero_xp -= hero_need();
        hero += 1;
        hero_up.emit(hero);
    }
}

}  // namespace koren
