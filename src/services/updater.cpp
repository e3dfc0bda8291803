// updater.cpp — the update service's rules: versions, the requests, the
// checks before install and before load, and the console lines.
//
// The order of one update: version request → (newer?) signature request →
// pack request into "new.pck" → size, signature → install: "new.pck" and
// its signature replace "game.pck" and "game.pck.sig" (a rename, so an old
// pack stays whole until the new one is in place), then "version.txt" is
// written. A run that dies half way leaves a pair that fails its check at
// the next start and is dropped there, never a pack loaded under a wrong
// version.
#include "services/updater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "services/updater_http.h"
#include "services/updater_sign.h"

namespace koren {

namespace fs = std::filesystem;

namespace {

std::string read_small(const std::string& real_path) {
    std::ifstream in(real_path, std::ios::binary);
    if (!in) return {};
    std::string s(4096, '\0');
    in.read(s.data(), std::streamsize(s.size()));
    s.resize(size_t(in.gcount()));
    return s;
}

void remove_quiet(const std::string& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

std::string num(long long v) { return std::to_string(v); }

}  // namespace

bool version_ok(const std::string& v) {
    if (v.size() != 13 || v[8] != '-') return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (i != 8 && (v[i] < '0' || v[i] > '9')) return false;
    return true;
}

std::string trim_text(const std::string& s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    size_t a = 0, b = s.size();
    while (a < b && space(s[a])) ++a;
    while (b > a && space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

Updater::Updater(UpdaterConfig cfg) : cfg_(std::move(cfg)) {
    if (!cfg_.unix_clock) cfg_.unix_clock = [] { return plat::unix_now(); };
    if (!cfg_.log)
        cfg_.log = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };

    version = trim_text(plat::read_text("build_version.txt").value_or(""));
    if (!on()) return;

    const std::string local = trim_text(read_small(path("version.txt")));
    const std::string pck = path("game.pck");
    std::error_code ec;
    // A build installed later than the downloaded update ignores the older pack.
    if (!newer(local, version) || !fs::is_regular_file(pck, ec)) return;
    const auto key = parse_pack_key(cfg_.key_hex);
    if (!key) {
        log("Обновление: в сборке нет ключа проверки, пакет " + local + " не загружен");
        return;
    }
    if (!verify_pack(pck, path("game.pck.sig"), local, *key)) {
        log("Обновление: пакет " + local + " не прошёл проверку подписи и удалён");
        remove_quiet(pck);
        remove_quiet(path("game.pck.sig"));
        return;
    }
    if (!plat::mount_pack(pck, true)) {
        log("Обновление: пакет " + local + " не открылся, работает сборка " + version);
        return;
    }
    mounted_ = pck;
    version = local;
    log("Обновление: загружена версия " + version);
}

Updater::~Updater() {
    http_.reset();  // the transfer stops and its file is closed first
    // A download cut off by the exit is of no use to anyone.
    if (stage == "pck") remove_quiet(path("new.pck"));
    if (stage == "pck" || stage == "sig") remove_quiet(path("new.pck.sig"));
    if (!mounted_.empty()) plat::unmount_pack(mounted_);
}

std::string Updater::dir() const { return cfg_.user_dir + "/update"; }

void Updater::log(const std::string& line) const { cfg_.log(line); }

bool Updater::key_ok() const { return parse_pack_key(cfg_.key_hex).has_value(); }

std::string Updater::query() const {
    const double t = cfg_.unix_clock();
    const long long s = std::isfinite(t) && t > 0 ? static_cast<long long>(std::floor(t)) : 0;
    return "?t=" + num(s);
}

void Updater::start() {
    if (!on() || http_) return;
    std::error_code ec;
    fs::create_directories(dir(), ec);
    if (!key_ok()) {
        log("Обновление: в сборке нет ключа проверки, обновления выключены");
        return;
    }
    std::string base = cfg_.base_url;
    if (!base.empty() && base.back() != '/') base += '/';
    // The request names and "?t=" are added to the base: it carries neither
    // a query nor a fragment of its own.
    if (base.find_first_of("?#") != std::string::npos || !url_allowed(base)) {
        log("Обновление: адрес сервера «" + cfg_.base_url + "» не годится, обновления выключены");
        return;
    }
    base_ = base;
    http_ = std::make_unique<HttpClient>(cfg_.timeout_s);
    const int rc = send_version();
    log("Обновление: сборка " + version + ", спрашиваю сервер (" + HttpClient::code_text(rc) + ")");
}

int Updater::send_version() {
    stage = "version";
    const int rc = http_->get(base_ + "version.txt" + query(), "",
                              [this](const HttpClient::Result& r) { on_version(r.code, r.status, r.body); });
    if (rc != 0) stage.clear();
    return rc;
}

void Updater::check() {
    if (!on() || !http_ || !stage.empty() || newer(remote, version)) return;
    const int rc = send_version();
    log("Обновление: сборка " + version + ", спрашиваю сервер (" + HttpClient::code_text(rc) + ")");
}

void Updater::connect(Game& g) {
    g.update_check.connect([this] { check(); });
}

void Updater::poll() {
    if (http_) http_->poll();
}

void Updater::wait(int ms) {
    if (http_) http_->wait(ms);
}

void Updater::on_version(int code, long status, const std::string& body) {
    log("Обновление: ответ version (" + num(code) + ", код " + num(status) + ")");
    remote = code == 0 && status == 200 ? trim_text(body) : "";
    if (!version_ok(remote)) remote.clear();
    log("Обновление: на сервере " + remote + ", у меня " + version);
    stage.clear();
    if (remote.empty() || !newer(remote, version)) return;
    stage = "sig";
    const int rc = http_->get(base_ + "game.pck.sig" + query(), "",
                              [this](const HttpClient::Result& r) { on_sig(r.code, r.status, r.body); });
    if (rc != 0) {
        stage.clear();
        reject("запрос подписи не ушёл (" + HttpClient::code_text(rc) + ")");
    }
}

void Updater::on_sig(int code, long status, const std::string& body) {
    log("Обновление: ответ sig (" + num(code) + ", код " + num(status) + ")");
    stage.clear();
    if (code != 0 || status != 200 || body.size() != PACK_SIG_BYTES) {
        reject("подписи на сервере нет");
        return;
    }
    if (!plat::write_file_atomic(path("new.pck.sig"), body)) {
        reject("подпись не записалась");
        return;
    }
    stage = "pck";
    const uint64_t cap = uint64_t(std::max(cfg_.max_pck, MIN_PCK));
    const int rc = http_->get(
            base_ + "game.pck" + query(), path("new.pck"), [this](const HttpClient::Result& r) { on_pck(r.code, r.status); },
            cap);
    if (rc != 0) {
        stage.clear();
        reject("запрос пакета не ушёл (" + HttpClient::code_text(rc) + ")");
    }
}

void Updater::on_pck(int code, long status) {
    log("Обновление: ответ pck (" + num(code) + ", код " + num(status) + ")");
    stage.clear();
    const std::string fresh = path("new.pck");
    std::error_code ec;
    const auto bytes = fs::file_size(fresh, ec);
    const long long size = ec ? 0 : static_cast<long long>(bytes);
    log("Обновление: скачано " + num(size) + " байт");
    if (code != 0) return reject("загрузка не удалась (" + HttpClient::code_text(code) + ")");
    if (status != 200) return reject("сервер ответил кодом " + num(status));
    if (size < MIN_PCK) return reject("пакет короче " + num(MIN_PCK) + " байт");
    const auto key = parse_pack_key(cfg_.key_hex);
    if (!key || !verify_pack(fresh, path("new.pck.sig"), remote, *key)) return reject("подпись не сошлась");

    fs::rename(fresh, path("game.pck"), ec);
    if (ec) return reject("пакет не встал на место");
    fs::rename(path("new.pck.sig"), path("game.pck.sig"), ec);
    if (ec || !plat::write_file_atomic(path("version.txt"), remote)) {
        // The pack in place no longer matches what describes it: at the next
        // start its check fails and it is dropped, the build's own data stays.
        log("Обновление: версия " + remote + " не установилась");
        return;
    }
    banner_ = true;
    log("Обновление: версия " + remote + " установлена, заработает после перезапуска");
    installed.emit();
}

void Updater::reject(const std::string& why) {
    remove_quiet(path("new.pck"));
    remove_quiet(path("new.pck.sig"));
    log("Обновление: новая версия " + remote + " не принята: " + why);
}

}  // namespace koren
