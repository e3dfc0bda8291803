// comic_sets.cpp — the settings of the story pictures.
//
// Every setting is two or three planes of flat colour under one light from
// the upper left: a sky (or a wall), a far plane (hills, a tree line, a
// town), and the ground the actors stand on, with a few of the field's own
// trees in between where the place is a forest, so a wood in a panel is the
// wood Ilya chops. Backgrounds stay simpler than the figures: no outlines
// of their own beyond the dark tone of their hue, no texture but a few
// tufts and seams placed by the panel's seed, never noise.
//
// The sky is painted for the scene's light; everything else in daylight
// colours, which the generator then grades (comic_gen.cpp). Sky pixels are
// marked so the grade leaves them as painted.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "comic_kit.h"
#include "field_palette.h"
#include "palette.h"

namespace art::comic {

namespace fc = field::fc;

namespace {

using field::hash01;

RGBA C(uint32_t v) { return RGBA{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }

struct SkyCols { RGBA top, mid, low, cloud, cloud_lit, cloud_dark; };

SkyCols sky_cols(Light l) {
    switch (l) {
        case Light::dusk: return {C(0x3a3a6a), C(0x6a4a7a), C(0xd08a5a), C(0x8a5a7a), C(0xe0a070), C(0x5a3a5a)};
        case Light::night: return {C(0x121a34), C(0x1a2444), C(0x24325a), C(0x2a3658), C(0x4a5a80), C(0x1a2240)};
        case Light::dark: return {C(0x140e1c), C(0x1e1428), C(0x2e1e3a), C(0x2a2034), C(0x4a3a5a), C(0x1a1222)};
        case Light::fire: return {C(0x2a1618), C(0x4a2220), C(0x8a3a20), C(0x3a2624), C(0x6a3a2a), C(0x2a1a1a)};
        case Light::gold: return {C(0x6ab4e0), C(0x9ad0ee), C(0xd8f0f4), C(0xffffff), C(0xffffff), C(0xc8dcea)};
        case Light::snow: return {C(0x9aaec4), C(0xb4c4d4), C(0xd4dee6), C(0xe6ecf0), C(0xf6f8fa), C(0xb0bccc)};
        default: return {C(0x6aa8d8), C(0x8ec8e8), C(0xc4e4f0), C(0xf6f8fa), C(0xffffff), C(0xc8d8e4)};
    }
}

struct Set {
    Pic& p;
    const SetCtx& c;
    int seed;
    int W, H;   // the picture's size: a panel, or the title's tall screen
    bool no_moon = false;   // the sky keeps its moon hidden (the black tree hides the sun)
    // Registered ramps for the planes.
    int ground = 0, earth = 0, leaf0 = 0, leaf1 = 0, leaf2 = 0, needle = 0, bark = 0, barkd = 0, birch = 0, stone = 0;
    int water = 0, sand = 0, moss = 0, dark = 0, darkleaf = 0, linen = 0, gold = 0, red = 0, cut = 0, snow = 0, iron = 0;
    int thatch = 0, roof = 0, white = 0, ash = 0, fire = 0, glowg = 0, pine = 0, drywood = 0, blue = 0, violet = 0;

    Set(Pic& pic, const SetCtx& ctx) : p(pic), c(ctx), seed(ctx.seed), W(pic.w()), H(pic.h()) {
        ground = p.add(fc::GROUND);
        earth = p.add(fc::EARTH);
        leaf0 = p.add(fc::LEAF0);
        leaf1 = p.add(fc::LEAF1);
        leaf2 = p.add(fc::LEAF2);
        needle = p.add(fc::NEEDLE);
        bark = p.add(fc::BARK);
        barkd = p.add(fc::BARK_DARK);
        birch = p.add(fc::BIRCH);
        stone = p.add(fc::STONE);
        water = p.add(fc::WATER);
        sand = p.add(fc::SAND);
        moss = p.add(fc::MOSS);
        dark = p.add(fc::DARKWOOD);
        darkleaf = p.add(fc::DARKLEAF);
        linen = p.add(fc::BLOSSOM);
        gold = p.add(fc::GOLD);
        red = p.add(fc::BERRY_RED);
        cut = p.add(fc::CUT);
        snow = p.add(field::ramp(0x8a9aae, 0xa8b8cc, 0xc8d4e2, 0xe6eef4, 0xf8fbfd, 0xffffff));
        iron = p.add(fc::IRON);
        thatch = p.add(field::ramp(0x5a4420, 0x7a6030, 0xa88440, 0xc8a050, 0xe0c070, 0xf0dc98));
        roof = p.add(field::ramp(0x1c3424, 0x284a34, 0x3e6a4a, 0x528460, 0x6e9e78, 0x98c0a0));
        white = p.add(field::ramp(0x5a5650, 0x8a867e, 0xb4b0a8, 0xe8e4d4, 0xf6f4ea, 0xffffff));
        ash = p.add(field::ramp(0x1b1416, 0x2e2824, 0x4a4038, 0x6a5e52, 0x8a7e70, 0xa89c8c));
        fire = p.add(fc::FIRE);
        glowg = p.add(field::ramp(0x1c4a24, 0x2f8a3a, 0x4fd16a, 0x8cff6a, 0xc8ff9a, 0xf0ffe0));
        pine = p.add(fc::PINEBARK);
        drywood = p.add(fc::DRYWOOD);
        blue = p.add(fc::CLOTH_BLUE);
        violet = p.add(fc::GEM_VIOLET);
    }

    double h(int a, int b = 0) const { return hash01(seed, a, b); }

    // ---- sky --------------------------------------------------------------
    void sky(int hz) {
        SkyCols k = sky_cols(c.light);
        for (int y = 0; y < std::min(hz + 2, H); ++y) {
            RGBA col = y < hz * 0.45 ? k.top : y < hz * 0.8 ? k.mid : k.low;
            for (int x = 0; x < W; ++x) p.put(x, y, col, SKY_MARK);
        }
        // The band edges are broken by a few steps so they read as air.
        for (int band = 0; band < 2; ++band) {
            int y0 = int(hz * (band ? 0.8 : 0.45));
            RGBA col = band ? k.low : k.mid;
            for (int x = 0; x < W; x += 1) {
                int step = int(h(50 + band, x / 9) * 3);
                if (((x / 9) % 3) == 0)
                    for (int d = 1; d <= step; ++d) p.put(x, y0 - d, col, SKY_MARK);
            }
        }
        if (c.light == Light::night || c.light == Light::dark) stars(hz);
        if (c.light == Light::night && !no_moon) moon(178 - int(h(7) * 40), 18 + int(h(8) * 8));
        if (c.light == Light::gold) sun(38, 24, true);
        if (c.light == Light::dusk) sun(40 + int(h(9) * 30), hz - 10, false);
        if (c.light == Light::day || c.light == Light::snow || c.light == Light::gold || c.light == Light::dusk) clouds(hz);
        if (c.light == Light::dark || c.light == Light::fire) clouds(hz);
    }
    void stars(int hz) {
        RGBA s1 = C(0xe6f8ff), s2 = C(0x9ab0d0);
        for (int i = 0; i < 22; ++i) {
            int x = int(h(100, i) * W), y = int(h(101, i) * hz * 0.8);
            if (i % 4 == 0) {
                p.put(x, y, s1, SKY_MARK); p.put(x - 1, y, s2, SKY_MARK); p.put(x + 1, y, s2, SKY_MARK); p.put(x, y - 1, s2, SKY_MARK); p.put(x, y + 1, s2, SKY_MARK);
            } else {
                p.put(x, y, i % 2 ? s1 : s2, SKY_MARK); p.put(x + 1, y, s2, SKY_MARK);
            }
        }
    }
    void moon(int x, int y) {
        Mask m = p.circle(x, y, 7);
        Mask bite = p.circle(x + 4, y - 2, 6);
        for (int j = y - 8; j <= y + 8; ++j)
            for (int i = x - 8; i <= x + 8; ++i)
                if (m(i, j) && !bite(i, j)) p.put(i, j, C(0xf4ead5), SKY_MARK);
        for (int j = y - 8; j <= y + 8; ++j)
            for (int i = x - 8; i <= x + 8; ++i)
                if (m(i, j) && !bite(i, j) && (!m(i + 1, j + 1) || bite(i + 1, j + 1))) p.put(i, j, C(0xc8bca0), SKY_MARK);
    }
    void sun(int x, int y, bool rays) {
        RGBA a = C(0xfff0a8), b = C(0xffd24a), halo = C(0xfff8d0);
        if (c.light == Light::dusk) { a = C(0xffd07a); b = C(0xff8a2a); halo = C(0xe8a070); }
        Mask hm = p.circle(x, y, 13);
        for (int j = y - 14; j <= y + 14; ++j)
            for (int i = x - 14; i <= x + 14; ++i)
                if (hm(i, j) && p.mat[p.c.in(i, j) ? j * W + i : 0] == SKY_MARK) p.put(i, j, mix(p.c.get(i, j), halo, 0.35), SKY_MARK);
        Mask m = p.circle(x, y, 8);
        for (int j = y - 9; j <= y + 9; ++j)
            for (int i = x - 9; i <= x + 9; ++i)
                if (m(i, j)) p.put(i, j, (!m(i + 1, j + 1) || !m(i + 2, j)) ? b : a, SKY_MARK);
        if (rays)
            for (int k = 0; k < 12; ++k) {
                double an = k * M_PI / 6;
                for (int r = 12; r < 12 + (k % 2 ? 5 : 8); ++r) p.put(int(x + std::cos(an) * r), int(y + std::sin(an) * r), a, SKY_MARK);
            }
    }
    void clouds(int hz) {
        SkyCols k = sky_cols(c.light);
        int n = c.frame == Frame::close ? 2 : 3;
        for (int i = 0; i < n; ++i) {
            double cx = 20 + h(200, i) * 180, cy = 10 + h(201, i) * std::max(10.0, hz * 0.55);
            double w = 18 + h(202, i) * 22;
            Mask m = p.ell(cx, cy, w, 4.5) | p.ell(cx - w * 0.35, cy - 3.5, w * 0.45, 4.5) | p.ell(cx + w * 0.2, cy - 5, w * 0.4, 5);
            m = m & p.rect(0, 0, W, cy + 3);
            // A cloud has no one-pixel spurs: open the shape.
            m = m.shrunk(1).grown(1) & m;
            auto b = m.bounds();
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int x = b[0]; x < b[0] + b[2]; ++x) {
                    if (!m(x, y)) continue;
                    RGBA col = k.cloud;
                    if (!m(x, y - 1) || !m(x - 1, y)) col = k.cloud_lit;
                    else if (!m(x, y + 1) || !m(x, y + 2)) col = k.cloud_dark;
                    p.put(x, y, col, SKY_MARK);
                }
        }
    }

    // ---- planes -----------------------------------------------------------
    // A line of hills: a flat colour with its top edge lit.
    void hills(int y, double amp, int id, int tone, int salt, double freq = 0.045) {
        for (int x = 0; x < W; ++x) {
            double t = std::sin(x * freq + h(salt) * 6) * 0.6 + std::sin(x * freq * 2.3 + h(salt + 1) * 6) * 0.4;
            int top = int(y - amp * (0.5 + 0.5 * t));
            for (int j = top; j < H; ++j) p.px(x, j, id, j == top ? tone + 1 : tone);
        }
    }
    // A far tree line of round crowns.
    void crowns(int y, double size, int id, int tone, int salt) {
        for (int i = 0; i < int(W / size) + 3; ++i) {
            double x = i * size * 0.8 + h(salt, i) * size * 0.5 - size;
            double r = size * (0.55 + h(salt + 1, i) * 0.35);
            Mask m = p.ell(x, y - r * 0.6, r, r * 0.9);
            p.fill(m, id, tone);
            Mask lit = m - m.shifted(2, 2);
            p.fill(lit & m, id, tone + 1);
        }
        p.fill(p.rect(0, y - 1, W, H), id, tone);
    }
    // A far line of spruce spires.
    void spires(int y, double size, int id, int tone, int salt) {
        for (int i = 0; i < int(W / size * 1.6) + 3; ++i) {
            double x = i * size * 0.62 + h(salt, i) * size * 0.4 - size;
            double hh = size * (1.6 + h(salt + 1, i) * 1.1);
            Mask m = p.poly({{x, y - hh}, {x + size * 0.55, y + 1}, {x - size * 0.55, y + 1}});
            p.fill(m, id, tone);
            Mask lit = p.poly({{x, y - hh}, {x - size * 0.55, y + 1}, {x - size * 0.3, y + 1}}) & m;
            p.fill(lit, id, tone + 1);
        }
        p.fill(p.rect(0, y, W, H), id, tone);
    }
    // Ground from y down: a flat base, darker toward the front, with tufts.
    void ground_at(int y, int id, int tufts = 14, int base = 2) {
        p.fill(p.rect(0, y, W, H - y), id, base);
        p.fill(p.rect(0, y + (H - y) * 2 / 3, W, H), id, base - 1 >= 0 ? base - 1 : 0);
        for (int i = 0; i < tufts; ++i) {
            int x = int(h(300, i) * W), yy = y + 4 + int(h(301, i) * (H - y - 6));
            int t = yy > y + (H - y) * 2 / 3 ? base : base + 1;
            p.px(x, yy, id, t); p.px(x + 1, yy - 1, id, t); p.px(x + 2, yy, id, t);
            p.px(x + 1, yy, id, t);
        }
    }
    // A field sprite set down on its anchor.
    void sprite(const std::string& name, int x, int y, bool mirror = false) {
        const field::Item* it = field_item(name);
        if (!it || it->frames.empty()) return;
        const Canvas& f = it->frames[0];
        int ax = mirror ? f.w() - 1 - it->bx : it->bx;
        for (int j = 0; j < f.h(); ++j)
            for (int i = 0; i < f.w(); ++i) {
                RGBA col = f.get(mirror ? f.w() - 1 - i : i, j);
                if (col.a) p.put(x - ax + i, y - it->by + j, col, -1);
            }
    }
    // A big near trunk at the side of the picture (birch, pine, dark).
    void trunk(int x, int w, int id, bool birch_marks, int top = -2, int bottom = -1) {
        if (bottom < 0) bottom = H;
        Mask m = p.rect(x - w / 2.0, top, w, bottom - top);
        p.bark(m, id, 2, std::max(2, w / 4));
        if (birch_marks) {
            for (int k = 0; k < 8; ++k) {
                int y = top + 6 + int(h(400 + x, k) * (bottom - top - 10));
                int len = 2 + int(h(401 + x, k) * (w * 0.6));
                bool left = h(402 + x, k) < 0.5;
                int x0 = left ? int(x - w / 2.0) : int(x + w / 2.0) - len;
                for (int i = 0; i < len; ++i) { p.put(x0 + i, y, C(0x2a2422)); if (i < len - 1) p.put(x0 + i, y + 1, C(0x2a2422)); }
            }
        }
        // Ringed in its own dark tone.
        for (int y = std::max(0, top); y < std::min(H, bottom); ++y) {
            p.px(int(x - w / 2.0) - 1, y, id, 0);
            p.px(int(x - w / 2.0 + w), y, id, 0);
        }
    }
    // River water between two rows, ripples of light.
    void water_band(int y0, int y1, int salt) {
        p.fill(p.rect(0, y0, W, y1 - y0), water, 2);
        p.fill(p.rect(0, y0, W, 2), water, 3);
        p.fill(p.rect(0, y0 + (y1 - y0) * 2 / 3, W, y1 - y0), water, 1);
        for (int i = 0; i < 18; ++i) {
            int x = int(h(salt, i) * W), y = y0 + 3 + int(h(salt + 1, i) * (y1 - y0 - 4));
            int len = 4 + int(h(salt + 2, i) * 9);
            for (int k = 0; k < len; ++k) p.px(x + k, y, water, i % 3 ? 3 : 4);
        }
    }
    // A log house: walls of logs, a roof of thatch or shingle, a lit window.
    void izba(double x, double gy, double w, double hgt, int roof_id, bool window = true, bool carved = false) {
        Mask wall = p.rect(x, gy - hgt, w, hgt);
        p.fill(wall, bark, 2);
        for (double y = gy - hgt + 3; y < gy; y += 3.5) p.fill(p.rect(x, y, w, 1), bark, 1);
        for (double y = gy - hgt + 1; y < gy; y += 3.5) p.fill(p.rect(x, y, w, 1), bark, 3);
        // Log ends at the corners.
        for (double y = gy - hgt + 1; y < gy; y += 3.5) {
            p.px(int(x) - 1, int(y) + 1, cut, 3); p.px(int(x), int(y) + 1, cut, 2);
            p.px(int(x + w), int(y) + 1, cut, 3); p.px(int(x + w) - 1, int(y) + 1, cut, 2);
        }
        Mask rf = p.poly({{x - 4, gy - hgt + 1}, {x + w / 2, gy - hgt - w * 0.45}, {x + w + 4, gy - hgt + 1}});
        p.paint(rf, roof_id, 2);
        Mask gable = p.poly({{x + 2, gy - hgt}, {x + w / 2, gy - hgt - w * 0.36}, {x + w - 2, gy - hgt}});
        p.fill(gable, bark, 3);
        if (carved) {
            for (double k = 0; k < w - 4; k += 3) p.px(int(x + 2 + k), int(gy - hgt + 1), linen, 4);
            Mask horse = p.rect(x + w / 2 - 1, gy - hgt - w * 0.45 - 3, 2, 4);
            p.fill(horse, bark, 3);
        }
        if (window) {
            double wx = x + w * 0.5 - 3, wy = gy - hgt * 0.62;
            p.fill(p.rect(wx - 1, wy - 1, 8, 7), cut, 3);
            p.fill(p.rect(wx, wy, 6, 5), gold, 4);
            p.fill(p.rect(wx + 2.5, wy, 1, 5), cut, 2);
        }
    }
    // A church of white stone with gilded onion domes.
    void church(double x, double gy, double k) {
        Mask body = p.rect(x - 10 * k, gy - 22 * k, 20 * k, 22 * k);
        p.paint(body, white, 2);
        Mask drum = p.rect(x - 4 * k, gy - 32 * k, 8 * k, 10 * k);
        p.paint(drum, white, 2);
        Mask dome = p.ell(x, gy - 35 * k, 5.6 * k, 5.2 * k) | p.poly({{x - 2 * k, gy - 39 * k}, {x, gy - 45 * k}, {x + 2 * k, gy - 39 * k}});
        p.paint(dome, gold, 2, true);
        p.fill(p.rect(x - 0.5, gy - 50 * k, 1, 6 * k), gold, 3);
        p.fill(p.rect(x - 2 * k, gy - 48 * k, 4 * k, 1), gold, 3);
        for (int s2 = -1; s2 <= 1; s2 += 2) {
            double sx = x + s2 * 7 * k;
            Mask d2 = p.ell(sx, gy - 25 * k, 3.2 * k, 3.0 * k) | p.poly({{sx - 1.2 * k, gy - 27 * k}, {sx, gy - 31 * k}, {sx + 1.2 * k, gy - 27 * k}});
            p.paint(d2, gold, 1, true);
        }
        Mask door = p.ell(x, gy - 5 * k, 3 * k, 5 * k) & p.rect(x - 4 * k, gy - 10 * k, 8 * k, 10 * k);
        p.fill(door, bark, 1);
        for (int s2 = -1; s2 <= 1; s2 += 2) p.fill(p.rect(x + s2 * 6 * k - 1, gy - 16 * k, 2, 4 * k), gold, 4);
    }
    // A stone wall with towers along a line.
    void kremlin(double y, double x0, double x1) {
        Mask wall = p.rect(x0, y - 12, x1 - x0, 12);
        p.paint(wall, white, 2);
        for (double x = x0; x < x1; x += 4) p.fill(p.rect(x, y - 14, 2, 2), white, 3);
        for (double x = x0 + 6; x < x1; x += 34) {
            Mask t = p.rect(x - 5, y - 22, 10, 22);
            p.paint(t, white, 2);
            Mask r = p.poly({{x - 7, y - 22}, {x, y - 32}, {x + 7, y - 22}});
            p.paint(r, roof, 2);
            p.fill(p.rect(x - 1, y - 16, 2, 3), bark, 0);
        }
    }
    // A violet glow in the sky behind the black tree, in two flat steps.
    void tree_glow(double x, double y, double r) {
        for (int j = int(y - r); j <= int(y + r); ++j)
            for (int i = int(x - r * 1.2); i <= int(x + r * 1.2); ++i) {
                if (!p.c.in(i, j) || p.mat[j * W + i] != SKY_MARK) continue;
                double d = std::hypot((i - x) / 1.2, j - y);
                if (d > r) continue;
                RGBA o = p.c.get(i, j);
                p.put(i, j, mix(o, C(0x8a4a9a), d < r * 0.55 ? 0.36 : 0.16), SKY_MARK);
            }
    }
    // The giant black tree on the horizon: a thick trunk on clawing roots,
    // crooked limbs and a ragged crown hung with moss, embers in its cracks.
    void far_chernokoren(double x, double gy, double k) {
        if (c.light == Light::night || c.light == Light::dark || c.light == Light::dusk) tree_glow(x, gy - 60 * k, 58 * k);
        Mask trunk = p.poly({{x - 9 * k, gy}, {x + 9 * k, gy}, {x + 5.5 * k, gy - 30 * k}, {x + 4 * k, gy - 78 * k}, {x - 3.5 * k, gy - 78 * k},
                             {x - 5.5 * k, gy - 30 * k}});
        Mask roots = p.poly({{x - 18 * k, gy + 1}, {x - 5 * k, gy - 10 * k}, {x + 5 * k, gy - 10 * k}, {x + 19 * k, gy + 1}}) |
                     p.stroke({{x - 6 * k, gy - 4 * k}, {x - 24 * k, gy + 1}}, 1.6 * k, 0.6 * k) |
                     p.stroke({{x + 6 * k, gy - 4 * k}, {x + 26 * k, gy + 1}}, 1.6 * k, 0.6 * k);
        Mask limbs = p.stroke({{x, gy - 46 * k}, {x - 16 * k, gy - 62 * k}, {x - 30 * k, gy - 66 * k}}, 2.6 * k, 0.8 * k) |
                     p.stroke({{x, gy - 56 * k}, {x + 18 * k, gy - 72 * k}, {x + 32 * k, gy - 74 * k}}, 2.6 * k, 0.8 * k) |
                     p.stroke({{x, gy - 70 * k}, {x - 10 * k, gy - 90 * k}, {x - 16 * k, gy - 94 * k}}, 2.0 * k, 0.7 * k) |
                     p.stroke({{x, gy - 68 * k}, {x + 10 * k, gy - 94 * k}}, 2.0 * k, 0.7 * k) |
                     p.stroke({{x - 16 * k, gy - 62 * k}, {x - 22 * k, gy - 76 * k}}, 1.2 * k, 0.5 * k) |
                     p.stroke({{x + 18 * k, gy - 72 * k}, {x + 22 * k, gy - 86 * k}}, 1.2 * k, 0.5 * k);
        // A ragged crown: clumps of dead black leaves along the limbs' ends.
        Mask crown = p.none();
        const double cl[][3] = {{-30, -66, 5}, {-24, -72, 6}, {-16, -70, 4}, {-22, -80, 4}, {-12, -86, 5}, {-16, -94, 4},
                                {-4, -92, 5}, {4, -98, 6}, {12, -92, 5}, {18, -86, 4}, {22, -76, 6}, {30, -74, 5},
                                {34, -80, 4}, {26, -86, 4}, {-6, -102, 4}, {8, -104, 4}};
        for (int i = 0; i < 16; ++i) {
            double rx = cl[i][2] * k * (1.1 + h(120, i) * 0.5), ry = cl[i][2] * k * 0.7;
            crown |= p.ell(x + cl[i][0] * k, gy + cl[i][1] * k, rx, ry);
            // Spiky lower edge: twigs of leaves hanging.
            for (int t = -1; t <= 1; ++t)
                crown |= p.poly({{x + (cl[i][0] + t * 3 - 1) * k, gy + (cl[i][1] + 2) * k}, {x + (cl[i][0] + t * 3 + 1) * k, gy + (cl[i][1] + 2) * k},
                                 {x + (cl[i][0] + t * 3) * k, gy + (cl[i][1] + 5 + (i + t) % 3) * k}});
        }
        p.fill(crown, darkleaf, 1);
        p.fill(crown - crown.shifted(1, 2), darkleaf, 2);
        // Rags of moss hanging from the crown.
        for (int i = 0; i < 8; ++i) {
            double mx = x - 30 * k + i * 8.5 * k;
            double my = gy - 72 * k - (i % 3) * 8 * k;
            if (!crown(int(mx), int(my))) continue;
            p.fill(p.stroke({{mx, my}, {mx, my + (4 + i % 3 * 2) * k}}, 0.5 * k + 0.2, 0.4), darkleaf, 1);
        }
        Mask all = trunk | roots | limbs;
        p.fill(all, dark, 1);
        p.fill(all - all.shifted(std::max(1, int(k)), 0), dark, 2);
        // Embers in its cracks, the glow of its hollow.
        p.px(int(x), int(gy - 20 * k), fire, 3);
        p.px(int(x + 1), int(gy - 44 * k), fire, 3);
        p.fill(p.ell(x, gy - 8 * k, 1.6 * k, 3 * k), fire, 1);
    }

    // ---- the settings -----------------------------------------------------
    int hz_for(int wide, int medium, int close) const {
        return c.frame == Frame::wide ? wide : c.frame == Frame::medium ? medium : close;
    }

    void riverbed() {
        // Deep water in flat bands, lighter toward the surface.
        p.fill(p.rect(0, 0, W, H), water, 1);
        p.fill(p.rect(0, 0, W, 30), water, 2);
        p.fill(p.rect(0, 0, W, 12), water, 3);
        for (int x = 0; x < W; ++x) p.px(x, 3 + int(std::sin(x * 0.3) * 1.5), water, 4);
        // Light falling through from the upper left in slanted shafts.
        for (int k = 0; k < 3; ++k) {
            double x = 20 + k * 46 + h(10, k) * 10;
            Mask sh = p.poly({{x, 0}, {x + 12, 0}, {x + 52, H}, {x + 38, H}});
            auto b = sh.bounds();
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int xx = b[0]; xx < b[0] + b[2]; ++xx)
                    if (sh(xx, y) && p.mat[y * W + xx] == water) {
                        int t = p.c.get(xx, y) == fc::WATER.deep ? 1 : p.c.get(xx, y) == fc::WATER.shade ? 2 : 3;
                        p.px(xx, y, water, std::min(4, t + 1));
                    }
        }
        // The sandy bottom with stones and weed.
        int gy = hz_for(104, 112, 122);
        hills(gy, 6, sand, 1, 11, 0.06);
        p.fill(p.rect(0, gy + 10, W, H), sand, 0);
        for (int i = 0; i < 5; ++i) {
            double x = h(20, i) * W, y = gy + 4 + h(21, i) * 20;
            Mask st = p.ell(x, y, 5 + h(22, i) * 5, 3 + h(23, i) * 2);
            p.paint(st, stone, 1);
        }
        for (int i = 0; i < 9; ++i) {
            double x = 6 + i * 25 + h(30, i) * 10;
            double hh = 24 + h(31, i) * 30;
            Pts w;
            for (int t = 0; t <= 8; ++t) w.push_back({x + std::sin(t * 0.9 + i) * 3, gy + 6 - hh * t / 8.0});
            p.paint(p.stroke(w, 1.6, 0.6), moss, 1);
        }
    }

    void river() {
        int hz = hz_for(58, 70, 84);
        sky(hz);
        // The far bank: low hills and a tree line in the meadow greens.
        hills(hz + 2, 8, ground, 3, 40);
        crowns(hz + 4, 7, leaf0, 2, 41);
        int wy = hz + 8;
        water_band(wy, H, 42);
        // The near bank with sand and reeds along the bottom.
        int by = hz_for(124, 126, 132);
        Mask bank = p.poly({{-2, by + 4}, {60, by - 2}, {140, by + 2}, {222, by - 4}, {222, H}, {-2, H}});
        p.fill(bank, sand, 2);
        p.fill(bank - bank.shifted(0, 2), sand, 3);
        p.fill(bank & p.rect(0, by + 10, W, H), sand, 1);
        for (int i = 0; i < 12; ++i) {
            double x = h(45, i) * W;
            if (x > 40 && x < 180 && i % 2) continue;
            for (int k = 0; k < 3; ++k) {
                Mask r = p.stroke({{x + k * 2, by + 6}, {x + k * 2 + (k - 1), by - 10 - h(46, i * 3 + k) * 8}}, 0.6, 0.5);
                p.fill(r, moss, 2 + (k == 0));
            }
        }
    }

    void field_set(bool forest_right) {
        int hz = hz_for(62, 78, 92);
        sky(hz);
        hills(hz + 2, 7, ground, 3, 60);
        crowns(hz + 3, 6, leaf0, 2, 61);
        if (forest_right) {
            // The dark wall of the enchanted wood and the black tree beyond.
            far_chernokoren(188, hz - 4, c.frame == Frame::wide ? 0.7 : 0.55);
            for (int i = 0; i < 9; ++i) {
                double x = 130 + i * 12 + h(62, i) * 6, hh = 30 + h(63, i) * 24;
                Mask m = p.poly({{x, hz + 8 - hh}, {x + 9, hz + 10}, {x - 9, hz + 10}});
                p.fill(m, needle, 1);
                p.fill(p.poly({{x, hz + 8 - hh}, {x - 9, hz + 10}, {x - 5, hz + 10}}) & m, needle, 2);
            }
            p.fill(p.rect(120, hz + 8, W, 6), needle, 0);
        }
        ground_at(hz + 6, ground, 16, 3);
        // A path of trodden earth toward the far wood.
        Mask path = p.poly({{60, H}, {130, H}, {150, hz + 8}, {140, hz + 8}});
        if (c.frame != Frame::close) {
            p.fill(path, earth, 3);
            p.fill(path - path.shifted(2, 0), earth, 4);
        }
        // Meadow flowers in little clusters.
        for (int i = 0; i < 8; ++i) {
            int x = int(h(64, i) * W), y = hz + 12 + int(h(65, i) * (H - hz - 14));
            if (path(x, y)) continue;
            int id = i % 3 == 0 ? red : i % 3 == 1 ? gold : linen;
            p.px(x, y, id, 4); p.px(x + 2, y + 1, id, 3); p.px(x + 1, y - 1, id, 4);
        }
    }

    void clearing(int zone) {
        int hz = hz_for(56, 66, 80);
        sky(hz);
        int lf = zone == 2 ? leaf2 : zone == 1 ? leaf1 : leaf0;
        crowns(hz + 6, 10, lf, 1, 70);
        crowns(hz + 14, 8, lf, 2, 71);
        ground_at(hz + 12, zone == 2 ? moss : ground, 14, 2);
        const char* z0[] = {"alder", "willow", "oak", "ryabina", "lipa"};
        const char* z1[] = {"birch", "aspen", "birch", "klen", "bereza_plach"};
        const char* z2[] = {"spruce", "pine", "spruce", "listvennitsa", "pine"};
        const char** names = zone == 2 ? z2 : zone == 1 ? z1 : z0;
        int n = c.frame == Frame::wide ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            int x = int(14 + i * (200.0 / (n - 1)) + (h(72, i) - 0.5) * 14);
            if (n == 3 && i == 1) continue;
            sprite(names[i % 5], x, hz + 20 + int(h(73, i) * 6), h(74, i) < 0.5);
        }
    }

    void birch_wood() {
        int hz = hz_for(60, 70, 84);
        sky(hz);
        crowns(hz + 4, 9, leaf1, 3, 80);
        // A far row of white trunks under the crowns.
        for (int i = 0; i < 14; ++i) {
            double x = 4 + i * 16 + h(81, i) * 8;
            p.fill(p.rect(x, hz - 4, 2, 16), birch, 3);
            p.px(int(x), int(hz + 2 + h(82, i) * 6), birch, 0);
        }
        ground_at(hz + 10, leaf1, 14, 2);
        const int xs[] = {22, 70, 124, 176, 204};
        int n = c.frame == Frame::wide ? 5 : 3;
        for (int i = 0; i < n; ++i) sprite(i % 2 ? "bereza_plach" : "birch", xs[i * 5 / n] + int(h(83, i) * 10), hz + 24 + int(h(84, i) * 10), i % 2);
        // Near trunks framing the picture.
        if (c.frame != Frame::wide) {
            trunk(6, 10, birch, true);
            trunk(213, 8, birch, true);
        }
        // Ferns at the front.
        for (int i = 0; i < 4; ++i) sprite("fern", 30 + i * 52, H - 2 - int(h(85, i) * 4), i % 2);
    }

    // Spruce on spruce, pine on pine: the sky a strip at the top, rows of
    // dark spires to the ground, no path and no gap.
    void bryn() {
        int hz = hz_for(30, 34, 40);
        sky(hz);
        spires(hz + 14, 12, needle, 0, 90);
        spires(hz + 30, 13, leaf2, 0, 91);
        spires(hz + 48, 14, needle, 1, 94);
        ground_at(hz + 62, moss, 12, 1);
        const int xs[] = {16, 56, 104, 150, 196};
        for (int i = 0; i < 5; ++i) sprite(i % 2 ? "pine" : "spruce", xs[i] + int(h(92, i) * 10), hz + 78 + int(h(93, i) * 12), i % 2);
        if (c.frame != Frame::wide) {
            trunk(4, 12, pine, false);
            trunk(216, 10, dark, false);
        } else {
            // In the wide view the near spruces close in from both sides.
            for (int side = 0; side < 2; ++side) {
                double x = side ? 214 : 6;
                for (int k = 0; k < 5; ++k) {
                    double y = 20 + k * 26, w = 10 + k * 5;
                    Mask m = p.poly({{x, y - 26}, {x + w, y + 6}, {x - w, y + 6}});
                    p.fill(m, needle, 0);
                    p.fill(p.poly({{x, y - 26}, {x - w, y + 6}, {x - w * 0.4, y + 6}}) & m, needle, 1);
                }
            }
        }
        for (int i = 0; i < 3; ++i) sprite("fern", 40 + i * 70, H - 1, i % 2);
    }

    // Nine oaks grown together out of one mound of roots, their crowns one
    // great dark mass, Solovey's nest of broken branches on top.
    void oaks() {
        int hz = hz_for(62, 72, 84);
        sky(hz);
        spires(hz + 8, 11, needle, 1, 100);
        ground_at(hz + 6, moss, 10, 1);
        double cx = c.frame == Frame::wide ? 112 : 150, base = c.frame == Frame::close ? H + 6 : hz + 52;
        double nest_y = c.frame == Frame::wide ? 46 : c.frame == Frame::medium ? 58 : 72;
        int oak = p.add(fc::OAKLEAF);
        // The trunks rise from the mound into one great crown, grown so
        // close that the dark between them is one shadow.
        Mask core = p.poly({{cx - 30, base}, {cx + 30, base}, {cx + 20, nest_y + 16}, {cx - 20, nest_y + 16}});
        p.fill(core, barkd, 0);
        for (int i = 0; i < 9; ++i) {
            double x = cx - 30 + i * 7.5, lean = (i - 4) * 2.4;
            Mask tr = p.stroke({{x + lean * 0.3, base}, {x + lean * 0.5, (base + nest_y) / 2 + 6}, {cx + lean * 2.0, nest_y + 14}}, 4.6, 3.0);
            p.bark(tr, i % 2 ? bark : barkd, 1, 2);
        }
        Mask crown = p.ell(cx, nest_y + 12, 52, 14) | p.ell(cx - 42, nest_y + 20, 20, 11) | p.ell(cx + 42, nest_y + 18, 20, 11);
        p.ball(crown, cx - 10, nest_y + 2, 62, 26, oak, 0.2, 3);
        for (int i = 0; i < 8; ++i) {
            double x = cx - 48 + i * 14 + h(101, i) * 4, y = nest_y + 8 + (i % 2) * 9;
            Mask cl = p.ell(x, y, 10, 7) & crown.grown(3);
            p.ball(cl, x - 3, y - 3, 11, 8, oak, 0.35, 4);
        }
        Mask mound = p.ell(cx, base, 46, 8) & p.rect(0, 0, W, base + 1);
        p.paint(mound, bark, 2);
        // The nest: a bowl of broken branches.
        Mask nest = p.ell(cx, nest_y + 2, 22, 7) & p.rect(cx - 26, nest_y - 3, 52, 14);
        p.paint(nest, drywood, 2);
        for (int k = 0; k < 9; ++k) {
            double x0 = cx - 22 + k * 5;
            p.fill(p.stroke({{x0, nest_y + (k % 2) * 3}, {x0 + 7, nest_y + 4 - (k % 2) * 3}}, 0.6, 0.5), drywood, k % 2 ? 1 : 3);
        }
    }

    void final_tree() {
        int hz = hz_for(96, 110, 124);
        sky(hz);
        hills(hz, 5, ash, 2, 110);
        ground_at(hz + 2, ash, 12, 2);
        // The huge black trunk, roots clawing the ground, limbs into the clouds.
        double cx = c.frame == Frame::wide ? 120 : 150;
        double w = c.frame == Frame::wide ? 26 : c.frame == Frame::medium ? 44 : 70;
        Mask tr = p.poly({{cx - w * 0.5, hz + 8}, {cx + w * 0.5, hz + 8}, {cx + w * 0.38, -2}, {cx - w * 0.36, -2}});
        Mask roots = p.poly({{cx - w * 1.6, hz + 14}, {cx - w * 0.4, hz - 10}, {cx + w * 0.4, hz - 10}, {cx + w * 1.7, hz + 14}});
        p.bark(tr | roots, dark, 2, int(w / 4));
        for (int k = 0; k < 5; ++k) {
            double x = cx - w * 0.3 + k * w * 0.15;
            p.fill(p.stroke({{x, hz + 4}, {x + (k - 2) * 2, hz - 40}, {x + (k - 2) * 3, 0}}, 0.6, 0.5) & tr, dark, 0);
        }
        // Glowing cracks.
        for (int k = 0; k < 4; ++k) {
            double y = 20 + k * 22, x = cx - w * 0.2 + h(111, k) * w * 0.4;
            p.fill(p.stroke({{x, y}, {x + 2, y + 5}, {x, y + 9}}, 0.6, 0.5), fire, 3);
        }
        if (c.frame == Frame::wide) {
            Mask limbs = p.stroke({{cx, 30}, {cx - 50, 6}, {cx - 80, 2}}, 5, 2) | p.stroke({{cx, 24}, {cx + 50, 0}}, 5, 2);
            p.bark(limbs, dark, 1, 2);
        }
    }

    void hollow() {
        if (c.frame != Frame::close) { hollow_trunk(); return; }
        // Close in on the black wood round the hollow.
        p.fill(p.rect(0, 0, W, H), dark, 1);
        for (int k = 0; k < 9; ++k) {
            double x = k * 26 + h(120, k) * 10;
            p.fill(p.stroke({{x, 0}, {x + (k % 2 ? 6 : -6), 70}, {x + (k % 3) * 3, H}}, 2.0, 1.5), dark, k % 2 ? 2 : 0);
        }
        Mask hole = p.ell(118, 88, 66, 58);
        Mask rim = hole.grown(4) - hole;
        p.fill(rim, dark, 3);
        p.fill(rim & rim.shifted(3, 3), dark, 2);
        p.fill(hole, dark, 0);
        Mask deep = p.ell(122, 96, 50, 44);
        p.fill(deep, violet, 0);
        for (int k = 0; k < 3; ++k) {
            double y = 30 + k * 40, x = 28 + k * 80;
            p.fill(p.stroke({{x, y}, {x + 2, y + 6}, {x, y + 12}}, 0.7, 0.5), fire, 3);
        }
    }

    // The black trunk from a little way off: the hollow high on the left,
    // and lower down the wood split open on its heart, where the egg lies.
    void hollow_trunk() {
        sky(H);
        hills(H - 10, 4, ash, 2, 125);
        Mask tr = p.poly({{20, H}, {210, H}, {190, -2}, {40, -2}});
        p.bark(tr, dark, 3, 12);
        for (int k = 0; k < 8; ++k) {
            double x = 48 + k * 20;
            p.fill(p.stroke({{x, -2}, {x + (k % 2 ? 5 : -5), 70}, {x + (k % 3) * 2, H}}, 1.0, 0.8) & tr, dark, 0);
        }
        Mask hole = p.ell(84, 62, 40, 44);
        p.fill(hole.grown(3) - hole, dark, 3);
        p.fill(hole, dark, 0);
        p.fill(p.ell(88, 68, 30, 34), violet, 0);
        // The split heartwood, glowing green where the egg is hidden.
        Mask split = p.ell(168, 114, 16, 26) & p.poly({{168, 84}, {186, 114}, {168, 144}, {150, 114}});
        p.fill(split.grown(2) - split, dark, 3);
        p.fill(split, glowg, 0);
        p.fill(p.ell(168, 116, 9, 14) & split, glowg, 1);
    }

    void underground() {
        int gy = hz_for(28, 34, 40);
        sky(gy - 2);
        // The foot of the black tree at the top, its roots reaching down.
        ground_at(gy - 4, ash, 6, 2);
        for (int k = 0; k < 5; ++k) p.fill(p.rect(0, gy + 2 + k * 24, W, 24), earth, k % 2 ? 3 : 4);
        for (int k = 0; k < 5; ++k) p.fill(p.rect(0, gy + 2 + k * 24, W, 1), earth, 5);
        for (int i = 0; i < 9; ++i) {
            double x = h(130, i) * W, y = gy + 10 + h(131, i) * (H - gy);
            Mask st = p.ell(x, y, 4 + h(132, i) * 5, 2.5 + h(133, i) * 2);
            p.paint(st, stone, 1);
        }
        double cx = 150;
        Mask trunk = p.rect(cx - 18, -2, 36, gy + 6);
        p.bark(trunk, dark, 2, 6);
        for (int k = 0; k < 6; ++k) {
            double x0 = cx - 14 + k * 6;
            Pts r = {{x0, gy}, {x0 + (k - 2.5) * 10, gy + 30}, {x0 + (k - 2.5) * 22, gy + 70}, {x0 + (k - 2.5) * 30, H + 4}};
            p.bark(p.stroke(r, 4.0, 1.2), dark, 1, 1);
        }
    }

    void izba_in(bool yaga) {
        // Log walls, the white stove with its fire, a small window.
        p.fill(p.rect(0, 0, W, H), yaga ? barkd : bark, 2);
        for (int y = 2; y < 112; y += 7) {
            p.fill(p.rect(0, y, W, 1), yaga ? barkd : bark, 1);
            p.fill(p.rect(0, y + 1, W, 1), yaga ? barkd : bark, 3);
            p.fill(p.rect(0, y + 5, W, 1), yaga ? barkd : bark, 0);
        }
        // The floor of boards.
        p.fill(p.rect(0, 112, W, H), cut, 1);
        for (int x = 0; x < W; x += 14) p.fill(p.rect(x, 112, 1, H), cut, 0);
        p.fill(p.rect(0, 112, W, 1), cut, 3);
        // The window with the day (or the night) outside.
        int wx = c.frame == Frame::close ? 160 : 150;
        p.fill(p.rect(wx - 2, 30, 30, 26), cut, 3);
        SkyCols k = sky_cols(c.light == Light::inside ? Light::day : c.light);
        for (int y = 32; y < 54; ++y)
            for (int x = wx; x < wx + 26; ++x) p.put(x, y, y < 44 ? k.mid : k.low, SKY_MARK);
        p.fill(p.rect(wx + 12, 32, 2, 22), cut, 2);
        p.fill(p.rect(wx, 42, 26, 2), cut, 2);
        // The stove: a whitewashed block with its arched mouth, the bench
        // on top where Ilya sat thirty years.
        double sx = c.frame == Frame::close ? -20 : 6;
        Mask stove = p.rect(sx, 52, 92, 60);
        p.paint(stove, white, 3);
        Mask top = p.rect(sx - 2, 46, 96, 7);
        p.paint(top, white, 2);
        Mask chim = p.rect(sx + 4, -2, 20, 50);
        p.paint(chim, white, 3);
        Mask mouth = p.ell(sx + 40, 92, 16, 14) & p.rect(sx + 20, 76, 40, 22);
        p.fill(mouth, barkd, 0);
        Mask flame = p.ell(sx + 40, 97, 10, 5) & p.rect(sx + 28, 90, 24, 8);
        p.fill(flame, fire, 2);
        p.fill(p.ell(sx + 40, 96, 5, 2.5), fire, 4);
        // Painted flowers on the whitewash.
        for (int k = 0; k < 3; ++k) {
            int fx = int(sx + 10 + k * 28), fy = 64;
            if (k == 1) continue;
            p.px(fx, fy, red, 3); p.px(fx - 1, fy + 1, red, 3); p.px(fx + 1, fy + 1, red, 3); p.px(fx, fy + 2, red, 3);
            p.px(fx, fy + 1, gold, 4);
        }
        if (yaga) {
            // Herbs hanging from the beam, a cobweb in the corner.
            p.fill(p.rect(0, 14, W, 3), barkd, 3);
            for (int k = 0; k < 6; ++k) {
                double x = 104 + k * 18;
                p.fill(p.stroke({{x, 16}, {x + 1, 26}}, 0.5, 0.5), barkd, 1);
                Mask bunch = p.ell(x + 1, 30, 3, 5);
                p.paint(bunch, k % 2 ? moss : p.add(fc::DRYLEAF), 1);
            }
        } else {
            // A shelf with pots.
            p.fill(p.rect(120, 70, 60, 3), cut, 3);
            for (int k = 0; k < 3; ++k) {
                Mask pot = p.ell(130 + k * 18, 65, 5, 5) | p.rect(127 + k * 18, 59, 6, 2);
                p.paint(pot, p.add(fc::RUST), 1);
            }
        }
    }

    // The prince's painted hall. Wide: the long hall with its far wall of
    // windows and hanging lamps; medium: a wall of three arched windows
    // between carved pillars; close: one great window and a pillar.
    void terem() {
        double k = c.frame == Frame::close ? 1.7 : c.frame == Frame::wide ? 0.7 : 1.0;
        int floor_y = c.frame == Frame::wide ? 96 : c.frame == Frame::close ? 126 : 114;
        p.fill(p.rect(0, 0, W, H), red, 1);
        p.fill(p.rect(0, 0, W, 10 * k), bark, 1);
        // Painted flowers: gold crosses on the red, in rows.
        int step = int(12 * k);
        for (int y = int(20 * k); y < floor_y - 6; y += int(20 * k))
            for (int x = (y / int(20 * k)) % 2 * step / 2; x < W; x += step) {
                p.px(x, y, gold, 3); p.px(x - 1, y + 1, gold, 3); p.px(x + 1, y + 1, gold, 3); p.px(x, y + 2, gold, 3);
                if (k > 1.2) { p.px(x, y + 1, gold, 4); p.px(x - 2, y + 1, gold, 2); p.px(x + 2, y + 1, gold, 2); }
            }
        int n = c.frame == Frame::wide ? 5 : c.frame == Frame::close ? 1 : 3;
        double span = W / double(n);
        for (int i = 0; i < n; ++i) {
            double x = span * (i + 0.5) + (c.frame == Frame::close ? 30 : 0);
            double ww = 10 * k, top = 30 * k, hh = 30 * k;
            Mask w = p.rect(x - ww, top, 2 * ww, hh) | p.ell(x, top, ww, ww);
            p.fill(w.grown(2), gold, 2);
            SkyCols sk = sky_cols(c.light == Light::inside ? Light::day : c.light);
            auto b = w.bounds();
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int xx = b[0]; xx < b[0] + b[2]; ++xx)
                    if (w(xx, y)) p.put(xx, y, y < top + hh * 0.45 ? sk.mid : sk.low, SKY_MARK);
            p.fill(p.rect(x - 0.5, top - ww, std::max(1.0, k), hh + ww), gold, 1);
            p.fill(p.rect(x - ww, top + hh * 0.45, 2 * ww, std::max(1.0, k)), gold, 1);
        }
        // Carved pillars with gold bands.
        int np = c.frame == Frame::wide ? 6 : c.frame == Frame::close ? 2 : 4;
        for (int i = 0; i < np; ++i) {
            double x = c.frame == Frame::close ? (i ? 214 : 40) : i * W / double(np - 1);
            double w = 10 * k;
            Mask pl = p.rect(x - w / 2, 0, w, floor_y + 2);
            p.bark(pl, bark, 2, int(3 * k));
            for (int y = int(14 * k); y < floor_y; y += int(12 * k)) p.fill(p.rect(x - w / 2, y, w, std::max(2.0, 2 * k)), gold, 3);
        }
        if (c.frame == Frame::wide) {
            // Lamps hanging on chains from the beams.
            for (int i = 0; i < 3; ++i) {
                double x = 36 + i * 74;
                p.fill(p.rect(x, 0, 1, 16), iron, 2);
                Mask lamp = p.ell(x, 20, 6, 3) | p.rect(x - 5, 17, 11, 2);
                p.paint(lamp, gold, 1, true);
                for (int k2 = -1; k2 <= 1; ++k2) { p.px(int(x + k2 * 4), 15, fire, 4); p.px(int(x + k2 * 4), 16, fire, 3); }
            }
        }
        // The floor in boards.
        p.fill(p.rect(0, floor_y, W, H), cut, 2);
        for (int x = -60; x < W + 60; x += int(18 * k)) p.fill(p.poly({{x, floor_y}, {x + 2, floor_y}, {x - 12 * k, H}, {x - 14 * k, H}}), cut, 1);
        p.fill(p.rect(0, floor_y, W, 2), cut, 4);
    }

    // The top of the stove, close: the whitewashed block across the lower
    // half, the log wall above, a shelf, the warm corner where a man sleeps.
    void stove_top() {
        p.fill(p.rect(0, 0, W, H), bark, 2);
        for (int y = 2; y < 90; y += 9) {
            p.fill(p.rect(0, y, W, 1), bark, 1);
            p.fill(p.rect(0, y + 1, W, 2), bark, 3);
            p.fill(p.rect(0, y + 7, W, 1), bark, 0);
        }
        // A beam and the shelf with its pots and a bunch of onions.
        p.fill(p.rect(0, 10, W, 5), cut, 1);
        p.fill(p.rect(0, 10, W, 1), cut, 3);
        p.fill(p.rect(130, 44, 80, 3), cut, 3);
        for (int k = 0; k < 3; ++k) {
            Mask pot = p.ell(144 + k * 22, 38, 6, 6) | p.rect(140 + k * 22, 31, 8, 2);
            p.paint(pot, p.add(fc::RUST), 1);
        }
        Mask onion = p.ell(40, 30, 4, 4) | p.ell(46, 34, 4, 4) | p.ell(36, 37, 4, 4);
        p.paint(onion, p.add(fc::DRYLEAF), 1);
        p.fill(p.rect(40, 15, 1, 12), cut, 1);
        // The stove: its top ledge and face, the chimney at the left.
        Mask face = p.rect(-2, 96, W + 4, H);
        p.paint(face, white, 3);
        Mask ledge = p.rect(-2, 88, W + 4, 9);
        p.paint(ledge, white, 2);
        Mask chim = p.rect(-2, -2, 34, 92);
        p.paint(chim, white, 3);
        // A patched quilt spread on the warm top.
        Mask quilt = p.rect(60, 84, 110, 6);
        p.paint(quilt, p.add(fc::CLOTH_BLUE), 1);
        for (int x = 64; x < 168; x += 12) p.fill(p.rect(x, 85, 6, 4), red, 2);
        for (int k = 0; k < 4; ++k) {
            int fx = 50 + k * 44, fy = 114;
            p.px(fx, fy, red, 3); p.px(fx - 1, fy + 1, red, 3); p.px(fx + 1, fy + 1, red, 3); p.px(fx, fy + 2, red, 3);
            p.px(fx, fy + 1, gold, 4);
        }
    }

    // Kiev burnt to the ground: on the hill the charred ribs of the church's
    // dome, below it the frames of houses, black posts and fallen beams,
    // stoves standing alone with their chimneys, smoke and embers, the
    // enchanted forest already dark round it all.
    void kiev_ashes() {
        int hz = hz_for(66, 76, 88);
        sky(hz);
        spires(hz + 4, 9, needle, 0, 140);
        hills(hz + 10, 14, ash, 2, 141, 0.03);
        // The burnt church on the hill: walls broken, the dome's ribs bare.
        {
            double x = c.frame == Frame::wide ? 120 : 150, gy = hz + 4, k = c.frame == Frame::wide ? 0.8 : 1.0;
            Mask body = p.poly({{x - 12 * k, gy}, {x + 12 * k, gy}, {x + 12 * k, gy - 14 * k}, {x + 6 * k, gy - 20 * k},
                                {x + 2 * k, gy - 16 * k}, {x - 6 * k, gy - 22 * k}, {x - 12 * k, gy - 15 * k}});
            p.paint(body, ash, 1);
            p.fill(p.rect(x - 3 * k, gy - 9 * k, 6 * k, 9 * k), ash, 0);
            for (int r = -2; r <= 2; ++r) {
                Mask rib = p.stroke({{x + r * 4.0 * k, gy - 20 * k}, {x + r * 2.6 * k, gy - 30 * k}, {x, gy - 36 * k}}, 0.7, 0.5);
                p.fill(rib, ash, 0);
            }
        }
        ground_at(hz + 14, ash, 16, 2);
        int n = c.frame == Frame::wide ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            double x = 8 + i * (210.0 / n) + h(142, i) * 12;
            double gy = hz + 26 + h(143, i) * 18;
            double w = 28 + h(144, i) * 10;
            // The log walls burnt down to a few rows, ragged at the top.
            double hh = 6 + h(145, i) * 6;
            Mask wall = p.poly({{x, gy}, {x + w, gy}, {x + w, gy - hh * 0.7}, {x + w * 0.7, gy - hh}, {x + w * 0.45, gy - hh * 0.5},
                                {x + w * 0.2, gy - hh * 0.9}, {x, gy - hh * 0.6}});
            p.paint(wall, ash, 1);
            for (double y = gy - 3; y > gy - hh; y -= 3) p.fill(p.rect(x, y, w, 1) & wall, ash, 0);
            // Black corner posts standing, a beam fallen across.
            for (int side = 0; side < 2; ++side) {
                double px0 = side ? x + w - 2 : x + 1, ph = 16 + h(149, i * 2 + side) * 10;
                p.fill(p.rect(px0, gy - ph, 2.4, ph), ash, 0);
            }
            p.fill(p.stroke({{x + 2, gy - 16}, {x + w - 4, gy - 6}}, 1.2, 1.0), ash, 0);
            if (i % 2 == 0) {
                // The stove, white among the ashes, its chimney still up.
                double sx = x + w * 0.55;
                Mask st = p.rect(sx, gy - 12, 10, 12) | p.rect(sx + 3, gy - 26, 4, 14);
                p.paint(st, white, 1);
                p.fill(p.ell(sx + 5, gy - 4, 3, 3) & p.rect(sx, gy - 8, 10, 8), ash, 0);
            }
            // Embers glowing in the ash.
            for (int e = 0; e < 4; ++e) {
                int ex = int(x + 3 + h(146, i * 4 + e) * (w - 6)), ey = int(gy - 1 - h(147, i * 4 + e) * 3);
                p.px(ex, ey, fire, 3); p.px(ex + 1, ey, fire, 2);
            }
        }
        // Smoke rising from the ruins, leaning with the wind.
        for (int k = 0; k < 3; ++k) {
            double x = 30 + k * 74 + h(148, k) * 20;
            for (int i = 0; i < 6; ++i) {
                Mask m = p.ell(x + i * 4 + (i % 2) * 2, hz + 16 - i * 11, 4 + i * 1.6, 3 + i * 0.9);
                p.fill(m, ash, 3 + (i > 3));
                p.fill(m - m.shifted(2, 2), ash, 4);
            }
        }
    }

    void sloboda(bool city) {
        int hz = hz_for(60, 72, 86);
        sky(hz);
        hills(hz + 4, 18, ground, 3, 150, 0.02);
        if (city) {
            // Kiev on its hill: walls, towers, churches with gilded domes.
            kremlin(hz - 4, 20, 200);
            church(70, hz - 14, 0.9);
            church(150, hz - 16, 1.1);
            church(110, hz - 20, 0.75);
        } else {
            crowns(hz + 2, 7, leaf0, 2, 151);
        }
        ground_at(hz + 8, ground, 12, 3);
        // Ploughed strips on the slope.
        if (!city && c.frame == Frame::wide)
            for (int k = 0; k < 4; ++k) p.fill(p.poly({{110.0 + k * 12, hz + 10}, {118.0 + k * 12, hz + 10}, {150.0 + k * 22, hz + 30}, {140.0 + k * 22, hz + 30}}), earth, 2 + k % 2);
        // Houses along the street.
        int n = c.frame == Frame::wide ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            double w = 30 + h(152, i) * 10, x = 6 + i * (214.0 / n) + h(153, i) * 8;
            double gy = hz + 30 + (i % 2) * 8;
            izba(x, gy, w, 20 + h(154, i) * 6, city || i % 2 ? roof : thatch, true, city);
        }
        if (city) {
            // The Dnieper along the bottom.
            water_band(H - 16, H, 155);
        }
    }

    void kiev_gate() {
        int hz = hz_for(70, 80, 90);
        sky(hz);
        // Far birch wood the road leads to.
        crowns(hz + 2, 7, leaf1, 3, 160);
        for (int i = 0; i < 10; ++i) p.fill(p.rect(110 + i * 11 + h(161, i) * 5, hz - 2, 2, 8), birch, 3);
        ground_at(hz + 4, ground, 14, 3);
        Mask road = p.poly({{-10, H}, {110, H}, {150, hz + 6}, {144, hz + 6}});
        p.fill(road, earth, 3);
        // The gate tower of the new town on the left.
        double x = 10;
        Mask tw = p.rect(x, 30, 44, 100);
        p.fill(tw, bark, 2);
        for (double y = 32; y < 130; y += 4) { p.fill(p.rect(x, y, 44, 1), bark, 1); p.fill(p.rect(x, y + 1, 44, 1), bark, 3); }
        Mask arch = p.ell(x + 22, 100, 12, 16) & p.rect(x + 10, 84, 24, 46);
        p.fill(arch | p.rect(x + 10, 100, 24, 30), barkd, 0);
        Mask rf = p.poly({{x - 6, 32}, {x + 22, 6}, {x + 50, 32}});
        p.paint(rf, roof, 2);
        p.fill(p.rect(x + 20, 0, 4, 8), gold, 3);
    }

    void yaga_hut() {
        int hz = hz_for(62, 72, 86);
        sky(hz);
        spires(hz + 4, 10, needle, 1, 170);
        bool winter = c.light == Light::snow;
        ground_at(hz + 4, winter ? snow : moss, 10, 2);
        // The hut on its chicken legs: scaly ochre legs bent at the hock,
        // clawed feet spread on the ground.
        double x = c.frame == Frame::wide ? 140 : 150, gy = hz + 40;
        int leg_id = p.add(field::ramp(0x4a3010, 0x7a5418, 0xa8782a, 0xd0a040, 0xe8c868, 0xf6e0a0));
        for (int s2 = -1; s2 <= 1; s2 += 2) {
            double lx = x + s2 * 11;
            Mask thigh = p.stroke({{lx, gy - 30}, {lx + 6, gy - 18}}, 4.2, 3.2);
            Mask shin = p.stroke({{lx + 6, gy - 18}, {lx + 1, gy - 2}}, 2.4, 2.0);
            p.paint(thigh, p.add(field::ramp(0x3a2a20, 0x5a4432, 0x8a6a4a, 0xb08a60, 0xd0aa80, 0xe8c8a0)), 2);
            p.paint(shin, leg_id, 1);
            for (double yy = gy - 15; yy < gy - 3; yy += 3) p.px(int(lx + 3 + (yy - gy + 15) * -0.3), int(yy), leg_id, 0);
            for (int t = -1; t <= 1; ++t)
                p.paint(p.stroke({{lx + 1, gy - 1}, {lx + 1 + t * 6 + 2, gy + 1}}, 1.2, 0.6), leg_id, 1);
            p.paint(p.stroke({{lx + 1, gy - 1}, {lx - 4, gy}}, 1.0, 0.6), leg_id, 1);
        }
        izba(x - 24, gy - 28, 48, 30, thatch, true, false);
        if (winter) {
            Mask cap = p.poly({{x - 28, gy - 56}, {x, gy - 80}, {x + 28, gy - 56}, {x + 24, gy - 60}, {x, gy - 77}, {x - 24, gy - 60}});
            p.paint(cap, snow, 2, true);
        }
    }

    void swamp() {
        int hz = hz_for(66, 76, 88);
        sky(hz);
        crowns(hz + 4, 9, leaf2, 2, 180);
        ground_at(hz + 6, moss, 10, 2);
        // Pools of dark still water with the sky's light on them.
        for (int i = 0; i < 4; ++i) {
            double x = 20 + i * 56 + h(181, i) * 20, y = hz + 22 + h(182, i) * 40;
            Mask pool = p.ell(x, y, 22 + h(183, i) * 12, 4 + h(184, i) * 3);
            p.fill(pool, water, 1);
            p.fill(p.rect(x - 10, y - 1, 12, 1) & pool, water, 3);
        }
        // Hummocks of sedge and reeds, a dead snag.
        for (int i = 0; i < 7; ++i) {
            double x = h(185, i) * W, y = hz + 18 + h(186, i) * 60;
            Mask hm = p.ell(x, y, 7, 3);
            p.paint(hm, moss, 1);
            for (int k = 0; k < 4; ++k)
                p.fill(p.stroke({{x - 4 + k * 2.5, y - 1}, {x - 6 + k * 4, y - 9 - (k % 2) * 4}}, 0.5, 0.4), moss, 3);
        }
        Mask snag = p.stroke({{186, hz + 30}, {182, hz - 6}, {190, hz - 22}}, 2.5, 1.0) | p.stroke({{183, hz}, {172, hz - 12}}, 1.4, 0.6);
        p.bark(snag, drywood, 1, 1);
        // Mist lying in a flat band.
        for (int x = 0; x < W; ++x)
            for (int y = hz + 10; y < hz + 13 + int(std::sin(x * 0.1) * 1.5); ++y) p.px(x, y, snow, 1);
    }

    void garden(bool far_lands) {
        int hz = hz_for(70, 80, 92);
        sky(hz);
        if (far_lands) {
            // Thrice-nine lands away: hill behind hill, fading blue.
            hills(hz - 10, 14, p.add(field::ramp(0x2a3a5a, 0x3a5070, 0x4a6a8a, 0x5e82a0, 0x7a9ab4, 0x9ab4c8)), 2, 190, 0.025);
            hills(hz - 2, 10, p.add(field::ramp(0x24403a, 0x2e5448, 0x3a6a56, 0x4a7e64, 0x62947a, 0x86b49a)), 2, 191, 0.035);
        } else {
            // The prince's terem over the wattle.
            izba(150, hz + 6, 54, 30, roof, true, true);
        }
        hills(hz + 4, 4, ground, 3, 192);
        ground_at(hz + 6, ground, 12, 3);
        // Apple trees in a row.
        for (int i = 0; i < (c.frame == Frame::wide ? 3 : 2); ++i) sprite("yablonya", 24 + i * 56, hz + 30 + i * 3, i % 2);
        // The wattle fence.
        for (int k = 0; k < 24; ++k) p.fill(p.rect(k * 9.5, hz + 12, 2, 14), drywood, 2);
        for (int r = 0; r < 3; ++r) p.fill(p.rect(0, hz + 14 + r * 4, W, 2), drywood, 3);
    }

    void road() {
        int hz = hz_for(64, 74, 86);
        sky(hz);
        hills(hz + 2, 10, ground, 3, 200);
        crowns(hz + 4, 6, leaf0, 2, 201);
        ground_at(hz + 6, ground, 14, 3);
        // The road winding away.
        Mask rd = p.poly({{40, H}, {170, H}, {126, hz + 30}, {150, hz + 12}, {140, hz + 8}, {112, hz + 12}, {100, hz + 30}});
        p.fill(rd, earth, 3);
        p.fill(rd - rd.shifted(2, 0), earth, 4);
        for (int i = 0; i < 6; ++i) {
            int x = int(60 + h(202, i) * 100), y = int(hz + 40 + h(203, i) * 50);
            if (rd(x, y)) { p.px(x, y, earth, 1); p.px(x + 1, y, earth, 1); }
        }
        sprite("birch", 18, hz + 34, false);
        sprite("willow", 206, hz + 40, true);
    }

    void ravine() {
        // Looking along a deep gully: a strip of sky, two earthen walls
        // (the one facing the light lighter), the far end in shadow, the
        // springs at the foot of the walls.
        if (c.frame == Frame::close) { springs_close(); return; }
        int top = hz_for(14, 16, 12);
        sky(top + 2);
        p.fill(p.rect(0, top, W, H - top), earth, 1);
        Mask far = p.poly({{88, top}, {132, top}, {122, 96}, {100, 96}});
        p.fill(far, earth, 0);
        Mask lw = p.poly({{-2, top}, {90, top}, {100, 70}, {96, 104}, {70, H}, {-2, H}});
        Mask rw = p.poly({{130, top}, {222, top}, {222, H}, {150, H}, {124, 104}, {120, 70}});
        p.fill(lw, earth, 1);
        p.fill(rw, earth, 3);
        // Layers of earth in the walls.
        for (int k = 0; k < 6; ++k) {
            double y = top + 12 + k * 15;
            Pts ln, rn;
            for (int x = 0; x <= 100; x += 4) ln.push_back({x, y + std::sin(x * 0.08 + k) * 2 + x * 0.1});
            for (int x = 124; x <= 222; x += 4) rn.push_back({x, y + std::sin(x * 0.07 + k) * 2 - (x - 222) * 0.1});
            p.fill(p.stroke(ln, 0.5, 0.5) & lw, earth, 0);
            p.fill(p.stroke(rn, 0.5, 0.5) & rw, earth, 2);
        }
        // The grassy lips above, roots hanging over the edge.
        p.fill(p.rect(0, top - 1, 92, 4), ground, 3);
        p.fill(p.rect(128, top - 1, W, 4), ground, 4);
        for (int i = 0; i < 8; ++i) {
            double x = i < 4 ? 12 + i * 20 : 136 + (i - 4) * 22, y = top + 3;
            double len = 10 + h(210, i) * 18;
            p.bark(p.stroke({{x, y}, {x + 3, y + len * 0.5}, {x + 1, y + len}}, 1.0, 0.4), bark, 1, 1);
        }
        for (int i = 0; i < 5; ++i) {
            double x = i < 3 ? 20 + i * 24 : 160 + (i - 3) * 26, y = top + 30 + h(211, i) * 50;
            p.paint(p.ell(x, y, 4 + h(212, i) * 3, 2.5), stone, 1);
        }
        // The floor: stones and moss between the walls.
        Mask floor = p.poly({{70, H}, {96, 104}, {124, 104}, {150, H}});
        p.fill(floor, moss, 1);
        for (int i = 0; i < 5; ++i) p.paint(p.ell(86 + i * 12 + h(213, i) * 6, 112 + i * 7, 5, 3), stone, 1);
        // Two springs from the walls' feet: living water bright, dead water dark.
        for (int s2 = 0; s2 < 2; ++s2) {
            double x = s2 ? 134 : 84, y = s2 ? 118 : 122;
            int id = s2 ? violet : p.add(fc::GEM_BLUE);
            Mask jet = p.stroke({{x + (s2 ? 12 : -12), y - 18}, {x + (s2 ? 6 : -6), y - 16}, {x, y - 6}}, 1.8, 1.0);
            p.paint(jet, id, 1, true);
            Mask pool = p.ell(x, y, 14, 4);
            p.fill(pool, id, 2);
            p.fill(p.ell(x - 4, y - 1, 6, 1.2), id, 4);
        }
        for (int i = 0; i < 3; ++i) sprite("fern", i == 0 ? 20 : i == 1 ? 204 : 58, H - 1, i % 2);
    }

    // The two springs close up: the dark foot of the gully wall behind,
    // the pool in front where the living and the dead water meet.
    void springs_close() {
        p.fill(p.rect(0, 0, W, H), earth, 1);
        for (int k = 0; k < 5; ++k) {
            Pts ln;
            for (int x = 0; x <= W; x += 4) ln.push_back({x, 14 + k * 18 + std::sin(x * 0.05 + k) * 3});
            p.fill(p.stroke(ln, 0.6, 0.6), earth, k % 2 ? 0 : 2);
        }
        for (int i = 0; i < 6; ++i) {
            double x = 10 + i * 40 + h(215, i) * 10;
            p.bark(p.stroke({{x, -2}, {x + 4, 20}, {x + 1, 34 + h(216, i) * 16}}, 1.4, 0.5), bark, 1, 1);
        }
        Mask ground_m = p.rect(0, 96, W, H);
        p.fill(ground_m, moss, 1);
        p.fill(p.rect(0, 96, W, 2), moss, 3);
        for (int i = 0; i < 5; ++i) p.paint(p.ell(h(217, i) * W, 100 + h(218, i) * 40, 10, 5), stone, 1);
        // The pool, half bright, half dark, and the two jets arching into it.
        Mask pool = p.ell(110, 118, 70, 14);
        int blue = p.add(fc::GEM_BLUE);
        Mask left = pool & p.rect(0, 0, 110, H), right = pool - left;
        p.fill(left, blue, 2);
        p.fill(right, violet, 2);
        p.fill(p.ell(80, 114, 26, 3), blue, 4);
        p.fill(p.ell(140, 114, 22, 3), violet, 3);
        Mask j1 = p.stroke({{10, 60}, {40, 62}, {70, 84}, {84, 110}}, 3.0, 1.6);
        Mask j2 = p.stroke({{210, 58}, {180, 60}, {150, 82}, {136, 110}}, 3.0, 1.6);
        p.paint(j1, blue, 1, true);
        p.paint(j2, violet, 1, true);
        sprite("fern", 18, H - 1, false);
        sprite("fern", 204, H - 1, true);
    }

    void sea() {
        int hz = hz_for(62, 72, 84);
        sky(hz);
        // Novgorod far on the shore: a wall and domes.
        for (int k = 0; k < 3; ++k) church(18 + k * 20, hz - 1, 0.4);
        p.fill(p.rect(0, hz - 3, 80, 4), white, 2);
        int sea_id = p.add(field::ramp(0x0e2a32, 0x1a4048, 0x2a6060, 0x3a7a74, 0x5a9a8a, 0xd8eef8));
        p.fill(p.rect(0, hz, W, H - hz), sea_id, 2);
        p.fill(p.rect(0, hz + (H - hz) / 2, W, H), sea_id, 1);
        // Big curling waves, the sea dancing.
        for (int row = 0; row < 4; ++row) {
            double y = hz + 10 + row * 16, amp = 3 + row * 1.6;
            for (int x = 0; x < W; ++x) {
                double t = std::sin(x * 0.08 + row * 1.7);
                int yy = int(y - amp * t);
                p.px(x, yy, sea_id, 3);
                p.px(x, yy + 1, sea_id, 2);
                if (t > 0.92) { p.px(x, yy - 1, sea_id, 5); p.px(x + 1, yy - 1, sea_id, 5); }
            }
        }
        // The near shore of sand and stones at the bottom.
        Mask sh = p.poly({{-2, H - 14}, {80, H - 20}, {150, H - 12}, {222, H - 16}, {222, H}, {-2, H}});
        p.fill(sh, sand, 2);
        p.fill(sh - sh.shifted(0, 2), sand, 4);
        for (int i = 0; i < 5; ++i) p.paint(p.ell(20 + i * 46, H - 6, 4, 2.5), stone, 1);
    }

    void winter() {
        int hz = hz_for(66, 76, 90);
        sky(hz);
        hills(hz + 2, 8, snow, 2, 220);
        // Spruces under snow.
        for (int i = 0; i < 8; ++i) {
            double x = 6 + i * 30 + h(221, i) * 12, hh = 20 + h(222, i) * 16, y = hz + 6;
            Mask m = p.poly({{x, y - hh}, {x + 8, y}, {x - 8, y}});
            p.fill(m, needle, 1);
            for (int k = 0; k < 3; ++k) {
                double yy = y - hh + (k + 1) * hh / 4;
                p.fill(p.poly({{x, yy - hh / 4}, {x + 3 + k * 2, yy}, {x - 3 - k * 2, yy}}) & m, snow, 3);
            }
        }
        ground_at(hz + 6, snow, 10, 3);
        // Blue shadows of the drifts.
        for (int i = 0; i < 4; ++i) {
            Mask d = p.ell(h(223, i) * W, hz + 20 + h(224, i) * 50, 26, 3);
            p.fill(d, snow, 1);
        }
        // Stumps under caps of snow.
        for (int i = 0; i < (c.frame == Frame::wide ? 5 : 3); ++i) {
            double x = 20 + h(225, i) * 180, y = hz + 26 + h(226, i) * 50;
            Mask st = p.rect(x - 5, y - 6, 10, 6);
            p.bark(st, bark, 1, 2);
            Mask cap = p.ell(x, y - 7, 6.5, 2.2);
            p.paint(cap, snow, 1, true);
        }
    }

    void mountains() {
        int hz = hz_for(100, 110, 120);
        sky(hz);
        // Young mountains, small and sharp, the giants taller than they.
        for (int i = 0; i < 7; ++i) {
            double x = 10 + i * 34 + h(230, i) * 10, hh = 24 + h(231, i) * 22;
            Mask m = p.poly({{x, hz - hh}, {x + hh * 0.8, hz + 4}, {x - hh * 0.8, hz + 4}});
            p.fill(m, stone, 2);
            p.fill(p.poly({{x, hz - hh}, {x - hh * 0.8, hz + 4}, {x - hh * 0.3, hz + 4}}) & m, stone, 3);
            Mask cap = p.poly({{x, hz - hh}, {x + hh * 0.2, hz - hh * 0.72}, {x - hh * 0.2, hz - hh * 0.72}});
            p.fill(cap, snow, 4);
        }
        ground_at(hz + 2, stone, 8, 1);
    }

    void sky_only() {
        int hz = hz_for(120, 132, 150);
        sky(std::min(hz, H));
        if (hz < H) {
            // The forest far below.
            crowns(hz + 8, 8, leaf0, 2, 240);
            crowns(hz + 14, 7, leaf0, 1, 241);
        }
    }

    // The top of the old alder close up: its crown of leaf clumps filling
    // the lower half, a few bare twigs above where the cloth caught.
    void treetop() {
        sky(H);
        int alder = p.add(fc::ALDER);
        Mask limb = p.stroke({{140, H + 4}, {144, 110}, {136, 84}}, 5, 2.4) | p.stroke({{142, 112}, {186, 90}}, 2.4, 1.0) |
                    p.stroke({{140, 100}, {100, 86}}, 2.2, 1.0);
        p.bark(limb, p.add(fc::GREYBARK), 1, 2);
        // The crown as the field paints it: many small clumps, each a ball
        // lit from the upper left, the back ones darker.
        Mask crown = p.ell(120, 140, 110, 30) | p.ell(160, 112, 56, 22) | p.ell(70, 126, 50, 20);
        p.fill(crown, alder, 1);
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 12; ++i) {
                double x = -4 + i * 20 + h(250, row * 20 + i) * 10 + (row % 2) * 10, y = 100 + row * 14 + h(251, row * 20 + i) * 6;
                if (!crown(int(x), int(y))) continue;
                double r = 9 + h(252, row * 20 + i) * 4;
                Mask m = p.ell(x, y, r, r * 0.8);
                p.ball(m, x - 1, y - 2, r, r * 0.8, alder, row == 0 ? 0.25 : 0.1 - row * 0.05, 4);
            }
        // Bare twigs poking out of the crown.
        for (int i = 0; i < 4; ++i) {
            double x = 110 + i * 22;
            p.bark(p.stroke({{x, 100 - i % 2 * 4.0}, {x + 4, 84 - i * 3.0}}, 0.9, 0.5), p.add(fc::GREYBARK), 1, 1);
        }
    }

    // The enchanted forest seen from above at night: the three zones one
    // behind the other and the black tree in the middle of it all.
    void forest_sea() {
        // From the field's willows in front, over the white birch woods, to
        // the black Bryn pines, and Чернокорень rising out of the middle.
        int hz = 70;
        sky(hz);
        far_chernokoren(112, hz + 10, 0.8);
        spires(hz + 12, 8, needle, 1, 260);
        spires(hz + 24, 9, leaf2, 1, 261);
        crowns(hz + 40, 9, leaf1, 2, 262);
        crowns(hz + 56, 10, leaf1, 3, 266);
        crowns(hz + 70, 12, leaf0, 2, 264);
        crowns(hz + 84, 14, leaf0, 3, 265);
    }

    // The river running down to Kiev on its far hill.
    void river_town() {
        int hz = hz_for(56, 66, 80);
        sky(hz);
        hills(hz + 2, 20, ground, 3, 270, 0.02);
        // Kiev far off on the right, small and white, still building.
        for (int k = 0; k < 4; ++k) izba(150 + k * 16, hz - 2 + (k % 2) * 2, 12, 7, k % 2 ? thatch : roof, false);
        church(196, hz - 4, 0.45);
        crowns(hz + 6, 6, leaf0, 2, 271);
        // The river winding toward it.
        Mask rv = p.poly({{-2, H}, {150, H}, {170, hz + 30}, {196, hz + 8}, {186, hz + 8}, {140, hz + 30}, {60, hz + 48}, {-2, hz + 56}});
        p.fill(rv, water, 2);
        p.fill(rv & p.rect(0, hz + 70, W, H), water, 1);
        for (int i = 0; i < 14; ++i) {
            int x = int(h(272, i) * 160), y = hz + 50 + int(h(273, i) * (H - hz - 52));
            if (!rv(x, y)) continue;
            for (int k = 0; k < 6; ++k) p.px(x + k, y, water, 3);
        }
        Mask bank = p.poly({{-2, H}, {-2, hz + 70}, {40, hz + 76}, {60, H}});
        ground_at(H, ground);
        p.fill(bank, ground, 3);
        p.fill(bank - bank.shifted(-2, 0), ground, 4);
    }

    // A plain under the black tree: the giant standing alone, its crown in
    // the clouds, the sun a pale coin behind its branches.
    void dark_plain() {
        int hz = hz_for(96, 104, 110);
        no_moon = true;
        sky(hz);
        // The pale sun hidden in the branches.
        Mask sun_m = p.circle(128, 26, 10);
        for (int y = 14; y < 40; ++y)
            for (int x = 116; x < 140; ++x)
                if (sun_m(x, y)) p.put(x, y, C(0x8a8a9a), SKY_MARK);
        far_chernokoren(122, hz + 2, 1.05);
        hills(hz + 4, 6, ash, 2, 280);
        ground_at(hz + 6, ground, 12, 2);
        crowns(hz + 4, 6, leaf2, 1, 281);
    }

    // The nine oaks going down like skittles.
    void oaks_fall() {
        int hz = hz_for(62, 72, 84);
        sky(hz);
        spires(hz + 8, 11, needle, 1, 290);
        ground_at(hz + 6, moss, 10, 1);
        int oak = p.add(fc::OAKLEAF);
        for (int i = 0; i < 9; ++i) {
            double x = 84 + i * 14, base = hz + 50 - i * 1.5;
            double ang = -10 - i * 9;   // each one further over
            V tip = vadd({x, base}, vrot({0, -52}, -ang));
            V mid = vadd({x, base}, vrot({0, -26}, -ang));
            Mask tr = p.stroke({{x, base}, mid, tip}, 4.6, 2.6);
            p.bark(tr, bark, 1, 2);
            Mask cr = p.ell(tip.first, tip.second, 13, 9) | p.ell(tip.first - 6, tip.second + 3, 7, 5) | p.ell(tip.first + 6, tip.second + 2, 7, 5);
            p.ball(cr, tip.first - 2, tip.second - 3, 14, 10, oak, 0.15, 4);
        }
        // The nest tumbling.
        Mask nest = p.ell(190, hz + 20, 14, 5);
        p.paint(nest, drywood, 2);
    }

    // Чернокорень cut through: its crown in thunderclouds, its roots down
    // in the underground kingdom where a red light burns.
    void tree_section() {
        int gy = 88;
        sky(gy);
        SkyCols k = sky_cols(c.light);
        // Thunderclouds round the crown, a flash of lightning.
        for (int i = 0; i < 5; ++i) {
            Mask cl = p.ell(20 + i * 46, 14 + (i % 2) * 6, 28, 9);
            auto b = cl.bounds();
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int x = b[0]; x < b[0] + b[2]; ++x)
                    if (cl(x, y)) p.put(x, y, !cl(x, y - 1) ? k.cloud_lit : k.cloud, SKY_MARK);
        }
        Mask bolt = p.poly({{40, 20}, {48, 20}, {42, 34}, {50, 34}, {30, 62}, {38, 40}, {30, 40}});
        p.fill(bolt, gold, 4);
        // The earth in layers, the underworld's red cave below.
        p.fill(p.rect(0, gy, W, H - gy), earth, 3);
        p.fill(p.rect(0, gy + 30, W, H), earth, 2);
        p.fill(p.rect(0, gy, W, 3), ash, 3);
        tree_glow(110, 44, 60);
        p.fill(p.rect(0, gy + 18, W, 1), earth, 1);
        Mask cave = p.ell(110, H + 10, 120, 30);
        p.fill(cave, fire, 0);
        p.fill(p.ell(110, H + 14, 90, 20), fire, 1);
        // The tree: trunk above, roots below.
        double cx = 110;
        Mask tr = p.poly({{cx - 12, gy + 2}, {cx + 12, gy + 2}, {cx + 7, 20}, {cx - 6, 20}});
        Mask limbs = p.stroke({{cx, 34}, {cx - 40, 10}, {cx - 60, 6}}, 4, 1.4) | p.stroke({{cx, 28}, {cx + 44, 6}, {cx + 66, 4}}, 4, 1.4) |
                     p.stroke({{cx, 22}, {cx + 6, -2}}, 3, 1.2);
        p.bark(tr | limbs, dark, 2, 4);
        for (int i = 0; i < 7; ++i) {
            double x0 = cx - 10 + i * 3.4;
            Pts r = {{x0, gy}, {x0 + (i - 3) * 8, gy + 20}, {x0 + (i - 3) * 16, gy + 40}, {x0 + (i - 3) * 20, H + 2}};
            p.bark(p.stroke(r, 3.0, 0.8), dark, 1, 1);
        }
        // The ragged crown in the clouds.
        for (int i = 0; i < 9; ++i) {
            double x = cx - 64 + i * 16, y = 6 + (i % 3) * 6 + std::fabs(i - 4) * 2;
            Mask cl = p.ell(x, y, 9 + h(115, i) * 4, 5);
            p.fill(cl, darkleaf, 1);
            p.fill(cl - cl.shifted(1, 2), darkleaf, 2);
            p.fill(p.stroke({{x, y + 3}, {x, y + 9 + i % 3 * 2}}, 0.5, 0.4), darkleaf, 1);
        }
        // Down in the red cave, the towers of the underground kingdom.
        for (int i = 0; i < 5; ++i) {
            double x = 40 + i * 36, b0 = H, hh = 10 + h(116, i) * 8;
            Mask tw = p.rect(x - 3, b0 - hh, 6, hh) | p.poly({{x - 4, b0 - hh}, {x, b0 - hh - 6}, {x + 4, b0 - hh}});
            p.fill(tw, dark, 0);
            p.px(int(x), int(b0 - hh + 3), fire, 4);
        }
        // Koschei's malice on every branch: green eyes in the dark.
        for (int i = 0; i < 5; ++i) {
            int x = int(cx - 50 + i * 25), y = 14 + (i % 2) * 6;
            p.px(x, y, glowg, 4); p.px(x + 2, y, glowg, 4);
        }
    }

    // The black tree falling across the sky, the sun coming out behind it.
    void final_fall() {
        int hz = hz_for(100, 108, 116);
        sky(hz);
        sun(36, 30, true);
        hills(hz + 2, 6, ground, 3, 300);
        ground_at(hz + 4, ground, 14, 3);
        // The trunk leaning far over, from its stump on the right.
        double x0 = 196, y0 = hz + 8;
        const double ang = -66;   // fallen most of the way over to the left
        V tip = vadd({x0, y0}, vrot({0, -190}, ang));
        Mask tr = p.stroke({{x0, y0}, vadd({x0, y0}, vrot({0, -90}, ang)), tip}, 10, 3);
        p.bark(tr, dark, 2, 4);
        Mask limbs = p.stroke({vadd({x0, y0}, vrot({0, -120}, ang)), vadd({x0, y0}, vrot({-26, -150}, ang))}, 3, 1) |
                     p.stroke({vadd({x0, y0}, vrot({0, -140}, ang)), vadd({x0, y0}, vrot({28, -168}, ang))}, 3, 1) |
                     p.stroke({vadd({x0, y0}, vrot({0, -170}, ang)), vadd({x0, y0}, vrot({-18, -196}, ang))}, 2.4, 0.8);
        p.bark(limbs, dark, 1, 1);
        Mask stump = p.rect(x0 - 10, y0 - 10, 20, 12) | p.poly({{x0 - 18, y0 + 2}, {x0 - 8, y0 - 4}, {x0 - 6, y0 + 2}});
        p.bark(stump, dark, 2, 3);
        // Dust thrown up where it strikes.
        for (int i = 0; i < 6; ++i) p.paint(p.ell(20 + i * 10, hz + 4 - (i % 2) * 3, 7, 4), ash, 1, true);
    }

    // The river bank from the land: willows, reeds, the water beyond.
    void bank() {
        int hz = hz_for(54, 62, 74);
        sky(hz);
        hills(hz + 2, 6, ground, 3, 310);
        crowns(hz + 4, 6, leaf0, 2, 311);
        water_band(hz + 8, H, 312);
        // The land on the left, reeds along its edge.
        Mask land = p.poly({{-2, hz + 30}, {70, hz + 36}, {100, H}, {-2, H}});
        p.fill(land, ground, 3);
        p.fill(land - land.shifted(-2, 0), ground, 4);
        p.fill(land & p.rect(0, hz + 70, W, H), ground, 2);
        for (int i = 0; i < 9; ++i) {
            double x = 60 + i * 4 + h(313, i) * 3, y = hz + 40 + i * 6;
            p.fill(p.stroke({{x, y}, {x + 1, y - 14 - h(314, i) * 6}}, 0.6, 0.4), moss, 3);
        }
        sprite("willow", 22, hz + 40, false);
    }

    // A corner of the prince's garden by the terem's carved wall.
    void garden_corner() {
        p.fill(p.rect(0, 0, W, H), bark, 2);
        sky(44);
        // The terem wall on the left, carved window lit.
        Mask wall = p.rect(0, 0, 70, 120);
        p.fill(wall, bark, 2);
        for (int y = 2; y < 120; y += 5) { p.fill(p.rect(0, y, 70, 1), bark, 1); p.fill(p.rect(0, y + 1, 70, 1), bark, 3); }
        p.fill(p.rect(18, 30, 30, 26), cut, 3);
        p.fill(p.rect(21, 33, 24, 20), gold, 4);
        p.fill(p.rect(32, 33, 2, 20), cut, 2);
        p.fill(p.poly({{14, 30}, {33, 18}, {52, 30}}), cut, 3);
        hills(44, 6, leaf0, 1, 320);
        ground_at(100, ground, 12, 3);
        p.fill(p.rect(70, 44, W, 56), leaf0, 1);
        sprite("yablonya", 190, 112, true);
        for (int k = 0; k < 16; ++k) p.fill(p.rect(72 + k * 9.5, 88, 2, 14), drywood, 2);
        for (int r = 0; r < 3; ++r) p.fill(p.rect(70, 90 + r * 4, W, 2), drywood, 3);
    }

    // The edge of Karacharovo: the healer's hut, her fence, the field.
    void village_edge() {
        int hz = hz_for(64, 74, 86);
        sky(hz);
        hills(hz + 2, 8, ground, 3, 330);
        crowns(hz + 4, 6, leaf0, 2, 331);
        ground_at(hz + 6, ground, 14, 3);
        double x = c.frame == Frame::close ? 150 : 40;
        izba(x, hz + 40, 54, 32, thatch, true, false);
        // Herbs drying under the eaves, a bench by the door.
        for (int k = 0; k < 4; ++k) {
            Mask bunch = p.ell(x + 8 + k * 12, hz + 12, 2.5, 4);
            p.paint(bunch, k % 2 ? moss : p.add(fc::DRYLEAF), 1);
        }
        for (int k = 0; k < 10; ++k) p.fill(p.rect(x + 60 + k * 8, hz + 28, 2, 14), drywood, 2);
        p.fill(p.rect(x + 58, hz + 32, 80, 2), drywood, 3);
        sprite("ryabina", c.frame == Frame::close ? 40 : 200, hz + 44, c.frame != Frame::close);
    }

    // A branch of the apple of youth close up, heavy with fruit.
    void apple_branch() {
        sky(H);
        far_garden_hills();
        int leaf = p.add(fc::LEAF0), apple = p.add(fc::APPLE), brk = p.add(fc::BARK);
        Mask br = p.stroke({{-4, 30}, {60, 52}, {130, 60}, {230, 54}}, 6, 3) | p.stroke({{90, 58}, {120, 96}}, 3, 1.5) |
                  p.stroke({{160, 58}, {170, 100}}, 3, 1.5);
        p.bark(br, brk, 2, 3);
        const double lv[][2] = {{40, 40}, {80, 44}, {110, 70}, {150, 44}, {190, 46}, {130, 86}, {70, 62}, {176, 84}, {20, 34}};
        for (auto& q : lv) {
            Mask m = p.ell(q[0], q[1], 12, 6);
            p.ball(m, q[0], q[1] - 2, 12, 7, leaf, 0.1, 3);
        }
        const double ap[][3] = {{96, 104, 11}, {172, 110, 10}, {60, 74, 8}, {140, 70, 7}};
        for (int i = 0; i < 4; ++i) {
            const double* q = ap[i];
            Mask m = p.ell(q[0], q[1], q[2], q[2] * 0.95);
            p.ball(m, q[0], q[1], q[2], q[2], apple, 0.1, 4);
            p.fill(p.stroke({{q[0], q[1] - q[2]}, {q[0] + 1, q[1] - q[2] - 4}}, 0.8, 0.6), brk, 1);
            if (i == 0) {
                // One with a bite out of it.
                Mask bite = p.ell(q[0] + q[2] * 0.8, q[1] - q[2] * 0.2, q[2] * 0.45, q[2] * 0.5);
                auto b = bite.bounds();
                for (int y = b[1]; y < b[1] + b[3]; ++y)
                    for (int x = b[0]; x < b[0] + b[2]; ++x)
                        if (bite(x, y) && m(x, y)) p.px(x, y, cut, bite(x + 1, y) ? 4 : 3);
            }
        }
    }
    void far_garden_hills() {
        hills(118, 14, p.add(field::ramp(0x2a3a5a, 0x3a5070, 0x4a6a8a, 0x5e82a0, 0x7a9ab4, 0x9ab4c8)), 2, 340, 0.025);
    }

    // The title picture, on the tall screen: night over the Bryn woods,
    // Чернокорень black against its violet glow on the horizon, dark firs
    // framing it, the glade and the path where Ilya stands. The top stays
    // open sky for the game's name.
    void title() {
        const int hz = 262;
        SkyCols k = sky_cols(Light::night);
        for (int y = 0; y < hz + 2; ++y)
            for (int x = 0; x < W; ++x) {
                RGBA col = y < 130 ? k.top : y < 200 ? k.mid : C(0x2e2a5a);
                if (y >= 126 && y < 130 && (x / 8) % 3 == 0) col = k.mid;
                if (y >= 196 && y < 200 && (x / 8) % 3 == 1) col = C(0x2e2a5a);
                p.put(x, y, col, SKY_MARK);
            }
        for (int i = 0; i < 40; ++i) {
            int x = int(h(500, i) * W), y = int(h(501, i) * 190);
            RGBA s1 = C(0xe6f8ff), s2 = C(0x8a9ac0);
            if (i % 5 == 0) {
                p.put(x, y, s1, SKY_MARK); p.put(x - 1, y, s2, SKY_MARK); p.put(x + 1, y, s2, SKY_MARK);
                p.put(x, y - 1, s2, SKY_MARK); p.put(x, y + 1, s2, SKY_MARK);
            } else {
                p.put(x, y, i % 2 ? s1 : s2, SKY_MARK); p.put(x + 1, y, s2, SKY_MARK);
            }
        }
        moon(40, 104);
        far_chernokoren(128, hz, 1.9);
        // Thin clouds drifting across its crown.
        for (int i = 0; i < 2; ++i) {
            Mask cl = p.ell(70 + i * 110, 120 + i * 26, 40, 3) | p.ell(84 + i * 104, 117 + i * 26, 18, 3);
            auto b = cl.bounds();
            for (int y = b[1]; y < b[1] + b[3]; ++y)
                for (int x = b[0]; x < b[0] + b[2]; ++x)
                    if (cl(x, y)) p.put(x, y, !cl(x, y - 1) ? C(0x5a4a80) : C(0x3a3462), SKY_MARK);
        }
        spires(hz + 8, 11, needle, 0, 502);
        spires(hz + 24, 12, leaf2, 0, 503);
        // The glade and the path toward the tree.
        p.fill(p.rect(0, hz + 28, W, H), moss, 1);
        p.fill(p.rect(0, hz + 100, W, H), moss, 0);
        Mask path = p.poly({{66, H}, {176, H}, {140, hz + 34}, {130, hz + 28}, {122, hz + 34}});
        p.fill(path, earth, 2);
        p.fill(path - path.shifted(3, 0), earth, 3);
        for (int i = 0; i < 30; ++i) {
            int x = int(h(504, i) * W), y = hz + 36 + int(h(505, i) * (H - hz - 40));
            if (path(x, y)) continue;
            int t = y > hz + 100 ? 1 : 2;
            p.px(x, y, moss, t); p.px(x + 1, y - 1, moss, t); p.px(x + 2, y, moss, t); p.px(x + 1, y, moss, t);
        }
        // Tall firs closing in from both sides, their trunks on the glade.
        for (int side = 0; side < 2; ++side) {
            double x = side ? 222 : 18;
            Mask tr = p.rect(x - 4, hz + 30, 8, 70);
            p.bark(tr, pine, 1, 2);
            for (int kk = 0; kk < 8; ++kk) {
                double y = 130 + kk * 26, w = 14 + kk * 5.5;
                Mask m = p.poly({{x, y - 34}, {x + w, y + 8}, {x + w * 0.5, y + 4}, {x - w * 0.5, y + 4}, {x - w, y + 8}});
                p.fill(m, needle, 1);
                p.fill(p.poly({{x, y - 34}, {x - w, y + 8}, {x - w * 0.45, y + 4}}) & m, needle, 2);
                p.fill(m - m.shifted(0, -2), needle, 0);
            }
        }
        for (int i = 0; i < 2; ++i) sprite("fern", i ? 188 : 50, H - 40 + i * 6, i);
    }

    void night_garden() { garden(false); }
};

using Painter = std::function<void(Set&)>;
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> m = {
        {"riverbed", [](Set& s) { s.riverbed(); }},
        {"river", [](Set& s) { s.river(); }},
        {"field", [](Set& s) { s.field_set(false); }},
        {"field_edge", [](Set& s) { s.field_set(true); }},
        {"clearing", [](Set& s) { s.clearing(0); }},
        {"clearing_birch", [](Set& s) { s.clearing(1); }},
        {"clearing_bryn", [](Set& s) { s.clearing(2); }},
        {"birch", [](Set& s) { s.birch_wood(); }},
        {"bryn", [](Set& s) { s.bryn(); }},
        {"oaks", [](Set& s) { s.oaks(); }},
        {"final_tree", [](Set& s) { s.final_tree(); }},
        {"hollow", [](Set& s) { s.hollow(); }},
        {"underground", [](Set& s) { s.underground(); }},
        {"izba", [](Set& s) { s.izba_in(false); }},
        {"yaga_in", [](Set& s) { s.izba_in(true); }},
        {"terem", [](Set& s) { s.terem(); }},
        {"kiev_ashes", [](Set& s) { s.kiev_ashes(); }},
        {"sloboda", [](Set& s) { s.sloboda(false); }},
        {"kiev", [](Set& s) { s.sloboda(true); }},
        {"kiev_gate", [](Set& s) { s.kiev_gate(); }},
        {"yaga_hut", [](Set& s) { s.yaga_hut(); }},
        {"swamp", [](Set& s) { s.swamp(); }},
        {"garden", [](Set& s) { s.garden(false); }},
        {"far_garden", [](Set& s) { s.garden(true); }},
        {"road", [](Set& s) { s.road(); }},
        {"ravine", [](Set& s) { s.ravine(); }},
        {"sea", [](Set& s) { s.sea(); }},
        {"winter", [](Set& s) { s.winter(); }},
        {"mountains", [](Set& s) { s.mountains(); }},
        {"sky", [](Set& s) { s.sky_only(); }},
        {"treetop", [](Set& s) { s.treetop(); }},
        {"stove_top", [](Set& s) { s.stove_top(); }},
        {"title", [](Set& s) { s.title(); }},
        {"forest_sea", [](Set& s) { s.forest_sea(); }},
        {"river_town", [](Set& s) { s.river_town(); }},
        {"dark_plain", [](Set& s) { s.dark_plain(); }},
        {"oaks_fall", [](Set& s) { s.oaks_fall(); }},
        {"tree_section", [](Set& s) { s.tree_section(); }},
        {"final_fall", [](Set& s) { s.final_fall(); }},
        {"bank", [](Set& s) { s.bank(); }},
        {"garden_corner", [](Set& s) { s.garden_corner(); }},
        {"village_edge", [](Set& s) { s.village_edge(); }},
        {"apple_branch", [](Set& s) { s.apple_branch(); }},
    };
    return m;
}

}  // namespace

const std::vector<std::string>& set_names() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r;
        for (auto& [k, f] : painters()) r.push_back(k);
        return r;
    }();
    return v;
}

bool paint_set(Pic& p, const SetCtx& ctx) {
    auto it = painters().find(ctx.set);
    if (it == painters().end()) return false;
    Set s(p, ctx);
    it->second(s);
    return true;
}

}  // namespace art::comic
