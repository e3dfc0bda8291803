// field_items.h — the pictures of the field, as the generator writes them.
//
// Every field picture is an Item: one or more frames of one size and the
// anchor that lands on the object's foot point (a tree's trunk foot, a
// figure's feet). The drawing files add their items to a list; the field
// generator (field_gen.cpp) writes them into art/thicket/ with the
// metadata file, and the contact sheets (field_sheets.cpp) lay the same
// list out for people to look at.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "canvas.h"
#include "field_draw.h"

namespace art::field {

struct Item {
    std::string name;
    std::string group;            // for the contact sheets: "z0", "stump", "figure", …
    std::vector<Canvas> frames;   // one for a still picture
    int bx = 0, by = 0;           // the anchor ("base")
    double fps = 0;               // animations only
    int feet_x0 = 0, feet_x1 = 0; // figures: span of the feet in the frame
    nlohmann::ordered_json extra;      // further keys (the river's "water", "top", "low")
};

// A tree, bush or giant drawn on a Pic whose foot is at (fx, fy): outlines
// it, cuts it to its opaque box and returns it with its anchor.
Item finish(Pic& p, int fx, int fy, const std::string& name, const std::string& group);

void add_plants(std::vector<Item>& out);    // field_plants.cpp: every look, resource trees
void add_giants(std::vector<Item>& out);    // field_giants.cpp: the four giants
void add_ground(std::vector<Item>& out);    // field_ground.cpp: ground tile, river
void add_things(std::vector<Item>& out);    // field_things.cpp: stumps, logs, piles, gifts
void add_figures(std::vector<Item>& out);   // field_figures.cpp: Ilya, beauties, forms, others
void add_crew(std::vector<Item>& out);      // field_crew.cpp: woodpeckers, beavers, the named heroes

// A stump in the given bark: width w art px; style 0 plain, 1 birch (white
// with marks), 2 pine (flaking, ruddy), 3 oak (broad, on roots).
Item make_stump(const std::string& name, int w, const Ramp& bark, int style);

// Every field picture, drawn afresh (deterministic).
std::vector<Item> all_items();

// The looks the field picks from, per kind and zone; every name must have
// a picture.
struct LookList { const char* kind; int zone; std::vector<const char*> looks; };
const std::vector<LookList>& looks_table();

}  // namespace art::field
