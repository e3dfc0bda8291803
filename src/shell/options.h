// options.h — the game's command line, kept in one place: the table of
// every option the game reads (what --help prints), what runs before any
// window (--help, --version, the save carried out or in, the check of the
// data folder), and the lines on stderr for whatever the game will not take
// as it was typed.
//
// The options themselves are read where they act: the platform takes
// "--data=", "--user-dir=" and "--frame-stats=", the model "--save=", "--speed=" and
// "--fresh", the shell "--fit=" and "--corners", the update service
// "--updater-test". A new option gets its row here, or the game calls it
// unknown.
//
// An unknown option is named on stderr and the game starts anyway: the
// platform may pass options of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat {
struct Options;
}

namespace koren {

class Game;

struct OptionRow {
    const char* form;  // as typed; a form with "=" takes the rest as its value
    const char* text;  // its line in --help
};

inline constexpr OptionRow GAME_OPTIONS[] = {
    // form               text
    {"--save=NAME",       "play the save NAME.json in the user folder (default koren; a plain file name)"},
    {"--fresh",           "start a new game; the first autosave, ten seconds in, replaces the save"},
    {"--speed=X",         "time scale of the whole game (1 is normal; text that is no number stops the clock)"},
    {"--data=DIR",        "the game's data folder (default: data/ beside the program, or the installed one)"},
    {"--user-dir=DIR",    "the folder of saves and settings (default ~/.local/share/chernokoren/chernokoren)"},
    {"--fit=S",           "size the window to the share S (0 to 1) of the screen's height"},
    {"--corners",         "keep a phone's rounded-corner margins on the desktop, to preview a phone"},
    {"--updater-test",    "switch the update service on in any build, for testers"},
    {"--frame-stats=FILE", "on closing, write what the frames did (count, rate, resting frames) into FILE"},
    {"--export=FILE",     "write the save as a text to carry into FILE, then exit (no window)"},
    {"--import=FILE",     "take the save from such a text in FILE, keeping the current one aside, then exit"},
    {"--version",         "print the build's version, then exit"},
    {"--help",            "print this list, then exit"},
};

// What the command line asks beyond playing.
struct CommandLine {
    bool help = false, version = false;
    std::string export_file, import_file;  // "--export=", "--import=" (the last of each)
    std::vector<std::string> unknown;      // arguments no row of GAME_OPTIONS matches
};
// `args` without the program's name.
CommandLine read_command_line(const std::vector<std::string>& args);
bool option_known(const std::string& arg);

std::string usage();  // --help
// --version: the game's release and the build's version (the data folder's
// build_version.txt; "unknown" when it cannot be read).
std::string version_text(const std::string& data_dir);

// After Game::start: what the model made of "--save=" and "--speed=" where
// it differs from what was typed, one line each.
std::vector<std::string> option_notes(const std::vector<std::string>& user_args, const Game& g);

// Everything main does before the window. Prints what it has to say on
// stdout (--help, --version) or stderr, and returns the exit code when the
// run ends here (help, version, an export or import, an incomplete data
// folder), or nothing when the game is to start.
std::optional<int> before_window(const std::vector<std::string>& args, const plat::Options& opt);

// The carried save, without a window: the model starts on the save named by
// "--save=" in the user folder and writes it out, or takes one in. 0 when
// done, 1 with the reason on stderr.
int export_to(const std::string& file, const plat::Options& opt);
int import_from(const std::string& file, const plat::Options& opt);

}  // namespace koren
