// canvas.h — the art pipeline's drawing surface.
//
// Every picture of the game is made here, from code and from text-grid
// sprite sources under art-src/. Rules: integer art pixels only, no
// anti-aliasing, colours from the palette (palette.h), output as PNG.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art {

struct RGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA&) const = default;
};

// "1b1416" or "#1b1416" or "1b1416ff" → colour (alpha 255 unless given).
RGBA hex(const std::string& h);
// Scales the colour's lightness: k < 1 darker, k > 1 lighter (clamped).
RGBA shade(RGBA c, double k);
RGBA mix(RGBA a, RGBA b, double t);

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, RGBA fill = {});
    int w() const { return w_; }
    int h() const { return h_; }
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    RGBA get(int x, int y) const { return in(x, y) ? px_[y * w_ + x] : RGBA{}; }
    void set(int x, int y, RGBA c) { if (in(x, y)) px_[y * w_ + x] = c; }
    // Draws c over the pixel (alpha 0 leaves it, otherwise replaces).
    void plot(int x, int y, RGBA c) { if (c.a) set(x, y, c); }
    void fill_rect(int x, int y, int w, int h, RGBA c);
    void rect(int x, int y, int w, int h, RGBA c);            // 1-px frame
    void line(int x0, int y0, int x1, int y1, RGBA c);        // Bresenham
    void fill_ellipse(int cx, int cy, int rx, int ry, RGBA c);
    void fill_circle(int cx, int cy, int r, RGBA c) { fill_ellipse(cx, cy, r, r, c); }
    void fill_poly(const std::vector<std::pair<int, int>>& pts, RGBA c);
    // Copies src with its top-left at (x, y); transparent pixels are skipped.
    void blit(const Canvas& src, int x, int y, bool mirror = false);
    // A 1-px outline around every opaque region, drawn on transparent pixels.
    void outline(RGBA c, bool diagonals = false);
    Canvas mirrored() const;
    Canvas scaled(int k) const;                               // nearest, whole k
    Canvas crop(int x, int y, int w, int h) const;
    // Bounding box of opaque pixels (x, y, w, h); all zero when empty.
    std::array<int, 4> bounds() const;
    bool save_png(const std::string& path) const;
    const std::vector<RGBA>& pixels() const { return px_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<RGBA> px_;
};

// A text-grid sprite: each row a string, each character a palette key;
// '.' and ' ' are transparent.
Canvas from_grid(const std::vector<std::string>& rows, const std::map<char, RGBA>& pal);

// Reads a PNG as RGBA; an empty canvas when it cannot be read.
Canvas load_png(const std::string& path);

// Creates parent folders and writes a text file.
bool write_text(const std::string& path, const std::string& text);
void make_dirs(const std::string& path);

// Generators register themselves by name; koren-art runs them all in name
// order, each with the source folder (art-src) and the data folder.
struct Ctx {
    std::string src;
    std::string out;
};
using Generator = std::function<bool(const Ctx&)>;
struct Register {
    Register(const std::string& name, Generator g);
};
std::map<std::string, Generator>& generators();

}  // namespace art
