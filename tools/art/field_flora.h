// field_flora.h — how the field's plants are built: foliage, trunks, tiers.
//
// Foliage is a set of big forms (blobs) covered with small leaf clusters.
// Each cluster takes its tone from two lights at once — where it sits on
// its blob and where the pixel sits on the cluster — so a crown shows both
// its mass and its leafy edges, in four or five flat tones. Clusters
// higher up overlap the ones below, so every cluster casts a dark scallop
// on the next. Conifers are stacks of toothed tiers lit from the left.
#pragma once
#include <vector>

#include "field_draw.h"

namespace art::field {

struct Blob { double x, y, rx, ry; };

struct Leafy {
    double leaf = 3.5;      // radius of a leaf cluster
    double spacing = 1.45;  // distance between clusters, in cluster radii
    double k_big = 0.9;     // weight of the blob's light
    double k_small = 0.42;  // weight of the cluster's own light
    double k_global = 0.5;  // upper-left of the whole crown is lighter
    double bias = 0.0;
    int top = 4;            // brightest tone used
    bool despeckle = true;
    int lobes = 0;          // clusters with pointed lobes (a maple's leaves); 0: round
    int min_patch = 4;      // tone patches smaller than this merge into their neighbours
};

// Paints the foliage and returns the pixels it covers.
Mask foliage(Pic& p, int id, const std::vector<Blob>& blobs, const Leafy& o, int seed);

// A lumpy crown: one blob with `n` smaller ones round its rim.
std::vector<Blob> crown(double cx, double cy, double rx, double ry, int n, int seed, double lump = 0.5);

// A trunk or limb along a polyline, tapering from r0 to r1, lit from the left.
Mask limb(Pic& p, int id, const Pts& line, double r0, double r1);

// Darkens the bark just under the foliage (the crown's own shadow).
void shade_under(Pic& p, const Mask& leaves, int bark_id, int rows = 2);

// A conifer: `tiers` toothed tiers from the apex at (cx, top) down to
// `bottom`, half-widths growing from w_top to w_bottom.
struct Tiers {
    double cx, top, bottom, w_top, w_bottom;
    int tiers = 7;
    double droop = 2.0;     // how far the tips of a tier hang below its middle
    int teeth = 0;          // teeth per side on a tier's lower edge (0: by width)
    double lean = 0.0;      // apex shift per unit of height (a bent top)
    int seed = 0;
};
Mask conifer(Pic& p, int id, const Tiers& t);

// Small round fruits or flowers in clusters of three, on the foliage.
void berries(Pic& p, const Mask& on, int id, int count, int seed, int size = 1);

}  // namespace art::field
