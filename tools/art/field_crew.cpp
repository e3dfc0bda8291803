// field_crew.cpp — the crew on the field: the woodpeckers, the beavers and
// the six named heroes, each with a work animation and a walk.
//
// The heroes share one body built from parts placed by a pose, like Ilya's,
// so every frame is the same person in another stance; what tells them
// apart is what the interface portraits show (headgear, hair, beard,
// colours) and what they work with. A work animation has four beats —
// wind-up, the strike (its "strike" frame, where the field shows the
// blow), follow-through, recovery — and a walk has four: contact, passing,
// contact, passing. Both animations of one figure are cut to one box and
// anchored on the feet, so switching between them never makes it jump.
// Figures face right; the field mirrors them to face left.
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
V perp(V d, int side) { return side > 0 ? V{-d.second, d.first} : V{d.second, -d.first}; }

// One step darker: the far leg and arm.
Ramp back_of(const Ramp& r) { return Ramp{r.out, r.deep, r.deep, r.shade, r.base, r.light}; }
Ramp fig(uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi) {
    return ramp(0x1b1416, deep, shade, base, light, hi);
}

// The colours of the portraits, so a hero on the field is the one in the
// crew list.
const Ramp KAFTAN   = fig(0x173a22, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);  // Alyosha's green
const Ramp CURLS    = fig(0x7a5230, 0xa8763e, 0xd6a062, 0xecd098, 0xf8e8c0);  // fair hair
const Ramp WOLF     = fig(0x2e2a28, 0x4a4440, 0x6e665e, 0x948a7e, 0xbcb2a2);  // Volkh's wolf skin
const Ramp SABLE    = fig(0x140e10, 0x1e181a, 0x2a2226, 0x4a3e40, 0x6e4a30);  // Solovey's black hair
const Ramp FOREST   = fig(0x0c221a, 0x173a2e, 0x22503c, 0x2f6b4e, 0x5e9a6e);  // Solovey's shirt
const Ramp GREYHAIR = fig(0x3a3a44, 0x5e6270, 0x8e94a0, 0xc8ccd4, 0xffffff);  // Svyatogor's beard
const Ramp BLUECLOAK= fig(0x14283e, 0x1e3a5a, 0x2a5a7a, 0x4a8ab0, 0x9ad0ea);  // Dobrynya's cloak
const Ramp GLOW     = fig(0x2f8a3a, 0x4fd16a, 0x8cff6a, 0xc8ff9a, 0xf0ffe0);  // Volkh's green fire
const Ramp BOWWOOD  = fig(0x3e2616, 0x5a3a24, 0x7a5230, 0xa8763e, 0xd6a062);

enum class Who { alesha, volkh, dobrynya, nastasya, svyatogor, solovey };

struct Legs { double back_x, back_lift, front_x, front_lift, bob; };

// A stance: legs, the lean of the upper body, the front hand and what it
// holds, the back hand.
struct Pose {
    Legs lg;
    double lean = 0;
    V grip{6, -16};       // front hand (figure units, from the feet)
    V dir{0.2, -0.98};    // from the front hand toward the tool's head
    V back{-4, -15};      // back hand
    bool front = true;    // the tool passes in front of the body
    int mood = 0;         // Solovey: 1 drawing breath, 2 whistling; Nastasya: bow string drawn (1), loosed (2)
};

struct Body {
    Who who;
    double s;             // scale: 1 is a 36 px hero before his headgear
    double cx, fy;        // feet on the picture
};

constexpr int PW = 64, PH = 60;

Canvas hero_frame(const Body& b, const Pose& q) {
    Pic p(PW, PH);
    const double s = b.s, cx = b.cx, fy = b.fy;
    int skin = p.add(fc::SKIN), gold = p.add(fc::GOLDF), iron = p.add(fc::MAIL), wood = p.add(fc::LEATHER);
    int boot = p.add(fc::LEATHER), boot_b = p.add(back_of(fc::LEATHER));
    int mail = p.add(fc::MAIL_DARK), mail_b = p.add(back_of(fc::MAIL_DARK));
    int linen = p.add(fc::LINEN), red = p.add(fc::CLOAK), blue = p.add(BLUECLOAK), blue_b = p.add(back_of(BLUECLOAK));
    int green = p.add(KAFTAN), green_b = p.add(back_of(KAFTAN)), curls = p.add(CURLS), wolf = p.add(WOLF);
    int wolf_b = p.add(back_of(WOLF)), sable = p.add(SABLE), forest = p.add(FOREST), forest_b = p.add(back_of(FOREST));
    int grey = p.add(GREYHAIR), brown = p.add(fc::HAIR_BROWN), glow = p.add(GLOW), bowwood = p.add(BOWWOOD);
    int pants = p.add(fc::CLOTH_BLUE), pants_b = p.add(back_of(fc::CLOTH_BLUE));
    int red_pants = p.add(fc::CLOAK), red_pants_b = p.add(back_of(fc::CLOAK));

    const Who w = b.who;
    auto P = [&](double x, double y) { return V{cx + x * s, fy + y * s}; };
    const double bob = q.lg.bob, ln = q.lean;
    auto U = [&](double x, double y) {
        double k = std::clamp((-y - 12) / 20.0, 0.0, 1.0);
        return P(x + ln * k, y + bob);
    };
    auto ellU = [&](double x, double y, double rx, double ry) { V c = U(x, y); return p.ell(c.first, c.second, rx * s, ry * s); };
    auto polyU = [&](std::initializer_list<V> pts) {
        Pts v;
        for (auto& a : pts) v.push_back(U(a.first, a.second));
        return p.poly(v);
    };

    // Clothes per hero: the coat, its far side, the legs.
    int coat = mail, coat_b = mail_b, leg_n = pants, leg_f = pants_b;
    switch (w) {
        case Who::alesha: coat = green; coat_b = green_b; leg_n = red_pants; leg_f = red_pants_b; break;
        case Who::volkh: coat = wolf; coat_b = wolf_b; leg_n = pants; leg_f = pants_b; break;
        case Who::solovey: coat = forest; coat_b = forest_b; leg_n = red_pants; leg_f = red_pants_b; break;
        case Who::nastasya: leg_n = red_pants; leg_f = red_pants_b; break;
        default: break;
    }

    // 1. What hangs behind: Dobrynya's blue cloak, the wolf's pelt on
    // Volkh's back, Nastasya's quiver and braid.
    double sway = q.lg.back_x < q.lg.front_x ? 0.8 : -0.8;
    if (w == Who::dobrynya) {
        Mask m = polyU({{-4.5, -26}, {1, -26}, {-3, -6}, {-8 + sway, -4.5}, {-11 + sway, -6}, {-8, -20}});
        p.paint(m, blue_b, 2);
        V t = U(-5, -22), u = P(-8 + sway, -6 + bob * 0.5);
        p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.5) & m.shrunk(1), blue_b, 1);
    }
    if (w == Who::volkh) {
        Mask m = polyU({{-4.5, -27}, {0, -27}, {-3, -8}, {-6 + sway, -5}, {-9.5 + sway, -7}, {-7, -20}});
        p.paint(m, wolf_b, 2);
        // The pelt's ragged hem: notches of shade.
        for (int x = 0; x < p.w(); x += 2)
            for (int y = p.h() - 1; y >= 0; --y)
                if (m(x, y)) { p.px(x, y, wolf_b, 0); break; }
    }
    if (w == Who::nastasya) {
        Mask qv = p.capsule(U(-5, -27).first, U(-5, -27).second, U(-3, -16).first, U(-3, -16).second, 1.5 * s);
        p.paint(qv, wood, 1);
        for (int k = 0; k < 3; ++k) {
            V f = U(-5.6 + k * 1.2, -29.5 + (k % 2));
            p.px(int(f.first), int(f.second), k == 1 ? red : linen, 3);
        }
        Mask br = p.stroke({U(-2.5, -28), U(-3.5, -23), U(-3.2, -18)}, 1.3 * s, 0.9 * s);
        p.paint(br, curls, 1);
    }

    // 2. The far leg and arm.
    auto leg = [&](double foot_x, double lift, int cloth, int bt) {
        V hip = U(foot_x * 0.25 - 0.5, -12);
        V foot = P(foot_x, -2.5 - lift);
        V knee = {(hip.first + foot.first) / 2 + 1.0 * s, (hip.second + foot.second) / 2};
        p.paint(p.stroke({hip, knee, foot}, 2.1 * s, 1.8 * s), cloth, 1);
        Mask bm = p.poly({P(foot_x - 2.2, -4.2 - lift), P(foot_x + 2.0, -4.2 - lift), P(foot_x + 2.2, -2.0 - lift),
                          P(foot_x + 4.2, -1.6 - lift), P(foot_x + 4.2, 0.6 - lift), P(foot_x - 2.2, 0.6 - lift)});
        p.paint(bm, bt, 1);
    };
    auto arm = [&](V sh, V hand, int sleeve, double bend, double r0, double r1) {
        V el = {(sh.first + hand.first) / 2 + bend * 0.4 * s, (sh.second + hand.second) / 2 + 1.8 * s};
        Mask m = p.stroke({sh, el, hand}, r0 * s, r1 * s);
        p.paint(m, sleeve, 1);
        return m;
    };
    leg(q.lg.back_x, q.lg.back_lift, leg_f, boot_b);
    V back_sh = U(-3.5, -23.5), back_hand = P(q.back.first + ln * 0.5, q.back.second + bob);
    arm(back_sh, back_hand, coat_b, -1, 1.8, 1.5);
    p.paint(p.circle(back_hand.first, back_hand.second, 1.5 * s), skin, 1);

    // The tool in the front hand.
    auto tool = [&]() {
        V d = norm(q.dir);
        V g = P(q.grip.first, q.grip.second + bob);
        auto at = [&](double u, double v, int side = 1) { return add(g, add(mul(d, u * s), mul(perp(d, side), v * s))); };
        switch (w) {
            case Who::alesha: {
                // A light axe: a slim handle, a small bright blade.
                V h0 = at(-2, 0), h1 = at(12, 0);
                p.bark(p.capsule(h0.first, h0.second, h1.first, h1.second, 0.8), wood, 1, 1);
                Mask bl = p.poly({at(12.5, 0.4), at(13.6, 3.0), at(13.2, 5.6), at(9.0, 5.0), at(9.6, 2.4), at(9.2, 0.4)});
                p.paint(bl | p.poly({at(12.4, -0.2), at(12.4, -1.6), at(10.0, -1.6), at(10.0, -0.2)}), iron, 1, true);
                break;
            }
            case Who::dobrynya: {
                // A long sword: the blade from the guard, a gold cross and pommel.
                V t0 = at(1.5, 0), t1 = at(17, 0);
                Mask blade = p.capsule(t0.first, t0.second, t1.first, t1.second, 1.1, 0.6);
                p.paint(blade, iron, 1, true);
                V c0 = at(1.2, -3), c1 = at(1.2, 3);
                p.paint(p.capsule(c0.first, c0.second, c1.first, c1.second, 0.7), gold, 1, true);
                V gr0 = at(-3.2, 0), gr1 = at(0.5, 0);
                p.paint(p.capsule(gr0.first, gr0.second, gr1.first, gr1.second, 0.7), wood, 1);
                V pm = at(-3.6, 0);
                p.paint(p.circle(pm.first, pm.second, 1.2), gold, 1, true);
                break;
            }
            case Who::svyatogor: {
                // A club the size of a sapling, iron-bound at its head.
                V h0 = at(-3, 0), h1 = at(13, 0), k = at(16, 0);
                p.bark(p.capsule(h0.first, h0.second, h1.first, h1.second, 1.0 * s, 2.0 * s), wood, 1, 1);
                Mask head = p.circle(k.first, k.second, 3.4 * s);
                p.paint(head, wood, 2);
                V r0 = at(13.8, -2.8), r1 = at(13.8, 2.8);
                p.paint(p.capsule(r0.first, r0.second, r1.first, r1.second, 0.8), iron, 1, true);
                for (int i = -1; i <= 1; i += 2) {
                    V st = at(17.5, 2.2 * i);
                    p.px(int(st.first), int(st.second), iron, 3);
                }
                break;
            }
            case Who::volkh: {
                // A long crooked staff, a green fire in its knot.
                V h0 = at(-12, 0), h1 = at(15, 0);
                p.bark(p.capsule(h0.first, h0.second, h1.first, h1.second, 0.8), wood, 1, 1);
                V k = at(16.5, 0.5);
                p.paint(p.circle(k.first, k.second, 1.9), glow, 1, true);
                V hook = at(15.5, -2.2);
                p.paint(p.circle(hook.first, hook.second, 0.9), wood, 1);
                break;
            }
            case Who::nastasya: {
                // The bow held upright before her; the string runs to her
                // back hand while she draws.
                V up = {0, -1};
                V top = add(g, mul(up, 9 * s)), bot = add(g, mul(up, -8 * s));
                V bend = add(g, {2.6 * s, 0});
                Mask bow = p.stroke({top, add(add(g, mul(up, 5 * s)), {2.2 * s, 0}), bend,
                                     add(add(g, mul(up, -5 * s)), {2.2 * s, 0}), bot}, 0.9, 0.7);
                p.paint(bow, bowwood, 1);
                V pull = q.mood == 1 ? back_hand : add(g, {-1.2 * s, 0});
                Mask str = p.capsule(top.first, top.second, pull.first, pull.second, 0.45) |
                           p.capsule(pull.first, pull.second, bot.first, bot.second, 0.45);
                p.fill(str - bow, linen, 3);
                if (q.mood == 1) {
                    // The arrow on the string, its head past the bow.
                    Mask ar = p.capsule(back_hand.first, back_hand.second, g.first + 4 * s, g.second, 0.45);
                    p.fill(ar, wood, 3);
                    p.fill(p.poly({{g.first + 4 * s, g.second - 1.5}, {g.first + 6.5 * s, g.second + 0.5}, {g.first + 4 * s, g.second + 2}}),
                           iron, 3);
                    p.fill(p.rect(back_hand.first - 2.5, back_hand.second - 1, 2, 2), red, 2);
                }
                break;
            }
            case Who::solovey: break;
        }
    };
    if (!q.front) tool();

    // 3. The near leg, the coat, the belt.
    leg(q.lg.front_x, q.lg.front_lift, leg_n, boot);
    {
        double flare = (w == Who::alesha || w == Who::volkh) ? 1.5 : 0.6;
        if (w == Who::nastasya) {
            // A red dress to her boot tops under the mail: a woman warrior.
            Mask dr = polyU({{-4.4, -17}, {4.4, -17}, {6.4 + sway * 0.3, -5}, {-6.2 + sway * 0.3, -5}});
            p.paint(dr, red, 1);
            for (int x = 0; x < p.w(); ++x)
                for (int y = p.h() - 1; y >= 0; --y)
                    if (dr(x, y)) { if (x % 3 == 0) p.px(x, y, gold, 3); break; }
        }
        Mask body = polyU({{-4.6, -25.5}, {4.4, -25.5}, {4.0, -16}, {5.2 + flare, -8.5}, {-5.2 - flare, -8.5}, {-4.2, -16}});
        body |= ellU(-3.6, -24, 2.0, 2.0) | ellU(3.8, -24, 2.0, 2.0);
        if (w == Who::svyatogor) body |= ellU(-4.2, -23.6, 2.4, 2.4) | ellU(4.4, -23.6, 2.4, 2.4);
        p.paint(body, coat, 2);
        if (coat == mail) {
            Mask in = body.shrunk(1);
            for (int y = 0; y < p.h(); ++y)
                for (int x = 0; x < p.w(); ++x)
                    if (in(x, y) && y % 2 == 0 && (x + y / 2) % 2 == 0 && p.mat[y * p.w() + x] == mail && p.c.get(x, y) == fc::MAIL_DARK.base)
                        p.px(x, y, mail, 1);
            // The hem of the mail skirt, a row of lit rings.
            for (int x = 0; x < p.w(); ++x)
                for (int y = p.h() - 1; y >= 0; --y)
                    if (body(x, y)) { if (x % 2) p.px(x, y, mail, 3); break; }
        }
        if (w == Who::alesha) {
            // The kaftan's gold edge down the front.
            V e0 = U(2.6, -24.5), e1 = U(3.6 + 0.6, -9);
            p.fill(p.capsule(e0.first, e0.second, e1.first, e1.second, 0.5) & body, gold, 3);
        }
        if (w == Who::solovey) {
            // A brown leather patch on the chest, as in his portrait.
            p.paint(polyU({{-1, -21}, {3.5, -21}, {3.5, -17.5}, {-1, -17.5}}) & body.shrunk(1), wood, 1);
        }
        if (w == Who::volkh) {
            // Fur: strands of shade down the pelt.
            for (int k = 0; k < 3; ++k) {
                V t = U(-2.5 + k * 2.5, -22), u = U(-3 + k * 3, -11);
                p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.4) & body.shrunk(1), wolf, 1);
            }
        }
        Mask belt = polyU({{-5.2, -16.8}, {5.2, -16.8}, {5.4, -15.2}, {-5.4, -15.2}}) & body.grown(1);
        p.paint(belt, w == Who::alesha || w == Who::dobrynya ? red : wood, 1);
        V bu = U(1.6, -16.6);
        p.paint(p.rect(bu.first, bu.second, 2.0 * s, 2.0 * s), gold, 1, true);
        if (w == Who::dobrynya) {
            // The cloak over his shoulders, pinned with gold.
            Mask dr = polyU({{-5.8, -27}, {4.6, -27}, {6, -24.5}, {2.6, -23.4}, {-2, -24}, {-6, -23}});
            p.paint(dr, blue, 1);
            V pin = U(3.4, -25.2);
            p.paint(p.rect(pin.first, pin.second, 2, 2), gold, 1, true);
        }
    }

    // 4. The head: face, hair, beard, headgear.
    {
        V hc = U(1.4, -29.6);
        Mask face = p.ell(hc.first, hc.second, 3.7 * s, 3.9 * s);
        p.paint(face, skin, 2);
        bool maiden = w == Who::nastasya, young = w == Who::alesha;
        // Hair behind the face: curls, a braid's root, a wild mane.
        if (w == Who::alesha) p.paint(ellU(-1.8, -28.8, 2.2, 2.8) | ellU(4.8, -27.5, 1.2, 1.4), curls, 1);
        if (w == Who::nastasya) p.paint(ellU(-1.6, -29, 2.2, 3.2), curls, 1);
        if (w == Who::solovey) {
            Mask mane = ellU(-1.5, -30.5, 4.0, 4.6) | ellU(1.5, -33.4, 4.2, 2.4) | ellU(-4.2, -28, 2.2, 2.4) |
                        ellU(-3.6, -33.6, 2.0, 1.8) | ellU(4.6, -33.2, 1.8, 1.6) | ellU(-5, -31.5, 1.6, 1.6);
            p.paint(mane - face.shrunk(1).shifted(1, 1), sable, 1);
            p.paint(face & p.rect(0, 0, p.w(), U(0, -32.2).second), sable, 1);
        }
        // Beard.
        int beard = -1;
        double blen = 0;
        switch (w) {
            case Who::dobrynya: beard = brown; blen = 4.0; break;
            case Who::svyatogor: beard = grey; blen = 9.5; break;
            case Who::volkh: beard = brown; blen = 1.8; break;
            case Who::solovey: beard = sable; blen = 2.4; break;
            default: break;
        }
        if (beard >= 0) {
            // From cheek to cheek under the mouth, hanging blen below the chin.
            Mask bm = (ellU(2.6, -27.0 + blen * 0.35, 3.3, 1.4 + blen * 0.55) & p.rect(0, U(0, -28.2).second, p.w(), p.h())) |
                      polyU({{-1.6, -30}, {0.2, -30}, {1.4, -27.6}, {-1.0, -27.2}});
            if (w == Who::svyatogor) bm |= polyU({{-1.4, -29}, {5.6, -28.6}, {6.0, -24}, {4.2, -17.5}, {1.6, -16.5}, {0.2, -23}});
            bm = bm - face.shrunk(1).shifted(0, -2);
            p.paint(bm, beard, 1);
            // The moustache over the mouth.
            V mo = U(4.6, -28.0);
            p.px(int(mo.first), int(mo.second), beard, 2);
            p.px(int(mo.first) - 1, int(mo.second), beard, 2);
            for (int k = 0; k < 2 && blen > 3; ++k) {
                V t = U(1.8 + k * 2.0, -27.0), u = U(2.0 + k * 1.4, w == Who::svyatogor ? -18.5 : -27.0 + blen);
                p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.4) & bm.shrunk(1), beard, 1);
            }
        }
        if (young) {
            // A wisp of a moustache.
            V m = U(4.2, -28.2);
            p.px(int(m.first), int(m.second), curls, 3);
            p.px(int(m.first) + 1, int(m.second), curls, 3);
        }
        // Eye, brow, nose, mouth.
        V ey = U(3.4, -30.4);
        p.put(int(ey.first), int(ey.second), pal::OUT, -2);
        int brow = w == Who::svyatogor ? grey : (maiden || young) ? curls : w == Who::solovey ? sable : brown;
        p.px(int(ey.first) - 1, int(ey.second) - 1, brow, 1);
        p.px(int(ey.first), int(ey.second) - 1, brow, 1);
        V no = U(5.3, -29.4);
        p.px(int(no.first), int(no.second), skin, 3);
        if (maiden) {
            V ch = U(3.6, -28.6);
            p.put(int(ch.first), int(ch.second), RGBA{0xe8, 0x90, 0xb8, 255}, -2);
        }
        if (w == Who::solovey) {
            // The gold ring in his ear.
            V er = U(-0.6, -27.8);
            p.px(int(er.first), int(er.second), gold, 3);
        }
        if (w == Who::solovey && q.mood == 2) {
            // Lips pursed to the whistle, two fingers at his mouth.
            V mo = U(5.2, -27.8);
            p.put(int(mo.first), int(mo.second), pal::OUT, -2);
        }
        // Headgear.
        switch (w) {
            case Who::alesha: {
                // A red cap with a brown fur rim, its tip flopping back.
                Mask cap = (ellU(1.2, -32.6, 4.3, 3.0) & p.rect(0, 0, p.w(), U(0, -32).second)) |
                           polyU({{-1.5, -34.5}, {-5.5, -33.4}, {-6.2, -31.2}, {-2.5, -32.0}});
                p.paint(cap, red, 1);
                p.paint(polyU({{-3.2, -32.6}, {5.8, -32.6}, {5.8, -30.8}, {-3.2, -30.8}}), wood, 1, true);
                break;
            }
            case Who::volkh: {
                // The wolf's head as a hood: ears up, the muzzle over the brow.
                Mask hood = (ellU(0.6, -30.2, 5.0, 5.0) - face.shifted(1, 1)) & p.rect(0, 0, p.w(), U(0, -26).second);
                hood |= polyU({{-2.6, -33.4}, {-1.6, -37.6}, {0.4, -34}}) | polyU({{1.6, -34.6}, {3.6, -37.8}, {4.2, -33.6}});
                hood |= ellU(4.4, -32.8, 3.0, 1.6);
                p.paint(hood, wolf, 1, true);
                V nose = U(7.2, -32.8);
                p.put(int(nose.first), int(nose.second), pal::OUT, -2);
                V wy = U(3.6, -33.6);
                p.put(int(wy.first), int(wy.second), RGBA{0xff, 0xd2, 0x4a, 255}, -2);
                p.px(int(U(-0.8, -35.2).first), int(U(-0.8, -35.2).second), wolf, 0);
                break;
            }
            case Who::dobrynya:
            case Who::svyatogor: {
                bool big = w == Who::svyatogor;
                double hw = big ? 4.9 : 4.3, tip = big ? -40.5 : -39.0;
                // The aventail of mail at the nape.
                p.paint(p.rect(U(-3.4, -30).first, U(-3.4, -30).second, 2.6 * s, 5 * s) - face, iron, 1);
                Mask cone = polyU({{1.2, tip}, {1.2 + hw, -32.4}, {1.2 - hw, -32.4}}) | ellU(1.2, -32.8, hw, 1.8);
                if (big) cone |= ellU(1.2, -33.8, hw, 2.8);
                p.paint(cone, iron, 2);
                V bd = U(1.2 - hw - 0.2, -32.6);
                p.paint(p.rect(bd.first, bd.second, (2 * hw + 0.4) * s, 1.8 * s), gold, 1, true);
                V sp = U(0.8, tip - 1.6);
                p.paint(p.rect(sp.first, sp.second, 1.2, 2), gold, 1, true);
                V ng = U(5.0, -31.2);
                p.fill(p.rect(ng.first, ng.second, 1, 2.2 * s), iron, 3);
                if (!big) {
                    // The red plume streaming back from the spike.
                    Mask pl = ellU(-1.4, tip + 0.4, 2.8, 1.4) | ellU(-3.8, tip + 1.8, 2.0, 1.2);
                    p.paint(pl, red, 1, true);
                }
                break;
            }
            case Who::nastasya: {
                // A round helmet with a low gold brim.
                Mask helm = ellU(1.2, -31.8, 4.2, 3.6) & p.rect(0, 0, p.w(), U(0, -31.4).second);
                p.paint(helm, iron, 2);
                V bd = U(-3.0, -31.8);
                p.paint(p.rect(bd.first, bd.second, 8.6 * s, 1.6), gold, 1, true);
                V tp = U(1.0, -36.6);
                p.paint(p.rect(tp.first, tp.second, 1, 1.4), gold, 1, true);
                break;
            }
            case Who::solovey: break;
        }
    }

    // 5. The near arm and the tool when it passes in front.
    {
        V sh = U(3.2, -23.5), hand = P(q.grip.first, q.grip.second + bob);
        double r0 = w == Who::svyatogor ? 2.1 : 1.9;
        V el = {(sh.first + hand.first) / 2 + 0.4 * s, (sh.second + hand.second) / 2 + 1.8 * s};
        Mask m = p.stroke({sh, el, hand}, r0 * s, 1.5 * s);
        // Ringed where it crosses the body, so the arm reads.
        Mask ring = m.grown(1) - m;
        Mask body = p.opaque();
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (ring(x, y) && body(x, y)) p.put(x, y, pal::OUT, -2);
        p.paint(m, coat == mail ? mail : coat, 1);
        if (coat == mail) p.paint(p.stroke({el, hand}, 1.6 * s, 1.4 * s) - p.circle(el.first, el.second, 1.2 * s), wood, 1);
        if (q.front) tool();
        p.paint(p.circle(hand.first, hand.second, 1.5 * s), skin, 1);
        if (w == Who::solovey && q.mood >= 1) {
            // The gust leaving his lips: pale blue-white wisps ahead.
            if (q.mood == 2) {
                V mo = U(6.8, -27.8);
                for (int k = 0; k < 3; ++k) {
                    p.put(int(mo.first) + 1 + k * 2, int(mo.second) + (k == 1 ? -1 : 0), RGBA{0xe6, 0xf8, 0xff, 255}, -2);
                    p.put(int(mo.first) + 1 + k * 2, int(mo.second) + (k == 1 ? 1 : 2), RGBA{0x9a, 0xd0, 0xea, 255}, -2);
                }
            }
        }
    }
    p.outline_all(pal::OUT);
    return p.c;
}

// Cuts frames of several animations to one shared box on the feet.
std::vector<Item> cut(const std::vector<std::pair<std::string, std::vector<Canvas>>>& anims, int fx, int fy, int f0, int f1,
                      const std::vector<double>& fps, const std::vector<int>& strike) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (auto& [n, frames] : anims)
        for (auto& f : frames) {
            auto b = f.bounds();
            if (!b[2]) continue;
            x0 = std::min(x0, b[0]); y0 = std::min(y0, b[1]);
            x1 = std::max(x1, b[0] + b[2] - 1); y1 = std::max(y1, b[1] + b[3] - 1);
        }
    x0 = std::min(x0, f0); x1 = std::max(x1, f1);
    y1 = std::max(y1, fy + 1);
    std::vector<Item> out;
    for (size_t i = 0; i < anims.size(); ++i) {
        Item it;
        it.name = anims[i].first;
        it.group = "crew";
        for (auto& f : anims[i].second) it.frames.push_back(f.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
        it.feet_x0 = f0 - x0;
        it.feet_x1 = f1 - x0;
        it.bx = (it.feet_x0 + it.feet_x1) / 2;
        it.by = fy - y0;
        it.fps = fps[i];
        if (strike[i] >= 0) it.extra["strike"] = strike[i];
        out.push_back(std::move(it));
    }
    (void)fx;
    return out;
}

const Legs WALK[4] = {{-5, 0, 5, 0, 0}, {-1, 0, 1.5, 1.8, -1}, {5, 0, -4.5, 0, 0}, {1.5, 1.8, -1, 0, -1}};
const Legs STAND = {-3.5, 0, 4.0, 0, 0};
const Legs LUNGE = {-5, 0, 6, 0, 0.5};

// The work and the walk of one hero.
void hero(std::vector<Item>& out, Who w, const std::string& name, double s, double fps, int strike) {
    Body b{w, s, 30, 56};
    std::array<Pose, 4> work{}, walk{};
    for (int i = 0; i < 4; ++i) {
        walk[i].lg = WALK[i];
        // The free arm swings against the legs.
        walk[i].back = {-4 + (i == 0 ? 2.0 : i == 2 ? -2.0 : 0), -14};
    }
    auto walk_grip = [&](V grip, V dir, bool front) {
        for (int i = 0; i < 4; ++i) {
            double sw = i == 0 ? -1.0 : i == 2 ? 1.0 : 0;
            walk[i].grip = {grip.first + sw, grip.second};
            walk[i].dir = dir;
            walk[i].front = front;
        }
    };
    switch (w) {
        case Who::alesha:
            // Quick one-handed chops at waist height.
            work[0] = {STAND, -1.0, {-1, -31}, {-0.8, -0.6}, {-3, -14}, false};   // wind-up, the axe over his shoulder
            work[1] = {LUNGE, 1.5, {9, -17}, {0.98, -0.2}, {-5, -16}, true};      // strike: the blade bites level
            work[2] = {LUNGE, 1.0, {7, -12}, {0.6, 0.8}, {-5, -15}, true};        // follow-through
            work[3] = {STAND, 0.0, {6, -18}, {0.3, -0.95}, {-4, -14}, true};      // recovery
            walk_grip({5, -14}, {0.35, -0.94}, true);
            break;
        case Who::dobrynya:
            // Two hands on the hilt, slow and heavy, from high over his head.
            work[0] = {STAND, -1.5, {0, -34}, {-0.7, -0.7}, {1, -33}, false};
            work[1] = {LUNGE, 2.0, {8, -20}, {0.96, 0.28}, {6, -20}, true};
            work[2] = {LUNGE, 1.5, {6, -14}, {0.55, 0.84}, {4, -15}, true};
            work[3] = {STAND, 0.0, {5, -20}, {0.2, -0.98}, {3, -19}, true};
            walk_grip({5, -15}, {0.25, -0.97}, true);
            break;
        case Who::svyatogor:
            // The club overhead and down: the ground shakes.
            work[0] = {STAND, -1.5, {0, -36}, {-0.85, -0.5}, {1, -35}, false};
            work[1] = {LUNGE, 2.0, {8, -22}, {0.9, 0.44}, {6, -22}, true};
            work[2] = {LUNGE, 2.0, {7, -14}, {0.5, 0.87}, {5, -15}, true};
            work[3] = {STAND, 0.0, {5, -20}, {0.15, -0.99}, {3, -19}, true};
            // Walking he shoulders it.
            walk_grip({4, -22}, {-0.5, -0.87}, false);
            break;
        case Who::volkh:
            // The staff raised, then thrust at the tree: sparks at its tip.
            work[0] = {STAND, -1.0, {2, -24}, {-0.3, -0.95}, {-3, -13}, true};
            work[1] = {LUNGE, 1.5, {7, -21}, {0.8, -0.6}, {-4, -15}, true};
            work[2] = {LUNGE, 1.0, {6, -20}, {0.7, -0.71}, {-4, -15}, true};
            work[3] = {STAND, 0.0, {5, -18}, {0.15, -0.99}, {-3, -14}, true};
            walk_grip({5, -17}, {0.12, -0.99}, true);
            break;
        case Who::nastasya:
            // Nock, draw, loose, lower.
            // The arrow is drawn to her cheek, where the field lets it fly.
            work[0] = {STAND, 0.0, {8, -25}, {0, -1}, {3, -23}, true, 0};
            work[1] = {STAND, -0.5, {9.5, -28.5}, {0, -1}, {1.5, -28}, true, 1};   // the full draw
            work[2] = {STAND, 0.5, {9.5, -28.5}, {0, -1}, {-3, -24}, true, 2};     // loosed: the arrow is away
            work[3] = {STAND, 0.0, {6, -20}, {0, -1}, {-3, -15}, true, 0};
            walk_grip({5, -18}, {0, -1}, true);
            break;
        case Who::solovey:
            // A deep breath, then the whistle with two fingers at his lips.
            work[0] = {STAND, -1.5, {3, -22}, {0, -1}, {-5, -17}, true, 1};
            work[1] = {LUNGE, 2.0, {6.5, -27}, {0, -1}, {-6, -20}, true, 2};
            work[2] = {LUNGE, 1.5, {6.5, -27}, {0, -1}, {-6, -19}, true, 2};
            work[3] = {STAND, 0.0, {4, -16}, {0, -1}, {-4, -15}, true, 0};
            walk_grip({4, -14}, {0, -1}, true);
            break;
    }
    std::vector<Canvas> wf, kf;
    for (auto& p : work) wf.push_back(hero_frame(b, p));
    for (auto& p : walk) kf.push_back(hero_frame(b, p));
    int f0 = int(b.cx - 5 * s), f1 = int(b.cx + 6 * s);
    for (auto& it : cut({{name, wf}, {name + "_walk", kf}}, int(b.cx), int(b.fy), f0, f1, {fps, 8}, {strike, -1}))
        out.push_back(std::move(it));
}

// ---- the woodpecker: clinging to a trunk on its right, pecking ----
const Ramp PLUME = fig(0x140e10, 0x1e181a, 0x2a2226, 0x3e3438, 0x5a4e52);
const Ramp WHITE = fig(0x8a8476, 0xbab4a2, 0xe8e4d4, 0xf6f4ea, 0xffffff);

constexpr int BW = 22, BH = 20, BFX = 14, BFY = 12;

Canvas pecker_frame(double head) {
    Pic p(BW, BH);
    int blk = p.add(PLUME), wh = p.add(WHITE), red = p.add(fc::CLOAK), beak = p.add(fc::MAIL_DARK);
    // head: −1 drawn back, +1 struck into the bark.
    double hx = 12.0 + head * 1.5, hy = 5.2 + std::max(0.0, head) * 0.5;
    // The stiff tail braced against the bark.
    p.paint(p.poly({{10, 13}, {13.6, 13}, {13.8, 15.6}, {12.2, 16.0}}), blk, 1);
    // The body upright along the trunk: black back, a white shoulder
    // patch, pale breast toward the tree.
    Mask body = p.ell(11.2, 10.2, 3.0, 4.3);
    p.paint(body, blk, 1, true);
    p.paint(p.ell(12.6, 10.5, 1.6, 3.4) & body, wh, 1);
    p.paint(p.rect(9.4, 7.4, 1.5, 3.2) & body.shrunk(1), wh, 1);
    // The red under the tail.
    p.paint(p.rect(12, 13, 2, 1.6), red, 1);
    // Claws on the bark.
    p.fill(p.rect(14, 11, 1, 1) | p.rect(14, 13, 1, 1), beak, 2);
    // Neck and head.
    p.paint(p.capsule(11.6, 7, hx, hy + 1, 1.5), blk, 1);
    Mask hd = p.circle(hx, hy, 2.3);
    p.paint(hd, wh, 1, true);
    // The red cap on the crown and nape.
    p.paint(p.ell(hx - 0.6, hy - 1.2, 2.3, 1.5) & hd.grown(1), red, 1);
    p.put(int(hx + 0.4), int(hy), pal::OUT, -2);
    // The beak, a dark chisel toward the trunk.
    p.fill(p.poly({{hx + 1.8, hy - 0.6}, {hx + 4.8, hy + 0.2}, {hx + 1.8, hy + 1.0}}), beak, 3);
    p.outline_all(pal::OUT);
    return p.c;
}

Canvas flyer_frame(int k) {
    Pic p(BW, BH);
    int blk = p.add(PLUME), wh = p.add(WHITE), red = p.add(fc::CLOAK), beak = p.add(fc::MAIL_DARK);
    // Flying right, bounding: wings up, spread back, down, folded.
    double cy = 10 + (k == 3 ? -1 : 0);
    auto wing = [&](int id) {
        Mask wm;
        switch (k) {
            case 0: wm = p.poly({{7.5, cy - 0.5}, {12, cy - 0.5}, {9.5, cy - 7}, {5.5, cy - 6.5}}); break;
            case 1: wm = p.poly({{7, cy - 1}, {12, cy - 1}, {5.5, cy - 3.6}, {2.5, cy - 3.2}}); break;
            case 2: wm = p.poly({{7.5, cy}, {12, cy}, {10, cy + 5.5}, {6.5, cy + 5}}); break;
            default: wm = p.ell(9, cy - 0.4, 3.6, 1.6); break;
        }
        p.paint(wm, id, 1);
        return wm;
    };
    p.paint(p.poly({{3, cy - 0.6}, {7, cy - 1}, {7, cy + 1.4}, {3, cy + 1.4}}), blk, 1);  // tail
    Mask body = p.ell(9.5, cy, 4.2, 2.4);
    p.paint(body, blk, 1, true);
    p.paint(p.ell(10.5, cy + 1.2, 3.2, 1.2) & body, wh, 1);
    p.paint(p.rect(7, cy + 1, 1.6, 1.2), red, 1);
    Mask hd = p.circle(14.2, cy - 1.2, 2.2);
    p.paint(hd, wh, 1, true);
    p.paint(p.ell(13.6, cy - 2.4, 2.2, 1.3) & hd.grown(1), red, 1);
    p.put(15, int(cy - 1.4), pal::OUT, -2);
    p.fill(p.poly({{16.2, cy - 1.8}, {19.2, cy - 1.0}, {16.2, cy - 0.2}}), beak, 3);
    Mask wm = wing(blk);
    // A white bar across the open wing.
    if (k != 3) {
        auto bb = wm.bounds();
        double my = bb[1] + bb[3] / 2.0;
        p.fill(p.rect(0, my - 0.5, p.w(), 1) & wm.shrunk(1), wh, 2);
    }
    p.outline_all(pal::OUT);
    return p.c;
}

void woodpecker(std::vector<Item>& out) {
    // Wind-up: the head drawn back; the strike into the bark; it bounces
    // back; at rest.
    std::vector<Canvas> work = {pecker_frame(-1), pecker_frame(1), pecker_frame(-0.3), pecker_frame(0)};
    std::vector<Canvas> fly;
    for (int k = 0; k < 4; ++k) fly.push_back(flyer_frame(k));
    for (auto& it : cut({{"th_dyatel", work}, {"th_dyatel_fly", fly}}, BFX, BFY, BFX - 1, BFX, {12, 12}, {1, -1}))
        out.push_back(std::move(it));
}

// ---- the beaver: sitting up at the trunk on its right, gnawing ----
const Ramp FUR  = fig(0x2e1c10, 0x4a2e1c, 0x6e4a30, 0x9a6a40, 0xc08a58);
const Ramp TAIL = fig(0x14100e, 0x221a16, 0x3a2e26, 0x544438, 0x6e5a4a);
const Ramp TOOTH = fig(0x8a4a1a, 0xc8702a, 0xf0a040, 0xffd070, 0xfff0c0);

constexpr int VW = 24, VH = 18, VFX = 12, VFY = 16;

Canvas beaver_frame(double head, double lift, int legs, bool walking) {
    Pic p(VW, VH);
    int fur = p.add(FUR), fur_b = p.add(back_of(FUR)), tail = p.add(TAIL), tooth = p.add(TOOTH);
    double cy = walking ? 11.5 + lift : 10.5;
    // The broad flat tail on the ground behind.
    p.paint(p.ell(4.5, 15.5, 4.0, 1.6), tail, 1, true);
    for (int x = 2; x <= 7; x += 2) p.px(x, 15, tail, 1);
    if (walking) {
        // On all fours, legs alternating.
        const double lg[4][2] = {{-1.5, 1.5}, {0, 0}, {1.5, -1.5}, {0, 0}};
        double a = lg[legs][0], b = lg[legs][1];
        p.paint(p.capsule(8 + a, cy, 8 + a, 16, 1.1) | p.capsule(14 + b, cy, 14 + b, 16, 1.1), fur_b, 1);
        Mask body = p.ell(11, cy, 5.8, 3.8);
        p.paint(body, fur, 2, true);
        p.paint(p.capsule(9 - a, cy + 1, 9 - a, 16, 1.1) | p.capsule(15 - b, cy + 1, 15 - b, 16, 1.1), fur, 1);
        Mask hd = p.ell(17.5, cy - 1.5, 3.0, 2.6);
        p.paint(hd, fur, 1, true);
        p.put(18, int(cy - 2.5), pal::OUT, -2);
        p.px(16, int(cy - 4.5), fur, 0);
        p.fill(p.rect(20, cy - 1, 1, 1), tail, 1);
        p.fill(p.rect(19.4, cy + 0.6, 1, 1.2), tooth, 3);
    } else {
        // Sitting up on the haunches, forepaws on the bark.
        Mask body = p.ell(11, 11, 4.8, 5.2);
        p.fill(p.rect(12, 14.6, 4, 1.4), fur_b, 1);
        p.paint(body, fur, 2, true);
        p.paint(p.ell(13, 12, 2.2, 3.4) & body.shrunk(1), fur, 3);
        double hx = 15 + head * 1.2, hy = 5.5 + std::max(0.0, head) * 1.5 - std::max(0.0, -head) * 0.8;
        p.paint(p.capsule(13, 8, hx - 1, hy + 1, 2.2), fur, 1);
        Mask hd = p.ell(hx, hy, 3.0, 2.6);
        p.paint(hd, fur, 1, true);
        p.px(int(hx - 2), int(hy - 2.6), fur, 0);
        p.put(int(hx + 0.5), int(hy - 1), pal::OUT, -2);
        p.fill(p.rect(hx + 2.5, hy - 0.4, 1, 1), tail, 1);
        p.fill(p.rect(hx + 2.0, hy + 1.4, 1, 1.4), tooth, 3);
        // Forepaws on the trunk, rising and falling with the bite.
        p.paint(p.capsule(13.5, 10, 17.5, 10 - lift, 1.0), fur_b, 1);
    }
    p.outline_all(pal::OUT);
    return p.c;
}

void beaver(std::vector<Item>& out) {
    // Head back, the bite, the chew, at rest.
    std::vector<Canvas> work = {beaver_frame(-1, 1, 0, false), beaver_frame(1, -1, 0, false), beaver_frame(0.5, 0, 0, false),
                                beaver_frame(0, 0.5, 0, false)};
    std::vector<Canvas> walk;
    for (int k = 0; k < 4; ++k) walk.push_back(beaver_frame(0, (k % 2) ? -0.5 : 0, k, true));
    for (auto& it : cut({{"th_bobr", work}, {"th_bobr_walk", walk}}, VFX, VFY, VFX - 3, VFX + 3, {8, 8}, {1, -1}))
        out.push_back(std::move(it));
}

}  // namespace

void add_crew(std::vector<Item>& out) {
    woodpecker(out);
    beaver(out);
    hero(out, Who::alesha, "th_alesha", 0.86, 8, 1);
    hero(out, Who::volkh, "th_volkh", 0.88, 6, 1);
    hero(out, Who::dobrynya, "th_dobrynya", 0.9, 6, 1);
    hero(out, Who::nastasya, "th_nastasya", 0.86, 5, 2);
    hero(out, Who::svyatogor, "th_svyatogor", 0.96, 5, 1);
    hero(out, Who::solovey, "th_solovey", 0.9, 6, 1);
}

}  // namespace art::field
