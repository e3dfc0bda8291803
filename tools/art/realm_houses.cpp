// realm_houses.cpp — every building's pictures in growth order, the row
// thumbnails and the scaffolding.
//
// Growth reads at a glance: a building's first picture is small and plain
// (a grey hut under thatch, a bare field, a trestle table), later ones are
// bigger and richer (carved gables, white-framed windows, a second storey,
// green and red roofs, banners, a stone base, gilded domes). Where the town
// stands is decided in realm_gen.cpp; here each picture is drawn around its
// own foot.
#include "realm_houses.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace art::realm {

namespace fc = field::fc;

namespace {

// The work canvas. The foot sits at column 75, row 140, which gives a drawing 140 rows above the
// ground and keeps ten rows from the foot row down for the cast shadow. finish() trims the result,
// so the spare margin costs nothing, but a part placed outside these bounds has no canvas to land
// on.
constexpr int DW = 150, DH = 150, FX = 75, FY = 140;

Draft blank() { return Draft(DW, DH, FX, FY); }

// ---- houses with their gable to the street -----------------------------------

struct Izba {
    // Columns of the front wall. izba_on() puts the left edge at fx - w/2, so 20 gives columns 65
    // to 84.
    int w = 20;              // front wall
    // Each log is two rows high, so 5 makes a wall of ten rows.
    int courses = 5;         // logs of the living storey
    int under = 0;           // logs (or stone rows / 2) of the storey under it
    bool stone_under = false;
    // Any negative value asks izba_on() for two fifths of the width, rounded and at least 5; a
    // width of 20 gives 8.
    int rise = -1;           // gable rise; −1: from the width
    int depth = 7;           // roof seen from above
    Roof roof = Roof::thatch;
    int windows = 1;
    // Clear size of a pane. The spacing code adds a column on each side for the dark opening, or
    // two when the window is framed.
    int pw = 3, ph = 3;      // pane
    bool framed = false, hood = false, carved = false, gable_win = false, konyok = false;
    int porch = 0;           // −1 left, +1 right: a lean-to entrance
    // Width in columns. With no porch at all the fence goes to the right.
    int fence = 0;           // wattle on the side away from the porch
    // Takes four columns at the right out of the space shared by the windows. The door is hung
    // from the foot row, so it suits a house with no storey under it.
    bool door_front = false;
    bool chimney = false;
    const Ramp* wood = &rc::LOG;
    // Null means the porch takes the wood of the house.
    const Ramp* porch_wood = nullptr;
    // Something drawn after the walls and before the roof (signs, skins).
    std::function<void(Draft&, int x0, int x1, int top)> extra;
    // Something drawn behind everything (a tower rising over the roof).
    std::function<void(Draft&, int x0, int x1, int top, int ya)> behind;
};

// Paints the whole house back to front, since a later part covers an earlier one: what stands
// behind, porch, fence, lower storey, living storey, openings, extras, roof, and last the things
// that sit on the roof. Moving a step changes what hides what. It does not call finish(), so a
// caller can add more to the same draft afterwards.
void izba_on(Draft& d, const Izba& s) {
    const int x0 = d.fx - s.w / 2, x1 = x0 + s.w - 1;
    const int under_rows = 2 * s.under, live_rows = 2 * s.courses;
    const int top = d.fy - under_rows - live_rows;
    const int rise = s.rise >= 0 ? s.rise : std::max(5, int(std::round(s.w * 0.4)));
    // The last argument is the row of the gable's apex. For a house of 5 logs over 3, with a rise
    // of 10, top is 140 - 6 - 10 = 124 and the apex row is 114. The callback runs first so that
    // the walls and roof hide the foot of what it draws.
    if (s.behind) s.behind(d, x0, x1, top, top - rise);
    // The lean-to entrance beside the house, lower than the walls.
    if (s.porch) {
        // The height counts at most eight rows of the living storey and leaves two rows off the
        // lower one. Five logs alone give a porch of 8 rows against a wall of 10; with three logs
        // underneath it is 8 + 4 = 12 against 16.
        const int pw = 7, ph = std::min(live_rows, 8) + std::max(0, under_rows - 2);
        // Both sides leave one free column between porch and wall, where the log ends stand out:
        // on the right the porch starts at x1 + 2, on the left its last column is x0 - 2.
        const int px = s.porch > 0 ? x1 + 2 : x0 - 1 - pw;
        const Ramp& pwood = s.porch_wood ? *s.porch_wood : *s.wood;
        board_wall(d, px, d.fy - ph, pw, ph, pwood);
        door(d, px + 2, d.fy - 6, 3, 6);
        // A thatched house gets a thatched porch. Every other kind of roof gets shingles here, so
        // a green or gilded roof does not spread to the lean-to.
        side_roof(d, px, px + pw - 1, d.fy - ph, 3, s.roof == Roof::thatch ? Roof::thatch : Roof::shingle, false, 1);
    }
    if (s.fence) {
        // Same one-column gap as the porch. A right-hand porch sends the fence left, ending on x0
        // - 2; otherwise it starts at x1 + 2. For a width of 18 and a fence of 7 with no porch,
        // the wall ends on column 83 and the wattle fills 85 to 91.
        int fx0 = s.porch > 0 ? x0 - 1 - s.fence : x1 + 2;
        wattle(d, fx0, fx0 + s.fence - 1, d.fy - 4, 4);
    }
    // The storey under the living one: logs, or stone in the rich houses.
    if (under_rows > 0) {
        // stone_wall() takes rows while log_wall() takes courses, hence under_rows here and
        // s.under below. The stone is one column wider on each side so that it carries the log
        // ends that stand out at the corners.
        if (s.stone_under) stone_wall(d, x0 - 1, d.fy - under_rows, s.w + 2, under_rows);
        else log_wall(d, x0, d.fy - under_rows, s.w, s.under, *s.wood);
    }
    log_wall(d, x0, top, s.w, s.courses, *s.wood);
    if (under_rows > 0) {
        // A carved board between the storeys.
        int cut = d.id(fc::CUT);
        // This row is the lowest one of the living storey, so the board has to be painted after
        // that wall. It runs a pixel past both corners to cover the log ends, and the alternating
        // tones make it look notched.
        for (int x = x0 - 1; x <= x1 + 1; ++x) d.p.px(x, d.fy - under_rows - 1, cut, x % 2 ? 3 : 2);
        // Small windows of the lower storey.
        if (s.under >= 2)
            for (int i = 0; i < s.windows; ++i) {
                // Equal gaps around the 2-wide panes, rounded down, with any remainder left at the
                // right end. A width of 24 with two windows gives (24 - 4) / 3 = 6, so the panes
                // start at x0 + 6 and x0 + 14. A lower storey of a single log is too shallow and
                // gets none.
                int gap = (s.w - s.windows * 2) / (s.windows + 1);
                int wx = x0 + gap + i * (2 + gap);
                window(d, wx, d.fy - under_rows + std::max(1, under_rows / 2 - 1), 2, 2, false);
            }
    }
    // The living storey's windows, evenly spread, and the door of a small hut.
    int n = s.windows;
    // From here the columns are shared out: the door's strip is taken off the right, then each
    // window counts as pane plus surround, and what is left is split into equal gaps. The small
    // hut is 16 wide, so 12 columns remain, a unit is 4, the gap is 4 and its pane starts at x0 +
    // 5.
    int door_w = s.door_front ? 4 : 0;
    int room = s.w - door_w;
    int unit = s.pw + (s.framed ? 4 : 2);
    // At least one column stays between surrounds even when the division gives zero. Too many
    // windows then run past the wall instead of overlapping, so check n * unit + n + 1 against the
    // room before widening panes. A width of 26 with three framed panes of 3 needs 25 and just
    // fits.
    int gap = std::max(1, (room - n * unit) / (n + 1));
    int wy = top + std::max(2, (live_rows - s.ph) / 2 - (s.framed ? 0 : 0));
    // A plain pane of 3 rows in a ten-row wall starts at top + 3. The hood is drawn above the
    // pane, so a hooded window is pushed down to top + 4 to keep it on the wall.
    if (s.hood) wy = std::max(wy, top + 4);
    for (int i = 0; i < n; ++i) {
        int wx = x0 + gap + i * (unit + gap) + (s.framed ? 2 : 1);
        window(d, wx, wy, s.pw, s.ph, s.framed, s.hood);
    }
    // The four columns end two short of the corner, which leaves the corner logs visible. The
    // height is capped at 7, so a wall of four logs, eight rows high, keeps one row of wood above
    // the door.
    if (s.door_front) door(d, x1 - 5, d.fy - std::min(live_rows, 7), 4, std::min(live_rows, 7));
    // Runs once the walls and openings are in place and before the roof, so signs lie over the
    // logs while the gable and its eaves can still cover whatever reaches above the wall.
    if (s.extra) s.extra(d, x0, x1, top);
    gable_roof(d, x0, x1, top, rise, s.depth, s.roof, s.carved);
    // The middle as a boundary between pixels, not a column: a wall on columns 65 to 84 gives
    // 75.0. Two-wide parts therefore start at floor(xc) - 1 to sit evenly on both sides of it.
    const double xc = (x0 + x1 + 1) / 2.0;
    // A rise under 7 leaves no space for a pane in the triangle, so the wish is dropped silently.
    // The pane starts one row below half height: with a rise of 10 it takes rows top - 4 and top -
    // 3.
    if (s.gable_win && rise >= 7) {
        int gy = top - rise + rise / 2 + 1;
        window(d, int(std::floor(xc)) - 1, gy, 2, 2, s.framed);
    }
    if (s.konyok) konyok(d, int(std::floor(xc)) - 1, top - rise - 4, s.roof == Roof::gilt ? rc::GILT : fc::CUT);
    if (s.chimney) {
        // Places the stack on the right roof plane, a quarter of the width from the middle. The 2
        // added to the half width is the eaves overhang that gable_roof() uses by default; a
        // different overhang there would have to be matched here or the stack would leave the
        // slope.
        int cx = int(xc) + s.w / 4;
        double half = (x1 - x0 + 1) / 2.0 + 2;
        // Row of the roof's front edge at the stack's column, interpolated from the apex down to
        // the eaves. For a width of 26, rise 10 and top 124: cx is 81, half is 15, and 114 + 11 *
        // 6.5 / 15 rounds to 119. Going back half the depth of 9 puts the stack's lowest row at
        // 115.
        int fe = int(std::round(top - rise + (rise + 1) * (cx + 0.5 - xc) / half));
        int cy = fe - s.depth / 2;
        // Five rows ending on cy, with the smoke starting on the row just above the rim. Painted
        // after the roof, because the roof would otherwise cover the stack.
        stone_wall(d, cx, cy - 4, 3, 5, rc::CLAY);
        smoke(d, cx + 1, cy - 5, 12);
    }
}

Piece izba_pic(const Izba& s) {
    Draft d = blank();
    izba_on(d, s);
    return finish(d);
}

// ---- houses with their long side to the street --------------------------------

// A wall with a roof sloping back from it: logs (or boards, or stone), the
// foot on d.fy, centred on cx. Returns the wall's top row.
int shed_on(Draft& d, int cx, int w, int wall_h, int rise, Roof roof, const Ramp& wood, int kind = 0,
            bool hip = false, int lift = 0) {
    // The centre column falls just right of the middle for an even width: 20 around column 75
    // gives 65 to 84. Callers place doors and windows from these same numbers, so a change of
    // rounding would shift every shed under its openings.
    const int x0 = cx - w / 2, x1 = x0 + w - 1;
    // lift raises the wall above the ground line for a barn on stilts. Something else has to reach
    // d.fy then, or the picture has no foot on its last row.
    const int foot = d.fy - lift;
    const int top = foot - wall_h;
    // Kinds are 0 logs, 1 boards, 2 stone and anything else whitewash. Logs are counted in courses
    // of two rows, so wall_h should be even for them: a height of 9 would give four courses and
    // leave an empty row above the foot.
    if (kind == 0) log_wall(d, x0, top, w, wall_h / 2, wood);
    else if (kind == 1) board_wall(d, x0, top, w, wall_h, wood);
    else if (kind == 2) stone_wall(d, x0, top, w, wall_h);
    else white_wall(d, x0, top, w, wall_h);
    side_roof(d, x0, x1, top, rise, roof, hip);
    return top;
}

// Posts holding a roof: thin timber from the roof's eave row down to the foot.
void posts(Draft& d, const std::vector<int>& xs, int top, int foot, const Ramp& wood = fc::BARK) {
    // foot itself is not painted, in line with the rule that the foot is the first row of ground.
    // Posts from 129 to 140 thus end on row 139. The top pixel is lighter, and an empty span draws
    // nothing.
    int id = d.id(wood);
    for (int x : xs)
        for (int y = top; y < foot; ++y) d.p.px(x, y, id, y == top ? 3 : 2);
}

// A cart wheel leaning on something: a ring with spokes.
void wheel(Draft& d, double cx, double cy, double r) {
    int id = d.id(rc::LOG);
    // The rim is a disc with a smaller one cut out, a little over a pixel thick. To make the wheel
    // touch the ground, give it a centre about r above the foot row.
    Mask ring = d.p.circle(cx, cy, r) - d.p.circle(cx, cy, r - 1.2);
    d.p.fill(ring, id, 2);
    // Four diameters at 45 degree steps read as eight spokes. The half-pixel step keeps the
    // slanting ones free of holes, and the hub is set last because all the spokes cross it.
    for (int k = 0; k < 4; ++k) {
        double a = k * 3.14159265 / 4;
        for (double t = -r + 1; t <= r - 1; t += 0.5) d.p.px(int(cx + std::cos(a) * t), int(cy + std::sin(a) * t), id, 1);
    }
    d.p.px(int(cx), int(cy), id, 0);
}

// foot is the row under the sack, not its lowest pixel. The same call works on the ground with
// d.fy and on a table with the row of the table's top. The tied neck adds a row above h.
void sack(Draft& d, int x, int foot, int w = 5, int h = 5) {
    int id = d.id(rc::LINEN);
    Mask m = d.p.ell(x + w / 2.0, foot - h / 2.0, w / 2.0, h / 2.0) | d.p.rect(x + w / 2.0 - 1, foot - h - 1, 2, 2);
    d.p.paint(m, id, 1);
}

void pot(Draft& d, int x, int foot) {
    int id = d.id(rc::CLAY);
    Mask m = d.p.ell(x + 2, foot - 2, 2.5, 2.2) | d.p.rect(x + 1, foot - 5, 3, 1);
    d.p.ball(m, x + 2, foot - 2.5, 2.5, 2.8, id, 0.1, 3);
}

// Occupies columns x - 1 to x + 5: the extra pixel on the left is the horn, the narrow dark row
// under the face is the waist, and the block of wood below stands on the ground. Leave room for
// the horn when placing it beside a wall.
void anvil(Draft& d, int x, int foot) {
    int id = d.id(rc::IRON), wood = d.id(fc::BARK);
    for (int i = 0; i < 3; ++i) {
        d.p.px(x + 1 + i, foot - 1, wood, 2);
        d.p.px(x + 1 + i, foot - 2, wood, 3);
    }
    for (int i = 0; i < 6; ++i) d.p.px(x + i, foot - 4, id, i < 2 ? 4 : 3);
    for (int i = 1; i < 5; ++i) d.p.px(x + i, foot - 3, id, 1);
    d.p.px(x - 1, foot - 4, id, 3);
}

// The glow of a fire seen through an opening: orange to pale yellow.
void fire_glow(Draft& d, int x, int y, int w, int h) {
    // The tests are ordered so that a later one overrides an earlier one, with the dark upper
    // third last. A glow 4 wide and 7 high gets two dark rows, one red, then orange; its two inner
    // columns turn yellow in the last two rows, with one pale pixel at the bottom. No window is
    // recorded here, so callers push the lit spot themselves.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            RGBA c = pal::FIRE_RED;
            if (j >= h / 2) c = pal::FIRE_ORANGE;
            if (j >= h - 2 && i > 0 && i < w - 1) c = pal::FIRE_YELLOW;
            if (j == h - 1 && i == w / 2) c = pal::FIRE_PALE;
            if (j < h / 3) c = rc::WIN_DARK;
            d.p.put(x + i, y + j, c);
        }
}

// ---- Изба -------------------------------------------------------------------

Piece izba(int v) {
    Izba s;
    // The numbers are the variants that SPOTS and thumb_variant() ask for. The last picture is
    // reached through default, so a new variant needs its own case, or it will silently repeat
    // that one.
    switch (v) {
        case 0:  // a grey hut under thatch, a door and one small window
            s.w = 16; s.courses = 4; s.rise = 6; s.depth = 6; s.wood = &rc::LOG_GREY;
            s.door_front = true; s.windows = 1; s.pw = 2; s.ph = 2;
            break;
        case 1:
            s.w = 18; s.courses = 4; s.rise = 7; s.depth = 6; s.wood = &rc::LOG_GREY;
            s.door_front = true; s.windows = 1; s.fence = 7;
            break;
        case 2:
            s.w = 20; s.courses = 5; s.rise = 8; s.windows = 2; s.porch = 1;
            // The first house with a porch and two windows. At a width of 20 an unframed unit is 5
            // columns, so the gap is (20 - 10) / 3 = 3.
            break;
        case 3:
            s.w = 20; s.courses = 5; s.rise = 8; s.roof = Roof::shingle; s.windows = 2; s.framed = true;
            s.carved = true; s.porch = -1;
            break;
        case 4:
            s.w = 22; s.courses = 5; s.rise = 9; s.depth = 8; s.roof = Roof::shingle; s.windows = 2;
            s.framed = true; s.hood = true; s.carved = true; s.gable_win = true; s.fence = 9; s.porch = 1;
            break;
        case 5:
            // Three framed panes are 21 columns with their surrounds, which leaves (26 - 21) / 4 =
            // 1 for each gap. A narrower wall or a wider pane would push the last window past the
            // corner.
            s.w = 26; s.courses = 5; s.rise = 10; s.depth = 8; s.roof = Roof::shingle; s.windows = 3;
            s.framed = true; s.carved = true; s.konyok = true; s.porch = 1; s.gable_win = true;
            break;
        case 6:
            s.w = 24; s.courses = 5; s.under = 3; s.rise = 10; s.depth = 8; s.roof = Roof::green;
            s.windows = 2; s.framed = true; s.hood = true; s.carved = true; s.gable_win = true; s.porch = 1;
            break;
        case 7:
            s.w = 26; s.courses = 5; s.under = 3; s.stone_under = true; s.rise = 10; s.depth = 9;
            s.roof = Roof::shingle; s.windows = 3; s.framed = true; s.hood = true; s.carved = true;
            s.konyok = true; s.gable_win = true; s.chimney = true; s.porch = -1;
            break;
        case 8:
            s.w = 26; s.courses = 5; s.under = 3; s.rise = 11; s.depth = 9; s.roof = Roof::green;
            s.windows = 3; s.framed = true; s.hood = true; s.carved = true; s.konyok = true;
            s.gable_win = true; s.porch = -1; s.fence = 8; s.porch_wood = &rc::REDWOOD;
            break;
        default:
            // Walls of 18 rows and a rise of 12 put the apex 30 rows above the foot, with the
            // horse's head and the smoke higher still. The pane of 4 rows starts at top + 4
            // because of the hood and still leaves two rows of logs below it.
            s.w = 28; s.courses = 5; s.under = 4; s.stone_under = true; s.rise = 12; s.depth = 10;
            s.roof = Roof::red; s.windows = 3; s.ph = 4; s.framed = true; s.hood = true; s.carved = true;
            s.konyok = true; s.gable_win = true; s.porch = 1; s.chimney = true; s.porch_wood = &rc::REDWOOD;
            break;
    }
    return izba_pic(s);
}

// ---- Пашня ------------------------------------------------------------------

// A field seen from above: furrows across, a grass border, crops standing
// along its near edge. crop: 0 ploughed, 1 sprouting, 2 green, 3 ripe rye.
void field_on(Draft& d, int w, int h, int crop) {
    const int x0 = d.fx - w / 2, y0 = d.fy - h;
    const Ramp& E = fc::EARTH;
    const Ramp& G = fc::FERN;
    const Ramp& T = rc::THATCH;
    int e = d.id(E), g = d.id(G), t = d.id(T);
    // Slightly skewed, the far edge to the right: the hill rises behind.
    auto left = [&](int y) { return x0 + (d.fy - y) / 4; };
    // The rows are drawn from the far edge down. left() moves a row one column to the right for
    // every four rows of height, so a field 12 deep starts 3 columns further right at its far edge
    // than at its near one.
    for (int y = y0; y < d.fy; ++y) {
        int l = left(y), r = l + w - 1;
        // Rounded corners.
        if (y == y0 || y == d.fy - 1) { ++l; --r; }
        for (int x = l; x <= r; ++x) {
            int row = (y - y0);
            // Even rows are ridges and odd ones the dark furrows between them, for every crop. The
            // other patterns are laid over this rhythm.
            bool furrow = row % 2 == 1;
            switch (crop) {
                // The two leftmost pixels of a ridge are lighter, in keeping with light from the
                // left.
                case 0: d.p.px(x, y, e, furrow ? 1 : (x < l + 2 ? 3 : 2)); break;
                case 1:
                    // A sprout on every third column of a ridge. Adding row * 2 shifts the pattern
                    // from ridge to ridge, so the sprouts do not line up in columns.
                    if (!furrow && (x + row * 2) % 3 == 0) d.p.px(x, y, g, 3);
                    else d.p.px(x, y, e, furrow ? 1 : 2);
                    break;
                case 2: d.p.px(x, y, g, furrow ? 1 : ((x + row) % 5 == 0 ? 3 : 2)); break;
                // Any value above 2 is painted ripe here, but the stalks below test for exactly 3.
                // Keep crop within 0 to 3, or ripe ground would get a green edge.
                default: d.p.px(x, y, t, furrow ? 1 : ((x + row) % 4 == 0 ? 4 : 3)); break;
            }
        }
    }
    // The near edge: stalks of the standing crop.
    if (crop >= 2) {
        // On the last row left() gives no shift, so the stalks start from x0. They are two rows
        // high, three where the column divides by 3, with a light tip. The outermost column on
        // each side is skipped to keep the rounded corners.
        int l = left(d.fy - 1);
        for (int x = l + 1; x < l + w - 1; ++x) {
            int hgt = 2 + (x % 3 == 0);
            for (int j = 0; j < hgt; ++j)
                d.p.px(x, d.fy - 1 - j, crop == 3 ? t : g, j == hgt - 1 ? (crop == 3 ? 4 : 3) : 1);
        }
    }
}

// An outline pinched at foot - 4: five columns at the ground, two at the waist and four at the
// ears, seven rows in all. The two darkest pixels set on the waist are its band, so they must
// follow the fill.
void sheaf(Draft& d, int x, int foot) {
    int t = d.id(rc::THATCH);
    Mask m = d.p.poly({{x - 2.0, double(foot)}, {x + 3.0, double(foot)}, {x + 1.5, foot - 4.0}, {x + 2.5, foot - 7.0},
                       {x - 1.5, foot - 7.0}, {x - 0.5, foot - 4.0}});
    d.p.paint(m, t, 1, true);
    d.p.px(x, foot - 4, t, 0);
    d.p.px(x + 1, foot - 4, t, 0);
}

void haystack(Draft& d, int x, int foot) {
    int t = d.id(rc::THATCH), pole = d.id(fc::BARK);
    for (int j = 0; j < 4; ++j) d.p.px(x, foot - 13 - j, pole, 2);
    // The ellipse alone would stand on a rounded bottom; the rectangle over its lower five rows
    // squares it off so that the stack sits flat. The pole's pixels start just where the crown
    // ends.
    Mask m = d.p.ell(x + 0.5, foot - 6, 6, 6.5) | d.p.rect(x - 5.5, foot - 5, 12, 5);
    d.p.ball(m, x + 0.5, foot - 7, 6, 7, t, 0.0, 4);
}

void scarecrow(Draft& d, int x, int foot) {
    int wood = d.id(fc::BARK), cloth = d.id(rc::LINEN), hat = d.id(rc::THATCH), red = d.id(rc::REDWOOD);
    // Built up in layers: pole, crossbar, shirt over both, then the head over the pole's top and
    // the hat over the head. The red cuffs replace one pixel of the bar's row just below it on
    // each side of the shirt.
    for (int j = 0; j < 14; ++j) d.p.px(x, foot - 1 - j, wood, 2);
    for (int i = -5; i <= 5; ++i) d.p.px(x + i, foot - 10, wood, 3);
    for (int j = 0; j < 5; ++j)
        for (int i = -2; i <= 2; ++i) d.p.px(x + i, foot - 9 + j, cloth, i < 0 ? 3 : 2);
    d.p.px(x - 3, foot - 9, red, 3);
    d.p.px(x + 3, foot - 9, red, 2);
    d.p.fill(d.p.circle(x + 0.5, foot - 13, 1.6), cloth, 3);
    for (int i = -3; i <= 3; ++i) d.p.px(x + i, foot - 15, hat, 3);
    d.p.px(x, foot - 16, hat, 4);
}

Piece pashnya(int v) {
    Draft d = blank();
    switch (v) {
        case 0: field_on(d, 36, 12, 0); break;
        // Variant 99 appears in thumb_variant() and not in SPOTS, here and in the other buildings
        // that have one: a reduced drawing for the row's picture. This field is 26 by 9 where the
        // first one in town is 36 by 12.
        case 99:
            field_on(d, 26, 9, 3);
            sheaf(d, d.fx - 4, d.fy - 3);
            sheaf(d, d.fx + 4, d.fy - 4);
            break;
        case 1: field_on(d, 40, 13, 1); break;
        case 2:
            field_on(d, 42, 14, 3);
            sheaf(d, d.fx - 10, d.fy - 4);
            sheaf(d, d.fx - 4, d.fy - 6);
            sheaf(d, d.fx + 6, d.fy - 3);
            break;
        case 3:
            field_on(d, 44, 14, 2);
            scarecrow(d, d.fx + 2, d.fy - 4);
            break;
        default:
            field_on(d, 46, 15, 3);
            haystack(d, d.fx + 12, d.fy - 2);
            sheaf(d, d.fx - 12, d.fy - 3);
            sheaf(d, d.fx - 6, d.fy - 5);
            break;
    }
    // Ploughland has no height to throw a shadow sideways, so the shadow's reach to the right is 0
    // where houses take the usual 3.
    return finish(d, 0);
}

// ---- Торг -------------------------------------------------------------------

// A market booth: a counter with goods under an awning on four posts.
void booth(Draft& d, int cx, int w, const Ramp& awning, bool goods_bread) {
    const int x0 = cx - w / 2, x1 = x0 + w - 1;
    const int foot = d.fy;
    int wood = d.id(rc::LOG), aw = d.id(awning), lin = d.id(rc::LINEN);
    // The counter.
    board_wall(d, x0, foot - 5, w, 5, rc::LOG);
    // The counter's lit top, a row above the boards and a pixel wider at both ends. Goods use this
    // row, foot - 6, as their own foot.
    for (int x = x0 - 1; x <= x1 + 1; ++x) d.p.px(x, foot - 6, wood, 4);
    // Goods on it.
    for (int x = x0 + 1; x < x1 - 1; x += 4) {
        // Goods stand every four columns: a booth 14 wide carries three, at x0 + 1, x0 + 5 and x0
        // + 9. A pot is five rows high and so reaches foot - 11, which stays clear of the awning's
        // edge at foot - 14.
        if (goods_bread) {
            Mask m = d.p.ell(x + 1.5, foot - 7.5, 1.8, 1.2);
            d.p.ball(m, x + 1.5, foot - 8, 2, 1.6, d.id(rc::CLAY), 0.3, 4);
        } else {
            pot(d, x, foot - 6);
        }
    }
    // The posts stop on the counter's top instead of the ground; the span from foot - 15 to foot -
    // 7 is what shows between cloth and counter.
    posts(d, {x0, x1}, foot - 15, foot - 6);
    // The awning: striped cloth, a scalloped edge.
    for (int y = foot - 19; y <= foot - 15; ++y)
        for (int x = x0 - 2 + (foot - 15 - y) / 2; x <= x1 + 2 - (foot - 15 - y) / 2; ++x) {
            // Stripes are three columns wide. The 8 keeps the dividend positive at x0 - 2, where
            // the cloth begins; integer division rounds negative numbers toward zero, and a stripe
            // crossing that point would come out too wide.
            bool stripe = ((x - x0 + 8) / 3) % 2 == 0;
            int tone = y == foot - 19 ? 4 : y == foot - 15 ? 1 : 3;
            d.p.px(x, y, stripe ? aw : lin, stripe ? tone : std::min(4, tone));
        }
    // Every second pixel under the hem makes the scallops. The stripe formula is repeated so that
    // each tooth has the colour of the cloth above it; change both together.
    for (int x = x0 - 1; x <= x1 + 1; x += 2) d.p.px(x, foot - 14, ((x - x0 + 8) / 3) % 2 == 0 ? aw : lin, 1);
}

Piece torg(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            // A trestle table with a sack and a pot: the plainest of stalls.
            int wood = d.id(rc::LOG_GREY);
            for (int x = d.fx - 7; x <= d.fx + 6; ++x) {
                d.p.px(x, d.fy - 5, wood, 3);
                d.p.px(x, d.fy - 4, wood, 1);
            }
            posts(d, {d.fx - 6, d.fx + 5}, d.fy - 3, d.fy, rc::LOG_GREY);
            // Pot and smaller sack use fy - 5, the row of the table's top, as their foot, so their
            // lowest pixels lie just above it. The larger sack stands on the ground beside the
            // table.
            pot(d, d.fx - 4, d.fy - 5);
            sack(d, d.fx + 8, d.fy, 5, 6);
            sack(d, d.fx + 1, d.fy - 5, 4, 4);
            break;
        }
        case 1: booth(d, d.fx, 14, rc::REDWOOD, true); break;
        case 2:
            booth(d, d.fx - 9, 14, rc::BLUECLOTH, false);
            booth(d, d.fx + 8, 14, rc::REDWOOD, true);
            break;
        case 3: {
            // The trading row: a long log house open in arches, goods inside.
            int top = shed_on(d, d.fx, 40, 10, 7, Roof::shingle, rc::LOG, 0, true);
            for (int k = 0; k < 4; ++k) {
                // Four openings of six columns, ten apart, starting two columns inside the 40-wide
                // wall: their left edges are fx - 18, fx - 8, fx + 2 and fx + 12.
                int ax = d.fx - 20 + 2 + k * 10;
                for (int j = 0; j < 7; ++j)
                    for (int i = 0; i < 6; ++i) {
                        // Dropping the two upper corners turns the rectangle into an arch. The
                        // seven rows start at top + 3 and so end on the wall's last row, which
                        // opens the arches to the ground.
                        if (j == 0 && (i == 0 || i == 5)) continue;
                        d.p.put(ax + i, top + 3 + j, j < 2 ? rc::WIN_DARK : (j > 4 ? rc::WIN_LOW : rc::WIN_CORE));
                    }
                // The opening is painted by put(), which records nothing, so the lit spot is
                // entered by hand. The sack comes after the arch because the arch's pixels would
                // overwrite it.
                d.windows.push_back({ax + 3, top + 6});
                sack(d, ax + 1, d.fy, 4, 3);
            }
            flag(d, d.fx + 16, top - 6, 6, rc::REDWOOD);
            break;
        }
        default: {
            // The merchant's house with a gilded kalach over the shop door.
            Izba s;
            s.w = 24; s.courses = 5; s.under = 3; s.rise = 10; s.depth = 8; s.roof = Roof::green;
            s.windows = 2; s.framed = true; s.carved = true; s.gable_win = true; s.porch = 1;
            s.extra = [](Draft& dd, int x0, int x1, int) {
                int gi = dd.id(rc::GILT);
                int cx = (x0 + x1) / 2;
                // The ring is measured from the foot row and lies in the six rows of the lower
                // storey, since three logs were asked for there. With a lower storey of fewer logs
                // it would climb onto the carved board.
                Mask ring = dd.p.circle(cx + 0.5, dd.fy - 3.5, 3) - dd.p.circle(cx + 0.5, dd.fy - 3.5, 1.5);
                dd.p.paint(ring, gi, 1, true);
            };
            izba_on(d, s);
            break;
        }
    }
    return finish(d);
}

// ---- Мастерская ---------------------------------------------------------------

Piece masterskaya(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            // An open shed on posts: a bench, shavings, a wheel waiting.
            int top = d.fy - 11;
            posts(d, {d.fx - 9, d.fx + 8}, top, d.fy);
            // The roof follows the posts so that its eaves cover their heads. The shed has no
            // walls: besides the bench and the wheel, the two posts are what carries it to the
            // ground row.
            side_roof(d, d.fx - 9, d.fx + 8, top, 5, Roof::thatch);
            int wood = d.id(rc::LOG), cut = d.id(fc::CUT);
            for (int x = d.fx - 6; x <= d.fx + 4; ++x) {
                d.p.px(x, d.fy - 5, wood, 4);
                d.p.px(x, d.fy - 4, wood, 2);
            }
            posts(d, {d.fx - 5, d.fx + 3}, d.fy - 3, d.fy, rc::LOG);
            for (int i = 0; i < 5; ++i) d.p.px(d.fx - 3 + i * 2, d.fy - 1, cut, 4);
            wheel(d, d.fx - 14, d.fy - 4.5, 4);
            break;
        }
        case 1: {
            int top = shed_on(d, d.fx, 26, 10, 7, Roof::shingle, rc::LOG);
            // Wide double doors standing open on the dark inside.
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) d.p.put(d.fx - 4 + i, d.fy - 8 + j, rc::WIN_DARK);
            // From left to right along the wall of columns fx - 13 to fx + 12: window at fx - 11,
            // leaf at fx - 7, the dark opening from fx - 4 to fx + 3, leaf at fx + 4, window at fx
            // + 8. The parts are set by hand, so widening the opening means moving its neighbours.
            door(d, d.fx - 7, d.fy - 8, 3, 8);
            door(d, d.fx + 4, d.fy - 8, 3, 8);
            window(d, d.fx - 11, top + 3, 3, 3, true);
            window(d, d.fx + 8, top + 3, 3, 3, true);
            wheel(d, d.fx + 17, d.fy - 5, 4.5);
            break;
        }
        case 2: {
            // The drawing room: a carved house with a big gable window and a
            // wooden gear over the door: here the cunning is made.
            Izba s;
            s.w = 24; s.courses = 6; s.rise = 11; s.depth = 8; s.roof = Roof::shingle; s.windows = 2;
            s.pw = 4; s.framed = true; s.carved = true; s.porch = -1; s.gable_win = true;
            s.extra = [](Draft& dd, int x0, int x1, int) { wheel(dd, (x0 + x1) / 2 + 0.5, dd.fy - 4, 3); };
            izba_on(d, s);
            break;
        }
        default: {
            // A lifting crane of the workshop's own making beside a second house.
            Izba s;
            s.w = 22; s.courses = 5; s.under = 2; s.rise = 9; s.depth = 8; s.roof = Roof::green; s.windows = 2;
            s.framed = true; s.hood = true; s.carved = true;
            s.behind = [](Draft& dd, int, int x1, int, int) {
                int wood = dd.id(rc::LOG);
                int bx = x1 + 6;
                // The mast is two columns wide, 26 rows high, five clear columns from the house.
                // As it is drawn through behind, the house covers anything that reaches over its
                // wall, such as the wheel leaning at its foot.
                for (int j = 0; j < 26; ++j) dd.p.px(bx, dd.fy - 1 - j, wood, 2), dd.p.px(bx + 1, dd.fy - 1 - j, wood, 1);
                // The arm is level to the right of the mast, and its short tail droops: two rows
                // at the far end, one row two pixels nearer.
                for (int i = -4; i < 12; ++i) dd.p.px(bx + i, dd.fy - 26 + std::max(0, -i) / 2, wood, 3);
                int iron = dd.id(rc::IRON);
                // The rope hangs from just under the arm, rows fy - 25 to fy - 17, and the block
                // starts on fy - 16. Change the rope's length and the block's row together, or the
                // load comes loose.
                for (int j = 0; j < 9; ++j) dd.p.px(bx + 10, dd.fy - 25 + j, iron, 3);
                stone_wall(dd, bx + 8, dd.fy - 16, 5, 4);
                wheel(dd, bx - 2.5, dd.fy - 6, 5);
            };
            izba_on(d, s);
            break;
        }
    }
    return finish(d);
}

// ---- Пасека -------------------------------------------------------------------

// An upright log hive ("колода") with its board cap and its dark entrance.
void hive(Draft& d, int x, int foot, int h = 7) {
    int bark = d.id(fc::BARK), cap = d.id(rc::SHINGLE);
    // Four columns of bark, lit on the left and darkest on the right, with a darker band every
    // third row in between. The cap is a pixel wider on each side, so neighbouring hives need at
    // least six columns to stay apart.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < 4; ++i) d.p.px(x + i, foot - 1 - j, bark, i == 0 ? 3 : i == 3 ? 0 : (j % 3 == 0 ? 1 : 2));
    for (int i = -1; i < 5; ++i) {
        d.p.px(x + i, foot - h - 1, cap, i < 1 ? 3 : 2);
        d.p.px(x + i, foot - h - 2, cap, 4);
    }
    d.p.put(x + 1, foot - h + 2, rc::WIN_DARK);
    d.p.put(x + 2, foot - h + 2, rc::WIN_DARK);
    // Bees: two specks of gold in the air beside it.
    d.late.push_back({{x + 5, foot - h}, pal::FIRE_YELLOW});
    // These specks go into late, which is laid on without an outline; drawn into the picture, each
    // single pixel would be ringed in a dark tone and read as a blob.
    d.late.push_back({{x - 2, foot - h - 3}, pal::FIRE_YELLOW});
}

Piece paseka(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
            // Hives are drawn back to front: those with a higher foot first, the one on the ground
            // line last, so the nearer hive covers the farther.
            hive(d, d.fx - 8, d.fy - 3);
            hive(d, d.fx + 2, d.fy - 4, 8);
            hive(d, d.fx - 3, d.fy);
            break;
        case 1:
            hive(d, d.fx - 12, d.fy - 4);
            hive(d, d.fx - 4, d.fy - 5, 8);
            hive(d, d.fx + 4, d.fy - 4);
            hive(d, d.fx - 8, d.fy - 1, 8);
            hive(d, d.fx + 1, d.fy - 1);
            // The nearest hives end a row above the ground line, so it is the fence, drawn last
            // and across their feet, that has to bring this picture down to its foot row.
            wattle(d, d.fx - 16, d.fx + 10, d.fy - 3, 3);
            break;
        case 2: {
            Izba s;
            s.w = 14; s.courses = 4; s.rise = 6; s.depth = 6; s.door_front = true; s.windows = 1; s.pw = 2;
            s.wood = &rc::LOG_GREY;
            izba_on(d, s);
            hive(d, d.fx + 10, d.fy - 1);
            hive(d, d.fx + 15, d.fy - 3, 8);
            break;
        }
        default: {
            // The honey store: a little barn with kegs before it.
            shed_on(d, d.fx, 20, 8, 6, Roof::shingle, rc::LOG, 0, true);
            door(d, d.fx - 2, d.fy - 7, 4, 7);
            for (int k = 0; k < 3; ++k) {
                // Two kegs stand behind at fx + 12 and fx + 17, two rows up; the third is pulled
                // back by 8 to fx + 14 and set on the ground line, where it covers part of both.
                int kx = d.fx + 12 + k * 5 - (k == 2 ? 8 : 0), kf = d.fy - (k == 2 ? 0 : 2);
                Mask m = d.p.ell(kx + 2, kf - 3, 2.5, 3.2);
                d.p.ball(m, kx + 2, kf - 3.5, 2.5, 3.5, d.id(rc::LOG), 0.1, 3);
                int iron = d.id(rc::IRON);
                for (int i = 0; i < 5; ++i) d.p.px(kx + i, kf - 2, iron, 2), d.p.px(kx + i, kf - 5, iron, 2);
            }
            break;
        }
    }
    return finish(d);
}

// ---- Каменоломня ---------------------------------------------------------------

void boulder(Draft& d, double cx, double foot, double rx, double ry) {
    int st = d.id(rc::STONE);
    // The rectangle fills out the ellipse's lower half, so the stone rests on a broad base instead
    // of a single point. Its foot is a double and follows the same rule: the first row under the
    // stone.
    Mask m = d.p.ell(cx, foot - ry, rx, ry) | d.p.rect(cx - rx + 1, foot - ry, 2 * rx - 2, ry);
    d.p.ball(m, cx, foot - ry, rx, ry, st, 0.05, 4);
}

void block(Draft& d, int x, int y, int w, int h) {
    int st = d.id(rc::STONE);
    // Light from the upper left in four tones: the top row wins over the sides, then the dark
    // right column, then the lighter left. The dark right edge is also what separates blocks laid
    // side by side.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) d.p.px(x + i, y + j, st, j == 0 ? 4 : (i == w - 1 ? 1 : (i == 0 ? 3 : 2)));
}

void pick(Draft& d, int x, int foot) {
    int wood = d.id(fc::BARK), iron = d.id(rc::IRON);
    // The shaft leans right by one column for every two rows and ends at x + 2. The iron is
    // centred on x + 3 a row higher, its ends bent down by one pixel.
    for (int j = 0; j < 6; ++j) d.p.px(x + j / 2, foot - 1 - j, wood, 2);
    for (int i = -2; i <= 3; ++i) d.p.px(x + 3 + i, foot - 7 + std::abs(i) / 2, iron, 3);
}

Piece kamenolomnya(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
            boulder(d, d.fx - 4, d.fy - 1, 7, 5.5);
            boulder(d, d.fx + 6, d.fy, 5, 4);
            block(d, d.fx - 12, d.fy - 4, 5, 4);
            pick(d, d.fx + 7, d.fy);
            break;
        case 99:
            boulder(d, d.fx - 3, d.fy - 1, 7, 5.5);
            boulder(d, d.fx + 7, d.fy, 5, 4);
            block(d, d.fx - 11, d.fy - 4, 5, 4);
            break;
        case 1:
            block(d, d.fx - 10, d.fy - 4, 6, 4);
            block(d, d.fx - 4, d.fy - 4, 6, 4);
            block(d, d.fx + 2, d.fy - 4, 6, 4);
            // Layers of three, two and one block, each four rows up and three columns in, which is
            // half a block, so every upper block rests on the joint below it.
            block(d, d.fx - 7, d.fy - 8, 6, 4);
            block(d, d.fx - 1, d.fy - 8, 6, 4);
            block(d, d.fx - 4, d.fy - 12, 6, 4);
            boulder(d, d.fx + 14, d.fy, 6, 5);
            pick(d, d.fx - 15, d.fy);
            break;
        case 2: {
            // The cutters' lean-to: a stone back wall, a roof on posts, blocks.
            int top = d.fy - 12;
            stone_wall(d, d.fx - 14, top, 28, 12);
            posts(d, {d.fx - 14, d.fx + 13}, top, d.fy);
            side_roof(d, d.fx - 14, d.fx + 13, top, 6, Roof::shingle, false);
            for (int j = 3; j < 12; ++j)
                for (int i = 2; i < 26; ++i) d.p.put(d.fx - 14 + i, top + j, j < 6 ? rc::WIN_DARK : pal::C(0x2a2420));
            // The blocks come after the dark inside has been filled in, which would otherwise
            // overwrite them. The third bridges the space between the first two, and the last one
            // lies outside, past the right-hand post.
            block(d, d.fx - 9, d.fy - 4, 6, 4);
            block(d, d.fx + 1, d.fy - 4, 7, 4);
            block(d, d.fx - 4, d.fy - 8, 6, 4);
            block(d, d.fx + 15, d.fy - 3, 5, 3);
            break;
        }
        default: {
            // A treadwheel crane lifting a block.
            int wood = d.id(rc::LOG), iron = d.id(rc::IRON);
            wheel(d, d.fx - 6, d.fy - 8, 8);
            // The mast leans right by a pixel every five rows, so its top is five columns over
            // from its foot.
            for (int j = 0; j < 26; ++j) d.p.px(d.fx + 2 + j / 5, d.fy - 1 - j, wood, 2), d.p.px(d.fx + 3 + j / 5, d.fy - 1 - j, wood, 1);
            for (int i = 0; i < 16; ++i) d.p.px(d.fx + 4 + i, d.fy - 26 + i / 3, wood, 3);
            // The arm drops a row every three columns and reaches row fy - 22 at column fx + 18.
            // The rope takes over on fy - 21 and ends on fy - 10, directly above the block at fy -
            // 9. Moving any of the three means working this chain through again.
            for (int j = 0; j < 12; ++j) d.p.px(d.fx + 18, d.fy - 21 + j, iron, 3);
            block(d, d.fx + 15, d.fy - 9, 7, 5);
            block(d, d.fx + 10, d.fy - 3, 6, 3);
            block(d, d.fx - 18, d.fy - 4, 5, 4);
            break;
        }
    }
    return finish(d);
}

// ---- Кузня ----------------------------------------------------------------------

Piece kuznya(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
        case 99: {
            shed_on(d, d.fx, 18, 8, 6, Roof::thatch, rc::LOG_GREY);
            fire_glow(d, d.fx - 2, d.fy - 7, 4, 7);
            d.windows.push_back({d.fx, d.fy - 3});
            // The clay stack stands where the smithy that replaces it has its stone one.
            stone_wall(d, d.fx + 6, d.fy - 20, 3, 8, rc::CLAY);
            // The thumbnail's version is the same hut with a wisp of 4 rows instead of 16 and the
            // anvil five columns nearer, which makes the trimmed picture smaller.
            if (v == 0) smoke(d, d.fx + 8, d.fy - 21, 16);
            else smoke(d, d.fx + 7, d.fy - 21, 4);
            anvil(d, v == 0 ? d.fx + 16 : d.fx + 11, d.fy);
            break;
        }
        case 1: {
            // The open forge: the hearth's fire under a roof on posts.
            int top = d.fy - 12;
            posts(d, {d.fx - 11, d.fx + 10}, top, d.fy);
            side_roof(d, d.fx - 11, d.fx + 10, top, 6, Roof::shingle);
            stone_wall(d, d.fx - 8, d.fy - 6, 9, 6);
            fire_glow(d, d.fx - 6, d.fy - 5, 5, 3);
            d.windows.push_back({d.fx - 4, d.fy - 4});
            // The stack rises from behind the eaves: it is drawn after the roof and ends on the
            // row above the wall's head, with its rim eight rows up and the smoke starting over
            // it.
            stone_wall(d, d.fx - 6, top - 8, 4, 8, rc::CLAY);
            smoke(d, d.fx - 4, top - 9, 15);
            anvil(d, d.fx + 4, d.fy);
            break;
        }
        case 2: {
            int top = shed_on(d, d.fx, 26, 10, 7, Roof::shingle, rc::LOG);
            fire_glow(d, d.fx - 4, d.fy - 8, 7, 8);
            d.windows.push_back({d.fx - 1, d.fy - 3});
            window(d, d.fx - 10, top + 3, 3, 3, false);
            window(d, d.fx + 7, top + 3, 3, 3, false);
            // A horseshoe over the door.
            int iron = d.id(rc::IRON);
            // Four pixels make a shoe with its ends up, two on row fy - 10 and two between them a
            // row lower, just over the glow that starts at fy - 8.
            d.p.px(d.fx - 2, d.fy - 10, iron, 3);
            d.p.px(d.fx + 1, d.fy - 10, iron, 3);
            d.p.px(d.fx - 1, d.fy - 9, iron, 3);
            d.p.px(d.fx, d.fy - 9, iron, 3);
            // This picture replaces variant 0 in town, and the generator counts solid pixels of
            // the old one left showing. The stack therefore starts at fx + 6 on the same row, top
            // - 10 = fy - 20, and is a column wider than the old one.
            stone_wall(d, d.fx + 6, top - 10, 4, 8);
            smoke(d, d.fx + 8, d.fy - 21, 16);
            // Kept at the old hut's place, so that the new anvil hides the old.
            anvil(d, d.fx + 16, d.fy);
            break;
        }
        default: {
            int top = d.fy - 14;
            // The base takes rows fy - 5 to fy - 1, while the five logs run from fy - 14 to fy -
            // 5. They share one row, and drawing the logs second lets the lowest log keep it. The
            // two fires are nine rows high and cut through both.
            stone_wall(d, d.fx - 16, d.fy - 5, 32, 5);
            log_wall(d, d.fx - 15, top, 30, 5, rc::LOG);
            side_roof(d, d.fx - 15, d.fx + 14, top, 8, Roof::shingle, true);
            fire_glow(d, d.fx - 10, d.fy - 9, 6, 9);
            fire_glow(d, d.fx + 4, d.fy - 9, 6, 9);
            d.windows.push_back({d.fx - 7, d.fy - 3});
            d.windows.push_back({d.fx + 7, d.fy - 3});
            stone_wall(d, d.fx - 12, top - 11, 4, 8);
            stone_wall(d, d.fx + 8, top - 11, 4, 8);
            smoke(d, d.fx - 10, top - 12, 16);
            smoke(d, d.fx + 10, top - 12, 14);
            flag(d, d.fx, top - 8, 6, rc::REDWOOD);
            break;
        }
    }
    return finish(d);
}

// ---- Лесопилка ------------------------------------------------------------------

// Two legs spread on the ground and meeting under what they carry.
void trestle(Draft& d, int x, int foot, int h) {
    int wood = d.id(fc::BARK);
    // Each leg stands h / 3 columns out at the ground and moves in one column every three rows,
    // until both meet in the top two rows. The two separate feet matter: under a mill they supply
    // the two ground pixels the generator asks for.
    for (int j = 0; j < h; ++j) {
        d.p.px(x - (h - j) / 3, foot - 1 - j, wood, 2);
        d.p.px(x + (h - j) / 3, foot - 1 - j, wood, 1);
    }
}

void planks(Draft& d, int x, int foot, int w, int rows) {
    int cut = d.id(fc::CUT);
    // Each row is a column shorter at both ends, and the tones alternate so the boards can be told
    // apart. A pile 16 wide and five high is eight wide on top; rows beyond half the width would
    // draw nothing.
    for (int r = 0; r < rows; ++r)
        for (int i = r; i < w - r; ++i) d.p.px(x + i, foot - 1 - r, cut, r % 2 ? 2 : (i == r ? 4 : 3));
}

Piece lesopilka(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
        case 99: {
            // A sawpit: a log on high trestles, the long saw standing in it.
            trestle(d, d.fx - 7, d.fy, 9);
            trestle(d, d.fx + 7, d.fy, 9);
            // The trestles are nine rows high and the log starts twelve rows up, so it fills the
            // three rows above them. The saw comes later and passes in front of it, from above the
            // log down to fy - 3.
            lying_log(d, d.fx - 12, d.fy - 12, 24);
            int iron = d.id(rc::IRON);
            for (int j = 0; j < 14; ++j) d.p.px(d.fx + 1, d.fy - 16 + j, iron, 4);
            if (v == 0) planks(d, d.fx + 12, d.fy, 10, 2);
            break;
        }
        case 1: {
            int top = d.fy - 11;
            posts(d, {d.fx - 10, d.fx + 9}, top, d.fy);
            side_roof(d, d.fx - 10, d.fx + 9, top, 5, Roof::shingle);
            planks(d, d.fx - 8, d.fy, 16, 5);
            // Each log is laid three rows higher, one column in and two columns shorter than the
            // one below, so the pile stays symmetrical.
            lying_log(d, d.fx + 12, d.fy - 3, 12);
            lying_log(d, d.fx + 13, d.fy - 6, 10);
            lying_log(d, d.fx + 14, d.fy - 9, 8);
            break;
        }
        default: {
            // The sawmill the river drives: a log house with its water wheel.
            int top = shed_on(d, d.fx + 4, 26, 12, 7, Roof::shingle, rc::LOG);
            door(d, d.fx + 2, d.fy - 8, 5, 8);
            window(d, d.fx + 10, top + 3, 3, 3, true);
            window(d, d.fx - 5, top + 3, 3, 3, true);
            int wood = d.id(rc::LOG);
            // The centre is nine rows above the ground with a radius of 9, so the wheel reaches
            // the foot row. It overlaps the house, whose wall starts at fx - 9, and has to be
            // painted after it.
            Mask ring = d.p.circle(d.fx - 12, d.fy - 9, 9) - d.p.circle(d.fx - 12, d.fy - 9, 7.5);
            d.p.fill(ring, wood, 2);
            // Eight spokes from the hub outward, in alternating light and dark, unlike wheel(),
            // whose diameters share one tone.
            for (int k = 0; k < 8; ++k) {
                double a = k * 3.14159265 / 4;
                for (double t = 1; t < 8.5; t += 0.5)
                    d.p.px(int(d.fx - 12 + std::cos(a) * t), int(d.fy - 9 + std::sin(a) * t), wood, k % 2 ? 1 : 3);
            }
            planks(d, d.fx + 18, d.fy, 8, 2);
            break;
        }
    }
    return finish(d);
}

// ---- Охотник --------------------------------------------------------------------

// A hide stretched on a frame or hung on a pole: brown, grey or fox red.
void hide(Draft& d, int x, int y, int kind) {
    // Static because Draft::id() tells materials apart by the ramp's address and keeps that
    // pointer. A ramp built afresh in each call would get a new id every time and leave the draft
    // pointing at a dead object. ORE in ore() is static for the same reason.
    static const Ramp FOX = field::ramp(0x3a1408, 0x6a2a10, 0x9a4418, 0xc8642a, 0xe08a40, 0xf0b070);
    const Ramp& r = kind == 0 ? fc::HAIR_BROWN : kind == 1 ? rc::LOG_GREY : FOX;
    int id = d.id(r);
    Mask m = d.p.poly({{x + 0.0, y + 0.0}, {x + 5.0, y + 0.0}, {x + 6.0, y + 3.0}, {x + 5.0, y + 7.0},
                       {x + 3.0, y + 8.0}, {x + 1.0, y + 7.0}, {x - 1.0, y + 3.0}});
    d.p.paint(m, id, 1);
}

Piece ohotnik(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            Izba s;
            s.w = 14; s.courses = 4; s.rise = 6; s.depth = 6; s.door_front = true; s.windows = 1; s.pw = 2;
            s.wood = &rc::LOG_GREY;
            izba_on(d, s);
            int wood = d.id(fc::BARK);
            for (int i = 0; i < 7; ++i) d.p.px(d.fx + 10 + i, d.fy - 10, wood, 3), d.p.px(d.fx + 10 + i, d.fy - 2, wood, 2);
            // A frame of two rails and two uprights, seven columns by ten rows. The hide is as
            // wide as the frame and is drawn last, so it lies over the timber.
            for (int j = 0; j < 10; ++j) d.p.px(d.fx + 10, d.fy - 1 - j, wood, 2), d.p.px(d.fx + 16, d.fy - 1 - j, wood, 1);
            hide(d, d.fx + 11, d.fy - 10, 0);
            break;
        }
        case 1: {
            int wood = d.id(fc::BARK);
            for (int j = 0; j < 15; ++j) d.p.px(d.fx - 10, d.fy - 1 - j, wood, 2), d.p.px(d.fx + 10, d.fy - 1 - j, wood, 1);
            for (int i = -11; i <= 11; ++i) d.p.px(d.fx + i, d.fy - 15, wood, 3);
            // The hides hang from the row under the bar, six columns apart. At its widest a hide
            // spans x - 1 to x + 6, so neighbours overlap a little in the middle.
            hide(d, d.fx - 8, d.fy - 14, 2);
            hide(d, d.fx - 2, d.fy - 14, 1);
            hide(d, d.fx + 4, d.fy - 14, 0);
            lying_log(d, d.fx - 6, d.fy - 3, 13);
            break;
        }
        default: {
            Izba s;
            s.w = 22; s.courses = 5; s.rise = 9; s.depth = 8; s.roof = Roof::shingle; s.windows = 2;
            // This house replaces the first hut at the same foot. Its porch takes columns fx + 12
            // to fx + 18, where the old hut had its frame of hides, and must keep hiding it: the
            // generator rejects a cover that leaves solid pixels showing.
            s.framed = true; s.carved = true; s.porch = 1;
            s.extra = [](Draft& dd, int x0, int x1, int top) {
                // Antlers over the front.
                int bone = dd.id(rc::LINEN);
                int cx = (x0 + x1) / 2;
                const int a[][2] = {{-1, 0}, {-2, -1}, {-3, -2}, {-3, -3}, {-2, -3}, {-4, -1}, {0, 0},
                                    {1, -1}, {2, -2}, {2, -3}, {1, -3}, {3, -1}};
                for (auto& q : a) dd.p.px(cx + q[0], top + 1 + q[1], bone, 3);
                hide(dd, x0 - 7, dd.fy - 10, 2);
            };
            izba_on(d, s);
            break;
        }
    }
    return finish(d);
}

// ---- Рудник (the smelter) ----------------------------------------------------------

void furnace(Draft& d, int cx, int foot, int w, int h, int smoke_h = 14) {
    int clay = d.id(rc::CLAY);
    // A taper from w at the ground to half of that at the rim.
    Mask m = d.p.poly({{cx - w / 2.0, double(foot)}, {cx + w / 2.0, double(foot)}, {cx + w / 4.0, double(foot - h)},
                       {cx - w / 4.0, double(foot - h)}});
    d.p.paint(m, clay, 2);
    // Dark joints every three rows. A pixel is set only if both its neighbours also belong to the
    // body, which leaves the shaded edges from paint() untouched.
    for (int y = foot - h; y < foot; y += 3)
        for (int x = cx - w / 2; x <= cx + w / 2; ++x)
            if (m(x, y) && m(x - 1, y) && m(x + 1, y)) d.p.px(x, y, clay, 1);
    // The mouth sits one row above the ground, so a strip of clay stays under the fire. As
    // fire_glow() records nothing, the lit spot is pushed next.
    fire_glow(d, cx - 2, foot - 5, 4, 4);
    d.windows.push_back({cx, foot - 2});
    if (smoke_h > 0) smoke(d, cx, foot - h - 1, smoke_h);
}

void ore(Draft& d, int x, int foot) {
    static const Ramp ORE = field::ramp(0x1e0e0a, 0x3a1a12, 0x5a2a1c, 0x7a3e2a, 0x9a5a3e, 0xb8785a);
    int id = d.id(ORE);
    Mask m = d.p.ell(x + 4, foot - 2, 4.5, 2.5) | d.p.ell(x + 2, foot - 3, 2.2, 2);
    d.p.ball(m, x + 3, foot - 3, 4.5, 3, id, 0.0, 3);
}

Piece rudnik(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
        case 99:
            // The thumbnail differs from the first furnace in town in its smoke alone: 6 rows
            // instead of 14, to save height.
            furnace(d, d.fx - 2, d.fy, 11, 13, v == 0 ? 14 : 6);
            ore(d, d.fx + 6, d.fy);
            break;
        case 1: {
            furnace(d, d.fx - 6, d.fy, 13, 16);
            // The bellows' lean-to and a heap of charcoal.
            int top = d.fy - 8;
            board_wall(d, d.fx + 3, top, 12, 8, rc::LOG_GREY);
            side_roof(d, d.fx + 3, d.fx + 14, top, 4, Roof::thatch);
            door(d, d.fx + 7, d.fy - 6, 4, 6);
            Mask coal = d.p.ell(d.fx + 20, d.fy - 2.5, 5, 3);
            d.p.ball(coal, d.fx + 20, d.fy - 3, 5, 3.5, d.id(fc::DARKWOOD), 0.2, 3);
            break;
        }
        default: {
            int top = d.fy - 15;
            posts(d, {d.fx - 15, d.fx + 14}, top, d.fy);
            // The furnaces are 13 rows high and the roof's wall line is at 15, so both fit under
            // it. The roof follows and covers whatever reaches its eaves.
            furnace(d, d.fx - 7, d.fy, 11, 13);
            furnace(d, d.fx + 6, d.fy, 11, 13);
            side_roof(d, d.fx - 15, d.fx + 14, top, 6, Roof::shingle, true);
            ore(d, d.fx + 15, d.fy);
            break;
        }
    }
    return finish(d);
}

// ---- Мельница -------------------------------------------------------------------

// Four sails on a hub: timber arms on the diagonals, linen on one side.
void sails(Draft& d, int cx, int cy, int r) {
    int wood = d.id(fc::BARK), lin = d.id(rc::LINEN);
    const int dirs[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        // The cloth lies one step sideways from the arm, along the arm's direction turned by a
        // quarter. On the arm going up and right, (1, -1), that step is (1, 1): at t = 5 the
        // timber is at (cx + 5, cy - 5) and the linen at (cx + 6, cy - 4).
        int dx = dirs[k][0], dy = dirs[k][1];
        for (int t = 2; t <= r; ++t) {
            // The cloth trails the arm, turning the mill clockwise.
            int ox = -dy, oy = dx;
            if (t >= 3) {
                d.p.px(cx + dx * t + ox, cy + dy * t + oy, lin, t % 2 ? 3 : 2);
                d.p.px(cx + dx * t + ox + (ox != 0 ? 0 : dx), cy + dy * t + oy + (oy != 0 ? 0 : dy), lin, 2);
            }
        }
        // The timber starts next to the hub and the cloth two steps further out, so the middle of
        // the cross stays open. The sails take up r + 1 pixels in each direction.
        for (int t = 1; t <= r; ++t) d.p.px(cx + dx * t, cy + dy * t, wood, 1);
    }
    d.p.px(cx, cy, wood, 0);
}

Piece melnitsa(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            // A post mill: a plank box on a trestle.
            trestle(d, d.fx, d.fy, 7);
            int top = d.fy - 17;
            // Ten rows from fy - 17 end on fy - 8, directly on the trestle, which is seven rows
            // high. A change to either height has to be carried over to the other.
            board_wall(d, d.fx - 4, top, 9, 10, rc::LOG);
            gable_roof(d, d.fx - 4, d.fx + 4, top, 4, 3, Roof::shingle, false, 1);
            window(d, d.fx - 1, top + 3, 2, 2, false);
            // Drawn last so the sails pass in front of box, roof and window. The hub is on fy - 15
            // and the reach is 10 plus one for the cloth, so the lowest tip is on fy - 4. A longer
            // arm must still stay above the foot row.
            sails(d, d.fx, top + 2, 10);
            break;
        }
        case 1: {
            // A tent mill: a tapering plank tower, a cap, big sails.
            int wood = d.id(rc::LOG);
            int h = 22, top = d.fy - h;
            for (int j = 0; j < h; ++j) {
                // The half width grows from 6 at the top to 8 at the ground, adding a column about
                // every seven rows. The tent roof set on it spans fx - 6 to fx + 5, which is
                // exactly the top row.
                int hw = 4 + (j * 3) / h + 2;
                for (int i = -hw; i < hw; ++i) {
                    // Two lit columns on the left, two dark ones on the right, and planks two
                    // columns wide between. The 20 keeps the sum positive, so the planks stay even
                    // across the centre.
                    int t = i < -hw + 2 ? 3 : i >= hw - 2 ? 0 : ((i + 20) / 2 % 2 ? 1 : 2);
                    d.p.px(d.fx + i, top + j, wood, t);
                }
            }
            door(d, d.fx - 2, d.fy - 6, 4, 6);
            window(d, d.fx - 1, top + 8, 2, 3, false);
            tent_roof(d, d.fx - 6, d.fx + 5, top, 6, Roof::shingle);
            sails(d, d.fx, top + 1, 14);
            break;
        }
        default: {
            trestle(d, d.fx - 4, d.fy, 8);
            int top = d.fy - 20;
            // Box, trestle and hub share the column fx - 4: the box runs from fx - 9 to fx + 1.
            // Shift them together when making room for the store on the right.
            board_wall(d, d.fx - 9, top, 11, 12, rc::LOG);
            gable_roof(d, d.fx - 9, d.fx + 1, top, 5, 3, Roof::shingle, true, 1);
            window(d, d.fx - 5, top + 3, 2, 3, false);
            sails(d, d.fx - 4, top + 2, 13);
            // The miller's store beside it, sacks at the door.
            int t2 = shed_on(d, d.fx + 12, 14, 8, 5, Roof::thatch, rc::LOG_GREY);
            (void)t2;
            door(d, d.fx + 10, d.fy - 6, 4, 6);
            sack(d, d.fx + 4, d.fy, 4, 5);
            break;
        }
    }
    return finish(d);
}

// ---- Ярмарка ---------------------------------------------------------------------

// A round fair tent: striped cloth to a point, a scalloped hem, its door
// flap open on a warm inside, a flag on top.
void tent(Draft& d, int cx, int foot, int w, int h, const Ramp& a, const Ramp& b) {
    int ia = d.id(a), ib = d.id(b);
    const int hem = 4;
    // The wall under the hem.
    for (int j = 0; j < hem + 2; ++j)
        for (int i = -w / 2; i < w / 2; ++i) {
            // Adding w keeps the sum positive from the left edge on, so no stripe is doubled in
            // width around the middle.
            bool s = ((i + w) / 3) % 2 == 0;
            int t = i < -w / 2 + 2 ? 3 : i >= w / 2 - 2 ? 1 : 2;
            d.p.px(cx + i, foot - 1 - j, s ? ia : ib, t);
        }
    int top = foot - hem - 2;
    // The cone above it.
    int ch = h - hem - 2;
    // h counts from the ground to the point: 17 rows leave 17 - 6 = 11 for the cone. It must be
    // more than 6, because ch divides below. The cone's last row falls on the wall's top row and
    // darkens it as the shade under the eaves, a pixel wider on each side.
    for (int j = 0; j <= ch; ++j) {
        double hw = (w / 2.0 + 1) * j / ch;
        for (int i = int(std::floor(-hw)); i < int(std::ceil(hw)); ++i) {
            // The position is taken as a share of the row's half width, from -1 to 1, and cut into
            // six. The stripes thus narrow upward and meet at the point. The lower bound of 1
            // keeps the share small in the narrow rows near the tip.
            double ang = (i + 0.5) / std::max(1.0, hw);
            bool s = int(std::floor((ang + 1) * 3)) % 2 == 0;
            int t = i < 0 ? 3 : 1;
            if (j == ch) t = 0;
            d.p.px(cx + i, top - ch + j, s ? ia : ib, t);
        }
    }
    // The scalloped hem.
    for (int i = -w / 2 - 1; i <= w / 2; i += 2) d.p.px(cx + i, top + 1, ia, 1);
    // The door flap, open.
    for (int j = 0; j < hem + 1; ++j)
        for (int i = 0; i < 3 - j / 3; ++i) d.p.put(cx - 1 + i, foot - 1 - j, j < 2 ? rc::WIN_CORE : rc::WIN_DARK);
    // The flap is painted pixel by pixel, so its light is recorded here, on the second row from
    // the ground, where the pane colour is.
    d.windows.push_back({cx, foot - 2});
    flag(d, cx, top - ch - 1, 5, a);
}

Piece yarmarka(int v) {
    Draft d = blank();
    switch (v) {
        case 0: tent(d, d.fx, d.fy, 14, 17, rc::REDWOOD, rc::LINEN); break;
        case 1: tent(d, d.fx, d.fy, 16, 19, rc::BLUECLOTH, rc::GILT); break;
        case 2: {
            // Swings: two timber frames, a bar, a seat hanging, ribbons.
            int wood = d.id(rc::LOG), red = d.id(rc::REDWOOD), gi = d.id(rc::GILT);
            for (int j = 0; j < 20; ++j) {
                d.p.px(d.fx - 10 - j / 5, d.fy - 1 - j, wood, 3);
                d.p.px(d.fx - 10 + j / 5, d.fy - 1 - j, wood, 2);
                d.p.px(d.fx + 10 - j / 5, d.fy - 1 - j, wood, 2);
                d.p.px(d.fx + 10 + j / 5, d.fy - 1 - j, wood, 1);
            }
            for (int i = -11; i <= 11; ++i) d.p.px(d.fx + i, d.fy - 21, wood, 4);
            int iron = d.id(rc::IRON);
            // Both ropes run from fy - 20 to fy - 9 and shift a column to the right halfway down,
            // as if caught in motion. The seat follows on fy - 8 and reaches past both of their
            // ends.
            for (int j = 0; j < 12; ++j) d.p.px(d.fx - 3 + j / 6, d.fy - 20 + j, iron, 3), d.p.px(d.fx + 3 + j / 6, d.fy - 20 + j, iron, 3);
            for (int i = -3; i <= 5; ++i) d.p.px(d.fx + i, d.fy - 8, red, 3);
            for (int i = -8; i <= 8; i += 4) d.p.px(d.fx + i, d.fy - 22, gi, 4), d.p.px(d.fx + i + 1, d.fy - 23, red, 3);
            break;
        }
        default:
            tent(d, d.fx - 2, d.fy, 24, 26, rc::REDWOOD, rc::GILT);
            // A flag's y is the lowest pixel of its pole, not the row under it, hence fy - 1 for
            // one planted in the ground.
            flag(d, d.fx - 16, d.fy - 1, 14, rc::BLUECLOTH);
            flag(d, d.fx + 12, d.fy - 1, 14, rc::REDWOOD);
            break;
    }
    return finish(d);
}

// ---- Амбар ------------------------------------------------------------------------

// Stilts every four pixels, so a longer barn stands on the same legs.
void legs(Draft& d, int x0, int x1, int h) {
    int wood = d.id(fc::BARK);
    // The third barn replaces the first one in town, so its stilts must cover the old ones.
    // Starting at fx - 14 it has them at -14, -10, -6, -2, 2, 6, 10 and 14, which includes the old
    // -6, -2, 2 and 6. The two starts must differ by a multiple of four.
    for (int x = x0; x <= x1; x += 4)
        for (int j = 0; j < h; ++j) d.p.px(x, d.fy - 1 - j, wood, j == h - 1 ? 3 : 1);
    // The step of four can miss the right end: from -9 it stops at 7, while the barn's corner is
    // at 9. This stilt closes the row and repeats the last one where the step does land on it.
    for (int j = 0; j < h; ++j) d.p.px(x1, d.fy - 1 - j, wood, 1);
}

void barn_door(Draft& d, int cx, int foot, int h) {
    // Five columns centred on cx. foot is the barn's floor, so a raised barn passes the row where
    // its wall ends and not the ground.
    door(d, cx - 2, foot - h, 5, h, rc::SHINGLE);
    int iron = d.id(rc::IRON);
    d.p.px(cx, foot - h / 2, iron, 4);
    d.p.px(cx, foot - h / 2 + 1, iron, 2);
}

Piece ambar(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            legs(d, d.fx - 6, d.fx + 6, 3);
            // The last argument lifts the wall by three rows. It has to equal the height given to
            // legs() and the 3 taken off the door's foot.
            shed_on(d, d.fx, 14, 8, 5, Roof::thatch, rc::LOG_GREY, 0, false, 3);
            barn_door(d, d.fx, d.fy - 3, 6);
            break;
        }
        case 1: {
            legs(d, d.fx - 9, d.fx + 9, 3);
            int top = shed_on(d, d.fx, 20, 10, 6, Roof::shingle, rc::LOG, 0, false, 3);
            barn_door(d, d.fx, d.fy - 3, 8);
            // The gallery: the roof carried forward on posts.
            posts(d, {d.fx - 11, d.fx + 10}, top, d.fy);
            // A second, shallower roof a row above the wall's head, wider than the barn, with
            // posts that go past the floor to the ground.
            side_roof(d, d.fx - 11, d.fx + 10, top - 1, 3, Roof::shingle, false, 1);
            break;
        }
        case 2: {
            legs(d, d.fx - 14, d.fx + 14, 3);
            shed_on(d, d.fx, 30, 10, 7, Roof::shingle, rc::LOG, 0, true, 3);
            barn_door(d, d.fx - 7, d.fy - 3, 8);
            barn_door(d, d.fx + 7, d.fy - 3, 8);
            sack(d, d.fx - 2, d.fy, 4, 4);
            break;
        }
        default: {
            // Here stone replaces the stilts: five rows of base below ten rows of logs that end on
            // fy - 6. The doors keep to the floor at fy - 5.
            stone_wall(d, d.fx - 15, d.fy - 5, 30, 5);
            int top = d.fy - 15;
            log_wall(d, d.fx - 14, top, 28, 5, rc::LOG);
            side_roof(d, d.fx - 14, d.fx + 13, top, 8, Roof::green, true);
            barn_door(d, d.fx - 6, d.fy - 5, 9);
            barn_door(d, d.fx + 6, d.fy - 5, 9);
            window(d, d.fx, top + 2, 2, 2, true);
            break;
        }
    }
    return finish(d);
}

// ---- Терем ------------------------------------------------------------------------

// A square tower with a tent roof: logs below, a gallery with slits, a
// gilded tip; the foot on row `foot`.
void tower(Draft& d, int cx, int foot, int w, int courses, Roof roof, bool gallery, bool gilt_tip,
           const Ramp& wood = rc::LOG) {
    int x0 = cx - w / 2;
    int top = foot - 2 * courses;
    log_wall(d, x0, top, w, courses, wood);
    int roof_base = top;
    if (gallery) {
        // The overhanging fighting gallery with its slits.
        board_wall(d, x0 - 2, top - 5, w + 4, 5, wood);
        for (int i = 2; i < w + 2; i += 3) d.p.put(x0 - 2 + i, top - 3, rc::WIN_DARK), d.p.put(x0 - 2 + i, top - 2, rc::WIN_DARK);
        roof_base = top - 5;
        tent_roof(d, x0 - 3, x0 + w + 2, roof_base, w + 4, roof);
    } else {
        tent_roof(d, x0 - 1, x0 + w, roof_base, w + 2, roof);
    }
    // Repeats the heights passed to tent_roof() above and has to follow them. For the watch tower,
    // 12 wide with 14 logs on row 140: the logs end at 112, the gallery at 107 and the point is at
    // 91.
    int apex = roof_base - (gallery ? w + 4 : w + 2);
    if (gilt_tip) {
        // The dome's foot is set two rows under the point, so it swallows the thin tip instead of
        // balancing on it. The gilded spike then starts five rows higher to clear the dome.
        onion(d, x0 + w / 2.0, apex + 2, 4, Roof::gilt, false);
    }
    int gi = d.id(rc::GILT);
    for (int j = 1; j <= 3; ++j) d.p.px(x0 + w / 2, apex - (gilt_tip ? 5 : 0) - j, gi, 3);
}

// The stairs of a red porch climbing to the upper storey on the right.
void red_stairs(Draft& d, int x, int foot, int h) {
    int red = d.id(rc::REDWOOD), wood = d.id(rc::LOG);
    // Steps four columns wide that move right by one column every two rows, with alternating tones
    // for treads. The post and the canopy are measured from the top of the flight, x + h / 2, so
    // they follow when h changes.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < 4; ++i) d.p.px(x + j / 2 + i, foot - 1 - j, wood, i == 0 ? 3 : (j % 2 ? 1 : 2));
    posts(d, {x + h / 2 + 5}, foot - h - 8, foot, rc::REDWOOD);
    for (int i = -1; i < 7; ++i) d.p.px(x + h / 2 + i, foot - h - 8, red, 3), d.p.px(x + h / 2 + i, foot - h - 9, red, 4);
}

Izba terem_body(int w, Roof roof) {
    Izba s;
    // The rise is just under half the width and stops at 14: a width of 24 gives 11, while 30 and
    // 32 both give 14. From 30 on the house also gets a third window and a stone storey. Callers
    // adjust the returned values before drawing.
    s.w = w; s.courses = 5; s.under = 4; s.rise = std::min(14, w / 2 - 1); s.depth = 9; s.roof = roof;
    s.windows = w >= 30 ? 3 : 2; s.ph = 4; s.framed = true; s.hood = true; s.carved = true; s.konyok = true;
    s.gable_win = true; s.stone_under = w >= 30;
    return s;
}

Piece terem(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            Izba s = terem_body(24, Roof::green);
            izba_on(d, s);
            break;
        }
        case 99: {
            Izba s = terem_body(20, Roof::green);
            s.under = 3; s.courses = 4; s.rise = 8; s.depth = 6; s.windows = 2; s.ph = 3; s.hood = false;
            izba_on(d, s);
            break;
        }
        case 1: {
            Izba s = terem_body(30, Roof::green);
            // A lookout room on the ridge, rising behind the gable.
            s.behind = [](Draft& dd, int x0, int x1, int top, int ya) {
                int cx = (x0 + x1 + 1) / 2;
                (void)top;
                // The lookout's foot is four rows above the gable's apex. The roof runs nine rows
                // back from there and is painted later, so it hides the foot; with a depth under 4
                // the room would float above the ridge.
                tower(dd, cx, ya - 4, 10, 4, Roof::red, false, true);
            };
            izba_on(d, s);
            break;
        }
        case 2: {
            Izba s = terem_body(32, Roof::red);
            s.konyok = false;
            s.behind = [](Draft& dd, int x0, int x1, int top, int ya) {
                int cx = (x0 + x1 + 1) / 2;
                (void)top;
                // This tower stands on the ground, centred five columns left of the wall. The
                // house is painted over its right half, which makes it look set back.
                tower(dd, x0 - 5, dd.fy, 12, 12, Roof::green, true, true);
                tower(dd, cx, ya - 4, 10, 4, Roof::gilt, false, true);
                (void)x1;
            };
            izba_on(d, s);
            red_stairs(d, d.fx + 17, d.fy, 9);
            flag(d, d.fx + 27, d.fy - 22, 8, rc::REDWOOD);
            break;
        }
        default:
            // The watch tower ("повалуша") of the prince's court.
            tower(d, d.fx, d.fy, 12, 14, Roof::green, true, true);
            window(d, d.fx - 2, d.fy - 20, 3, 3, true, true);
            window(d, d.fx - 2, d.fy - 11, 3, 3, true);
            // The tower's point is on fy - 49 and its spike fills fy - 55 to fy - 57 in column fx.
            // The pole starts one column beside it at fy - 56. Changing the tower's width or logs
            // means working this row out again.
            flag(d, d.fx + 1, d.fy - 56, 7, rc::REDWOOD);
            break;
    }
    return finish(d);
}

// ---- Храм -------------------------------------------------------------------------

// Narrow arched windows of a church, lit from inside.
void slit(Draft& d, int x, int y, int h) {
    // The window takes h rows plus a dark one above, two columns wide. The left column has one
    // paler pixel at the head of the light. It is painted with put() and so records its own light.
    for (int j = 0; j < h; ++j) {
        d.p.put(x, y + j, j == 0 ? rc::WIN_DARK : (j < 2 ? rc::WIN_HI : rc::WIN_CORE));
        d.p.put(x + 1, y + j, j == 0 ? rc::WIN_DARK : rc::WIN_CORE);
    }
    d.p.put(x, y - 1, rc::WIN_DARK);
    d.p.put(x + 1, y - 1, rc::WIN_DARK);
    d.windows.push_back({x, y + h / 2});
}

Piece hram(int v) {
    Draft d = blank();
    switch (v) {
        case 0:
        case 99: {
            // A small log chapel: a gable front and one wooden dome.
            Izba s;
            // The thumbnail's chapel is half as high in the walls, two columns narrower and has a
            // smaller dome; its roof is made shallower below.
            s.w = v == 0 ? 14 : 12; s.courses = v == 0 ? 6 : 3; s.rise = 6; s.depth = 6; s.roof = Roof::shingle; s.windows = 1; s.pw = 2; s.ph = 3;
            s.behind = [v](Draft& dd, int x0, int x1, int, int ya) {
                onion(dd, (x0 + x1 + 1) / 2.0, ya - 2, v == 0 ? 6 : 5, Roof::shingle, true);
            };
            if (v == 99) s.depth = 4;
            izba_on(d, s);
            break;
        }
        case 1: {
            // A tented wooden church: an octagon rising to a tall roof.
            int x0 = d.fx - 11;
            log_wall(d, x0, d.fy - 14, 22, 7, rc::LOG);
            int top = d.fy - 14;
            log_wall(d, d.fx - 6, top - 10, 12, 5, rc::LOG);
            // The lower roof comes after the upper storey's walls, so its slope covers their foot
            // and the two read as one building.
            side_roof(d, x0, x0 + 21, top, 6, Roof::shingle, false);
            tent_roof(d, d.fx - 7, d.fx + 6, top - 10, 18, Roof::shingle);
            // The tent starts at top - 10 and is 18 rows high, so its point is on top - 28. The
            // dome's foot goes a row lower to hide the tip.
            onion(d, d.fx, top - 27, 5, Roof::shingle, true);
            slit(d, d.fx - 1, top + 4, 6);
            slit(d, d.fx - 8, top + 5, 4);
            slit(d, d.fx + 6, top + 5, 4);
            slit(d, d.fx - 1, top - 7, 4);
            break;
        }
        case 2: {
            // The white stone church: round gables, a great gilded dome and two small ones.
            int w = 34, x0 = d.fx - w / 2, top = d.fy - 20;
            white_wall(d, x0, top, w, 20);
            int wh = d.id(rc::WHITE);
            // Zakomaras: a row of round tops, each ringed by its arch in shade,
            // a cornice of stone along the wall's head.
            for (int k = 0; k < 3; ++k) {
                double cx = x0 + w * (k + 0.5) / 3;
                // An ellipse with everything from the wall's head downward cut away leaves the
                // half that rises above it. The radius is a sixth of the wall, so the three tops
                // meet exactly: for 34 columns, centres about 11.3 apart and radii about 5.7.
                Mask arch = d.p.ell(cx, top + 0.5, w / 6.0, 5) - d.p.rect(x0, top, w, 10);
                d.p.paint(arch, wh, 1, true);
                // Two nested ellipses leave a band one pixel wide. It is cut off at top + 2, the
                // row where the cornice is drawn afterwards.
                Mask ring = d.p.ell(cx, top + 1.5, w / 6.0 - 1.5, 4) - d.p.ell(cx, top + 1.5, w / 6.0 - 2.5, 3);
                d.p.fill(ring - d.p.rect(x0, top + 2, w, 10), wh, 1);
                slit(d, int(cx) - 1, top + 5, 7);
            }
            for (int x = x0; x < x0 + w; ++x) d.p.px(x, top + 2, wh, 1);
            // Pilasters between the bays.
            for (int k = 1; k < 3; ++k)
                for (int j = 0; j < 20; ++j) d.p.px(x0 + w * k / 3, top + j, wh, 2);
            door(d, d.fx - 2, d.fy - 6, 5, 6, rc::REDWOOD);
            onion(d, x0 + 5, top - 3, 6, Roof::gilt, true);
            onion(d, x0 + w - 5, top - 3, 6, Roof::gilt, true);
            // The great drum with its lit windows under the main dome.
            white_wall(d, d.fx - 7, d.fy - 34, 14, 15);
            // The slits start at fx - 5, fx - 1 and fx + 3, two columns each, inside a drum that
            // runs from fx - 7 to fx + 6. The drum was painted after the gables and covers the
            // middle one's crown.
            for (int k = 0; k < 3; ++k) slit(d, d.fx - 5 + k * 4, d.fy - 30, 5);
            onion(d, d.fx, d.fy - 34, 14, Roof::gilt, true);
            break;
        }
        default: {
            // The bell tower: a white shaft, the open belfry, a tent and a dome.
            int x0 = d.fx - 6;
            white_wall(d, x0, d.fy - 26, 12, 26);
            slit(d, d.fx - 1, d.fy - 20, 5);
            for (int j = 0; j < 8; ++j)
                for (int i = 2; i < 10; ++i) d.p.put(x0 + i, d.fy - 37 + j, j < 1 ? rc::WIN_DARK : pal::C(0x2a2018));
            white_wall(d, x0, d.fy - 38, 2, 12);
            white_wall(d, x0 + 10, d.fy - 38, 2, 12);
            white_wall(d, x0 - 1, d.fy - 39, 14, 2);
            int gi = d.id(rc::GILT);
            Mask bell = d.p.poly({{d.fx - 2.5, double(d.fy - 30)}, {d.fx + 2.5, double(d.fy - 30)}, {d.fx + 1.5, double(d.fy - 35)},
                                  {d.fx - 1.5, double(d.fy - 35)}});
            d.p.ball(bell, d.fx, d.fy - 33, 3, 4, gi, 0.1, 4);
            // The point comes out on fy - 52 and the dome's foot on the row below, so the gilding
            // caps the tip. Height and foot have to change together.
            tent_roof(d, x0 - 1, x0 + 12, d.fy - 40, 12, Roof::green);
            onion(d, d.fx, d.fy - 51, 4, Roof::gilt, true);
            break;
        }
    }
    return finish(d);
}

// ---- Кремль -----------------------------------------------------------------------

// A stretch of the wooden wall: logs, a roofed walk on top, arrow slits.
void wall_run(Draft& d, int x0, int x1, int foot) {
    // Twelve rows of logs, four of boards and a roof of three: 19 rows in all. Both ends are
    // inclusive, so the width passed on is x1 - x0 + 1.
    int courses = 6;
    int top = foot - 2 * courses;
    log_wall(d, x0, top, x1 - x0 + 1, courses, rc::LOG);
    board_wall(d, x0, top - 4, x1 - x0 + 1, 4, rc::LOG);
    for (int x = x0 + 2; x < x1 - 1; x += 4) d.p.put(x, top - 3, rc::WIN_DARK), d.p.put(x, top - 2, rc::WIN_DARK);
    side_roof(d, x0, x1, top - 4, 3, Roof::shingle, false, 1);
}

Piece kreml(int v) {
    Draft d = blank();
    switch (v) {
        case 0: {
            // The gate tower: a gate under an arch, a tall tent, a banner.
            int w = 20, x0 = d.fx - w / 2;
            log_wall(d, x0, d.fy - 24, w, 12, rc::LOG);
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i < 10; ++i) {
                    // The first row of the opening loses two columns at each side and the second
                    // one, which rounds the gate's head. Ten columns from x0 + 5 leave five of
                    // logs on either side.
                    if (j == 0 && (i < 2 || i > 7)) continue;
                    if (j == 1 && (i < 1 || i > 8)) continue;
                    d.p.put(x0 + 5 + i, d.fy - 12 + j, j < 3 ? rc::WIN_DARK : pal::C(0x3a2a1e));
                }
            window(d, d.fx - 2, d.fy - 20, 3, 3, true, true);
            board_wall(d, x0 - 2, d.fy - 29, w + 4, 5, rc::LOG);
            for (int i = 2; i < w + 2; i += 3) d.p.put(x0 - 2 + i, d.fy - 27, rc::WIN_DARK), d.p.put(x0 - 2 + i, d.fy - 26, rc::WIN_DARK);
            tent_roof(d, x0 - 3, x0 + w + 2, d.fy - 29, 20, Roof::green);
            // The tent's point is 20 rows above fy - 29, on fy - 49, and the dome's foot two rows
            // under it, as in tower().
            onion(d, d.fx, d.fy - 47, 5, Roof::gilt, false);
            flag(d, d.fx, d.fy - 53, 8, rc::REDWOOD);
            break;
        }
        case 1: wall_run(d, d.fx - 22, d.fx + 22, d.fy); break;
        // The same drawing as variant 1, used on the other side of the gate. In town the two
        // stretches stand at x 146 and 214 around the gate at 180, and end on columns 168 and 192,
        // right beside its gallery.
        case 2: wall_run(d, d.fx - 22, d.fx + 22, d.fy); break;
        case 3: tower(d, d.fx, d.fy, 14, 11, Roof::shingle, true, false); break;
        case 99:
            wall_run(d, d.fx - 2, d.fx + 11, d.fy);
            tower(d, d.fx - 7, d.fy, 9, 4, Roof::green, false, false);
            break;
        case 4: tower(d, d.fx, d.fy, 14, 11, Roof::shingle, true, false); break;
        default:
            wall_run(d, d.fx - 18, d.fx + 12, d.fy);
            tower(d, d.fx + 18, d.fy, 12, 10, Roof::green, true, true);
            break;
    }
    // Wall stretches pass a reach of 1 because a neighbour stands close on their right; the usual
    // 3 would throw the shadow further across it.
    return finish(d, v == 1 || v == 2 ? 1 : 3);
}

}  // namespace

// ---- the town's list ------------------------------------------------------------------

namespace {

// One standing picture. The name must match the model's and the key in draw() letter for letter,
// as it is what ties the picture to its building, its file name and its thumbnail.
struct Spot {
    const char* b;
    int v;       // the drawing's variant
    int x, y;    // foot in the town, art pixels
    // The generator looks back for the nearest earlier picture with the same name and exactly the
    // same x. The new foot may not be higher up than the old one, which is why the churches on one
    // spot go 94, 95, 96.
    bool over = false;  // replaces the building's last picture at this x
};

// Where each picture stands, in growth order per building. A later picture
// at the same foot column as an earlier one of its building replaces it.
const Spot SPOTS[] = {
    // building        v    foot x  foot y
    {"Изба",           0,   150,   262},
    {"Изба",           1,   192,   272},
    {"Изба",           2,   118,   286},
    {"Изба",           3,   232,   290},
    {"Изба",           4,   128,   234},
    {"Изба",           5,   248,   262},
    {"Изба",           6,    94,   258},
    {"Изба",           7,   182,   240},
    {"Изба",           8,    74,   294},
    {"Изба",           9,   226,   232},
    {"Пашня",          0,    40,   194},
    {"Пашня",          1,   322,   206},
    {"Пашня",          2,    36,   218},
    {"Пашня",          3,   326,   230},
    {"Пашня",          4,    36,   242},
    {"Торг",           0,   208,   314},
    {"Торг",           1,   230,   310},
    {"Торг",           2,   262,   314},
    {"Торг",           3,   144,   306},
    {"Торг",           4,   282,   292},
    {"Мастерская",     0,   278,   238},
    {"Мастерская",     1,   298,   264},
    {"Мастерская",     2,   278,   238, true},
    {"Мастерская",     3,   286,   196},
    {"Пасека",         0,    84,   212},
    {"Пасека",         1,    92,   190},
    {"Пасека",         2,    66,   172},
    {"Пасека",         3,   118,   210},
    {"Каменоломня",    0,   306,   152},
    {"Каменоломня",    1,   278,   150},
    {"Каменоломня",    2,   306,   152, true},
    {"Каменоломня",    3,   334,   156},
    {"Кузня",          0,   334,   290},
    {"Кузня",          1,   306,   316},
    {"Кузня",          2,   334,   290, true},
    {"Кузня",          3,   338,   266},
    {"Лесопилка",      0,   100,   314},
    {"Лесопилка",      1,    22,   294},
    {"Лесопилка",      2,    48,   318},
    {"Охотник",        0,    26,   266},
    {"Охотник",        1,    52,   272},
    {"Охотник",        2,    26,   266, true},
    {"Рудник",         0,    60,   152},
    {"Рудник",         1,    32,   150},
    {"Рудник",         2,    88,   156},
    {"Мельница",       0,   306,   104},
    {"Мельница",       1,   340,    92},
    {"Мельница",       2,   302,    74},
    {"Ярмарка",        0,   160,   192},
    {"Ярмарка",        1,   206,   190},
    {"Ярмарка",        2,   132,   196},
    {"Ярмарка",        3,   242,   194},
    {"Амбар",          0,    40,    92},
    {"Амбар",          1,    66,   104},
    {"Амбар",          2,    40,    92, true},
    {"Амбар",          3,    74,    80},
    {"Терем",          0,   136,    98},
    {"Терем",          1,   136,    98, true},
    {"Терем",          2,   136,    98, true},
    {"Терем",          3,   100,   102},
    {"Храм",           0,   228,    94},
    {"Храм",           1,   228,    95, true},
    {"Храм",           2,   228,    96, true},
    {"Храм",           3,   268,   100},
    {"Кремль",         0,   180,   128},
    {"Кремль",         1,   146,   124},
    {"Кремль",         2,   214,   124},
    {"Кремль",         3,   110,   126},
    {"Кремль",         4,   250,   126},
    {"Кремль",         5,   276,   124},
};

// Looks the drawing up by name. An unknown name gives a default Piece and no error here; the
// generator is the one to complain, when it finds a picture no more than a pixel wide or high.
Piece draw(const std::string& b, int v) {
    static const std::map<std::string, std::function<Piece(int)>> by = {
        {"Изба", izba},         {"Пашня", pashnya},         {"Торг", torg},       {"Мастерская", masterskaya},
        {"Пасека", paseka},     {"Каменоломня", kamenolomnya}, {"Кузня", kuznya},  {"Лесопилка", lesopilka},
        {"Охотник", ohotnik},   {"Рудник", rudnik},         {"Мельница", melnitsa}, {"Ярмарка", yarmarka},
        {"Амбар", ambar},       {"Терем", terem},           {"Храм", hram},       {"Кремль", kreml},
    };
    auto it = by.find(b);
    if (it == by.end()) return {};
    return it->second(v);
}

}  // namespace

// Draws each row of SPOTS afresh, in table order. That order has meaning later: the generator
// numbers a building's files by it and searches backward through it for the picture being
// replaced. The foot stays in town pixels and is kept beside the drawing, which knows nothing of
// its place.
std::vector<HousePic> town_pictures() {
    std::vector<HousePic> out;
    for (const Spot& s : SPOTS) {
        HousePic h;
        h.b = s.b;
        h.piece = draw(s.b, s.v);
        h.foot_x = s.x;
        h.foot_y = s.y;
        h.replaces = s.over;
        out.push_back(std::move(h));
    }
    return out;
}

// ---- thumbnails and scaffolding ----------------------------------------------------

namespace {
// The picture each row shows: a middling one, small enough for the slot.
int thumb_variant(const std::string& b) {
    static const std::map<std::string, int> v = {
        {"Изба", 4},  {"Пашня", 99}, {"Торг", 1},       {"Мастерская", 1}, {"Пасека", 0}, {"Каменоломня", 99},
        {"Кузня", 99}, {"Лесопилка", 99}, {"Охотник", 1}, {"Рудник", 99},    {"Мельница", 1}, {"Ярмарка", 0},
        {"Амбар", 1}, {"Терем", 99}, {"Храм", 99},      {"Кремль", 99},
    };
    auto it = v.find(b);
    // A building without an entry shows its first picture.
    return it == v.end() ? 0 : it->second;
}
}  // namespace

int thumb_need(const std::string& b) {
    // Measures the preferred variant, not the one thumbnail() may have fallen back to. The
    // generator prints it when nothing fits.
    Piece p = draw(b, thumb_variant(b));
    return std::max(p.c.w(), p.c.h());
}

Canvas thumbnail(const std::string& b) {
    // The chosen picture, or the next that fits the slot.
    Piece p = draw(b, thumb_variant(b));
    // If the preferred drawing is too large, variants 0 to 9 are tried in turn and the first that
    // fits is kept. Buildings with fewer variants repeat their default. The test runs before each
    // drawing, so the last one leaves the loop unchecked and is tested again below.
    for (int v = 0; v < 10 && (p.c.w() > THUMB_W || p.c.h() > THUMB_H - 2); ++v) p = draw(b, v);
    Canvas out(THUMB_W, THUMB_H);
    // A patch of ground under the house, ringed like the field's ground.
    Pic g(THUMB_W, THUMB_H);
    int gr = g.add(fc::GROUND);
    Mask patch = g.ell(THUMB_W / 2.0, THUMB_H - 5.0, THUMB_W / 2.0 - 1, 4.0);
    g.fill(patch, gr, 2);
    g.fill(g.ell(THUMB_W / 2.0 - 2, THUMB_H - 6.0, THUMB_W / 2.0 - 6, 2.0), gr, 3);
    // The ground gets its ring before the house is laid on, so the ring lies behind the house and
    // does not trace it.
    g.outline(pal::OUT);
    out.blit(g.c, 0, 0);
    if (p.c.w() > THUMB_W || p.c.h() > THUMB_H - 2) return Canvas();  // does not fit: the generator fails
    // Centred, with three rows of the slot left below, so the foot row falls close to the middle
    // of the ground patch.
    int x = (THUMB_W - p.c.w()) / 2, y = THUMB_H - 3 - p.c.h();
    out.blit(p.c, x, y);
    return out;
}

Canvas scaffolding() {
    // Exactly periodic, so the screen can size it by repeating its middle:
    // a pole every 12 columns, a plank every 10 rows, a brace in each bay,
    // a ladder in the last bay (kept whole on the right).
    Pic p(LESA_W, LESA_H);
    int wood = p.add(fc::BARK), pale = p.add(fc::CUT);
    const int foot = LESA_H - 2;  // the row under the feet is the ring
    // Poles are two columns wide, light then dark, and twelve apart. The screen repeats the
    // middle, so a pole off this step would show as an uneven bay.
    for (int px : {1, 13, 25})
        for (int y = 1; y <= foot; ++y) p.px(px, y, wood, 3), p.px(px + 1, y, wood, 1);
    for (int py : {4, 14, 22})
        for (int x = 0; x < LESA_W - 1; ++x) p.px(x, py, pale, 3), p.px(x, py + 1, wood, 1);
    // Braces use the same offsets in both bays and under both planks. They start two rows below a
    // plank and go down to the right for seven rows, a column per row.
    for (int bx : {3, 15})
        for (int py : {4, 14})
            for (int k = 0; k < 7; ++k) p.px(bx + 1 + k * 8 / 7, py + 2 + k, wood, 2);
    // The ladder stands between the poles at 13 and 25 and is painted over that bay's braces. Its
    // rails are at 18 and 21, with a rung on every row that divides by three.
    for (int y = 2; y <= foot; ++y) {
        p.px(18, y, pale, 3);
        p.px(21, y, pale, 2);
        if (y % 3 == 0) p.px(19, y, pale, 4), p.px(20, y, pale, 4);
    }
    p.outline(pal::OUT);
    return p.c;
}

}  // namespace art::realm
