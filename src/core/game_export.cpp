// game_export.cpp — the save as a text a player can carry to another
// device or keep aside: the save file, compressed (zlib), in base64 after
// the mark EXPORT_MARK, on one line.
//
// Rules kept here:
// - An export is the file a save writes at that moment, so it holds exactly
//   what a load reads back.
// - An export is refused ("") when the save could not be written just now:
//   the file left from an earlier save is not the game as it stands, and
//   handing it out would carry the player's progress back in time.
// - An import changes nothing unless its text unpacks to a save that the
//   loader's own checks accept; the reason is a Russian phrase for the
//   player. Then the game as it stood is kept, as "<name>.json.prev" and as
//   the backup "<name>.json.bak", and the carried save is loaded as a
//   start-up load would load it (time since the export counts as time away).
// - Sizes are bounded before anything is decoded or unpacked (EXPORT_MAX,
//   SAVE_MAX), so no text can make the game allocate without limit.
// - Line breaks and spaces inside the text are ignored: mail and chat
//   programs wrap long lines.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/tables/save.h"

namespace koren {

namespace {

constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string b64_encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += B64[v >> 18 & 63];
        out += B64[v >> 12 & 63];
        out += B64[v >> 6 & 63];
        out += B64[v & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += B64[v >> 18 & 63];
        out += B64[v >> 12 & 63];
        out += rest == 2 ? B64[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Strict base64 (padding required, nothing after it); nullopt when the text
// is not that.
std::optional<std::string> b64_decode(const std::string& text) {
    std::array<int, 256> val;
    val.fill(-1);
    for (int i = 0; i < 64; ++i) val[uint8_t(B64[i])] = i;
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int d[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + size_t(k)];
            if (c == '=' && last && k >= 2) {
                d[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // a digit after padding
            d[k] = val[uint8_t(c)];
            if (d[k] < 0) return std::nullopt;
        }
        const uint32_t v = uint32_t(d[0]) << 18 | uint32_t(d[1]) << 12 | uint32_t(d[2]) << 6 | uint32_t(d[3]);
        out += char(v >> 16 & 255);
        if (pad < 2) out += char(v >> 8 & 255);
        if (pad < 1) out += char(v & 255);
    }
    return out;
}

std::optional<std::string> pack(const std::string& text) {
    uLongf n = compressBound(uLong(text.size()));
    std::string out(size_t(n), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(text.data()),
                  uLong(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.resize(size_t(n));
    return out;
}

// Unpacks a zlib stream of at most SAVE_MAX bytes; `why` says what was wrong.
std::optional<std::string> unpack(const std::string& bytes, std::string& why) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        why = "не хватило памяти";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    std::string out;
    std::array<char, 1 << 15> buf;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf.data());
        z.avail_out = uInt(buf.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t got = buf.size() - z.avail_out;
        if (out.size() + got > SAVE_MAX) {
            inflateEnd(&z);
            why = "сохранение слишком большое";
            return std::nullopt;
        }
        out.append(buf.data(), got);
        // All input used and no more output: the stream stops short.
        if (rc == Z_OK && z.avail_in == 0 && got == 0) rc = Z_BUF_ERROR;
    }
    const bool complete = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete) {
        why = rc == Z_MEM_ERROR                         ? "не хватило памяти"
              : rc == Z_STREAM_END || rc == Z_DATA_ERROR ? "текст сохранения испорчен"
                                                         : "текст сохранения оборван";
        return std::nullopt;
    }
    return out;
}

// The save text inside a carried text; `why` when there is none.
std::optional<std::string> carried(const std::string& text, std::string& why) {
    if (text.size() > EXPORT_MAX) {
        why = "текст слишком длинный для сохранения";
        return std::nullopt;
    }
    std::string t;
    t.reserve(text.size());
    for (char c : text)
        if (!space(c)) t += c;
    const std::string mark = EXPORT_MARK;
    if (t.empty()) {
        why = "текст пуст";
        return std::nullopt;
    }
    if (t.compare(0, mark.size(), mark) != 0) {
        why = "это не сохранение «Чернокорня»";
        return std::nullopt;
    }
    const std::string body = t.substr(mark.size());
    auto bytes = b64_decode(body);
    if (!bytes || bytes->empty()) {
        // Cut off anywhere, a text of good digits loses its last group.
        bool digits = true;
        for (char c : body) digits = digits && std::strchr(B64, c) != nullptr && c != 0;
        why = digits && (body.empty() || body.size() % 4 != 0) ? "текст сохранения оборван" : "текст сохранения испорчен";
        return std::nullopt;
    }
    return unpack(*bytes, why);
}

}  // namespace

std::string Game::export_save() {
    save_game();
    std::ifstream in(save_path(), std::ios::binary);
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Only a save that would load again is handed out.
    if (!save_check(text).empty()) return "";
    // And only this moment's: a save that failed left the older file behind
    // (reals are written so that they read back exactly).
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("now") || !j["now"].is_number() || j["now"].get<double>() != now) return "";
    auto packed = pack(text);
    if (!packed) return "";
    return EXPORT_MARK + b64_encode(*packed);
}

std::string Game::why_not_import(const std::string& text) const {
    std::string why;
    auto save = carried(text, why);
    if (!save) return why;
    return save_check(*save);
}

std::string Game::import_save(const std::string& text) {
    std::string why;
    auto save = carried(text, why);
    if (!save) return why;
    return _install_save(*save);
}

}  // namespace koren
