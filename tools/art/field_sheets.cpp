// field_sheets.cpp — contact sheets of the field art, for people to look at.
//
// Not game data: it runs only when KOREN_ART_SHEETS names a folder, e.g.
//   KOREN_ART_SHEETS=build-x/sheets koren-art --src art-src --out build-x/data --only field_sheets
// It draws the field pictures afresh (the same code that writes them) and
// lays them out at the game's scale of 3 screen pixels per art pixel: each
// zone's looks standing on the ground tile by the river as one forest, the
// same looks in labelled rows, Ilya's frames, stumps, piles, gifts, the
// beauties and the other figures. Labels use the interface font when the
// data folder already holds it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "field_items.h"
#include "palette.h"
#include "sheet_label.h"


namespace {

using art::Canvas;
using art::RGBA;
using art::field::Item;
namespace pal = art::pal;

using art::load_png;

const Item* find(const std::vector<Item>& v, const std::string& n) {
    for (auto& it : v)
        if (it.name == n) return &it;
    return nullptr;
}

void tile(Canvas& dst, const Canvas& t, int x0, int y0, int w, int h) {
    if (!t.w()) return;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) dst.set(x, y, t.get(((x - x0) % t.w() + t.w()) % t.w(), (y - y0) % t.h()));
}

// The soft shadow the field puts under every object (SHADOW, 35 %).
void shadow(Canvas& dst, int fx, int fy, int w) {
    double rx = 0.4 * w, ry = rx / 3;
    for (int y = int(fy - ry - 1); y <= int(fy + ry + 1); ++y)
        for (int x = int(fx - rx - 1); x <= int(fx + rx + 1); ++x) {
            double dx = (x + 0.5 - fx) / rx, dy = (y + 0.5 - fy) / ry;
            if (dx * dx + dy * dy > 1) continue;
            RGBA c = dst.get(x, y);
            dst.set(x, y, art::mix(c, RGBA{13, 20, 10, 255}, 0.35));
        }
}

void stand(Canvas& dst, const Item& it, int fx, int fy, int frame = 0, bool mirror = false, bool shade = true) {
    const Canvas& f = it.frames[std::min<size_t>(frame, it.frames.size() - 1)];
    if (shade) shadow(dst, fx, fy, f.w());
    int bx = mirror ? f.w() - 1 - it.bx : it.bx;
    dst.blit(f, fx - bx, fy - it.by, mirror);
}

// The river tile along the bottom, its waterline at `line`.
void river(Canvas& dst, const Item& r, int line) {
    int water = r.extra.value("water", 0);
    for (int x = 0; x < dst.w(); x += r.frames[0].w()) dst.blit(r.frames[0], x, line - water);
}

bool save3(const Canvas& c, const std::string& path) { return c.scaled(3).save_png(path); }

// A forest of one zone as the field shows it: 240 art px wide, the looks
// set on a jittered grid and drawn by depth, the river below.
Canvas forest(const std::vector<Item>& v, const std::vector<std::string>& looks, const std::string& big, int seed) {
    const int W = 240, H = 330, LINE = 300;
    Canvas c(W, H);
    tile(c, find(v, "ground_wild")->frames[0], 0, 0, W, H);
    river(c, *find(v, "river"), LINE);
    struct Spot { int x, y; const Item* it; bool m; };
    std::vector<Spot> spots;
    int k = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 6; ++col, ++k) {
            double jx = art::field::hash01(seed, row, col) - 0.5, jy = art::field::hash01(seed, col, row + 50) - 0.5;
            int x = 22 + col * 40 + (row % 2) * 18 + int(jx * 16);
            int y = 110 + row * 22 + int(jy * 10);
            if (x > W - 10) x -= W - 20;
            const std::string& n = looks[(k * 7 + row) % looks.size()];
            spots.push_back({x, y, find(v, n), art::field::hash01(seed, k) < 0.5});
        }
    if (!big.empty()) spots.push_back({120, 96, find(v, big), false});
    // Ilya at work by the river, with what the felling leaves about him.
    spots.push_back({118, 282, find(v, "th_ilya"), false});
    spots.push_back({88, 288, find(v, "pile6"), false});
    spots.push_back({152, 284, find(v, "stump_m"), false});
    spots.push_back({176, 290, find(v, "sawdust"), false});
    spots.push_back({60, 291, find(v, "gift_grib"), false});
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.y < b.y; });
    for (auto& s : spots)
        if (s.it) stand(c, *s.it, s.x, s.y, s.it->name == "th_ilya" ? 5 : 0, s.m);
    return c;
}

// Items in labelled rows on the ground tile, wrapping at `width`.
Canvas lineup(const std::vector<Item>& v, const std::vector<std::string>& names, const art::SheetFont& f, int width,
              bool ground = true, int frame = -1) {
    struct Cell { const Item* it; int x, y, w, h, k; };
    std::vector<Cell> cells;
    int x = 6, y = 4, row_h = 0, top = 14;
    std::vector<std::pair<int, int>> rows;  // start index, height
    int start = 0;
    for (auto& n : names) {
        const Item* it = find(v, n);
        if (!it) continue;
        int frames = frame >= 0 ? 1 : int(it->frames.size());
        for (int k = 0; k < frames; ++k) {
            int w = std::max(it->frames[0].w(), int(n.size()) * 5 + 4) + 6, h = it->frames[0].h();
            if (x + w > width && x > 6) {
                rows.push_back({start, row_h});
                start = int(cells.size());
                y += row_h + top + 8;
                x = 6;
                row_h = 0;
            }
            cells.push_back({it, x, y, w, h, frame >= 0 ? frame : k});
            x += w;
            row_h = std::max(row_h, h);
        }
    }
    rows.push_back({start, row_h});
    int H = y + row_h + top + 10;
    Canvas c(width, H, pal::BG);
    if (ground) tile(c, find(v, "ground_wild")->frames[0], 0, 0, width, H);
    // Align each row on a common foot line.
    int ri = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        while (ri + 1 < int(rows.size()) && int(i) >= rows[ri + 1].first) ++ri;
        auto& cl = cells[i];
        int foot = cl.y + rows[ri].second + 2;
        const Canvas& fr = cl.it->frames[cl.k];
        int fx = cl.x + fr.w() / 2 + 2;
        int bx = cl.it->bx, by = cl.it->by;
        if (ground) shadow(c, fx - fr.w() / 2 + bx, foot, fr.w());
        c.blit(fr, fx - fr.w() / 2, foot - by);
        std::string t = cl.it->frames.size() > 1 && frame < 0 ? cl.it->name + " " + std::to_string(cl.k) : cl.it->name;
        art::sheet_label(c, f, t, cl.x, foot + 12, pal::TEXT);
    }
    return c;
}

// Ilya's twelve frames facing right and, below, mirrored as the field
// draws him facing left; each on his anchor over the same foot line.
Canvas ilya_sheet(const std::vector<Item>& v, const art::SheetFont& f) {
    const Item* il = find(v, "th_ilya");
    if (!il) return Canvas(1, 1);
    int fw = il->frames[0].w() + 6, n = int(il->frames.size());
    Canvas c(fw * n + 12, (il->frames[0].h() + 22) * 2 + 8);
    tile(c, find(v, "ground_wild")->frames[0], 0, 0, c.w(), c.h());
    for (int row = 0; row < 2; ++row) {
        int foot = 6 + il->by + row * (il->frames[0].h() + 22);
        for (int k = 0; k < n; ++k) {
            int fx = 8 + k * fw + il->frames[0].w() / 2;
            stand(c, *il, fx, foot, k, row == 1);
            art::sheet_label(c, f, std::to_string(k), fx - 2, foot + 13, pal::TEXT);
        }
    }
    return c;
}

std::vector<std::string> group_names(const std::vector<Item>& v, const std::string& g) {
    std::vector<std::string> r;
    for (auto& it : v)
        if (it.group == g) r.push_back(it.name);
    return r;
}

}  // namespace

static art::Register reg("field_sheets", [](const art::Ctx& c) {
    const char* dir = std::getenv("KOREN_ART_SHEETS");
    if (!dir || !*dir) return true;
    std::string out = dir;
    std::filesystem::create_directories(out);
    const art::SheetFont f = art::sheet_font(c.out);

    std::vector<Item> v = art::field::all_items();
    if (!find(v, "ground_wild") || !find(v, "river")) return false;
    bool ok = true;
    const char* big_of[3] = {"oak", "birch", "el_big"};
    for (int z = 0; z < 3; ++z) {
        std::vector<std::string> looks, seen;
        for (auto& l : art::field::looks_table())
            if (l.zone == z)
                for (const char* n : l.looks)
                    if (std::find(looks.begin(), looks.end(), n) == looks.end()) looks.push_back(n);
        ok = save3(forest(v, looks, big_of[z], 11 + z), out + "/field_forest_z" + std::to_string(z) + ".png") && ok;
        ok = save3(lineup(v, looks, f, 420), out + "/field_looks_z" + std::to_string(z) + ".png") && ok;
    }
    ok = save3(lineup(v, group_names(v, "special"), f, 620), out + "/field_special.png") && ok;
    ok = save3(lineup(v, group_names(v, "giant"), f, 620), out + "/field_giants.png") && ok;
    ok = save3(lineup(v, group_names(v, "stump"), f, 420), out + "/field_stumps.png") && ok;
    ok = save3(lineup(v, group_names(v, "thing"), f, 300), out + "/field_things.png") && ok;
    ok = save3(lineup(v, group_names(v, "beauty"), f, 400), out + "/field_beauties.png") && ok;
    ok = save3(lineup(v, group_names(v, "figure"), f, 400), out + "/field_figures.png") && ok;
    ok = save3(lineup(v, group_names(v, "crew"), f, 520), out + "/field_crew.png") && ok;
    ok = save3(lineup(v, {"ground_wild", "river"}, f, 300, false), out + "/field_ground.png") && ok;
    ok = save3(ilya_sheet(v, f), out + "/field_ilya.png") && ok;
    return ok;
});
