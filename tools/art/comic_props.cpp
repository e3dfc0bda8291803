// comic_props.cpp — the things of the story pictures and their effects.
//
// Props stand on their anchor (the bottom centre of what they rest on)
// and are outlined like the figures: the chest, the boat, the tablecloth
// with its dinner, the spinning wheel, the woodpile, the boulder, the egg
// and the needle, the anvil, the ship. Effects are light marks laid over
// the scene — wind, speed lines, sparkles, notes, the echo of a blow,
// falling feathers and snow, smoke and embers — drawn in flat colours
// with no outline where they are air and light. Trees, stumps, logs and
// piles are the field's own sprites, named after the dot: tree.birch.
#include <cmath>
#include <functional>
#include <map>

#include "comic_kit.h"
#include "field_palette.h"
#include "palette.h"

namespace art::comic {

namespace fc = field::fc;

namespace {

const Ramp PALE = fig(0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff);
const Ramp POT = fig(0x3a1a10, 0x5a2a18, 0x8a4424, 0xb06a34, 0xd08a48);    // fired clay
const Ramp KASHA = fig(0x8a6a2a, 0xb08a3a, 0xd0a850, 0xe8c878, 0xf8e0a0);
const Ramp SHCHI = fig(0x4a5a1a, 0x6a7a2a, 0x8a9a3a, 0xaab85a, 0xc8d080);
const Ramp GREEN = fig(0x24552e, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);
const Ramp GLOWG = fig(0x2f8a3a, 0x4fd16a, 0x8cff6a, 0xc8ff9a, 0xf0ffe0);
const Ramp DUST = fig(0x4a4440, 0x6e665e, 0x948a7e, 0xbcb2a2, 0xdcd4c4);

struct Prop {
    Pic p;
    double s;
    int f;
    double ox, oy;
    Prop(int w, int h, const Actor& a, double ax, double ay) : p(int(w * a.s) + 8, int(h * a.s) + 8), s(a.s), f(a.left ? -1 : 1) {
        ox = ax * a.s + 4;
        oy = ay * a.s + 4;
        if (a.left) ox = p.w() - ox;
    }
    V P(double x, double y) const { return {ox + f * x * s, oy + y * s}; }
    Mask ell(double x, double y, double rx, double ry) const { V c = P(x, y); return p.ell(c.first, c.second, rx * s, ry * s); }
    Mask poly(std::initializer_list<V> pts) const {
        Pts r;
        for (auto& q : pts) r.push_back(P(q.first, q.second));
        return p.poly(r);
    }
    Mask rect(double x, double y, double w, double h) const {
        return poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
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
    Piece done(bool outline = true) {
        V a = P(0, 0);
        return finish_piece(p, a.first, a.second, -1, -1, outline);
    }
};

// ---- the chest Koschei lay in: iron-bound oak, chains ---------------------
Piece chest_part(const Actor& a);

Piece chest(const Actor& a) {
    if (a.pose == "box" || a.pose == "lid_ajar" || a.pose == "lid_open") return chest_part(a);
    Prop b(70, 60, a, 35, 52);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), iron = p.add(fc::IRON), rust = p.add(fc::RUST), glowr = p.add(GLOWG);
    int moss = p.add(fc::MOSS);
    bool open = a.pose == "open" || a.pose == "burst";
    bool ajar = a.pose == "ajar";
    // The box.
    Mask box = b.rect(-26, -26, 52, 26);
    form(p, box, wood, 3);
    for (int k = 0; k < 3; ++k) {
        Mask pl = b.rect(-26, -19 + k * 7, 52, 1);
        p.fill(pl & box.shrunk(1), wood, 1);
    }
    // Iron bands and rivets.
    for (double x : {-20.0, 0.0, 20.0}) {
        Mask band = b.rect(x - 2, -26, 4, 26);
        form(p, band, iron, 1, true);
        for (double y = -23; y < 0; y += 6) b.dot(x, y, fc::IRON.hi);
    }
    Mask lockp = b.rect(-4, -22, 8, 8);
    form(p, lockp, rust, 1, true);
    b.dot(0, -18, pal::OUT);
    if (a.pose == "mossy" || a.pose == "ajar") {
        // Weed on the lid from the years on the river bottom.
        Mask m = b.ell(-14, -27, 8, 2) | b.ell(12, -27.5, 6, 1.6);
        form(p, m, moss, 1);
    }
    // The lid.
    if (open) {
        Mask lid = b.poly({{-26, -28}, {26, -28}, {30, -50}, {-22, -58}});
        form(p, lid, wood, 3);
        Mask band = b.poly({{-2, -28}, {2, -28}, {5, -53}, {1, -54}});
        form(p, band, iron, 1, true);
        Mask inside = b.rect(-24, -30, 48, 3);
        p.fill(inside, wood, 0);
        if (a.pose == "burst") {
            // Green smoke of the spell boiling out.
            for (int k = 0; k < 5; ++k) {
                Mask puff = b.ell(-16 + k * 8.0, -36 - (k % 2) * 6.0, 7, 6);
                form(p, puff, glowr, 2, true);
            }
        }
    } else {
        double lift = ajar ? 9 : 0;
        Mask lid = b.poly({{-27, -26}, {27, -26}, {27, -30 - lift * 0.4}, {22, -36 - lift}, {-22, -36 - lift * 0.6}, {-27, -30}});
        form(p, lid, wood, 3);
        for (double x : {-20.0, 0.0, 20.0}) {
            Mask band = b.poly({{x - 2, -26}, {x + 2, -26}, {x + 2, -36 - lift * (0.6 + 0.4 * (x + 22) / 44)}, {x - 2, -36 - lift * (0.6 + 0.4 * (x + 22) / 44)}});
            form(p, band, iron, 1, true);
        }
        if (ajar) {
            // The crack under the lid: dark, with green light.
            Mask gap = b.poly({{-26, -26}, {27, -26}, {27, -30}, {-26, -27.5}});
            p.fill(gap, wood, 0);
            b.dot(-6, -27, GLOWG.light);
            b.dot(8, -27, GLOWG.light);
        }
    }
    if (a.pose == "chained" || ajar) {
        // Chains crossing the chest.
        for (int k = 0; k < 9; ++k) {
            Mask l = b.ell(-30 + k * 7.5, -14 + (k % 2), 2.6, 1.8) - b.ell(-30 + k * 7.5, -14 + (k % 2), 1.2, 0.6);
            form(p, l, iron, 1, true);
        }
    }
    return b.done();
}

// ---- a fishing boat seen from the side -------------------------------------
Piece boat(const Actor& a) {
    Prop b(90, 30, a, 45, 20);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), dark = p.add(fc::BARK_DARK);
    Mask hull = b.poly({{-42, -12}, {42, -14}, {36, -2}, {24, 4}, {-26, 4}, {-38, -4}});
    form(p, hull, wood, 3);
    for (int k = 0; k < 2; ++k) p.fill(b.rect(-38, -8 + k * 5, 76, 1) & hull.shrunk(1), wood, 1);
    Mask rim = b.poly({{-42, -13}, {42, -15}, {42, -12}, {-42, -10}});
    form(p, rim, dark, 1, true);
    return b.done();
}

// ---- the black root, sprouting --------------------------------------------
Piece sprout(const Actor& a) {
    Prop b(40, 50, a, 20, 44);
    Pic& p = b.p;
    int dk = p.add(fc::DARKWOOD), leaf = p.add(fc::DARKLEAF), earth = p.add(fc::EARTH);
    bool big = a.pose == "tall";
    Mask mound = b.ell(0, 0, 14, 4) & b.rect(-16, -5, 32, 5);
    form(p, mound, earth, 2);
    double h = big ? 40 : 22;
    Mask stem = b.stroke({{0, -1}, {-2, -h * 0.4}, {2, -h * 0.75}, {0, -h}}, 2.6, 1.0);
    form(p, stem, dk, 2, true);
    Mask l1 = b.poly({{0, -h * 0.55}, {-9, -h * 0.7}, {-11, -h * 0.58}, {-2, -h * 0.5}});
    Mask l2 = b.poly({{1, -h * 0.8}, {9, -h * 0.98}, {11, -h * 0.85}, {2, -h * 0.74}});
    form(p, l1 | l2, leaf, 1, true);
    // Roots creeping out over the earth.
    Mask r = b.stroke({{-2, -1}, {-9, 1}, {-15, 0}}, 1.2, 0.6) | b.stroke({{2, -1}, {9, 1.5}, {14, 1}}, 1.2, 0.6);
    form(p, r, dk, 1);
    b.dot(-1, -h * 0.3, GLOWG.light);
    b.dot(1, -h * 0.62, GLOWG.light);
    return b.done();
}

// ---- the dinner on the tablecloth (or the cloth alone, flying) -------------
Piece skatert(const Actor& a) {
    const std::string& q = a.pose;
    Prop b(90, 50, a, 45, 40);
    Pic& p = b.p;
    int cloth = p.add(fc::LINEN), red = p.add(fc::CLOAK), pot = p.add(POT), kasha = p.add(KASHA), shchi = p.add(SHCHI);
    int bread = p.add(fc::CUT), kvas = p.add(fc::BARK), gold = p.add(fc::GOLDF), patch = p.add(fc::CLOTH_BLUE);
    if (q == "fly" || q == "hang" || q == "fall" || q == "shoulders") {
        // The cloth billowing in the air, hung on a branch or on shoulders.
        Mask c;
        if (q == "fly") c = b.poly({{-20, -10}, {-6, -16}, {8, -12}, {22, -18}, {18, 0}, {4, 4}, {-10, 0}, {-22, 4}});
        else if (q == "fall") c = b.poly({{-16, -14}, {0, -20}, {16, -12}, {12, 6}, {-2, 2}, {-18, 8}});
        else if (q == "shoulders") c = b.poly({{-18, -8}, {18, -8}, {22, 14}, {10, 10}, {0, 16}, {-10, 10}, {-22, 14}});
        else c = b.poly({{-4, -30}, {4, -30}, {22, -22}, {30, -8}, {20, -4}, {12, 2}, {0, -6}, {-8, 0}});
        form(p, c, cloth, 3, true);
        // A border of red crosses and a patch or two.
        auto bb = c.shrunk(2).bounds();
        Mask in = c.shrunk(2);
        for (int y = bb[1]; y < bb[1] + bb[3]; y += 4)
            for (int x = bb[0] + (y / 4) % 2 * 2; x < bb[0] + bb[2]; x += 5)
                if (in(x, y) && !in(x, y - 4)) { p.px(x, y, red, 2); p.px(x + 1, y, red, 3); }
        V pc = b.P(-6, -4);
        Mask pt = p.rect(pc.first, pc.second, 5 * b.s, 4 * b.s) & in;
        form(p, pt, patch, 1);
        if (q == "fly" || q == "fall") {
            Mask pie = b.ell(10, -10, 4, 2.4);
            form(p, pie, gold, 1, true);
        }
        return b.done();
    }
    // Spread on the ground (or a table) with the dinner on it.
    bool empty = q == "empty";
    Mask c = b.poly({{-40, -10}, {40, -10}, {44, 0}, {-44, 0}});
    form(p, c, cloth, 2, true);
    for (int x = -40; x <= 40; x += 5) b.dot(x, -1.5, fc::CLOAK.base);
    for (int x = -38; x <= 38; x += 5) b.dot(x, -8.5, fc::CLOAK.base);
    Mask pt = b.rect(18, -7, 6, 4);
    form(p, pt, patch, 1);
    if (!empty) {
        // A pot of shchi, a bowl of kasha, pies, the kvass jug.
        Mask pt1 = b.ell(-24, -14, 8, 6.5) | b.rect(-32, -17, 16, 3);
        form(p, pt1, pot, 2, true);
        Mask soup = b.ell(-24, -17, 7, 1.6);
        p.fill(soup, shchi, 3);
        Mask bowl = b.ell(-6, -12, 7, 4) & b.rect(-14, -12, 16, 8);
        form(p, bowl, pot, 1, true);
        Mask ks = b.ell(-6, -12.5, 6, 2.8) & b.rect(-14, -16, 16, 4);
        form(p, ks, kasha, 1, true);
        for (int k = 0; k < 3; ++k) {
            Mask pie = b.ell(8 + k * 6.5, -11 - (k % 2) * 2.5, 3.8, 2.4);
            form(p, pie, bread, 1, true);
        }
        Mask jug = b.ell(32, -13, 5, 6) | b.rect(30, -24, 4, 6) | b.stroke({{35, -21}, {38, -17}, {36, -12}}, 0.8, 0.8);
        form(p, jug, kvas, 2, true);
        // Steam over the pot.
        for (int k = 0; k < 2; ++k) {
            Mask st = b.stroke({{-27 + k * 5.0, -20}, {-29 + k * 5.0, -25}, {-26 + k * 5.0, -30}}, 0.6, 0.5);
            p.fill(st, cloth, 4);
        }
    }
    return b.done();
}

// ---- Yaga's spinning wheel ---------------------------------------------------
Piece prialka(const Actor& a) {
    Prop b(40, 60, a, 20, 56);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), glowr = p.add(fc::FIRE);
    Mask seat = b.rect(-16, -10, 30, 4);
    Mask legs = b.stroke({{-13, -7}, {-15, 0}}, 1.1, 1.1) | b.stroke({{10, -7}, {12, 0}}, 1.1, 1.1);
    Mask post = b.stroke({{-8, -10}, {-10, -46}}, 1.6, 1.2);
    Mask blade = b.poly({{-16, -58}, {-4, -58}, {-6, -44}, {-14, -44}});
    form(p, legs | seat | post, wood, 1);
    form(p, blade, wood, 2, true);
    // Painted flowers on the distaff blade.
    b.dot(-11, -54, fc::CLOAK.light);
    b.dot(-9, -50, fc::GOLDF.light);
    // The tuft of wool and the glowing thread running down.
    Mask tuft = b.ell(-10, -52, 4, 4);
    form(p, tuft, p.add(PALE), 1, true);
    Mask th = b.stroke({{-7, -50}, {2, -38}, {6, -30}}, 0.4, 0.4);
    p.fill(th, glowr, 4);
    return b.done();
}

// ---- firewood: a stack of split logs, a chopping block ----------------------
Piece woodpile(const Actor& a) {
    Prop b(70, 40, a, 35, 36);
    Pic& p = b.p;
    int cut = p.add(fc::CUT), bark = p.add(fc::BARK);
    int rows = a.pose == "small" ? 2 : 4;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 7 - (r % 2); ++k) {
            double x = -27 + k * 9 + (r % 2) * 4.5, y = -4.5 - r * 8;
            Mask log = b.ell(x, y, 4.6, 4.2);
            ring_over(p, log);
            form(p, log, bark, 1);
            Mask end = b.ell(x + 0.5, y, 3.2, 3.0);
            form(p, end, cut, 1, true);
            b.dot(x + 0.5, y, fc::CUT.shade);
        }
    return b.done();
}

// ---- a boulder ---------------------------------------------------------------
Piece boulder(const Actor& a) {
    Prop b(60, 44, a, 30, 40);
    Pic& p = b.p;
    int st = p.add(fc::STONE), moss = p.add(fc::MOSS);
    Mask m = b.ell(0, -16, 24, 16) | b.ell(-10, -10, 14, 10) | b.ell(10, -22, 14, 10);
    m = m & b.rect(-40, -60, 80, 60);
    form(p, m, st, 4, true);
    Mask crack = b.stroke({{-4, -30}, {0, -20}, {-3, -10}}, 0.5, 0.5);
    p.fill(crack & m.shrunk(1), st, 0);
    Mask ms = b.ell(-8, -28, 9, 3) & m;
    form(p, ms, moss, 1);
    return b.done();
}

// ---- the sword in the earth, the egg and the needle -------------------------
Piece sword_ground(const Actor& a) {
    Prop b(30, 60, a, 15, 56);
    Pic& p = b.p;
    int iron = p.add(fc::IRON), gold = p.add(fc::GOLDF), wood = p.add(fc::LEATHER);
    bool lying = a.pose == "lying";
    if (lying) {
        Mask bl = b.poly({{-20, -3}, {24, -3.5}, {28, -2}, {24, -0.5}, {-20, -1}});
        form(p, bl, iron, 1, true);
        Mask g = b.rect(-22, -7, 2.5, 10);
        form(p, g, gold, 1, true);
        Mask grip = b.rect(-29, -3, 7, 2.5);
        form(p, grip, wood, 1);
        Mask pm = b.ell(-30, -2, 2, 2);
        form(p, pm, gold, 1, true);
        return b.done();
    }
    Mask bl = b.poly({{-1.8, -40}, {1.8, -40}, {1.8, -4}, {0, 0}, {-1.8, -4}});
    form(p, bl, iron, 1, true);
    p.fill(b.rect(-0.3, -38, 0.8, 34), iron, 4);
    Mask g = b.rect(-7, -42, 14, 2.5);
    form(p, g, gold, 1, true);
    Mask grip = b.rect(-1.3, -50, 2.6, 8);
    form(p, grip, wood, 1);
    Mask pm = b.ell(0, -51, 2.2, 2.2);
    form(p, pm, gold, 1, true);
    return b.done();
}

Piece egg(const Actor& a) {
    Prop b(40, 30, a, 20, 26);
    Pic& p = b.p;
    int shell = p.add(PALE), yolk = p.add(fc::GOLDF), iron = p.add(fc::IRON);
    if (a.pose == "whole" || a.pose == "glow") {
        Mask e = b.ell(0, -8, 6, 8);
        form(p, e, shell, 2, true);
        if (a.pose == "glow") {
            V c = b.P(0, -8);
            glow(p.c, c.first, c.second, 14 * b.s, GLOWG.light, 0.22);
        }
        return b.done();
    }
    // Broken: two halves of shell, the yolk spilt, the needle snapped.
    Mask h1 = b.ell(-9, -4, 6, 5) & b.rect(-16, -6, 14, 8);
    Mask zig = b.poly({{-15, -6}, {-12, -9}, {-10, -6}, {-7, -9}, {-3, -6}});
    Mask h2 = (b.ell(10, -6, 6, 6) & b.rect(3, -12, 14, 8)) | b.poly({{4, -6}, {7, -3}, {10, -6}, {13, -3}, {16, -6}});
    form(p, h1 | zig, shell, 1, true);
    form(p, h2, shell, 1, true);
    Mask y = b.ell(0, -1.5, 7, 2);
    form(p, y, yolk, 1, true);
    Mask n1 = b.stroke({{-6, -13}, {1, -18}}, 0.6, 0.6), n2 = b.stroke({{3, -19}, {10, -23}}, 0.6, 0.5);
    form(p, n1 | n2, iron, 1, true);
    b.dot(-6, -13, pal::OUT);
    return b.done();
}

// ---- the giant smiths' anvil, a table, a bench, the stove's bench ----------
Piece anvil(const Actor& a) {
    Prop b(50, 30, a, 25, 28);
    Pic& p = b.p;
    int iron = p.add(fc::IRON), st = p.add(fc::STONE), fire = p.add(fc::FIRE);
    Mask base = b.poly({{-10, 0}, {10, 0}, {7, -8}, {-7, -8}});
    form(p, base, st, 2);
    Mask top = b.poly({{-18, -14}, {14, -14}, {22, -11}, {14, -9}, {-14, -9}});
    form(p, top, iron, 2, true);
    Mask hot = b.rect(-6, -18, 12, 4);
    form(p, hot, fire, 1, true);
    return b.done();
}

Piece table(const Actor& a) {
    Prop b(120, 30, a, 60, 26);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), cloth = p.add(fc::LINEN);
    double w = a.pose == "short" || a.pose == "bare" ? 30 : 56;
    Mask top = b.rect(-w, -20, 2 * w, 4);
    Mask legs = b.rect(-w + 3, -16, 3, 16) | b.rect(w - 6, -16, 3, 16);
    form(p, legs, wood, 1);
    form(p, top, wood, 2, true);
    if (a.pose == "bare") return b.done();
    Mask cl = b.rect(-w - 1, -21, 2 * w + 2, 3) | b.rect(-w - 1, -18, 2 * w + 2, 5);
    form(p, cl, cloth, 2, true);
    for (double x = -w + 1; x < w; x += 5) b.dot(x, -14.5, fc::CLOAK.base);
    return b.done();
}

Piece bench(const Actor& a) {
    Prop b(60, 20, a, 30, 18);
    Pic& p = b.p;
    int wood = p.add(fc::BARK);
    Mask top = b.rect(-26, -14, 52, 4);
    Mask legs = b.rect(-22, -10, 3, 10) | b.rect(19, -10, 3, 10);
    form(p, legs, wood, 1);
    form(p, top, wood, 2, true);
    return b.done();
}

// Dishes on the feast table: a roast swan, loaves, cups, a jug.
Piece feast(const Actor& a) {
    Prop b(110, 30, a, 55, 22);
    Pic& p = b.p;
    int gold = p.add(fc::GOLDF), bread = p.add(fc::CUT), roast = p.add(fc::RUST), kvas = p.add(fc::BARK), apple = p.add(fc::APPLE);
    Mask dish = b.ell(0, -2, 14, 3);
    form(p, dish, gold, 1, true);
    Mask bird = b.ell(0, -7, 10, 5) | b.stroke({{8, -8}, {11, -14}, {14, -14}}, 1.6, 1.2);
    form(p, bird, roast, 2, true);
    for (int k = 0; k < 2; ++k) {
        Mask loaf = b.ell(-34 + k * 50.0, -4, 7, 4);
        form(p, loaf, bread, 1, true);
    }
    for (int k = 0; k < 3; ++k) {
        Mask cup = b.poly({{-20 + k * 30.0, -10}, {-15 + k * 30.0, -10}, {-16 + k * 30.0, -4}, {-19 + k * 30.0, -4}}) |
                   b.rect(-19 + k * 30.0, -4, 3, 3);
        form(p, cup, gold, 1, true);
    }
    Mask jug = b.ell(44, -6, 4.5, 5) | b.rect(42, -15, 4, 6);
    form(p, jug, kvas, 2, true);
    for (int k = 0; k < 3; ++k) {
        Mask ap = b.ell(-46 + k * 4.0, -3 - (k % 2) * 3.0, 2.4, 2.2);
        form(p, ap, apple, 1, true);
    }
    return b.done();
}

// ---- a ship under sail (Sadko's, seen far off) ------------------------------
Piece ship(const Actor& a) {
    Prop b(70, 70, a, 35, 60);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), sail = p.add(PALE), red = p.add(fc::CLOAK), gold = p.add(fc::GOLDF);
    Mask hull = b.poly({{-32, -12}, {30, -12}, {24, 0}, {-24, 0}});
    Mask bow = b.stroke({{28, -12}, {34, -22}, {31, -27}}, 1.6, 1.4);
    form(p, hull | bow, wood, 2);
    Mask head = b.ell(31.5, -27, 2.5, 2.2);
    form(p, head, gold, 1, true);
    for (int x = -28; x <= 24; x += 6) b.dot(x, -8, fc::GOLDF.light);
    Mask mast = b.rect(-1, -58, 2, 46);
    form(p, mast, wood, 1);
    Mask sl = b.poly({{-18, -54}, {18, -54}, {20, -20}, {-20, -20}});
    form(p, sl, sail, 3, true);
    Mask stripe = b.rect(-19, -42, 38, 6) & sl;
    form(p, stripe, red, 1);
    return b.done();
}

// ---- apples on the ground, a basket, a snare, a stake fence ---------------
Piece apples(const Actor& a) {
    Prop b(60, 14, a, 30, 12);
    Pic& p = b.p;
    int apple = p.add(fc::APPLE), gold = p.add(fc::GOLDF);
    bool golden = a.pose == "gold";
    const double at[][2] = {{-22, -3}, {-12, -2}, {-4, -4}, {6, -2}, {14, -3}, {24, -2}};
    for (auto& q : at) {
        Mask m = b.ell(q[0], q[1], 2.8, 2.6);
        ring_over(p, m);
        form(p, m, golden ? gold : apple, 1, true);
    }
    return b.done();
}

Piece basket(const Actor& a) {
    Prop b(40, 34, a, 20, 30);
    Pic& p = b.p;
    int bast = p.add(fc::CUT), apple = p.add(fc::APPLE);
    bool broken = a.pose == "broken";
    for (int k = 0; k < 4; ++k) {
        Mask ap = b.ell(-9 + k * 6.0, -15 - (k % 2) * 2.0, 3.2, 3.0);
        form(p, ap, apple, 1, true);
    }
    Mask body = b.ell(0, -8, 14, 9) & b.rect(-16, -14, 32, 16);
    ring_over(p, body);
    form(p, body, bast, 2);
    for (double x = -12; x <= 12; x += 3) p.fill(b.rect(x, -13, 0.8, 12) & body.shrunk(1), bast, 1);
    for (double y = -11; y <= -2; y += 3) p.fill(b.rect(-14, y, 28, 0.8) & body.shrunk(1), bast, 3);
    if (broken) {
        // The handle snapped: one end flung up.
        Mask h = b.stroke({{-13, -13}, {-14, -22}, {-9, -27}}, 1.0, 1.0) | b.stroke({{13, -13}, {16, -19}}, 1.0, 1.0);
        form(p, h, bast, 1);
    } else {
        Mask h = b.stroke({{-13, -13}, {-10, -27}, {0, -31}, {10, -27}, {13, -13}}, 1.0, 1.0);
        form(p, h, bast, 1);
    }
    return b.done();
}

Piece fence(const Actor& a) {
    // A row of sharpened stakes (Yaga's), a wattle (the garden).
    Prop b(120, 40, a, 60, 36);
    Pic& p = b.p;
    int wood = p.add(fc::DRYWOOD), bone = p.add(PALE);
    bool yaga = a.pose == "stakes";
    if (yaga) {
        for (int k = 0; k < 12; ++k) {
            double x = -55 + k * 10, h = 26 + (k % 3) * 3;
            Mask st = b.poly({{x - 2.4, 0}, {x + 2.4, 0}, {x + 2.4, -h}, {x, -h - 4}, {x - 2.4, -h}});
            ring_over(p, st);
            form(p, st, wood, 1);
            if (k % 4 == 1) {
                Mask sk = b.ell(x, -h - 3, 2.8, 2.6);
                form(p, sk, bone, 1, true);
                b.dot(x - 1, -h - 3, pal::OUT);
                b.dot(x + 1, -h - 3, pal::OUT);
            }
        }
    } else {
        for (int k = 0; k < 13; ++k) {
            double x = -57 + k * 9.5;
            Mask st = b.rect(x - 1.2, -24, 2.4, 24);
            form(p, st, wood, 1);
        }
        for (int r = 0; r < 3; ++r) {
            Mask rail = b.rect(-58, -20 + r * 6, 116, 3);
            form(p, rail, wood, 2, true);
        }
    }
    return b.done();
}

// ---- a field sprite by name: trees, stumps, logs, piles --------------------
Piece sprite(const Actor& a) {
    const field::Item* it = field_item(a.pose);
    Piece r;
    if (!it || it->frames.empty()) return r;
    const Canvas& c = it->frames[0];
    r.c = a.left ? c.mirrored() : c;
    r.ax = a.left ? c.w() - 1 - it->bx : it->bx;
    r.ay = it->by;
    return r;
}

// ---- effects ---------------------------------------------------------------
Piece effect(const Actor& a) {
    const std::string& k = a.kind;
    Prop b(140, 100, a, 70, 50);
    Pic& p = b.p;
    int lt = p.add(PALE), gold = p.add(fc::GOLDF), fire = p.add(fc::FIRE), glowr = p.add(GLOWG), dust = p.add(DUST);
    int ice = p.add(fc::GEM_BLUE), leaf = p.add(GREEN), red = p.add(fc::CLOAK), ink = p.add(fc::DARKWOOD);
    auto hline = [&](double x0, double y0, double len, int id, int tone) {
        V a0 = b.P(x0, y0), a1 = b.P(x0 + len, y0);
        int y = int(a0.second);
        int xa = int(std::min(a0.first, a1.first)), xb = int(std::max(a0.first, a1.first));
        for (int x = xa; x <= xb; ++x) p.px(x, y, id, tone);
    };
    if (k == "wind") {
        // Wind: long pale strokes with curled ends.
        for (int i = 0; i < 5; ++i) {
            double y = -30 + i * 13, x = -50 + (i % 2) * 18;
            hline(x, y, 50 + (i % 3) * 12, lt, 3);
            Mask curl = b.stroke({{x + 50 + (i % 3) * 12, y}, {x + 56 + (i % 3) * 12, y - 3}, {x + 53 + (i % 3) * 12, y - 6}}, 0.5, 0.5);
            p.fill(curl, lt, 3);
        }
        return b.done(false);
    }
    if (k == "speed") {
        for (int i = 0; i < 6; ++i) hline(-60 + (i % 3) * 6, -25 + i * 9, 30 + (i % 2) * 14, lt, 3);
        return b.done(false);
    }
    if (k == "sparkle" || k == "sparkle_gold" || k == "sparkle_green" || k == "sparkle_ice") {
        int id = k == "sparkle_gold" ? gold : k == "sparkle_green" ? glowr : k == "sparkle_ice" ? ice : lt;
        const double at[][3] = {{-30, -20, 1}, {-8, -34, 0}, {18, -22, 1}, {34, -4, 0}, {-22, 8, 0}, {6, 12, 1}, {26, 22, 0}, {-40, 26, 1}};
        for (auto& q : at) {
            V c = b.P(q[0], q[1]);
            int x = int(c.first), y = int(c.second);
            p.px(x, y, id, 4);
            int r = q[2] > 0 ? 2 : 1;
            for (int d = 1; d <= r; ++d) {
                p.px(x - d, y, id, 3); p.px(x + d, y, id, 3); p.px(x, y - d, id, 3); p.px(x, y + d, id, 3);
            }
        }
        return b.done(false);
    }
    if (k == "notes") {
        // Music notes rising from the strings.
        const double at[][2] = {{-20, 10}, {-4, -6}, {12, -20}, {28, -8}, {-30, -18}};
        for (int i = 0; i < 5; ++i) {
            V c = b.P(at[i][0], at[i][1]);
            Mask head = p.ell(c.first, c.second, 2.4 * b.s, 1.8 * b.s);
            Mask stem = p.rect(c.first + 1.4 * b.s, c.second - 8 * b.s, 1, 8 * b.s);
            Mask flag = p.rect(c.first + 1.4 * b.s, c.second - 8 * b.s, 3 * b.s, 1.4 * b.s);
            form(p, head | stem | flag, i % 2 ? gold : lt, 1, true);
        }
        return b.done();
    }
    if (k == "zzz") {
        const double at[][3] = {{-8, 10, 1.0}, {2, -2, 1.4}, {14, -16, 1.8}};
        for (auto& q : at) {
            double z = q[2] * 3;
            Mask m = b.poly({{q[0] - z, q[1] - z}, {q[0] + z, q[1] - z}, {q[0] + z, q[1] - z + 1.2}, {q[0] - z + 1.6, q[1] + z - 1.2},
                             {q[0] + z, q[1] + z - 1.2}, {q[0] + z, q[1] + z}, {q[0] - z, q[1] + z}, {q[0] - z, q[1] + z - 1.2},
                             {q[0] + z - 1.6, q[1] - z + 1.2}, {q[0] - z, q[1] - z + 1.2}});
            form(p, m, lt, 1, true);
        }
        return b.done();
    }
    if (k == "echo") {
        // Rings of the blow spreading through the air.
        for (int r = 0; r < 3; ++r) {
            double rr = 12 + r * 11;
            V c = b.P(0, 0);
            Mask ring = p.ell(c.first, c.second, rr * b.s, rr * 0.8 * b.s) - p.ell(c.first, c.second, (rr - 1.5) * b.s, (rr - 1.5) * 0.8 * b.s);
            ring = ring & p.rect(c.first + (a.left ? -200 : 3), 0, 200, p.h());
            p.fill(ring, r == 0 ? gold : lt, r == 0 ? 4 : 3);
        }
        return b.done(false);
    }
    if (k == "bonk") {
        // Stars round a bumped head.
        for (int i = 0; i < 3; ++i) {
            V c = b.P(-10 + i * 10.0, (i % 2) * -5.0);
            Mask st = p.poly({{c.first, c.second - 3 * b.s}, {c.first + 1 * b.s, c.second - 1 * b.s}, {c.first + 3 * b.s, c.second},
                              {c.first + 1 * b.s, c.second + 1 * b.s}, {c.first, c.second + 3 * b.s}, {c.first - 1 * b.s, c.second + 1 * b.s},
                              {c.first - 3 * b.s, c.second}, {c.first - 1 * b.s, c.second - 1 * b.s}});
            form(p, st, gold, 1, true);
        }
        return b.done();
    }
    if (k == "shout") {
        // Lines bursting from a shout.
        for (int i = 0; i < 5; ++i) {
            double ang = -60 + i * 30;
            V d = vrot({0, -1}, ang);
            V a0 = vmul(d, 8), a1 = vmul(d, 16);
            Mask m = b.stroke({a0, a1}, 0.6, 0.6);
            p.fill(m, lt, 4);
        }
        return b.done(false);
    }
    if (k == "feathers" || k == "catkins" || k == "snow" || k == "leaves" || k == "embers" || k == "dust" || k == "chips") {
        const double at[][2] = {{-44, -30}, {-20, -40}, {6, -26}, {30, -38}, {50, -20}, {-36, -4}, {-8, 4}, {22, -6}, {42, 10},
                                {-50, 22}, {-18, 28}, {10, 24}, {36, 30}, {-30, 40}, {54, -44}, {-2, -46}};
        int n = 16;
        for (int i = 0; i < n; ++i) {
            V c = b.P(at[i][0], at[i][1]);
            if (k == "feathers") {
                // Swan's down is white; a robber's feathers mostly dark.
                Mask m = p.ell(c.first, c.second, std::max(2.2, 3.2 * b.s), std::max(1.2, 1.3 * b.s));
                form(p, m, a.mood == "white" || i % 3 == 0 ? lt : ink, 1, true);
            } else if (k == "catkins") {
                Mask m = p.capsule(c.first, c.second, c.first + 2 * b.s, c.second + 3 * b.s, 0.9 * b.s);
                form(p, m, i % 2 ? lt : ice, 1, true);
            } else if (k == "snow") {
                int x = int(c.first), y = int(c.second);
                p.px(x, y, lt, 4);
                if (i % 2) { p.px(x + 1, y, lt, 4); p.px(x, y + 1, lt, 4); p.px(x + 1, y + 1, lt, 4); }
            } else if (k == "leaves") {
                Mask m = p.ell(c.first, c.second, 2.2 * b.s, 1.2 * b.s);
                form(p, m, leaf, 1, true);
            } else if (k == "embers") {
                int x = int(c.first), y = int(c.second);
                p.px(x, y, fire, i % 2 ? 4 : 3);
                p.px(x, y + 1, fire, 2);
            } else if (k == "dust") {
                // Puffs of dust: soft light blots, no outline.
                Mask m = p.ell(c.first, c.second, (3 + i % 3) * b.s, (2 + i % 2) * b.s);
                p.fill(m, dust, 3);
                p.fill(m - m.shifted(1, 1), dust, 4);
            } else {
                Mask m = p.rect(c.first, c.second, 2 * b.s + 0.5, 1.2 * b.s + 0.5);
                form(p, m, p.add(fc::CUT), 1, true);
            }
        }
        return b.done(k == "feathers" || k == "catkins" || k == "leaves" || k == "chips");
    }
    if (k == "smoke") {
        for (int i = 0; i < 6; ++i) {
            Mask m = b.ell(i * 4.0 - (i % 2) * 6.0, -i * 12.0, 7 + i * 1.6, 5 + i);
            form(p, m, dust, 3, true);
        }
        return b.done(false);
    }
    if (k == "magic") {
        // Koschei's green swirl of a spell.
        for (int i = 0; i < 3; ++i) {
            Pts sp;
            for (int t = 0; t <= 24; ++t) {
                double ang = t * 0.42 + i * 2.1, r = 6 + t * 1.6;
                sp.push_back(b.P(std::cos(ang) * r * 1.3, std::sin(ang) * r * 0.7 - 10));
            }
            Mask m = p.stroke(sp, 1.4 * b.s, 0.6 * b.s);
            form(p, m, glowr, 1, true);
        }
        return b.done(false);
    }
    if (k == "thread") {
        // The ball's red thread running over the ground in loops.
        Pts sp;
        for (int t = 0; t <= 60; ++t) {
            double x = -64 + t * 2.1, y = std::sin(t * 0.35) * 5 + std::sin(t * 0.11) * 4;
            sp.push_back(b.P(x, y));
        }
        Mask m = p.stroke(sp, 0.7 * b.s, 0.7 * b.s);
        form(p, m, red, 1, true);
        return b.done(false);
    }
    if (k == "bang") {
        // The bright burst of the stroke where the blade bites.
        Mask m = b.poly({{0, -16}, {4, -5}, {15, -8}, {6, 0}, {14, 9}, {3, 4}, {0, 16}, {-3, 4}, {-14, 9}, {-6, 0}, {-15, -8}, {-4, -5}});
        form(p, m, gold, 1, true);
        Mask in = b.poly({{0, -8}, {2, -2}, {8, -3}, {3, 1}, {0, 8}, {-3, 1}, {-8, -3}, {-2, -2}});
        p.fill(in, p.add(fc::FIRE), 5);
        return b.done();
    }
    if (k == "tears") {
        for (int i = 0; i < 6; ++i) {
            V c = b.P(-20 + i * 8.0, (i % 3) * 10.0);
            Mask m = p.ell(c.first, c.second, std::max(1.0, 1.0 * b.s), std::max(1.5, 1.6 * b.s));
            form(p, m, ice, 1, true);
        }
        return b.done(false);
    }
    if (k == "streams") {
        // The living and the dead water poured together: a blue and a
        // violet stream falling side by side.
        Mask s1 = b.stroke({{-2, 0}, {-3, 16}, {-4, 30}, {-5, 44}}, 1.0, 0.7), s2 = b.stroke({{2, 0}, {2, 16}, {1, 30}, {0, 44}}, 1.0, 0.7);
        p.fill(s1, ice, 3);
        p.fill(s2, p.add(fc::GEM_VIOLET), 3);
        for (int i = 0; i < 3; ++i) {
            b.dot(-6 + i * 4, 47 + (i % 2), fc::GEM_BLUE.hi);
        }
        return b.done(false);
    }
    return {};
}

// ---- the chest in parts, for Koschei inside it ------------------------------
// "box" is the chest without its lid; "lid_ajar" the lid lifted a hand's
// breadth at the front, hinged at the back; "lid_open" the lid thrown back.
Piece chest_part(const Actor& a) {
    Prop b(80, 80, a, 36, 70);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), iron = p.add(fc::IRON), rust = p.add(fc::RUST), moss = p.add(fc::MOSS);
    if (a.pose == "box") {
        Mask box = b.rect(-26, -26, 52, 26);
        form(p, box, wood, 3);
        for (int k = 0; k < 3; ++k) p.fill(b.rect(-26, -19 + k * 7, 52, 1) & box.shrunk(1), wood, 1);
        for (double x : {-20.0, 0.0, 20.0}) {
            Mask band = b.rect(x - 2, -26, 4, 26);
            form(p, band, iron, 1, true);
            for (double y = -23; y < 0; y += 6) b.dot(x, y, fc::IRON.hi);
        }
        Mask rim = b.rect(-27, -27.5, 54, 2.5);
        form(p, rim, iron, 1, true);
        // Chains across it, a padlock.
        for (int k = 0; k < 9; ++k) {
            double x = -30 + k * 7.5, y = -13 + (k % 2);
            Mask l = b.ell(x, y, 2.6, 1.8) - b.ell(x, y, 1.2, 0.6);
            form(p, l, iron, 1, true);
        }
        Mask lk = b.rect(-4, -10, 8, 8) | (b.ell(0, -10.5, 3, 3) - b.ell(0, -10.5, 1.6, 1.8));
        form(p, lk, rust, 1, true);
        b.dot(0, -6, pal::OUT);
        return b.done();
    }
    bool ajar = a.pose == "lid_ajar";
    // The lid turns about its back edge, the left: lifted a hand's breadth,
    // or thrown right back.
    double ang = ajar ? 24 : 96;
    V hinge = {-27, -27};
    auto rot = [&](double x, double y) {
        V d = vrot({x - hinge.first, y - hinge.second}, -ang);
        return V{hinge.first + d.first, hinge.second + d.second};
    };
    Mask lid = b.poly({rot(-27, -27), rot(27, -27), rot(27, -36), rot(22, -40), rot(-22, -40), rot(-27, -36)});
    form(p, lid, wood, 3);
    for (double x : {-20.0, 0.0, 20.0}) {
        Mask band = b.poly({rot(x - 2, -27), rot(x + 2, -27), rot(x + 2, -40), rot(x - 2, -40)});
        form(p, band, iron, 1, true);
    }
    Mask wd = b.ell(rot(-12, -40).first, rot(-12, -40).second, 7, 1.8);
    form(p, wd, moss, 1);
    return b.done();
}

// A fishing net hauled over the chest: it hangs from the corners in a
// sagging diamond mesh, floats along its top, the rest trailing in the sand.
Piece net(const Actor& a) {
    Prop b(90, 50, a, 45, 44);
    Pic& p = b.p;
    int rope = p.add(fc::CUT), fl = p.add(fc::BARK);
    // Only the front half of the chest is wrapped; the mesh sags between
    // the corners and spills onto the ground.
    Mask area = b.poly({{-30, -30}, {-14, -24}, {0, -27}, {14, -23}, {30, -29}, {33, -10}, {40, 0}, {-42, 0}, {-32, -12}});
    for (int k = -14; k <= 14; ++k) {
        Mask l1 = b.stroke({{k * 6.0 - 22, -36}, {k * 6.0 + 18, 6}}, 0.45, 0.45) & area;
        Mask l2 = b.stroke({{k * 6.0 + 22, -36}, {k * 6.0 - 18, 6}}, 0.45, 0.45) & area;
        p.fill(l1 | l2, rope, 3);
    }
    Mask top = b.stroke({{-30, -30}, {-14, -24}, {0, -27}, {14, -23}, {30, -29}}, 0.7, 0.7);
    p.fill(top, rope, 2);
    for (int k = 0; k < 5; ++k) {
        V q = k == 0 ? V{-30, -30} : k == 1 ? V{-14, -24} : k == 2 ? V{0, -27} : k == 3 ? V{14, -23} : V{30, -29};
        Mask f = b.ell(q.first, q.second, 2.2, 1.6);
        form(p, f, fl, 1, true);
    }
    return b.done(false);
}

// Drops of dead water falling from the flask.
Piece drops(const Actor& a) {
    Prop b(30, 50, a, 15, 10);
    Pic& p = b.p;
    int v = p.add(fc::GEM_VIOLET);
    const double at[][2] = {{0, 0}, {-3, 9}, {2, 16}, {-1, 25}, {3, 33}};
    for (auto& q : at) {
        Mask d = b.ell(q[0], q[1], 1.4, 2.0) | b.poly({{q[0] - 0.8, q[1] - 1}, {q[0], q[1] - 4}, {q[0] + 0.8, q[1] - 1}});
        form(p, d, v, 1, true);
    }
    return b.done();
}

// The stump of a beauty's tree, burst open: jagged splinters behind, a
// flat top she can stand on, light pouring out of the split.
Piece split_tree(const Actor& a) {
    Prop b(90, 120, a, 45, 110);
    Pic& p = b.p;
    const std::string& k = a.pose;
    // Her tree: the dialogue says which — an aspen, an oak embroidered as
    // if with silk, a tree of ice, a malachite spruce …
    Ramp bark = k == "birch" ? fc::BIRCH : k == "pine" || k == "spruce" ? fc::PINEBARK : k == "aspen" ? fc::ASPENBARK
              : k == "willow" || k == "alder" ? fc::GREYBARK : k == "ice" ? fc::GEM_BLUE
              : k == "malachite" ? fig(0x0c221a, 0x173a2e, 0x22503c, 0x2f6b4e, 0x5e9a6e) : fc::BARK;
    int id = p.add(bark), cut = p.add(k == "ice" ? fc::GEM_BLUE : fc::CUT);
    int mark = p.add(fig(0x1b1416, 0x1b1416, 0x2a2422, 0x2a2422, 0x3a3432));
    int vein = p.add(fig(0x173a2e, 0x2f6b4e, 0x5e9a6e, 0x9ad0a8, 0xd0f0d8)), red = p.add(fc::CLOAK), white = p.add(PALE);
    double w = 22, top = -12;
    // Splinters standing up behind, two tall shards and a few small.
    const double sh[][4] = {{-w, -w + 7, -62, -40}, {w - 7, w, -74, -44}, {-w + 6, -w + 12, -34, -20}, {w - 13, w - 6, -40, -22}};
    for (auto& q : sh) {
        Mask m = b.poly({{q[0], top}, {q[1], top}, {(q[0] + q[1]) / 2 + 2, q[2]}, {q[0] + 1, q[3]}});
        form(p, m, id, 2, true);
        Mask in = b.poly({{q[1] - 2, top}, {q[1], top}, {(q[0] + q[1]) / 2 + 2, q[2]}}) & m;
        p.fill(in, cut, 3);
    }
    // The stump with roots.
    Mask st = b.rect(-w, top, 2 * w, -top) | b.poly({{-w - 8, 0}, {-w, top + 4}, {-w + 4, 0}}) | b.poly({{w + 9, 0}, {w, top + 3}, {w - 4, 0}});
    form(p, st, id, 3);
    if (k == "birch")
        for (int i = 0; i < 5; ++i) {
            double y = top + 3 + (i % 3) * 3, x = -w + 4 + i * 8;
            p.fill(b.rect(x, y, 4, 1.2), mark, 2);
        }
    Mask all = p.opaque();
    if (k == "malachite")
        for (int i = 0; i < 7; ++i) {
            // The stone's green bands curving round the trunk.
            Pts arc;
            for (int t = -6; t <= 6; ++t) arc.push_back(b.P(t * 4.0, top + 2 - i * 9 + 0.15 * t * t));
            p.fill(p.stroke(arc, 0.6 * a.s, 0.6 * a.s) & all.shrunk(1), vein, 2);
        }
    if (k == "oak_embroidered")
        for (int i = 0; i < 6; ++i) {
            // Patterns on the bark as if stitched in silk: red and white crosses.
            double y = -20 - i * 8, x = (i % 2 ? -14.0 : 8.0);
            for (int t = 0; t < 3; ++t) {
                V c = b.P(x + t * 3.0, y);
                if (!all(int(c.first), int(c.second))) continue;
                p.px(int(c.first), int(c.second), t == 1 ? white : red, 3);
                p.px(int(c.first) - 1, int(c.second) - 1, red, 2);
                p.px(int(c.first) + 1, int(c.second) + 1, red, 2);
            }
        }
    if (k == "ice")
        for (int i = 0; i < 6; ++i) {
            V c = b.P(-w + 6 + i * 7.0, -30.0 - (i % 3) * 12);
            if (all(int(c.first), int(c.second))) p.px(int(c.first), int(c.second), id, 4);
        }
    // The cut top, and the light from the split.
    Mask topm = b.ell(0, top, w, 3.4);
    form(p, topm, cut, 1, true);
    Mask rings = b.ell(0, top, w * 0.6, 2.0) - b.ell(0, top, w * 0.6 - 1, 1.2);
    p.fill(rings, cut, 1);
    V c = b.P(0, top - 20);
    glow(p.c, c.first, c.second, 30 * a.s, fc::FIRE.hi, 0.16);
    return b.done();
}

// A field sprite lying where it fell: the giant trees felled across the
// picture, turned a quarter round onto the ground.
Piece fallen(const Actor& a) {
    const field::Item* it = field_item(a.pose);
    Piece r;
    if (!it || it->frames.empty()) return r;
    const Canvas& f = it->frames[0];
    // Crown to the right (or left), trunk foot at the anchor.
    Canvas t(f.h(), f.w());
    for (int y = 0; y < f.h(); ++y)
        for (int x = 0; x < f.w(); ++x) {
            RGBA c = f.get(x, y);
            // (x, y) → lying: the foot (bottom) goes left, the top right.
            int nx = f.h() - 1 - y, ny = x;
            if (a.left) nx = y;
            t.set(nx, ny, c);
        }
    // Flatten it: a felled tree seen from the side lies low.
    Canvas lo(t.w(), t.h() * 2 / 3 + 1);
    for (int y = 0; y < lo.h(); ++y)
        for (int x = 0; x < lo.w(); ++x) lo.set(x, y, t.get(x, y * 3 / 2));
    r.c = lo;
    r.ax = lo.w() / 2;
    r.ay = lo.h() - 1;
    return r;
}

// A maiden locked in a birch: her shape in the white bark, weeping.
Piece enchanted(const Actor& a) {
    Actor m = a;
    m.kind = a.pose;
    m.pose = "cry";
    m.mood = "sad";
    m.left = false;
    Piece girl = draw_person(m);
    Prop b(80, 120, a, 40, 112);
    Pic& p = b.p;
    int birch = p.add(fc::BIRCH), mark = p.add(fig(0x1b1416, 0x1b1416, 0x2a2422, 0x2a2422, 0x3a3432));
    int ice = p.add(fc::GEM_BLUE);
    // The trunk, wider than she is.
    Mask tr = b.rect(-22, -110, 44, 110) | b.poly({{-30, 0}, {-22, -10}, {-18, 0}}) | b.poly({{30, 0}, {22, -12}, {18, 0}});
    p.bark(tr, birch, 3, 6);
    for (int i = 0; i < 10; ++i) {
        double y = -104 + i * 10 + field::hash01(i, 3) * 4, x = field::hash01(i, 4) < 0.5 ? -22 : 10;
        p.fill(b.rect(x, y, 12, 1.5), mark, 2);
    }
    // Her shape, pressed into the bark in its lighter tones.
    V at = b.P(0, -6);
    int ox = int(at.first) - girl.ax, oy = int(at.second) - girl.ay;
    for (int y = 0; y < girl.c.h(); ++y)
        for (int x = 0; x < girl.c.w(); ++x) {
            RGBA c = girl.c.get(x, y);
            if (!c.a || !tr(ox + x, oy + y)) continue;
            double l = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
            if (c == pal::OUT) p.px(ox + x, oy + y, birch, 0);
            else p.px(ox + x, oy + y, birch, l < 0.3 ? 1 : l < 0.6 ? 2 : 4);
        }
    // Her tears, in sap.
    if (girl.hx >= 0) {
        V e = {ox + girl.hx + 3 * a.s, oy + girl.hy + 1 * a.s};
        for (int k = 0; k < 3; ++k) {
            Mask t = p.ell(e.first + (k % 2), e.second + 3 + k * 5, 0.9 * a.s, 1.4 * a.s);
            form(p, t, ice, 1, true);
        }
    }
    return b.done();
}

// The knyaz's golden apple tree, the firebird's perch.
Piece goldtree(const Actor& a) {
    Prop b(80, 100, a, 40, 96);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), leaf = p.add(fc::LEAF0), gold = p.add(fc::GOLD);
    Mask tr = b.stroke({{0, 0}, {-2, -30}, {1, -48}}, 4.2, 2.6) | b.stroke({{-1, -34}, {-16, -52}}, 2.2, 1.2) |
              b.stroke({{1, -38}, {18, -56}}, 2.2, 1.2);
    p.bark(tr, bark, 1, 2);
    Mask crown = b.ell(0, -62, 32, 20) | b.ell(-20, -54, 16, 12) | b.ell(20, -56, 16, 12);
    V c = b.P(0, -62);
    p.ball(crown, c.first, c.second - 4 * a.s, 34 * a.s, 24 * a.s, leaf, 0.05, 3);
    const double ap[][2] = {{-22, -52}, {-10, -70}, {6, -58}, {20, -66}, {-4, -46}, {24, -50}, {-18, -66}, {12, -74}};
    for (auto& q : ap) {
        Mask m = b.ell(q[0], q[1], 2.8, 2.8);
        form(p, m, gold, 1, true);
    }
    return b.done();
}

// The aunt's apple tree of youth: broad, old, hung with red glowing apples.
Piece magic_apple(const Actor& a) {
    Prop b(140, 120, a, 70, 114);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), leaf = p.add(fc::LEAF0), apple = p.add(fc::APPLE);
    Mask tr = b.stroke({{0, 0}, {-3, -28}, {2, -50}}, 6.5, 3.6) | b.stroke({{-2, -30}, {-30, -56}}, 3.2, 1.4) |
              b.stroke({{1, -34}, {32, -60}}, 3.2, 1.4) | b.poly({{-12, 0}, {-4, -8}, {4, -8}, {12, 0}});
    p.bark(tr, bark, 1, 3);
    Mask crown = b.ell(0, -72, 54, 26) | b.ell(-40, -60, 24, 16) | b.ell(40, -62, 24, 16) | b.ell(0, -92, 30, 14);
    V c = b.P(0, -76);
    p.ball(crown, c.first, c.second, 56 * a.s, 34 * a.s, leaf, 0.05, 3);
    for (int i = 0; i < 14; ++i) {
        double x = -46 + field::hash01(i, 11) * 92, y = -96 + field::hash01(i, 12) * 46;
        if (!crown(int(b.P(x, y).first), int(b.P(x, y).second))) continue;
        V q = b.P(x, y);
        glow(p.c, q.first, q.second, 5 * a.s, fc::FIRE.hi, 0.25);
        Mask m = b.ell(x, y, 3.0, 2.8);
        form(p, m, apple, 1, true);
    }
    return b.done();
}

// A broad stump to sit on or set bread on.
Piece stump_big(const Actor& a) {
    Prop b(50, 40, a, 25, 36);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), cut = p.add(fc::CUT), bread = p.add(fc::CUT), berry = p.add(fc::BERRY_RED);
    Mask st = b.rect(-12, -20, 24, 20) | b.poly({{-18, 0}, {-12, -8}, {-9, 0}}) | b.poly({{18, 0}, {12, -7}, {9, 0}});
    p.bark(st, bark, 2, 4);
    Mask top = b.ell(0, -20, 12, 3);
    form(p, top, cut, 1, true);
    p.fill(b.ell(0, -20, 6, 1.4) - b.ell(0, -20, 5, 0.6), cut, 1);
    if (a.pose == "bread") {
        Mask loaf = b.ell(-3, -24, 6, 3.2);
        form(p, loaf, bread, 2, true);
        p.fill(b.rect(-6, -25, 6, 1), bread, 1);
        for (int k = 0; k < 5; ++k) {
            Mask m = b.ell(5 + (k % 3) * 2.0, -22.5 - (k / 3) * 1.8, 1.3, 1.3);
            form(p, m, berry, 1, true);
        }
    }
    return b.done();
}

// The firebird's feather falling, glowing like an ember.
Piece feather_fall(const Actor& a) {
    Prop b(40, 40, a, 20, 20);
    Pic& p = b.p;
    int fire = p.add(fc::FIRE), gold = p.add(fc::GOLD);
    V c = b.P(0, 0);
    glow(p.c, c.first, c.second, 14 * a.s, fc::FIRE.hi, 0.2);
    Mask v = b.stroke({{-8, -5}, {0, -1}, {8, 5}}, 2.4, 0.8) | b.stroke({{-6, -2}, {2, 3}, {7, 7}}, 1.4, 0.6);
    form(p, v, fire, 1, true);
    Mask eye = b.ell(6, 5, 1.6, 1.3);
    form(p, eye, gold, 1, true);
    // Its path through the air.
    for (int k = 1; k <= 3; ++k) b.dot(-10 - k * 4, -8 - k * 3, fc::FIRE.light);
    return b.done(false);
}

// The red boots the imps fought over.
Piece boots(const Actor& a) {
    Prop b(40, 24, a, 20, 20);
    Pic& p = b.p;
    int red = p.add(fc::CLOAK), gold = p.add(fc::GOLD);
    for (int k = 0; k < 2; ++k) {
        double x = -7 + k * 10;
        Mask m = b.rect(x - 2.5, -14 + k, 5, 12) | b.poly({{x - 2.5, -2 + k}, {x + 7, -2 + k}, {x + 7, 1 + k}, {x - 2.5, 1 + k}});
        ring_over(p, m);
        form(p, m, red, 1, true);
        Mask top = b.rect(x - 3, -15 + k, 6, 2);
        form(p, top, gold, 1, true);
    }
    return b.done();
}

// The ball of yarn rolling, its thread behind it.
Piece ball(const Actor& a) {
    Prop b(20, 20, a, 10, 18);
    Pic& p = b.p;
    int red = p.add(fc::CLOAK);
    V c = b.P(0, -5);
    glow(p.c, c.first, c.second, 9 * a.s, fc::FIRE.hi, 0.2);
    Mask m = b.ell(0, -5, 5, 5);
    form(p, m, red, 2, true);
    for (int k = -1; k <= 1; ++k) p.fill(b.stroke({{-3.5, -5 + k * 2.0}, {3.5, -4 + k * 2.0}}, 0.4, 0.4) & m.shrunk(1), red, 1);
    return b.done();
}

// A log floating in the river, the water lapping at it.
Piece log_float(const Actor& a) {
    Prop b(50, 16, a, 25, 10);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), cut = p.add(fc::CUT);
    Mask lg = b.stroke({{-18, -4}, {18, -4}}, 4.0, 4.0);
    p.bark(lg, bark, 1, 2);
    Mask e = b.ell(19, -4, 2.6, 3.6);
    form(p, e, cut, 1, true);
    p.fill(b.ell(19, -4, 1, 1.4), cut, 1);
    // Ripples round its waterline.
    for (int x = -22; x <= 24; x += 3) b.dot(x, 0, fc::WATER.hi);
    for (int x = -20; x <= 22; x += 4) b.dot(x, 1, fc::WATER.light);
    return b.done();
}

// The ringed log that came down to Kiev: a log with the ring glowing on it.
Piece log_ring(const Actor& a) {
    Prop b(50, 16, a, 25, 12);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), cut = p.add(fc::CUT), gold = p.add(fc::GOLD);
    Mask lg = b.stroke({{-18, -5}, {18, -5}}, 4.4, 4.4);
    p.bark(lg, bark, 1, 2);
    Mask e = b.ell(19, -5, 2.8, 4.0);
    form(p, e, cut, 1, true);
    Mask r = b.ell(2, -9, 3.2, 2.4) - b.ell(2, -9, 1.6, 1.0);
    form(p, r, gold, 1, true);
    return b.done();
}

// A drowned snag sticking out of the water, the water spirit's seat.
Piece snag(const Actor& a) {
    Prop b(60, 40, a, 30, 36);
    Pic& p = b.p;
    int wood = p.add(fc::GREYBARK);
    Mask m = b.stroke({{-24, 2}, {-6, -4}, {14, -8}}, 3.6, 2.6) | b.stroke({{10, -7}, {18, -18}}, 1.6, 0.8) |
             b.stroke({{-10, -3}, {-16, -12}}, 1.4, 0.7);
    p.bark(m, wood, 1, 2);
    return b.done();
}

// A dead branch reaching in from the edge, for the old raven to sit on.
Piece snag_branch(const Actor& a) {
    Prop b(120, 30, a, 60, 10);
    Pic& p = b.p;
    int wood = p.add(fc::DRYWOOD);
    Mask m = b.stroke({{40, -4}, {0, 2}, {-30, 6}, {-56, 4}}, 3.6, 1.2) | b.stroke({{-10, 4}, {-20, -6}}, 1.2, 0.6);
    p.bark(m, wood, 1, 2);
    return b.done();
}

// A house going up: the log frame half raised, no roof yet.
Piece frame_hut(const Actor& a) {
    Prop b(70, 60, a, 35, 56);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), cut = p.add(fc::CUT);
    for (int r = 0; r < 7; ++r) {
        double y = -4 - r * 5;
        double w = r < 5 ? 28 : 28 - (r - 4) * 8;
        Mask lg = b.rect(-w, y - 2.2, 2 * w, 4.4);
        ring_over(p, lg);
        p.paint(lg, bark, 1);
        for (int s2 = -1; s2 <= 1; s2 += 2) {
            Mask e = b.ell(s2 * (w + 1), y, 2.6, 2.6);
            form(p, e, cut, 1, true);
        }
    }
    // A ladder against it.
    Mask l = b.stroke({{30, 0}, {22, -40}}, 0.8, 0.8) | b.stroke({{36, 0}, {28, -40}}, 0.8, 0.8);
    for (int k = 0; k < 6; ++k) l |= b.stroke({{30 - k * 1.4, -6.0 * k}, {36 - k * 1.4, -6.0 * k}}, 0.6, 0.6);
    form(p, l, cut, 1);
    return b.done();
}

// A wilted flower by the springs, the dead and the living water on it.
Piece flower(const Actor& a) {
    Prop b(40, 50, a, 20, 46);
    Pic& p = b.p;
    int stem = p.add(fc::LEAF0), petal = p.add(fc::BERRY_RED), gold = p.add(fc::GOLD), blue = p.add(fc::GEM_BLUE), vio = p.add(fc::GEM_VIOLET);
    Mask st = b.stroke({{0, 0}, {1, -14}, {-1, -26}}, 1.0, 0.8) | b.poly({{0, -8}, {-8, -12}, {-2, -10}}) | b.poly({{1, -16}, {9, -20}, {3, -18}});
    form(p, st, stem, 1, true);
    for (int k = 0; k < 5; ++k) {
        V d = vrot({0, -5}, k * 72);
        Mask m = b.ell(-1 + d.first, -28 + d.second, 2.6, 2.6);
        form(p, m, petal, 1, true);
    }
    Mask c = b.ell(-1, -28, 2, 2);
    form(p, c, gold, 1, true);
    // Two streams of water arching onto it, blue and violet.
    Mask w1 = b.stroke({{-18, -46}, {-10, -40}, {-4, -32}}, 0.8, 0.6), w2 = b.stroke({{18, -46}, {10, -40}, {3, -32}}, 0.8, 0.6);
    p.fill(w1, blue, 3);
    p.fill(w2, vio, 3);
    return b.done();
}

// The earth cracking under Svyatogor's step.
Piece cracks(const Actor& a) {
    Prop b(140, 20, a, 70, 10);
    Pic& p = b.p;
    int d = p.add(fc::EARTH);
    Mask m = b.stroke({{-60, 2}, {-40, -1}, {-26, 3}, {-8, 0}}, 0.7, 0.5) | b.stroke({{8, 0}, {24, 3}, {40, -1}, {62, 2}}, 0.7, 0.5) |
             b.stroke({{-30, 2}, {-34, 7}}, 0.6, 0.4) | b.stroke({{30, 1}, {35, 6}}, 0.6, 0.4);
    p.fill(m, d, 0);
    return b.done(false);
}

// The terem shaking with the music: short bent lines round the hall.
Piece shake(const Actor& a) {
    Prop b(200, 120, a, 100, 60);
    Pic& p = b.p;
    int lt = p.add(PALE);
    const double at[][2] = {{-90, -40}, {-86, 10}, {88, -36}, {84, 16}, {-50, -54}, {40, -54}};
    for (auto& q : at) {
        for (int k = 0; k < 3; ++k) {
            Mask m = b.stroke({{q[0] + k * 3.0, q[1] - 4}, {q[0] + k * 3.0 - 2, q[1]}, {q[0] + k * 3.0, q[1] + 4}}, 0.5, 0.5);
            p.fill(m, lt, 4);
        }
    }
    return b.done(false);
}

// Water lapping round whatever stands in it: a band of ripples.
Piece ripple(const Actor& a) {
    Prop b(80, 12, a, 40, 4);
    Pic& p = b.p;
    int w = p.add(fc::WATER);
    Mask band = b.ell(0, 2, 30, 4);
    p.fill(band, w, 2);
    for (int x = -28; x <= 28; x += 2) b.dot(x, -1 + (x / 2 % 2 ? 0 : 1), fc::WATER.light);
    for (int x = -24; x <= 24; x += 6) { b.dot(x, 3, fc::WATER.hi); b.dot(x + 1, 3, fc::WATER.hi); }
    return b.done(false);
}

// The ring's flight: a dotted gold arc and the ring itself.
Piece ring_arc(const Actor& a) {
    Prop b(120, 60, a, 60, 30);
    Pic& p = b.p;
    int gold = p.add(fc::GOLD);
    for (int k = 0; k <= 12; ++k) {
        double t = k / 12.0, x = 50 - t * 100, y = -20 + (t - 0.5) * (t - 0.5) * 80 - 4;
        if (k % 2) continue;
        Mask m = b.ell(x, y, 0.9, 0.9);
        p.fill(m, gold, 3);
    }
    Mask r = b.ell(-50, 0, 3.2, 2.6) - b.ell(-50, 0, 1.6, 1.2);
    form(p, r, gold, 1, true);
    V c = b.P(-50, 0);
    glow(p.c, c.first, c.second, 7 * a.s, fc::FIRE.hi, 0.25);
    return b.done(false);
}

// The gusli left on the bench.
Piece gusli(const Actor& a) {
    Prop b(40, 16, a, 20, 14);
    Pic& p = b.p;
    int gold = p.add(fc::GOLD), wood = p.add(fc::LEATHER);
    Mask g = b.poly({{-16, -2}, {16, -6}, {18, 0}, {-16, 0}});
    form(p, g, gold, 2, true);
    for (int i = 0; i < 4; ++i) p.fill(b.stroke({{-13, -1.0 - i * 0.6}, {15, -4.0 - i * 0.4}}, 0.3, 0.3) & g.shrunk(1), wood, 1);
    return b.done();
}

// Ilya's axe where it fell from his hands.
Piece axe_ground(const Actor& a) {
    Prop b(60, 20, a, 30, 16);
    Pic& p = b.p;
    int wood = p.add(fc::LEATHER), iron = p.add(fc::IRON);
    Mask h = b.stroke({{-24, -2}, {14, -4}}, 1.3, 1.2);
    p.bark(h, wood, 1, 1);
    Mask bl = b.poly({{14, -9}, {22, -11}, {26, -3}, {22, 2}, {14, 0}});
    form(p, bl, iron, 2, true);
    return b.done();
}

// A market stall of the new village: a striped awning on posts, a
// counter with pots, loaves and a bolt of cloth.
Piece stall(const Actor& a) {
    Prop b(60, 50, a, 30, 46);
    Pic& p = b.p;
    int wood = p.add(fc::BARK), red = p.add(fc::CLOAK), white = p.add(PALE), pot = p.add(POT), bread = p.add(fc::CUT);
    int blue = p.add(fc::CLOTH_BLUE);
    Mask posts = b.rect(-24, -36, 3, 36) | b.rect(21, -36, 3, 36);
    form(p, posts, wood, 1);
    Mask counter = b.rect(-26, -16, 52, 16);
    form(p, counter, wood, 3);
    for (int k = 0; k < 2; ++k) p.fill(b.rect(-26, -11 + k * 5, 52, 1) & counter, wood, 1);
    // The awning in red and white stripes, scalloped at the edge.
    for (int i = 0; i < 8; ++i) {
        Mask st = b.poly({{-28 + i * 7.0, -42}, {-21 + i * 7.0, -42}, {-21 + i * 7.0, -34}, {-24.5 + i * 7.0, -31}, {-28 + i * 7.0, -34}});
        form(p, st, i % 2 ? white : red, 1, true);
    }
    for (int k = 0; k < 2; ++k) {
        Mask pt = b.ell(-16 + k * 9, -20, 3.6, 3.6) | b.rect(-19 + k * 9, -25, 6, 2);
        form(p, pt, pot, 1, true);
    }
    Mask loaf = b.ell(6, -18, 5, 2.6);
    form(p, loaf, bread, 1, true);
    Mask cloth = b.rect(13, -22, 8, 6);
    form(p, cloth, blue, 1, true);
    return b.done();
}

// A heap of kopecks, gold and warm.
Piece coins(const Actor& a) {
    Prop b(30, 16, a, 15, 14);
    Pic& p = b.p;
    int gold = p.add(fc::GOLD);
    const double at[][2] = {{-6, -2}, {0, -2}, {6, -2}, {-3, -5}, {3, -5}, {0, -8}};
    for (auto& q : at) {
        Mask m = b.ell(q[0], q[1], 3.2, 1.8);
        ring_over(p, m);
        form(p, m, gold, 1, true);
    }
    return b.done();
}

// Pies tumbling through the air.
Piece pies(const Actor& a) {
    Prop b(80, 60, a, 40, 30);
    Pic& p = b.p;
    int bread = p.add(fc::CUT);
    const double at[][2] = {{-24, -10}, {-4, 6}, {20, -4}, {30, 16}};
    for (auto& q : at) {
        Mask m = b.ell(q[0], q[1], 3.6, 2.2);
        form(p, m, bread, 1, true);
    }
    return b.done();
}

// The ice she was frozen in, broken at her feet.
Piece ice_shards(const Actor& a) {
    Prop b(80, 30, a, 40, 26);
    Pic& p = b.p;
    int ice = p.add(fc::GEM_BLUE);
    const double at[][3] = {{-30, 0, 8}, {-20, 0, 12}, {22, 0, 10}, {32, 0, 7}, {-8, 2, 5}};
    for (auto& q : at) {
        Mask m = b.poly({{q[0] - 3, q[1]}, {q[0] + 3, q[1]}, {q[0] + 1, q[1] - q[2]}});
        form(p, m, ice, 1, true);
    }
    return b.done();
}

// A chopping block with the axe's bite in it.
Piece block(const Actor& a) {
    Prop b(30, 20, a, 15, 18);
    Pic& p = b.p;
    int bark = p.add(fc::BARK), cut = p.add(fc::CUT);
    Mask m = b.rect(-8, -10, 16, 10);
    p.bark(m, bark, 1, 3);
    Mask t = b.ell(0, -10, 8, 2.2);
    form(p, t, cut, 1, true);
    return b.done();
}

using Fn = std::function<Piece(const Actor&)>;
const std::map<std::string, Fn>& props() {
    static const std::map<std::string, Fn> m = {
        {"chest", chest},     {"boat", boat},         {"sprout", sprout},   {"skatert", skatert},   {"prialka", prialka},
        {"woodpile", woodpile}, {"boulder", boulder}, {"sword_ground", sword_ground}, {"egg", egg}, {"anvil", anvil},
        {"table", table},     {"bench", bench},       {"feast", feast},     {"ship", ship},         {"apples", apples},
        {"basket", basket},   {"fence", fence},       {"tree", sprite},     {"wind", effect},       {"speed", effect},
        {"sparkle", effect},  {"sparkle_gold", effect}, {"sparkle_green", effect}, {"sparkle_ice", effect}, {"notes", effect},
        {"zzz", effect},      {"echo", effect},       {"bonk", effect},     {"shout", effect},      {"feathers", effect},
        {"catkins", effect},  {"snow", effect},       {"leaves", effect},   {"embers", effect},     {"dust", effect},
        {"chips", effect},    {"smoke", effect},      {"magic", effect},    {"thread", effect},     {"bang", effect},
        {"tears", effect},    {"streams", effect},    {"chest_part", chest_part}, {"net", net},     {"drops", drops},      {"split_tree", split_tree},
        {"fallen", fallen},   {"enchanted", enchanted}, {"goldtree", goldtree}, {"magic_apple", magic_apple},
        {"stump_big", stump_big}, {"feather_fall", feather_fall}, {"boots", boots}, {"ball", ball}, {"log_float", log_float},
        {"log_ring", log_ring}, {"snag", snag},       {"snag_branch", snag_branch}, {"frame_hut", frame_hut}, {"flower", flower},
        {"cracks", cracks},   {"shake", shake},       {"ripple", ripple},   {"ring_arc", ring_arc}, {"gusli", gusli},
        {"pies", pies},       {"axe_ground", axe_ground}, {"coins", coins},     {"stall", stall},       {"ice_shards", ice_shards}, {"block", block},
    };
    return m;
}

}  // namespace

Piece draw_prop(const Actor& a) {
    auto it = props().find(a.kind);
    if (it == props().end()) return {};
    return it->second(a);
}

}  // namespace art::comic
