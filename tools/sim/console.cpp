// console.cpp — the console's protocol: requests in, answers out, the
// model's start-up exactly as the game performs it, a fixed wall clock that
// moves only when told, and a record of every signal emitted (while the bot
// plays, only a count of them, so memory stays flat over a long game).
#include "console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "bot.h"
#include "json_io.h"
#include "reflect_ops.h"

namespace koren::sim {

// The error_code overload keeps a failed lookup from throwing, so failure shows only as an empty
// path_.
ThrowawayDir::ThrowawayDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string tmpl = (base / "koren-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the mutable string. path_ is set
    // only once the folder exists, so the destructor can't remove a folder this object didn't
    // make.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
}

ThrowawayDir::~ThrowawayDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// With position 0, rfind can match only at the start, so this tests a prefix without scanning the
// rest.
static bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

namespace {
struct OptionRow { const char* form; const char* text; };
// What --help prints; parse_options below reads the same names.
constexpr OptionRow SIM_OPTIONS[] = {
    // form                 text
    {"--user-dir=DIR",      "the user folder to save in and load from; without it a throw-away folder, removed on exit"},
    {"--save=NAME",         "the save file NAME.json, as in the game"},
    {"--fresh",             "start a new game instead of loading the save"},
    {"--speed=X",           "the game's time scale, as in the game"},
    {"--unix=T",            "the wall clock starts at Unix time T and moves only when told"},
    {"--tz=MINUTES",        "the time zone's offset from UTC"},
    {"--seed=N",            "seed of the global random generator"},
    {"--bot HOURS",         "the bot plays HOURS of game time and prints its summary"},
    {"--report FILE.csv",   "with --bot: one row per game minute"},
    {"--chart FILE.svg",    "with --bot: plot and glory over time"},
    {"--help",              "this list"},
};
}  // namespace

std::string usage() {
    std::string out =
        "koren-sim — the game's model without a screen: one JSON request per line in,\n"
        "one JSON answer per line out (see README).\n\n"
        "usage: koren-sim [options]\n";
    for (const auto& r : SIM_OPTIONS) {
        std::string form = r.form;
        // Pads to 20 columns so the texts line up: "--chart FILE.svg" has 16 characters and gains
        // 4 spaces. The max keeps a longer form whole, since resize would cut it.
        form.resize(std::max<size_t>(form.size(), 20), ' ');
        out += "  " + form + " " + r.text + "\n";
    }
    return out;
}

// Reads left to right and stops at the first bad argument; o keeps what was read before it.
std::string parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        try {
            // The substr offsets below are the prefix lengths with "=" included: "--unix=" is 7
            // characters, so "--unix=50" yields "50". Options with a separate value take it with
            // ++i, so the loop doesn't read it again as an option.
            if (a == "--help" || a == "-h") o.help = true;
            else if (starts(a, "--user-dir=")) o.user_dir = a.substr(11);
            else if (starts(a, "--save=") || starts(a, "--speed=") || a == "--fresh") o.game_args.push_back(a);
            else if (starts(a, "--unix=")) o.unix = std::stod(a.substr(7));
            else if (starts(a, "--tz=")) o.tz = std::stoi(a.substr(5));
            else if (starts(a, "--seed=")) o.seed = std::stoll(a.substr(7));
            else if (a == "--bot" && i + 1 < argc) o.bot_hours = std::stod(argv[++i]);
            else if (a == "--no-fsync") o.no_fsync = true;
            else if (a == "--report" && i + 1 < argc) o.report = argv[++i];
            else if (a == "--chart" && i + 1 < argc) o.chart = argv[++i];
            else return "unknown option: " + a;
        } catch (const std::exception&) {
            // The number parsers throw when the text doesn't begin with a number or is out of
            // range. a still holds the option's name here, so "--bot x" is reported as "--bot".
            return "bad value in option: " + a;
        }
    }
    return {};
}

static int machine_tz_minutes() {
    std::time_t t = std::time(nullptr);
    std::tm loc{}, utc{};
    localtime_r(&t, &loc);
    gmtime_r(&t, &utc);
    // Clock times alone ignore the date: at 23:30 UTC and 01:30 local the next day this gives (1 -
    // 23) * 60 = -1320, and the day correction below adds 1440 to reach 120.
    int d = (loc.tm_hour - utc.tm_hour) * 60 + (loc.tm_min - utc.tm_min);
    int day = loc.tm_yday - utc.tm_yday;
    // tm_yday restarts at New Year: local 1 January (0) against UTC 31 December (364) gives -364,
    // which still means local is a day ahead. The opposite case gives +364 and is a day behind.
    if (day == 1 || day < -1) d += 24 * 60;
    else if (day == -1 || day > 1) d -= 24 * 60;
    return d;
}

Console::Console(const Options& o) {
    unix_ = o.unix >= 0 ? o.unix : static_cast<double>(std::time(nullptr));
    // The sentinel lies far outside real offsets because a negative value is a valid time zone.
    tz_ = o.tz != (1 << 30) ? o.tz : machine_tz_minutes();
    // The clock hooks and signal handlers capture this, so a Console must stay at one address for
    // as long as its Game may call them.
    g_.unix_clock = [this] { return unix_; };
    g_.tz_minutes = [this] { return tz_; };
    g_.user_dir = o.user_dir;
    if (o.no_fsync) g_.save_durable = false;
    std::error_code ec;
    std::filesystem::create_directories(g_.user_dir, ec);
    if (o.seed >= 0) g_.rng.seed_with(static_cast<uint64_t>(o.seed));

    // Handlers are connected before start(), so signals emitted during start-up are recorded too.
    // Signals without arguments pass an explicit empty array, which keeps "args" an array
    // throughout.
    g_.hit.connect([this](double d, bool h) { record("hit", {d, h}); });
    g_.felled.connect([this](int i) { record("felled", {i}); });
    g_.obj_down.connect([this](int j) { record("obj_down", {j}); });
    g_.cleared.connect([this](double b) { record("cleared", {b}); });
    g_.delivered.connect([this](double a, P at) { record("delivered", {a, at}); });
    g_.log_out.connect([this](int id, P from) { record("log_out", {id, from}); });
    g_.built.connect([this](std::string b) { record("built", {b}); });
    g_.wintered.connect([this](double gain) { record("wintered", {gain}); });
    g_.got_item.connect([this](std::string it, int c) { record("got_item", {it, c}); });
    g_.hero_up.connect([this](int l) { record("hero_up", {l}); });
    g_.res_got.connect([this](std::string r, double a, P at) { record("res_got", {r, a, at}); });
    g_.beauty_found.connect([this](std::string id, P at) { record("beauty_found", {id, at}); });
    g_.came_back.connect([this](OfflineReport r) { record("came_back", {r}); });
    g_.razzudis.connect([this] { record("razzudis", json::array()); });
    g_.groza_hit.connect([this](int j) { record("groza_hit", {j}); });
    g_.quest_done.connect([this] { record("quest_done", json::array()); });
    g_.daily_done.connect([this](int i) { record("daily_done", {i}); });

    g_.start(o.game_args);
}

// Keeps the signal with its arguments, or in counting mode drops the arguments and only raises the
// count for its name.
void Console::record(const std::string& name, json args) {
    if (count_only_) {
        ++counts_[name];
        return;
    }
    signals_.push_back({{"name", name}, {"args", std::move(args)}});
}

void Console::count_only(bool on) {
    // Clears only on the change from off to on, so a repeated "on" keeps the running counts and
    // they stay readable after switching off.
    if (on && !count_only_) counts_.clear();
    count_only_ = on;
}

json Console::counted() const {
    json out = json::object();
    for (const auto& [name, n] : counts_) out[name] = n;
    return out;
}

// Returns a reference into req, so req must outlive its use. The check comes first because
// operator[] on a const object requires the key to exist.
static const json& need(const json& req, const char* key) {
    if (!req.contains(key)) throw BadArgs(std::string("missing \"") + key + "\"");
    return req[key];
}

static int count_of(const json& req) {
    if (!req.contains("n")) return 1;
    // Read as a wide integer so that 3000000000 is refused by the range check instead of being
    // narrowed to int first. Zero is allowed and runs no steps.
    long long n = req["n"].get<long long>();
    if (n < 0 || n > 100000000) throw BadArgs("\"n\" out of range");
    return static_cast<int>(n);
}

static double finite_number(const json& v, const char* what) {
    double d = v.get<double>();
    if (!std::isfinite(d)) throw BadArgs(std::string(what) + " must be a finite number");
    return d;
}

// Operations with nothing to report return null; failures are thrown and become error answers in
// handle. Changes made before a throw are not undone.
json Console::dispatch(const json& req) {
    if (!req.is_object()) throw BadArgs("a request is a JSON object");
    const std::string op = need(req, "op").get<std::string>();
    if (op == "get") {
        const std::string name = need(req, "name").get<std::string>();
        auto& f = fields();
        if (auto it = f.find(name); it != f.end()) return it->second.get(g_);
        auto& c = constants();
        if (auto it = c.find(name); it != c.end()) return it->second();
        // Read from this console's Game, since the getters in constants() take no Game.
        if (name == "glory_m0") return g_.glory_m0;
        throw BadArgs("unknown name: " + name);
    }
    if (op == "set") {
        const std::string name = need(req, "name").get<std::string>();
        auto& f = fields();
        auto it = f.find(name);
        if (it == f.end()) {
            if (constants().count(name)) throw BadArgs(name + " is a constant");
            throw BadArgs("unknown field: " + name);
        }
        // need() runs before the setter, so a request without "value" leaves the field untouched.
        it->second.set(g_, need(req, "value"));
        return nullptr;
    }
    if (op == "call") {
        const std::string name = need(req, "name").get<std::string>();
        auto& ops = operations();
        auto it = ops.find(name);
        if (it == ops.end()) throw BadArgs("unknown operation: " + name);
        return it->second(g_, req.contains("args") ? req["args"] : json::array());
    }
    if (op == "step" || op == "frame") {
        double dt = finite_number(need(req, "dt"), "dt");
        int n = count_of(req);
        // Repeats the same dt n times. The wall clock stays put meanwhile; it has to be moved with
        // "clock".
        for (int i = 0; i < n; ++i) {
            if (op == "step") g_.step(dt);
            else g_.frame(dt);
        }
        return nullptr;
    }
    if (op == "clock") {
        // "unix" wins when both keys are present. With the clock at 1000, "add": 3600 answers
        // 4600.
        if (req.contains("unix")) unix_ = finite_number(req["unix"], "unix");
        else if (req.contains("add")) unix_ += finite_number(req["add"], "add");
        else throw BadArgs("clock takes \"unix\" or \"add\"");
        return unix_;
    }
    if (op == "tz") {
        tz_ = need(req, "minutes").get<int>();
        return tz_;
    }
    if (op == "pause") { g_.on_pause(); return nullptr; }
    if (op == "resume") { g_.on_resume(); return nullptr; }
    if (op == "close") { g_.on_close_request(); return nullptr; }
    if (op == "signals") {
        // Hands over the log and starts a new one, so each signal is answered once. The moved-from
        // value must be replaced by an array, or a quiet spell might not answer [].
        json out = std::move(signals_);
        signals_ = json::array();
        return out;
    }
    if (op == "save") { g_.save_game(); return nullptr; }
    if (op == "load") return g_.load_game();
    if (op == "file") {
        std::ifstream f(g_.save_path());
        if (!f) throw BadArgs("no save file at " + g_.save_path());
        return json::parse(f);
    }
    if (op == "bot") {
        double secs = finite_number(need(req, "secs"), "secs");
        if (secs < 0) throw BadArgs("secs must not be negative");
        // The bot moves unix_ through this callback, so the model's clock hook sees time pass
        // during play.
        Bot bot(g_, [this](double s) { unix_ += s; });
        count_only(true);
        json summary;
        // Counting must be switched off on failure as well, or later requests would find no
        // signals recorded. Signals kept before the run stay in signals_.
        try {
            summary = bot.play(secs);
        } catch (...) {
            count_only(false);
            throw;
        }
        summary["signals"] = counted();
        count_only(false);
        return summary;
    }
    throw BadArgs("unknown op: " + op);
}

// parse_error is caught first because it also derives from std::exception, and the general handler
// would otherwise take it.
std::string Console::handle(const std::string& line) {
    json answer;
    try {
        json req = json::parse(line);
        answer = {{"ok", true}, {"value", dispatch(req)}};
    } catch (const json::parse_error&) {
        answer = {{"ok", false}, {"error", "not a JSON line"}};
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // Reals the model holds are finite; an operation's result might not be
    // (a price that is infinite on purpose). JSON has no infinity: say null.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace koren::sim
