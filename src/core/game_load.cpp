// game_load.cpp — reading a save: the one place where a save's values come
// into the game, from the save file, its backup or a text the player pastes.
//
// A save is outside input. Rules kept here:
// - Only a regular file of at most SAVE_MAX is read, and it is opened
//   without blocking, so a pipe, a folder, a device or a huge file in the
//   save's place is refused at once instead of hanging or filling memory.
// - Every key has its kind and its bounds in SAVE_KEYS below. A file is
//   examined completely before any field changes; one that cannot be used
//   (unparsable, not an object, a required key missing, a value of the
//   wrong kind, a number out of bounds that is refused) changes nothing.
// - A number out of bounds is refused like a value of the wrong kind,
//   except where the row says it is clamped: there the bound is a rule of
//   the game that a file of ours may miss for a plain reason (an older
//   version's tables, a level raised to its minimum, rounding), and the
//   nearer bound is what the player had.
// - Every count, level and index is read within its cap, so no integer the
//   model keeps can overflow and no table is indexed outside; every real is
//   read under STOCK_MAX or TIME_MAX, so nothing the rules work out from it
//   can overflow either.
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
#include <sys/stat.h>
#include <unistd.h>
#define KOREN_POSIX 1
#endif

#include "core/caps.h"
#include "core/game.h"
#include "core/save_file.h"
#include "core/tables/bag.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "core/tables/daily.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "core/tables/hauling.h"
#include "core/tables/kiev.h"
#include "core/tables/quests.h"
#include "core/tables/save.h"
#include "core/tables/skills.h"
#include "core/tables/winter.h"

namespace koren {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// ---- the keys ------------------------------------------------------------------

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
    Part,       // not a key: a number inside the record named before the dot
};

// How a number outside its row's bounds is taken.
enum class Out {
    none,    // the row holds no number
    refuse,  // the file is unusable, as with a value of the wrong kind
    clamp,   // held to the nearer bound
    floor,   // held up to the lower bound, refused above the upper
};

// One value of the file: a key, or (Kind::Part) a number inside a record.
//   required  a file without the key is unusable
//   lo, hi    bounds of the number, or of each number inside the map or
//             list; an integer field is truncated after the check
//   most      most entries of the list (for "said", of each group's list);
//             0: no limit of its own, where the game reads only as much of
//             the list as it needs, or keeps only its tables' ids (the size
//             of the file bounds the rest). A list the game keeps grows in
//             play only by its table's ids, so its own save stays within.
//   out       what a number outside [lo, hi] does
struct KeyRule {
    const char* key;
    Kind kind;
    bool required;
    double lo;
    double hi;
    int most;
    Out out;
};

constexpr double S = STOCK_MAX;
constexpr double T = TIME_MAX;

// Every value of the file. The bounds are the model's own: levels by the
// building table, counts by the caps no purse under STOCK_MAX can pass,
// indices by their tables, stocks by STOCK_MAX and times by TIME_MAX.
// Clamped, and why: "left" follows the plot's hit points, which an older
// version's balance may have set otherwise; "quest" follows the
// chapter's length, which an older version's quest line may have had
// longer; a job's end in "builds" only says when it is done, and is held
// within one longest job of the clock; "hero" is at least 1 by the rule for a missing level, and a
// count in "bag" under 1 is no such item (both refused above their cap);
// the positions only place a figure on the field. Refused, everything else:
// no game of ours writes it, and the backup holds what the player had.
constexpr KeyRule SAVE_KEYS[] = {
    // key                 kind              req    lo     hi                most          out
    {"v",                  Kind::Num,        false, 0,     SAVE_V_MAX,       0,            Out::refuse},
    {"unix",               Kind::Clock,      true,  0,     T,                0,            Out::refuse},
    {"now",                Kind::Clock,      true,  0,     T,                0,            Out::refuse},
    {"logs",               Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"life",               Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"smek",               Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"lvl",                Kind::AnyMap,     true,  0,     LEVEL_MAX,        0,            Out::refuse},
    {"res",                Kind::AnyMap,     false, 0,     S,                0,            Out::refuse},
    {"placed",             Kind::TextList,   false, 0,     0,                0,            Out::none},
    {"builds",             Kind::Builds,     true,  0,     0,                BUILDINGS_N,  Out::none},
    {"builds.at",          Kind::Part,       false, 0,     T,                0,            Out::clamp},
    {"tech",               Kind::Num,        true,  0,     TECH_MAX,         0,            Out::refuse},
    {"owned",              Kind::NumList,    false, 0,     TECH_MAX - 1,     TECH_MAX,     Out::refuse},
    {"glory",              Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"glory_base",         Kind::Num,        true,  0,     GLORY_TOTAL_MAX,  0,            Out::refuse},
    {"winter_open",        Kind::Flag,       true,  0,     0,                0,            Out::none},
    {"best_tree",          Kind::Num,        true,  0,     TREES_N,          0,            Out::refuse},
    {"years",              Kind::Num,        true,  1,     YEARS_MAX,        0,            Out::refuse},
    {"felled_total",       Kind::Num,        true,  0,     FELLED_MAX,       0,            Out::refuse},
    {"n",                  Kind::Num,        true,  0,     TREES_N,          0,            Out::refuse},
    {"cut",                Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"kop",                Kind::Num,        true,  0,     S,                0,            Out::refuse},
    {"k",                  Kind::NumList,    true,  0,     CREW_MAX,         0,            Out::refuse},
    {"year_start",         Kind::Num,        true,  0,     T,                0,            Out::refuse},
    {"year_felled",        Kind::Num,        true,  0,     TREES_N,          0,            Out::refuse},
    {"plot",               Kind::Num,        false, 0,     TREES_N,          0,            Out::refuse},
    {"left",               Kind::NumList,    false, 0,     S,                0,            Out::clamp},
    {"plot_logs",          Kind::Num,        false, 0,     S,                0,            Out::refuse},
    {"piles",              Kind::Piles,      false, 0,     0,                MAX_PILES,    Out::none},
    {"piles.x",            Kind::Part,       false, 0,     1,                0,            Out::clamp},
    {"piles.y",            Kind::Part,       false, 0,     1,                0,            Out::clamp},
    {"piles.amount",       Kind::Part,       false, 0,     S,                0,            Out::refuse},
    {"piles.n",            Kind::Part,       false, 1,     PIECES_MAX,       0,            Out::refuse},
    {"carry",              Kind::Num,        false, 0,     S,                0,            Out::refuse},
    {"carry_n",            Kind::Num,        false, 0,     PIECES_MAX,       0,            Out::refuse},
    {"hauled",             Kind::Num,        false, 0,     S,                0,            Out::refuse},
    {"bag",                Kind::AnyMap,     false, 0,     ITEM_MAX,         0,            Out::floor},
    {"shop_day",           Kind::Num,        false, -1,    T / SHOP_DAY_S,   0,            Out::refuse},
    {"shop_today",         Kind::AnyMap,     false, 0,     SHOP_TODAY_MAX,   0,            Out::refuse},
    {"kvas_until",         Kind::Num,        false, 0,     T,                0,            Out::refuse},
    {"ads_day",            Kind::Text,       false, 0,     0,                0,            Out::none},
    {"ads_today",          Kind::NumMap,     false, 0,     ADS_MAX,          0,            Out::refuse},
    {"dikoviny",           Kind::TextList,   false, 0,     0,                LIST_MAX,     Out::none},
    {"login_day",          Kind::Text,       false, 0,     0,                0,            Out::none},
    {"login_n",            Kind::Num,        false, 0,     LOGINS_MAX,       0,            Out::refuse},
    {"login_streak",       Kind::Num,        false, 0,     LOGINS_MAX,       0,            Out::refuse},
    {"daily_gift",         Kind::DailyGift,  false, 0,     0,                0,            Out::none},
    {"daily_gift.n",       Kind::Part,       false, 0,     LOGINS_MAX,       0,            Out::refuse},
    {"daily_gift.streak",  Kind::Part,       false, 0,     LOGINS_MAX,       0,            Out::refuse},
    {"daily_gift.gifts",   Kind::Part,       false, 0,     ITEM_MAX,         0,            Out::refuse},
    {"arc",                Kind::Num,        false, 0,     ARCS_N,           0,            Out::refuse},
    {"quest",              Kind::Num,        false, 0,     S,                0,            Out::clamp},
    {"quest_base",         Kind::Num,        false, 0,     S,                0,            Out::refuse},
    {"quest_got",          Kind::Flag,       false, 0,     0,                0,            Out::none},
    {"stats",              Kind::NumMap,     false, 0,     S,                0,            Out::refuse},
    {"daily_day",          Kind::Text,       false, 0,     0,                0,            Out::none},
    {"dailies",            Kind::Dailies,    false, 0,     0,                DAILY_N,      Out::none},
    {"dailies.need",       Kind::Part,       false, 0,     S,                0,            Out::refuse},
    {"dailies.base",       Kind::Part,       false, 0,     S,                0,            Out::refuse},
    {"daily_swap",         Kind::Flag,       false, 0,     0,                0,            Out::none},
    {"daily_bonus",        Kind::Flag,       false, 0,     0,                0,            Out::none},
    {"comic_queue",        Kind::TextList,   false, 0,     0,                LIST_MAX,     Out::none},
    {"hero",               Kind::Num,        false, 1,     HERO_MAX,         0,            Out::floor},
    {"hero_xp",            Kind::Num,        false, 0,     HERO_NEED,        0,            Out::refuse},
    {"intro",              Kind::Flag,       false, 0,     0,                0,            Out::none},
    {"bright",             Kind::Flag,       false, 0,     0,                0,            Out::none},
    {"said",               Kind::Said,       false, 0,     0,                SAID_MAX,     Out::none},
    {"beauties",           Kind::TextList,   false, 0,     0,                LIST_MAX,     Out::none},
    {"beauty_new",         Kind::BeautyNew,  false, 0,     0,                LIST_MAX,     Out::none},
    {"beauty_new.x",       Kind::Part,       false, 0,     1,                0,            Out::clamp},
    {"beauty_new.y",       Kind::Part,       false, 0,     1,                0,            Out::clamp},
    {"beauty_new.plot",    Kind::Part,       false, 0,     TREES_N,          0,            Out::refuse},
};

// The row of a key, found while compiling: a name that is not in the
// table does not build.
consteval const KeyRule& rule(std::string_view key) {
    for (const KeyRule& r : SAVE_KEYS)
        if (key == r.key) return r;
    throw "no such save key";
}

// Items the bag may hold: the keys of the item table; others in a file are dropped.
constexpr std::array<const char*, ITEMS_N> BAG_ITEMS = [] {
    std::array<const char*, ITEMS_N> keys{};
    for (int i = 0; i < ITEMS_N; ++i) keys[i] = ITEMS[i].key;
    return keys;
}();
// The shop purchases that survive a load.
constexpr std::array<const char*, 3> SHOP_KEYS{"speed", "kvas", "sunduk"};

// ---- checking ------------------------------------------------------------------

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
    case Kind::Part: return true;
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

// A number of the file as a real. One too big for a real ("1e400") never
// gets here: the parser refuses the file. An integer beyond a real's
// precision, up to 64 bits, still compares correctly as a real with the
// bounds.
double as_real(const json& v) { return v.get<double>(); }

// Whether a number (null counts as its start value) may be read under r.
bool in_bounds(const json& v, const KeyRule& r) {
    if (!v.is_number() || r.out == Out::clamp || r.out == Out::none) return true;
    const double x = as_real(v);
    if (std::isnan(x)) return false;
    if (x > r.hi) return false;
    return x >= r.lo || r.out == Out::floor;
}

// Whether every number a row covers is inside its bounds: for a map or a
// list, each value in it.
bool all_in_bounds(const json& v, const KeyRule& r) {
    if (v.is_object() || v.is_array()) {
        for (const auto& x : v)
            if (!in_bounds(x, r)) return false;
        return true;
    }
    return in_bounds(v, r);
}

// Checks the numbers of the file against SAVE_KEYS and the few bounds that
// relate two values; `why` names the first one out of bounds.
bool bounds_ok(const json& j, std::string& why) {
    auto fail = [&](const std::string& key) {
        why = "в записи «" + key + "» невозможное число";
        return false;
    };
    for (const KeyRule& r : SAVE_KEYS) {
        if (r.kind == Kind::Part) continue;
        auto it = j.find(r.key);
        if (it == j.end()) continue;
        if (r.most > 0 && r.kind != Kind::Said && it->is_array() && it->size() > static_cast<size_t>(r.most))
            return fail(r.key);
        // The lines heard are kept per group: each group's list is bounded.
        if (r.most > 0 && r.kind == Kind::Said)
            for (const auto& lines : *it)
                if (lines.size() > static_cast<size_t>(r.most)) return fail(r.key);
        if (r.out == Out::none) continue;
        // Maps the loader reads only some keys of: only those are bounded.
        if (std::string_view(r.key) == "lvl") {
            for (const char* b : BUILD_ORDER)
                if (auto e = it->find(b); e != it->end() && !in_bounds(*e, r)) return fail(r.key);
        } else if (std::string_view(r.key) == "res") {
            for (const char* name : RES)
                if (auto e = it->find(name); e != it->end() && !in_bounds(*e, r)) return fail(r.key);
        } else if (std::string_view(r.key) == "bag") {
            for (const char* item : BAG_ITEMS)
                if (auto e = it->find(item); e != it->end() && !in_bounds(*e, r)) return fail(r.key);
        } else if (std::string_view(r.key) == "shop_today") {
            for (const char* key : SHOP_KEYS)
                if (auto e = it->find(key); e != it->end() && !in_bounds(*e, r)) return fail(r.key);
        } else if (std::string_view(r.key) == "k") {
            // Rows past the crew table are not read.
            for (size_t i = 0; i < it->size() && i < HELPERS_N; ++i)
                if (!in_bounds((*it)[i], r)) return fail(r.key);
        } else if (!all_in_bounds(*it, r)) {
            return fail(r.key);
        }
    }

    // Inside the records.
    if (auto it = j.find("builds"); it != j.end()) {
        std::vector<std::string> seen;
        for (const auto& job : *it) {
            const std::string b = job["b"].get<std::string>();
            if (!is_building(b)) continue;  // dropped when read
            // One job per building, and none that would raise a level past
            // the building table's top: no game of ours runs such a job.
            if (std::find(seen.begin(), seen.end(), b) != seen.end()) return fail("builds");
            seen.push_back(b);
            if (auto l = j["lvl"].find(b); l != j["lvl"].end() && l->is_number() && as_real(*l) >= LEVEL_MAX)
                return fail("builds");
        }
    }
    if (auto it = j.find("piles"); it != j.end())
        for (const auto& p : *it)
            if (!in_bounds(p[2], rule("piles.amount")) || !in_bounds(p[3], rule("piles.n")) || p[3].is_null())
                return fail("piles");
    if (auto it = j.find("daily_gift"); it != j.end() && it->is_object()) {
        if (!in_bounds(it->value("n", json()), rule("daily_gift.n")) ||
            !in_bounds(it->value("streak", json()), rule("daily_gift.streak")))
            return fail("daily_gift");
        if (auto g = it->find("gifts"); g != it->end() && !all_in_bounds(*g, rule("daily_gift.gifts")))
            return fail("daily_gift");
    }
    if (auto it = j.find("dailies"); it != j.end())
        for (const auto& t : *it)
            if (!in_bounds(t.value("need", json()), rule("dailies.need")) ||
                !in_bounds(t.value("base", json()), rule("dailies.base")))
                return fail("dailies");
    if (auto it = j.find("beauty_new"); it != j.end())
        for (const auto& b : *it)
            if (!in_bounds(b.value("plot", json()), rule("beauty_new.plot"))) return fail("beauty_new");
    return true;
}

// Checks a save's text completely. On failure `why` is a Russian phrase
// naming what is wrong, to be put into a sentence for the player.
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
        if (rule.kind == Kind::Part) continue;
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
    if (!bounds_ok(j, why)) return false;
    out = std::move(j);
    return true;
}

// Reads the file at `path` into `text`, refusing at once what cannot be a
// save of ours: anything but a regular file, or one over SAVE_MAX.
bool read_file(const std::string& path, std::string& text, std::string& why) {
#ifdef KOREN_POSIX
    // Without O_NONBLOCK a pipe in the save's place would wait for a writer
    // for ever; O_NOCTTY keeps a terminal from becoming ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = "файл не открывается";
        return false;
    }
    struct ::stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        why = "файл не открывается";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = "вместо файла лежит папка";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "вместо файла лежит канал или устройство";
        return false;
    }
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > SAVE_MAX) {
        ::close(fd);
        why = "файл слишком велик для сохранения";
        return false;
    }
    text.clear();
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            why = "файл не читается";
            return false;
        }
        if (got == 0) break;
        text.append(buf, static_cast<size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > SAVE_MAX) {
            ::close(fd);
            why = "файл слишком велик для сохранения";
            return false;
        }
    }
    ::close(fd);
    return true;
#else
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        why = fs::is_directory(status) ? "вместо файла лежит папка" : "файл не открывается";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > SAVE_MAX) {
        why = "файл слишком велик для сохранения";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "файл не открывается";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    if (text.size() > SAVE_MAX) {
        why = "файл слишком велик для сохранения";
        return false;
    }
    return true;
#endif
}

bool read_save(const std::string& path, json& out, std::string& why) {
    std::string text;
    return read_file(path, text, why) && check_save(text, out, why);
}

// ---- taking the values over ----------------------------------------------------------

// A checked number under its row: null or absent gives the fallback, a
// number out of bounds is held to them (a refused one never gets here).
double real_v(const json& v, const KeyRule& r, double def) {
    if (!v.is_number()) return def;
    const double x = as_real(v);
    if (std::isnan(x)) return def;
    return std::clamp(x, r.lo, r.hi);
}
double real_of(const json& j, const KeyRule& r, double def = 0.0) {
    auto it = j.find(r.key);
    return it == j.end() ? def : real_v(*it, r, def);
}
// A part of a record, by its field name.
double part_v(const json& rec, const char* field, const KeyRule& r, double def = 0.0) {
    auto it = rec.find(field);
    return it == rec.end() ? def : real_v(*it, r, def);
}

// A checked integer: truncated, inside [lo, hi], which every integer row
// keeps within an int's range.
int64_t int_v(const json& v, const KeyRule& r, int64_t def) {
    const auto lo = static_cast<int64_t>(r.lo), hi = static_cast<int64_t>(r.hi);
    if (v.is_number_unsigned()) return std::clamp<int64_t>(
        static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), static_cast<uint64_t>(hi))), lo, hi);
    if (v.is_number_integer()) return std::clamp<int64_t>(v.get<int64_t>(), lo, hi);
    if (!v.is_number()) return std::clamp(def, lo, hi);
    const double d = std::trunc(as_real(v));
    if (!(d > r.lo)) return lo;
    if (!(d < r.hi)) return hi;
    return static_cast<int64_t>(d);
}
int64_t int_of(const json& j, const KeyRule& r, int64_t def) {
    auto it = j.find(r.key);
    return it == j.end() ? std::clamp(def, static_cast<int64_t>(r.lo), static_cast<int64_t>(r.hi))
                         : int_v(*it, r, def);
}
int int32_of(const json& j, const KeyRule& r, int64_t def) { return static_cast<int>(int_of(j, r, def)); }
int int32_v(const json& v, const KeyRule& r, int64_t def) { return static_cast<int>(int_v(v, r, def)); }

bool flag_of(const json& j, const char* key, bool def = false) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string text_of(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A stock of an older file, with its log factor, still under the ceiling.
double logs_v(double x, double f) { return std::min(x * f, STOCK_MAX); }

// Takes over a checked save. Nothing here can fail: every value was
// checked, and each is read inside its bounds.
void take_over(Game& g, const json& j) {
    const double f = real_of(j, rule("v"), 1.0) < 2.0 ? OLD_LOG_K : 1.0;

    // The clock, stocks, Kiev, skills, glory and the year, in that order.
    g.now = real_of(j, rule("now"));
    g.logs = logs_v(real_of(j, rule("logs")), f);
    g.life = logs_v(real_of(j, rule("life")), f);
    g.smek = real_of(j, rule("smek"));

    const json& jl = j["lvl"];
    g.lvl.clear();
    for (const char* b : BUILD_ORDER) {
        auto it = jl.find(b);
        g.lvl[b] = it == jl.end() ? 0 : int32_v(*it, rule("lvl"), 0);
    }
    g.lvl["Изба"] = std::max(g.lvl["Изба"], START_IZBA);

    g.res.clear();
    for (const char* r : RES) g.res[r] = 0.0;
    if (auto it = j.find("res"); it != j.end())
        for (const char* r : RES)
            if (auto e = it->find(r); e != it->end()) g.res[r] = real_v(*e, rule("res"), 0.0);

    g.placed.clear();
    if (auto it = j.find("placed"); it != j.end())
        for (const auto& name : *it)
            if (is_building(name.get<std::string>())) g.placed.push_back(name.get<std::string>());
    if (static_cast<int>(g.placed.size()) != g.dev()) {
        g.placed.clear();
        for (int level = 1; level <= LEVEL_MAX; ++level)
            for (const char* b : BUILD_ORDER)
                if (g.lvl[b] >= level) g.placed.push_back(b);
    }

    // A job ends at the latest one longest job after the clock: one ending
    // later comes from a clock set back, and would otherwise stand for ever.
    g.builds.clear();
    for (const auto& job : j["builds"]) {
        std::string b = job["b"].get<std::string>();
        if (is_building(b))
            g.builds.push_back(
                BuildJob{b, std::min(real_v(job["at"], rule("builds.at"), g.now), g.now + BUILD_CAP_S)});
    }

    g.owned.clear();
    if (auto it = j.find("owned"); it != j.end()) {
        for (const auto& x : *it)
            if (x.is_number()) g.owned.insert(int32_v(x, rule("owned"), 0));
    } else {
        const int t = int32_of(j, rule("tech"), 0);
        for (int i = 0; i < t; ++i) g.owned.insert(i);
    }
    g.tech = static_cast<int>(g.owned.size());

    g.glory = real_of(j, rule("glory"));
    g.glory_base = int_of(j, rule("glory_base"), 0);
    g.winter_open = flag_of(j, "winter_open");
    g.years = int32_of(j, rule("years"), 1);
    g.n = int32_of(j, rule("n"), 0);
    // The farthest tree is never behind the current one, nor the plots of
    // the whole game fewer than this year's (below).
    g.best_tree = std::max(int32_of(j, rule("best_tree"), 0), g.n);
    // The year's plots are behind the current one.
    g.year_felled = std::min(int32_of(j, rule("year_felled"), 0), g.n);
    g.felled_total = std::max(int32_of(j, rule("felled_total"), 0), g.year_felled);
    g.cut = real_of(j, rule("cut"));
    g.kop = real_of(j, rule("kop"));
    g.k.fill(0);
    {
        const json& jk = j["k"];
        for (size_t i = 0; i < g.k.size() && i < jk.size(); ++i) g.k[i] = int32_v(jk[i], rule("k"), 0);
    }
    // A year does not begin after the clock.
    g.year_start = std::min(real_of(j, rule("year_start")), g.now);

    // The plot is laid out anew from its seed; the saved hit points apply
    // only to the same layout. The layout asks whether the plot's beauty is
    // already free, so the freed beauties come first: read later, a plot
    // revisited after a winter would hide a freed beauty in a tree again.
    // Sets of the tables' ids keep only those: what no table names does
    // nothing, and the game then adds only table ids, so a save of its own
    // stays within its bounds.
    g.beauties.clear();
    if (auto it = j.find("beauties"); it != j.end())
        for (const auto& id : *it)
            if (g.beauty(id.get<std::string>()) >= 0) g.beauties.insert(id.get<std::string>());
    g.plot = g.n;
    g._make_plot();
    bool left_ok = false;
    if (auto it = j.find("left"); it != j.end() && it->size() == g.objs.size() && !g.objs.empty()) {
        left_ok = true;
        for (size_t i = 0; i < g.objs.size(); ++i) {
            Obj& o = g.objs[i];
            const double v = std::min(real_v((*it)[i], rule("left"), o.hp), o.hp);
            o.left = v >= LEFT_WHOLE * o.hp ? o.hp : v;
        }
        g.plot_logs = logs_v(real_of(j, rule("plot_logs")), f);
    }
    if (!left_ok) g.cut = 0.0;

    g.crew.clear();
    g.piles.clear();
    if (auto it = j.find("piles"); it != j.end())
        for (const auto& p : *it)
            g.piles.push_back(Pile{++g.pile_id, P{real_v(p[0], rule("piles.x"), 0.5), real_v(p[1], rule("piles.y"), RIVER_Y)},
                                   logs_v(real_v(p[2], rule("piles.amount"), 0.0), f),
                                   int32_v(p[3], rule("piles.n"), 1)});
    g.carry = logs_v(real_of(j, rule("carry")), f);
    g.carry_n = int32_of(j, rule("carry_n"), 0);
    add_capped(g.logs, logs_v(real_of(j, rule("hauled")), f));

    // The rest: bag, shop, adverts, curiosities, calendar, statistics,
    // quest line, daily tasks, buffs, hero and the small settings.
    // A key leaves the bag at a count of 0, and the storm is an advert's
    // offer that never enters it: a file holding either does not bring it back.
    g.bag.clear();
    if (auto it = j.find("bag"); it != j.end())
        for (const char* item : BAG_ITEMS)
            if (auto e = it->find(item); e != it->end() && std::string_view(item) != "groza")
                if (const int count = int32_v(*e, rule("bag"), 0); count > 0) g.bag[item] = count;
    g.shop_day = int32_of(j, rule("shop_day"), -1);
    g.shop_today.clear();
    if (auto it = j.find("shop_today"); it != j.end())
        for (const char* key : SHOP_KEYS)
            if (auto e = it->find(key); e != it->end()) g.shop_today[key] = real_v(*e, rule("shop_today"), 0.0);
    g.kvas_until = real_of(j, rule("kvas_until"));
    g.ads_day = text_of(j, "ads_day");
    g.ads_today.clear();
    if (auto it = j.find("ads_today"); it != j.end())
        for (const auto& [kind, x] : it->items()) g.ads_today[kind] = int32_v(x, rule("ads_today"), 0);
    g.dikoviny.clear();
    if (auto it = j.find("dikoviny"); it != j.end())
        for (const auto& id : *it)
            if (g.dik_of(id.get<std::string>()) >= 0) g.dikoviny.insert(id.get<std::string>());
    g.login_day = text_of(j, "login_day");
    g.login_n = int32_of(j, rule("login_n"), 0);
    g.login_streak = int32_of(j, rule("login_streak"), 0);
    g.daily_gift.reset();
    if (auto it = j.find("daily_gift"); it != j.end() && it->is_object()) {
        DailyGift gift;
        gift.n = int32_v(it->value("n", json()), rule("daily_gift.n"), 0);
        gift.streak = int32_v(it->value("streak", json()), rule("daily_gift.streak"), 0);
        if (auto gi = it->find("gifts"); gi != it->end())
            for (const auto& [item, x] : gi->items()) gift.gifts[item] = int32_v(x, rule("daily_gift.gifts"), 0);
        gift.dik = text_of(*it, "dik");
        g.daily_gift = gift;
    }
    g.stats.clear();
    if (auto it = j.find("stats"); it != j.end())
        for (const auto& [key, x] : it->items()) g.stats[key] = real_v(x, rule("stats"), 0.0);
    if (j.contains("arc")) {
        g.arc = int32_of(j, rule("arc"), 0);
        // A quest number past the end of its chapter would leave the quest
        // line stuck for good: keep to the chapter's last quest.
        const double q = real_of(j, rule("quest"));
        const int last = g.arc < ARCS_N ? ARCS[g.arc].n - 1 : 0;
        g.quest = static_cast<int>(std::min(std::trunc(q), static_cast<double>(last)));
        g.quest_base = real_of(j, rule("quest_base"));
        g.quest_got = flag_of(j, "quest_got");
        // Only the chapters' comics wait, each once: the quest line queues
        // no other, and each queued id is an icon on the field.
        g.comic_queue.clear();
        if (auto it = j.find("comic_queue"); it != j.end())
            for (const auto& c : *it) {
                const std::string id = c.get<std::string>();
                bool known = false;
                for (int a = 1; a <= ARCS_N; ++a)
                    known = known || id == "a" + std::to_string(a) + "_in" || id == "a" + std::to_string(a) + "_out";
                if (known && std::find(g.comic_queue.begin(), g.comic_queue.end(), id) == g.comic_queue.end())
                    g.comic_queue.push_back(id);
            }
    } else {
        // Files from before the quest line: place it by the farthest tree.
        const int bt = g.best_tree;
        g.arc = bt < 25 ? 0 : bt < 60 ? 1 : bt < 99 ? 2 : 3;
        g.quest = 0;
        g.quest_base = 0.0;
        g.quest_got = false;
        g.comic_queue = {"a" + std::to_string(g.arc + 1) + "_in"};
    }
    g.daily_day = text_of(j, "daily_day");
    g.dailies.clear();
    if (auto it = j.find("dailies"); it != j.end())
        for (const auto& t : *it)
            g.dailies.push_back(DailyTask{text_of(t, "id"), text_of(t, "stat"), part_v(t, "need", rule("dailies.need")),
                                          part_v(t, "base", rule("dailies.base")), flag_of(t, "done"),
                                          flag_of(t, "got")});
    g.daily_swap = flag_of(j, "daily_swap");
    g.daily_bonus = flag_of(j, "daily_bonus");
    g.hero = int32_of(j, rule("hero"), 1);
    g.hero_xp = real_of(j, rule("hero_xp"));
    g.intro_seen = flag_of(j, "intro");
    g.bright = flag_of(j, "bright");
    // A beauty of the table waits to be presented once: the game adds each
    // beauty only as it frees it, so the list stays within twice the table.
    g.beauty_new.clear();
    if (auto it = j.find("beauty_new"); it != j.end())
        for (const auto& b : *it) {
            const std::string id = text_of(b, "id");
            if (g.beauty(id) < 0 || std::any_of(g.beauty_new.begin(), g.beauty_new.end(),
                                                      [&](const FoundBeauty& x) { return x.id == id; }))
                continue;
            g.beauty_new.push_back(FoundBeauty{text_of(b, "id"), part_v(b, "x", rule("beauty_new.x")),
                                               part_v(b, "y", rule("beauty_new.y")),
                                               int32_v(b.value("plot", json()), rule("beauty_new.plot"), 0),
                                               flag_of(b, "away")});
        }
    g.said.clear();
    if (auto it = j.find("said"); it != j.end())
        for (const auto& [group, lines] : it->items()) g.said[group] = lines.get<std::vector<std::string>>();
    g.haulers.clear();

    // What the file does not keep starts as in a new game.
    g.raz = 0.0;
    g.raz_until = 0.0;
    g._raz_idle = 0.0;
    g.gold_until = 0.0;
    g.logs_got = 0.0;
    g.chron = Chron{};
    g.lit.reset();

    // A clock that went backwards gives nothing, and breaks nothing.
    const double away = g.unix_now() - real_of(j, rule("unix"));
    if (std::isfinite(away) && away > AWAY_OFFLINE_S) g.offline(away);
}

// A name beside `path` that no file holds yet.
std::string free_name(const std::string& base) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(base, ec))) return base;
    for (int i = 2;; ++i) {
        std::string name = base + "-" + std::to_string(i);
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
}

}  // namespace

// ---- the file -----------------------------------------------------------------

std::string save_unusable(const std::string& path) {
    json j;
    std::string why;
    return read_save(path, j, why) ? std::string() : why;
}

std::string keep_aside(const std::string& path, double unix_time) {
    std::error_code ec;
    const std::string kept =
        free_name(path + ".broken-" + std::to_string(static_cast<int64_t>(std::clamp(unix_time, 0.0, TIME_MAX))));
    fs::rename(path, kept, ec);
    return ec ? std::string() : kept;
}

std::string Game::save_check(const std::string& text) {
    json j;
    std::string why;
    if (text.size() > SAVE_MAX) return "сохранение слишком большое";
    return check_save(text, j, why) ? std::string() : why;
}

bool Game::load_game() {
    load_error.clear();
    const std::string path = save_path();
    const std::string bak = path + ".bak";
    std::error_code ec;
    // Whatever stands under the name counts, a link to nowhere included:
    // it is kept aside like any file that is not a save.
    const bool has_main = fs::exists(fs::symlink_status(path, ec));
    const bool has_bak = fs::exists(fs::symlink_status(bak, ec));
    if (!has_main && !has_bak) return false;

    json j;
    std::string why;
    bool usable = has_main && read_save(path, j, why);
    if (usable) {
        _save_good = path;
    } else {
        // Kept under a new name before anything can be saved over it.
        const std::string kept = has_main ? keep_aside(path, unix_now()) : std::string();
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
    take_over(*this, j);
    return true;
}

}  // namespace koren
