// game_crew.cpp — the crew's strength and the crew units chopping the plot.
//
// Rules kept here: a row's damage is shared evenly by the units that show it
// (at most three for animals, one for a named hero); every unit keeps to its
// own target and takes a new one only when its target is down; a unit that
// changes target while the field is on screen walks first and deals nothing.
// The haulers' row never chops (see game_haul.cpp).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/game.h"
#include "core/tables/crew.h"
#include "core/tables/forest.h"

namespace koren {

namespace {

// Takes the name as a std::string so the hot paths pass a ready key and the
// lookup builds no temporary.
int level_of(const std::map<std::string, int>& lvl, const std::string& building) {
    auto it = lvl.find(building);
    return it == lvl.end() ? 0 : it->second;
}

const std::string KREML = "Кремль";

bool is_small(const std::string& kind) {
    // string_view compares lengths first: most kinds are rejected unread.
    for (const MixRow& m : PLOT_MIX)
        if (m.small && std::string_view(kind) == std::string_view(m.kind)) return true;
    return false;
}

bool valid_row(int i) { return i >= 0 && i < HELPERS_N; }

}  // namespace

// ---- strength -----------------------------------------------------------------

double Game::mile(int count) const {
    int passed = 0;
    for (int m : MILESTONES)
        if (m <= count) ++passed;
    return std::ldexp(1.0, passed);
}

int Game::next_mile(int count) const {
    for (int m : MILESTONES)
        if (m > count) return m;
    return count + 1;
}

double Game::helper_raw(int i) const {
    if (!valid_row(i)) return 0.0;
    const int c = std::max(k[static_cast<size_t>(i)], 0);
    double v = HELPERS[i].dps * c * mile(c);
    if (crew_animal(i)) v *= 1.0 + VOLKH_K * std::max(k[VOLKH], 0);
    return v;
}

double Game::help_mult() const {
    return tm("help") * (1.0 + KREML_K * level_of(lvl, KREML));
}

double Game::helpers_raw() const {
    double sum = 0.0;
    for (int i = 0; i < HELPERS_N; ++i) sum += helper_raw(i);
    return sum * help_mult();
}

double Game::helpers_dps() const { return helpers_raw() * dmg_mult(); }

int Game::helper_shown(int i) const { return crew_named(i) ? 1 : CREW_SHOWN; }

double Game::helper_logs(int i) const {
    return helper_raw(i) * help_mult() * dmg_mult() * logs_mult();
}

// ---- units ----------------------------------------------------------------------

void Game::_sync_crew() {
    for (int row = 0; row < HELPERS_N; ++row) {
        if (row == HAULER) continue;
        const int want = std::max(0, std::min(k[static_cast<size_t>(row)], helper_shown(row)));
        int have = 0;
        for (const auto& u : crew)
            if (u.type == row) ++have;
        for (; have < want; ++have) crew.push_back(CrewUnit{row, -1, std::nullopt, {}});
        // Surplus goes from the front of the row, so the field's pairing of
        // figures and units by position shifts as little as possible.
        for (auto it = crew.begin(); have > want && it != crew.end();) {
            if (it->type == row) {
                it = crew.erase(it);
                --have;
            } else {
                ++it;
            }
        }
    }
    // A unit of a row that no longer exists in the table (a damaged state)
    // would index past HELPERS; drop it.
    std::erase_if(crew, [](const CrewUnit& u) { return !valid_row(u.type) || u.type == HAULER; });
}

void Game::_crew_step(double dt) {
    _sync_crew();
    // The shared factors look buildings, skills and curiosities up by name.
    // Within the crew's turn only a blow can change them: a gold tree that
    // falls starts the buff, a freed beauty brings her multiplier. So they
    // are worked out again only when one of those has happened.
    double help = 0.0, shared = 0.0;
    double seen_gold = std::numeric_limits<double>::quiet_NaN();
    size_t seen_beauties = 0;
    for (size_t i = 0; i < crew.size(); ++i) {
        CrewUnit& u = crew[i];
        if (u.going && now - *u.going < GOING_T) continue;  // still walking
        if (!(gold_until == seen_gold) || beauties.size() != seen_beauties) {
            help = help_mult();
            shared = dmg_mult();
            seen_gold = gold_until;
            seen_beauties = beauties.size();
        }
        const int shown = std::min(k[static_cast<size_t>(u.type)], helper_shown(u.type));
        const double dmg = helper_raw(u.type) * help * shared * dt / std::max(shown, 1);
        if (u.type == SVYATOGOR)
            _chop_spread(u, dmg, SVYAT_N, false);
        else if (u.type == SOLOVEY)
            _chop_spread(u, dmg, SOLOVEY_N, true);
        else
            _chop_on(u, dmg);
    }
}

bool Game::_on_screen(CrewUnit& unit) const {
    if (now - crew_seen >= GOING_T) return false;
    // The walk starts now; the field screen renews the mark while it animates.
    unit.going = now;
    return true;
}

std::vector<int> Game::_busy() const {
    std::vector<int> out;
    out.reserve(crew.size() + 1);
    out.push_back(ilya_target);
    for (const auto& u : crew) out.push_back(u.target);
    return out;
}

namespace {

// Where a unit looks from for its next target: its last target's place while
// that index still names an object, else the hero.
P look_from(const Game& g, const CrewUnit& u) {
    if (u.target >= 0 && static_cast<size_t>(u.target) < g.objs.size())
        return g.objs[static_cast<size_t>(u.target)].p;
    return g.ilya_pos;
}

}  // namespace

void Game::_chop_on(CrewUnit& unit, double dmg) {
    while (dmg > 0.0 && !at_end()) {
        if (!alive(unit.target)) {
            const P from = look_from(*this, unit);
            unit.target = unit.type == NASTASYA ? pick_far(_busy()) : pick(from, _busy());
            if (unit.target < 0) return;
            if (_on_screen(unit)) return;  // the rest of the step is spent walking
        }
        const double before = dmg;
        dmg = chop_obj(unit.target, dmg);
        if (!(dmg < before)) return;  // nothing taken: never spin
    }
}

void Game::_chop_spread(CrewUnit& unit, double dmg, int count, bool small) {
    if (at_end()) return;
    const bool want_small = small && _any_small();
    const bool retarget =
        !alive(unit.target) ||
        (want_small && !is_small(objs[static_cast<size_t>(unit.target)].kind));
    if (retarget) {
        const P from = look_from(*this, unit);
        unit.target = _pick_kind(from, want_small);
        if (unit.target < 0 || _on_screen(unit)) {
            unit.many.clear();
            return;
        }
    }
    const P at = objs[static_cast<size_t>(unit.target)].p;
    std::vector<std::pair<double, int>> near;
    for (int j = 0; j < static_cast<int>(objs.size()); ++j) {
        if (j == unit.target || !alive(j)) continue;
        if (want_small && !is_small(objs[static_cast<size_t>(j)].kind)) continue;
        near.emplace_back(fd2(at, objs[static_cast<size_t>(j)].p), j);
    }
    const size_t extra = static_cast<size_t>(std::max(count - 1, 0));
    const size_t take = std::min(extra, near.size());
    // Ties on distance go to the lower index: pairs compare that way.
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(take), near.end());
    unit.many.clear();
    unit.many.push_back(unit.target);
    for (size_t i = 0; i < take; ++i) unit.many.push_back(near[i].second);
    const double each = dmg / static_cast<double>(unit.many.size());
    const int plot0 = plot;
    for (int j : unit.many) {
        if (plot != plot0) break;  // the plot was completed: these indices are gone
        chop_obj(j, each);
    }
}

int Game::_pick_kind(P from, bool small) const {
    if (!small) return pick(from, _busy());
    int best = -1;
    double bd = std::numeric_limits<double>::infinity();
    for (int j = 0; j < static_cast<int>(objs.size()); ++j) {
        if (!alive(j) || !is_small(objs[static_cast<size_t>(j)].kind)) continue;
        const double d = fd2(from, objs[static_cast<size_t>(j)].p);
        if (d < bd) {
            bd = d;
            best = j;
        }
    }
    return best;
}

bool Game::_any_small() const {
    for (int j = 0; j < static_cast<int>(objs.size()); ++j)
        if (alive(j) && is_small(objs[static_cast<size_t>(j)].kind)) return true;
    return false;
}

int Game::pick_far(const std::vector<int>& avoid) const {
    for (int pass = 0; pass < 2; ++pass) {
        int best = -1;
        double by = std::numeric_limits<double>::infinity();
        for (int j = 0; j < static_cast<int>(objs.size()); ++j) {
            if (!alive(j)) continue;
            const double y = objs[static_cast<size_t>(j)].p.y;
            if (!(y < by)) continue;
            // Searched only for an object that would win, as in pick.
            if (pass == 0 && std::find(avoid.begin(), avoid.end(), j) != avoid.end()) continue;
            by = y;
            best = j;
        }
        if (best >= 0) return best;
    }
    return -1;
}

}  // namespace koren
