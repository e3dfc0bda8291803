// field_flora.cpp — foliage, trunks and conifer tiers of the field's plants.
#include "field_flora.h"

#include <algorithm>
#include <cmath>

namespace art::field {
namespace {

// Builds and paints plants into a Pic using small tone numbers, where 0 is darkest and 4 the
// brightest highlight. Crown only computes ellipses; foliage turns such ellipses into overlapping
// leaf clusters, shades them through lit and tone_of, and returns the mask it covered. Limb and
// conifer also return masks, so later steps can work on a painted part. Shade_under reads bark
// back from the picture by its ramp, so it has to run after the bark is painted and needs a
// finished leaf mask.
constexpr double PI = 3.14159265358979323846;

// Light on a round form at normalised offset (nx, ny) from its centre.
double lit(double nx, double ny) {
    double d2 = nx * nx + ny * ny;
    // Offsets outside the unit circle are pulled back to the rim, so a leaf pixel sticking out
    // past its blob gets rim light instead of a negative square root.
    if (d2 > 1.0) { double d = std::sqrt(d2); nx /= d; ny /= d; d2 = 1.0; }
    double nz = std::sqrt(std::max(0.0, 1.0 - d2));
    return nx * -0.52 + ny * -0.62 + nz * 0.58;
}

int tone_of(double i, int top) {
    // lit peaks just under 1, so tone 4 needs help from the weights, global gradient or bias that
    // foliage adds.
    int t = i > 1.08 ? 4 : i > 0.70 ? 3 : i > 0.30 ? 2 : i > -0.08 ? 1 : 0;
    return std::min(t, top);
}

}  // namespace

std::vector<Blob> crown(double cx, double cy, double rx, double ry, int n, int seed, double lump) {
    std::vector<Blob> b;
    b.push_back({cx, cy, rx * 0.82, ry * 0.82});
    for (int i = 0; i < n; ++i) {
        double a = 2 * PI * (i + 0.35 * hash01(seed, i, 1)) / n - PI / 2;
        double s = lump * (0.8 + 0.4 * hash01(seed, i, 2));
        // Bigger lumps sit closer to the centre. With s = 0.5, d is 0.725 and the lump reaches
        // 1.225 of the crown radius.
        double d = 1.0 - s * 0.55;
        b.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, rx * s, ry * s});
    }
    return b;
}

Mask foliage(Pic& p, int id, const std::vector<Blob>& blobs, const Leafy& o, int seed) {
    struct Cl { double x, y, r; int blob; };
    std::vector<Cl> cl;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& b : blobs) {
        x0 = std::min(x0, b.x - b.rx); x1 = std::max(x1, b.x + b.rx);
        y0 = std::min(y0, b.y - b.ry); y1 = std::max(y1, b.y + b.ry);
    }
    double CX = (x0 + x1) / 2, CY = (y0 + y1) / 2, RX = std::max(1.0, (x1 - x0) / 2), RY = std::max(1.0, (y1 - y0) / 2);
    double s = o.leaf * o.spacing;
    for (size_t bi = 0; bi < blobs.size(); ++bi) {
        auto& b = blobs[bi];
        double ix = std::max(0.5, b.rx - o.leaf * 0.55), iy = std::max(0.5, b.ry - o.leaf * 0.55);
        // Rows are 0.87 of the spacing apart and odd rows shift by half a step, giving a
        // near-hexagonal packing. The spacing must be above zero because it divides here.
        int rows = int(std::ceil(2 * iy / (s * 0.87))) + 1;
        int cols = int(std::ceil(2 * ix / s)) + 2;
        bool any = false;
        for (int r = 0; r < rows; ++r)
            for (int q = 0; q < cols; ++q) {
                double jx = (hash01(seed, int(bi) * 131 + r, q) - 0.5) * s * 0.45;
                double jy = (hash01(seed + 7, int(bi) * 131 + r, q) - 0.5) * s * 0.4;
                double x = b.x - ix + q * s + (r % 2) * s * 0.5 - s * 0.5 + jx;
                double y = b.y - iy + r * s * 0.87 + jy;
                double dx = (x - b.x) / ix, dy = (y - b.y) / iy;
                if (dx * dx + dy * dy > 1.0) continue;
                double rr = o.leaf * (0.85 + 0.3 * hash01(seed + 3, int(bi) * 131 + r, q));
                cl.push_back({x, y, rr, int(bi)});
                any = true;
            }
        // A blob too small to catch any grid point still gets one cluster, so it never vanishes.
        if (!any) cl.push_back({b.x, b.y, std::max(o.leaf, std::min(b.rx, b.ry)), int(bi)});
    }
    // Lower clusters first: the ones above overlap them.
    std::stable_sort(cl.begin(), cl.end(), [](const Cl& a, const Cl& b) { return a.y > b.y; });
    Mask all = p.none();
    for (auto& c : cl) {
        const Blob& b = blobs[c.blob];
        // One offset per cluster, measured across the whole plant: upper left brighter, lower
        // right darker, whichever blob it belongs to.
        double g = o.k_global * (-(c.x - CX) / RX * 0.45 - (c.y - CY) / RY * 0.55);
        for (int y = int(c.y - c.r - 1); y <= int(c.y + c.r + 1); ++y)
            for (int x = int(c.x - c.r - 1); x <= int(c.x + c.r + 1); ++x) {
                double dx = (x + 0.5 - c.x) / c.r, dy = (y + 0.5 - c.y) / c.r;
                double lim = 1.0;
                if (o.lobes > 0) {
                    double a = std::atan2(dy, dx) + c.x * 0.37;
                    // The radius factor swings between 0.72 and 1.22, with o.lobes bumps per turn,
                    // and is squared below to compare with a squared distance. The c.x term above
                    // turns each cluster differently.
                    lim = 0.72 + 0.5 * std::pow(std::abs(std::cos(a * o.lobes * 0.5)), 3.0);
                    lim *= lim;
                }
                if (dx * dx + dy * dy > lim) continue;
                double ib = lit((x + 0.5 - b.x) / b.rx, (y + 0.5 - b.y) / b.ry);
                double is = lit(dx, dy);
                double i = o.k_big * ib + o.k_small * is + g + o.bias;
                p.px(x, y, id, tone_of(i, o.top));
                all.set(x, y);
            }
    }
    if (o.despeckle) { p.merge_small(all, o.min_patch); p.despeckle(all); }
    return all;
}

Mask limb(Pic& p, int id, const Pts& line, double r0, double r1) {
    Mask m = p.stroke(line, r0, r1);
    p.bark(m, id);
    return m;
}

// Each bark pixel looks upward for the nearest leaf within rows pixels. With rows = 3 and a leaf
// at y = 10, bark at 11 gets tone 0, and 12 and 13 get tone 1.
void shade_under(Pic& p, const Mask& leaves, int bark_id, int rows) {
    Mask bark = p.of_ramp(bark_id);
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            if (!bark(x, y)) continue;
            for (int k = 1; k <= rows; ++k)
                if (leaves(x, y - k)) { p.px(x, y, bark_id, k == 1 ? 0 : 1); break; }
        }
}

Mask conifer(Pic& p, int id, const Tiers& t) {
    Mask all = p.none();
    double H = t.bottom - t.top;
    // Painted from the bottom tier up, so each higher tier overlaps the one below.
    for (int i = t.tiers - 1; i >= 0; --i) {
        double fb = double(i + 1) / t.tiers, fa = double(i) / t.tiers;
        double yb = t.top + H * fb;
        // Lower tiers start well up behind their neighbour so no gap shows. With top 0, bottom 40
        // and 4 tiers, tier 2 spans 7.5 to 30.
        double ya = i == 0 ? t.top : t.top + H * fa - H / t.tiers * 1.25;
        double hw = t.w_top + (t.w_bottom - t.w_top) * fb;
        // Lean shifts x in proportion to height above t.bottom, so the foot stays at t.cx.
        double cx = t.cx + t.lean * (t.bottom - yb);
        double ax = t.cx + t.lean * (t.bottom - ya);
        int teeth = t.teeth ? t.teeth : std::max(2, int(hw / 3.2));
        Pts pts;
        pts.push_back({ax, ya});
        // Down the right side, then along the toothed lower edge.
        pts.push_back({cx + hw * 0.55, ya + (yb - ya) * 0.62});
        for (int k = teeth; k >= -teeth; --k) {
            double f = double(k) / teeth;
            double x = cx + hw * f;
            // Droop lifts the middle of the edge and leaves the outer tips lowest.
            double y = yb - t.droop * (1 - std::abs(f)) + 0.5;
            pts.push_back({x, y + 0.6});
            if (k > -teeth) {
                double fm = (k - 0.5) / teeth;
                pts.push_back({cx + hw * fm, yb - t.droop * (1 - std::abs(fm)) - 1.6});
            }
        }
        pts.push_back({cx - hw * 0.55, ya + (yb - ya) * 0.62});
        Mask m = p.poly(pts);
        // A shadow where this tier overhangs the one below.
        Mask under = (m.shifted(0, 1) | m.shifted(1, 2)) - m;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (under(x, y) && all(x, y)) p.px(x, y, id, 0);
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x) {
                if (!m(x, y)) continue;
                double row = std::clamp((y + 0.5 - ya) / std::max(1.0, yb - ya), 0.05, 1.0);
                double hr = std::max(1.0, hw * row + 0.8);
                double cxr = ax + (cx - ax) * row;
                double rel = (x + 0.5 - cxr) / hr;
                int tone = rel < -0.42 ? 3 : rel < 0.12 ? 2 : rel < 0.58 ? 1 : 0;
                // Darkening the lower edge comes before the highlight test, so a tone 3 pixel on
                // that edge drops to 2 and cannot become 4.
                if (!m(x, y + 1) && tone > 0) tone -= 1;
                if (tone == 3 && (!m(x - 1, y - 1) && !m(x, y - 1)) && row < 0.7) tone = 4;
                p.px(x, y, id, tone);
            }
        all |= m;
    }
    p.despeckle(all);
    return all;
}

void berries(Pic& p, const Mask& on, int id, int count, int seed, int size) {
    Mask in = on.shrunk(1);
    auto b = in.bounds();
    // A zero width means nothing is left after shrinking, so there is nowhere to place berries.
    if (!b[2]) return;
    int placed = 0;
    std::vector<std::pair<int, int>> spots;
    // The cap of 40 tries per berry group ends the loop on small or crowded masks, which may then
    // hold fewer than count.
    for (int tries = 0; tries < count * 40 && placed < count; ++tries) {
        int x = b[0] + int(hash01(seed, tries, 1) * b[2]);
        int y = b[1] + int(hash01(seed, tries, 2) * b[3]);
        if (!in(x, y) || !in(x + 2 * size, y + 2 * size)) continue;
        bool near = false;
        for (auto& s : spots)
            if (std::abs(s.first - x) < 4 + 2 * size && std::abs(s.second - y) < 4 + 2 * size) near = true;
        if (near) continue;
        spots.push_back({x, y});
        ++placed;
        // Size 1 or less paints a single 2x2 berry; larger sizes paint three of them within a 4x4
        // area.
        if (size <= 1) {
            // Three berries in a triangle: lit one top left.
            p.px(x, y, id, 3);
            p.px(x + 1, y, id, 2);
            p.px(x, y + 1, id, 2);
            p.px(x + 1, y + 1, id, 1);
        } else {
            const int at[3][2] = {{0, 0}, {2, 0}, {1, 2}};
            for (auto& a : at) {
                int bx = x + a[0], by = y + a[1];
                p.px(bx, by, id, 3);
                p.px(bx + 1, by, id, 2);
                p.px(bx, by + 1, id, 2);
                p.px(bx + 1, by + 1, id, 1);
            }
        }
    }
}

}  // namespace art::field
