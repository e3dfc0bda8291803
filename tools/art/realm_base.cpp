// realm_base.cpp — the town picture under every house: the hill over the
// Dnieper with the forest on its crest, the landing where the logs arrive,
// the lanes, and the ashes of the old town at every building's spot.
//
// The base is drawn from the list of house pictures, so the lanes lead to
// the spots and the ashes lie exactly where a house will cover them: each
// spot's ashes are cut to its first picture's shape, a few rows above its
// foot, and a stove left standing never reaches outside that picture.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "field_items.h"
#include "realm_houses.h"

namespace art::realm {

namespace fc = field::fc;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int S = TOWN_A;

// The crest of the hill and the foot of its slope, by column.
double crest_y(double x) { return 117 + 2.5 * std::sin(x / 37.0) + 1.5 * std::sin(x / 13.0 + 1.0); }
double slope_foot(double x) { return 143 + 3.0 * std::sin(x / 41.0 + 2.0) + 1.2 * std::sin(x / 11.0); }
// The water's top edge.
double river_y(double x) { return 330 + 1.6 * std::sin(2 * PI * x / 120.0) + 0.8 * std::sin(2 * PI * x / 45.0 + 1.1); }

struct Lane {
    std::vector<std::pair<double, double>> pts;
    double r;
};

// The road from the landing up through the gate to the court, and the
// lanes across the town.
const std::vector<Lane>& lanes() {
    static const std::vector<Lane> v = {
        {{{183, 332}, {182, 312}, {186, 292}, {181, 266}, {185, 240}, {180, 214}, {178, 186}, {183, 160},
          {180, 140}, {180, 118}, {182, 100}, {184, 86}},
         2.6},
        {{{8, 318}, {60, 320}, {120, 318}, {182, 316}, {240, 318}, {300, 316}, {352, 318}}, 1.7},
        {{{24, 296}, {80, 298}, {140, 294}, {184, 292}, {240, 296}, {300, 298}, {350, 294}}, 1.7},
        {{{20, 258}, {80, 256}, {140, 252}, {183, 250}, {240, 262}, {300, 268}, {344, 272}}, 1.7},
        {{{60, 226}, {120, 222}, {182, 220}, {240, 226}, {300, 240}}, 1.7},
        {{{60, 160}, {120, 164}, {181, 166}, {240, 160}, {300, 160}, {340, 162}}, 1.7},
        {{{30, 108}, {90, 110}, {140, 108}, {181, 106}, {230, 104}, {280, 108}, {330, 104}}, 1.7},
    };
    return v;
}

// y of a lane at column x (its nearest segment), or a huge value when the
// lane does not reach x.
double lane_y(const Lane& l, double x) {
    for (size_t i = 1; i < l.pts.size(); ++i) {
        auto a = l.pts[i - 1], b = l.pts[i];
        double lo = std::min(a.first, b.first), hi = std::max(a.first, b.first);
        if (x < lo || x > hi || hi - lo < 1e-6) continue;
        double t = (x - a.first) / (b.first - a.first);
        return a.second + t * (b.second - a.second);
    }
    return 1e9;
}

void blob(Canvas& c, double cx, double cy, double rx, double ry, RGBA col) {
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, col);
        }
}

void tuft(Canvas& c, int x, int y, int kind, RGBA blade, RGBA tip, RGBA root) {
    static const char* shapes[3][4] = {
        {"t...t", "b.t.b", "bb.bb", ".rrr."},
        {"..t..", "t.b.t", "b.b.b", ".rrr."},
        {"t..t.", "b.tb.", "bbbb.", "rrr.."},
    };
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 5; ++i) {
            char ch = shapes[kind % 3][r][i];
            if (ch == 't') c.set(x + i, y + r, tip);
            else if (ch == 'b') c.set(x + i, y + r, blade);
            else if (ch == 'r') c.set(x + i, y + r, root);
        }
}

// Where a house will stand: true for every pixel any picture covers.
std::vector<uint8_t> covered(const std::vector<HousePic>& pics) {
    std::vector<uint8_t> m(size_t(S) * S, 0);
    for (auto& h : pics)
        for (int y = 0; y < h.piece.c.h(); ++y)
            for (int x = 0; x < h.piece.c.w(); ++x) {
                int tx = h.left() + x, ty = h.top() + y;
                if (tx < 0 || ty < 0 || tx >= S || ty >= S) continue;
                if (h.piece.c.get(x, y).a) m[size_t(ty) * S + tx] = 1;
            }
    return m;
}

void ground(Canvas& c) {
    const field::Ramp& G = fc::GROUND;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) c.set(x, y, y < crest_y(x) ? mix(G.shade, G.base, 0.35) : G.shade);
    // Meadow patches, loose chains of blobs, half a step lighter.
    for (int i = 0; i < 46; ++i) {
        double px = field::hash01(301, i) * S, py = field::hash01(302, i) * S;
        bool high = py < crest_y(px);
        RGBA col = high ? mix(G.shade, G.base, 0.7) : mix(G.shade, G.base, 0.45);
        double rx = 7 + 8 * field::hash01(303, i), ry = 3 + 3 * field::hash01(304, i);
        for (int k = 0; k < 4; ++k) {
            double a = field::hash01(305, i, k) * 2 * PI, d = field::hash01(306, i, k) * rx * 0.8;
            blob(c, px + std::cos(a) * d, py + std::sin(a) * d * 0.5, rx * (0.45 + 0.3 * field::hash01(307, i, k)),
                 ry * (0.5 + 0.3 * field::hash01(308, i, k)), col);
        }
    }
    // Damp hollows.
    for (int i = 0; i < 14; ++i) {
        double px = field::hash01(311, i) * S, py = 150 + field::hash01(312, i) * 160;
        blob(c, px, py, 5 + 4 * field::hash01(313, i), 2 + field::hash01(314, i), G.deep);
    }
}

void hill(Canvas& c) {
    const field::Ramp& G = fc::GROUND;
    const field::Ramp& E = fc::EARTH;
    for (int x = 0; x < S; ++x) {
        int top = int(std::round(crest_y(x))), bot = int(std::round(slope_foot(x)));
        // The lit lip of the crest, then the slope in shade, streaked with clay.
        c.set(x, top - 1, G.light);
        c.set(x, top, G.base);
        for (int y = top + 1; y < bot; ++y) {
            RGBA col = G.deep;
            double f = double(y - top) / std::max(1, bot - top);
            if (f > 0.75) col = mix(G.deep, G.shade, 0.5);
            // Clay showing through in a few runnels down the slope.
            const int run = x / 2;
            const bool clay = field::hash01(320, run) < 0.16;
            int streak = int(field::hash01(321, run) * 6), len = 3 + int(field::hash01(322, run) * 6);
            if (clay && y > top + 2 + streak && y < top + 2 + streak + len) col = E.shade;
            if (clay && y == top + 2 + streak) col = E.base;
            c.set(x, y, col);
        }
        c.set(x, bot, G.out);
        c.set(x, top + 1, G.out);
    }
    // Bare rock in the slope where the stone cutters and the smelters dig.
    for (int i = 0; i < 16; ++i) {
        bool right = i % 2 == 0;
        double px = right ? 262 + field::hash01(331, i) * 90 : 14 + field::hash01(331, i) * 90;
        double py = crest_y(px) + 5 + field::hash01(332, i) * 14;
        double rx = 3 + 3 * field::hash01(333, i), ry = 2 + 1.5 * field::hash01(334, i);
        Pic p(int(rx * 2 + 4), int(ry * 2 + 4));
        int st = p.add(fc::STONE);
        Mask m = p.ell(rx + 2, ry + 2, rx, ry);
        p.ball(m, rx + 2, ry + 2, rx, ry, st, 0.0, 3);
        p.outline(pal::OUT);
        c.blit(p.c, int(px - rx - 2), int(py - ry - 2));
    }
}

void forest(Canvas& c, const std::vector<field::Item>& plants) {
    auto find = [&](const std::string& n) -> const field::Item* {
        for (auto& it : plants)
            if (it.name == n) return &it;
        return nullptr;
    };
    const field::Item* sp = find("spruce");
    const field::Item* pi = find("pihtochka");
    if (!sp) return;
    // A back row, then a front row with its feet along the top of the hill.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 14; ++k) {
            const field::Item* it = (k + row) % 5 == 2 && pi ? pi : sp;
            if (row == 2 && k % 4 != 1) continue;
            double x = k * 27 + (row == 1 ? 13 : 0) + field::hash01(341, k, row) * 8 - 6;
            double foot = (row == 0 ? 12 : row == 1 ? 24 : 34) + field::hash01(342, k, row) * 5;
            const Canvas& f = it->frames[0];
            c.blit(f, int(x - it->bx), int(foot - it->by), (k + row) % 2 == 1);
        }
}

void river(Canvas& c) {
    const field::Ramp& E = fc::EARTH;
    const field::Ramp& G = fc::GROUND;
    for (int x = 0; x < S; ++x) {
        int t = int(std::round(river_y(x)));
        c.set(x, t - 5, G.deep);
        c.set(x, t - 4, E.light);
        c.set(x, t - 3, E.base);
        c.set(x, t - 2, E.base);
        c.set(x, t - 1, E.shade);
        int k = int(std::lround(1.2 * std::sin(2 * PI * x / 32.0)));
        for (int y = t; y < S; ++y) {
            RGBA col = pal::RIVER;
            if (y == t) col = pal::RIVER_DEEP;
            else if (y >= t + 8 + k && y < t + 20 + k) col = pal::RIVER_DEEP;
            c.set(x, y, col);
        }
        int ph = (x + 5) % 16;
        if (ph < 9) c.set(x, t + 1, ph < 2 || ph > 6 ? pal::RIVER_LIGHT : pal::FOAM);
    }
    // Ripples: light dashes with a foam crest, staggered.
    for (int i = 0; i < 30; ++i) {
        int x0 = int(field::hash01(351, i) * S), len = 4 + int(field::hash01(352, i) * 5);
        int y = int(river_y(x0)) + 4 + int(field::hash01(353, i) * 24);
        for (int j = 0; j < len; ++j) c.set(x0 + j, y, j == 0 || j == len - 1 ? pal::RIVER : pal::RIVER_LIGHT);
        if (len >= 6) c.set(x0 + 2, y, pal::FOAM), c.set(x0 + 3, y, pal::FOAM);
    }
}

void landing(Canvas& c) {
    // The pier the logs come in at, and a raft of them tied beside it.
    Pic p(70, 40);
    int wood = p.add(fc::CUT), post = p.add(fc::BARK), bark = p.add(fc::BARK);
    const int x0 = 8, w = 16, y0 = 2, len = 20;
    for (int y = y0; y < y0 + len; ++y)
        for (int x = x0; x < x0 + w; ++x) p.px(x, y, wood, (y - y0) % 3 == 2 ? 1 : (x == x0 ? 4 : 3));
    for (int y = y0 + len; y < y0 + len + 2; ++y)
        for (int x = x0; x < x0 + w; ++x) p.px(x, y, post, 1);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j) p.px(x0 + 1 + k * 7, y0 + len + j, post, 2);
    // The raft: logs side by side, cut ends to the left.
    for (int k = 0; k < 4; ++k) {
        int ly = y0 + 6 + k * 3;
        for (int i = 0; i < 22; ++i) {
            p.px(x0 + w + 4 + i, ly, bark, 3);
            p.px(x0 + w + 4 + i, ly + 1, bark, 2);
            p.px(x0 + w + 4 + i, ly + 2, bark, 1);
        }
        p.px(x0 + w + 4, ly, wood, 4), p.px(x0 + w + 4, ly + 1, wood, 3), p.px(x0 + w + 4, ly + 2, wood, 2);
    }
    p.outline(pal::OUT);
    c.blit(p.c, 183 - x0 - w / 2, int(river_y(183)) - 6);
}

// Lanes of trodden earth, with stubs from every spot's foot down to the
// nearest lane below it (or above, on the crest).
void paths(Canvas& c, const std::vector<HousePic>& pics) {
    Pic p(S, S);
    int e = p.add(fc::EARTH);
    Mask m = p.none();
    for (auto& l : lanes()) m |= p.stroke(l.pts, l.r, l.r);
    std::set<std::pair<std::string, int>> done;
    for (auto& h : pics) {
        if (h.b == "Пашня" || h.b == "Кремль") continue;
        if (!done.insert({h.b, h.foot_x}).second) continue;
        double best = 1e9, by = 0;
        for (size_t i = 1; i < lanes().size(); ++i) {
            double ly = lane_y(lanes()[i], h.foot_x);
            if (ly > 1e8) continue;
            double d = ly >= h.foot_y ? ly - h.foot_y : (h.foot_y - ly) * 3;  // downhill first
            if (d < best) best = d, by = ly;
        }
        if (best > 9) continue;  // a long stub would read as a stick
        m |= p.stroke({{double(h.foot_x), double(h.foot_y) - 2}, {double(h.foot_x), by}}, 1.2, 1.2);
    }
    Mask inner = m.shrunk(1);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (!m(x, y)) continue;
            int t = inner(x, y) ? ((x * 7 + y * 3) % 11 == 0 ? 3 : 2) : 1;
            p.px(x, y, e, t);
        }
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (m(x, y) && y < river_y(x) - 4) c.set(x, y, p.c.get(x, y));
}

// The ashes at each spot: a few grey mounds along its foot, charred beams
// lying across them, every other spot a stove left standing; everything
// cut to the spot's first picture, so the house built there covers it.
void ashes(Canvas& c, const std::vector<HousePic>& pics) {
    static const field::Ramp MOUND = field::ramp(0x3c342e, 0x5a4e44, 0x6a5e52, 0x847868, 0x9a8e7e, 0xaea292);
    const field::Ramp& A = rc::ASH;
    std::set<std::pair<std::string, int>> done;
    int n = 0;
    for (auto& h : pics) {
        if (h.b == "Пашня") continue;
        if (!done.insert({h.b, h.foot_x}).second) continue;
        ++n;
        const Canvas& pc = h.piece.c;
        const int W = pc.w(), H = pc.h();
        Mask shape(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (pc.get(x, y).a == 255) shape.set(x, y);
        Mask inside = shape.shrunk(1);
        // The columns the house stands on, a little in from its ends.
        int l = W, r = -1;
        for (int x = 0; x < W; ++x)
            if (inside(x, H - 3)) l = std::min(l, x), r = std::max(r, x);
        if (r - l < 5) continue;
        Pic p(W, H);
        static const field::Ramp SOOT = field::ramp(0x2e2a24, 0x5e5a52, 0x8a857a, 0xaaa596, 0xc4bfb0, 0xdcd8cc);
        int mound = p.add(MOUND), burnt = p.add(A), stove = p.add(SOOT);
        // Grey ash where the house stood.
        const double cx = (l + r) / 2.0;
        Mask heap = p.ell(cx, H - 4.5, (r - l) / 2.0 + 0.5, 3.2) | p.ell(cx - (r - l) * 0.2, H - 6, (r - l) * 0.25, 2);
        p.paint(heap, mound, 1, true);
        // The charred lowest course of its walls: a frame of black logs, burnt through here and there.
        const int top = H - 8, bot = H - 3;
        auto burnt_px = [&](int x, int y, int tone) {
            if (field::hash01(368, n, x * 31 + y) < 0.12 && field::hash01(368, n, (x + 1) * 31 + y) < 0.5) return;
            p.px(x, y, burnt, tone);
        };
        for (int x = l + 1; x <= r - 1; ++x) {
            burnt_px(x, top, 1);
            burnt_px(x, bot, 0);
            p.px(x, bot + 1, burnt, 2);
        }
        for (int y = top; y <= bot; ++y) {
            burnt_px(l + 1, y, 0);
            burnt_px(r - 1, y, 1);
        }
        // A beam fallen across it.
        {
            double y0 = top + 1 + field::hash01(364, n) * 2;
            double slope = (field::hash01(365, n) - 0.5) * 0.5;
            int len = std::max(4, (r - l) / 2);
            int x0 = l + 2 + int(field::hash01(367, n) * std::max(1, r - l - len - 3));
            for (int i = 0; i < len; ++i) {
                int x = x0 + i, y = int(std::round(y0 + slope * i));
                p.px(x, y, burnt, i == 0 ? 4 : 0);
                p.px(x, y + 1, burnt, 1);
            }
        }
        // Every other spot keeps its whitewashed stove standing, sooty, with its chimney.
        if (n % 2 == 0 && r - l >= 10) {
            int sx = int(cx) + (n % 4 == 0 ? 2 : -6), sf = H - 3;
            for (int j = 0; j < 6; ++j)
                for (int i = 0; i < 5; ++i) p.px(sx + i, sf - j, stove, i == 0 ? 4 : i == 4 ? 1 : (j == 5 ? 4 : 3));
            p.px(sx + 1, sf - 1, burnt, 0), p.px(sx + 2, sf - 1, burnt, 0), p.px(sx + 1, sf - 2, burnt, 0),
                p.px(sx + 2, sf - 2, burnt, 1);
            for (int j = 6; j < 9; ++j) p.px(sx + 3, sf - j, stove, 2), p.px(sx + 4, sf - j, stove, 1);
            p.px(sx + 3, sf - 9, burnt, 0), p.px(sx + 4, sf - 9, burnt, 0);
        }
        p.outline(pal::OUT);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (p.c.get(x, y).a && inside(x, y)) c.set(h.left() + x, h.top() + y, p.c.get(x, y));
    }
}

void tufts(Canvas& c, const std::vector<uint8_t>& cov) {
    const field::Ramp& G = fc::GROUND;
    for (int i = 0; i < 170; ++i) {
        int x = int(field::hash01(371, i) * S), y = int(field::hash01(372, i) * (S - 40));
        if (y > crest_y(x) - 2 && y < slope_foot(x) + 2) continue;
        if (y > river_y(x) - 9) continue;
        bool free = true;
        for (int j = -1; j < 6 && free; ++j)
            for (int k = -1; k < 6 && free; ++k)
                if (x + k >= 0 && y + j >= 0 && x + k < S && y + j < S && cov[size_t(y + j) * S + x + k]) free = false;
        if (!free) continue;
        RGBA under = c.get(x + 2, y + 3);
        if (!(under == G.shade || under == mix(G.shade, G.base, 0.45) || under == mix(G.shade, G.base, 0.35) ||
              under == mix(G.shade, G.base, 0.7)))
            continue;
        tuft(c, x, y, i, G.base, G.light, G.deep);
    }
}

// The town's own small greenery, at the town's scale: a low shrub, a
// berry bush, or a young birch that outlived the fire.
Canvas small_green(int kind, int seed, int& bx, int& by) {
    Pic p(24, 30);
    const int fx = 12, fy = 28;
    if (kind == 2) {
        int bark = p.add(fc::BIRCH), leaf = p.add(fc::LEAF1);
        Mask crown = p.ell(fx + 0.5, fy - 15, 5.5, 5) | p.ell(fx - 2, fy - 12, 3.5, 3) | p.ell(fx + 3, fy - 11.5, 3.5, 3);
        Mask trunk = p.rect(fx, fy - 12, 2, 12);
        p.fill(trunk, bark, 3);
        p.px(fx + 1, fy - 4, bark, 0);
        p.px(fx, fy - 8, bark, 0);
        p.ball(crown, fx + 0.5, fy - 14, 6, 6, leaf, 0.05, 4);
    } else {
        int leaf = p.add(kind == 0 ? fc::LEAF0 : fc::ALDER);
        double w = 4 + field::hash01(391, seed) * 2;
        Mask m = p.ell(fx, fy - 3.5, w, 3.5) | p.ell(fx - w * 0.45, fy - 2.5, w * 0.6, 2.5) | p.ell(fx + w * 0.5, fy - 2.5, w * 0.55, 2.5);
        p.ball(m, fx, fy - 4, w, 4.5, leaf, 0.05, 4);
        if (kind == 1) {
            int berry = p.add(fc::BERRY_RED);
            for (int k = 0; k < 3; ++k) {
                int x = fx - 3 + k * 3 + int(field::hash01(392, seed, k) * 2), y = fy - 4 + int(field::hash01(393, seed, k) * 2);
                p.px(x, y, berry, 3);
            }
        }
    }
    p.outline(pal::OUT);
    bx = fx;
    by = fy;
    return field::trim(p.c, bx, by);
}

void greenery(Canvas& c, const std::vector<uint8_t>& cov) {
    // Bushes and a young birch here and there on the free ground, never where a
    // house will stand, on a lane, on the slope or by the water.
    std::vector<uint8_t> taken = cov;
    const field::Ramp& E = fc::EARTH;
    auto is_lane = [&](RGBA col) {
        return col == E.shade || col == E.base || col == E.light || col == E.deep || col == E.out;
    };
    for (int gy = 50; gy < S - 34; gy += 12)
        for (int gx = 4; gx < S - 4; gx += 12) {
            if (field::hash01(381, gx, gy) > 0.42) continue;
            int x = gx + int(field::hash01(382, gx, gy) * 8) - 4, y = gy + int(field::hash01(383, gx, gy) * 8) - 4;
            if (y > river_y(x) - 9) continue;
            if (y > crest_y(x) - 6 && y < slope_foot(x) + 5) continue;
            const int kind = field::hash01(384, gx, gy) < 0.22 ? 2 : int(field::hash01(385, gx, gy) * 2);
            int bx = 0, by = 0;
            Canvas f = small_green(kind, int(field::hash01(387, gx, gy) * 1000), bx, by);
            const bool mirror = field::hash01(386, gx, gy) < 0.5;
            int x0 = x - bx, y0 = y - by;
            bool free = true;
            for (int yy = 0; yy < f.h() && free; ++yy)
                for (int xx = 0; xx < f.w() && free; ++xx) {
                    if (!f.get(xx, yy).a) continue;
                    for (int dy = -2; dy <= 2 && free; ++dy)
                        for (int dx = -2; dx <= 2 && free; ++dx) {
                            int tx = x0 + xx + dx, ty = y0 + yy + dy;
                            if (tx < 0 || ty < 0 || tx >= S || ty >= S) { free = false; break; }
                            if (taken[size_t(ty) * S + tx]) free = false;
                        }
                    if (yy >= f.h() - 3 && is_lane(c.get(x0 + xx, y0 + yy))) free = false;
                }
            if (!free) continue;
            c.blit(f, x0, y0, mirror);
            for (int yy = 0; yy < f.h(); ++yy)
                for (int xx = 0; xx < f.w(); ++xx)
                    if (f.get(xx, yy).a) taken[size_t(y0 + yy) * S + x0 + xx] = 1;
        }
}

}  // namespace

Canvas town_base(const std::vector<HousePic>& pics) {
    Canvas c(S, S);
    std::vector<field::Item> plants;
    field::add_plants(plants);
    const std::vector<uint8_t> cov = covered(pics);
    ground(c);
    hill(c);
    paths(c, pics);
    tufts(c, cov);
    river(c);
    landing(c);
    ashes(c, pics);
    greenery(c, cov);
    forest(c, plants);
    return c;
}

}  // namespace art::realm
