// font.cpp — pixel-font loading, measurement, wrapping and drawing.
//
// Measurement and drawing walk the same advances, so a text measured to fit
// a box is drawn inside it to the pixel. Outlines are offset copies snapped
// to the font's own pixels: a 2-pixel font keeps 2-pixel outline steps.
// Those copies are baked into a sheet per thickness, since on a software
// rasterizer every copy costs a whole glyph's fill: a busy field's rising
// numbers and head-up texts spent more than half its frame on them.
#include "ui/font.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "ui/element.h"

namespace ui {

// ---- UTF-8 ------------------------------------------------------------------

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        int n = 0;
        char32_t cp = 0;
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool good = true;
        for (int k = 1; k <= n; ++k) {
            if (i + k >= s.size() || ((unsigned char)s[i + k] & 0xC0) != 0x80) { good = false; break; }
            cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
        }
        // Overlong forms and surrogates are as broken as a cut sequence.
        static const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (!good || cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

void utf8_append(std::string& out, char32_t c) {
    if (c < 0x80) out.push_back(char(c));
    else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string utf8_encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) utf8_append(out, c);
    return out;
}

// ---- loading ----------------------------------------------------------------

namespace {
int geti(const nlohmann::json& j, const char* key, int def) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return def;
    return int(std::lround(v));
}
}  // namespace

std::shared_ptr<PixelFont> PixelFont::parse(std::string_view text, const std::string& atlas_path,
                                            std::string* err) {
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (err) *err = "not a json object";
        return nullptr;
    }
    auto f = std::make_shared<PixelFont>();
    if (auto it = j.find("name"); it != j.end() && it->is_string()) f->name_ = it->get<std::string>();
    f->grid_ = std::max(1, geti(j, "grid", 9));
    f->ascent_ = std::max(0, geti(j, "ascent", 7));
    f->descent_ = std::max(0, geti(j, "descent", 2));
    f->line_ = std::max(1, geti(j, "line", f->ascent_ + f->descent_ + 2));
    f->space_ = std::max(0, geti(j, "space", 3));
    auto g = j.find("glyphs");
    if (g == j.end() || !g->is_object()) {
        if (err) *err = "no glyphs";
        return nullptr;
    }
    for (auto it = g->begin(); it != g->end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key.size() > 8 || !it->is_object()) continue;
        char* end = nullptr;
        long cp = std::strtol(key.c_str(), &end, 10);
        if (*end || cp <= 0 || cp > 0x10FFFF) continue;
        Glyph gl;
        gl.x = std::max(0, geti(*it, "x", 0));
        gl.y = std::max(0, geti(*it, "y", 0));
        gl.w = std::max(0, geti(*it, "w", 0));
        gl.h = std::max(0, geti(*it, "h", 0));
        gl.ox = geti(*it, "ox", 0);
        gl.oy = geti(*it, "oy", -gl.h);
        gl.adv = std::max(0, geti(*it, "adv", gl.w + 1));
        f->glyphs_[char32_t(cp)] = gl;
    }
    f->atlas_path_ = atlas_path;
    return f;
}

std::shared_ptr<PixelFont> PixelFont::load(const std::string& name) {
    auto text = plat::read_text("fonts/" + name + ".json");
    if (!text) return nullptr;
    return parse(*text, "fonts/" + name + ".png");
}

std::shared_ptr<PixelFont> PixelFont::fallback() {
    // Every printable code point is a 5 × 7 hollow box: texts stay measurable
    // and visibly present, and nobody mistakes it for the real font.
    auto f = std::make_shared<PixelFont>();
    f->name_ = "fallback";
    f->grid_ = 9;
    f->ascent_ = 7;
    f->descent_ = 2;
    f->line_ = 11;
    f->space_ = 3;
    plat::Image img;
    img.w = 5;
    img.h = 7;
    img.rgba.assign(5 * 7 * 4, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (x == 0 || y == 0 || x == 4 || y == 6)
                for (int k = 0; k < 4; ++k) img.rgba[(y * 5 + x) * 4 + k] = 255;
    f->atlas_img_ = std::move(img);
    f->glyphs_['?'] = Glyph{0, 0, 5, 7, 0, -7, 6};
    return f;
}

// ---- metrics ----------------------------------------------------------------

int PixelFont::scale(int size) const {
    int s = (size + grid_ / 2) / grid_;
    return std::max(1, s);
}

const Glyph* PixelFont::glyph(char32_t c) const {
    if (c == ' ' || c == 0xA0 || c == '\t' || c == '\n') return nullptr;
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    // Typographic look-alikes the font may lack, then the question mark.
    char32_t alt = 0;
    switch (c) {
        case 0x2011: case 0x2010: alt = '-'; break;   // non-breaking hyphen, hyphen
        case 0x2212: alt = '-'; break;                // minus
        default: break;
    }
    if (alt) {
        it = glyphs_.find(alt);
        if (it != glyphs_.end()) return &it->second;
    }
    it = glyphs_.find('?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

int PixelFont::advance(char32_t c) const {
    if (c == '\n') return 0;
    if (c == ' ' || c == 0xA0 || c == '\t') {
        // A no-break space or a tab is as wide as the font's own space.
        auto it = glyphs_.find(c);
        if (it == glyphs_.end()) it = glyphs_.find(U' ');
        return it != glyphs_.end() ? it->second.adv : space_;
    }
    const Glyph* g = glyph(c);
    return g ? g->adv : space_;
}

int PixelFont::width(std::u32string_view s, int size) const {
    int w = 0;
    for (char32_t c : s) w += advance(c);
    return w * scale(size);
}

int PixelFont::width(std::string_view utf8, int size) const {
    return width(utf8_decode(utf8), size);
}

int PixelFont::baseline(int size) const {
    int gap = std::max(0, line_ - ascent_ - descent_);
    return (gap / 2 + ascent_) * scale(size);
}

// ---- wrapping ---------------------------------------------------------------

namespace {
bool is_break_space(char32_t c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::u32string> PixelFont::wrap(std::u32string_view s, int size, float max_w, Wrap mode) const {
    std::vector<std::u32string> lines;
    const int sc = scale(size);
    const bool limited = mode != Wrap::off && max_w > 0;
    // Width limit in font pixels: everything below works in whole font pixels.
    const long lim = limited ? long(std::floor(max_w / float(sc) + 1e-4f)) : 0;

    size_t start = 0;
    while (true) {
        size_t nl = s.find(U'\n', start);
        std::u32string_view para = s.substr(start, nl == std::u32string_view::npos ? s.npos : nl - start);
        if (!limited) {
            lines.emplace_back(para);
        } else if (mode == Wrap::anywhere) {
            std::u32string cur;
            long cw = 0;
            for (char32_t c : para) {
                long a = advance(c);
                if (!cur.empty() && cw + a > lim) {
                    while (!cur.empty() && is_break_space(cur.back())) cur.pop_back();
                    lines.push_back(cur);
                    cur.clear();
                    cw = 0;
                    if (is_break_space(c)) continue;
                }
                cur.push_back(c);
                cw += a;
            }
            lines.push_back(cur);
        } else {
            // Words are runs between breaking spaces; a no-break space is part
            // of its word, which is how one-letter prepositions stay put.
            std::vector<std::u32string_view> words;
            size_t p = 0;
            while (true) {
                size_t q = p;
                while (q < para.size() && !is_break_space(para[q])) ++q;
                words.push_back(para.substr(p, q - p));
                if (q >= para.size()) break;
                p = q + 1;
            }
            auto wlen = [&](std::u32string_view w) {
                long n = 0;
                for (char32_t c : w) n += advance(c);
                return n;
            };
            const long sp = advance(' ');
            std::u32string cur;
            long cw = 0;
            bool fresh = true;  // nothing on the current line yet
            for (auto w : words) {
                long ww = wlen(w);
                if (!fresh && cw + sp + ww <= lim) {
                    cur.push_back(' ');
                    cur.append(w);
                    cw += sp + ww;
                    continue;
                }
                if (!fresh) {
                    lines.push_back(cur);
                    cur.clear();
                    cw = 0;
                }
                if (ww > lim && mode == Wrap::word_smart) {
                    // Too long for any line: cut it where the line is full.
                    for (char32_t c : w) {
                        long a = advance(c);
                        if (!cur.empty() && cw + a > lim) {
                            lines.push_back(cur);
                            cur.clear();
                            cw = 0;
                        }
                        cur.push_back(c);
                        cw += a;
                    }
                } else {
                    cur.assign(w);
                    cw = ww;
                }
                fresh = false;
            }
            lines.push_back(cur);
        }
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// ---- drawing ----------------------------------------------------------------

const plat::Texture& PixelFont::texture(plat::Renderer& r) const {
    if (!atlas_img_.valid()) {
        // The renderer keeps textures by path, so this is one lookup.
        tex_ = ui::texture(r, atlas_path_);
        return tex_;
    }
    if (!tex_ || tex_owner_ != &r || !r.owns(tex_)) {
        tex_ = r.make_texture(atlas_img_);
        tex_owner_ = &r;
    }
    return tex_;
}

int PixelFont::outline_steps(int outline_px, int size) const {
    if (outline_px <= 0) return 0;
    int sc = scale(size);
    // Nearest whole number of font pixels, halves rounding down, so an
    // outline is never heavier than asked by half a font pixel.
    int n = (2 * outline_px + sc - 1) / (2 * sc);
    return std::max(1, n);
}

namespace {
// The offsets of an outline `n` font pixels thick: a disc, so one font pixel
// gives the full 8-neighbourhood.
template <class F>
void each_offset(int n, F&& f) {
    for (int dy = -n; dy <= n; ++dy)
        for (int dx = -n; dx <= n; ++dx)
            if ((dx || dy) && dx * dx + dy * dy <= n * n + n) f(dx, dy);
}
}  // namespace

const PixelFont::Sheet* PixelFont::sheet(plat::Renderer& r, int n) const {
    if (sheets_owner_ != &r) {
        sheets_.clear();
        sheets_owner_ = &r;
    }
    auto it = sheets_.find(n);
    if (it != sheets_.end()) {
        // A renderer made again at the same address has a new context.
        if (!it->second || r.owns(it->second->tex)) return it->second.get();
        sheets_.erase(it);
    }
    std::unique_ptr<Sheet>& slot = sheets_[n];
    // A stack counts up to 255 copies: (2n + 1)² − 1 of them for n ≤ 7.
    if (n < 1 || n > 7) return nullptr;
    plat::Image ink;
    if (atlas_img_.valid()) {
        ink = atlas_img_;
    } else if (auto img = plat::load_image(atlas_path_)) {
        ink = std::move(*img);
    } else {
        return nullptr;
    }
    // Soft ink would make copies that are not all alike: only hard-edged
    // fonts are baked, others keep drawing their copies.
    for (size_t i = 3; i < ink.rgba.size(); i += 4)
        if (ink.rgba[i] != 0 && ink.rgba[i] != 255) return nullptr;

    // Cells on shelves below the atlas, a transparent texel between any two.
    const int W = std::max(ink.w, 512);
    auto sh = std::make_unique<Sheet>();
    int x = 0, y = ink.h + 1, shelf = 0;
    for (const auto& [cp, g] : glyphs_) {
        if (g.w <= 0 || g.h <= 0) continue;
        const int cw = g.w + 2 * n, ch = g.h + 2 * n;
        if (x + 2 * cw + 1 > W) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        sh->cell[&g] = {x, y};
        x += 2 * cw + 2;
        shelf = std::max(shelf, ch);
    }
    plat::Image img;
    img.w = W;
    img.h = y + shelf;
    img.rgba.assign(size_t(img.w) * size_t(img.h) * 4, 0);
    for (int row = 0; row < ink.h; ++row)
        std::copy_n(&ink.rgba[size_t(row) * size_t(ink.w) * 4], size_t(ink.w) * 4,
                    &img.rgba[size_t(row) * size_t(img.w) * 4]);
    auto inked = [&](const Glyph& g, int gx, int gy) {
        if (gx < 0 || gy < 0 || gx >= g.w || gy >= g.h) return false;
        return (ink.at(g.x + gx, g.y + gy) & 0xFFu) != 0;
    };
    for (const auto& cell : sh->cell) {
        // Named, not bound: a lambda below reads the glyph.
        const Glyph* g = cell.first;
        const std::pair<int, int>& at = cell.second;
        const int cw = g->w + 2 * n, ch = g->h + 2 * n;
        for (int v = 0; v < ch; ++v)
            for (int u = 0; u < cw; ++u) {
                int k = 0;
                // The copy shifted by (dx, dy) puts ink here when the glyph has it at −(dx, dy).
                each_offset(n, [&](int dx, int dy) { k += inked(*g, u - n - dx, v - n - dy) ? 1 : 0; });
                if (!k) continue;
                uint8_t* cover = &img.rgba[(size_t(at.second + v) * size_t(img.w) + size_t(at.first + u)) * 4];
                uint8_t* stack = cover + size_t(cw + 1) * 4;
                cover[0] = cover[1] = cover[2] = cover[3] = 255;
                stack[0] = uint8_t(k);
                stack[3] = 255;
            }
    }
    sh->tex = r.make_texture(img);
    if (!sh->tex) return nullptr;
    slot = std::move(sh);
    return slot.get();
}

void PixelFont::draw_copies(plat::Renderer& r, const plat::Texture& tex, std::u32string_view s, float x0,
                            float base, int sc, Color color, Color outline, int n) const {
    auto pass = [&](int dx, int dy, Color c) {
        float pen = x0;
        for (char32_t ch : s) {
            const Glyph* g = glyph(ch);
            if (g && g->w > 0 && g->h > 0) {
                plat::Rect src{float(g->x), float(g->y), float(g->w), float(g->h)};
                plat::Rect dst{pen + float((g->ox + dx) * sc), base + float((g->oy + dy) * sc),
                               float(g->w * sc), float(g->h * sc)};
                r.draw(tex, src, dst, c);
            }
            pen += float(advance(ch) * sc);
        }
    };
    if (n > 0 && outline.a > 0) each_offset(n, [&](int dx, int dy) { pass(dx, dy, outline); });
    pass(0, 0, color);
}

void PixelFont::draw(plat::Renderer& r, std::u32string_view s, float x, float y, int size, Color color,
                     Color outline, int outline_px) const {
    const plat::Texture& tex = texture(r);
    if (!tex) return;
    const int sc = scale(size);
    const float x0 = std::round(x);
    const float base = std::round(y) + float(baseline(size));
    const int n = outline_steps(outline_px, size);
    const bool outlined = n > 0 && outline.a > 0;
    // The baked outline stands for copies laid over one another with
    // ordinary blending; any other blend, or an alpha above one, draws them.
    const Sheet* sh = outlined && outline.a <= 1 && r.blend() == plat::Blend::Alpha ? sheet(r, n) : nullptr;
    if (outlined && !sh) {
        draw_copies(r, tex, s, x0, base, sc, color, outline, n);
        return;
    }
    if (sh) {
        // Every outline under every glyph's ink, as the copies were. An
        // opaque outline is its cover; a translucent one its stack, since
        // where copies overlap they darken.
        const bool opaque = outline.a >= 1;
        float pen = x0;
        for (char32_t ch : s) {
            const Glyph* g = glyph(ch);
            if (g && g->w > 0 && g->h > 0) {
                auto c = sh->cell.find(g);
                const int cw = g->w + 2 * n, ch_ = g->h + 2 * n;
                if (c != sh->cell.end()) {
                    plat::Rect src{float(c->second.first + (opaque ? 0 : cw + 1)), float(c->second.second),
                                   float(cw), float(ch_)};
                    plat::Rect dst{pen + float((g->ox - n) * sc), base + float((g->oy - n) * sc), float(cw * sc),
                                   float(ch_ * sc)};
                    if (opaque) r.draw(sh->tex, src, dst, outline);
                    else r.draw_stacked(sh->tex, src, dst, outline);
                }
            }
            pen += float(advance(ch) * sc);
        }
    }
    // The ink from the sheet's copy of the atlas keeps an opaque outlined
    // text in one run of one texture.
    draw_copies(r, sh ? sh->tex : tex, s, x0, base, sc, color, outline, 0);
}

}  // namespace ui
