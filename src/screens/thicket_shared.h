// thicket_shared.h — the field's drawing caches (inside the field only).
#pragma once

#include <vector>

#include "screens/art_world.h"
#include "screens/thicket_view.h"

namespace koren {

// The field's drawing state that the header need not show.
struct ThicketView::Shared {
    // The world layers and the dusk, one art pixel per texel.
    ArtWorld world;
    // Forest shade.
    plat::Texture shade;
    plat::Image shade_img;
    bool shade_dirty = false;
    const plat::Renderer* shade_owner = nullptr;
    struct Key {
        int plot = -1, year = -1, standing = -1, objs = -1;
        double w = -1, h = -1;
        bool operator==(const Key&) const = default;
    } shade_key;
    // Objects that glow, rebuilt with the plot.
    struct GlowKey {
        int plot = -1, year = -1, objs = -1;
        bool operator==(const GlowKey&) const = default;
    } glow_key;
    std::vector<int> glow;
    // What the field last saw of the model, and when that last changed (moving()).
    struct Seen {
        double left = -1, life = -1, raz = -1;  // life: every log delivered so far
        int piles = -1, pieces = -1, carry = -1, objs = -1, hero = -1, plot = -1, crew = -1;
        bool operator==(const Seen&) const = default;
    } seen;
    double seen_changed = -1e300;
    // Depth items, kept between frames to spare allocations.
    struct Item {
        double y;
        int kind;
        int i;
    };
    std::vector<Item> items;
};


}  // namespace koren
