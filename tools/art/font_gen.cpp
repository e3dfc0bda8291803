// font_gen.cpp — builds the game's pixel fonts from text-grid sources.
//
// Every glyph is drawn by hand in art-src/fonts/<name>.txt as rows of '#'
// (ink) and '.' (empty) in a cell of fixed height, so the whole design can
// be read and edited as text. This generator turns each source into an
// atlas (white ink on transparent, one font pixel per image pixel) and a
// json with the metrics the renderer needs.
//
// Source format:
//   # comment                     (anywhere, whole line)
//   @name interface               font name, also the output file name
//   @grid 9                       native pixel size (size 9 → 1 screen px)
//   @rows 11                      height of every glyph cell
//   @baseline 9                   cell row just below the baseline
//   @ascent 9 / @descent 2 / @line 12 / @space 3 / @tracking 1
//   = A                           a glyph: its character (or U+XXXX)
//   = j adv=3                     optional advance override
//   .###.                         then exactly @rows rows of the cell
// A glyph's advance is its cell width plus the tracking; leading empty
// columns of the cell become its left bearing. A source that breaks the
// format fails the build with a message naming the line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "font_src.h"
#include "palette.h"

namespace art::font {

// Decodes one UTF-8 character at s[i]; advances i. Returns -1 on bad input.
int utf8_next(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) { ++i; return -1; }
    int cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return -1;
        cp = (cp << 6) | (s[i] & 0x3f);
    }
    return cp;
}

static std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

static bool is_grid_row(const std::string& s) {
    return !s.empty() && s.find_first_not_of("#.") == std::string::npos;
}

bool parse(const std::string& text, Source& out, std::string& err) {
    std::istringstream in(text);
    std::string raw;
    int lineno = 0;
    Glyph* cur = nullptr;
    auto fail = [&](const std::string& m) {
        err = "line " + std::to_string(lineno) + ": " + m;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineno;
        std::string line = trim(raw);
        if (line.empty()) continue;
        // Inside a glyph a row of '#' and '.' is ink; anywhere else a line
        // starting with '#' is a comment.
        if (cur && int(cur->rows.size()) < out.rows && is_grid_row(line)) {
            cur->rows.push_back(line);
            continue;
        }
        if (line[0] == '#' && (!cur || int(cur->rows.size()) == out.rows)) continue;
        if (cur && is_grid_row(line)) {
            if (int(cur->rows.size()) >= out.rows) return fail("too many rows for this glyph");
            cur->rows.push_back(line);
            continue;
        }
        if (cur && int(cur->rows.size()) != out.rows)
            return fail("glyph U+" + std::to_string(cur->cp) + " has " + std::to_string(cur->rows.size()) +
                        " rows, the cell has " + std::to_string(out.rows));
        cur = nullptr;
        if (line[0] == '@') {
            std::istringstream ls(line.substr(1));
            std::string key, val;
            ls >> key >> val;
            if (key == "name") { out.name = val; continue; }
            int v = 0;
            try { v = std::stoi(val); } catch (...) { return fail("bad number for @" + key); }
            if (key == "grid") out.grid = v;
            else if (key == "rows") out.rows = v;
            else if (key == "baseline") out.baseline = v;
            else if (key == "ascent") out.ascent = v;
            else if (key == "descent") out.descent = v;
            else if (key == "line") out.line = v;
            else if (key == "space") out.space = v;
            else if (key == "tracking") out.tracking = v;
            else return fail("unknown setting @" + key);
            continue;
        }
        if (line[0] == '=' && line.size() >= 3 && line[1] == ' ') {
            std::string rest = line.substr(2);
            std::string ch = rest.substr(0, rest.find(' '));
            std::string opts = rest.size() > ch.size() ? rest.substr(ch.size()) : "";
            int cp = -1;
            if (ch.size() > 2 && ch[0] == 'U' && ch[1] == '+') {
                try { cp = std::stoi(ch.substr(2), nullptr, 16); } catch (...) { cp = -1; }
            } else {
                size_t i = 0;
                cp = utf8_next(ch, i);
                if (i != ch.size()) cp = -1;
            }
            if (cp < 0) return fail("bad glyph character '" + ch + "'");
            for (auto& g : out.glyphs)
                if (g.cp == cp) return fail("glyph '" + ch + "' defined twice");
            out.glyphs.push_back(Glyph{cp, {}, -1});
            cur = &out.glyphs.back();
            std::istringstream os(opts);
            std::string o;
            while (os >> o) {
                if (o.rfind("adv=", 0) == 0) cur->adv = std::stoi(o.substr(4));
                else return fail("unknown glyph option " + o);
            }
            continue;
        }
        return fail("cannot read: " + line);
    }
    if (cur && int(cur->rows.size()) != out.rows) return fail("last glyph is short of rows");
    if (out.name.empty()) return fail("no @name");
    if (out.rows <= 0 || out.baseline <= 0 || out.baseline > out.rows) return fail("bad @rows/@baseline");
    for (auto& g : out.glyphs) {
        size_t w = g.rows.empty() ? 0 : g.rows[0].size();
        for (auto& r : g.rows)
            if (r.size() != w) {
                err = "glyph U+" + std::to_string(g.cp) + ": rows of different widths";
                return false;
            }
    }
    return true;
}

Packed pack(const Source& src) {
    Packed p;
    std::vector<const Glyph*> order;
    for (auto& g : src.glyphs) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->cp < b->cp; });
    // Shelf packing in code-point order: simple, stable, and the atlas
    // stays small enough (the fonts are tiny) that waste does not matter.
    const int W = 256, PAD = 1;
    int x = PAD, y = PAD, shelf = 0;
    std::vector<std::pair<const Glyph*, Metrics>> placed;
    for (auto* g : order) {
        int cw = g->rows.empty() ? 0 : int(g->rows[0].size());
        int x0 = cw, x1 = -1, y0 = src.rows, y1 = -1;
        for (int r = 0; r < int(g->rows.size()); ++r)
            for (int c = 0; c < cw; ++c)
                if (g->rows[r][c] == '#') {
                    x0 = std::min(x0, c); x1 = std::max(x1, c);
                    y0 = std::min(y0, r); y1 = std::max(y1, r);
                }
        Metrics m;
        m.adv = g->adv >= 0 ? g->adv : cw + src.tracking;
        if (x1 >= 0) {
            m.w = x1 - x0 + 1;
            m.h = y1 - y0 + 1;
            m.ox = x0;
            m.oy = y0 - src.baseline;
            if (x + m.w + PAD > W) { x = PAD; y += shelf + PAD; shelf = 0; }
            m.x = x; m.y = y;
            x += m.w + PAD;
            shelf = std::max(shelf, m.h);
        }
        placed.push_back({g, m});
        p.metrics[g->cp] = m;
    }
    int H = y + shelf + PAD;
    p.atlas = Canvas(W, std::max(H, 1));
    const RGBA ink{255, 255, 255, 255};
    for (auto& [g, m] : placed) {
        if (m.w == 0) continue;
        for (int r = 0; r < m.h; ++r)
            for (int c = 0; c < m.w; ++c)
                if (g->rows[m.oy + src.baseline + r][m.ox + c] == '#') p.atlas.set(m.x + c, m.y + r, ink);
    }
    return p;
}

std::string to_json(const Source& src, const Packed& p) {
    nlohmann::ordered_json j;
    j["name"] = src.name;
    j["grid"] = src.grid;
    j["ascent"] = src.ascent;
    j["descent"] = src.descent;
    j["line"] = src.line;
    j["space"] = src.space;
    nlohmann::ordered_json gl = nlohmann::ordered_json::object();
    auto put = [&](int cp, const Metrics& m) {
        gl[std::to_string(cp)] = {{"x", m.x}, {"y", m.y}, {"w", m.w}, {"h", m.h},
                                  {"ox", m.ox}, {"oy", m.oy}, {"adv", m.adv}};
    };
    // The two spaces carry no ink; they are listed so that a renderer that
    // looks every character up finds them, with the same advance.
    Metrics sp;
    sp.adv = src.space;
    std::map<int, Metrics> all = p.metrics;
    all[0x20] = sp;
    all[0xA0] = sp;
    for (auto& [cp, m] : all) put(cp, m);
    j["glyphs"] = gl;
    return j.dump(1) + "\n";
}

bool build(const Ctx& c, const std::string& file) {
    std::ifstream f(c.src + "/fonts/" + file, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "fonts: cannot open %s\n", file.c_str());
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    Source src;
    std::string err;
    if (!parse(ss.str(), src, err)) {
        std::fprintf(stderr, "fonts: %s: %s\n", file.c_str(), err.c_str());
        return false;
    }
    Packed p = pack(src);
    bool ok = p.atlas.save_png(c.out + "/fonts/" + src.name + ".png");
    ok = write_text(c.out + "/fonts/" + src.name + ".json", to_json(src, p)) && ok;
    return ok;
}

}  // namespace art::font

// Every source in art-src/fonts becomes a font; sorted for a stable run.
static art::Register reg("fonts", [](const art::Ctx& c) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(c.src + "/fonts", ec))
        if (e.path().extension() == ".txt") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "fonts: no sources in %s/fonts\n", c.src.c_str());
        return false;
    }
    bool ok = true;
    for (auto& f : files) ok = art::font::build(c, f) && ok;
    return ok;
});
