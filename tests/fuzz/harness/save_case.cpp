// save_case.cpp — one save text through load → play → save → load, the
// checks after each, the seed saves and the mutator.
//
// Every check is on the model as a player's game would meet it: the bot's
// invariants (tools/sim/bot.cpp), every stored real finite, a save that is
// written, a second load that gives the same game, and an import of the
// text that is taken or refused as the file is. The second game may
// differ from the first only where the rules say a load changes something:
// the haulers' loads reach Kiev, a count of 0 leaves the bag, and an object
// within a millionth of whole comes back whole.
#include "save_case.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bot.h"
#include "core/caps.h"
#include "core/rng.h"

namespace koren::fuzz {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_all(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// ---- the checks ----------------------------------------------------------------------

void check(const Game& g, const char* when) {
    try {
        sim::check_invariants(g, 0);
    } catch (const sim::InvariantBroken& e) {
        throw CaseBroken(std::string(when) + ": " + e.what());
    }
    if (const std::string bad = first_non_finite(g); !bad.empty())
        throw CaseBroken(std::string(when) + ": " + bad + " is not finite");
}

// What the screens read of a game at once: every text and price they show.
void read_like_the_screens(Game& g) {
    for (const double x : {g.logs, g.kop, g.smek, g.glory, g.life}) (void)Game::fmt(x);
    for (const auto& [r, x] : g.res) (void)Game::small(x);
    for (const char* b : {"Изба", "Торг", "Амбар", "Кремль", "Храм", "Ярмарка"}) {
        (void)g.why_not_build(b);
        (void)g.build_cost(b);
        (void)Game::clock(g.build_time(b));
        (void)g.eff_value(b, g.lvl[b] + 1);
    }
    (void)g.tech_text(g.tech_next());
    (void)g.tech_cost();
    for (int i = 0; i < HELPERS_N; ++i) {
        (void)Game::fmt(g.hire_cost(i, 1));
        (void)g.max_hire(i);
        (void)g.helper_logs(i);
    }
    (void)g.glory_progress();
    (void)g.why_not_winter();
    (void)g.quest_progress();
    if (auto q = g.quest_now()) (void)g.q_text(*q, g.quest_base);
    (void)g.chron_hint();
    (void)g.chron_cands();
    for (int i = 0; i < static_cast<int>(g.dailies.size()); ++i) (void)g.daily_title(i);
    (void)g.shop_price("kvas");
    (void)g.shop_price("uskor_60");
    (void)g.speed_now_price(0);
    (void)g.offline_cap();
    (void)g.dusk(g.plot);
}

// A little of every kind of play: the day's login, taps and held swings,
// hiring, skills, building, speed-ups, rewards, winter, a short absence.
void play(Game& g) {
    g.daily_login();
    g.daily_roll();
    g.hold = true;
    g.swing_target = g.pick(g.ilya_pos);
    for (int i = 0; i < 3; ++i) {
        g.tap(true);
        g.frame(1.0);
        check(g, "a frame of play");
    }
    for (int i = 0; i < HELPERS_N; ++i) {
        g.hire(i, 1);
        g.hire(i, g.max_hire(i));
    }
    g.auto_hire();
    g.buy_tech();
    if (const std::string b = g.build_pick(); !b.empty()) g.start_build(b);
    if (!g.builds.empty()) {
        g.use_item("uskor_15", 0);
        g.buy_speed(0, "now");
    }
    g.buy_item("kvas");
    g.use_item("kvas");
    g.use_item("sunduk");
    g.quest_claim();
    for (int i = 0; i < static_cast<int>(g.dailies.size()); ++i) g.daily_claim(i);
    g.daily_bonus_claim();
    if (!g.piles.empty()) g.pick_pile(0);
    g.throw_logs(P{0.5, RIVER_Y});
    g.bird_gift();
    g.groza_strike(g.groza_target());
    if (g.why_not_winter().empty()) g.winter(1.0);
    g.offline_more(g.offline(90.0));
    read_like_the_screens(g);
    check(g, "after play");
}

// Numbers equal within `rel` of the larger; everything else exactly.
bool same(const json& a, const json& b, double rel, std::string& where, const std::string& at) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        if (x == y || std::fabs(x - y) <= rel * std::max({std::fabs(x), std::fabs(y), 1.0})) return true;
        where = at;
        return false;
    }
    if (a.type() != b.type()) {
        where = at;
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            where = at + " (keys)";
            return false;
        }
        for (const auto& [k, v] : a.items()) {
            if (!b.contains(k)) {
                where = at + "." + k;
                return false;
            }
            // A remaining hit point within a millionth of whole loads whole.
            const double r = k == "left" ? 2e-6 : rel;
            if (!same(v, b[k], r, where, at + "." + k)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            where = at + " (length)";
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i], rel, where, at + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    if (a == b) return true;
    where = at;
    return false;
}

// A game on the case's clock, started as the game starts.
std::unique_ptr<Game> start_game(const Scratch& s, double clock) {
    auto g = std::make_unique<Game>();
    g->user_dir = s.dir();
    g->unix_clock = [clock] { return clock; };
    g->tz_minutes = [] { return 180; };
    g->start({});
    return g;
}

}  // namespace

// ---- the folder ------------------------------------------------------------------------

namespace {

// A long run stopped from outside (a session's end, a kill) cannot remove
// its folder: the next run removes those whose process is gone.
void sweep_stopped_runs(const fs::path& base) {
    const std::string prefix = "koren_fuzz_";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
    }
}

}  // namespace

Scratch::Scratch() {
    static std::atomic<int> count{0};
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    if (count == 0) sweep_stopped_runs(base);
    dir_ = (base / ("koren_fuzz_" + std::to_string(::getpid()) + "_" + std::to_string(count++))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

Scratch::~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Scratch::clear() const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) fs::remove_all(e.path(), ec);
}

// ---- one case ----------------------------------------------------------------------------

std::string first_non_finite(const Game& g) {
    auto bad = [](double x) { return !std::isfinite(x); };
    const std::pair<const char*, double> plain[] = {
        {"now", g.now}, {"paused_unix", g.paused_unix}, {"logs_got", g.logs_got}, {"_save_acc", g._save_acc},
        {"_hold_acc", g._hold_acc}, {"_hire_acc", g._hire_acc}, {"_chron_acc", g._chron_acc},
        {"cut", g.cut}, {"plot_logs", g.plot_logs}, {"scare_until", g.scare_until},
        {"ilya_pos.x", g.ilya_pos.x}, {"ilya_pos.y", g.ilya_pos.y}, {"raz", g.raz},
        {"raz_until", g.raz_until}, {"_raz_idle", g._raz_idle}, {"gold_until", g.gold_until},
        {"hero_xp", g.hero_xp}, {"carry", g.carry}, {"logs", g.logs}, {"life", g.life},
        {"glory", g.glory}, {"glory_m0", g.glory_m0}, {"year_start", g.year_start}, {"kop", g.kop},
        {"smek", g.smek}, {"kvas_until", g.kvas_until}, {"quest_base", g.quest_base},
        {"chron.t0", g.chron.t0},
    };
    for (const auto& [name, x] : plain)
        if (bad(x)) return name;
    for (const auto& [r, x] : g.res)
        if (bad(x)) return "res[" + r + "]";
    for (const auto& [k, x] : g.stats)
        if (bad(x)) return "stats[" + k + "]";
    for (const auto& [k, x] : g.shop_today)
        if (bad(x)) return "shop_today[" + k + "]";
    for (const auto& b : g.builds)
        if (bad(b.at)) return "builds[" + b.b + "].at";
    for (const auto& t : g.dailies)
        if (bad(t.need) || bad(t.base)) return "dailies[" + t.id + "]";
    for (const auto& b : g.beauty_new)
        if (bad(b.x) || bad(b.y)) return "beauty_new[" + b.id + "]";
    for (size_t i = 0; i < g.objs.size(); ++i) {
        const Obj& o = g.objs[i];
        if (bad(o.hp) || bad(o.left) || bad(o.r) || bad(o.p.x) || bad(o.p.y) ||
            (o.wood && bad(*o.wood)) || (o.wood_k && bad(*o.wood_k)))
            return "objs[" + std::to_string(i) + "]";
    }
    for (size_t i = 0; i < g.piles.size(); ++i)
        if (bad(g.piles[i].amount) || bad(g.piles[i].p.x) || bad(g.piles[i].p.y))
            return "piles[" + std::to_string(i) + "]";
    for (size_t i = 0; i < g.haulers.size(); ++i)
        if (bad(g.haulers[i].load) || bad(g.haulers[i].p.x) || bad(g.haulers[i].p.y))
            return "haulers[" + std::to_string(i) + "]";
    for (size_t i = 0; i < g.crew.size(); ++i)
        if (g.crew[i].going && bad(*g.crew[i].going)) return "crew[" + std::to_string(i) + "].going";
    for (size_t i = 0; i < g.gifts.size(); ++i)
        if (bad(g.gifts[i].p.x) || bad(g.gifts[i].p.y)) return "gifts[" + std::to_string(i) + "]";
    for (size_t i = 0; i < g.trees.size(); ++i)
        if (bad(g.trees[i].hp)) return "trees[" + std::to_string(i) + "].hp";
    if (const auto& r = g.last_offline) {
        if (bad(r->secs) || bad(r->logs) || bad(r->kop) || bad(r->smek)) return "last_offline";
        for (const auto& [k, x] : r->res)
            if (bad(x)) return "last_offline.res[" + k + "]";
    }
    return "";
}

CaseResult run_case(const std::string& text, double clock, const Scratch& scratch) {
    CaseResult result;
    try {
        scratch.clear();
        const fs::path file = fs::path(scratch.dir()) / "koren.json";
        write_all(file, text);

        auto a = start_game(scratch, clock);
        result.loaded = a->load_error.empty();
        result.why = a->load_error;
        // An import of the same text is taken or refused just as the file
        // is, and for the same reason.
        const std::string import_why = Game::save_check(text);
        if (import_why.empty() != result.loaded ||
            (!result.loaded && result.why.find(import_why) == std::string::npos))
            throw CaseBroken("an import and a load disagree: «" + import_why + "» against «" + result.why + "»");
        check(*a, "after the load");
        play(*a);
        a->save_game();
        if (!a->save_error.empty()) throw CaseBroken("the save was not written: " + a->save_error);
        json first = json::parse(read_all(file));

        auto b = start_game(scratch, clock);
        if (!b->load_error.empty()) throw CaseBroken("a game's own save does not load: " + b->load_error);
        check(*b, "after the second load");
        b->save_game();
        if (!b->save_error.empty()) throw CaseBroken("the second save was not written: " + b->save_error);
        const json second = json::parse(read_all(file));

        // What a load changes on purpose.
        double logs = first["logs"].get<double>();
        add_capped(logs, first["hauled"].get<double>());
        first["logs"] = logs;
        first["hauled"] = 0.0;
        json bag = json::object();
        for (const auto& [item, count] : first["bag"].items())
            if (count.get<int>() > 0) bag[item] = count;
        first["bag"] = bag;

        std::string where;
        if (!same(first, second, 1e-9, where, "save"))
            throw CaseBroken("the second load differs at " + where);
    } catch (const CaseBroken&) {
        throw;
    } catch (const std::exception& e) {
        throw CaseBroken(std::string("an exception escaped: ") + e.what());
    } catch (...) {
        throw CaseBroken("an exception escaped");
    }
    return result;
}

// ---- the seeds -----------------------------------------------------------------------------

const std::vector<Seed>& seeds() {
    static const std::vector<Seed> all = [] {
        std::vector<Seed> out;
        for (const char* name : {"fresh", "1h", "5h", "30h"}) {
            Seed s;
            s.name = name;
            s.text = read_all(fs::path(KOREN_FUZZ_CORPUS) / (std::string(name) + ".json"));
            const json j = json::parse(s.text, nullptr, false);
            if (j.is_discarded() || !j.contains("unix"))
                throw std::runtime_error(std::string("the seed save ") + name + " is missing or broken");
            s.unix = j["unix"].get<double>();
            out.push_back(std::move(s));
        }
        return out;
    }();
    return all;
}

// ---- the mutator ---------------------------------------------------------------------------

namespace {

// Numbers a file can hold that sit on, just past or far beyond a bound:
// the caps of the model, the integer widths, the edges of a real.
json interesting(Rng& r) {
    static const json values[] = {
        0, -1, 1, 2, 10, 11, 63, 64, 99, 100, 101, 521, 599, 600, 601, 1000, 1001, 1680, 1681, 2000, 2001,
        100000, 100001, 1000000, 1000001, 10000000, 10000001, 2147483647, 2147483648LL, -2147483649LL,
        4294967296LL, 9007199254740993LL, 9000000000000000000LL, 9000000000000001024LL,
        std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
        std::numeric_limits<uint64_t>::max(), 0.5, -0.5, 1e-300, 5e-324, 86400.5, 1e11, 1.0000001e11,
        3.2e18, 1e100, 1.0000000001e100, 1e300, 1e308, -1e308, std::numeric_limits<double>::max(),
        "text", "", nullptr, true, false, json::array(), json::object(), json::array({1, 2}),
        json::object({{"a", 1}}),
    };
    constexpr auto n = static_cast<int64_t>(sizeof values / sizeof values[0]);
    return values[r.randi_range(0, n - 1)];
}

// Every node of a document, with what holds it.
struct Node {
    json* at;
    json* parent;
    std::string key;   // in an object parent
    size_t index = 0;  // in an array parent
};

void nodes(json& j, json* parent, const std::string& key, size_t index, std::vector<Node>& out) {
    out.push_back({&j, parent, key, index});
    if (j.is_object())
        for (auto& [k, v] : j.items()) nodes(v, &j, k, 0, out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) nodes(j[i], &j, "", i, out);
}

Node any_node(json& doc, Rng& r, bool numbers_only) {
    std::vector<Node> all;
    nodes(doc, nullptr, "", 0, all);
    if (numbers_only) {
        std::vector<Node> nums;
        for (const Node& n : all)
            if (n.at->is_number()) nums.push_back(n);
        if (!nums.empty()) all = std::move(nums);
    }
    return all[static_cast<size_t>(r.randi_range(0, static_cast<int64_t>(all.size()) - 1))];
}

// One structural change of the document.
void change(json& doc, Rng& r, const Seed& seed, double& clock) {
    if (!doc.is_object() || doc.empty()) return;  // an earlier change replaced the whole file
    const std::vector<Seed>& all = seeds();
    switch (r.randi_range(0, 9)) {
    case 0:
    case 1: *any_node(doc, r, true).at = interesting(r); break;
    case 2: {  // a key of the file, set to anything
        auto it = doc.begin();
        std::advance(it, r.randi_range(0, static_cast<int64_t>(doc.size()) - 1));
        *it = interesting(r);
        break;
    }
    case 3: {  // a key missing, or an entry of a list or map gone
        Node n = any_node(doc, r, false);
        if (!n.parent) break;
        if (n.parent->is_object()) n.parent->erase(n.key);
        else n.parent->erase(n.index);
        break;
    }
    case 4: {  // a spliced file: a key from another save, as a backup of another game
        const json other = json::parse(all[static_cast<size_t>(r.randi_range(0, 3))].text);
        auto it = other.begin();
        std::advance(it, r.randi_range(0, static_cast<int64_t>(other.size()) - 1));
        doc[it.key()] = it.value();
        break;
    }
    case 5: {  // a number scaled far up or down, or turned negative
        Node n = any_node(doc, r, true);
        if (!n.at->is_number()) break;
        const double x = n.at->get<double>();
        const double k[] = {-1.0, 10.0, 1e3, 1e9, 1e18, 1e50, 1e200, 1e-9};
        *n.at = x * k[r.randi_range(0, 7)];
        break;
    }
    case 6: {  // a list grown many times over
        Node n = any_node(doc, r, false);
        json* list = n.at->is_array() ? n.at : (n.parent && n.parent->is_array() ? n.parent : nullptr);
        if (!list || list->empty()) break;
        const json copy = *list;
        const int64_t times = r.randi_range(1, 40);
        // Lists grown again and again would make files of gigabytes; one
        // past the size limit is refused unread, as a test shows elsewhere.
        if (list->size() * static_cast<size_t>(times + 1) > 20000) break;
        for (int64_t t = 0; t < times; ++t)
            for (const auto& e : copy) list->push_back(e);
        break;
    }
    case 7: {  // a value of another kind in a record
        Node n = any_node(doc, r, false);
        if (n.parent) *n.at = interesting(r);
        break;
    }
    case 8: {  // saved long ago, or in the future
        const double back[] = {61.0, 3600.0, 5 * 3600.0, 3 * 86400.0, 1e9, -3600.0};
        doc["unix"] = seed.unix - back[r.randi_range(0, 5)];
        break;
    }
    case 9: {  // the machine's clock moved on while the game was closed
        const double later[] = {61.0, 2 * 3600.0, 13 * 3600.0, 10 * 86400.0};
        clock = seed.unix + later[r.randi_range(0, 3)];
        break;
    }
    }
}

// One change of the text itself: what a torn write or a bad disk leaves.
void spoil(std::string& text, Rng& r) {
    if (text.empty()) return;
    const auto at = static_cast<size_t>(r.randi_range(0, static_cast<int64_t>(text.size()) - 1));
    switch (r.randi_range(0, 4)) {
    case 0: text.resize(at); break;
    case 1: text[at] = static_cast<char>(r.randi_range(0, 255)); break;
    case 2: {
        // One draw after the other: within one call's arguments the order
        // of the draws would be the compiler's, and a case's number would
        // name another case in a GCC and a Clang build.
        const auto count = static_cast<size_t>(r.randi_range(1, 8));
        const char c = "0123456789e-.\"{["[r.randi_range(0, 15)];
        text.insert(at, std::string(count, c));
        break;
    }
    case 3: {  // a number too large for a real: JSON reads it as infinity
        const size_t d = text.find_first_of("0123456789", at);
        if (d == std::string::npos) break;
        size_t e = d;
        while (e < text.size() && std::string_view("0123456789.eE+-").find(text[e]) != std::string_view::npos) ++e;
        text.replace(d, e - d, r.randi_range(0, 1) ? "1e400" : "-1e400");
        break;
    }
    case 4: text.insert(at, text.substr(at, static_cast<size_t>(r.randi_range(1, 64)))); break;
    }
}

}  // namespace

std::string mutate(uint64_t id, double& clock) {
    Rng r(id * 0x9E3779B97F4A7C15ull + 0x5a7e);
    const std::vector<Seed>& all = seeds();
    const Seed& seed = all[static_cast<size_t>(r.randi_range(0, static_cast<int64_t>(all.size()) - 1))];
    clock = seed.unix;
    json doc = json::parse(seed.text);
    const int64_t changes = r.randi_range(1, 4);
    for (int64_t i = 0; i < changes; ++i) change(doc, r, seed, clock);
    std::string text = doc.dump();
    if (r.randf() < 0.15) spoil(text, r);
    return text;
}

}  // namespace koren::fuzz
