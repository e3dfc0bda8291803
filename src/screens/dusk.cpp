// dusk.cpp — the dusk overlay's fading, its light list, its tiles and its
// two shader passes.
//
// Without its shader (missing file, failed compile) the overlay still
// darkens: a flat multiply by the night colour, without pools of light, so
// the forest never turns bright by accident.
#include "screens/dusk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace koren {

// Fades a darkness value toward what the owner asks for and paints it as a night colour with pools
// of light cut out. shine() is the input side: it moves k, asks the tint function for the night
// colour and copies the lights into flat arrays. paint() only reads that snapshot, so a frame's
// shine() has to come before its painting; draw() is just paint() at scale 1. paint() groups tiles
// by the set of lights that reach them, then draws each group twice, first multiplied and then
// added.
Dusk::Dusk(double p, Tint tint) : pix(p), tint_(std::move(tint)) {
    filter = ui::Filter::ignore;
    visible = false;
    fill();
}

void Dusk::shine(double want, const std::vector<Light>& list, double dt) {
    // A NaN would pass through std::clamp and then stay in k through every later step, so
    // non-finite input counts as no darkness.
    if (!std::isfinite(want)) want = 0;
    want = std::clamp(want, 0.0, 1.0);
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (k < 0) {
        k = want;
    } else {
        // At 0.4 per second a full change from 0 to 1 takes 2.5 seconds. The min and max below
        // stop the step at want, so k cannot swing past it.
        double step = FADE * dt;
        if (k < want) k = std::min(want, k + step);
        else k = std::max(want, k - step);
    }
    visible = k > 0.01;
    // Cleared before the early return, so a hidden overlay reports no lights; night_ keeps its
    // last colour.
    lights_.fill(0);
    colors_.fill(0);
    count_ = 0;
    if (!visible) return;
    plat::Color t = tint_ ? tint_(k) : plat::Color{1, 1, 1, 0};
    night_ = t;
    // Lights past the first 48 are dropped, so the order of the owner's list decides which ones
    // count.
    count_ = int(std::min<size_t>(list.size(), MAX_LIGHTS));
    for (int i = 0; i < count_; ++i) {
        const Light& l = list[size_t(i)];
        auto fin = [](float v) { return std::isfinite(v) ? v : 0.0f; };
        lights_[size_t(i * 4 + 0)] = fin(l.x);
        lights_[size_t(i * 4 + 1)] = fin(l.y);
        lights_[size_t(i * 4 + 2)] = std::max(0.0f, fin(l.radius));
        lights_[size_t(i * 4 + 3)] = std::clamp(fin(l.strength), 0.0f, 1.0f);
        colors_[size_t(i * 4 + 0)] = std::max(0.0f, fin(l.r));
        colors_[size_t(i * 4 + 1)] = std::max(0.0f, fin(l.g));
        colors_[size_t(i * 4 + 2)] = std::max(0.0f, fin(l.b));
        colors_[size_t(i * 4 + 3)] = 1;
    }
}

void Dusk::draw(ui::Canvas& c) {
    if (painted_by_owner) return;
    paint(c.r, rect_, {rect_.x, rect_.y}, 1, float(pix), c.mod.a);
}

void Dusk::paint(plat::Renderer& r, plat::Rect cover, plat::Vec2 origin, float scale, float block, float alpha) {
    tiles_ = 0;
    light_work_ = 0;
    if (!visible || cover.w <= 0 || cover.h <= 0) return;
    if (!std::isfinite(scale) || scale <= 0) return;
    // The shader is kept per renderer and fetched again when a different one paints.
    if (shader_owner_ != &r) {
        shader_ = r.shader(shader_path);
        shader_owner_ = &r;
    }
    const plat::Blend keep = r.blend();
    if (!shader_ || !shader_.error().empty()) {
        r.set_blend(plat::Blend::Multiply);
        r.rect(cover, {night_.r, night_.g, night_.b, alpha});
        r.set_blend(keep);
        return;
    }
    const float b = std::isfinite(block) ? std::max(1.0f, block) : 1.0f;

    // The lights in the cover's own units, counted from its corner.
    struct Pool {
        float x, y, rad;
    };
    std::array<Pool, MAX_LIGHTS> pools{};
    std::array<float, MAX_LIGHTS * 4> ls{};
    for (int i = 0; i < count_; ++i) {
        const float* l = &lights_[size_t(i * 4)];
        // With origin 10, scale 0.5 and the cover starting at 4, a light at x = 100 lands at 10 +
        // 50 - 4 = 56.
        pools[size_t(i)] = {origin.x + l[0] * scale - cover.x, origin.y + l[1] * scale - cover.y, l[2] * scale};
        ls[size_t(i * 4 + 0)] = pools[size_t(i)].x;
        ls[size_t(i * 4 + 1)] = pools[size_t(i)].y;
        ls[size_t(i * 4 + 2)] = pools[size_t(i)].rad;
        ls[size_t(i * 4 + 3)] = l[3];
    }

    // Tiles by the set of lights that reach them; a run of neighbouring
    // tiles in a row with the same set is one quad.
    const float tile = b * TILE_BLOCKS;
    // Rounded up, so the last column and row may be cut short: with blocks of 3 a tile is 48
    // units, and a cover 100 wide takes 3 tiles, the last one 4 wide.
    const int nx = std::max(1, int(std::ceil(cover.w / tile))), ny = std::max(1, int(std::ceil(cover.h / tile)));
    struct Group {
        uint64_t mask = 0;
        int n = 0;
        std::vector<plat::Rect> runs;
    };
    std::vector<Group> groups;
    // The returned reference points into groups and may dangle after the next push_back, so finish
    // with it before calling again.
    auto group_of = [&](uint64_t mask) -> Group& {
        for (Group& gr : groups)
            if (gr.mask == mask) return gr;
        groups.push_back({mask, int(std::popcount(mask)), {}});
        return groups.back();
    };
    for (int ty = 0; ty < ny; ++ty) {
        const float y0 = ty * tile, y1 = std::min(cover.h, y0 + tile);
        int run_from = 0;
        uint64_t run_mask = 0;
        // Goes one step past the last tile: at tx == nx nothing is tested, but the row's final run
        // gets closed.
        for (int tx = 0; tx <= nx; ++tx) {
            uint64_t mask = 0;
            if (tx < nx) {
                const float x0 = tx * tile, x1 = std::min(cover.w, x0 + tile);
                for (int i = 0; i < count_; ++i) {
                    const Pool& p = pools[size_t(i)];
                    if (!(p.rad > 0) || !(ls[size_t(i * 4 + 3)] > 0)) continue;
                    // Nearest point of the tile to the pool's centre.
                    const float cx = std::clamp(p.x, x0, x1), cy = std::clamp(p.y, y0, y1);
                    const float dx = cx - p.x, dy = cy - p.y;
                    // One bit per light; MAX_LIGHTS has to stay at 64 or below for the mask to
                    // hold them.
                    if (dx * dx + dy * dy < p.rad * p.rad) mask |= uint64_t(1) << i;
                }
            }
            if (tx > 0 && (tx == nx || mask != run_mask)) {
                const float x0 = run_from * tile, x1 = std::min(cover.w, tx * tile);
                Group& gr = group_of(run_mask);
                gr.runs.push_back({cover.x + x0, cover.y + y0, x1 - x0, y1 - y0});
                tiles_ += tx - run_from;
                light_work_ += (tx - run_from) * gr.n;
                run_from = tx;
            }
            run_mask = mask;
        }
    }

    plat::Shader& s = shader_;
    s.set("pix", b);
    s.set("night", night_.r, night_.g, night_.b);
    s.set("grey", night_.a);
    s.set("rect_size", cover.w, cover.h);
    const plat::Color mod{1, 1, 1, alpha};
    std::array<float, MAX_LIGHTS * 4> gl{}, gc{};
    for (const Group& gr : groups) {
        if (gr.mask == 0) {
            // No light reaches these: the shader would give one flat colour
            // to multiply and one to add, so flat fills do it for less.
            const float grey = night_.a;
            // A night red of 0.4 with grey 0.5 multiplies by 0.4 × 0.75 = 0.3 and then adds 0.4 ×
            // 0.5 × 0.15 = 0.03.
            const plat::Color dark{night_.r * (1 - 0.5f * grey), night_.g * (1 - 0.5f * grey),
                                   night_.b * (1 - 0.5f * grey), alpha};
            const plat::Color haze{night_.r * grey * 0.15f, night_.g * grey * 0.15f, night_.b * grey * 0.15f, alpha};
            // Multiply goes first; in the other order the haze would be darkened as well.
            r.set_blend(plat::Blend::Multiply);
            for (const plat::Rect& q : gr.runs) r.rect(q, dark);
            r.set_blend(plat::Blend::Add);
            for (const plat::Rect& q : gr.runs) r.rect(q, haze);
            continue;
        }
        // Packs the group's lights to the front of gl and gc. Entries past n may be left over from
        // an earlier group, which is harmless because only n are sent.
        int n = 0;
        for (int i = 0; i < count_; ++i) {
            if (!(gr.mask >> i & 1)) continue;
            for (int c = 0; c < 4; ++c) {
                gl[size_t(n * 4 + c)] = ls[size_t(i * 4 + c)];
                gc[size_t(n * 4 + c)] = colors_[size_t(i * 4 + c)];
            }
            ++n;
        }
        s.set("count", n);
        if (n > 0) {
            s.set_vec4s("lights", gl.data(), n);
            s.set_vec4s("colors", gc.data(), n);
        }
        s.set("glow", 0);
        r.set_blend(plat::Blend::Multiply);
        for (const plat::Rect& q : gr.runs) r.shade_piece(s, cover, q, mod);
        s.set("glow", 1);
        r.set_blend(plat::Blend::Add);
        for (const plat::Rect& q : gr.runs) r.shade_piece(s, cover, q, mod);
    }
    r.set_blend(keep);
}

}  // namespace koren
