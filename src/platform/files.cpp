// files.cpp — the data search path (PhysFS) and atomic writes to the user
// folder. PhysFS is process-wide, so this file keeps the one base folder.
#include "platform/files.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace plat {

namespace {
// Reads game data through PhysFS's search path and writes user files straight to the real file
// system. files_init must succeed before the data calls find anything; until PhysFS is up they
// return false, nullopt or an empty list. g_base holds the one mounted base folder and is empty
// when there is none, which files_init, files_ready and unmount_pack all rely on. Reads return
// whole files in memory, while writes go through a temporary file and a rename.
std::string g_base;  // the mounted base folder

std::string clean(const std::string& p) {
    // Drops every leading slash, so "//art/a.png" becomes "art/a.png" and "/" becomes the empty
    // path, the root of the search path.
    size_t i = 0;
    while (i < p.size() && p[i] == '/') ++i;
    return p.substr(i);
}

const char* last_error() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }
}  // namespace

bool files_init(const char* argv0, const std::string& data_dir) {
    if (!PHYSFS_isInit() && !PHYSFS_init(argv0)) {
        std::fprintf(stderr, "files: PhysFS: %s\n", last_error());
        return false;
    }
    // The old base goes before the new one is mounted. If that mount then fails, g_base stays
    // empty and files_ready() reports false.
    if (!g_base.empty() && g_base != data_dir) {
        PHYSFS_unmount(g_base.c_str());
        g_base.clear();
    }
    if (g_base == data_dir && !g_base.empty()) return true;
    // Appended, so packs mounted in front of it win.
    if (!PHYSFS_mount(data_dir.c_str(), nullptr, 1)) {
        std::fprintf(stderr, "files: cannot open data folder %s: %s\n", data_dir.c_str(), last_error());
        return false;
    }
    g_base = data_dir;
    return true;
}

void files_quit() {
    // Deinit drops every mount, so g_base is cleared with it; a stale name would make the next
    // files_init return early with nothing mounted.
    if (PHYSFS_isInit()) PHYSFS_deinit();
    g_base.clear();
}

bool files_ready() { return PHYSFS_isInit() != 0 && !g_base.empty(); }

bool mount_pack(const std::string& real_path, bool prepend) {
    if (!PHYSFS_isInit()) return false;
    if (!PHYSFS_mount(real_path.c_str(), nullptr, prepend ? 0 : 1)) {
        std::fprintf(stderr, "files: cannot mount %s: %s\n", real_path.c_str(), last_error());
        return false;
    }
    return true;
}

bool unmount_pack(const std::string& real_path) {
    // The base can't be removed here, since g_base would go on naming a folder that is no longer
    // mounted.
    if (!PHYSFS_isInit() || real_path == g_base) return false;
    return PHYSFS_unmount(real_path.c_str()) != 0;
}

bool data_exists(const std::string& path) {
    if (!PHYSFS_isInit()) return false;
    PHYSFS_Stat st;
    std::string p = clean(path);
    // A folder of that name does not count, only a regular file.
    return PHYSFS_stat(p.c_str(), &st) != 0 && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::vector<uint8_t>> read_bytes(const std::string& path) {
    if (!PHYSFS_isInit()) return std::nullopt;
    std::string p = clean(path);
    PHYSFS_File* f = PHYSFS_openRead(p.c_str());
    if (!f) return std::nullopt;
    std::vector<uint8_t> out;
    PHYSFS_sint64 len = PHYSFS_fileLength(f);
    if (len > 0) {
        out.resize(size_t(len));
        PHYSFS_sint64 got = PHYSFS_readBytes(f, out.data(), PHYSFS_uint64(len));
        // A short read fails the whole call, so callers never get a truncated file.
        if (got != len) {
            PHYSFS_close(f);
            return std::nullopt;
        }
    } else {  // length unknown (some archives): read in chunks
        // A length of 0 lands here as well: the first read returns 0 and the result is an empty
        // vector, not nullopt.
        uint8_t buf[65536];
        for (;;) {
            PHYSFS_sint64 got = PHYSFS_readBytes(f, buf, sizeof buf);
            if (got < 0) {
                PHYSFS_close(f);
                return std::nullopt;
            }
            if (got == 0) break;
            out.insert(out.end(), buf, buf + got);
        }
    }
    PHYSFS_close(f);
    return out;
}

std::optional<std::string> read_text(const std::string& path) {
    auto b = read_bytes(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

std::vector<std::string> list_data(const std::string& dir) {
    std::vector<std::string> out;
    if (!PHYSFS_isInit()) return out;
    std::string d = clean(dir);
    char** list = PHYSFS_enumerateFiles(d.c_str());
    if (!list) return out;
    for (char** i = list; *i; ++i) out.emplace_back(*i);
    PHYSFS_freeList(list);
    // Sorted so that callers do not depend on the order in which PhysFS lists names.
    std::sort(out.begin(), out.end());
    return out;
}

std::string exe_dir() {
    char* base = SDL_GetBasePath();
    std::string s = base ? base : "./";
    // The text is already copied into s, and SDL_free accepts null.
    SDL_free(base);
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

std::string default_data_dir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string beside = exe_dir() + "/data";
    if (fs::is_directory(beside, ec)) return beside;
    const fs::path installed = fs::path(exe_dir()) / ".." / "share" / "chernokoren";
    // Resolves the "..": a program in /opt/game/bin gets /opt/game/share/chernokoren.
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    // Neither folder exists, so this path may fail to mount later.
    return beside;
}

std::string default_user_dir() {
    char* pref = SDL_GetPrefPath("chernokoren", "chernokoren");
    std::string dir = pref ? pref : ".";
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

ScratchDir::ScratchDir(const std::string& tag) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / (tag + "-XXXXXX")).string();
#if !defined(_WIN32)
    // mkdtemp replaces the six X's inside name's own buffer and creates the folder; path_ is set
    // only when that worked.
    if (::mkdtemp(name.data())) path_ = name;
#else
    name = (base / (tag + "-" + std::to_string(SDL_GetTicks64()))).string();
    // create_directories returns false for a folder that already exists, so one made by somebody
    // else is not adopted and later deleted.
    if (std::filesystem::create_directories(name, ec)) path_ = name;
#endif
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // An empty path_ means no folder was made, so there is nothing to remove.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string data_gap(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::ifstream list(fs::path(dir) / DATA_MANIFEST);
    // Without a readable list nothing can be checked, so the list itself is reported as the gap.
    if (!list) return DATA_MANIFEST;
    for (std::string line; std::getline(list, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        // The list is ours, but a path that climbs out of the folder is no
        // file of it, whatever the list says.
        if (line.find("..") != std::string::npos || line.front() == '/') continue;
        // Stops at the first missing entry, in the list's order, and returns it as written there,
        // relative to dir.
        if (!fs::is_regular_file(fs::path(dir) / line, ec)) return line;
    }
    return {};
}

bool write_file_atomic(const std::string& real_path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(real_path);
    // The error is not checked here: if the folder is still missing, opening the temporary file
    // fails below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The temporary file sits beside the target, as "save.dat.tmp" for "save.dat", because a
    // rename can replace a file in one step only within one file system.
    fs::path tmp = target;
    tmp += ".tmp";
#if defined(_WIN32)
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(bytes.data(), std::streamsize(bytes.size()));
        o.flush();
        if (!o) {
            o.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
#else
    // The bytes reach the disk before the rename, so a power cut leaves
    // either the old file or the new one, never an empty one.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may take only part of the data: if 4096 of 10000 bytes go out, the next pass
        // starts at offset 4096 with 5904 left.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released even when the write
    // or fsync failed; its own error also counts as a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
#endif
    // Until this point the target is untouched, so each earlier failure leaves the old file as it
    // was.
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace plat
