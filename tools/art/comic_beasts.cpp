// comic_beasts.cpp — the creatures of the story pictures: ravens, the old
// raven of the springs, the firebird, a horse for Alyosha, dogs and a wolf,
// songbirds, a fish, a cat and the crew's woodpeckers and beavers.
//
// Like the people, every beast is built on its picture's own grid with the
// facing folded into its points, so it stays lit from the upper left when
// it looks the other way. The firebird keeps the field's colours (a gold
// body, fiery plumes ending in eyes, a crest); the woodpecker and the
// beaver are the field's own sprites.
#include <cmath>

#include "comic_kit.h"
#include "field_palette.h"
#include "palette.h"

namespace art::comic {

namespace fc = field::fc;

namespace {

const Ramp PLUME = fig(0x140e10, 0x1e181a, 0x2a2226, 0x3e3438, 0x5a4e52);     // raven black
const Ramp OLDPLUME = fig(0x1a1a20, 0x2a2a32, 0x3e3e48, 0x5a5a66, 0x82828e);  // the old raven, greying
const Ramp BEAK = fig(0x2a2422, 0x3e3634, 0x5a524c, 0x7a7068, 0x9a9088);
const Ramp HORSE = fig(0x3a2414, 0x5a3a20, 0x7a5230, 0x9a6a40, 0xc08a58);       // a bay horse
const Ramp MANE = fig(0x140e0a, 0x221a14, 0x3a2a20, 0x4a3a2c, 0x6a5440);
const Ramp DOG = fig(0x4a3420, 0x6e4e30, 0x9a7048, 0xc09a68, 0xe0c090);
const Ramp WOLFC = fig(0x2e2a28, 0x4a4440, 0x6e665e, 0x948a7e, 0xbcb2a2);
const Ramp CAT = fig(0x3a2a20, 0x5a4432, 0x8a6a4a, 0xb08a60, 0xd0aa80);
const Ramp FISH = fig(0x2a3a4a, 0x3e5a6a, 0x5a7a8a, 0x8aa8b0, 0xc0d8dc);
const Ramp SONG = fig(0x5a3a1a, 0x8a5a24, 0xb8803a, 0xe0a850, 0xf4d080);     // a finch, warm
const Ramp GREEN = fig(0x24552e, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);
const Ramp PALE = fig(0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff);
const Ramp SADDLE = fig(0x3a0e10, 0x5a1410, 0x7a1e16, 0xb8321f, 0xe0523a);

struct Beast {
    Pic p;
    double s;
    int f;
    double ox, oy;
    Beast(int w, int h, double s_, bool left, double ax, double ay) : p(int(w * s_) + 8, int(h * s_) + 8), s(s_), f(left ? -1 : 1) {
        ox = ax * s_ + 4;
        oy = ay * s_ + 4;
        if (left) ox = p.w() - ox;
    }
    // A point in the beast's units, facing folded in.
    V P(double x, double y) const { return {ox + f * x * s, oy + y * s}; }
    Mask ell(double x, double y, double rx, double ry) const { V c = P(x, y); return p.ell(c.first, c.second, rx * s, ry * s); }
    Mask poly(std::initializer_list<V> pts) const {
        Pts r;
        for (auto& q : pts) r.push_back(P(q.first, q.second));
        return p.poly(r);
    }
    Mask stroke(std::initializer_list<V> pts, double r0, double r1) const {
        Pts r;
        for (auto& q : pts) r.push_back(P(q.first, q.second));
        return p.stroke(r, r0 * s, r1 * s);
    }
    void dot(double x, double y, RGBA c) {
        V q = P(x, y);
        p.put(int(std::floor(q.first)), int(std::floor(q.second)), c, -2);
    }
    Piece done(double hx = -1, double hy = -1) {
        V a = P(0, 0);
        V h = hx == -1 && hy == -1 ? V{-1, -1} : P(hx, hy);
        return finish_piece(p, a.first, a.second, h.first, h.second);
    }
};

// ---- ravens ---------------------------------------------------------------
// Anchor: the feet (perched) or the body's centre (flying).
Piece raven(const Actor& a, bool old) {
    Beast b(48, 40, a.s, a.left, 24, 28);
    Pic& p = b.p;
    int pl = p.add(old ? OLDPLUME : PLUME), bk = p.add(BEAK), gold = p.add(fc::GOLDF);
    int blue = p.add(fc::GEM_BLUE), violet = p.add(fc::GEM_VIOLET), rope = p.add(fc::CUT);
    const std::string& q = a.pose;
    bool flying = q == "fly" || q == "glide" || q == "carry" || q == "fight" || q == "dive";
    if (!flying) {
        // Perched: body upright, tail down, the head turned forward.
        Mask tail = b.poly({{-4, -4}, {-1, -6}, {-8, 6}, {-11, 5}});
        form(p, tail, pl, 1);
        Mask body = b.ell(0, -9, 6.5, 8.5) | b.ell(2.5, -14, 5.0, 5.0);
        ring_over(p, body);
        form(p, body, pl, 3, true);
        // The folded wing.
        Mask w = b.poly({{-5, -14}, {3, -12}, {2, -2}, {-7, 3}, {-8, -6}});
        ring_over(p, w);
        form(p, w, pl, 2);
        for (int k = 0; k < 3; ++k) {
            V s0 = b.P(-6 + k * 2.5, -8 + k * 0.5), s1 = b.P(-7 + k * 2.5, 1 + k * 0.5);
            p.fill(p.capsule(s0.first, s0.second, s1.first, s1.second, 0.4) & w.shrunk(1), pl, 1);
        }
        double hy = q == "caw" ? -21 : -20;
        Mask head = b.ell(4.0, hy, 4.4, 4.0);
        form(p, head, pl, 2, true);
        bool open = q == "caw";
        Mask beak = b.poly({{7.2, hy - 1.6}, {14.0, hy + (open ? -2.0 : 0.4)}, {7.6, hy + 1.0}});
        Mask low = b.poly({{7.4, hy + 1.2}, {12.5, hy + (open ? 4.0 : 1.2)}, {7.2, hy + 2.4}});
        form(p, beak | low, bk, 1, true);
        b.dot(5.2, hy - 1.0, old ? fc::FIRE.light : pal::OUT);
        if (old) {
            // Grey ruff of old feathers.
            Mask ruff = b.ell(1, -13.5, 5.6, 2.4) & body;
            form(p, ruff, pl, 1, true);
        }
        // Feet gripping.
        Mask ft = b.stroke({{-1, -2}, {-1, 0}}, 0.7, 0.7) | b.stroke({{2, -2}, {3, 0}}, 0.7, 0.7);
        form(p, ft, bk, 1);
        if (q == "snared") {
            // A noose of rope round the leg, pegged to the ground.
            Mask r = b.stroke({{2, -1}, {8, 1}, {14, 0}}, 0.6, 0.6) | b.ell(14, 0, 1.2, 1.2);
            form(p, r, rope, 1);
            // One wing flung up in the struggle.
            Mask w2 = b.poly({{-2, -15}, {-14, -30}, {-18, -24}, {-8, -10}});
            form(p, w2, pl, 2);
        }
        return b.done(4, hy);
    }
    // Flying: a long body, one wing raised behind the back and the near
    // wing up (beating) or swept down (gliding), fingered at the tips.
    bool glide = q == "glide" || q == "carry";
    Mask tail = b.poly({{-9, -1}, {-17, -4}, {-18, 2}, {-9, 1.5}});
    form(p, tail, pl, 1);
    auto fingers = [&](Mask w, int id) {
        auto bb = w.bounds();
        for (int x = bb[0]; x < bb[0] + bb[2]; x += 3)
            for (int y = bb[1] + bb[3] - 1; y >= bb[1]; --y)
                if (w(x, y)) { p.px(x, y, id, 3); break; }
    };
    int far_id = p.add(back_of(old ? OLDPLUME : PLUME));
    Mask far = b.poly({{4, -3}, {-3, -3}, {-10, -13}, {-15, -21}, {-7, -19}, {2, -9}});
    ring_over(p, far);
    form(p, far, far_id, 2);
    fingers(far, far_id);
    Mask body = b.ell(0, 0, 9, 4.2) | b.ell(8.5, -2.5, 4.0, 3.6);
    ring_over(p, body);
    form(p, body, pl, 2, true);
    bool open = q == "fight" || q == "dive";
    Mask beak = b.poly({{11.5, -4.0}, {17.5, -2.2 - (open ? 1.5 : 0)}, {11.8, -1.6}});
    Mask low = b.poly({{11.8, -1.4}, {16, open ? 1.6 : -1.0}, {11.5, -0.4}});
    form(p, beak | low, bk, 1, true);
    b.dot(9.5, -3.6, pal::OUT);
    Mask near = glide ? b.poly({{5, -1}, {-4, -1}, {-12, 7}, {-21, 11}, {-13, 3}, {-3, 2}})
                      : b.poly({{5, -2}, {-4, -2}, {-9, -12}, {-12, -23}, {-4, -18}, {3, -8}});
    ring_over(p, near);
    form(p, near, pl, 2, true);
    fingers(near, pl);
    Mask ft = b.stroke({{-2, 3}, {-5, 6}}, 0.6, 0.6);
    form(p, ft, bk, 1);
    if (q == "carry") {
        // Two phials hanging from its claws on a string.
        for (int k = 0; k < 2; ++k) {
            Mask st = b.stroke({{-4 + k * 2.0, 5}, {-5 + k * 6.0, 12}}, 0.4, 0.4);
            p.fill(st, rope, 2);
            Mask fl = b.ell(-5 + k * 6.0, 15, 2.4, 2.8) | b.stroke({{-5 + k * 6.0, 15}, {-5 + k * 6.0, 11.5}}, 1.0, 1.0);
            ring_over(p, fl);
            form(p, fl, k ? violet : blue, 1, true);
        }
    }
    if (q == "fight") {
        // A pie snatched in the beak.
        Mask pie = b.ell(18.5, -1.2, 2.8, 1.8);
        form(p, pie, gold, 1, true);
    }
    return b.done(9, -2);
}

// ---- the firebird ---------------------------------------------------------
// A gold bird with a crest and a long tail of fiery plumes, each ending in
// an eye, as on the field. Perched (anchor on its feet) the tail sweeps
// down in a curve; flying (anchor at the body) it streams behind.
Piece firebird(const Actor& a) {
    Beast b(120, 90, a.s, a.left, 66, 46);
    Pic& p = b.p;
    int fire = p.add(fc::FIRE), gold = p.add(fc::GOLDF), red = p.add(fc::CLOAK);
    const std::string& q = a.pose;
    bool fly = q == "fly";
    bool peck = q == "peck";
    // The plumes, drawn first, fanning from the rump.
    V rump = fly ? V{-8, -12} : V{-7, -9};
    for (int i = 0; i < 5; ++i) {
        double ang = fly ? 268 + (i - 2) * 7 : 214 + i * 11;     // degrees from up, clockwise
        double len = fly ? 50 - std::abs(i - 2) * 5 : 34 + (i % 3) * 6;
        V d = vrot({0, -1}, ang);
        V n = {-d.second, d.first};
        V e = vadd(rump, vmul(d, len));
        V m1 = vadd(vadd(rump, vmul(d, len * 0.35)), vmul(n, fly ? 1.5 : 4));
        V m2 = vadd(vadd(rump, vmul(d, len * 0.72)), vmul(n, fly ? -1.5 : -2.5));
        Mask pl = b.stroke({rump, m1, m2, e}, 1.4, 2.4);
        ring_over(p, pl);
        form(p, pl, fire, 1, true);
        Mask eye = b.ell(e.first, e.second, 4.6, 3.4);
        ring_over(p, eye);
        form(p, eye, fire, 1, true);
        Mask in = b.ell(e.first, e.second, 2.5, 1.8);
        p.fill(in, red, 2);
        b.dot(e.first, e.second, fc::GOLDF.hi);
    }
    auto wing = [&](bool far_side) {
        int id = far_side ? red : gold;
        Mask w;
        if (fly) {
            double up = far_side ? 0.8 : 1.0;
            w = b.poly({{6, -14}, {-4, -15}, {-12, -15 - 16 * up}, {-24, -19 - 26 * up}, {-14, -18 - 20 * up}, {-2, -9}});
        } else {
            w = b.poly({{9, -17}, {-2, -18}, {-13, -10}, {-16, -4}, {-6, -6}, {6, -10}});
        }
        ring_over(p, w);
        form(p, w, id, 2, true);
        // Feather tips of fire along the trailing edge.
        auto bb = w.bounds();
        for (int x = bb[0]; x < bb[0] + bb[2]; x += 2)
            for (int y = bb[1] + bb[3] - 1; y >= bb[1]; --y)
                if (w(x, y)) { p.px(x, y, fire, 3); break; }
    };
    if (fly) wing(true);
    // Body, neck and the crested head.
    double hx = peck ? 15 : 12, hy = peck ? -5 : fly ? -19 : -27;
    Mask body = b.ell(0, -12, 11, 6.8) | b.stroke({{5, -15}, {hx - 1, hy + 2}}, 3.8, 2.9);
    ring_over(p, body);
    form(p, body, gold, 3, true);
    Mask belly = b.ell(0, -9, 8, 3.0) & body;
    p.fill(belly, fire, 3);
    Mask head = b.ell(hx, hy, 4.6, 4.2);
    ring_over(p, head);
    form(p, head, gold, 2, true);
    Mask crest = b.poly({{hx - 2.5, hy - 3}, {hx - 7, hy - 11}, {hx - 1.5, hy - 6}, {hx + 0.5, hy - 13}, {hx + 1.5, hy - 6},
                         {hx + 4.5, hy - 11}, {hx + 3, hy - 3}});
    ring_over(p, crest);
    form(p, crest, fire, 1, true);
    Mask beak = b.poly({{hx + 3.6, hy - 1.0}, {hx + 9.0, hy + 1.2}, {hx + 3.6, hy + 2.0}});
    form(p, beak, fire, 1, true);
    b.dot(hx + 1.6, hy - 1.2, pal::OUT);
    if (b.s >= 1.2) b.dot(hx + 1.6, hy - 0.2, pal::OUT);
    if (q == "wonder") {
        // A little "!" of surprise over its head.
        Mask ex = b.poly({{hx + 3, hy - 22}, {hx + 5.5, hy - 22}, {hx + 5, hy - 15}, {hx + 3.5, hy - 15}}) | b.ell(hx + 4.2, hy - 12.5, 1.3, 1.3);
        form(p, ex, p.add(fc::LINEN), 1, true);
    }
    wing(false);
    if (!fly) {
        Mask ft = b.stroke({{-2, -6}, {-2, 0}}, 0.9, 0.8) | b.stroke({{3, -6}, {4, 0}}, 0.9, 0.8);
        form(p, ft, fire, 1);
    }
    return b.done(hx, hy);
}

// ---- a bay horse, saddled; the rider is placed on the saddle point ---------
// Anchor: between the hooves. Saddle at (−2, −40) in its units.
Piece horse(const Actor& a) {
    Beast b(100, 80, a.s, a.left, 48, 72);
    Pic& p = b.p;
    int hide = p.add(HORSE), hide_b = p.add(back_of(HORSE)), mane = p.add(MANE), saddle = p.add(SADDLE);
    int hoof = p.add(MANE), linen = p.add(fc::LINEN);
    bool trot = a.pose == "trot";
    // A leg: the forearm or gaskin, the knee or hock (a hind leg bends
    // back), the slim cannon, the hoof.
    auto leg = [&](double x, double k, int id, bool hind) {
        double j = hind ? -4.0 : 1.0;
        Mask m = b.stroke({{x, -34}, {x + j + k * 0.4, -19}, {x + k * 0.8 + (hind ? -1 : 1), -6}, {x + k, -2.5}}, 4.2, 1.6);
        ring_over(p, m);
        form(p, m, id, 1);
        Mask h = b.poly({{x + k - 2.2, -3.2}, {x + k + 2.6, -3.2}, {x + k + 3.2, 0}, {x + k - 2.4, 0}});
        form(p, h, hoof, 1);
    };
    // Far legs.
    leg(-20, trot ? -6 : 0, hide_b, true);
    leg(18, trot ? 8 : 1, hide_b, false);
    // The tail, flowing.
    Mask tail = b.stroke({{-27, -40}, {-33, -30}, {-34, -16}}, 3.2, 1.4);
    form(p, tail, mane, 1);
    // Body: a barrel with a rounded croup and chest.
    Mask body = b.ell(-2, -37, 26, 11) | b.ell(-20, -38, 9, 10) | b.ell(16, -38, 9, 10.5);
    ring_over(p, body);
    form(p, body, hide, 4, true);
    // Neck and head.
    Mask neck = b.poly({{12, -44}, {22, -64}, {30, -64}, {26, -40}});
    Mask hd = b.poly({{24, -68}, {31, -68}, {40, -54}, {37, -50}, {30, -53}}) | b.ell(27.5, -64, 4.5, 4.2);
    ring_over(p, neck | hd);
    form(p, neck | hd, hide, 3, true);
    Mask ear = b.poly({{24, -67}, {25, -74}, {28, -68}});
    form(p, ear, hide, 1);
    Mask mn = b.stroke({{24, -68}, {18, -56}, {12, -46}}, 2.6, 2.0);
    form(p, mn, mane, 1);
    b.dot(30.5, -62, pal::OUT);
    b.dot(38, -53, pal::OUT);
    // A white blaze down the face.
    Mask blaze = b.stroke({{30, -65}, {37, -54}}, 0.7, 0.6);
    p.fill(blaze, linen, 3);
    // Bridle and reins.
    Mask br = b.stroke({{29, -67}, {34, -57}, {38, -55}}, 0.5, 0.5) | b.stroke({{33, -57}, {20, -48}, {6, -46}}, 0.5, 0.5);
    p.fill(br, saddle, 1);
    // The saddle cloth and saddle.
    Mask cloth = b.poly({{-12, -47}, {6, -47}, {7, -32}, {-13, -32}});
    form(p, cloth, saddle, 2);
    for (int x = -11; x < 6; x += 3) b.dot(x, -33, fc::GOLDF.light);
    Mask sd = b.poly({{-8, -50}, {3, -50}, {5, -46}, {-10, -46}});
    form(p, sd, p.add(fc::LEATHER), 1, true);
    // Near legs.
    leg(-15, trot ? 7 : 0, hide, true);
    leg(13, trot ? -6 : 1, hide, false);
    return b.done(30, -60);
}

// ---- dogs and the wolf ------------------------------------------------------
Piece dog(const Actor& a, bool wolf) {
    Beast b(50, 36, a.s, a.left, 24, 32);
    Pic& p = b.p;
    int fur = p.add(wolf ? WOLFC : DOG), fur_b = p.add(back_of(wolf ? WOLFC : DOG)), pale = p.add(PALE);
    const std::string& q = a.pose;
    if (q == "sit" || q == "cover") {
        Mask tail = b.stroke({{-8, -2}, {-14, -1}, {-16, -5}}, 1.6, 1.0);
        form(p, tail, fur_b, 1);
        Mask body = b.ell(-3, -8, 7, 8) | b.ell(-5, -3, 7.5, 3.5);
        ring_over(p, body);
        form(p, body, fur, 3, true);
        Mask chest = b.ell(1, -10, 3.5, 5) & body;
        p.fill(chest, pale, 2);
        Mask head = b.ell(3, -20, 5, 4.6) | b.poly({{5, -22}, {12, -19.5}, {11, -16}, {5, -16}});
        ring_over(p, head);
        form(p, head, fur, 2, true);
        Mask ear = b.poly({{-1, -22}, {0, -29}, {3, -23}});
        form(p, ear, fur_b, 1);
        b.dot(12, -19, pal::OUT);
        if (q == "cover") {
            // Both paws over its eyes: blinded by the firebird's glow.
            Mask paw = b.stroke({{2, -6}, {7, -14}, {7.5, -20}}, 1.8, 1.6);
            ring_over(p, paw);
            form(p, paw, fur, 1);
            b.dot(4, -22, pal::OUT);
        } else {
            b.dot(6, -21, pal::OUT);
            Mask paw = b.stroke({{1, -6}, {2, 0}}, 1.7, 1.5);
            ring_over(p, paw);
            form(p, paw, fur, 1);
        }
        return b.done(5, -20);
    }
    // Standing or running: wolves trot beside Volkh.
    bool run = q == "run";
    auto leg = [&](double x, double k, int id) {
        Mask m = b.stroke({{x, -12}, {x + k * 0.5, -6}, {x + k, -1}}, 1.8, 1.2);
        ring_over(p, m);
        form(p, m, id, 1);
    };
    leg(-10, run ? -5 : 0, fur_b);
    leg(9, run ? 5 : 0, fur_b);
    Mask tail = b.stroke({{-15, -16}, {-22, -14}, {-25, -10}}, 2.2, 1.2);
    form(p, tail, fur_b, 1);
    Mask body = b.ell(-1, -15, 14, 5.4);
    ring_over(p, body);
    form(p, body, fur, 3, true);
    Mask belly = b.ell(0, -12, 10, 2.2) & body;
    p.fill(belly, pale, 2);
    Mask head = b.ell(14, -20, 5, 4.4) | b.poly({{16, -22}, {24, -19}, {23, -16}, {16, -16}});
    ring_over(p, head);
    form(p, head, fur, 2, true);
    Mask ear = b.poly({{11, -22}, {12, -29}, {15, -23}});
    form(p, ear, fur, 1);
    b.dot(17, -21, wolf ? fc::FIRE.light : pal::OUT);
    b.dot(24, -19, pal::OUT);
    leg(-7, run ? 6 : 0, fur);
    leg(12, run ? -4 : 0, fur);
    return b.done(17, -20);
}

// ---- small ones -------------------------------------------------------------
Piece songbird(const Actor& a) {
    Beast b(24, 20, a.s, a.left, 12, 16);
    Pic& p = b.p;
    int c = p.add(SONG), bk = p.add(BEAK), pale = p.add(PALE);
    bool fly = a.pose == "fly";
    Mask tail = b.poly({{-4, -4}, {-9, -6}, {-9, -3}, {-4, -2}});
    form(p, tail, c, 1);
    Mask body = b.ell(0, -5, 5, 3.8) | b.ell(4, -8, 3.0, 2.8);
    ring_over(p, body);
    form(p, body, c, 2, true);
    p.fill(b.ell(1, -4, 3, 1.6) & body, pale, 2);
    Mask wing = fly ? b.poly({{-3, -6}, {2, -6}, {-1, -14}, {-5, -12}}) : b.poly({{-4, -7}, {2, -6.5}, {0, -3}, {-4, -4}});
    ring_over(p, wing);
    form(p, wing, c, 1);
    bool sing = a.pose == "sing";
    Mask beak = b.poly({{6.6, -9}, {10, sing ? -10.5 : -8.2}, {6.6, -7.4}}) | (sing ? b.poly({{6.6, -7.6}, {9.5, -6.0}, {6.6, -7.0}}) : p.none());
    form(p, beak, bk, 1);
    b.dot(5, -9, pal::OUT);
    if (!fly) {
        Mask ft = b.stroke({{0, -1.5}, {0, 0}}, 0.5, 0.5);
        form(p, ft, bk, 1);
    }
    return b.done(4, -8);
}

Piece fish(const Actor& a) {
    Beast b(30, 16, a.s, a.left, 15, 8);
    Pic& p = b.p;
    int c = p.add(FISH), red = p.add(fc::CLOAK);
    Mask tail = b.poly({{-9, 0}, {-15, -5}, {-14, 0}, {-15, 5}});
    form(p, tail, c, 1);
    Mask body = b.ell(0, 0, 10, 4.4);
    ring_over(p, body);
    form(p, body, c, 2, true);
    Mask fin = b.poly({{-3, -3.5}, {2, -4}, {-2, -7}});
    form(p, fin, red, 1);
    b.dot(6.5, -1, pal::OUT);
    return b.done();
}

Piece cat(const Actor& a) {
    Beast b(30, 16, a.s, a.left, 15, 14);
    Pic& p = b.p;
    int c = p.add(CAT), pale = p.add(PALE);
    // Curled asleep, the tail round its nose.
    Mask body = b.ell(0, -5, 9, 5.2);
    ring_over(p, body);
    form(p, body, c, 2, true);
    for (int k = 0; k < 3; ++k) {
        V s0 = b.P(-5 + k * 3.5, -9), s1 = b.P(-4 + k * 3.5, -6);
        p.fill(p.capsule(s0.first, s0.second, s1.first, s1.second, 0.45) & body.shrunk(1), c, 1);
    }
    Mask head = b.ell(7, -5, 4.2, 3.8);
    ring_over(p, head);
    form(p, head, c, 2, true);
    Mask ears = b.poly({{4.5, -8}, {5.5, -12}, {7.5, -8.5}}) | b.poly({{8, -8.5}, {10, -11.5}, {10.5, -7.5}});
    form(p, ears, c, 1);
    Mask tail = b.stroke({{-8, -2}, {0, 0}, {8, -1.2}}, 1.3, 1.1);
    ring_over(p, tail);
    form(p, tail, c, 1);
    b.dot(8, -5.5, pal::OUT);
    b.dot(9, -5.5, pal::OUT);
    p.fill(b.ell(9.5, -3.5, 1.4, 0.8), pale, 3);
    return b.done();
}

Piece frog(const Actor& a) {
    Beast b(24, 16, a.s, a.left, 12, 14);
    Pic& p = b.p;
    int g = p.add(GREEN), gold = p.add(fc::GOLDF), pale = p.add(PALE);
    bool skin = a.pose == "skin";
    // The frog, or its cast-off skin lying flat.
    Mask body = skin ? b.ell(0, -2.5, 8, 2.6) | b.ell(-6, -1.2, 3.2, 1.4) | b.ell(6, -1.2, 3.2, 1.4)
                     : b.ell(0, -5, 6.5, 4.2) | b.ell(-3.5, -9, 2.4, 2.4) | b.ell(3.5, -9, 2.4, 2.4) | b.ell(-6, -1.5, 3, 1.6) |
                           b.ell(6, -1.5, 3, 1.6);
    ring_over(p, body);
    form(p, body, g, 2, true);
    if (!skin) {
        p.fill(b.ell(0, -3.5, 4, 1.8) & body, pale, 2);
        b.dot(-3.5, -9.5, pal::OUT);
        b.dot(3.5, -9.5, pal::OUT);
        Mask cr = b.poly({{-2, -11}, {2, -11}, {2, -14}, {1, -12.5}, {0, -14.5}, {-1, -12.5}, {-2, -14}});
        form(p, cr, gold, 1, true);
    } else {
        for (int x = -6; x <= 6; x += 3) b.dot(x, -3, GREEN.shade);
    }
    return b.done();
}

Piece swan(const Actor& a) {
    Beast b(40, 36, a.s, a.left, 20, 30);
    Pic& p = b.p;
    int w = p.add(PALE), gold = p.add(fc::GOLDF), beak = p.add(fc::FIRE);
    Mask body = b.ell(2, -7, 12, 6) | b.poly({{-6, -10}, {-16, -16}, {-12, -6}});
    Mask neck = b.stroke({{8, -10}, {11, -16}, {9.5, -22}, {11, -27}}, 2.2, 1.8);
    Mask head = b.ell(12.5, -28, 3.2, 2.6);
    ring_over(p, body | neck | head);
    form(p, body | neck | head, w, 2, true);
    for (int x = -8; x <= 8; x += 4) {
        V q = b.P(x, -9);
        p.px(int(q.first), int(q.second), w, 1);
    }
    Mask bk = b.poly({{15, -29}, {20, -27}, {15, -26.5}});
    form(p, bk, beak, 1);
    b.dot(13, -29, pal::OUT);
    Mask cr = b.poly({{10.5, -30.5}, {13.5, -30.5}, {13.5, -33}, {12, -31.8}, {10.5, -33}});
    form(p, cr, gold, 1, true);
    return b.done(12, -28);
}

// A field sprite set down as it is (woodpecker, beaver, hauler, trees…).
Piece field_sprite(const Actor& a, const std::string& name, int frame) {
    const field::Item* it = field_item(name);
    Piece r;
    if (!it || it->frames.empty()) return r;
    const Canvas& c = it->frames[std::min<size_t>(size_t(frame), it->frames.size() - 1)];
    r.c = a.left ? c.mirrored() : c;
    r.ax = a.left ? c.w() - 1 - it->bx : it->bx;
    r.ay = it->by;
    return r;
}

}  // namespace

bool is_beast(const std::string& k) {
    static const char* names[] = {"raven", "old_raven", "firebird", "horse", "dog", "wolf", "songbird", "fish", "cat",
                                  "frog", "swan", "dyatel", "bobr", "hauler"};
    for (auto* n : names)
        if (k == n) return true;
    return false;
}

Piece draw_beast(const Actor& a) {
    const std::string& k = a.kind;
    if (k == "raven") return raven(a, false);
    if (k == "old_raven") return raven(a, true);
    if (k == "firebird") return firebird(a);
    if (k == "horse") return horse(a);
    if (k == "dog") return dog(a, false);
    if (k == "wolf") return dog(a, true);
    if (k == "songbird") return songbird(a);
    if (k == "fish") return fish(a);
    if (k == "cat") return cat(a);
    if (k == "frog") return frog(a);
    if (k == "swan") return swan(a);
    if (k == "dyatel") return field_sprite(a, a.pose == "fly" ? "th_dyatel_fly" : "th_dyatel", 1);
    if (k == "bobr") return field_sprite(a, a.pose == "walk" ? "th_bobr_walk" : "th_bobr", 2);
    if (k == "hauler") return field_sprite(a, "th_hauler_empty", 0);
    return {};
}

}  // namespace art::comic
