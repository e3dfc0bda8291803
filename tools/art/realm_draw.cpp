// realm_draw.cpp — walls, roofs, windows and the small parts of Kiev's houses.
#include "realm_draw.h"

#include <algorithm>
#include <cmath>

namespace art::realm {

namespace {
int id_of(Draft& d, const Ramp& r) { return d.id(r); }
}  // namespace

// Turns the draft into a finished piece, and the order of steps matters: clear at and below the
// foot, ring the shape, clear below the ring, lay the shadow, blend the late pixels, then crop.
// The shadow and late pixels come after the outline so that neither gets a dark ring. The draft
// itself is changed on the way, and whatever was drawn on row fy or lower is lost, so walls have
// to end at fy - 1.
Piece finish(Draft& d, int shadow_right) {
    Pic& p = d.p;
    // Nothing hangs below the foot: the row under the walls is their ring.
    for (int y = d.fy; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) p.put(x, y, RGBA{}, -1);
    p.outline(pal::OUT);
    // The outline may have gone past the foot, so this second clearing starts one row lower and
    // spares the ring on row fy itself.
    for (int y = d.fy + 1; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) p.put(x, y, RGBA{}, -1);
    // The shadow lies on the ground to the right of the foot, shortening
    // upward: light comes from the upper left.
    for (int k = 0; k <= 5 && shadow_right > 0; ++k) {
        int y = d.fy - k;
        int r = -1;
        // Only a fully opaque pixel counts as the house's right edge, so a translucent one is
        // passed over. A row without one casts no shadow.
        for (int x = p.w() - 1; x >= 0; --x)
            if (p.c.get(x, y).a == 255) { r = x; break; }
        if (r < 0) continue;
        // The shadow loses one pixel every two rows: with shadow_right = 4 the rows from the foot
        // upward get 4, 4, 3, 3, 2, 2. Pixels already drawn are left as they are.
        int len = shadow_right - k / 2;
        for (int i = 1; i <= len; ++i)
            if (!p.c.get(r + i, y).a) p.c.set(r + i, y, rc::SHADOW);
    }
    for (auto& [at, col] : d.late)
        if (col.a) {
            // Over an opaque pixel the colour is mixed in and the result stays opaque. Anywhere
            // else it replaces what is there, alpha included, so where two puffs overlap on empty
            // canvas the later one wins and they do not add up.
            RGBA under = p.c.get(at.first, at.second);
            p.c.set(at.first, at.second, under.a == 255 ? mix(under, RGBA{col.r, col.g, col.b, 255}, col.a / 255.0) : col);
        }
    Piece out;
    auto b = p.c.bounds();
    // Nothing was drawn: hand back a single blank pixel, with no windows and no anchor worked out.
    if (b[2] == 0) {
        out.c = Canvas(1, 1);
        return out;
    }
    // The foot row stays the last one even when only shadow reaches it.
    int h = d.fy + 1 - b[1];
    // The bounds were taken after the shadow and the late pixels, so both can widen the crop. With
    // fy = 40 and a top row of 10 the height is 31, rows 10 to 40.
    out.c = p.c.crop(b[0], b[1], b[2], h);
    out.ax = d.fx - b[0];
    // Windows were recorded in draft coordinates; they move with the crop, as the foot anchor
    // does, to stay on their panes.
    for (auto& [x, y] : d.windows) out.windows.push_back({x - b[0], y - b[1]});
    return out;
}

// ---- walls ------------------------------------------------------------------

void log_wall(Draft& d, int x, int y, int w, int courses, const Ramp& wood) {
    // A course is two rows high, so the wall fills 2 * courses rows down from y. The cut ends
    // stick out at x - 1 and x + w, which makes it w + 2 columns wide.
    int id = id_of(d, wood), cut = id_of(d, field::fc::CUT);
    for (int c = 0; c < courses; ++c) {
        int y0 = y + 2 * c;
        for (int i = 0; i < w; ++i) {
            // The top of each log catches the light; its underside is in shade,
            // the far right end a step darker.
            int top = i < 2 ? 3 : 2, low = i >= w - 2 ? 0 : 1;
            d.p.px(x + i, y0, id, top);
            d.p.px(x + i, y0 + 1, id, low);
        }
        // Log ends at the corners, pale where they were cut.
        d.p.px(x - 1, y0, cut, 4);
        d.p.px(x - 1, y0 + 1, cut, 2);
        d.p.px(x + w, y0, cut, 3);
        d.p.px(x + w, y0 + 1, cut, 1);
    }
}

void board_wall(Draft& d, int x, int y, int w, int h, const Ramp& wood) {
    int id = id_of(d, wood);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Boards are two columns wide. For w = 6 the tones run 3, 2, 1, 1, 2, 0, and the top
            // row is one step lighter except at the dark right edge, which stays 0.
            int t = (i / 2) % 2 ? 1 : 2;
            if (i == 0) t = 3;
            if (i == w - 1) t = 0;
            if (j == 0 && t > 0) t = std::min(4, t + 1);
            d.p.px(x + i, y + j, id, t);
        }
}

void stone_wall(Draft& d, int x, int y, int w, int h, const Ramp& stone) {
    int id = id_of(d, stone);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Each course is a row of stone over a row of joint, and odd courses shift by two
            // columns to break the bond: upright joints fall at i = 3, 7 in the first course and
            // at i = 1, 5 in the next. The first pixel of a whole stone is the lit one.
            int row = j / 2, off = row % 2 ? 2 : 0;
            bool joint = j % 2 == 1 || (i + off) % 4 == 3;
            int t = joint ? 1 : 2;
            if (!joint && (i + off) % 4 == 0 && j % 2 == 0) t = 3;
            if (i == w - 1) t = std::min(t, 1);
            d.p.px(x + i, y + j, id, t);
        }
}

void white_wall(Draft& d, int x, int y, int w, int h) {
    int id = id_of(d, rc::WHITE);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int t = 3;
            if (i == 0) t = 4;
            else if (i >= w - 2) t = i == w - 1 ? 1 : 2;
            if (j == h - 1) t = std::min(t, 2);
            d.p.px(x + i, y + j, id, t);
        }
}

// Paints from the outside in, each layer covering the middle of the one before: white frame, dark
// ring, then the panes. It overwrites what is under it, so the wall has to be drawn first. Sizes
// below 2 are raised to 2.
void window(Draft& d, int x, int y, int pw, int ph, bool framed, bool hood) {
    pw = std::max(2, pw);
    ph = std::max(2, ph);
    if (framed) {
        int wh = id_of(d, rc::WHITE);
        for (int j = -2; j < ph + 2; ++j)
            for (int i = -2; i < pw + 2; ++i) d.p.px(x + i, y + j, wh, i < 0 ? 4 : i >= pw ? 2 : 3);
        // The carved sill and the pointed hood of a "наличник".
        for (int i = -3; i < pw + 3; ++i) d.p.px(x + i, y + ph + 1, wh, 2);
        if (hood) {
            for (int i = -3; i < pw + 3; ++i) d.p.px(x + i, y - 2, wh, 3);
            int mid = x + pw / 2;
            // An even pane has two middle columns and the peak covers both; with an odd one this
            // pixel is painted over by the next line. Panes three or more wide get a wider peak
            // and a point one row higher.
            d.p.px(mid - (pw % 2 ? 0 : 1), y - 3, wh, 4);
            d.p.px(mid, y - 3, wh, 3);
            if (pw >= 3) {
                d.p.px(mid - 1, y - 3, wh, 4);
                d.p.px(mid, y - 4, wh, 4);
            }
        }
    }
    // The ring covers the inner pixel of the two-pixel frame, so only the outer one stays white.
    for (int j = -1; j <= ph; ++j)
        for (int i = -1; i <= pw; ++i) d.p.put(x + i, y + j, rc::WIN_DARK);
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            RGBA c = rc::WIN_CORE;
            if (i == 0 && j == 0) c = rc::WIN_HI;
            else if (i == pw - 1 && j == ph - 1) c = rc::WIN_LOW;
            // A mullion across panes big enough to hold one.
            if (pw >= 5 && i == pw / 2) c = rc::WIN_LOW;
            d.p.put(x + i, y + j, c);
        }
    // The centre of the panes, in draft coordinates until finish() shifts it.
    d.windows.push_back({x + pw / 2, y + ph / 2});
}

void door(Draft& d, int x, int y, int w, int h, const Ramp& wood) {
    int id = id_of(d, wood);
    // The dark top row reads as the shade under the lintel; below it, one-pixel planks alternate.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) d.p.px(x + i, y + j, id, j == 0 ? 0 : (i % 2 ? 1 : 2));
    if (w >= 3 && h >= 4) d.p.put(x + w - 2, y + h / 2, pal::FIRE_GOLD);
}

const Ramp& roof_ramp(Roof r) {
    switch (r) {
        case Roof::thatch: return rc::THATCH;
        case Roof::shingle: return rc::SHINGLE;
        case Roof::green: return rc::GREENROOF;
        case Roof::red: return rc::REDWOOD;
        case Roof::gilt: return rc::GILT;
        case Roof::stone: return rc::STONE;
    }
    // Reached only by a value outside the listed kinds.
    return rc::SHINGLE;
}

// ---- roofs ------------------------------------------------------------------

void gable_roof(Draft& d, int x0, int x1, int top, int rise, int depth, Roof kind, bool carved, int over) {
    // Seen from the front and a little above: the roof planes are the front edge repeated upward
    // for depth rows. The planes go first, then the ridge and gable boards, and the front edge
    // last, because it has to cover the seam between them. The gable stops above row top, where
    // the wall begins.
    const Ramp& R = roof_ramp(kind);
    int id = id_of(d, R), gb = id_of(d, rc::LOG), cut = id_of(d, field::fc::CUT);
    const double xc = (x0 + x1 + 1) / 2.0;
    const double ya = top - rise;
    const double half = (x1 - x0 + 1) / 2.0 + over;
    // y of the front roof edge above column x (the eave at the sides, the apex in the middle).
    auto edge_y = [&](double px) {
        // t is 0 at the middle and 1 at the eave. With top = 30 and rise = 8 the edge runs from
        // row 22 at the apex down to row 31 at the eaves, one row into the wall.
        double t = std::clamp(std::fabs(px - xc) / half, 0.0, 1.0);
        return ya + (top + 1 - ya) * t;
    };
    const bool stripes = kind == Roof::thatch || kind == Roof::shingle || kind == Roof::green || kind == Roof::red;
    // The two planes, seen from above.
    for (int x = int(std::floor(xc - half)); x < int(std::ceil(xc + half)); ++x) {
        double cx = x + 0.5;
        if (cx < xc - half || cx > xc + half) continue;
        double fe = edge_y(cx);
        for (int y = int(std::floor(fe - depth)); y <= int(fe); ++y) {
            double v = fe - (y + 0.5);  // rows behind the front edge
            if (v < -0.5 || v > depth) continue;
            bool left = cx < xc;
            int t = left ? 3 : 1;
            if (stripes && int(std::floor(v)) % 3 == 2) t -= 1;
            // Gaps between shingles, shifted two columns from one course to the next. They fall on
            // a different row of the three than the stripe above, so a pixel is darkened once at
            // most and the right plane's tone 1 never drops below 0.
            if (kind == Roof::shingle || kind == Roof::green || kind == Roof::red)
                if (int(std::floor(v)) % 3 == 1 && (x + int(std::floor(v / 3)) * 2) % 4 == 0) t -= 1;
            if (v > depth - 1) t = left ? 4 : 2;  // the far edge catches the light
            d.p.px(x, y, id, t);
        }
    }
    // The ridge: lit on its left side.
    for (int y = int(ya - depth); y <= int(ya); ++y) d.p.px(int(std::floor(xc - 0.5)), y, id, 4);
    // The front gable: boards under the roof edge.
    for (int y = int(std::floor(ya)); y < top; ++y)
        for (int x = x0; x <= x1; ++x) {
            double cx = x + 0.5;
            // Keeps the boards clear of the front edge, so they begin just under it.
            if (edge_y(cx) + 1.5 > y + 0.5) continue;
            int t = (x - x0) / 2 % 2 ? 1 : 2;
            d.p.px(x, y, gb, t);
        }
    // The roof's front edge, two rows thick.
    for (int x = int(std::floor(xc - half)); x < int(std::ceil(xc + half)); ++x) {
        double cx = x + 0.5;
        if (cx < xc - half || cx > xc + half) continue;
        int y = int(std::floor(edge_y(cx)));
        bool left = cx < xc;
        if (carved) {
            d.p.px(x, y, cut, left ? 4 : 3);
            d.p.px(x, y + 1, cut, left ? 2 : 1);
            // Carved teeth under the bargeboard.
            if ((x + 1) % 3 == 0 && std::fabs(cx - xc) > 1.5 && std::fabs(cx - xc) < half - 1) d.p.px(x, y + 2, cut, 2);
        } else {
            d.p.px(x, y, id, left ? 2 : 1);
            d.p.px(x, y + 1, id, 0);
        }
    }
    if (carved && rise >= 5) {
        // The towel board ("полотенце") hanging from the apex.
        int tx = int(std::floor(xc - 0.5));
        // The board's length follows the rise: 3 rows at rise 5, and 5 rows from rise 7 up. The
        // two side pixels sit one row lower, which is never below row top.
        for (int j = 1; j <= std::min(5, rise - 2); ++j) {
            d.p.px(tx, int(ya) + 1 + j, cut, 3);
            d.p.px(tx + 1, int(ya) + 1 + j, cut, 2);
        }
        d.p.px(tx - 1, int(ya) + 2 + std::min(5, rise - 2), cut, 3);
        d.p.px(tx + 2, int(ya) + 2 + std::min(5, rise - 2), cut, 2);
    }
}

// Built upward from the eave, which lies on row top + 1 and so covers the wall's first rows; draw
// it after the wall. A hipped roof loses a column at each end per row and stops when they meet,
// even short of rise: with x0 = 10, x1 = 19, over = 1 it is 12 columns wide at the eave and ends
// after 6 rows.
void side_roof(Draft& d, int x0, int x1, int top, int rise, Roof kind, bool hip, int over) {
    const Ramp& R = roof_ramp(kind);
    int id = id_of(d, R);
    for (int j = 0; j < rise + 1; ++j) {
        int y = top + 1 - j;  // j = 0 is the eave
        int inset = hip ? j : 0;
        int l = x0 - over + inset, r = x1 + over - inset;
        if (l > r) break;
        for (int x = l; x <= r; ++x) {
            int t = 2;
            if (j == 0) t = 1;
            else if (j == rise) t = 4;
            else if (j % 3 == 0) t = 1;
            else if ((kind == Roof::shingle || kind == Roof::green || kind == Roof::red) && j % 3 == 2 &&
                     (x + j) % 4 == 0)
                t = 1;
            // The lit left end is two columns wide on a straight roof and one on a hipped one,
            // whose right slope is shaded in turn by the next line.
            if (x <= l + (hip ? 0 : 1) && t > 0 && j > 0) t = 3;
            if (hip && x == r && j > 0) t = 1;
            d.p.px(x, y, id, t);
        }
    }
}

void tent_roof(Draft& d, int x0, int x1, int base, int h, Roof kind) {
    const Ramp& R = roof_ramp(kind);
    int id = id_of(d, R);
    const double xc = (x0 + x1 + 1) / 2.0, half = (x1 - x0 + 1) / 2.0;
    for (int y = base - h; y <= base; ++y) {
        // Goes from 0 at the tip to 1 at the base, so h has to be above zero.
        double t = double(y - (base - h)) / h;
        double hw = half * t;
        for (int x = x0; x <= x1; ++x) {
            double cx = x + 0.5;
            // The small margin lets an odd width end in a single pixel at the tip. An even width
            // has no middle column, so its point starts lower: columns 10 to 13 with h = 8 show
            // nothing until the third row.
            if (std::fabs(cx - xc) > hw + 0.01) continue;
            int tone = cx < xc ? 3 : 1;
            if (kind != Roof::gilt && (base - y) % 3 == 0 && y != base) tone -= 1;
            if (y == base) tone = 0;
            d.p.px(x, y, id, tone);
        }
    }
}

// Stacks upward from base, which is the first row below the drum: drum, bulb with its point, then
// the cross. All sizes follow from w.
void onion(Draft& d, double cx, int base, int w, Roof kind, bool cross) {
    const Ramp& R = roof_ramp(kind);
    int id = id_of(d, R), wh = id_of(d, rc::WHITE);
    // The drum.
    int dw = std::max(3, int(std::round(w * 0.6))) | 1;
    int dh = std::max(2, w / 2);
    // The drum's width is forced odd so that it has a middle column: w = 7 gives 5, and with cx =
    // 20.5 it covers columns 18 to 22.
    int dx = int(std::floor(cx - dw / 2.0 + 0.5));
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) d.p.px(dx + i, base - 1 - j, wh, i == 0 ? 4 : i == dw - 1 ? 1 : 3);
    // The bulb: round, drawn to a point.
    double rx = w / 2.0, ry = w * 0.42;
    double cy = base - dh - ry + 0.5;
    Mask bulb = d.p.ell(cx, cy, rx, ry);
    // The triangle's lower corners lie inside the ellipse, so the two join without a notch and are
    // shaded as one mask.
    Mask tip = d.p.poly({{cx - rx * 0.62, cy - ry * 0.55}, {cx + rx * 0.62, cy - ry * 0.55}, {cx, cy - ry - w * 0.55}});
    Mask m = bulb | tip;
    d.p.ball(m, cx, cy, rx, ry + w * 0.2, id, 0.1, 4);
    if (cross) {
        int tx = int(std::floor(cx));
        int ty = int(std::floor(cy - ry - w * 0.55));
        int gi = id_of(d, rc::GILT);
        // The shaft stands on the tip, four pixels high, with the arms one below its top.
        for (int j = 1; j <= 4; ++j) d.p.px(tx, ty - j, gi, 3);
        d.p.px(tx - 1, ty - 3, gi, 4);
        d.p.px(tx + 1, ty - 3, gi, 2);
    }
}

void konyok(Draft& d, int x, int y, const Ramp& wood) {
    int id = id_of(d, wood);
    // Each entry is a column offset, a row offset and a tone. The shape reaches from x - 2 to x +
    // 1 and from y to y + 3.
    const int px[][3] = {{-1, 0, 4}, {0, 0, 3}, {-2, 1, 3}, {-1, 1, 3}, {0, 1, 2}, {0, 2, 2}, {1, 2, 1}, {0, 3, 2}};
    for (auto& q : px) d.p.px(x + q[0], y + q[1], id, q[2]);
}

void wattle(Draft& d, int x0, int x1, int y, int h) {
    int id = id_of(d, field::fc::BARK);
    for (int x = x0; x <= x1; ++x) {
        bool post = (x - x0) % 5 == 0;
        // Every fifth column from x0 is a post, one pixel taller than the weave. The fence ends in
        // a post only when x1 - x0 is a multiple of 5.
        for (int j = post ? -1 : 0; j < h; ++j) {
            int t = post ? 1 : ((x + j) % 4 < 2 ? 3 : 2);
            if (j == h - 1 && !post) t = 1;
            d.p.px(x, y + j, id, t);
        }
    }
}

void flag(Draft& d, int x, int y, int pole_h, const Ramp& cloth) {
    int pole = id_of(d, rc::IRON), cl = id_of(d, cloth);
    for (int j = 0; j < pole_h; ++j) d.p.px(x, y - j, pole, j == pole_h - 1 ? 4 : 2);
    // y is the pole's lowest pixel, so its top is pole_h - 1 rows higher, and the cloth hangs from
    // there.
    int top = y - pole_h + 1;
    const int shape[3] = {5, 4, 2};
    for (int r = 0; r < 3; ++r)
        for (int i = 1; i <= shape[r]; ++i) d.p.px(x + i, top + r, cl, r == 0 ? 3 : r == 1 ? 2 : 1);
}

void lying_log(Draft& d, int x, int y, int w) {
    int id = id_of(d, field::fc::BARK), cut = id_of(d, field::fc::CUT);
    // The cut end takes the first column, so w is the whole length, end included.
    for (int i = 1; i < w; ++i) {
        d.p.px(x + i, y, id, 3);
        d.p.px(x + i, y + 1, id, 2);
        d.p.px(x + i, y + 2, id, 1);
    }
    d.p.px(x, y, cut, 4);
    d.p.px(x, y + 1, cut, 3);
    d.p.px(x, y + 2, cut, 2);
}

void smoke(Draft& d, int x, int y, int h) {
    // Puffs that grow and drift right as they rise, fading out.
    for (int k = 0; k * 3 < h; ++k) {
        double cx = x + k * 0.9, cy = y - k * 3 - 1;
        double r = 1.0 + k * 0.45;
        // The floor of 40 takes hold from the sixth puff; without it the value would go negative
        // at the seventh and wrap to nearly opaque in the cast.
        uint8_t a = uint8_t(std::max(40, 170 - k * 30));
        RGBA col{150, 146, 140, a};
        for (int j = int(cy - r - 1); j <= int(cy + r + 1); ++j)
            for (int i = int(cx - r - 1); i <= int(cx + r + 1); ++i) {
                double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
                // Queued instead of drawn, so that finish() lays the smoke on after the outline.
                if (dx * dx + dy * dy <= r * r) d.late.push_back({{i, j}, col});
            }
    }
}

}  // namespace art::realm
