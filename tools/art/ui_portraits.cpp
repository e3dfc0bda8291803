// ui_portraits.cpp — the big portraits of the interface (art/ui/*_big.png).
//
// Speakers of the chronicle and the freed beauties, 32 × 32 art px. They
// are built from shapes rather than grids so that all nineteen share one
// head, one light and one way of shading: every form is filled with a
// four-step ramp of the interface legend (art-src/ui/legend.txt), lit on
// its upper-left rim and shaded in a two-pixel band on its lower right,
// then the whole figure gets the outline colour like the icons.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "palette.h"
#include "ui_sprites.h"

namespace {

using art::Canvas;
using art::RGBA;

constexpr int S = 32;

struct Mask {
    std::vector<uint8_t> m = std::vector<uint8_t>(S * S, 0);
    bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < S && y < S && m[y * S + x]; }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < S && y < S) m[y * S + x] = v;
    }
    Mask operator|(const Mask& o) const { Mask r = *this; for (int i = 0; i < S * S; ++i) r.m[i] |= o.m[i]; return r; }
    Mask operator&(const Mask& o) const { Mask r = *this; for (int i = 0; i < S * S; ++i) r.m[i] &= o.m[i]; return r; }
    Mask operator-(const Mask& o) const { Mask r = *this; for (int i = 0; i < S * S; ++i) r.m[i] &= !o.m[i]; return r; }
};

// Pixel (x, y) belongs when its centre lies inside the ellipse; centres
// may sit on half pixels, so even widths are as easy as odd ones.
Mask ell(double cx, double cy, double rx, double ry) {
    Mask k;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) k.set(x, y);
        }
    return k;
}

Mask rect(int x, int y, int w, int h) {
    Mask k;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) k.set(i, j);
    return k;
}

Mask poly(const std::vector<std::pair<int, int>>& pts) {
    Canvas c(S, S);
    c.fill_poly(pts, RGBA{255, 255, 255, 255});
    Mask k;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (c.get(x, y).a) k.set(x, y);
    return k;
}

Mask below(const Mask& a, int y0) { return a & rect(0, y0, S, S); }
Mask above(const Mask& a, int y1) { return a & rect(0, 0, S, y1); }

struct Pic {
    Canvas c{S, S};
    const std::map<char, RGBA>* L = nullptr;
    RGBA col(char k) const {
        auto it = L->find(k);
        return it == L->end() ? art::pal::CLEAR : it->second;
    }
    void px(int x, int y, char k) { c.set(x, y, col(k)); }
    void fill(const Mask& m, char k) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (m(x, y)) px(x, y, k);
    }
    // ramp: deep, shade, base, light (a space skips the deep rim).
    void paint(const Mask& m, const char* ramp, int band = 2) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                if (!m(x, y)) continue;
                char k = ramp[2];
                if (!m(x - 1, y - 1) || (!m(x - 1, y) && !m(x, y - 1))) k = ramp[3];
                else if (ramp[0] != ' ' && !m(x + 1, y + 1) && (!m(x + 1, y) || !m(x, y + 1))) k = ramp[0];
                else if (!m(x + band, y + band) || !m(x + band, y)) k = ramp[1];
                px(x, y, k);
            }
    }
    // Vertical strands on hair and fur: every third column a darker line.
    void strands(const Mask& m, char k, int phase = 0, int from_y = 0) {
        for (int y = from_y; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (m(x, y) && m(x, y - 1) && m(x - 1, y) && m(x + 1, y) && (x + phase) % 3 == 0) px(x, y, k);
    }
    // Mail: a ring pattern in two tones.
    // Mail: rows of rings, a dark dot every other pixel on every other
    // row, offset row by row — a pattern, not noise.
    void mail(const Mask& m, char a, char /*b*/) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (m(x, y) && m(x - 1, y - 1) && m(x + 1, y + 1) && y % 2 == 0 && (x + y / 2) % 2 == 0) px(x, y, a);
    }
};

// ---- the shared figure ----
// The head is 12 px wide (x 10..21), centred on x = 15.5, chin at y 21.
const double CX = 16.0;

Mask head_m(bool maiden) { return maiden ? ell(CX, 14.5, 5.5, 7.0) : ell(CX, 14.5, 6.0, 7.5); }

Mask shoulders_m(double rx = 13.0, double top = 23.0) { return below(ell(CX, top + 8.5, rx, 8.5), 0) & rect(0, 0, S, 31); }

void neck(Pic& p, const char* skin) { p.paint(rect(13, 19, 6, 5), skin); }

void ears(Pic& p, const char* skin) {
    p.paint(ell(9.8, 15.0, 1.3, 2.0), skin);
    p.paint(ell(22.2, 15.0, 1.3, 2.0), skin);
}

struct Face {
    char eye = 'o', brow = 'H', mouth = 's', cheek = 0;
    int eye_y = 14;
    bool maiden = false, sad = false, tear = false, whistle = false, glow = false;
};

void features(Pic& p, const Face& f) {
    int y = f.eye_y;
    int lx = 13, rx = 18;
    // Brows, eyes (two pixels tall, a glint on the maidens), nose, mouth.
    if (f.brow) {
        if (f.sad) {
            p.px(lx - 1, y - 1, f.brow); p.px(lx, y - 2, f.brow);
            p.px(rx + 1, y - 1, f.brow); p.px(rx, y - 2, f.brow);
        } else if (f.maiden) {
            p.px(lx - 1, y - 2, f.brow); p.px(lx, y - 2, f.brow);
            p.px(rx, y - 2, f.brow); p.px(rx + 1, y - 2, f.brow);
        } else {
            for (int i = -1; i <= 1; ++i) { p.px(lx + i, y - 2, f.brow); p.px(rx + i, y - 2, f.brow); }
        }
    }
    p.px(lx, y, f.eye); p.px(lx, y + 1, f.eye);
    p.px(rx, y, f.eye); p.px(rx, y + 1, f.eye);
    if (f.glow) { p.px(lx, y, 'L'); p.px(rx, y, 'L'); }
    if (f.maiden) {
        p.px(16, y + 3, 'S');
    } else {
        p.px(15, y + 2, 'T');
        p.px(16, y + 3, 'S');
        p.px(15, y + 3, 't');
        p.px(16, y + 2, 't');
    }
    int my = y + 5;
    if (f.whistle) {
        p.px(15, my, 'h'); p.px(16, my, 'h'); p.px(15, my - 1, 's'); p.px(16, my + 1, 's');
    } else if (f.sad) {
        p.px(15, my, f.mouth); p.px(16, my, f.mouth); p.px(14, my + 1, f.mouth); p.px(17, my + 1, f.mouth);
    } else if (f.maiden) {
        p.px(15, my, f.mouth); p.px(16, my, f.mouth);
    } else {
        p.px(14, my, f.mouth); p.px(15, my, f.mouth); p.px(16, my, f.mouth); p.px(17, my, f.mouth);
    }
    if (f.cheek) { p.px(lx - 1, y + 3, f.cheek); p.px(rx + 1, y + 3, f.cheek); }
    if (f.tear) { p.px(lx, y + 2, 'C'); p.px(lx, y + 3, 'F'); }
}

void face(Pic& p, const char* skin, const Face& f) {
    neck(p, skin);
    ears(p, skin);
    p.paint(head_m(f.maiden), skin);
    features(p, f);
}

// A beard from the cheeks down over the chin, with a moustache.
void beard(Pic& p, const char* hair, double len, double width, bool pointed = false) {
    Mask b = below(ell(CX, 17.5 + len * 0.5, width, 3.5 + len * 0.5), 17) | rect(10, 14, 2, 5) | rect(20, 14, 2, 5);
    if (pointed) b = b & poly({{8, 16}, {24, 16}, {24, 21}, {16, int(22 + len)}, {15, int(22 + len)}, {8, 21}});
    p.paint(b, hair);
    p.strands(below(b, 20), hair[1], 1);
    // Moustache and the mouth under it.
    p.paint(ell(CX, 19.0, 3.6, 1.1), hair);
    p.px(15, 20, 'h'); p.px(16, 20, 'h');
}

// ---- headgear and dress ----
void shishak(Pic& p, bool plume, bool big) {
    int w = big ? 1 : 0;
    Mask cone = poly({{15, 0}, {17, 0}, {22 + w, 9}, {22 + w, 11}, {9 - w, 11}, {9 - w, 9}});
    if (big) cone = cone | ell(CX, 9.0, 8.0, 5.5);
    p.paint(above(cone, 10), "kKiI");
    p.paint(rect(9 - w, 9, 14 + 2 * w, 2), "6789");
    p.paint(rect(15, 10, 2, 3), "kKiI");
    p.px(15, 0, '9'); p.px(16, 0, '8');
    if (plume) {
        Mask pl = ell(20.0, 2.5, 3.5, 2.0) | ell(23.0, 4.0, 2.5, 1.6);
        p.paint(pl, "rReE");
    }
}

void aventail(Pic& p, int x0 = 8, int x1 = 21) {
    Mask a = rect(x0, 11, 3, 11) | rect(x1, 11, 3, 11);
    p.paint(a, "kKiI");
    p.mail(a, 'K', 'I');
}

void mail_shoulders(Pic& p, const char* ramp = "kKiI") {
    Mask s = shoulders_m();
    p.paint(s, ramp);
    p.mail(below(s, 25), 'K', 'i');
}

void cloak(Pic& p, const char* ramp, char clasp = '8') {
    Mask s = shoulders_m(14.0, 22.0);
    Mask gap = poly({{12, 22}, {20, 22}, {18, 31}, {14, 31}});
    p.paint(s - gap, ramp);
    p.paint(ell(11.0, 25.0, 1.5, 1.5), clasp == '8' ? "6789" : "kKiI");
    p.paint(ell(21.0, 25.0, 1.5, 1.5), clasp == '8' ? "6789" : "kKiI");
}

void dress(Pic& p, const char* ramp, const char* trim) {
    Mask s = shoulders_m(11.0, 23.0);
    p.paint(s, ramp);
    // The embroidered neckline of a sarafan.
    Mask band = below(s, 0) & (ell(CX, 23.0, 5.0, 2.5) - ell(CX, 22.5, 3.5, 1.5));
    p.paint(band, trim);
}

// A kokoshnik: the tall crescent of a maiden's headdress, pearls on its rim.
void kokoshnik(Pic& p, const char* ramp, char pearl, double h = 8.0) {
    Mask k = above(ell(CX, 10.5, 8.5, h + 1.0), 11);
    p.paint(k, ramp);
    // Pearls strung along the rim, and a stone in the middle.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (k(x, y) && (!k(x, y - 1) || !k(x - 1, y) || !k(x + 1, y)) && (x + y) % 2 == 0 && y < 10) p.px(x, y, pearl);
    for (int x = 8; x <= 23; x += 2) p.px(x, 10, pearl);
    int top = int(10.5 - h);
    p.paint(ell(CX, top + 3.5, 1.8, 1.8), "6789");
}

// Hair of a maiden: falling on both sides of the face, to the shoulders.
void long_hair(Pic& p, const char* ramp, double len = 25.0) {
    Mask h = ell(CX, 13.5, 7.5, 8.0) | rect(8, 13, 4, int(len) - 13) | rect(20, 13, 4, int(len) - 13);
    p.paint(h, ramp);
    p.strands(below(h, 15), ramp[1], 0);
}

void braid(Pic& p, const char* ramp, int x) {
    for (int y = 18; y < 30; y += 3) p.paint(ell(x + 0.5, y + 1.5, 1.8, 1.6), ramp);
}

// ---- the portraits ----
using Draw = std::function<void(Pic&)>;

const char* SKIN = "sStT";
const char* SKIN_DARK = "sSSt";

void ilya(Pic& p) {
    mail_shoulders(p);
    cloak(p, "rRek");
    face(p, SKIN, {});
    beard(p, "hHjJ", 6.0, 7.0);
    aventail(p);
    shishak(p, false, false);
}

void dobrynya(Pic& p) {
    mail_shoulders(p);
    cloak(p, "bBcC");
    Face f;
    f.brow = 'h';
    face(p, SKIN, f);
    beard(p, "dhHj", 5.0, 6.5, true);
    aventail(p);
    shishak(p, true, false);
}

void svyatogor(Pic& p) {
    mail_shoulders(p, "kkKi");
    p.paint(below(shoulders_m(15.0, 22.0), 0), "kKKi");
    p.mail(below(shoulders_m(15.0, 22.0), 24), 'k', 'i');
    Face f;
    f.brow = 'I';
    face(p, SKIN_DARK, f);
    beard(p, "KiIW", 9.0, 7.5);
    aventail(p, 7, 22);
    shishak(p, false, true);
}

void alesha(Pic& p) {
    // A green kaftan with a gold edge, a red cap with fur.
    Mask s = shoulders_m();
    p.paint(s, "gGlL");
    p.paint(rect(15, 23, 2, 8), "6789");
    Face f;
    f.brow = '3';
    face(p, SKIN, f);
    // Fair curls peeking out and a wisp of a moustache.
    Mask curls = ell(10.0, 12.5, 2.2, 3.2) | ell(22.0, 12.5, 2.2, 3.2);
    p.paint(curls, "3455");
    p.px(14, 18, '4'); p.px(15, 18, '4'); p.px(16, 18, '4'); p.px(17, 18, '4');
    Mask cap = below(ell(CX, 9.0, 7.5, 7.0), 0) & rect(0, 0, S, 10);
    cap = cap | poly({{16, 2}, {24, 1}, {26, 4}, {20, 6}});
    p.paint(cap, "rReE");
    p.paint(rect(8, 8, 16, 3), "2345");
}

void volkh(Pic& p) {
    Mask s = shoulders_m(14.0, 22.0);
    p.paint(s, "qQxX");
    p.strands(below(s, 24), 'Q', 0);
    Face f;
    f.brow = 'h';
    f.eye = 'o';
    face(p, SKIN, f);
    beard(p, "hHHj", 2.0, 6.2);
    // The wolf's head worn as a hood: fur around the face, ears on top,
    // the muzzle over the brow.
    Mask hood = (ell(CX, 12.0, 8.5, 9.0) - ell(CX, 15.5, 5.5, 6.5)) & rect(0, 0, S, 22);
    Mask earsw = poly({{8, 5}, {9, 0}, {12, 3}}) | poly({{20, 3}, {23, 0}, {24, 5}});
    p.paint(hood | earsw, "qQxX");
    p.strands(hood, 'Q', 1);
    Mask muzzle = ell(CX, 8.0, 3.5, 2.5);
    p.paint(muzzle, "qQxX");
    p.px(15, 9, 'd'); p.px(16, 9, 'd');
    p.px(12, 6, 'Y'); p.px(19, 6, 'Y');
}

void nastasya(Pic& p) {
    mail_shoulders(p);
    Face f;
    f.maiden = true;
    f.brow = '3';
    f.cheek = 'f';
    f.mouth = 'm';
    face(p, SKIN, f);
    braid(p, "3455", 21);
    // A round helmet with a low brim.
    Mask helm = below(ell(CX, 10.0, 7.5, 7.5), 0) & rect(0, 0, S, 10);
    p.paint(helm, "kKiI");
    p.paint(rect(8, 9, 16, 2), "6789");
    p.px(15, 1, '9'); p.px(16, 1, '8'); p.px(15, 0, '9');
}

void solovey(Pic& p) {
    Mask s = shoulders_m();
    p.paint(s, "zZaA");
    p.paint(rect(12, 24, 8, 7) & s, "2345");
    Face f;
    f.brow = 'd';
    f.whistle = true;
    face(p, SKIN, f);
    // Wild black hair and a black beard, a gold ring in one ear.
    Mask hair = above(ell(CX, 11.0, 8.0, 7.0), 12) | ell(9.0, 12.0, 3.0, 4.5) | ell(23.0, 12.0, 3.0, 4.5) |
                ell(9.0, 6.0, 3.0, 3.0) | ell(23.0, 6.5, 3.0, 3.0) | ell(13.0, 4.0, 3.0, 3.0) | ell(19.5, 3.5, 3.5, 3.0) |
                ell(6.5, 9.5, 2.0, 2.0) | ell(25.5, 10.0, 2.0, 2.0);
    p.paint(hair - ell(CX, 14.5, 5.0, 5.0), "ddDj");
    Mask b = below(ell(CX, 20.0, 6.0, 4.0), 19) | rect(10, 15, 2, 4) | rect(20, 15, 2, 4);
    p.paint(b, "ddDj");
    p.strands(below(b, 21), 'd', 1);
    p.px(15, 19, 'h'); p.px(16, 19, 'h'); p.px(15, 18, 's'); p.px(16, 20, 's');
    p.px(8, 16, '8'); p.px(8, 17, '7');
    // The whistle itself: a gust leaving his lips.
    p.px(19, 19, 'F'); p.px(20, 19, 'F'); p.px(22, 19, 'F'); p.px(23, 18, 'F'); p.px(23, 20, 'F');
}

void knyaz(Pic& p) {
    // A red cloak with an ermine collar.
    Mask s = shoulders_m(14.0, 22.0);
    p.paint(s, "rReE");
    p.paint(below(ell(CX, 24.0, 9.0, 2.5), 0), "pPwW");
    p.px(12, 24, 'd'); p.px(18, 24, 'd'); p.px(15, 25, 'd');
    Face f;
    f.brow = 'i';
    face(p, SKIN, f);
    beard(p, "KiIw", 5.0, 6.5);
    // The prince's cap: a gold dome set with stones on a band of sable.
    Mask dome = below(ell(CX, 9.0, 6.5, 6.5), 0) & rect(0, 0, S, 9);
    p.paint(dome, "6789");
    p.px(13, 5, 'e'); p.px(16, 4, 'c'); p.px(19, 5, 'l');
    p.paint(rect(15, 0, 2, 3), "6789");
    p.px(14, 1, '8'); p.px(17, 1, '7');
    p.paint(rect(8, 8, 16, 3), "hHjJ");
}

void koshchei(Pic& p) {
    const char* DEAD = "*-+%";
    // A black robe whose stiff collar stands up behind the head.
    Mask s = shoulders_m(13.0, 23.0);
    Mask collar = poly({{6, 30}, {4, 14}, {10, 20}, {16, 24}, {22, 20}, {28, 14}, {26, 30}});
    p.paint(s | collar, "ddDq");
    p.paint(rect(14, 20, 4, 4), DEAD);
    // A skull of a face: hollow eyes that burn green, sharp cheekbones,
    // a lipless row of teeth.
    Mask head = ell(CX, 13.0, 6.0, 7.0) | ell(CX, 18.0, 4.0, 3.5);
    p.paint(head, DEAD);
    p.fill(rect(12, 12, 3, 2) | rect(17, 12, 3, 2), '*');
    p.px(13, 13, 'L'); p.px(18, 13, 'L');
    p.px(11, 15, '-'); p.px(11, 16, '-'); p.px(20, 15, '-'); p.px(20, 16, '-');
    p.px(12, 14, '%'); p.px(19, 14, '%');
    p.px(15, 16, '*'); p.px(16, 16, '*');
    for (int x = 14; x <= 17; ++x) { p.px(x, 19, '*'); p.px(x, 18, x % 2 ? '%' : '+'); }
    // A long thin beard.
    p.paint(poly({{14, 21}, {18, 21}, {17, 29}, {15, 29}}), "*-+%");
    // The iron crown, spiked.
    Mask crown = rect(10, 5, 12, 3) | poly({{10, 5}, {10, 0}, {12, 5}}) | poly({{13, 5}, {14, 1}, {15, 5}}) |
                 poly({{16, 5}, {17, 0}, {18, 5}}) | poly({{19, 5}, {21, 0}, {21, 5}});
    p.paint(crown, "kKiI");
    p.px(16, 6, 'e'); p.px(12, 6, 'L'); p.px(20, 6, 'L');
}

// ---- beauties ----
void maiden(Pic& p, const char* hair, const char* gown, const char* trim, bool tear = false, bool sad = false) {
    long_hair(p, hair);
    dress(p, gown, trim);
    Face f;
    f.maiden = true;
    f.brow = hair[1];
    f.cheek = 'f';
    f.mouth = 'm';
    f.tear = tear;
    f.sad = sad;
    face(p, SKIN, f);
}

void vasilisa(Pic& p) {
    maiden(p, "hHHj", "bBcC", "6789");
    braid(p, "hHHj", 9);
    braid(p, "hHHj", 22);
    kokoshnik(p, "bBcC", 'W', 9.0);
}

void marya(Pic& p) {
    maiden(p, "HjJ3", "rReE", "6789");
    // A red headscarf over the hair, tied under the chin.
    Mask scarf = (ell(CX, 13.0, 8.0, 9.5) - ell(CX, 15.0, 5.2, 6.5)) & rect(0, 0, S, 23);
    scarf = scarf | poly({{8, 20}, {12, 20}, {10, 25}, {6, 24}});
    p.paint(scarf, "rReE");
    for (int x = 10; x <= 21; x += 3) p.px(x, 6, 'w');
    p.px(9, 9, 'w'); p.px(22, 9, 'w'); p.px(8, 13, 'w'); p.px(23, 13, 'w');
}

void zabava(Pic& p) {
    maiden(p, "3455", "mfMW", "wwWW");
    kokoshnik(p, "PwWW", 'f', 7.0);
}

void snegurochka(Pic& p) {
    maiden(p, "pPwW", "bcCF", "WWWW");
    // A round white fur hat with a blue band.
    Mask hat = below(ell(CX, 9.0, 8.0, 7.5), 0) & rect(0, 0, S, 10);
    p.paint(hat, "PwWW");
    p.paint(rect(8, 8, 16, 3), "bBcC");
    for (int x = 9; x <= 22; x += 3) p.px(x, 9, 'F');
}

void nesmeyana(Pic& p) {
    maiden(p, "HjJ3", "rReE", "6789", true, true);
    kokoshnik(p, "rReE", '8', 8.0);
}

void hozyaika(Pic& p) {
    maiden(p, "ROyY", "zZaA", "6789");
    braid(p, "ROyY", 22);
    kokoshnik(p, "zZaA", 'A', 9.0);
    // Malachite veins on the headdress.
    p.px(12, 5, 'z'); p.px(13, 4, 'z'); p.px(19, 4, 'z'); p.px(20, 5, 'z');
}

void morevna(Pic& p) {
    long_hair(p, "hHHj");
    mail_shoulders(p);
    cloak(p, "rRek");
    Face f;
    f.maiden = true;
    f.brow = 'H';
    f.cheek = 'f';
    f.mouth = 'm';
    face(p, SKIN, f);
    // A war crown: an iron band with three blades and a gold rim.
    Mask crown = rect(9, 6, 14, 3) | poly({{9, 6}, {10, 1}, {12, 6}}) | poly({{14, 6}, {16, 0}, {18, 6}}) |
                 poly({{20, 6}, {22, 1}, {23, 6}});
    p.paint(crown, "kKiI");
    p.paint(rect(9, 8, 14, 2), "6789");
}

void elena(Pic& p) {
    long_hair(p, "6789", 28.0);
    dress(p, "PwWW", "6789");
    Face f;
    f.maiden = true;
    f.brow = '7';
    f.cheek = 'f';
    f.mouth = 'm';
    face(p, SKIN, f);
    Mask crown = rect(10, 6, 12, 3) | poly({{10, 6}, {11, 2}, {13, 6}}) | poly({{14, 6}, {16, 0}, {18, 6}}) |
                 poly({{19, 6}, {21, 2}, {22, 6}});
    p.paint(crown, "6789");
    p.px(16, 7, 'e'); p.px(16, 3, 'e'); p.px(12, 7, 'c'); p.px(20, 7, 'c');
}

void lyagushka(Pic& p) {
    // The frog princess as she sits before the spell breaks.
    Mask body = ell(CX, 21.0, 12.0, 9.0) & rect(0, 0, S, 31);
    Mask eyes = ell(9.5, 12.0, 4.0, 4.0) | ell(22.5, 12.0, 4.0, 4.0);
    p.paint(body | eyes, "gGlL");
    p.paint(below(ell(CX, 27.0, 8.0, 5.0), 0) & rect(0, 0, S, 31), "GlLL");
    p.fill(ell(9.5, 12.0, 2.2, 2.2) | ell(22.5, 12.0, 2.2, 2.2), 'w');
    p.fill(rect(10, 12, 2, 2) | rect(22, 12, 2, 2), 'o');
    p.px(9, 11, 'W'); p.px(21, 11, 'W');
    for (int x = 8; x <= 23; ++x) p.px(x, x < 12 || x > 19 ? 20 : 21, 'g');
    p.px(13, 17, 'g'); p.px(18, 17, 'g');
    Mask crown = rect(12, 8, 8, 3) | poly({{12, 8}, {12, 3}, {14, 8}}) | poly({{15, 8}, {16, 2}, {17, 8}}) |
                 poly({{18, 8}, {20, 3}, {20, 8}});
    p.paint(crown, "6789");
    p.px(16, 9, 'e');
}

void lebed(Pic& p) {
    // The swan princess: a white swan on the water, crowned.
    Mask bodyw = ell(18.0, 23.0, 11.0, 5.5);
    Mask wing = ell(20.0, 20.0, 8.0, 4.0) | poly({{14, 19}, {29, 14}, {27, 20}});
    Mask neckw;
    // The neck: an S from the breast up to the head.
    const double pts[][2] = {{10, 22}, {9, 20}, {9, 18}, {10, 16}, {11, 14}, {11, 12}, {10, 10}, {10, 8}};
    for (auto& q : pts) neckw = neckw | ell(q[0] + 0.5, q[1] + 0.5, 1.8, 1.3);
    Mask headw = ell(10.5, 6.5, 3.0, 2.5);
    p.paint(bodyw | neckw | headw, "PPwW");
    p.paint(wing, "pPwW");
    for (int x = 17; x <= 27; x += 3) p.px(x, 19, 'P');
    p.fill(poly({{7, 6}, {3, 8}, {7, 8}}), 'y');
    p.px(6, 7, 'O');
    p.px(10, 6, 'o');
    Mask crown = rect(9, 3, 4, 1) | poly({{9, 3}, {9, 0}, {10, 3}}) | poly({{12, 3}, {13, 0}, {13, 3}});
    p.paint(crown, "6789");
    p.px(11, 1, '9'); p.px(11, 2, '8');
    Mask water = rect(4, 28, 26, 2);
    p.paint(water, "bBcC");
    for (int x = 5; x < 30; x += 4) p.px(x, 28, 'F');
}

struct Row { const char* name; void (*draw)(Pic&); };
inline constexpr Row PORTRAITS[] = {
    {"knyaz_big",          knyaz},
    {"koshchei_big",       koshchei},
    {"p_ilya_big",         ilya},
    {"p_alesha_big",       alesha},
    {"p_volkh_big",        volkh},
    {"p_dobrynya_big",     dobrynya},
    {"p_nastasya_big",     nastasya},
    {"p_svyatogor_big",    svyatogor},
    {"p_solovey_big",      solovey},
    {"b_lyagushka_big",    lyagushka},
    {"b_vasilisa_big",     vasilisa},
    {"b_marya_big",        marya},
    {"b_zabava_big",       zabava},
    {"b_lebed_big",        lebed},
    {"b_snegurochka_big",  snegurochka},
    {"b_nesmeyana_big",    nesmeyana},
    {"b_hozyaika_big",     hozyaika},
    {"b_morevna_big",      morevna},
    {"b_elena_big",        elena},
};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

static art::Register reg("ui_portraits", [](const art::Ctx& c) {
    std::map<char, RGBA> legend;
    std::string err;
    if (!art::ui::read_legend(slurp(c.src + "/ui/legend.txt"), legend, err)) {
        std::fprintf(stderr, "ui_portraits: %s\n", err.c_str());
        return false;
    }
    bool ok = true;
    for (auto& row : PORTRAITS) {
        Pic p;
        p.L = &legend;
        row.draw(p);
        // Keep a one-pixel margin for the outline: nothing may touch the edge.
        Canvas out(S, S);
        out.blit(p.c.crop(1, 1, S - 2, S - 2), 1, 1);
        out.outline(art::pal::OUT);
        ok = out.save_png(c.out + "/art/ui/" + row.name + ".png") && ok;
    }
    return ok;
});
