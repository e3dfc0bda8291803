// game_kiev.cpp — Kiev: stocks, buildings, stages, construction jobs and
// production.
//
// Levels only ever rise through `_finish_builds`, so `placed` keeps one entry
// per level in the order they were completed. Prices are never rounded: the
// screens round for display. Every refusal is one of the fixed reason texts of
// `why_not_build`, which the Kiev screen, the building dialog and the
// chronicle read back by their exact wording.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/game.h"
#include "core/tables/kiev.h"

namespace koren {

// ---- table lookups ----------------------------------------------------------

const BuildingRow* building_row(const std::string& b) {
    for (const auto& row : BUILDINGS)
        if (b == row.name) return &row;
    return nullptr;
}

bool is_building(const std::string& b) { return building_row(b) != nullptr; }

bool is_res(const std::string& r) {
    for (const char* name : RES)
        if (r == name) return true;
    return false;
}

const char* res_icon(const std::string& stock) {
    for (const auto& row : RES_ICON)
        if (stock == row.name) return row.icon;
    return "";
}

const char* build_acc(const std::string& shown) {
    for (const auto& row : BUILDINGS)
        if (shown == row.title) return row.acc;
    return "";
}

const char* build_gets(const std::string& b) {
    const BuildingRow* row = building_row(b);
    return row ? row->gets : "";
}

double build_weight(const std::string& b) {
    const BuildingRow* row = building_row(b);
    return row ? row->pick_weight : 1.0;
}

namespace {

int level_of(const std::map<std::string, int>& lvl, const char* b) {
    auto it = lvl.find(b);
    return it == lvl.end() ? 0 : it->second;
}

// The producing buildings' level curve: l × PROD_G^l, 0 at level 0.
double prod_l(int l) { return l <= 0 ? 0.0 : l * std::pow(PROD_G, l); }

const MakeRow* make_of(const std::string& r) {
    for (const auto& row : MAKES)
        if (r == row.res) return &row;
    return nullptr;
}

const MakeRow* make_by_building(const std::string& b) {
    for (const auto& row : MAKES)
        if (b == row.building) return &row;
    return nullptr;
}

}  // namespace

// ---- stocks -------------------------------------------------------------------

double Game::have(const std::string& r) const {
    if (r == "Брёвна") return logs;
    if (r == "Копейки") return kop;
    if (r == "Смекалка") return smek;
    auto it = res.find(r);
    return it == res.end() ? 0.0 : it->second;
}

void Game::spend(const std::string& r, double x) {
    if (r == "Брёвна") logs -= x;
    else if (r == "Копейки") kop -= x;
    else if (r == "Смекалка") smek -= x;
    // Only real resources: a mistyped name must not grow a new key that the
    // save would then carry around forever.
    else if (is_res(r)) res[r] -= x;
}

// ---- production ---------------------------------------------------------------

double Game::prod_mult() const {
    return tm("prod") * (1.0 + TEREM_K * level_of(lvl, "Терем")) *
           (1.0 + IZBA_K * level_of(lvl, "Изба"));
}

double Game::kop_rate() const {
    const int l = level_of(lvl, "Торг");
    if (l <= 0) return 0.0;
    return TORG_RATE * prod_l(l) * prod_mult() * (1.0 + YARMARKA_K * level_of(lvl, "Ярмарка")) *
           tm("kop");
}

double Game::smek_rate() const {
    const int l = level_of(lvl, "Мастерская");
    if (l <= 0) return 0.0;
    return MASTER_RATE * prod_l(l) * prod_mult() * tm("smek");
}

double Game::res_rate(const std::string& r) const {
    const MakeRow* m = make_of(r);
    if (!m) return 0.0;
    const int l = level_of(lvl, m->building);
    if (l <= 0) return 0.0;
    double rate = m->base * prod_l(l) * prod_mult() * tm(m->kind);
    if (r == "Зерно") rate *= 1.0 + MILL_K * level_of(lvl, "Мельница");
    return rate;
}

double Game::offline_cap() const {
    return OFFLINE_CAP_S + AMBAR_S * level_of(lvl, "Амбар") + dik_effect("skatert", 0.0);
}

std::string Game::eff_value(const std::string& b, int l) const {
    const BuildingRow* row = building_row(b);
    if (!row) return "";
    if (const MakeRow* m = make_by_building(b)) {
        double rate = m->base * prod_l(l) * prod_mult() * tm(m->kind);
        if (std::strcmp(m->res, "Зерно") == 0) rate *= 1.0 + MILL_K * level_of(lvl, "Мельница");
        return small(rate) + "/с";
    }
    // These two leave out the skills' own kop/smek factor: the screen shows
    // what the building itself gives.
    if (b == "Торг")
        return small(TORG_RATE * prod_l(l) * prod_mult() *
                     (1.0 + YARMARKA_K * level_of(lvl, "Ярмарка"))) + "/с";
    if (b == "Мастерская") return small(MASTER_RATE * prod_l(l) * prod_mult()) + "/с";
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // a literal placed before a string.
    std::string out = "+";
    if (b == "Амбар") return out.append(std::to_string(l)).append(" ч");
    return out.append(std::to_string(static_cast<long long>(std::round(100.0 * row->eff_k * l)))).append("%");
}

// ---- buildings and stages -------------------------------------------------------

int Game::dev() const {
    int d = 0;
    for (const char* b : BUILD_ORDER) d += level_of(lvl, b);
    return d;
}

int Game::stage_i() const {
    const int d = dev();
    int i = 0;
    for (int s = 0; s < STAGES_N; ++s)
        if (STAGES[s].dev <= d) i = s;
    return i;
}

std::string Game::stage() const { return STAGES[stage_i()].name; }

std::optional<std::pair<int, std::string>> Game::next_stage() const {
    const int i = stage_i() + 1;
    if (i >= STAGES_N) return std::nullopt;
    return std::make_pair(STAGES[i].dev, std::string(STAGES[i].name));
}

int Game::build_cap() const { return CAP0 + CAP_STEP * stage_i(); }

bool Game::unlocked(const std::string& b) const {
    const BuildingRow* row = building_row(b);
    return row && stage_i() >= row->stage;
}

int Game::slots() const {
    int n_slot = 0;
    for (int i : owned)
        if (tech_node(i).kind == "slot") ++n_slot;
    return 1 + n_slot;
}

std::map<std::string, double> Game::build_cost(const std::string& b) const {
    std::map<std::string, double> cost;
    const BuildingRow* row = building_row(b);
    if (!row) return cost;
    const int l = level_of(lvl, row->name);
    for (const auto& e : row->recipe) {
        if (!e.stock) break;
        if (l >= e.from) cost[e.stock] = e.base * std::pow(row->growth, l - e.from);
    }
    return cost;
}

double Game::build_logs(const std::string& b) const {
    auto cost = build_cost(b);
    auto it = cost.find("Брёвна");
    return it == cost.end() ? 0.0 : it->second;
}

double Game::build_time(const std::string& b) const {
    const BuildingRow* row = building_row(b);
    if (!row) return 0.0;
    const double d = dev();
    double t = BUILD_DEV_S[BUILD_DEV_S_N - 1].secs;
    for (int i = 1; i < BUILD_DEV_S_N; ++i) {
        if (d <= BUILD_DEV_S[i].dev) {
            const auto& a = BUILD_DEV_S[i - 1];
            const auto& c = BUILD_DEV_S[i];
            t = a.secs * std::pow(c.secs / a.secs, (d - a.dev) / double(c.dev - a.dev));
            break;
        }
    }
    double dur = std::min(BUILD_CAP_S, t * row->time_weight / TIME_WEIGHT_1) * tm("build");
    dur *= dik_effect("kolco", 1.0);
    return dur;
}

std::optional<BuildJob> Game::building_now(const std::string& b) const {
    for (const auto& job : builds)
        if (job.b == b) return job;
    return std::nullopt;
}

std::string Game::lacks(const std::string& b) const {
    const BuildingRow* row = building_row(b);
    if (!row) return "";
    const int l = level_of(lvl, row->name);
    for (const auto& e : row->recipe) {
        if (!e.stock) break;
        if (l < e.from) continue;
        if (have(e.stock) < e.base * std::pow(row->growth, l - e.from)) return e.stock;
    }
    return "";
}

std::string Game::why_not_build(const std::string& b) const {
    const BuildingRow* row = building_row(b);
    // Not one of the game's buildings: nothing can be started under that name.
    if (!row) return "нет такой постройки";
    if (stage_i() < row->stage) return std::string("откроется: ") + STAGES[row->stage].name;
    if (building_now(b)) return "строится";
    if (level_of(lvl, row->name) >= build_cap()) return "потолок ступени";
    if (static_cast<int>(builds.size()) >= slots()) return "плотники заняты";
    const std::string short_of = lacks(b);
    if (!short_of.empty()) return "мало: " + short_of;
    return "";
}

bool Game::start_build(const std::string& b) {
    if (!why_not_build(b).empty()) return false;
    for (const auto& [stock, amount] : build_cost(b)) spend(stock, amount);
    builds.push_back(BuildJob{b, now + build_time(b)});
    stat("builds");
    return true;
}

void Game::_finish_builds() {
    // Split first, announce after: a listener of `built` may start the next
    // job, and that must not disturb the walk over the list.
    // Runs every step: nothing is copied unless a job is due.
    if (std::none_of(builds.begin(), builds.end(), [&](const BuildJob& j) { return j.at <= now; }))
        return;
    std::vector<BuildJob> done, still;
    for (auto& job : builds) (job.at <= now ? done : still).push_back(job);
    builds = std::move(still);
    for (const auto& job : done) {
        lvl[job.b] += 1;
        placed.push_back(job.b);
        built.emit(job.b);
    }
}

std::string Game::title(const std::string& b) {
    const BuildingRow* row = building_row(b);
    return row ? row->title : b;
}

std::string Game::build_pick() const {
    std::string best;
    double best_v = 0.0;
    for (const char* b : BUILD_ORDER) {
        if (!why_not_build(b).empty()) continue;
        const double v = std::max(build_logs(b), 1.0) * build_weight(b);
        if (best.empty() || v < best_v) {
            best = b;
            best_v = v;
        }
    }
    return best;
}

}  // namespace koren
