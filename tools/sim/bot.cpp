// bot.cpp — the playing bot, its invariants, its report and its chart.
#include "bot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/tables/chopping.h"
#include "core/tables/forest.h"

namespace koren::sim {

namespace {
// The game clock moves by this much per step of play; taps and the once-a-second chores are paced
// by adding it up.
constexpr double DT = 0.1;
constexpr double FIELD_W_PX = 240.0;   // art pixels across the field in the game's 720-pixel window
constexpr double TAPS_PER_S = 3.0;     // a steady human tapping rate

// Ten significant digits keep tiny values readable in an error: std::to_string would print 1e-8 as
// 0.000000.
std::string num(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}
}  // namespace

// Never returns normally: the throw ends the check at the first broken rule, so one message names
// one field.
static void bad(long long step, const std::string& field, double v) {
    throw InvariantBroken("step " + std::to_string(step) + ": " + field + " = " + num(v));
}

// Names of the offending field are built only when a check fails: the check
// runs after every step of a many-hour run.
void check_invariants(const Game& g, long long step) {
    auto fin = [&](auto&& name, double v) {
        if (!std::isfinite(v)) bad(step, name(), v);
    };
    // The slack of 1e-9 lets rounding leave a stock a hair below zero. The isfinite test must
    // stay, because a NaN compares false with everything and would slip past the second half.
    auto nonneg = [&](auto&& name, double v) {
        if (!std::isfinite(v) || v < -1e-9) bad(step, name(), v);
    };
    // The closure copies the pointers and the index, so it is still valid after this helper
    // returns; no string is built until it is called.
    auto at = [](const char* list, size_t i, const char* key) {
        return [=] { return std::string(list) + "[" + std::to_string(i) + "]" + key; };
    };
    auto named = [](const char* n) { return [=] { return std::string(n); }; };
    fin(named("now"), g.now);
    nonneg(named("logs"), g.logs);
    nonneg(named("life"), g.life);
    nonneg(named("kop"), g.kop);
    nonneg(named("smek"), g.smek);
    nonneg(named("glory"), g.glory);
    nonneg(named("carry"), g.carry);
    fin(named("cut"), g.cut);
    fin(named("plot_logs"), g.plot_logs);
    fin(named("raz"), g.raz);
    fin(named("hero_xp"), g.hero_xp);
    // The names are captured by reference explicitly: Clang 14 cannot capture
    // a structured binding.
    for (auto& [r, v] : g.res) nonneg([&name = r] { return "res[" + name + "]"; }, v);
    for (auto& [st, v] : g.stats) fin([&name = st] { return "stats[" + name + "]"; }, v);
    for (size_t i = 0; i < g.k.size(); ++i)
        if (g.k[i] < 0) bad(step, at("k", i, "")(), g.k[i]);
    for (auto& [it, c] : g.bag)
        if (c < 0) bad(step, "bag[" + it + "]", c);
    if (g.n < 0 || g.n > TREES_N) bad(step, "n", g.n);
    if (g.plot < 0 || g.plot > TREES_N) bad(step, "plot", g.plot);
    if (g.hero < 1) bad(step, "hero", g.hero);
    if (g.years < 1) bad(step, "years", g.years);
    if (g.felled_total < g.year_felled) bad(step, "felled_total - year_felled", g.felled_total - g.year_felled);
    if (g.carry_n < 0) bad(step, "carry_n", g.carry_n);
    // Every log piece of the plot must be in exactly one place: the hero's hands, a pile or a
    // hauler's load. The tally starts with the hero's and is compared with logs_left() once all
    // three are added.
    int pieces = g.carry_n;
    for (size_t i = 0; i < g.objs.size(); ++i) {
        const Obj& o = g.objs[i];
        fin(at("objs", i, ".left"), o.left);
        fin(at("objs", i, ".hp"), o.hp);
        // Slack is relative plus absolute: at hp 1e6 it is about 0.001, while at hp 0 the fixed
        // 1e-9 still applies.
        if (o.left > o.hp * (1 + 1e-9) + 1e-9) bad(step, at("objs", i, ".left")(), o.left);
    }
    for (size_t i = 0; i < g.piles.size(); ++i) {
        const Pile& p = g.piles[i];
        // A pile with no pieces may not linger in the list, so zero is an error here, unlike for
        // haulers.
        if (p.n <= 0) bad(step, at("piles", i, ".n")(), p.n);
        nonneg(at("piles", i, ".amount"), p.amount);
        pieces += p.n;
    }
    for (size_t i = 0; i < g.haulers.size(); ++i) {
        const Hauler& h = g.haulers[i];
        if (h.n < 0) bad(step, at("haulers", i, ".n")(), h.n);
        nonneg(at("haulers", i, ".load"), h.load);
        pieces += h.n;
    }
    if (pieces != g.logs_left()) bad(step, "logs_left() - pieces counted", g.logs_left() - pieces);
    for (size_t i = 0; i < g.crew.size(); ++i) {
        const CrewUnit& u = g.crew[i];
        if (u.type < 0 || u.type >= HELPERS_N) bad(step, at("crew", i, ".type")(), u.type);
        // -1 is allowed and means no target; any other value must index objs as it stands now, so
        // shrinking that list requires fixing the targets too.
        if (u.target < -1 || u.target >= static_cast<int>(g.objs.size())) bad(step, at("crew", i, ".target")(), u.target);
    }
    for (auto& b : g.builds) fin([&] { return "builds[" + b.b + "].at"; }, b.at);
}

Bot::Bot(Game& g, std::function<void(double)> wall) : g_(g), wall_(std::move(wall)) {}

double Bot::speed() const { return g_.walk_speed() / FIELD_W_PX; }  // field widths per second

// Only plans the walk; play() then moves the hero through walk() step by step. What is stored is
// time: 0.5 of a field at a speed of 0.5 takes 1 s. The floor on the speed prevents a division by
// zero.
void Bot::walk_to(P p) {
    walk_left_ = Game::fd(g_.ilya_pos, p) / std::max(1e-6, speed());
    walk_dest_ = p;
}

void Bot::walk(double dt) {
    const double t = std::min(dt, walk_left_);
    const double d = Game::fd(g_.ilya_pos, walk_dest_);
    // The share of the remaining way covered now: 0.5 to go at speed 0.5 for 0.1 s gives 0.1. The
    // cap of 1 prevents overshooting, and a distance of practically nothing lands on the target
    // instead of dividing by zero.
    const double k = d > 1e-12 ? std::min(1.0, t * speed() / d) : 1.0;
    g_.ilya_pos.x += (walk_dest_.x - g_.ilya_pos.x) * k;
    g_.ilya_pos.y += (walk_dest_.y - g_.ilya_pos.y) * k;
    walk_left_ -= t;
}

// What the hero does next, when he is not walking.
void Bot::decide() {
    const bool full = g_.carry_n >= g_.carry_cap();
    const bool standing = g_.pick(g_.ilya_pos) >= 0;
    // play() calls this only when no walking time is left, so a goal still set here means the hero
    // has arrived and can finish the errand.
    if (goal_ == Goal::to_river) {
        g_.throw_logs(P{g_.ilya_pos.x, RIVER_Y});
        goal_ = Goal::chop;
    } else if (goal_ == Goal::to_pile) {
        // The pile is remembered by id because indices may shift during the walk; a negative index
        // means it is gone and the trip ends with nothing picked up.
        int i = g_.pile_index(goal_pile_);
        if (i >= 0) g_.pick_pile(i);
        goal_ = Goal::chop;
    }
    // Go to the river with full hands, or with a partial load once there is nothing to chop and no
    // pile to fetch. The hero walks straight there, keeping his x.
    if (g_.carry_n > 0 && (full || (!standing && g_.piles.empty()))) {
        goal_ = Goal::to_river;
        walk_to(P{g_.ilya_pos.x, RIVER_Y});
        g_.hold = false;
        g_.swing_target = -1;
        return;
    }
    // With room in his hands he fetches piles when nothing is left to chop, or when more than six
    // lie about: the seventh interrupts chopping.
    if (!g_.piles.empty() && (full == false) && (!standing || g_.piles.size() > 6)) {
        // The nearest pile.
        int best = -1;
        double bd = 1e18;
        for (size_t i = 0; i < g_.piles.size(); ++i) {
            double d = Game::fd2(g_.ilya_pos, g_.piles[i].p);
            if (d < bd) { bd = d; best = static_cast<int>(i); }
        }
        goal_ = Goal::to_pile;
        goal_pile_ = g_.piles[best].id;
        walk_to(g_.piles[best].p);
        g_.hold = false;
        g_.swing_target = -1;
        return;
    }
    int j = g_.pick(g_.ilya_pos);
    g_.ilya_target = j;
    if (j < 0) {
        g_.hold = false;
        g_.swing_target = -1;
        return;
    }
    const Obj& o = g_.objs[j];
    // Distance from the hero to the object's edge in art pixels: 0.2 of a field away with radius
    // 0.05 gives 48 - 12 = 36.
    double gap = Game::fd(g_.ilya_pos, o.p) * FIELD_W_PX - o.r * FIELD_W_PX;
    if (gap > REACH) {
        // Walk up to the edge of reach.
        double d = Game::fd(g_.ilya_pos, o.p);
        // The share of the straight line to walk. Aiming at 0.8 of REACH rather than its very edge
        // keeps rounding from leaving him just outside and walking again. If REACH were 20, with
        // distance 0.2 and radius 0.05 he would stop 28 pixels from the centre, so t is about
        // 0.417.
        double t = std::clamp((d - (o.r * FIELD_W_PX + REACH * 0.8) / FIELD_W_PX) / std::max(d, 1e-9), 0.0, 1.0);
        P to{g_.ilya_pos.x + (o.p.x - g_.ilya_pos.x) * t, g_.ilya_pos.y + (o.p.y - g_.ilya_pos.y) * t};
        walk_to(to);
        g_.hold = false;
        g_.swing_target = -1;
        return;
    }
    g_.swing_target = j;
    g_.hold = true;
}

// Kiev, skills, crew, rewards: checked once a second, as a player glances.
void Bot::manage() {
    if (std::string d = g_.today(); d != last_day_) {
        last_day_ = d;
        g_.daily_login();
    }
    if (g_.quest_got) g_.quest_claim();
    g_.daily_roll();
    for (int i = 0; i < static_cast<int>(g_.dailies.size()); ++i) g_.daily_claim(i);
    g_.daily_bonus_claim();
    // count() comes first because operator[] would add an empty entry to the bag. The break on a
    // refused use keeps the loop from running forever.
    while (g_.bag.count("sunduk") && g_.bag["sunduk"] > 0) {
        if (!g_.use_item("sunduk").ok) break;
    }
    if (g_.bag.count("kvas") && g_.bag["kvas"] > 0 && g_.kvas_until <= g_.now) g_.use_item("kvas");
    // Biggest number first, at most one of each per call. The target is asked for again each time,
    // since the previous item may have changed which job to speed up.
    for (const char* it : {"uskor_240", "uskor_60", "uskor_15"}) {
        int job = g_.speed_target();
        if (job >= 0 && g_.bag.count(it) && g_.bag[it] > 0) g_.use_item(it, job);
    }
    for (int guard = 0; guard < 4; ++guard) {
        std::string b = g_.build_pick();
        if (b.empty() || !g_.why_not_build(b).empty() || !g_.start_build(b)) break;
    }
    while (g_.tech_affordable()) {
        if (!g_.buy_tech()) break;
    }
    // Hire by best strength per kopeck; a hauler for every ten chopping units
    // on the field keeps the logs moving.
    for (int guard = 0; guard < 200; ++guard) {
        int best = -1;
        double best_v = 0;
        double base = g_.helpers_dps();
        for (int i = 0; i < HELPERS_N; ++i) {
            if (!g_.helper_open(i)) continue;
            double c = g_.hire_cost(i);
            // Written as a negation so that a NaN cost is skipped as well.
            if (!(c <= g_.kop)) continue;
            double v;
            // Haulers are judged by ratio, not strength. With 25 choppers and 2 haulers, 20 < 26
            // gives 1e18, which outbids the rest; with 3 haulers, 30 < 26 fails and 0 can never
            // win.
            if (i == 3) {
                int choppers = 0;
                for (int r = 0; r < HELPERS_N; ++r) if (r != 3) choppers += g_.k[r];
                v = (g_.k[3] * 10 < choppers + 1) ? 1e18 : 0;
            } else {
                // A trial hire: the count is raised only to measure the strength, and must be put
                // back before the next type is weighed. Going from 10 to 13 for 60 kopecks scores
                // 0.05.
                g_.k[i] += 1;
                double after = g_.helpers_dps();
                g_.k[i] -= 1;
                v = (after - base) / c;
            }
            if (v > best_v) { best_v = v; best = i; }
        }
        if (best < 0 || !g_.hire(best)) break;
    }
    if (g_.want_winter()) g_.winter(1.0);
}

// Can be called repeatedly: rows, firsts, step count and played time carry on from the previous
// call. The loop ends only because frame() moves the game clock forward.
json Bot::play(double secs) {
    const double start = g_.now;
    const double end = g_.now + secs;
    if (rows_.empty()) {
        last_logs_got_ = g_.logs_got;
        next_minute_ = g_.now;
    }
    auto first = [&](const std::string& what) {
        if (!firsts_.contains(what)) firsts_[what] = g_.now;
    };
    while (g_.now < end - 1e-9) {
        // The last step is cut to fit: 0.25 s runs as 0.1, 0.1 and 0.05.
        double dt = std::min(DT, end - g_.now);
        if (walk_left_ > 0) {
            walk(dt);
        } else {
            decide();
        }
        if (g_.hold && g_.swing_target >= 0) {
            tap_acc_ += dt * TAPS_PER_S;
            // At 0.3 of a tap per step the first tap falls in the fourth step and 0.2 carries
            // over. The target is tested before each tap, as an earlier one may have felled it.
            while (tap_acc_ >= 1.0) {
                tap_acc_ -= 1.0;
                if (g_.alive(g_.swing_target)) g_.tap(true);
            }
        }
        g_.frame(dt);
        wall_(dt);
        manage_acc_ += dt;
        if (manage_acc_ >= 1.0) {
            manage_acc_ = 0;
            manage();
        }
        ++steps_;
        // Checked after the chores, so a purchase or claim that breaks a rule is caught in the
        // same step.
        check_invariants(g_, steps_);

        for (int z = 1; z <= 2; ++z) if (g_.zone() >= z) first("zone_" + std::to_string(z));
        for (int t = 0; t < static_cast<int>(g_.trees.size()); ++t)
            if (g_.trees[t].giant && g_.n >= t) first("giant_" + std::to_string(t));
        if (g_.years > 1) first("first_winter");
        if (g_.sun()) first("final_tree");

        if (g_.now >= next_minute_) {
            double minute = (g_.now) / 60.0;
            int crew = 0;
            for (int c : g_.k) crew += c;
            rows_.push_back({minute, g_.plot, g_.years, g_.glory, g_.hero, g_.stage(), g_.dev(), crew,
                             (g_.logs_got - last_logs_got_) / 60.0});
            last_logs_got_ = g_.logs_got;
            // Adding 60 instead of restarting from now keeps the rows on a fixed grid, without
            // drift from late steps.
            next_minute_ += 60.0;
        }
    }
    played_ += g_.now - start;
    return {{"played", played_}, {"now", g_.now}, {"plot", g_.plot}, {"best_tree", g_.best_tree},
            {"years", g_.years}, {"glory", g_.glory}, {"hero", g_.hero}, {"dev", g_.dev()},
            {"stage", g_.stage()}, {"logs", g_.logs}, {"life", g_.life}, {"firsts", firsts_}};
}

bool Bot::write_csv(const std::string& path) const {
    std::ofstream f(path);
    if (!f) return false;
    f << "minute,plot,year,glory,hero,stage,dev,crew,logs_per_s\n";
    for (auto& r : rows_)
        f << num(r.minute) << ',' << r.plot << ',' << r.year << ',' << num(r.glory) << ',' << r.hero << ",\""
          << r.stage << "\"," << r.dev << ',' << r.crew << ',' << num(r.logs_per_s) << '\n';
    // Stream errors stick, so this one test covers the writes above.
    return bool(f);
}

// Plot (left axis, 0..100) and glory (right axis, its own scale) over game
// hours: the game's pace at a glance.
bool Bot::write_svg(const std::string& path) const {
    std::ofstream f(path);
    if (!f) return false;
    const double W = 900, H = 420, L = 60, R = 70, T = 30, B = 50;
    // Never zero, as X divides by it; the same goes for gmax, which starts at 1 so a run without
    // glory draws along the bottom.
    double tmax = rows_.empty() ? 1 : std::max(1e-9, rows_.back().minute / 60.0);
    double gmax = 1;
    for (auto& r : rows_) gmax = std::max(gmax, r.glory);
    auto X = [&](double h) { return L + (W - L - R) * h / tmax; };
    // SVG's y grows downwards, hence the subtraction: plot 0 lies at 370, 25 at 285 and 100 at 30.
    auto Yp = [&](double p) { return H - B - (H - T - B) * p / 100.0; };
    auto Yg = [&](double gl) { return H - B - (H - T - B) * gl / gmax; };
    f << "<svg xmlns='http://www.w3.org/2000/svg' width='" << W << "' height='" << H << "' font-family='sans-serif' font-size='12'>\n";
    f << "<rect width='100%' height='100%' fill='#2a1e1c'/>\n";
    f << "<g stroke='#5a4a40'>";
    for (int p = 0; p <= 100; p += 25) f << "<line x1='" << L << "' x2='" << W - R << "' y1='" << Yp(p) << "' y2='" << Yp(p) << "'/>";
    f << "</g>\n";
    for (int p = 0; p <= 100; p += 25)
        f << "<text x='" << L - 8 << "' y='" << Yp(p) + 4 << "' fill='#7cc24e' text-anchor='end'>" << p << "</text>\n";
    for (int i = 0; i <= 4; ++i)
        f << "<text x='" << W - R + 8 << "' y='" << Yg(gmax * i / 4) + 4 << "' fill='#f2cf4a'>" << num(std::round(gmax * i / 4)) << "</text>\n";
    for (int i = 0; i <= 6; ++i) {
        double h = tmax * i / 6;
        f << "<text x='" << X(h) << "' y='" << H - B + 18 << "' fill='#f4ead5' text-anchor='middle'>" << num(std::round(h * 10) / 10) << " ч</text>\n";
    }
    auto poly = [&](auto y, const char* colour) {
        f << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='";
        for (auto& r : rows_) f << X(r.minute / 60.0) << ',' << y(r) << ' ';
        f << "'/>\n";
    };
    poly([&](const MinuteRow& r) { return Yp(r.plot); }, "#7cc24e");
    poly([&](const MinuteRow& r) { return Yg(r.glory); }, "#f2cf4a");
    f << "<text x='" << L << "' y='18' fill='#7cc24e'>урочище</text>";
    f << "<text x='" << W - R << "' y='18' fill='#f2cf4a' text-anchor='end'>слава</text>";
    f << "<text x='" << (L + W - R) / 2 << "' y='" << H - 12 << "' fill='#f4ead5' text-anchor='middle'>игровое время</text>\n";
    f << "</svg>\n";
    return bool(f);
}

}  // namespace koren::sim
