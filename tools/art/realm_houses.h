// realm_houses.h — the pictures of Kiev's buildings, each in its growth
// order, and the row thumbnails.
//
// A building grows in two ways: new houses appear at new spots (a street of
// huts, a row of stalls), and a spot's house is replaced by a bigger, richer
// one drawn over it (the wooden chapel becomes a white church). The picture
// list of a building gives both: every picture names its spot, and a picture
// at a spot that already holds one covers it completely (the generator
// checks that it does).
#pragma once
#include <string>
#include <vector>

#include "realm_draw.h"

namespace art::realm {

// One picture of a building: what it is and where its foot stands in the
// town (art pixels; the foot's centre column and its ground row).
struct HousePic {
    std::string b;  // the building (a name of the model's table)
    Piece piece;
    int foot_x = 0, foot_y = 0;  // foot_y: the picture's last row
    bool replaces = false;       // covers the last picture of its building at the same foot_x
    int left() const { return foot_x - piece.ax; }
    int top() const { return foot_y - piece.c.h() + 1; }
};

// The side of the square town, art pixels; the town's own pixels are
// TOWN_PX to an art pixel (one town pixel is a screen pixel at full zoom).
inline constexpr int TOWN_A = 360;
inline constexpr int TOWN_PX = 3;

// Every building's pictures, buildings in any order, each building's in
// its growth order.
std::vector<HousePic> town_pictures();

// The town before anything is built: meadow on a hill over the Dnieper,
// the dark forest on the crest, the landing where the logs come in, lanes
// leading to every building's spot, and at each spot the ashes of the old
// town (charred logs, a stove left standing) where its first house will
// stand: every picture covers its spot's ashes.
Canvas town_base(const std::vector<HousePic>& pics);

// A thumbnail of each building for its row: THUMB_W × THUMB_H, the house
// on a patch of ground.
inline constexpr int THUMB_W = 32, THUMB_H = 32;
Canvas thumbnail(const std::string& b);
// The larger side of the picture a thumbnail would show (to say why it did not fit).
int thumb_need(const std::string& b);

// The scaffolding "lesa": bare timber with ladders, its feet on the bottom
// row; the middle of it repeats (LESA_SLICE: left, top, right, bottom kept).
Canvas scaffolding();
inline constexpr int LESA_W = 29, LESA_H = 26;
inline constexpr int LESA_SLICE[4] = {3, 4, 14, 12};

}  // namespace art::realm
