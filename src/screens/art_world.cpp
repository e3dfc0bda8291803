// art_world.cpp — the world target's geometry and its begin/end around a
// screen's world layers.
#include "screens/art_world.h"

#include <cmath>

namespace koren {

namespace {
// round(px·cam) split into whole art pixels and the rest, the rest 0..px−1
// also for a camera above the world's origin (negative).
void split(double cam, int px, int& whole, int& rem) {
    const long long s = std::llround(double(px) * cam);
    long long q = s / px;
    if (s % px != 0 && s < 0) --q;
    whole = int(q);
    rem = int(s - q * px);
}
}  // namespace

plat::Vec2 ArtWorldGeom::texel(double wx, double wy) const {
    return {float(wx - whole_x + margin), float(wy - whole_y + margin)};
}

plat::Vec2 ArtWorldGeom::texel_of_view(double sx, double sy) const {
    return {float((sx + margin * px + rem_x) / px), float((sy + margin * px + rem_y) / px)};
}

plat::Vec2 ArtWorldGeom::screen_of_texel(double tx, double ty) const {
    return {float(dst.x + tx * px), float(dst.y + ty * px)};
}

ArtWorldGeom art_world_geom(plat::Rect view, double cam_x, double cam_y, int px, int margin) {
    ArtWorldGeom g;
    g.px = px < 1 ? 1 : px;
    g.margin = margin < 0 ? 0 : margin;
    if (!(view.w >= float(g.px)) || !(view.h >= float(g.px))) return g;
    if (!std::isfinite(cam_x) || !std::isfinite(cam_y)) return g;
    split(cam_x, g.px, g.whole_x, g.rem_x);
    split(cam_y, g.px, g.whole_y, g.rem_y);
    g.tex_w = int(std::ceil(view.w / float(g.px))) + 2 * g.margin;
    g.tex_h = int(std::ceil(view.h / float(g.px))) + 2 * g.margin;
    g.dst = {view.x - float(g.margin * g.px + g.rem_x), view.y - float(g.margin * g.px + g.rem_y),
             float(g.tex_w * g.px), float(g.tex_h * g.px)};
    return g;
}

bool ArtWorld::begin(plat::Renderer& r, plat::Rect view, double cam_x, double cam_y, int px, plat::Color bg) {
    if (open_) end(r);
    g_ = art_world_geom(view, cam_x, cam_y, px);
    if (g_.empty()) return false;
    if (owner_ != &r || !t_ || t_.w() != g_.tex_w || t_.h() != g_.tex_h) {
        t_ = r.make_target(g_.tex_w, g_.tex_h);
        owner_ = &r;
    }
    if (!t_) return false;
    view_ = view;
    opaque_ = bg.a >= 1;
    r.push_target(t_);
    r.clear(bg);
    r.push_transform(float(g_.margin - g_.whole_x), float(g_.margin - g_.whole_y), 1);
    open_ = true;
    world_xf_ = true;
    return true;
}

void ArtWorld::to_texels(plat::Renderer& r) {
    if (!open_ || !world_xf_) return;
    r.pop_transform();
    world_xf_ = false;
}

void ArtWorld::end(plat::Renderer& r, plat::Color mod) {
    if (!open_) return;
    open_ = false;
    to_texels(r);
    r.pop_target();
    r.push_clip(view_);
    // An opaque world covers everything under it: laid down without
    // blending, the cheapest full-view pass a software rasterizer has.
    const plat::Blend keep = r.blend();
    if (opaque_ && mod.a >= 1) r.set_blend(plat::Blend::Copy);
    r.draw(t_, g_.dst, mod);
    r.set_blend(keep);
    r.pop_clip();
}

}  // namespace koren
