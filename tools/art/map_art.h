// map_art.h — the map of the way, as the art pipeline draws it.
//
// One tall picture, read bottom to top: the meadows and willows of the
// fields by Karacharovo, the birch woods of Murom with the Oka across
// them, the dark pines of the Bryn forests with the fiery Smorodina, and
// Чернокорень black-violet and huge at the top under a purple sky. A road
// winds up through all of it; the markers of the hundred plots are spaced
// evenly along it (so a walk of the same time between any two neighbours
// looks natural), and the giants stand beside their plots.
//
// The things on the map are drawn with the field's kit (field_draw.h) at
// map scale, about a third of their size on the field, each on its own
// small picture and then set into the map by its foot, back to front.
// Daylight colours: the map view lays the dusk's colour over it.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace art::map {

inline constexpr int W = 240, H = 2040;   // the picture; a GL texture everywhere holds 2048
inline constexpr int PLOTS = 100;
inline constexpr int OAK_X = 118, OAK_Y = 112;  // the final tree's point (the view's effects hang on it)
inline constexpr int OAK_FOOT = 36;             // its roots' line below that point

// A small picture with the point that stands on the ground (a trunk's foot).
struct Sprite {
    Canvas c;
    int ax = 0, ay = 0;
};

// Trees and bushes at map scale; `seed` varies the shape.
Sprite willow(int seed);
Sprite alder(int seed);
Sprite birch_young(int seed);
Sprite birch(int seed);
Sprite aspen(int seed, bool red);
Sprite pine(int seed);
Sprite spruce(int seed);
Sprite bush(int zone, int seed);
Sprite dead_tree(int seed);
Sprite reeds(int seed);
// The giants, smaller than on the field but in their shapes.
Sprite giant_iva();
Sprite giant_bereza();
Sprite giant_oak9();
Sprite chernokoren();   // anchored on its roots' line
// Karacharovo and the fields.
Sprite hut(int seed);
Sprite haystack(int seed);

// The whole map: the picture, the markers (picture points, plot order) and
// the final tree's point.
struct Map {
    Canvas pic;
    std::vector<std::pair<int, int>> levels;
    int oak_x = OAK_X, oak_y = OAK_Y;
};
Map draw_map();

// Every sprite of the map in a row, for the contact sheet.
std::vector<std::pair<std::string, Sprite>> all_sprites();

}  // namespace art::map
