// dusk.h — the dusk overlay: darkens the picture under it toward the night
// tint, leaving round pools of light, in blocks of `pix` screen pixels so
// the darkness keeps the pixel-art grid.
//
// Its owner (the field, Kiev) lays it over its picture and calls shine()
// once a frame with the model's darkness and its lights. The night colour
// comes from the owner as a function of the darkness (the model's
// dusk_tint), so this element knows nothing of the model:
//     auto* d = pic->make<koren::Dusk>(3.0, [&g](double k) {
//         koren::Color c = g.dusk_tint(k);
//         return plat::Color{float(c.r), float(c.g), float(c.b), float(c.a)};
//     });
// It takes no pointer events and starts hidden; it fills its parent unless
// placed otherwise. Drawing runs data/shaders/dusk.frag twice: multiplied
// into the picture (darkness, tinted light) and added (haze, bright light).
//
// Cost: the picture is cut into tiles of 16 × 16 blocks, and each tile's
// shading loops only over the lights that reach it, so a pixel far from
// every light costs no light at all.
//
// A screen that draws its world at art resolution (art_world.h) sets
// `painted_by_owner` and calls paint() itself inside its world target, with
// one block per texel: then the overlay is worked out once per art pixel and
// scaled up with the picture, and its own draw() does nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/element.h"

namespace koren {

class Dusk : public ui::Element {
public:
    static constexpr int MAX_LIGHTS = 48;  // lights used at most
    static constexpr double FADE = 0.4;    // darkness change per second

    // A pool of light: centre in pixels from the overlay's top-left, radius in
    // pixels, strength 0..1, colour (components above 1 brighten).
    struct Light {
        float x = 0, y = 0, radius = 0, strength = 0;
        float r = 1, g = 1, b = 1;
    };
    // The night colour for a darkness k: red, green, blue and the grey amount (alpha).
    using Tint = std::function<plat::Color(double k)>;

    Dusk(double pix, Tint tint);

    double pix;     // block size in screen pixels
    double k = -1;  // current darkness 0..1; −1 until the first shine
    std::string shader_path = "shaders/dusk.frag";

    // Once a frame: the first call takes `want` at once, later ones move
    // toward it by at most FADE × dt. Shown only while k > 0.01.
    void shine(double want, const std::vector<Light>& lights, double dt);

    // What the shader gets (after the last shine).
    plat::Color night() const { return night_; }  // rgb "night", a "grey"
    int count() const { return count_; }
    const std::array<float, MAX_LIGHTS * 4>& lights() const { return lights_; }  // x, y, radius, strength
    const std::array<float, MAX_LIGHTS * 4>& colors() const { return colors_; }  // r, g, b, 1

    void draw(ui::Canvas& c) override;

    // Set by an owner that paints the overlay into its own picture.
    bool painted_by_owner = false;
    // Paints the overlay over `cover` (the current coordinates), where a
    // point p of the overlay's own pixels — the ones its lights are given in
    // — lies at origin + p × scale, worked out in blocks of `block` units
    // counted from cover's corner. `alpha` fades the whole overlay.
    void paint(plat::Renderer& r, plat::Rect cover, plat::Vec2 origin, float scale, float block, float alpha = 1);
    // Tiles of the last paint and how many light tests their shading ran
    // (the sum over tiles of the lights reaching each): what the overlay cost.
    int tiles_painted() const { return tiles_; }
    int light_work() const { return light_work_; }

    static constexpr int TILE_BLOCKS = 16;  // a tile is this many blocks square

private:
    Tint tint_;
    plat::Color night_{1, 1, 1, 0};
    int count_ = 0;
    std::array<float, MAX_LIGHTS * 4> lights_{};
    std::array<float, MAX_LIGHTS * 4> colors_{};
    plat::Shader shader_;
    const plat::Renderer* shader_owner_ = nullptr;
    int tiles_ = 0, light_work_ = 0;
};

}  // namespace koren
