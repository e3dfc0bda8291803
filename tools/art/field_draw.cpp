// field_draw.cpp — masks, tone painting and outlines of the field art.
#include "field_draw.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art::field {

// Clamps the index, so tones run from 0 (deep) to 4 (hi) and a value such as 6 gives hi. The
// outline colour cannot be reached from here.
RGBA Ramp::tone(int i) const {
    switch (std::clamp(i, 0, 4)) {
        case 0: return deep;
        case 1: return shade;
        case 2: return base;
        case 3: return light;
        default: return hi;
    }
}

// Reads 0xRRGGBB: the narrowing casts drop the higher bits and alpha is always 255.
static RGBA rgb(uint32_t v) {
    return RGBA{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}

Ramp ramp(uint32_t out, uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi) {
    return Ramp{rgb(out), rgb(deep), rgb(shade), rgb(base), rgb(light), rgb(hi)};
}

// ---- masks ----
Mask Mask::operator|(const Mask& o) const {
    // Masks combine by flat index and the result keeps the left operand's size, so both operands
    // need the same dimensions for an index to mean the same pixel.
    Mask r = *this;
    for (size_t i = 0; i < m_.size() && i < o.m_.size(); ++i) r.m_[i] |= o.m_[i];
    return r;
}
Mask Mask::operator&(const Mask& o) const {
    Mask r = *this;
    // Pixels past the end of the other mask count as unset and are cleared.
    for (size_t i = 0; i < m_.size(); ++i) r.m_[i] &= i < o.m_.size() ? o.m_[i] : 0;
    return r;
}
Mask Mask::operator-(const Mask& o) const {
    Mask r = *this;
    // The negation yields 0 or 1, which works as a bit mask because set pixels are expected to
    // hold 1.
    for (size_t i = 0; i < m_.size() && i < o.m_.size(); ++i) r.m_[i] &= !o.m_[i];
    return r;
}
// Pulls each pixel from its source position, so positive offsets move the shape right and down,
// and whatever leaves the mask is lost.
Mask Mask::shifted(int dx, int dy) const {
    Mask r(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if ((*this)(x - dx, y - dy)) r.set(x, y);
    return r;
}
Mask Mask::grown(int n) const {
    Mask r = *this;
    for (int k = 0; k < n; ++k) {
        // Each step reads r and writes s; growing in place would let one step run on along the
        // scan direction. Only the four direct neighbours count, so a single pixel grown twice
        // becomes a 13-pixel diamond.
        Mask s = r;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (r(x - 1, y) || r(x + 1, y) || r(x, y - 1) || r(x, y + 1)) s.set(x, y);
        r = s;
    }
    return r;
}
Mask Mask::shrunk(int n) const {
    Mask r = *this;
    for (int k = 0; k < n; ++k) {
        Mask s = r;
        // A pixel survives a step only if all four direct neighbours are set, so a 3x3 block
        // shrunk once leaves just its centre.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (r(x, y) && !(r(x - 1, y) && r(x + 1, y) && r(x, y - 1) && r(x, y + 1))) s.set(x, y, false);
        r = s;
    }
    return r;
}
// The axis lies in continuous coordinates, where pixel x has its centre at x + 0.5. With cx = 16,
// pixel 10 (centre 10.5) lands on 32 - 1 - 10 = 21 (centre 21.5).
Mask Mask::mirrored_about(double cx) const {
    Mask r(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if ((*this)(x, y)) r.set(static_cast<int>(std::lround(2 * cx - 1 - x)), y);
    return r;
}
bool Mask::empty() const { return std::none_of(m_.begin(), m_.end(), [](uint8_t v) { return v; }); }
std::array<int, 4> Mask::bounds() const {
    // The box starts inverted, so x1 is still -1 when no pixel was set. The result is x, y, width,
    // height, all zero for an empty mask.
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if ((*this)(x, y)) { x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// ---- picture ----
Pic::Pic(int w, int h) : c(w, h), mat(static_cast<size_t>(w) * h, -1) {}

Mask Pic::ell(double cx, double cy, double rx, double ry) const {
    Mask k = none();
    // Guards the divisions by the radii below.
    if (rx <= 0 || ry <= 0) return k;
    // The box is padded and clipped to the canvas; the test on pixel centres decides the shape.
    // With cx = 8 and rx = 3, the widest rows cover at most pixels 5 to 10.
    for (int y = std::max(0, int(cy - ry - 1)); y < std::min(h(), int(cy + ry + 2)); ++y)
        for (int x = std::max(0, int(cx - rx - 1)); x < std::min(w(), int(cx + rx + 2)); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) k.set(x, y);
        }
    return k;
}

Mask Pic::rect(double x, double y, double w0, double h0) const {
    Mask k = none();
    // Both edges are floored and the far one is excluded. For x = 1.5 and w0 = 2 this gives
    // columns 1 and 2, while a rectangle that stays within one column gives nothing.
    for (int j = int(std::floor(y)); j < int(std::floor(y + h0)); ++j)
        for (int i = int(std::floor(x)); i < int(std::floor(x + w0)); ++i) k.set(i, j);
    return k;
}

// Even-odd scanline fill through pixel centres, so areas covered twice by a self-crossing outline
// stay empty.
Mask Pic::poly(const Pts& pts) const {
    Mask k = none();
    if (pts.size() < 3) return k;
    for (int y = 0; y < h(); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying on the scanline once where the outline
            // passes through it, which keeps the crossings paired. Horizontal edges never match,
            // so the division below cannot be by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                double t = (sy - a.second) / (b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x <= int(std::floor(xs[i + 1] - 0.5)); ++x) k.set(x, y);
    }
    return k;
}

Mask Pic::capsule(double x0, double y0, double x1, double y1, double r0, double r1) const {
    Mask k = none();
    double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    double rm = std::max(r0, r1);
    int xa = std::max(0, int(std::min(x0, x1) - rm - 1)), xb = std::min(w() - 1, int(std::max(x0, x1) + rm + 1));
    int ya = std::max(0, int(std::min(y0, y1) - rm - 1)), yb = std::min(h() - 1, int(std::max(y0, y1) + rm + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // Finds the nearest point on the segment, with t clamped to its ends to round the
            // caps. The radius is blended by the same t; coinciding ends give a plain disc of
            // radius r0.
            double t = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0, 1.0) : 0.0;
            double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
            double r = r0 + (r1 - r0) * t;
            if (qx * qx + qy * qy <= r * r) k.set(x, y);
        }
    return k;
}

Mask Pic::stroke(const Pts& pts, double r0, double r1) const {
    Mask k = none();
    if (pts.size() < 2) return k;
    // The full length is needed first, because the width tapers by distance travelled and not by
    // point index. With r0 = 4, r1 = 2 and segments of 10 and 30, the joint gets 4 - 2 * 10 / 40 =
    // 3.5 from both capsules, so no step shows.
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
    double run = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        double l = std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
        double ra = r0 + (r1 - r0) * (total > 0 ? run / total : 0);
        double rb = r0 + (r1 - r0) * (total > 0 ? (run + l) / total : 0);
        k |= capsule(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, ra, rb);
        run += l;
    }
    return k;
}

Mask Pic::opaque() const {
    Mask k = none();
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x)
            if (c.get(x, y).a) k.set(x, y);
    return k;
}

Mask Pic::of_ramp(int id) const {
    Mask k = none();
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x)
            if (mat[y * w() + x] == id) k.set(x, y);
    return k;
}

int Pic::add(const Ramp& r) {
    ramps_.push_back(r);
    // The id is the ramp's position in ramps_, and mat stores it, so reordering or removing ramps
    // would change what painted pixels refer to.
    return int(ramps_.size()) - 1;
}

void Pic::px(int x, int y, int id, int tone) {
    if (!c.in(x, y)) return;
    // The id must come from add(); it is used as an index without a check.
    c.set(x, y, ramps_[id].tone(tone));
    mat[y * w() + x] = id;
}

void Pic::put(int x, int y, RGBA col, int id) {
    if (!c.in(x, y)) return;
    c.set(x, y, col);
    // Writing a transparent colour also resets mat, so an erased pixel does not keep its old ramp.
    mat[y * w() + x] = col.a ? id : -1;
}

void Pic::fill(const Mask& m, int id, int tone) {
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x)
            if (m(x, y)) px(x, y, id, tone);
}

// Lights the shape from the upper left using only the mask's edges. The order of tests matters: on
// thin parts where both edges meet, the light rim wins over the deep one. On a wide block with
// band = 2, the right side ends in one shade column and one deep column.
void Pic::paint(const Mask& m, int id, int band, bool hi_rim) {
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x) {
            if (!m(x, y)) continue;
            int t = 2;
            if (!m(x - 1, y - 1) || (!m(x - 1, y) && !m(x, y - 1))) t = hi_rim ? 4 : 3;
            else if (!m(x + 1, y + 1) && (!m(x + 1, y) || !m(x, y + 1))) t = 0;
            else if (!m(x + band, y + band) || !m(x + band, y)) t = 1;
            px(x, y, id, t);
        }
}

int Pic::ball_tone(double x, double y, double cx, double cy, double rx, double ry, double bias, int top) {
    double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
    double d2 = nx * nx + ny * ny;
    // Pixels outside the ellipse are pulled back to its rim, so a mask that bulges past the ball
    // still gets a valid normal.
    if (d2 > 1.0) { double d = std::sqrt(d2); nx /= d; ny /= d; d2 = 1.0; }
    double nz = std::sqrt(std::max(0.0, 1.0 - d2));
    const double lx = -0.52, ly = -0.62, lz = 0.58;
    // Dot product of the surface normal and the light direction, with y pointing down, so the
    // light comes from the upper left front. The exact centre scores 0.58 and gets tone 3; a bias
    // of -0.1 makes it 0.48, tone 2.
    double i = nx * lx + ny * ly + nz * lz + bias;
    int t = i > 0.86 ? 4 : i > 0.52 ? 3 : i > 0.12 ? 2 : i > -0.30 ? 1 : 0;
    return std::min(t, top);
}

// The mask alone decides which pixels are drawn; centre and radii only steer the shading.
void Pic::ball(const Mask& m, double cx, double cy, double rx, double ry, int id, double bias, int top) {
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x)
            if (m(x, y)) px(x, y, id, ball_tone(x, y, cx, cy, rx, ry, bias, top));
}

void Pic::bark(const Mask& m, int id, int light_w, int shade_w) {
    for (int y = 0; y < h(); ++y) {
        for (int x = 0; x < w(); ++x) {
            if (!m(x, y)) continue;
            // Distances to the left and right ends of this pixel's horizontal run. Every row is
            // shaded on its own, so the tones follow a trunk that bends or tapers.
            int l = 0, r = 0;
            while (m(x - l - 1, y)) ++l;
            while (m(x + r + 1, y)) ++r;
            int width = l + r + 1, t = 2;
            if (width == 2) t = l == 0 ? 3 : 1;
            else if (width == 3) t = l == 0 ? 3 : r == 0 ? 1 : 2;
            else if (width >= 4) {
                // For a run of 8 with light_w = 2 and shade_w = 2 the tones are 3 3 2 2 2 1 1 0.
                // Narrower runs are handled above, as they have no room for all the bands.
                if (l < light_w) t = 3;
                else if (r == 0) t = 0;
                else if (r <= shade_w) t = 1;
            }
            px(x, y, id, t);
        }
    }
}

void Pic::outline(RGBA fixed_out, bool diag) {
    // Neighbours are read from a snapshot; otherwise fresh outline pixels would count as art and
    // the outline would spread.
    Canvas copy = c;
    std::vector<int> mcopy = mat;
    auto at = [&](int x, int y) -> int {
        if (!copy.in(x, y) || !copy.get(x, y).a) return -3;
        return mcopy[y * w() + x];
    };
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x) {
            if (copy.get(x, y).a) continue;
            // Direct neighbours come before diagonals and the first opaque one sets the colour, so
            // a touching pixel outranks a corner one.
            const int nb[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (int k = 0; k < (diag ? 8 : 4); ++k) {
                int m = at(x + nb[k][0], y + nb[k][1]);
                if (m == -3) continue;
                // Ramp pixels give their own outline colour; pixels marked -1 or -2 take the fixed
                // one.
                RGBA col = m >= 0 ? ramps_[m].out : fixed_out;
                c.set(x, y, col);
                mat[y * w() + x] = -2;
                break;
            }
        }
}

void Pic::outline_all(RGBA col, bool diag) {
    c.outline(col, diag);
    // Brings mat in line with the canvas after the outline. Opaque pixels put earlier with id -1
    // are marked -2 as well.
    for (int y = 0; y < h(); ++y)
        for (int x = 0; x < w(); ++x)
            if (c.get(x, y).a && mat[y * w() + x] == -1) mat[y * w() + x] = -2;
}

void Pic::despeckle(const Mask& m) {
    // Each pass judges a snapshot, so the result does not depend on scan order; the second pass
    // can catch pixels left alone by the first pass's changes.
    for (int pass = 0; pass < 2; ++pass) {
        Canvas copy = c;
        std::vector<int> mcopy = mat;
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x) {
                if (!m(x, y)) continue;
                RGBA me = copy.get(x, y);
                if (!me.a) continue;
                if (copy.get(x - 1, y) == me || copy.get(x + 1, y) == me || copy.get(x, y - 1) == me ||
                    copy.get(x, y + 1) == me)
                    continue;
                std::map<uint32_t, int> count;
                std::map<uint32_t, std::pair<RGBA, int>> what;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        if (!i && !j) continue;
                        RGBA n = copy.get(x + i, y + j);
                        if (!n.a) continue;
                        uint32_t key = (uint32_t(n.r) << 24) | (n.g << 16) | (n.b << 8) | n.a;
                        // Direct neighbours weigh 2 and diagonals 1, so two direct pixels of one
                        // colour (4) beat three diagonal ones of another (3). Neighbours outside
                        // the mask vote too.
                        count[key] += (i == 0 || j == 0) ? 2 : 1;
                        what[key] = {n, mcopy[(y + j) * w() + x + i]};
                    }
                if (count.empty()) continue;
                // On a tie the first maximum wins, which is the lowest packed colour key, keeping
                // the output repeatable.
                auto best = std::max_element(count.begin(), count.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
                c.set(x, y, what[best->first].first);
                // The ramp id moves with the colour, so later outlines and of_ramp() agree with
                // what is visible.
                mat[y * w() + x] = what[best->first].second;
            }
    }
}

void Pic::merge_small(const Mask& m, int min_px) {
    const int W = w(), H = h();
    // Serves only as a visited marker. Each pixel joins one region, even if a merge recolours it
    // afterwards.
    std::vector<int> comp(size_t(W) * H, -1);
    std::vector<int> stack;
    for (int y0 = 0; y0 < H; ++y0)
        for (int x0 = 0; x0 < W; ++x0) {
            if (!m(x0, y0) || comp[y0 * W + x0] >= 0 || !c.get(x0, y0).a) continue;
            RGBA col = c.get(x0, y0);
            std::vector<int> px_list;
            stack.assign(1, y0 * W + x0);
            comp[y0 * W + x0] = 1;
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                px_list.push_back(i);
                int x = i % W, y = i / W;
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& dd : d) {
                    int nx = x + dd[0], ny = y + dd[1];
                    // The mask test comes first so that comp is not indexed off the canvas; this
                    // relies on the mask having the canvas's size.
                    if (!m(nx, ny) || comp[ny * W + nx] >= 0 || !(c.get(nx, ny) == col)) continue;
                    comp[ny * W + nx] = 1;
                    stack.push_back(ny * W + nx);
                }
            }
            if (int(px_list.size()) >= min_px) continue;
            std::map<uint32_t, int> count;
            std::map<uint32_t, std::pair<RGBA, int>> what;
            for (int i : px_list) {
                int x = i % W, y = i / W;
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& dd : d) {
                    int nx = x + dd[0], ny = y + dd[1];
                    RGBA n = c.get(nx, ny);
                    if (!n.a || n == col || !m(nx, ny)) continue;
                    uint32_t key = (uint32_t(n.r) << 24) | (n.g << 16) | (n.b << 8) | n.a;
                    // Counts shared edges, so the colour with the longest common border wins. A
                    // region with no differently coloured, opaque neighbour inside the mask stays
                    // as it is.
                    ++count[key];
                    what[key] = {n, mat[ny * W + nx]};
                }
            }
            if (count.empty()) continue;
            auto best = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; });
            for (int i : px_list) {
                // Written straight to the canvas, so regions found later in the scan see the
                // merged colour.
                c.set(i % W, i / W, what[best->first].first);
                mat[i] = what[best->first].second;
            }
        }
}

// Stateless noise: the same three integers give the same value, so art can be regenerated
// identically. The casts through uint32_t give negative inputs a defined value; all zeros give 0.
double hash01(int a, int b, int c) {
    uint64_t z = uint64_t(uint32_t(a)) * 0x9E3779B97F4A7C15ull ^ uint64_t(uint32_t(b)) * 0xC2B2AE3D27D4EB4Full ^
                 uint64_t(uint32_t(c)) * 0x165667B19E3779F9ull;
    z ^= z >> 30; z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27; z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, which a double holds exactly, so the result is at least 0 and below
    // 1.
    return double(z >> 11) / double(1ull << 53);
}

// Moves the anchor along with the crop: an anchor of (16, 30) with content starting at (4, 2)
// becomes (12, 28). An empty canvas yields a 1x1 one with the anchor at zero.
Canvas trim(const Canvas& c, int& ax, int& ay) {
    auto b = c.bounds();
    if (b[2] == 0) { ax = 0; ay = 0; return Canvas(1, 1); }
    ax -= b[0];
    ay -= b[1];
    return c.crop(b[0], b[1], b[2], b[3]);
}

}  // namespace art::field
