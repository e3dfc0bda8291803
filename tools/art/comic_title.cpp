// comic_title.cpp — the studio's mark. (The title picture is a scene like
// the story panels: comic_scenes.h TITLE, painted by the "title" setting.)
//
// The studio is «Лучина» — a splinter of pine that lit the peasant's hut
// through the long winter evenings, the way a tale was told. Its mark is
// the splinter burning in its iron holder inside a ring of lubok
// ornament, the name lettered below in the title font.
#include "comic_title.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "comic_kit.h"
#include "field_palette.h"
#include "font_src.h"
#include "palette.h"

namespace art::comic {

namespace fc = field::fc;

namespace {

RGBA C(uint32_t v) { return RGBA{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }

// Text in the title or interface font at k art px per font pixel.
int letter(Canvas& dst, const font::Source& f, const std::string& s, int x, int y, int k, RGBA ink, bool measure = false) {
    int pen = x;
    for (size_t i = 0; i < s.size();) {
        int cp = font::utf8_next(s, i);
        if (cp == ' ') { pen += f.space * k; continue; }
        const font::Glyph* g = nullptr;
        for (auto& gl : f.glyphs)
            if (gl.cp == cp) { g = &gl; break; }
        if (!g || g->rows.empty()) continue;
        if (!measure)
            for (int r = 0; r < int(g->rows.size()); ++r)
                for (int c = 0; c < int(g->rows[r].size()); ++c)
                    if (g->rows[r][c] == '#') dst.fill_rect(pen + c * k, y + r * k, k, k, ink);
        // Trailing empty columns do not count: the cell is drawn tight.
        int used = 0;
        for (auto& row : g->rows)
            for (int c = 0; c < int(row.size()); ++c)
                if (row[c] == '#') used = std::max(used, c + 1);
        pen += (g->adv >= 0 ? g->adv : std::max(used, 1) + f.tracking) * k;
    }
    return pen - x;
}

bool load_font(const std::string& path, font::Source& f) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    return font::parse(ss.str(), f, err);
}

}  // namespace

Canvas studio_logo(const std::string& src) {
    const int S = 209;
    const RGBA FILL = C(0x191e35);
    Pic p(S, S);
    int gold = p.add(fc::GOLD), iron = p.add(fc::IRON), wood = p.add(fc::BARK), fire = p.add(fc::FIRE), red = p.add(fc::BERRY_RED);
    const double cx = 104.5, cy = 84;
    // The ring of ornament: a gold band with a red line inside and triple
    // dots round it, as on the borders of the old tale books.
    Mask outer = p.circle(cx, cy, 70) - p.circle(cx, cy, 64);
    Mask inner = p.circle(cx, cy, 61) - p.circle(cx, cy, 59);
    form(p, outer, gold, 2, true);
    p.fill(inner, red, 3);
    // Triple dots round the ring: a bigger one on the ring's line, two
    // small ones outside it, as the old borders do.
    for (int k = 0; k < 20; ++k) {
        double a = k * M_PI / 10;
        V q = {cx + std::cos(a) * 75, cy + std::sin(a) * 75};
        form(p, p.circle(q.first, q.second, 2.4), gold, 1, true);
        for (int d = -1; d <= 1; d += 2) {
            double b = a + d * 0.06;
            V r = {cx + std::cos(b) * 81, cy + std::sin(b) * 81};
            form(p, p.circle(r.first, r.second, 1.5), gold, 1, true);
        }
    }
    // Inside: the warm dark of a hut, the glow of the splinter.
    Mask disc = p.circle(cx, cy, 59);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (disc(x, y)) p.put(x, y, std::hypot(x - cx - 4, y - cy + 16) < 30 ? C(0x3a2a3a) : std::hypot(x - cx - 4, y - cy + 16) < 44 ? C(0x2e2234) : C(0x231c2e));
    // The holder: an iron fork on a turned wooden stand.
    Mask stand = p.rect(cx - 4, cy + 4, 8, 40) | p.ell(cx, cy + 46, 20, 5) | p.ell(cx, cy + 22, 6, 3);
    form(p, stand, wood, 3, true);
    Mask fork = p.stroke({{cx, cy + 6}, {cx, cy - 6}}, 1.8, 1.6) | p.stroke({{cx, cy - 4}, {cx - 6, cy - 14}}, 1.4, 1.2) |
                p.stroke({{cx, cy - 4}, {cx + 6, cy - 14}}, 1.4, 1.2);
    form(p, fork, iron, 1, true);
    // The splinter, slanted up, burning at its tip.
    Mask spl = p.stroke({{cx - 30, cy + 2}, {cx + 26, cy - 22}}, 2.0, 1.6);
    form(p, spl, p.add(fc::CUT), 1, true);
    Mask fl = p.poly({{cx + 22, cy - 20}, {cx + 34, cy - 26}, {cx + 40, cy - 44}, {cx + 36, cy - 62}, {cx + 31, cy - 48},
                      {cx + 26, cy - 56}, {cx + 24, cy - 40}, {cx + 18, cy - 30}});
    Mask fl2 = p.poly({{cx + 25, cy - 24}, {cx + 33, cy - 30}, {cx + 35, cy - 42}, {cx + 31, cy - 38}, {cx + 28, cy - 44},
                       {cx + 26, cy - 32}});
    form(p, fl, fire, 2, true);
    p.fill(fl2, fire, 4);
    // Sparks flying up.
    const double sp[][2] = {{44, -70}, {22, -64}, {50, -54}, {14, -50}};
    for (auto& q : sp) {
        Mask d = p.rect(cx + q[0], cy + q[1], 2, 2);
        p.fill(d, fire, 4);
    }
    p.outline_all(pal::OUT);
    Canvas out(S, S, FILL);
    out.blit(p.c, 0, 0);
    // The name in the title font, twice its size, gold ringed in the outline.
    font::Source tf, uf;
    if (load_font(src + "/fonts/title.txt", tf)) {
        Canvas ink(S, 40);
        int w = letter(ink, tf, "ЛУЧИНА", 0, 0, 2, C(0xf2cf4a), true);
        letter(ink, tf, "ЛУЧИНА", (S - w) / 2, 2, 2, C(0xf2cf4a));
        // Light on the upper rows of each letter.
        for (int y = 0; y < ink.h(); ++y)
            for (int x = 0; x < ink.w(); ++x)
                if (ink.get(x, y).a && !ink.get(x, y - 2).a) ink.set(x, y, C(0xfff0a8));
        ink.outline(pal::OUT, true);
        ink.outline(FILL, false);
        out.blit(ink, 0, 160);
    }
    if (load_font(src + "/fonts/interface.txt", uf)) {
        Canvas ink(S, 14);
        std::string s = "сказочная мастерская";
        int w = letter(ink, uf, s, 0, 0, 1, C(0xd2ab7c), true);
        letter(ink, uf, s, (S - w) / 2, 1, 1, C(0xd2ab7c));
        out.blit(ink, 0, 192);
    }
    return out.scaled(3);
}

}  // namespace art::comic
