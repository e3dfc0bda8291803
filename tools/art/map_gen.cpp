// map_gen.cpp — lays out and paints the map of the way, and writes
// art/map/map.png with its data file art/map/map.json.
//
// The data file is what the map view reads: "file" (the picture), "w" and
// "h" (its size), "levels" (the marker of each plot, in plot order, as
// [x, y] on the picture) and "oak" (the final tree's point, where the view
// hangs its fire, frost and Koschei's bubble).
//
// Order of work: the road's line, the markers evenly along it, the zones'
// borders between the markers of their last and first plots, the ground of
// each zone, the rivers, the road itself, and then every standing thing —
// trees, giants, huts — set in by its foot from the back to the front,
// never on the road or over a marker.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/tables/forest.h"
#include "field_draw.h"
#include "field_palette.h"
#include "map_art.h"
#include "palette.h"

namespace art::map {

using field::hash01;
namespace fc = field::fc;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int ROAD_Y0 = H - 30;                    // plot 0, above Karacharovo
constexpr int ROAD_Y1 = OAK_Y + OAK_FOOT + 10;     // plot 99, at the final tree's roots
// The giants' plots end the zones, as the forest's table lays them out.
constexpr int LAST_Z0 = koren::ZONE_TREES[0] - 1;
constexpr int LAST_Z1 = LAST_Z0 + koren::ZONE_TREES[1];
constexpr int LAST_Z2 = LAST_Z1 + koren::ZONE_TREES[2];
static_assert(LAST_Z2 + 2 == PLOTS && PLOTS == koren::TREES_N, "the way's markers are the forest's plots");

RGBA C(uint32_t v) { return pal::C(v); }

// ---- the road ----------------------------------------------------------------------

// Its middle at picture row y: swinging from side to side, calmer at both
// ends (the village below, the final tree above).
double road_x(double y) {
    const double up = (ROAD_Y0 - y) / double(ROAD_Y0 - ROAD_Y1);  // 0 at the start, 1 at the tree
    const double calm = std::clamp(up / 0.02, 0.0, 1.0) * std::clamp((1 - up) / 0.05, 0.0, 1.0);
    // Bends of changing length and reach, so it winds as a road does, not as a wave.
    const double d = ROAD_Y0 - y;
    const double phase = d / 185.0 * 2 * PI + 0.9 * std::sin(d / 260.0) + 0.4 * std::sin(d / 97.0 + 1.0);
    const double amp = 58 + 14 * std::sin(d / 330.0 + 0.5);
    const double mid = 120 + (OAK_X - 120) * up;
    return mid + amp * calm * std::sin(phase);
}

struct Road {
    std::vector<std::pair<double, double>> pts;  // every row from the start up
    std::vector<double> len;                     // arc length to each point
};

Road make_road() {
    Road r;
    double acc = 0;
    for (int y = ROAD_Y0; y >= ROAD_Y1; --y) {
        const double x = road_x(y);
        if (!r.pts.empty()) acc += std::hypot(x - r.pts.back().first, y - r.pts.back().second);
        r.pts.push_back({x, double(y)});
        r.len.push_back(acc);
    }
    return r;
}

// The markers: evenly along the road, so every walk between neighbours is alike.
std::vector<std::pair<int, int>> markers(const Road& r) {
    std::vector<std::pair<int, int>> out;
    const double total = r.len.back();
    size_t i = 0;
    for (int k = 0; k < PLOTS; ++k) {
        const double at = total * k / (PLOTS - 1);
        while (i + 1 < r.len.size() && r.len[i + 1] < at) ++i;
        const size_t j = std::min(i + 1, r.len.size() - 1);
        const double span = r.len[j] - r.len[i];
        const double f = span > 0 ? std::clamp((at - r.len[i]) / span, 0.0, 1.0) : 0.0;
        const double x = r.pts[i].first + (r.pts[j].first - r.pts[i].first) * f;
        const double y = r.pts[i].second + (r.pts[j].second - r.pts[i].second) * f;
        out.push_back({int(std::lround(x)), int(std::lround(y))});
    }
    return out;
}

double road_dist(const Road& r, double x, double y) {
    double best = 1e9;
    const int i = std::clamp(int(ROAD_Y0 - y), 0, int(r.pts.size()) - 1);
    // The road is a function of the row: only rows near y can be nearest.
    for (int k = std::max(0, i - 40); k < std::min(int(r.pts.size()), i + 41); ++k)
        best = std::min(best, std::hypot(x - r.pts[size_t(k)].first, y - r.pts[size_t(k)].second));
    return best;
}

// ---- zones and ground --------------------------------------------------------------

struct Zones {
    double b01 = 0, b12 = 0, b2t = 0;  // borders: meadow | birch, birch | pine, pine | the tree's hill
};

double wave(double x, int seed) { return 3.5 * std::sin(x / 17.0 + seed) + 2.0 * std::sin(x / 7.0 + 2 * seed); }

// Which land a pixel lies in: 0 meadow, 1 birch wood, 2 pine forest, 3 the hill of the final tree.
int land(const Zones& z, int x, int y) {
    if (y > z.b01 + wave(x, 1)) return 0;
    if (y > z.b12 + wave(x, 2)) return 1;
    if (y > z.b2t + wave(x, 3)) return 2;
    return 3;
}

struct Ground {
    RGBA dark, base, light, hi;
};
const Ground GROUND[4] = {
    {C(0x4a5a2a), C(0x5e6e34), C(0x72823e), C(0x8c9a4e)},  // the meadows' own greens
    {C(0x4e6426), C(0x62782e), C(0x7a9238), C(0x9ac85a)},  // yellow-green under birches
    {C(0x1c3226), C(0x26402e), C(0x32523a), C(0x4e6a2e)},  // deep moss under pines
    {C(0x1e1826), C(0x2a2230), C(0x3a3040), C(0x4e4258)},  // the scorched hill
};

// The purple sky behind the final tree: flat bands, darkest at the top
// where the view's sky band takes over.
void sky(Canvas& c, const Zones& z) {
    const RGBA bands[] = {C(0x21102f), C(0x281436), C(0x2f183e), C(0x381c48), C(0x422252)};
    for (int y = 0; y < int(z.b2t) + 12; ++y) {
        const int b = std::clamp(y / 22, 0, 4);
        for (int x = 0; x < W; ++x) c.set(x, y, bands[b]);
    }
    // A cold glow behind the final tree, in three flat rings, so its black
    // crown stands out against the sky even under the gloom.
    const RGBA rings[] = {C(0x52306a), C(0x684080), C(0x80569c)};
    for (int k = 0; k < 3; ++k) {
        const double rx = 96 - 22 * k, ry = 62 - 14 * k;
        for (int y = 0; y < OAK_Y + 30; ++y)
            for (int x = 0; x < W; ++x) {
                const double dx = (x + 0.5 - OAK_X) / rx, dy = (y + 0.5 - (OAK_Y - 24)) / ry;
                if (dx * dx + dy * dy <= 1) c.set(x, y, rings[k]);
            }
    }
    // A few cold stars.
    for (int i = 0; i < 26; ++i) {
        const int x = int(hash01(91, i) * W), y = int(hash01(92, i) * 80);
        const double dx = (x - OAK_X) / 96.0, dy = (y - (OAK_Y - 24)) / 62.0;
        if (dx * dx + dy * dy <= 1) continue;  // the glow outshines them
        c.set(x, y, i % 5 == 0 ? pal::GLORY : C(0x8a7aa8));
    }
    // The black-violet hill the tree stands on.
    for (int x = 0; x < W; ++x) {
        const double top = OAK_Y + 18 + 16 * std::pow(std::abs(x - OAK_X) / 120.0, 1.6) + 2 * std::sin(x / 9.0);
        for (int y = int(top); y < int(z.b2t) + 12; ++y) c.set(x, y, y < top + 2 ? GROUND[3].light : GROUND[3].base);
    }
}

void paint_ground(Canvas& c, const Zones& z) {
    sky(c, z);
    for (int y = int(z.b2t) - 20; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = land(z, x, y);
            if (l == 3) continue;
            c.set(x, y, GROUND[l].base);
        }
    // Patches of darker and lighter ground in flat, rounded shapes.
    for (int i = 0; i < 420; ++i) {
        const double cx = hash01(1, i) * W, cy = z.b2t + hash01(2, i) * (H - z.b2t);
        const int l = land(z, int(cx), int(cy));
        if (l == 3) continue;
        const double rx = 4 + 9 * hash01(3, i), ry = 2 + 3 * hash01(4, i);
        const RGBA col = hash01(5, i) < 0.55 ? GROUND[l].dark : GROUND[l].light;
        for (int y = int(cy - ry); y <= int(cy + ry); ++y)
            for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1 && c.in(x, y) && land(z, x, y) == l) c.set(x, y, col);
            }
    }
    // Tufts of grass and, on the meadows, flowers.
    for (int i = 0; i < 2600; ++i) {
        const int x = int(hash01(6, i) * W), y = int(z.b2t + hash01(7, i) * (H - z.b2t));
        const int l = land(z, x, y);
        if (l == 3) continue;
        const RGBA t = GROUND[l].light, h = GROUND[l].hi;
        c.set(x, y, t);
        c.set(x - 1, y - 1, t);
        c.set(x + 1, y - 1, t);
        if (i % 3 == 0) c.set(x, y - 1, h);
        if (l == 0 && i % 9 == 0) {
            const RGBA fl = i % 27 == 0 ? C(0xf4ead5) : i % 18 == 0 ? C(0x8aaad0) : C(0xf2cf4a);
            c.set(x + 2, y - 2, fl);
        }
    }
}

// ---- water ----------------------------------------------------------------------------

struct River {
    double y = 0, half = 5;
    int seed = 0;
    bool fire = false;  // the Smorodina burns instead of shining
    double mid(double x) const { return y + 5 * std::sin(x / 41.0 + seed) + 2.5 * std::sin(x / 13.0 + 2 * seed); }
};

void paint_river(Canvas& c, const River& r) {
    const RGBA deep = r.fire ? C(0x3a0a10) : C(0x1e3a5a), mid = r.fire ? C(0x7a1e16) : C(0x2a5a7a),
               light = r.fire ? C(0xb8321f) : C(0x4a8ab0), foam = r.fire ? C(0xff8a2a) : C(0xd8eef8),
               bank = r.fire ? C(0x3a2a2a) : C(0xb8a26e), bank_d = r.fire ? C(0x201818) : C(0x7a6640);
    for (int x = 0; x < W; ++x) {
        const double m = r.mid(x);
        const int top = int(std::floor(m - r.half)), bot = int(std::floor(m + r.half));
        c.set(x, top - 2, bank_d);
        c.set(x, top - 1, bank);
        for (int y = top; y <= bot; ++y) {
            const double d = std::abs(y + 0.5 - m) / r.half;
            c.set(x, y, d > 0.75 ? light : d > 0.35 ? mid : deep);
        }
        c.set(x, bot + 1, bank);
        c.set(x, bot + 2, bank_d);
    }
    // Glints drifting on the water: short dashes.
    for (int i = 0; i < 40; ++i) {
        const int x = int(hash01(r.seed + 40, i) * (W - 4));
        const double m = r.mid(x);
        const int y = int(std::floor(m + (hash01(r.seed + 41, i) - 0.5) * r.half * 1.2));
        const int len = 1 + int(hash01(r.seed + 42, i) * 3);
        for (int k = 0; k < len; ++k) c.set(x + k, y, foam);
    }
}

// A wooden bridge across a river where the road crosses it: planks
// across, a rail on either side.
void paint_bridge(Canvas& c, const River& r, const Road& road, bool red) {
    double bx = 120, best = 1e9;
    for (auto& p : road.pts) {
        const double d = std::abs(p.second - r.mid(p.first));
        if (d < best) {
            best = d;
            bx = p.first;
        }
    }
    const RGBA out = red ? C(0x2e0a08) : C(0x24160e), plank = red ? C(0xb8321f) : C(0x9a6a3e),
               plank_l = red ? C(0xe0523a) : C(0xb8844e), rail = red ? C(0x7a1e16) : C(0x5a3a24);
    const int x0 = int(std::floor(bx)) - 4, x1 = x0 + 8;
    const double m = r.mid(bx);
    const int y0 = int(std::floor(m - r.half)) - 4, y1 = int(std::floor(m + r.half)) + 4;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) c.set(x, y, (y - y0) % 2 ? plank : plank_l);
        c.set(x0 - 1, y, rail);
        c.set(x1 + 1, y, rail);
        c.set(x0 - 2, y, out);
        c.set(x1 + 2, y, out);
    }
    // Posts at the rails' ends.
    for (int x : {x0 - 2, x0 - 1, x1 + 1, x1 + 2}) {
        c.set(x, y0 - 1, out);
        c.set(x, y1 + 1, out);
    }
}

// ---- the road ---------------------------------------------------------------------

void paint_road(Canvas& c, const Road& road, const Zones& z) {
    const int n = W * H;
    std::vector<uint8_t> on(size_t(n), 0);
    for (auto& p : road.pts)
        for (int y = int(p.second) - 3; y <= int(p.second) + 3; ++y)
            for (int x = int(p.first) - 4; x <= int(p.first) + 4; ++x) {
                if (!c.in(x, y)) continue;
                if (std::hypot(x + 0.5 - p.first, y + 0.5 - p.second) <= 2.7) on[size_t(y * W + x)] = 1;
            }
    auto is = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && on[size_t(y * W + x)]; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = land(z, x, y);
            // Dust on the meadows and in the birch woods, dark earth in the pines.
            const RGBA base = l >= 2 ? C(0x5a4026) : C(0x8e6c44), light = l >= 2 ? C(0x745434) : C(0xa88658),
                       edge = l >= 2 ? C(0x2a1e12) : C(0x5a4026);
            if (is(x, y)) {
                // Lit on its upper-left edge, two worn ruts down the middle.
                const bool lit = !is(x - 1, y) || !is(x, y - 1);
                c.set(x, y, lit ? light : base);
            } else if (is(x - 1, y) || is(x + 1, y) || is(x, y - 1) || is(x, y + 1)) {
                c.set(x, y, edge);
            }
        }
}

// ---- things standing on the map -----------------------------------------------------

struct Stand {
    const Sprite* s;
    int x, y;
    bool mirror;
};

void darken(Canvas& c, int cx, int cy, int hw) {
    for (int dy = -1; dy <= 0; ++dy)
        for (int x = cx - hw + (dy ? 1 : 0); x <= cx + hw - (dy ? 1 : 0); ++x)
            if (c.in(x, cy + dy)) c.set(x, cy + dy, shade(c.get(x, cy + dy), 0.72));
}

void set_in(Canvas& c, std::vector<Stand>& all) {
    std::stable_sort(all.begin(), all.end(), [](const Stand& a, const Stand& b) { return a.y < b.y; });
    for (const Stand& t : all) darken(c, t.x, t.y + 1, std::max(2, t.s->c.w() * 3 / 10));
    for (const Stand& t : all) {
        const int ax = t.mirror ? t.s->c.w() - 1 - t.s->ax : t.s->ax;
        c.blit(t.s->c, t.x - ax, t.y - t.s->ay, t.mirror);
    }
}

// Rectangles the scatter of trees keeps out of.
struct Keep {
    int x0, y0, x1, y1;
    bool has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A strip field by Karacharovo: rye, ploughland or young oats, its ends
// ragged where the plough turned, its rim a dark tone of its own.
void paint_field(Canvas& c, const Keep& k, int kind, int seed) {
    const RGBA rows[3][3] = {{C(0xc8a050), C(0xe0c070), C(0xd2b060)},
                             {C(0x5a4026), C(0x745434), C(0x5a4026)},
                             {C(0x4f9a3e), C(0x7cc24e), C(0x66ae46)}};
    const RGBA rim[3] = {C(0x9a7a34), C(0x3e2c1a), C(0x2f6b3a)};
    for (int y = k.y0; y <= k.y1; ++y) {
        const int a = k.x0 + int(std::lround(0.8 * std::sin(y * 0.9 + seed))), b = k.x1 + int(std::lround(0.8 * std::sin(y * 0.7 + 2 * seed)));
        for (int x = a; x <= b; ++x) {
            const bool edge = x == a || x == b || y == k.y0 || y == k.y1;
            c.set(x, y, edge ? rim[kind] : rows[kind][(y - k.y0) % 3]);
        }
    }
    // Sheaves on the rye, a furrow's clods on the ploughland.
    for (int i = 0; i < 4; ++i) {
        const int x = k.x0 + 4 + int(hash01(seed, i, 7) * (k.x1 - k.x0 - 8)), y = k.y0 + 2 + int(hash01(seed, i, 8) * (k.y1 - k.y0 - 4));
        if (kind == 0) {
            c.set(x, y, C(0xf0dc98));
            c.set(x, y + 1, C(0x9a7a34));
        } else if (kind == 1) {
            c.set(x, y, C(0x3e2c1a));
        }
    }
}

}  // namespace

Map draw_map() {
    Map m;
    m.pic = Canvas(W, H, GROUND[0].base);
    Canvas& c = m.pic;
    const Road road = make_road();
    m.levels = markers(road);
    const auto& lv = m.levels;
    Zones z;
    z.b01 = (lv[LAST_Z0].second + lv[LAST_Z0 + 1].second) / 2.0;
    z.b12 = (lv[LAST_Z1].second + lv[LAST_Z1 + 1].second) / 2.0;
    z.b2t = (lv[LAST_Z2].second + lv[LAST_Z2 + 1].second) / 2.0 + 6;
    paint_ground(c, z);

    std::vector<Keep> keep;
    // Karacharovo at the road's start: huts, fences, a garden.
    std::vector<Sprite> huts;
    for (int i = 0; i < 5; ++i) huts.push_back(hut(40 + i));
    std::vector<Stand> stands;
    const int vx = lv[0].first;
    const int hut_at[][2] = {{-46, 18}, {-24, 26}, {28, 20}, {52, 28}, {-70, 30}};
    for (int i = 0; i < 5; ++i) {
        const int x = std::clamp(vx + hut_at[i][0], 10, W - 10), y = std::min(H - 3, ROAD_Y0 + hut_at[i][1] - 12);
        stands.push_back({&huts[size_t(i)], x, y, i % 2 == 1});
        keep.push_back({x - 9, y - 12, x + 9, y + 3});
    }
    for (int x = 4; x < W - 4; ++x) {
        const int y = H - 5;
        if (std::abs(x - vx) < 6) continue;
        c.set(x, y, C(0x5a3a24));
        if (x % 4 == 0) {
            c.set(x, y - 1, C(0x7a5230));
            c.set(x, y - 2, C(0x7a5230));
        }
    }
    // Fields of rye, ploughland and oats on the meadows, clear of the road.
    for (int i = 0; i < 7; ++i) {
        const int y0 = int(z.b01) + 40 + i * 58;
        if (y0 + 16 > ROAD_Y0 - 20) break;
        const double rx = road_x(y0 + 8);
        const bool left = rx > 120;
        const int w = 34 + int(18 * hash01(60, i));
        int x0 = left ? 8 + int(6 * hash01(61, i)) : W - 8 - w - int(6 * hash01(61, i));
        Keep k{x0, y0, x0 + w, y0 + 12 + int(8 * hash01(62, i))};
        if (road_dist(road, left ? k.x1 : k.x0, (k.y0 + k.y1) / 2.0) < 10) continue;
        paint_field(c, k, i % 3, i);
        keep.push_back({k.x0 - 2, k.y0 - 2, k.x1 + 2, k.y1 + 6});
    }

    // The Oka through the birch woods, the fiery Smorodina before the final tree.
    River oka{(z.b01 + z.b12) / 2.0 + 30, 5.0, 3, false};
    River smorodina{double(lv[96].second) + 2, 3.5, 7, true};
    paint_river(c, oka);
    paint_river(c, smorodina);
    paint_road(c, road, z);
    paint_bridge(c, oka, road, false);
    paint_bridge(c, smorodina, road, true);
    auto in_river = [&](int x, int y, int margin) {
        for (const River* r : {&oka, &smorodina})
            if (std::abs(y - r->mid(x)) < r->half + margin) return true;
        return false;
    };

    // The giants beside their plots, and the final tree on its hill.
    static const Sprite iva = giant_iva(), bereza = giant_bereza(), oak9 = giant_oak9(), ck = chernokoren();
    auto giant = [&](const Sprite& s, int plot) {
        const auto [mx, my] = lv[size_t(plot)];
        const bool right = mx < 120;
        const int half = s.c.w() / 2;
        const int x = std::clamp(mx + (right ? half + 8 : -half - 8), half + 2, W - half - 2);
        const int y = my + 6;
        stands.push_back({&s, x, y, !right});
        keep.push_back({x - half - 2, y - s.c.h(), x + half + 2, y + 6});
    };
    giant(iva, LAST_Z0);
    giant(bereza, LAST_Z1);
    giant(oak9, LAST_Z2);
    stands.push_back({&ck, OAK_X, OAK_Y + OAK_FOOT, false});
    keep.push_back({OAK_X - 100, OAK_Y - 60, OAK_X + 90, OAK_Y + OAK_FOOT + 6});

    // Swamp pools among the pines.
    std::vector<Sprite> reed;
    for (int i = 0; i < 4; ++i) reed.push_back(reeds(70 + i));
    for (int i = 0; i < 9; ++i) {
        const int cx = int(20 + hash01(80, i) * (W - 40)), cy = int(z.b2t + 60 + hash01(81, i) * (z.b12 - z.b2t - 120));
        if (road_dist(road, cx, cy) < 22 || in_river(cx, cy, 12)) continue;
        const double rx = 7 + 5 * hash01(82, i), ry = 3 + 1.5 * hash01(83, i);
        for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double d = dx * dx + dy * dy;
                if (d <= 1) c.set(x, y, d < 0.35 ? C(0x14283e) : C(0x1e3a5a));
                else if (d <= 1.5) c.set(x, y, C(0x1c3226));
            }
        c.set(cx - 2, cy - 1, C(0x4a8ab0));
        c.set(cx - 1, cy - 1, C(0x4a8ab0));
        for (int k = 0; k < 3; ++k)
            stands.push_back({&reed[size_t((i + k) % 4)], int(cx - rx + k * rx), int(cy + ry * (k == 1 ? 1 : 0.2)), k == 2});
        keep.push_back({int(cx - rx) - 3, int(cy - ry) - 3, int(cx + rx) + 3, int(cy + ry) + 3});
    }

    // The woods: a jittered lattice, thinner on the meadows, thick among the pines.
    struct Kind {
        std::vector<Sprite> v;
    };
    auto make = [](auto fn, int base) {
        Kind k;
        for (int i = 0; i < 6; ++i) k.v.push_back(fn(base + i));
        return k;
    };
    static const Kind k_willow = make([](int s) { return willow(s); }, 100), k_alder = make([](int s) { return alder(s); }, 110),
                      k_young = make([](int s) { return birch_young(s); }, 120), k_birch = make([](int s) { return birch(s); }, 130),
                      k_aspen = make([](int s) { return aspen(s, false); }, 140),
                      k_aspen_red = make([](int s) { return aspen(s, true); }, 150),
                      k_pine = make([](int s) { return pine(s); }, 160), k_spruce = make([](int s) { return spruce(s); }, 170),
                      k_bush0 = make([](int s) { return bush(0, s); }, 180), k_bush1 = make([](int s) { return bush(1, s); }, 190),
                      k_bush2 = make([](int s) { return bush(2, s); }, 200), k_dead = make([](int s) { return dead_tree(s); }, 210);
    const double density[4] = {0.2, 0.62, 0.8, 0.1};
    const int step = 8;
    for (int gy = 0; gy < H / step; ++gy)
        for (int gx = 0; gx < W / step + 1; ++gx) {
            const int x = gx * step + int(hash01(gx, gy, 1) * step) - step / 2;
            const int y = gy * step + int(hash01(gx, gy, 2) * step);
            if (x < 2 || x > W - 3 || y < 4 || y > H - 8) continue;
            const int l = land(z, x, y);
            if (l == 3 && y < OAK_Y + 24) continue;
            if (hash01(gx, gy, 3) > density[l]) continue;
            const double r = hash01(gx, gy, 4);
            const Kind* k = nullptr;
            switch (l) {
                case 0: k = r < 0.3 ? &k_willow : r < 0.6 ? &k_alder : r < 0.78 ? &k_young : &k_bush0; break;
                case 1: k = r < 0.55 ? &k_birch : r < 0.75 ? &k_aspen : r < 0.8 ? &k_aspen_red : &k_bush1; break;
                case 2: k = r < 0.42 ? &k_pine : r < 0.86 ? &k_spruce : &k_bush2; break;
                default: k = &k_dead; break;
            }
            const Sprite& s = k->v[size_t(int(hash01(gx, gy, 5) * 6) % 6)];
            const int half = s.c.w() / 2;
            if (road_dist(road, x, y) < half + 5 || road_dist(road, x, y - s.ay * 0.5) < half + 3) continue;
            if (in_river(x, y, 3) || in_river(x, y - s.ay / 2, 2)) continue;
            bool near = false;
            for (auto& [mx, my] : lv)
                if (std::abs(mx - x) < 14 && y > my - 4 && y - s.ay < my + 14) near = true;
            for (const Keep& kp : keep)
                if (kp.has(x, y) || kp.has(x - half, y - s.ay / 2) || kp.has(x + half, y - s.ay / 2)) near = true;
            if (near) continue;
            stands.push_back({&s, x, y, hash01(gx, gy, 6) < 0.5});
        }
    set_in(c, stands);
    m.oak_x = OAK_X;
    m.oak_y = OAK_Y;
    return m;
}

}  // namespace art::map

static art::Register reg("map", [](const art::Ctx& c) {
    using namespace art::map;
    Map m = draw_map();
    bool ok = m.pic.save_png(c.out + "/art/map/map.png");
    nlohmann::ordered_json j;
    j["file"] = "art/map/map.png";
    j["w"] = W;
    j["h"] = H;
    nlohmann::ordered_json lv = nlohmann::ordered_json::array();
    for (auto [x, y] : m.levels) lv.push_back({x, y});
    j["levels"] = lv;
    j["oak"] = {m.oak_x, m.oak_y};
    ok = art::write_text(c.out + "/art/map/map.json", j.dump() + "\n") && ok;
    if (int(m.levels.size()) != PLOTS) ok = false;
    if (!ok) std::fprintf(stderr, "map: could not write art/map\n");
    return ok;
});
