// realm_draw.h — the drawing kit of Kiev's pictures: log walls, roofs,
// windows, domes, tents and the other parts a wooden town is made of.
//
// Kiev is drawn in the field's hand (field_draw.h): shapes are masks, tones
// come from five-step ramps lit from the upper left, and every form is ringed
// in a dark tone of its own material. Houses face the viewer from a high
// three-quarter view: the front wall, and above it the roof seen from above,
// receding up the picture. A house is drawn with its foot on a given row
// (the first row of ground under it); the generator trims it so that this
// row is the picture's last, and the picture's rectangle stands on its
// ground line.
//
// Windows are small warm squares (the core #ffd24a) and every window drawn
// is recorded, so the town's night lights land on them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "field_draw.h"
#include "field_palette.h"
#include "palette.h"

namespace art::realm {

using field::Mask;
using field::Pic;
using field::Pts;
using field::Ramp;

// ---- materials (art direction: Kiev) --------------------------------------
namespace rc {
// log walls 5a3a24 7a5230 9a6a3e
inline const Ramp LOG       = field::ramp(0x24160e, 0x3e2616, 0x5a3a24, 0x7a5230, 0x9a6a3e, 0xb8844e);
// old, weathered logs of poor huts and sheds
inline const Ramp LOG_GREY  = field::ramp(0x1e1812, 0x362c22, 0x4e4234, 0x665848, 0x84745e, 0xa08e74);
// thatch and straw c8a050 e0c070
inline const Ramp THATCH    = field::ramp(0x3a2a10, 0x6a5020, 0x9a7a34, 0xc8a050, 0xe0c070, 0xf0dc98);
// wood shingle 6a4a30
inline const Ramp SHINGLE   = field::ramp(0x1e140c, 0x3a2818, 0x4e3622, 0x6a4a30, 0x8a6440, 0xa88058);
// green-painted roofs 3e6a4a
inline const Ramp GREENROOF = field::ramp(0x0e2016, 0x1e3a2a, 0x2c5038, 0x3e6a4a, 0x5a8a62, 0x80aa84);
// red-painted wood (porches, awnings, the terem's roofs)
inline const Ramp REDWOOD   = field::ramp(0x2e0a08, 0x5a1410, 0x7a1e16, 0xb8321f, 0xe0523a, 0xf4a080);
// stone 8a8a8a b4b0a8
inline const Ramp STONE     = field::ramp(0x24221f, 0x4e4c48, 0x6c6a66, 0x8a8a8a, 0xb4b0a8, 0xd4d0c8);
// whitewash e8e4d4
inline const Ramp WHITE     = field::ramp(0x3e3a32, 0x8a8476, 0xbab4a2, 0xe8e4d4, 0xf6f4ea, 0xffffff);
// gilded domes f2cf4a ffd24a
inline const Ramp GILT      = field::ramp(0x3e280a, 0x8a5a14, 0xc8901e, 0xf2cf4a, 0xffd24a, 0xfff0a8);
// cloth of tents and banners
inline const Ramp BLUECLOTH = field::ramp(0x0e1428, 0x1e2a4a, 0x2a3e6a, 0x3a5a8a, 0x5a7aaa, 0x8aaad0);
inline const Ramp LINEN     = field::ramp(0x3a3024, 0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xfffaf0);
// clay of furnaces and pots
inline const Ramp CLAY      = field::ramp(0x2a140c, 0x5a2e18, 0x8a4a28, 0xb06a3a, 0xd08c52, 0xe8b07a);
// the ashes of the old town 4a4038 6a5e52, charred 1b1416
inline const Ramp ASH       = field::ramp(0x1b1416, 0x2e2824, 0x3c342e, 0x4a4038, 0x6a5e52, 0x8a7e70);
// plain dark iron (anvils, tools, hoops)
inline const Ramp IRON      = field::ramp(0x121216, 0x24242c, 0x3a3a44, 0x5e6270, 0x8e94a0, 0xc8ccd4);

inline const RGBA WIN_CORE  = pal::FIRE_YELLOW;    // ffd24a
inline const RGBA WIN_HI    = pal::FIRE_PALE;      // fff0a8
inline const RGBA WIN_LOW   = pal::C(0xd49a26);         // the lower right of the pane
inline const RGBA WIN_DARK  = pal::C(0x1e120a);         // the opening around the pane
inline const RGBA SHADOW    = RGBA{16, 20, 8, 96}; // cast on the ground, lower right
}  // namespace rc

// ---- a picture in the making ----------------------------------------------
// A Pic with the foot of its house and the windows drawn on it.
struct Draft {
    Pic p;
    int fx, fy;                               // foot: centre column, first ground row
    std::vector<std::pair<int, int>> windows; // centres of the panes, picture pixels
    // Pixels laid over the finished picture without an outline (smoke, shadow).
    std::vector<std::pair<std::pair<int, int>, RGBA>> late;
    Draft(int w, int h, int foot_x, int foot_y) : p(w, h), fx(foot_x), fy(foot_y) {}
    // The picture's id of a material: one per ramp, so parts of one material
    // share its ring colour.
    int id(const Ramp& r) {
        for (auto& [rp, i] : ids_)
            if (rp == &r) return i;
        int i = p.add(r);
        ids_.push_back({&r, i});
        return i;
    }

private:
    std::vector<std::pair<const Ramp*, int>> ids_;
};

// A finished picture: trimmed to its opaque box, the foot row its last.
struct Piece {
    Canvas c;
    int ax = 0;                               // the foot's centre column in c
    std::vector<std::pair<int, int>> windows; // in c
};

// Outlines the drafted forms in their own dark tones, casts the shadow
// (down and to the right of the foot, the light is upper left) and trims.
// Nothing of the picture may lie below the foot row but the shadow.
Piece finish(Draft& d, int shadow_right = 3);

// ---- parts ----------------------------------------------------------------
// Every part draws into d.p with its own ramp ids; coordinates are picture
// pixels, (x, y) the top-left, y growing down.

// A wall of horizontal logs, `courses` logs of two rows each, the log ends
// standing out a pixel at both corners ("в обло").
void log_wall(Draft& d, int x, int y, int w, int courses, const Ramp& wood);
// A wall of upright boards (gables, sheds, fences).
void board_wall(Draft& d, int x, int y, int w, int h, const Ramp& wood);
// A stone wall in courses of blocks.
void stone_wall(Draft& d, int x, int y, int w, int h, const Ramp& stone = rc::STONE);
// A whitewashed wall (church, stone base), light on the left.
void white_wall(Draft& d, int x, int y, int w, int h);

// A window pane of pw × ph (at least 2 × 2) at (x, y), its opening dark,
// the pane warm; with a carved white frame ("наличник") when framed, and a
// little pointed hood over it when `hood`. Records the window.
void window(Draft& d, int x, int y, int pw, int ph, bool framed, bool hood = false);
// A plank door w × h with a dark lintel.
void door(Draft& d, int x, int y, int w, int h, const Ramp& wood = rc::SHINGLE);

enum class Roof { thatch, shingle, green, red, gilt, stone };
const Ramp& roof_ramp(Roof r);

// A gable facing the viewer over a wall from x0 to x1 (inclusive) whose top
// row is `top`: the front triangle rising `rise` rows, the eaves standing
// `over` pixels out, and the two roof planes seen from above, receding
// `depth` rows up the picture (the left lit, the right in shade). `carved`
// adds pale bargeboards with a towel board under the apex.
void gable_roof(Draft& d, int x0, int x1, int top, int rise, int depth, Roof kind, bool carved, int over = 2);
// The front slope of a roof whose ridge runs across the picture, over a
// wall from x0 to x1 whose top row is `top`; `rise` rows high, hipped at the
// ends when `hip`.
void side_roof(Draft& d, int x0, int x1, int top, int rise, Roof kind, bool hip = false, int over = 2);
// A pyramid ("шатёр") from a base from x0 to x1 on row `base` up to a point
// `h` rows above it; light on the left half.
void tent_roof(Draft& d, int x0, int x1, int base, int h, Roof kind);
// An onion dome on a drum: the drum's foot centred on column cx at row
// `base`, the bulb `w` wide; a cross on top when `cross`.
void onion(Draft& d, double cx, int base, int w, Roof kind, bool cross = true);
// A horse's head on a ridge point ("конёк"), facing left.
void konyok(Draft& d, int x, int y, const Ramp& wood);
// A wattle fence ("плетень") along row y from x0 to x1, h rows tall.
void wattle(Draft& d, int x0, int x1, int y, int h);
// A small flag on a pole whose foot is at (x, y).
void flag(Draft& d, int x, int y, int pole_h, const Ramp& cloth);
// A log ("колода") lying across, w long, its cut end on the left.
void lying_log(Draft& d, int x, int y, int w);
// A static wisp of smoke rising from (x, y).
void smoke(Draft& d, int x, int y, int h);

}  // namespace art::realm
