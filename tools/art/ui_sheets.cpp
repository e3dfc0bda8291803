// ui_sheets.cpp — contact sheets of the interface art, for people to look at.
//
// Not game data: it runs only when KOREN_ART_SHEETS names a folder
// (e.g. `KOREN_ART_SHEETS=build-x/sheets koren-art --src art-src --out
// build-x/data --only ui_sheets`), reads what the other generators wrote
// into the data folder and lays it out at screen scale: every icon with its
// name, every frame nine-sliced at several sizes, both fonts at 9, 18, 27.
// Text is drawn the way the game draws it: the font at a whole scale and an
// outline of max(4, size / 4) screen pixels in OUT.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "canvas.h"
#include "font_src.h"
#include "palette.h"

// Reading PNGs back; kept static to this file so nothing clashes with the
// platform layer, and its unused statics are stb's own business.

namespace {

using art::Canvas;
using art::RGBA;
namespace pal = art::pal;

using art::load_png;

struct Font {
    Canvas atlas;
    nlohmann::json j;
    int grid = 9;
    bool ok() const { return atlas.w() > 0; }
};

Font load_font(const std::string& data, const std::string& name) {
    Font f;
    f.atlas = load_png(data + "/fonts/" + name + ".png");
    std::ifstream in(data + "/fonts/" + name + ".json");
    if (in) f.j = nlohmann::json::parse(in, nullptr, false);
    if (f.j.is_discarded() || !f.j.is_object()) f.atlas = {};
    else f.grid = f.j.value("grid", 9);
    return f;
}

// Draws s with its baseline at y, in screen pixels; size is the game's text
// size (a multiple of the font's grid). Returns the advance in screen px.
int draw_text(Canvas& dst, const Font& f, const std::string& s, int x, int y, int size, RGBA col,
              bool outline = true) {
    int k = std::max(1, size / f.grid);
    auto& gl = f.j["glyphs"];
    // Ink mask first, so the outline goes under every glyph at once.
    int W = 0;
    std::vector<std::array<int, 3>> ink;  // x, y (screen, relative), unused
    size_t i = 0;
    int pen = 0;
    Canvas mask(std::max(1, int(s.size()) * 12 * k + 64), f.j.value("line", 12) * k + 64);
    int by = f.j.value("ascent", 9) * k + 16;
    while (i < s.size()) {
        int cp = art::font::utf8_next(s, i);
        std::string key = std::to_string(cp);
        if (!gl.contains(key)) key = "63";  // '?' marks a missing glyph
        auto& g = gl[key];
        int gx = g["x"], gy = g["y"], gw = g["w"], gh = g["h"], ox = g["ox"], oy = g["oy"], adv = g["adv"];
        for (int r = 0; r < gh; ++r)
            for (int c = 0; c < gw; ++c)
                if (f.atlas.get(gx + c, gy + r).a)
                    mask.fill_rect(16 + (pen + ox + c) * k, by + (oy + r) * k, k, k, RGBA{255, 255, 255, 255});
        pen += adv;
    }
    W = pen * k;
    int t = outline ? std::max(4, size / 4) : 0;
    int x0 = x - 16, y0 = y - by;
    if (t > 0)
        for (int yy = 0; yy < mask.h(); ++yy)
            for (int xx = 0; xx < mask.w(); ++xx) {
                if (!mask.get(xx, yy).a) continue;
                for (int dy = -t; dy <= t; ++dy)
                    for (int dx = -t; dx <= t; ++dx)
                        if (dx * dx + dy * dy <= t * t + t) dst.plot(x0 + xx + dx, y0 + yy + dy, pal::OUT);
            }
    for (int yy = 0; yy < mask.h(); ++yy)
        for (int xx = 0; xx < mask.w(); ++xx)
            if (mask.get(xx, yy).a) dst.set(x0 + xx, y0 + yy, col);
    return W;
}

// Nine-slice with a 3 art px margin, drawn at 3 screen px per art px.
void nine(Canvas& dst, const Canvas& img, int x, int y, int w, int h) {
    const int M = 3, P = 3;
    int iw = img.w(), ih = img.h();
    auto src_x = [&](int sx) {  // screen x inside box → image x
        int ax = sx / P, aw = w / P;
        if (ax < M) return ax;
        if (ax >= aw - M) return iw - (aw - ax);
        return M + (ax - M) * (iw - 2 * M) / std::max(1, aw - 2 * M);
    };
    auto src_y = [&](int sy) {
        int ay = sy / P, ah = h / P;
        if (ay < M) return ay;
        if (ay >= ah - M) return ih - (ah - ay);
        return M + (ay - M) * (ih - 2 * M) / std::max(1, ah - 2 * M);
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            RGBA c = img.get(src_x(i), src_y(j));
            if (c.a) dst.set(x + i, y + j, c);
        }
}

void blit_scaled(Canvas& dst, const Canvas& img, int x, int y, int k) { dst.blit(img.scaled(k), x, y); }

std::vector<std::string> pngs_in(const std::string& dir) {
    std::vector<std::string> v;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") v.push_back(e.path().stem().string());
    std::sort(v.begin(), v.end());
    return v;
}

bool icons_sheet(const std::string& data, const std::string& out, const Font& ui) {
    auto names = pngs_in(data + "/art/ui");
    std::vector<std::string> icons, big;
    for (auto& n : names) {
        if (n.rfind("frame_", 0) == 0 || n[0] == '_') continue;
        (n.size() > 4 && n.substr(n.size() - 4) == "_big" ? big : icons).push_back(n);
    }
    const int CW = 120, CH = 90, COLS = 8;
    int rows = (int(icons.size()) + COLS - 1) / COLS;
    int bw = 150, bh = 160;
    int brows = (int(big.size()) + 5) / 6;
    Canvas sheet(COLS * CW + 24, rows * CH + brows * bh + 48, pal::BG);
    for (size_t i = 0; i < icons.size(); ++i) {
        Canvas im = load_png(data + "/art/ui/" + icons[i] + ".png");
        int cx = 12 + int(i % COLS) * CW, cy = 12 + int(i / COLS) * CH;
        blit_scaled(sheet, im, cx + (CW - im.w() * 3) / 2, cy + 6 + (42 - im.h() * 3) / 2 + 3, 3);
        std::string label = icons[i];
        int w = draw_text(sheet, ui, label, 0, -100, 9, pal::DIM, false);
        draw_text(sheet, ui, label, cx + (CW - w) / 2, cy + 70, 9, pal::DIM, false);
    }
    int y0 = 24 + rows * CH;
    for (size_t i = 0; i < big.size(); ++i) {
        Canvas im = load_png(data + "/art/ui/" + big[i] + ".png");
        int cx = 12 + int(i % 6) * bw, cy = y0 + int(i / 6) * bh;
        blit_scaled(sheet, im, cx + (bw - im.w() * 3) / 2, cy + 4, 3);
        int w = draw_text(sheet, ui, big[i], 0, -100, 9, pal::DIM, false);
        draw_text(sheet, ui, big[i], cx + (bw - w) / 2, cy + bh - 20, 9, pal::DIM, false);
    }
    return sheet.save_png(out + "/icons.png");
}

bool frames_sheet(const std::string& data, const std::string& out, const Font& ui) {
    const char* kinds[] = {"panel", "card", "slot", "buy", "buy_hover", "buy_press", "gold", "gold_hover",
                           "gold_press", "tab", "tab_on", "tab_on_hover", "tab_on_press", "off",
                           "bar", "bar_red", "bar_gold", "bar_green"};
    Canvas sheet(1000, 18 * 130 + 40, pal::BG);
    int y = 16;
    for (auto* k : kinds) {
        Canvas im = load_png(data + "/art/ui/frame_" + std::string(k) + ".png");
        if (!im.w()) continue;
        draw_text(sheet, ui, k, 12, y + 20, 18, pal::TEXT);
        blit_scaled(sheet, im, 150, y, 3);
        bool bar = std::string(k).rfind("bar", 0) == 0;
        if (bar) {
            nine(sheet, load_png(data + "/art/ui/frame_bar.png"), 240, y, 360, 30);
            if (std::string(k) != "bar") nine(sheet, im, 240, y, 21 * 9, 30);
            nine(sheet, im, 240, y + 45, 18, 30);
            nine(sheet, im, 300, y + 45, 600, 21);
        } else {
            nine(sheet, im, 240, y, 216, 72);
            nine(sheet, im, 480, y, 84, 84);
            nine(sheet, im, 588, y, 360, 111);
            draw_text(sheet, ui, "Строить", 270, y + 45, 27, std::string(k).rfind("gold", 0) == 0 ? pal::OUT : pal::TEXT,
                      std::string(k).rfind("gold", 0) != 0);
            draw_text(sheet, ui, "Сундук ×2", 606, y + 40, 27, pal::TEXT);
            draw_text(sheet, ui, "Награда: +120 брёвен", 606, y + 80, 18, pal::GOOD);
        }
        y += 130;
    }
    return sheet.save_png(out + "/frames.png");
}

bool fonts_sheet(const std::string& out, const Font& f, const std::string& name, bool title) {
    const std::string pangram = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    std::vector<std::string> lines = {
        pangram,
        "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК, ДА ВЫПЕЙ ЧАЮ",
        "0123456789  12 345,6  ×2  +15 %  1:05:09",
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    };
    if (!title) {
        lines.push_back("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
        lines.push_back(". , : ; ! ? - – — … « » \" ' ( ) [ ] / % + = × → № * # & @ < > ~ ^ _ | ·");
        lines.push_back("«Раззудись, плечо!» — Глава II · задание 3 из 7. Сундук ×2 → №5");
    } else {
        lines.push_back("Чернокорень  Поле у Карачарова  Брынские леса");
        lines.push_back("Кудрявая берёза!  Киев, год 12.  «Слава»");
    }
    int sizes[3] = {f.grid, f.grid * 2, f.grid * 3};
    int H = 40;
    int lh = f.j.value("line", 12);
    for (int s : sizes) H += int(lines.size()) * (lh * s / f.grid + 16) + 30;
    Canvas sheet(f.grid * 3 * 4 * 60 / 3 > 3400 ? 3400 : 3400, H, pal::BG);
    int y = 20;
    for (int s : sizes) {
        for (auto& l : lines) {
            y += f.j.value("ascent", 9) * s / f.grid + 8;
            draw_text(sheet, f, l, 16, y, s, pal::TEXT);
            y += (lh - f.j.value("ascent", 9)) * s / f.grid + 8;
        }
        y += 30;
    }
    // Trim the unused right side so the sheet opens at a readable size.
    int maxx = 0;
    for (int yy = 0; yy < sheet.h(); ++yy)
        for (int xx = sheet.w() - 1; xx > maxx; --xx)
            if (!(sheet.get(xx, yy) == pal::BG)) { maxx = xx; break; }
    return sheet.crop(0, 0, maxx + 20, sheet.h()).save_png(out + "/font_" + name + ".png");
}

}  // namespace

static art::Register reg("ui_sheets", [](const art::Ctx& c) {
    const char* dir = std::getenv("KOREN_ART_SHEETS");
    if (!dir || !*dir) return true;
    std::string out = dir;
    std::filesystem::create_directories(out);
    Font ui = load_font(c.out, "interface");
    if (!ui.ok()) return false;
    bool ok = fonts_sheet(out, ui, "interface", false);
    Font tf = load_font(c.out, "title");
    if (tf.ok()) ok = fonts_sheet(out, tf, "title", true) && ok;
    ok = frames_sheet(c.out, out, ui) && ok;
    ok = icons_sheet(c.out, out, ui) && ok;
    return ok;
});
