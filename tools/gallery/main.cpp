// koren-gallery — contact sheets of the interface, drawn headless into PNG
// files, for anyone reviewing the art: both fonts at every size, every frame
// and button state, bars and a slider, every icon with its name, and the
// dusk overlay over a test picture, and every story picture beside its
// caption (comic_sheets.cpp).
//
// Usage: koren-gallery [OUT_DIR] [--data=DIR]
//   OUT_DIR defaults to "gallery" beside the executable (build/gallery/);
//   the data folder defaults to "data" beside it, as for the game.
// Runs without a screen: SDL's offscreen driver is used unless
// SDL_VIDEODRIVER says otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "comic_sheets.h"
#include "sheets.h"
#include "ui/ui.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::Options opt = plat::parse_options(argc, argv);
    std::string out;
    for (auto& a : opt.user_args)
        if (a.rfind("--", 0) != 0) out = a;
    if (out.empty()) out = plat::exe_dir() + "/gallery";

    // The platform's user folder is a throw-away one unless named: a tool
    // never touches a player's saves.
    plat::ScratchDir scratch("koren-gallery");
    if (opt.user_dir.empty()) opt.user_dir = scratch.path();
    plat::Platform p;
    plat::WindowConfig w;
    w.w = 72;
    w.h = 128;
    w.hidden = true;
    w.vsync = false;
    if (!p.init(opt, w, argv[0])) {
        std::fprintf(stderr, "koren-gallery: %s\n", p.error().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "koren-gallery: cannot make %s\n", out.c_str());
        return 1;
    }
    ui::UI::pixel_fonts(&p.renderer());

    gallery::Sheets s{p.renderer(), out};
    int failed = 0;
    failed += !s.fonts("interface");
    failed += !s.fonts("title");
    failed += !s.frames();
    failed += !s.icons();
    failed += !s.dusk();
    failed += !s.sounds();
    failed += !gallery::comic_sheets(s);
    for (auto& f : s.written) std::printf("%s\n", f.c_str());
    for (auto& n : s.notes) std::fprintf(stderr, "koren-gallery: %s\n", n.c_str());
    return failed ? 1 : 0;
}
