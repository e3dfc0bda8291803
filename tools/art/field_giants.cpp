// field_giants.cpp — the four giant trees that end the zones and the forest.
//
// Giants stand 150–200 art px tall and up to 130 wide, on trunks and roots
// that the smaller trees do not have: the Old Willow with its hollow and
// curtain, the Curly Birch of three white trunks, the Nine Oaks of Solovey
// grown together round his nest, and Chernokoren, the black enchanted tree
// where Koschei waits, with embers in its hollow and eyes in its bark.
#include <cmath>

#include "field_flora.h"
#include "field_items.h"
#include "field_palette.h"

namespace art::field {
namespace {

constexpr int PW = 160, PH = 230, FX = 80, FY = 222;

Item done(Pic& p, const std::string& name) { return finish(p, FX, FY, name, "giant"); }

// Roots spreading over the ground from a trunk of radius r.
Mask roots(Pic& p, int id, double r, int n, int seed, double reach = 2.2) {
    Mask m = p.none();
    for (int i = 0; i < n; ++i) {
        double f = n == 1 ? 0 : (double(i) / (n - 1)) * 2 - 1;
        double len = r * reach * (0.8 + 0.4 * hash01(seed, i));
        double ex = FX + f * (r + len), ey = FY + 1 - std::abs(f) * 1.5 + (i % 2);
        m |= limb(p, id, {{FX + f * r * 0.6, FY - r * 0.9}, {FX + f * (r + len * 0.4), FY - 2}, {ex, ey}}, r * 0.42, 1.0);
    }
    return m;
}

// A dark hollow in a trunk with a lit lower lip.
void hollow(Pic& p, int id, double x, double y, double rx, double ry) {
    Mask h = p.ell(x, y, rx, ry);
    p.fill(h, id, 0);
    Mask lip = (h.shifted(0, 1) - h) & p.of_ramp(id);
    p.fill(lip, id, 3);
}

Item giant_iva() {
    Pic p(PW, PH);
    int bk = p.add(fc::GREYBARK), lf = p.add(fc::WILLOW), dk = p.add(fc::BARK_DARK);
    const double H = 162, W = 120;
    // A short, enormous trunk, split and hollow with age.
    Mask trunk = limb(p, bk, {{FX, FY}, {FX - 2, FY - 30}, {FX + 2, FY - 52}}, 13, 10);
    roots(p, bk, 12, 5, 3);
    limb(p, bk, {{FX - 2, FY - 48}, {FX - 22, FY - 74}, {FX - 38, FY - 90}}, 7, 3);
    limb(p, bk, {{FX + 2, FY - 50}, {FX + 20, FY - 78}, {FX + 36, FY - 92}}, 7, 3);
    limb(p, bk, {{FX, FY - 50}, {FX + 3, FY - 80}, {FX - 2, FY - 108}}, 6, 3);
    hollow(p, dk, FX - 1, FY - 22, 4.5, 7.0);
    // Furrows in the old bark.
    for (int k = -2; k <= 2; ++k)
        for (int y = int(FY - 46); y < FY - 4; ++y) {
            int x = int(FX + k * 4.5 + std::sin(y * 0.18 + k) * 1.2);
            if (trunk(x, y) && p.mat[y * PW + x] == bk && (y / 3 + k) % 4 != 0) p.px(x, y, bk, 1);
        }
    auto bl = crown(FX, FY - H * 0.78, W * 0.42, H * 0.16, 9, 5, 0.5);
    Mask leaves = foliage(p, lf, bl, {.leaf = 4.0, .spacing = 1.35, .k_global = 0.45}, 5);
    // The long curtain, almost to the ground.
    int n = 34;
    Mask st = p.none();
    for (int i = 0; i < n; ++i) {
        double f = (i + 0.5) / n * 2 - 1;
        double x = FX + f * W * 0.49;
        double y0 = FY - H * 0.78 + H * 0.16 * f * f;
        double l = H * (0.5 + 0.14 * hash01(7, i)) * (1 - 0.3 * f * f);
        Mask m = p.stroke({{x, y0}, {x + f * 3, y0 + l * 0.5}, {x + f * 6, y0 + l}}, 1.6, 0.7);
        for (int y = 0; y < PH; ++y)
            for (int xx = 0; xx < PW; ++xx) {
                if (!m(xx, y)) continue;
                double g = -0.9 * (xx - FX) / (W * 0.5) - 0.5 * (y - y0) / l + (i % 2 ? -0.35 : 0.12) + (i % 3 == 0 ? 0.2 : 0);
                int t = g > 0.55 ? 3 : g > -0.05 ? 2 : g > -0.6 ? 1 : 0;
                p.px(xx, y, lf, t);
            }
        st |= m;
    }
    p.despeckle(st);
    shade_under(p, leaves | st, bk, 3);
    return done(p, "giant_iva");
}

Item giant_bereza() {
    Pic p(PW, PH);
    int bk = p.add(fc::BIRCH), lf = p.add(fc::LEAF1), tw = p.add(fc::BARK_DARK);
    const double H = 186, W = 124;
    // Three white trunks from one root, leaning apart.
    Mask t1 = limb(p, bk, {{FX, FY}, {FX - 6, FY - 60}, {FX - 14, FY - 130}, {FX - 12, FY - 168}}, 7, 2.5);
    Mask t2 = limb(p, bk, {{FX + 2, FY}, {FX + 10, FY - 70}, {FX + 18, FY - 150}}, 6, 2.2);
    Mask t3 = limb(p, bk, {{FX, FY}, {FX + 1, FY - 80}, {FX - 1, FY - 176}}, 5, 2.0);
    roots(p, bk, 9, 4, 9, 1.6);
    Mask trunks = t1 | t2 | t3;
    // Birch marks: dark dashes wrapping each trunk, a black foot.
    for (int y = 0; y < PH; ++y) {
        int run = 0;
        for (int x = 0; x < PW; ++x) {
            bool in = trunks(x, y) && p.mat[y * PW + x] == bk;
            if (in) ++run;
            if ((!in || x == PW - 1) && run > 0) {
                int r = x - 1, l = x - run;
                if (FY - y < 14) {
                    for (int k = l; k <= r; ++k) p.put(k, y, ((k + (FY - y) / 2) % 4 == 1 && FY - y > 1) ? fc::BIRCH.shade : pal::BIRCH_MARK, bk);
                } else if ((y * 7 + l) % 6 == 0) {
                    int len = std::min(run - 1, 2 + (y % 3));
                    for (int k = 0; k < len; ++k) p.put((y % 2) ? l + k : r - k, y, pal::BIRCH_MARK, bk);
                }
                run = 0;
            }
        }
    }
    // Dark branches into the curls.
    for (int i = 0; i < 10; ++i) {
        double y = FY - H * (0.5 + 0.045 * i);
        double sx = (i % 2 ? 1 : -1);
        double x0 = FX + (i % 3 - 1) * 8;
        limb(p, tw, {{x0, y}, {x0 + sx * W * 0.12, y - 8}, {x0 + sx * W * (0.2 + 0.04 * (i % 4)), y - 5}}, 1.0, 0.6);
    }
    // The curly crown: round curls on a loose lattice filling a broad
    // dome, a few left out so the sky shows between them.
    std::vector<Blob> bl;
    const double ccx = FX + 2, ccy = FY - H * 0.7, crx = W * 0.42, cry = H * 0.25;
    int k = 0;
    for (double y = ccy - cry; y <= ccy + cry; y += 10.5)
        for (double x = ccx - crx + (int((y - ccy) / 10.5) % 2 ? 6 : 0); x <= ccx + crx; x += 12, ++k) {
            double dx = (x - ccx) / crx, dy = (y - ccy) / cry;
            if (dx * dx + dy * dy > 1.0 || hash01(14, k) < 0.12) continue;
            double jx = (hash01(15, k) - 0.5) * 4, jy = (hash01(16, k) - 0.5) * 4;
            double r = 6.5 + 3 * hash01(13, k);
            bl.push_back({x + jx, y + jy, r, r * 0.85});
        }
    bl.push_back({FX - 4, FY - H * 0.94, 10, 7});
    Mask leaves = foliage(p, lf, bl, {.leaf = 2.8, .spacing = 1.5, .k_global = 0.55}, 11);
    shade_under(p, leaves, bk, 2);
    return done(p, "giant_bereza");
}

Item giant_oak9() {
    Pic p(PW, PH);
    int bk = p.add(fc::BARK_DARK), lf = p.add(fc::OAKLEAF), nest = p.add(fc::DRYWOOD), gold = p.add(fc::GOLD);
    const double H = 176, W = 124;
    // Nine trunks grown into one: they part from a knot of roots and fan out.
    roots(p, bk, 14, 6, 21, 1.8);
    for (int i = 0; i < 9; ++i) {
        double f = (i / 8.0) * 2 - 1;
        double ex = FX + f * W * 0.36, ey = FY - H * (0.62 - 0.1 * std::abs(f)) - 10 * (i % 2);
        limb(p, bk, {{FX + f * 9, FY}, {FX + f * 14, FY - 40}, {FX + f * W * 0.26, FY - 74 - 6 * (i % 3)}, {ex, ey}},
             5.2 - std::abs(f) * 1.2, 2.2);
    }
    hollow(p, bk, FX - 5, FY - 24, 2.5, 4.0);
    hollow(p, bk, FX + 8, FY - 34, 2.0, 3.0);
    // The crown: heavy masses round the nine heads.
    std::vector<Blob> bl;
    for (int i = 0; i < 9; ++i) {
        double f = (i / 8.0) * 2 - 1;
        double x = FX + f * W * 0.36, y = FY - H * (0.7 - 0.1 * std::abs(f)) - 10 * (i % 2);
        bl.push_back({x, y, 16 + 3 * hash01(22, i), 13 + 2 * hash01(23, i)});
    }
    bl.push_back({FX, FY - H * 0.9, 24, 13});
    bl.push_back({FX - 26, FY - H * 0.86, 18, 11});
    bl.push_back({FX + 26, FY - H * 0.86, 18, 11});
    Mask leaves = foliage(p, lf, bl, {.leaf = 4.6, .spacing = 1.3, .k_global = 0.55}, 21);
    shade_under(p, leaves, bk, 3);
    // Solovey's nest in the fork: a platform of sticks with a gold glint.
    Mask n = p.ell(FX + 3, FY - 96, 13, 4.2);
    p.paint(n, nest, 1);
    for (int x = FX - 9; x <= FX + 15; x += 3) {
        p.px(x, FY - 97, nest, 3);
        p.px(x + 1, FY - 95, nest, 0);
    }
    p.paint(p.rect(FX + 8, FY - 102, 3, 3), gold, 1, true);
    return done(p, "giant_oak9");
}

Item chernokoren() {
    Pic p(PW, PH);
    int bk = p.add(fc::DARKWOOD), lf = p.add(fc::DARKLEAF), fire = p.add(fc::FIRE), moss = p.add(fc::DEATH);
    int glow = p.add(ramp(0x1e4a1a, 0x3a8a2a, 0x6ac83a, 0x9aff5a, 0xd0ffa0, 0xf0ffe0));
    const double H = 200, W = 122;
    // Two black trunks twisted round each other, on roots like claws.
    roots(p, bk, 16, 7, 31, 2.4);
    Pts a, b;
    for (int k = 0; k <= 10; ++k) {
        double y = FY - k * 13.0;
        double w = 7 - k * 0.35;
        a.push_back({FX + std::sin(k * 0.7) * w, y});
        b.push_back({FX - std::sin(k * 0.7) * w, y});
    }
    Mask t1 = limb(p, bk, a, 11, 4);
    Mask t2 = limb(p, bk, b, 10, 4);
    // Where the trunks cross, the front one wears a dark seam.
    Mask seam = (t1.grown(1) - t1) & t2;
    p.fill(seam, bk, 0);
    // Crooked limbs like fingers, bare at their tips.
    const double lb[][6] = {{-0.5, 0.55, -0.3, 0.7, -0.46, 0.86}, {0.5, 0.58, 0.3, 0.72, 0.47, 0.84},
                            {-0.1, 0.62, -0.18, 0.8, -0.1, 0.97},  {0.1, 0.66, 0.2, 0.82, 0.12, 0.96},
                            {-0.3, 0.5, -0.42, 0.58, -0.5, 0.68}, {0.3, 0.52, 0.42, 0.6, 0.5, 0.7}};
    for (auto& l : lb)
        limb(p, bk, {{FX + l[0] * 20, FY - H * l[1]}, {FX + l[2] * W, FY - H * l[3]}, {FX + l[4] * W, FY - H * l[5]}}, 4.2, 0.8);
    // Sparse dark leaves in ragged clumps, hanging grey moss.
    std::vector<Blob> bl = {{FX - 34, FY - H * 0.76, 20, 12}, {FX + 34, FY - H * 0.75, 20, 12}, {FX, FY - H * 0.85, 22, 13},
                            {FX - 50, FY - H * 0.6, 12, 8},   {FX + 50, FY - H * 0.62, 12, 8},  {FX - 12, FY - H * 0.94, 12, 6},
                            {FX + 16, FY - H * 0.93, 12, 6}};
    Mask leaves = foliage(p, lf, bl, {.leaf = 3.6, .spacing = 1.55, .k_global = 0.5}, 31);
    for (int i = 0; i < 12; ++i) {
        double x = FX - W * 0.42 + i * W * 0.076;
        int y0 = 0;
        for (int y = FY - 60; y > FY - H; --y)
            if (leaves(int(x), y)) { y0 = y; break; }
        if (!y0) continue;
        double l = 8 + 10 * hash01(33, i);
        p.fill(p.stroke({{x, double(y0)}, {x + 1, y0 + l}}, 0.6, 0.5), moss, (i % 2) ? 1 : 2);
    }
    shade_under(p, leaves, bk, 2);
    // The hollow at the foot where the fire of the enchantment burns.
    Mask h = p.ell(FX, FY - 14, 7, 10) & p.rect(0, 0, PW, FY - 5);
    p.fill(h, bk, 0);
    Mask flame = p.poly({{FX - 5.0, FY - 6.0}, {FX - 3.0, FY - 15.0}, {FX - 1.0, FY - 11.0}, {FX + 0.5, FY - 21.0},
                         {FX + 2.5, FY - 12.0}, {FX + 4.0, FY - 16.0}, {FX + 5.5, FY - 6.0}});
    p.paint(flame & h, fire, 1, true);
    p.fill(p.poly({{FX - 2.0, FY - 6.0}, {FX + 0.5, FY - 14.0}, {FX + 3.0, FY - 6.0}}) & h, fire, 4);
    // Eyes in the bark above: two green slits that watch.
    for (int s = -1; s <= 1; s += 2) {
        int x = FX + s * 5 - (s > 0 ? 1 : 0), y = FY - 62;
        p.fill(p.rect(x - 2, y - 1, 5, 3), bk, 0);
        p.px(x - 1, y, glow, 2); p.px(x, y, glow, 4); p.px(x + 1, y, glow, 3);
    }
    // Embers in the cracks of the trunk.
    const int em[][2] = {{-6, 40}, {7, 86}, {-3, 110}, {5, 30}};
    for (auto& e : em) {
        int x = FX + e[0], y = FY - e[1];
        if (!t1(x, y) && !t2(x, y)) continue;
        p.px(x, y, fire, 2); p.px(x, y + 1, fire, 1); p.px(x + 1, y + 1, fire, 3);
    }
    return done(p, "chernokoren");
}

}  // namespace

void add_giants(std::vector<Item>& out) {
    out.push_back(giant_iva());
    out.push_back(giant_bereza());
    out.push_back(giant_oak9());
    out.push_back(chernokoren());
    out.push_back(make_stump("stump_giant_iva", 30, fc::GREYBARK, 3));
    out.push_back(make_stump("stump_giant_bereza", 24, fc::BIRCH, 1));
    out.push_back(make_stump("stump_giant_oak9", 32, fc::BARK_DARK, 3));
    out.push_back(make_stump("stump_chernokoren", 34, fc::DARKWOOD, 3));
}

}  // namespace art::field
