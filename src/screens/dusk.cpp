// dusk.cpp — the dusk overlay's fading, its light list and its two shader
// passes.
//
// Without its shader (missing file, failed compile) the overlay still
// darkens: a flat multiply by the night colour, without pools of light, so
// the forest never turns bright by accident.
#include "screens/dusk.h"

#include <algorithm>
#include <cmath>

namespace koren {

Dusk::Dusk(double p, Tint tint) : pix(p), tint_(std::move(tint)) {
    filter = ui::Filter::ignore;
    visible = false;
    fill();
}

void Dusk::shine(double want, const std::vector<Light>& list, double dt) {
    if (!std::isfinite(want)) want = 0;
    want = std::clamp(want, 0.0, 1.0);
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (k < 0) {
        k = want;
    } else {
        double step = FADE * dt;
        if (k < want) k = std::min(want, k + step);
        else k = std::max(want, k - step);
    }
    visible = k > 0.01;
    lights_.fill(0);
    colors_.fill(0);
    count_ = 0;
    if (!visible) return;
    plat::Color t = tint_ ? tint_(k) : plat::Color{1, 1, 1, 0};
    night_ = t;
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
    if (rect_.w <= 0 || rect_.h <= 0) return;
    if (shader_owner_ != &c.r) {
        shader_ = c.r.shader(shader_path);
        shader_owner_ = &c.r;
    }
    const plat::Blend keep = c.r.blend();
    const float a = c.mod.a;
    if (!shader_ || !shader_.error().empty()) {
        c.r.set_blend(plat::Blend::Multiply);
        c.r.rect(rect_, {night_.r, night_.g, night_.b, a});
        c.r.set_blend(keep);
        return;
    }
    plat::Shader& s = shader_;
    s.set("pix", float(std::max(1.0, pix)));
    s.set("night", night_.r, night_.g, night_.b);
    s.set("grey", night_.a);
    s.set("rect_size", rect_.w, rect_.h);
    s.set("count", count_);
    s.set_vec4s("lights", lights_.data(), MAX_LIGHTS);
    s.set_vec4s("colors", colors_.data(), MAX_LIGHTS);
    s.set("glow", 0);
    c.r.set_blend(plat::Blend::Multiply);
    c.r.shade(s, rect_, {1, 1, 1, a});
    s.set("glow", 1);
    c.r.set_blend(plat::Blend::Add);
    c.r.shade(s, rect_, {1, 1, 1, a});
    c.r.set_blend(keep);
}

}  // namespace koren
