// carried_text.h — a carried save made by hand from any text, without the
// game's own packing (zlib, then base64 after EXPORT_MARK), so the import is
// tried on texts the export would never write.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

#include "core/tables/save.h"

inline std::string carried_text(const std::string& save_text) {
    uLongf n = compressBound(uLong(save_text.size()));
    std::string z(size_t(n), '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(save_text.data()),
              uLong(save_text.size()), 9);
    z.resize(size_t(n));
    static const char* B = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = koren::EXPORT_MARK;
    for (size_t i = 0; i < z.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(z[i])) << 16;
        if (i + 1 < z.size()) v |= uint32_t(uint8_t(z[i + 1])) << 8;
        if (i + 2 < z.size()) v |= uint32_t(uint8_t(z[i + 2]));
        out += B[v >> 18 & 63];
        out += B[v >> 12 & 63];
        out += i + 1 < z.size() ? B[v >> 6 & 63] : '=';
        out += i + 2 < z.size() ? B[v & 63] : '=';
    }
    return out;
}
