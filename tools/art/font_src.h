// font_src.h — the text-grid font source and its packed atlas (font_gen.cpp).
// Declared apart so that the contact sheets and tests can read the same
// sources the build reads.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace art::font {

struct Glyph {
    int cp = 0;                      // code point
    std::vector<std::string> rows;   // the cell, '#' ink and '.' empty
    int adv = -1;                    // advance override, -1 = cell width + tracking
};

struct Source {
    std::string name;
    int grid = 9, rows = 11, baseline = 9;
    int ascent = 9, descent = 2, line = 12, space = 3, tracking = 1;
    std::vector<Glyph> glyphs;
};

struct Metrics {
    int x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, adv = 0;
};

struct Packed {
    Canvas atlas;
    std::map<int, Metrics> metrics;  // by code point
};

int utf8_next(const std::string& s, size_t& i);
bool parse(const std::string& text, Source& out, std::string& err);
Packed pack(const Source& src);
std::string to_json(const Source& src, const Packed& p);

}  // namespace art::font
