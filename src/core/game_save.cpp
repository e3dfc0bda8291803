// game_save.cpp — writing the save file, and offline progress.
//
// The whole game is one JSON object in the user folder; game_load.cpp reads
// it back. Rules kept here:
// - A file found under the save's name that is not a save of ours is never
//   overwritten: it is renamed aside as "<name>.json.broken-<unix time>".
// - Writing is atomic: a temporary file in the same folder, flushed and
//   synced, renamed over the old file; the file it replaces stays as
//   "<name>.json.bak", which the loader falls back to when the main file is bad.
// - A write that fails (a full disk, the folder gone or closed for writing)
//   leaves the file and its backup as they were and says why in
//   `save_error`; the next save tries again from the start.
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

#include "core/caps.h"
#include "core/game.h"
#include "core/save_file.h"
#include "core/tables/kiev.h"
#include "core/tables/save.h"

namespace koren {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// ---- writing ------------------------------------------------------------------

// A real as it may stand in the file: finite, or else the field's start value.
double fin(double x, double start = 0.0) { return std::isfinite(x) ? x : start; }

// Writes `text` to `path`, flushed to the disk (written, not flushed, when
// `durable` is off); 0 when it is there, else the error that stopped it.
int write_synced(const std::string& path, const std::string& text, bool durable = true) {
#ifdef KOREN_POSIX
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (durable && ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    return ::close(fd) == 0 ? 0 : errno;
#else
    (void)durable;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return errno ? errno : EIO;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    return std::fclose(f) == 0 && ok ? 0 : (errno ? errno : EIO);
#endif
}

// The sentence the player reads when a save could not be written.
std::string save_failed(int err) {
    std::string why;
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: why = "на диске не хватает места"; break;
    case EROFS:
    case EACCES:
    case EPERM: why = "папка сохранений закрыта для записи"; break;
    case ENOENT:
    case ENOTDIR: why = "папки сохранений больше нет"; break;
    default: why = "диск не принял запись"; break;
    }
    return "Игра не сохраняется: " + why + ". Прежнее сохранение цело, игра попробует снова.";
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
        if (write_synced(tmp, ss.str(), durable) != 0) {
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
    for (const auto& h : haulers) add_capped(hauled, fin(h.load));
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
    if (_save_good != path && fs::exists(fs::symlink_status(path, ec)) && !save_unusable(path).empty())
        keep_aside(path, unix_now());

    const std::string tmp = path + ".tmp";
    if (const int err = write_synced(tmp, text, save_durable); err != 0) {
        fs::remove(tmp, ec);
        save_error = save_failed(err);
        return;
    }
    if (fs::exists(path, ec)) keep_copy(path, path + ".bak", save_durable);
    fs::rename(tmp, path, ec);
    if (ec) {
        const int err = ec.value();
        fs::remove(tmp, ec);
        save_error = save_failed(err);
        return;
    }
    if (save_durable) sync_dir(user_dir);
    _save_good = path;
    save_error.clear();
}

// ---- a save brought from elsewhere -------------------------------------------------

std::string Game::keep_save() {
    save_game();
    // A game that could not be written is not kept under an older file's name.
    if (!save_error.empty()) return "";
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
    if (write_synced(tmp, text, save_durable) != 0) {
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
    now = std::min(now + (secs - work), TIME_MAX);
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
