// game_save.cpp — the save file and offline progress.
//
// The whole game is one JSON object in the user folder. Rules kept here:
// - A file is examined completely before any field changes; one that cannot
//   be used (unparsable, truncated, not an object, a required key missing, a
//   value of the wrong kind) is never overwritten: it is renamed aside as
//   "<name>.json.broken-<unix time>" and `load_error` tells the player why.
// - Writing is atomic: a temporary file in the same folder, flushed and
//   synced, renamed over the old file; the file it replaces stays as
//   "<name>.json.bak", which the loader falls back to when the main file is bad.
// - The backup turns over with every save, so a game the player replaces
//   on purpose (a fresh start, an imported save) is also kept as
//   "<name>.json.prev", which ordinary saves never touch.
// - No NaN or infinity reaches the file: such a real is written as the
//   field's start value.
// - Time away is simulated in steps of at most a minute with every signal
//   silenced, up to the allowance of `offline_cap`.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define KOREN_POSIX 1
#endif

#include "core/game.h"
#include "core/tables/bag.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "core/tables/save.h"

namespace koren {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Items the bag may hold: the keys of the item table; others in a file are dropped.
constexpr std::array<const char*, ITEMS_N> BAG_ITEMS = [] {
    std::array<const char*, ITEMS_N> keys{};
    for (int i = 0; i < ITEMS_N; ++i) keys[i] = ITEMS[i].key;
    return keys;
}();
// The shop purchases that survive a load.
constexpr std::array<const char*, 3> SHOP_KEYS{"speed", "kvas", "sunduk"};

bool in_list(const std::string& s, const auto& list) {
    for (const char* x : list)
        if (s == x) return true;
    return false;
}

// ---- writing ------------------------------------------------------------------

// A real as it may stand in the file: finite, or else the field's start value.
double fin(double x, double start = 0.0) { return std::isfinite(x) ? x : start; }

// Writes `text` to `path`, flushed to the disk before returning true
// (written, not flushed, when `durable` is off).
bool write_synced(const std::string& path, const std::string& text, bool durable = true) {
#ifdef KOREN_POSIX
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    const bool synced = !durable || ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    (void)durable;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    return std::fclose(f) == 0 && ok;
#endif
}

// The folder's entry for a renamed file reaches the disk too.
void sync_dir(const std::string& dir) {
#ifdef KOREN_POSIX
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

// `from` becomes a second name of the same content under `to`, replacing
// `to` in one step. A hard link costs nothing; where links are not allowed
// the content is copied into a synced temporary first.
bool keep_copy(const std::string& from, const std::string& to, bool durable) {
    std::error_code ec;
    const std::string tmp = to + ".tmp";
    fs::remove(tmp, ec);
    fs::create_hard_link(from, tmp, ec);
    if (ec) {
        std::ifstream in(from, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        if (!in.good() && !in.eof()) return false;
        if (!write_synced(tmp, ss.str(), durable)) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, to, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// ---- reading ------------------------------------------------------------------

enum class Kind {
    Clock,      // a number, never null
    Num,        // a number; null reads as the start value
    Flag,
    Text,
    NumMap,     // object of numbers
    NumList,    // array of numbers
    TextList,   // array of texts
    Said,       // object of arrays of texts
    Builds,     // array of {"b": text, "at": number}
    Piles,      // array of [x, y, amount, n]
    DailyGift,  // {"n", "streak", "gifts", "dik"} or null
    Dailies,    // array of {"id", "stat", "need", "base", "done", "got"}
    BeautyNew,  // array of {"id", "x", "y", "plot", "away"}
    AnyMap,     // object; its known keys are checked where they are read
};

struct KeyRule {
    const char* key;
    Kind kind;
    bool required;
};

// Every key of the file, its kind and whether a file without it is unusable.
constexpr KeyRule SAVE_KEYS[] = {
    // key               kind              required
    {"v",                Kind::Num,        false},
    {"unix",             Kind::Clock,      true},
    {"now",              Kind::Clock,      true},
    {"logs",             Kind::Num,        true},
    {"life",             Kind::Num,        true},
    {"smek",             Kind::Num,        true},
    {"lvl",              Kind::AnyMap,     true},
    {"res",              Kind::AnyMap,     false},
    {"placed",           Kind::TextList,   false},
    {"builds",           Kind::Builds,     true},
    {"tech",             Kind::Num,        true},
    {"owned",            Kind::NumList,    false},
    {"glory",            Kind::Num,        true},
    {"glory_base",       Kind::Num,        true},
    {"winter_open",      Kind::Flag,       true},
    {"best_tree",        Kind::Num,        true},
    {"years",            Kind::Num,        true},
    {"felled_total",     Kind::Num,        true},
    {"n",                Kind::Num,        true},
    {"cut",              Kind::Num,        true},
    {"kop",              Kind::Num,        true},
    {"k",                Kind::NumList,    true},
    {"year_start",       Kind::Num,        true},
    {"year_felled",      Kind::Num,        true},
    {"plot",             Kind::Num,        false},
    {"left",             Kind::NumList,    false},
    {"plot_logs",        Kind::Num,        false},
    {"piles",            Kind::Piles,      false},
    {"carry",            Kind::Num,        false},
    {"carry_n",          Kind::Num,        false},
    {"hauled",           Kind::Num,        false},
    {"bag",              Kind::AnyMap,     false},
    {"shop_day",         Kind::Num,        false},
    {"shop_today",       Kind::AnyMap,     false},
    {"kvas_until",       Kind::Num,        false},
    {"ads_day",          Kind::Text,       false},
    {"ads_today",        Kind::NumMap,     false},
    {"dikoviny",         Kind::TextList,   false},
    {"login_day",        Kind::Text,       false},
    {"login_n",          Kind::Num,        false},
    {"login_streak",     Kind::Num,        false},
    {"daily_gift",       Kind::DailyGift,  false},
    {"arc",              Kind::Num,        false},
    {"quest",            Kind::Num,        false},
    {"quest_base",       Kind::Num,        false},
    {"quest_got",        Kind::Flag,       false},
    {"stats",            Kind::NumMap,     false},
    {"daily_day",        Kind::Text,       false},
    {"dailies",          Kind::Dailies,    false},
    {"daily_swap",       Kind::Flag,       false},
    {"daily_bonus",      Kind::Flag,       false},
    {"comic_queue",      Kind::TextList,   false},
    {"hero",             Kind::Num,        false},
    {"hero_xp",          Kind::Num,        false},
    {"intro",            Kind::Flag,       false},
    {"bright",           Kind::Flag,       false},
    {"said",             Kind::Said,       false},
    {"beauties",         Kind::TextList,   false},
    {"beauty_new",       Kind::BeautyNew,  false},
};

bool num_ok(const json& v) { return v.is_number() || v.is_null(); }

// Optional sub-keys of a record: absent is fine, present must be of the kind.
bool sub_ok(const json& o, const char* key, bool (*ok)(const json&)) {
    auto it = o.find(key);
    return it == o.end() || ok(*it);
}
bool text_ok(const json& v) { return v.is_string(); }
bool flag_ok(const json& v) { return v.is_boolean(); }
bool num_map_ok(const json& v) {
    if (!v.is_object()) return false;
    for (const auto& [k, x] : v.items())
        if (!num_ok(x)) return false;
    return true;
}

bool kind_ok(const json& v, Kind kind) {
    switch (kind) {
    case Kind::Clock: return v.is_number();
    case Kind::Num: return num_ok(v);
    case Kind::Flag: return v.is_boolean();
    case Kind::Text: return v.is_string();
    case Kind::AnyMap: return v.is_object();
    case Kind::NumMap: return num_map_ok(v);
    case Kind::NumList:
        if (!v.is_array()) return false;
        for (const auto& x : v)
            if (!num_ok(x)) return false;
        return true;
    case Kind::TextList:
        if (!v.is_array()) return false;
        for (const auto& x : v)
            if (!x.is_string()) return false;
        return true;
    case Kind::Said:
        if (!v.is_object()) return false;
        for (const auto& [k, x] : v.items())
            if (!kind_ok(x, Kind::TextList)) return false;
        return true;
    case Kind::Builds:
        if (!v.is_array()) return false;
        for (const auto& x : v)
            if (!x.is_object() || !x.contains("b") || !x["b"].is_string() || !x.contains("at") ||
                !x["at"].is_number())
                return false;
        return true;
    case Kind::Piles:
        if (!v.is_array()) return false;
        for (const auto& x : v) {
            if (!x.is_array() || x.size() < 4) return false;
            for (int i = 0; i < 4; ++i)
                if (!num_ok(x[i])) return false;
        }
        return true;
    case Kind::DailyGift:
        if (v.is_null()) return true;
        return v.is_object() && sub_ok(v, "n", num_ok) && sub_ok(v, "streak", num_ok) &&
               sub_ok(v, "gifts", num_map_ok) && sub_ok(v, "dik", text_ok);
    case Kind::Dailies:
        if (!v.is_array()) return false;
        for (const auto& x : v)
            if (!x.is_object() || !sub_ok(x, "id", text_ok) || !sub_ok(x, "stat", text_ok) ||
                !sub_ok(x, "need", num_ok) || !sub_ok(x, "base", num_ok) ||
                !sub_ok(x, "done", flag_ok) || !sub_ok(x, "got", flag_ok))
                return false;
        return true;
    case Kind::BeautyNew:
        if (!v.is_array()) return false;
        for (const auto& x : v)
            if (!x.is_object() || !sub_ok(x, "id", text_ok) || !sub_ok(x, "x", num_ok) ||
                !sub_ok(x, "y", num_ok) || !sub_ok(x, "plot", num_ok) || !sub_ok(x, "away", flag_ok))
                return false;
        return true;
    }
    return false;
}

// The values inside maps whose keys the loader reads must be numbers.
bool known_values_ok(const json& m, const auto& keys) {
    for (const char* key : keys) {
        auto it = m.find(key);
        if (it != m.end() && !num_ok(*it)) return false;
    }
    return true;
}

// Checks the text of a save. On failure `why` is a Russian phrase naming
// what is wrong, to be put into a sentence for the player.
bool check_save(const std::string& text, json& out, std::string& why) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "файл повреждён или оборван";
        return false;
    }
    if (!j.is_object()) {
        why = "в файле нет записи игры";
        return false;
    }
    for (const auto& rule : SAVE_KEYS) {
        auto it = j.find(rule.key);
        if (it == j.end()) {
            if (rule.required) {
                why = std::string("в файле нет записи «") + rule.key + "»";
                return false;
            }
            continue;
        }
        if (!kind_ok(*it, rule.kind)) {
            why = std::string("запись «") + rule.key + "» испорчена";
            return false;
        }
    }
    // With a chapter, the quest in it must be there too.
    if (j.contains("arc") && !j.contains("quest")) {
        why = "в файле нет записи «quest»";
        return false;
    }
    const bool maps_ok = known_values_ok(j["lvl"], BUILD_ORDER) &&
                         (!j.contains("res") || known_values_ok(j["res"], RES)) &&
                         (!j.contains("bag") || known_values_ok(j["bag"], BAG_ITEMS)) &&
                         (!j.contains("shop_today") || known_values_ok(j["shop_today"], SHOP_KEYS));
    if (!maps_ok) {
        why = "запись построек или запасов испорчена";
        return false;
    }
    out = std::move(j);
    return true;
}

// Reads and checks a save file, as check_save does.
bool read_save(const std::string& path, json& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "файл не открывается";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return check_save(ss.str(), out, why);
}

// Value readers for a checked file: null or absent gives the fallback.
double real_of(const json& j, const char* key, double def = 0.0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : def;
}
double real_v(const json& v, double def = 0.0) { return v.is_number() ? v.get<double>() : def; }

// Integers are truncated and held inside [lo, hi].
int64_t int_v(const json& v, int64_t def, int64_t lo, int64_t hi) {
    int64_t x = def;
    if (v.is_number_integer()) {
        x = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(
                                         v.get<uint64_t>(), std::numeric_limits<int64_t>::max()))
                                   : v.get<int64_t>();
    } else if (v.is_number()) {
        const double d = std::trunc(v.get<double>());
        if (d <= static_cast<double>(lo)) x = lo;
        else if (d >= static_cast<double>(hi)) x = hi;
        else x = static_cast<int64_t>(d);
    }
    return std::clamp(x, lo, hi);
}
int64_t int_of(const json& j, const char* key, int64_t def, int64_t lo, int64_t hi) {
    auto it = j.find(key);
    return it == j.end() ? std::clamp(def, lo, hi) : int_v(*it, def, lo, hi);
}
constexpr int64_t I32 = std::numeric_limits<int32_t>::max();
constexpr int64_t I64 = std::numeric_limits<int64_t>::max();

bool flag_of(const json& j, const char* key, bool def = false) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string text_of(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A name beside `path` that no file holds yet.
std::string free_name(const std::string& base) {
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int i = 2;; ++i) {
        std::string name = base + "-" + std::to_string(i);
        if (!fs::exists(name, ec)) return name;
    }
}

}  // namespace

// ---- the file -----------------------------------------------------------------

std::string Game::save_path() const {
    // A name is one file in user_dir: separators, drive colons and control
    // characters are replaced, so no name can reach another folder.
    std::string name;
    for (unsigned char c : save_name)
        name += (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
    if (name.empty()) name = "koren";
    return user_dir + "/" + name + ".json";
}

void Game::save_game() {
    json j;
    j["v"] = SAVE_V;
    j["unix"] = fin(unix_now());
    j["now"] = fin(now);
    j["logs"] = fin(logs);
    j["life"] = fin(life);
    j["smek"] = fin(smek);
    json jl = json::object();
    for (const char* b : BUILD_ORDER) {
        auto it = lvl.find(b);
        jl[b] = it == lvl.end() ? 0 : it->second;
    }
    j["lvl"] = jl;
    json jr = json::object();
    for (const char* r : RES) jr[r] = fin(have(r));
    j["res"] = jr;
    j["placed"] = placed;
    json jb = json::array();
    // A job whose end is not a number finishes at once rather than never.
    for (const auto& job : builds) jb.push_back({{"b", job.b}, {"at", fin(job.at, fin(now))}});
    j["builds"] = jb;
    j["tech"] = tech;
    j["owned"] = json(std::vector<int>(owned.begin(), owned.end()));
    j["glory"] = fin(glory);
    j["glory_base"] = glory_base;
    j["winter_open"] = winter_open;
    j["best_tree"] = best_tree;
    j["years"] = years;
    j["felled_total"] = felled_total;
    j["n"] = n;
    j["cut"] = fin(cut);
    j["kop"] = fin(kop);
    j["k"] = json(std::vector<int>(k.begin(), k.end()));
    j["year_start"] = fin(year_start);
    j["year_felled"] = year_felled;
    j["plot"] = plot;
    json left = json::array();
    // A broken hit point count restores the object whole.
    for (const auto& o : objs) left.push_back(fin(o.left, fin(o.hp)));
    j["left"] = left;
    j["plot_logs"] = fin(plot_logs);
    json jp = json::array();
    for (const auto& p : piles)
        jp.push_back({fin(p.p.x, 0.5), fin(p.p.y, RIVER_Y), fin(p.amount), p.n});
    j["piles"] = jp;
    j["carry"] = fin(carry);
    j["carry_n"] = carry_n;
    double hauled = 0.0;
    for (const auto& h : haulers) hauled += fin(h.load);
    j["hauled"] = fin(hauled);
    json jbag = json::object();
    for (const auto& [item, count] : bag) jbag[item] = count;
    j["bag"] = jbag;
    j["shop_day"] = shop_day;
    json jshop = json::object();
    for (const auto& [key, x] : shop_today) jshop[key] = fin(x);
    j["shop_today"] = jshop;
    j["kvas_until"] = fin(kvas_until);
    j["ads_day"] = ads_day;
    json jads = json::object();
    for (const auto& [kind, count] : ads_today) jads[kind] = count;
    j["ads_today"] = jads;
    j["dikoviny"] = json(std::vector<std::string>(dikoviny.begin(), dikoviny.end()));
    j["login_day"] = login_day;
    j["login_n"] = login_n;
    j["login_streak"] = login_streak;
    if (daily_gift) {
        json gifts = json::object();
        for (const auto& [item, count] : daily_gift->gifts) gifts[item] = count;
        j["daily_gift"] = {{"n", daily_gift->n},
                           {"streak", daily_gift->streak},
                           {"gifts", gifts},
                           {"dik", daily_gift->dik}};
    }
    j["arc"] = arc;
    j["quest"] = quest;
    j["quest_base"] = fin(quest_base);
    j["quest_got"] = quest_got;
    json jst = json::object();
    for (const auto& [key, x] : stats) jst[key] = fin(x);
    j["stats"] = jst;
    j["daily_day"] = daily_day;
    json jd = json::array();
    for (const auto& t : dailies)
        jd.push_back({{"id", t.id},
                      {"stat", t.stat},
                      {"need", fin(t.need)},
                      {"base", fin(t.base)},
                      {"done", t.done},
                      {"got", t.got}});
    j["dailies"] = jd;
    j["daily_swap"] = daily_swap;
    j["daily_bonus"] = daily_bonus;
    j["comic_queue"] = comic_queue;
    j["hero"] = hero;
    j["hero_xp"] = fin(hero_xp);
    j["intro"] = intro_seen;
    j["bright"] = bright;
    json jsaid = json::object();
    for (const auto& [group, lines] : said) jsaid[group] = lines;
    j["said"] = jsaid;
    j["beauties"] = json(std::vector<std::string>(beauties.begin(), beauties.end()));
    json jbn = json::array();
    for (const auto& b : beauty_new) {
        json e = {{"id", b.id}, {"x", fin(b.x)}, {"y", fin(b.y)}, {"plot", b.plot}};
        if (b.away) e["away"] = true;
        jbn.push_back(e);
    }
    j["beauty_new"] = jbn;

    const std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string path = save_path();
    std::error_code ec;

    // A file here that this run has not vouched for is examined once: a good
    // one becomes the backup below, a bad one is kept aside, never replaced.
    if (_save_good != path && fs::exists(path, ec)) {
        json old;
        std::string why;
        if (!read_save(path, old, why))
            fs::rename(path, free_name(path + ".broken-" +
                                       std::to_string(static_cast<int64_t>(fin(unix_now())))),
                       ec);
    }

    const std::string tmp = path + ".tmp";
    if (!write_synced(tmp, text, save_durable)) {
        fs::remove(tmp, ec);
        return;
    }
    if (fs::exists(path, ec)) keep_copy(path, path + ".bak", save_durable);
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return;
    }
    if (save_durable) sync_dir(user_dir);
    _save_good = path;
}

bool Game::load_game() {
    load_error.clear();
    const std::string path = save_path();
    const std::string bak = path + ".bak";
    std::error_code ec;
    const bool has_main = fs::exists(path, ec);
    const bool has_bak = fs::exists(bak, ec);
    if (!has_main && !has_bak) return false;

    json j;
    std::string why;
    bool usable = has_main && read_save(path, j, why);
    if (usable) {
        _save_good = path;
    } else {
        std::string kept;
        if (has_main) {
            // Kept under a new name before anything can be saved over it.
            kept = free_name(path + ".broken-" +
                             std::to_string(static_cast<int64_t>(fin(unix_now()))));
            fs::rename(path, kept, ec);
            if (ec) kept.clear();
        }
        const std::string kept_text =
            kept.empty() ? std::string()
                         : " Он сохранён под именем «" + fs::path(kept).filename().string() + "».";
        std::string why_bak;
        usable = has_bak && read_save(bak, j, why_bak);
        if (usable)
            load_error = has_main ? "Сохранение не загрузилось: " + why + "." + kept_text +
                                        " Игра продолжена из запасной копии."
                                  : "Файл сохранения не найден. Игра продолжена из запасной копии.";
        else
            load_error = "Сохранение не загрузилось: " + (has_main ? why : why_bak) + "." +
                         kept_text + " Начата новая игра.";
        if (!usable) return false;
    }

    const double f = real_of(j, "v", 1.0) < 2.0 ? OLD_LOG_K : 1.0;

    // The clock, stocks, Kiev, skills, glory and the year, in that order.
    now = real_of(j, "now");
    logs = real_of(j, "logs") * f;
    life = real_of(j, "life") * f;
    smek = real_of(j, "smek");

    const json& jl = j["lvl"];
    lvl.clear();
    for (const char* b : BUILD_ORDER) {
        auto it = jl.find(b);
        lvl[b] = it == jl.end() ? 0 : static_cast<int>(int_v(*it, 0, 0, MAX_LEVEL));
    }
    lvl["Изба"] = std::max(lvl["Изба"], START_IZBA);

    res.clear();
    for (const char* r : RES) res[r] = 0.0;
    if (auto it = j.find("res"); it != j.end())
        for (const char* r : RES)
            if (auto e = it->find(r); e != it->end()) res[r] = real_v(*e);

    placed.clear();
    if (auto it = j.find("placed"); it != j.end())
        for (const auto& name : *it)
            if (is_building(name.get<std::string>())) placed.push_back(name.get<std::string>());
    if (static_cast<int>(placed.size()) != dev()) {
        placed.clear();
        for (int level = 1; level <= MAX_LEVEL; ++level)
            for (const char* b : BUILD_ORDER)
                if (lvl[b] >= level) placed.push_back(b);
    }

    builds.clear();
    for (const auto& job : j["builds"]) {
        std::string b = job["b"].get<std::string>();
        if (is_building(b)) builds.push_back(BuildJob{b, job["at"].get<double>()});
    }

    owned.clear();
    if (auto it = j.find("owned"); it != j.end()) {
        for (const auto& x : *it)
            if (x.is_number() && x.get<double>() >= 0.0) owned.insert(static_cast<int>(int_v(x, 0, 0, I32)));
    } else {
        const int64_t t = int_of(j, "tech", 0, 0, MAX_TECH);
        for (int i = 0; i < t; ++i) owned.insert(i);
    }
    tech = static_cast<int>(owned.size());

    glory = real_of(j, "glory");
    glory_base = int_of(j, "glory_base", 0, 0, I64);
    winter_open = flag_of(j, "winter_open");
    best_tree = static_cast<int>(int_of(j, "best_tree", 0, 0, TREES_N));
    years = static_cast<int>(int_of(j, "years", 1, 1, I32));
    felled_total = static_cast<int>(int_of(j, "felled_total", 0, 0, I32));
    n = static_cast<int>(int_of(j, "n", 0, 0, TREES_N));
    cut = real_of(j, "cut");
    kop = real_of(j, "kop");
    k.fill(0);
    {
        const json& jk = j["k"];
        for (size_t i = 0; i < k.size() && i < jk.size(); ++i)
            k[i] = static_cast<int>(int_v(jk[i], 0, 0, I32));
    }
    year_start = real_of(j, "year_start");
    year_felled = static_cast<int>(int_of(j, "year_felled", 0, 0, I32));

    // The plot is laid out anew from its seed; the saved hit points apply
    // only to the same layout. The layout asks whether the plot's beauty is
    // already free, so the freed beauties come first: read later, a plot
    // revisited after a winter would hide a freed beauty in a tree again.
    beauties.clear();
    if (auto it = j.find("beauties"); it != j.end())
        for (const auto& id : *it) beauties.insert(id.get<std::string>());
    plot = n;
    _make_plot();
    bool left_ok = false;
    if (auto it = j.find("left"); it != j.end() && it->size() == objs.size() && !objs.empty()) {
        left_ok = true;
        for (size_t i = 0; i < objs.size(); ++i) {
            const double v = real_v((*it)[i], objs[i].hp);
            objs[i].left = v >= LEFT_WHOLE * objs[i].hp ? objs[i].hp : v;
        }
        plot_logs = real_of(j, "plot_logs") * f;
    }
    if (!left_ok) cut = 0.0;

    crew.clear();
    piles.clear();
    if (auto it = j.find("piles"); it != j.end())
        for (const auto& p : *it)
            piles.push_back(Pile{++pile_id, P{real_v(p[0], 0.5), real_v(p[1], RIVER_Y)},
                                 real_v(p[2]) * f, static_cast<int>(int_v(p[3], 0, 0, I32))});
    carry = real_of(j, "carry") * f;
    carry_n = static_cast<int>(int_of(j, "carry_n", 0, 0, I32));
    logs += real_of(j, "hauled") * f;

    // The rest: bag, shop, adverts, curiosities, calendar, statistics,
    // quest line, daily tasks, buffs, hero and the small settings.
    // A key leaves the bag at a count of 0, and the storm is an advert's
    // offer that never enters it: a file holding either does not bring it back.
    bag.clear();
    if (auto it = j.find("bag"); it != j.end())
        for (const char* item : BAG_ITEMS)
            if (auto e = it->find(item); e != it->end() && std::string_view(item) != "groza")
                if (const int count = static_cast<int>(int_v(*e, 0, 0, I32)); count > 0) bag[item] = count;
    shop_day = static_cast<int>(int_of(j, "shop_day", -1, -1, I32));
    shop_today.clear();
    if (auto it = j.find("shop_today"); it != j.end())
        for (const char* key : SHOP_KEYS)
            if (auto e = it->find(key); e != it->end()) shop_today[key] = real_v(*e);
    kvas_until = real_of(j, "kvas_until");
    ads_day = text_of(j, "ads_day");
    ads_today.clear();
    if (auto it = j.find("ads_today"); it != j.end())
        for (const auto& [kind, x] : it->items()) ads_today[kind] = static_cast<int>(int_v(x, 0, 0, I32));
    dikoviny.clear();
    if (auto it = j.find("dikoviny"); it != j.end())
        for (const auto& id : *it) dikoviny.insert(id.get<std::string>());
    login_day = text_of(j, "login_day");
    login_n = static_cast<int>(int_of(j, "login_n", 0, 0, I32));
    login_streak = static_cast<int>(int_of(j, "login_streak", 0, 0, I32));
    daily_gift.reset();
    if (auto it = j.find("daily_gift"); it != j.end() && it->is_object()) {
        DailyGift g;
        g.n = static_cast<int>(int_of(*it, "n", 0, 0, I32));
        g.streak = static_cast<int>(int_of(*it, "streak", 0, 0, I32));
        if (auto gi = it->find("gifts"); gi != it->end())
            for (const auto& [item, x] : gi->items()) g.gifts[item] = static_cast<int>(int_v(x, 0, 0, I32));
        g.dik = text_of(*it, "dik");
        daily_gift = g;
    }
    stats.clear();
    if (auto it = j.find("stats"); it != j.end())
        for (const auto& [key, x] : it->items()) stats[key] = real_v(x);
    if (j.contains("arc")) {
        arc = static_cast<int>(int_of(j, "arc", 0, 0, 4));
        quest = static_cast<int>(int_of(j, "quest", 0, 0, I32));
        // A quest number past the end of its chapter (a damaged file) would
        // leave the quest line stuck for good: keep to the chapter's last quest.
        if (arc < ARCS_N && quest >= ARCS[arc].n) quest = ARCS[arc].n - 1;
        quest_base = real_of(j, "quest_base");
        quest_got = flag_of(j, "quest_got");
        comic_queue.clear();
        if (auto it = j.find("comic_queue"); it != j.end())
            for (const auto& c : *it) comic_queue.push_back(c.get<std::string>());
    } else {
        // Files from before the quest line: place it by the farthest tree.
        arc = best_tree < 25 ? 0 : best_tree < 60 ? 1 : best_tree < 99 ? 2 : 3;
        quest = 0;
        quest_base = 0.0;
        quest_got = false;
        comic_queue = {"a" + std::to_string(arc + 1) + "_in"};
    }
    daily_day = text_of(j, "daily_day");
    dailies.clear();
    if (auto it = j.find("dailies"); it != j.end())
        for (const auto& t : *it)
            dailies.push_back(DailyTask{text_of(t, "id"), text_of(t, "stat"), real_of(t, "need"),
                                        real_of(t, "base"), flag_of(t, "done"), flag_of(t, "got")});
    daily_swap = flag_of(j, "daily_swap");
    daily_bonus = flag_of(j, "daily_bonus");
    hero = static_cast<int>(int_of(j, "hero", 1, 1, I32));
    hero_xp = real_of(j, "hero_xp");
    intro_seen = flag_of(j, "intro");
    bright = flag_of(j, "bright");
    beauty_new.clear();
    if (auto it = j.find("beauty_new"); it != j.end())
        for (const auto& b : *it)
            beauty_new.push_back(FoundBeauty{text_of(b, "id"), real_of(b, "x"), real_of(b, "y"),
                                             static_cast<int>(int_of(b, "plot", 0, 0, I32)),
                                             flag_of(b, "away")});
    said.clear();
    if (auto it = j.find("said"); it != j.end())
        for (const auto& [group, lines] : it->items()) said[group] = lines.get<std::vector<std::string>>();
    haulers.clear();

    // What the file does not keep starts as in a new game.
    raz = 0.0;
    raz_until = 0.0;
    _raz_idle = 0.0;
    gold_until = 0.0;
    logs_got = 0.0;
    chron = Chron{};
    lit.reset();

    // A clock that went backwards gives nothing, and breaks nothing.
    const double away = unix_now() - real_of(j, "unix");
    if (std::isfinite(away) && away > AWAY_OFFLINE_S) offline(away);
    return true;
}

// ---- a save brought from elsewhere -------------------------------------------------

std::string Game::save_check(const std::string& text) {
    json j;
    std::string why;
    return check_save(text, j, why) ? std::string() : why;
}

std::string Game::keep_save() {
    save_game();
    const std::string path = save_path();
    std::error_code ec;
    if (!fs::exists(path, ec) || !keep_copy(path, path + ".prev", save_durable)) return "";
    if (save_durable) sync_dir(user_dir);
    return fs::path(path + ".prev").filename().string();
}

std::string Game::_install_save(const std::string& text) {
    if (std::string why = save_check(text); !why.empty()) return why;
    const std::string path = save_path();
    const std::string tmp = path + ".import";
    std::error_code ec;
    if (!write_synced(tmp, text, save_durable)) {
        fs::remove(tmp, ec);
        return "файл сохранения не записался";
    }
    // The game as it stands is written and kept, as the backup and as the
    // lasting copy, before the brought save takes the file's place: a wrong
    // import can be undone.
    if (keep_save().empty() || !keep_copy(path, path + ".bak", save_durable)) {
        fs::remove(tmp, ec);
        return "запасная копия не записалась";
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return "файл сохранения не записался";
    }
    if (save_durable) sync_dir(user_dir);
    _save_good = path;
    reset();
    load_game();
    return "";
}

// ---- offline progress --------------------------------------------------------------

OfflineReport Game::offline(double secs) {
    if (!std::isfinite(secs) || secs < 0.0) secs = 0.0;
    const bool was_quiet = quiet;
    quiet = true;

    // What the hero was carrying reaches Kiev first, outside the report.
    if (carry > 0.0) deliver(carry, P{0.5, RIVER_Y});
    carry = 0.0;
    carry_n = 0;

    const double logs0 = logs, kop0 = kop, smek0 = smek;
    const int felled0 = felled_total;
    const std::map<std::string, double> res0 = res;
    // The allowance as it stood when the player left: a "Амбар" finished
    // during the run does not lengthen this absence.
    const double cap = offline_cap();
    const double work = std::min(secs, cap);
    for (double left = work; left > 0.0;) {
        const double dt = std::min(OFFLINE_STEP_S, left);
        step(dt);
        left -= dt;
    }
    // The time beyond the allowance passes unsimulated, so jobs still finish.
    now += secs - work;
    _finish_builds();
    quiet = was_quiet;

    OfflineReport r;
    r.secs = secs;
    // Gains: kopecks spent by automatic hiring on the way are not a loss to
    // report (nor to pay back twice through the advert).
    r.logs = std::max(0.0, logs - logs0);
    r.kop = std::max(0.0, kop - kop0);
    r.smek = std::max(0.0, smek - smek0);
    r.felled = felled_total - felled0;
    for (const auto& [name, x] : res) {
        auto it = res0.find(name);
        const double gain = x - (it == res0.end() ? 0.0 : it->second);
        if (gain > 0.0) r.res[name] = gain;
    }
    r.capped = secs > cap;
    last_offline = r;
    return r;
}

}  // namespace koren
