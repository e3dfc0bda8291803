// field_plants.cpp — every object look of the field and the resource trees.
//
// Each look is a small function that lays out its species: a trunk line,
// the blobs of its crown, its marks (birch bark, rowan berries, apples,
// blossom). Sizes follow the kind it stands for: bushes 20–28 art px tall
// and about 31 wide, young growth 36–48 and 42, trees 56–90 and 48, big
// trees 90–130 and 59. The anchor is the trunk's foot. Looks shared by two
// kinds ("willow", "spruce", "birch", "pine") sit between the two sizes.
#include <cmath>
#include <functional>

#include "field_flora.h"
#include "field_items.h"
#include "field_palette.h"

namespace art::field {
namespace {

constexpr int PW = 170, PH = 240, FX = 85, FY = 232;

struct Plant {
    Pic p{PW, PH};
    std::string name, group;
    Item done() { return finish(p, FX, FY, name, group); }
};

// Birch bark: white, with dark dashes that wrap the trunk and a dark,
// cracked foot.
void birch_marks(Pic& p, const Mask& trunk, int id, int seed, int foot_rows) {
    auto b = trunk.bounds();
    RGBA mark = pal::BIRCH_MARK;
    for (int y = b[1]; y < b[1] + b[3]; ++y) {
        int l = -1, r = -1;
        for (int x = b[0]; x < b[0] + b[2]; ++x)
            if (trunk(x, y)) { if (l < 0) l = x; r = x; }
        if (l < 0 || r - l < 1) continue;
        int from_foot = b[1] + b[3] - 1 - y;
        if (from_foot < foot_rows) {
            // The old bark at the foot: dark with pale cracks.
            for (int x = l; x <= r; ++x) {
                bool crack = ((x - l) + from_foot / 2) % 3 == 1 && from_foot < foot_rows - 1;
                p.put(x, y, crack ? p.rp(id).shade : mark, id);
            }
            continue;
        }
        int k = y + seed;
        if (k % 5 == 0) {
            int len = 1 + (k / 5) % 3;
            bool left = (k / 5) % 2;
            for (int i = 0; i < len; ++i) p.put(left ? l + i : r - i, y, mark, id);
        }
    }
}

// ---- bushes ----
Item bush() {
    Plant t{.name = "bush", .group = "look"};
    int lf = t.p.add(fc::LEAF0), bk = t.p.add(fc::BARK);
    limb(t.p, bk, {{FX - 1, FY}, {FX - 4, FY - 8}}, 1, 0.8);
    limb(t.p, bk, {{FX + 1, FY}, {FX + 5, FY - 9}}, 1, 0.8);
    auto bl = crown(FX, FY - 12, 15, 10, 6, 3, 0.55);
    foliage(t.p, lf, bl, {.leaf = 3.2}, 5);
    return t.done();
}

// ---- trees ----
Item birch(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name, .group = "look"};
    int bk = t.p.add(fc::BIRCH), lf = t.p.add(fc::LEAF1), tw = t.p.add(fc::BARK_DARK);
    double r0 = H / 40.0 + 0.4;
    Pts line = {{FX, FY}, {FX + 1, FY - H * 0.35}, {FX - 1, FY - H * 0.7}, {FX + 1, FY - H * 0.92}};
    Mask trunk = limb(t.p, bk, line, r0, 0.8);
    // Thin dark twigs reaching into the crown.
    for (int i = 0; i < 5; ++i) {
        double y = FY - H * (0.45 + 0.1 * i);
        double d = (i % 2 ? 1 : -1) * W * (0.22 + 0.05 * (i % 3));
        limb(t.p, tw, {{FX, y}, {FX + d * 0.6, y - 4}, {FX + d, y + 1}}, 0.6, 0.5);
    }
    birch_marks(t.p, trunk, bk, seed, int(H / 12));
    std::vector<Blob> bl;
    const double at[][4] = {{0.0, 0.86, 0.30, 0.12}, {-0.26, 0.72, 0.26, 0.13}, {0.27, 0.68, 0.25, 0.13},
                            {-0.12, 0.56, 0.24, 0.12}, {0.2, 0.48, 0.22, 0.11}, {-0.3, 0.44, 0.2, 0.1},
                            {0.05, 0.66, 0.2, 0.1}};
    for (auto& a : at) bl.push_back({FX + a[0] * W, FY - a[1] * H, a[2] * W, a[3] * H});
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 2.6, .spacing = 1.6}, seed);
    shade_under(t.p, leaves, bk, 1);
    return t.done();
}

Item oak(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name, .group = "look"};
    int bk = t.p.add(fc::BARK_DARK), lf = t.p.add(fc::OAKLEAF);
    double base_y = FY - H * 0.42;
    // A short, thick, knotted trunk that splits into spreading limbs.
    Mask trunk = limb(t.p, bk, {{FX, FY}, {FX - 1, FY - H * 0.2}, {FX + 1, base_y}}, W / 11.0, W / 14.0);
    trunk |= limb(t.p, bk, {{FX, FY}, {FX - 4, FY - 1}}, 2.0, 1.2);
    trunk |= limb(t.p, bk, {{FX, FY}, {FX + 5, FY}}, 2.0, 1.2);
    limb(t.p, bk, {{FX + 1, base_y + 4}, {FX - W * 0.2, base_y - H * 0.12}, {FX - W * 0.36, base_y - H * 0.2}}, 2.6, 1.2);
    limb(t.p, bk, {{FX + 1, base_y + 2}, {FX + W * 0.22, base_y - H * 0.1}, {FX + W * 0.38, base_y - H * 0.16}}, 2.6, 1.2);
    limb(t.p, bk, {{FX, base_y}, {FX + 2, base_y - H * 0.25}}, 2.2, 1.2);
    // Knots: a dark hollow with a lit lower lip.
    int kx = FX - 1, ky = int(FY - H * 0.17);
    t.p.fill(t.p.ell(kx + 0.5, ky + 0.5, 1.6, 2.0), bk, 0);
    t.p.px(kx, ky + 2, bk, 3);
    t.p.px(kx + 1, ky + 2, bk, 3);
    auto bl = crown(FX, FY - H * 0.68, W * 0.5, H * 0.3, 8, seed, 0.55);
    bl.push_back({FX - W * 0.3, FY - H * 0.5, W * 0.2, H * 0.13});
    bl.push_back({FX + W * 0.32, FY - H * 0.52, W * 0.19, H * 0.12});
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 4.2, .spacing = 1.35}, seed);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

Item spruce(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name, .group = "look"};
    int bk = t.p.add(fc::SPRUCEBARK), lf = t.p.add(fc::LEAF2);
    limb(t.p, bk, {{FX, FY}, {FX, FY - H * 0.3}}, std::max(1.2, W / 16), 1.0);
    int tiers = std::max(5, int(H / 8));
    conifer(t.p, lf, {.cx = FX + 0.5, .top = FY - H, .bottom = FY - 4, .w_top = 1.5, .w_bottom = W / 2,
                      .tiers = tiers, .droop = 2.0, .seed = seed});
    return t.done();
}

Item pine(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name, .group = "look"};
    int bk = t.p.add(fc::PINEBARK), lf = t.p.add(fc::NEEDLE);
    Pts line = {{FX, FY}, {FX + 1, FY - H * 0.4}, {FX - 1, FY - H * 0.7}, {FX + 1, FY - H * 0.9}};
    limb(t.p, bk, line, H / 36.0 + 0.6, 1.0);
    limb(t.p, bk, {{FX, FY - H * 0.66}, {FX - W * 0.3, FY - H * 0.74}}, 1.0, 0.7);
    limb(t.p, bk, {{FX, FY - H * 0.74}, {FX + W * 0.3, FY - H * 0.8}}, 1.0, 0.7);
    std::vector<Blob> bl = {
        {FX + 1, FY - H * 0.93, W * 0.22, H * 0.06},  {FX - W * 0.18, FY - H * 0.84, W * 0.26, H * 0.065},
        {FX + W * 0.22, FY - H * 0.8, W * 0.26, H * 0.06}, {FX - W * 0.3, FY - H * 0.73, W * 0.2, H * 0.05},
        {FX + W * 0.05, FY - H * 0.7, W * 0.2, H * 0.05},
    };
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 3.0, .spacing = 1.4, .k_small = 0.6}, seed);
    shade_under(t.p, leaves, bk, 2);
    return t.done();
}

Item willow(const std::string& name, double H, double W, int seed) {
    Plant t{.name = name, .group = "look"};
    int bk = t.p.add(fc::GREYBARK), lf = t.p.add(fc::WILLOW);
    limb(t.p, bk, {{FX, FY}, {FX - 1, FY - H * 0.3}, {FX - 4, FY - H * 0.55}}, W / 14, 1.4);
    limb(t.p, bk, {{FX, FY - H * 0.3}, {FX + 5, FY - H * 0.55}}, W / 18, 1.2);
    auto bl = crown(FX, FY - H * 0.7, W * 0.42, H * 0.22, 6, seed, 0.5);
    Mask leaves = foliage(t.p, lf, bl, {.leaf = 3.0}, seed);
    // Hanging strands: long narrow leaf forms from the crown's edge.
    std::vector<Blob> strands;
    for (int i = 0; i < 11; ++i) {
        double f = (i + 0.5) / 11.0 * 2 - 1;
        double x = FX + f * W * 0.46;
        double yl = FY - H * (0.62 - 0.25 * (1 - f * f)) ;
        double len = H * (0.24 + 0.12 * hash01(seed, i, 9)) * (1.0 - 0.3 * std::abs(f));
        strands.push_back({x, yl + len * 0.5, 1.6, len * 0.5});
    }
    Mask st = foliage(t.p, lf, strands, {.leaf = 1.6, .spacing = 1.4, .k_big = 0.9, .k_small = 0.3}, seed + 1);
    shade_under(t.p, leaves | st, bk, 2);
    return t.done();
}

}  // namespace

void add_plants(std::vector<Item>& out) {
    out.push_back(bush());
    out.push_back(birch("birch_young", 44, 40, 3));
    out.push_back(birch("birch", 92, 50, 5));
    out.push_back(oak("oak", 108, 64, 7));
    out.push_back(spruce("spruce", 58, 34, 9));
    out.push_back(spruce("el_big", 118, 56, 11));
    out.push_back(pine("pine", 92, 50, 13));
    out.push_back(willow("willow", 56, 48, 15));
}

}  // namespace art::field
