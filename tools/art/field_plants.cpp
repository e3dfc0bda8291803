// field_plants.cpp — every object look of the field and the resource trees.
//
// Each look is a small function that lays out its species: a trunk line,
// the blobs of its crown, its marks (birch bark, rowan berries, apples,
// blossom). Sizes follow the kind it stands for: bushes 20–28 art px tall
// and about 31 wide, young growth 36–48 and 42, trees 56–90 and 48, big
// trees 90–130 and 59. The anchor is the trunk's foot. Looks shared by two
// kinds ("willow", "spruce", "birch", "pine") sit between the two sizes.
// Every look also gets its stump, in its own bark ("stump_" + look).
#include <cmath>
#include <functional>

#include "field_flora.h"
#include "field_items.h"
#include "field_palette.h"

namespace art::field {
namespace {

// Paints each plant on its own 170 by 240 canvas with the trunk's foot at (85, 232), then hands
// the canvas over as an Item. A look registers its colour ramps, lays wood first, covers it with
// foliage, darkens the bark under the leaves and sets its marks. The masks returned by the wood
// and foliage steps tell later steps where a mark may go, so the order of painting matters. Many
// broad-leaved looks fill in one parameter struct and share a painter; the others draw their own
// limbs and blobs. Placement takes its variation from seeds and tables, and one function appends
// the looks and then the stumps.
constexpr int PW = 170, PH = 240, FX = 85, FY = 232;

// Working state of one look. The canvas has a default initialiser, so a look names just .name and
// still starts with a full PW by PH picture.
struct Plant {
    Pic p{PW, PH};
    std::string name;
    // Last step of a look, since it packs up what has been painted so far. The group stays "look"
    // unless a caller passes another; the resource trees pass "special".
    Item done(const std::string& group = "look") { return finish(p, FX, FY, name, group); }
};

// The same ramp one step darker: the far side of a bush, back fronds.
Ramp darker(const Ramp& r) { return Ramp{r.out, r.deep, r.deep, r.shade, r.base, r.light}; }

// Birch bark: white, with dark dashes that wrap the trunk and a dark,
// cracked foot.
void birch_marks(Pic& p, const Mask& trunk, int id, int seed, int foot_rows) {
    // Bounds are read throughout as x, y, width, height, so b[1] + b[3] - 1 is the lowest trunk
    // row.
    auto b = trunk.bounds();
    RGBA mark = pal::BIRCH_MARK;
    for (int y = b[1]; y < b[1] + b[3]; ++y) {
        // Finds the outermost trunk pixels of this row. They are measured afresh on each row, so
        // the marks follow a leaning or tapering trunk.
        int l = -1, r = -1;
        for (int x = b[0]; x < b[0] + b[2]; ++x)
            if (trunk(x, y)) { if (l < 0) l = x; r = x; }
        // Rows without trunk, or with a single pixel, get no mark: a dash there would leave no
        // white bark beside it.
        if (l < 0 || r - l < 1) continue;
        // Counts rows upward from the foot: 0 on the lowest row, so the dark band is the rows 0 to
        // foot_rows - 1.
        int from_foot = b[1] + b[3] - 1 - y;
        if (from_foot < foot_rows) {
            // The old bark at the foot: dark with pale cracks.
            for (int x = l; x <= r; ++x) {
                // Cracks come at every third column and move one column for each two rows climbed,
                // which makes them slant. At from_foot 2 they sit at offsets 0 and 3 from the left
                // edge, at from_foot 4 at offsets 2 and 5. The band's lowest and topmost rows are
                // left out and stay solid dark.
                bool crack = ((x - l) + from_foot / 2) % 3 == 1 && from_foot < foot_rows - 1 && from_foot > 0;
                p.put(x, y, crack ? p.rp(id).shade : mark, id);
            }
            continue;
        }
        int k = y + seed;
        // Above the foot one row in five carries a dash. The seed slides the whole pattern up or
        // down, so two birches need not share their rows.
        if (k % 5 == 0) {
            // Length runs 1, 2, 3 and the side alternates, so the pattern repeats after six
            // dashes, or 30 rows. For k = 230, k / 5 is 46: length 2 on the right. For k = 235 it
            // is 47: length 3 on the left.
            int len = 1 + (k / 5) % 3;
            // The row is r - l + 1 pixels wide, so this cap keeps at least one pixel of it white.
            if (len > r - l) len = r - l;
            bool left = (k / 5) % 2;
            for (int i = 0; i < len; ++i) p.put(left ? l + i : r - i, y, mark, id);
        }
    }
}

// Round leaves that flash their pale side: an aspen's trembling crown.
// A fixed lattice, not scatter: every fourth column, rows offset.
void coins(Pic& p, const Mask& on, int id, int seed, int step = 4) {
    // Works inside a shrunken crown so that the coins do not break its outline.
    Mask in = on.shrunk(1);
    auto b = in.bounds();
    // Rows lie three apart, so y / 3 grows by one each time and its parity shifts alternate rows
    // by half a step. The coins are two rows tall, which leaves one row between them.
    for (int y = b[1]; y < b[1] + b[3]; y += 3)
        for (int x = b[0] + ((y / 3) % 2) * (step / 2); x < b[0] + b[2]; x += step) {
            // Tests the two opposite corners of the coin's 2 by 2 square and skips the coin if
            // either falls outside.
            if (!in(x, y) || !in(x + 1, y + 1)) continue;
            // Thins the lattice. Seed and position alone go into the hash, so a given crown loses
            // the same coins on each run.
            if (hash01(seed, x, y) < 0.35) continue;
            // Light comes from the upper left: a coin is lit in the left 55 percent of the crown's
            // width or in its top 35 percent, and starts one tone brighter there.
            bool lit_side = (x - b[0]) < b[2] * 0.55 || y < b[1] + b[3] * 0.35;
            int t = lit_side ? 4 : 3;
            // Three pixels of the 2 by 2 square are painted. The lower right one keeps its leaf
            // colour, which rounds the coin.
            p.px(x, y, id, t);
            p.px(x + 1, y, id, t - 1);
            p.px(x, y + 1, id, t - 1);
        }
}

// Pale flower heads: small flat clusters.
void blossom(Pic& p, const Mask& on, int id, int count, int seed) {
    // Keeps the flower heads off the outline of the mask. A caller that cuts the mask first also
    // moves this margin in from the cut.
    Mask in = on.shrunk(1);
    auto b = in.bounds();
    int placed = 0;
    std::vector<std::pair<int, int>> spots;
    // Tries at most 50 spots per wanted flower. In a small or crowded mask the loop therefore ends
    // with fewer than count flowers instead of running on.
    for (int t = 0; t < count * 50 && placed < count; ++t) {
        // The attempt number t gives a new point each time, and the last argument separates x from
        // y. The roses use 3 and 4 and the apples 5 and 6, so a shared seed does not line the
        // marks up.
        int x = b[0] + int(hash01(seed, t, 1) * b[2]), y = b[1] + int(hash01(seed, t, 2) * b[3]);
        // The head is three pixels wide and two tall; its upper left and lower right corners must
        // both lie in the mask.
        if (!in(x, y) || !in(x + 2, y + 1)) continue;
        bool near = false;
        for (auto& s : spots)
            if (std::abs(s.first - x) < 4 && std::abs(s.second - y) < 4) near = true;
        // A spot is refused when it is closer than 4 pixels to an earlier one in both directions.
        // Heads side by side thus keep at least one pixel of leaf between them.
        if (near) continue;
        spots.push_back({x, y});
        ++placed;
        // Tones fall from 4 at the upper left to 1 at the lower right, which gives the flat
        // cluster a lit side.
        p.px(x, y, id, 4); p.px(x + 1, y, id, 3); p.px(x + 2, y, id, 2);
        p.px(x, y + 1, id, 2); p.px(x + 1, y + 1, id, 1); p.px(x + 2, y + 1, id, 1);
    }
}

// A small 5-petal flower (dog rose): a plus of petals round a gold eye.
void roses(Pic& p, const Mask& on, int id, int eye, int count, int seed) {
    // Shrinks by two, where the flower heads above shrink by one: here just the centre is tested,
    // while the petals reach one pixel out in each direction, diagonals included.
    Mask in = on.shrunk(2);
    auto b = in.bounds();
    int placed = 0;
    std::vector<std::pair<int, int>> spots;
    // Bounded like the flower heads, with 60 tries per rose, so a tight crown may carry fewer than
    // count.
    for (int t = 0; t < count * 60 && placed < count; ++t) {
        int x = b[0] + int(hash01(seed, t, 3) * b[2]), y = b[1] + int(hash01(seed, t, 4) * b[3]);
        if (!in(x, y)) continue;
        bool near = false;
        for (auto& s : spots)
            if (std::abs(s.first - x) < 6 && std::abs(s.second - y) < 5) near = true;
        // The clear box round a rose is wider than high: another rose is refused if it is under 6
        // pixels away across and under 5 down.
        if (near) continue;
        spots.push_back({x, y});
        ++placed;
        // Four petals, brighter above and to the left. The next line adds a highlight at the upper
        // left corner and a shadow at the lower right; the other two corners stay leaf.
        p.px(x, y - 1, id, 3); p.px(x - 1, y, id, 3); p.px(x + 1, y, id, 2); p.px(x, y + 1, id, 2);
        p.px(x - 1, y - 1, id, 4); p.px(x + 1, y + 1, id, 1);
        // The eye uses its own ramp, so the centre stands out from the petals.
        p.px(x, y, eye, 3);
    }
}

// ---- a broad-leaved tree, the common frame of most looks ----
struct Broad {
    std::string name;
    // Height and full crown width in art pixels. The fractions below scale with them, which lets
    // one look serve a sapling and a big tree.
    double H, W;
    Ramp leaf, bark;
    int seed = 1;
    // With the defaults the main ellipse is W wide and runs from 0.36 H to 0.96 H above the foot.
    double cy = 0.66, rx = 0.5, ry = 0.3;   // crown centre (of H), radii (of W, of H)
    int lumps = 7;
    double lump = 0.55;
    // These two replace the leaf and spacing values in look, so setting them in look has no effect
    // on a tree painted by broad().
    double leaf_r = 3.4, spacing = 1.45;
    double trunk_r = 0, trunk_top = 0.55;   // trunk radius at the foot (0: from W), top (of H)
    int limbs = 2;
    double bend = 0.0;                      // sideways bow of the trunk, art px
    bool roots = true;
    std::vector<Blob> more{};               // extra blobs, offsets from the foot in units of (W, H)
    Leafy look{};
};

// What broad() leaves for a look that adds its own marks: the unfinished plant, the ramp ids of
// leaf and bark, and the masks of both. The trunk mask takes in roots and limbs, and also wood
// that the leaves have since covered.
struct Built {
    Plant t;
    int leaf = 0, bark = 0;
    Mask leaves, trunk;
};

// Paints the common tree: trunk, roots, limbs, crown, then the shade on the bark. It does not call
// done(), so a caller can still add ramps, marks or a second stem before finishing the plant.
Built broad(const Broad& s) {
    Built b;
    b.t.name = s.name;
    Pic& p = b.t.p;
    b.bark = p.add(s.bark);
    b.leaf = p.add(s.leaf);
    // A radius of 0 means "take it from the width": W = 44 gives about 2.4. Narrow saplings stop
    // at 1.2 so that the trunk does not vanish.
    double tr = s.trunk_r > 0 ? s.trunk_r : std::max(1.2, s.W / 18.0);
    double ty = FY - s.H * s.trunk_top;
    // The full bend goes to the middle point and 0.3 of it to the top. Limbs and crown use the
    // same 0.3, so they stay on the trunk when bend changes; a bend of 3 puts the top 0.9 pixels
    // aside.
    Pts line = {{FX, FY}, {FX + s.bend, FY - s.H * s.trunk_top * 0.5}, {FX + s.bend * 0.3, ty}};
    b.trunk = limb(p, b.bark, line, tr, tr * 0.65);
    // Thin trunks get no roots. With the radius taken from the width, W = 36 gives exactly 2 and
    // has them, W = 35 gives 1.94 and has none.
    if (s.roots && tr >= 2) {
        // Each root starts inside the trunk, two rows up, and runs to 2.5 pixels beyond its radius
        // on the ground line.
        b.trunk |= limb(p, b.bark, {{FX - tr * 0.4, FY - 2}, {FX - tr - 2.5, FY}}, tr * 0.5, 0.8);
        b.trunk |= limb(p, b.bark, {{FX + tr * 0.4, FY - 2}, {FX + tr + 2.5, FY}}, tr * 0.5, 0.8);
    }
    for (int i = 0; i < s.limbs; ++i) {
        // Spreads the limbs from -1 to 1, so three limbs get -1, 0 and 1. A single limb is set to
        // 0 by hand, because the formula would divide zero by zero.
        double f = s.limbs == 1 ? 0 : (double(i) / (s.limbs - 1)) * 2 - 1;
        double ex = FX + s.bend * 0.3 + f * s.W * s.rx * 0.55;
        // The outermost limbs end at the height of the crown's centre. Those nearer the middle end
        // higher, by up to a fifth of the crown's vertical radius.
        double ey = FY - s.H * s.cy - s.H * s.ry * 0.2 * (1 - std::abs(f));
        // The limb starts two pixels below the trunk's top so that the joint overlaps. Its middle
        // point is pushed outward and down, which gives the limb a curve.
        b.trunk |= limb(p, b.bark, {{FX + s.bend * 0.3, ty + 2}, {(FX + ex) / 2 + f * 2, (ty + ey) / 2 + 2}, {ex, ey}},
                        tr * 0.55, 0.8);
    }
    auto bl = crown(FX + s.bend * 0.3, FY - s.H * s.cy, s.W * s.rx, s.H * s.ry, s.lumps, s.seed, s.lump);
    // Extra blobs count from the foot, with y upward, and ignore the bend. On a tree with W = 34
    // and H = 86, {0, 0.92, 0.2, 0.07} becomes a blob about 79 pixels up, 6.8 by 6 in radius.
    for (auto m : s.more) bl.push_back({FX + m.x * s.W, FY - m.y * s.H, m.rx * s.W, m.ry * s.H});
    Leafy o = s.look;
    // Copied over the look here, after the caller's other leaf settings have been taken, so leaf_r
    // and spacing win.
    o.leaf = s.leaf_r;
    o.spacing = s.spacing;
    // Comes after the wood so that the leaves lie over the limbs. The mask it returns is needed
    // for the shade and for the looks' own marks.
    b.leaves = foliage(p, b.leaf, bl, o, s.seed);
    // Needs both the finished leaf mask and the bark id, so it cannot move ahead of the foliage.
    shade_under(p, b.leaves, b.bark, 2);
    return b;
}

// ---- bushes ----
Item bush() {
    Plant t{.name = "bush"};
    int lf = t.p.add(fc::LEAF0), bk = t.p.add(fc::BARK);
    // Two short stems splay from the root; their upper ends lie within the crown, which is painted
    // over them.
    limb(t.p, bk, {{FX - 1, FY}, {FX - 4, FY - 8}}, 1, 0.8);
    limb(t.p, bk, {{FX + 1, FY}, {FX + 5, FY - 9}}, 1, 0.8);
    auto bl = crown(FX, FY - 12, 13, 10, 6, 3, 0.55);
    foliage(t.p, lf, bl, {.leaf = 3.2}, 5);
    return t.done();
}

// No stem is drawn: the crown is centred 9 pixels up with a vertical radius of 9, so it sits right
// on the ground line.
Item berry() {
    Plant t{.name = "berry"};
    int lf = t.p.add(fc::LEAF0), br = t.p.add(fc::BERRY_BLUE);
    auto bl = crown(FX, FY - 9, 13, 9, 6, 17, 0.55);
    Mask m = foliage(t.p, lf, bl, {.leaf = 2.8, .bias = -0.1}, 17);
    // Removing the rows above FY - 16 from the mask keeps the berries in the lower part of the
    // bush.
    berries(t.p, m - t.p.rect(0, 0, PW, FY - 16), br, 7, 18, 2);
    return t.done();
}

// Draws seven fronds in table order, four back ones in the darker ramp and then three front ones.
// Each row holds the lean in radians, the length and a front flag. The running mask of fronds
// already painted is what lets a front frond be outlined against those behind it.
Item fern(const std::string& name, int seed) {
    Plant t{.name = name};
    int lf = t.p.add(fc::FERN), back = t.p.add(darker(fc::FERN));
    // Fronds arch out from the root, back ones first. Each is a feather:
    // toothed edges along a midrib, the side toward the light lit.
    const double fr[][3] = {{-0.3, 24, 0}, {0.35, 23, 0}, {-1.15, 16, 0}, {1.15, 17, 0},
                            {-0.7, 21, 1}, {0.75, 20, 1}, {0.05, 22, 1}};
    Mask all = t.p.none();
    for (auto& f : fr) {
        // The seed turns each frond slightly about its table angle. Length and angle go into the
        // hash too, so the fronds do not all turn by the same amount.
        double a = f[0] + (hash01(seed, int(f[1]), int(f[0] * 10)) - 0.5) * 0.12, len = f[1];
        int id = f[2] < 0.5 ? back : lf;
        const int N = 16;
        Pts mid;
        for (int k = 0; k <= N; ++k) {
            double u = double(k) / N;
            // The angle grows from 0.55 of the lean at the root to 1.35 of it at the tip, so the
            // frond curls outward as it climbs.
            double ang = a * (0.55 + 0.8 * u);
            // The last term is the sag. It grows with the square of the distance and with the
            // lean, so upright fronds barely droop: at lean 0.75 and length 20 the tip drops about
            // 6.8 pixels.
            mid.push_back({FX + std::sin(ang) * len * u, FY - 1 - std::cos(ang) * len * u + u * u * len * 0.5 * std::abs(std::sin(a))});
        }
        Pts left, right;
        for (int k = 0; k <= N; ++k) {
            double u = double(k) / N;
            // The direction at a point comes from its two neighbours; at root and tip, where one
            // is absent, the point itself stands in.
            auto p0 = mid[std::max(0, k - 1)], p1 = mid[std::min(N, k + 1)];
            // The floor on the length prevents a division by zero if two neighbouring points fall
            // together.
            double dx = p1.first - p0.first, dy = p1.second - p0.second, l = std::max(1e-6, std::hypot(dx, dy));
            double nx = -dy / l, ny = dx / l;
            // Width swells and closes again along the frond, and odd points shrink to 0.3 of it,
            // which makes the teeth. Capping u * 1.05 at 1 matters: beyond it the sine turns
            // negative, and a negative base with power 0.8 gives NaN.
            double w = 3.8 * std::pow(std::sin(3.14159 * std::min(1.0, u * 1.05)), 0.8) * (k % 2 ? 0.3 : 1.0);
            left.push_back({mid[k].first + nx * w, mid[k].second + ny * w});
            right.push_back({mid[k].first - nx * w, mid[k].second - ny * w});
        }
        // Goes up one edge and back down the other, so the points form a closed outline that does
        // not cross itself at the tip.
        Pts poly = left;
        for (int k = N; k >= 0; --k) poly.push_back(right[k]);
        // The edges meet at root and tip, where the polygon has next to no width. The stroke along
        // the midrib keeps the frond whole there.
        Mask m = t.p.poly(poly) | t.p.stroke(mid, 0.6, 0.4);
        // Front fronds are ringed where they lie over the others.
        if (id == lf) {
            // The ring is clipped to fronds painted earlier, so no dark line appears against the
            // empty background. It relies on all not yet containing this frond.
            Mask ring = (m.grown(1) - m) & all;
            t.p.fill(ring, back, 0);
        }
        for (int y = 0; y < PH; ++y)
            for (int x = 0; x < PW; ++x) {
                if (!m(x, y)) continue;
                // Which side of the midrib: the upper side is lit.
                bool up = !m(x, y - 1) || (m(x, y + 1) && !m(x, y + 2));
                // A vertical run of four pixels gets tones 3, 2, 3, 2: both its top pixel and the
                // one just above its lowest count as lit.
                t.p.px(x, y, id, up ? 3 : 2);
            }
        // The rib comes after the shading, which would otherwise overwrite it, and is clipped to
        // the frond.
        Mask rib = t.p.stroke(mid, 0.45, 0.35) & m;
        t.p.fill(rib, id, 1);
        // Added at the end of the turn, so that the next frond's ring sees this one but not
        // itself.
        all |= m;
    }
    t.p.merge_small(all, 2);
    return t.done();
}

Item shipovnik() {
    Plant t{.name = "shipovnik"};
    int lf = t.p.add(fc::LEAF0), pk = t.p.add(fc::PINK), hip = t.p.add(fc::BERRY_RED), eye = t.p.add(fc::GOLD);
    int bk = t.p.add(fc::BARK);
    limb(t.p, bk, {{FX, FY}, {FX - 7, FY - 12}}, 1, 0.6);
    limb(t.p, bk, {{FX, FY}, {FX + 8, FY - 10}}, 1, 0.6);
    auto bl = crown(FX, FY - 12, 13, 11, 7, 21, 0.5);
    Mask m = foliage(t.p, lf, bl, {.leaf = 2.6, .spacing = 1.5, .bias = -0.05}, 21);
    roses(t.p, m, pk, eye, 6, 22);
    // The hips go on after the roses and take the same mask, so a hip may cover part of a flower.
    berries(t.p, m, hip, 3, 23, 1);
    return t.done();
}

Item buzina() {
    Plant t{.name = "buzina"};
    int lf = t.p.add(fc::ALDER), fl = t.p.add(fc::BLOSSOM), bb = t.p.add(fc::BERRY_BLACK), bk = t.p.add(fc::GREYBARK);
    limb(t.p, bk, {{FX - 1, FY}, {FX - 5, FY - 10}}, 1.2, 0.7);
    limb(t.p, bk, {{FX + 1, FY}, {FX + 4, FY - 12}}, 1.2, 0.7);
    auto bl = crown(FX, FY - 13, 13, 11, 6, 25, 0.55);
    Mask m = foliage(t.p, lf, bl, {.leaf = 3.4}, 25);
    // The cut removes the rows from FY - 10 down, which keeps the flower heads in the upper crown.
    // The berries below use the opposite cut and start at row FY - 12.
    blossom(t.p, m - t.p.rect(0, FY - 10, PW, 20), fl, 5, 26);
    berries(t.p, m - t.p.rect(0, 0, PW, FY - 12), bb, 2, 27, 2);
    return t.done();
}

Item kalina() {
    Plant t{.name = "kalina"};
    int lf = t.p.add(fc::LEAF0), br = t.p.add(fc::BERRY_RED), bk = t.p.add(fc::BARK);
    limb(t.p, bk, {{FX, FY}, {FX - 6, FY - 13}}, 1.1, 0.7);
    limb(t.p, bk, {{FX, FY}, {FX + 6, FY - 14}}, 1.1, 0.7);
    limb(t.p, bk, {{FX, FY}, {FX, FY - 15}}, 1.1, 0.7);
    // The three stems end 13 to 15 pixels up, close to this crown's centre, so the leaves hide
    // their tips.
    auto bl = crown(FX, FY - 14, 13, 10, 6, 29, 0.55);
    Mask m = foliage(t.p, lf, bl, {.leaf = 3.3}, 29);
    berries(t.p, m, br, 5, 30, 2);
    return t.done();
}

// The seven rods fan out evenly but the outer ones are shorter: the middle one ends 19 pixels up,
// the outermost 14.5 pixels up and 9.6 aside. The blobs are placed by hand to follow that arch, so
// the two should be changed together.
Item leshina() {
    Plant t{.name = "leshina"};
    // The nuts register the bark ramp again for themselves: same colours, but asked for under
    // their own variable.
    int lf = t.p.add(fc::LEAF0), bk = t.p.add(fc::BARK), nut = t.p.add(fc::BARK);
    // Hazel: many straight rods from one root, broad leaves on top.
    for (int i = -3; i <= 3; ++i)
        limb(t.p, bk, {{FX + i * 0.6, FY}, {FX + i * 3.2, FY - 19 + std::abs(i) * 1.5}}, 0.9, 0.6);
    std::vector<Blob> bl = {{FX, FY - 19, 9, 6},      {FX - 9, FY - 15, 6, 6}, {FX + 9, FY - 16, 6, 6},
                            {FX - 5, FY - 22, 6, 4},   {FX + 5, FY - 22, 6, 4},  {FX - 12, FY - 10, 4, 4},
                            {FX + 12, FY - 11, 4, 4}};
    Mask m = foliage(t.p, lf, bl, {.leaf = 3.8, .spacing = 1.3}, 33);
    berries(t.p, m, nut, 3, 34, 1);
    return t.done();
}

// The sticks are a fixed table; the seed steers just the grass and the dead leaves. Painting goes
// from the ground grass through the heap to the leaves, so later things lie in front.
Item brushwood(const std::string& name, int seed) {
    Plant t{.name = name};
    int dw = t.p.add(fc::DRYWOOD), dl = t.p.add(fc::DRYLEAF), gr = t.p.add(fc::LEAF0);
    // Dry grass at the foot.
    foliage(t.p, gr, {{FX - 6, FY - 2, 8, 3}, {FX + 7, FY - 2, 7, 3}}, {.leaf = 2.0}, seed);
    // A heap of crossing sticks, some forked, leaning on each other.
    const double st[][4] = {{-16, -3, 14, -8},  {-12, -1, 16, -4},  {-14, -9, 12, -14}, {-10, -14, 10, -6},
                            {-4, -20, 6, -2},   {8, -19, -2, -1},   {-15, -6, 3, -17},  {15, -5, -2, -16},
                            {-8, -11, 12, -11}, {2, -22, 4, -12}};
    // Counts the sticks so that the first and every third after it are thicker, 1.3 against 1.0.
    int k = 0;
    for (auto& s : st) {
        double r = (k % 3 == 0) ? 1.3 : 1.0;
        // A table row is two end points as offsets from the foot, with negative y pointing up.
        Mask m = t.p.capsule(FX + s[0], FY + s[1], FX + s[2], FY + s[3], r, r * 0.8);
        // Each stick is painted by itself instead of joined into one mask, so that later sticks
        // visibly cross over earlier ones.
        t.p.paint(m, dw, 1);
        ++k;
    }
    // Forks: short twigs off the tops.
    t.p.paint(t.p.capsule(FX + 2, FY - 22, FX - 1, FY - 26, 0.6, 0.5), dw, 1);
    // Starts at the upper end of the stick that runs from (-4, -20), so the twig reads as its
    // fork. Moving that stick means moving this twig.
    t.p.paint(t.p.capsule(FX - 4, FY - 20, FX - 8, FY - 23, 0.6, 0.5), dw, 1);
    // Dead leaves caught in the heap.
    foliage(t.p, dl, {{FX - 7, FY - 9, 4, 2.5}, {FX + 8, FY - 12, 4, 2.5}, {FX + 1, FY - 5, 4, 2}}, {.leaf = 1.8}, seed + 1);
    return t.done();
}

// Painted from back to front: fern, log, cut end, moss, mushrooms. The overlaps depend on that
// order. The seed goes to the moss alone.
Item log_moss(const std::string& name, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::BARK_DARK), cut = t.p.add(fc::CUT), ms = t.p.add(fc::MOSS), lf = t.p.add(fc::FERN);
    int cap = t.p.add(fc::BERRY_RED), stem = t.p.add(fc::BLOSSOM);
    // A fern sprig behind the log.
    for (int i = -1; i <= 1; ++i) {
        // Three stems fan out from behind the log. Four pairs of leaflets are joined to each,
        // shrinking from 3 pixels at the bottom to 1.5 at the top.
        Mask f = t.p.stroke({{FX - 6.0 + i * 3, FY - 6}, {FX - 7.0 + i * 6, FY - 16}, {FX - 8.0 + i * 8, FY - 20}}, 1.1, 0.5);
        for (int k = 0; k < 4; ++k) {
            double y = FY - 9 - k * 3, x = FX - 6.5 + i * (3 + k * 1.4);
            f |= t.p.capsule(x, y, x - 3 + k * 0.5, y - 1, 0.6, 0.4) | t.p.capsule(x, y, x + 3 - k * 0.5, y - 1, 0.6, 0.4);
        }
        t.p.paint(f, lf, 1);
    }
    // The log lies across, its cut end toward the viewer's right.
    Mask log = t.p.capsule(FX - 15, FY - 5, FX + 12, FY - 5, 4.6, 4.6);
    t.p.bark(log, bk);
    // Bark lies in long horizontal strips.
    for (int y = FY - 8; y <= FY - 2; y += 3)
        for (int x = FX - 15 + (y % 2) * 3; x < FX + 10; x += 7) {
            // Three-pixel dashes repeat every seven columns. The rows are three apart, so their
            // parity alternates and the middle row starts three pixels further right.
            t.p.px(x, y, bk, 0); t.p.px(x + 1, y, bk, 0); t.p.px(x + 2, y, bk, 0);
        }
    // The disc is centred a little beyond the end of the capsule and covers its rounded right end.
    // Two smaller shapes on top make the inner ring and the heart.
    Mask end = t.p.ell(FX + 13.5, FY - 4.5, 2.6, 4.6);
    t.p.fill(end, cut, 2);
    t.p.fill(t.p.ell(FX + 13.5, FY - 4.5, 1.4, 2.8), cut, 1);
    t.p.fill(t.p.rect(FX + 13, FY - 5, 1, 1), cut, 0);
    // Subtracting the disc moved one pixel right and down leaves a thin crescent along its upper
    // left rim.
    t.p.paint(end - end.shifted(1, 1), cut, 1, false);
    // Moss over the top of the log.
    foliage(t.p, ms, {{FX - 8, FY - 10, 7, 2.5}, {FX + 3, FY - 10, 6, 2.2}, {FX - 14, FY - 8, 3, 2.5}}, {.leaf = 2.0}, seed);
    // Two fly agarics at its side: red caps with white spots.
    auto shroom = [&](double x, double y, double r) {
        // The stem goes first so that the cap covers its top. The cap is an ellipse with
        // everything from y - 3 down cut away, which gives it a flat underside.
        t.p.paint(t.p.rect(x - 0.8, y - 3, 2, 3), stem, 1);
        Mask c = t.p.ell(x + 0.2, y - 3.5, r, r * 0.65) - t.p.rect(x - 5, y - 3, 10, 5);
        t.p.paint(c, cap, 1, true);
        // The spots borrow the pale ramp of the stem.
        t.p.px(int(x - 1), int(y - 5), stem, 3);
        t.p.px(int(x + 1), int(y - 4), stem, 3);
    };
    shroom(FX - 18, FY + 0.5, 2.8);
    shroom(FX - 13, FY + 1, 2.2);
    return t.done();
}

Item mozhzhevelnik() {
    Plant t{.name = "mozhzhevelnik"};
    int lf = t.p.add(fc::JUNIPER), br = t.p.add(fc::BERRY_BLUE), bk = t.p.add(fc::SPRUCEBARK);
    limb(t.p, bk, {{FX, FY}, {FX, FY - 6}}, 1.3, 1);
    // The main blobs narrow from 9 to 3.5 as they climb, which makes the cone; two side blobs fill
    // out the foot.
    std::vector<Blob> bl = {{FX, FY - 8, 9, 6},      {FX - 1, FY - 14, 8, 5}, {FX + 1, FY - 19, 6, 4.5},
                            {FX, FY - 23, 3.5, 3}, {FX - 6, FY - 10, 5, 5}, {FX + 7, FY - 11, 5, 5}};
    Mask m = foliage(t.p, lf, bl, {.leaf = 2.4, .spacing = 1.35, .k_small = 0.6}, 37);
    berries(t.p, m, br, 4, 38, 1);
    return t.done();
}

// A curtain of strands hanging from y0(x) down to their own lengths.
Mask curtain(Pic& p, int id, double cx, double half_w, double y_top, double arch, double len, double len_var, int n,
             int seed, double spread = 0.12) {
    // Gathers the strands into the mask that is returned. Callers need it because the strands lie
    // outside the mask of their crown foliage.
    Mask all = p.none();
    for (int i = 0; i < n; ++i) {
        // Strand positions run across the middle of n equal slots, so they never reach -1 or 1:
        // with 12 strands the outermost sit at about 0.92.
        double f = (i + 0.5) / n * 2 - 1;
        double x = cx + f * half_w;
        // Outer strands start lower, by up to arch, so the top edge follows the round of the
        // crown.
        double y0 = y_top + arch * f * f;
        // Outer strands are also up to 35 percent shorter. The hash then lengthens or shortens
        // each one, so the lower edge is ragged.
        double l = len * (1 - 0.35 * f * f) + len_var * (hash01(seed, i) - 0.5);
        Pts pts = {{x, y0}, {x + f * l * spread * 0.5, y0 + l * 0.5}, {x + f * l * spread, y0 + l}};
        // A strand's middle and end drift away from the centre in proportion to its length, so the
        // curtain flares instead of hanging dead straight.
        Mask m = p.stroke(pts, 1.25, 0.6);
        // Tone by side and by strand: the left is lit, alternate strands sit deeper.
        for (int y = 0; y < p.h(); ++y)
            for (int xx = 0; xx < p.w(); ++xx) {
                if (!m(xx, y)) continue;
                // Brightness falls toward the right and toward the strand's end. At the top of the
                // centre an even strand scores 0.15 and gets tone 2, an odd one -0.35 and tone 1.
                // At the far left an even strand scores 1.05 and gets tone 3.
                double g = -0.9 * (xx + 0.5 - cx) / half_w - 0.6 * (y - y0) / std::max(1.0, l) + (i % 2 ? -0.35 : 0.15);
                int tone = g > 0.55 ? 3 : g > -0.05 ? 2 : g > -0.6 ? 1 : 0;
                // The hanging end is one tone darker, limited to the lowest two pixels or so; tone
                // 0 stays 0.
                if (!m(xx, y + 1) && y > y0 + l - 2) tone = std::max(0, tone - 1);
                p.px(xx, y, id, tone);
            }
        all |= m;
    }
    // Runs once over the joined mask, after the last strand, since strands overwrite one another
    // where they overlap.
    p.despeckle(all);
    return all;
}

// ---- birches ----
Item birch(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::BIRCH), lf = t.p.add(fc::LEAF1), tw = t.p.add(fc::BARK_DARK);
    // Foot radius grows slowly with height: about 1.6 for H = 44 and 2.8 for H = 94.
    double r0 = H / 42.0 + 0.6;
    Pts line = {{FX, FY}, {FX + 1, FY - H * 0.35}, {FX - 1, FY - H * 0.7}, {FX + 1, FY - H * 0.95}};
    Mask trunk = limb(t.p, bk, line, r0, 0.7);
    // Thin dark branches arching out and down into the hanging leaves.
    const double br[][3] = {{0.5, -0.34, 0.58}, {0.56, 0.36, 0.66}, {0.68, -0.3, 0.76}, {0.74, 0.28, 0.84},
                            {0.84, -0.2, 0.9}, {0.45, 0.22, 0.5}};
    for (auto& b : br) {
        // A row holds the height where the branch leaves the trunk, its sideways reach in widths
        // and the height of its arch. The tip ends 0.1 H below the arch point, which makes it
        // droop.
        double y = FY - H * b[0], ex = FX + b[1] * W;
        limb(t.p, tw, {{FX, y}, {FX + b[1] * W * 0.55, FY - H * b[2]}, {ex, FY - H * (b[2] - 0.1)}}, 0.6, 0.5);
    }
    // Follows the branches, so the bark marks lie over their roots, and precedes the foliage, so
    // the leaves cover the marks. The dark foot is 6 rows at H = 94 and 3 at H = 44.
    birch_marks(t.p, trunk, bk, seed, std::max(2, int(H / 14)));
    // The crown hangs in loose separate tresses with sky between them.
    std::vector<Blob> bl;
    // Rows are x in widths, height in tree heights, and two radii in the same units. The gaps
    // between the blobs are what lets the sky show, so larger radii would close the crown.
    const double at[][4] = {{0.0, 0.9, 0.13, 0.08},   {-0.18, 0.8, 0.14, 0.09}, {0.2, 0.78, 0.14, 0.1},
                            {-0.34, 0.64, 0.13, 0.12}, {0.34, 0.62, 0.13, 0.12}, {-0.06, 0.68, 0.12, 0.09},
                            {0.12, 0.56, 0.1, 0.08},  {-0.22, 0.5, 0.1, 0.1},   {0.28, 0.44, 0.08, 0.09},
                            {-0.38, 0.46, 0.07, 0.09}};
    for (auto& a : at) bl.push_back({FX + a[0] * W, FY - a[1] * H, a[2] * W, a[3] * H});
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 2.3, .spacing = 1.5, .k_global = 0.45}, seed);
    shade_under(t.p, leaves, bk, 1);
    return t.done();
}

Item bereza_plach() {
    const double H = 84, W = 50;
    Plant t{.name = "bereza_plach"};
    int bk = t.p.add(fc::BIRCH), lf = t.p.add(fc::LEAF1), tw = t.p.add(fc::BARK_DARK);
    Mask trunk = limb(t.p, bk, {{FX, FY}, {FX - 1, FY - H * 0.45}, {FX + 1, FY - H * 0.9}}, 2.6, 0.8);
    // Unlike the other birch, the marks come before the branches, so the branches cross over them
    // here.
    birch_marks(t.p, trunk, bk, 4, 5);
    // Branches rise, arch over and fall: long thin curtains from each arch.
    std::vector<Blob> top = {{FX, FY - H * 0.88, W * 0.2, H * 0.08}, {FX - W * 0.16, FY - H * 0.8, W * 0.18, H * 0.07},
                             {FX + W * 0.17, FY - H * 0.79, W * 0.18, H * 0.07}};
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 2; ++k) {
            double y0 = FY - H * (0.55 + 0.15 * k);
            // Two branches on each side, leaving at 0.55 H and 0.7 H. The upper pair reaches
            // further out, 0.42 W against 0.36 W.
            limb(t.p, tw, {{FX, y0}, {FX + s * W * 0.2, y0 - H * 0.14}, {FX + s * W * (0.36 + 0.06 * k), y0 - H * 0.08}}, 0.7, 0.5);
        }
    Mask leaves = foliage(t.p, lf, top, {.leaf = 2.3, .spacing = 1.45}, 41);
    // Loose tresses, fewer and airier than a willow's, the white trunk between.
    leaves |= curtain(t.p, lf, FX, W * 0.45, FY - H * 0.8, H * 0.16, H * 0.46, H * 0.16, 12, 44, 0.2);
    shade_under(t.p, leaves, bk, 1);
    return t.done();
}

// ---- willows ----
Item willow(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::GREYBARK), lf = t.p.add(fc::WILLOW);
    Mask trunk = limb(t.p, bk, {{FX, FY}, {FX - 1, FY - H * 0.28}, {FX - 4, FY - H * 0.62}}, W / 13, 1.4);
    // The second limb starts at 0.3 H, just above the trunk's bend, and leans right while the main
    // trunk leans left.
    trunk |= limb(t.p, bk, {{FX - 1, FY - H * 0.3}, {FX + 5, FY - H * 0.6}}, W / 20, 1.2);
    trunk |= limb(t.p, bk, {{FX - 2, FY}, {FX - 6, FY + 0.5}}, 1.6, 0.8);
    trunk |= limb(t.p, bk, {{FX + 2, FY}, {FX + 6, FY + 0.5}}, 1.6, 0.8);
    auto bl = crown(FX, FY - H * 0.8, W * 0.38, H * 0.17, 6, seed, 0.5);
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 2.8, .k_global = 0.4}, seed);
    // Painted after the crown so that the strands fall over its front. Their tops start at the
    // height of the crown's centre and are lost in the leaves.
    Mask st = curtain(t.p, lf, FX, W * 0.46, FY - H * 0.8, H * 0.12, H * 0.55, H * 0.18, 15, seed);
    // Takes both masks together, because the trunk lies mostly behind the strands and not behind
    // the crown blobs.
    shade_under(t.p, leaves | st, bk, 2);
    return t.done();
}

Item rakita() {
    const double H = 42;
    Plant t{.name = "rakita"};
    int bk = t.p.add(fc::GREYBARK), lf = t.p.add(fc::WILLOW);
    // A bush willow: rods from one root, narrow silvery leaves upward.
    for (int i = -2; i <= 2; ++i)
        limb(t.p, bk, {{FX + i * 0.8, FY}, {FX + i * 4.5, FY - H * 0.55}}, 1.1, 0.7);
    // Heights are fractions of H but the radii are plain pixels, so changing H alone would pull
    // the blobs apart without making them larger.
    std::vector<Blob> bl = {{FX, FY - H * 0.72, 7, 12},         {FX - 10, FY - H * 0.6, 6, 11},
                            {FX + 10, FY - H * 0.62, 6, 11},     {FX - 17, FY - H * 0.42, 4, 8},
                            {FX + 17, FY - H * 0.44, 4, 8},      {FX - 4, FY - H * 0.88, 5, 5},
                            {FX + 5, FY - H * 0.84, 5, 6}};
    Mask m = foliage(t.p, lf, bl, {.leaf = 2.2, .spacing = 1.45, .k_small = 0.55}, 45);
    shade_under(t.p, m, bk, 2);
    return t.done();
}

// ---- oaks ----
Item oak(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::BARK_DARK), lf = t.p.add(fc::OAKLEAF);
    double tr = W / 11.0;
    // Turns fractions of width and height into canvas points, with y measured upward from the
    // foot. This lets the same crooked limbs serve the oak and its sapling.
    auto P = [&](double x, double y) { return std::pair<double, double>{FX + x * W, FY - y * H}; };
    // A short, thick trunk on spread roots, splitting into crooked limbs
    // that show between the heavy masses of the crown.
    Mask trunk = limb(t.p, bk, {P(0, 0), P(-0.015, 0.16), P(0.01, 0.34)}, tr, tr * 0.8);
    trunk |= limb(t.p, bk, {{FX - 1, FY - 3}, {FX - tr - 5, FY}}, tr * 0.45, 1.0);
    trunk |= limb(t.p, bk, {{FX + 1, FY - 3}, {FX + tr + 6, FY + 0.5}}, tr * 0.45, 1.0);
    // The main limbs start at 0.32 H, just under the trunk's top at 0.34 H, so the fork has no
    // gap. The two thinner ones further down branch off near bends of these side limbs and must
    // move with them.
    limb(t.p, bk, {P(0, 0.32), P(-0.12, 0.42), P(-0.22, 0.46), P(-0.38, 0.52)}, tr * 0.62, 1.1);
    limb(t.p, bk, {P(0, 0.32), P(0.14, 0.39), P(0.26, 0.47), P(0.42, 0.48)}, tr * 0.58, 1.1);
    limb(t.p, bk, {P(0.01, 0.32), P(0.04, 0.5), P(-0.02, 0.62), P(0.02, 0.78)}, tr * 0.55, 1.0);
    limb(t.p, bk, {P(-0.2, 0.46), P(-0.2, 0.62), P(-0.26, 0.7)}, tr * 0.35, 0.8);
    limb(t.p, bk, {P(0.24, 0.46), P(0.22, 0.6), P(0.28, 0.68)}, tr * 0.35, 0.8);
    // Knots: a dark hollow with a lit lower lip, and a bulge.
    int kx = FX - 1, ky = int(FY - H * 0.15);
    t.p.fill(t.p.ell(kx + 0.5, ky + 0.5, 1.5, 2.0), bk, 0);
    t.p.px(kx - 1, ky + 2, bk, 3); t.p.px(kx, ky + 2, bk, 3); t.p.px(kx + 1, ky + 2, bk, 2);
    t.p.fill(t.p.ell(FX + tr * 0.45, FY - H * 0.26, 1.2, 1.6), bk, 1);
    t.p.px(int(FX + tr * 0.45) - 1, int(FY - H * 0.26) - 1, bk, 3);
    // The crown: separate heavy masses, broad rather than tall.
    const double ms[][4] = {{0.02, 0.85, 0.19, 0.12},  {-0.21, 0.77, 0.17, 0.11}, {0.23, 0.75, 0.17, 0.11},
                            {-0.35, 0.6, 0.15, 0.11},  {0.37, 0.58, 0.14, 0.1},   {0.03, 0.64, 0.13, 0.09},
                            {-0.45, 0.47, 0.07, 0.06}, {0.46, 0.45, 0.07, 0.06}};
    std::vector<Blob> bl;
    for (auto& m : ms) bl.push_back({FX + m[0] * W, FY - m[1] * H, m[2] * W, m[3] * H});
    // Leaf clusters grow with the tree but not below 3: W = 58 gives about 3.6, while W = 38 would
    // give 2.4 and is raised to 3.
    Mask leaves = foliage(t.p, lf, bl, {.leaf = std::max(3.0, W / 16), .spacing = 1.3, .k_global = 0.55}, seed);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

// ---- conifers ----
Item spruce(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::SPRUCEBARK), lf = t.p.add(fc::LEAF2);
    // The trunk stops at 0.3 H because the tiers hide what is above. They end 4 pixels over the
    // foot, so a short piece of trunk shows.
    limb(t.p, bk, {{FX, FY}, {FX, FY - H * 0.3}}, std::max(1.2, W / 16), 1.0);
    // About one tier for every 8 pixels of height and at least five: 7 for H = 58, 14 for H = 118.
    int tiers = std::max(5, int(H / 8));
    conifer(t.p, lf, {.cx = FX + 0.5, .top = FY - H, .bottom = FY - 4, .w_top = 1.5, .w_bottom = W / 2,
                      .tiers = tiers, .droop = 2.0, .seed = seed});
    return t.done();
}

Item pihtochka() {
    const double H = 46, W = 24;
    Plant t{.name = "pihtochka"};
    int bk = t.p.add(fc::GREYBARK), lf = t.p.add(fc::JUNIPER);
    limb(t.p, bk, {{FX, FY}, {FX, FY - 10}}, 1.3, 1.0);
    // A fir: slim, regular, its tiers lifting at the tips, a spire on top.
    conifer(t.p, lf, {.cx = FX + 0.5, .top = FY - H, .bottom = FY - 4, .w_top = 1.2, .w_bottom = W / 2, .tiers = 7,
                      .droop = -1.0, .seed = 47});
    return t.done();
}

Item larch(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::BARK), lf = t.p.add(fc::LARCH);
    limb(t.p, bk, {{FX, FY}, {FX + 1, FY - H * 0.5}, {FX, FY - H * 0.97}}, H / 40.0 + 0.6, 0.6);
    // A soft cone of drooping boughs, staggered left and right, the trunk
    // showing here and there between them.
    int tiers = std::max(6, int(H / 9));
    std::vector<Blob> bl;
    for (int i = 0; i < tiers; ++i) {
        // Runs from 1 / tiers to exactly 1, so the lowest tier has the full half width W / 2 and
        // lies 0.14 H above the foot.
        double f = (i + 1.0) / tiers;
        double y = FY - H + H * 0.86 * f;
        // Starts from 3 pixels and widens a little faster near the top than a straight cone would.
        double hw = 3 + (W * 0.5 - 3) * std::pow(f, 0.85);
        // Alternate tiers move sideways by 18 percent of their half width, which breaks the
        // symmetry and opens gaps to the trunk.
        double side = (i % 2 ? 1 : -1) * hw * 0.18;
        limb(t.p, bk, {{FX, y - 3}, {FX - hw * 0.6, y}}, 0.6, 0.5);
        limb(t.p, bk, {{FX, y - 3}, {FX + hw * 0.6, y}}, 0.6, 0.5);
        // Two blobs per tier. Each is 0.55 hw in radius but just 0.42 hw from the middle, so they
        // overlap there instead of leaving a slit.
        bl.push_back({FX + side - hw * 0.42, y + 0.5, hw * 0.55, 3.0 + f * 2.2});
        bl.push_back({FX + side + hw * 0.42, y + 1.0, hw * 0.55, 3.0 + f * 2.2});
    }
    // Caps the spire, which the tiers leave bare above the first of them.
    bl.push_back({FX, FY - H * 0.95, 2.5, 4.5});
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 2.3, .spacing = 1.45, .k_big = 0.75, .k_small = 0.5, .k_global = 0.6}, seed);
    shade_under(t.p, leaves, bk, 1);
    return t.done();
}

Item pine(const std::string& name, double H, double W, int seed, double bend = 0.0) {
    Plant t{.name = name};
    int bk = t.p.add(fc::PINEBARK), lf = t.p.add(fc::NEEDLE);
    double b = bend;
    Pts line = {{FX, FY}, {FX + 1 + b * 0.4, FY - H * 0.4}, {FX - 1 + b, FY - H * 0.7}, {FX + 1 + b * 1.3, FY - H * 0.9}};
    Mask trunk = limb(t.p, bk, line, H / 36.0 + 0.7, 1.0);
    // The upper trunk of a pine glows orange: its thin bark.
    auto tb = trunk.bounds();
    // Lifts just the pixels that still have the base colour, and skips the left edge, so outline
    // and shading survive. The loop after it dots dark plates on inner pixels of the lowest 40
    // percent. Both must run before boughs and needles, because they read or overwrite trunk
    // pixels.
    for (int y = tb[1]; y < tb[1] + int(tb[3] * 0.55); ++y)
        for (int x = tb[0]; x < tb[0] + tb[2]; ++x)
            if (trunk(x, y) && trunk(x - 1, y) && t.p.c.get(x, y) == fc::PINEBARK.base) t.p.px(x, y, bk, 3);
    // Bark plates on the lower trunk.
    for (int y = tb[1] + int(tb[3] * 0.6); y < tb[1] + tb[3] - 1; y += 4)
        for (int x = tb[0]; x < tb[0] + tb[2]; ++x)
            if (trunk(x, y) && trunk(x + 1, y) && trunk(x - 1, y) && (x + y / 4) % 3 == 0) t.p.px(x, y, bk, 0);
    // Middle line of the crown, moved with the bend so that the pads follow a leaning trunk.
    double cxb = FX + b;
    // Boughs from the upper trunk, each carrying a flat pad of needles:
    // a pine's crown is a loose cloud of pads, broadest in the middle.
    const double pads[][4] = {{0.0, 0.95, 0.18, 0.045},  {-0.2, 0.88, 0.24, 0.05}, {0.22, 0.84, 0.25, 0.05},
                              {-0.3, 0.76, 0.22, 0.048}, {0.06, 0.76, 0.2, 0.045}, {0.3, 0.7, 0.2, 0.045},
                              {-0.16, 0.66, 0.2, 0.042}, {0.14, 0.6, 0.16, 0.04}};
    std::vector<Blob> bl;
    for (auto& q : pads) {
        double y = FY - H * q[1];
        // The correction by q[1] - 0.9 is zero at 0.9 H and pulls lower pads back toward the foot,
        // as the trunk itself does when bend is not 0.
        double bx = cxb + b * (q[1] - 0.9) + q[0] * W;
        limb(t.p, bk, {{cxb + b * (q[1] - 0.9), y + H * 0.04}, {bx, y + 1}}, 1.0, 0.7);
        // The fixed 1.5 pixels keep the flat pads from getting too thin: at H = 96 a factor of
        // 0.05 gives a vertical radius of 6.3.
        bl.push_back({bx, y, q[2] * W, q[3] * H + 1.5});
    }
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 3.0, .spacing = 1.4, .k_small = 0.6}, seed);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

Item sosna_krivaya() {
    const double H = 74, W = 48;
    Plant t{.name = "sosna_krivaya"};
    int bk = t.p.add(fc::PINEBARK), lf = t.p.add(fc::NEEDLE);
    // A crooked pine: the trunk leans, kinks back and throws its crown aside.
    Pts line = {{FX, FY}, {FX - 5, FY - H * 0.25}, {FX - 2, FY - H * 0.45}, {FX + 8, FY - H * 0.62}, {FX + 14, FY - H * 0.78}};
    limb(t.p, bk, line, 2.8, 1.1);
    limb(t.p, bk, {{FX - 2, FY - H * 0.45}, {FX - 11, FY - H * 0.62}, {FX - 15, FY - H * 0.64}}, 1.3, 0.7);
    limb(t.p, bk, {{FX + 8, FY - H * 0.62}, {FX + 17, FY - H * 0.66}}, 1.1, 0.7);
    std::vector<Blob> bl = {{FX + 14, FY - H * 0.86, W * 0.26, H * 0.08}, {FX + 19, FY - H * 0.72, W * 0.2, H * 0.07},
                            {FX - 14, FY - H * 0.7, W * 0.2, H * 0.07},  {FX + 2, FY - H * 0.8, W * 0.18, H * 0.07},
                            {FX + 6, FY - H * 0.95, W * 0.14, H * 0.05}};
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 3.0, .spacing = 1.4, .k_small = 0.6}, 49);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

// ---- aspens, poplar ----
Item aspen(const std::string& name, double H, double W, const Ramp& leaf, int seed) {
    Broad s{.name = name, .H = H, .W = W, .leaf = leaf, .bark = fc::ASPENBARK, .seed = seed};
    // The trunk runs to 0.75 H, past the crown's centre at 0.68 H, so it shows between the leaves
    // for most of its length.
    s.cy = 0.68; s.rx = 0.44; s.ry = 0.28; s.lumps = 6; s.lump = 0.5; s.leaf_r = 2.8; s.trunk_top = 0.75;
    s.limbs = 2; s.roots = false;
    Built b = broad(s);
    // The aspen's smooth grey-green bark with dark diamond scars.
    auto tb = b.trunk.bounds();
    // Steps by seven, an odd number, so the parity of y changes each time and the scars alternate
    // between two columns.
    for (int y = tb[1] + 4; y < tb[1] + tb[3] - 2; y += 7) {
        int x = FX - (y % 2);
        // The trunk mask also covers wood behind the leaves, so the material under the pixel is
        // checked too. Without that, scars would be drawn on the foliage.
        if (b.trunk(x, y) && b.t.p.mat[y * PW + x] == b.bark) {
            b.t.p.px(x, y, b.bark, 0);
            b.t.p.px(x + 1, y, b.bark, 0);
            b.t.p.px(x, y + 1, b.bark, 1);
        }
    }
    coins(b.t.p, b.leaves, b.leaf, seed);
    return b.t.done();
}

Item topol() {
    const double H = 86, W = 34;
    Broad s{.name = "topol", .H = H, .W = W, .leaf = fc::LEAF0, .bark = fc::GREYBARK, .seed = 51};
    // The crown reaches from 0.14 H to 0.98 H, nearly the whole tree, which gives the column
    // shape. The two extra blobs fill its top and foot.
    s.cy = 0.56; s.rx = 0.42; s.ry = 0.42; s.lumps = 8; s.lump = 0.42; s.leaf_r = 2.8; s.trunk_top = 0.85;
    s.limbs = 3; s.trunk_r = 2.6;
    s.more = {{0, 0.92, 0.2, 0.07}, {0, 0.2, 0.2, 0.06}};
    s.look.k_global = 0.6;
    return broad(s).t.done();
}

// ---- rowans ----
Item ryabina(const std::string& name, double H, double W, int seed) {
    Broad s{.name = name, .H = H, .W = W, .leaf = fc::LEAF0, .bark = fc::GREYBARK, .seed = seed};
    s.cy = 0.66; s.rx = 0.46; s.ry = 0.28; s.lumps = 7; s.lump = 0.48; s.leaf_r = 2.5; s.spacing = 1.55;
    s.trunk_top = 0.5; s.limbs = 3; s.roots = false;
    Built b = broad(s);
    int br = b.t.p.add(fc::BERRY_RED);
    // One berry cluster for every 6 pixels of width: 6 for the sapling at W = 36, 7 for the tree
    // at W = 42. The next seed keeps them independent of the crown's layout.
    berries(b.t.p, b.leaves, br, int(W / 6), seed + 1, 2);
    return b.t.done();
}

// ---- the other broad-leaved trees ----
Item alder(const std::string& name, double H, double W, const Ramp& leaf, const Ramp& bark, int seed, bool twin) {
    Broad s{.name = name, .H = H, .W = W, .leaf = leaf, .bark = bark, .seed = seed};
    s.cy = 0.62; s.rx = 0.42; s.ry = 0.34; s.lumps = 7; s.lump = 0.5; s.leaf_r = 3.0; s.trunk_top = 0.7;
    s.limbs = 2; s.trunk_r = 2.2;
    s.more = {{0, 0.93, 0.16, 0.07}};
    Built b = broad(s);
    // Drawn after broad(), so this second stem lies over any leaves it meets, and it is not part
    // of the trunk mask.
    if (twin) limb(b.t.p, b.bark, {{FX + 2, FY}, {FX + 6, FY - H * 0.3}, {FX + 8, FY - H * 0.45}}, 1.6, 1.0);
    // Little dark cones hanging in pairs from the crown's lower edge.
    int cone = b.t.p.add(fc::BARK_DARK);
    for (int i = 0; i < 6; ++i) {
        // Six columns spread evenly from 0.35 W left of the foot to 0.35 W right of it.
        int x = int(FX - W * 0.35 + i * W * 0.14), y = 0;
        // Climbs from the foot to the first leaf pixel, which is the crown's lower edge in that
        // column.
        for (int yy = FY; yy > FY - H; --yy)
            if (b.leaves(x, yy)) { y = yy; break; }
        // Zero means the column has no leaves, so no cones are hung in the air there.
        if (!y) continue;
        // Moves the pair up into the crown by 2 or 5 pixels in turn, so the cones do not form one
        // line along the edge.
        y -= 2 + (i % 2) * 3;
        b.t.p.px(x, y, cone, 3); b.t.p.px(x, y + 1, cone, 1); b.t.p.px(x + 1, y + 1, cone, 1);
        b.t.p.px(x + 2, y, cone, 3); b.t.p.px(x + 2, y + 1, cone, 1);
    }
    return b.t.done();
}

Item cheryomuha() {
    Broad s{.name = "cheryomuha", .H = 66, .W = 44, .leaf = fc::LEAF0, .bark = fc::BARK_DARK, .seed = 53};
    s.cy = 0.64; s.rx = 0.47; s.ry = 0.3; s.lumps = 8; s.lump = 0.5; s.leaf_r = 2.9; s.trunk_top = 0.5;
    s.limbs = 3;
    Built b = broad(s);
    limb(b.t.p, b.bark, {{FX + 2, FY}, {FX + 8, FY - 16}, {FX + 12, FY - 26}}, 1.6, 0.9);
    // In bloom: clouds of white racemes over the green, on the lit side
    // most of all.
    int fl = b.t.p.add(fc::BLOSSOM);
    // The blossom clouds are laid out on the crown as it was painted, not on H and W, so they
    // follow changes to the crown's shape.
    auto bb = b.leaves.bounds();
    std::vector<Blob> white;
    const double at[][3] = {{-0.28, 0.22, 0.2}, {0.05, 0.12, 0.22}, {0.3, 0.3, 0.17}, {-0.34, 0.55, 0.16}, {0.02, 0.45, 0.16},
                            {0.3, 0.62, 0.13}};
    for (auto& a : at)
        white.push_back({bb[0] + bb[2] * (0.5 + a[0]), bb[1] + bb[3] * a[1] + 2, bb[2] * a[2], bb[2] * a[2] * 0.7});
    foliage(b.t.p, fl, white, {.leaf = 2.0, .spacing = 1.55, .k_small = 0.5, .bias = 0.1}, 55);
    return b.t.done();
}

Item apple(const std::string& name, double H, double W, int seed, int n) {
    Broad s{.name = name, .H = H, .W = W, .leaf = fc::LEAF0, .bark = fc::BARK, .seed = seed};
    s.cy = 0.62; s.rx = 0.5; s.ry = 0.32; s.lumps = 7; s.lump = 0.55; s.leaf_r = 3.0; s.trunk_top = 0.4;
    // The bend bows the trunk to the right, and the radius is set here because the default would
    // be thinner: W = 44 gives 2.75 instead of 2.4.
    s.limbs = 3; s.bend = 3; s.trunk_r = std::max(1.8, W / 16);
    Built b = broad(s);
    int ap = b.t.p.add(fc::APPLE);
    // Apples: round, two by two pixels, with a lit cheek.
    Mask in = b.leaves.shrunk(1);
    auto bb = in.bounds();
    int placed = 0;
    std::vector<std::pair<int, int>> at;
    // A fixed 400 tries, whatever n is, so a small crown can end with fewer apples.
    for (int t = 0; t < 400 && placed < n; ++t) {
        int x = bb[0] + int(hash01(seed, t, 5) * bb[2]), y = bb[1] + int(hash01(seed, t, 6) * bb[3]);
        if (!in(x, y) || !in(x + 1, y + 2)) continue;
        bool near = false;
        for (auto& a : at)
            if (std::abs(a.first - x) < 6 && std::abs(a.second - y) < 5) near = true;
        if (near) continue;
        at.push_back({x, y});
        ++placed;
        // Paints eight pixels of a 3 by 3 square; the upper left corner stays leaf. Tones go from
        // 4 at the top to 1 at the bottom.
        b.t.p.px(x, y, ap, 4); b.t.p.px(x + 1, y, ap, 3);
        b.t.p.px(x - 1, y + 1, ap, 3); b.t.p.px(x, y + 1, ap, 3); b.t.p.px(x + 1, y + 1, ap, 2);
        b.t.p.px(x, y + 2, ap, 1); b.t.p.px(x + 1, y + 2, ap, 1); b.t.p.px(x - 1, y + 2, ap, 2);
    }
    return b.t.done();
}

Item lipa(const std::string& name, double H, double W, int seed, const Ramp& leaf) {
    Broad s{.name = name, .H = H, .W = W, .leaf = leaf, .bark = fc::BARK_DARK, .seed = seed};
    s.cy = 0.63; s.rx = 0.48; s.ry = 0.34; s.lumps = 9; s.lump = 0.46; s.leaf_r = 3.6; s.spacing = 1.35;
    s.trunk_top = 0.55; s.limbs = 3;
    s.more = {{0, 0.95, 0.18, 0.06}};
    Built b = broad(s);
    // Linden blossom: pale gold clusters on the lit half.
    Ramp bloom = ramp(0x5a4a1e, 0x8a7a2e, 0xb8a43e, 0xdcc85a, 0xf2e08a, 0xfff4c0);
    int fl = b.t.p.add(bloom);
    // Cuts the crown from 0.1 W right of the trunk outward, which leaves the left side and a
    // little over the middle. One cluster per 10 pixels of width: 3 for W = 36, 5 for W = 52.
    blossom(b.t.p, b.leaves - b.t.p.rect(FX + W * 0.1, 0, PW, PH), fl, int(W / 10), seed + 1);
    return b.t.done();
}

Item klen(const std::string& name, double H, double W, int seed, const Ramp& leaf) {
    Broad s{.name = name, .H = H, .W = W, .leaf = leaf, .bark = fc::GREYBARK, .seed = seed};
    s.cy = 0.64; s.rx = 0.5; s.ry = 0.3; s.lumps = 8; s.lump = 0.55; s.leaf_r = 4.2; s.spacing = 1.3;
    s.trunk_top = 0.5; s.limbs = 3;
    // Its leaves are hands: clusters with pointed lobes give the crown a
    // star-toothed edge no other tree has.
    s.look.lobes = 5;
    // The lobes set just above travel to the foliage inside look; broad() replaces only its leaf
    // and spacing.
    Built b = broad(s);
    return b.t.done();
}

Item vyaz(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name};
    int bk = t.p.add(fc::BARK_DARK), lf = t.p.add(fc::ELM);
    // An elm: the trunk forks low into limbs that rise and spread like a vase.
    double fy = FY - H * 0.28, tr = W / 13.0;
    limb(t.p, bk, {{FX, FY}, {FX, fy}}, tr, tr * 0.85);
    limb(t.p, bk, {{FX - 1, FY - 2}, {FX - tr - 4, FY}}, tr * 0.45, 1.0);
    limb(t.p, bk, {{FX + 1, FY - 2}, {FX + tr + 4, FY}}, tr * 0.45, 1.0);
    const double lb[][2] = {{-0.34, 0.66}, {-0.12, 0.74}, {0.14, 0.72}, {0.36, 0.64}};
    // Each row is a limb's end, in widths and heights. The middle point is at 0.55 of the reach
    // but 0.2 H lower, so the limb first swings out and then steepens. Starting at fy + 2 buries
    // the joint in the trunk.
    for (auto& l : lb)
        limb(t.p, bk, {{FX, fy + 2}, {FX + l[0] * W * 0.55, FY - H * (l[1] - 0.2)}, {FX + l[0] * W, FY - H * l[1]}}, tr * 0.5, 1.0);
    std::vector<Blob> bl = {{FX, FY - H * 0.82, W * 0.3, H * 0.12},     {FX - W * 0.32, FY - H * 0.74, W * 0.2, H * 0.12},
                            {FX + W * 0.33, FY - H * 0.72, W * 0.2, H * 0.12}, {FX - W * 0.14, FY - H * 0.9, W * 0.2, H * 0.07},
                            {FX + W * 0.16, FY - H * 0.88, W * 0.2, H * 0.08}, {FX - W * 0.4, FY - H * 0.6, W * 0.12, H * 0.09},
                            {FX + W * 0.41, FY - H * 0.59, W * 0.12, H * 0.08}, {FX, FY - H * 0.7, W * 0.16, H * 0.07}};
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 3.2, .spacing = 1.4, .k_global = 0.55}, seed);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

// The full oak at sapling size; its trunk radius follows the width and comes to about 3.5.
Item dubok() { return oak("dubok", 44, 38, 57); }

// ---- resource trees ----
Item tree_stone() {
    Plant t{.name = "tree_stone"};
    int st = t.p.add(fc::STONE), ms = t.p.add(fc::MOSS);
    const double H = 72, W = 52;
    // A tree turned to stone: a thick grey trunk, a crown of rounded rocks.
    limb(t.p, st, {{FX, FY}, {FX - 2, FY - 14}, {FX + 1, FY - 30}}, 4.2, 3.0);
    limb(t.p, st, {{FX, FY - 26}, {FX - 12, FY - 40}}, 2.4, 1.4);
    limb(t.p, st, {{FX, FY - 28}, {FX + 13, FY - 42}}, 2.4, 1.4);
    limb(t.p, st, {{FX - 1, FY - 2}, {FX - 9, FY}}, 2.2, 1.0);
    limb(t.p, st, {{FX + 1, FY - 2}, {FX + 9, FY}}, 2.2, 1.0);
    // Cracks in the stone bark.
    for (int y = FY - 26; y < FY - 3; y += 5) {
        // Each crack is two pixels on a diagonal. Taking y % 3 as the shift scatters them over
        // three columns without a hash.
        t.p.px(FX - 1 + (y % 3), y, st, 0);
        t.p.px(FX + (y % 3), y + 1, st, 0);
    }
    std::vector<Blob> bl = crown(FX, FY - H * 0.68, W * 0.46, H * 0.27, 7, 61, 0.6);
    // Trunk and crown share one ramp id. Large clusters with wide radii read as boulders, where
    // the leafy trees use sizes near 3.
    foliage(t.p, st, bl, {.leaf = 5.0, .spacing = 1.25, .k_small = 0.7, .bias = -0.3, .top = 3}, 61);
    // Moss in the hollows of the rocks.
    foliage(t.p, ms, {{FX - 14, FY - H * 0.55, 6, 2.5}, {FX + 10, FY - H * 0.52, 5, 2.2}, {FX + 2, FY - H * 0.86, 5, 2}},
            {.leaf = 1.9}, 62);
    // Loose stones at the foot.
    t.p.paint(t.p.ell(FX - 12, FY - 1, 3.5, 2.5), st, 1);
    t.p.paint(t.p.ell(FX + 13, FY - 0.5, 2.5, 2.0), st, 1);
    return t.done("special");
}

Item tree_iron() {
    Plant t{.name = "tree_iron"};
    int ir = t.p.add(fc::IRON), ru = t.p.add(fc::RUST);
    const double H = 74, W = 50;
    limb(t.p, ir, {{FX, FY}, {FX + 1, FY - 20}, {FX, FY - 38}}, 3.4, 2.2);
    limb(t.p, ir, {{FX - 1, FY - 2}, {FX - 7, FY}}, 1.8, 1.0);
    limb(t.p, ir, {{FX + 1, FY - 2}, {FX + 7, FY}}, 1.8, 1.0);
    limb(t.p, ir, {{FX, FY - 30}, {FX - 14, FY - 44}}, 1.8, 1.0);
    limb(t.p, ir, {{FX, FY - 32}, {FX + 14, FY - 46}}, 1.8, 1.0);
    // Rivet-like bands on the iron trunk.
    for (int y = FY - 30; y < FY - 4; y += 7)
        for (int x = FX - 3; x <= FX + 3; ++x)
            if (t.p.mat[y * PW + x] == ir) t.p.px(x, y, ir, x < FX ? 4 : 1);
    std::vector<Blob> bl = crown(FX, FY - H * 0.68, W * 0.45, H * 0.27, 7, 63, 0.5);
    Mask m = foliage(t.p, ir, bl, {.leaf = 3.2, .spacing = 1.4, .k_small = 0.6, .bias = -0.3, .top = 3}, 63);
    // Rust blooms on the lower, shaded leaves.
    berries(t.p, m - t.p.rect(0, 0, PW, FY - H * 0.6), ru, 5, 64, 2);
    return t.done("special");
}

// A four-pointed glint: a plus with a bright core.
void glint(Pic& p, int id, int x, int y, int arm) {
    // An arm of 1 makes a plus of five pixels, an arm of 2 one of nine.
    for (int k = 1; k <= arm; ++k) {
        p.px(x - k, y, id, 4); p.px(x + k, y, id, 4); p.px(x, y - k, id, 4); p.px(x, y + k, id, 4);
    }
    p.px(x, y, id, 4);
}

Item tree_gold() {
    Plant t{.name = "tree_gold"};
    int bk = t.p.add(fc::BARK), gd = t.p.add(fc::GOLD), sp = t.p.add(ramp(0xa06a18, 0xfff0a8, 0xfff0a8, 0xfff0a8, 0xffffff, 0xffffff));
    const double H = 74, W = 52;
    limb(t.p, bk, {{FX, FY}, {FX - 1, FY - 20}, {FX + 1, FY - 36}}, 3.0, 2.0);
    limb(t.p, bk, {{FX, FY - 30}, {FX - 13, FY - 44}}, 1.6, 1.0);
    limb(t.p, bk, {{FX, FY - 32}, {FX + 13, FY - 45}}, 1.6, 1.0);
    limb(t.p, bk, {{FX - 1, FY - 2}, {FX - 7, FY}}, 1.6, 1.0);
    limb(t.p, bk, {{FX + 1, FY - 2}, {FX + 7, FY}}, 1.6, 1.0);
    std::vector<Blob> bl = crown(FX, FY - H * 0.68, W * 0.46, H * 0.27, 8, 65, 0.5);
    Mask m = foliage(t.p, gd, bl, {.leaf = 3.0, .spacing = 1.4, .k_small = 0.55}, 65);
    shade_under(t.p, m, bk, 2);
    // The glints go last, because foliage or shade painted afterwards would dull them.
    glint(t.p, sp, FX - 12, int(FY - H * 0.8), 2);
    glint(t.p, sp, FX + 9, int(FY - H * 0.62), 1);
    glint(t.p, sp, FX + 2, int(FY - H * 0.9), 1);
    return t.done("special");
}

Item tree_gems() {
    Plant t{.name = "tree_gems"};
    int bk = t.p.add(fc::BARK_DARK), lf = t.p.add(fc::LEAF2);
    int gv = t.p.add(fc::GEM_VIOLET), gb = t.p.add(fc::GEM_BLUE), gr = t.p.add(fc::GEM_RED);
    const double H = 74, W = 52;
    limb(t.p, bk, {{FX, FY}, {FX + 1, FY - 20}, {FX, FY - 36}}, 3.0, 2.0);
    limb(t.p, bk, {{FX, FY - 30}, {FX - 13, FY - 44}}, 1.6, 1.0);
    limb(t.p, bk, {{FX, FY - 32}, {FX + 13, FY - 45}}, 1.6, 1.0);
    limb(t.p, bk, {{FX - 1, FY - 2}, {FX - 7, FY}}, 1.6, 1.0);
    limb(t.p, bk, {{FX + 1, FY - 2}, {FX + 7, FY}}, 1.6, 1.0);
    std::vector<Blob> bl = crown(FX, FY - H * 0.68, W * 0.46, H * 0.27, 8, 67, 0.5);
    Mask m = foliage(t.p, lf, bl, {.leaf = 3.2, .spacing = 1.4}, 67);
    shade_under(t.p, m, bk, 2);
    // Faceted gems hanging like fruit: a lit facet top left, a dark one
    // bottom right, a white glint.
    const int gems[][3] = {{-14, 50, 0}, {6, 56, 1}, {-4, 40, 2}, {14, 42, 0}, {-18, 34, 1}, {2, 64, 2}, {18, 30, 2}, {-8, 60, 1}};
    for (auto& g : gems) {
        // The third number picks the colour: 0 violet, 1 blue, anything else red.
        int id = g[2] == 0 ? gv : g[2] == 1 ? gb : gr;
        int x = FX + g[0], y = FY - g[1];
        // A diamond 5 pixels wide, reaching 2.5 up and 3.5 down, so it hangs with its long point
        // below.
        Mask d = t.p.poly({{x + 0.0, y - 2.5}, {x + 2.5, y}, {x + 0.0, y + 3.5}, {x - 2.5, y}});
        // The box reaches one row further down than up to take in that longer point. Inside, the
        // tone depends on the quarter: 4 and 3 above the middle, 2 and 1 from it down, brighter on
        // the left.
        for (int yy = y - 3; yy <= y + 4; ++yy)
            for (int xx = x - 3; xx <= x + 3; ++xx)
                if (d(xx, yy)) t.p.px(xx, yy, id, xx < x ? (yy < y ? 4 : 2) : (yy < y ? 3 : 1));
        t.p.px(x - 1, y - 1, id, 4);
    }
    return t.done("special");
}


}  // namespace

// Appends to out without clearing it, so earlier items stay. The size passed to a look decides the
// kind it serves, and each call has its own name. A new tree needs a call here and, if it can be
// felled, a row in the stump table.
void add_plants(std::vector<Item>& out) {
    // bushes
    out.push_back(bush());
    out.push_back(berry());
    out.push_back(fern("fern", 19));
    out.push_back(shipovnik());
    out.push_back(buzina());
    out.push_back(kalina());
    out.push_back(leshina());
    out.push_back(brushwood("brushwood", 31));
    out.push_back(log_moss("log_moss", 35));
    out.push_back(mozhzhevelnik());
    // young growth
    out.push_back(birch("birch_young", 44, 40, 3));
    out.push_back(ryabina("ryabinka", 42, 36, 71));
    out.push_back(rakita());
    out.push_back(klen("klenok", 42, 35, 73, fc::MAPLE));
    out.push_back(dubok());
    out.push_back(apple("yablonka", 40, 34, 75, 5));
    out.push_back(aspen("osinka", 44, 36, fc::ASPEN, 77));
    out.push_back(lipa("lipka", 43, 36, 79, fc::LEAF1));
    out.push_back(pihtochka());
    // trees (two shared with young growth, two with big trees)
    out.push_back(willow("willow", 56, 48, 15));
    out.push_back(spruce("spruce", 58, 34, 9));
    out.push_back(alder("alder", 70, 46, fc::ALDER, fc::GREYBARK, 81, true));
    out.push_back(ryabina("ryabina", 66, 42, 83));
    out.push_back(cheryomuha());
    out.push_back(apple("yablonya", 60, 44, 85, 9));
    out.push_back(alder("olha_chyornaya", 76, 46, darker(fc::ALDER), fc::BARK_DARK, 87, false));
    out.push_back(topol());
    out.push_back(birch("birch", 94, 52, 5));
    out.push_back(aspen("aspen", 80, 44, fc::ASPEN, 89));
    out.push_back(bereza_plach());
    out.push_back(lipa("lipa", 80, 44, 91, fc::LEAF1));
    out.push_back(klen("klen", 76, 42, 93, fc::MAPLE));
    out.push_back(aspen("osina_red", 80, 44, fc::ASPEN_RED, 95));
    out.push_back(pine("pine", 96, 50, 13));
    out.push_back(larch("listvennitsa", 84, 44, 97));
    out.push_back(sosna_krivaya());
    out.push_back(vyaz("vyaz", 80, 46, 99));
    // big trees
    out.push_back(oak("oak", 106, 58, 7));
    out.push_back(lipa("lipa_big", 112, 52, 101, fc::LEAF0));
    out.push_back(vyaz("vyaz_big", 116, 56, 103));
    out.push_back(klen("klen_big", 106, 50, 105, fc::MAPLE));
    out.push_back(pine("sosna_big", 124, 58, 107, 4));
    out.push_back(spruce("el_big", 118, 56, 11));
    out.push_back(larch("listv_big", 118, 54, 109));
    // resource trees
    out.push_back(tree_stone());
    out.push_back(tree_iron());
    out.push_back(tree_gold());
    out.push_back(tree_gems());

    // Each tree's own stump, in its bark: width by the kind it stands for.
    struct StumpRow { const char* look; int w; const Ramp* bark; int style; };
    // Rows cover the young growth, trees and big trees; bushes and resource trees have none. The
    // look must match the name used above, since the stump's name is built from it. The ramp is
    // repeated by hand, so changing a tree's bark means changing its row too.
    const StumpRow stumps[] = {
        // look              w   bark             style
        {"birch_young",      7,  &fc::BIRCH,      1},
        {"ryabinka",         7,  &fc::GREYBARK,   0},
        {"rakita",           7,  &fc::GREYBARK,   0},
        {"klenok",           7,  &fc::GREYBARK,   0},
        {"dubok",            8,  &fc::BARK_DARK,  3},
        {"yablonka",         7,  &fc::BARK,       0},
        {"osinka",           7,  &fc::ASPENBARK,  0},
        {"lipka",            7,  &fc::BARK_DARK,  0},
        {"pihtochka",        7,  &fc::GREYBARK,   0},
        {"willow",           9,  &fc::GREYBARK,   0},
        {"spruce",           9,  &fc::SPRUCEBARK, 0},
        {"alder",           10,  &fc::GREYBARK,   0},
        {"ryabina",         10,  &fc::GREYBARK,   0},
        {"cheryomuha",      10,  &fc::BARK_DARK,  0},
        {"yablonya",        10,  &fc::BARK,       0},
        {"olha_chyornaya",  10,  &fc::BARK_DARK,  0},
        {"topol",           10,  &fc::GREYBARK,   0},
        {"birch",           12,  &fc::BIRCH,      1},
        {"aspen",           10,  &fc::ASPENBARK,  0},
        {"bereza_plach",    11,  &fc::BIRCH,      1},
        {"lipa",            10,  &fc::BARK_DARK,  0},
        {"klen",            10,  &fc::GREYBARK,   0},
        {"osina_red",       10,  &fc::ASPENBARK,  0},
        {"pine",            12,  &fc::PINEBARK,   2},
        {"listvennitsa",    10,  &fc::BARK,       2},
        {"sosna_krivaya",   10,  &fc::PINEBARK,   2},
        {"vyaz",            11,  &fc::BARK_DARK,  0},
        {"oak",             16,  &fc::BARK_DARK,  3},
        {"lipa_big",        14,  &fc::BARK_DARK,  0},
        {"vyaz_big",        14,  &fc::BARK_DARK,  0},
        {"klen_big",        14,  &fc::GREYBARK,   0},
        {"sosna_big",       14,  &fc::PINEBARK,   2},
        {"el_big",          14,  &fc::SPRUCEBARK, 0},
        {"listv_big",       14,  &fc::BARK,       2},
    };
    for (auto& s : stumps) out.push_back(make_stump(std::string("stump_") + s.look, s.w, *s.bark, s.style));
}

}  // namespace art::field
