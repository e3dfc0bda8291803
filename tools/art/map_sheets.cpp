// map_sheets.cpp — contact sheets of the map of the way, for people to
// look at. Not game data: it runs only when KOREN_ART_SHEETS names a folder,
//   KOREN_ART_SHEETS=build/sheets build/koren-art --src art-src --out build/data --only map_sheets
// and writes the map's small pictures in a row at four times their size,
// and the whole map in five overlapping pieces at the game's scale of 3.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "map_art.h"
#include "palette.h"

static art::Register reg("map_sheets", [](const art::Ctx&) {
    const char* dir = std::getenv("KOREN_ART_SHEETS");
    if (!dir || !*dir) return true;
    const std::string out = dir;
    auto sprites = art::map::all_sprites();
    int w = 8, h = 0;
    for (auto& [name, s] : sprites) {
        w += s.c.w() + 8;
        h = std::max(h, s.c.h());
    }
    art::Canvas sheet(w, h + 16, art::pal::C(0x5e6e34));
    int x = 8;
    for (auto& [name, s] : sprites) {
        sheet.blit(s.c, x, 8 + h - s.c.h());
        x += s.c.w() + 8;
    }
    bool ok = sheet.scaled(4).save_png(out + "/map_sprites.png");
    art::map::Map m = art::map::draw_map();
    ok = m.pic.save_png(out + "/map_whole.png") && ok;
    const int piece = 427;
    for (int i = 0; i * (piece - 40) < art::map::H; ++i) {
        const int y = std::min(i * (piece - 40), art::map::H - piece);
        ok = m.pic.crop(0, y, art::map::W, piece).scaled(3).save_png(out + "/map_part" + std::to_string(i) + ".png") && ok;
    }
    return ok;
});
