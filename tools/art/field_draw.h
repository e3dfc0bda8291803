// field_draw.h — the drawing kit of the field art (trees, figures, things).
//
// Everything on the field is painted from masks: a shape is a set of art
// pixels, and painting gives each pixel one tone of a ramp by where it
// sits in its form (light from the upper left). The kit keeps, per pixel,
// which ramp painted it, so the outline can take the dark tone of the
// form it rings: trees and ground are ringed in their own hue, figures in
// the outline colour. No gradients: a ramp has five tones and a form uses
// three or four of them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace art::field {

// deep, shade, base, light, highlight — and the outline ringing the form.
struct Ramp {
    RGBA out, deep, shade, base, light, hi;
    RGBA tone(int i) const;  // 0 deep … 4 highlight, clamped
};

// A ramp from five hex codes, darkest first; the outline is given apart.
Ramp ramp(uint32_t out, uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi);

class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w), h_(h), m_(static_cast<size_t>(w) * h, 0) {}
    int w() const { return w_; }
    int h() const { return h_; }
    bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && m_[y * w_ + x]; }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) m_[y * w_ + x] = v;
    }
    Mask operator|(const Mask& o) const;
    Mask operator&(const Mask& o) const;
    Mask operator-(const Mask& o) const;
    Mask& operator|=(const Mask& o) { return *this = *this | o; }
    Mask shifted(int dx, int dy) const;
    Mask grown(int n) const;    // 4-neighbour dilation, n steps
    Mask shrunk(int n) const;   // 4-neighbour erosion, n steps
    Mask mirrored_about(double cx) const;
    bool empty() const;
    std::array<int, 4> bounds() const;  // x, y, w, h; zeros when empty

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> m_;
};

using Pts = std::vector<std::pair<double, double>>;

// A working picture: colours plus, per pixel, the ramp that painted it
// (−1 for none, −2 for a pixel with a fixed outline of its own).
class Pic {
public:
    Pic(int w, int h);
    int w() const { return c.w(); }
    int h() const { return c.h(); }

    // Shapes on this picture's grid. A pixel belongs when its centre lies
    // inside, so centres on half pixels give even widths.
    Mask none() const { return Mask(w(), h()); }
    Mask ell(double cx, double cy, double rx, double ry) const;
    Mask circle(double cx, double cy, double r) const { return ell(cx, cy, r, r); }
    Mask rect(double x, double y, double w, double h) const;
    Mask poly(const Pts& pts) const;
    // A stroke of round ends: every pixel whose centre lies within r of the
    // segment; r0 at the first end, r1 at the second.
    Mask capsule(double x0, double y0, double x1, double y1, double r0, double r1) const;
    Mask capsule(double x0, double y0, double x1, double y1, double r) const { return capsule(x0, y0, x1, y1, r, r); }
    // A polyline stroke whose width tapers from r0 to r1 along its length.
    Mask stroke(const Pts& pts, double r0, double r1) const;
    Mask opaque() const;        // every painted pixel
    Mask of_ramp(int id) const; // pixels painted by one ramp

    int add(const Ramp& r);     // registers a ramp, returns its id
    const Ramp& rp(int id) const { return ramps_[id]; }

    void px(int x, int y, int ramp_id, int tone);
    void put(int x, int y, RGBA col, int ramp_id = -2);
    void fill(const Mask& m, int ramp_id, int tone);
    // Lit on its upper-left rim, the deep tone on the lower-right rim and a
    // band of shade inside it: the way interface art shades a form.
    void paint(const Mask& m, int ramp_id, int band = 2, bool hi_rim = false);
    // A round form lit from the upper left, in tone bands (a ball, a
    // clump of leaves). bias lifts (+) or sinks (−) the whole form; top
    // caps the brightest tone used.
    void ball(const Mask& m, double cx, double cy, double rx, double ry, int ramp_id, double bias = 0.0, int top = 3);
    // Tone of a ball at a point, before it is painted (−1 … 4).
    static int ball_tone(double x, double y, double cx, double cy, double rx, double ry, double bias, int top);
    // A long form (trunk, limb) lit from the left: light on its left
    // edge, shade toward the right, deep on the right edge.
    void bark(const Mask& m, int ramp_id, int light_w = 1, int shade_w = 2);

    // Rings every painted region with the outline of its ramp (pixels
    // with a fixed colour take `fixed_out`).
    void outline(RGBA fixed_out, bool diag = false);
    // Rings with one colour, whatever painted the form (figures).
    void outline_all(RGBA col, bool diag = false);
    // Replaces lone pixels (no 4-neighbour of the same colour) inside the
    // mask by the colour most common around them.
    void despeckle(const Mask& m);
    // Merges every patch of one colour smaller than min_px (4-connected)
    // inside the mask into the colour bordering it most: flat areas, no
    // crumbs of tone.
    void merge_small(const Mask& m, int min_px);

    Canvas c;
    std::vector<int> mat;

private:
    std::vector<Ramp> ramps_;
};

// A deterministic value in [0, 1) from integers: shape choices (where a
// clump sits, how long a strand hangs), never per-pixel texture.
double hash01(int a, int b = 0, int c = 0);

// Crops a picture to its opaque box (kept at least 1 × 1); the anchor
// (ax, ay) is moved with it.
Canvas trim(const Canvas& c, int& ax, int& ay);

}  // namespace art::field
