// console.h — the headless console: the very same Game as the game runs,
// driven by one JSON object per input line, answering one JSON object per
// line. Used by tests, by testers checking the rules and by balancing.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.h"

namespace koren::sim {

using nlohmann::json;

struct Options {
    std::string user_dir;       // --user-dir=DIR; the console never picks the player's folder itself
    std::vector<std::string> game_args;  // --save=, --speed=, --fresh as the game reads them
    double unix = -1;           // start of the wall clock; < 0: the real time
    int tz = 1 << 30;           // time-zone offset in minutes; sentinel: the machine's
    long long seed = -1;        // global generator seed; < 0: left as the game seeds it
    double bot_hours = -1;      // --bot HOURS
    bool no_fsync = false;      // --no-fsync: saves skip the disk flush (speed runs only)
    std::string report, chart;  // --report FILE.csv, --chart FILE.svg
    bool help = false;          // --help: the usage, nothing else
};

// The options, one line each, for --help.
std::string usage();

// Parses the command line; returns an error text or empty.
std::string parse_options(int argc, char** argv, Options& o);

// A folder of the console's own for a run without --user-dir: made fresh
// under the system's temporary folder and removed, with all it holds, when
// the object goes. The player's saves are never the console's to touch
// unless a --user-dir names their folder.
class ThrowawayDir {
public:
    ThrowawayDir();  // path() is empty when no folder could be made
    ~ThrowawayDir();
    ThrowawayDir(const ThrowawayDir&) = delete;
    ThrowawayDir& operator=(const ThrowawayDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class Console {
public:
    explicit Console(const Options& o);
    // One request line → one answer line (without the newline).
    std::string handle(const std::string& line);
    Game& game() { return g_; }
    double& wall() { return unix_; }
    // While the bot plays, signals are only counted by name, not kept: a
    // whole game would keep every blow (hundreds of megabytes). The counts
    // so far, and a fresh start of them when counting is switched on.
    void count_only(bool on);
    json counted() const;

private:
    json dispatch(const json& req);
    void record(const std::string& name, json args);

    Game g_;
    double unix_ = 0;
    int tz_ = 0;
    json signals_ = json::array();
    bool count_only_ = false;
    std::map<std::string, long long> counts_;
};

// Name tables the console reaches the model through.
using Getter = std::function<json(Game&)>;
using Setter = std::function<void(Game&, const json&)>;
using Caller = std::function<json(Game&, const json& args)>;
struct FieldAccess { Getter get; Setter set; };
const std::map<std::string, FieldAccess>& fields();
const std::map<std::string, std::function<json()>>& constants();
const std::map<std::string, Caller>& operations();

}  // namespace koren::sim
