// realm_sheets.cpp — pictures of the whole town, for people to look at.
//
// Not game data: it runs only when KOREN_ART_SHEETS names a folder, e.g.
//   KOREN_ART_SHEETS=build/sheets koren-art --src art-src --out build/data --only realm_sheets
// It draws Kiev afresh (the same code that writes it) at 3 screen pixels per
// art pixel: the base alone, the town at a few levels of growth with every
// house standing where the screen puts it, and every building's pictures
// in their growth order beside its thumbnail.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "realm_houses.h"

namespace {

using art::Canvas;
using art::realm::HousePic;

// Draws src over dst with its alpha, as the game's renderer does.
void over(Canvas& dst, const Canvas& src, int x0, int y0) {
    for (int y = 0; y < src.h(); ++y)
        for (int x = 0; x < src.w(); ++x) {
            art::RGBA s = src.get(x, y);
            if (!s.a) continue;
            art::RGBA d = dst.get(x0 + x, y0 + y);
            dst.set(x0 + x, y0 + y, s.a == 255 || !d.a ? s : art::mix(d, art::RGBA{s.r, s.g, s.b, 255}, s.a / 255.0));
        }
}

// The town with the first `upto(b)` pictures of each building standing.
Canvas town(const Canvas& base, const std::vector<HousePic>& pics, const std::map<std::string, int>& upto) {
    Canvas c = base;
    std::map<std::string, int> seen;
    std::vector<const HousePic*> shown;
    for (auto& h : pics) {
        auto it = upto.find(h.b);
        int n = it == upto.end() ? 99 : it->second;
        if (seen[h.b]++ < n) shown.push_back(&h);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const HousePic* a, const HousePic* b) { return a->foot_y < b->foot_y; });
    for (const HousePic* h : shown) over(c, h->piece.c, h->left(), h->top());
    return c;
}

}  // namespace

static art::Register reg("realm_sheets", [](const art::Ctx&) {
    const char* dir = std::getenv("KOREN_ART_SHEETS");
    if (!dir || !*dir) return true;
    using namespace art::realm;
    std::vector<HousePic> pics = town_pictures();
    Canvas base = town_base(pics);
    std::string out = std::string(dir) + "/";
    bool ok = base.scaled(3).save_png(out + "realm_base.png");
    std::map<std::string, int> none;
    for (auto& h : pics) none[h.b] = 0;
    std::map<std::string, int> start = none;
    start["Изба"] = 2;
    ok = town(base, pics, start).scaled(3).save_png(out + "realm_start.png") && ok;
    std::map<std::string, int> mid = {{"Изба", 5}, {"Пашня", 3}, {"Торг", 3}, {"Мастерская", 2}, {"Пасека", 2},
                                      {"Каменоломня", 2}, {"Кузня", 2}, {"Лесопилка", 2}, {"Охотник", 2},
                                      {"Рудник", 1}, {"Мельница", 1}, {"Ярмарка", 0}, {"Амбар", 0},
                                      {"Терем", 0}, {"Храм", 0}, {"Кремль", 0}};
    ok = town(base, pics, mid).scaled(3).save_png(out + "realm_mid.png") && ok;
    ok = town(base, pics, {}).scaled(3).save_png(out + "realm_all.png") && ok;

    // Every building's pictures in a row, its thumbnail first.
    std::map<std::string, std::vector<const HousePic*>> by;
    std::vector<std::string> names;
    for (auto& h : pics) {
        if (!by.count(h.b)) names.push_back(h.b);
        by[h.b].push_back(&h);
    }
    int W = 8, H = 8;
    std::vector<int> row_h;
    for (auto& n : names) {
        int w = THUMB_W + 12, hh = THUMB_H;
        for (auto* h : by[n]) w += h->piece.c.w() + 6, hh = std::max(hh, h->piece.c.h());
        W = std::max(W, w + 8);
        row_h.push_back(hh + 8);
        H += hh + 8;
    }
    Canvas sheet(W, H + 60, art::pal::BG);
    int y = 4;
    for (size_t i = 0; i < names.size(); ++i) {
        int x = 4;
        Canvas t = thumbnail(names[i]);
        over(sheet, t, x, y + row_h[i] - 8 - t.h());
        x += THUMB_W + 12;
        for (auto* h : by[names[i]]) {
            over(sheet, h->piece.c, x, y + row_h[i] - 8 - h->piece.c.h());
            x += h->piece.c.w() + 6;
        }
        y += row_h[i];
    }
    sheet.blit(scaffolding(), 4, y + 4);
    ok = sheet.scaled(3).save_png(out + "realm_pictures.png") && ok;
    return ok;
});
