// save_text.cpp — packing the save into a carried text and back: zlib and
// base64, with every size bounded before memory is spent on it.
#include "core/save_text.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace koren {

namespace {

constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of B64, built at compile time. Every byte outside the alphabet maps to -1, '=' included,
// so the decoder has to deal with padding before it looks a letter up here.
constexpr std::array<int8_t, 256> B64_VALUE = [] {
    std::array<int8_t, 256> v{};
    for (auto& x : v) x = -1;
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(B64[i])] = static_cast<int8_t>(i);
    return v;
}();

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string base64_encode(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8 letters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The step through uint8_t matters where char is signed: a byte above 127 would otherwise
        // widen to a negative number and set bits belonging to its neighbours. "Man" gives
        // 0x4D616E, cut into 19, 22, 5, 46: "TWFu".
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += B64[n >> 18];
        out += B64[(n >> 12) & 63];
        out += B64[(n >> 6) & 63];
        out += B64[n & 63];
    }
    // One byte left over fills two letters and two '=', two bytes fill three letters and one '=';
    // "M" becomes "TQ==".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += B64[n >> 18];
        out += B64[(n >> 12) & 63];
        out += rest == 2 ? B64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64_decode(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!is_space(c)) clean += c;
    // Counted after white space is dropped, so wrapping doesn't matter. Empty text passes and
    // decodes to an empty string, not nullopt, which unpack_save_text tests for separately.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            if (c == '=') {
                // Padding only at the very end, and at most two.
                if (i + 4 != clean.size() || k < 2) return std::nullopt;
                v[k] = 0;
                ++pad;
            } else {
                // A letter after padding, as in "TQ=A", is refused.
                if (pad > 0) return std::nullopt;
                v[k] = B64_VALUE[static_cast<unsigned char>(c)];
                if (v[k] < 0) return std::nullopt;
            }
        }
        const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out += static_cast<char>(n >> 16);
        // Each '=' stands for one byte that was never there: "TQ==" yields just "M".
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

// Returns an empty string, without the tag, when compression fails; an empty file still gives a
// tagged text.
std::string pack_save_text(const std::string& file) {
    // The worst-case size goes in; compress2 overwrites len with the size really used, so the
    // result is cut by len, not by buf.size().
    uLongf len = compressBound(static_cast<uLong>(file.size()));
    std::vector<Bytef> buf(len);
    if (compress2(buf.data(), &len, reinterpret_cast<const Bytef*>(file.data()), static_cast<uLong>(file.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    std::string out = SAVE_TEXT_TAG;
    return out.append(base64_encode(std::string(reinterpret_cast<const char*>(buf.data()), len)));
}

// Cheap checks come first: length, tag, base64, then inflation. `why` is written only on refusal
// and keeps its old value on success.
std::optional<std::string> unpack_save_text(const std::string& text, std::string& why) {
    if (text.size() > SAVE_TEXT_MAX) {
        why = "текст слишком длинный для сохранения";
        return std::nullopt;
    }
    size_t start = 0;
    while (start < text.size() && is_space(text[start])) ++start;
    const size_t tag = std::strlen(SAVE_TEXT_TAG);
    if (text.compare(start, tag, SAVE_TEXT_TAG) != 0) {
        why = "это не сохранение «Чернокорня»";
        return std::nullopt;
    }
    const auto packed = base64_decode(text.substr(start + tag));
    if (!packed || packed->empty()) {
        why = "текст испорчен или обрезан";
        return std::nullopt;
    }

    // Unpacked piece by piece, so a small text that would swell beyond any
    // save is stopped at the limit instead of filling the memory.
    z_stream z{};
    // From here zlib holds memory that inflateEnd must release, so a new early return below needs
    // that call too.
    if (inflateInit(&z) != Z_OK) {
        why = "текст не распаковывается";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed->data()));
    z.avail_in = static_cast<uInt>(packed->size());
    std::string out;
    std::array<char, 65536> chunk;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // The limit is tested after appending, so `out` can overshoot it by at most one chunk.
        out.append(chunk.data(), chunk.size() - z.avail_out);
        if (out.size() > SAVE_FILE_MAX) {
            inflateEnd(&z);
            why = "в тексте слишком большое сохранение";
            return std::nullopt;
        }
        // Input used up without the stream's end: the text was cut short.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            // A completely filled chunk isn't treated as cut short, since zlib may still hold
            // output for another round.
            rc = Z_BUF_ERROR;
            break;
        }
    }
    // Bytes left after the stream's end also count as damage.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        why = "текст испорчен или обрезан";
        return std::nullopt;
    }
    return out;
}

}  // namespace koren
