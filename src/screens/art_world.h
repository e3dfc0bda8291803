// art_world.h — a world drawn the way pixel art wants it: one art pixel per
// texel into a small render target, then shown P times bigger with nearest
// sampling, while the interface is drawn at full resolution over it.
//
// Why: every picture of a world (the field, Kiev, the map) sits on the
// 3-pixel grid, so filling 9 screen pixels per art pixel is pure waste on a
// software rasterizer, and a dusk overlay worked out per art pixel is what
// the look wants anyway. Sprites and rotations snap to art pixels.
//
// The camera stays smooth: the target carries `margin` art pixels on every
// side, the camera's whole art pixels move what is drawn into it, and the
// rest (0..P−1 screen pixels) moves the scaled-up picture. A world point w
// therefore lands at exactly view + P·w − round(P·cam) on the screen, as if
// it had been drawn at full size.
//
// How a screen uses it (the field does this in ThicketView::draw):
//     koren::ArtWorld world;                      // kept with the screen
//     if (world.begin(r, view_rect, cam_x, cam_y)) {
//         draw_world_layers(r);                   // world points, art pixels
//         world.to_texels(r);                     // optional: per texel
//         dusk->paint(r, world.cover(), ...);
//         world.end(r);                           // the picture, scaled up
//     }
//     draw_interface(r);                          // texts, HUD: full size
// Between begin and end the renderer draws into the target with a transform
// from world points to texels; world.geom() converts points for lights.
// When begin() returns false (an empty view, no target) nothing was pushed
// and the caller draws its world the old way, straight into the canvas.
#pragma once

#include "platform/render.h"

namespace koren {

// Where the world's target lies and how points map into it. Pure geometry.
struct ArtWorldGeom {
    int px = 3;                 // screen pixels per art pixel
    int margin = 1;             // art pixels of margin on every side
    int tex_w = 0, tex_h = 0;   // the target's size, margins included
    int whole_x = 0, whole_y = 0;  // the camera's whole art pixels (floor of round(px·cam) / px)
    int rem_x = 0, rem_y = 0;   // its remaining screen pixels, 0..px−1
    plat::Rect dst;             // where the whole target is drawn, in the caller's coordinates

    // A world point (art pixels) → the target's texels.
    plat::Vec2 texel(double wx, double wy) const;
    // A point in the view's own screen pixels (origin at its top-left) → texels.
    plat::Vec2 texel_of_view(double sx, double sy) const;
    // Texels → the caller's coordinates (the screen).
    plat::Vec2 screen_of_texel(double tx, double ty) const;
    bool empty() const { return tex_w <= 0 || tex_h <= 0; }
};

// The geometry for a world filling `view` (the caller's coordinates) with
// its camera at (cam_x, cam_y) art pixels: world point w shows at
// view.xy + px·w − round(px·cam). A view smaller than one art pixel is empty.
ArtWorldGeom art_world_geom(plat::Rect view, double cam_x, double cam_y, int px = 3, int margin = 1);

class ArtWorld {
public:
    // Starts drawing the world: the target follows the view's size (made
    // again only when that changes), is pushed and cleared to `bg`, and the
    // transform maps world points to texels. An opaque `bg` (what a world
    // that covers its view should give) lets end() copy the picture
    // without blending. False, with nothing pushed,
    // when the view is empty, the camera is not finite or no target can be
    // made.
    bool begin(plat::Renderer& r, plat::Rect view, double cam_x, double cam_y, int px = 3,
               plat::Color bg = plat::CLEAR);
    // From here until end(), draw in the target's own texels (cover()):
    // the world's transform is dropped. For overlays worked out per texel.
    void to_texels(plat::Renderer& r);
    // Ends the world: back to where the caller drew, and the picture scaled
    // up with nearest sampling into the view, clipped to it.
    void end(plat::Renderer& r, plat::Color mod = plat::WHITE);

    const ArtWorldGeom& geom() const { return g_; }
    // The whole target in its own texels, as drawn into between begin and end.
    plat::Rect cover() const { return {0, 0, float(g_.tex_w), float(g_.tex_h)}; }
    const plat::RenderTarget& target() const { return t_; }
    bool drawing() const { return open_; }

private:
    ArtWorldGeom g_;
    plat::Rect view_;
    plat::RenderTarget t_;
    const plat::Renderer* owner_ = nullptr;  // targets live with their renderer's context
    bool open_ = false;
    bool world_xf_ = false;  // the world's transform is pushed
    bool opaque_ = false;    // cleared to an opaque colour: copied, not blended
};

}  // namespace koren
