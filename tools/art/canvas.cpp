// canvas.cpp — pixel operations and PNG output for the art pipeline.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace art {

// Needs at least six hex digits after the optional '#'; std::stoi throws on an empty pair.
// "#1b1416" becomes {27, 20, 22, 255}.
RGBA hex(const std::string& h0) {
    std::string h = h0[0] == '#' ? h0.substr(1) : h0;
    auto byte = [&](int i) { return static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)); };
    RGBA c{byte(0), byte(2), byte(4), 255};
    if (h.size() >= 8) c.a = byte(6);
    return c;
}

RGBA shade(RGBA c, double k) {
    auto f = [&](uint8_t v) {
        // Up to 1 the channel is multiplied; above 1 it moves towards 255 by k - 1. For v = 100, k
        // = 0.5 gives 50 and k = 1.5 gives 178.
        double x = k <= 1.0 ? v * k : v + (255 - v) * (k - 1.0);
        return static_cast<uint8_t>(std::clamp(std::lround(x), 0L, 255L));
    };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

RGBA mix(RGBA a, RGBA b, double t) {
    // Nothing clamps here, so t must stay within 0 to 1. Alpha is mixed like the colours.
    auto f = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

Canvas::Canvas(int w, int h, RGBA fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

// Parts off the canvas are dropped by set(), so callers may pass rectangles that hang over the
// edge.
void Canvas::fill_rect(int x, int y, int w, int h, RGBA c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::rect(int x, int y, int w, int h, RGBA c) {
    for (int i = x; i < x + w; ++i) { set(i, y, c); set(i, y + h - 1, c); }
    for (int j = y; j < y + h; ++j) { set(x, j, c); set(x + w - 1, j, c); }
}

void Canvas::line(int x0, int y0, int x1, int y1, RGBA c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1) err starts at
    // 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        // Tested after drawing, so both ends are included and a zero-length line is one pixel.
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::fill_ellipse(int cx, int cy, int rx, int ry, RGBA c) {
    // Also keeps the division below from meeting a zero radius.
    if (rx <= 0 || ry <= 0) { set(cx, cy, c); return; }
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            double d = (x * x) / double(rx * rx) + (y * y) / double(ry * ry);
            // The slack widens the tips: at radius 2 the limit is 1.25, so (2, 1) is drawn and the
            // tip is three pixels wide, not one.
            if (d <= 1.0 + 0.5 / std::max(rx, ry)) set(cx + x, cy + y, c);
        }
}

void Canvas::fill_poly(const std::vector<std::pair<int, int>>& pts, RGBA c) {
    if (pts.size() < 3) return;
    int y0 = pts[0].second, y1 = y0;
    for (auto& p : pts) { y0 = std::min(y0, p.second); y1 = std::max(y1, p.second); }
    for (int y = y0; y <= y1; ++y) {
        std::vector<double> xs;
        // Rows are sampled at pixel centres, so whole-number vertices never lie on the scanline
        // and crossings pair up.
        double sy = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // Horizontal edges fail both halves, which keeps the division by the height difference
            // from being by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                double t = (sy - a.second) / double(b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Even-odd filling between sorted crossings. Crossings at 0 and 4 fill pixels 0 to 3,
        // those whose centres lie inside.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x <= int(std::floor(xs[i + 1] - 0.5)); ++x) set(x, y, c);
    }
}

void Canvas::blit(const Canvas& src, int x, int y, bool mirror) {
    for (int j = 0; j < src.h(); ++j)
        for (int i = 0; i < src.w(); ++i) {
            RGBA c = src.get(mirror ? src.w() - 1 - i : i, j);
            // Replaces without blending, even when the source is half transparent.
            if (c.a) set(x + i, y + j, c);
        }
}

void Canvas::outline(RGBA c, bool diagonals) {
    // Neighbours are read from a copy; otherwise fresh outline pixels would count as opaque and
    // the outline would spread. The canvas does not grow, so a shape at the border gets no outline
    // there.
    Canvas copy = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (copy.get(x, y).a) continue;
            bool edge = copy.get(x - 1, y).a || copy.get(x + 1, y).a || copy.get(x, y - 1).a || copy.get(x, y + 1).a;
            if (diagonals)
                edge = edge || copy.get(x - 1, y - 1).a || copy.get(x + 1, y - 1).a || copy.get(x - 1, y + 1).a ||
                       copy.get(x + 1, y + 1).a;
            if (edge) set(x, y, c);
        }
}

Canvas Canvas::mirrored() const {
    Canvas m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) m.set(w_ - 1 - x, y, get(x, y));
    return m;
}

Canvas Canvas::scaled(int k) const {
    Canvas m(w_ * k, h_ * k);
    for (int y = 0; y < m.h(); ++y)
        for (int x = 0; x < m.w(); ++x) m.set(x, y, get(x / k, y / k));
    return m;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas m(w, h);
    // Areas outside the source come out transparent, because get() returns an empty pixel there.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) m.set(i, j, get(x + i, y + j));
    return m;
}

std::array<int, 4> Canvas::bounds() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (get(x, y).a) { x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
    // x1 is still -1 only if no pixel had alpha.
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Creates the parent of path, never its last component. Errors are swallowed here and surface when
// the file is written.
void make_dirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}

bool Canvas::save_png(const std::string& path) const {
    make_dirs(path);
    return stbi_write_png(path.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
}

Canvas from_grid(const std::vector<std::string>& rows, const std::map<char, RGBA>& pal) {
    int w = 0;
    // The longest row sets the width; shorter rows stay transparent on the right.
    for (auto& r : rows) w = std::max<int>(w, r.size());
    Canvas c(w, rows.size());
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            char ch = rows[y][x];
            if (ch == '.' || ch == ' ') continue;
            auto it = pal.find(ch);
            // Characters missing from the palette are left transparent without an error.
            if (it != pal.end()) c.set(x, y, it->second);
        }
    return c;
}

Canvas load_png(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which the offsets below
    // rely on.
    unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!d) return {};
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* q = d + (static_cast<size_t>(y) * w + x) * 4;
            c.set(x, y, RGBA{q[0], q[1], q[2], q[3]});
        }
    stbi_image_free(d);
    return c;
}

bool write_text(const std::string& path, const std::string& text) {
    make_dirs(path);
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

std::map<std::string, Generator>& generators() {
    // Built on first call, so Register objects at file scope can use it whatever order files are
    // initialised in.
    static std::map<std::string, Generator> g;
    return g;
}

// Registering a name again replaces the earlier generator.
Register::Register(const std::string& name, Generator g) { generators()[name] = std::move(g); }

}  // namespace art
