// field_things.cpp — stumps, sawdust, logs, log piles and the forest gifts.
//
// Stumps show the cut: a pale face (the chip colours of the field, #e8c48a
// and rings of #b88d5e) on a short trunk in the bark of its tree, with a
// splinter left standing where the tree broke away. Piles are log ends
// stacked in a pyramid, so a pile reads as wood at a glance and grows
// visibly from 3 to 15 pieces. The gifts are small things lying in the
// grass and are ringed in the outline colour like the interface's icons.
#include <cmath>
#include <map>

#include "field_items.h"
#include "field_palette.h"

namespace art::field {

Item make_stump(const std::string& name, int w, const Ramp& bark, int style) {
    const int PW = 72, PH = 56, FX = 36, FY = 46;
    Pic p(PW, PH);
    int bk = p.add(bark), cut = p.add(fc::CUT);
    double rx = w / 2.0, ry = std::max(1.5, w / 4.5);
    double hgt = std::round(w * 0.5) + 1;
    double top = FY - hgt;
    // The trunk, a little wider at the foot, on short root flares.
    Mask body = p.rect(FX - rx, top, w, hgt) | p.ell(FX, FY - ry * 0.6, rx, ry);
    double rr = style == 3 ? w * 0.16 : w * 0.1;
    body |= p.capsule(FX - rx + 1, FY - hgt * 0.4, FX - rx - rr * 1.4, FY, std::max(1.0, rr), 0.8);
    body |= p.capsule(FX + rx - 1, FY - hgt * 0.35, FX + rx + rr * 1.6, FY + 0.5, std::max(1.0, rr), 0.8);
    if (style == 3) body |= p.capsule(FX + 1, FY - 1, FX + 3, FY + 1.5, rr * 0.9, 0.8);
    p.bark(body, bk, 1, std::max(1, w / 6));
    // Bark marks of the kind.
    auto b = body.bounds();
    if (style == 1) {
        for (int y = int(top) + 2; y < FY - 1; y += 3) {
            int l = b[0];
            while (!body(l, y) && l < b[0] + b[2]) ++l;
            int len = 2 + (y % 2);
            for (int i = 0; i < len; ++i) p.put(((y / 3) % 2 ? l + i : l + w - 1 - i), y, pal::BIRCH_MARK, bk);
        }
        for (int x = b[0]; x < b[0] + b[2]; ++x)
            if (body(x, FY) || body(x, FY - 1)) { p.put(x, FY - 1, pal::BIRCH_MARK, bk); }
    } else if (style == 2 || style == 3 || style == 0) {
        int step = style == 2 ? 3 : 4;
        for (int y = int(top) + 3; y < FY; y += step)
            for (int x = b[0] + 1; x < b[0] + b[2] - 1; ++x)
                if (body(x, y) && body(x, y + 1) && body(x - 1, y) && body(x + 1, y) && (x * 2 + y) % 5 == 0) {
                    p.px(x, y, bk, 0);
                    p.px(x, y + 1, bk, style == 2 ? 3 : 1);
                }
    }
    // The cut face: pale wood ringed with bark, rings round the heart.
    Mask face = p.ell(FX, top, rx, ry);
    p.fill(face, bk, 1);
    Mask inner = p.ell(FX, top, rx - 1, std::max(1.0, ry - 1));
    p.fill(inner, cut, 4);
    if (rx >= 4) {
        Mask ring = p.ell(FX + 0.5, top + 0.3, rx * 0.55, ry * 0.55);
        Mask edge = ring - ring.shrunk(1);
        p.fill(edge & inner, cut, 2);
        p.fill(p.rect(FX, top, 1, 1), cut, 2);
    }
    if (rx >= 8) {
        Mask ring2 = p.ell(FX, top, rx * 0.82, ry * 0.8);
        p.fill(((ring2 - ring2.shrunk(1)) & inner) - p.rect(FX - rx, top - ry, rx, ry), cut, 2);
    }
    // The lit near rim of the face.
    for (int x = int(FX - rx); x <= int(FX + rx); ++x)
        for (int y = int(top + ry + 1); y >= int(top - ry - 1); --y)
            if (face(x, y) && !face(x, y + 1)) { p.px(x, y, bk, x < FX ? 3 : 2); break; }
    // A splinter left standing where the tree tore away.
    if (w >= 9) {
        int sx = int(FX + rx * 0.25), sy = int(top - ry * 0.3);
        int sh = std::max(2, w / 5);
        Mask sp = p.poly({{sx - 1.0, sy + 1.0}, {sx + 2.5, sy + 1.0}, {sx + 1.0, sy - sh * 1.0}});
        p.fill(sp, cut, 3);
        p.fill(sp & p.rect(sx + 1, 0, 4, PH), cut, 2);
    }
    p.outline(pal::OUT);
    Item it;
    it.name = name;
    it.group = "stump";
    int ax = FX, ay = FY;
    it.frames.push_back(trim(p.c, ax, ay));
    it.bx = ax;
    it.by = ay;
    return it;
}

namespace {

Item done(Pic& p, int fx, int fy, const std::string& name, const std::string& group) {
    Item it;
    it.name = name;
    it.group = group;
    int ax = fx, ay = fy;
    it.frames.push_back(trim(p.c, ax, ay));
    it.bx = ax;
    it.by = ay;
    return it;
}

Item sawdust() {
    Pic p(24, 12);
    // Quieter than a stump: the chips lie in the grass in the wood's
    // middle tones, not its pale cut.
    int cut = p.add(Ramp{fc::CUT.out, fc::CUT.deep, fc::CUT.deep, fc::CUT.shade, fc::CUT.base, fc::CUT.light});
    const int FX = 12, FY = 8;
    Mask heap = p.ell(FX, FY - 0.5, 3.6, 1.6) | p.ell(FX - 2.5, FY, 2.2, 1.2);
    p.paint(heap, cut, 1, false);
    // A few chips thrown round it: short slivers, never single pixels.
    const int chips[][3] = {{-7, 0, 0}, {5, -1, 1}, {6, 1, 0}};
    for (auto& c : chips) {
        int x = FX + c[0], y = FY + c[1];
        p.px(x, y, cut, 3);
        if (c[2]) p.px(x, y + 1, cut, 1); else p.px(x + 1, y, cut, 2);
    }
    p.outline(pal::OUT);
    return done(p, FX, FY, "sawdust", "stump");
}

// One log end seen head on: a bark ring round a pale face and its heart.
void log_end(Pic& p, int bk, int cut, double cx, double cy, double r) {
    Mask m = p.circle(cx, cy, r);
    p.bark(m, bk, 1, 1);
    Mask f = p.circle(cx - 0.3, cy - 0.3, r - 1.1);
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x)
            if (f(x, y)) p.px(x, y, cut, !f(x + 1, y + 1) ? 2 : (!f(x - 1, y - 1) ? 4 : 3));
    p.px(int(cx), int(cy), cut, 1);
}

Item log2() {
    Pic p(24, 12);
    int bk = p.add(fc::BARK), cut = p.add(fc::CUT);
    // A short log lying across, its cut end toward the right.
    Mask body = p.capsule(5, 5.5, 13, 5.5, 2.5, 2.5);
    p.bark(body, bk);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            if (body(x, y)) {
                bool top = !body(x, y - 1), bot = !body(x, y + 1);
                p.px(x, y, bk, top ? 3 : bot ? 0 : (x % 5 == 2 && y == 6) ? 1 : 2);
            }
    Mask end = p.ell(13.5, 5.5, 1.7, 2.6);
    p.fill(end, cut, 4);
    p.px(13, 5, cut, 2);
    p.fill(end - end.shifted(-1, -1), cut, 3);
    p.outline(pal::OUT);
    return done(p, 9, 8, "log2", "thing");
}

Item pile(int n) {
    Pic p(48, 40);
    int bk = p.add(fc::BARK), cut = p.add(fc::CUT);
    const int FX = 24, FY = 34;
    int rows = n == 3 ? 2 : n == 6 ? 3 : n == 10 ? 4 : 5;
    const double D = 5.0, R = 2.7;
    // Bottom row first; each row sits in the grooves of the one below.
    for (int r = 0; r < rows; ++r) {
        int k = rows - r;
        double y = FY - R - r * 4.0;
        for (int i = 0; i < k; ++i) {
            double x = FX - (k - 1) * D / 2 + i * D;
            log_end(p, bk, cut, x, y, R);
        }
    }
    p.outline(pal::OUT);
    return done(p, FX, FY, "pile" + std::to_string(n), "thing");
}

// ---- gifts ----
const std::map<char, RGBA>& gift_keys() {
    static const std::map<char, RGBA> k = {
        {'g', fc::LEAF0.shade}, {'G', fc::LEAF0.base}, {'l', fc::LEAF0.light}, {'L', fc::LEAF0.hi},
        {'r', fc::BERRY_RED.deep}, {'R', fc::BERRY_RED.shade}, {'e', fc::BERRY_RED.base}, {'E', fc::BERRY_RED.light},
        {'9', pal::FIRE_PALE}, {'N', fc::BERRY_BLUE.deep}, {'n', fc::BERRY_BLUE.base}, {'c', fc::BERRY_BLUE.light},
        {'C', fc::BERRY_BLUE.hi}, {'m', fc::PINK.deep}, {'M', fc::PINK.shade}, {'1', fc::BARK.deep},
        {'2', fc::BARK.base}, {'3', fc::BARK.light}, {'4', fc::BARK.hi}, {'w', pal::PAPER},
        {'P', fc::LINEN.base}, {'p', fc::LINEN.shade},
    };
    return k;
}

Item gift(const std::string& kind, const std::vector<std::string>& rows) {
    Canvas g = from_grid(rows, gift_keys());
    Canvas c(g.w() + 2, g.h() + 2);
    c.blit(g, 1, 1);
    c.outline(pal::OUT);
    Item it;
    it.name = "gift_" + kind;
    it.group = "thing";
    it.frames.push_back(c);
    it.bx = c.w() / 2;
    it.by = c.h() - 2;
    return it;
}

}  // namespace

void add_things(std::vector<Item>& out) {
    out.push_back(make_stump("stump_s", 7, fc::BARK, 0));
    out.push_back(make_stump("stump_m", 10, fc::BARK, 0));
    out.push_back(make_stump("stump_l", 14, fc::BARK_DARK, 0));
    out.push_back(make_stump("stump_xl", 30, fc::BARK_DARK, 3));
    out.push_back(sawdust());
    out.push_back(log2());
    for (int n : {3, 6, 10, 15}) out.push_back(pile(n));
    // Wild strawberries: two berries under a trefoil leaf.
    out.push_back(gift("zemlyanika", {
        "..lGl.lG...",
        ".lGGgGGGg..",
        "..gGg.gg...",
        "...g..g....",
        "..GlG.GlG..",
        ".eEEeeEEe..",
        ".e9eRe9eeR.",
        "..eeR.eeR..",
        "...R...R...",
    }));
    // Bilberries: three blue berries with a bloom of light on each.
    out.push_back(gift("chernika", {
        "....lGg....",
        "...lGg.....",
        ".nn..g.nn..",
        "nCnN.gnCnN.",
        "nnnNnnnnnN.",
        ".NNnCnNNN..",
        "...nnnN....",
        "....NN.....",
    }));
    // A raspberry: a knobbly pink-red cone under its green calyx.
    out.push_back(gift("malina", {
        "..GlG.G..",
        ".lGGgGg..",
        "..EeEeR..",
        ".EeEeEeR.",
        ".eEeEeRr.",
        ".EeEeERr.",
        "..eEeRr..",
        "...eRr...",
    }));
    // A cep: a brown cap on a fat pale stem.
    out.push_back(gift("grib", {
        "...3443...",
        ".3444332..",
        "344443332.",
        "343333221.",
        ".1111111..",
        "...wwPP...",
        "..wwwPPp..",
        "..wwwPPp..",
        "...PPpp...",
    }));
}

}  // namespace art::field
