// thicket_draw.cpp — the field's picture: ground and river, the wall of
// trees at the far edge, the forest shade, the depth-sorted objects and
// figures, glints and fireflies, hit-point bars, the stick, and the lights
// that the dusk overlay leaves bright.
//
// The world layers are drawn in world points into the field's art target
// (art_world.h), one art pixel per texel, together with the dusk, and shown
// P times bigger; the top layer is drawn at full size over it, under one
// transform (P screen pixels per art pixel, the camera applied). Sprites
// and turns land on the art grid either way.
// Runs of one texture batch into one draw call; the forest shade is one
// cached texture, redrawn only when the standing objects change.
// A picture missing from the art file draws nothing; debug builds mark it
// with a flat rectangle so a missing name is seen at once.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/tables/forest.h"
#include "screens/thicket_crew.h"
#include "screens/thicket_shared.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"

namespace koren {

namespace {

// Equal inputs give equal output, with no state in between. Drawing code can therefore ask again
// every frame for the same "random" look, where a real generator would make the picture jump.
uint32_t hash3(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// Uses the low 24 bits and divides by 2^24, so the result lies in 0..1 and never reaches 1.
// Callers shift h first to draw further numbers from one hash.
double unit(uint32_t h) { return double(h & 0xFFFFFF) / double(0x1000000); }

constexpr plat::Color FIREFLY = plat::Color::hex(0xf8f0a0);
constexpr plat::Color GLINT_BLUE = plat::Color::hex(0xbfe4ff);
constexpr plat::Color TWINKLE = plat::Color::hex(0xfff6c0);

// Release builds compile the body away; the void casts keep the unused parameters from raising
// warnings there.
void placeholder(plat::Renderer& r, float x, float y, float w, float h) {
#ifndef NDEBUG
    r.rect({x, y, w, h}, {1.0f, 0.0f, 1.0f, 0.5f});
#else
    (void)r, (void)x, (void)y, (void)w, (void)h;
#endif
}

}  // namespace

// Created on first use, also from const methods such as lights(), so callers need no null check.
ThicketView::Shared& ThicketView::sh() const {
    if (!s_) s_ = std::make_unique<Shared>();
    return *s_;
}

// ---- sprite helpers -------------------------------------------------------------

struct ThicketDraw {
    // Holds references only, so it is built on the stack inside a drawing method and must not
    // outlive that call.
    ThicketView& v;
    plat::Renderer& r;

    // A still picture with its anchor on (x, y).
    void still(const ArtEntry* e, double x, double y, plat::Color mod = plat::WHITE, bool flip = false,
               double dx = 0, double dy = 0) {
        // An unknown or incomplete entry draws nothing at all, while a complete entry whose
        // texture is missing gets the placeholder below.
        if (!e || !e->ok()) return;
        ThicketArt::Sprite sp = v.art.still_sprite(r, *e);
        // A mirrored picture has its anchor mirrored too: with w 20 and base_x 6 it lies at 14, so
        // for x = 100 the left edge is at 86 and the foot point stays put.
        double ax = flip ? e->w - e->base_x : e->base_x;
        if (!sp) {
            placeholder(r, float(x - ax + dx), float(y - e->base_y + dy), float(e->w), float(e->h));
            return;
        }
        r.draw(sp.tex, sp.src, {float(x - ax + dx), float(y - e->base_y + dy), float(e->w), float(e->h)}, mod, 0,
               std::nullopt, flip);
    }
    // Frame k of an animation, its feet on (x, y).
    void figure(const ArtEntry* e, int k, double x, double y, bool flip, plat::Color mod = plat::WHITE) {
        if (!e) return;
        ThicketArt::Sprite sp = v.art.frame_sprite(r, *e, k);
        // Animations may come without a size of their own; then it is the frame's texture size
        // divided by hd, for example 48 texture pixels at hd 2 make 24 art pixels. With neither,
        // the size is 0.
        double w = e->w > 0 ? e->w : (sp ? sp.src.w / v.art.hd : 0);
        double h = e->h > 0 ? e->h : (sp ? sp.src.h / v.art.hd : 0);
        double ax = e->anchor_x(), ay = e->anchor_y();
        if (flip) ax = w - ax;
        if (!sp) {
            placeholder(r, float(x - ax), float(y - ay), float(w), float(h));
            return;
        }
        r.draw(sp.tex, sp.src, {float(x - ax), float(y - ay), float(w), float(h)}, mod, 0, std::nullopt, flip);
    }
    // A flat fill from the atlas's white patch: it batches with the pictures.
    void fill(plat::Rect rc, plat::Color c) {
        // Without a patch the plain rectangle looks the same and only costs the shared batch.
        ThicketArt::Sprite w = v.art.white(r);
        if (w) r.draw(w.tex, w.src, rc, c);
        else r.rect(rc, c);
    }
    void shadow(double x, double y, double w) {
        // For w = 30 the half width is 12, the middle row 4 px high and the outer rows 8 px to
        // each side. At y = 100 that covers 97 (16 wide), 98 to 101 (24 wide) and 102 (16 wide).
        double hw = std::max(2.0, std::floor(w * 0.4));
        double hh = std::max(1.0, std::floor(hw / 3.0));
        // A stepped ellipse: three rows, widest in the middle, on the art grid.
        plat::Color c = ThicketView::SHADOW;
        double x0 = std::floor(x - hw), y0 = std::floor(y - hh / 2), iw = std::floor(hw * 0.7);
        fill({float(x0), float(y0), float(2 * hw), float(hh)}, c);
        fill({float(std::floor(x) - iw), float(y0 - 1), float(2 * iw), 1}, c);
        fill({float(std::floor(x) - iw), float(y0 + hh), float(2 * iw), 1}, c);
    }
};

// ---- the frame's picture --------------------------------------------------------

void ThicketView::draw(ui::Canvas& c) {
    // A field smaller than one art pixel in either direction has nothing to show.
    if (rect_.w < P || rect_.h < P) return;
    if (map_shown) return;  // the map covers the whole field
    plat::Renderer& r = c.r;
    // One art pixel per texel, the dusk per art pixel, then scaled up; the
    // top layer (a child drawn after this) stays at full size over it.
    ArtWorld& w = sh().world;
    // When the art target is switched off or cannot begin, control falls through to the direct
    // drawing below, which gives the same world layers without the dusk pass.
    if (art_world && w.begin(r, rect_, 0, cam, P, ui::UI::BG)) {
        // Tells the dusk overlay that its picture is made here, so that the darkness is not laid
        // on twice; the direct path clears the flag again.
        if (dusk) dusk->painted_by_owner = true;
        draw_world(r);
        // The world is drawn in world points but the dusk in texels, so the switch has to come
        // between the two, and both before end() shows the target.
        w.to_texels(r);
        if (dusk && dusk->visible)
            dusk->paint(r, w.cover(), w.geom().texel_of_view(0, 0), 1.0f / P, 1, c.mod.a * dusk->modulate.a);
        w.end(r);
        return;
    }
    if (dusk) dusk->painted_by_owner = false;
    r.push_clip(rect_);
    // The camera offset is rounded to whole screen pixels after scaling: with P = 3 and cam = 10.4
    // the shift is 31 and not 31.2. draw_top uses the same expression, so both layers stay
    // aligned.
    r.push_transform(rect_.x, float(rect_.y - std::round(P * cam)), float(P));
    draw_world(r);
    r.pop_transform();
    r.pop_clip();
}

// Later layers cover earlier ones: ground effects lie under the wall and the trees, the shade lies
// on the ground under all objects, and the flying effects pass in front of them.
void ThicketView::draw_world(plat::Renderer& r) {
    draw_ground(r);
    draw_glints(r);
    if (fx) fx->draw_world(r, WorldLayer::ground);
    draw_wall(r);
    draw_shade(r);
    draw_items(r);
    if (fx) fx->draw_world(r, WorldLayer::effects);
    draw_events_world(r);
}

void ThicketView::draw_top(plat::Renderer& r) {
    if (rect_.w < P || rect_.h < P) return;
    if (map_shown) return;
    r.push_clip(rect_);
    r.push_transform(rect_.x, float(rect_.y - std::round(P * cam)), float(P));
    // Hearts, bars, fireflies, the reveal, then the arrows and the river hint.
    draw_hearts(r);
    draw_bars(r);
    draw_fireflies(r);
    draw_events_top(r);
    if (fx) fx->draw_world(r, WorldLayer::top);
    if (hud) hud->draw_world(r, WorldLayer::top);
    r.pop_transform();
    // From here on coordinates are screen pixels from the field's corner, without camera or scale,
    // as the stick and the speech bubble need.
    r.push_transform(rect_.x, rect_.y, 1);
    draw_events_screen(r);
    draw_stick(r);
    if (fx) fx->draw_screen(r);
    if (talk) talk->draw_bubble(r);
    if (hud) hud->draw_screen(r);
    r.pop_transform();
    r.pop_clip();
}

// ---- ground, river, glints ------------------------------------------------------

void ThicketView::draw_ground(plat::Renderer& r) {
    const double vw = view_w(), vh = view_h();
    const double y0 = cam, y1 = cam + vh;
    const double ox = plot_x();
    const ArtEntry* gr = art.find("ground_wild");
    if (gr && gr->ok()) {
        ThicketArt::Sprite t = art.still_sprite(r, *gr);
        const double tw = gr->w, th = gr->h;
        // The first tile starts at or left of 0, less than one tile away: ox = 50 with tw = 64
        // gives 50 - 64 = -14. Because ox is the plot's position, the ground slides along when the
        // plot moves.
        double sx = ox - std::ceil(ox / tw) * tw;  // ≤ 0
        // Rows are counted from world zero and not from the view, so the pattern stays in place
        // while the camera moves. floor also works above zero: y0 = -10 with th = 64 starts at
        // -64.
        double sy = std::floor(y0 / th) * th;
        for (double y = sy; y < y1; y += th)
            for (double x = sx; x < vw; x += tw) {
                if (t) r.draw(t.tex, t.src, plat::Rect{float(x), float(y), float(tw), float(th)});
                else placeholder(r, float(x), float(y), float(tw), float(th));
            }
    } else {
        placeholder(r, 0, float(y0), float(vw), float(vh));
    }
    const ArtEntry* rv = art.find("river");
    // The river is placed by its waterline and not by an anchor, so ok(), which also demands a
    // base, would be too strict here.
    if (rv && rv->file.size() && rv->w > 0 && rv->h > 0) {
        ThicketArt::Sprite t = art.still_sprite(r, *rv);
        const double tw = rv->w;
        // rv->water is the waterline's depth inside the picture; subtracting it puts that row
        // exactly on river_line().
        const double top = river_line() - rv->water;
        if (top < y1 && top + rv->h > y0) {
            double sx = ox - std::ceil(ox / tw) * tw;
            for (double x = sx; x < vw; x += tw) {
                if (t) r.draw(t.tex, t.src, plat::Rect{float(x), float(top), float(tw), float(rv->h)});
                else placeholder(r, float(x), float(top), float(tw), float(rv->h));
            }
        }
    } else {
        placeholder(r, 0, float(river_line()), float(vw), 30);
    }
}

void ThicketView::draw_glints(plat::Renderer& r) {
    const double vw = view_w();
    if (vw <= 0) return;
    const double rl = river_line();
    if (rl > cam + view_h() + 10 || rl + 40 < cam) return;
    for (int i = 0; i < GLINTS; ++i) {
        uint32_t h = hash3(uint32_t(i), 77u, 5u);
        // Each glint has a hashed start and drifts right at 7 px/s. The wrap is 6 px wider than
        // the view and shifted by 3, so glints enter and leave outside the edges.
        double x = std::fmod(unit(h) * vw + 7.0 * clock, vw + 6.0) - 3.0;
        Band b = river_band(x);
        // The glint stays one pixel inside the water band: a half width of 5 gives centre ± 4. The
        // max keeps a very narrow band from turning the range around. Since the band is read at
        // the current x, the glint follows the river's bends.
        double y = std::floor(b.centre + (unit(hash3(uint32_t(i), 3u, 9u)) - 0.5) * 2.0 * std::max(0.0, b.half - 1));
        double len = 1.0 + unit(hash3(uint32_t(i), 11u, 2u)) * 1.3;
        // One glint cycle lasts 1 / 0.45, about 2.2 seconds, with a hashed offset so they do not
        // flash together. Squaring the sine below makes the bright moment shorter and the fade
        // softer.
        double ph = std::fmod(clock * 0.45 + unit(hash3(uint32_t(i), 13u, 4u)), 1.0);
        double a = std::sin(ph * M_PI);
        a *= a;
        if (a < 0.03) continue;
        r.rect({float(std::floor(x)), float(y), float(std::round(len)), 1}, {1, 1, 1, float(0.75 * a)});
        if (i % 4 == 0) r.rect({float(std::floor(x)), float(y - 1), float(std::max(1.0, std::round(len) - 1)), 1},
                              GLINT_BLUE.with_alpha(float(0.6 * a)));
    }
}

// ---- the wall at the far edge ---------------------------------------------------

void ThicketView::draw_wall(plat::Renderer& r) {
    const FieldRect f = field();
    // Only when the camera shows the far edge.
    if (cam > f.y + 10) return;
    const int zone = std::clamp(g.zone(), 0, 2);
    const auto& bigs = ThicketArt::looks_of("большое", zone);
    const auto& trees = ThicketArt::looks_of("дерево", zone);
    // Only pointers are collected, so no strings are copied in a frame; they point into the lists
    // held by reference above. Each name has an equal chance, so the longer list supplies more of
    // the wall.
    std::vector<const std::string*> pool;
    for (auto& s : bigs) pool.push_back(&s);
    for (auto& s : trees) pool.push_back(&s);
    if (pool.empty()) return;
    const double vw = view_w();
    const int plot = std::max(0, g.plot);
    ThicketDraw d{*this, r};
    // Rows go from the farthest to the nearest, so nearer trees cover those behind. Row 2 stands
    // 32 px beyond the edge at brightness 0.6, row 0 stands 2 px beyond it at 0.8.
    for (int row = WALL_ROWS - 1; row >= 0; --row) {
        const double y = f.y - 2 - 15.0 * row;
        const float b = float(0.8 - 0.1 * row);
        double x = -8 + unit(hash3(uint32_t(row), uint32_t(plot), 1u)) * 12;
        for (int i = 0; x < vw + 24; ++i) {
            // The plot number enters the hash, so each plot shows its own choice of trees, the
            // same in every frame. Bit 8 of the same hash decides the mirroring.
            uint32_t h = hash3(uint32_t(row), uint32_t(i), uint32_t(plot) + 101u);
            const std::string& look = *pool[h % pool.size()];
            double jy = std::floor(unit(hash3(uint32_t(row), uint32_t(i), 7u)) * 6.0);
            const ArtEntry* e = art.find(look);
            d.still(e, std::floor(x), y - jy, {b, b, b, 1}, (h >> 8) & 1);
            // Steps are whole pixels from 17 to 24. The step is taken even when a look has no
            // picture, so the loop always reaches the right side.
            x += 17 + std::floor(unit(hash3(uint32_t(row), uint32_t(i), 9u)) * 8.0);
        }
    }
}

// ---- the forest shade -----------------------------------------------------------

bool ThicketView::shade_rebuild() {
    Shared& s = sh();
    const FieldRect f = field();
    int standing = 0;
    for (int j = 0; j < int(g.objs.size()); ++j)
        if (stands(j)) ++standing;
    // The key holds what the shade is compared by; felling one tree lowers the standing count and
    // forces a rebuild. An equal key ends the method before any pixel work, which is the usual
    // case in a frame.
    Shared::Key key{g.plot, g.years, standing, int(g.objs.size()), f.w, f.h};
    if (key == s.shade_key) return false;
    s.shade_key = key;
    // Only the picture in memory is made here. The flag tells draw_shade to upload it, since
    // making a texture needs a renderer.
    s.shade_dirty = true;
    ++shade_builds;
    // Cells of 2 × 2 art pixels over the whole field.
    const int cw = std::max(1, int(std::ceil(f.w / 2))), ch = std::max(1, int(std::ceil(f.h / 2)));
    plat::Image& img = s.shade_img;
    img.w = cw;
    img.h = ch;
    img.rgba.assign(size_t(cw) * size_t(ch) * 4, 0);
    const plat::Color c = FOREST_SHADE;
    std::vector<float> alpha(size_t(cw) * size_t(ch), 0.0f);
    for (int j = 0; j < int(g.objs.size()); ++j) {
        if (!stands(j)) continue;
        const koren::P p = g.objs[size_t(j)].p;
        const double fx0 = p.x * f.w, fy0 = p.y * f.h - 2;  // field-local art px
        // The ellipse is at least 14 px to each side and a little over half as high: radius 20
        // gives a = 21 and b = 11.55. Its centre lies 2 px above the foot point.
        const double a = std::max(14.0, 1.05 * radius(j)), b = 0.55 * a;
        // Bounds are in cells, hence the division by 2, and are cut to the image so that trees
        // near the edge cannot write outside it.
        int x0 = std::max(0, int((fx0 - a) / 2)), x1 = std::min(cw - 1, int((fx0 + a) / 2) + 1);
        int y0 = std::max(0, int((fy0 - b) / 2)), y1 = std::min(ch - 1, int((fy0 + b) / 2) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // x * 2 + 1 is the middle of a cell in art pixels. Dividing by the half axes turns
                // the ellipse into a unit circle, so d is 0 at the centre and 1 on the rim.
                double dx = (x * 2 + 1 - fx0) / a, dy = (y * 2 + 1 - fy0) / b;
                double d = std::sqrt(dx * dx + dy * dy);
                if (d >= 1) continue;
                // Soft toward the rim in three steps, so it stays pixel art.
                float k = d < 0.55 ? 1.0f : d < 0.8 ? 0.66f : 0.33f;
                float& al = alpha[size_t(y) * size_t(cw) + size_t(x)];
                // Taking the larger value, instead of adding, keeps overlapping shades at one even
                // darkness in a dense forest.
                al = std::max(al, k);
            }
    }
    for (size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] <= 0) continue;
        img.rgba[i * 4 + 0] = uint8_t(c.r * 255);
        img.rgba[i * 4 + 1] = uint8_t(c.g * 255);
        img.rgba[i * 4 + 2] = uint8_t(c.b * 255);
        img.rgba[i * 4 + 3] = uint8_t(std::clamp(alpha[i] * c.a, 0.0f, 1.0f) * 255);
    }
    return true;
}

void ThicketView::draw_shade(plat::Renderer& r) {
    Shared& s = sh();
    shade_rebuild();
    // A texture belongs to the renderer that made it, so another renderer needs an upload of its
    // own even when the trees have not changed.
    if (s.shade_owner != &r) s.shade_dirty = true;
    if (s.shade_dirty && s.shade_img.valid()) {
        s.shade = r.make_texture(s.shade_img);
        s.shade_owner = &r;
        s.shade_dirty = false;
    }
    if (!s.shade) return;
    const FieldRect f = field();
    if (cleared_t >= 0 && cleared_t < CLEAR_T) return;  // the new plot waits off to the right
    // The same offset as new_shift in draw_items, so the shade arrives together with its trees.
    double shift = cleared_t >= 0 ? slide() + f.w : 0.0;
    const int cw = s.shade.w(), ch = s.shade.h();
    // Each cell covers 2 x 2 art pixels, so the texture is drawn at twice its size; for an odd
    // field width it reaches one pixel further.
    r.draw(s.shade, plat::Rect{0, 0, float(cw), float(ch)},
           plat::Rect{float(f.x + shift), float(f.y), float(cw * 2), float(ch * 2)});
}

// ---- the depth-sorted picture ---------------------------------------------------

namespace {
// The kind tells which list an item's index belongs to. The order of the values has no effect on
// depth, which comes from y alone.
enum ItemKind { IT_OLD_STUMP, IT_OBJ, IT_STUMP, IT_FALL, IT_PILE, IT_GIFT, IT_HAULER, IT_LEAVER, IT_ILYA, IT_FIGURE, IT_KOSH };

std::string stump_of(const ThicketArt& art, const Obj& o, const std::string& look) {
    // Only objects without a resource may have a stump of their own, and only if the art file has
    // one; the rest go by kind, and sawdust stands for anything not listed.
    if (o.res.empty() && art.has("stump_" + look)) return "stump_" + look;
    if (o.kind == "молодняк") return "stump_s";
    if (o.kind == "дерево") return "stump_m";
    if (o.kind == "большое") return "stump_l";
    if (o.kind == GIANT_KIND) return "stump_xl";
    return "sawdust";
}

const char* pile_art(int n) {
    // The limits are inclusive: 3 logs still use "pile3" and 4 use "pile6". Everything above 10
    // shares the largest picture.
    if (n <= 3) return "pile3";
    if (n <= 6) return "pile6";
    if (n <= 10) return "pile10";
    return "pile15";
}
}  // namespace

// The load rides on his back: from the shoulders up, a little behind him.
WPt ThicketView::stack_base() const { return {ilya.x - 5 * face, std::floor(ilya.y - head_up * 0.5)}; }

int ThicketView::stack_shown() const {
    // The drawn stack stops at the most steps that fit in STACK_MAX_H, though carry_n may be
    // higher.
    int most = int(std::floor(STACK_MAX_H / STACK_STEP));
    return std::clamp(g.carry_n, 0, most);
}

int ThicketView::ilya_frame() const {
    const ArtEntry* e = art.find("th_ilya");
    const double fps = e ? e->fps_or(10.0) : 10.0;
    // A swing is four frames long, so it lasts 0.4 s at 10 fps. At swing_t = 0.25 k is 2, which
    // gives frame 6 standing or 10 walking; the clamp guards the last moment against rounding up
    // to 4.
    const double swing_len = 4.0 / fps;
    if (cleared_t < 0 && swing_t < swing_len) {
        int k = std::clamp(int(std::floor(swing_t * fps)), 0, 3);
        return (walking ? 8 : 4) + k;
    }
    if (walking) return int(std::floor(walk_dist / ILYA_STRIDE)) % 4;
    // While the button is held between two swings he stays in the last frame of the standing swing
    // instead of dropping to the idle frame.
    if (g.hold && cleared_t < 0) return 7;
    return 0;
}

void ThicketView::draw_items(plat::Renderer& r) {
    Shared& s = sh();
    ThicketDraw d{*this, r};
    const double vh = view_h(), top = cam, bottom = cam + vh;
    const bool change = cleared_t >= 0;
    const double old_shift = change ? slide() : 0.0;
    // The two plots lie one field width apart and share slide(), so they move as one strip.
    const double new_shift = change ? slide() + field().w : 0.0;
    const FieldRect f = field();
    auto& items = s.items;
    // The list lives in Shared and is only emptied, so its memory serves again in the next frame.
    items.clear();
    auto obj_visible = [&](double fy, double base_y, double h) {
        // Objects are tested by their whole picture, because a tall tree can show its crown while
        // its foot is below the view. Stumps, piles and gifts use a fixed height instead, and
        // figures fixed margins.
        double y0 = fy - base_y, y1 = y0 + h;
        return y1 >= top - 2 && y0 <= bottom + 2;
    };
    auto low_visible = [&](double fy) { return fy >= top - 4 && fy - STUMP_TALL <= bottom; };
    auto fig_visible = [&](double fy) { return fy >= top - 40 && fy <= bottom + 60; };

    if (change && cleared_t < CLEAR_T + MOVE_T)
        for (int i = 0; i < int(old_objs.size()); ++i) {
            double fy = std::floor(f.y + old_objs[size_t(i)].o.p.y * f.h);
            if (low_visible(fy)) items.push_back({fy, IT_OLD_STUMP, i});
        }
    // During the first part of a change the new plot stays hidden; after CLEAR_T its standing
    // objects slide in. Its stumps, piles and gifts wait until the change is over.
    if (!change || cleared_t >= CLEAR_T)
        for (int j = 0; j < int(g.objs.size()); ++j) {
            WPt ft = foot(j);
            if (stands(j)) {
                const ArtEntry* e = look_entry(j);
                if (e && obj_visible(ft.y, e->base_y, e->h)) items.push_back({ft.y, IT_OBJ, j});
            } else if (!change && low_visible(ft.y)) {
                // A larger y is drawn later and so lies in front. The small offsets settle equal
                // foot lines: gift (-0.3), tree (0), pile (+0.3), stump (+0.5).
                items.push_back({ft.y + 0.5, IT_STUMP, j});
            }
        }
    for (int i = 0; i < int(falls.size()); ++i) items.push_back({falls[size_t(i)].foot.y, IT_FALL, i});
    if (!change) {
        for (int i = 0; i < int(g.piles.size()); ++i) {
            double fy = to_world(g.piles[size_t(i)].p).y;
            if (low_visible(fy)) items.push_back({fy + 0.3, IT_PILE, i});
        }
        for (int i = 0; i < int(g.gifts.size()); ++i) {
            double fy = to_world(g.gifts[size_t(i)].p).y;
            if (low_visible(fy)) items.push_back({fy - 0.3, IT_GIFT, i});
        }
        // haul_figs is filled by update_haulers, so the loop stops at the shorter list in case a
        // hauler has no body yet.
        for (int i = 0; i < int(g.haulers.size()) && i < int(haul_figs.size()); ++i)
            if (fig_visible(haul_figs[size_t(i)].last.y)) items.push_back({haul_figs[size_t(i)].last.y, IT_HAULER, i});
    } else {
        for (int i = 0; i < int(leavers.size()); ++i)
            if (leavers[size_t(i)].at.x < view_w() + 60 && fig_visible(leavers[size_t(i)].at.y))
                items.push_back({leavers[size_t(i)].at.y, IT_LEAVER, i});
    }
    items.push_back({ilya.y, IT_ILYA, 0});
    for (int i = 0; i < int(figures.size()) && i < int(g.crew.size()); ++i) {
        const Figure& fg = figures[size_t(i)];
        double y = fg.at.y;
        int t = g.crew[size_t(i)].target;
        // A woodpecker on a trunk belongs just behind that tree.
        if (g.crew[size_t(i)].type == 0 && stands(t) && !fg.walking) y = foot(t).y - 0.01;
        // Both heights are tested, since a bird high on a trunk can be in view while the tree's
        // foot is not.
        if (fig_visible(fg.at.y) || fig_visible(y)) items.push_back({y, IT_FIGURE, i});
    }
    // Koschei beside his tree, in front of it or behind as his feet stand.
    if (talk)
        if (auto k = talk->kosh_spot(); k && fig_visible(k->y)) items.push_back({k->y, IT_KOSH, 0});
    // The stable sort keeps items with equal y in the order they were added. Otherwise two trees
    // on one line could swap places between frames and flicker.
    std::stable_sort(items.begin(), items.end(), [](const Shared::Item& a, const Shared::Item& b) { return a.y < b.y; });

    const int zone = g.zone();
    for (const Shared::Item& it : items) {
        switch (it.kind) {
        case IT_OLD_STUMP: {
            const OldObj& oo = old_objs[size_t(it.i)];
            WPt ft{std::floor(f.x + oo.o.p.x * f.w) + old_shift, std::floor(f.y + oo.o.p.y * f.h)};
            if (ft.x < -120 || ft.x > view_w() + 120) break;
            d.still(art.find(stump_of(art, oo.o, oo.look)), ft.x, ft.y);
            break;
        }
        case IT_OBJ: {
            const Obj& o = g.objs[size_t(it.i)];
            // Not null here: an IT_OBJ item is added only when the entry was found.
            const ArtEntry* e = look_entry(it.i);
            WPt ft = foot(it.i);
            ft.x += new_shift;
            if (ft.x + e->w < -8 || ft.x - e->w > view_w() + 8) break;
            double dx = 0, dy = 0;
            // The sign of the sine moves the picture one whole pixel left or right, a bit over
            // nine times a second, with no half-pixel positions.
            if (shaking(it.i)) dx = std::sin(60.0 * clock) >= 0 ? 1 : -1;
            for (const Runner& rn : runners)
                if (rn.j == it.i) dy = -std::floor(4.0 * std::fabs(std::sin(14.0 * clock + it.i)));
            // The shadow ignores dx and dy, so a shaking or hopping tree visibly leaves its place
            // on the ground.
            d.shadow(ft.x, ft.y, e->w);
            d.still(e, ft.x, ft.y, plat::WHITE, false, dx, dy);
            // The beauty's figure is drawn only until that beauty is in g.beauties. It takes over
            // dx and dy, so it moves with the tree.
            if (!o.beauty.empty() && !g.beauties.count(o.beauty)) {
                int bi = g.beauty(o.beauty);
                if (bi >= 0 && *BEAUTIES[bi].form) d.still(art.find(BEAUTIES[bi].form), ft.x + 6 + dx, ft.y + 4 + dy);
            }
            if ((o.gold || o.res == "samocvet") && !change) {
                // Two twinkles that come and go on the crown.
                for (int k = 0; k < 2; ++k) {
                    // The two twinkles are half a cycle apart and each is lit for 45% of a cycle
                    // of about 0.77 s. The index shifts the phase from tree to tree.
                    double ph = std::fmod(clock * 1.3 + k * 0.5 + it.i * 0.37, 1.0);
                    if (ph > 0.45) continue;
                    uint32_t h = hash3(uint32_t(it.i), uint32_t(k), uint32_t(std::floor(clock * 1.3 + k * 0.5)));
                    // The spot lies 3 px in from the sides and in the upper half of the picture;
                    // the max keeps the range positive for tiny pictures.
                    double tx = ft.x - e->base_x + 3 + unit(h) * std::max(1.0, e->w - 6);
                    double ty = ft.y - e->base_y + 3 + unit(h >> 3) * std::max(1.0, e->h * 0.5);
                    float a = float(std::sin(ph / 0.45 * M_PI));
                    // Three overlapping fills make a small cross, with a full-strength centre and
                    // arms at half the alpha.
                    d.fill({float(std::floor(tx)), float(std::floor(ty)), 1, 1}, TWINKLE.with_alpha(a));
                    d.fill({float(std::floor(tx) - 1), float(std::floor(ty)), 3, 1}, TWINKLE.with_alpha(a * 0.5f));
                    d.fill({float(std::floor(tx)), float(std::floor(ty) - 1), 1, 3}, TWINKLE.with_alpha(a * 0.5f));
                }
            }
            (void)zone;
            break;
        }
        case IT_STUMP: {
            const Obj& o = g.objs[size_t(it.i)];
            WPt ft = foot(it.i);
            // The object's look is still worked out from its data after felling, so the stump fits
            // the tree that stood here.
            d.still(art.find(stump_of(art, o, art.look(o, zone))), ft.x, ft.y);
            break;
        }
        case IT_FALL: {
            const Fall& fl = falls[size_t(it.i)];
            const ArtEntry* e = art.find(fl.look);
            if (!e || !e->ok()) break;
            ThicketArt::Sprite t = art.still_sprite(r, *e);
            if (!t) break;
            if (fl.bush) {
                // A bush is pressed flat in 0.25 s: halfway, at k = 0.5, it is 1.25 times as wide
                // and 0.7 times as high. The anchor is scaled with it, so the foot stays in place,
                // and it has faded out by 0.35 s.
                double k = std::min(1.0, fl.t / 0.25);
                double w = e->w * (1 + 0.5 * k), h = e->h * (1 - 0.6 * k);
                float a = float(std::clamp(1.0 - fl.t / 0.35, 0.0, 1.0));
                double bx = e->base_x / e->w * w, by = e->base_y / e->h * h;
                r.draw(t.tex, t.src, {float(fl.foot.x - bx), float(fl.foot.y - by), float(w), float(h)}, {1, 1, 1, a});
            } else {
                // The tree turns a quarter circle about its foot point in 0.6 s, to the side given
                // by dir. It stays opaque until then and fades over the next 0.3 s, so at 0.75 s
                // the alpha is 0.5.
                double ang = ease(std::min(1.0, fl.t / 0.6), 2.4) * M_PI / 2 * fl.dir;
                float a = float(std::clamp((0.9 - fl.t) / 0.3, 0.0, 1.0));
                r.draw(t.tex, t.src,
                       {float(fl.foot.x - e->base_x), float(fl.foot.y - e->base_y), float(e->w), float(e->h)},
                       {1, 1, 1, a}, float(ang), plat::Vec2{float(e->base_x), float(e->base_y)});
            }
            break;
        }
        case IT_PILE: {
            const Pile& pl = g.piles[size_t(it.i)];
            WPt at = to_world(pl.p);
            const ArtEntry* e = art.find(pile_art(pl.n));
            if (e) d.shadow(at.x, at.y, e->w);
            d.still(e, at.x, at.y);
            break;
        }
        case IT_GIFT: {
            const GroundGift& gf = g.gifts[size_t(it.i)];
            WPt at = to_world(gf.p);
            d.still(art.find("gift_" + gf.kind), at.x, at.y);
            double ph = std::fmod(clock * 1.7 + it.i * 0.3, 1.0);
            if (ph < 0.35) {
                float a = float(std::sin(ph / 0.35 * M_PI));
                d.fill({float(at.x + 2), float(at.y - 8), 1, 1}, TWINKLE.with_alpha(a));
            }
            break;
        }
        case IT_HAULER: {
            const HaulFig& hf = haul_figs[size_t(it.i)];
            const Hauler& h = g.haulers[size_t(it.i)];
            // The hauler keeps walking for 0.15 s after its last movement, so that a frame without
            // a new model position does not make the legs stutter.
            draw_hauler(r, hf.last, hf.face, hf.walked, clock - hf.moved_at < 0.15, h.n);
            break;
        }
        case IT_LEAVER: {
            const Leaver& l = leavers[size_t(it.i)];
            draw_hauler(r, l.at, l.face, l.walked, true, l.h.n);
            break;
        }
        case IT_ILYA: {
            const ArtEntry* e = art.find("th_ilya");
            bool flip = face < 0;
            d.shadow(ilya.x, ilya.y, e && e->w > 0 ? e->w * 0.4 : 14);
            // The load on his back, behind him.
            int n = stack_shown();
            if (n > 0) {
                const ArtEntry* lg = art.find("log2");
                WPt b = stack_base();
                // The logs go up by STACK_STEP each, every second one mirrored so the stack does
                // not look copied. They are drawn before the figure, so his body covers their near
                // ends.
                for (int k = 0; k < n; ++k) {
                    double y = b.y - k * STACK_STEP;
                    if (lg && lg->ok()) d.still(lg, b.x, y, plat::WHITE, (k & 1) != 0);
                    else placeholder(r, float(b.x - 4), float(y - 2), 8, 3);
                }
            }
            if (e && e->animated()) d.figure(e, ilya_frame(), ilya.x, ilya.y, flip);
            else placeholder(r, float(ilya.x - 6), float(ilya.y - head_up), 12, float(head_up));
            break;
        }
        case IT_FIGURE: {
            const Figure& fg = figures[size_t(it.i)];
            int row = g.crew[size_t(it.i)].type;
            const CrewLook& cl = crew_look(row);
            const ArtEntry* e = art.find(fg.walking ? cl.walk : cl.work);
            // A missing walk animation is replaced by the work one, so the figure slides along
            // instead of vanishing.
            if (fg.walking && !e) e = art.find(cl.work);
            // A woodpecker's shadow stays on the ground under it, wherever it clings or flies.
            d.shadow(fg.at.x, row == 0 ? fg.ground : fg.at.y, e && e->w > 0 ? e->w * 0.6 : 10);
            if (e) d.figure(e, fg.k, fg.at.x, fg.at.y, fg.face < 0);
            else placeholder(r, float(fg.at.x - 4), float(fg.at.y - 16), 8, 16);
            break;
        }
        case IT_KOSH:
            // talk needs no check here, because this item is only added when talk exists.
            talk->draw_koschei(r);
            break;
        default:
            break;
        }
    }
}

void ThicketView::draw_hauler(plat::Renderer& r, WPt at, double fce, double walked, bool moving, int load) {
    ThicketDraw d{*this, r};
    const ArtEntry* e = art.find("th_hauler_empty");
    if (!e) {
        placeholder(r, float(at.x - 5), float(at.y - 30), 10, 30);
        return;
    }
    // An entry without frames counts as one frame, so the modulo below never divides by zero.
    const int n = std::max(1, e->frame_count());
    int k = HAUL_STAND;
    if (moving) {
        int step = int(std::floor(walked / HAUL_STRIDE)) % n;
        // The walk frames are played from last to first: with n = 4, steps 0, 1, 2, 3 give frames
        // 3, 2, 1, 0.
        k = (n - 1 - step + n) % n;
    }
    const bool flip = fce < 0;
    d.shadow(at.x, at.y, e->w > 0 ? e->w * 0.6 : 12);
    if (load > 0) {
        // The load is capped at 10, so a hauler is never given the largest pile picture.
        const ArtEntry* pl = art.find(pile_art(std::min(load, 10)));
        if (pl && pl->ok()) {
            double w = e->w > 0 ? e->w : 0;
            // The load's place is measured inside the hauler's picture and mirrored with it: in a
            // 40 px wide picture, 10 from the left becomes 30. Adding the picture's corner below
            // turns this into world coordinates. The load comes before the figure and so lies
            // behind it.
            double lx = flip ? w - HAUL_LOAD_X : HAUL_LOAD_X;
            double fx0 = at.x - (flip ? w - e->anchor_x() : e->anchor_x());
            double fy0 = at.y - e->anchor_y();
            d.still(pl, fx0 + lx, fy0 + HAUL_LOAD_Y, plat::WHITE, flip);
        }
    }
    d.figure(e, k, at.x, at.y, flip);
}

// ---- the top layer --------------------------------------------------------------

void ThicketView::draw_bars(plat::Renderer& r) {
    if (cleared_t >= 0) return;
    for (int j = 0; j < int(g.objs.size()); ++j) {
        const Obj& o = g.objs[size_t(j)];
        // Untouched objects get no bar, and hp of 0 or less is left out because the share below
        // divides by it.
        if (!stands(j) || !(o.left < o.hp) || o.hp <= 0) continue;
        auto sr = sprite_rect(j);
        if (!sr) continue;
        if (sr->y + sr->h < cam || sr->y > cam + view_h()) continue;
        // Half the sprite's width, within 12..30. A 40 px sprite has a 20 px bar; with 40% left
        // its fill is 8 px and yellow, since green needs more than 50% and yellow more than 25%.
        double w = std::clamp(std::floor(sr->w * 0.5), 12.0, 30.0);
        double x = std::floor(foot(j).x - w / 2), y = std::floor(sr->y) - 3;
        double k = std::clamp(o.left / o.hp, 0.0, 1.0);
        r.rect({float(x - 1), float(y - 1), float(w + 2), 4}, ui::UI::OUT);
        r.rect({float(x), float(y), float(w), 2}, plat::Color::hex(0x3a2a22));
        plat::Color fill = k > 0.5 ? plat::Color::hex(0x7cc24e) : k > 0.25 ? plat::Color::hex(0xf2cf4a)
                                                                            : plat::Color::hex(0xe0523a);
        // At least one pixel stays filled, so an almost felled tree still shows a remainder.
        r.rect({float(x), float(y), float(std::max(1.0, std::floor(w * k))), 2}, fill);
    }
}

void ThicketView::draw_fireflies(plat::Renderer& r) {
    // Fireflies appear only once the dusk has passed 0.05; after that their brightness grows with
    // it through dark.
    if (!dusk || dusk->k <= 0.05) return;
    const FieldRect f = field();
    const int n = int(std::round(FIREFLIES * FIELD_K));
    const double dark = std::clamp(dusk->k, 0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        uint32_t h = hash3(uint32_t(i), 31u, 17u);
        // One hash, shifted, gives each firefly a home between 5% and 95% of the width and 5% and
        // 90% of the height, so it has the same home in every frame.
        double bx = f.x + (0.05 + 0.9 * unit(h)) * f.w, by = f.y + (0.05 + 0.85 * unit(h >> 5)) * f.h;
        double ph = unit(h >> 11) * 6.283;
        // The two sines run at different rates, so the path around the home, up to 9 px across and
        // 6 px up or down, does not close into a plain loop.
        double x = bx + 9.0 * std::sin(clock * 0.7 + ph), y = by + 6.0 * std::sin(clock * 0.9 + ph * 1.7);
        if (y < cam - 2 || y > cam + view_h() + 2) continue;
        double c = std::fmod(clock * 0.35 + unit(h >> 17), 1.0);
        double a = std::sin(c * M_PI);
        a = a * a * dark;
        if (a < 0.03) continue;
        r.rect({float(std::floor(x)), float(std::floor(y)), 1, 1}, FIREFLY.with_alpha(float(a)));
    }
}

void ThicketView::draw_stick(plat::Renderer& r) {
    if (stick_idx < 0) return;
    const float bx = ui::snap3(stick_base.x), by = ui::snap3(stick_base.y);
    r.circle(bx, by, float(STICK_R), {0.1f, 0.08f, 0.08f, 0.35f});
    r.circle(bx, by, float(STICK_R), {0.96f, 0.92f, 0.84f, 0.45f}, false, 3);
    double dx = stick_at.x - stick_base.x, dy = stick_at.y - stick_base.y;
    double l = std::hypot(dx, dy);
    // The knob stops at the ring but keeps its direction: with STICK_R = 60 a pull of (90, 120)
    // has length 150 and becomes (36, 48).
    if (l > STICK_R) {
        dx *= STICK_R / l;
        dy *= STICK_R / l;
    }
    const float kx = ui::snap3(float(bx + dx)), ky = ui::snap3(float(by + dy));
    r.circle(kx, ky, float(STICK_KNOB), {0.96f, 0.92f, 0.84f, 0.7f});
    r.circle(kx, ky, float(STICK_KNOB), ui::UI::OUT, false, 3);
}

// ---- does anything move ---------------------------------------------------------

bool ThicketView::moving() {
    Shared& s = sh();
    Shared::Seen now;
    now.left = 0;
    // The sum over all objects drops with any damage, so one number stands for the whole list in
    // the comparison.
    for (const Obj& o : g.objs) now.left += o.left;
    now.life = g.logs_got;
    now.raz = g.raz;
    now.piles = int(g.piles.size());
    now.pieces = 0;
    for (const Pile& p : g.piles) now.pieces += p.n;
    now.carry = g.carry_n;
    now.objs = int(g.objs.size());
    now.hero = g.hero;
    now.plot = g.plot;
    now.crew = int(g.crew.size());
    // Any difference from the last snapshot restarts the waiting time. The field counts as moving
    // until nothing has changed for MOVING_AFTER, and the tests below cover motion that leaves
    // these counters alone.
    if (!(now == s.seen)) {
        s.seen = now;
        s.seen_changed = clock;
    }
    if (clock - s.seen_changed < MOVING_AFTER) return true;
    if (walking || g.hold || swing_t < 1.0 || tap_go) return true;
    if (cleared_t >= 0 || reveal || bird || bolt || groza_wait) return true;
    // The open map flickers and wavers; a bubble fades; Koschei fidgets by his tree.
    if (map_shown || (talk && (talk->speech || talk->kosh_here))) return true;
    if (!falls.empty() || !runners.empty() || !leavers.empty()) return true;
    if (intro_t < 3.0) return true;
    for (const Figure& f : figures)
        if (f.walking) return true;
    for (const CrewUnit& u : g.crew)
        if (stands(u.target)) return true;  // at work: its animation runs
    for (const HaulFig& h : haul_figs)
        if (clock - h.moved_at < 0.5) return true;
    if (dusk && dusk->k >= 0) {
        // The dusk counts as moving until it has reached its goal, which is 0 when the bright
        // setting is on.
        const double want = g.bright ? 0.0 : g.dusk(g.plot);
        if (std::fabs(dusk->k - want) > 1e-6) return true;
    }
    // The goal must be worked out as the camera's own movement does it. A wish from cam_wanted()
    // replaces the place derived from Ilya, and both are held between cam_low() and 0.
    double want = std::clamp(ilya.y - view_h() * CAM_AT, cam_low(), 0.0);
    if (auto w = cam_wanted()) want = std::clamp(*w, cam_low(), 0.0);
    if (std::fabs(cam - want) > 0.1) return true;  // less than a screen pixel is still
    return false;
}

// ---- lights ---------------------------------------------------------------------

std::vector<Dusk::Light> ThicketView::lights() const {
    std::vector<Dusk::Light> out;
    // Positions and radii come in as art pixels in the world and leave in screen pixels, hence the
    // radius times P.
    auto add = [&](WPt w, double radius, double strength, double cr, double cg, double cb) {
        ui::V2 s = to_screen(w);
        Dusk::Light l;
        l.x = s.x;
        l.y = s.y;
        l.radius = float(radius * P);
        l.strength = float(strength);
        l.r = float(cr);
        l.g = float(cg);
        l.b = float(cb);
        out.push_back(l);
    };
    add({ilya.x, ilya.y - head_up / 2}, 58, 1.0, 1.05, 0.93, 0.78);
    if (auto b = bird_at()) add(*b, 50, 1.0, 1.25, 0.95, 0.6);
    // The reveal's light grows with its age, from 30 to 70 px over 0.8 s; at 0.4 s it is 50.
    if (reveal) add({reveal->at.x, reveal->at.y - 22}, 30 + 40 * std::min(1.0, reveal->t / 0.8), 1.0, 1.3, 1.05, 1.2);
    if (cleared_t >= 0) return out;
    Shared& shd = sh();
    // The list of glowing objects is kept between calls, because going through all objects by kind
    // and name each time is needless. The key leaves out the standing count, so felled trees stay
    // in the list and are skipped in the loop below.
    Shared::GlowKey key{g.plot, g.years, int(g.objs.size())};
    if (!(key == shd.glow_key)) {
        shd.glow_key = key;
        shd.glow.clear();
        for (int j = 0; j < int(g.objs.size()); ++j) {
            const Obj& o = g.objs[size_t(j)];
            if (o.gold || o.res == "samocvet" || !o.beauty.empty() || (o.kind == GIANT_KIND && o.name == OAK.name))
                shd.glow.push_back(j);
        }
    }
    for (int j : shd.glow) {
        if (!stands(j)) continue;
        const Obj& o = g.objs[size_t(j)];
        WPt ft = foot(j);
        const ArtEntry* e = look_entry(j);
        double hgt = e ? e->base_y : 40;
        if (o.kind == GIANT_KIND && o.name == OAK.name) {
            // The product of two sines with unrelated rates gives an uneven flicker within
            // 0.92..1.08. The radius thus swings between about 87 and 103 px, while the strength
            // is capped at 1.
            double fl = 1.0 + 0.08 * std::sin(clock * 7.3) * std::sin(clock * 2.9 + 1.0);
            add({ft.x, ft.y - 6}, 95 * fl, std::min(1.0, fl), 1.2, 0.85, 0.6);
        } else if (o.gold || o.res == "samocvet") {
            add({ft.x, ft.y - 0.45 * hgt}, 30, 0.85, 1.2, 1.05, 0.65);
        } else if (!o.beauty.empty() && !g.beauties.count(o.beauty)) {
            add({ft.x, ft.y - 0.45 * hgt}, 30, 0.85, 1.2, 0.85, 1.05);
        }
    }
    return out;
}

}  // namespace koren
