// field_ground.cpp — the ground tile "ground_wild" and the river tile "river".
//
// Both tiles repeat: everything is drawn with wrap-around coordinates, so
// a tuft that leaves one edge comes back on the other. The ground stays
// quiet (flat patches, a few tufts, stones and flowers as small shapes) so
// that the trees read against it. The river tile repeats along x; its
// metadata gives the waterline and, per column, the water's upper and
// lower edge, which the field uses for Ilya's throw and the floating logs.
#include <cmath>

#include "field_items.h"
#include "field_palette.h"

namespace art::field {
namespace {

constexpr double PI = 3.14159265358979323846;

// A picture whose pixels wrap around both edges.
struct Wrap {
    Canvas c;
    void set(int x, int y, RGBA col) { c.set(((x % c.w()) + c.w()) % c.w(), ((y % c.h()) + c.h()) % c.h(), col); }
    RGBA get(int x, int y) const { return c.get(((x % c.w()) + c.w()) % c.w(), ((y % c.h()) + c.h()) % c.h()); }
    void blob(double cx, double cy, double rx, double ry, RGBA col) {
        for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
            for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
                double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) set(x, y, col);
            }
    }
};

// A tuft of grass: blades of one or two pixels' width rising from a dark root.
void tuft(Wrap& g, int x, int y, int kind, RGBA blade, RGBA tip, RGBA root) {
    static const char* shapes[3][4] = {
        {"t...t", "b.t.b", "bb.bb", ".rrr."},
        {"..t..", "t.b.t", "b.b.b", ".rrr."},
        {"t..t.", "b.tb.", "bbbb.", "rrr.."},
    };
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 5; ++i) {
            char ch = shapes[kind % 3][r][i];
            if (ch == 't') g.set(x + i, y + r, tip);
            else if (ch == 'b') g.set(x + i, y + r, blade);
            else if (ch == 'r') g.set(x + i, y + r, root);
        }
}

Item ground_tile() {
    const int S = 96;
    const Ramp& G = fc::GROUND;
    Wrap g{Canvas(S, S, G.shade)};
    // Lighter meadow patches, each a loose chain of blobs so its edge
    // wanders; a half step lighter than the ground, so they stay quiet.
    RGBA patch = mix(G.shade, G.base, 0.5);
    const double patches[][4] = {{14, 12, 9, 5}, {70, 20, 11, 5}, {40, 50, 12, 6}, {86, 64, 9, 5},
                                 {18, 80, 10, 5}, {60, 86, 9, 4}};
    int pi = 0;
    for (auto& p : patches) {
        for (int k = 0; k < 5; ++k) {
            double a = hash01(201, pi, k) * 6.283, d = hash01(202, pi, k) * p[2] * 0.8;
            g.blob(p[0] + std::cos(a) * d, p[1] + std::sin(a) * d * 0.6, p[2] * (0.45 + 0.3 * hash01(203, pi, k)),
                   p[3] * (0.5 + 0.3 * hash01(204, pi, k)), patch);
        }
        ++pi;
    }
    // Darker hollows, where the forest floor is bare and damp.
    const double hollows[][4] = {{44, 30, 8, 3}, {8, 56, 7, 3}, {78, 44, 9, 3}, {30, 70, 6, 2.5}, {72, 76, 5, 2}};
    for (auto& p : hollows) {
        g.blob(p[0], p[1], p[2], p[3], G.deep);
        g.blob(p[0] + 3, p[1] - 1, p[2] * 0.6, p[3] * 0.7, G.deep);
    }
    // Tufts: on a patch in the light tones, elsewhere in the base tones.
    for (int i = 0; i < 30; ++i) {
        int x = int(hash01(101, i) * S), y = int(hash01(102, i) * S);
        bool lit = g.get(x + 2, y + 3) == patch;
        tuft(g, x, y, i, lit ? G.light : G.base, lit ? G.hi : G.light, G.deep);
    }
    // Small stones: a light top, a dark underside.
    const int stones[][2] = {{26, 40}, {88, 8}, {62, 58}, {10, 92}};
    for (auto& s : stones) {
        const RGBA st[3] = {fc::STONE.light, fc::STONE.base, fc::STONE.shade};
        g.set(s[0] + 1, s[1], st[0]); g.set(s[0] + 2, s[1], st[0]);
        g.set(s[0], s[1] + 1, st[0]); g.set(s[0] + 1, s[1] + 1, st[1]); g.set(s[0] + 2, s[1] + 1, st[1]);
        g.set(s[0] + 3, s[1] + 1, st[2]);
        for (int i = 0; i < 4; ++i) g.set(s[0] + i, s[1] + 2, G.deep);
    }
    // A few flowers: a plus of petals round a yellow eye.
    const int flowers[][3] = {{34, 20, 0}, {80, 32, 1}, {56, 72, 0}, {6, 36, 2}, {90, 90, 1}};
    for (auto& f : flowers) {
        RGBA petal = f[2] == 0 ? pal::PAPER : f[2] == 1 ? pal::BEAUTY : pal::BRANCH_BLUE;
        int x = f[0], y = f[1];
        g.set(x, y - 1, petal); g.set(x - 1, y, petal); g.set(x + 1, y, petal); g.set(x, y + 1, petal);
        g.set(x, y, pal::GOLD);
        g.set(x + 1, y + 2, G.light); g.set(x + 1, y + 3, G.light);
    }
    Item it;
    it.name = "ground_wild";
    it.group = "ground";
    it.frames.push_back(g.c);
    return it;
}

Item river_tile() {
    const int W = 96, H = 46;
    const int WATER = 8;
    Canvas c(W, H);
    std::vector<int> top(W), low(W);
    for (int x = 0; x < W; ++x) {
        double a = 2 * PI * x / W;
        top[x] = WATER + int(std::lround(1.3 * std::sin(2 * a) + 0.8 * std::sin(3 * a + 1.1)));
        low[x] = 35 + int(std::lround(1.0 * std::sin(a + 0.6) + 0.8 * std::sin(4 * a + 2.0)));
    }
    const Ramp& E = fc::EARTH;
    const Ramp& S = fc::SAND;
    const Ramp& G = fc::GROUND;
    for (int x = 0; x < W; ++x) {
        int t = top[x], l = low[x];
        // Our bank: grass darkening to an earth lip over the water.
        c.set(x, t - 5, G.deep);
        c.set(x, t - 4, E.light);
        c.set(x, t - 3, E.base);
        c.set(x, t - 2, E.base);
        c.set(x, t - 1, E.shade);
        // The water: in the bank's shadow at the top, deep in the middle,
        // shallow again toward the far bank.
        for (int y = t; y < l; ++y) {
            RGBA col = pal::RIVER;
            if (y == t) col = pal::RIVER_DEEP;
            else if (y >= t + 9 && y < l - 8) col = pal::RIVER_DEEP;
            else if (y >= l - 3) col = pal::RIVER_LIGHT;
            c.set(x, y, col);
        }
        // The far bank: a sand spit, then the grass beyond.
        c.set(x, l, pal::FOAM);
        c.set(x, l + 1, S.light);
        c.set(x, l + 2, S.base);
        c.set(x, l + 3, S.shade);
        c.set(x, l + 4, G.deep);
        for (int y = l + 5; y < H; ++y) c.set(x, y, G.shade);
    }
    // The shading between deep and mid water follows a wavy line, not a ruler.
    for (int x = 0; x < W; ++x) {
        int k = int(std::lround(1.2 * std::sin(2 * PI * x / 32.0)));
        int y0 = top[x] + 9 + k, y1 = low[x] - 8 + k;
        for (int y = top[x] + 1; y < low[x] - 3; ++y) c.set(x, y, y >= y0 && y < y1 ? pal::RIVER_DEEP : pal::RIVER);
    }
    // Foam where the water laps our bank: broken dashes under the lip.
    for (int x = 0; x < W; ++x) {
        int ph = (x + 5) % 16;
        if (ph < 9) c.set(x, top[x] + 1, ph < 2 || ph > 6 ? pal::RIVER_LIGHT : pal::FOAM);
    }
    // Ripples: short light dashes with a foam crest, staggered in rows.
    const int rip[][3] = {{6, 14, 7},  {40, 13, 5}, {70, 15, 8}, {22, 19, 6}, {58, 20, 5}, {86, 18, 6},
                          {10, 25, 5}, {46, 26, 8}, {78, 24, 5}, {30, 30, 6}, {64, 29, 4}};
    for (auto& r : rip) {
        for (int i = 0; i < r[2]; ++i) {
            int x = (r[0] + i) % W;
            if (r[1] >= low[x] - 3 || r[1] <= top[x] + 2) continue;
            c.set(x, r[1], i == 0 || i == r[2] - 1 ? pal::RIVER : pal::RIVER_LIGHT);
            if (i > 0 && i < r[2] - 1 && r[2] >= 6 && i < 3) c.set(x, r[1] - 1, pal::RIVER_LIGHT);
        }
        int fx = (r[0] + 2) % W;
        if (r[2] >= 6 && r[1] < low[fx] - 3) { c.set(fx, r[1], pal::FOAM); c.set((fx + 1) % W, r[1], pal::FOAM); }
    }
    // Reeds on the far bank, in clumps.
    const int reeds[][2] = {{12, 0}, {50, 1}, {82, 2}};
    for (auto& r : reeds)
        for (int k = 0; k < 4; ++k) {
            int x = (r[0] + k * 2) % W, len = 4 + (k + r[1]) % 3;
            for (int i = 0; i < len; ++i) c.set(x, low[x] + 2 - i, i == len - 1 ? fc::FERN.light : fc::FERN.base);
            c.set(x + 1, low[x] + 3, G.deep);
        }
    Item it;
    it.name = "river";
    it.group = "ground";
    it.frames.push_back(c);
    it.bx = 0;
    it.by = WATER;
    it.extra["water"] = WATER;
    it.extra["top"] = top;
    it.extra["low"] = low;
    return it;
}

}  // namespace

void add_ground(std::vector<Item>& out) {
    out.push_back(ground_tile());
    out.push_back(river_tile());
}

}  // namespace art::field
