// updater.h — the update service: a newer signed pack of the game's data,
// fetched in the background from the studio's server and loaded at the next
// start.
//
// Its life in the game (src/shell/main.cpp):
//   1. constructed right after the platform and before anything reads the
//      data folder: it learns the build's version and, if a verified newer
//      pack was downloaded earlier, mounts it over the data folder;
//   2. start() once the scene stands: the first version request;
//   3. poll() every frame: transfers advance, answers are handled;
//   4. check() on every resume (connected to Game::update_check by
//      connect());
//   5. banner() turns true once a newer pack is installed; the shell's
//      update banner offers the restart.
//
// The server, at one base URL: "version.txt" (a version, see version_ok),
// "game.pck" (a zip of data files) and "game.pck.sig" (its signature, see
// updater_sign.h). In the user folder, "update/" keeps "version.txt",
// "game.pck" and "game.pck.sig" of the installed update, and "new.pck",
// "new.pck.sig" while one is fetched. No pack whose signature fails is ever
// installed or mounted.
//
// Only this service writes console lines, all beginning "Обновление:".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"

namespace plat {
class Platform;
}

namespace koren {

class Game;
class HttpClient;

inline constexpr int64_t MIN_PCK = 1000000;  // smallest acceptable pack, bytes
// Largest pack taken: the game's whole data is a few tens of megabytes, and
// a server gone wrong must not fill the player's disk.
inline constexpr int64_t MAX_PCK = int64_t(512) << 20;

// The version pattern ^\d{8}-\d{4}$ (ASCII digits): the build's date and time.
bool version_ok(const std::string& v);
// Versions compare as texts; any version is newer than the empty text.
inline bool newer(const std::string& a, const std::string& b) { return a > b; }
// Surrounding whitespace (spaces, tabs, line ends) removed.
std::string trim_text(const std::string& s);

struct UpdaterConfig {
    bool on = false;            // platform feature "updater", or "--updater-test"
    std::string base_url;       // https (or http to a loopback host); "/" is added when missing
    std::string key_hex;        // the publisher's public key, 64 hex digits
    std::string user_dir = "."; // the user data folder ("update/" goes inside)
    double timeout_s = 1800.0;  // a request gives up after this long
    int64_t max_pck = MAX_PCK;  // a download past this many bytes is cut off and dropped
    std::function<double()> unix_clock;              // for "?t="; default the wall clock
    std::function<void(const std::string&)> log;     // default: one line on stdout
};

// What this build says: on with the "updater" feature or the user option
// "--updater-test"; the base URL and key of the build (KOREN_UPDATE_URL,
// KOREN_UPDATE_KEY), the URL replaced by the environment variable
// KOREN_UPDATE_URL only under "--updater-test".
UpdaterConfig updater_config(const plat::Platform& p, const std::vector<std::string>& user_args);
// The same from its inputs: the feature flag, the user folder, the user
// arguments and the environment's KOREN_UPDATE_URL (null when unset).
UpdaterConfig updater_config(bool feature, const std::string& user_dir, const std::vector<std::string>& user_args,
                             const char* env_url);

class Updater {
public:
    // Construction: reads "build_version.txt" from the data folder (mounted
    // by the platform), and when on, mounts a verified newer installed pack.
    explicit Updater(UpdaterConfig cfg);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    bool on() const { return cfg_.on; }
    std::string version;  // the version running: the build's, or the loaded update's
    std::string remote;   // the newest version the server reported; empty until known
    std::string stage;    // "version", "sig", "pck" while a request runs; empty when idle
    bool has_http() const { return http_ != nullptr; }
    bool loaded() const { return !mounted_.empty(); }  // an update pack is mounted

    // Creates "update/" and the HTTP client, then asks for the version.
    void start();
    // From the frame loop, between frames.
    void poll();
    // The resume check: asks again unless off, without a client, busy or
    // already told of a newer version.
    void check();
    // Makes `g`'s update_check call check(). The updater must outlive `g`'s
    // signals (main owns both for the whole run).
    void connect(Game& g);

    // A newer pack is installed: the banner offers the restart.
    bool banner() const { return banner_; }
    Signal<> installed;

    // Paths in the user folder.
    std::string dir() const;
    std::string path(const std::string& name) const { return dir() + "/" + name; }

    // Tests and tools: waits for network activity at most `ms`.
    void wait(int ms);

private:
    void log(const std::string& line) const;
    bool key_ok() const;
    std::string query() const;
    int send_version();
    void on_version(int code, long status, const std::string& body);
    void on_sig(int code, long status, const std::string& body);
    void on_pck(int code, long status);
    void reject(const std::string& why);

    UpdaterConfig cfg_;
    std::string base_;  // checked, ending in "/"; empty when unusable
    std::unique_ptr<HttpClient> http_;
    std::string mounted_;
    bool banner_ = false;
};

}  // namespace koren
