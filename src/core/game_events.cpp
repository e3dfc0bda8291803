// game_events.cpp — the firebird's gifts, the forest gifts, the thunderstorm
// and the per-day advert counters.
//
// Rules kept here: every gift is sized in the player's current production
// with a floor for the early game, so it is worth catching at any stage; the
// storm goes through the ordinary chopping rule, so its wood and fall behave
// as for any blow; advert counts follow the local calendar date of the
// injected clock and survive a full restart.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game.h"
#include "core/tables/events.h"
#include "core/tables/kiev.h"

namespace koren {

namespace {

// Added only when it keeps the stock finite: a gift never breaks a field.
void add_to(double& field, double amount) {
    // Tests both the amount and the sum, since two finite numbers can still overflow when added.
    if (!std::isfinite(amount)) return;
    const double next = field + amount;
    if (std::isfinite(next)) field = next;
}

}  // namespace

// Points into the static table, so the caller does not own the row; nullptr means an unknown kind.
const GiftRow* gift_row(const std::string& kind) {
    for (const GiftRow& row : GIFTS)
        if (kind == row.kind) return &row;
    return nullptr;
}

const AdRow* ad_row(const std::string& kind) {
    for (const AdRow& row : ADS)
        if (kind == row.kind) return &row;
    return nullptr;
}

// ---- gifts --------------------------------------------------------------------

double Game::_chop_rate() const {
    // Damage from the player's blows and from the helpers, turned into logs. groza_strike uses the
    // same sum without logs_mult because it needs damage, not wood.
    return (tap_damage(false) * hit_rate() + helpers_dps()) * logs_mult();
}

GiftPaid Game::bird_gift(const std::string& kind) {
    stat("bird");
    std::string k = kind;
    // An empty kind asks for a random gift; a given kind leaves rng untouched.
    if (k.empty()) k = BIRD_GIFTS[static_cast<size_t>(rng.randi_range(0, BIRD_GIFTS_N - 1))];
    // The floor for grain and stone grows with the stage: 5 at stage 0, 15 at stage 2.
    const double floor = 5.0 * (1 + stage_i());
    const double c = _chop_rate();
    double amount = 0.0;
    // Worth 600 times the coin rate: 0.2 gives 120, while 0.02 gives 12 and is raised to 30. A
    // kind outside this chain keeps amount 0, and add_gift then adds nothing.
    if (k == "kopeyka") amount = std::max(30.0, kop_rate() * 600.0);
    else if (k == "zerno") amount = std::max(floor, res_rate("Зерно") * 600.0);
    else if (k == "kamen") amount = std::max(floor, res_yield("kamen", c * 30.0));
    else if (k == "brevno") amount = std::max(20.0, c * 180.0);
    if (!std::isfinite(amount)) amount = 0.0;
    add_gift(k, amount);
    return GiftPaid{k, amount, std::nullopt};
}

std::pair<double, double> Game::bird_every() const {
    // One factor scales both ends, so the interval keeps its proportions; without the curiosity it
    // is 1.0.
    const double k = dik_effect("pero", 1.0);
    return {BIRD_EVERY.first * k, BIRD_EVERY.second * k};
}

// Pays only and does not count the "gift" statistic: take_gift does that, so gifts paid out by
// _finish_plot do not advance it.
GiftPaid Game::forest_gift(const std::string& kind) {
    double amount = 0.0;
    if (kind == "zemlyanika") {
        amount = std::max(15.0, kop_rate() * 300.0);
        if (std::isfinite(amount)) add_to(kop, amount);
    } else if (kind == "chernika") {
        amount = std::max(3.0, smek_rate() * 600.0);
        if (std::isfinite(amount)) add_to(smek, amount);
    } else if (kind == "malina") {
        amount = std::max(4.0, res_rate("Мёд") * 600.0);
        if (std::isfinite(amount)) add_to(res["Мёд"], amount);
    } else if (kind == "grib") {
        amount = std::max(15.0, _chop_rate() * 120.0);
        if (std::isfinite(amount)) {
            add_to(logs, amount);
            // Counted as obtained wood but not added to life, unlike the logs in offline_more.
            add_to(logs_got, amount);
        }
    }
    if (!std::isfinite(amount)) amount = 0.0;
    return GiftPaid{kind, amount, std::nullopt};
}

std::optional<GiftPaid> Game::take_gift(int i) {
    if (i < 0 || i >= static_cast<int>(gifts.size())) return std::nullopt;
    // A copy, because the erase below would invalidate a reference, and the kind and place are
    // still needed afterwards. Later gifts move down by one index.
    const GroundGift g = gifts[static_cast<size_t>(i)];
    gifts.erase(gifts.begin() + i);
    stat("gift");
    GiftPaid paid = forest_gift(g.kind);
    paid.p = g.p;
    return paid;
}

void Game::add_gift(const std::string& kind, double amount) {
    if (kind == "kopeyka") add_to(kop, amount);
    else if (kind == "zerno") add_to(res["Зерно"], amount);
    else if (kind == "kamen") add_to(res["Камень"], amount);
    else if (kind == "brevno") {
        add_to(logs, amount);
        add_to(logs_got, amount);
    }
}

// ---- the thunderstorm ---------------------------------------------------------

int Game::groza_target() const {
    int best = -1;
    for (int j = 0; j < static_cast<int>(objs.size()); ++j) {
        if (!alive(j)) continue;
        // Strictly greater, so among equals the lowest index wins; -1 means nothing is standing.
        if (best < 0 || objs[j].left > objs[best].left) best = j;
    }
    return best;
}

void Game::groza_strike(int j) {
    if (!alive(j)) return;
    // Emitted before the damage, so listeners are told while the object still stands, and even
    // when the blow turns out to be zero.
    groza_hit.emit(j);
    const double dmg = (tap_damage(false) * hit_rate() + helpers_dps()) * GROZA_S;
    if (std::isfinite(dmg) && dmg > 0.0) chop_obj(j, dmg);
}

// ---- adverts ------------------------------------------------------------------

void Game::_ads_roll() {
    const std::string t = today();
    if (ads_day != t) {
        ads_day = t;
        ads_today.clear();
    }
}

int Game::ad_left(const std::string& kind) {
    // Rolling the day here is why this query is not const: the first call on a new date clears the
    // counters.
    _ads_roll();
    const AdRow* row = ad_row(kind);
    if (!row) return 0;
    const auto it = ads_today.find(kind);
    const int seen = it == ads_today.end() ? 0 : it->second;
    // If the limit is 3 and 4 are on record, the result is 0, not -1.
    return std::max(0, row->per_day - seen);
}

void Game::ad_seen(const std::string& kind) {
    // Must precede the reference below: clearing the map would leave it dangling, and the view
    // would count toward the old day.
    _ads_roll();
    int& seen = ads_today[kind];
    if (seen < std::numeric_limits<int>::max()) ++seen;
    save_game();
}

void Game::offline_more(const OfflineReport& r) {
    if (std::isfinite(r.logs) && r.logs > 0.0) {
        add_to(logs, r.logs);
        add_to(logs_got, r.logs);
        // Wood made while away is production, so it also counts in life.
        add_to(life, r.logs);
    }
    if (std::isfinite(r.kop) && r.kop > 0.0) add_to(kop, r.kop);
    if (std::isfinite(r.smek) && r.smek > 0.0) add_to(smek, r.smek);
    for (const auto& [name, amount] : r.res)
        if (is_res(name) && std::isfinite(amount) && amount > 0.0) add_to(res[name], amount);
}

}  // namespace koren
