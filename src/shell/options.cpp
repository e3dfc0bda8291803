// options.cpp — the command line's table, --help and --version, the notes
// on what the game did with an option, and the save carried out and in.
#include "shell/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/game.h"
#include "core/tables/save.h"
#include "platform/files.h"
#include "platform/platform.h"

#ifndef KOREN_RELEASE
#define KOREN_RELEASE "0"
#endif

namespace koren {

namespace {

namespace fs = std::filesystem;

bool starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The part of a form that is typed as it stands: "--save=" of "--save=NAME".
std::string typed(const char* form) {
    std::string f = form;
    const size_t eq = f.find('=');
    return eq == std::string::npos ? f : f.substr(0, eq + 1);
}

// A real written plainly, all of it: what "--speed=" means to read.
bool plain_number(const std::string& s, double& v) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (b != e && *b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    return b != e && r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// The number as the game prints it for people: a comma, no trailing zeros.
std::string decimal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The model as the game starts it, on the save named by "--save=" only: a
// carried save is the player's save, never a fresh game nor a sped-up one.
// True when a save was loaded (from the file or its backup).
bool start_on_save(Game& g, const plat::Options& opt) {
    g.user_dir = opt.user_dir.empty() ? plat::default_user_dir() : opt.user_dir;
    std::error_code ec;
    fs::create_directories(g.user_dir, ec);
    std::vector<std::string> args;
    for (const std::string& a : opt.user_args)
        if (starts(a, "--save=")) args.push_back(a);
    // Started as the game starts, with the load made here to learn its outcome.
    args.push_back("--fresh");
    g.start(args);
    for (const std::string& note : option_notes(args, g)) std::fprintf(stderr, "chernokoren: %s\n", note.c_str());
    const bool loaded = g.load_game();
    if (!g.load_error.empty()) std::fprintf(stderr, "chernokoren: %s\n", g.load_error.c_str());
    return loaded;
}

}  // namespace

bool option_known(const std::string& arg) {
    for (const OptionRow& r : GAME_OPTIONS) {
        const std::string t = typed(r.form);
        if (t.back() == '=' ? starts(arg, t) : arg == t) return true;
    }
    return false;
}

CommandLine read_command_line(const std::vector<std::string>& args) {
    CommandLine c;
    for (const std::string& a : args) {
        if (a == "--help") c.help = true;
        else if (a == "--version") c.version = true;
        else if (starts(a, "--export=")) c.export_file = a.substr(9);
        else if (starts(a, "--import=")) c.import_file = a.substr(9);
        else if (!option_known(a)) c.unknown.push_back(a);
    }
    return c;
}

std::string usage() {
    std::string out =
        "Чернокорень, богатырская сказка — an idle and tapping game in pixel art.\n"
        "\n"
        "usage: chernokoren [option]…\n";
    size_t w = 0;
    for (const OptionRow& r : GAME_OPTIONS) w = std::max(w, std::string(r.form).size());
    for (const OptionRow& r : GAME_OPTIONS) {
        std::string form = r.form;
        form.resize(w, ' ');
        out += "  " + form + "  " + r.text + "\n";
    }
    return out;
}

std::string version_text(const std::string& data_dir) {
    std::ifstream f(fs::path(data_dir) / "build_version.txt");
    std::string build;
    if (f) std::getline(f, build);
    build = trimmed(build);
    return std::string("Чернокорень ") + KOREN_RELEASE + ", build " + (build.empty() ? "unknown" : build) + "\n";
}

std::vector<std::string> option_notes(const std::vector<std::string>& user_args, const Game& g) {
    std::vector<std::string> notes;
    std::string speed;
    bool has_speed = false;
    for (const std::string& a : user_args) {
        if (starts(a, "--save=")) {
            const std::string name = a.substr(7);
            if (!Game::save_name_ok(name))
                notes.push_back("the save name «" + name +
                                "» is refused (a plain file name only): using «" + g.save_name + "» instead");
        } else if (starts(a, "--speed=")) {
            speed = a.substr(8);
            has_speed = true;
        }
    }
    // Only the last "--speed=" counts, so only it is spoken of.
    double v = 0;
    if (has_speed && !plain_number(speed, v)) {
        if (g.time_scale == 0.0)
            notes.push_back("--speed=" + speed + " is no number: the clock stands still (speed 0)");
        else
            notes.push_back("--speed=" + speed + " is no plain number: read as " + decimal(g.time_scale));
    } else if (has_speed && v < 0.0) {
        notes.push_back("--speed=" + speed + " is below 0: the clock stands still (speed 0)");
    }
    return notes;
}

std::optional<int> before_window(const std::vector<std::string>& args, const plat::Options& opt) {
    const CommandLine cl = read_command_line(args);
    if (cl.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    const std::string data = opt.data_dir.empty() ? plat::default_data_dir() : opt.data_dir;
    if (cl.version) {
        std::fputs(version_text(data).c_str(), stdout);
        return 0;
    }
    for (const std::string& a : cl.unknown)
        std::fprintf(stderr, "chernokoren: unknown option %s, ignored (--help lists the options)\n", a.c_str());
    if (!cl.export_file.empty() || !cl.import_file.empty()) {
        if (!cl.export_file.empty() && !cl.import_file.empty()) {
            std::fprintf(stderr, "chernokoren: --export= and --import= go one at a time\n");
            return 2;
        }
        return cl.export_file.empty() ? import_from(cl.import_file, opt) : export_to(cl.export_file, opt);
    }
    std::error_code ec;
    if (!fs::is_directory(data, ec)) {
        std::fprintf(stderr, "chernokoren: no data folder %s (--data=DIR names it)\n", data.c_str());
        return 1;
    }
    if (const std::string gap = plat::data_gap(data); !gap.empty()) {
        std::fprintf(stderr, "chernokoren: the data folder %s is incomplete: %s is missing\n", data.c_str(),
                     gap.c_str());
        return 1;
    }
    return std::nullopt;
}

int export_to(const std::string& file, const plat::Options& opt) {
    if (file.empty()) {
        std::fprintf(stderr, "chernokoren: --export= needs a file name\n");
        return 2;
    }
    Game g;
    if (!start_on_save(g, opt)) {
        std::fprintf(stderr, "chernokoren: there is no save %s to export\n", g.save_path().c_str());
        return 1;
    }
    // The very text the settings dialog puts on the clipboard.
    const std::string text = g.export_save();
    if (text.empty()) {
        std::fprintf(stderr, "chernokoren: the save %s could not be written and read back\n", g.save_path().c_str());
        return 1;
    }
    if (!plat::write_file_atomic(file, text + "\n")) {
        std::fprintf(stderr, "chernokoren: cannot write %s\n", file.c_str());
        return 1;
    }
    std::fprintf(stderr, "chernokoren: the save %s is written as text into %s\n", g.save_path().c_str(),
                 file.c_str());
    return 0;
}

int import_from(const std::string& file, const plat::Options& opt) {
    if (file.empty()) {
        std::fprintf(stderr, "chernokoren: --import= needs a file name\n");
        return 2;
    }
    // One letter more than any import may have, so a longer file is refused
    // without reading it whole.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "chernokoren: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string text(EXPORT_MAX + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));

    // Checked before the game is started, so a refused text leaves the
    // folder exactly as it was (no save written, none kept aside).
    Game g;
    if (const std::string why = g.why_not_import(text); !why.empty()) {
        std::fprintf(stderr, "chernokoren: the save is not taken: %s\n", why.c_str());
        return 1;
    }
    const bool had_save = start_on_save(g, opt);
    if (const std::string why = g.import_save(text); !why.empty()) {
        std::fprintf(stderr, "chernokoren: the save is not taken: %s\n", why.c_str());
        return 1;
    }
    if (had_save)
        std::fprintf(stderr, "chernokoren: %s taken into %s; the save it replaces is kept as %s.prev\n", file.c_str(),
                     g.save_path().c_str(), fs::path(g.save_path()).filename().string().c_str());
    else
        std::fprintf(stderr, "chernokoren: %s taken into %s\n", file.c_str(), g.save_path().c_str());
    return 0;
}

}  // namespace koren
