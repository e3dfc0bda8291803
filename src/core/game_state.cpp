// game_state.cpp — the Game object as a whole: construction, start-up,
// reset, the frame tick, the simulation step, application events, and the
// small shared lookups tm/perk/beauty/line.
//
// The step calls the other subsystems in a fixed order; listeners of their
// signals see the state of that moment, so the order is part of the rules.
// The wall clock is only ever read through unix_now(), so tests and the
// console can drive it.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/game.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "core/tables/state.h"

namespace koren {

namespace {

double real_unix_clock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The machine's offset from UTC now, in minutes, from the difference of its
// local and UTC calendars (no extension fields, no locale).
int real_tz_minutes() {
    const std::time_t t = std::time(nullptr);
    std::tm lt{}, gt{};
    if (!localtime_r(&t, &lt) || !gmtime_r(&t, &gt)) return 0;
    int days = lt.tm_yday - gt.tm_yday;
    if (lt.tm_year != gt.tm_year) days = lt.tm_year > gt.tm_year ? 1 : -1;
    return days * 1440 + (lt.tm_hour - gt.tm_hour) * 60 + (lt.tm_min - gt.tm_min);
}

// The text read as a real the forgiving way: the longest number at its
// start, 0 when there is none. Never locale-dependent.
double read_real(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    double v = 0.0;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

bool starts_with(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

Game::Game() : unix_clock(real_unix_clock), tz_minutes(real_tz_minutes) {}
Game::~Game() = default;

bool Game::save_name_ok(const std::string& name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

void Game::start(const std::vector<std::string>& args,
                 const std::function<std::unique_ptr<Service>(Game&)>& make_sound) {
    // Every run draws its own chances (scares, chatter, firebirds); the
    // injected clock keeps that reproducible where the clock is fixed.
    const double seed_t = unix_now();
    rng.seed_with(static_cast<uint64_t>(std::fabs(seed_t) * 1000.0) ^ 0x6b6f72656eull);

    if (make_sound) sound = make_sound(*this);
    _build_trees();

    bool fresh = false;
    for (const std::string& a : args) {
        if (starts_with(a, "--save=")) {
            const std::string name = a.substr(7);
            // The name becomes a file name in the user folder: anything that
            // could reach outside it, or is not a name at all, is refused.
            if (save_name_ok(name)) save_name = name;
        } else if (starts_with(a, "--speed=")) {
            // A negative scale would run the clock backwards; it stops it instead.
            time_scale = std::max(0.0, read_real(a.substr(8)));
        } else if (a == "--fresh") {
            fresh = true;
        }
    }

    reset();
    if (!fresh) load_game();
}

void Game::reset() {
    // state
    now = 0.0;
    frozen = false;
    last_offline.reset();
    intro_seen = false;

    // forest
    best_tree = 0;
    felled_total = 0;

    // chopping
    hero = 1;
    hero_xp = 0.0;
    raz = 0.0;
    raz_until = 0.0;
    gold_until = 0.0;
    beauties.clear();
    beauty_new.clear();

    // hauling, winter
    logs = 0.0;
    life = 0.0;
    glory = 0.0;
    glory_base = 0;
    winter_open = false;
    years = 1;

    // kiev
    smek = 0.0;
    lvl.clear();
    for (const char* b : BUILD_ORDER) lvl[b] = 0;
    lvl["Изба"] = START_IZBA;
    res.clear();
    for (const char* r : RES) res[r] = 0.0;
    placed.assign(START_IZBA, "Изба");
    builds.clear();

    // skills
    tech = 0;
    owned.clear();

    // bag
    bag.clear();
    shop_day = -1;
    shop_today.clear();
    kvas_until = 0.0;

    // daily
    dikoviny.clear();
    login_day.clear();
    login_n = 0;
    login_streak = 0;
    daily_gift.reset();
    stats.clear();
    daily_day.clear();
    dailies.clear();
    daily_swap = false;
    daily_bonus = false;

    // quests
    arc = 0;
    quest = 0;
    quest_base = 0.0;
    quest_got = false;
    comic_queue = {"a1_in"};
    lit.reset();

    // hints
    chron = Chron{};
    chron_last.clear();

    _new_year(0);
}

void Game::_new_year(int start) {
    n = start;
    plot = start;
    cut = 0.0;
    kop = 0.0;
    k.fill(0);
    year_start = now;
    year_felled = 0;
    crew.clear();
    piles.clear();
    haulers.clear();
    gifts.clear();
    carry = 0.0;
    carry_n = 0;
    _make_plot();
}

void Game::frame(double delta) {
    // A broken or negative frame time would run the clock backwards.
    if (!std::isfinite(delta) || delta < 0.0) delta = 0.0;
    delta = std::min(delta, FRAME_CAP);
    if (frozen) return;
    step(delta);

    if (hold) {
        if (!_was_hold) _hold_acc = 1.0;  // the first swing falls in this very frame
        _hold_acc += delta * hit_rate();
        while (_hold_acc >= 1.0) {
            _hold_acc -= 1.0;
            tap(false);
        }
    }
    _was_hold = hold;

    _save_acc += delta;
    if (_save_acc >= AUTOSAVE_S) {
        _save_acc = 0.0;
        save_game();
    }
}

void Game::step(double dt) {
    // A broken or negative step (the console passes its own) would run the
    // clock backwards or poison every stored real.
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    // The multipliers are compared with the owned nodes and freed beauties in
    // full once per step; see _mults.
    struct Stepping {
        MultCache& c;
        bool was;
        explicit Stepping(MultCache& m) : c(m), was(m.stepping) {
            c.stepping = true;
            c.checked = false;
        }
        ~Stepping() {
            c.stepping = was;
            c.checked = false;
        }
    } stepping(_mult_cache);

    now += dt;
    _raz_step(dt);
    _crew_step(dt);
    _haul_step(dt);
    kop += kop_rate() * dt;
    smek += smek_rate() * dt;
    for (const MakeRow& m : MAKES) res[m.res] += res_rate(m.res) * dt;
    _finish_builds();
    try_finish();
    _chron_step(dt);
    if (perk("autohire")) {
        _hire_acc += dt;
        if (_hire_acc >= 1.0) {
            _hire_acc = 0.0;
            auto_hire();
        }
    }
}

void Game::on_close_request() { save_game(); }

void Game::on_pause() {
    save_game();
    paused_unix = unix_now();
}

void Game::on_resume() {
    if (paused_unix <= 0.0) return;  // a resume without a recorded pause does nothing
    const double away = unix_now() - paused_unix;
    paused_unix = 0.0;
    // A clock set back while away (negative or broken `away`) grants nothing.
    if (std::isfinite(away) && away > AWAY_MIN_S) {
        OfflineReport report = offline(away);
        came_back.emit(report);
        save_game();
    }
    update_check.emit();
}

// tm and perk are asked for every blow of the crew and every log, so the
// products of the owned nodes and freed beauties are kept per kind and worked
// out again only when the owned nodes or the freed beauties change.
// Comparing both sets in full on every ask cost more than the step itself
// with a grown skill tree, so within one step they are compared in full
// once, and after that only their sizes: during a step nothing replaces
// them, the step only ever adds to them (a beauty freed by a blow, a node
// bought by a listener), and an addition changes the size. Outside a step
// every ask compares in full, so fields set directly are always seen.
const Game::MultCache& Game::_mults() const {
    MultCache& c = _mult_cache;
    if (c.valid) {
        if (c.checked && c.owned.size() == owned.size() && c.beauties.size() == beauties.size())
            return c;
        if (c.owned == owned && c.beauties == beauties) {
            c.checked = c.stepping;
            return c;
        }
    }
    c.owned = owned;
    c.beauties = beauties;
    c.tm.clear();
    c.perks.clear();
    for (int i : owned) {
        const TechNode node = tech_node(i);
        auto [it, fresh] = c.tm.try_emplace(node.kind, 1.0);
        it->second *= node.factor;
        c.perks.insert(node.kind);
    }
    for (const BeautyRow& b : BEAUTIES)
        if (beauties.count(b.id)) {
            auto [it, fresh] = c.tm.try_emplace(b.kind, 1.0);
            it->second *= b.factor;
        }
    c.valid = true;
    c.checked = c.stepping;
    return c;
}

double Game::tm(const std::string& kind) const {
    const MultCache& c = _mults();
    auto it = c.tm.find(kind);
    return it == c.tm.end() ? 1.0 : it->second;
}

bool Game::perk(const std::string& kind) const { return _mults().perks.count(kind) > 0; }

int Game::beauty(const std::string& id) const {
    for (int i = 0; i < BEAUTIES_N; ++i)
        if (id == BEAUTIES[i].id) return i;
    return -1;
}

int Game::beauty_at(int pl) const {
    for (int i = 0; i < BEAUTIES_N; ++i)
        if (BEAUTIES[i].plot == pl) return i;
    return -1;
}

std::string Game::line(const std::string& group, const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::vector<std::string> heard;
    if (auto it = said.find(group); it != said.end()) heard = it->second;
    auto not_heard = [&](const std::string& s) {
        return std::find(heard.begin(), heard.end(), s) == heard.end();
    };
    std::vector<std::string> left;
    for (const std::string& s : lines)
        if (not_heard(s)) left.push_back(s);
    if (left.empty()) {
        // A new cycle never opens with the line that closed the last one.
        const std::string last = heard.empty() ? std::string() : heard.back();
        heard.clear();
        for (const std::string& s : lines)
            if (s != last) left.push_back(s);
        if (left.empty()) left = lines;
    }
    const auto at = rng.randi_range(0, static_cast<int64_t>(left.size()) - 1);
    const std::string pick = left[static_cast<size_t>(at)];
    heard.push_back(pick);
    said[group] = std::move(heard);
    return pick;
}

double Game::unix_now() const {
    const double t = unix_clock ? unix_clock() : real_unix_clock();
    return std::isfinite(t) ? t : 0.0;
}

}  // namespace koren
