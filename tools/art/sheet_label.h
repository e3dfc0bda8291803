// sheet_label.h — labels on the contact sheets people look at: the interface
// font at 1× read from the data folder it was already written to, each text
// ringed in the outline colour. Without the font a sheet simply has no labels.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace art {

struct SheetFont {
    Canvas atlas;
    nlohmann::json j;
};

// The interface font of the data folder `out` (empty when it is not there yet).
inline SheetFont sheet_font(const std::string& out) {
    SheetFont f;
    f.atlas = load_png(out + "/fonts/interface.png");
    std::ifstream in(out + "/fonts/interface.json");
    if (in) f.j = nlohmann::json::parse(in, nullptr, false);
    if (f.j.is_discarded() || !f.j.is_object()) f.atlas = {};
    return f;
}

inline int sheet_utf8_next(const std::string& s, size_t& i) {
    unsigned char c = s[i++];
    if (c < 0x80) return c;
    int n = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
    int cp = c & (0x3f >> n);
    while (n-- && i < s.size()) cp = (cp << 6) | (s[i++] & 0x3f);
    return cp;
}

// Text in art pixels with its baseline at y, ringed in the outline colour.
inline void sheet_label(Canvas& dst, const SheetFont& f, const std::string& s, int x, int y, RGBA col = pal::TEXT) {
    if (!f.atlas.w()) return;
    auto& gl = f.j["glyphs"];
    Canvas ink(int(s.size()) * 8 + 4, 14);
    int pen = 1;
    for (size_t i = 0; i < s.size();) {
        std::string key = std::to_string(sheet_utf8_next(s, i));
        if (!gl.contains(key)) key = "63";
        auto& g = gl[key];
        int gx = g["x"], gy = g["y"], gw = g["w"], gh = g["h"], ox = g["ox"], oy = g["oy"], adv = g["adv"];
        for (int r = 0; r < gh; ++r)
            for (int c = 0; c < gw; ++c)
                if (f.atlas.get(gx + c, gy + r).a) ink.set(pen + ox + c, 9 + oy + r, col);
        pen += adv;
    }
    ink.outline(pal::OUT, true);
    dst.blit(ink, x - 1, y - 9);
}

}  // namespace art
