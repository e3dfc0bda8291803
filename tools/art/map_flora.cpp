// map_flora.cpp — the trees, bushes, giants and huts of the map of the way.
//
// The same species as on the field, at about a third of their size: a
// birch still reads by its white trunk, a pine by its ruddy trunk under
// flat pads, a spruce as a dark cone, a willow by its curtain. At this
// scale a leaf cluster is a pixel or two, so crowns are a few lit lumps
// instead of many leaves; each form keeps three or four tones and is
// ringed in a dark tone of its own hue.
#include <cmath>

#include "field_flora.h"
#include "field_items.h"
#include "field_palette.h"
#include "map_art.h"

namespace art::map {

using field::Blob;
using field::hash01;
using field::Leafy;
using field::Mask;
using field::Pic;
using field::Ramp;
namespace fc = field::fc;

namespace {

// A picture for one small thing; its foot at (FX, FY).
struct Small {
    // Every form draws straight onto p with rows counted downwards, so a part h above the ground
    // sits at fy - h.
    Pic p;
    int fx, fy;
    // The foot is the middle column of the fourth row from the bottom, so a 32 by 30 picture has
    // it at (16, 26). The three rows left below it take roots that dip under the ground line.
    Small(int w, int h) : p(w, h), fx(w / 2), fy(h - 4) {}
    // Every form ends here. The anchor comes from the finished item and not from fx and fy, so the
    // picture and its ground point are taken from the same result.
    Sprite done() {
        field::Item it = field::finish(p, fx, fy, "map", "map");
        return {it.frames[0], it.bx, it.by};
    }
};

// Lumpy crowns at map scale: few, large clusters.
Leafy lumps(double leaf, int top = 4) {
    Leafy o;
    // The cluster size is what callers vary, from 1.4 for bushes to 2.6 for the largest crown; the
    // settings below are shared, so changing one alters all the foliage on the map.
    o.leaf = leaf;
    o.spacing = 1.5;
    o.k_small = 0.3;
    o.k_global = 0.6;
    o.top = top;
    o.min_patch = 2;
    return o;
}

// White bark with a dark dash every few rows and a dark foot.
void birch_marks(Pic& p, const Mask& trunk, int id, int seed) {
    // The bounds are read as left, top, width, height. Callers mark the bark before they draw the
    // foliage, so leaves can cover the dashes.
    auto b = trunk.bounds();
    for (int y = b[1]; y < b[1] + b[3]; ++y) {
        // The first and last trunk columns of this row, -1 while none is found. For a mask joined
        // from several stems these are the outer edges of the whole group.
        int l = -1, r = -1;
        for (int x = b[0]; x < b[0] + b[2]; ++x)
            if (trunk(x, y)) {
                if (l < 0) l = x;
                r = x;
            }
        if (l < 0) continue;
        // Zero on the lowest row of the mask, so the test below darkens the bottom two rows across
        // their full width.
        const int from_foot = b[1] + b[3] - 1 - y;
        if (from_foot < 2) {
            // One row in four gets a single dash, and the side alternates. With seed 3 the rows 1,
            // 5, 9 and 13 are marked, and y / 4 + seed gives 3, 4, 5, 6, so the dashes fall left,
            // right, left, right.
            for (int x = l; x <= r; ++x) p.put(x, y, pal::BIRCH_MARK, id);
        } else if ((y + seed) % 4 == 0) {
            p.put((y / 4 + seed) % 2 ? l : r, y, pal::BIRCH_MARK, id);
        }
    }
}

}  // namespace

// ---- zone 0: the meadows by Karacharovo ------------------------------------------

Sprite willow(int seed) {
    Small s(32, 30);
    Pic& p = s.p;
    // Each measure hashes the seed with a number of its own, so height and width vary
    // independently while the same seed repeats the same tree. A new measure needs an unused
    // number.
    const double H = 15 + 3 * hash01(seed, 1), W = 17 + 3 * hash01(seed, 2);
    int bk = p.add(fc::GREYBARK), lf = p.add(fc::WILLOW);
    field::limb(p, bk, {{double(s.fx), double(s.fy)}, {s.fx - 1.0, s.fy - H * 0.55}}, 1.5, 1.1);
    auto bl = field::crown(s.fx, s.fy - H * 0.7, W * 0.42, H * 0.24, 5, seed, 0.45);
    Mask leaves = field::foliage(p, lf, bl, lumps(1.9), seed);
    // The curtain: strands hanging from the crown's rim, lit on the left.
    for (int i = 0; i < 9; ++i) {
        // Spreads the nine strands evenly from -0.89 to 0.89 of the half width, with the middle
        // one exactly at 0.
        const double f = (i + 0.5) / 9 * 2 - 1;
        const int x = int(std::floor(s.fx + f * W * 0.44));
        // The starting row if the column holds no leaf at all; otherwise the scan downwards
        // overwrites it until it holds the lowest leaf, and the strand hangs from there.
        int y0 = int(s.fy - H * 0.7);
        for (int y = int(s.fy - H - 2); y < s.fy; ++y)
            if (leaves(x, y)) y0 = y;
        // The last term is 1 once f reaches half the width, which shortens the two outermost
        // strands on each side by a pixel.
        const int len = 3 + int(3 * hash01(seed, i, 3)) - int(std::abs(f) * 2);
        for (int k = 1; k <= len; ++k) p.px(x, y0 + k, lf, f < -0.3 ? 3 : f < 0.3 ? 2 : 1);
    }
    // This needs the mask that foliage returned, so it has to follow the crown; bk limits the call
    // to the bark's id.
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

// Every seed divisible by three takes the common meadow leaf instead of the alder's own, so a row
// of alders is not all one green.
Sprite alder(int seed) {
    Small s(26, 28);
    Pic& p = s.p;
    const double H = 14 + 3 * hash01(seed, 4), W = 12 + 3 * hash01(seed, 5);
    const Ramp& leaf = seed % 3 == 0 ? fc::LEAF0 : fc::ALDER;
    int bk = p.add(fc::BARK), lf = p.add(leaf);
    field::limb(p, bk, {{double(s.fx), double(s.fy)}, {double(s.fx), s.fy - H * 0.5}}, 1.1, 0.8);
    auto bl = field::crown(s.fx, s.fy - H * 0.64, W * 0.5, H * 0.34, 4, seed, 0.45);
    Mask leaves = field::foliage(p, lf, bl, lumps(1.8), seed);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

// Only the height comes from the hash here. The three clumps have fixed sizes and ride up or down
// with it, so a taller sapling has more bare trunk and not a wider crown.
Sprite birch_young(int seed) {
    Small s(20, 22);
    Pic& p = s.p;
    const double H = 12 + 3 * hash01(seed, 6);
    int bk = p.add(fc::BIRCH), lf = p.add(fc::LEAF0);
    Mask trunk = field::limb(p, bk, {{double(s.fx), double(s.fy)}, {s.fx + 0.5, s.fy - H * 0.8}}, 0.8, 0.6);
    birch_marks(p, trunk, bk, seed);
    std::vector<Blob> bl = {{s.fx + 0.5, s.fy - H * 0.7, 3.6, 3.4}, {s.fx - 1.8, s.fy - H * 0.5, 2.8, 2.4},
                            {s.fx + 2.6, s.fy - H * 0.52, 2.8, 2.4}};
    Mask leaves = field::foliage(p, lf, bl, lumps(1.6), seed);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

// ---- zone 1: the birch woods of Murom -------------------------------------------

Sprite birch(int seed) {
    Small s(26, 34);
    Pic& p = s.p;
    const double H = 20 + 4 * hash01(seed, 7), W = 12 + 3 * hash01(seed, 8);
    int bk = p.add(fc::BIRCH), lf = p.add(fc::LEAF1);
    // The trunk runs to 0.92 of the height, right through the clumps placed below, because its
    // white has to show in the gaps between them. The mask is kept for the bark marks.
    Mask trunk = field::limb(p, bk, {{double(s.fx), double(s.fy)}, {s.fx + 0.5, s.fy - H * 0.5}, {s.fx - 0.5, s.fy - H * 0.92}},
                             1.1, 0.6);
    birch_marks(p, trunk, bk, seed);
    // Loose tresses with the white trunk showing between them.
    std::vector<Blob> bl = {{s.fx + 0.0, s.fy - H * 0.84, W * 0.3, H * 0.14}, {s.fx - W * 0.26, s.fy - H * 0.64, W * 0.3, H * 0.15},
                            {s.fx + W * 0.28, s.fy - H * 0.6, W * 0.3, H * 0.15}, {s.fx - W * 0.06, s.fy - H * 0.46, W * 0.2, H * 0.1}};
    Mask leaves = field::foliage(p, lf, bl, lumps(1.7), seed);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

// The flag changes only the leaf ramp; all measurements come from the seed, so a green and a red
// aspen of one seed are built to the same shape.
Sprite aspen(int seed, bool red) {
    Small s(24, 30);
    Pic& p = s.p;
    const double H = 17 + 3 * hash01(seed, 9), W = 12 + 2 * hash01(seed, 10);
    int bk = p.add(fc::ASPENBARK), lf = p.add(red ? fc::ASPEN_RED : fc::ASPEN);
    field::limb(p, bk, {{double(s.fx), double(s.fy)}, {double(s.fx), s.fy - H * 0.6}}, 1.0, 0.7);
    auto bl = field::crown(s.fx, s.fy - H * 0.66, W * 0.46, H * 0.32, 4, seed, 0.35);
    Mask leaves = field::foliage(p, lf, bl, lumps(1.7), seed);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

// ---- zone 2: the Bryn forests -------------------------------------------------------

Sprite pine(int seed) {
    Small s(28, 38);
    Pic& p = s.p;
    const double H = 23 + 5 * hash01(seed, 11), W = 14 + 3 * hash01(seed, 12);
    // Sideways lean of the tip, centred on zero and at most 1.5 either way. The upper three pads
    // shift by all of it and the lower two by 0.6, which keeps them on the curving trunk.
    const double bend = (hash01(seed, 13) - 0.5) * 3;
    int bk = p.add(fc::PINEBARK), lf = p.add(fc::NEEDLE);
    Mask trunk = field::limb(p, bk, {{double(s.fx), double(s.fy)}, {s.fx + bend * 0.5, s.fy - H * 0.5}, {s.fx + bend, s.fy - H * 0.9}},
                             1.2, 0.7);
    // The thin bark up the trunk glows orange.
    auto tb = trunk.bounds();
    // Covers the upper two thirds of the trunk's rows. The test picks the second pixel from the
    // left edge, so the edge keeps its own tone and a row one pixel wide gets no glow. It runs
    // before the pads, which may cover it.
    for (int y = tb[1]; y < tb[1] + tb[3] * 2 / 3; ++y)
        for (int x = tb[0]; x < tb[0] + tb[2]; ++x)
            if (trunk(x, y) && trunk(x - 1, y) && !trunk(x - 2, y)) p.px(x, y, bk, 3);
    // Flat pads of needles over the upper half.
    std::vector<Blob> bl = {{s.fx + bend, s.fy - H * 0.9, W * 0.3, 3.0},          {s.fx + bend - W * 0.26, s.fy - H * 0.76, W * 0.3, 3.0},
                            {s.fx + bend + W * 0.27, s.fy - H * 0.72, W * 0.3, 3.0}, {s.fx + bend * 0.6 - 1, s.fy - H * 0.6, W * 0.26, 2.6},
                            {s.fx + bend * 0.6 + 3, s.fy - H * 0.52, W * 0.16, 2.0}};
    Mask leaves = field::foliage(p, lf, bl, lumps(1.8), seed);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

Sprite spruce(int seed) {
    Small s(24, 34);
    Pic& p = s.p;
    const double H = 19 + 5 * hash01(seed, 14), W = 12 + 3 * hash01(seed, 15);
    int bk = p.add(fc::SPRUCEBARK), lf = p.add(fc::LEAF2);
    // A stub four pixels high is enough: the cone is drawn over it and ends 1.5 above the foot,
    // leaving just the base of the trunk in view.
    field::limb(p, bk, {{double(s.fx), double(s.fy)}, {double(s.fx), s.fy - 4.0}}, 1.0, 1.0);
    // The tier count grows with the height in whole steps; a height of 19 gives 4 + 3 = 7 tiers.
    field::conifer(p, lf, {.cx = s.fx + 0.5, .top = s.fy - H, .bottom = s.fy - 1.5, .w_top = 0.8, .w_bottom = W / 2,
                           .tiers = 4 + int(H / 6), .droop = 1.2, .teeth = 1, .seed = seed});
    return s.done();
}

// Zones 0 and 1 have their own leaf, and any other value falls through to juniper.
Sprite bush(int zone, int seed) {
    Small s(16, 12);
    Pic& p = s.p;
    const Ramp& leaf = zone == 0 ? fc::LEAF0 : zone == 1 ? fc::FERN : fc::JUNIPER;
    int lf = p.add(leaf);
    const double W = 6 + 3 * hash01(seed, 16);
    std::vector<Blob> bl = {{s.fx - W * 0.2, s.fy - 2.5, W * 0.32, 2.4}, {s.fx + W * 0.22, s.fy - 2.2, W * 0.3, 2.2},
                            {s.fx + 0.0, s.fy - 4.0, W * 0.28, 2.2}};
    field::foliage(p, lf, bl, lumps(1.4, 3), seed);
    // Berries appear only in the meadows and only for even seeds. The contact sheet draws its
    // meadow bush with seed 9, so it shows none.
    if (zone == 0 && seed % 2 == 0) {
        int b = p.add(fc::BERRY_RED);
        p.px(s.fx - 1, s.fy - 4, b, 3);
        p.px(s.fx + 2, s.fy - 3, b, 3);
    }
    return s.done();
}

// No foliage is added, so the limbs alone make the outline. The trunk sways a pixel left at half
// height and a pixel right at the tip to keep it from looking straight.
Sprite dead_tree(int seed) {
    Small s(26, 30);
    Pic& p = s.p;
    const double H = 16 + 5 * hash01(seed, 17);
    int bk = p.add(fc::DARKWOOD);
    field::limb(p, bk, {{double(s.fx), double(s.fy)}, {s.fx - 1.0, s.fy - H * 0.5}, {s.fx + 1.0, s.fy - H}}, 1.4, 0.6);
    for (int i = 0; i < 4; ++i) {
        // The four branches leave the trunk at 0.45, 0.59, 0.73 and 0.87 of its height, going
        // left, right, left, right.
        const double y = s.fy - H * (0.45 + 0.14 * i), side = i % 2 ? 1 : -1;
        const double l = 4 + 3 * hash01(seed, i, 18);
        field::limb(p, bk, {{double(s.fx), y}, {s.fx + side * l * 0.6, y - 2}, {s.fx + side * l, y - 4}}, 0.7, 0.5);
    }
    return s.done();
}

Sprite reeds(int seed) {
    Small s(12, 12);
    Pic& p = s.p;
    int lf = p.add(fc::MOSS), top = p.add(fc::DRYLEAF);
    for (int i = 0; i < 4; ++i) {
        // Stalks stand two columns apart, from fx - 3 to fx + 3, so an empty column separates
        // them.
        const int x = s.fx - 3 + i * 2, h = 4 + int(3 * hash01(seed, i, 19));
        for (int k = 0; k < h; ++k) p.px(x, s.fy - k, lf, k < 2 ? 1 : 2);
        // Every other stalk carries a two-pixel head. A stalk of height 5 fills the rows fy to fy
        // - 4, and its head takes fy - 5 and fy - 6 without a gap.
        if (i % 2 == 0) {
            p.px(x, s.fy - h, top, 1);
            p.px(x, s.fy - h - 1, top, 2);
        }
    }
    return s.done();
}

// ---- the giants ---------------------------------------------------------------------------

Sprite giant_iva() {
    Small s(60, 56);
    Pic& p = s.p;
    // The giants take no seed: sizes and hash arguments are constants, so each has one fixed
    // shape.
    const double H = 42, W = 46;
    int bk = p.add(fc::GREYBARK), lf = p.add(fc::WILLOW), dk = p.add(fc::BARK_DARK);
    const double fx = s.fx, fy = s.fy;
    Mask trunk = field::limb(p, bk, {{fx, fy}, {fx - 1, fy - 9}, {fx + 1, fy - 15}}, 4.2, 3.2);
    field::limb(p, bk, {{fx - 3, fy}, {fx - 9, fy + 0.5}}, 1.6, 0.8);
    field::limb(p, bk, {{fx + 3, fy}, {fx + 9, fy + 0.5}}, 1.6, 0.8);
    field::limb(p, bk, {{fx - 1, fy - 14}, {fx - 9, fy - 22}, {fx - 14, fy - 26}}, 2.2, 1.0);
    field::limb(p, bk, {{fx + 1, fy - 14}, {fx + 8, fy - 23}, {fx + 13, fy - 27}}, 2.2, 1.0);
    // Drawn after the trunk and its limbs so that it cuts into the bark.
    p.fill(p.ell(fx, fy - 6, 1.6, 2.6), dk, 0);  // the hollow of age
    auto bl = field::crown(fx, fy - H * 0.74, W * 0.42, H * 0.17, 7, 5, 0.5);
    Mask leaves = field::foliage(p, lf, bl, lumps(2.2), 5);
    // The long curtain, almost to the ground.
    for (int i = 0; i < 16; ++i) {
        const double f = (i + 0.5) / 16 * 2 - 1;
        const int x = int(std::floor(fx + f * W * 0.47));
        int y0 = int(fy - H * 0.7);
        for (int y = int(fy - H); y < fy; ++y)
            if (leaves(x, y)) y0 = y;
        // The strands shorten towards the sides with the square of f, from about 18.9 pixels in
        // the middle to 12.3 at the rim, before the hash adds its part.
        const int len = int((H * 0.45) * (1 - 0.4 * f * f) + 3 * hash01(7, i));
        // The last two pixels of each strand drop one tone to fade the tip. The right side starts
        // at tone 1, so it reaches 0 and never goes below.
        for (int k = 1; k <= len; ++k) p.px(x, y0 + k, lf, (f < -0.2 ? 3 : f < 0.3 ? 2 : 1) - (k > len - 2 ? 1 : 0));
    }
    (void)trunk;
    field::shade_under(p, leaves, bk, 2);
    return s.done();
}

Sprite giant_bereza() {
    Small s(52, 64);
    Pic& p = s.p;
    const double H = 54, W = 40;
    const double fx = s.fx, fy = s.fy;
    int bk = p.add(fc::BIRCH), lf = p.add(fc::LEAF1), tw = p.add(fc::BARK_DARK);
    // Three stems start within a pixel of each other and fan out. Their masks are joined before
    // the bark is marked, so the dark foot is laid across all three together.
    Mask t = field::limb(p, bk, {{fx, fy}, {fx - 2, fy - 18}, {fx - 5, fy - 38}, {fx - 4, fy - 48}}, 2.2, 1.0);
    t |= field::limb(p, bk, {{fx + 1, fy}, {fx + 4, fy - 20}, {fx + 7, fy - 42}}, 2.0, 0.9);
    t |= field::limb(p, bk, {{fx, fy}, {fx + 0.5, fy - 25}, {fx, fy - 51}}, 1.8, 0.8);
    birch_marks(p, t, bk, 3);
    for (int i = 0; i < 6; ++i) {
        const double y = fy - H * (0.5 + 0.07 * i), sx = i % 2 ? 1 : -1;
        field::limb(p, tw, {{fx, y}, {fx + sx * W * 0.14, y - 3}, {fx + sx * W * 0.26, y - 2}}, 0.6, 0.5);
    }
    // The curls: round tufts on a loose lattice over a broad dome.
    std::vector<Blob> bl;
    // Counts lattice places and not tufts: the loop advances it even when a place is skipped, so
    // each place keeps its own hash value when the skipping rule changes.
    int k = 0;
    // Rows are 5 apart and places 6 apart; as int(y) / 5 rises by one per row, every other row
    // shifts by 3 and the tufts interlock.
    for (double y = fy - H * 0.95; y <= fy - H * 0.45; y += 5)
        for (double x = fx - W * 0.45 + ((int(y) / 5) % 2 ? 3 : 0); x <= fx + W * 0.45; x += 6, ++k) {
            const double dx = (x - fx) / (W * 0.45), dy = (y - (fy - H * 0.7)) / (H * 0.25);
            // Drops places outside the ellipse that shapes the dome, and some inside it by hash,
            // which leaves gaps for the stems to show through.
            if (dx * dx + dy * dy > 1.0 || hash01(14, k) < 0.15) continue;
            bl.push_back({x, y, 3.0 + hash01(13, k), 2.6});
        }
    Mask leaves = field::foliage(p, lf, bl, lumps(1.6), 11);
    field::shade_under(p, leaves, bk, 1);
    return s.done();
}

Sprite giant_oak9() {
    Small s(66, 56);
    Pic& p = s.p;
    const double H = 44, W = 56;
    const double fx = s.fx, fy = s.fy;
    int bk = p.add(fc::BARK_DARK), lf = p.add(fc::OAKLEAF), nest = p.add(fc::DRYWOOD), gold = p.add(fc::GOLD);
    for (int i = 0; i < 9; ++i) {
        // Runs from -1 to 1 in steps of a quarter, with the fifth trunk upright at 0. The divisor
        // must stay a real number, or i / 8 would be 0 for all but the last.
        const double f = (i / 8.0) * 2 - 1;
        // Outer trunks end lower, and every second one ends 3 pixels higher so that the tips do
        // not form a smooth arc.
        const double ex = fx + f * W * 0.36, ey = fy - H * (0.62 - 0.1 * std::abs(f)) - 3 * (i % 2);
        field::limb(p, bk, {{fx + f * 3, fy}, {fx + f * 5, fy - 10}, {ex, ey}}, 1.6 - std::abs(f) * 0.4, 0.8);
    }
    field::limb(p, bk, {{fx - 2, fy}, {fx - 10, fy + 0.5}}, 1.5, 0.7);
    field::limb(p, bk, {{fx + 2, fy}, {fx + 10, fy + 0.5}}, 1.5, 0.7);
    std::vector<Blob> bl;
    for (int i = 0; i < 9; ++i) {
        const double f = (i / 8.0) * 2 - 1;
        // Uses the same spread and the same 3-pixel step as the trunks, which puts each clump 0.08
        // of the height, about 3.5 pixels, above the end of its own trunk. Change both together.
        bl.push_back({fx + f * W * 0.36, fy - H * (0.7 - 0.1 * std::abs(f)) - 3 * (i % 2), 6.0, 5.0});
    }
    bl.push_back({fx, fy - H * 0.9, 9, 5});
    Mask leaves = field::foliage(p, lf, bl, lumps(2.0), 21);
    field::shade_under(p, leaves, bk, 2);
    // Solovey's nest in the fork, with a glint of his gold.
    p.paint(p.ell(fx + 1, fy - H * 0.55, 5, 1.8), nest, 1);
    // The nest and this glint come after the foliage, which would otherwise be drawn over them.
    // The glint sits two rows above the nest's middle.
    p.px(int(fx) + 3, int(fy - H * 0.55) - 2, gold, 4);
    return s.done();
}

Sprite chernokoren() {
    // Crown from 91 to 31 above the foot, 185 across; the trunk to the roots.
    Small s(210, 112);
    Pic& p = s.p;
    const double fx = s.fx - 8, fy = s.fy;  // the crown leans right of the trunk as the view's effects expect
    // The foot is moved to the trunk, from column 105 to 97, because done() passes s.fx on;
    // without this the sprite would be anchored on the picture's middle.
    s.fx = int(fx);
    int bk = p.add(fc::DARKWOOD), lf = p.add(fc::DARKLEAF), fire = p.add(fc::FIRE), moss = p.add(fc::DEATH);
    int glow = p.add(field::ramp(0x1e4a1a, 0x3a8a2a, 0x6ac83a, 0x9aff5a, 0xd0ffa0, 0xf0ffe0));
    // Claw-like roots along the ground, ±35.
    for (int i = 0; i < 7; ++i) {
        const double f = (i / 6.0) * 2 - 1;
        // The root ends lie between one row above the foot line, at the sides, and two rows below
        // it, in the middle, which stays within the three spare rows.
        const double ex = fx + f * 36, ey = fy + 1 - std::abs(f) * 2 + (i % 2);
        field::limb(p, bk, {{fx + f * 4, fy - 6}, {fx + f * 16, fy - 2}, {ex, ey}}, 2.8 - std::abs(f), 0.8);
    }
    // Two black trunks twisted round each other.
    field::Pts a, b;
    for (int k = 0; k <= 8; ++k) {
        // Both trunks follow the same sine with opposite signs, so they part and cross again: at k
        // = 2 they stand about 2.6 to either side, and near k = 4 they meet. The sway narrows from
        // 3.0 to 1.4 at the top.
        const double y = fy - k * 9.0, w = 3.0 - k * 0.2;
        a.push_back({fx + std::sin(k * 0.8) * w, y});
        b.push_back({fx - std::sin(k * 0.8) * w, y});
    }
    Mask t1 = field::limb(p, bk, a, 6.0, 2.5);
    Mask t2 = field::limb(p, bk, b, 5.5, 2.5);
    // The second trunk shares the first one's bark, so they would merge. The one-pixel rim around
    // the first, where it lies on the second, is set to the darkest tone as a seam.
    p.fill((t1.grown(1) - t1) & t2, bk, 0);
    // Crooked limbs like fingers spreading under the crown.
    const double lb[][4] = {{-0.5, 0.48, -0.85, 0.64}, {0.45, 0.5, 0.8, 0.66}, {-0.2, 0.6, -0.45, 0.82},
                            {0.2, 0.62, 0.45, 0.84},   {-0.1, 0.7, -0.05, 0.96}, {0.3, 0.55, 0.95, 0.58},
                            {-0.3, 0.52, -1.0, 0.55}};
    // A row holds the start offset, start height, sideways reach and end height, as fractions of
    // 14, 95, 92 and 95. The first limb goes from (-7, 45.6) above the foot to (-78.2, 60.8),
    // bending 8 pixels above its starting height on the way.
    for (auto& l : lb)
        field::limb(p, bk, {{fx + l[0] * 14, fy - 95 * l[1]}, {fx + l[2] * 50, fy - 95 * l[1] - 8}, {fx + l[2] * 92, fy - 95 * l[3]}},
                    2.4, 0.6);
    // Ragged dark clumps over a crown 185 wide, grey moss hanging.
    std::vector<Blob> bl = {{fx - 70, fy - 52, 20, 9}, {fx - 38, fy - 64, 24, 11}, {fx - 2, fy - 76, 26, 12},
                            {fx + 34, fy - 66, 24, 11}, {fx + 64, fy - 50, 18, 8},  {fx - 12, fy - 88, 12, 5},
                            {fx + 18, fy - 86, 12, 5},  {fx - 86, fy - 42, 9, 5},   {fx + 80, fy - 40, 8, 5}};
    Mask leaves = field::foliage(p, lf, bl, lumps(2.6), 31);
    for (int i = 0; i < 22; ++i) {
        const double x = fx - 88 + i * 8.0 + 3 * hash01(33, i);
        // Zero marks a column without leaves. The scan stops 99 rows above the foot, at row 9, so
        // no real leaf can give this value.
        int y0 = 0;
        // Searches upwards and stops at the first leaf, which is the crown's lowest in that
        // column; the moss hangs from it.
        for (int y = int(fy) - 20; y > fy - 100; --y)
            if (leaves(int(x), y)) {
                y0 = y;
                break;
            }
        if (!y0) continue;
        const int l = 3 + int(6 * hash01(34, i));
        for (int k = 1; k <= l; ++k) p.px(int(x), y0 + k, moss, k < l ? 2 : 1);
    }
    field::shade_under(p, leaves, bk, 2);
    // The hollow at its foot where the fire of the enchantment burns.
    Mask h = p.ell(fx, fy - 7, 3.5, 5.5);
    // The hollow is blackened first and the flame is cut to the same mask, so no tongue of fire
    // spills onto the bark.
    p.fill(h, bk, 0);
    p.paint(p.poly({{fx - 3, fy - 3}, {fx - 1.5, fy - 8}, {fx, fy - 6}, {fx + 0.5, fy - 11}, {fx + 2, fy - 6}, {fx + 3.2, fy - 3}}) & h,
            fire, 1, true);
    // Two green eyes that watch from the bark.
    for (int side = -1; side <= 1; side += 2) {
        // Each eye is two pixels wide with the brighter one on the right. The correction for the
        // right eye puts the pair at fx - 4, fx - 3 and fx + 1, fx + 2, three columns apart.
        const int x = int(fx) + side * 3 - (side > 0 ? 1 : 0), y = int(fy) - 30;
        p.px(x - 1, y, glow, 2);
        p.px(x, y, glow, 4);
    }
    return s.done();
}

// ---- Karacharovo -----------------------------------------------------------------------------

Sprite hut(int seed) {
    Small s(26, 24);
    Pic& p = s.p;
    int logs = p.add(field::ramp(0x24160e, 0x3e2616, 0x5a3a24, 0x7a5230, 0x9a6a3e, 0xb8844e));
    int thatch = p.add(field::ramp(0x3a2a10, 0x6a5020, 0x9a7a34, 0xc8a050, 0xe0c070, 0xf0dc98));
    int win = p.add(fc::GOLD), stone = p.add(fc::STONE);
    // Walls are 11 columns wide or a little more. With w = 11 and the foot at column 13, x0 is 8
    // and the wall fills columns 8 to 18.
    const int w = 11 + int(3 * hash01(seed, 20)), x0 = s.fx - w / 2, y1 = s.fy;
    // The front wall of logs: a log every other row, lit at its left end.
    Mask wall = p.rect(x0, y1 - 5, w, 6);
    p.fill(wall, logs, 2);
    // y - y1 is zero or negative here, and an odd negative number leaves -1, which still counts as
    // true; so the ground row is dark and the one above it light.
    for (int y = y1 - 5; y <= y1; ++y)
        for (int x = x0; x < x0 + w; ++x) p.px(x, y, logs, (y - y1) % 2 ? 3 : 2);
    // Comes after the rows, which would otherwise overwrite the lit ends.
    for (int y = y1 - 5; y <= y1; ++y) p.px(x0, y, logs, 4);
    // A door at one end, a warm window at the other.
    const bool door_right = seed % 2 == 0;
    // Door and window swap places with the parity of the seed. With x0 = 8 and w = 11 an even seed
    // puts the door at columns 15 and 16 and the window at 10 and 11.
    const int dx = door_right ? x0 + w - 4 : x0 + 2;
    p.fill(p.rect(dx, y1 - 3, 2, 4), logs, 0);
    const int wx = door_right ? x0 + 2 : x0 + w - 4;
    p.px(wx, y1 - 3, win, 4);
    p.px(wx + 1, y1 - 3, win, 3);
    p.px(wx, y1 - 2, win, 3);
    p.px(wx + 1, y1 - 2, win, 2);
    // The thatched roof seen from above, running back to its ridge, with a chimney.
    Mask roof = p.poly({{x0 - 1.5, y1 - 5.5}, {x0 + w + 0.5, y1 - 5.5}, {x0 + w - 1.5, y1 - 12.5}, {x0 + 0.5, y1 - 12.5}});
    // The eaves stand out 1.5 pixels past the wall on both sides, and the ridge is drawn in by
    // half a pixel to give the slope.
    p.paint(roof, thatch, 1, true);
    // Steps of three flip the parity of x each time, so the dark flecks alternate between two
    // rows.
    for (int x = x0; x < x0 + w; x += 3) p.px(x, y1 - 7 - (x % 2), thatch, 1);
    for (int x = x0 + 1; x < x0 + w - 1; ++x) p.px(x, y1 - 12, thatch, 4);
    // The chimney stands on the window's side. It is drawn after the roof and rises two rows above
    // the ridge line.
    const int cx = door_right ? x0 + 3 : x0 + w - 5;
    p.fill(p.rect(cx, y1 - 14, 2, 4), stone, 2);
    p.px(cx, y1 - 14, stone, 4);
    return s.done();
}

// The hay has the same six tones as the hut's thatch, so the two match; recolour them together.
Sprite haystack(int seed) {
    Small s(12, 12);
    Pic& p = s.p;
    int hay = p.add(field::ramp(0x3a2a10, 0x6a5020, 0x9a7a34, 0xc8a050, 0xe0c070, 0xf0dc98));
    const double r = 3 + hash01(seed, 21);
    // The ellipse gives the round top, and the rectangle fills out its lower half so that the
    // sides drop straight to the ground.
    Mask m = p.ell(s.fx, s.fy - r, r, r + 0.5) | p.rect(s.fx - r, s.fy - r, 2 * r, r + 1);
    p.paint(m, hay, 1, true);
    return s.done();
}

std::vector<std::pair<std::string, Sprite>> all_sprites() {
    // The list is kept by hand, so a new form reaches the contact sheet only when it is added
    // here. Fixed seeds keep the sheet the same from run to run.
    return {{"willow", willow(1)},       {"alder", alder(2)},       {"birch_young", birch_young(3)},
            {"birch", birch(4)},         {"aspen", aspen(5, false)}, {"aspen_red", aspen(6, true)},
            {"pine", pine(7)},           {"spruce", spruce(8)},     {"bush0", bush(0, 9)},
            {"bush1", bush(1, 10)},      {"bush2", bush(2, 11)},    {"dead", dead_tree(12)},
            {"reeds", reeds(13)},        {"hut", hut(14)},          {"haystack", haystack(15)},
            {"giant_iva", giant_iva()},  {"giant_bereza", giant_bereza()}, {"giant_oak9", giant_oak9()},
            {"chernokoren", chernokoren()}};
}

}  // namespace art::map
