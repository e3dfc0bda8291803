// field_figures.cpp — Ilya, the freed beauties, their enchanted forms and
// the other figures of the field.
//
// Figures are built from parts (cloak, legs, mail, beard, helmet, arms,
// axe) placed by a pose, so every frame of an animation is the same hero
// in another stance; all frames of one animation are cut to one shared box
// and anchored on the feet, so the figure never jitters. Each part is
// painted with a four-step ramp lit from the upper left, and the whole
// figure is ringed in the outline colour, like the interface's portraits.
#include <algorithm>
#include <cmath>

#include "field_items.h"
#include "field_palette.h"

namespace art::field {
namespace {

using V = std::pair<double, double>;

V add(V a, V b) { return {a.first + b.first, a.second + b.second}; }
V mul(V a, double k) { return {a.first * k, a.second * k}; }
V norm(V a) {
    double l = std::hypot(a.first, a.second);
    return l > 0 ? V{a.first / l, a.second / l} : V{0, 0};
}

// The same ramp one step darker: the far leg, the far arm.
Ramp back_of(const Ramp& r) { return Ramp{r.out, r.deep, r.deep, r.shade, r.base, r.light}; }

// Cuts every frame to the box that holds them all and anchors them on
// the feet.
Item animation(const std::string& name, const std::string& group, std::vector<Canvas> frames, int fx, int fy,
               int feet0, int feet1, double fps) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (auto& f : frames) {
        auto b = f.bounds();
        if (!b[2]) continue;
        x0 = std::min(x0, b[0]); y0 = std::min(y0, b[1]);
        x1 = std::max(x1, b[0] + b[2] - 1); y1 = std::max(y1, b[1] + b[3] - 1);
    }
    y1 = std::max(y1, fy + 1);
    Item it;
    it.name = name;
    it.group = group;
    for (auto& f : frames) it.frames.push_back(f.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
    it.bx = fx - x0;
    it.by = fy - y0;
    it.feet_x0 = feet0 - x0;
    it.feet_x1 = feet1 - x0;
    it.bx = (it.feet_x0 + it.feet_x1) / 2;
    it.fps = fps;
    return it;
}

// ---- Ilya ----
struct Legs { double back_x, back_lift, front_x, front_lift, bob; };
struct Arms {
    V grip;        // the front hand on the handle, relative to (cx, fy)
    V dir;         // from the grip toward the axe's head
    double len;    // grip to head
    int edge;      // +1: the edge turned a quarter clockwise from dir, −1 the other way
    double lean;   // the upper body leans forward (+) or back (−)
    bool two;      // both hands on the handle
    bool front;    // the axe passes in front of the body
};

struct Hero {
    double s = 1.0;  // scale of the whole figure (1: the field, 0.5: the map)
    double cx = 28, fy = 62;
};

void draw_axe(Pic& p, const Hero& h, V grip, V dir, double len, int edge, int wood, int iron) {
    double s = h.s;
    V d = norm(dir);
    V n = edge > 0 ? V{-d.second, d.first} : V{d.second, -d.first};
    V g = {h.cx + grip.first * s, h.fy + grip.second * s};
    V head = add(g, mul(d, len * s));
    V butt = add(g, mul(d, -3 * s));
    Mask handle = p.capsule(butt.first, butt.second, head.first + d.first * s, head.second + d.second * s, 0.95 * std::max(0.7, s));
    p.bark(handle, wood, 1, 1);
    // A broad bearded blade: its edge reaches out along the handle both ways.
    auto at = [&](double u, double v) { V q = add(head, add(mul(d, u * s), mul(n, v * s))); return q; };
    Pts blade = {at(2.2, 0.5), at(4.4, 3.8), at(6.0, 8.8), at(1.0, 9.2), at(-4.8, 8.8), at(-4.0, 6.2), at(-1.6, 2.0), at(-1.4, 0.3)};
    Mask b = p.poly(blade);
    Mask poll = p.poly({at(2.0, -0.2), at(2.0, -2.6), at(-1.4, -2.6), at(-1.4, -0.2)});
    p.paint(b | poll, iron, 1, true);
    // The bright edge: the outermost pixels along the blade's cutting side.
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            if (!b(x, y)) continue;
            V q = {x + 0.5 - head.first, y + 0.5 - head.second};
            double v = (q.first * n.first + q.second * n.second) / s;
            if (v > 7.4) p.px(x, y, iron, 4);
        }
}

Canvas ilya_frame(const Hero& h, const Legs& lg, const Arms& ar) {
    Pic p(int(64 * h.s) + 2, int(66 * h.s) + 2);
    int skin = p.add(fc::SKIN), mail = p.add(fc::MAIL_DARK), mail_b = p.add(back_of(fc::MAIL_DARK)), steel = p.add(fc::MAIL);
    int cloak = p.add(fc::CLOAK), cloak_b = p.add(back_of(fc::CLOAK));
    int hair = p.add(fc::HAIR_BROWN), boot = p.add(fc::LEATHER), boot_b = p.add(back_of(fc::LEATHER));
    int pants = p.add(fc::CLOTH_BLUE), pants_b = p.add(back_of(fc::CLOTH_BLUE));
    int gold = p.add(fc::GOLDF), wood = p.add(fc::LEATHER), iron = p.add(fc::MAIL), tunic = p.add(fc::CLOAK);
    const double s = h.s, cx = h.cx, fy = h.fy;
    auto P = [&](double x, double y) { return V{cx + x * s, fy + y * s}; };
    double bob = lg.bob, ln = ar.lean;
    // Upper-body points move with the lean; everything above the hips with the bob.
    auto U = [&](double x, double y) { double k = std::clamp((-y - 12) / 30.0, 0.0, 1.0); return P(x + ln * k, y + bob); };

    // 1. The red cloak, hanging from the shoulders behind him to his calves.
    {
        double sway = lg.back_x < lg.front_x ? 1.0 : -1.0;
        Mask m = p.poly({U(-7, -31), U(0, -31), P(-5 + sway * 0.5, -7 + bob * 0.5), P(-10 + sway, -5 + bob * 0.5),
                         P(-14.5 + sway, -7 + bob * 0.5), U(-12, -21), U(-10, -28)});
        p.paint(m, cloak_b, 2);
        // Folds: darker lines down the cloak.
        for (int k = 0; k < 2; ++k) {
            V t = U(-8.0 + k * 3, -25), u = P(-11.5 + k * 3.5 + sway, -7 + bob * 0.5);
            p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.5 * s + 0.1) & m.shrunk(1), cloak_b, 1);
        }
    }
    // 2. The far leg, the far arm, and an axe that passes behind him.
    auto leg = [&](double foot_x, double lift, int cloth, int bt) {
        V hip = U(foot_x * 0.25 - 1, -13);
        V foot = P(foot_x, -3 - lift);
        V knee = {(hip.first + foot.first) / 2 + 1.2 * s, (hip.second + foot.second) / 2};
        Mask m = p.stroke({hip, knee, foot}, 2.7 * s, 2.2 * s);
        p.paint(m, cloth, 1);
        // A boot with its toe forward.
        Mask b = p.poly({P(foot_x - 2.6, -4.5 - lift), P(foot_x + 2.4, -4.5 - lift), P(foot_x + 2.6, -2.0 - lift),
                         P(foot_x + 5.0, -1.6 - lift), P(foot_x + 5.0, 0.6 - lift), P(foot_x - 2.6, 0.6 - lift)});
        p.paint(b, bt, 1);
    };
    leg(lg.back_x, lg.back_lift, pants_b, boot_b);
    V grip2 = add(ar.grip, mul(norm(ar.dir), 3.2));
    if (ar.two) {
        V sh = U(-5, -28), hand = P(grip2.first, grip2.second);
        V el = {(sh.first + hand.first) / 2 - 1.5 * s, (sh.second + hand.second) / 2 + 2 * s};
        p.paint(p.stroke({sh, el, hand}, 2.2 * s, 1.8 * s), mail_b, 1);
    }
    if (!ar.front) draw_axe(p, h, ar.grip, ar.dir, ar.len, ar.edge, wood, iron);
    if (ar.two) p.paint(p.circle(cx + grip2.first * s, fy + grip2.second * s, 1.7 * s), skin, 1);

    // 3. The near leg, the mail coat with its skirt, the belt.
    leg(lg.front_x, lg.front_lift, pants, boot);
    {
        // A red tunic whose hem shows under the mail.
        Mask hem = p.poly({U(-7.5, -18), U(8.5, -18), P(9.8 + ln * 0.2, -8 + bob), P(-8.8 + ln * 0.2, -8 + bob)});
        p.paint(hem, tunic, 1);
        Mask coat = p.poly({U(-8, -30), U(8, -30), U(7.6, -19), P(9.4 + ln * 0.2, -10 + bob), P(-8.4 + ln * 0.2, -10 + bob),
                            U(-7.2, -19)});
        coat |= p.ell(U(-6.5, -28).first, U(-6.5, -28).second, 3.0 * s, 3.0 * s);
        coat |= p.ell(U(6.5, -28).first, U(6.5, -28).second, 3.3 * s, 3.0 * s);
        p.paint(coat, mail, 2);
        // Rings of mail: a dot every other pixel on every other row.
        Mask in = coat.shrunk(1);
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (in(x, y) && y % 2 == 0 && (x + y / 2) % 2 == 0 && p.c.get(x, y) == fc::MAIL_DARK.base) p.px(x, y, mail, 1);
        // The hem of the skirt, a row of lit rings.
        for (int x = 0; x < p.w(); ++x)
            for (int y = p.h() - 1; y >= 0; --y)
                if (coat(x, y)) { if (y > fy - 14 * s) p.px(x, y, mail, x % 2 ? 3 : 1); break; }
        V b0 = U(-8.5, -20), b1 = U(9.0, -18);
        Mask belt = p.poly({b0, {b1.first, b0.second + (b1.second - b0.second) * 0.0}, {b1.first, b1.second}, {b0.first, b1.second}});
        belt = belt & coat.grown(1);
        p.paint(belt, wood, 1);
        V bu = U(3, -19.5);
        p.paint(p.rect(bu.first - 1, bu.second - 1, 2.6 * s + 0.4, 2.6 * s + 0.4), gold, 1, true);
        // The cloak over the shoulders, pinned with a gold brooch.
        Mask drape = p.poly({U(-9, -32), U(7, -32), U(9, -29), U(5, -27.5), U(-2, -28.5), U(-9, -27)});
        p.paint(drape, cloak, 1);
        V pin = U(5.5, -29.5);
        p.paint(p.rect(pin.first, pin.second, 2 * s + 0.2, 2 * s + 0.2), gold, 1, true);
    }
    // 4. Head: face, a broad beard over the chest, the conical helmet.
    {
        V hc = U(2.6, -35);
        Mask face = p.ell(hc.first, hc.second, 4.8 * s, 4.8 * s);
        p.paint(face, skin, 2);
        // Beard and moustache: from the cheeks down to a broad point.
        V b0 = U(-1.4, -35), b1 = U(7.6, -35), b2 = U(9.0, -28.5), b3 = U(4.6, -21), b4 = U(-0.2, -25);
        Mask beard = p.poly({b0, U(1.5, -33), U(6.5, -33.2), b1, b2, b3, b4});
        p.paint(beard, hair, 2);
        // Strands: darker lines down the beard.
        for (int k = 0; k < 3; ++k) {
            V t = U(2.0 + k * 2.0, -31), u = U(2.2 + k * 1.4, -24);
            p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.45) & beard.shrunk(1), hair, 1);
        }
        V ey = U(5.2, -37);
        p.put(int(ey.first), int(ey.second), pal::OUT, -2);
        V br = U(4.2, -38.6);
        p.fill(p.rect(br.first, br.second, 2.4 * s + 0.6, 1), hair, 1);
        V no = U(7.2, -36);
        p.px(int(no.first), int(no.second), skin, 3);
        p.px(int(no.first), int(no.second) + 1, skin, 1);
        // The mail curtain of the helmet at the back of the neck.
        V av = U(-2.6, -38);
        p.paint(p.rect(av.first, av.second, 3.6 * s, 6.5 * s) - face.grown(0), steel, 1);
        // The helmet: a cone of iron on a gold band, a spike on top.
        V t0 = U(2.2, -49), l0 = U(-3.6, -40), r0 = U(8.2, -40);
        Mask cone = p.poly({t0, r0, l0}) | p.ell(U(2.3, -41.2).first, U(2.3, -41.2).second, 5.9 * s, 2.4 * s);
        p.paint(cone, steel, 2, true);
        V bd = U(-3.8, -40.6);
        p.paint(p.rect(bd.first, bd.second, 12.2 * s, 2.1 * s), gold, 1, true);
        V sp = U(1.8, -51);
        p.paint(p.rect(sp.first, sp.second, 1.2 * s + 0.2, 2.2 * s), gold, 1, true);
        // The nose guard.
        V ng = U(6.6, -39);
        p.fill(p.rect(ng.first, ng.second, 1, 2.6 * s), steel, 3);
    }
    // 5. The near arm (mail to the elbow, a leather bracer), ringed where
    // it crosses the body so it reads; the axe if it swings in front.
    {
        V sh = U(6, -28), hand = P(ar.grip.first, ar.grip.second);
        V el = {(sh.first + hand.first) / 2 + 0.5 * s, (sh.second + hand.second) / 2 + 2.5 * s};
        Mask upper = p.stroke({sh, el}, 2.6 * s, 2.2 * s);
        Mask fore = p.stroke({el, hand}, 2.1 * s, 1.8 * s);
        Mask arm = upper | fore;
        if (s >= 0.8) {
            Mask ring = arm.grown(1) - arm;
            Mask body = p.opaque();
            for (int y = 0; y < p.h(); ++y)
                for (int x = 0; x < p.w(); ++x)
                    if (ring(x, y) && body(x, y)) p.put(x, y, pal::OUT, -2);
        }
        p.paint(upper, mail, 1);
        p.paint(fore - upper, wood, 1);
        if (ar.front) draw_axe(p, h, ar.grip, ar.dir, ar.len, ar.edge, wood, iron);
        p.paint(p.circle(hand.first, hand.second, 1.8 * s), skin, 1);
    }
    p.outline_all(pal::OUT);
    return p.c;
}

Item ilya(const std::string& name, double s, int count) {
    Hero h{.s = s, .cx = 28 * s + 1, .fy = 62 * s};
    // Walk: contact, passing, the other contact, passing; the body rises
    // on the passing frames.
    const Legs walk[4] = {{-6, 0, 6, 0, 0}, {-1, 0, 2, 2, -1}, {6, 0, -5, 0, 0}, {2, 2, -1, 0, -1}};
    const Legs stand = {-4.5, 0, 5, 0, 0};
    // Walking he holds the axe upright before him, the blade forward, so
    // it reads against the sky; the swing comes in four beats.
    const Arms carry = {{9, -23}, {0.22, -0.97}, 21, 1, 0.5, false, true};
    const Arms swing[4] = {
        {{0, -47}, {-0.92, 0.38}, 20, 1, -2.0, true, false},   // wind-up: raised high behind the head
        {{13, -29}, {0.8, 0.6}, 20, 1, 2.5, true, true},       // strike: the blade bites in front
        {{10, -19}, {0.42, 0.91}, 19, 1, 2.0, true, true},     // follow-through: down to the roots
        {{9, -24}, {0.34, -0.94}, 21, 1, 0.5, true, true},     // recovery: up again, ready
    };
    std::vector<Canvas> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(ilya_frame(h, walk[i], carry));
    if (count > 4) {
        for (int i = 0; i < 4; ++i) frames.push_back(ilya_frame(h, stand, swing[i]));
        for (int i = 0; i < 4; ++i) frames.push_back(ilya_frame(h, walk[i], swing[i]));
    }
    int f0 = int(h.cx - 7 * s), f1 = int(h.cx + 8 * s);
    return animation(name, "figure", frames, int(h.cx), int(h.fy), f0, f1, 10);
}


// ---- the freed beauties ----
// One maiden, many tales: a sarafan flaring to the ground over a white
// blouse, hands folded at the waist, a face with a blush; the headdress,
// hair, dress and what she holds tell who she is.
namespace ramps {
inline Ramp fig(uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi) {
    return ramp(0x1b1416, deep, shade, base, light, hi);
}
const Ramp GREEN    = fig(0x24552e, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);
const Ramp BLUE     = fig(0x14283e, 0x1e3a5a, 0x2a5a7a, 0x4a8ab0, 0x9ad0ea);
const Ramp ICE      = fig(0x2a5a7a, 0x4a8ab0, 0x9ad0ea, 0xe6f8ff, 0xffffff);
const Ramp ROSE     = fig(0x8a3a5a, 0xb8587a, 0xe890b8, 0xffd6ec, 0xffffff);
const Ramp MALACHITE= fig(0x0c221a, 0x173a2e, 0x22503c, 0x2f6b4e, 0x5e9a6e);
const Ramp VEIN     = fig(0x173a2e, 0x2f6b4e, 0x5e9a6e, 0x9ad0a8, 0xd0f0d8);
const Ramp COPPER   = fig(0x5a1e10, 0x8a3a18, 0xb85a24, 0xe08a3a, 0xf4b060);
const Ramp FAIR     = fig(0x7a5230, 0xa8763e, 0xd6a062, 0xecd098, 0xf8e8c0);
const Ramp PALE     = fig(0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff);
const Ramp DARKHAIR = fig(0x140c0a, 0x2a1a14, 0x4a2e20, 0x6e4a30, 0x9a6a40);
const Ramp PAGE     = fig(0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff);
}  // namespace ramps

enum class Head { kokoshnik, crown, scarf, fur_hat, war_crown, tall_kokoshnik };
enum class Prop { none, book, towel, arrow, sword, wings, snow, lizard };

struct MaidenLook {
    std::string id;
    Ramp dress, trim, hair, headr;
    Head head = Head::kokoshnik;
    Prop prop = Prop::none;
    bool sad = false;
    bool mail = false;        // a mail shirt over the dress (the warrior queen)
    double hair_len = 10;     // how far the hair falls below the shoulders
    bool veins = false;       // malachite veins on the dress
};

Item maiden(const MaidenLook& m) {
    const int W = 46, H = 54;
    const int cx = 23, fy = 50;
    Pic p(W, H);
    int dress = p.add(m.dress), trim_id = p.add(m.trim), hair = p.add(m.hair), headr = p.add(m.headr);
    int skin = p.add(fc::SKIN), linen = p.add(fc::LINEN), gold = p.add(fc::GOLDF), pink = p.add(fc::PINK);
    int iron = p.add(fc::MAIL), red = p.add(fc::CLOAK), page = p.add(ramps::PAGE), vein = p.add(ramps::VEIN);
    auto X = [&](double x) { return cx + x; };
    auto Y = [&](double y) { return fy + y; };

    // Long hair behind the back.
    Mask back_hair = p.ell(X(0), Y(-32), 5.0, 5.2) | p.rect(X(-4.8), Y(-32), 9.6, m.hair_len + 6);
    back_hair = back_hair & p.rect(0, 0, W, Y(-26 + m.hair_len) + 0.5);
    p.paint(back_hair, hair, 1);
    // The swan princess's wings of white feathers behind her.
    if (m.prop == Prop::wings) {
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            Mask w = p.poly({{X(sgn * 4.0), Y(-26)}, {X(sgn * 13.0), Y(-30)}, {X(sgn * 15.0), Y(-20)}, {X(sgn * 13.0), Y(-8)},
                             {X(sgn * 8.0), Y(-4)}, {X(sgn * 5.0), Y(-14)}});
            p.paint(w, linen, 1, true);
            // Rows of feathers: short scallops.
            for (int k = 0; k < 4; ++k) {
                double y = Y(-24 + k * 5);
                for (int i = 0; i < 3; ++i) {
                    int x = int(X(sgn * (7.0 + i * 2.2)));
                    if (w(x, int(y)) && w(x, int(y) + 1)) { p.px(x, int(y), linen, 1); p.px(x + sgn, int(y) + 1, linen, 1); }
                }
            }
        }
    }
    // The sarafan: narrow at the shoulders, flaring to the ground.
    Mask body = p.poly({{X(-5.2), Y(-27)}, {X(5.2), Y(-27)}, {X(5.6), Y(-19)}, {X(10.5), Y(0.6)}, {X(-10.5), Y(0.6)},
                        {X(-5.6), Y(-19)}});
    body |= p.ell(X(0), Y(-1), 10.6, 2.0) & p.rect(0, Y(-2), W, 3.6);
    p.paint(body, dress, 2);
    if (m.veins) {
        // Malachite: curved bands of light green, like the cut stone.
        for (int k = 0; k < 4; ++k) {
            double yy = Y(-16 + k * 4.5);
            Pts arc;
            for (int i = -5; i <= 5; ++i) arc.push_back({X(i * 1.8), yy + 0.12 * i * i - 1.2 * (k % 2)});
            p.fill(p.stroke(arc, 0.5, 0.5) & body.shrunk(1), vein, 2);
        }
    }
    if (m.mail) {
        Mask sh = p.poly({{X(-6), Y(-27)}, {X(6), Y(-27)}, {X(7), Y(-14)}, {X(-7), Y(-14)}});
        p.paint(sh, iron, 1);
        for (int y = int(Y(-26)); y < Y(-15); y += 2)
            for (int x = int(X(-6)); x < X(6); ++x)
                if (sh.shrunk(1)(x, y) && (x + y / 2) % 2 == 0) p.px(x, y, iron, 1);
        // A red cloak falling from both shoulders.
        for (int sgn = -1; sgn <= 1; sgn += 2)
            p.paint(p.poly({{X(sgn * 5.0), Y(-28)}, {X(sgn * 8.0), Y(-26)}, {X(sgn * 12.0), Y(0)}, {X(sgn * 9.0), Y(0)}}), red, 1);
    } else {
        // The front band of the sarafan with its buttons, and the hem band.
        Mask band = p.poly({{X(-1.2), Y(-26)}, {X(1.2), Y(-26)}, {X(2.4), Y(0)}, {X(-2.4), Y(0)}}) & body;
        p.paint(band, trim_id, 1);
        for (int y = int(Y(-23)); y < Y(-2); y += 4) p.px(cx, y, trim_id, 4);
        Mask hem = body & p.rect(0, Y(-3), W, 6);
        p.paint(hem, trim_id, 1);
        for (int x = 0; x < W; x += 3)
            if (hem.shrunk(1)(x, int(Y(-2)))) p.px(x, int(Y(-2)), trim_id, 4);
    }
    // Blouse sleeves, arms folded at the waist.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        Mask puff = p.ell(X(sgn * 6.0), Y(-24.5), 2.6, 3.2);
        Mask arm = p.stroke({{X(sgn * 6.5), Y(-23)}, {X(sgn * 6.0), Y(-18.5)}, {X(sgn * 2.0), Y(-17)}}, 1.8, 1.5);
        if (m.mail) { p.paint(puff, iron, 1); p.paint(arm, iron, 1); }
        else { p.paint(puff, linen, 1, true); p.paint(arm, linen, 1); }
    }
    Mask hands = p.ell(X(0), Y(-17), 2.4, 1.6);
    p.paint(hands, skin, 1);
    // What she holds.
    switch (m.prop) {
        case Prop::book: {
            Mask b = p.rect(X(-4), Y(-21), 8, 6);
            p.paint(b, red, 1);
            p.fill(p.rect(X(-3), Y(-20), 6, 1), gold, 3);
            p.fill(p.rect(X(-3), Y(-17), 6, 1), gold, 2);
            p.fill(p.rect(X(-1), Y(-19), 2, 1), gold, 4);
            p.fill(p.rect(X(4), Y(-20), 1, 5), page, 3);
            break;
        }
        case Prop::towel: {
            // An embroidered towel over her hands, red crosses in a row.
            Mask t = p.rect(X(-4), Y(-18), 8, 9);
            p.paint(t, linen, 1, true);
            for (int k = 0; k < 2; ++k) {
                int y = int(Y(-14 + k * 3));
                for (int x = int(X(-3)); x < X(3); x += 2) p.px(x, y, red, 3);
            }
            p.fill(p.rect(X(-4), Y(-10), 8, 1), red, 2);
            break;
        }
        case Prop::arrow: {
            // Her frog skin, cast off at her feet.
            Mask fr = p.ell(X(-13), Y(-1.5), 2.6, 1.6) | p.ell(X(-14.2), Y(-3), 0.9, 0.9) | p.ell(X(-11.8), Y(-3), 0.9, 0.9);
            p.paint(fr, dress, 1, true);
            Mask sh = p.capsule(X(-7), Y(-6), X(6), Y(-28), 0.5, 0.5);
            p.fill(sh, gold, 2);
            p.paint(p.poly({{X(6.5), Y(-31.5)}, {X(8.2), Y(-27.5)}, {X(5.2), Y(-27.2)}}), iron, 1, true);
            p.paint(p.poly({{X(-7), Y(-6)}, {X(-9.5), Y(-6.5)}, {X(-8), Y(-3)}}), red, 1);
            break;
        }
        case Prop::sword: {
            Mask blade = p.capsule(X(8.5), Y(-20), X(8.5), Y(-2), 0.9, 0.7);
            p.paint(blade, iron, 1, true);
            p.paint(p.rect(X(6.5), Y(-21), 5, 1.5), gold, 1, true);
            p.paint(p.rect(X(8), Y(-24), 1.5, 3), red, 1);
            break;
        }
        case Prop::lizard: {
            // A little copper-green lizard on her hands.
            Mask l = p.stroke({{X(-5), Y(-16)}, {X(-1), Y(-17.5)}, {X(3), Y(-17)}, {X(6), Y(-19)}}, 1.2, 0.5);
            p.paint(l, vein, 1);
            p.px(int(X(-4)), int(Y(-17)), gold, 4);
            break;
        }
        default: break;
    }
    // Neck and face.
    p.paint(p.rect(X(-1.5), Y(-29), 3, 3), skin, 1);
    Mask face = p.ell(X(0), Y(-32), 3.6, 4.2);
    p.paint(face, skin, 2);
    int ey = int(Y(-32));
    p.put(cx - 3 + 1, ey, pal::OUT, -2); p.put(cx - 3 + 1, ey + 1, pal::OUT, -2);
    p.put(cx + 1, ey, pal::OUT, -2); p.put(cx + 1, ey + 1, pal::OUT, -2);
    p.px(cx - 4 + 1, ey + 2, pink, 2); p.px(cx + 2, ey + 2, pink, 2);
    if (m.sad) {
        p.px(cx - 1, ey + 4, pink, 0); p.px(cx, ey + 4, pink, 0);
        p.px(cx - 2, ey + 5, pink, 0); p.px(cx + 1, ey + 5, pink, 0);
        p.put(cx - 2, ey + 2, fc::GEM_BLUE.light, -2); p.put(cx - 2, ey + 3, fc::GEM_BLUE.hi, -2);
    } else {
        p.px(cx - 1, ey + 4, pink, 1); p.px(cx, ey + 4, pink, 1);
    }
    // Hair round the face: parted in the middle, over the temples.
    Mask fringe = (p.ell(X(0), Y(-33), 4.6, 4.6) - p.ell(X(0), Y(-31), 3.4, 4.0)) & p.rect(0, 0, W, Y(-29));
    p.paint(fringe, hair, 1);
    // A braid over the shoulder.
    if (m.hair_len > 4) {
        Mask br;
        for (int k = 0; k < 5; ++k) br |= p.ell(X(4.2 + k * 0.2), Y(-27 + k * 2.6), 1.5, 1.5);
        p.paint(br, hair, 1);
        for (int k = 0; k < 5; ++k) p.px(int(X(4.0 + k * 0.2)), int(Y(-27.5 + k * 2.6)), hair, 1);
        p.paint(p.rect(X(3.5), Y(-14.8), 2.2, 1.2), red, 1);
    }
    // The headdress.
    switch (m.head) {
        case Head::kokoshnik:
        case Head::tall_kokoshnik: {
            double hh = m.head == Head::tall_kokoshnik ? 8.5 : 6.5;
            Mask k = p.ell(X(0), Y(-35), 6.2, hh) & p.rect(0, 0, W, Y(-35.5));
            p.paint(k, headr, 1, true);
            // Pearls along the rim, a stone in the middle.
            Mask rim = k - k.shrunk(1);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (rim(x, y) && (x + y) % 2 == 0 && y < Y(-36)) p.px(x, y, page, 4);
            for (int x = int(X(-5)); x <= X(5); x += 2) p.px(x, int(Y(-36)), page, 4);
            p.paint(p.ell(X(0), Y(-35 - hh * 0.55), 1.5, 1.5), gold, 1, true);
            break;
        }
        case Head::crown: {
            Mask c = p.rect(X(-4), Y(-38), 8, 2) | p.poly({{X(-4), Y(-38)}, {X(-4), Y(-41)}, {X(-2), Y(-38)}}) |
                     p.poly({{X(-1.5), Y(-38)}, {X(0), Y(-42.5)}, {X(1.5), Y(-38)}}) |
                     p.poly({{X(2), Y(-38)}, {X(4), Y(-41)}, {X(4), Y(-38)}});
            p.paint(c, gold, 1, true);
            p.px(cx, int(Y(-37)), red, 3);
            if (m.prop == Prop::wings) {
                // The star on her brow.
                p.px(cx - 1, int(Y(-35)), page, 4); p.px(cx, int(Y(-35)), page, 4);
            }
            break;
        }
        case Head::scarf: {
            Mask sc = (p.ell(X(0), Y(-33), 5.4, 6.0) - p.ell(X(0), Y(-31.5), 3.6, 4.2)) & p.rect(0, 0, W, Y(-27));
            sc |= p.poly({{X(-5), Y(-28)}, {X(-2), Y(-27)}, {X(-6), Y(-22)}, {X(-8), Y(-24)}});
            p.paint(sc, headr, 1, true);
            for (int x = int(X(-4)); x <= X(4); x += 2) p.px(x, int(Y(-37)), page, 4);
            p.px(int(X(-5)), int(Y(-33)), page, 4); p.px(int(X(4)), int(Y(-33)), page, 4);
            break;
        }
        case Head::fur_hat: {
            Mask hat = p.ell(X(0), Y(-36), 5.6, 4.5) & p.rect(0, 0, W, Y(-35));
            p.paint(hat, linen, 1, true);
            p.paint(p.rect(X(-5.5), Y(-36), 11, 2), headr, 1, true);
            for (int x = int(X(-4)); x <= X(4); x += 3) p.px(x, int(Y(-35)), page, 4);
            break;
        }
        case Head::war_crown: {
            Mask c = p.rect(X(-4.5), Y(-38), 9, 2) | p.poly({{X(-4.5), Y(-38)}, {X(-3.5), Y(-42)}, {X(-2), Y(-38)}}) |
                     p.poly({{X(-1.2), Y(-38)}, {X(0), Y(-44)}, {X(1.2), Y(-38)}}) |
                     p.poly({{X(2), Y(-38)}, {X(3.5), Y(-42)}, {X(4.5), Y(-38)}});
            p.paint(c, iron, 1, true);
            p.paint(p.rect(X(-4.5), Y(-37), 9, 1), gold, 1, true);
            break;
        }
    }
    // Snegurochka's snowflakes: little crosses of light round her.
    if (m.prop == Prop::snow) {
        const int fl[][2] = {{-10, -30}, {10, -24}, {-11, -12}};
        for (auto& f : fl) {
            int x = int(X(f[0])), y = int(Y(f[1]));
            p.px(x, y, page, 4); p.px(x - 1, y, page, 3); p.px(x + 1, y, page, 3); p.px(x, y - 1, page, 3); p.px(x, y + 1, page, 3);
        }
    }
    p.outline_all(pal::OUT);
    Item it;
    it.name = "bf_" + m.id;
    it.group = "beauty";
    int ax = cx, ay = fy;
    it.frames.push_back(trim(p.c, ax, ay));
    it.bx = ax;
    it.by = ay;
    return it;
}

std::vector<MaidenLook> maidens() {
    using namespace ramps;
    return {
        {.id = "lyagushka", .dress = GREEN, .trim = fc::GOLDF, .hair = FAIR, .headr = fc::GOLDF, .head = Head::crown, .prop = Prop::arrow, .hair_len = 8},
        {.id = "vasilisa", .dress = BLUE, .trim = fc::GOLDF, .hair = DARKHAIR, .headr = BLUE, .head = Head::tall_kokoshnik, .prop = Prop::book, .hair_len = 12},
        {.id = "marya", .dress = fc::CLOAK, .trim = fc::GOLDF, .hair = fc::HAIR_BROWN, .headr = fc::CLOAK, .head = Head::scarf, .prop = Prop::towel, .hair_len = 0},
        {.id = "zabava", .dress = ROSE, .trim = PALE, .hair = FAIR, .headr = PALE, .head = Head::kokoshnik, .prop = Prop::none, .hair_len = 12},
        {.id = "lebed", .dress = PALE, .trim = fc::GOLDF, .hair = DARKHAIR, .headr = fc::GOLDF, .head = Head::crown, .prop = Prop::wings, .hair_len = 10},
        {.id = "snegurochka", .dress = ICE, .trim = PALE, .hair = PALE, .headr = BLUE, .head = Head::fur_hat, .prop = Prop::snow, .hair_len = 14},
        {.id = "nesmeyana", .dress = fc::CLOAK, .trim = fc::GOLDF, .hair = fc::HAIR_BROWN, .headr = fc::CLOAK, .head = Head::kokoshnik, .prop = Prop::none, .sad = true, .hair_len = 10},
        {.id = "hozyaika", .dress = MALACHITE, .trim = fc::GOLDF, .hair = COPPER, .headr = MALACHITE, .head = Head::tall_kokoshnik, .prop = Prop::lizard, .hair_len = 14, .veins = true},
        {.id = "morevna", .dress = fc::CLOAK, .trim = fc::GOLDF, .hair = DARKHAIR, .headr = fc::MAIL, .head = Head::war_crown, .prop = Prop::sword, .mail = true, .hair_len = 12},
        {.id = "elena", .dress = PALE, .trim = fc::GOLDF, .hair = fc::GOLDF, .headr = fc::GOLDF, .head = Head::crown, .prop = Prop::none, .hair_len = 22},
    };
}


// ---- the enchanted forms at the foot of a tree that holds a beauty ----
Item form(const std::string& name, Pic& p, int fx, int fy) {
    p.outline_all(pal::OUT);
    Item it;
    it.name = name;
    it.group = "beauty";
    int ax = fx, ay = fy;
    it.frames.push_back(trim(p.c, ax, ay));
    it.bx = ax;
    it.by = ay;
    return it;
}

Item form_frog() {
    Pic p(20, 16);
    int g = p.add(ramps::GREEN), gold = p.add(fc::GOLDF), pale = p.add(ramps::PALE);
    // A frog squatting, a little gold crown between its eyes.
    Mask body = p.ell(10, 11, 6, 3.6) | p.ell(6.5, 8, 2.2, 2.2) | p.ell(13.5, 8, 2.2, 2.2);
    body |= p.ell(4, 13, 2.5, 1.4) | p.ell(16, 13, 2.5, 1.4);
    p.paint(body, g, 1, true);
    p.paint(p.ell(10, 12.5, 3.6, 1.6), pale, 1);
    p.put(6, 8, pal::OUT); p.put(13, 8, pal::OUT);
    p.px(7, 7, pale, 4); p.px(14, 7, pale, 4);
    Mask c = p.rect(8, 5, 4, 1) | p.rect(8, 3, 1, 2) | p.rect(11, 3, 1, 2) | p.rect(9.5, 2, 1, 3);
    p.paint(c, gold, 1, true);
    return form("form_frog", p, 10, 14);
}

Item form_swan() {
    Pic p(22, 20);
    int w = p.add(ramps::PALE), gold = p.add(fc::GOLDF), beak = p.add(fc::FIRE), water = p.add(ramps::BLUE);
    // A white swan on a ripple of water, its neck in an S, crowned.
    Mask body = p.ell(12.5, 14, 7, 3.6) | p.poly({{8, 12}, {20, 9}, {18.5, 14}});
    Mask neck = p.stroke({{7, 13}, {5.5, 10}, {6.5, 7}, {7.5, 5}, {6.5, 3.5}}, 1.4, 1.1);
    Mask head = p.ell(6.5, 3.5, 2.0, 1.6);
    p.paint(body | neck | head, w, 1, true);
    for (int x = 12; x <= 18; x += 3) p.px(x, 12, w, 1);
    p.fill(p.poly({{4.8, 3.2}, {2.2, 4.6}, {4.8, 4.8}}), beak, 3);
    p.put(6, 3, pal::OUT);
    p.paint(p.rect(5.5, 1, 2.5, 1) | p.rect(5.5, 0, 1, 1) | p.rect(7, 0, 1, 1), gold, 1, true);
    Mask wv = p.rect(4, 17, 16, 1.5);
    p.paint(wv, water, 1, true);
    return form("form_swan", p, 12, 18);
}

Item form_ice() {
    Pic p(20, 22);
    int ice = p.add(ramps::ICE), blue = p.add(ramps::BLUE);
    // A cluster of ice crystals, the tallest with a maiden's shadow in it.
    Mask a = p.poly({{9.5, 1}, {13, 5}, {13, 19}, {6, 19}, {6, 5}});
    Mask b = p.poly({{4, 8}, {6.5, 11}, {6.5, 19}, {1.5, 19}, {1.5, 11}});
    Mask c = p.poly({{15.5, 6}, {18.5, 10}, {18, 19}, {13, 19}, {13, 10}});
    p.paint(b, ice, 1, true);
    p.paint(c, ice, 1, true);
    p.paint(a, ice, 1, true);
    // Facet lines and the shadow of the maiden.
    p.fill(p.rect(9, 4, 1, 14) & a, ice, 3);
    p.fill(p.ell(9.8, 8.5, 1.4, 1.6) | p.poly({{8.2, 10}, {11.4, 10}, {12.4, 18}, {7.2, 18}}), blue, 3);
    p.px(2, 12, ice, 4); p.px(14, 11, ice, 4);
    return form("form_ice", p, 10, 19);
}


// ---- Koschei: gaunt, crowned, green-grey, gloating by the final tree ----
Canvas koshchei_frame(int k) {
    const int W = 40, H = 58, cx = 20, fy = 54;
    Pic p(W, H);
    int robe = p.add(fc::ROBE_DARK), lining = p.add(ramp(0x1b1416, 0x3a0e1a, 0x5a1626, 0x7a1e34, 0xa02c46, 0xc8506a));
    int dead = p.add(fc::DEATH), iron = p.add(fc::MAIL), gold = p.add(fc::GOLDF);
    int glow = p.add(ramp(0x1b1416, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a, 0xe0ffb0));
    auto X = [&](double x) { return cx + x; };
    auto Y = [&](double y) { return fy + y; };
    double sway = (k == 1 ? 1 : k == 3 ? -1 : 0);
    // The cape, its red lining showing, wider at the hem and moving.
    Mask cape = p.poly({{X(-6), Y(-36)}, {X(6), Y(-36)}, {X(10.5 + sway), Y(0)}, {X(-10.5 + sway), Y(0)}});
    p.paint(cape, lining, 2);
    // The black robe, narrow as a bone, with a high stiff collar.
    Mask body = p.poly({{X(-4.5), Y(-36)}, {X(4.5), Y(-36)}, {X(5), Y(-20)}, {X(7 + sway * 0.5), Y(0.6)}, {X(-7 + sway * 0.5), Y(0.6)},
                        {X(-5), Y(-20)}});
    p.paint(body, robe, 2);
    Mask collar = p.poly({{X(-9), Y(-46)}, {X(-4), Y(-37)}, {X(4), Y(-37)}, {X(9), Y(-46)}, {X(6), Y(-35)}, {X(-6), Y(-35)}});
    p.paint(collar, lining, 1);
    // A belt of bones: pale knots down the front.
    for (int y = int(Y(-30)); y < Y(-2); y += 5) p.px(cx, y, dead, 4), p.px(cx - 1, y + 1, dead, 3);
    // Arms like sticks: the left one on the hilt of a sword, the right one
    // raised when he gloats.
    Mask arm_l = p.stroke({{X(-5.5), Y(-34)}, {X(-8), Y(-26)}, {X(-5), Y(-20)}}, 1.6, 1.3);
    p.paint(arm_l, robe, 1);
    Mask sword = p.capsule(X(-5), Y(-19), X(-5), Y(-1), 0.8, 0.6);
    p.paint(sword, iron, 1, true);
    p.paint(p.rect(X(-8), Y(-20), 6, 1.5), gold, 1, true);
    p.paint(p.circle(X(-5), Y(-20.5), 1.4), dead, 1);
    double hy = k == 2 ? -42 : k == 1 || k == 3 ? -36 : -30;
    double hx = k == 2 ? 11 : 9;
    Mask arm_r = p.stroke({{X(5.5), Y(-34)}, {X(8.5), Y(-28)}, {X(hx), Y(hy)}}, 1.6, 1.2);
    p.paint(arm_r, robe, 1);
    // Long bony fingers.
    p.paint(p.circle(X(hx), Y(hy), 1.3), dead, 1);
    p.fill(p.rect(X(hx) - 1, Y(hy) - 3, 1, 2) | p.rect(X(hx) + 1, Y(hy) - 3, 1, 2), dead, 3);
    // The skull of a face: hollow eyes that burn green, sharp cheeks.
    Mask head = p.ell(X(0), Y(-42), 4.2, 5.0) | p.ell(X(0), Y(-38.5), 3.0, 2.6);
    p.paint(head, dead, 2);
    int ey = int(Y(-43));
    p.fill(p.rect(X(-3), ey, 2, 2) | p.rect(X(1), ey, 2, 2), robe, 0);
    bool blink = k == 3;
    p.px(int(X(-2)), ey + 1, glow, blink ? 2 : 4);
    p.px(int(X(1)), ey + 1, glow, blink ? 2 : 4);
    p.px(int(X(-4)), ey + 3, dead, 0); p.px(int(X(3)), ey + 3, dead, 0);
    // A grin of teeth and a thin grey beard to the chest.
    for (int x = int(X(-2)); x <= X(1); ++x) p.px(x, int(Y(-38)), x % 2 ? dead : robe, x % 2 ? 4 : 0);
    p.paint(p.poly({{X(-1.5), Y(-37)}, {X(1.5), Y(-37)}, {X(0.5), Y(-29)}, {X(-0.5), Y(-29)}}), dead, 1, true);
    // The iron crown with its spikes.
    Mask crown = p.rect(X(-4.5), Y(-48), 9, 2) | p.poly({{X(-4.5), Y(-48)}, {X(-4), Y(-52)}, {X(-2.5), Y(-48)}}) |
                 p.poly({{X(-1.2), Y(-48)}, {X(0), Y(-54)}, {X(1.2), Y(-48)}}) |
                 p.poly({{X(2.5), Y(-48)}, {X(4), Y(-52)}, {X(4.5), Y(-48)}});
    p.paint(crown, iron, 1, true);
    p.px(cx, int(Y(-47)), lining, 4);
    // Pointed black boots under the hem.
    p.paint(p.rect(X(-5), Y(-1), 4, 1.6) | p.rect(X(1.5), Y(-1), 4, 1.6), robe, 1);
    p.outline_all(pal::OUT);
    return p.c;
}

Item koshchei() {
    std::vector<Canvas> f;
    for (int k = 0; k < 4; ++k) f.push_back(koshchei_frame(k));
    return animation("th_koshchei", "figure", f, 20, 54, 15, 25, 5);
}

// ---- the firebird: a fiery peacock-tailed bird, flying right ----
Canvas firebird_frame(int k) {
    const int W = 56, H = 40;
    Pic p(W, H);
    int fire = p.add(fc::FIRE), gold = p.add(fc::GOLDF), red = p.add(fc::CLOAK);
    // The tail: three long plumes streaming back, each ending in an eye.
    double wave = (k % 2 ? 1.0 : -1.0);
    const double pl[3][2] = {{-1.0, 0.0}, {0.0, 1.0}, {1.0, 2.0}};
    for (auto& q : pl) {
        double dy = q[0] * 4;
        Pts line = {{36, 21}, {28, 22 + dy * 0.5 + wave * 0.5}, {17, 23 + dy + wave * q[1] * 0.6}, {6, 21 + dy * 1.6 - wave}};
        Mask m = p.stroke(line, 2.0, 1.1);
        p.paint(m, fire, 1, true);
        V end = line.back();
        Mask eye = p.ell(end.first, end.second, 3.2, 2.4);
        p.paint(eye, fire, 1, true);
        p.fill(p.ell(end.first, end.second, 1.6, 1.2), red, 2);
        p.px(int(end.first), int(end.second), gold, 4);
    }
    // The far wing, one step darker, behind the body.
    double wy = k == 0 ? -1.0 : k == 2 ? 1.0 : 0.0;
    auto wing = [&](double dx, double dy, int id) {
        V sh = {41 + dx, 19 + dy};
        V tip = {28 + dx, 19 + dy + wy * 15}, mid = {33 + dx, 19 + dy + wy * 9 - (wy == 0 ? 5 : 0)};
        Mask w = p.poly({sh, {sh.first + 5, sh.second - 1}, mid, tip, {tip.first + 6, tip.second + (wy >= 0 ? -2 : 3)}});
        w |= p.stroke({sh, mid, tip}, 2.4, 1.0);
        p.paint(w, id, 1, true);
        // Feather tips in gold along the trailing edge.
        for (int i = 0; i < 3; ++i) {
            V q = {tip.first + (sh.first - tip.first) * (i / 3.0), tip.second + (sh.second - tip.second) * (i / 3.0)};
            if (w(int(q.first), int(q.second))) p.px(int(q.first), int(q.second), gold, 4);
        }
    };
    wing(3, -1, red);
    // The body and head, crested.
    Mask body = p.ell(41, 20, 6.5, 3.8) | p.ell(48, 15.5, 3.0, 2.8) | p.stroke({{44, 19}, {47.5, 16}}, 2.0, 1.8);
    p.paint(body, gold, 2, true);
    p.fill(p.ell(40, 21.5, 4.5, 1.8), fire, 2);
    Mask crest = p.poly({{47, 13.5}, {45.5, 8}, {48.5, 12}, {50.5, 7}, {50, 13.5}});
    p.paint(crest, fire, 1, true);
    p.fill(p.poly({{50.5, 15}, {54, 16.5}, {50.5, 17.5}}), gold, 1);
    p.put(49, 15, pal::OUT);
    wing(0, 0, fire);
    p.outline_all(pal::OUT);
    return p.c;
}

Item firebird() {
    std::vector<Canvas> f;
    for (int k = 0; k < 4; ++k) f.push_back(firebird_frame(k));
    Item it = animation("th_firebird", "figure", f, 41, 24, 38, 44, 10);
    return it;
}

// ---- a hauler with his empty drag ----
// The frame is 22 × 40 and not cut: the drag's bed, where his load is
// drawn, sits at (9, 33) in every frame.
Canvas hauler_frame(int k) {
    const int W = 22, H = 40, fy = 38;
    Pic p(W, H);
    int linen = p.add(fc::LINEN), skin = p.add(fc::SKIN), wood = p.add(fc::LEATHER), bast = p.add(fc::CUT);
    int cap = p.add(fc::CLOTH_BLUE), belt = p.add(fc::CLOAK), hair = p.add(fc::HAIR_BROWN), pants = p.add(ramps::PALE);
    // Walk: contact, passing, contact, passing.
    const double feet[4][2] = {{-3, 3}, {0, 1}, {3, -3}, {1, 0}};
    double bob = (k % 2) ? -1 : 0;
    const double cx = 15;
    // The drag: two poles from his hands to the ground behind, a bed of slats.
    p.paint(p.capsule(cx - 1, 26 + bob, 1, fy - 1, 0.6, 0.6), wood, 1);
    p.paint(p.rect(1, 33, 16, 1.4), wood, 1);
    p.paint(p.rect(2, 35, 13, 1.2), wood, 1);
    p.paint(p.capsule(3, 33, 3, 36.5, 0.6, 0.6) | p.capsule(13, 33, 13, 36, 0.6, 0.6), wood, 1);
    for (int side = 0; side < 2; ++side) {
        double fx = cx + feet[k][side];
        Mask leg = p.capsule(cx + (side ? 0.8 : -0.8), 27 + bob, fx, fy - 1, 1.4, 1.2);
        p.paint(leg, pants, 1);
        // Bast shoes with their criss-cross binding.
        Mask shoe = p.rect(fx - 1.5, fy - 1.5, 4.2, 2.2);
        p.paint(shoe, bast, 1);
    }
    // A linen shirt to the hips, belted in red.
    Mask shirt = p.poly({{cx - 4, 16 + bob}, {cx + 4, 16 + bob}, {cx + 4.5, 28 + bob}, {cx - 4.5, 28 + bob}});
    p.paint(shirt, linen, 2, true);
    p.paint(p.rect(cx - 4.5, 24 + bob, 9, 1.4), belt, 1);
    // Arms forward to the poles.
    Mask arm = p.stroke({{cx + 2, 18 + bob}, {cx + 3.5, 23 + bob}, {cx - 0.5, 26 + bob}}, 1.4, 1.2);
    p.paint(arm, linen, 1);
    p.paint(p.circle(cx - 0.5, 26 + bob, 1.3), skin, 1);
    // Head in a blue cap, a short beard.
    Mask head = p.ell(cx + 1, 12 + bob, 3.2, 3.4);
    p.paint(head, skin, 2);
    p.paint(p.poly({{cx - 1, 13 + bob}, {cx + 4, 13 + bob}, {cx + 3, 17 + bob}, {cx, 16.5 + bob}}), hair, 1);
    p.put(int(cx + 2), int(11 + bob), pal::OUT);
    Mask c = p.ell(cx + 0.5, 9.5 + bob, 3.8, 2.6) & p.rect(0, 0, W, 10.5 + bob);
    p.paint(c, cap, 1, true);
    p.outline_all(pal::OUT);
    return p.c;
}

Item hauler() {
    Item it;
    it.name = "th_hauler_empty";
    it.group = "figure";
    for (int k = 0; k < 4; ++k) it.frames.push_back(hauler_frame(k));
    it.feet_x0 = 12;
    it.feet_x1 = 18;
    it.bx = 15;
    it.by = 38;
    it.fps = 8;
    return it;
}

}  // namespace

void add_figures(std::vector<Item>& out) {
    out.push_back(ilya("th_ilya", 0.88, 12));
    out.push_back(ilya("th_ilya_map", 0.55, 4));
    for (auto& m : maidens()) out.push_back(maiden(m));
    out.push_back(form_frog());
    out.push_back(form_swan());
    out.push_back(form_ice());
    out.push_back(koshchei());
    out.push_back(firebird());
    out.push_back(hauler());
}

}  // namespace art::field
