// files.h — the game data folder (read-only, through PhysFS) and the user
// folder (writable, the real file system).
//
// The data folder is a search path: the build's own data/ folder is the base,
// and an update pack (a zip archive or folder) mounted with prepend = true
// overrides any of its files, so every read below sees the newest copy.
// Data paths are relative, with '/' separators ("art/ui/frame_panel.png");
// a leading '/' is tolerated. Paths with ".." are refused by PhysFS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Starts PhysFS (once) and mounts `data_dir` as the base of the search path.
// Platform::init calls it; tests that need data without a window may too.
// Calling again with another folder replaces the base folder.
bool files_init(const char* argv0, const std::string& data_dir);
void files_quit();
bool files_ready();

// Adds a pack (archive or folder) to the search path, searched before the
// base folder when prepend, after it otherwise. False (and a log line) when
// PhysFS cannot open it.
bool mount_pack(const std::string& real_path, bool prepend = true);
bool unmount_pack(const std::string& real_path);

bool data_exists(const std::string& path);
std::optional<std::vector<uint8_t>> read_bytes(const std::string& path);
std::optional<std::string> read_text(const std::string& path);
// Names (not paths) inside a data folder, sorted; empty when none.
std::vector<std::string> list_data(const std::string& dir);

// The folder beside the running executable, ending without a slash.
std::string exe_dir();

// Where the game finds its data without "--data=": a "data" folder beside the
// program (a build), else "../share/chernokoren" from it (an installed game,
// wherever the installation was unpacked).
std::string default_data_dir();
// Where the game keeps saves and settings without "--user-dir=": SDL's
// folder for the game (~/.local/share/chernokoren/chernokoren on Linux).
// Needs no SDL_Init; the folder is created.
std::string default_user_dir();

// A folder of a tool's own under the system's temporary folder, removed
// with all it holds when the object goes. A tool that opens the platform
// without "--user-dir=" works in one, so no tool touches a player's saves.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);  // path() empty when none could be made
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Every build lists its data folder in DATA_MANIFEST, one relative path a
// line. The first file of the list missing from `dir` (the list itself for
// an empty folder), or empty when every file is there.
inline constexpr const char* DATA_MANIFEST = "manifest.txt";
std::string data_gap(const std::string& dir);

// Writes `bytes` to a real path atomically (a temporary beside it, then
// rename), creating parent folders. False on any failure; the old file stays.
bool write_file_atomic(const std::string& real_path, const std::string& bytes);

}  // namespace plat
