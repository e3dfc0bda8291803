// font.h — the interface's bitmap pixel fonts: loading, exact measurement,
// line breaking and crisp drawing.
//
// A font is a pair of files in the data folder, fonts/<name>.json with the
// metrics and fonts/<name>.png with the glyphs (white ink on transparent, one
// font pixel per image pixel). Its "grid" is the size at which one font pixel
// is one screen pixel; a text of size s is drawn at the whole scale
// round(s / grid), never in between, so every glyph pixel is a square of
// whole screen pixels. Layouts depend on measure(): it is exact and the same
// numbers drive wrapping and drawing.
//
// Widths are sums of glyph advances (the last glyph's advance included), in
// screen pixels. Missing glyphs fall back to '?', a no-break space counts as
// a space. Nothing throws; a broken file gives an invalid font (see ok()).
//
// Outlines are baked: for each outline thickness the font keeps one sheet
// with every glyph's outline worked out once, so an outlined glyph is two
// quads (outline, ink) instead of one per outline offset. The picture is
// the same as drawing the shifted copies one by one.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render.h"

namespace ui {

using Color = plat::Color;

// ---- UTF-8 ------------------------------------------------------------------
// Decodes into code points; broken sequences become U+FFFD, one per bad byte.
std::u32string utf8_decode(std::string_view s);
std::string utf8_encode(std::u32string_view s);
void utf8_append(std::string& out, char32_t c);

// How a text breaks into lines when it is wider than its box.
enum class Wrap {
    off,        // only at '\n'
    word,       // between words; a word wider than the box stays whole
    word_smart, // between words, but a word wider than the box is broken inside
    anywhere,   // between any two characters
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle
    int ox = 0, oy = 0;              // left bearing; top relative to the baseline
    int adv = 0;                     // advance
};

class PixelFont {
public:
    // Reads fonts/<name>.json from the data folder; the atlas is fonts/<name>.png,
    // loaded on first draw. Null when the json is missing or unreadable.
    static std::shared_ptr<PixelFont> load(const std::string& name);
    // From json text; `atlas_path` is a data-folder path for the texture.
    static std::shared_ptr<PixelFont> parse(std::string_view json, const std::string& atlas_path,
                                            std::string* err = nullptr);
    // A plain font of hollow boxes, so that a game without its font files
    // still measures, lays out and shows something.
    static std::shared_ptr<PixelFont> fallback();

    const std::string& name() const { return name_; }
    int grid() const { return grid_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int line() const { return line_; }   // font pixels
    int space() const { return space_; }
    bool has(char32_t c) const { return glyphs_.count(c) > 0; }
    const Glyph* glyph(char32_t c) const;  // after fallbacks; null for spaces and unknown

    // Whole screen pixels per font pixel at a text size (at least 1).
    int scale(int size) const;
    // Advance of one code point in font pixels.
    int advance(char32_t c) const;
    // Width of one line of text (no line breaks inside) in screen pixels.
    int width(std::u32string_view s, int size) const;
    int width(std::string_view utf8, int size) const;
    // Height of one line in screen pixels.
    int line_height(int size) const { return line_ * scale(size); }
    // Distance from the top of a line box to the baseline, screen pixels.
    int baseline(int size) const;

    // Breaks a text into lines that fit `max_w` screen pixels (a box of 0 or
    // less never wraps). '\n' always breaks; spaces at a break are dropped.
    std::vector<std::u32string> wrap(std::u32string_view s, int size, float max_w, Wrap mode) const;

    // Draws one line with the top of its line box at (x, y), which is
    // rounded to whole pixels. The outline is `outline_px` screen pixels
    // thick, drawn as copies shifted by whole font pixels (at least one when
    // outline_px > 0), under the text.
    void draw(plat::Renderer& r, std::u32string_view s, float x, float y, int size, Color color,
              Color outline = plat::CLEAR, int outline_px = 0) const;
    // Font pixels an outline of `outline_px` screen pixels becomes at a size.
    int outline_steps(int outline_px, int size) const;

    // The atlas: a data path resolved through the renderer on first draw, or
    // an image given directly (tests, the fallback font).
    void set_atlas_image(plat::Image img) { atlas_img_ = std::move(img); tex_ = {}; }

private:
    // One outline thickness baked: the atlas as it is, then for each glyph
    // its outline's cover (white where any shifted copy lies) and its stack
    // (how many copies lie there), side by side, `steps` font pixels of
    // room all round.
    struct Sheet {
        plat::Texture tex;
        std::unordered_map<const Glyph*, std::pair<int, int>> cell;  // top-left of the cover; stack at +w+1
    };
    const plat::Texture& texture(plat::Renderer& r) const;
    // The sheet for `steps`, made on first use; null when it cannot be made
    // (no atlas image, soft-edged ink, a thickness beyond the stack's count).
    const Sheet* sheet(plat::Renderer& r, int steps) const;
    void draw_copies(plat::Renderer& r, const plat::Texture& tex, std::u32string_view s, float x0, float base,
                     int sc, Color color, Color outline, int n) const;

    std::string name_;
    int grid_ = 9, ascent_ = 7, descent_ = 2, line_ = 11, space_ = 3;
    std::map<char32_t, Glyph> glyphs_;
    std::string atlas_path_;
    plat::Image atlas_img_;
    mutable plat::Texture tex_;
    mutable const plat::Renderer* tex_owner_ = nullptr;
    mutable bool tex_tried_ = false;
    mutable std::map<int, std::unique_ptr<Sheet>> sheets_;  // by steps; null: cannot be baked
    mutable const plat::Renderer* sheets_owner_ = nullptr;
};

}  // namespace ui
