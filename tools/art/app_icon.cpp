// app_icon.cpp — the game's own icon, for the desktop's menus and the
// window (art/icon/chernokoren_<size>.png, 16 to 256 pixels).
//
// Drawn by hand as two text grids in art-src/icon/chernokoren.txt, one for
// 16 pixels and one for 32, in the interface legend's colours and ringed
// with the outline like every interface sprite. The larger sizes are those
// drawings scaled by whole numbers, nearest-neighbour, so the icon stays
// pixel art: 48 is the 16-pixel drawing at 3× — the game's own grid.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ui_sprites.h"

namespace art::icon {

struct SizeRow { int size; const char* drawing; int scale; };

// Every size the installation puts into the desktop's icon theme.
inline constexpr SizeRow ICON_SIZES[] = {
    // size  drawing             scale
    {16,     "chernokoren_16",   1},
    {32,     "chernokoren_32",   1},
    {48,     "chernokoren_16",   3},
    {64,     "chernokoren_32",   2},
    {128,    "chernokoren_32",   4},
    {256,    "chernokoren_32",   8},
};

static std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace art::icon

static art::Register reg("app_icon", [](const art::Ctx& c) {
    using namespace art;
    std::string err;
    std::map<char, RGBA> legend;
    if (!ui::read_legend(icon::read_all(c.src + "/ui/legend.txt"), legend, err)) {
        std::fprintf(stderr, "app_icon: %s\n", err.c_str());
        return false;
    }
    std::vector<ui::Sprite> sprites;
    if (!ui::read_sprites(icon::read_all(c.src + "/icon/chernokoren.txt"), sprites, err)) {
        std::fprintf(stderr, "app_icon: %s\n", err.c_str());
        return false;
    }
    bool ok = true;
    for (const auto& row : icon::ICON_SIZES) {
        const ui::Sprite* s = nullptr;
        for (const auto& sp : sprites)
            if (sp.name == row.drawing) s = &sp;
        if (!s) {
            std::fprintf(stderr, "app_icon: %s is not drawn\n", row.drawing);
            ok = false;
            continue;
        }
        Canvas img = ui::render(*s, legend, err);
        if (!img.w()) {
            std::fprintf(stderr, "app_icon: %s\n", err.c_str());
            ok = false;
            continue;
        }
        if (img.w() * row.scale != row.size) {
            std::fprintf(stderr, "app_icon: %s at %d× is not %d pixels\n", row.drawing, row.scale, row.size);
            ok = false;
            continue;
        }
        ok = img.scaled(row.scale).save_png(c.out + "/art/icon/chernokoren_" + std::to_string(row.size) + ".png") && ok;
    }
    return ok;
});
